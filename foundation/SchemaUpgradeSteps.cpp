// The steps of the schema upgrade, from the first fields of the cartridge cards to the
// document types. The order is the order in which the format grew; a step relies on
// what the steps before it have made.
#include "Clock.h"
#include "Recordset.h"
#include "foundation/DataBase.h"
#include "foundation/DataBaseFields.h"
#include "foundation/SchemaConversions.h"
#include "foundation/SchemaUpgrade.h"
#include "foundation/Settings.h"

using fld::kZero;

// Brings CartCards up to having DatePlan. It follows the habit of the later steps: look at the
// schema first and change only what is missing, so a run on a current database alters nothing.
// writing() comes before the change, as in step8. The field is appended to the table definition
// directly here, where the later steps mostly go through addMissing.
bool SchemaUpgrade::step1() {
  if (!hasField(QStringLiteral("CartCards"), QStringLiteral("DatePlan"))) {
    writing();
    AddTextField(table(QStringLiteral("CartCards")), QStringLiteral("DatePlan"), 20);
  }
  return true;
}

// When guard refuses the table, the step returns false before touching anything; the other guarded
// steps stop in the same way.
bool SchemaUpgrade::step2() {
  if (!guard(QStringLiteral("CartCards"))) return false;
  addMissing(QStringLiteral("CartCards"), fld::Integer(QStringLiteral("NextWorkType"), QStringLiteral("1")));
  return true;
}

bool SchemaUpgrade::step3() {
  const QString works = QStringLiteral("CartCardsTable");
  if (!guard(works)) return false;
  addMissing(works, fld::Text(QStringLiteral("DatePlan"), 20));
  // Client decides for Remark and for the fill as well: both happen only in the run that adds
  // Client. Later runs skip the fill, so a work keeps the client recorded for it even if its card
  // has since moved to another one.
  if (addMissing(works, fld::Long(QStringLiteral("Client"), kZero))) {
    addField(works, fld::Text(QStringLiteral("Remark"), 255));
    // Every work gets the client its card belongs to now.
    schemaConversions().fillCardTableClients();
  }
  return true;
}

bool SchemaUpgrade::step4() {
  dao::Recordset rs = db_.OpenRecordset(
      QStringLiteral("SELECT WorkerStatus.Id, WorkerStatus.Status From WorkerStatus WHERE WorkerStatus.Id= 4"), dao::dbOpenSnapshot);
  // Only the id is tested. A row 4 with any other status text counts as present and is left as it
  // is.
  if (!rs.Eof()) return true;
  rs.Close();
  // The restricted status is code 4 throughout the program, so it is given that id.
  execute(QStringLiteral("INSERT INTO WorkerStatus (Id, Status) VALUES (4, 'User_blind')"));
  return true;
}

// Several of these tables are altered by later steps: step6, step8 and step19 add fields to
// AppRepair or AppRepaireTovars, and step7 to AppRepaireAccs. They therefore have to be made here
// first.
bool SchemaUpgrade::step5() {
  for (const char* name : {"tWWW", "AppAccess", "AppTypes", "AppModels", "AppCards", "AppRepair", "AppRepaireTovars", "AppRepaireAccs"})
    create(QString::fromLatin1(name));
  return true;
}

bool SchemaUpgrade::step6() {
  if (!guard(QStringLiteral("AppRepair"))) return false;
  addMissing(QStringLiteral("AppRepair"), fld::Text(QStringLiteral("BarCodeCart"), 50));
  return true;
}

bool SchemaUpgrade::step7() {
  if (!guard(QStringLiteral("AppRepaireAccs"))) return false;
  addMissing(QStringLiteral("AppRepaireAccs"), fld::Text(QStringLiteral("Remark"), 255));
  return true;
}

bool SchemaUpgrade::step8() {
  if (!guard(QStringLiteral("AppRepaireTovars"))) return false;
  addMissing(QStringLiteral("AppRepaireTovars"), fld::Double(QStringLiteral("Price")));
  // Repairs may be stored without a remark or a cartridge barcode. Set in every run;
  // on a current database it finds both already so and changes nothing.
  dao::TableDef& repairs = table(QStringLiteral("AppRepair"));
  // The flag is tested before writing() is called, so a database where both fields already allow
  // empty text never announces a change. BarCodeCart comes from step6, which is why this cannot
  // run earlier.
  for (const QString& field : {QStringLiteral("Remark"), QStringLiteral("BarCodeCart")}) {
    const dao::FieldDef* f = repairs.field(field);
    if (f && f->allowZeroLength) continue;
    writing();
    repairs.SetAllowZeroLength(field, true);
  }
  repairs.Refresh();
  return true;
}

