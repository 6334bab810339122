/*
 * Turns WHInput and WHOutput records into Batch and Row values and writes changes back through
 * MainDb. Quantities become whole hundred-thousandths when read and doubles again only for storing
 * or showing, so sums and comparisons in between are exact. No transaction is opened here: a
 * caller that changes a batch and its write-off rows together must wrap both in its own.
 */
#include "warehouse/LedgerRows.h"

#include <QStringList>
#include <algorithm>

#include "Clock.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"

namespace warehouse::ledger::rows {

Units units(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : rounding::hundredThousandths(v.toDouble()); }

QString text(Units u) { return vb::Variant(toDouble(u)).toString(); }

void badInput(const QString& what) { throw vb::Error(vb::err::InvalidProcedureCall, what); }

// batchFrom reads these by position, 0 to 7, so a query may append fields after them but not put
// any before or among them.
const char* const kBatchFields =
    "WHInput.Id, WHInput.Id_main, WHInput.Id_Tovar, WHInput.QTY, WHInput.QTYout, WHInput.Price, WHInput.Closed, "
    "WHInput.DateClosed";

Batch batchFrom(dao::Recordset& rs) {
  Batch b;
  b.id = longOf(rs(0).Value());
  b.receipt = longOf(rs(1).Value());
  b.item = longOf(rs(2).Value());
  b.qty = units(rs(3).Value());
  b.out = units(rs(4).Value());
  b.price = numberOf(rs(5).Value());
  const vb::Variant closed = rs(6).Value();
  b.closed = !closed.isNull() && !closed.isEmpty() && closed.toBool();
  b.closingDay = rs(7).Value();
  return b;
}

std::optional<Batch> findBatch(std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT ") + QString::fromLatin1(kBatchFields) + QStringLiteral(" FROM WHInput WHERE WHInput.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof()) return std::nullopt;
  return batchFrom(rs);
}

// For callers that cannot go on without the batch; findBatch leaves the missing case to them.
// badInput never returns, so no value follows it.
Batch batch(std::int32_t id) {
  if (auto b = findBatch(id)) return *b;
  badInput(QStringLiteral("Партия № %1 не найдена").arg(id));
}

// Takes the new total, not an increment, and does not check it against the batch's quantity. With
// qty 1000000 (10 pieces), out 1000000 closes the batch, while 450000 leaves it open and clears
// DateClosed. The equality test relies on integer units; sums kept in doubles could miss it by a
// rounding error.
void storeTaken(const Batch& b, Units out) {
  const bool closed = out == b.qty;
  vb::Variant day = vb::Variant::null();
  if (closed) {
    // A batch that was closed on a day of its own keeps that day.
    day = b.closed && !b.closingDay.isNull() && !b.closingDay.isEmpty() ? b.closingDay : vb::Variant(vb::Today());
  }
  MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.QTYout = ?, WHInput.Closed = ?, WHInput.DateClosed = ? "
                                "WHERE WHInput.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(toDouble(out)), vb::Variant(closed), day, vb::Variant(b.id)});
}

namespace {

// Ends in WHERE so that findRow and rowsOf add just their condition; rowFrom depends on the field
// order.
const QString kRowQuery = QStringLiteral(
    "SELECT WHOutput.Id, WHOutput.Id_main, WHOutput.Id_Input, WHOutput.Type, WHOutput.QTY, WHOutput.Id_InputNew, "
    "WHOutput.Id_act, WHOutput.Id_srv FROM WHOutput WHERE ");

Row rowFrom(dao::Recordset& rs) {
  Row r;
  r.id = longOf(rs(0).Value());
  r.owner = longOf(rs(1).Value());
  r.batch = longOf(rs(2).Value());
  r.type = static_cast<std::int16_t>(longOf(rs(3).Value()));
  r.qty = units(rs(4).Value());
  r.target = longOf(rs(5).Value());
  r.actLine = longOf(rs(6).Value());
  r.repairLine = longOf(rs(7).Value());
  return r;
}

}  // namespace

std::optional<Row> findRow(std::int32_t id) {
  dao::Recordset rs =
      MainDb.OpenRecordset(kRowQuery + QStringLiteral("WHOutput.Id = ?"), dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof()) return std::nullopt;
  return rowFrom(rs);
}

std::vector<Row> rowsOf(std::int32_t owner, std::int16_t type) {
  dao::Recordset rs =
      MainDb.OpenRecordset(kRowQuery + QStringLiteral("WHOutput.Id_main = ? AND WHOutput.Type = ? ORDER BY WHOutput.Id"),
                           dao::dbOpenSnapshot, 0, {vb::Variant(owner), vb::Variant(type)});
  std::vector<Row> out;
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(rowFrom(rs));
  return out;
}

Row row(std::int32_t id) {
  if (auto r = findRow(id)) return *r;
  badInput(QStringLiteral("Строка списания № %1 не найдена").arg(id));
}

// Rows of every Type count, as only Id_Input is filtered. Each quantity is rounded before adding,
// so ten rows of 0.1 give exactly 100000, and a batch without rows gives 0.
Units takenByRows(std::int32_t batchId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHOutput.QTY FROM WHOutput WHERE WHOutput.Id_Input = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(batchId)});
  Units sum = 0;
  for (; !rs.Eof(); rs.MoveNext()) sum += units(rs(0).Value());
  return sum;
}

// Names, marks and values grow in one loop, so each ? meets its own value. Only values are bound:
// table and field names go into the SQL text as given, so they must be fixed in code.
std::int32_t insert(const QString& table, const std::vector<std::pair<const char*, vb::Variant>>& fields) {
  // The engine's values are of their fields' kinds already: one INSERT, and the counter
  // it gave, are all a row costs.
  QStringList names, marks;
  dao::Params values;
  for (const auto& [name, value] : fields) {
    names << QString::fromLatin1(name);
    marks << QStringLiteral("?");
    values.push_back(value);
  }
  MainDb.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                 dao::dbFailOnError, values);
  // Read straight after the INSERT, before another one on MainDb can change the counter.
  return static_cast<std::int32_t>(MainDb.LastIdentity());
}

std::int32_t currentWorker() {
  const vb::Variant worker(CurrentWorkerId());
  return worker.isNumeric() ? worker.toLong() : 0;
}

std::vector<std::int32_t> analogsOf(std::int32_t item) {
  // Either way round; an analog whose item is no longer in the catalogue is left out.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Tovars.Id, TovarAnalogs.Rang FROM TovarAnalogs INNER JOIN Tovars ON TovarAnalogs.Id_tovar_an = "
                     "Tovars.Id WHERE TovarAnalogs.Id_tovar = ? UNION SELECT Tovars.Id, TovarAnalogs.Rang FROM TovarAnalogs "
                     "INNER JOIN Tovars ON TovarAnalogs.Id_tovar = Tovars.Id WHERE TovarAnalogs.Id_tovar_an = ? ORDER BY 2"),
      dao::dbOpenSnapshot, 0, {vb::Variant(item), vb::Variant(item)});
  std::vector<std::int32_t> out;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t a = longOf(rs(0).Value());
    // UNION merges only equal pairs of id and rank, so an analog linked both ways with ranks 3 and
    // 1 comes twice; the rising order keeps it at rank 1.
    if (a != item && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  }
  return out;
}

}  // namespace warehouse::ledger::rows
