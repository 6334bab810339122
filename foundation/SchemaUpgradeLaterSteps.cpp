// The steps of the schema upgrade from the repair goods lines to the TovarsSpec
// price columns, with the conversions of old rows that come with them.
#include <sqlite3.h>

#include <optional>

#include "Clock.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "foundation/DataBase.h"
#include "foundation/DataBaseFields.h"
#include "foundation/InstallDatabase.h"
#include "foundation/SchemaConversions.h"
#include "foundation/SchemaUpgrade.h"
#include "foundation/Settings.h"
#include "foundation/WorkDates.h"
#include "foundation/WorkValues.h"

using fld::kZero;

namespace {

// The SQL the file keeps for a view or an index of its own; none when it has no such one.
std::optional<QByteArray> storedSchemaSql(sqlite3* db, const char* type, const char* name) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE type = ?1 AND name = ?2", -1, &st, nullptr) !=
      SQLITE_OK)
    dao::err::raiseFromSqlite(db, sqlite3_errcode(db));
  sqlite3_bind_text(st, 1, type, -1, SQLITE_STATIC);
  sqlite3_bind_text(st, 2, name, -1, SQLITE_STATIC);
  std::optional<QByteArray> sql;
  if (sqlite3_step(st) == SQLITE_ROW) sql = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return sql;
}

void executeOrRaise(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) dao::err::raiseFromSqlite(db, rc);
}

}  // namespace

bool SchemaUpgrade::step21() {
  addMissing(QStringLiteral("TovarsGroupe"), fld::YesNo(QStringLiteral("PriceOneWH"), kZero));
  addMissing(QStringLiteral("CartCardsAdvice"), fld::YesNo(QStringLiteral("WriteOff"), kZero));
  if (addMissing(QStringLiteral("AppRepaireTovars"), fld::Long(QStringLiteral("Id_repair"), kZero))) linkRepairGoodsToRepairs();
  return true;
}

// Goods lines of repairs were once kept per apparatus card (ID_main); each is tied to
// the repair it belongs to: the card's repair issued last on or before the line's day,
// else the card's newest repair. Lines of cards without repairs stay untied.
void SchemaUpgrade::linkRepairGoodsToRepairs() {
  dao::Recordset rs = db_.OpenRecordset(
      QStringLiteral("SELECT AppCards.ID, AppRepaireTovars.Id, AppRepaireTovars.Init, AppRepaireTovars.Id_repair FROM AppCards "
                     "INNER JOIN AppRepaireTovars ON AppCards.ID = AppRepaireTovars.ID_main "),
      dao::dbOpenDynaset, dao::dbSeeChanges);
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t card = rs(0).Value().toLong();
    const vb::Variant init = rs(2).Value();
    const vb::Date day = init.isNull() ? vb::Today() : init.toDate();
    const std::int32_t repair = schemaConversions().repairOfGoodsLine(card, day);
    if (repair > 0)
      execute(QStringLiteral("UPDATE AppRepaireTovars SET Id_repair = ? WHERE AppRepaireTovars.ID = ?"), {vb::Variant(repair), rs(1).Value()});
  }
}

bool SchemaUpgrade::step22() {
  // The goods lines of repairs point to their apparatus card, not to a repair: the
  // relation once made to the repairs goes, in every run.
  for (const dao::RelationDef& r : dao::Relations(db_).List()) {
    if (r.table != QStringLiteral("AppRepair") || r.foreignTable != QStringLiteral("AppRepaireTovars")) continue;
    writing();
    dao::Relations(db_).Delete(r.name);
    tables_.erase(QStringLiteral("AppRepaireTovars"));
    break;
  }
  return true;
}

