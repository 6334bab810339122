// Quantities going back to their batches: returns, deleted write-off rows, deleted
// batches, and the documents that go with them.
#include <functional>
#include <set>

#include "Recordset.h"
#include "Transaction.h"
#include "warehouse/DeliveredQuantities.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "warehouse/LedgerRows.h"
#include "warehouse/StockLedger.h"
#include "foundation/DataAccess.h"

namespace warehouse::ledger {

using rows::Units;

namespace {

const QString kBatchDrawnOn = QStringLiteral("Удаление поставки невозможно! С нее сделано списание");
const QString kDocumentDrawnOn =
    QStringLiteral("Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!");

Refusal refusal(const QString& prompt, int style = vb::vbInformation) { return Refusal{prompt, style, {}}; }

// Whether anything was taken from the batch, by its figure or by its rows.
bool drawnOn(const rows::Batch& b) { return b.out > 0 || rows::takenByRows(b.id) > 0; }

void deleteBatchRow(std::int32_t batchId) {
  MainDb.Execute(QStringLiteral("DELETE FROM WHInput WHERE WHInput.Id = ?"), dao::dbFailOnError, {vb::Variant(batchId)});
}

// The batch's figure after q of one of its rows went back (q < 0: was taken). A figure
// that would leave 0 … QTY (a file whose figure had drifted from its rows) is recounted
// from the rows instead.
void moveTaken(std::int32_t batchId, Units q) {
  const std::optional<rows::Batch> b = rows::findBatch(batchId);
  if (!b) return;
  const Units out = b->out - q;
  if (out < 0 || out > b->qty) recountBatch(batchId);
  else rows::storeTaken(*b, out);
}

bool exists(const QString& table, std::int32_t id) {
  return CountOf(QStringLiteral("SELECT Count(*) FROM %1 WHERE %1.Id = ?").arg(table), {id}) > 0;
}

// Gives q of row r back (q < 0: takes -q more onto it). The caller's transaction is open.
Outcome giveBack(const rows::Row& r, Units q, bool deleteEmptiedWork) {
  if (q == 0) return {true, {}};
  if (q > r.qty)
    return Outcome::refused(refusal(QStringLiteral("Возврат больше списанного: в строке № %1 списано %2, возвращается %3")
                               .arg(r.id)
                               .arg(rows::text(r.qty), rows::text(q)),
                           vb::vbExclamation));
  const bool whole = q == r.qty;
  if (q < 0) {
    const rows::Batch b = rows::batch(r.batch);
    const Units rest = b.closed ? 0 : b.qty - b.out;
    if (-q > rest)
      return Outcome::refused(refusal(QStringLiteral("В партии № %1 осталось %2").arg(b.id).arg(rows::text(std::max<Units>(rest, 0))),
                             vb::vbExclamation));
  }
  // A transfer line and the batch it made at the target go together.
  if (r.type == 4 && r.target != 0) {
    if (const std::optional<rows::Batch> t = rows::findBatch(r.target)) {
      if (whole) {
        if (drawnOn(*t)) return Outcome::refused(refusal(kBatchDrawnOn));
        deleteBatchRow(t->id);
      } else {
        const Units qty = t->qty - q;
        if (qty < t->out)
          return Outcome::refused(refusal(QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"),
                                 vb::vbExclamation));
        MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.QTY = ? WHERE WHInput.Id = ?"), dao::dbFailOnError,
                       {vb::Variant(rows::toDouble(qty)), vb::Variant(t->id)});
        rows::Batch changed = *t;
        changed.qty = qty;
        rows::storeTaken(changed, changed.out);
      }
    }
  }
  if (whole)
    MainDb.Execute(QStringLiteral("DELETE FROM WHOutput WHERE WHOutput.Id = ?"), dao::dbFailOnError, {vb::Variant(r.id)});
  else
    MainDb.Execute(QStringLiteral("UPDATE WHOutput SET WHOutput.QTY = ? WHERE WHOutput.Id = ?"), dao::dbFailOnError,
                   {vb::Variant(rows::toDouble(r.qty - q)), vb::Variant(r.id)});
  moveTaken(r.batch, q);
  // An issue's or a transfer's sum follows its rows: a row made larger keeps it within the
  // greatest sum.
  if ((r.type == 1 || r.type == 4) && exists(r.type == 1 ? QStringLiteral("WHOutputT") : QStringLiteral("WHInBills"), r.owner))
    storeOwnerTotal(r.type, r.owner, q < 0 ? std::vector<std::int32_t>{r.id} : std::vector<std::int32_t>{});
  // What an account's act line and a repair's goods line show as delivered follows every
  // change of the rows that serve them.
  if (r.actLine != 0) UpdateActVid(r.actLine);
  if (r.repairLine != 0) UpdateSrvVid(r.repairLine);
  if (whole && deleteEmptiedWork && r.type == 2 &&
      CountOf(QStringLiteral("SELECT Count(WHOutput.Id) FROM WHOutput WHERE WHOutput.Type = 2 AND WHOutput.Id_main = ?"), {r.owner}) == 0)
    MainDb.Execute(QStringLiteral("DELETE FROM CartCardsTable WHERE CartCardsTable.Id = ?"), dao::dbFailOnError,
                   {vb::Variant(r.owner)});
  return {true, {}};
}

// Runs the body in the posting and commits it when it is done.
template <class Body>
Outcome posted(Body&& body) {
  dao::Transaction posting(MainDb);
  Outcome outcome = body();
  if (outcome.done) posting.commit();
  return outcome;
}

std::vector<std::int32_t> ids(const QString& sql, std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  std::vector<std::int32_t> out;
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(rs(0).Value().toLong());
  return out;
}

// Deletes a header and writes its journal entry.
void deleteHeader(const QString& table, std::int32_t id, std::int16_t docType) {
  MainDb.Execute(QStringLiteral("DELETE FROM %1 WHERE %1.Id = ?").arg(table), dao::dbFailOnError, {vb::Variant(id)});
  AppendJournalRow(id, docType, QStringLiteral("Удаление"));
}

// A receipt that a transfer made at its target goes with the transfer once it is empty.
void deleteEmptiedTargetReceipt(std::int32_t receipt) {
  if (receipt != 0 && CountOf(QStringLiteral("SELECT Count(WHInput.Id) FROM WHInput WHERE WHInput.Id_main = ?"), {receipt}) == 0)
    MainDb.Execute(QStringLiteral("DELETE FROM WHInputT WHERE WHInputT.Id = ? AND WHInputT.Type = 4"), dao::dbFailOnError,
                   {vb::Variant(receipt)});
}

std::int32_t billReceipt(std::int32_t billId) {
  return rows::firstValue(QStringLiteral("SELECT WHInBills.Id_inpT FROM WHInBills WHERE WHInBills.Id = ?"), {vb::Variant(billId)},
                          vb::Variant(0))
      .toLong();
}

// Deletes a document header that exists and has no line left (the count of its lines by
// linesSql), with its journal entry; whatever goes along with it goes first.
bool deleteWithoutLines(const QString& table, std::int32_t id, const QString& linesSql, std::int16_t docType,
                        const std::function<void()>& alongWith = {}) {
  return posted([&]() -> Outcome {
           if (!exists(table, id) || CountOf(linesSql, {id}) != 0) return {};
           if (alongWith) alongWith();
           deleteHeader(table, id, docType);
           return {true, {}};
         })
      .done;
}

}  // namespace

