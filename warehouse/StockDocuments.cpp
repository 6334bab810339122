// The postings of the receipt, issue and transfer documents.
#include "warehouse/StockDocuments.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "JetErrors.h"
#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "warehouse/LedgerRows.h"
#include "foundation/DataAccess.h"

namespace warehouse::stockdocs {

using warehouse::ledger::rows::Units;

namespace {

struct ReceiptLineValues {
  double qty, price, sum;
};

// A sum not given is stored as Null, which keeps it apart from a sum of 0.
vb::Variant optional(const std::optional<double>& v) { return v ? vb::Variant(*v) : vb::Variant::null(); }

// Headers 12 and 15 become "12/15", the form heldHeaders reads back.
QString joined(const std::vector<std::int32_t>& ids) {
  QStringList parts;
  for (std::int32_t id : ids) parts << QString::number(id);
  return parts.join(QLatin1Char('/'));
}

void storeHeld(HeaderKind kind, const std::vector<std::int32_t>& ids) { SetPar(heldHeadersSetting(kind), joined(ids)); }

// True for a header that exists and has no lines. For a receipt it must also be of Type 3, the
// type createReceipt gives, so a WHInputT row of another type is never taken for an abandoned one.
bool emptyHeader(HeaderKind kind, std::int32_t id) {
  if (kind == HeaderKind::Receipt)
    return CountOf(QStringLiteral("SELECT Count(*) FROM WHInputT WHERE WHInputT.Id = ? AND WHInputT.Type = 3"), {id}) > 0 &&
           CountOf(QStringLiteral("SELECT Count(WHInput.Id) FROM WHInput WHERE WHInput.Id_main = ?"), {id}) == 0;
  return CountOf(QStringLiteral("SELECT Count(*) FROM WHOutputT WHERE WHOutputT.Id = ?"), {id}) > 0 &&
         CountOf(QStringLiteral("SELECT Count(WHOutput.Id) FROM WHOutput WHERE WHOutput.Id_main = ?"), {id}) == 0;
}

// A warehouse the header names (0: not chosen yet) is there.
void requireWarehouse(std::int32_t wh) {
  if (wh != 0) bounds::requireRow(QStringLiteral("WH"), wh, QStringLiteral("Склад № %1 не найден"));
}

// A header as its window gives it: its warehouse is there, its sum a number.
void requireHeader(const DocumentHeader& h) {
  requireWarehouse(h.wh);
  if (h.sum) bounds::requireMoney(*h.sum, QStringLiteral("Сумма документа"));
}

// datesKept chooses its date rule by comparing with these names and treats any other table as the
// transfers' one.
const QString kWhInputT = QStringLiteral("WHInputT");
const QString kWhOutputT = QStringLiteral("WHOutputT");
const QString kWhInBills = QStringLiteral("WHInBills");

QString headerTable(HeaderKind kind) { return kind == HeaderKind::Receipt ? kWhInputT : kWhOutputT; }

const QStringList& documentHeaderFields() {
  static const QStringList fields{QStringLiteral("Date"), QStringLiteral("Id_Worker"), QStringLiteral("WH"), QStringLiteral("Remark")};
  return fields;
}

// The same fields that saveTransferHeader writes. Keep the two in step, or a changed field would
// have no value as read to be compared with.
const QStringList& transferHeaderFields() {
  static const QStringList fields{QStringLiteral("Date"),   QStringLiteral("Id_Worker"), QStringLiteral("Id_WorkerRec"),
                                  QStringLiteral("WHfrom"), QStringLiteral("WHTo"),      QStringLiteral("Remark")};
  return fields;
}

// Whether a header's saving changes more than its remark. A document of a closed period
// is read-only but for its remark, which the worker may still write: the rest of it, its
// lines included, keeps to the open periods.
bool changesBesidesRemark(const QString& table, std::int32_t docId, const FieldValues& asRead, const FieldValues& now) {
  // Without values as read, the comparison is made with what is stored now, so this has to run
  // before the new values are written.
  const FieldValues read = asRead.empty() ? StoredAgain(table, docId, now) : asRead;
  for (const auto& [field, value] : now)
    if (field != u"Remark" && !SameFieldValue(FieldAsRead(read, field), value)) return true;
  return false;
}

FieldValues documentHeaderValues(const DocumentHeader& h) {
  return {{QStringLiteral("Date"), vb::Variant(h.date)},
          {QStringLiteral("Id_Worker"), vb::Variant(h.worker)},
          {QStringLiteral("WH"), vb::Variant(h.wh)},
          {QStringLiteral("Remark"), vb::Variant(h.remark)}};
}

// Writes what the worker changed of a receipt's or an issue's header, refusing one
// changed elsewhere since it was read. Whether it changed more than the remark.
bool writeDocumentHeader(HeaderKind kind, std::int32_t docId, const DocumentHeader& h) {
  // Worked out before the write: afterwards the stored values would equal the new ones and nothing
  // would seem changed.
  const bool dated = changesBesidesRemark(headerTable(kind), docId, h.asRead, documentHeaderValues(h));
  WriteChangedFields(headerTable(kind), docId, h.asRead, documentHeaderValues(h));
  return dated;
}

// The document's total as its lines make it: no field the worker types, so it is stored
// whatever the header held when read.
void storeSum(const QString& table, std::int32_t docId, double sum) {
  MainDb.Execute(QStringLiteral("UPDATE %1 SET %1.Sum = ? WHERE %1.Id = ?").arg(table), dao::dbFailOnError,
                 {vb::Variant(sum), vb::Variant(docId)});
}

// The document's date as stored; none for one undated or not there.
std::optional<vb::Date> storedDate(const QString& table, std::int32_t docId) {
  const vb::Variant date = firstValue(QStringLiteral("SELECT %1.[Date] FROM %1 WHERE %1.Id = ?").arg(table), {vb::Variant(docId)});
  if (!date.isDate()) return std::nullopt;
  return date.toDate();
}

// A document that was written: the date it had and the date it has now both in open
// periods, and its write-offs no earlier than the receipts they drew from (a receipt's
// batches given out no earlier than it came). Told and false otherwise, for the posting
// to return: nothing of it stays.
bool datesKept(const QString& table, std::int32_t docId, const std::optional<vb::Date>& had) {
  // The caller has read had before writing; the new date is read back from the table, so what is
  // checked is what was really stored.
  const std::optional<vb::Date> now = storedDate(table, docId);
  if (!DatesInOpenPeriods(had, now)) return false;
  // The order of receipts and write-offs is kept by whole days, so a change of the time within one
  // day needs no second look, nor does a document left without a date.
  if (!now || (had && had->dateOnly() == now->dateOnly())) return true;
  Refusal r;
  if (table == kWhInputT) r = warehouse::ledger::receiptAfterWriteOffs(docId, *now);
  else if (table == kWhOutputT) r = warehouse::ledger::writeOffBeforeReceipt(1, docId, *now);
  else r = warehouse::ledger::writeOffBeforeReceipt(4, docId, *now);
  // refuse records the refusal and yields the false that makes the posting fail.
  return !r.refused() || refuse(r);
}

// A line as the receipt window gives it: a quantity of 0 is a line used up from the start.
void requireLine(double qty, double price, double sum) {
  bounds::requireQuantity(qty, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  bounds::requireMoney(price, QStringLiteral("Цена"));
  bounds::requireMoney(sum, QStringLiteral("Сумма"));
}

// A batch as a refusal of its sum names it: "Партия «Тонер HP»".
QString batchNamed(std::int32_t item) {
  return QStringLiteral("Партия «") +
         textOf(warehouse::ledger::rows::firstValue(QStringLiteral("SELECT Tovars.Name FROM Tovars WHERE Tovars.Id = ?"),
                                                    {vb::Variant(item)}, vb::Variant(QString())))
             .trimmed() +
         QStringLiteral("»");
}

// The batch's sum is its quantity × price as stored, within the greatest sum.
void requireLineSum(const ReceiptLineValues& v, std::int32_t item) {
  // The good's name costs a query, so it is looked up only when one of the two tests fails and
  // requireLineSum needs it for its message.
  if (!bounds::isMoney(v.qty * v.price) || !bounds::lineSumAgrees(v.qty, v.price, v.sum))
    bounds::requireLineSum(v.qty, v.price, v.sum, batchNamed(item));
}

// The batch that takes the receipt past the greatest sum refuses the posting that wrote it.
double requireReceiptTotal(std::int32_t docId, const std::vector<std::int32_t>& written) {
  return bounds::requireTotalOfLines(QStringLiteral("SELECT Tovars.Name, WHInput.Sum, WHInput.Id FROM WHInput LEFT JOIN Tovars ON "
                                                    "WHInput.Id_Tovar = Tovars.Id WHERE WHInput.Id_main = ? ORDER BY WHInput.Id"),
                                     {vb::Variant(docId)}, QStringLiteral("Партия"), QStringLiteral("сумма документа"), written);
}

}  // namespace

// --- Headers being filled --------------------------------------------------------------

FieldValues documentHeaderAsStored(HeaderKind kind, std::int32_t docId) {
  return StoredFields(headerTable(kind), docId, documentHeaderFields());
}

FieldValues transferHeaderAsStored(std::int32_t billId) { return StoredFields(kWhInBills, billId, transferHeaderFields()); }

// Adding an id that is already held changes nothing, so no header is listed twice.
void holdHeader(HeaderKind kind, std::int32_t id) {
  std::vector<std::int32_t> ids = heldHeaders(kind);
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  storeHeld(kind, ids);
}

// Receipts and issues keep separate lists, because their ids come from different tables and may
// coincide.
std::int16_t heldHeadersSetting(HeaderKind kind) { return kind == HeaderKind::Receipt ? 110 : 111; }

std::vector<std::int32_t> heldHeaders(HeaderKind kind) {
  std::vector<std::int32_t> ids;
  // Parts that are not positive whole numbers are dropped, so "12//x/15" gives 12 and 15, and an
  // empty setting gives no headers.
  for (const QString& part : ReadPar(heldHeadersSetting(kind), vb::Variant(QString())).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const std::int32_t id = part.trimmed().toInt(&ok);
    if (ok && id > 0) ids.push_back(id);
  }
  return ids;
}

// Clears away headers that were created but never got a line. With 12, 15 and 18 held, 15 still
// open, 12 empty and 18 holding lines, 12 is deleted, 18 stays as a real document, and the list
// becomes "15".
void releaseHeaders(HeaderKind kind, const std::vector<std::int32_t>& stillOpen) {
  std::vector<std::int32_t> kept;
  InOneTransactionTold([&] {
    for (std::int32_t id : heldHeaders(kind)) {
      if (std::find(stillOpen.begin(), stillOpen.end(), id) != stillOpen.end()) {
        kept.push_back(id);
        continue;
      }
      // A header that has lines, or no longer exists, needs no more watching: it leaves the list
      // without a deletion.
      if (!emptyHeader(kind, id)) continue;
      MainDb.Execute(kind == HeaderKind::Receipt ? QStringLiteral("DELETE FROM WHInputT WHERE WHInputT.Id = ?")
                                                 : QStringLiteral("DELETE FROM WHOutputT WHERE WHOutputT.Id = ?"),
                     dao::dbFailOnError, {vb::Variant(id)});
    }
    return true;
  });
  // Forgotten only once the deletions are in: a failure keeps them for the next closing.
  storeHeld(kind, kept);
}

// The warehouse may change only while the document has no lines. A batch has no warehouse of its
// own but takes that of its receipt's header, so changing it under existing batches would move
// their stock.
Outcome setDocumentWarehouse(HeaderKind kind, std::int32_t docId, std::int32_t wh, const FieldValues& asRead) {
  return InOneTransaction([&] {
    const bool receipt = kind == HeaderKind::Receipt;
    // Issue lines are counted for Type 1 alone, since rows of other types may carry the same
    // Id_main for another kind of document.
    const std::int32_t lines =
        CountOf(receipt ? QStringLiteral("SELECT Count(WHInput.Id) FROM WHInput WHERE WHInput.Id_main = ?")
                        : QStringLiteral("SELECT Count(WHOutput.Id) FROM WHOutput WHERE WHOutput.Id_main = ? AND WHOutput.Type = 1"),
                {docId});
    if (lines > 0) return refuse(Refusal{QStringLiteral("Склад документа с позициями изменить нельзя!"), vb::vbExclamation, {}});
    // Comes before the write so that a header deleted elsewhere is noticed even if the warehouse
    // itself has not changed.
    RequireRowStillThere(headerTable(kind), docId, asRead);
    WriteChangedFields(headerTable(kind), docId, asRead, {{QStringLiteral("WH"), vb::Variant(wh)}});
    return true;
  });
}

// --- Goods receipt ----------------------------------------------------------------------

std::int32_t createReceipt(const ReceiptHeader& header) {
  // Stays 0 if the posting is refused; the caller gets that 0 and no header is held.
  std::int32_t id = 0;
  InOneTransactionTold([&] {
    requireHeader(header);
    // A new document has no earlier date, so just the one it gets must lie in an open period.
    if (!DatesInOpenPeriods(std::nullopt, header.date)) return false;
    id = warehouse::ledger::rows::insert(QStringLiteral("WHInputT"), {{"Date", vb::Variant(header.date)},
                                                           {"Id_Worker", vb::Variant(header.worker)},
                                                           {"WH", vb::Variant(header.wh)},
                                                           {"Remark", vb::Variant(header.remark)},
                                                           {"Type", vb::Variant(std::int16_t{3})},
                                                           {"Sum", optional(header.sum)}});
    return true;
  });
  // Held from here on, so that releaseHeaders can remove the header if the window closes before a
  // line is added.
  if (id != 0) holdHeader(HeaderKind::Receipt, id);
  return id;
}

// Adds a batch to a receipt and returns its id, or 0 when refused. The header's Sum is not updated
// here; saveReceipt stores it.
std::int32_t addReceiptLine(std::int32_t docId, std::int32_t item, double qty, double price, double sum) {
  requireLine(qty, price, sum);
  std::int32_t id = 0;
  InOneTransactionTold([&] {
    if (CountOf(QStringLiteral("SELECT Count(*) FROM WHInputT WHERE WHInputT.Id = ?"), {docId}) == 0)
      warehouse::ledger::rows::badInput(QStringLiteral("Приходная накладная № %1 не найдена").arg(docId));
    if (CountOf(QStringLiteral("SELECT Count(*) FROM Tovars WHERE Tovars.Id = ?"), {item}) == 0)
      warehouse::ledger::rows::badInput(QStringLiteral("Товар № %1 не найден").arg(item));
    // Takes quantity, price and sum together, where requireLine looked at each by itself: the sum
    // has to agree with quantity × price.
    requireLineSum({qty, price, sum}, item);
    id = warehouse::ledger::rows::insert(QStringLiteral("WHInput"), {{"Id_main", vb::Variant(docId)},
                                                          {"Id_Tovar", vb::Variant(item)},
                                                          {"QTY", vb::Variant(qty)},
                                                          {"Price", vb::Variant(price)},
                                                          {"Sum", vb::Variant(sum)}});
    // A line of quantity 0 is used up from the start.
    warehouse::ledger::closeOrOpen(id);
    // Runs after the insert, because the total is read from the stored lines and must include this
    // one; a refusal takes the new batch back with it.
    requireReceiptTotal(docId, {id});
    return true;
  });
  return id;
}

namespace {
// What the receipt's batches are worth as stored, each to 5 decimals.
double receiptSum(std::int32_t docId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHInput.Sum FROM WHInput WHERE WHInput.Id_main = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(docId)});
  double sum = 0;
  for (; !rs.Eof(); rs.MoveNext()) sum += rounding::halfEven(numberOf(rs(0).Value()), 5);
  // Adding doubles can leave a tail, as 0.1 + 0.2 gives 0.30000000000000004; the second rounding
  // brings that back to 0.3.
  return rounding::halfEven(sum, 5);
}
}  // namespace