bool SchemaUpgrade::step23() {
  create(QStringLiteral("AccountGoal"));
  addMissing(QStringLiteral("AccountT"), fld::Integer(QStringLiteral("Goal"), kZero));
  create(QStringLiteral("ReportsParts"));
  const QString clients = QStringLiteral("Clients");
  if (addMissing(clients, fld::Text(QStringLiteral("KPP"), 50))) addField(clients, fld::Text(QStringLiteral("LS"), 50));
  if (addMissing(QStringLiteral("TovarsSpecType"), fld::Long(QStringLiteral("Color"), kZero))) {
    // The three first kinds of work get their colours; other kinds keep none.
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("TovarsSpecType"), dao::dbOpenDynaset, dao::dbSeeChanges);
    for (; !rs.Eof(); rs.MoveNext()) {
      const int id = rs("Id").Value().toLong();
      const int color = id == 1 ? 65535 : id == 2 ? 8421504 : id == 3 ? 6723891 : 0;
      if (!color) continue;
      rs.Edit();
      rs("Color") = vb::Variant(color);
      rs.Update();
    }
  }
  addMissing(QStringLiteral("AppCards"), fld::Text(QStringLiteral("SerialOld"), 100));
  addMissing(QStringLiteral("CartCardsTable"), fld::Long(QStringLiteral("Id_actT"), kZero));
  addMissing(clients, fld::Text(QStringLiteral("CodeOld"), 50));
  addMissing(QStringLiteral("TovarsSpecType"), fld::Long(QStringLiteral("CodeWork"), kZero));
  addMissing(QStringLiteral("AppRepair"), fld::Long(QStringLiteral("Id_actT"), kZero));
  create(QStringLiteral("AppCounters"));
  create(QStringLiteral("Jrn"));
  if (addMissing(clients, fld::YesNo(QStringLiteral("Contract"), kZero))) addField(clients, fld::Text(QStringLiteral("ContractText"), 150));
  return true;
}

bool SchemaUpgrade::step24() {
  if (!guard(QStringLiteral("TovarsSpec"))) return false;
  addMissing(QStringLiteral("TovarsSpec"), fld::Double(QStringLiteral("PriceVK"), kZero));
  for (const QString& owner : {QStringLiteral("AccountOrg"), QStringLiteral("Clients")}) {
    if (addMissing(owner, fld::Text(QStringLiteral("OKPO1"), 50))) addField(owner, fld::Text(QStringLiteral("SvidNumber"), 150));
  }
  if (addMissing(QStringLiteral("Discount"), fld::Long(QStringLiteral("Client"), kZero)))
    execute(QStringLiteral("UPDATE Discount SET Discount.Client = 0"));
  if (addMissing(QStringLiteral("CartCardsTable"), fld::Text(QStringLiteral("BarCode"), 50)))
    execute(QStringLiteral(
        "UPDATE CartCards INNER JOIN CartCardsTable ON CartCards.ID = CartCardsTable.Id_main SET CartCardsTable.BarCode = "
        "CartCards.BarCode"));
  return true;
}

bool SchemaUpgrade::step25() {
  if (hasField(QStringLiteral("CartModels"), QStringLiteral("SynhAdd"))) return true;
  writing();
  // The web exchange starts counting from here.
  SetParTotal(30, kZero);
  for (const char* name : {"CartModels", "TovarsSpecType", "CartCards", "CartCardsTable"}) stamps(QString::fromLatin1(name));
  return true;
}

bool SchemaUpgrade::step26() {
  create(QStringLiteral("DocsDelete"));
  addMissing(QStringLiteral("tWWW"), fld::Long(QStringLiteral("Log_id"), kZero));
  addMissing(QStringLiteral("CartModels"), fld::Long(QStringLiteral("MinZap"), kZero));
  return true;
}

bool SchemaUpgrade::step27() {
  // Cartridges of free barcodes may share one: the barcode index must not be unique.
  // A database that lost the index gets it back, rather than stopping the upgrade
  // here at every start.
  const dao::IndexDef* index = table(QStringLiteral("CartCards")).index(u"BarCode");
  if (index && !index->unique) return true;
  writing();
  if (index) execute(QStringLiteral("DROP INDEX BarCode ON CartCards"));
  tables_.erase(QStringLiteral("CartCards"));
  table(QStringLiteral("CartCards"))
      .AppendIndex({QStringLiteral("BarCode"), {QStringLiteral("BarCode")}, false, false, true});
  return true;
}

bool SchemaUpgrade::step28() {
  create(QStringLiteral("VcartT"));
  create(QStringLiteral("Vcart"));
  if (addMissing(QStringLiteral("VcartT"), fld::Long(QStringLiteral("Id_actT"), kZero))) convertExchangeFundActLines();
  return true;
}

