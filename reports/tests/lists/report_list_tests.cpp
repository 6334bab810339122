// The printouts of the wage, rating and forecast windows, the client card and the
// hand-over acts, the order for payment and the works detail, built as the print
// container builds them from fake window sources and a small main database.
#include <gtest/gtest.h>

#include <array>

#include "DocumentFixture.h"
#include "XlsxProbe.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/ClientCartridgesSource.h"
#include "foundation/report_sources/ForecastSource.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/RatingSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/report_sources/WageSource.h"
#include "printing/PageTemplates.h"
#include "reports/ListReports.h"
#include "reports/ReportQuery.h"
#include "reports/ReportDocuments.h"

namespace {

using documenttest::DocumentTest;

// Stands in for the open main window. Its fields are public and are read at call time, so a test
// can change the period or the client between two builds and the next build() sees the new values.
class FakeMainWindow final : public printing::MainWindowSource {
 public:
  vb::Date begin = vb::Date::fromParts(2026, 3, 1);
  vb::Date end = vb::Date::fromParts(2026, 3, 31);
  // 0 means no client filter: the order and works detail tests get several clients' lines with it,
  // and one client's lines with an ID such as 27. It reaches the builders through cbmGoods(),
  // while clientText is a separate caption that is not derived from it.
  std::int32_t client = 0;
  QString clientText;
  vb::Date dtBegin() const override { return begin; }
  vb::Date dtEnd() const override { return end; }
  std::int32_t cbmManuf() const override { return 0; }
  std::int32_t cbmType() const override { return 0; }
  std::int32_t cbmCart() const override { return 0; }
  std::int32_t cbmGoods() const override { return client; }
  QString cbmGoodsText() const override { return clientText; }
};

// Holds the wage grid as one flat list, as the window does: a worker row, then that worker's
// works. A work belongs to the last worker row above it, so the order of the worker() and work()
// calls is the grouping. The sums and times are ready texts, and nothing here checks that the
// works add up to their worker.
class FakeWage final : public printing::WageSource {
 public:
  std::vector<printing::WageRow> rows;
  vb::Date begin = vb::Date::fromParts(2026, 3, 1), end = vb::Date::fromParts(2026, 3, 31);
  std::int32_t workerId = 0;
  void worker(const QString& name, const QString& qty, const QString& sum, const QString& time = {}) {
    printing::WageRow r;
    // This flag is what tells a group row from a work row; work() leaves it alone. The time may be
    // omitted, as for the service wage, whose worker rows have no such cell.
    r.worker = true;
    r.name = name;
    r.quantity = qty;
    r.sum = sum;
    r.time = time;
    rows.push_back(r);
  }
  // A work row by its six cells as the report shows them: by time norms or percent, or
  // by recorded works and service repairs.
  void work(const std::array<QString, 6>& c, bool recorded = false) {
    // Both layouts use six cells, but from the second cell on they mean different things. {"HP
    // 12A", "Заправка", "3", "100", "300", "1 ч 00 мин"} puts 3 in quantity and 300 in sum. With
    // recorded set, {"Xerox 3010", "SN-1", "Замена узла", "2", "250", "500"} puts 2 in quantity
    // and 500 in sum, and there is no time.
    printing::WageRow r;
    r.model = c[0];
    if (recorded) {
      r.barCode = c[1];
      r.work = c[2];
      r.quantity = c[3];
      r.price = c[4];
      r.sum = c[5];
    } else {
      r.specType = c[1];
      r.quantity = c[2];
      r.price = c[3];
      r.sum = c[4];
      r.time = c[5];
    }
    rows.push_back(r);
  }
  int rowCount() const override { return static_cast<int>(rows.size()); }
  // The index is not checked, so a caller has to stay between 0 and rowCount() - 1.
  printing::WageRow row(int i) const override { return rows[static_cast<std::size_t>(i)]; }
  vb::Date periodBegin() const override { return begin; }
  vb::Date periodEnd() const override { return end; }
  std::int32_t worker() const override { return workerId; }
};

// One fake for the sources that consist of nothing but rows. Source has to declare rowCount() and
// row(int) as virtual with exactly these signatures, since override makes a mismatch a compile
// error; Row must be the type that Source returns by value.
template <class Source, class Row>
class FakeRows final : public Source {
 public:
  std::vector<Row> rows;
  int rowCount() const override { return static_cast<int>(rows.size()); }
  Row row(int i) const override { return rows[static_cast<std::size_t>(i)]; }
};

// Connects the fake windows to the source finders around each test. The finders, the title, the
// rating kind and the numbered parameters all live outside the fixture, so SetUp() and TearDown()
// have to bring them back to a known state or one test would colour the next.
class ListReportTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    goldenDir = QStringLiteral(GOLDEN_DIR);
    // The title and the rating kind are globals that the builders read. They start from fixed
    // values here, and a test that needs others sets them before its build().
    ReportTitle.clear();
    RatingKind = 1;
    // A fixed moment, two days after the default period ends, so that whatever a printout takes
    // from this clock is the same in each run and can be compared with a golden page.
    clock.set(vb::Date::fromParts(2026, 4, 2, 9, 30, 0));
    // A finder hands out the address of a fixture member, not a copy. That is why rows added after
    // SetUp() are printed, and also why the finder must not outlive the fixture.
    printing::setSource<printing::MainWindowSource>([this]() -> printing::MainWindowSource* { return &mainWindow; });
    printing::setSource<printing::WageSource>([this]() -> printing::WageSource* { return &wage; });
    printing::setSource<printing::RatingSource>([this]() -> printing::RatingSource* { return &rating; });
    printing::setSource<printing::ForecastSource>([this]() -> printing::ForecastSource* { return &forecast; });
    printing::setSource<printing::ClientCartridgesSource>(
        [this]() -> printing::ClientCartridgesSource* { return &cards; });
    RegisterReportDocuments();
  }
  void TearDown() override {
    // Empty finders replace the ones that captured this. The fixture object is destroyed after
    // TearDown(), and a finder left in place would return a pointer into it.
    printing::setSource<printing::MainWindowSource>({});
    printing::setSource<printing::WageSource>({});
    printing::setSource<printing::RatingSource>({});
    printing::setSource<printing::ForecastSource>({});
    printing::setSource<printing::ClientCartridgesSource>({});
    // The percent wage test writes other values into these three parameters. They are put back to
    // 1, 0 and 1 so that a later test does not inherit the percent layout.
    SetParTotal(32, QStringLiteral("1"));
    SetParTotal(33, QStringLiteral("0"));
    SetParTotal(34, QStringLiteral("1"));
    RatingKind = 1;
    DocumentTest::TearDown();
  }
  // The captions of an array's shown elements over every page, trimmed, in page order.
  QStringList shown(const char16_t* array) { return rowTexts(array); }
  // Goes through QVariant, so a number 12.5 and a text "12.5" both come back as "12.5"; typeAt()
  // has to be asked where the difference matters. A cell without a value gives an empty string,
  // which is how the tests check that nothing was written there.
  static QString at(const QJsonObject& dump, const char* ref) {
    return xltest::cell(dump, ref).value(QStringLiteral("value")).toVariant().toString();
  }
  // The cell's kind as the sheet stores it: "n" for a number, "s" for a text. A count written as
  // text looks the same through at() but cannot be summed in the sheet.
  static QString typeAt(const QJsonObject& dump, const char* ref) {
    return xltest::cell(dump, ref).value(QStringLiteral("type")).toString();
  }

  FakeMainWindow mainWindow;
  FakeWage wage;
  FakeRows<printing::RatingSource, printing::RatingRow> rating;
  FakeRows<printing::ForecastSource, printing::ForecastRow> forecast;
  FakeRows<printing::ClientCartridgesSource, printing::ClientCartridgeRow> cards;
};

