/*
 * Loads the stock tables into memory and checks them there, so both public functions are walks
 * over one Ledger that read() fills anew for each call. ledgerBreaches goes over the write-off
 * rows first, gathering sums by batch and by item, and only then over the batches, which are
 * compared with those sums. fifoBreaches finds the latest batch drawn on for each item and
 * warehouse and looks for open rests before it. A breach adds a text and the walk goes on, so one
 * fault in the data can be reported from several sides.
 */
#include "LedgerInvariants.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "Recordset.h"
#include "foundation/DataAccess.h"

namespace testutils {

namespace {

using Units = long long;

// Whole numbers make exact comparison possible: 0.1 + 0.2 and 0.3 both become 30000. Null and
// Empty count as 0.
Units units(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : std::llround(v.toDouble() * 100000.0); }
// Turns units back into a quantity for the messages: 250000 reads "2.5".
QString show(Units u) { return QString::number(static_cast<double>(u) / 100000.0, 'g', 15); }

struct Receipt {
  std::int32_t wh = 0;
  int type = 0;
  double date = 0;
};
// closed and closingDay stay Variants, because the checks must tell Null from a value.
struct Batch {
  std::int32_t receipt = 0, item = 0;
  Units qty = 0, out = 0;
  double price = 0;
  vb::Variant closed, closingDay;
};
// owner is Id_main, and the table it points into depends on type; batch is the source and target
// the batch a transfer made. An actLine or repairLine of 0 names none.
struct Row {
  std::int32_t id = 0, owner = 0, batch = 0, target = 0;
  int type = 0;
  Units qty = 0;
  std::int32_t actLine = 0, repairLine = 0;
};

struct Ledger {
  std::map<std::int32_t, Receipt> receipts;
  std::map<std::int32_t, Batch> batches;
  std::vector<Row> rows;
  // From a bill's Id to the receipt its goods belong in.
  std::map<std::int32_t, std::int32_t> billReceipt;
  // The owners a row may name: issues, cartridge works, act lines, repair goods lines.
  std::set<std::int32_t> issues, works, actLines, repairLines;
};

std::set<std::int32_t> ids(dao::Database& db, const char* table) {
  std::set<std::int32_t> out;
  dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Id FROM ") + QString::fromLatin1(table), dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) out.insert(longOf(rs(0).Value()));
  return out;
}

Ledger read(dao::Database& db) {
  Ledger l;
  {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Id, WH, Type, [Date] FROM WHInputT"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      const vb::Variant date = rs(3).Value();
      // A receipt without a date gets serial 0 and sorts by that in fifoBreaches.
      l.receipts[longOf(rs(0).Value())] = {longOf(rs(1).Value()), longOf(rs(2).Value()), date.isNull() ? 0.0 : date.toDate().serial()};
    }
  }
  {
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed, DateClosed FROM WHInput"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
      l.batches[longOf(rs(0).Value())] = {longOf(rs(1).Value()), longOf(rs(2).Value()), units(rs(3).Value()), units(rs(4).Value()),
                                      rs(5).Value().isNull() ? 0.0 : rs(5).Value().toDouble(), rs(6).Value(), rs(7).Value()};
  }
  {
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Id, Id_main, Id_Input, Id_InputNew, Type, QTY, Id_act, Id_srv FROM WHOutput"), dao::dbOpenSnapshot);
    // The fields are read by position and fill Row in member order, so the SELECT list, the
    // indexes and the struct have to change together.
    for (; !rs.Eof(); rs.MoveNext())
      l.rows.push_back({longOf(rs(0).Value()), longOf(rs(1).Value()), longOf(rs(2).Value()), longOf(rs(3).Value()), longOf(rs(4).Value()),
                        units(rs(5).Value()), longOf(rs(6).Value()), longOf(rs(7).Value())});
  }
  {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Id, Id_inpT FROM WHInBills"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) l.billReceipt[longOf(rs(0).Value())] = longOf(rs(1).Value());
  }
  l.issues = ids(db, "WHOutputT");
  l.works = ids(db, "CartCardsTable");
  l.actLines = ids(db, "AccountAct");
  l.repairLines = ids(db, "AppRepaireTovars");
  return l;
}

// Null counts as open here; ledgerBreaches reports the Null itself separately.
bool isClosed(const vb::Variant& v) { return !v.isNull() && !v.isEmpty() && v.toBool(); }

}  // namespace

