// The wages of a period by the four methods, through the calculation alone: one table of
// cases, each on a fresh database with the centre's few workers, models, specifications
// and apparatus, for March 2026.
#include <gtest/gtest.h>

#include <functional>

#include "MainDatabase.h"
#include "foundation/Globals.h"
#include "staff/WageCalculation.h"
#include "wages_fixture.h"

namespace {

using namespace staff;
using namespace wagesfixture;

// One row of the table: the statements that extend the centre, a change to the request, and the
// sheet expected from it. The change is a function rather than a ready request, because the test
// sets the March dates first and a case states only what differs from them.
struct Case {
  const char* name;
  QStringList data;
  std::function<void(WageRequest&)> ask;
  // Each row: its kind (W worker, D detail, Z detail of sum 0, X defect, L line) and its
  // cells, joined by "|".
  QStringList rows;
  // Null and empty differ here: null skips the check, while "" demands that the tail be empty, as
  // the two last cases do.
  const char* caption = nullptr;  // the caption's tail, when the case checks it
};

// googletest finds this overload by argument-dependent lookup and shows the case's name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Leaves the request as constructed, which MethodOf takes as the time norms; WageMethodTest pins
// that default.
void byTime(WageRequest&) {}
void byPercent(WageRequest& r) {
  r.method = "2";
  r.percent = "10";
}
void byRecorded(WageRequest& r) { r.method = "3"; }
// Sets no method: the service section takes precedence over whatever method the request holds.
void byService(WageRequest& r) { r.serviceSection = true; }

// The sums follow from the centre's rates. A refill is 15 minutes at 10 an hour, so 2,5, and three
// make 7,5; 307 minutes make 51,1667, shown as 51,17. Defects of 10,004 and 5,005 are added to
// 15,009 and only then rounded to 15,01, leaving 7,5 - 15,01 = -7,51. By percent the defect comes
// off before the share is taken: (360 - 50) * 10% = 31, while the detail row keeps its full 36.
// Rates of 2,125 and 2,375 for one hour give 2,12 and 2,38.
const Case kCases[] = {
    {"norm 15 minutes at 10 an hour, three refills", works(201, 3, 101, 101), byTime,
     {"W|101||Андреев||3||7,5|0 ч 45 мин|", "D|101|1|HP 12A|Заправка|3|2,5|7,5|0 ч 45 мин|1"},
     " ( c 01.03.2026 по 31.03.2026)"},
    {"307 minutes of recycling", works(201, 1, 101, 102), byTime,
     {"W|101||Андреев||1||51,17|5 ч 07 мин|", "D|101|1|HP 12A|Восстановление|1|51,17|51,17|5 ч 07 мин|2"}},
    {"a worker without a grade, with a defect", works(201, 2, 102, 101) + defect(301, 102, 50), byTime,
     {"W|102||Борисов||2||-50|0 ч 30 мин|", "Z|102|1|HP 12A|Заправка|2|0|0|0 ч 30 мин|1",
      "X||1|HP 12A|Брак A002|||-50||101"}},
    {"a work of class 4", works(201, 1, 101, 104), byTime,
     {"W|101||Андреев||1||0|0 ч 00 мин|", "Z|101|1|HP 12A|Прочее|1||0|0 ч 00 мин|4"}},
    {"two defects of one cartridge summed before rounding", works(201, 3, 101, 101) + defect(301, 101, 10.004) +
                                                                 defect(302, 101, 5.005),
     byTime,
     {"W|101||Андреев||3||-7,51|0 ч 45 мин|", "D|101|1|HP 12A|Заправка|3|2,5|7,5|0 ч 45 мин|1",
      "X||1|HP 12A|Брак A002|||-15,01||101"}},
    {"a worker with defects alone is not listed", works(201, 1, 101, 101) + defect(301, 103, 50), byTime,
     {"W|101||Андреев||1||2,5|0 ч 15 мин|", "D|101|1|HP 12A|Заправка|1|2,5|2,5|0 ч 15 мин|1"}},
    {"percent: 10 of three works at 120, less a defect of 50", works(201, 3, 101, 101) + defect(301, 101, 50),
     byPercent,
     {"W|101||Андреев||3||310|31|", "D|101|1|HP 12A|Заправка|3|120|360|36|101", "X||1|HP 12A|Брак A002|||-50||101"},
     " ( c 01.03.2026 по 31.03.2026)процент от продажной цены - 10%"},
    {"unit prices of a half kopeck go to the even kopeck", works(201, 1, 103, 103) + works(211, 1, 104, 103)[0],
     byTime,
     {"W|103||Волков||1||2,12|1 ч 00 мин|", "D|103|1|HP 12A|Производство|1|2,12|2,12|1 ч 00 мин|3",
      "W|104||Громов||1||2,38|1 ч 00 мин|", "D|104|1|HP 12A|Производство|1|2,38|2,38|1 ч 00 мин|3"}},
    {"recorded works 2 x 15,5 and 1 x 3",
     works(201, 1, 101, 101) + recorded(401, 201, 102, 1, 3) + recorded(402, 201, 101, 2, 15.5), byRecorded,
     {"W|101||Андреев|Андреев|Андреев|3||34", "L|101|1|HP 12A|A001|Замена барабана|2|15,5|31",
      "L|101|2|HP 12A|A001|Чистка|1|3|3"}},
    {"two repairs of one apparatus by two workers: each his own",
     QStringList{repair(501, 101, "#03/05/2026#"), repair(502, 102, "#03/10/2026#"), repairLine(601, 501, 101, 1, 20),
                 repairLine(602, 502, 102, 1, 7), repairLine(603, 502, 103, 1, 99)},
     byService,
     {"W|101||Андреев|Андреев|Андреев|1||20", "L|101|1|Canon MF3010|SN1|Замена барабана|1|20|20",
      "W|102||Борисов|Борисов|Борисов|1||7", "L|102|1|Canon MF3010|SN1|Чистка|1|7|7"}},
    {"two equal lines in one repair are both paid",
     QStringList{repair(501, 101, "#03/05/2026#"), repairLine(601, 501, 102, 1, 7), repairLine(602, 501, 102, 1, 7)},
     byService,
     {"W|101||Андреев|Андреев|Андреев|2||14", "L|101|1|Canon MF3010|SN1|Чистка|1|7|7",
      "L|101|2|Canon MF3010|SN1|Чистка|1|7|7"}},
    {"a line of older data without its repair is found through the card",
     QStringList{repair(501, 101, "#03/05/2026#"), repairLine(601, 0, 101, 1, 20)}, byService,
     {"W|101||Андреев|Андреев|Андреев|1||20", "L|101|1|Canon MF3010|SN1|Замена барабана|1|20|20"}},
    {"a work at 18:00 on the last day counts", works(201, 1, 101, 101, "#03/31/2026 18:00:00#"), byTime,
     {"W|101||Андреев||1||2,5|0 ч 15 мин|", "D|101|1|HP 12A|Заправка|1|2,5|2,5|0 ч 15 мин|1"}},
    {"a repair at 18:00 on the last day counts",
     QStringList{repair(501, 101, "#03/31/2026 18:00:00#"), repairLine(601, 501, 102, 1, 7)}, byService,
     {"W|101||Андреев|Андреев|Андреев|1||7", "L|101|1|Canon MF3010|SN1|Чистка|1|7|7"}},
    {"percent with setting 34 = 3 goes by the end date",
     QStringList{work(201, 101, 101, 101, "#02/20/2026#", "#03/02/2026#", "#02/25/2026#")},
     [](WageRequest& r) {
       // Of the work's three dates only the end, 2 March, lies in the period, so a paid row proves
       // that the end date was used. The same setting under the time norms picks the work date
       // instead, as a later case shows.
       byPercent(r);
       r.dateBasis = "3";
     },
     {"W|101||Андреев||1||120|12|", "D|101|1|HP 12A|Заправка|1|120|120|12|101"}},
    {"percent with setting 34 = 7 goes by the start date",
     QStringList{work(201, 101, 101, 101, "#02/20/2026#", "#03/02/2026#", "#02/25/2026#")},
     [](WageRequest& r) {
       // The same work as in the case before, now judged by its start on 20 February, so the sheet
       // stays empty.
       byPercent(r);
       r.dateBasis = "7";
     },
     {}},
    {"time norms by the work date",
     QStringList{work(201, 101, 101, 101, "#02/20/2026#", "#02/22/2026#", "#03/02/2026#"),
                 work(202, 101, 101, 101, "#03/05/2026#", "#03/06/2026#", "#04/01/2026#")},
     [](WageRequest& r) { r.dateBasis = "3"; },
     {"W|101||Андреев||1||2,5|0 ч 15 мин|", "D|101|1|HP 12A|Заправка|1|2,5|2,5|0 ч 15 мин|1"}},
    {"setting 34 = 7 counts as the start date in the time norms",
     QStringList{work(201, 101, 101, 101, "#03/05/2026#", "#04/06/2026#", "#04/06/2026#"),
                 work(202, 101, 101, 101, "#02/05/2026#", "#03/06/2026#", "#03/06/2026#")},
     [](WageRequest& r) { r.dateBasis = "7"; },
     {"W|101||Андреев||1||2,5|0 ч 15 мин|", "D|101|1|HP 12A|Заправка|1|2,5|2,5|0 ч 15 мин|1"}},
    {"recorded works with setting 34 = 7 keep to the period",
     QStringList{work(201, 101, 101, 101, "#03/05/2026#"), work(202, 101, 101, 101, "#01/05/2026#"),
                 recorded(401, 201, 102, 1, 3), recorded(402, 202, 101, 2, 15.5)},
     [](WageRequest& r) {
       // Both works keep the default end and work dates in March, and only the start dates differ.
       // The 3 of the work begun on 5 March is paid; the 2 x 15,5 of the one begun on 5 January
       // must stay out.
       byRecorded(r);
       r.dateBasis = "7";
     },
     {"W|101||Андреев|Андреев|Андреев|1||3", "L|101|1|HP 12A|A001|Чистка|1|3|3"}},
    {"the worker filter", works(201, 1, 101, 101) + works(211, 2, 102, 101),
     [](WageRequest& r) {
       // The id selects the rows and the name goes into the caption's tail, so the case sets both.
       r.worker = 102;
       r.workerName = "Борисов";
     },
     {"W|102||Борисов||2||0|0 ч 30 мин|", "Z|102|1|HP 12A|Заправка|2|0|0|0 ч 30 мин|1"},
     " Борисов ( c 01.03.2026 по 31.03.2026)"},
    {"setting 32 outside 1 to 3 computes nothing", works(201, 1, 101, 101), [](WageRequest& r) { r.method = "4"; },
     {},
     ""},
    {"a start after the end finds nothing", works(201, 1, 101, 101),
     [](WageRequest& r) { r.begin = vb::Date::fromParts(2026, 4, 1); },
     {},
     ""},
};

// The database fixture already brings the googletest base class, so only the parameter interface
// is added; TestWithParam would bring that base in a second time.
class WageCalculationTest : public testsupport::MainDatabaseTest, public ::testing::WithParamInterface<Case> {};

// Turns a row's kind into the letter that opens its expected text. A detail of sum 0 gets its own
// letter, so a wrong zeroSum flag fails the comparison even when the cells agree.
QString kindOf(const WageRow& row) {
  switch (row.kind) {
    case RowKind::Worker:
      return "W";
    case RowKind::Detail:
      return row.zeroSum ? "Z" : "D";
    case RowKind::Defect:
      return "X";
    case RowKind::Line:
      return "L";
  }
  // Reached only by a value outside the four kinds. With no default label in the switch, compilers
  // can still warn when a kind is added and not handled.
  return "?";
}

TEST_P(WageCalculationTest, ComputesTheMonth) {
  const Case& c = GetParam();
  // The centre goes in first, because the case's statements refer to its ids.
  run(kCentre);
  run(c.data);
  WageRequest request;
  request.begin = vb::Date::fromParts(2026, 3, 1);
  request.end = vb::Date::fromParts(2026, 3, 31);
  // Must follow the dates: the last case moves the start to 1 April, and setting them afterwards
  // would undo that.
  c.ask(request);
  // Taken after the inserts, so that any later difference can come only from the calculation.
  const QStringList before = testsupport::wholeMainDatabase();
  const WageSheet sheet = CalculateWages(request);
  QStringList got;
  // Empty cells stay as nothing between two bars, as in "W|101||Андреев", so a value in the wrong
  // column fails too. The list comparison also fixes the order of the rows.
  for (const WageRow& row : sheet.rows) got << (QStringList{kindOf(row)} + row.cells).join(u'|');
  EXPECT_EQ(got, c.rows);
  if (c.caption) {
    EXPECT_EQ(sheet.captionTail, QString::fromUtf8(c.caption));
  }
  // Only reads.
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

// The index serves as the test's name because googletest allows no spaces or punctuation there. A
// case inserted in the middle therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Wages, WageCalculationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// One request is altered step by step, so each expectation depends on the assignments above it.
TEST(WageMethodTest, SettingsChooseTheMethodTheDateAndThePrintout) {
  WageRequest r;
  EXPECT_EQ(MethodOf(r), Method::TimeNorms);
  EXPECT_EQ(WageReportCode(r), 19);
  r.method = "3";
  EXPECT_EQ(MethodOf(r), Method::RecordedWorks);
  EXPECT_EQ(WageReportCode(r), 28);
  r.method = "0";
  EXPECT_EQ(MethodOf(r), Method::None);
  // The method is still "0", which alone chooses nothing; the service section overrides it and
  // shares printout 28 with the recorded works.
  r.serviceSection = true;
  EXPECT_EQ(MethodOf(r), Method::Service);
  EXPECT_EQ(WageReportCode(r), 28);
  EXPECT_EQ(DateBasisOf("2"), 2);
  EXPECT_EQ(DateBasisOf("3"), 3);
  // An unknown or empty setting falls back to 1, the start date, which the cases with setting 34 =
  // 7 rely on.
  EXPECT_EQ(DateBasisOf("7"), 1);
  EXPECT_EQ(DateBasisOf(""), 1);
}

}  // namespace
