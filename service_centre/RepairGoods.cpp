/*
 * Charges parts and works to a card's repairs, and issues the parts from stock or takes an issue
 * back. The postings share one measure of what has been issued, the sum of a line's WHOutput rows
 * read inside the transaction: saving may not go below it, and issuing may not go past the line's
 * quantity. Issuing first plans all lines, then makes the document, writes each line off through
 * the stock ledger, and finally stores the document's value. Deleting an issue row runs the other
 * way and either restates that value or removes the emptied document.
 */
#include "service_centre/RepairGoods.h"

#include <algorithm>

#include "Clock.h"
#include "Recordset.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Rounding.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkValues.h"
#include "service_centre/AppCardPostings.h"
#include "warehouse/DeliveredQuantities.h"
#include "warehouse/IssueRefusals.h"
#include "warehouse/StockLedger.h"

namespace {

QString numberText(double value) { return vb::Variant(value).toString(); }

Refusal information(const QString& text) { return Refusal{text, vb::vbInformation, {}}; }

// What the line's issue rows hold, as the ledger counts it.
std::int64_t issuedUnits(std::int32_t lineId) {
  // Sum over no rows is Null, which counts as 0 here. The result is in whole hundred-thousandths,
  // so callers compare integers and a quantity such as 0.1 + 0.2 does not miss 0.3 by a rounding
  // error.
  const vb::Variant sum = ReturnValueFromRecordset(
      QStringLiteral("SELECT Sum(WHOutput.QTY) FROM WHOutput WHERE WHOutput.Id_srv = ? AND WHOutput.Id_act = 0"),
      QStringLiteral("0"), {lineId});
  return rounding::hundredThousandths(sum.isNull() || sum.isEmpty() ? 0.0 : sum.toDouble());
}

// Call it after the rows of the issue have changed; a value stored earlier would not count them.
void storeIssueSum(std::int32_t issueId) { warehouse::ledger::storeOwnerTotal(1, issueId); }

// A chosen line as the posting plans it.
struct PlannedIssue {
  // The line's id in AppRepaireTovars, which the write-off rows carry as Id_srv.
  std::int32_t line = 0;
  std::int32_t item = 0;
  QString name;
  // The amount to write off now, already reduced to what is still unissued when the worker typed
  // none; not the quantity charged.
  double qty = 0;
};

}  // namespace

Outcome AddRepairGoodsLine(NewRepairGoodsLine& line) {
  bounds::requireQuantity(line.qty, QStringLiteral("Кол-во"), bounds::Sign::NotNegative);
  bounds::requireMoney(line.price, QStringLiteral("Цена"));
  std::int32_t id = 0;
  std::int32_t repair = 0;
  Outcome outcome = InOneTransaction([&] {
    repair = RepairForNewRow(line.cardId, line.repairId);
    if (repair == 0) return refuse(information(kNoRepairs));
    bounds::requireRow(QStringLiteral("Tovars"), line.itemId, QStringLiteral("Товар № %1 не найден"));
    // ID_main is the card in this table and the repair stands in Id_repair, whereas in
    // AppRepaireAccs ID_main is the repair.
    id = AddRecord(QStringLiteral("AppRepaireTovars"), {{QStringLiteral("ID_main"), line.cardId},
                                                        {QStringLiteral("Id_repair"), repair},
                                                        {QStringLiteral("Tovar"), line.itemId},
                                                        {QStringLiteral("QTY"), line.qty},
                                                        {QStringLiteral("Price"), line.price},
                                                        {QStringLiteral("QTYout"), 0.0},
                                                        {QStringLiteral("Init"), vb::Now()}});
    const QString name = textOf(ReturnValueFromRecordset(QStringLiteral("SELECT Name FROM Tovars WHERE Id = ?"),
                                                         QString(), {line.itemId}));
    JournalOnCard(line.cardId, QStringLiteral("Добавление ") + name + QStringLiteral(" кол: ") + numberText(line.qty) +
                             QStringLiteral(" цена: ") + numberText(line.price));
    return true;
  });
  // Handed back only once the posting is done; a refused line keeps the repair the caller asked
  // for, including 0 for the newest.
  if (outcome.done) {
    line.id = id;
    line.repairId = repair;
  }
  return outcome;
}

