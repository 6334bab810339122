// The forecast list, the analysis of the forecasts and its accuracy shares.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TempDatabase.h"
#include "analysis_fixture.h"
#include "foundation/Globals.h"
#include "staff/ForecastAnalysis.h"

namespace {

using analysis_test::march;

// The queries run against a real test database and their rows are compared as text: fields joined
// by "|", a missing value written as "Null", an empty text as nothing between two bars.
class ForecastTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // Cards and works each carry a forecast of their own. The works of makeCentre have none, so
    // the analysis rows come from the works added next, which refer by Id_main to cards 961 to
    // 963.
    analysis_test::makeCentre();
    analysis_test::addForecastWorks();
  }
  static QStringList list(const AnalysisQuery& q) { return rows(q.sql, q.params); }
};

TEST_F(ForecastTest, TheForecastListTakesTheCardsForecastWithinThePeriodByDay) {
  // The last day counts whole; a forecast that is no date and one of April do not.
  EXPECT_EQ(list(ForecastQuery(march())),
            (QStringList{"961|1000961|05.03.2026|FX-10|Альфа|a@alfa.by|True|1",
                         "962|1000962|31.03.2026|Q2612A|Бета|b@beta.by|False|2"}));
  AnalysisFilters one = march();
  one.client = 952;
  EXPECT_EQ(list(ForecastQuery(one)), (QStringList{"962|1000962|31.03.2026|Q2612A|Бета|b@beta.by|False|2"}));
  // A period that begins and ends on one day still takes that day's forecast, so card 964, left
  // out of March, appears here.
  AnalysisFilters april = march();
  april.begin = april.end = vb::Date::fromParts(2026, 4, 1);
  EXPECT_EQ(list(ForecastQuery(april)), (QStringList{"964|1000964|01.04.2026|Q2612A|Гамма||Null|3"}));
}

// The analysis reads the work's forecast, not the card's: card 961 itself says 05.03.2026, its
// work 10.03.2026. The difference is counted in calendar days, so a start on 03.03 at 11:00 gives
// -7, though fewer than seven full days lie between. A work not begun keeps its row with Null for
// the start and the difference.
TEST_F(ForecastTest, TheAnalysisCountsTheDaysFromTheForecastToTheWork) {
  EXPECT_EQ(list(AnalizQuery(march())),
            (QStringList{"961|1000961|10.03.2026|FX-10|Альфа|03.03.2026 11:00:00|-7|921",
                         "962|1000962|12.03.2026|Q2612A|Бета|19.03.2026|7|922",
                         "963|1000963|20.03.2026|FX-10|Гамма|Null|Null|921"}));
  AnalysisFilters one = march();
  one.client = 951;
  EXPECT_EQ(list(AnalizQuery(one)), (QStringList{"961|1000961|10.03.2026|FX-10|Альфа|03.03.2026 11:00:00|-7|921"}));
  // The client's number must travel as a parameter, not inside the SQL text.
  EXPECT_FALSE(AnalizQuery(one).sql.contains(QStringLiteral("951")));
}

