// The works rating's rows and captions for the filters of the main window.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis_fixture.h"
#include "staff/WorksRating.h"

namespace {

using analysis_test::march;

// Each test starts from the records makeCentre() puts into the test database. The helper below
// runs a rating's query itself, so the rows are checked without a window or grid.
class RatingTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override { analysis_test::makeCentre(); }
  // Any kind but kRatingCartridges takes the apparatus query, so an unknown kind is not refused
  // here. Each row comes back as one string, its fields joined by "|".
  static QStringList rating(std::int16_t kind, const AnalysisFilters& f) {
    const AnalysisQuery q = kind == kRatingCartridges ? CartridgeRatingQuery(f) : ApparatusRatingQuery(f);
    return rows(q.sql, q.params);
  }
};

struct RatingCase {
  const char* name;
  std::int16_t kind;
  // A plain function pointer, so the lambdas in the table may capture nothing; each one changes
  // the filters it is handed.
  void (*filter)(AnalysisFilters&);
  // The count is the fourth field of a cartridge row and the last of an apparatus row.
  QStringList expected;  // the most worked first; rows of one count in any order
};

TEST_F(RatingTest, CountsTheWorksOfThePeriodByModelAndTypeUnderEachFilter) {
  const QStringList fx10Refills = {"911|Кэнон|FX-10|2|Заправка|65535|901"};
  const RatingCase cases[] = {
      // The work begun at 18:00 on the last day counts; one without a specification, one
      // of the day before and one of the day after do not.
      {"all",
       kRatingCartridges,
       [](AnalysisFilters&) {},
       {"911|Кэнон|FX-10|2|Заправка|65535|901", "911|Кэнон|FX-10|1|Восстановление|12632256|901",
        "912|Хьюлетт|Q2612A|1|Заправка|65535|902"}},
      {"one worker",
       kRatingCartridges,
       [](AnalysisFilters& f) { f.worker = 941; },
       {"911|Кэнон|FX-10|1|Заправка|65535|901", "911|Кэнон|FX-10|1|Восстановление|12632256|901"}},
      {"one client", kRatingCartridges, [](AnalysisFilters& f) { f.client = 952; },
       {"912|Хьюлетт|Q2612A|1|Заправка|65535|902"}},
      {"one maker", kRatingCartridges, [](AnalysisFilters& f) { f.manuf = 901; },
       {"911|Кэнон|FX-10|2|Заправка|65535|901", "911|Кэнон|FX-10|1|Восстановление|12632256|901"}},
      {"one type", kRatingCartridges, [](AnalysisFilters& f) { f.specType = 922; },
       {"911|Кэнон|FX-10|1|Восстановление|12632256|901"}},
      {"a year without works", kRatingCartridges,
       [](AnalysisFilters& f) {
         // Both ends of the period move, so the March dates set by march() are wholly replaced; no
         // work falls in 2025 and the rating is empty.
         f.begin = vb::Date::fromParts(2025, 1, 1);
         f.end = vb::Date::fromParts(2025, 12, 31);
       },
       {}},
      {"apparatus", kRatingApparatus, [](AnalysisFilters&) {}, {"981|Кэнон|Принтер|LBP-810|3"}},
      // The repairs of the worker who issued them.
      {"apparatus of one worker", kRatingApparatus, [](AnalysisFilters& f) { f.worker = 941; },
       {"981|Кэнон|Принтер|LBP-810|2"}},
      {"apparatus of another type", kRatingApparatus, [](AnalysisFilters& f) { f.appType = 1; }, {}},
      {"apparatus of another maker", kRatingApparatus, [](AnalysisFilters& f) { f.manuf = 902; }, {}},
  };
  for (const RatingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so one case's filter does not narrow the next.
    AnalysisFilters f = march();
    c.filter(f);
    QStringList got = rating(c.kind, f);
    // The leading row is compared before the sort below destroys the query's order. front() needs
    // a non-empty list; if just one side is empty, the full comparison at the end reports it.
    if (!got.isEmpty() && !c.expected.isEmpty()) {
      EXPECT_EQ(got.front(), c.expected.front());
    }
    // Rows with equal counts may come in any order, as the two cartridge rows of worker 941 do
    // with one work each, so both lists are sorted before comparing.
    std::sort(got.begin(), got.end());
    QStringList expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

TEST_F(RatingTest, TheFiltersAreBoundNotWrittenIntoTheQuery) {
  AnalysisFilters f = march();
  f.worker = 941;
  f.client = 951;
  f.manuf = 901;
  f.specType = 921;
  for (const AnalysisQuery& q : {CartridgeRatingQuery(f), ApparatusRatingQuery(f)}) {
    // The worker's number and the year of the period must reach the query as parameters; written
    // into the SQL they would be found in its text.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("941")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("2026")));
  }
  // The two ends of the period and the four filters set above make six values.
  EXPECT_EQ(CartridgeRatingQuery(f).params.size(), 6u);
}

TEST_F(RatingTest, AnotherKindHasNoRating) {
  EXPECT_FALSE(IsRatingKind(3));
  EXPECT_FALSE(IsRatingKind(0));
  // For a kind without a rating the result stays closed, so a caller has to check isOpen() before
  // reading rows.
  EXPECT_FALSE(OpenRating(3, march()).isOpen());
}

// The names stand in the filters beside their numbers, and the caption is made from them without
// the database fixture.
TEST(RatingCaption, NamesThePeriodTheTypeTheClientAndTheWorker) {
  struct Case {
    std::int16_t kind;
    void (*filter)(AnalysisFilters&);
    const char* caption;
  };
  const Case cases[] = {
      {kRatingCartridges, [](AnalysisFilters&) {}, "Рейтинг работ  c 01.03.2026 по 31.03.2026"},
      {kRatingCartridges,
       [](AnalysisFilters& f) {
         f.client = 951;
         f.clientName = QStringLiteral("Альфа");
         f.worker = 941;
         f.workerName = QStringLiteral("Петров");
       },
       "Рейтинг работ  c 01.03.2026 по 31.03.2026 Альфа (Петров)"},
      {kRatingCartridges,
       [](AnalysisFilters& f) {
         // The type's text takes the place of "работ" and is followed by three spaces, where the
         // plain caption has two.
         f.specType = 922;
         f.specTypeText = QStringLiteral("Восстановление");
       },
       "Рейтинг Восстановление   c 01.03.2026 по 31.03.2026"},
      // The apparatus rating names no client.
      {kRatingApparatus,
       [](AnalysisFilters& f) {
         f.client = 951;
         f.clientName = QStringLiteral("Альфа");
         f.worker = 942;
         f.workerName = QStringLiteral("Сидоров");
       },
       "Рейтинг работ  c 01.03.2026 по 31.03.2026 (Сидоров)"},
  };
  for (const Case& c : cases) {
    AnalysisFilters f = march();
    c.filter(f);
    // The whole string is compared, so a change in the number of spaces fails too.
    EXPECT_EQ(RatingCaption(c.kind, f), QString::fromUtf8(c.caption));
  }
}

TEST(RatingColumns, ShareTheGridsWidthInQuarters) {
  // a = 2400: "#" a/8, maker a - a/8, model a + 2a/3, count and type 2a/3.
  EXPECT_EQ(RatingWidths(kRatingCartridges, 9600), (std::vector<std::int32_t>{300, 2100, 4000, 1600, 1600}));
  // The five widths again add up to the grid's 9600: 300 + 2100 + 2400 + 3200 + 1600.
  EXPECT_EQ(RatingWidths(kRatingApparatus, 9600), (std::vector<std::int32_t>{300, 2100, 2400, 3200, 1600}));
  // Seven columns against five widths for cartridges: a position in one list is not a position in
  // the other.
  EXPECT_EQ(RatingColumns(kRatingCartridges, 9600).size(), 7u);
  EXPECT_EQ(RatingColumns(kRatingApparatus, 9600)[4].Caption, QStringLiteral("Модель"));
}

}  // namespace