// Guards the link between the builders and the templates, which is by control name and therefore
// not checked by the compiler. The failure names the builder and the template. The list of report
// groups is written by hand, so a new group is covered once it is added here.
TEST_F(ListReportTest, EveryControlTheBuildersAddressIsOnItsTemplate) {
  for (auto forms : {reports::wageReports, reports::ratingReports, reports::orderForPayReports, reports::actReports,
                     reports::worksDetailReports})
    for (const printing::ReportDefinition& d : forms())
      for (const printing::TemplateUse& use : printing::templateUses(d))
        EXPECT_EQ(printing::missingControls(use), QStringList())
        << use.builder.toStdString() << " on " << use.templateName.toStdString();
}

// ---- Wages.

class WageReportTest : public ListReportTest {
 protected:
  // The texts agree with each other: 3 + 2 + 5 + 1 = 11 works for the first worker, 300 + 300 +
  // 300 + 200 = 1100 in money and 1 + 1 + 2 + 1 = 5 hours. The third work's kind ends in a blank
  // on purpose, to show that kinds are compared exactly.
  void normsGrid() {
    wage.worker("Иванов", "11", "1100", "5 ч 00 мин");
    wage.work({"HP 12A", "Заправка", "3", "100", "300", "1 ч 00 мин"});
    wage.work({"HP 12A", "Рециклинг", "2", "150", "300", "1 ч 00 мин"});
    wage.work({"Canon 725", "Заправка ", "5", "60", "300", "2 ч 00 мин"});
    wage.work({"Canon 725", "Производство", "1", "200", "200", "1 ч 00 мин"});
    wage.worker("Петров", "4", "400", "1 ч 20 мин");
    wage.work({"HP 12A", "Заправка", "4", "100", "400", "1 ч 20 мин"});
  }
  // Three workers of 45 works each: a few pages.
  void threeWorkersOverPages() {
    // 45 works of 12 minutes are 540 minutes, the 9 hours of the worker's row. With the three
    // worker rows this makes 138 grid rows, enough to carry a worker's works over a page break.
    for (const QString& name : {QStringLiteral("Алексеев"), QStringLiteral("Борисов"), QStringLiteral("Васильев")}) {
      wage.worker(name, "45", "4500", "9 ч 00 мин");
      for (int i = 0; i < 45; ++i) wage.work({"HP 12A", "Ремонт", "1", "100", "100", "0 ч 12 мин"});
    }
  }
};

// Builds one grid and follows it through the page, the PDF and the sheet. The rows are known in
// advance, so the sheet can be checked by fixed addresses: headings in row 3, the first worker in
// row 4 with works in 5 to 8, the second in row 9 with a work in 10, totals in 11 to 15.
TEST_F(WageReportTest, ByTimeNormsTotalsTheThreeKindsByTheirExactNames) {
  SetParTotal(32, QStringLiteral("1"));
  ReportTitle = QStringLiteral("Зарплата ( c 01.03.2026 по 31.03.2026)");
  normsGrid();
  build(19);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(caption(page(1), u"lbReport", 2), ReportTitle);
  EXPECT_EQ(caption(page(1), u"lbReportF", 2), QStringLiteral("Время"));
  EXPECT_EQ(shown(u"lbGroup1"), (QStringList{"Иванов", "Петров"}));
  EXPECT_EQ(shown(u"lbGroup5"), (QStringList{"5 ч 00 мин", "1 ч 20 мин"}));
  // The numbers restart with each worker; the totals are unnumbered.
  EXPECT_EQ(shown(u"lbData1"), (QStringList{"1", "2", "3", "4", "1"}));
  // "Заправка " with its trailing blank counts nowhere.
  EXPECT_EQ(shown(u"lbData2").mid(5), (QStringList{"ИТОГО: Заправка", "Рециклинг", "Производство",
                                                   "Рециклинг + Производство", "Рециклинг + Производство + Заправка"}));
  // Refills are 3 + 4 = 7, recycling 2, production 1, so the sums are 2 + 1 = 3 and 3 + 7 = 10.
  // Were the five works of the kind with the trailing blank counted as refills, the first and last
  // numbers would be 12 and 15.
  EXPECT_EQ(shown(u"lbData4").mid(5), (QStringList{"7", "2", "1", "3", "10"}));
  expectGolden(1, QStringLiteral("wage19_norms"));
  EXPECT_TRUE(pdfTexts().join(u' ').contains(QStringLiteral("Рециклинг + Производство + Заправка")));

  const QJsonObject s = sheet();
  EXPECT_EQ(at(s, "B1"), ReportTitle);
  EXPECT_EQ(at(s, "G3"), QStringLiteral("Время"));
  EXPECT_EQ(at(s, "B4"), QStringLiteral("Иванов"));
  EXPECT_EQ(typeAt(s, "D4"), QStringLiteral("n"));
  EXPECT_EQ(at(s, "A5"), QStringLiteral("1"));
  EXPECT_EQ(typeAt(s, "D5"), QStringLiteral("n"));
  EXPECT_EQ(at(s, "A10"), QStringLiteral("1"));
  // Works are folded under their worker: row 5 has outline level 1 and starts hidden. The worker's
  // row stands above its works, which is why summaryBelow has to be false further down; otherwise
  // the fold button would sit beside the wrong row.
  const QJsonObject rows = s.value(QStringLiteral("rows")).toObject();
  EXPECT_EQ(rows.value(QStringLiteral("5")).toObject().value(QStringLiteral("level")).toInt(), 1);
  EXPECT_TRUE(rows.value(QStringLiteral("5")).toObject().value(QStringLiteral("hidden")).toBool());
  // The sheet keeps the caption's trailing blank, while shown() trims it, so the same label is
  // expected in two spellings in this test.
  EXPECT_EQ(at(s, "A11"), QStringLiteral("ИТОГО: Заправка "));
  EXPECT_EQ(at(s, "C11"), QStringLiteral("7"));
  EXPECT_EQ(at(s, "C15"), QStringLiteral("10"));
  EXPECT_FALSE(s.value(QStringLiteral("summaryBelow")).toBool());
}