// Hand-over act lines written before 7 March 2010 name cartridge cards; from then on
// they name the cards' works. The old lines get the newest work of their card, or 0
// when the card is gone or has no work.
void SchemaUpgrade::convertExchangeFundActLines() {
  dao::Recordset rs = db_.OpenRecordset(
      QStringLiteral("SELECT Vcart.Id, Vcart.Id_cartIn, Vcart.Id_cartOut, Vcart.Init From Vcart  WHERE (((Vcart.Init)< ") +
          DateConv(vb::Variant(vb::Date::fromParts(2010, 3, 7))) + QStringLiteral(" ))"),
      dao::dbOpenDynaset, dao::dbSeeChanges);
  const auto& newestWork = schemaConversions().newestCartWork;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t in = NZ(rs("Id_cartIn"), 0).toLong();
    const std::int32_t out = NZ(rs("Id_cartOut"), 0).toLong();
    if (in <= 0 && out <= 0) continue;
    writing();
    rs.Edit();
    if (in > 0) rs("Id_cartIn") = vb::Variant(newestWork(in));
    if (out > 0) rs("Id_cartOut") = vb::Variant(newestWork(out));
    rs.Update();
  }
}

bool SchemaUpgrade::step29() {
  if (!create(QStringLiteral("TovarsSpecClass"))) return true;
  for (const char* name : {"Заправка", "Рециклинг", "Производство", "Профилактика"})
    execute(QStringLiteral("INSERT INTO TovarsSpecClass (Name) VALUES ('") + QString::fromUtf8(name) + QStringLiteral("')"));
  addField(QStringLiteral("TovarsSpecType"), fld::Long(QStringLiteral("ClassId"), kZero));
  // Kinds of work are classed by their names; a name with several of the words ends
  // with the last, and a kind named by none counts as a recycling.
  const char* words[] = {"Заправка", "Рециклинг", "Производство", "Профилактика"};
  for (int i = 0; i < 4; ++i)
    execute(QStringLiteral("UPDATE TovarsSpecType SET TovarsSpecType.ClassId = %1 WHERE (((TovarsSpecType.Name) Like '*%2*'))")
                .arg(i + 1)
                .arg(QString::fromUtf8(words[i])));
  execute(QStringLiteral("UPDATE TovarsSpecType SET TovarsSpecType.ClassId = 2 WHERE  (((TovarsSpecType.ClassId) Is Null))"));
  return true;
}

bool SchemaUpgrade::step30() {
  const QString models = QStringLiteral("CartModels");
  if (addMissing(models, fld::Double(QStringLiteral("Weight"), kZero))) {
    addField(models, fld::Double(QStringLiteral("WeightEmpty"), kZero));
    addField(models, fld::Long(QStringLiteral("Pages"), kZero));
  }
  create(QStringLiteral("CartApp"));
  if (create(QStringLiteral("CartQuality")))
    for (const char* name : {"Отлично", "Хорошо", "Удовлетворительно", "Плохо"})
      execute(QStringLiteral("INSERT INTO CartQuality (Name) VALUES ('") + QString::fromUtf8(name) + QStringLiteral("')"));
  return true;
}

bool SchemaUpgrade::step31() {
  const QString works = QStringLiteral("CartCardsTable");
  const QString dates = storedSharedSetting(41).trimmed();
  if (!addMissing(works, fld::Double(QStringLiteral("Weight"), kZero))) {
    // A start that ended while the question was shown asks it again.
    if (dates == QLatin1String(kWorkDatesAsked)) afterStep([] { schemaConversions().setWorkDate(); });
    return true;
  }
  addField(works, fld::DateTime(QStringLiteral("WorkDate")));
  addField(works, fld::DateTime(QStringLiteral("TestDate")));
  addField(works, fld::Long(QStringLiteral("TestWorker"), kZero));
  addField(works, fld::Integer(QStringLiteral("TestMark"), kZero));
  // The dates of the works are filled once the fields are there. The question waits in
  // the database from the moment the fields are there until it is answered; it is
  // asked after the step, outside its transaction.
  if (dates != QLatin1String("1")) SetParTotal(41, QString::fromLatin1(kWorkDatesAsked));
  afterStep([] { schemaConversions().setWorkDate(); });
  return true;
}

bool SchemaUpgrade::step32() {
  if (addMissing(QStringLiteral("VcartT"), fld::Integer(QStringLiteral("Type"), kZero))) execute(QStringLiteral("Update VcartT Set Type = 14"));
  return true;
}