QStringList ledgerBreaches(dao::Database& db) {
  const Ledger l = read(db);
  QStringList out;
  std::map<std::int32_t, Units> taken;
  std::map<std::int32_t, int> madeBy;
  std::map<std::int32_t, Units> movedOut, movedIn;  // by item
  for (const Row& r : l.rows) {
    // An unknown type is reported, but the row still goes through the checks below, and its
    // quantity counts for its batch.
    if (r.type != 1 && r.type != 2 && r.type != 4 && r.type != 8) out << QStringLiteral("row %1: type %2").arg(r.id).arg(r.type);
    const auto source = l.batches.find(r.batch);
    if (source == l.batches.end()) {
      out << QStringLiteral("row %1: batch %2 does not exist").arg(r.id).arg(r.batch);
      // Without a source batch there is nothing to compare with, so the row enters no sum.
      continue;
    }
    taken[r.batch] += r.qty;
    if (r.type == 1 && !l.issues.count(r.owner)) out << QStringLiteral("row %1: issue %2 does not exist").arg(r.id).arg(r.owner);
    if (r.type == 2 && !l.works.count(r.owner))
      out << QStringLiteral("row %1: cartridge work %2 does not exist").arg(r.id).arg(r.owner);
    if (r.type == 8 && !l.batches.count(r.owner))
      out << QStringLiteral("row %1: price balance of batch %2, which does not exist").arg(r.id).arg(r.owner);
    if (r.actLine != 0 && !l.actLines.count(r.actLine))
      out << QStringLiteral("row %1: act line %2 does not exist").arg(r.id).arg(r.actLine);
    if (r.repairLine != 0 && !l.repairLines.count(r.repairLine))
      out << QStringLiteral("row %1: repair goods line %2 does not exist").arg(r.id).arg(r.repairLine);
    if (r.type != 4) continue;
    // Counted before the target is looked up, so a transfer whose target is missing also shows up
    // in the item balance at the end.
    movedOut[source->second.item] += r.qty;
    ++madeBy[r.target];
    const auto target = l.batches.find(r.target);
    if (target == l.batches.end()) {
      out << QStringLiteral("transfer row %1: target batch %2 does not exist").arg(r.id).arg(r.target);
      continue;
    }
    const Batch& t = target->second;
    if (t.item != source->second.item)
      out << QStringLiteral("transfer row %1: target batch %2 holds item %3, not %4").arg(r.id).arg(r.target).arg(t.item).arg(source->second.item);
    // Prices are compared as the doubles they are, without rounding: a transfer has to carry the
    // price over unchanged.
    if (t.price != source->second.price)
      out << QStringLiteral("transfer row %1: target batch %2 priced %3, its source %4").arg(r.id).arg(r.target).arg(t.price).arg(source->second.price);
    if (t.qty != r.qty)
      out << QStringLiteral("transfer row %1: target batch %2 holds %3, the row %4").arg(r.id).arg(r.target).arg(show(t.qty), show(r.qty));
    const auto bill = l.billReceipt.find(r.owner);
    if (bill == l.billReceipt.end()) out << QStringLiteral("transfer row %1: bill %2 does not exist").arg(r.id).arg(r.owner);
    else if (bill->second != t.receipt)
      out << QStringLiteral("transfer row %1: target batch %2 is in receipt %3, the bill's is %4").arg(r.id).arg(r.target).arg(t.receipt).arg(bill->second);
  }
  for (const auto& [target, n] : madeBy)
    if (n > 1) out << QStringLiteral("batch %1: made by %2 transfer rows").arg(target).arg(n);
  for (const auto& [bid, b] : l.batches) {
    const auto receipt = l.receipts.find(b.receipt);
    // The branches exclude one another: a batch without its receipt is not added to movedIn even
    // when a transfer made it, so its item may be reported as unbalanced too.
    if (receipt == l.receipts.end()) out << QStringLiteral("batch %1: receipt %2 does not exist").arg(bid).arg(b.receipt);
    else if (madeBy.count(bid)) movedIn[b.item] += b.qty;
    else if (receipt->second.type == 4)
      out << QStringLiteral("batch %1: in transfer receipt %2 but made by no transfer row").arg(bid).arg(b.receipt);
    // A batch that no row draws on must have a QTYout of 0.
    const Units rows = taken.count(bid) ? taken.at(bid) : 0;
    if (b.out != rows) out << QStringLiteral("batch %1: QTYout %2 but its rows %3").arg(bid).arg(show(b.out), show(rows));
    if (b.out < 0 || b.out > b.qty) out << QStringLiteral("batch %1: QTYout %2 outside 0 … %3").arg(bid).arg(show(b.out), show(b.qty));
    if (b.closed.isNull()) out << QStringLiteral("batch %1: Closed is Null").arg(bid);
    const bool closed = isClosed(b.closed);
    // A batch of quantity 0 with nothing taken satisfies out == qty, so it has to be closed.
    if (closed != (b.out == b.qty))
      out << QStringLiteral("batch %1: Closed %2 with QTYout %3 of %4").arg(bid).arg(closed).arg(show(b.out), show(b.qty));
    // Equal means a breach both ways: closed without a day, or open with one.
    if (closed == b.closingDay.isNull())
      out << QStringLiteral("batch %1: Closed %2 with closing day %3").arg(bid).arg(closed).arg(b.closingDay.isNull() ? QStringLiteral("Null") : b.closingDay.toString());
  }
  // Batches that transfers made, by item, balance what transfers took.
  std::map<std::int32_t, bool> items;
  // The union of both maps' items, so that an item found on one side only is still compared, with
  // 0 for the other.
  for (const auto& [item, q] : movedOut) items[item] = true;
  for (const auto& [item, q] : movedIn) items[item] = true;
  for (const auto& [item, unused] : items) {
    const Units o = movedOut.count(item) ? movedOut.at(item) : 0;
    const Units i = movedIn.count(item) ? movedIn.at(item) : 0;
    if (o != i) out << QStringLiteral("item %1: transfers took %2 and made %3").arg(item).arg(show(o), show(i));
  }
  return out;
}

