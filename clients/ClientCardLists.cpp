/*
 * Builds the SELECT texts for the lists of one client and turns the client's works into monthly
 * counts for a chart. The SQL functions only return text; running it is left to the caller. For
 * the chart, DrawClientWorks asks ClientWorkMonths for the rows, which hands them to MonthBuckets
 * for counting; the counts are then copied into the global chart arrays and drawn from there.
 */
#include "clients/ClientCardLists.h"

#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

// The works are counted in a subquery, so a card without works is still listed, with 0. The inner
// joins leave out a card whose model or manufacturer row does not exist.
QString ClientCartridgesSql() {
  return QStringLiteral(
      "SELECT CartCards.ID, CartCards.BarCode, CartCards.Init, CartManuf.Name, CartModels.Name, (SELECT "
      "Count(CartCardsTable.Id) AS [Count-Id] From CartCardsTable WHERE (((CartCardsTable.Id_main)=CartCards.ID))) as "
      "CC,  CartCards.Remark  FROM CartManuf INNER JOIN (CartModels INNER JOIN CartCards ON CartModels.Id = "
      "CartCards.Model) ON CartManuf.Id = CartModels.Manuf  Where (((CartCards.Client) = ?))  ORDER BY CartCards.Init "
      "DESC");
}

// Id_main is matched with card ids, so the TypeDoc test must stay: a view of another kind of
// document could carry the same number.
QString ClientWebViewsSql() {
  return QStringLiteral(
      "SELECT CartCards.Id,tWWW.Date, tWWW.IP FROM tWWW INNER JOIN CartCards ON tWWW.Id_main = CartCards.Id Where "
      "(((CartCards.Client) = ?) AND ((tWWW.TypeDoc) = 9)) ORDER BY tWWW.Date DESC");
}

QString ClientApparatusSql() {
  return QStringLiteral(
      "SELECT AppCards.Id,AppCards.Serial, AppCards.Init, CartManuf.Name, AppTypes.Name, AppModels.Name, "
      "AppCards.Remark FROM ((AppCards INNER JOIN AppModels ON AppCards.Model = AppModels.Id) INNER JOIN AppTypes ON "
      "AppModels.Type = AppTypes.Id) INNER JOIN CartManuf ON AppModels.Manuf = CartManuf.Id  WHERE "
      "(((AppCards.Client)=?)) ORDER BY AppCards.Init DESC");
}

std::int32_t LatestRepairOf(std::int32_t appCardId) {
  // Two repairs of the same DateFirst are told apart by the higher Id: of 14 and 17 on one day, 17
  // is returned.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AppRepair.Id FROM AppRepair WHERE AppRepair.Cart = ? ORDER BY AppRepair.DateFirst DESC, "
                     "AppRepair.Id DESC"),
      dao::dbOpenSnapshot, 0, {appCardId});
  return rs.Eof() ? 0 : rs(0).Value().toLong();
}

std::vector<WorkMonth> MonthBuckets(const std::vector<ChartWork>& works) {
  std::vector<WorkMonth> months;
  for (const ChartWork& w : works) {
    if (w.firstDate.isNull() || w.firstDate.isEmpty() || !w.firstDate.isDateLike()) continue;
    const vb::Date day = w.firstDate.toDate();
    // Only the last month is compared, so the works must come sorted by date: January, February,
    // January would give three entries. Works of 5 March (class 1), 20 March (class 2) and 2 April
    // (class 9) give 5 March with qty 1 and qtyR 1, and 2 April with zeros.
    if (months.empty() || months.back().date.year() != day.year() || months.back().date.month() != day.month())
      months.push_back(WorkMonth{day});
    WorkMonth& m = months.back();
    // A missing class becomes 0, which none of the three counters takes.
    const std::int32_t classId = w.classId.isNull() || w.classId.isEmpty() ? 0 : w.classId.toLong();
    if (classId == 1) ++m.qty;
    if (classId == 2) ++m.qtyR;
    if (classId == 3) ++m.qtyE;
  }
  return months;
}

std::vector<WorkMonth> ClientWorkMonths(std::int32_t clientId) {
  // A specification whose type is gone still opens its month.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCardsTable.FirstDate, TovarsSpecType.ClassId FROM ((CartCards INNER JOIN "
                     "CartCardsTable ON CartCards.Id = CartCardsTable.Id_main) INNER JOIN TovarsSpec ON "
                     "CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN TovarsSpecType ON TovarsSpec.Id_type = "
                     "TovarsSpecType.Id WHERE CartCards.Client = ? ORDER BY CartCardsTable.FirstDate"),
      dao::dbOpenSnapshot, 0, {clientId});
  // The rows keep the query's FirstDate order, which MonthBuckets relies on to make one entry per
  // month.
  std::vector<ChartWork> works;
  for (; !rs.Eof(); rs.MoveNext()) works.push_back(ChartWork{rs(0).Value(), rs(1).Value()});
  return MonthBuckets(works);
}

void DrawClientWorks(WorksChart& chart, std::int32_t clientId) {
  const std::vector<WorkMonth> months = ClientWorkMonths(clientId);
  // The arrays are global and are filled by appending, so the months of an earlier drawing must go
  // first. One index means the same month in all four.
  ChartMonths.clear();
  ChartQty.clear();
  ChartQtyR.clear();
  ChartQtyE.clear();
  for (const WorkMonth& m : months) {
    ChartMonths.push_back(m.date);
    ChartQty.push_back(m.qty);
    ChartQtyR.push_back(m.qtyR);
    ChartQtyE.push_back(m.qtyE);
  }
  chart.Init();
  if (months.empty()) return;
  chart.DrawHistory(ChartMonths, ChartQty, ChartQtyR, ChartQtyE, 7, false, vb::Date(), QString());
}