bool SchemaUpgrade::step33() {
  if (create(QStringLiteral("tsk_Priority")))
    for (const char* name : {"Низкий", "Обычный", "Высокий"})
      execute(QStringLiteral("INSERT INTO tsk_Priority (Name) VALUES ('") + QString::fromUtf8(name) + QStringLiteral("')"));
  if (create(QStringLiteral("tsk_Status")))
    for (const char* name : {"Прием", "Работа", "Доставка", "Оплачено", "Обработка"})
      execute(QStringLiteral("INSERT INTO tsk_Status (Name) VALUES ('") + QString::fromUtf8(name) + QStringLiteral("')"));
  if (create(QStringLiteral("tsk_Type")))
    for (const char* name : {"Заказ", "Вызов", "Общее", "Интернет"})
      execute(QStringLiteral("INSERT INTO tsk_Type (Name) VALUES ('") + QString::fromUtf8(name) + QStringLiteral("')"));
  if (create(QStringLiteral("Modules"))) {
    const std::pair<int, const char*> modules[] = {{1, "Картриджи"}, {2, "Комплектовка"}, {3, "Сервис"}, {6, "Сбыт"}, {-1, "Общее"}};
    for (const auto& [code, name] : modules)
      execute(QStringLiteral("INSERT INTO Modules (Code,Name) VALUES (") + QString::number(code) + QStringLiteral(",'") +
              QString::fromUtf8(name) + QStringLiteral("')"));
  }
  create(QStringLiteral("tsk_Main"));
  create(QStringLiteral("tsk_MainStadies"));
  addMissing(QStringLiteral("CartCardsTable"), fld::Double(QStringLiteral("WeightInp"), kZero));
  addMissing(QStringLiteral("tsk_Status"), fld::Long(QStringLiteral("Color"), kZero));
  addMissing(QStringLiteral("CartCardsAdvice"), fld::Long(QStringLiteral("TovarsSpecType"), kZero));
  addMissing(QStringLiteral("ClientsGroupe"), fld::Long(QStringLiteral("WH"), kZero));
  create(QStringLiteral("WorkOutput"));
  addMissing(QStringLiteral("AccountActT"), fld::Text(QStringLiteral("Document"), 255));
  if (addMissing(QStringLiteral("TovarSpecContent"), fld::Integer(QStringLiteral("Active"), kZero)))
    execute(QStringLiteral("UPDATE TovarSpecContent SET TovarSpecContent.Active = 1"));
  addMissing(QStringLiteral("ClientsGroupe"), fld::Long(QStringLiteral("Color"), kZero));
  addMissing(QStringLiteral("Tovars"), fld::Text(QStringLiteral("Code1C"), 50));
  return true;
}

bool SchemaUpgrade::step34() {
  if (create(QStringLiteral("AppState")))
    for (const char* name : {"Тестирование", "Заказаны детали", "Ремонт", "Ожидание оплаты", "Прогон"})
      execute(QStringLiteral("INSERT INTO AppState (Name) VALUES ('") + QString::fromUtf8(name) + QStringLiteral("')"));
  const QString repairs = QStringLiteral("AppRepair");
  if (addMissing(repairs, fld::Long(QStringLiteral("Id_state"), kZero))) {
    addField(repairs, fld::DateTime(QStringLiteral("Date_state")));
    addField(repairs, fld::Memo(QStringLiteral("InspectResult")));
  }
  if (create(QStringLiteral("AccountOrgStatus")))
    for (const char* name : {"Предприниматель", "Предприятие"})
      execute(QStringLiteral("INSERT INTO AccountOrgStatus (Name) VALUES ('") + QString::fromUtf8(name) + QStringLiteral("')"));
  const QString orgs = QStringLiteral("AccountOrg");
  if (addMissing(orgs, fld::Text(QStringLiteral("KPP"), 50))) {
    addField(orgs, fld::Text(QStringLiteral("ORGN"), 50));
    addField(orgs, fld::Text(QStringLiteral("EMail"), 50));
    addField(orgs, fld::Text(QStringLiteral("WWW"), 100));
    addField(orgs, fld::Text(QStringLiteral("SvidIssued"), 100));
    addField(orgs, fld::Integer(QStringLiteral("Status"), QStringLiteral("1")));
  }
  addMissing(orgs, fld::Text(QStringLiteral("SvidPDV"), 100));
  addMissing(QStringLiteral("WHInput"), fld::Text(QStringLiteral("Remark"), 255));
  addMissing(QStringLiteral("Tovars"), fld::Text(QStringLiteral("BarCode"), 50));
  return true;
}

