// The works chart's month buckets by specification class, their statistics and the
// forecast's bucket.
#include <gtest/gtest.h>

#include <vector>

#include "MainDatabase.h"
#include "cartridges/DrawGrafic.h"
#include "foundation/Globals.h"

namespace {

// Noon by default, which keeps a work away from the edges of its day; tests of those edges pass
// the hour.
vb::Date on(int d, int m, int y = 2025, int h = 12) { return vb::Date::fromParts(y, m, d, h); }

// What the chart was asked to draw.
class RecordingChart final : public WorksChart {
 public:
  void Init() override { ++inits; }
  // Keeps the arguments of the latest call only, while draws counts them all. The two unnamed
  // lists are not recorded; tests read those buckets from the ChartQtyR and ChartQtyE globals.
  std::int32_t DrawHistory(const std::vector<vb::Date>& months, const std::vector<std::int32_t>& q,
                           const std::vector<std::int32_t>&, const std::vector<std::int32_t>&, std::int16_t fontSize,
                           bool m, vb::Date f, const QString& label) override {
    ++draws;
    drawnMonths = months.size();
    drawnRefills = q;
    font = fontSize;
    marker = m;
    forecast = f;
    forecastLabel = label;
    return 0;
  }
  void Resize() override {}

  int inits = 0, draws = 0;
  std::size_t drawnMonths = 0;
  std::vector<std::int32_t> drawnRefills;
  std::int16_t font = 0;
  bool marker = false;
  vb::Date forecast;
  QString forecastLabel;
};

// Card 1; specifications of the four classes: 10 a refill, 20 a recycling, 30
// production, 40 prevention.
class WorksChartTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (1, 'A', 1, 1)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (2, 'B', 1, 1)"});
    // The type's Id equals its class and the TovarsSpec's Id is ten times that, so issued() can
    // turn a class into a Spec by cls * 10.
    for (int c = 1; c <= 4; ++c) {
      MainDb.Execute(QStringLiteral("INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (?, ?, ?)"), dao::dbFailOnError,
                     {c, QStringLiteral("Тип %1").arg(c), c});
      MainDb.Execute(QStringLiteral("INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (?, 1, ?, 1, 1)"),
                     dao::dbFailOnError, {c * 10, c});
    }
    // With a card set the chart is of that card alone; the period tests set 0 to take the works of
    // every card.
    CurrentCartCard = 1;
  }
  void TearDown() override { CurrentCartCard = 0; }
  // A work of the card of that class issued at that moment.
  static void issued(int cls, vb::Date at, std::int32_t card = 1) {
    // Reception is a day before issue, so a chart that counted by FirstDate would fail: the work
    // issued on 1 March was received on 28 February but belongs to March.
    MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate, Spec) VALUES (?, ?, ?, ?)"),
                   dao::dbFailOnError, {card, at.addDays(-1), at, cls * 10});
  }
  // Names the type of a braced list, which EXPECT_EQ could not deduce by itself.
  static std::vector<std::int32_t> v(std::initializer_list<std::int32_t> l) { return l; }

  RecordingChart chart;
};

TEST_F(WorksChartTest, MonthsOfRefillsRecyclingsAndTheirStatistics) {
  issued(1, on(10, 1));
  issued(1, on(20, 1));
  issued(2, on(5, 2));
  issued(1, on(1, 3));
  issued(1, on(2, 3));
  issued(1, on(3, 3));
  // A work of the card not issued yet is left out.
  run({"INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (1, #04/01/2025#, 10)"});
  QString forecast;
  // Empty dates mean no period, and an empty forecast with class 0 means no marker.
  DrawGrafic(chart, vb::Date(), vb::Date(), forecast, QString(), 0);
  // One bucket a month and an extra empty slot at the end. February held only a recycling, so it
  // is 0 here and 1 in ChartQtyR.
  EXPECT_EQ(ChartQty, v({2, 0, 3, 0}));
  EXPECT_EQ(ChartQtyR, v({0, 1, 0, 0}));
  EXPECT_EQ(ChartQtyE, v({0, 0, 0, 0}));
  ASSERT_EQ(ChartMonths.size(), 4u);
  // A bucket carries the date of its month's first work, 10 January and not the 20th; the extra
  // slot has an empty date.
  EXPECT_EQ(ChartMonths[0], on(10, 1));
  EXPECT_EQ(ChartMonths[1], on(5, 2));
  EXPECT_EQ(ChartMonths[2], on(1, 3));
  EXPECT_EQ(ChartMonths[3], vb::Date());
  const WorkClassStats& refills = WorkStats[0];
  EXPECT_EQ(refills.MaxQty, 3);
  EXPECT_EQ(refills.MaxMonth, on(1, 3));
  // 2 after January, 0 after February, then 3 when March raised the maximum from a 0.
  EXPECT_EQ(refills.MinQty, 3);
  EXPECT_EQ(refills.MinMonth, on(1, 3));
  EXPECT_EQ(refills.SumQty, 5);
  EXPECT_EQ(refills.AvgQty, 1);  // 5 / 4, the extra slot counted
  EXPECT_EQ(WorkStats[1].SumQty, 1);
  EXPECT_EQ(WorkStats[1].MaxMonth, on(5, 2));
  EXPECT_EQ(chart.inits, 1);
  EXPECT_EQ(chart.draws, 1);
  EXPECT_EQ(chart.drawnMonths, 4u);
  EXPECT_EQ(chart.font, 7);
  EXPECT_FALSE(chart.marker);
}