TEST_F(WageReportTest, OtherKindsOnlyGiveNoTotals) {
  SetParTotal(32, QStringLiteral("1"));
  wage.worker("Иванов", "2", "200", "0 ч 40 мин");
  wage.work({"HP 12A", "Ремонт", "2", "100", "200", "0 ч 40 мин"});
  build(19);
  // The totals' labels share this column with the works' models, so a single entry proves that no
  // total row was printed.
  EXPECT_EQ(shown(u"lbData2"), QStringList{QStringLiteral("HP 12A")});
  // contains() on a list compares whole texts. The trailing blank must stay, because the sheet
  // writes the label with it and a search without it would succeed even if the total were there.
  EXPECT_FALSE(sheetTexts(sheet()).contains(QStringLiteral("ИТОГО: Заправка ")));
}

// Walks over the pages keeping the index of the worker a page ended with. The next page must open
// with that same worker, repeated because the works go on, or with the following one. A page whose
// first works had no worker row above them would break the order here.
TEST_F(WageReportTest, EveryPageStartsWithItsCurrentWorkerAndNoWorkerStandsTwice) {
  SetParTotal(32, QStringLiteral("1"));
  threeWorkersOverPages();
  build(19);
  ASSERT_GE(pageCount(), 3);
  const QStringList order{"Алексеев", "Борисов", "Васильев"};
  int last = 0;
  for (int n = 1; n <= pageCount(); ++n) {
    QStringList workers = column(n, u"lbGroup1");
    for (QString& w : workers) w = w.trimmed();
    workers.removeAll(QString());
    ASSERT_FALSE(workers.isEmpty()) << n;
    // The page's first row is the worker it goes on with, or the next one.
    const int first = static_cast<int>(order.indexOf(workers.first()));
    EXPECT_TRUE(first == last || first == last + 1) << n;
    // removeDuplicates() returns how many entries it dropped, so 0 means that no name stands twice
    // on the page. It keeps first occurrences, so last() below is still usable.
    EXPECT_EQ(workers.removeDuplicates(), 0) << n;
    last = static_cast<int>(order.indexOf(workers.last()));
  }
  EXPECT_EQ(last, 2);
  // Numbering survives the page break: 45 is reached once for each of the three workers. If the
  // count restarted with a repeated worker row, no worker split over two pages would get there.
  EXPECT_EQ(shown(u"lbData1").count(QStringLiteral("45")), 3);
}

// Five years of a report run past 32,767 pages: a group row laid out there is filled
// where it stands, as on page 2 (the wage's worker rows, the order's clients).
TEST_F(WageReportTest, GroupRowsPastPage32767AreFilledAsOnAnyPage) {
  SetParTotal(32, QStringLiteral("1"));
  threeWorkersOverPages();
  build(19);
  // The ordinary run is the reference for the second one. The check after it makes sure that a
  // worker from the middle of the list is in it, so that two empty lists cannot pass as equal.
  const QStringList groups = shown(u"lbGroup1");
  ASSERT_TRUE(groups.contains(QStringLiteral("Борисов")));
  // Copied by value, because registering under the same name below may replace the entry this
  // pointer leads to, and the wrapper still needs the old build function.
  const printing::ReportBuilder builder = *printing::findBuilder(QStringLiteral("PrintWage"));
  printing::registerBuilder(QStringLiteral("PrintWage"), {[builder](print::ReportLayout& L, bool blExcel) {
                                                            // As if 32,766 pages were laid out before.
                                                            L.iPageCount = L.iPageNumber = 32767;
                                                            // The real builder runs with the page counter
                                                            // already moved on. The first page laid out thus
                                                            // counts as 32,767 and the second as 32,768, the
                                                            // first number that does not fit a signed 16-bit
                                                            // integer. Refill and newSheet are passed on
                                                            // unchanged.
                                                            builder.build(L, blExcel);
                                                          },
                                                          builder.refill, builder.newSheet});
  build(19);
  EXPECT_EQ(shown(u"lbGroup1"), groups);
  // page() still counts from 1, but the footer shows the moved counter. The 15 characters are the
  // word, a blank, five digits and the blank after them, which proves that the number ends there;
  // the rest of the footer is not compared.
  EXPECT_EQ(caption(page(2), u"lbFooterF", 1).left(15), QStringLiteral("Страница 32768 "));
}