bool SchemaUpgrade::step9() {
  // The return value tells whether the field was added just now. On later runs the step ends here,
  // so a language changed since then is not set back.
  if (!addMissing(QStringLiteral("WorkTexts"), fld::Integer(QStringLiteral("Lang"), QStringLiteral("1")))) return true;
  // The first warranty text is the Russian one. A database without it has nothing to
  // mark; the field stays, so the step is not tried again and again.
  dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT WorkTexts.Lang From WorkTexts WHERE (((WorkTexts.Id)=1))"),
                                        dao::dbOpenDynaset, dao::dbSeeChanges);
  if (!rs.Eof()) {
    rs.Edit();
    // Lang has the default 1, and text 1 is the exception marked 0. The value is sixteen bits wide
    // to match the Integer field, which in DAO is a 16-bit type.
    rs("Lang") = vb::Variant(std::int16_t{0});
    rs.Update();
  }
  return true;
}

bool SchemaUpgrade::step10() {
  if (!guard(QStringLiteral("CartCardsTable"))) return false;
  addMissing(QStringLiteral("CartCardsTable"), fld::Text(QStringLiteral("Advice"), 255));
  create(QStringLiteral("WorkerClass"));
  return true;
}

// The default 0 leaves a new worker without a class from WorkerClass, the table step10 creates
// just before.
bool SchemaUpgrade::step11() {
  if (!guard(QStringLiteral("Workers"))) return false;
  addMissing(QStringLiteral("Workers"), fld::Integer(QStringLiteral("Class"), kZero));
  create(QStringLiteral("CartNorm"));
  return true;
}

bool SchemaUpgrade::step12() {
  if (!guard(QStringLiteral("CartModels"))) return false;
  addMissing(QStringLiteral("CartModels"), fld::Integer(QStringLiteral("Norm"), kZero));
  // The workstation's settings file; a file that has the table keeps it as it is.
  dao::TableDefs settingsTables(settings_);
  // This is a different database from db_, so its tables are looked up in a collection of their
  // own. The definition is built completely in memory and appended last, which means the table
  // appears with both fields or not at all.
  if (!settingsTables.contains(u"NoSpecWorks")) {
    dao::TableDef t(QStringLiteral("NoSpecWorks"));
    t.AppendField(fld::Long(QStringLiteral("WorkId")));
    t.AppendField(fld::Text(QStringLiteral("Class"), 100, false));
    settingsTables.Append(t);
  }
  return true;
}

bool SchemaUpgrade::step13() {
  if (!guard(QStringLiteral("CartType"))) return false;
  // The UPDATE reaches the rows that were there before the field. It is tied to the adding because
  // it has no WHERE: run again, it would overwrite every type chosen since.
  if (addMissing(QStringLiteral("CartType"), fld::Text(QStringLiteral("BarCodeType"), 20, false, kZero)))
    execute(QStringLiteral("UPDATE CartType SET CartType.BarCodeType = 'Произвольная'"));
  create(QStringLiteral("CartBillT"));
  create(QStringLiteral("CartBill"));
  return true;
}

bool SchemaUpgrade::step14() {
  if (!guard(QStringLiteral("TovarsSpec"))) return false;
  addMissing(QStringLiteral("TovarsSpec"), fld::Double(QStringLiteral("Price"), kZero));
  create(QStringLiteral("TovarAnalogs"));
  return true;
}

bool SchemaUpgrade::step15() {
  if (!guard(QStringLiteral("CartCards"))) return false;
  if (addMissing(QStringLiteral("CartCards"), fld::YesNo(QStringLiteral("Eternal"), kZero)))
    execute(QStringLiteral("UPDATE CartCards SET CartCards.Eternal = 0"));
  create(QStringLiteral("AccountT"));
  create(QStringLiteral("Account"));
  // The first row is entered only in the run that creates the table, so an organisation removed or
  // edited later is not entered again.
  if (create(QStringLiteral("AccountOrg"))) {
    // The service centre itself becomes the first own organisation and the one used
    // by default on this workstation.
    dao::Recordset org = db_.OpenRecordset(
        QStringLiteral("SELECT TOP 1  Organization.Name, Organization.Adress, Organization.Phones FROM Organization"),
        dao::dbOpenSnapshot);
    // With no row in Organization, AccountOrg stays empty and no default is recorded for the
    // workstation.
    if (!org.Eof()) {
      dao::Recordset rs = db_.OpenRecordset(QStringLiteral("AccountOrg"), dao::dbOpenDynaset, dao::dbSeeChanges);
      rs.AddNew();
      // Taken while the new record is still being edited. After Update a DAO recordset goes back
      // to the record that was current before AddNew, and rs("Id") would no longer mean this row.
      const vb::Variant id = rs("Id");
      rs("Name") = org("Name").Value();
      rs("Adress") = org("Adress").Value();
      rs("Phones") = org("Phones").Value();
      // Its sums in words name a currency from the first document on.
      rs("Valuta") = vb::Variant(QStringLiteral("руб"));
      rs.Update();
      // The id is captured by value, so the deferred call does not depend on rs, which ends with
      // this block.
      afterStep([id] { SetPar(71, id.toString()); });
    }
  }
  if (create(QStringLiteral("AccountWork"))) {
    // The works of accounts keep the ids of the TovarsSpecType rows they stand for.
    dao::Recordset types = db_.OpenRecordset(
        QStringLiteral("SELECT TovarsSpecType.id, TovarsSpecType.Name FROM TovarsSpecType  ORDER BY ID"), dao::dbOpenSnapshot);
    // Name and id travel as parameters, so a name containing an apostrophe needs no escaping. An
    // empty TovarsSpecType simply gives no rows.
    for (; !types.Eof(); types.MoveNext())
      execute(QStringLiteral("INSERT INTO AccountWork (Id, Name) VALUES (?, ?)"), {types(0).Value(), types(1).Value()});
  }
  return true;
}

