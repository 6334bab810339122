/*
 * Creates, saves and deletes appliance cards, their repairs, and the accessory, goods and counter
 * lines that hang on them. Public operations that write do so inside InOneTransaction, so checks
 * and writes see the same data. The function passed to it returns true when the work is done,
 * false when it stops without a message, and refuse(...) when the user is to be told why. The
 * helpers in the unnamed namespace open no transaction themselves and count on the caller's. The
 * two save operations take the values as first read along with the new ones, and hand both to
 * WriteChangedFields.
 */
#include "service_centre/AppCardOperations.h"

#include <QStringList>

#include "Dialogs.h"
#include "Recordset.h"
#include "cartridges/mdBarCode.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "service_centre/AppCardPostings.h"
#include "service_centre/clsCartApp.h"

namespace service_centre::appcard {

namespace {

Refusal informing(const QString& text) { return {text, vb::vbInformation, vb::appTitle()}; }

// The card that holds the identifier, other than `except`; 0 when none. Read inside the
// writing transaction, it sees what another workstation stored before.
std::int32_t cardWithSerial(const QString& serial, std::int32_t except) {
  // The serial is compared as given, so callers pass it trimmed, the form in which cardValues
  // stores it. AddNewApp excludes 0 because it has no card yet; SaveProperties excludes the card
  // being saved, which would otherwise count as its own duplicate. With several matches the lowest
  // Id wins.
  return ReturnValueFromRecordset(QStringLiteral("SELECT AppCards.Id FROM AppCards WHERE AppCards.Serial = ? "
                                                 "AND AppCards.Id <> ? ORDER BY AppCards.Id"),
                                  QStringLiteral("0"), {serial, except})
      .toLong();
}

// A line of the card gone, with its journal line; false when another workstation
// deleted it first.
bool deleteLine(const char* table, std::int32_t cardId, std::int32_t lineId, const QString& journalText) {
  // Checked before the journal is written, or the journal would report a deletion that did not
  // take place.
  if (!bounds::rowExists(QString::fromLatin1(table), lineId)) return false;
  JournalOnCard(cardId, journalText);
  // A table name cannot be bound as a parameter, so it goes into the text, and both %1 marks take
  // it: "AppCounters" gives DELETE FROM AppCounters WHERE AppCounters.Id = ?. Callers here pass
  // literals only; keep it so.
  MainDb.Execute(QStringLiteral("DELETE FROM %1 WHERE %1.Id = ?").arg(QString::fromLatin1(table)), dao::dbFailOnError, {lineId});
  return true;
}

// The repair row and its journal line belong together, so call this inside a transaction. gridRow
// is used for the journal wording only and is not stored in the repair.
std::int32_t addRepair(std::int32_t cardId, vb::Date dateFirst, std::int32_t workerIn, int gridRow) {
  // A repair received is neither ready, issued nor paid: written so, since the fields
  // would otherwise stay Null, which no page and no count takes for "no".
  const std::int32_t id = AddRecord(QStringLiteral("AppRepair"), {{"Cart", cardId},
                                                                  {"Number", 0},
                                                                  {"DateFirst", dateFirst},
                                                                  {"WorkerIn", workerIn},
                                                                  {"Ready", false},
                                                                  {"Out", false},
                                                                  {"Pay", false},
                                                                  {"SynhAdd", SynhStamp()}});
  JournalOnCard(cardId, QStringLiteral("Ремонт ") + QString::number(gridRow) + QStringLiteral(": добавление "));
  return id;
}

// A text field that holds no empty text: an empty value is stored as Null.
// The owner a card is given is a client of the centre (one deleted meanwhile counts as
// none); a stored card keeps the owner it names already.
void requireOwner(const CardFields& f, std::int32_t cardId = 0) {
  // A new card passes cardId 0 and skips this lookup. The fallback of -1 cannot match an owner,
  // since CardFieldsRefusal has already demanded a client above 0.
  if (cardId != 0 && longOf(firstValue(QStringLiteral("SELECT AppCards.Client FROM AppCards WHERE AppCards.Id = ?"),
                                       {cardId}, vb::Variant(-1))) == f.client)
    return;
  bounds::requireRow(QStringLiteral("Clients"), f.client, QStringLiteral("Клиент № %1 не найден"));
}

// The one list of card columns that the page edits: AddNewApp and SaveProperties write it, and
// CardAsStored takes its column names from it. A column added here is therefore read and written
// alike.
FieldValues cardValues(const CardFields& f) {
  return {{"Model", f.model}, {"Client", f.client}, {"Serial", f.serial.trimmed()}, {"SerialOld", textOrNull(f.serialOld)},
          {"Remark", textOrNull(f.remark)}};
}

}  // namespace

// Needs no database, so callers run it before opening a transaction. The first failing check
// decides the message, and an empty Refusal means the fields pass.
Refusal CardFieldsRefusal(const CardFields& f) {
  if (f.model <= 0) return informing(QStringLiteral("Укажите модель аппарата!"));
  if (f.client <= 0) return informing(QStringLiteral("Укажите владельца аппарата!"));
  if (f.serial.trimmed().isEmpty()) return informing(QStringLiteral("Укажите идентификатор аппарата!"));
  // Measured after trimming, because the trimmed text is what gets stored; exactly kSerialSize
  // characters still pass.
  if (f.serial.trimmed().size() > kSerialSize)
    return informing(QStringLiteral("Идентификатор аппарата не может быть длиннее ") + QString::number(kSerialSize) +
                     QStringLiteral(" символов!"));
  if (f.serialOld.size() > kSerialSize)
    return informing(QStringLiteral("Артикул не может быть длиннее ") + QString::number(kSerialSize) +
                     QStringLiteral(" символов!"));
  return {};
}

QString ExistingSerialQuestion(const QString& serial) {
  return QStringLiteral("Аппарат с идентификатором ") + serial + QStringLiteral(" уже присутсвует в базе!") +
         QStringLiteral("\r\n") + QStringLiteral("Открыть его карту?");
}

// An empty result means that the serial can be printed as a bar code. Otherwise this is a notice
// only: neither AddNewApp nor SaveProperties refuses such a serial.
QString SerialWithoutBarsNotice(const QString& serial) {
  const std::optional<QChar> lacking = CharacterNotInCode128(serial);
  if (!lacking) return QString();
  // Control characters (codes below 32) have no visible form, so a tab, code 9, leaves the second
  // pair of quotes empty. Both values go into one arg call, which fills them in a single pass: a
  // serial that itself contains "%2" is left as it is.
  return QStringLiteral("В идентификаторе аппарата «%1» есть символ «%2», которого не может быть в штрих-коде "
                        "Code 128: в талоне ремонта идентификатор будет напечатан без штрих-кода.")
      .arg(serial.trimmed(), lacking->unicode() < 32 ? QString() : QString(*lacking));
}

Outcome AddNewApp(const CardFields& fields, std::int32_t workerIn, vb::Date today, NewApp& result) {
  // Emptied first, so that a refused call does not leave ids from an earlier one.
  result = {};
  if (const Refusal r = CardFieldsRefusal(fields); r.refused()) return Outcome::refused(r);
  return InOneTransaction([&] {
    // A model chosen on the page may have been deleted since; the user then gets the same message
    // as for no model at all.
    if (!bounds::rowExists(QStringLiteral("AppModels"), fields.model))
      return refuse(informing(QStringLiteral("Укажите модель аппарата!")));
    requireOwner(fields);
    bounds::requireWorker(workerIn);
    // A duplicate serial is no refusal: the call stops before anything is written and hands back
    // the other card's id in existingCard.
    if (const std::int32_t other = cardWithSerial(fields.serial.trimmed(), 0)) {
      result.existingCard = other;
      return false;
    }
    FieldValues values = cardValues(fields);
    values.emplace_back("SynhAdd", SynhStamp());
    // The card comes first because the repair needs its id. A new card starts with one repair,
    // journalled as row 1.
    const std::int32_t card = AddRecord(QStringLiteral("AppCards"), values);
    const std::int32_t repair = addRepair(card, today, workerIn, 1);
    JournalOnCard(card, QStringLiteral("Создание "));
    result.cardId = card;
    result.repairId = repair;
    return true;
  });
}

Outcome AddNewWork(std::int32_t cardId, vb::Date dateFirst, std::int32_t workerIn, int gridRow,
                   std::int32_t& repairId) {
  // Stays 0 when the card or the worker fails its check.
  repairId = 0;
  return InOneTransaction([&] {
    bounds::requireRow(QStringLiteral("AppCards"), cardId, QStringLiteral("Аппарат № %1 не найден"));
    bounds::requireWorker(workerIn);
    repairId = addRepair(cardId, dateFirst, workerIn, gridRow);
    return true;
  });
}

// The empty CardFields serves only to get the column names out of cardValues; its values are
// ignored.
FieldValues CardAsStored(std::int32_t cardId) {
  QStringList names;
  for (const auto& [name, value] : cardValues(CardFields{})) names << name;
  return StoredFields(QStringLiteral("AppCards"), cardId, names);
}

// These are the same eight columns that SaveRepairs can put into its `now` list, so an edited
// field has an as-read value to go with it. Out, NumberYear and SynhUpd are missing on purpose:
// SaveRepairs derives them. Keep the two lists in step.
std::vector<FieldRead> repairFieldsAsRead() {
  return {{QStringLiteral("Number"), 1}, {QStringLiteral("DateFirst"), 2}, {QStringLiteral("DateLast"), 3},
          {QStringLiteral("BarCodeCart"), 4}, {QStringLiteral("Ready"), 6}, {QStringLiteral("Pay"), 7},
          {QStringLiteral("Remark"), 8}, {QStringLiteral("WorkerOut"), 11}};
}

Outcome SaveProperties(std::int32_t cardId, const CardFields& fields, const std::optional<QString>& modelRemark,
                       const RowJournal& journal) {
  if (const Refusal r = CardFieldsRefusal(fields); r.refused()) return Outcome::refused(r);
  return InOneTransaction([&] {
    if (!bounds::rowExists(QStringLiteral("AppModels"), fields.model))
      return refuse(informing(QStringLiteral("Укажите модель аппарата!")));
    // Passing cardId lets the card keep the owner it already names, even if that client has since
    // been deleted.
    requireOwner(fields, cardId);
    if (cardWithSerial(fields.serial.trimmed(), cardId) != 0)
      return refuse({QStringLiteral("Аппарат с идентификатором ") + fields.serial.trimmed() +
                         QStringLiteral(" уже присутсвует в базе!"),
                     vb::vbExclamation, vb::appTitle()});
    // Deleted meanwhile: the page shows the card as stored, which is none. A card never
    // read has nothing to write.
    RequireRowStillThere(QStringLiteral("AppCards"), cardId, fields.asRead);
    if (!bounds::rowExists(QStringLiteral("AppCards"), cardId)) return true;
    WriteChangedFields(QStringLiteral("AppCards"), cardId, fields.asRead, cardValues(fields),
                       {{QStringLiteral("SynhUpd"), SynhStamp()}});
    // No modelRemark means leave the model's remark alone. The remark lives in the AppModels row,
    // so a change here shows on every card of that model.
    if (modelRemark) {
      FieldValues asRead;
      if (fields.modelRemarkAsRead) asRead.emplace_back(QStringLiteral("Remark"), *fields.modelRemarkAsRead);
      WriteChangedFields(QStringLiteral("AppModels"), fields.model, asRead,
                         {{QStringLiteral("Remark"), textOrNull(*modelRemark)}});
    }
    JournalOnCard(cardId, journal, GoneRows{});
    return true;
  });
}

Outcome SaveRepairs(std::int32_t cardId, const std::vector<RepairEdit>& edits, const RowJournal& journal) {
  return InOneTransaction([&] {
    // One stamp is taken for the whole batch, so its rows carry the same value.
    const std::int32_t stamp = SynhStamp();
    // All workers are checked before the first row is written, not one by one between writes.
    for (const RepairEdit& e : edits)
      if (e.workerOut) bounds::requireWorker(*e.workerOut);
    for (const RepairEdit& e : edits) {
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT * FROM AppRepair WHERE AppRepair.Id = ? AND AppRepair.Cart = ?"), dao::dbOpenDynaset,
          dao::dbSeeChanges, {e.id, cardId});
      // Deleted meanwhile: the page shows the repairs as stored. One never read, or of
      // another card, is left out.
      RequireRowStillThere(QStringLiteral("AppRepair"), e.id, e.asRead);
      if (rs.Eof()) continue;
      // The dates as the row will stand: what was edited, else what is stored.
      const vb::Variant storedFirst = rs("DateFirst").Value();
      const vb::Variant storedLast = rs("DateLast").Value();
      // The edited value wins, and the stored one fills in where the page sent none. If neither is
      // a date, `first` stays empty and the order check below is skipped.
      std::optional<vb::Date> first = e.dateFirst;
      if (!first && storedFirst.isDateLike()) first = storedFirst.toDate();
      std::optional<vb::Date> last;
      // dateLast is an optional inside an optional. Outer empty: not edited, so the stored date
      // counts. Outer set but inner empty: the user cleared the date, so `last` is empty, Out
      // becomes false and DateLast is written as Null.
      if (e.dateLast)
        last = *e.dateLast;
      else if (storedLast.isDateLike())
        last = storedLast.toDate();
      // Only the days are compared: received at 15:00 and issued at 10:00 on the same day passes.
      // A refusal ends the whole batch, not just this row.
      if (first && last && first->dateOnly() > last->dateOnly()) return refuse(informing(kReceiptAfterIssue));
      FieldValues now;
      // Issued exactly when the row, as it now stands, has an issue date: also when the
      // date came from billing and the worker changed something else.
      FieldValues alongside{{QStringLiteral("Out"), vb::Variant(last.has_value())},
                            {QStringLiteral("SynhUpd"), vb::Variant(stamp)}};
      // Example: a row without NumberYear, received on 28 December 2023 and numbered in January
      // 2024, gets 2023. If DateFirst is edited in the same save, the edited year is taken.
      if (e.number) {
        now.emplace_back(QStringLiteral("Number"), vb::Variant(*e.number));
        // A number typed in counts in the year it already belongs to; a row without one
        // takes its reception's year, as the numbers stored before the year was kept.
        if (rs("NumberYear").Value().isNull() && first)
          alongside.emplace_back(QStringLiteral("NumberYear"), vb::Variant(static_cast<std::int16_t>(first->toQDate().year())));
      }
      if (e.dateFirst) now.emplace_back(QStringLiteral("DateFirst"), vb::Variant(*e.dateFirst));
      if (e.dateLast) now.emplace_back(QStringLiteral("DateLast"), *e.dateLast ? vb::Variant(**e.dateLast) : vb::Variant::null());
      if (e.barCodeCart) now.emplace_back(QStringLiteral("BarCodeCart"), textOrNull(*e.barCodeCart));
      if (e.workerOut) now.emplace_back(QStringLiteral("WorkerOut"), vb::Variant(*e.workerOut));
      if (e.ready) now.emplace_back(QStringLiteral("Ready"), vb::Variant(*e.ready));
      if (e.pay) now.emplace_back(QStringLiteral("Pay"), vb::Variant(*e.pay));
      if (e.remark) now.emplace_back(QStringLiteral("Remark"), textOrNull(*e.remark));
      // The stored dates and NumberYear have been read by now, so the recordset is closed before
      // the same row is written.
      rs.Close();
      WriteChangedFields(QStringLiteral("AppRepair"), e.id, e.asRead, now, alongside);
    }
    JournalOnCard(cardId, journal, GoneRows{});
    return true;
  });
}