// Saves the lines first, then the header, the total, the date checks and the closing of batches,
// all in one posting. The total comes after the lines because it is added up from their stored
// sums, and the date checks come last because they read what was written. A refusal at any step
// undoes the earlier ones.
Outcome saveReceipt(std::int32_t docId, const std::optional<ReceiptHeader>& header, const std::vector<ReceiptLine>& lines) {
  return InOneTransaction([&] {
    if (header) requireHeader(*header);
    // Read before anything is written, since datesKept needs the old date as well as the new one.
    const std::optional<vb::Date> had = storedDate(kWhInputT, docId);
    bool wrote = false;
    for (const ReceiptLine& line : lines) {
      requireLine(line.qty, line.price, line.sum);
      const std::optional<warehouse::ledger::rows::Batch> b = warehouse::ledger::rows::findBatch(line.batchId);
      // A batch read by the window and gone since is told (3167) by the writing below.
      if ((!b && line.asRead.empty()) || (b && b->receipt != docId)) continue;
      // Compared in hundred-thousandths, the unit b->out is kept in: with 3.5 taken, that is
      // 350000, a new quantity of 3 gives 300000 and is refused.
      if (b && rounding::hundredThousandths(line.qty) < b->out)
        return refuse(Refusal{QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"), vb::vbCritical, {}});
      if (b) requireLineSum({line.qty, line.price, line.sum}, b->item);
      // Writes just the fields that differ from those the window read, and tells whether there
      // were any. The answer decides below whether write-offs need a new price.
      const bool written = WriteChangedFields(QStringLiteral("WHInput"), line.batchId, line.asRead,
                                              {{QStringLiteral("QTY"), vb::Variant(line.qty)},
                                               {QStringLiteral("Price"), vb::Variant(line.price)},
                                               {QStringLiteral("Sum"), vb::Variant(line.sum)},
                                               {QStringLiteral("Remark"), vb::Variant(line.remark)}});
      wrote = wrote || written;
      // What was already written off at the old price follows the new one, in this
      // posting: refused, the line's price and sum stay as they were with it.
      if (written && line.price != b->price && b->out > 0)
        if (const Outcome repriced = warehouse::ledger::reprice(b->id, line.price, b->price); !repriced)
          return refuse(repriced.refusal());
    }
    // A receipt with no batches gets neither its header nor its total saved; such a header is left
    // to releaseHeaders.
    if (CountOf(QStringLiteral("SELECT Count(WHInput.Id) FROM WHInput WHERE WHInput.Id_main = ?"), {docId}) > 0) {
      // The write stands to the left of || on purpose: the other way round, a changed line would
      // make the condition true at once and the header would never be written.
      if (header) wrote = writeDocumentHeader(HeaderKind::Receipt, docId, *header) || wrote;
      // The receipt's total always goes with its lines, whatever the window's header held.
      std::vector<std::int32_t> written;
      for (const ReceiptLine& line : lines) written.push_back(line.batchId);
      requireReceiptTotal(docId, written);
      if (header || !lines.empty()) storeSum(kWhInputT, docId, receiptSum(docId));
    }
    if (wrote && !datesKept(kWhInputT, docId, had)) return false;
    dao::Recordset batches = MainDb.OpenRecordset(QStringLiteral("SELECT WHInput.Id FROM WHInput WHERE WHInput.Id_main = ?"),
                                                  dao::dbOpenSnapshot, 0, {vb::Variant(docId)});
    // The lines' quantities were written directly, not through setBatchQuantity, so the closing
    // rule still has to be applied. A batch cut to exactly what was taken has nothing left, and
    // one raised above it has a rest again.
    for (; !batches.Eof(); batches.MoveNext()) warehouse::ledger::closeOrOpen(batches(0).Value().toLong());
    return true;
  });
}

// --- Stock issue ------------------------------------------------------------------------

std::int32_t createIssue(const IssueHeader& header) {
  std::int32_t id = 0;
  InOneTransactionTold([&] {
    requireHeader(header);
    if (!DatesInOpenPeriods(std::nullopt, header.date)) return false;
    id = warehouse::ledger::rows::insert(QStringLiteral("WHOutputT"), {{"Date", vb::Variant(header.date)},
                                                            {"Id_Worker", vb::Variant(header.worker)},
                                                            {"Remark", vb::Variant(header.remark)},
                                                            {"WH", vb::Variant(header.wh)},
                                                            {"Sum", optional(header.sum)}});
    return true;
  });
  // As with receipts, an issue that never gets a line is removed by releaseHeaders.
  if (id != 0) holdHeader(HeaderKind::Issue, id);
  return id;
}

bool saveIssueHeader(std::int32_t docId, const IssueHeader& header) {
  return InOneTransactionTold([&] {
    requireHeader(header);
    // An issue without lines is not saved: false is returned and the header stays as it was
    // created.
    if (CountOf(QStringLiteral("SELECT Count(WHOutput.Id) FROM WHOutput WHERE WHOutput.Id_main = ? AND WHOutput.Type = 1"), {docId}) == 0)
      return false;
    const std::optional<vb::Date> had = storedDate(kWhOutputT, docId);
    // When only the remark changed, the date checks are skipped, which is what lets a remark be
    // written in a closed period.
    if (writeDocumentHeader(HeaderKind::Issue, docId, header) && !datesKept(kWhOutputT, docId, had)) return false;
    warehouse::ledger::storeOwnerTotal(1, docId);
    return true;
  });
}

// --- Lines of an issue or a transfer --------------------------------------------------

QuantityChange changeLineQuantity(std::int32_t rowId, double newQty, WriteOffRequest& more, std::int32_t wh,
                                  std::optional<double> readQty) {
  bounds::requireQuantity(newQty, QStringLiteral("Количество"));
  // Rounded to 5 decimals and counted in hundred-thousandths, so the comparisons below are exact.
  // A quantity too small to survive the rounding becomes 0 and is turned down next.
  const Units wanted = rounding::hundredThousandths(rounding::halfEven(newQty, 5));
  if (wanted <= 0) warehouse::ledger::rows::badInput(QStringLiteral("Количество должно быть положительным!"));
  double holds = 0;
  // A working copy: more takes it over only on success, so a refused change leaves the caller's
  // request as it was.
  WriteOffRequest request = more;
  QuantityChange change{InOneTransaction([&] {
    // With readQty given, a window has shown this row, so its absence means that it was deleted
    // since, and it is reported as a deleted record.
    if (readQty && !warehouse::ledger::rows::findRow(rowId)) dao::err::raise(dao::err::RecordDeleted);
    const warehouse::ledger::rows::Row row = warehouse::ledger::rows::row(rowId);
    // The new quantity replaces the one the worker saw, never one another workstation set
    // since.
    if (readQty && rounding::hundredThousandths(rounding::halfEven(*readQty, 5)) != row.qty) dao::err::raise(dao::err::WriteConflict);
    if (row.type != 1 && row.type != 4) warehouse::ledger::rows::badInput(QStringLiteral("Строка № %1 не из документа склада").arg(rowId));
    holds = warehouse::ledger::rows::toDouble(row.qty);
    if (wanted == row.qty) return true;
    if (wanted < row.qty) {
      // Giving back the difference is enough: from 5 to 3, 2 return to the batch, and the row
      // stays with 3.
      const Outcome back = warehouse::ledger::returnQuantity(rowId, warehouse::ledger::rows::toDouble(row.qty - wanted), false);
      if (!back) return refuse(back.refusal());
      holds = warehouse::ledger::rows::toDouble(wanted);
      return true;
    }
    const Units increase = wanted - row.qty;
    const warehouse::ledger::rows::Batch own = warehouse::ledger::rows::batch(row.batch);
    const std::int32_t item = own.item;
    // The whole increase is checked against the warehouse before anything is taken, so that a
    // shortage is told with the good's name and both figures.
    const double available = warehouse::ledger::stock(item, wh);
    if (rounding::hundredThousandths(available) < increase) {
      const QString name = warehouse::ledger::rows::firstValue(QStringLiteral("SELECT Tovars.Name FROM Tovars WHERE Tovars.Id = ?"),
                                                    {vb::Variant(item)}, vb::Variant(QString()))
                               .toString();
      return refuse(Refusal{QStringLiteral(" Товар ") + name + QStringLiteral(" -  на складе: ") + vb::Variant(available).toString() +
                                QStringLiteral(" нужно: ") + vb::Variant(warehouse::ledger::rows::toDouble(increase)).toString(),
                            vb::vbCritical, {}});
    }
    // An increase is drawn first from the batch the row already uses, which keeps it in one row
    // where possible. A closed batch offers nothing, and max keeps an overdrawn one from giving a
    // negative rest.
    const Units rest = own.closed ? 0 : std::max<Units>(own.qty - own.out, 0);
    const Units fromOwn = std::min(rest, increase);
    if (fromOwn > 0) {
      // A negative return takes more from the row's batch, and so enlarges the row itself.
      const Outcome taken = warehouse::ledger::returnQuantity(rowId, -warehouse::ledger::rows::toDouble(fromOwn), false);
      if (!taken) return refuse(taken.refusal());
    }
    if (fromOwn < increase) {
      // What the own batch cannot cover is written off from the warehouse first in, first out,
      // using the rest of the caller's request as it came.
      request.QTY = warehouse::ledger::rows::toDouble(increase - fromOwn);
      request.Id_Tovar = item;
      const warehouse::ledger::WriteOffOutcome fifo = warehouse::ledger::writeOffFifo(request, warehouse::ledger::Scope::Warehouse, wh);
      if (!fifo) return refuse(fifo.refusal());
    }
    // What this row holds, not what was asked for. From 5 to 9 with 1 left in its batch, the row
    // grows to 6, the other 3 are written off by writeOffFifo, and the value returned is 6.
    holds = warehouse::ledger::rows::toDouble(row.qty + fromOwn);
    return true;
  })};
  // The rows written off the warehouse for the increase, as the caller's request.
  if (change.done) more = request;
  // Set for a refusal as well: once the row has been read, this is then the quantity it still has,
  // so the caller can show that again.
  change.value = holds;
  return change;
}

// Adds up the lines of an issue (type 1) or a transfer (type 4) at the present prices of their
// source batches, without storing the result. Each line is rounded to 5 decimals before it is
// added.
double documentSum(std::int16_t type, std::int32_t docId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHOutput.QTY, WHInput.Price FROM WHOutput INNER JOIN WHInput ON "
                                                          "WHOutput.Id_Input = WHInput.Id WHERE WHOutput.Type = ? AND WHOutput.Id_main = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(type), vb::Variant(docId)});
  double sum = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant qty = rs(0).Value();
    const vb::Variant price = rs(1).Value();
    // A missing quantity or price counts as 0, so the line adds nothing instead of spoiling the
    // total.
    sum += rounding::halfEven((qty.isNull() ? 0 : qty.toDouble()) * (price.isNull() ? 0 : price.toDouble()), 5);
  }
  return rounding::halfEven(sum, 5);
}

// Has the ledger work out and store the total, in a transaction of its own or the caller's
// posting, and returns the figure stored.
double storeDocumentSum(std::int16_t type, std::int32_t docId) {
  double sum = 0;
  InOneTransactionTold([&] {
    sum = warehouse::ledger::storeOwnerTotal(type, docId);
    return true;
  });
  return sum;
}

// --- Transfer ---------------------------------------------------------------------------

namespace {

// The receipt the bill made at the target is the bill's: its date and warehouse follow
// the bill as stored now, its sum the bill's lines.
void followBill(std::int32_t billId, std::int32_t receipt, double sum) {
  // The date and warehouse are read back from the bill and not taken from the window:
  // WriteChangedFields leaves alone a field the worker did not change, so the stored value may
  // differ from the window's. Call this after the bill is written.
  dao::Recordset stored = MainDb.OpenRecordset(
      QStringLiteral("SELECT WHInBills.[Date], WHInBills.WHTo FROM WHInBills WHERE WHInBills.Id = ?"), dao::dbOpenSnapshot, 0,
      {vb::Variant(billId)});
  MainDb.Execute(QStringLiteral("UPDATE WHInputT SET WHInputT.[Date] = ?, WHInputT.WH = ?, WHInputT.Sum = ? WHERE WHInputT.Id = ?"),
                 dao::dbFailOnError, {stored(0).Value(), stored(1).Value(), vb::Variant(sum), vb::Variant(receipt)});
}

void requireTransferHeader(const TransferHeader& h) {
  requireWarehouse(h.from);
  requireWarehouse(h.to);
  if (h.sum) bounds::requireMoney(*h.sum, QStringLiteral("Сумма документа"));
}
}  // namespace

std::int32_t createTransfer(const TransferHeader& header) {
  // As in createReceipt, 0 is returned when the posting is refused.
  std::int32_t id = 0;
  InOneTransactionTold([&] {
    requireTransferHeader(header);
    if (!DatesInOpenPeriods(std::nullopt, header.date)) return false;
    id = warehouse::ledger::rows::insert(QStringLiteral("WHInBills"), {{"Date", vb::Variant(header.date)},
                                                            {"Id_Worker", vb::Variant(header.sender)},
                                                            {"Id_WorkerRec", vb::Variant(header.receiver)},
                                                            {"WHfrom", vb::Variant(header.from)},
                                                            {"Remark", vb::Variant(header.remark)},
                                                            {"Sum", optional(header.sum)}});
    return true;
  });
  return id;
}

Outcome saveTransferHeader(std::int32_t billId, const TransferHeader& header) {
  // Two warehouses that are both still 0 are let through, since 0 means not chosen yet.
  if (header.from != 0 && header.from == header.to)
    return Outcome::refused(Refusal{QStringLiteral("Нельзя перемещать в рамках одного склада!"), vb::vbExclamation, {}});
  return InOneTransaction([&] {
    requireTransferHeader(header);
    dao::Recordset bill = MainDb.OpenRecordset(QStringLiteral("SELECT WHInBills.WHfrom, WHInBills.WHTo, WHInBills.Id_inpT FROM "
                                                              "WHInBills WHERE WHInBills.Id = ?"),
                                               dao::dbOpenSnapshot, 0, {vb::Variant(billId)});
    if (bill.Eof()) warehouse::ledger::rows::badInput(QStringLiteral("Перемещение № %1 не найдено").arg(billId));
    // The values from before the save: the two warehouses for the test below, and the receipt the
    // bill made at the target, 0 if there is none.
    const std::int32_t from = longOf(bill(0).Value()), to = longOf(bill(1).Value()), receipt = longOf(bill(2).Value());
    const bool hasLines =
        CountOf(QStringLiteral("SELECT Count(WHOutput.Id) FROM WHOutput WHERE WHOutput.Type = 4 AND WHOutput.Id_main = ?"), {billId}) > 0;
    // Once there are lines, the source is fixed, but a target not yet chosen may still be set.
    // Going from 0 to 3 is allowed, from 3 to 4 is refused.
    if (hasLines && (from != header.from || (to != 0 && to != header.to)))
      return refuse(Refusal{QStringLiteral("Склады перемещения с позициями изменить нельзя!"), vb::vbExclamation, {}});
    // The total of the lines as stored, not the one the window added up.
    const double sum = warehouse::ledger::ownerTotal(4, billId);
    // Both the old date and the comparison of fields are taken before the write, as they could not
    // be recovered after it.
    const std::optional<vb::Date> had = storedDate(kWhInBills, billId);
    const FieldValues now = {{QStringLiteral("Date"), vb::Variant(header.date)},
                             {QStringLiteral("Id_Worker"), vb::Variant(header.sender)},
                             {QStringLiteral("Id_WorkerRec"), vb::Variant(header.receiver)},
                             {QStringLiteral("WHfrom"), vb::Variant(header.from)},
                             {QStringLiteral("WHTo"), vb::Variant(header.to)},
                             {QStringLiteral("Remark"), vb::Variant(header.remark)}};
    const bool wrote = changesBesidesRemark(kWhInBills, billId, header.asRead, now);
    WriteChangedFields(kWhInBills, billId, header.asRead, now);
    // Checks the bill as a write-off: its new day may not be earlier than the receipts its lines
    // drew from.
    if (wrote && !datesKept(kWhInBills, billId, had)) return false;
    storeSum(kWhInBills, billId, sum);
    // Comes after the bill's own fields are written, because followBill copies the date and
    // warehouse stored there.
    if (receipt > 0) followBill(billId, receipt, sum);
    // The batches the bill made at the target came on the bill's day: nothing drawn from
    // them may be dated before it.
    if (wrote && receipt > 0) {
      // The other side of the check in datesKept. If goods brought by a bill of the 5th were
      // issued on the 7th, moving the bill to the 10th passes there but is refused here. A bill
      // that stays on its day is not checked again.
      if (const std::optional<vb::Date> now = storedDate(kWhInBills, billId); now && !(had && had->dateOnly() == now->dateOnly()))
        if (const Refusal r = warehouse::ledger::receiptAfterWriteOffs(receipt, *now); r.refused()) return refuse(r);
    }
    return true;
  });
}

}  // namespace warehouse::stockdocs
