/*
 * Turns the history of a stock batch into a flat run of rows, handed one at a time to a callback,
 * depth first. Walk reads the batch's own row, then Walker reports its write-offs and its
 * transfers and descends into the batch each transfer leads to. Cells are filled by field
 * position, so the column order of a SELECT and the code that reads it must change together. A
 * false from the callback passes up through the recursion and ends the walk. Caption stands apart
 * and builds a one-line title for the same batch id.
 */
#include "warehouse/BatchHistory.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Recordset.h"
#include "Clock.h"
#include "VbDate.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"

namespace {

// A Null, such as a LEFT JOIN that found no partner gives, becomes an empty cell.
QString text(dao::Recordset& rs, int i) {
  const vb::Variant v = rs.Fields(i).Value();
  return v.isNull() ? QString() : v.toString();
}

// A rest as every stock figure shows it: to 5 decimals.
QString rest(dao::Recordset& rs, int i) {
  const vb::Variant v = rs.Fields(i).Value();
  return v.isNull() ? QString() : RoundVal(v, 5).toString();
}

// The SQL must hold exactly one "?", which the id fills.
dao::Recordset open(const QString& sql, std::int32_t batch) {
  return MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(batch)});
}

// Fields 0 to 5 go to cells 1 to 6, the computed rest to cell 7, the price to 8 and the worker to
// 9. The inner join on WHInputT means a batch without its document row yields nothing.
const QString kBatchSql = QStringLiteral(
    "SELECT WHInput.Id, WHInputT.Id, WHInputT.Date, DocsTypes.Description, WH.Name, WHInput.QTY, "
    "[WHInput].[QTY]-[WHInput].[QTYout], WHInput.Price, Workers.Name"
    " FROM (((WHInput INNER JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) LEFT JOIN WH ON WHInputT.WH = WH.Id)"
    " LEFT JOIN DocsTypes ON WHInputT.Type = DocsTypes.Id) LEFT JOIN Workers ON WHInputT.Id_Worker = Workers.Id"
    " WHERE WHInput.Id = ?");

// The rows of a batch are found by its index; their kind is only tested on them ("+0"):
// looked up by its own index, a kind would read every write-off of that kind.
//
// The four kinds of write-off, in the order a row that fits two of them is shown by.
// Fields: the id shown, the document, the date, the kind or model, the owner, the
// quantity, the price, the worker, and the write-off row's own id.
const QString kWriteOffSql[] = {
    // A cartridge work.
    QStringLiteral(
        "SELECT WHOutput.Id, CartCards.BarCode, CartCardsTable.FirstDate, CartModels.Name, Clients.Name, WHOutput.QTY, "
        "Null, Workers.Name, WHOutput.Id"
        " FROM ((((WHOutput INNER JOIN CartCardsTable ON WHOutput.Id_main = CartCardsTable.Id)"
        " INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.ID) LEFT JOIN CartModels ON CartCards.Model = "
        "CartModels.Id) LEFT JOIN Clients ON CartCards.Client = Clients.ID) LEFT JOIN Workers ON CartCardsTable.Worker = "
        "Workers.Id"
        " WHERE WHOutput.Id_Input = ? AND WHOutput.Type+0 = 2"),
    // An apparatus repair.
    QStringLiteral(
        "SELECT AppCards.ID, AppCards.Serial, WHOutputT.Date, AppModels.Name, Clients.Name, WHOutput.QTY, Null, "
        "Workers.Name, WHOutput.Id"
        " FROM (((((WHOutput INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id)"
        " INNER JOIN AppRepaireTovars ON WHOutput.Id_srv = AppRepaireTovars.Id)"
        " INNER JOIN AppCards ON AppRepaireTovars.ID_main = AppCards.ID) LEFT JOIN AppModels ON AppCards.Model = "
        "AppModels.Id) LEFT JOIN Clients ON AppCards.Client = Clients.ID) LEFT JOIN Workers ON WHOutputT.Id_Worker = "
        "Workers.Id"
        " WHERE WHOutput.Id_Input = ? AND WHOutput.Type+0 = 1 AND WHOutputT.Id_actT = 0"),
    // An act of an account.
    QStringLiteral(
        "SELECT WHOutput.Id, AccountActT.Number, AccountActT.Date, DocsTypes.Description, Clients.Name, WHOutput.QTY, "
        "AccountAct.Price, Workers.Name, WHOutput.Id"
        " FROM ((((((WHOutput INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id)"
        " INNER JOIN AccountAct ON WHOutput.Id_act = AccountAct.Id) INNER JOIN AccountActT ON AccountAct.Id_main = "
        "AccountActT.Id) INNER JOIN AccountT ON AccountActT.Id_main = AccountT.Id) INNER JOIN DocsTypes ON "
        "AccountActT.TypeDoc = DocsTypes.Id) LEFT JOIN Clients ON AccountT.Id_client = Clients.ID) LEFT JOIN Workers ON "
        "WHOutputT.Id_Worker = Workers.Id"
        " WHERE WHOutput.Id_Input = ? AND WHOutput.Type+0 = 1 AND WHOutputT.Id_srvT = 0"),
    // A plain stock issue.
    QStringLiteral(
        "SELECT WHOutput.Id, WHOutputT.Id, WHOutputT.Date, DocsTypes.Description, WH.Name, WHOutput.QTY, Null, "
        "Workers.Name, WHOutput.Id"
        " FROM (((WHOutput INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id) LEFT JOIN DocsTypes ON "
        "WHOutput.Type = DocsTypes.Id) LEFT JOIN WH ON WHOutputT.WH = WH.Id) LEFT JOIN Workers ON WHOutputT.Id_Worker "
        "= Workers.Id"
        " WHERE WHOutput.Id_Input = ? AND WHOutput.Type+0 = 1 AND WHOutputT.Id_actT = 0 AND WHOutputT.Id_srvT = 0"),
};