// Zero-based columns of the page's list: the group's Id and name (4, 5), the item's name (7),
// QTYout (9) and ToIssue (10) lie between the ones named. They must follow any change in that
// list's order.
std::vector<FieldRead> repairGoodsFieldsAsRead() {
  return {{QStringLiteral("Id_repair"), 1}, {QStringLiteral("Init"), 3}, {QStringLiteral("Tovar"), 6},
          {QStringLiteral("QTY"), 8}, {QStringLiteral("Price"), 11}};
}

Outcome SaveRepairGoods(std::int32_t cardId, const std::vector<RepairGoodsLine>& lines, const RowJournal& journalLines) {
  for (const RepairGoodsLine& l : lines) {
    bounds::requireQuantity(l.qty, QStringLiteral("Кол-во"), bounds::Sign::NotNegative);
    bounds::requireMoney(l.price, QStringLiteral("Цена"));
  }
  return InOneTransaction([&] {
    GoneRows gone;
    for (const RepairGoodsLine& l : lines) {
      if (CountOf(QStringLiteral("SELECT Count(*) FROM AppRepaireTovars WHERE AppRepaireTovars.Id = ? AND "
                                 "AppRepaireTovars.ID_main = ?"),
                  {l.id, cardId}) == 0) {
        gone.note(l.id, textOf(firstValue(QStringLiteral("SELECT Name FROM Tovars WHERE Id = ?"), {l.itemId},
                                          vb::Variant(QString()))));
        continue;
      }
      RequireRepairOfCard(l.repairId, cardId);
      bounds::requireRow(QStringLiteral("Tovars"), l.itemId, QStringLiteral("Товар № %1 не найден"));
      // Read here: another workstation may have issued for the line since the page loaded.
      if (rounding::hundredThousandths(l.qty) < issuedUnits(l.id))
        return refuse(information(QStringLiteral("Нельзя выписать меньше выданного!")));
      // The page shows and changes a line's day; the time it was added stays with it, and
      // with it the lines' order within their repair.
      vb::Date date = l.date;
      const vb::Variant* read = nullptr;
      for (const auto& [field, value] : l.asRead)
        if (field == QLatin1String("Init")) read = &value;
      // The value the page read is preferred to the stored one, so that an untouched day goes back
      // exactly as read and does not look like an edit to WriteChangedFields. The query serves a
      // line that came without it.
      const vb::Variant added =
          read ? *read : firstValue(QStringLiteral("SELECT Init FROM AppRepaireTovars WHERE Id = ?"), {l.id});
      // A line added on the 5th at 14:20 and shown as the 5th keeps 14:20; moved to the 6th, it
      // takes l.date as the page gave it.
      if (added.isDateLike() && added.toDate().dateOnly() == l.date.dateOnly()) date = added.toDate();
      // Only a line of the card (checked above).
      WriteChangedFields(QStringLiteral("AppRepaireTovars"), l.id, l.asRead,
                         {{QStringLiteral("Id_repair"), l.repairId},
                          {QStringLiteral("Init"), date},
                          {QStringLiteral("Tovar"), l.itemId},
                          {QStringLiteral("QTY"), l.qty},
                          {QStringLiteral("Price"), l.price}});
    }
    JournalOnCard(cardId, journalLines, gone);
    return true;
  });
}