bool SchemaUpgrade::step16() {
  if (!guard(QStringLiteral("Tovars"))) return false;
  addMissing(QStringLiteral("Tovars"), fld::Double(QStringLiteral("PriceSale"), kZero));
  create(QStringLiteral("AccountActT"));
  create(QStringLiteral("AccountAct"));
  // The two kinds of payment are entered only along with the new table, so repeated runs do not
  // double them.
  if (create(QStringLiteral("AccountPayType"))) {
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("AccountPayType"), dao::dbOpenDynaset, dao::dbSeeChanges);
    for (const QString& name : {QStringLiteral("Нал"), QStringLiteral("Безнал")}) {
      rs.AddNew();
      rs("Name") = name;
      rs.Update();
    }
  }
  create(QStringLiteral("AccountPay"));
  return true;
}

bool SchemaUpgrade::step17() {
  // The document codes of the whole system: one batch of types is added per run,
  // according to how many the table holds. Each type is given the id that is its
  // code, whatever the table's counter says.
  static const QString kTypes[] = {
      QStringLiteral("Счет"),
      QStringLiteral("Акт выполненных работ"),
      QStringLiteral("Расходная накладная"),
      QStringLiteral("Списание при балансе цен"),
      QStringLiteral("Карта картриджа"),
      QStringLiteral("Карта аппарата"),
      QStringLiteral("Карта клиента"),
      QStringLiteral("Карта картриджа - работа"),
      QStringLiteral("Синхронизация"),
      QStringLiteral("Акт приема - передачи"),
      QStringLiteral("Акт выдачи"),
      QStringLiteral("Спецификация"),
      QStringLiteral("Товарный чек"),
      QStringLiteral("Карта аппарата - работа"),
  };
  struct Batch {
    int found, first, last;  // the codes added when that many rows are found
  };
  // The count must match exactly. With 4 rows the first run adds codes 5 to 16, which makes 16
  // rows; the next run finds 16 and adds 17, and the one after finds 17 and adds 18. With 18 rows
  // no batch matches.
  static const Batch kBatches[] = {{4, 5, 16}, {6, 7, 16}, {7, 8, 16}, {8, 9, 16}, {9, 10, 16}, {10, 11, 16},
                                   {13, 14, 16}, {15, 16, 16}, {16, 17, 17}, {17, 18, 18}};
  dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT Count(*), Max(Id) FROM DocsTypes"), dao::dbOpenSnapshot);
  const int count = rs(0).Value().toLong();
  const vb::Variant highest = rs(1).Value();
  rs.Close();
  // An empty table is left alone, since the batches start at code 5 and only continue a list that
  // already has its first types.
  if (count == 0) return true;
  for (const Batch& b : kBatches) {
    if (b.found != count) continue;
    // Codes start at 5 and the array at 0, so code 18 reads kTypes[13], the last of its fourteen
    // entries. A new type needs an entry at the end, a batch of its own and a higher limit in the
    // DELETE below.
    for (int code = b.first; code <= b.last; ++code)
      execute(QStringLiteral("INSERT INTO DocsTypes (Id, Description) VALUES (?, ?)"), {vb::Variant(code), kTypes[code - 5]});
    return true;
  }
  // Reached only when no batch matched the count, so a run either adds types or removes surplus
  // ones, never both.
  if (!highest.isNull() && highest.toLong() > 18) execute(QStringLiteral("DELETE FROM DocsTypes WHERE ID>18"));
  return true;
}