// WHInput is joined through Id_InputNew, so the rest shown is that of the target batch, not of the
// one the goods left.
const QString kTransferSql = QStringLiteral(
    "SELECT WHOutput.Id_InputNew, WHInBills.Id, WHInBills.Date, DocsTypes.Description, WH.Name, WHOutput.QTY, "
    "[WHInput].[QTY]-[WHInput].[QTYout], Workers.Name"
    " FROM ((((WHOutput INNER JOIN WHInBills ON WHOutput.Id_main = WHInBills.Id) LEFT JOIN Workers ON "
    "WHInBills.Id_Worker = Workers.Id) LEFT JOIN WH ON WHInBills.WHTo = WH.Id) INNER JOIN WHInput ON "
    "WHOutput.Id_InputNew = WHInput.Id) LEFT JOIN DocsTypes ON WHOutput.Type = DocsTypes.Id"
    " WHERE WHOutput.Type+0 = 4 AND WHOutput.Id_Input = ? ORDER BY WHOutput.Id");

// The sort keys are kept beside the row because its cells hold only text, which would not sort by
// date or number.
struct WriteOff {
  double date = 0;
  int kind = 0;
  std::int32_t outputId = 0;
  BatchHistoryRow row;
};

// The write-offs of the batch, each once, in date order.
std::vector<WriteOff> writeOffs(std::int32_t batch, int level) {
  // Keyed by the write-off row's id across the four queries. A row of type 1 with Id_actT and
  // Id_srvT both 0 that also joins a repair line fits kinds 1 and 3; it is kept as kind 1, read
  // first.
  std::map<std::int32_t, WriteOff> byRow;
  for (int kind = 0; kind < 4; ++kind) {
    dao::Recordset rs = open(kWriteOffSql[kind], batch);
    for (; !rs.Eof(); rs.MoveNext()) {
      // Field 0 will not do as the key: the repair query shows the card's id there, and one card
      // can have several write-offs.
      const std::int32_t outputId = rs.Fields(8).Value().toLong();
      if (byRow.count(outputId)) continue;
      WriteOff w;
      const vb::Variant date = rs.Fields(2).Value();
      // A Null date counts as 0, so such a row sorts ahead of those with a positive date value.
      w.date = date.isNull() ? 0 : date.toDouble();
      w.kind = kind;
      w.outputId = outputId;
      w.row.kind = BatchHistoryRow::WriteOff;
      w.row.level = level;
      w.row.cells[0] = QString::number(level);
      for (int i = 0; i < 5; ++i) w.row.cells[1 + i] = text(rs, i);
      w.row.cells[6] = text(rs, 5);
      // Cell 7, the rest, stays unset for a write-off. The price is filled from the act query; the
      // other three select Null for it.
      w.row.cells[8] = text(rs, 6);
      w.row.cells[9] = text(rs, 7);
      byRow.emplace(outputId, std::move(w));
    }
  }
  std::vector<WriteOff> out;
  out.reserve(byRow.size());
  for (auto& [id, w] : byRow) out.push_back(std::move(w));
  // The map left the rows in id order; this puts them by date, then kind, then id. Ids are unique
  // here, so no two rows tie.
  std::stable_sort(out.begin(), out.end(), [](const WriteOff& a, const WriteOff& b) {
    if (a.date != b.date) return a.date < b.date;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.outputId < b.outputId;
  });
  return out;
}