namespace {

// The chosen lines as the stock must give them, read inside the posting: works and lines
// with nothing left to issue drop out, and so does a line left at 0 when the worker typed
// a quantity on another (he chose those). Refused with "Нельзя выдать больше чем
// выписано в счете!" when a line asks for more than it still lacks.
Result<std::vector<PlannedIssue>> planRepairIssue(std::int32_t cardId, const std::vector<IssueChoice>& choices) {
  Result<std::vector<PlannedIssue>> planned;
  planned.done = true;
  // Decides what a 0 means for all lines: quantities 0, 2, 0 issue just the second line, while 0,
  // 0, 0 issue whatever each line still lacks.
  const bool typed = std::any_of(choices.begin(), choices.end(), [](const IssueChoice& c) { return c.qty > 0; });
  for (const IssueChoice& c : choices) {
    if (typed && c.qty == 0) continue;
    // The left join keeps an item whose group is missing; its category is then Null and it is
    // treated as a part. The inner join gives no row when the item itself is missing, which ends
    // in the error below, as does a line of another card.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AppRepaireTovars.Tovar, AppRepaireTovars.QTY, Tovars.Name, TovarsGroupe.Category "
                       "FROM (AppRepaireTovars INNER JOIN Tovars ON AppRepaireTovars.Tovar = Tovars.Id) LEFT JOIN "
                       "TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id WHERE AppRepaireTovars.Id = ? AND "
                       "AppRepaireTovars.ID_main = ?"),
        dao::dbOpenSnapshot, 0, {c.lineId, cardId});
    if (rs.Eof())
      throw vb::Error(vb::err::InvalidProcedureCall, QStringLiteral("Товар ремонта № %1 не найден").arg(c.lineId));
    // A work is done, not taken from stock.
    if (textOf(rs(3).Value()) == QStringLiteral("Работа")) continue;
    const double charged = numberOf(rs(1).Value());
    const std::int64_t rest = rounding::hundredThousandths(charged) - issuedUnits(c.lineId);
    // For a line charged 5 with 2 issued, rest is 3: a choice of 0 asks for 3, a choice of 2 asks
    // for 2, and a choice of 4 is refused.
    const std::int64_t wanted = c.qty == 0 ? rest : rounding::hundredThousandths(c.qty);
    if (wanted > rest) {
      planned.refuse(information(QStringLiteral("Нельзя выдать больше чем выписано в счете!")));
      return planned;
    }
    // Catches the line that is fully issued already, where a choice of 0 turned into a rest of 0.
    if (wanted <= 0) continue;
    planned.value.push_back(
        {c.lineId, rs(0).Value().toLong(), textOf(rs(2).Value()), rounding::fromHundredThousandths(wanted)});
  }
  return planned;
}

// A new stock-issue document of the card, its value stored once its rows are written.
// Dated today, in an open period as every new dated record: else the period's message is
// told and 0 comes back, nothing written.
std::int32_t insertRepairIssue(std::int32_t cardId, std::int32_t wh, std::int32_t workerId, const QString& remark) {
  if (!DatesInOpenPeriods(std::nullopt, vb::Today())) return 0;
  return AddRecord(QStringLiteral("WHOutputT"), {{QStringLiteral("Date"), vb::Today()},
                                                 {QStringLiteral("Id_Worker"), workerId},
                                                 {QStringLiteral("Remark"), remark.left(255)},
                                                 {QStringLiteral("WH"), wh},
                                                 {QStringLiteral("Sum"), 0.0},
                                                 {QStringLiteral("Id_actT"), 0},
                                                 {QStringLiteral("Id_srvT"), cardId}});
}

// One planned line written off FIFO from wh into the issue, with its card's journal line;
// false when the warehouse holds less than it asks (nothing of it is written then).
bool issueRepairLine(std::int32_t cardId, std::int32_t issueId, const PlannedIssue& p, std::int32_t wh) {
  // Type 1 together with Id_srv marks the rows as issues for this repair line; issuedUnits finds
  // them again by Id_srv.
  WriteOffRequest request;
  request.Id_main = issueId;
  request.Id_Tovar = p.item;
  request.QTY = p.qty;
  request.Type = 1;
  request.Id_srv = p.line;
  if (!warehouse::ledger::writeOffFifo(request, warehouse::ledger::Scope::Warehouse, wh).done) return false;
  // Recounts the line's QTYout from its issue rows, so it has to follow the write-off.
  UpdateSrvVid(p.line);
  // The journal keeps what left the warehouse, not what the line was charged.
  JournalOnCard(cardId, QStringLiteral("Выдача со склада ") + p.name + QStringLiteral(" кол: ") + numberText(p.qty));
  return true;
}

}  // namespace