TEST_F(ForecastTest, APeriodReadsTheForecastsOfItsDaysFromTheirIndex) {
  // Forecasts as older programs and imports left them beside the program's own: other
  // forms of a date within March, a date that is none, empty and missing texts.
  run({"INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan) VALUES (16, 963, 931, '5.3.2026')",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan) VALUES (17, 963, 931, '2026-03-07')",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan) VALUES (18, 963, 931, ' 09.03.2026')",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan) VALUES (19, 963, 931, '01.03.2026 10:00')",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan) VALUES (20, 963, 931, '31.02.2026')",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan) VALUES (21, 963, 931, '')",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec) VALUES (22, 963, 931)",
       "UPDATE CartCards SET DatePlan = '3/20/26' WHERE ID = 963"});
  // Only the SQL text goes to the plan; the parameters are not needed for it.
  const auto plan = [](const AnalysisQuery& q) { return testutils::queryPlan(MainDb, q.sql).join(u'\n'); };
  AnalysisFilters second = march();
  // One day, 1 March: work 19 is forecast for 10:00 on it, so the time of day must not push it out
  // of the period.
  second.begin = second.end = vb::Date::fromParts(2026, 3, 1);
  for (const AnalysisFilters& f : {march(), second}) {
    EXPECT_TRUE(plan(AnalizQuery(f)).contains(QStringLiteral("CartCardsTable.DatePlanDay"))) << plan(AnalizQuery(f)).toStdString();
    EXPECT_TRUE(plan(ForecastQuery(f)).contains(QStringLiteral("CartCards.DatePlanDay"))) << plan(ForecastQuery(f)).toStdString();
  }
  // These lists must be read while the indexes still exist; they are the reference for the reads
  // after the drop.
  const QStringList works = list(AnalizQuery(march())), cards = list(ForecastQuery(march()));
  const QStringList firstDay = list(AnalizQuery(second));
  // The same rows in the same order as every text read and converted.
  ASSERT_EQ(sqlite3_exec(MainDb.handle(), "DROP INDEX \"CartCardsTable.DatePlanDay\"; DROP INDEX \"CartCards.DatePlanDay\"",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Without this check the comparison below could pass by reading through the same index twice.
  EXPECT_FALSE(plan(AnalizQuery(march())).contains(QStringLiteral("DatePlanDay")));
  EXPECT_EQ(list(AnalizQuery(march())), works);
  EXPECT_EQ(list(ForecastQuery(march())), cards);
  EXPECT_EQ(list(AnalizQuery(second)), firstDay);
  // The third field is the forecast. The differing forms come back in one form and in order of
  // day: works 16 to 19 join the three of the fixture, while 31.02.2026, the empty text and the
  // missing one stay out.
  QStringList days;
  for (const QString& row : works) days << row.section(u'|', 2, 2);
  EXPECT_EQ(days, (QStringList{"01.03.2026 10:00:00", "05.03.2026", "07.03.2026", "09.03.2026", "10.03.2026", "12.03.2026",
                               "20.03.2026"}));
  EXPECT_EQ(firstDay.size(), 1);
  // Cards 961 and 962, and 963 whose '3/20/26' is read as 20 March.
  EXPECT_EQ(cards.size(), 3);
}

// With no client the caption keeps two spaces before "c"; the client's phrase goes between them.
TEST(ForecastCaption, NamesTheClientWhenOneIsChosen) {
  AnalysisFilters f = march();
  EXPECT_EQ(ForecastCaption(f), QStringLiteral("Прогноз работ  c 01.03.2026 по 31.03.2026"));
  f.client = 951;
  f.clientName = QStringLiteral("Альфа");
  EXPECT_EQ(ForecastCaption(f), QStringLiteral("Прогноз работ по клиенту Альфа c 01.03.2026 по 31.03.2026"));
}

// "Да" means that the client refuses e-mail, so an empty value counts as a refusal.
TEST(ForecastMailing, ARefusalThatIsTrueOrEmptyReadsYes) {
  EXPECT_EQ(MailingText(QStringLiteral("True")), QStringLiteral("Да"));
  EXPECT_EQ(MailingText(QString()), QStringLiteral("Да"));
  EXPECT_EQ(MailingText(QStringLiteral("False")), QStringLiteral("Нет"));
  EXPECT_EQ(MailingText(QStringLiteral("0")), QStringLiteral("Нет"));
}

// The sign is dropped and each upper bound belongs to its own bucket: 7, 14, 21, 30 and 60 days
// close buckets 0 to 4, and anything longer falls in 5.
TEST(ForecastShares, EachMissCountsInItsBucketEarlyOrLate) {
  const struct {
    long long days;
    int bucket;
  } cases[] = {{0, 0}, {-7, 0}, {7, 0}, {8, 1}, {-14, 1}, {15, 2}, {21, 2}, {22, 3}, {30, 3},
               {-30, 3}, {31, 4}, {60, 4}, {61, 5}, {-400, 5}};
  for (const auto& c : cases) EXPECT_EQ(AnalizBucket(c.days), c.bucket) << c.days;
}

// The first six texts are the buckets' shares. In these cases the seventh equals the first two
// buckets together, taken from the counts: 1 and 3 works of 8 give 50%. Ties go to the even
// number, so 12.5 becomes 12 and 37.5 becomes 38.
TEST(ForecastShares, TheSharesAreWholePercentsWithTiesToEven) {
  using Texts = std::array<QString, 7>;
  // Takes at most seven texts, the size of the array; places not given stay empty.
  const auto texts = [](std::initializer_list<const char*> l) {
    Texts t;
    std::size_t i = 0;
    for (const char* s : l) t[i++] = QString::fromLatin1(s);
    return t;
  };
  // Three works in buckets 0, 0 and 5.
  EXPECT_EQ(AnalizShares({0, -3, 90}), texts({"67%", "0%", "0%", "0%", "0%", "33%", "67%"}));
  // Eight works: one is 12.5%, three are 37.5%.
  EXPECT_EQ(AnalizShares({1, 10, 10, 10, 40, 40, 40, 40}), texts({"12%", "38%", "0%", "0%", "50%", "0%", "50%"}));
  // A work not begun stays out of n.
  EXPECT_EQ(AnalizShares({std::nullopt, 7, 31}), texts({"50%", "0%", "0%", "0%", "50%", "0%", "50%"}));
  // With no begun work there is nothing to divide by, so the result is no shares at all, not seven
  // zeros.
  EXPECT_EQ(AnalizShares({std::nullopt}), std::nullopt);
  EXPECT_EQ(AnalizShares({}), std::nullopt);
}

TEST(ForecastColumns, TheAnalysisNamesItsOwnColumns) {
  // The widths are parts of u, a quarter of the grid: u/8 is 300, 7u/16 is 1050, u/2 is 1200.
  // Together they fill 9600 exactly, and the first and last columns have no width.
  const auto w = ForecastWidths(9600);  // u = 2400
  EXPECT_EQ(w, (std::array<std::int32_t, 9>{0, 300, 1050, 1050, 2400, 2400, 1200, 1200, 0}));
  // The flag picks the list: false gives the forecast's columns, true the analysis's.
  EXPECT_EQ(ForecastColumns(false, 9600)[3].Caption, QStringLiteral("Дата"));
  EXPECT_EQ(ForecastColumns(true, 9600)[7].Caption, QStringLiteral("Разница"));
}

}  // namespace