// The two outputs have different origins here. The page prints the window's grid, one summed row,
// while the sheet is read from the database for the window's period and worker and splits the same
// three works by client.
TEST_F(WageReportTest, ByPercentPrintsAccruedAndExportsTheFlatSheetOfTheWindowsWorks) {
  SetParTotal(32, QStringLiteral("2"));
  // The percentage: a sum of 25 gives 2.5 accrued, and the grid's 37,5 gives 3,75.
  SetParTotal(33, QStringLiteral("10"));
  SetParTotal(34, QStringLiteral("1"));
  ReportTitle = QStringLiteral("Зарплата процент");
  // Dates between # signs are month first, so 04/01/2026 is 1 April. Worker 11 keeps three works:
  // two on card 7, whose client has a name, and one on card 8, which has no client.
  run({"INSERT INTO Workers (Id, Name) VALUES (11, 'Иванов')", "INSERT INTO Workers (Id, Name) VALUES (12, 'Петров')",
       "INSERT INTO Clients (ID, Name) VALUES (25, 'Ромашка')", "INSERT INTO CartModels (Id, Name) VALUES (1, 'HP 12A')",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
       "INSERT INTO TovarsSpec (Id, Id_type, Price) VALUES (1, 1, 12.5)",
       "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (7, 1, 25, 'TST1')",
       "INSERT INTO CartCards (ID, Model, BarCode) VALUES (8, 1, 'TST2')",
       // The last second of the period's last day counts; a defect and a day after do not.
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker, FirstDate) VALUES (7, 1, 11, #03/31/2026 23:59:59#)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker, FirstDate) VALUES (7, 1, 11, #03/05/2026#)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker, FirstDate) VALUES (8, 1, 11, #03/05/2026#)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker, FirstDate, DefectReason) VALUES (7, 1, 11, #03/06/2026#, 2)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker, FirstDate) VALUES (7, 1, 11, #04/01/2026#)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker, FirstDate) VALUES (7, 1, 12, #03/07/2026#)"});
  wage.worker("Иванов", "3", "37,5", "3,75");
  wage.work({"HP 12A", "Заправка", "3", "12,5", "37,5", "3,75"});
  wage.workerId = 11;  // the window's worker filter
  build(19);
  EXPECT_EQ(caption(page(1), u"lbReportF", 2), QStringLiteral("Насчитано"));
  EXPECT_EQ(shown(u"lbData2"), QStringList{QStringLiteral("HP 12A")});
  const QJsonObject s = sheet();
  EXPECT_EQ(at(s, "B1"), ReportTitle);
  EXPECT_EQ(at(s, "I2"), QStringLiteral("Насчитано"));
  // A client's line first (Null client names sort first), each line with its count.
  EXPECT_EQ((QStringList{at(s, "A3"), at(s, "B3"), at(s, "C3"), at(s, "F3"), at(s, "H3")}),
            (QStringList{"1", "Иванов", "", "1", "12.5"}));
  // Card 7's two works make one line: 2 x 12.5 = 25, and 10 percent of it is 2.5. Together with
  // the line above it comes to the 3 works and 37,5 of the window's row.
  EXPECT_EQ((QStringList{at(s, "C4"), at(s, "D4"), at(s, "E4"), at(s, "F4"), at(s, "G4"), at(s, "H4"), at(s, "I4")}),
            (QStringList{"Ромашка", "HP 12A", "Заправка", "2", "12.5", "25", "2.5"}));
  // No third line follows: the work of worker 12 lies within the period and has no defect, so only
  // the worker filter keeps it out.
  EXPECT_EQ(at(s, "A5"), QString());
}

// Service works are listed by recorded work rather than by kind, hence the other cell layout and
// the worker row without a time.
TEST_F(WageReportTest, ServiceWagePrintsFourWorkerCells) {
  wage.worker("Сидоров", "2", "500");
  wage.work({"Xerox 3010", "SN-1", "Замена узла", "2", "250", "500"}, true);
  build(28);
  EXPECT_EQ(shown(u"lbGroup1"), QStringList{QStringLiteral("Сидоров")});
  EXPECT_EQ(shown(u"lbGroup4"), QStringList{QStringLiteral("500")});
  EXPECT_EQ(shown(u"lbData4"), QStringList{QStringLiteral("Замена узла")});
  const QJsonObject s = sheet();
  EXPECT_EQ(at(s, "D3"), QStringLiteral("Работа"));
  EXPECT_EQ(at(s, "B4"), QStringLiteral("Сидоров"));
  // On this report the worker row's G cell goes out as text, unlike D4 of the norms report, which
  // is a number.
  EXPECT_EQ(typeAt(s, "G4"), QStringLiteral("s"));
}

// ---- Rating and forecast.

TEST_F(ListReportTest, ApparatusRatingPrintsOnItsOwnTemplateAndItsSheetHasNoTitle) {
  // The rating kind picks the template at build time: 2 gives the apparatus page, 1 the cartridge
  // page. It has to be set before build(), and this test switches it between its two builds.
  RatingKind = 2;
  ReportTitle = QStringLiteral("Рейтинг работ за март");
  rating.rows = {{"Xerox", "МФУ", "3010", "7", ""}, {"HP", "Принтер", "1020", "3", ""}};
  build(15);
  EXPECT_EQ(page(1).templateName(), QStringLiteral("rptRaitingApp"));
  EXPECT_EQ(caption(page(1), u"lbReport", 2), ReportTitle);
  EXPECT_EQ(shown(u"lbData1"), (QStringList{"1", "2"}));
  EXPECT_EQ(shown(u"lbData3"), (QStringList{"МФУ", "Принтер"}));
  EXPECT_EQ(shown(u"lbData5"), (QStringList{"7", "3"}));
  const QJsonObject s = sheet();
  // The title is set and printed on the page, but the sheet gets none. Data start in row 2, which
  // puts the second row's HP in B3.
  EXPECT_EQ(at(s, "B1"), QString());
  EXPECT_EQ(at(s, "B3"), QStringLiteral("HP"));
  EXPECT_EQ(typeAt(s, "E2"), QStringLiteral("s"));
  // Of the cartridges' rating only the third cell goes as a number: a model made of
  // digits; the count stays text.
  RatingKind = 1;
  rating.rows = {{"HP", "", "1020", "7", "Заправка"}};
  build(15);
  EXPECT_EQ(page(1).templateName(), QStringLiteral("rptRaiting"));
  const QJsonObject cartridges = sheet();
  EXPECT_EQ(typeAt(cartridges, "C2"), QStringLiteral("n"));
  EXPECT_EQ(typeAt(cartridges, "D2"), QStringLiteral("s"));
}

// 70 rows need two pages. The title has to be filled on the second page as well, and the numbering
// must run on to 70 instead of starting again.
TEST_F(ListReportTest, ForecastRunsOverPagesWithItsTitleOnEach) {
  ReportTitle = QStringLiteral("Прогноз работ на апрель");
  for (int i = 0; i < 70; ++i)
    forecast.rows.push_back({QStringLiteral("TST%1").arg(i), "12.04.2026", "HP 12A", "Ромашка"});
  build(16);
  ASSERT_EQ(pageCount(), 2);
  EXPECT_EQ(caption(page(2), u"lbReport", 2), ReportTitle);
  // The template's column numbers do not follow the order of the row's fields: lbData5 shows the
  // date, which is the second value pushed above.
  EXPECT_EQ(column(1, u"lbData5").first().trimmed(), QStringLiteral("12.04.2026"));
  EXPECT_EQ(shown(u"lbData1").last(), QStringLiteral("70"));
}

// ---- Order for payment.

class OrderForPayTest : public ListReportTest {
 protected:
  void SetUp() override {
    ListReportTest::SetUp();
    // The norm gives a refill 15 minutes and recycling 40, the latter stored as text. Model 2 has
    // no norm. Clients 25 and 26 are different records with the same name, contact and fax, so the
    // report has to join them by those texts and not by ID.
    run({"INSERT INTO CartNorm (Id, TimeZap, TimeRec) VALUES (1, 15, '40')",
         "INSERT INTO CartModels (Id, Name, Norm) VALUES (1, 'HP 12A', 1)",
         "INSERT INTO CartModels (Id, Name, Norm) VALUES (2, 'Canon 725', 0)",
         "INSERT INTO Clients (ID, Name, ContPerson, Fax) VALUES (25, 'Ромашка', 'Иванов', '111')",
         "INSERT INTO Clients (ID, Name, ContPerson, Fax) VALUES (26, 'Ромашка', 'Иванов', '111')",
         "INSERT INTO Clients (ID, Name, ContPerson, Fax) VALUES (27, 'Лютик', 'Петров', '222')",
         "INSERT INTO CartCards (ID, Model, Client) VALUES (7, 1, 25)",
         "INSERT INTO CartCards (ID, Model, Client) VALUES (8, 1, 26)",
         "INSERT INTO CartCards (ID, Model, Client) VALUES (9, 2, 27)",
         "INSERT INTO CartCards (ID, Model, Client) VALUES (10, 1, 27)"});
    work(7, "03/02/2026", "Заправка");
    work(7, "03/02/2026", "Заправка");
    work(8, "03/31/2026 23:59:59", "Рециклинг");
    work(9, "03/03/2026", "Заправка");      // no norm: 0 minutes
    work(10, "03/03/2026", "Замена вала");  // another recommendation: counted, 0 minutes
    work(10, "03/03/2026", "Замена вала");
    work(10, "04/01/2026", "Заправка");     // after the period
    work(10, "03/04/2026", "");             // no recommendation
  }
  // Adds one work to a card, with the date written month first. The date and the advice go into
  // one arg() call, which fills both places in a single pass, so a percent sign in one of them
  // cannot be taken for a placeholder. The advice is Cyrillic and needs fromUtf8().
  static void work(int card, const char* date, const char* advice) {
    run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Advice) VALUES (%1, #%2#, '%3')")
             .arg(card)
             .arg(QLatin1String(date), QString::fromUtf8(advice))});
  }
};