class Walker {
 public:
  explicit Walker(const std::function<bool(const BatchHistoryRow&)>& onRow) : onRow_(onRow) {}

  // The write-offs of batch B at level L, then its transfers at L + 1, each followed by
  // the history of its target batch. False once the caller wants no more rows.
  bool children(std::int32_t batch, int level) {
    // Marked before descending, so a chain that returns here ends: with A moved to B and B back to
    // A, the second transfer's row is shown but A is not walked again.
    walked_.insert(batch);
    for (const WriteOff& w : writeOffs(batch, level))
      if (!onRow_(w.row)) return false;
    struct Move {
      std::int32_t target;
      BatchHistoryRow row;
    };
    // The transfers are collected first, so their recordset is out of scope before the recursion
    // and none is held for each level of depth.
    std::vector<Move> moves;
    {
      dao::Recordset rs = open(kTransferSql, batch);
      for (; !rs.Eof(); rs.MoveNext()) {
        Move m;
        m.target = rs.Fields(0).Value().toLong();
        m.row.kind = BatchHistoryRow::Transfer;
        // With the batch at level 1, its write-offs are level 1 and its transfers level 2; the
        // target's write-offs are then level 2 and its own transfers level 3.
        m.row.level = level + 1;
        m.row.cells[0] = QString::number(level + 1);
        for (int i = 0; i < 6; ++i) m.row.cells[1 + i] = text(rs, i);
        m.row.cells[7] = rest(rs, 6);
        m.row.cells[9] = text(rs, 7);
        moves.push_back(std::move(m));
      }
    }
    for (const Move& m : moves) {
      if (!onRow_(m.row)) return false;
      // Two transfers into the same batch both show their rows, but its history follows the first
      // alone.
      if (walked_.count(m.target)) continue;
      if (!children(m.target, level + 1)) return false;
    }
    return true;
  }

 private:
  // Held by reference, so the callback must outlive the walker; Walk's parameter does.
  const std::function<bool(const BatchHistoryRow&)>& onRow_;
  std::set<std::int32_t> walked_;
};

}  // namespace

QString BatchHistory::Caption(std::int32_t batch) {
  dao::Recordset rs = open(QStringLiteral("SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name"
                                          " FROM (WHInput INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id)"
                                          " INNER JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id"
                                          " WHERE WHInput.Id = ?"),
                           batch);
  // The inner joins bring this plain title also for a batch whose good or unit is not found.
  if (rs.Eof()) return QStringLiteral("История партии");
  const std::int32_t good = rs.Fields(0).Value().toLong();
  // The total covers the good's batches with Closed = 0 in whatever warehouse, not just the batch
  // asked about.
  dao::Recordset total = MainDb.OpenRecordset(
      QStringLiteral("SELECT Sum([QTY]-[QTYout]) FROM WHInput WHERE WHInput.Id_Tovar = ? AND WHInput.Closed = 0"),
      dao::dbOpenSnapshot, 0, {vb::Variant(good)});
  // A Sum without GROUP BY returns one row even when nothing matches, so Eof needs no test; the
  // value is then Null and shown as 0.
  const vb::Variant sum = total.Fields(0).Value();
  const QString rest = sum.isNull() ? QStringLiteral("0") : RoundVal(sum, 5).toString();
  return text(rs, 1) + QStringLiteral(". ") + QStringLiteral("Общий остаток на ") + vb::Variant(vb::Today()).toString() +
         QStringLiteral(" - ") + rest + QStringLiteral(" (") + text(rs, 2) + u')';
}

void BatchHistory::Walk(std::int32_t batch, const std::function<bool(const BatchHistoryRow&)>& onRow) {
  BatchHistoryRow first;
  {
    dao::Recordset rs = open(kBatchSql, batch);
    // For an unknown id the callback is not called at all.
    if (rs.Eof()) return;
    first.kind = BatchHistoryRow::Batch;
    first.level = 1;
    first.cells[0] = QStringLiteral("1");
    for (int i = 0; i < 6; ++i) first.cells[1 + i] = text(rs, i);
    first.cells[7] = rest(rs, 6);
    first.cells[8] = text(rs, 7);
    first.cells[9] = text(rs, 8);
  }
  if (!onRow(first)) return;
  // The batch row already has level 1, and its write-offs share that level.
  Walker(onRow).children(batch, 1);
}
