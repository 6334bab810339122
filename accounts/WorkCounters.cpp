/*
 * Counts cartridge works owed and done, totals what a work cost, and works out how fast goods are
 * taken and how much to reorder. The counts by one type join a base query, by cartridge or
 * specification type, to a condition, owed or issued within a day; WorkCountsOnDate gets both
 * figures for the types of both sorts in one query. Parameters are positional, so their order must
 * follow the question marks of the joined text. Some functions show an error and give back 0 or an
 * empty value, so such a result may also mean a failed query; the others let the error through.
 */
#include "accounts/WorkCounters.h"

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/WorkDates.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"

namespace {

// The day from its midnight to its last second, both included.
dao::Params wholeDay(vb::Date day) {
  // 86399 seconds is 23:59:59, so a work stamped 15:30 falls inside the day and the next midnight
  // does not.
  const vb::Date from = day.dateOnly();
  return {from, from.addSeconds(86399)};
}
// The id goes in front because the base query's type mark stands before the two marks of
// kIssuedWithin.
dao::Params wholeDay(std::int32_t id, vb::Date day) {
  dao::Params params = wholeDay(day);
  params.insert(params.begin(), id);
  return params;
}

// Ends inside its WHERE clause, so a further condition is added with kAnd.
const QString kByCartType = QStringLiteral(
    "SELECT Count(CartCardsTable.Id) AS CountOfId FROM (CartCardsTable INNER JOIN CartCards ON "
    "CartCardsTable.Id_main = CartCards.Id) INNER JOIN CartModels ON CartCards.Model = CartModels.Id "
    "WHERE CartModels.Type = ?");
const QString kBySpecType = QStringLiteral(
    "SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable INNER JOIN TovarsSpec ON "
    "CartCardsTable.Spec = TovarsSpec.Id WHERE TovarsSpec.Id_type = ?");
// Works not issued and not recommended for write-off; works issued within a period.
const QString kOwed = QStringLiteral(
    "CartCardsTable.LastDate Is Null AND (CartCardsTable.Advice Is Null OR CartCardsTable.Advice <> 'Списание')");
// A null LastDate meets neither comparison, so works not yet issued drop out by themselves.
const QString kIssuedWithin = QStringLiteral("CartCardsTable.LastDate >= ? AND CartCardsTable.LastDate <= ?");
const QString kAnd = QStringLiteral(" AND ");

}  // namespace

// The work argument is SQL text, not a value: the functions below pass "?" and bind the id. An
// output row with no type counts as type 2. With no matching rows the Sum is Null, not 0.
QString WorkGoodsCostSql(const QString& work) {
  return QStringLiteral("SELECT Sum(WHInput.Price*WHOutput.QTY) AS SS FROM WHOutput INNER JOIN WHInput ON "
                        "WHOutput.Id_Input = WHInput.Id WHERE WHOutput.Id_main = ") +
         work + QStringLiteral(" AND (WHOutput.Type = 2 OR WHOutput.Type Is Null)");
}

QString WorkOutputCostSql(const QString& work) {
  return QStringLiteral("SELECT Sum(WorkOutput.Sum) AS SS FROM WorkOutput WHERE WorkOutput.Id_main = ") + work;
}

// Stays Empty when both parts are missing, which keeps "no cost recorded" apart from a cost of 0.
// Goods 120 with works Null give 120; goods 120 with works 80 give 200.
vb::Variant WorkCost(const vb::Variant& goods, const vb::Variant& works) {
  vb::Variant total;
  if (!goods.isNull() && !goods.isEmpty()) total = goods.toDouble();
  if (!works.isNull() && !works.isEmpty()) total = (total.isEmpty() ? 0.0 : total.toDouble()) + works.toDouble();
  return total;
}

