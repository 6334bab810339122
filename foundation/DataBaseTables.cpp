/*
 * Holds the first form of each table that the upgrade can create, as plain data, and finds one by
 * its name. The list is built once, at the first request, and an index of pointers into it serves
 * that request and all later ones. SchemaUpgrade::create takes a definition from here, puts the
 * counter key before its fields, appends the table and then makes its relations.
 */
#include "foundation/DataBaseTables.h"

#include <QHash>

#include "foundation/DataBaseFields.h"

using namespace fld;

namespace {

// Inside this unnamed namespace the name hides fld::kZero, which the using directive also brings
// in. Outside it the plain name kZero would be ambiguous.
const QString kZero = QStringLiteral("0");

// Text that accepts the empty text, and text that does not.
dao::FieldDef T(const QString& name, int size) { return Text(name, size); }
dao::FieldDef TNo(const QString& name, int size) { return Text(name, size, false); }
// The helpers ending in 0 give a field that starts at 0 in a new record. Plain Long, Double,
// Integer or YesNo in the list below gives no default, so L0("Client") and Long("Client") are not
// interchangeable.
dao::FieldDef L0(const QString& name) { return Long(name, kZero); }
dao::FieldDef D0(const QString& name) { return Double(name, kZero); }
dao::FieldDef I0(const QString& name) { return Integer(name, kZero); }
dao::FieldDef B0(const QString& name) { return YesNo(name, kZero); }

// An entry is the table name, its fields in order, and its relations as name, master table, detail
// field and, where given, reportsOwnFailure. For example, CartBill gets Id, Id_main, Card, Remark
// and Init, and its relation joins CartBillT.Id to CartBill.Id_main. The key Id is not listed,
// because create adds it. A relation with true as its last value must use Id_main, the field that
// NewDatabaseObjectsAddIndex joins.
std::vector<NewTable> definitions() {
  // The order of the entries does not matter for finding them, but a master table must exist when
  // its detail is created: AppModels needs CartManuf and AppTypes first. An edit here reaches only
  // databases that still lack the table, since create leaves an existing one as it is; other
  // databases need a step that makes the same change. CartNorm calls Text directly because TimeRec
  // and TimeMan refuse the empty text and also default to "0", which neither T nor TNo can give.
  // Init of WorkOutput defaults to the date alone, without the time.
  return {
      // Apparatus service and the page views of the web exchange.
      {"tWWW", {Long("Id_main"), DateTime("Date"), TNo("IP", 100), Init()}, {}},
      {"AppAccess", {TNo("Name", 150), Init()}, {}},
      {"AppTypes", {TNo("Name", 150), Long("TotalCards"), Init()}, {}},
      {"AppModels",
       {TNo("Name", 150), Long("Manuf"), Long("Type"), Long("TotalCards"), Memo("Remark", false), Init()},
       {{"AppManuf1", "CartManuf", "Manuf"}, {"AppTypeM", "AppTypes", "Type"}}},
      {"AppCards",
       {Long("Model"), TNo("Serial", 100), Long("Client"), Double("TotalSum"), Memo("Remark", false), Init()},
       {{"AppCardModel", "AppModels", "Model"}}},
      {"AppRepair",
       {Long("Client"), Long("Cart"), Long("Number"), DateTime("DateFirst"), DateTime("DateLast"), YesNo("Ready"),
        YesNo("Out"), Long("WorkerIn"), Long("WorkerOut"), Memo("Remark", false), Init()},
       {{"AppCardRep", "AppCards", "Cart"}}},
      {"AppRepaireTovars",
       {Long("ID_main"), Long("Tovar"), Double("QTY"), Init()},
       {{"AppRepTovars", "Tovars", "Tovar"}, {"AppRepTovarsIDMain", "AppRepair", "ID_main"}}},
      {"AppRepaireAccs",
       {Long("ID_main"), Long("Access"), Double("QTY"), Init()},
       {{"AppRepAccess1", "AppAccess", "Access"}, {"AppRepAccessIDMain", "AppRepair", "ID_main"}}},
      {"AppCounters",
       {L0("Id_main"), L0("Id_worker"), DateTime("Date"), T("Counter", 50), T("Remark", 255), Init()},
       {{"rlAppCounter", "AppCards", "Id_main", true}}},
      {"AppState", {T("Name", 50), L0("Color"), Init()}, {}},
      {"AppRepairStates",
       {L0("Id_main"), L0("Id_state"), DateTime("Date_start"), DateTime("Date_end"), L0("Worker_state"), T("Remark", 255), Init()},
       {{"rel_AppRepairStates", "AppRepair", "Id_main", true}}},

      // Staff and cartridges.
      {"WorkerClass", {TNo("Class", 100), D0("Wage"), T("Remark", 255), Init()}, {}},
      {"CartNorm",
       {TNo("Name", 100), D0("TimeZap"), Text("TimeRec", 255, false, kZero), Text("TimeMan", 255, false, kZero), Init()},
       {}},
      {"CartBillT", {DateTime("DateBill"), Long("WorkerFrom"), Long("WorkerTo"), T("Remark", 100), Init()}, {}},
      {"CartBill", {Long("Id_main"), Long("Card"), T("Remark", 100), Init()}, {{"CartBill", "CartBillT", "Id_main"}}},
      {"CartCardsAdvice", {T("Name", 100), B0("Default")}, {}},
      {"TovarsSpecClass", {T("Name", 50)}, {}},
      {"CartApp", {L0("Id_cart"), L0("Id_app"), Init()}, {}},
      {"CartQuality", {T("Name", 50), Init()}, {}},
      {"TovarsSpecPriceColumn", {T("Name", 50), Init()}, {}},
      {"TovarsSpecPrice",
       {L0("Id_main"), L0("Id_column"), D0("Price"), D0("PriceVK"), Init()},
       {{"rel_TovarsSpecPrice", "TovarsSpec", "Id_main", true}}},

      // Goods.
      {"TovarAnalogs", {Long("Id_tovar"), Long("Id_tovar_an"), Double("QTY"), Integer("Rang")}, {}},
      {"WorkOutput",
       {L0("Id_main"), I0("Type"), L0("Id_Tovar"), D0("QTY"), D0("Price"), D0("Sum"),
        DateTime("Init", QStringLiteral("=Date()"))},
       {}},

      // Accounts, acts and the own organisations.
      {"AccountT",
       {DateTime("Date"), L0("Id_worker"), L0("Id_client"), L0("Id_organ"), T("Number", 50), D0("PDV"), D0("Sum"), D0("SumA"),
        D0("SumP"), Memo("Remark"), Init()},
       {}},
      {"Account",
       {Long("Id_main"), Long("Id_work"), Long("Id_groupe"), T("Groupe", 255), Long("Id_Tovar"), T("Tovar", 255), T("Unit", 10),
        D0("QTY"), D0("QTYout"), D0("Price"), D0("Sum"), Init()},
       {{"Account", "AccountT", "Id_main"}}},
      {"AccountOrg",
       {T("Name", 255), T("Adress", 255), T("Phones", 255), T("Director", 50), T("GlBuh", 50), T("Bank", 50), T("Account", 50),
        T("OKPO", 50), T("MFO", 50), T("Prefix", 10), D0("PDV"), Memo("Remark"), T("Valuta", 10), Init()},
       {}},
      {"AccountWork", {T("Name", 255), Init()}, {}},
      {"AccountActT",
       {Long("Id_main"), DateTime("Date"), L0("Id_worker"), T("Number", 50), D0("Sum"), B0("Yes"), DateTime("DateYes"),
        Memo("Remark"), Init()},
       {{"AccountActT", "AccountT", "Id_main"}}},
      {"AccountAct",
       {Long("Id_main"), Long("Id_work"), Long("Id_groupe"), T("Groupe", 255), Long("Id_Tovar"), T("Tovar", 255), T("Unit", 10),
        D0("QTY"), D0("Price"), D0("Sum"), Long("Id_account"), Init()},
       {{"AccountAct", "AccountActT", "Id_main"}}},
      {"AccountPayType", {T("Name", 255), Init()}, {}},
      {"AccountPay",
       {L0("Id_main"), L0("Id_Type"), DateTime("Date"), D0("Sum"), Long("Id_worker"), Memo("Remark"), Init()},
       {{"AccountPay", "AccountT", "Id_main"}}},
      {"Discount", {D0("Sum"), D0("Percent")}, {}},
      {"AccountGoal", {T("Name", 255), Init()}, {}},
      {"AccountOrgStatus", {T("Name", 100), Init()}, {}},
      {"VcartT",
       {DateTime("Date"), L0("Id_worker"), L0("Id_client"), L0("Id_organ"), T("Number", 50), Memo("Remark"), Init()},
       {}},
      {"Vcart",
       {Long("Id_main"), Long("Id_model"), Long("Id_cartIn"), Long("Id_cartOut"), Memo("Remark"), Init()},
       {{"Vcart", "VcartT", "Id_main"}}},

      // Journal, printed-form texts, deletions for the web exchange.
      {"ReportsParts", {I0("Id_main"), I0("PartNumber"), Memo("PartText"), Init()}, {}},
      {"Jrn", {L0("DocId"), I0("DocType"), T("Worker", 50), T("Computer", 50), T("TextG", 255), Init()}, {}},
      {"DocsDelete", {L0("DocId"), I0("DocType"), L0("SynhDel"), Init()}, {}},

      // Staff tasks.
      {"tsk_Priority", {T("Name", 50), Init()}, {}},
      {"tsk_Status", {T("Name", 50), Init()}, {}},
      {"tsk_Type", {T("Name", 50), Init()}, {}},
      {"Modules", {I0("Code"), T("Name", 50), Init()}, {}},
      {"tsk_Main",
       {DateTime("DateTask"), I0("Module"), I0("Type"), I0("Status"), I0("Priority"), L0("Client"), Memo("Content"), L0("User"),
        L0("Worker"), L0("DocIn"), L0("DocOut"), DateTime("DateExecute"), I0("Execute")},
       {}},
      {"tsk_MainStadies",
       {L0("Id_main"), I0("Status"), L0("Worker"), I0("Execute"), DateTime("DateExecute")},
       {{"rel_tsk_Main", "tsk_Main", "Id_main", true}}},
      {"tsk_Routes",
       {L0("Id_main"), L0("Client"), T("Time", 50), T("Remark", 127)},
       {{"rel_tsk_Main_Routes", "tsk_Main", "Id_main", true}}},
  };
}

}  // namespace

// The reference stays valid until the program ends, so a caller may keep it. The name must match
// the list letter for letter, upper and lower case included, even though Jet itself does not tell
// them apart.
const NewTable& NewTableDefinition(const QString& name) {
  static const std::vector<NewTable> all = definitions();
  // The index must come after the list, because it stores the addresses of the list's elements.
  // They stay good because the list is const and never grows. If two entries had the same name,
  // the later one would win.
  static const QHash<QString, const NewTable*> byName = [] {
    QHash<QString, const NewTable*> h;
    for (const NewTable& t : all) h.insert(t.name, &t);
    return h;
  }();
  // An unknown name gives a null pointer here, not an error.
  const NewTable* t = byName.value(name);
  // qFatal ends the program instead of raising a vb::Error, so no error box of the upgrade catches
  // it. A step that creates a new table therefore needs its entry in the list above.
  if (!t) qFatal("No definition of the table %s", qPrintable(name));
  return *t;
}
