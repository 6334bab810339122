/*
 * Counts a client's works by month and class and draws them. DrawClientWorks reads the rows of
 * ClientWorksChartSql, has BucketsByReception count them, and leaves the result in the global
 * chart arrays that the drawing uses.
 */
#include "clients/ClientWorksChart.h"

#include "Recordset.h"
#include "foundation/Globals.h"

WorkBuckets BucketsByReception(const std::vector<ChartWork>& works) {
  WorkBuckets b;
  for (const ChartWork& w : works) {
    if (!w.firstDate.isDate()) continue;
    const vb::Date at = w.firstDate.toDate();
    // Looks only at the last bucket, which is enough because the query sorts by FirstDate.
    const bool newMonth = b.months.empty() || b.months.back().year() != at.year() || b.months.back().month() != at.month();
    if (newMonth) {
      // All four vectors grow together, so one index stays one month and back() below is the
      // counter of the current month.
      b.months.push_back(at);
      b.refills.push_back(0);
      b.recyclings.push_back(0);
      b.production.push_back(0);
    }
    switch (w.classId) {
      case 1: ++b.refills.back(); break;
      case 2: ++b.recyclings.back(); break;
      case 3: ++b.production.back(); break;
      default: break;
    }
  }
  return b;
}

QString ClientWorksChartSql() {
  return QStringLiteral(
      "SELECT CartCardsTable.FirstDate, TovarsSpecType.ClassId FROM ((CartCards INNER JOIN CartCardsTable ON "
      "CartCards.ID = CartCardsTable.Id_main) INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN "
      "TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id WHERE CartCards.Client = ? ORDER BY "
      "CartCardsTable.FirstDate");
}

void DrawClientWorks(WorksChart& chart, std::int32_t clientId) {
  std::vector<ChartWork> works;
  for (dao::Recordset rs = MainDb.OpenRecordset(ClientWorksChartSql(), dao::dbOpenSnapshot, 0, {vb::Variant(clientId)});
       !rs.Eof(); rs.MoveNext()) {
    const vb::Variant cls = rs(1).Value();
    // The left join gives Null for a missing type; it becomes class 0, which opens a month but is
    // not counted.
    works.push_back({rs(0).Value(), cls.isNull() || !cls.isNumeric() ? 0 : cls.toLong()});
  }
  const WorkBuckets b = BucketsByReception(works);
  ChartMonths = b.months;
  ChartQty = b.refills;
  ChartQtyR = b.recyclings;
  ChartQtyE = b.production;
  // Init comes before the empty test, so a client without works does not keep an earlier picture.
  chart.Init();
  if (b.months.empty()) return;
  chart.DrawHistory(ChartMonths, ChartQty, ChartQtyR, ChartQtyE, 7, false, vb::Date(), QString());
}