// Two refills on card 7 are 30 minutes and one recycling on card 8 is 40, which gives the joined
// client 3 works and 1 h 10 min. The other client also has 3 works, but no minutes: its refill is
// on a model without a norm and the shaft replacements have no time of their own.
TEST_F(OrderForPayTest, ClientsEqualInNameContactAndFaxRunTogetherWithTheirMinutes) {
  build(20);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("промежуток с 01.03.2026 по  31.03.2026"));
  EXPECT_EQ(shown(u"lbGroup1"), (QStringList{"Лютик отв: Петров факс: 222", "Ромашка отв: Иванов факс: 111",
                                             "ИТОГО: ЗАПРАВКА  - 0 ч 30 мин   РЕЦИКЛИНГ  - 0 ч 40 мин   ВСЕГО  - 1 ч 10 мин"}));
  EXPECT_EQ(shown(u"lbGroup2"), (QStringList{"3", "3"}));
  EXPECT_EQ(shown(u"lbGroup3"), (QStringList{"0 ч 00 мин", "1 ч 10 мин"}));
  // Six works become four lines, since works with equal advice for a client are put together: two
  // shaft replacements in one line, two refills in another. The line numbers restart with each
  // client.
  EXPECT_EQ(shown(u"lbData4"), (QStringList{"Замена вала", "Заправка", "Заправка", "Рециклинг"}));
  EXPECT_EQ(shown(u"lbData6"), (QStringList{"0 ч 00 мин", "0 ч 00 мин", "0 ч 30 мин", "0 ч 40 мин"}));
  EXPECT_EQ(shown(u"lbData1"), (QStringList{"1", "2", "1", "2"}));
  expectGolden(1, QStringLiteral("order20"));

  const QJsonObject s = sheet();
  EXPECT_EQ(at(s, "B1"), QStringLiteral("Основание для формирования счета"));
  EXPECT_EQ(at(s, "B6"), QStringLiteral("Лютик отв: Петров факс: 222"));
  EXPECT_EQ(at(s, "E6"), QStringLiteral("3"));
  EXPECT_EQ(at(s, "F9"), QStringLiteral("1 ч 10 мин"));
  EXPECT_FALSE(sheetTexts(s).join(u' ').contains(QStringLiteral("ИТОГО")));
}

TEST_F(OrderForPayTest, TheClientFilterAndAnEmptyPeriod) {
  mainWindow.client = 27;
  build(20);
  EXPECT_EQ(shown(u"lbGroup1"), QStringList{QStringLiteral("Лютик отв: Петров факс: 222")});
  // The filter is lifted again so that the empty result below comes from the period alone.
  mainWindow.client = 0;
  mainWindow.begin = mainWindow.end = vb::Date::fromParts(2026, 5, 1);
  build(20);
  // The template's empty first row, no client row filled.
  EXPECT_EQ(shown(u"lbGroup1"), QStringList{QString()});
  EXPECT_EQ(shown(u"lbData1"), QStringList{QString()});
  // Row 6 is where the first client stands in a filled sheet.
  EXPECT_EQ(at(sheet(), "A6"), QString());
}

// Checks that reading a long period in several statements changes nothing: the pieces' rows,
// appended in the order given, must equal the rows of the single statement, order included. The
// query part tries 2 periods, 4 client filters and 4 cuts, and the printout is then built over the
// same two years.
TEST_F(OrderForPayTest, ALongPeriodReadInPiecesGivesTheStatementsRowsInItsOrder) {
  // Two years: a client without a name, one whose works are all before the period, works
  // on the period's first moment and last second and just outside it.
  run({"INSERT INTO Clients (ID, Name, ContPerson) VALUES (28, Null, 'Сидоров')",
       "INSERT INTO Clients (ID, Name) VALUES (29, 'Астра')", "INSERT INTO Clients (ID, Name) VALUES (30, 'Яблоко')",
       "INSERT INTO CartCards (ID, Model, Client) VALUES (11, 2, 28)",
       "INSERT INTO CartCards (ID, Model, Client) VALUES (12, 1, 29)",
       "INSERT INTO CartCards (ID, Model, Client) VALUES (13, 1, 30)"});
  work(11, "06/01/2025", "Заправка");
  work(12, "12/31/2024 23:59:59", "Заправка");
  work(13, "01/01/2025", "Рециклинг");
  work(13, "01/01/2025", "Рециклинг");
  work(13, "12/31/2026 23:59:59", "Заправка");
  work(13, "01/01/2027", "Заправка");
  work(7, "01/01/2025", "Заправка");
  const vb::Date from = vb::Date::fromParts(2025, 1, 1), to = vb::Date::fromParts(2026, 12, 31);
  // Two years read through the table, and 32 days read along the date's index.
  const vb::Date shortTo = vb::Date::fromParts(2025, 2, 1);
  for (const vb::Date until : {to, shortTo})
    for (const std::int32_t client : {0, 25, 28, 29}) {
      const reports::ReportQuery whole = reports::orderForPayQuery(from, until, client);
      const QStringList rows = testsupport::mainRows(whole.sql, whole.params);
      // Every way of cutting the names: the first piece of one name, of the two equal ones, of all.
      for (const int first : {1, 2, 3, 10}) {
        const std::vector<reports::ReportQuery> pieces = reports::orderForPayPieces(from, until, client, first);
        // Three pieces are expected whatever the filter, even for one client or for a first piece
        // larger than the number of names. Pieces without rows simply add nothing.
        ASSERT_EQ(pieces.size(), 3u);
        QStringList read;
        for (const reports::ReportQuery& q : pieces) read += testsupport::mainRows(q.sql, q.params);
        EXPECT_EQ(read, rows) << "client " << client << ", first " << first << ", to " << until.serial();
      }
      // Over the two years client 29 alone has no rows, as its one work falls on the last second
      // of 2024. The condition keeps the comparison above from passing on empty lists. The short
      // period is left out, because client 28's work of June 2025 lies after it.
      if (until == to) {
        EXPECT_EQ(rows.isEmpty(), client == 29) << client;
      }
    }
  // A month is the one statement as it was.
  const std::vector<reports::ReportQuery> month = reports::orderForPayPieces(mainWindow.begin, mainWindow.end, 0);
  // March has 31 days and is read in one go, while the 32 days above are already cut.
  ASSERT_EQ(month.size(), 1u);
  EXPECT_EQ(month[0].sql, reports::orderForPayQuery(mainWindow.begin, mainWindow.end, 0).sql);

  // The printout runs on over the pieces: the client without a name first, the two of one
  // name together.
  mainWindow.begin = from;
  mainWindow.end = to;
  build(20);
  // Refills: one for the second client, three for the third, one for the last, 5 x 15 = 75
  // minutes. Recycling: one and two, 3 x 40 = 120 minutes. Together they make 195 minutes, or 3 h
  // 15 min. The nameless client's refill is on the model without a norm and adds nothing.
  EXPECT_EQ(shown(u"lbGroup1"), (QStringList{"отв: Сидоров факс:", "Лютик отв: Петров факс: 222",
                                             "Ромашка отв: Иванов факс: 111", "Яблоко отв:  факс:",
                                             "ИТОГО: ЗАПРАВКА  - 1 ч 15 мин   РЕЦИКЛИНГ  - 2 ч 00 мин   ВСЕГО  - 3 ч 15 мин"}));
  // The refill of 1 April 2026, outside the period in the March tests, now counts and gives the
  // second client 4 works. The work without advice still stays out, and so does the one on the
  // first day of 2027.
  EXPECT_EQ(shown(u"lbGroup2"), (QStringList{"1", "4", "4", "3"}));
}