bool SchemaUpgrade::step35() {
  // The state history starts with the state every repair is in now.
  if (create(QStringLiteral("AppRepairStates")))
    execute(QStringLiteral(
        "INSERT INTO AppRepairStates ( Id_main, Id_state, Date_start, Worker_state ) SELECT AppRepair.Id, AppRepair.Id_state, "
        "AppRepair.Date_state, AppRepair.WorkerIn FROM AppRepair WHERE (AppRepair.Id_state)>0"));
  return true;
}

bool SchemaUpgrade::step36() {
  // Write-offs are looked up by their owner's kind, unless the table has run out of
  // room for indexes.
  dao::TableDef& outputs = table(QStringLiteral("WHOutput"));
  if (outputs.index(u"Type") || outputs.Indexes().size() > 6) return true;
  writing();
  outputs.AppendIndex({QStringLiteral("Type"), {QStringLiteral("Type")}, false, false, true});
  return true;
}

bool SchemaUpgrade::step37() {
  create(QStringLiteral("tsk_Routes"));
  const QString clients = QStringLiteral("Clients");
  if (addMissing(clients, fld::Text(QStringLiteral("DocFile"), 255))) addField(clients, fld::Text(QStringLiteral("NameBrief"), 100));
  if (addMissing(QStringLiteral("AppState"), fld::Integer(QStringLiteral("Email"), kZero)))
    execute(QStringLiteral("UPDATE AppState SET AppState.Email = 0"));
  return true;
}

bool SchemaUpgrade::step38() {
  if (hasField(QStringLiteral("AppModels"), QStringLiteral("SynhAdd"))) return true;
  const char* published[] = {"AppModels", "AppCards", "AppRepair", "AppState"};
  for (const char* name : published) stamps(QString::fromLatin1(name));
  // The apparatus data that is already there goes out with the next exchange.
  const std::int32_t next = NZES(ReadParTotal(30, kZero).trimmed(), 0).toLong() + 1;
  for (const char* name : {"AppModels", "AppCards", "AppState", "AppRepair"})
    execute(QStringLiteral("UPDATE %1 SET %1.SynhAdd = ").arg(QString::fromLatin1(name)) + QString::number(next));
  return true;
}

bool SchemaUpgrade::step39() {
  create(QStringLiteral("TovarsSpecPriceColumn"));
  create(QStringLiteral("TovarsSpecPrice"));
  addMissing(QStringLiteral("Clients"), fld::Integer(QStringLiteral("PriceColumn"), kZero));
  if (addMissing(QStringLiteral("tWWW"), fld::Integer(QStringLiteral("TypeDoc"), kZero))) execute(QStringLiteral("UPDATE tWWW SET tWWW.TypeDoc = 9"));
  for (const char* name : {"TovarSpecContent", "WorkOutput", "WHOutput"})
    addMissing(QString::fromLatin1(name), fld::Double(QStringLiteral("PriceOut"), kZero));
  return true;
}

bool SchemaUpgrade::step40() {
  // The journals and dashboards pick rows by these fields: a period of web views,
  // transfers, repairs and tasks, the exchange-fund cartridges, the cost of a work or a
  // repair looked up row by row, the batch a transfer made (to trace it back), the open
  // batches of a good (its stock), and the views of a client's cartridge cards. Without
  // an index each of them reads the whole table. A table that has run out of room for
  // indexes is left as it is.
  struct Wanted {
    const char* table;
    const char* name;
    std::vector<QString> fields;
  };
  static const Wanted kIndexes[] = {
      {"tWWW", "Date", {"Date"}},
      {"tWWW", "Id_main", {"Id_main"}},
      {"CartBillT", "DateBill", {"DateBill"}},
      {"AppRepair", "DateFirst", {"DateFirst"}},
      {"AppRepair", "DateLast", {"DateLast"}},
      {"tsk_Main", "DateTask", {"DateTask"}},
      {"WorkOutput", "Id_main", {"Id_main"}},
      {"WHOutput", "Id_srv", {"Id_srv"}},
      {"AppRepaireTovars", "Id_repair", {"Id_repair"}},
      {"CartCards", "Eternal", {"Eternal"}},
      {"WHOutput", "Id_InputNew", {"Id_InputNew"}},
      {"WHInput", "Id_TovarClosed", {"Id_Tovar", "Closed"}},
  };
  for (const Wanted& w : kIndexes) {
    dao::TableDef& t = table(QString::fromLatin1(w.table));
    const QString name = QString::fromLatin1(w.name);
    if (t.index(name) || t.Indexes().size() > 6) continue;
    writing();
    t.AppendIndex({name, w.fields, false, false, false});
  }
  return true;
}