// The total is assigned only after both queries succeed, so an error leaves it Empty, never half a
// sum.
vb::Variant CardTableSum(std::int32_t workId) {
  vb::Variant total;
  try {
    total = WorkCost(firstValue(WorkGoodsCostSql(QStringLiteral("?")), {workId}),
                     firstValue(WorkOutputCostSql(QStringLiteral("?")), {workId}));
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral(" CardTableSum"));
  }
  return total;
}

std::int32_t OpenWorksCountByType(std::int32_t cartTypeId) { return CountOf(kByCartType + kAnd + kOwed, {cartTypeId}); }

std::int32_t DoneWorksCountOnDate(std::int32_t cartTypeId, vb::Date day) {
  return CountOf(kByCartType + kAnd + kIssuedWithin, wholeDay(cartTypeId, day));
}

std::int32_t ДолгПоТипуСпецификацийКартриджей(std::int32_t specTypeId) {
  return orErrorBox([&] { return CountOf(kBySpecType + kAnd + kOwed, {specTypeId}); },
                    [] { return QStringLiteral("ДолгПоТипуСпецификацийКартриджей"); }, std::int32_t{0});
}

std::int32_t СделаноВДеньТиповСпецификацийКартриджей(std::int32_t specTypeId, vb::Date day) {
  return orErrorBox([&] { return CountOf(kBySpecType + kAnd + kIssuedWithin, wholeDay(specTypeId, day)); },
                    [&] {
                      return QStringLiteral("СделаноВДеньТиповСпецификацийКартриджей ") + QString::number(specTypeId) +
                             u' ' + day.toDisplayText();
                    },
                    std::int32_t{0});
}

// The WHERE lets in only owed works and those issued on the day, so a LastDate that is set means
// done and a Null one means owed. The owed figures do not depend on the day.
DayWorkCounts WorkCountsOnDate(vb::Date day) {
  // A work may lack its card, model or TovarsSpec row: it then counts only where its
  // type is known, as the inner joins of the counts by one type leave it out.
  const QString sql =
      QStringLiteral("SELECT CartModels.Type, TovarsSpec.Id_type, Sum(IIf(CartCardsTable.LastDate Is Null, 0, 1)) AS Done, "
                     "Sum(IIf(CartCardsTable.LastDate Is Null, 1, 0)) AS Owed FROM ((CartCardsTable LEFT JOIN CartCards ON "
                     "CartCardsTable.Id_main = CartCards.Id) LEFT JOIN CartModels ON CartCards.Model = CartModels.Id) "
                     "LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id WHERE (") +
      kOwed + QStringLiteral(") OR (") + kIssuedWithin + QStringLiteral(") GROUP BY CartModels.Type, TovarsSpec.Id_type");
  DayWorkCounts counts;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, wholeDay(day));
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t done = rs(2).Value().toLong(), owed = rs(3).Value().toLong();
    // Rows are grouped by the pair of types, so one cartridge type can come back several times and
    // must be added up: 2 done under one specification type and 1 under another make 3.
    if (!rs(0).Value().isNull()) {
      counts.doneByCartType[rs(0).Value().toLong()] += done;
      counts.owedByCartType[rs(0).Value().toLong()] += owed;
    }
    if (!rs(1).Value().isNull()) {
      counts.doneBySpecType[rs(1).Value().toLong()] += done;
      counts.owedBySpecType[rs(1).Value().toLong()] += owed;
    }
  }
  return counts;
}

// Unlike OpenWorksCountByType, this also counts works recommended for write-off. It looks at works
// still open now: one received by that day but issued since is not counted.
std::int32_t OpenWorksCountByTypeOnDate(std::int32_t cartTypeId, vb::Date day) {
  // Received on the day counts whatever its hour: up to the day's last second.
  return CountOf(kByCartType + QStringLiteral(" AND CartCardsTable.LastDate Is Null AND CartCardsTable.FirstDate <= ?"),
               {cartTypeId, day.dateOnly().addSeconds(86399)});
}