// ---- Acts and the client's cartridges.

class ActReportTest : public ListReportTest {
 protected:
  // One act, ID 5, shared by the act tests. Its number 17, its date and the organisation's prefix
  // make up the end of the printed title; the tests add the cartridges themselves.
  void SetUp() override {
    ListReportTest::SetUp();
    run({"INSERT INTO Clients (ID, Name) VALUES (25, 'Ромашка')",
         "INSERT INTO AccountOrg (Id, Name, Prefix) VALUES (3, 'Картридж-Сервис', 'КС')",
         "INSERT INTO CartModels (Id, Name) VALUES (1, 'HP 12A')",
         "INSERT INTO TovarsSpec (Id, Id_type) VALUES (1, 1)",
         "INSERT INTO VcartT (Id, [Date], Id_client, Id_organ, [Number], Type) VALUES (5, #03/10/2026#, 25, 3, '17', 14)"});
  }
  // IDs are given by the caller, because the works and the act's lines refer to them. Eternal is
  // the mark by which the client's list recognises the exchange fund.
  void card(int id, const char* barCode, bool eternal = false) {
    run({QStringLiteral("INSERT INTO CartCards (ID, Model, Client, BarCode, Eternal) VALUES (%1, 1, 25, '%2', %3)")
             .arg(id)
             .arg(QLatin1String(barCode), eternal ? QStringLiteral("True") : QStringLiteral("False"))});
  }
};

TEST_F(ActReportTest, AnActWithoutTakenCartridgesStartsWithItsDefectsAndSigns) {
  card(7, "TST7");
  card(8, "TST8");
  card(9, "TST9");
  // The act's lines point to works, not to cards: 70 leads to card 7 through CartCardsTable. A 0
  // means that nothing was taken in on that line. Work 70 carries a defect reason, so its
  // cartridge goes under the defects, and no group of taken cartridges is printed.
  run({"INSERT INTO CartCardsTable (Id, Id_main, DefectReason) VALUES (70, 7, 2)",
       "INSERT INTO CartCardsTable (Id, Id_main) VALUES (80, 8)",
       "INSERT INTO CartCardsTable (Id, Id_main) VALUES (90, 9)",
       "INSERT INTO Vcart (Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (5, 1, 70, 80)",
       "INSERT INTO Vcart (Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (5, 1, 0, 90)"});
  build(41, 5);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(caption(page(1), u"lbReport", 2).endsWith(QStringLiteral(" картриджей КС 17 от 10.03.2026")))
      << caption(page(1), u"lbReport", 2).toStdString();
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QStringLiteral("Ромашка"));
  EXPECT_EQ(shown(u"lbGroup1"), (QStringList{"Брак", "Выданные картриджи"}));
  EXPECT_EQ(shown(u"lbData2"), (QStringList{"TST7", "TST8", "TST9"}));
  EXPECT_EQ(shown(u"lbData1"), (QStringList{"1", "1", "2"}));
  EXPECT_TRUE(page(1)(u"frSign").Visible());
  expectGolden(1, QStringLiteral("act41"));
  // The act exists as a printout alone: its sheet must come out without a single cell.
  EXPECT_TRUE(sheet().value(QStringLiteral("cells")).toObject().isEmpty());
}

TEST_F(ActReportTest, ATakenCartridgeWithoutADefectReasonIsTakenAndTheSignaturesMovePastTheFooter) {
  for (int i = 0; i < 46; ++i) {
    // Card and work share the same number here, which keeps the lines below short. The temporary
    // UTF-8 buffer lives until the call has returned, so the pointer passed to card() is valid
    // throughout.
    card(100 + i, QStringLiteral("TST%1").arg(100 + i).toUtf8().constData());
    run({QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main) VALUES (%1, %1)").arg(100 + i),
         QStringLiteral("INSERT INTO Vcart (Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (5, 1, %1, 0)").arg(100 + i)});
  }
  build(41, 5);
  EXPECT_EQ(shown(u"lbGroup1").first(), QStringLiteral("Принятые картриджи"));
  // 46 cartridges and 46 numbers: nothing is lost or repeated at a page break.
  EXPECT_EQ(shown(u"lbData1").size(), 46);
  print::Page& last = page(pageCount());
  ASSERT_TRUE(last(u"frSign").Visible());
  // The signature frame is as much a part of the last page as the rows. Its lower edge must not
  // pass the footer's top, so when the rows leave too little room the frame has to go on to a
  // further page, which then needs its heading filled too.
  EXPECT_LE(last(u"frSign").Top() + last(u"frSign").Height(), last(u"fmFooter").Top());
  EXPECT_EQ(caption(last, u"lbReport", 3), QStringLiteral("Ромашка"));
}