TEST_F(WorksChartTest, TheForecastTakesABucketBetweenMonthsOrAfterTheLast) {
  issued(1, on(10, 1));
  issued(1, on(11, 1));
  issued(1, on(10, 3));
  QString between = QStringLiteral("14.02.2025");
  DrawGrafic(chart, vb::Date(), vb::Date(), between, QStringLiteral("Прогноз"), 1);
  // January 2, the forecast 1, March 1, then the extra slot. The last argument, 1, is the class
  // the forecast is counted in.
  EXPECT_EQ(ChartQty, v({2, 1, 1, 0}));
  ASSERT_EQ(ChartMonths.size(), 4u);
  EXPECT_EQ(ChartMonths[1], vb::Date::fromParts(2025, 2, 14));
  EXPECT_EQ(ChartMonths[2], on(10, 3));
  EXPECT_EQ(between, QString()) << "the caller's forecast is used up";
  EXPECT_TRUE(chart.marker);
  EXPECT_EQ(chart.forecast, vb::Date::fromParts(2025, 2, 14));
  EXPECT_EQ(chart.forecastLabel, QStringLiteral("Прогноз"));

  QString after = QStringLiteral("15.04.2025");
  DrawGrafic(chart, vb::Date(), vb::Date(), after, QString(), 2);
  // After the last month the forecast fills the extra slot instead of adding a bucket, so there
  // are still three. Class 2 puts its 1 among the recyclings, and unlike the case above the
  // caller's text is kept.
  EXPECT_EQ(ChartQty, v({2, 1, 0}));
  EXPECT_EQ(ChartQtyR, v({0, 0, 1}));
  EXPECT_EQ(ChartMonths.back(), vb::Date::fromParts(2025, 4, 15));
  EXPECT_EQ(after, QStringLiteral("15.04.2025"));
  // The forecast goes into the statistics too: no recycling was issued, yet the sum is 1.
  EXPECT_EQ(WorkStats[1].SumQty, 1);
  EXPECT_EQ(WorkStats[1].AvgQty, 0);  // 1 / 3

  // In the last bucket's month, of any year: no bucket of its own.
  QString sameMonth = QStringLiteral("20.03.2026");
  DrawGrafic(chart, vb::Date(), vb::Date(), sameMonth, QString(), 1);
  EXPECT_EQ(ChartQty, v({2, 1, 0}));
  EXPECT_EQ(ChartMonths.back(), vb::Date());
  EXPECT_EQ(sameMonth, QStringLiteral("20.03.2026"));
}

TEST_F(WorksChartTest, PreventionOpensAMonthAndNothingIssuedDrawsNothing) {
  // Without a LastDate the work is not issued. The chart is still initialised, but DrawHistory is
  // not called.
  run({"INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (1, #01/01/2025#, 10)"});
  QString none;
  DrawGrafic(chart, vb::Date(), vb::Date(), none, QString(), 0);
  EXPECT_EQ(chart.inits, 1);
  EXPECT_EQ(chart.draws, 0);

  issued(1, on(10, 1));
  // Prevention has no count of its own: February gets a bucket, and it stays 0 among refills and
  // recyclings alike.
  issued(4, on(10, 2));
  issued(1, on(10, 3));
  DrawGrafic(chart, vb::Date(), vb::Date(), none, QString(), 0);
  EXPECT_EQ(ChartQty, v({1, 0, 1, 0}));
  EXPECT_EQ(ChartQtyR, v({0, 0, 0, 0}));
  EXPECT_EQ(chart.draws, 1);
}

TEST_F(WorksChartTest, APeriodChartTakesItsLastDayWhole) {
  CurrentCartCard = 0;
  // The period's end is given as midnight on 31 March, yet a work at 15:00 that day counts.
  // Midnight on 1 March is in, while 23:00 on 28 February and midnight on 1 April are out, which
  // leaves 2.
  issued(1, on(31, 3, 2025, 15), 1);
  issued(1, on(1, 3, 2025, 0), 2);
  issued(1, on(1, 4, 2025, 0), 2);
  issued(1, on(28, 2, 2025, 23), 2);
  QString none;
  DrawGrafic(chart, vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31), none, QString(), 0);
  EXPECT_EQ(ChartQty, v({2, 0}));
  EXPECT_EQ(WorkStats[0].SumQty, 2);
}

