// The report of how well the forecasts came true, read back by an independent reader.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "Desktop.h"
#include "MainDatabase.h"
#include "XlsxProbe.h"
#include "cartridges/ForecastAccuracy.h"
#include "foundation/Globals.h"

namespace {

class AccuracyReportTest : public testsupport::MainDatabaseTest {
 protected:
  // The two date forms differ: literals between # signs put the month first, so #07/02/2025# is 2
  // July, while DatePlan is text with the day first.
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO Clients (ID, Name) VALUES (2, 'Петров')",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (1, 'A', 1, 1)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (2, 'B', 1, 2)",
         // Monday 02.06.2025: one received 30 days after its forecast (a hit), one 31 days
         // after (a miss); Tuesday 03.06: one received 5 days before (a hit).
         "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #07/02/2025 10:00:00#, '02.06.2025')",
         "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #07/03/2025 09:00:00#, '02.06.2025')",
         "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (2, #05/29/2025 09:00:00#, '03.06.2025')",
         // Saturday 07.06 is no working day; works without a forecast and outside the
         // period are not counted.
         "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #06/07/2025 10:00:00#, '07.06.2025')",
         "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #06/05/2025 10:00:00#, ' ')",
         "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #07/01/2025 10:00:00#, '01.07.2025')"});
  }
  // Runs the report once and returns the saved workbook as JSON. The answer is queued beforehand
  // because the message comes up while PrognozToExcel is still running.
  QJsonObject report(const ForecastAccuracyRequest& r) {
    dialogs.answer(vb::vbOK);  // where the workbook was saved
    // Counting from the current size lets a test call this twice and still check that each call
    // opened exactly one workbook.
    const std::size_t before = desktop.opened().size();
    const QString path = PrognozToExcel(r);
    EXPECT_FALSE(path.isEmpty());
    EXPECT_EQ(desktop.opened().size(), before + 1);
    // A failed EXPECT does not stop the function, so an empty list is caught here before back() is
    // called on it.
    return desktop.opened().empty() ? QJsonObject() : xltest::dump(desktop.opened().back());
  }
  static QJsonValue at(const QJsonObject& dump, const char* ref) { return xltest::cell(dump, ref)["value"]; }

  xl::RecordingDesktop desktop;
  // The period selects by DatePlan and not by reception: works received on 29 May and 2 July still
  // count, as their forecasts fall in June.
  const vb::Date june1 = vb::Date::fromParts(2025, 6, 1), june30 = vb::Date::fromParts(2025, 6, 30);
};

TEST_F(AccuracyReportTest, ADayRowPerWorkingDayWithForecastsAndTheMeanAccuracy) {
  const QJsonObject dump = report({june1, june30, 0, QString()});
  // Without a client the title keeps two blanks before "c"; with one, the client's words stand
  // between them.
  EXPECT_EQ(at(dump, "A2").toString(), QStringLiteral("Прогноз работ  c 01.06.2025 по 30.06.2025"));
  EXPECT_TRUE(dump["merges"].toArray().contains(QStringLiteral("A2:E4")));
  EXPECT_TRUE(xltest::cell(dump, "A2")["bold"].toBool());
  for (const char* ref : {"A6", "B6", "C6", "D6", "E6"}) {
    EXPECT_TRUE(xltest::cell(dump, ref)["bold"].toBool()) << ref;
    // Only the last six digits are compared, which leaves out any alpha part in front of the
    // colour.
    EXPECT_EQ(xltest::cell(dump, ref)["fill"].toString().right(6), QStringLiteral("666699")) << ref;
  }
  EXPECT_EQ(at(dump, "E6").toString(), QStringLiteral("%"));
  // Columns C and D hold forecasts and hits: 1 of 2 gives 50, 1 of 1 gives 100. The mean is taken
  // over the days, (50 + 100) / 2 = 75, not over the works, where 2 of 3 would give 67.
  xltest::expectCells(dump, {{"A7", "n", 1},
                             {"B7", "d", QStringLiteral("2025-06-02T00:00:00")},
                             {"C7", "n", 2},
                             {"D7", "n", 1},
                             {"E7", "n", 50},
                             {"A8", "n", 2},
                             {"B8", "d", QStringLiteral("2025-06-03T00:00:00")},
                             {"C8", "n", 1},
                             {"D8", "n", 1},
                             {"E8", "n", 100},
                             {"A9", "s", QStringLiteral("Средняя точность :")},
                             {"E9", "n", 75},
                             {"A10", nullptr, {}}});
  EXPECT_TRUE(dump["merges"].toArray().contains(QStringLiteral("A9:D9")));
  EXPECT_EQ(xltest::cell(dump, "E9")["color"].toString().right(6), QStringLiteral("FFFFFF"));
}

TEST_F(AccuracyReportTest, TheClientFilterAndAnEmptyPeriod) {
  // Client 2 has only the work forecast for 03.06, so a single day row remains and the mean moves
  // up to row 8.
  const QJsonObject one = report({june1, june30, 2, QStringLiteral("Петров")});
  EXPECT_EQ(at(one, "A2").toString(), QStringLiteral("Прогноз работ по клиенту Петров c 01.06.2025 по 30.06.2025"));
  xltest::expectCells(one, {{"B7", "d", QStringLiteral("2025-06-03T00:00:00")}, {"E7", "n", 100}, {"E8", "n", 100}});

  // 7 and 8 June are a weekend, and the work forecast for the 7th is dropped. With no day rows the
  // mean stands in row 7 and is 0, not a division by zero.
  const QJsonObject none = report({vb::Date::fromParts(2025, 6, 7), vb::Date::fromParts(2025, 6, 8), 0, QString()});
  xltest::expectCells(none, {{"A7", "s", QStringLiteral("Средняя точность :")}, {"E7", "n", 0}});
}

}  // namespace