RepairIssueOutcome IssueRepairGoods(std::int32_t cardId, const std::vector<IssueChoice>& choices, std::int32_t wh,
                                    std::int32_t workerId, const QString& remark) {
  for (const IssueChoice& c : choices)
    bounds::requireQuantity(c.qty, QStringLiteral("Выдать"), bounds::Sign::NotNegative);
  // Kept outside the transaction's lambda because the short lines must still be named when the
  // posting is undone.
  RepairIssued issued;
  RepairIssueOutcome result;
  QString warehouseName;
  result = InOneTransaction([&] {
    bounds::requireRowOrNone(QStringLiteral("WH"), wh, QStringLiteral("Склад № %1 не найден"));
    warehouseName = textOf(firstValue(QStringLiteral("SELECT WH.Name FROM WH WHERE WH.Id = ?"), {wh}));
    bounds::requireWorker(workerId);
    // Planned inside the transaction, so the quantities already issued are those of this moment
    // and not those the page showed.
    const Result<std::vector<PlannedIssue>> plan = planRepairIssue(cardId, choices);
    if (!plan.done) return refuse(plan.refusal());
    if (plan.value.empty()) return refuse(information(QStringLiteral("Выберите позиции для выдачи со склада!")));
    // Adds up the stock of all planned items, so this refuses only when there is nothing of any of
    // them; a shortage of some items is left to the write-off below. It stands before the document
    // is made, so no period message appears for an issue that could not happen.
    double inStock = 0;
    for (const PlannedIssue& p : plan.value) inStock += warehouse::ledger::stock(p.item, wh);
    if (inStock <= 0)
      return refuse(information(warehouse::ledger::noneOfChosenInStock(wh)));
    const std::int32_t issueId = insertRepairIssue(cardId, wh, workerId, remark);
    // The period's message has been told already, so the posting ends without a refusal of its
    // own.
    if (issueId == 0) return false;
    bool written = false;
    // A short line does not stop the others: with A short and B covered, B is issued and A is
    // named afterwards.
    for (const PlannedIssue& p : plan.value) {
      if (issueRepairLine(cardId, issueId, p, wh)) written = true;
      else issued.shortLines << p.name;
    }
    // Returning false undoes the document inserted above, which would otherwise stay without rows.
    if (!written) return false;
    storeIssueSum(issueId);
    issued.issueId = issueId;
    return true;
  });
  // The lines left short are named first, whether the others went out or none did.
  if (!issued.shortLines.isEmpty())
    result.messages.insert(result.messages.begin(),
                           Refusal{QStringLiteral("Не хватает на складе «%1», не выдано:\r\n").arg(warehouseName) +
                                       issued.shortLines.join(QStringLiteral("\r\n")),
                                   vb::vbExclamation, {}});
  // The lambda sets issueId before the transaction has ended, so it is cleared again if the
  // posting did not go through.
  if (!result.done) issued.issueId = 0;
  result.value = issued;
  return result;
}

// A row that is missing, or whose Type is not 1, brings back the empty default, which is no date
// and so becomes nullopt.
std::optional<vb::Date> IssueRowDate(std::int32_t rowId) {
  const vb::Variant date = ReturnValueFromRecordset(
      QStringLiteral("SELECT WHOutputT.Date FROM WHOutput INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id "
                     "WHERE WHOutput.Id = ? AND WHOutput.Type = 1"),
      QString(), {rowId});
  if (!date.isDateLike()) return std::nullopt;
  return date.toDate();
}

Outcome DeleteRepairIssueRow(std::int32_t cardId, std::int32_t rowId) {
  return InOneTransaction([&] {
    // Id_srvT ties the row to the card, so a row of another card gives Eof and false. The item is
    // reached through the batch the row was taken from, and the left join still finds a row whose
    // item has gone from Tovars.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.QTY, WHOutput.Id_main, WHOutputT.Date, Tovars.Name FROM ((WHOutput INNER "
                       "JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id) INNER JOIN WHInput ON WHOutput.Id_Input "
                       "= WHInput.Id) LEFT JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id WHERE WHOutput.Id = ? AND "
                       "WHOutput.Type = 1 AND WHOutputT.Id_srvT = ?"),
        dao::dbOpenSnapshot, 0, {rowId, cardId});
    if (rs.Eof()) return false;
    // Everything the journal and the later steps need is copied out now, because the row is about
    // to be deleted.
    const double qty = rs(0).Value().toDouble();
    const std::int32_t issueId = rs(1).Value().toLong();
    const vb::Variant date = rs(2).Value();
    const QString name = textOf(rs(3).Value());
    rs.Close();
    // Tested before anything changes; a document without a date skips the test.
    if (date.isDateLike() && !TestPeriod(date.toDate(), 0)) return false;
    const Outcome returned = warehouse::ledger::deleteWriteOff(rowId);
    if (!returned) return refuse(returned.refusal());
    JournalOnCard(cardId, QStringLiteral("Удаление выдачи ") + name + QStringLiteral(" кол: ") + numberText(qty));
    // Counted after the deletion: if a document had two rows, one remains and its value is stored
    // anew; if it had one, the document is deleted, and the success of that decides the whole
    // posting.
    if (CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Id_main = ? AND WHOutput.Type = 1"),
                {issueId}) == 0)
      return warehouse::ledger::deleteEmptyIssue(issueId);
    storeIssueSum(issueId);
    return true;
  });
}