bool SchemaUpgrade::step41() {
  // A work's cost sums its write-offs of one kind (Id_main and Type together): with an
  // index on Type alone, which half a million write-offs share, the journal of the
  // administrator read every write-off for every work it listed.
  dao::TableDef& outputs = table(QStringLiteral("WHOutput"));
  if (outputs.index(u"Id_mainType") || outputs.Indexes().size() > 6) return true;
  writing();
  outputs.AppendIndex({QStringLiteral("Id_mainType"), {QStringLiteral("Id_main"), QStringLiteral("Type")}, false, false, false});
  return true;
}

bool SchemaUpgrade::step42() {
  // Billing finds the works, the stock lines and the document lines that point to a
  // line of an account or of its document: the works and repairs bound to a document
  // line (its delivered quantity), the goods issued for it, the document lines made from
  // an account line. A table holds at most 32 indexes.
  struct Wanted {
    const char* table;
    const char* name;
    const char* field;
  };
  static const Wanted kIndexes[] = {
      {"CartCardsTable", "Id_actT", "Id_actT"},
      {"WHOutput", "Id_act", "Id_act"},
      {"AccountAct", "Id_account", "Id_account"},
  };
  for (const Wanted& w : kIndexes) {
    dao::TableDef& t = table(QString::fromLatin1(w.table));
    const QString name = QString::fromLatin1(w.name);
    if (t.index(name) || t.Indexes().size() >= 32) continue;
    writing();
    t.AppendIndex({name, {QString::fromLatin1(w.field)}, false, false, false});
  }
  return true;
}

bool SchemaUpgrade::step43() {
  // A repair is issued (Out) exactly when it has an issue date (DateLast). Billing gave
  // repairs their date without Out, and the repairs page writes only what a worker
  // changed: such a repair counted as in work on the dashboards and in the journals for
  // good. Rows that disagree are put right; a current database only reads.
  const QString disagree = QStringLiteral(
      "(AppRepair.DateLast Is Not Null AND (AppRepair.Out = 0 OR AppRepair.Out Is Null)) OR "
      "(AppRepair.DateLast Is Null AND AppRepair.Out <> 0)");
  dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT TOP 1 AppRepair.Id FROM AppRepair WHERE ") + disagree,
                                        dao::dbOpenSnapshot);
  const bool found = !rs.Eof();
  rs.Close();
  if (!found) return true;
  execute(QStringLiteral("UPDATE AppRepair SET AppRepair.Out = ? WHERE AppRepair.DateLast Is Not Null AND "
                         "(AppRepair.Out = 0 OR AppRepair.Out Is Null)"),
          {vb::Variant(true)});
  execute(QStringLiteral("UPDATE AppRepair SET AppRepair.Out = ? WHERE AppRepair.DateLast Is Null AND AppRepair.Out <> 0"),
          {vb::Variant(false)});
  return true;
}

bool SchemaUpgrade::step44() {
  // The exchange fund's views ask of each exchange-fund cartridge whether it has a work
  // still open: on the index of a card's works with their issue dates the answer is read
  // without the works themselves.
  dao::TableDef& works = table(QStringLiteral("CartCardsTable"));
  if (works.index(u"Id_mainLastDate") || works.Indexes().size() >= 32) return true;
  writing();
  works.AppendIndex({QStringLiteral("Id_mainLastDate"), {QStringLiteral("Id_main"), QStringLiteral("LastDate")}, false, false, false});
  return true;
}