bool SchemaUpgrade::step18() {
  addMissing(QStringLiteral("AccountAct"), fld::Double(QStringLiteral("QTYout"), kZero));
  addMissing(QStringLiteral("AppRepaireTovars"), fld::Double(QStringLiteral("QTYout"), kZero));
  addMissing(QStringLiteral("WHOutputT"), fld::Long(QStringLiteral("Id_actT"), kZero));
  addMissing(QStringLiteral("WHOutputT"), fld::Long(QStringLiteral("Id_srvT"), kZero));
  addMissing(QStringLiteral("WHOutput"), fld::Long(QStringLiteral("Id_act"), kZero));
  addMissing(QStringLiteral("WHOutput"), fld::Long(QStringLiteral("Id_srv"), kZero));
  // Acts already stored get the same value as the default for new ones: 6, the code that kTypes in
  // step17 pairs with «Акт выполненных работ».
  if (addMissing(QStringLiteral("AccountActT"), fld::Integer(QStringLiteral("TypeDoc"), QStringLiteral("6"))))
    execute(QStringLiteral("UPDATE AccountActT SET AccountActT.TypeDoc = 6"));
  // NameFull stands for the whole group: the five fields below are added only when it was missing.
  // A further client field needs its own addMissing, as RespPerson has in step19, or databases
  // that already have NameFull would not get it.
  if (addMissing(QStringLiteral("Clients"), fld::Memo(QStringLiteral("NameFull")))) {
    const QString clients = QStringLiteral("Clients");
    addField(clients, fld::Text(QStringLiteral("IndCode"), 50));
    addField(clients, fld::Text(QStringLiteral("Account"), 100));
    addField(clients, fld::Text(QStringLiteral("AccountCorr"), 100));
    addField(clients, fld::Text(QStringLiteral("Bank"), 255));
    addField(clients, fld::Text(QStringLiteral("MFO"), 20));
  }
  addMissing(QStringLiteral("AccountOrg"), fld::Text(QStringLiteral("AccountCorr"), 50));
  return true;
}

bool SchemaUpgrade::step19() {
  const QString groups = QStringLiteral("TovarsGroupe");
  if (!guard(groups)) return false;
  // Groups that existed before the field all become goods. As in step13, the UPDATE has no WHERE
  // and must run only when the field is new.
  if (addMissing(groups, fld::Text(QStringLiteral("Category"), 50)))
    execute(QStringLiteral("UPDATE TovarsGroupe SET TovarsGroupe.Category = 'Товар'"));
  if (addMissing(QStringLiteral("AppRepair"), fld::YesNo(QStringLiteral("Pay"), kZero)))
    execute(QStringLiteral("UPDATE AppRepair SET AppRepair.Pay = 0"));
  if (addMissing(groups, fld::YesNo(QStringLiteral("Discount"), kZero)))
    execute(QStringLiteral("UPDATE TovarsGroupe SET TovarsGroupe.Discount = 0"));
  create(QStringLiteral("Discount"));
  addMissing(QStringLiteral("AccountOrg"), fld::Text(QStringLiteral("Programmer"), 50));
  addMissing(QStringLiteral("WHInBills"), fld::Long(QStringLiteral("Id_WorkerRec"), kZero));
  addMissing(QStringLiteral("Clients"), fld::Text(QStringLiteral("RespPerson"), 100));
  if (create(QStringLiteral("CartCardsAdvice"))) {
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("CartCardsAdvice"), dao::dbOpenDynaset, dao::dbSeeChanges);
    for (const QString& name : {QStringLiteral("Заправка"), QStringLiteral("Рециклинг"), QStringLiteral("Списание")}) {
      rs.AddNew();
      rs("Name") = name;
      // Of the three pieces of advice, only this one is marked as the default.
      if (name == QStringLiteral("Заправка")) rs("Default") = vb::Variant(true);
      rs.Update();
    }
  }
  return true;
}

bool SchemaUpgrade::step20() {
  const QString orgs = QStringLiteral("AccountOrg");
  // PriceHeader decides for PriceNumber and PriceDate too. The parameters are matched by position,
  // so their order must follow the SET list. The UPDATE covers every organisation present,
  // including one entered by step15, and dates its price list with the day of the upgrade.
  if (addMissing(orgs, fld::Memo(QStringLiteral("PriceHeader")))) {
    addField(orgs, fld::Text(QStringLiteral("PriceNumber"), 50));
    addField(orgs, fld::DateTime(QStringLiteral("PriceDate")));
    execute(QStringLiteral("UPDATE AccountOrg SET PriceHeader = ?, PriceNumber = ?, PriceDate = ?"),
            {QStringLiteral("Прейскурант отпускных цен на заправку и рециклинг картриджей периферийных устройств "),
             QStringLiteral("1"), vb::Variant(vb::Today())});
  }
  // Tested apart from PriceHeader, so a database that has the header but no footer still receives
  // this one.
  if (addMissing(orgs, fld::Memo(QStringLiteral("PriceFooter"))))
    execute(QStringLiteral("UPDATE AccountOrg SET PriceFooter = ?"), {QStringLiteral("Прайс составил ____________ (          )")});
  return true;
}