// A period is counted in the database a month at a time; read one by one (as a period
// with a forecast class but no forecast date still is), its works give the same chart.
TEST_F(WorksChartTest, APeriodCountedByMonthChartsAsItsWorksReadOneByOne) {
  CurrentCartCard = 0;
  issued(2, on(3, 2, 2025, 9), 2);
  issued(1, on(25, 2, 2025, 9), 1);  // after a period that ends in February
  issued(1, on(28, 11, 2024, 8), 1);
  issued(1, on(1, 12, 2024, 0), 2);  // the month's first midnight
  issued(3, on(31, 12, 2024, 23), 1);
  issued(1, on(1, 1, 2025, 0), 1);   // the year's
  issued(1, on(15, 1, 2025, 10), 2);
  issued(1, on(2, 1, 2025, 7), 1);   // not the month's first row stored
  issued(4, on(20, 4, 2025, 12), 1); // a month of prevention alone; March has none
  issued(2, on(30, 5, 2025, 18), 2);
  issued(1, on(30, 5, 2025, 11), 1);
  // Not issued, so both ways of counting must leave it out.
  run({"INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (1, #05/10/2025#, 10)"});
  struct Period {
    vb::Date from, to;
    std::size_t buckets;
  };
  // The expected size is the months with works plus the extra slot. The first period has November,
  // December, January, February, April and May, so 7. The third starts after the work of 1 January
  // and ends before that of 25 February, so 3. The last has no works and no extra slot either: 0,
  // with nothing left over from the period before.
  for (const Period& p : {Period{vb::Date::fromParts(2024, 1, 1), vb::Date::fromParts(2025, 12, 31), 7},
                          Period{vb::Date::fromParts(2024, 12, 1), vb::Date::fromParts(2024, 12, 31), 2},
                          Period{vb::Date::fromParts(2025, 1, 2), vb::Date::fromParts(2025, 2, 10), 3},
                          Period{vb::Date::fromParts(2025, 5, 30), vb::Date::fromParts(2025, 5, 30), 2},
                          Period{vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31), 0}}) {
    const QString span = p.from.toDisplayText() + QStringLiteral("–") + p.to.toDisplayText();
    QString none;
    // Class 1 with an empty forecast makes this call read the works one by one; the second call,
    // with class 0, counts by month.
    DrawGrafic(chart, p.from, p.to, none, QString(), 1);
    // Copies are needed because the next call overwrites these globals.
    const std::vector<vb::Date> months = ChartMonths;
    const std::vector<std::int32_t> q = ChartQty, r = ChartQtyR, e = ChartQtyE;
    const std::array<WorkClassStats, 3> stats = WorkStats;
    DrawGrafic(chart, p.from, p.to, none, QString(), 0);
    EXPECT_EQ(ChartMonths.size(), p.buckets) << span.toStdString();
    EXPECT_EQ(ChartMonths, months) << span.toStdString();
    EXPECT_EQ(ChartQty, q) << span.toStdString();
    EXPECT_EQ(ChartQtyR, r) << span.toStdString();
    EXPECT_EQ(ChartQtyE, e) << span.toStdString();
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(WorkStats[i].MinQty, stats[i].MinQty) << span.toStdString() << " class " << i + 1;
      EXPECT_EQ(WorkStats[i].MinMonth, stats[i].MinMonth) << span.toStdString() << " class " << i + 1;
      EXPECT_EQ(WorkStats[i].MaxQty, stats[i].MaxQty) << span.toStdString() << " class " << i + 1;
      EXPECT_EQ(WorkStats[i].MaxMonth, stats[i].MaxMonth) << span.toStdString() << " class " << i + 1;
      EXPECT_EQ(WorkStats[i].AvgQty, stats[i].AvgQty) << span.toStdString() << " class " << i + 1;
      EXPECT_EQ(WorkStats[i].SumQty, stats[i].SumQty) << span.toStdString() << " class " << i + 1;
    }
  }
}

TEST(WorkIntervalAdd, KeepsTheSmallestAndLargestBucketOfAClass) {
  // The statistics are global and survive from earlier tests, so this class is reset first.
  WorkStats[2] = WorkClassStats{};
  const vb::Date m1 = vb::Date::fromParts(2025, 1, 1), m2 = vb::Date::fromParts(2025, 2, 1),
                 m3 = vb::Date::fromParts(2025, 3, 1);
  // The first quantity becomes the minimum of a fresh record. Then 1 lowers the minimum in
  // February, 6 raises the maximum in March, and the sum is 4 + 1 + 6 = 11.
  WorkIntervalAdd(2, 4, m1);
  EXPECT_EQ(WorkStats[2].MinQty, 4);
  WorkIntervalAdd(2, 1, m2);
  WorkIntervalAdd(2, 6, m3);
  EXPECT_EQ(WorkStats[2].MinQty, 1);
  EXPECT_EQ(WorkStats[2].MinMonth, m2);
  EXPECT_EQ(WorkStats[2].MaxQty, 6);
  EXPECT_EQ(WorkStats[2].MaxMonth, m3);
  EXPECT_EQ(WorkStats[2].SumQty, 11);
}

}  // namespace