bool SchemaUpgrade::step47() {
  // A worker's works are counted by Worker: his recount, the recount of all workers and
  // the test before a worker is deleted. Without an index each count reads every work.
  dao::TableDef& works = table(QStringLiteral("CartCardsTable"));
  if (works.index(u"Worker") || works.Indexes().size() >= 32) return true;
  writing();
  works.AppendIndex({QStringLiteral("Worker"), {QStringLiteral("Worker")}, false, false, false});
  return true;
}

bool SchemaUpgrade::step48() {
  // Repair talon numbers start at 1 every year, counted by the year the number was
  // given, not by the reception: a repair received on 30 December and numbered on
  // 5 January takes January's number, and the next repair of January must not take it
  // again. Numbers given before the field existed count in the year of their reception.
  const QString repairs = QStringLiteral("AppRepair");
  addMissing(repairs, fld::Integer(QStringLiteral("NumberYear")));
  dao::Recordset rs = db_.OpenRecordset(
      QStringLiteral("SELECT TOP 1 AppRepair.Id FROM AppRepair WHERE AppRepair.NumberYear Is Null AND "
                     "AppRepair.[Number] > 0 AND AppRepair.DateFirst Is Not Null"),
      dao::dbOpenSnapshot);
  const bool found = !rs.Eof();
  rs.Close();
  if (!found) return true;
  execute(QStringLiteral("UPDATE AppRepair SET AppRepair.NumberYear = Year(AppRepair.DateFirst) WHERE "
                         "AppRepair.NumberYear Is Null AND AppRepair.[Number] > 0 AND AppRepair.DateFirst Is Not Null"),
          {});
  return true;
}

bool SchemaUpgrade::step50() {
  // The wages placed by the work date (and the works counted by it) read the works of a
  // period: without an index on WorkDate every work of every year is read for a month.
  dao::TableDef& works = table(QStringLiteral("CartCardsTable"));
  if (works.index(u"WorkDate") || works.Indexes().size() >= 32) return true;
  writing();
  works.AppendIndex({QStringLiteral("WorkDate"), {QStringLiteral("WorkDate")}, false, false, false});
  return true;
}

bool SchemaUpgrade::step51() {
  // The recount of the batches' taken quantities reads the stored query TestOutSpis. A
  // database installed before it, or with the query that compared the sums to the last
  // binary digit (listing batches taken in parts such as 0.1 and 0.2 as faulty), gets
  // the query as the installation now makes it; a current database only reads.
  const QByteArray wanted(TestOutSpisViewSql());
  if (storedSchemaSql(db_.handle(), "view", "TestOutSpis") == wanted) return true;
  writing();
  for (const char* sql : {"DROP VIEW IF EXISTS TestOutSpis", wanted.constData()}) executeOrRaise(db_.handle(), sql);
  return true;
}

bool SchemaUpgrade::step52() {
  // The materials written off into cartridge works in a period are found by their type
  // and moment: without this index a month's report read the write-offs of every year.
  dao::TableDef& outputs = table(QStringLiteral("WHOutput"));
  if (outputs.index(u"TypeInit") || outputs.Indexes().size() >= 32) return true;
  writing();
  outputs.AppendIndex({QStringLiteral("TypeInit"), {QStringLiteral("Type"), QStringLiteral("Init")}, false, false, false});
  return true;
}

bool SchemaUpgrade::step53() {
  // The works still open are read from the index alone: the counts of the day's limits at
  // the main window's first load (the type by the card, the спецификация, the advice) and
  // the exchange fund's question whether a card has an open work. The issue date's own
  // index names only the work, and each of the open works of every year was then read
  // from the table.
  dao::TableDef& works = table(QStringLiteral("CartCardsTable"));
  if (works.index(u"LastDateOpen") || works.Indexes().size() >= 32) return true;
  writing();
  works.AppendIndex({QStringLiteral("LastDateOpen"),
                     {QStringLiteral("LastDate"), QStringLiteral("Id_main"), QStringLiteral("Spec"), QStringLiteral("Advice")},
                     false,
                     false,
                     false});
  return true;
}