TEST_F(ActReportTest, TheClientsCartridgesAreTheFinishedExchangeFundOnesEachWithABox) {
  card(7, "TST7", true);   // finished, with a specification
  card(8, "TST8", true);   // latest work not finished
  card(9, "TST9", true);   // latest work without a specification
  card(10, "TST10");       // not of the exchange fund
  card(11, "TST11", true);  // finished
  // Card 8 has a finished work 80 and a later work 81 without a LastDate; the later one decides,
  // so the card is left out. Card 9's work is finished, but its Spec is 0, which counts as no
  // specification.
  run({"INSERT INTO CartCardsTable (Id, Id_main, Spec, LastDate) VALUES (70, 7, 1, #03/01/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, LastDate) VALUES (80, 8, 1, #03/01/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec) VALUES (81, 8, 1)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, LastDate) VALUES (90, 9, 0, #03/01/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, LastDate) VALUES (100, 10, 1, #03/01/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, LastDate) VALUES (110, 11, 1, #03/02/2026#)"});
  build(42, 5, 25);
  QStringList listed = shown(u"lbData2");
  // Sorted before comparing, so the test fixes which cards are listed and not in what order.
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"TST11", "TST7"}));
  EXPECT_EQ(page(1).Count(u"chRec"), 2);
  EXPECT_TRUE(page(1)(u"frSign").Visible());
}

TEST_F(ListReportTest, TheClientsCardsPrintInTheCardsOrder) {
  ReportTitle = QStringLiteral("Картриджи Ромашка");
  // The rows are out of order both by bar code and by date, so a builder that sorted them itself
  // would be noticed.
  cards.rows = {{"TST9", "05.03.2026", "HP 12A", "3"}, {"TST1", "01.03.2026", "Canon 725", "0"}};
  build(46);
  EXPECT_EQ(caption(page(1), u"lbHeader"), ReportTitle);
  EXPECT_EQ(shown(u"lbData2"), (QStringList{"TST9", "TST1"}));
  EXPECT_EQ(shown(u"lbData5"), (QStringList{"3", "0"}));
  const QJsonObject s = sheet();
  EXPECT_EQ(at(s, "B1"), ReportTitle);
  EXPECT_EQ(at(s, "B3"), QStringLiteral("Штрих - код"));
  EXPECT_EQ(at(s, "B4"), QStringLiteral("TST9"));
  EXPECT_EQ(typeAt(s, "E4"), QStringLiteral("s"));
  EXPECT_EQ(at(s, "A5"), QStringLiteral("2"));
}

// ---- The works detail.

class WorksDetailTest : public ListReportTest {
 protected:
  void SetUp() override {
    ListReportTest::SetUp();
    // Work 70 uses goods through WHOutput and WHInput (20 and 5.5) and a booked service (100),
    // together 125.5. Work 80 books the service twice for 200. Its goods line has another Type
    // than the lines that count, and work 81 falls on the day after the period.
    run({"INSERT INTO Clients (ID, Name) VALUES (25, 'Ромашка')", "INSERT INTO Clients (ID, Name) VALUES (26, 'Лютик')",
         "INSERT INTO CartModels (Id, Name) VALUES (1, 'HP 12A')",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_type) VALUES (1, 1)", "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (1, 'Тонер', 1)",
         "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (2, 'Чип', 1)",
         "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (3, 'Заправка картриджа', 1)",
         "INSERT INTO WHInput (Id, Id_Tovar) VALUES (1, 1)", "INSERT INTO WHInput (Id, Id_Tovar) VALUES (2, 2)",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (7, 1, 25, 'TST7')",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (8, 1, 26, 'TST8')",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, WorkDate) VALUES (70, 7, 1, #03/31/2026 23:59:59#)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, WorkDate) VALUES (80, 8, 1, #03/10/2026#)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, WorkDate) VALUES (81, 8, 1, #04/01/2026#)",
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, PriceOut) VALUES (70, 1, 2, 1, 20)",
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, PriceOut) VALUES (70, 2, 2, 1, 5.5)",
         "INSERT INTO WorkOutput (Id_main, Id_Tovar, QTY, PriceOut) VALUES (70, 3, 1, 100)",
         // Goods written off under another type, and the work of the day after.
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, PriceOut) VALUES (80, 1, 1, 1, 20)",
         "INSERT INTO WorkOutput (Id_main, Id_Tovar, QTY, PriceOut) VALUES (80, 3, 2, 100)",
         "INSERT INTO WorkOutput (Id_main, Id_Tovar, QTY, PriceOut) VALUES (81, 3, 1, 100)"});
  }
};

TEST_F(WorksDetailTest, AWorkOfTwoGoodsAndAWorkGivesThreeLinesOneNumbered) {
  mainWindow.clientText = QStringLiteral("Все");
  build(58);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(caption(page(1), u"lbHeader", 0), QStringLiteral("01.03.2026"));
  EXPECT_EQ(caption(page(1), u"lbHeader", 2), QStringLiteral("Все"));
  // Work 80 of 10 March comes before work 70 of the 31st although its client's name and card
  // differ; within work 70 the lines go by name. A work's number and bar code are printed on its
  // first line alone, hence the empty texts below.
  EXPECT_EQ(shown(u"lbData6"), (QStringList{"Заправка картриджа", "Заправка картриджа", "Тонер", "Чип"}));
  EXPECT_EQ(shown(u"lbData1"), (QStringList{"1", "2", "", ""}));
  EXPECT_EQ(shown(u"lbData3"), (QStringList{"TST8", "TST7", "", ""}));
  EXPECT_EQ(shown(u"lbData9").last(), QStringLiteral("ИТОГО"));
  // 200 + 125.5 = 325.5, with a decimal comma on paper.
  EXPECT_EQ(shown(u"lbData10").last(), QStringLiteral("325,5"));
  expectGolden(1, QStringLiteral("detail58"));

  const QJsonObject s = sheet();
  EXPECT_EQ(at(s, "B1"), QStringLiteral("Детализация работ, выполненных над картриджами с 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(at(s, "B3"), QStringLiteral("Контрагент: Все"));
  EXPECT_EQ(at(s, "A6"), QStringLiteral("1"));
  EXPECT_EQ(typeAt(s, "J6"), QStringLiteral("n"));
  // The four lines take rows 6 to 9, so the last of them is in row 9. The total is printed but not
  // exported.
  EXPECT_EQ(at(s, "F9"), QStringLiteral("Чип"));
  EXPECT_FALSE(sheetTexts(s).contains(QStringLiteral("ИТОГО")));
}

// A long period is read as its first month and the rest; these works sit on the months'
// edges.
class LongWorksDetailTest : public WorksDetailTest {
 protected:
  void SetUp() override {
    WorksDetailTest::SetUp();
    // From October 2024 to July 2026, July 2025 without works: on each month's first
    // midnight, its middle and its last second, the two clients' cards in turn. Each
    // work writes off the toner at two prices (two lines equal in the order's keys); every
    // other one books the toner at its first price too, a line equal to the goods' one.
    int id = 1000;
    // 22 months, one of them skipped, with three works each make 63 works with the IDs 1001 to
    // 1063. The skipped month does not use up IDs.
    for (vb::Date month = vb::Date::fromParts(2024, 10, 1); month.serial() <= vb::Date::fromParts(2026, 7, 1).serial();
         month = month.addMonths(1)) {
      if (month.year() == 2025 && month.month() == 7) continue;
      // Midnight of the 1st, noon of the 15th, and one second before the next month. The last of
      // these and the first of the following month are neighbours one second apart, where a wrong
      // cut would lose a work or read it twice.
      for (const vb::Date at : {month, month.addDays(14).addSeconds(12 * 3600), month.addMonths(1).addSeconds(-1)}) {
        ++id;
        run({QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main, Spec, WorkDate) VALUES (%1, %2, 1, #%3#)")
                 .arg(id)
                 .arg(id % 2 == 0 ? 7 : 8)
                 .arg(QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", at.month(), at.day(), at.year(), at.hour(),
                                        at.minute(), at.second())),
             QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, PriceOut) VALUES (%1, 1, 2, 1, 20)").arg(id),
             QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, PriceOut) VALUES (%1, 1, 2, 2, 25)").arg(id),
             QStringLiteral("INSERT INTO WorkOutput (Id_main, Id_Tovar, QTY, PriceOut) VALUES (%1, 3, 1, 100)").arg(id)});
        // IDs 1002, 1005 and so on up to 1062 get a fourth line, which has the same goods and
        // price as their first.
        if (id % 3 == 0)
          run({QStringLiteral("INSERT INTO WorkOutput (Id_main, Id_Tovar, QTY, PriceOut) VALUES (%1, 1, 1, 20)").arg(id)});
      }
    }
  }
};