QStringList fifoBreaches(dao::Database& db, const std::vector<std::int32_t>& drawnBatches) {
  const Ledger l = read(db);
  using Key = std::tuple<double, std::int32_t, std::int32_t>;
  // The key orders batches by date, then receipt, then batch, as tuples compare from the left.
  // at() throws for an unknown batch, so callers pass only ids found in l.batches.
  auto keyOf = [&](std::int32_t bid) {
    const Batch& b = l.batches.at(bid);
    const auto r = l.receipts.find(b.receipt);
    return Key{r == l.receipts.end() ? 0.0 : r->second.date, b.receipt, bid};
  };
  auto whOf = [&](const Batch& b) {
    const auto r = l.receipts.find(b.receipt);
    return r == l.receipts.end() ? 0 : r->second.wh;
  };
  std::map<std::pair<std::int32_t, std::int32_t>, Key> last;  // (item, warehouse) → the last batch drawn on
  for (std::int32_t bid : drawnBatches) {
    // Ids that are not in the database are passed over, not reported.
    if (!l.batches.count(bid)) continue;
    const Batch& b = l.batches.at(bid);
    const auto k = std::make_pair(b.item, whOf(b));
    const Key key = keyOf(bid);
    // Keeps the greatest key, so the order of drawnBatches does not matter.
    if (!last.count(k) || last.at(k) < key) last[k] = key;
  }
  QStringList out;
  for (const auto& [bid, b] : l.batches) {
    const auto k = std::make_pair(b.item, whOf(b));
    // Items and warehouses that were not drawn on are left out, as are batches with no rest.
    if (!last.count(k) || isClosed(b.closed) || b.qty - b.out <= 0) continue;
    // Strictly before: if batches 5, 6 and 7 follow one another and 5 and 7 were drawn on, a rest
    // in 5 or 6 is a breach, while 7 may keep one.
    if (keyOf(bid) < last.at(k))
      out << QStringLiteral("batch %1 (item %2, warehouse %3) keeps %4 before the last batch drawn on")
                 .arg(bid)
                 .arg(b.item)
                 .arg(k.second)
                 .arg(show(b.qty - b.out));
  }
  return out;
}

}  // namespace testutils