Outcome DeleteAppCard(std::int32_t cardId) {
  return InOneTransaction([&] {
    clsCartApp app;
    app.setInit(cardId);
    // An Init() that differs from the requested id means the card was not loaded, so there is
    // nothing to delete.
    if (app.Init() != cardId) return false;
    const std::int32_t repairs = app.CountWork();
    const std::int32_t lines = app.CountGoods();
    // Either count alone blocks the deletion, and the message names only what is there: 2 repairs
    // and no lines give just the repairs line.
    if (repairs > 0 || lines > 0) {
      QString text;
      if (repairs > 0) text += QStringLiteral("Над аппаратом выполнено ремонтов: ") + QString::number(repairs) + QStringLiteral("\r\n");
      if (lines > 0) text += QStringLiteral("Количество позиций деталей/работ: ") + QString::number(lines);
      return refuse({text, vb::vbExclamation, QStringLiteral("Удаление возможно после очистки карты ")});
    }
    return app.DeleteCart();
  });
}

Outcome DeleteRepair(std::int32_t cardId, std::int32_t repairId, int gridRow, const QString& talon) {
  return InOneTransaction([&] {
    if (!bounds::rowExists(QStringLiteral("AppRepair"), repairId)) return false;
    // The count goes by the repair's id, so the object needs no setInit with a card first.
    const std::int32_t lines = clsCartApp().CountGoodsWork(repairId);
    if (lines > 0)
      return refuse({QStringLiteral("Количество позиций деталей/работ: ") + QString::number(lines), vb::vbExclamation,
                     QStringLiteral("Удаление возможно после очистки списаний ")});
    // For row 2 and talon 15 the journal reads "Ремонт 2: Удаление.Талон № 15". The row number and
    // talon come from the page and are not looked up.
    JournalOnCard(cardId, QStringLiteral("Ремонт ") + QString::number(gridRow) + QStringLiteral(": Удаление.Талон № ") + talon);
    MainDb.Execute(QStringLiteral("DELETE FROM AppRepair WHERE AppRepair.Id = ?"), dao::dbFailOnError, {repairId});
    // The deleted row can no longer carry a stamp, so its id and the time stamp are kept in
    // DocsDelete, in the same transaction as the deletion.
    MainDb.Execute(QStringLiteral("INSERT INTO DocsDelete (DocId, DocType, SynhDel) VALUES (?, 18, ?)"),
                   dao::dbFailOnError, {repairId, SynhStamp()});
    return true;
  });
}