vb::Currency WorkGoodsCost(std::int32_t workId) {
  const vb::Variant goods = firstValue(WorkGoodsCostSql(QStringLiteral("?")), {workId});
  return vb::Currency::fromDouble(goods.isNull() || goods.isEmpty() ? 0.0 : goods.toDouble());
}

double GoodsStockTotal(std::int32_t goodsId) { return clsTovar().Count(goodsId); }

// Type 5 is looked up among accounts, any other among their documents. If several rows hold the
// number, the lowest Id is returned; 0 means none.
std::int32_t TestDocument(std::int16_t docType, const QString& number) {
  return orErrorBox(
      [&]() -> std::int32_t {
        const QString table = docType == 5 ? QStringLiteral("AccountT") : QStringLiteral("AccountActT");
        const vb::Variant id = firstValue(
            QStringLiteral("SELECT %1.Id FROM %1 WHERE %1.Number = ? ORDER BY %1.Id").arg(table), {vb::Variant(number)});
        return id.isNull() || id.isEmpty() ? 0 : id.toLong();
      },
      [] { return QStringLiteral("TestDocument"); }, std::int32_t{0});
}

// A workingDays of 0 becomes 1 in the caller's variable too, which avoids dividing by zero. The
// result is the number of output rows over the past month per working day, not their summed
// quantity: 44 rows over 22 days give 2.
double GoodsDailyUsage(std::int16_t& workingDays, std::int32_t goodsId) {
  if (workingDays == 0) workingDays = 1;
  const vb::Date today = vb::Today();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(WHOutput.QTY) AS CountOfQTY") +
          QStringLiteral(" FROM (WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input) INNER JOIN "
                         "CartCardsTable ON WHOutput.Id_main = CartCardsTable.Id ") +
          QStringLiteral(" WHERE (((WHInput.Id_Tovar)=?) AND (+WHOutput.Type=2) AND ((CartCardsTable.FirstDate) "
                         "Between ? And ?))"),
      dao::dbOpenSnapshot, 0, {goodsId, today.addMonths(-1), today});
  if (rs.Eof()) return 0;
  const vb::Variant n = rs(0).Value();
  return (n.isNull() ? 0.0 : n.toDouble()) / workingDays;
}

// The dates are written into the text through DateConv, so the query runs without parameters.
QString GoodsTakingsSql(vb::Date from, vb::Date to) {
  // From the period's works by their date, so that only a month of works is read: the
  // type is not looked up by its index, which would read every work's goods of all years.
  return QStringLiteral("SELECT WHInput.Id_Tovar, Count(WHOutput.QTY) AS CountOfQTY FROM (CartCardsTable INNER JOIN WHOutput "
                        "ON CartCardsTable.Id = WHOutput.Id_main) INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id "
                        "WHERE WHOutput.Type+0 = 2 AND CartCardsTable.FirstDate Between ") +
         DateConv(vb::Variant(from)) + QStringLiteral(" And ") + DateConv(vb::Variant(to)) +
         QStringLiteral(" GROUP BY WHInput.Id_Tovar");
}

// Goods not taken in the period have no entry, so a missing key means zero.
std::map<std::int32_t, std::int32_t> GoodsTakings(vb::Date from, vb::Date to) {
  std::map<std::int32_t, std::int32_t> takings;
  dao::Recordset rs = MainDb.OpenRecordset(GoodsTakingsSql(from, to), dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) takings[longOf(rs(0).Value())] = longOf(rs(1).Value());
  return takings;
}

// With minimum 10, stock 8, 5 delivery days and a usage of 2 a day, the order is 10 + 10 - 8 = 12.
// Without delivery days only the shortfall to the minimum counts: 10 - 8 = 2.
double ReorderQuantity(double minimum, double stock, double deliveryDays, double dailyUsage) {
  if (deliveryDays > 0) return minimum + dailyUsage * deliveryDays - stock;
  return minimum > stock ? minimum - stock : 0;
}