// Runs both ways of reading over periods chosen for where the cut can fall, and compares the rows
// including their order. Lines with equal sort keys are in the data too, so a tie resolved
// differently in the two ways would show up as a difference.
TEST_F(LongWorksDetailTest, TheFirstMonthAndTheRestGiveTheRowsOfThePeriodsOneStatementInItsOrder) {
  struct Case {
    const char* name;
    vb::Date begin, end;
    std::int32_t client;
  };
  const vb::Date midNovember = vb::Date::fromParts(2024, 11, 15), midJune = vb::Date::fromParts(2026, 6, 10);
  for (const Case& c :
       {Case{"mid-month to mid-month", midNovember, midJune, 0}, Case{"one client", midNovember, midJune, 26},
        // Cut between a month's last second and the next one's midnight.
        Case{"whole months", vb::Date::fromParts(2025, 1, 1), vb::Date::fromParts(2026, 5, 31), 0},
        Case{"into an empty month", vb::Date::fromParts(2025, 5, 31), vb::Date::fromParts(2025, 8, 31), 26},
        // The last day counts whole from the end's own moment, into the next day.
        Case{"an end with a time", vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2026, 2, 28, 12, 0, 0), 0},
        Case{"32 days", vb::Date::fromParts(2025, 8, 31), vb::Date::fromParts(2025, 10, 1), 26}}) {
    const reports::ReportQuery whole = reports::worksDetailQuery(c.begin, c.end, c.client);
    const std::vector<reports::ReportQuery> pieces = reports::worksDetailPieces(c.begin, c.end, c.client);
    ASSERT_EQ(pieces.size(), 2u) << c.name;
    EXPECT_FALSE(pieces[0].sql.contains(QLatin1String("+CartCardsTable"))) << c.name;  // along the date's index
    QStringList read;
    for (const reports::ReportQuery& q : pieces) read += rows(q.sql, q.params);
    const QStringList expected = rows(whole.sql, whole.params);
    EXPECT_EQ(read, expected) << c.name;
    // Two empty lists would be equal as well, so each period must really have rows.
    EXPECT_FALSE(expected.isEmpty()) << c.name;
  }
  // A month is its one statement, as it always was.
  const std::vector<reports::ReportQuery> month =
      reports::worksDetailPieces(vb::Date::fromParts(2025, 1, 15), vb::Date::fromParts(2025, 2, 14), 0);
  // 15 January to 14 February is 31 days with both ends counted. The last case above, 31 August to
  // 1 October, is 32 days and is already read in two pieces.
  ASSERT_EQ(month.size(), 1u);
  EXPECT_EQ(month[0].sql, reports::worksDetailQuery(vb::Date::fromParts(2025, 1, 15), vb::Date::fromParts(2025, 2, 14), 0).sql);
}

// The expected columns are worked out from the single statement's rows, while build() goes through
// the report's own reading. The work counter must not start again where one statement ends and the
// next begins.
TEST_F(LongWorksDetailTest, ALongPeriodNumbersItsWorksOnAcrossItsStatements) {
  mainWindow.begin = vb::Date::fromParts(2024, 11, 15);
  mainWindow.end = vb::Date::fromParts(2026, 6, 10);
  const reports::ReportQuery whole = reports::worksDetailQuery(mainWindow.begin, mainWindow.end, 0);
  QStringList goods, numbers;
  QString work;
  int number = 0;
  for (const QString& row : rows(whole.sql, whole.params)) {
    const QStringList fields = row.split(u'|');
    goods << fields[5];
    // The first field tells one work from the next, so a number is given when it changes and an
    // empty text otherwise. A work with four lines gives "1", "", "", "" and the next one starts
    // with "2". This relies on the lines of a work being next to each other.
    numbers << (fields[0] != work ? QString::number(++number) : QString());
    work = fields[0];
  }
  build(58);
  EXPECT_EQ(shown(u"lbData6"), goods);
  EXPECT_EQ(shown(u"lbData1"), numbers);
  // At least three pages, so the numbering is also tested across page breaks.
  EXPECT_GT(pageCount(), 2);
}

// Client 26 has one work in March, booked with one service line; its other work is a day too late.
// A period without works leaves the template's first row blank and prints no total, not even a
// zero.
TEST_F(WorksDetailTest, TheClientFilterAndAPeriodWithoutBookings) {
  mainWindow.client = 26;
  build(58);
  EXPECT_EQ(shown(u"lbData6"), QStringList{QStringLiteral("Заправка картриджа")});
  mainWindow.client = 0;
  mainWindow.begin = mainWindow.end = vb::Date::fromParts(2026, 5, 1);
  build(58);
  EXPECT_EQ(shown(u"lbData1"), QStringList{QString()});
  EXPECT_FALSE(textOf(page(1)).contains(QStringLiteral("ИТОГО")));
}

}  // namespace