bool SchemaUpgrade::step54() {
  // The forecast window lists the cards and the works whose forecast falls in a period.
  // A forecast is kept as text ("dd.mm.yyyy" as the program writes it, anything at all
  // from older programs and imports), and the lists compare the date the text reads as:
  // without an index on that date every card and every work of every year was read and
  // its text converted, whatever the period. The indexes keep CDate's date of the text,
  // the very term the lists compare and order by, so a period reads its own rows.
  // CDate gives a text the same date on every workstation; were that ever to change,
  // these indexes would have to be made again.
  static const char* const kIndexes[][2] = {
      {"CartCardsTable.DatePlanDay",
       "CREATE INDEX \"CartCardsTable.DatePlanDay\" ON \"CartCardsTable\" (jet_cdate(\"DatePlan\") COLLATE JET_RU)"},
      {"CartCards.DatePlanDay",
       "CREATE INDEX \"CartCards.DatePlanDay\" ON \"CartCards\" (jet_cdate(\"DatePlan\") COLLATE JET_RU)"},
  };
  for (const auto& index : kIndexes) {
    if (storedSchemaSql(db_.handle(), "index", index[0])) continue;
    writing();
    executeOrRaise(db_.handle(), index[1]);
  }
  return true;
}

bool SchemaUpgrade::step55() {
  // The weights of a спецификация's works over a period (the card's quality tab shows
  // their averages) read the works of that спецификация: without an index the average
  // read every work of the period, on a card of several years most of the works of every
  // year. Only works with a work date are in it, so that it serves a period of work
  // dates alone: the journals that name the спецификации of a kind read their period by
  // its date's index, and an index of every work by спецификация would draw them to all
  // the years of those спецификации.
  dao::TableDef& works = table(QStringLiteral("CartCardsTable"));
  if (storedSchemaSql(db_.handle(), "index", "CartCardsTable.SpecWorkDate") || works.Indexes().size() >= 32) return true;
  writing();
  executeOrRaise(db_.handle(),
                 "CREATE INDEX \"CartCardsTable.SpecWorkDate\" ON \"CartCardsTable\" (\"Spec\", \"WorkDate\") WHERE "
                 "\"WorkDate\" IS NOT NULL");
  return true;
}

bool SchemaUpgrade::step56() {
  // The acts and the account documents find the repairs billed on a document line: the
  // materials an act lists for an apparatus, its delivered quantity, the lines of a
  // document. Without an index on the line every such question read every repair of every
  // year, and the materials of a repair read every issue from stock to get at its own. A
  // repair's goods are found by their repair; step 40 left that index out on a table that
  // already had seven.
  struct Wanted {
    const char* table;
    const char* name;
    const char* field;
  };
  static const Wanted kIndexes[] = {
      {"AppRepair", "Id_actT", "Id_actT"},
      {"AppRepaireTovars", "Id_repair", "Id_repair"},
  };
  for (const Wanted& w : kIndexes) {
    dao::TableDef& t = table(QString::fromLatin1(w.table));
    const QString name = QString::fromLatin1(w.name);
    if (t.index(name) || t.Indexes().size() >= 32) continue;
    writing();
    t.AppendIndex({name, {QString::fromLatin1(w.field)}, false, false, false});
  }
  return true;
}

bool SchemaUpgrade::step49() {
  // The web exchange sends the rows marked since the last exchange: without indexes on
  // the marks every exchange read all the cartridge works (and the cards, the apparatus
  // and their repairs) to find the few changed. A
  // page view's log id is looked up before it is stored.
  struct Wanted {
    const char* table;
    const char* name;
    const char* field;
  };
  static const Wanted kIndexes[] = {
      {"CartCardsTable", "SynhAdd", "SynhAdd"}, {"CartCardsTable", "SynhUpd", "SynhUpd"},
      {"CartCards", "SynhAdd", "SynhAdd"},      {"CartCards", "SynhUpd", "SynhUpd"},
      {"AppRepair", "SynhAdd", "SynhAdd"},      {"AppRepair", "SynhUpd", "SynhUpd"},
      {"AppCards", "SynhAdd", "SynhAdd"},       {"AppCards", "SynhUpd", "SynhUpd"},
      {"tWWW", "Log_id", "Log_id"},
  };
  for (const Wanted& w : kIndexes) {
    dao::TableDef& t = table(QString::fromLatin1(w.table));
    const QString name = QString::fromLatin1(w.name);
    if (t.index(name) || t.Indexes().size() >= 32) continue;
    writing();
    t.AppendIndex({name, {QString::fromLatin1(w.field)}, false, false, false});
  }
  return true;
}