Outcome returnQuantity(std::int32_t rowId, double qty, bool deleteEmptiedWork) {
  // A negative quantity takes that much more from the batch.
  bounds::requireQuantity(qty, QStringLiteral("Количество возврата"), bounds::Sign::Any);
  // A quantity taken is rounded as the same quantity given: by its size.
  const Units q = qty < 0 ? -rows::units(vb::Variant(-qty)) : rows::units(vb::Variant(qty));
  return posted([&] { return giveBack(rows::row(rowId), q, deleteEmptiedWork); });
}

Outcome deleteWriteOff(std::int32_t rowId) {
  return posted([&] {
    const rows::Row r = rows::row(rowId);
    return giveBack(r, r.qty, false);
  });
}

Outcome deleteWriteOffsOf(std::int32_t owner, std::int16_t type) {
  return posted([&]() -> Outcome {
    for (const rows::Row& r : rows::rowsOf(owner, type))
      if (Outcome line = giveBack(r, r.qty, false); !line) return line;
    return {true, {}};
  });
}

Outcome deleteBatch(std::int32_t batchId) {
  return posted([&]() -> Outcome {
    if (!rows::findBatch(batchId)) return {};
    if (CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Id_InputNew = ? AND WHOutput.Type = 4"), {batchId}) > 0)
      return Outcome::refused(refusal(QStringLiteral("Партия № %1 получена перемещением: она удаляется вместе со строкой перемещения.")
                                 .arg(batchId)));
    if (recountBatch(batchId) > 0) return Outcome::refused(refusal(kBatchDrawnOn));
    deleteBatchRow(batchId);
    return {true, {}};
  });
}

Outcome deleteReceipt(std::int32_t docId) {
  return posted([&]() -> Outcome {
    if (!exists(QStringLiteral("WHInputT"), docId)) return {};
    for (std::int32_t id : ids(QStringLiteral("SELECT WHInput.Id FROM WHInput WHERE WHInput.Id_main = ?"), docId)) {
      const rows::Batch b = rows::batch(id);
      if (drawnOn(b)) return Outcome::refused(refusal(kDocumentDrawnOn));
      if (CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Id_InputNew = ? AND WHOutput.Type = 4"), {id}) > 0)
        return Outcome::refused(refusal(QStringLiteral("Приходная накладная № %1 создана перемещением: она удаляется вместе с ним.")
                                   .arg(docId)));
      deleteBatchRow(id);
    }
    deleteHeader(QStringLiteral("WHInputT"), docId, 3);
    return {true, {}};
  });
}

bool deleteEmptyReceipt(std::int32_t docId) {
  return deleteWithoutLines(QStringLiteral("WHInputT"), docId,
                            QStringLiteral("SELECT Count(WHInput.Id) FROM WHInput WHERE WHInput.Id_main = ?"), 3);
}

Outcome deleteTransferLine(std::int32_t rowId) {
  return posted([&] {
    const rows::Row r = rows::row(rowId);
    if (r.type != 4) rows::badInput(QStringLiteral("Строка № %1 не является строкой перемещения").arg(rowId));
    return giveBack(r, r.qty, false);
  });
}

Outcome deleteTransfer(std::int32_t billId) {
  return posted([&]() -> Outcome {
    if (!exists(QStringLiteral("WHInBills"), billId)) return {};
    const std::vector<rows::Row> lines = rows::rowsOf(billId, 4);
    std::set<std::int32_t> receipts;
    receipts.insert(billReceipt(billId));
    for (const rows::Row& line : lines) {
      if (const std::optional<rows::Batch> t = rows::findBatch(line.target)) {
        if (drawnOn(*t)) return Outcome::refused(refusal(kDocumentDrawnOn));
        receipts.insert(t->receipt);
      }
    }
    for (const rows::Row& r : lines) {
      Outcome line = giveBack(r, r.qty, false);
      if (!line) return line;
    }
    for (std::int32_t receipt : receipts) deleteEmptiedTargetReceipt(receipt);
    deleteHeader(QStringLiteral("WHInBills"), billId, 4);
    return {true, {}};
  });
}

bool deleteEmptyTransfer(std::int32_t billId) {
  return deleteWithoutLines(
      QStringLiteral("WHInBills"), billId,
      QStringLiteral("SELECT Count(WHOutput.Id) FROM WHOutput WHERE WHOutput.Type = 4 AND WHOutput.Id_main = ?"), 4,
      [&] { deleteEmptiedTargetReceipt(billReceipt(billId)); });
}

Outcome deleteIssue(std::int32_t docId) {
  return posted([&]() -> Outcome {
    if (!exists(QStringLiteral("WHOutputT"), docId)) return {};
    if (Outcome rows = deleteWriteOffsOf(docId, 1); !rows) return rows;
    deleteHeader(QStringLiteral("WHOutputT"), docId, 1);
    return {true, {}};
  });
}

bool deleteEmptyIssue(std::int32_t docId) {
  return deleteWithoutLines(QStringLiteral("WHOutputT"), docId,
                            QStringLiteral("SELECT Count(WHOutput.Id) FROM WHOutput WHERE WHOutput.Type = 1 AND WHOutput.Id_main = ?"), 1);
}

}  // namespace warehouse::ledger