Outcome DeleteAccessory(std::int32_t cardId, std::int32_t lineId, const QString& name) {
  return InOneTransaction([&] { return deleteLine("AppRepaireAccs", cardId, lineId, QStringLiteral("Удаление аксессуара ") + name); });
}

// name, quantity and price are texts for the journal entry only; the decision to delete rests on
// the stored QTYout.
Outcome DeleteGoodsLine(std::int32_t cardId, std::int32_t lineId, const QString& name, const QString& quantity,
                        const QString& price) {
  return InOneTransaction([&] {
    if (!bounds::rowExists(QStringLiteral("AppRepaireTovars"), lineId)) return false;
    // Read as a double so that a part quantity counts: 0.5 issued still blocks the deletion, where
    // a whole number would cut it to 0.
    const double issued = ReturnValueFromRecordset(
                              QStringLiteral("SELECT AppRepaireTovars.QTYout FROM AppRepaireTovars WHERE AppRepaireTovars.Id = ?"),
                              QStringLiteral("0"), {lineId})
                              .toDouble();
    if (issued > 0) return refuse({QStringLiteral("Удалите списанный материал!"), vb::vbInformation, vb::appTitle()});
    return deleteLine("AppRepaireTovars", cardId, lineId,
                      QStringLiteral("Удаление ") + name + QStringLiteral(" кол: ") + quantity + QStringLiteral(" цена: ") + price);
  });
}

// The counter text goes into the journal only; the line is found by lineId, and false comes back
// if it is already gone.
Outcome DeleteCounter(std::int32_t cardId, std::int32_t lineId, const QString& counter) {
  return InOneTransaction(
      [&] { return deleteLine("AppCounters", cardId, lineId, QStringLiteral("Удаление показания счетчика ") + counter); });
}

}  // namespace service_centre::appcard
