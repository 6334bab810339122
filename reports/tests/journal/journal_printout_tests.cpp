// The journal printouts of the main window, page and sheet, from a fake main window
// whose grids hold the journals as the window shows them.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <algorithm>

#include "DocumentFixture.h"
#include "XlsxProbe.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/JournalSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/PageTemplates.h"
#include "reports/JournalPrintouts.h"
#include "reports/ReportDocuments.h"

namespace {

using documenttest::DocumentTest;

// A journal's rows as the window's grid shows them; a row past the end is all "".
template <class Row>
Row rowOf(const std::vector<Row>& rows, int row) {
  // Rows count from 1, as in a grid whose row 0 is the caption. Row 0, a negative row and one past
  // the end give a default Row instead of reading outside the vector.
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)] : Row{};
}

// Each vector plays one of the window's grids, and a test fills the one its report reads. The
// getters hand out copies of rows, so a test may change a vector between builds and the next build
// sees the change. The texts and numbers below stand for the filter controls, with the period
// preset to March 2026.
class FakeJournals final : public printing::JournalSource {
 public:
  // fgrWork(0) holds the works, the specifications, the exchange fund or its minimum
  // stock, whichever a test fills.
  std::vector<printing::CartridgeWorkRow> works;
  std::vector<printing::SpecificationRow> specs;
  std::vector<printing::ExchangeFundRow> fund;
  std::vector<printing::FundMinimumRow> minimum;
  std::vector<printing::ServiceRow> repairs;
  std::vector<printing::SalesRow> sales;
  std::vector<printing::ProfitRow> profit;
  std::vector<printing::TaskRow> tasks;
  QString begin = QStringLiteral("01.03.2026"), end = QStringLiteral("31.03.2026");
  QString group, client, manuf, type, specType;
  // service is the chosen view of the service journal and salesView that of the sales journals;
  // the tests set them before build as they do JournalKind for the cartridge journals.
  int service = 0, salesView = 0;

  // Counts rows as a grid does, caption row included: three works give 4, and an empty grid gives
  // 1, as does an index not listed. The journals that share a grid are joined by max, so a vector
  // left filled from an earlier build can lengthen the count with empty rows.
  int fgrWorkRows(int index) const override {
    std::size_t rows = 0;
    switch (index) {
      case 0: rows = std::max({works.size(), specs.size(), fund.size(), minimum.size()}); break;
      case 2: rows = repairs.size(); break;
      case 3: rows = std::max(sales.size(), profit.size()); break;
      case 4: rows = tasks.size(); break;
      default: break;
    }
    return static_cast<int>(rows) + 1;
  }
  printing::CartridgeWorkRow cartridgeRow(int row) const override { return rowOf(works, row); }
  printing::SpecificationRow specificationRow(int row) const override { return rowOf(specs, row); }
  printing::ExchangeFundRow exchangeFundRow(int row) const override { return rowOf(fund, row); }
  printing::FundMinimumRow fundMinimumRow(int row) const override { return rowOf(minimum, row); }
  printing::ServiceRow serviceRow(int row) const override { return rowOf(repairs, row); }
  printing::SalesRow salesRow(int row) const override { return rowOf(sales, row); }
  printing::ProfitRow profitRow(int row) const override { return rowOf(profit, row); }
  printing::TaskRow taskRow(int row) const override { return rowOf(tasks, row); }
  QString dtBegin() const override { return begin; }
  QString dtEnd() const override { return end; }
  QString cbmGroupe() const override { return group; }
  QString cbmGoods() const override { return client; }
  QString cbmManuf() const override { return manuf; }
  QString cbmType() const override { return type; }
  QString cbTypeS2() const override { return specType; }
  int opTypeSr() const override { return service; }
  int opTypeM() const override { return salesView; }
};

// A cartridge journal row of views 1, 6, 12, 17, 18, 19.
printing::CartridgeWorkRow work(int n, const QString& sumOrWorker, const QString& spec = QStringLiteral("Заправка # 1")) {
  // The number is padded with zeros to six digits, so work(2, ...) carries TST000002, nine
  // characters in all. One field holds either the sum or the worker's name, depending on the view,
  // and the same text may be read as both.
  return {.barCode = QStringLiteral("TST%1").arg(n, 6, 10, QLatin1Char('0')),
          .received = QStringLiteral("02.03.2026 10:15"),
          .model = QStringLiteral("HP Q2612A"),
          .client = QStringLiteral("Ромашка"),
          .workDate = QStringLiteral("03.03.2026"),
          .specification = spec,
          .issueDate = QStringLiteral("04.03.2026"),
          .sumOrWorker = sumOrWorker,
          .remark = QStringLiteral("без чипа")};
}

// A test fills journals, sets the globals that choose view and user, and calls build with a report
// code. Pages are then read through caption() and rowTexts(), and the export through sheet().
// Since the view lives in globals and the rows in the fixture, changing either takes effect with
// the next build only.
class JournalPrintoutTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    goldenDir = QStringLiteral(GOLDEN_DIR);
    clock.set(vb::Date::fromParts(2026, 3, 10, 9, 30, 0));
    // The registered function points into this fixture, so TearDown has to withdraw it before the
    // fixture is destroyed.
    printing::setSource<printing::JournalSource>([this]() -> printing::JournalSource* { return &journals; });
    RegisterReportDocuments();
    // User status and journal view are globals that the tests overwrite. They are set here and
    // reset in TearDown, so no test depends on the one that ran before it. In the works journal,
    // status 1 brings the sums and 2 the workers.
    UserStatus = 1;
    JournalKind = 1;
    journals.group = QStringLiteral("Банки");
    journals.client = QStringLiteral("Ромашка");
    journals.manuf = QStringLiteral("HP");
    journals.type = QStringLiteral("Лазерный");
  }
  // The layout is reset here and not in SetUp, so this is the one place that keeps a Belarusian
  // test from changing the layout of the next one.
  void TearDown() override {
    printing::setSource<printing::JournalSource>({});
    SetParTotal(37, QStringLiteral("1"));
    UserStatus = 1;
    JournalKind = 1;
    DocumentTest::TearDown();
  }
  // The shown frame's page, 0 when no page shows it.
  int pageShowing(const char16_t* frame) {
    // Returns the first page that shows the frame. Pages count from 1, which leaves 0 free to mean
    // none.
    for (int n = 1; n <= pageCount(); ++n)
      if (page(n)(frame).Visible()) return n;
    return 0;
  }
  // For a cell that does not exist the value is not a string, and toString() on it gives an empty
  // text. To check that a cell is absent, the tests compare the whole cell with an empty object.
  static QJsonValue at(const QJsonObject& dump, const char* ref) { return xltest::cell(dump, ref)[u"value"]; }
  static QString typeAt(const QJsonObject& dump, const char* ref) {
    return xltest::cell(dump, ref)[u"type"].toString();
  }

  // Registered by address in SetUp, and so needed for as long as the registration stands.
  FakeJournals journals;
};

// Checks names alone and builds nothing: each control a builder uses must exist on its template.
// The message gives builder and template, because one builder may use several.
TEST_F(JournalPrintoutTest, EveryControlTheBuildersAddressIsOnItsTemplate) {
  for (auto forms : {reports::cartridgeJournalReports, reports::salesJournalReports})
    for (const printing::ReportDefinition& d : forms())
      for (const printing::TemplateUse& use : printing::templateUses(d))
        EXPECT_EQ(printing::missingControls(use), QStringList())
        << use.builder.toStdString() << " on " << use.templateName.toStdString();
}

// Code 5 by view and user: the sixth column, the last one, the total row and the counts.
TEST_F(JournalPrintoutTest, TheWorksJournalPrintsEachViewsColumnsForAdministratorAndWorker) {
  // One row for each pair of view and user. The rows of the journal stay nearly the same, so what
  // differs in the printout comes from the view and the status.
  struct Case {
    int view;
    std::int16_t status;
    const char* column6;
    const char* column7;
    QStringList sixth;    // lbData6 of the shown rows, trimmed
    QStringList seventh;  // lbData7
    const char* lastRow;  // the row under the journal ("" none)
  };
  // The total in the first case is 150 + 50 = 200, with "abc" passed over. The same texts shown to
  // a worker stand under Работник and are not added up. Views 7 and 8 share their columns, but the
  // counts by kind of work, 2 and 1, belong to 7 alone.
  const Case cases[] = {
      {1, 1, "Сумма", "Спецификация", {"150", "abc", "50"}, {"Заправка # 1 без чипа", "Заправка # 1 без чипа",
                                                              "Заправка # 1 без чипа"}, "200"},
      {1, 2, "Работник", "Спецификация", {"150", "abc", "50"}, {"Заправка # 1 без чипа", "Заправка # 1 без чипа",
                                                                 "Заправка # 1 без чипа"}, ""},
      {5, 1, "Работник", "Причина", {"150", "abc", "50"}, {"без чипа", "без чипа", "без чипа"}, ""},
      {7, 2, "Рекоменд.", "Принял", {"Заправка", "Рециклинг", "Заправка"}, {"04.03.2026", "04.03.2026", "04.03.2026"},
       "ИТОГО: ЗАПРАВКА  - 2   РЕЦИКЛИНГ  - 1"},
      {8, 1, "Передал", "Принял", {"Заправка", "Рециклинг", "Заправка"}, {"04.03.2026", "04.03.2026", "04.03.2026"},
       ""},
      {9, 2, "IP - адресс", "Дата просмотра", {"04.03.2026", "04.03.2026", "04.03.2026"},
       {"02.03.2026 10:15", "02.03.2026 10:15", "02.03.2026 10:15"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << ", status " << c.status);
    JournalKind = static_cast<std::int16_t>(c.view);
    UserStatus = c.status;
    // Filled anew in each pass, because views 7 and 8 overwrite workDate below and the next view
    // has to start from unchanged rows.
    journals.works = {work(1, "150"), work(2, "abc"), work(3, "50")};
    // The advice and who handed over stand where the work views show the work date.
    if (c.view == 7 || c.view == 8)
      for (auto [row, advice] : {std::pair{0, "Заправка"}, {1, "Рециклинг"}, {2, "Заправка"}})
        journals.works[static_cast<std::size_t>(row)].workDate = QString::fromUtf8(advice);
    build(5);
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(caption(page(1), u"lbReportF", 0), QString::fromUtf8(c.column6));
    EXPECT_EQ(caption(page(1), u"lbReportF", 2), QString::fromUtf8(c.column7));
    QStringList sixth = rowTexts(u"lbData6"), seventh = rowTexts(u"lbData7"), first = rowTexts(u"lbData1");
    const QString last = QString::fromUtf8(c.lastRow);
    // View 7 puts its closing line into the first column, after three numbered rows, hence index
    // 3. The total of view 1 closes the sixth column instead and is taken off there, so that what
    // remains can be compared with the journal's own rows.
    if (c.view == 7) {
      EXPECT_EQ(first.value(3), last);
      EXPECT_TRUE(page(1)(u"lbData1", 3).FontBold());
    } else if (!last.isEmpty()) {
      EXPECT_EQ(sixth.takeLast(), last);
    }
    EXPECT_EQ(sixth, c.sixth);
    EXPECT_EQ(seventh, c.seventh);
    // mid() cuts off the closing line that view 7 keeps in this column.
    EXPECT_EQ(first.mid(0, 3), (QStringList{"1", "2", "3"}));
    // The receipt line under the journal of all works only.
    EXPECT_EQ(page(1)(u"frReceive").Visible(), c.view == 1);
    EXPECT_EQ(messages(), QStringList());
  }
}

TEST_F(JournalPrintoutTest, TheJournalOfAllWorksGoldenPageAndItsPdf) {
  // The second row has a specification much longer than the others, so the golden page also fixes
  // how a long text is set among short ones.
  journals.works = {work(1, "150"),
             work(2, "250", QStringLiteral("Заправка с заменой фотобарабана и ракеля # 2 по договору обслуживания")),
             work(3, "50")};
  build(5);
  expectGolden(1, QStringLiteral("journal5_all_works"));
  // The PDF is checked by the texts of its page, which catches a page that looks right but loses
  // its captions on the way out.
  const QStringList pdf = pdfTexts();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("Картриджи получил")));
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("TST000002")));
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("Страница 1 из 1")));
}

TEST_F(JournalPrintoutTest, AnEmptiedJournalKeepsTheReceiptLineAndTotalsZero) {
  // No work is stored in either pass, so the grid reports its caption row alone.
  for (int view : {1, 17}) {
    JournalKind = static_cast<std::int16_t>(view);
    // Set for both views although view 1 must not print it; the last check of the loop tells the
    // two apart.
    journals.specType = QStringLiteral("Заправка");
    build(5);
    ASSERT_EQ(pageCount(), 1);
    // The total stands in the place of the first row.
    EXPECT_EQ(column(1, u"lbData6"), QStringList{QStringLiteral("0")});
    // No row number may appear, or the total would look like a numbered work.
    EXPECT_EQ(column(1, u"lbData1"), QStringList());
    EXPECT_TRUE(page(1)(u"frReceive").Visible());
    EXPECT_EQ(caption(page(1), u"lbReport", 4), view == 17 ? QStringLiteral("Заправка") : QString());
  }
}

TEST_F(JournalPrintoutTest, TheReceiptLineNeverRunsIntoTheFooter) {
  // Rows enough to end the first page right where the receipt line would reach the footer.
  for (int rows = 42; rows <= 47; ++rows) {
    journals.works.clear();
    for (int i = 1; i <= rows; ++i) journals.works.push_back(work(i, "10"));
    build(5);
    const int p = pageShowing(u"frReceive");
    ASSERT_GT(p, 0);
    const print::Ctl frame = page(p)(u"frReceive");
    // The lower edge of the frame may touch the footer but not cross it.
    EXPECT_LE(frame.Top() + frame.Height(), page(p)(u"fmFooter").Top()) << rows << " rows";
  }
  // Reads the last build of the loop, 47 rows, over all its pages: moving the receipt line must
  // not lose a row.
  EXPECT_EQ(rowTexts(u"lbData1").size(), 47);
}

TEST_F(JournalPrintoutTest, TheBelarusianActKeepsItsSignaturesTogetherPast650Points) {
  // Both settings are needed: the parameter picks the Belarusian act and the status puts the
  // worker into the sixth column, as the caption check below shows.
  SetParTotal(37, QStringLiteral("2"));
  UserStatus = 2;
  // 39 rows end above 650 points, 40 below.
  for (auto [rows, signPage] : {std::pair{39, 1}, {40, 2}}) {
    SCOPED_TRACE(rows);
    journals.works.clear();
    for (int i = 1; i <= rows; ++i) journals.works.push_back(work(i, QStringLiteral("Петров")));
    build(5);
    // The signatures move as one frame. With 39 rows they stay on page 1, and one more row sends
    // them to page 2.
    EXPECT_EQ(pageShowing(u"frSign"), signPage);
    EXPECT_EQ(rowTexts(u"lbData1").size(), rows);
  }
  // From here on the checks read the 40-row build, the last of the loop. The act is dated by the
  // end of the period, 31.03.2026, not by the clock's 10 March.
  EXPECT_EQ(caption(page(1), u"lbReport", 2), QStringLiteral("Акт приема-передачи картриджей № _______ от 31.03.2026"));
  EXPECT_EQ(caption(page(1), u"lbReportF", 0), QStringLiteral("Работник"));
  // The specification alone in the last column.
  EXPECT_EQ(rowTexts(u"lbData7").value(0), QStringLiteral("Заправка # 1"));
  // Page 2 exists because of the fortieth row; with 39 there would be no signatures on it.
  expectGolden(2, QStringLiteral("journal5_act_signatures"));
  // Its export is the journal's.
  const QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "B1").toString(), QStringLiteral("Промежуток с 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(at(dump, "H8").toString(), QStringLiteral("Дата работы"));
}

TEST_F(JournalPrintoutTest, TheWorksJournalSheetHoldsDatesSumsAndFilters) {
  // A sum with a decimal comma has to arrive as the number 150.5. A dash is no number and stays
  // text.
  journals.works = {work(1, "150,5"), work(2, "—")};
  journals.works[1].received = QStringLiteral("не принят");
  build(5);
  const QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "B1").toString(), QStringLiteral("Промежуток с 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(at(dump, "B3").toString(), QStringLiteral("Группа клиентов: Банки"));
  EXPECT_EQ(at(dump, "B4").toString(), QStringLiteral("Клиент: Ромашка"));
  EXPECT_EQ(at(dump, "B5").toString(), QStringLiteral("Производитель: HP"));
  EXPECT_EQ(at(dump, "B6").toString(), QStringLiteral("Тип картриджа: Лазерный"));
  QStringList captions;
  for (const char* ref : {"A8", "B8", "C8", "D8", "E8", "F8", "G8", "H8", "I8"}) captions << at(dump, ref).toString();
  EXPECT_EQ(captions, (QStringList{"№", "Штрих-код", "Дата приема", "Картридж", "Клиент", "Сумма", "Спецификация",
                                   "Дата работы", "Дата выдачи"}));
  EXPECT_EQ(xltest::cell(dump, "A8")[u"fill"].toString(), QStringLiteral("FF666699"));
  // Each entry gives the cell, its stored type and its value; nullptr asks for a cell without a
  // type. Captions stand in row 8, so the works begin in row 9. Dates are read day first:
  // 02.03.2026 is 2 March. A reception that is no date leaves C10 empty, while a sum that is no
  // number keeps its text in F10.
  xltest::expectCells(dump, {{"A9", "n", 1},
                             {"B9", "s", "TST000001"},
                             {"C9", "d", "2026-03-02T10:15:00"},
                             {"F9", "n", 150.5},
                             {"H9", "d", "2026-03-03T00:00:00"},
                             {"I9", "d", "2026-03-04T00:00:00"},
                             {"C10", nullptr, {}},
                             {"F10", "s", "—"}});
  EXPECT_TRUE(dump[u"merges"].toArray().contains(QStringLiteral("B1:G1")));
  // Rows 9 and 10 hold the two works. The page prints a total below them, the sheet nothing.
  EXPECT_EQ(xltest::cell(dump, "A11"), QJsonObject());  // no total in the sheet
}

TEST_F(JournalPrintoutTest, TheSpecificationsJournalOnPageAndSheet) {
  JournalKind = 10;
  // The second specification has "?" for its date and no price, to show how values that do not
  // convert are carried.
  journals.specs = {{"HP Q2612A", "Заправка", "2", "Активная", "05.01.2026", "120", "новая"},
                    {"Canon 725", "Заправка", "1", "Старая", "?", "", ""}};
  build(12);
  // The name and the number are joined with " # ", as in the rows of the works journal.
  EXPECT_EQ(rowTexts(u"lbData5"), (QStringList{"Заправка # 2", "Заправка # 1"}));
  EXPECT_EQ(caption(page(1), u"lbReportF", 21), QStringLiteral("Дата ввода"));
  EXPECT_EQ(caption(page(1), u"lbReport", 6), QString());
  const QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "B1").toString(), QStringLiteral("Промежуток с 01.03.2026 по 31.03.2026 (Спецификации)"));
  EXPECT_EQ(at(dump, "B4").toString(), QStringLiteral("Производитель: HP"));
  EXPECT_EQ(at(dump, "C7").toString(), QStringLiteral("Статус"));
  // Unlike the reception date of the works journal, a date that cannot be read stays in this sheet
  // as its text.
  xltest::expectCells(dump, {{"B8", "d", "2026-01-05T00:00:00"}, {"F8", "n", 120}, {"B9", "s", "?"}});
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(JournalPrintoutTest, TheServiceJournalByViewAndAReceptionThatIsNoDate) {
  // One repair serves all three views. Its issueDate holds a goods group, as in the parts view, so
  // in the other two views the column Выдан gets a text that is no date.
  const printing::ServiceRow repair{.identifier = "SN-1",
                                    .received = "01.03.2026",
                                    .type = "Принтер",
                                    .model = "LaserJet 1020",
                                    .client = "Ромашка",
                                    .issueDate = "Расходники",  // the parts view's goods group
                                    .state = "Ролик подачи",
                                    .description = "замена"};
  struct Case {
    int view;
    const char *seventh, *eighth, *title;
  };
  // View 4 lists parts, 5 accessories and 0 the repairs themselves. The seventh and eighth
  // captions change with it, while the eighth column's value is read from the same field each
  // time.
  for (const Case& c : {Case{4, "Группа", "Деталь/Работа", "Детали/Работы"}, Case{5, "Выдан", "Аксессуар", "Аксессуары"},
                        Case{0, "Выдан", "Состояние", ""}}) {
    SCOPED_TRACE(c.view);
    journals.service = c.view;
    journals.repairs = {repair};
    build(18);
    EXPECT_EQ(caption(page(1), u"lbReportF", 0), QString::fromUtf8(c.seventh));
    EXPECT_EQ(caption(page(1), u"lbReportF", 2), QString::fromUtf8(c.eighth));
    EXPECT_EQ(caption(page(1), u"lbReport", 4), QString::fromUtf8(c.title));
    EXPECT_EQ(rowTexts(u"lbData8"), QStringList{QStringLiteral("Ролик подачи")});
    const QJsonObject dump = sheet();
    EXPECT_EQ(at(dump, "G8").toString(), QString::fromUtf8(c.seventh));
    // Only a date goes into the seventh column: the goods group stays out.
    xltest::expectCells(dump, {{"C9", "d", "2026-03-01T00:00:00"}, {"G9", nullptr, {}}, {"H9", "s", "Ролик подачи"}});
  }
  // The loop ends with view 0, so this is the page the golden file holds.
  expectGolden(1, QStringLiteral("journal18_service"));
  // In the third column a text that is no date is kept, whereas the seventh column drops it. The
  // two are easily mixed up when the export is changed.
  journals.repairs[0].received = QStringLiteral("вчера");
  build(18);
  const QJsonObject dump = sheet();
  xltest::expectCells(dump, {{"C9", "s", "вчера"}, {"I9", "s", "замена"}});
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(JournalPrintoutTest, TheExchangeFundIsTitledByItsViewAndTheOrderListsOnlyWhatToProduce) {
  journals.fund = {{.barCode = "TST000001", .manufacturer = "HP", .model = "Q2612A", .works = "4", .remark = "в шкафу"}};
  // The view decides the title alone; the row printed is the same in all four passes. The date is
  // the clock's day and not the journal's period.
  for (auto [view, title] : {std::pair{11, "Обменный фонд (готов) на 10.03.2026"},
                             {13, "Обменный фонд (весь) на 10.03.2026"}, {14, "Обменный фонд (не готов) на 10.03.2026"},
                             {15, "Обменный фонд (клиент) на 10.03.2026"}}) {
    JournalKind = static_cast<std::int16_t>(view);
    build(23);
    EXPECT_EQ(caption(page(1), u"lbReport", 2), QString::fromUtf8(title));
    EXPECT_EQ(rowTexts(u"lbData6"), QStringList{QStringLiteral("в шкафу")});
    const QJsonObject fundSheet = sheet();
    EXPECT_EQ(at(fundSheet, "B1").toString(), QString::fromUtf8(title));
    // The number of works goes in as a number, so that the sheet can add it up.
    xltest::expectCells(fundSheet, {{"E4", "n", 4}});
  }
  JournalKind = 16;
  // The fund shares grid 0 with the minimum stock, and emptying it leaves the row count to the
  // vector that is read now.
  journals.fund.clear();
  // Of the three rows the first has 2 to produce, the second "0" and the third nothing. Zero and
  // empty must both keep a row out of the order.
  journals.minimum = {{"HP", "Лазерный", "Q2612A", "3", "2"},
                      {"Canon", "Лазерный", "725", "1", "0"},
                      {"Xerox", "Лазерный", "3010", "1", ""}};
  build(40);
  EXPECT_EQ(rowTexts(u"lbData4"), QStringList{QStringLiteral("Q2612A")});
  EXPECT_EQ(caption(page(1), u"lbReport", 2), QStringLiteral("Заказ на пополнение обменного фонда на 10.03.2026"));
  const QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "F3").toString(), QStringLiteral("Произвести"));
  xltest::expectCells(dump, {{"E4", "n", 3}, {"F4", "n", 2}});
  // Data begins in row 4, so an absent A5 means that the two rows left out did not leave blank
  // lines either.
  EXPECT_EQ(xltest::cell(dump, "A5"), QJsonObject());
  for (printing::FundMinimumRow& row : journals.minimum) row.toProduce = QStringLiteral("0");
  build(40);
  EXPECT_EQ(rowTexts(u"lbData1"), QStringList{QString()});  // the designed row alone, empty
}

TEST_F(JournalPrintoutTest, TheSalesJournalSkipsSumsThatAreNoNumbers) {
  journals.salesView = 0;  // accounts
  // Number, date, client, sum, remark, paid, payment date.
  journals.sales = {{"КС 12", "02.03.2026", "Ромашка", "100,5", "срочно", "50", ""},
                    {"КС 13", "03.03.2026", "Лютик", "н/д", "", "", ""},
                    {"КС 14", "04.03.2026", "Лютик", "", "", "", ""},
                    {"КС 15", "05.03.2026", "Лютик", "14", "", "", ""}};
  build(26);
  EXPECT_EQ(caption(page(1), u"lbReport", 4), QStringLiteral("Журнал счетов"));
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("01.03.2026"));
  // 100.5 + 14. The total is the last shown row of the sum column.
  EXPECT_EQ(rowTexts(u"lbData5").last(), QStringLiteral("114,5"));
  expectGolden(1, QStringLiteral("journal26_accounts"));
  QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "B1").toString(), QStringLiteral("Журнал счетов"));
  EXPECT_EQ(at(dump, "B2").toString(), QStringLiteral("Промежуток с 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(at(dump, "G4").toString(), QStringLiteral("Сумма проплат"));
  // Sums as numbers and dates as dates, so that the sheet adds and sorts them; a sum that
  // is no number stays the grid's text. The paid sum is only in the sheet.
  xltest::expectCells(dump, {{"C5", "d", "2026-03-02T00:00:00"},
                             {"E5", "n", 100.5},
                             {"G5", "n", 50},
                             {"E6", "s", "н/д "},
                             {"E9", "n", 114.5}});
  // The Belarusian page rounds its total, the sheet does not; debts print no period.
  SetParTotal(37, QStringLiteral("2"));
  journals.salesView = 6;
  journals.sales = {{"КС 12", "02.03.2026", "Ромашка", "1234", "", "", ""}};
  build(26);
  // 1234 is rounded to tens here, unlike the goods reports of the same layout, which round to
  // whole units.
  EXPECT_EQ(rowTexts(u"lbData5").last(), QStringLiteral("1230"));
  EXPECT_EQ(caption(page(1), u"lbReportF", 23), QStringLiteral("Долг"));
  // Debts stand as of now, so the captions of the period are hidden rather than left empty.
  EXPECT_FALSE(page(1)(u"lbReport", 0).Visible());
  dump = sheet();
  EXPECT_EQ(at(dump, "B1").toString(), QStringLiteral("Журнал дебиторов"));
  EXPECT_EQ(at(dump, "E3").toString(), QStringLiteral("Долг"));
  // Without the line for the period the captions move up from row 4 to row 3. The single debt
  // stands in row 4 and E5 is the total, still 1234.
  xltest::expectCells(dump, {{"E5", "n", 1234}});
}

TEST_F(JournalPrintoutTest, ThePaymentsJournal) {
  journals.salesView = 2;
  // Both payments belong to accounts of one day, so the two dates can be told apart: 02.03.2026 is
  // the account's, the later ones are those of payment.
  journals.sales = {{"КС 12", "02.03.2026", "Ромашка", "70", "нал", "", "05.03.2026"},
                    {"КС 13", "02.03.2026", "Лютик", "30", "", "", "06.03.2026"}};
  build(53);
  EXPECT_EQ(rowTexts(u"lbData4"), (QStringList{"05.03.2026", "06.03.2026"}));
  // The third text is the total, 70 + 30.
  EXPECT_EQ(rowTexts(u"lbData6"), (QStringList{"70", "30", "100"}));
  const QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "C4").toString(), QStringLiteral("Дата выставления"));
  // The account's date goes to column C and the payment's to D, each as a real date.
  xltest::expectCells(dump, {{"C5", "d", "2026-03-02T00:00:00"},
                             {"D5", "d", "2026-03-05T00:00:00"},
                             {"F5", "n", 70},
                             {"F6", "n", 30},
                             {"F7", "n", 100}});
}

TEST_F(JournalPrintoutTest, AProfitThatIsNoNumberGoesIntoTheSheetAsText) {
  journals.salesView = 8;
  // The first row is consistent in itself: 2 pieces bought at 10 and sold at 15 give 30 - 20 = 10,
  // which is 50% of 20. The second carries an error text in place of its profit.
  journals.profit = {{"РН 5", "02.03.2026", "Тонер", "Тонер HP 1 кг", "2", "10", "20", "15", "30", "10", "50"},
                     {"РН 6", "03.03.2026", "Тонер", "Тонер Canon", "1", "10", "10", "12", "12", "#Ошибка", "20"}};
  build(43);
  // The grid holds the bare number, and the percent sign is added in printing.
  EXPECT_EQ(rowTexts(u"lbData12"), (QStringList{"50%", "20%"}));
  // The error text counts for nothing, so the total is the 10 of the first row.
  EXPECT_EQ(rowTexts(u"lbData11").last(), QStringLiteral("10"));
  expectGolden(1, QStringLiteral("journal43_profit"));
  const QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "H4").toString(), QStringLiteral("Сумма вх"));
  // Row 5 shows profit as a number, row 6 keeps the error as text and row 7 holds the total. The
  // percentage is text because of its sign, so the sheet cannot add it up.
  xltest::expectCells(dump, {{"C5", "d", "2026-03-02T00:00:00"}, {"F5", "n", 2}, {"G5", "n", 10}, {"K5", "n", 10},
                             {"K6", "s", "#Ошибка "}, {"L6", "s", "20%"},
                             {"K7", "n", 10}});
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(JournalPrintoutTest, TheTaskJournalPrintsOnlyTasksNotDone) {
  // Number, priority, client, content, executor, done.
  journals.tasks = {{"101", "Высокий", "Ромашка", "Заправить", "Петров", "Да"},
                    {"102", "Обычный", "Лютик", "Забрать картриджи", "Сидоров", "Нет"}};
  build(44);
  // The first task is done and drops out.
  EXPECT_EQ(rowTexts(u"lbData2"), QStringList{QStringLiteral("102")});
  // Numbered by printed rows: task 102 is second in the grid but first on the page.
  EXPECT_EQ(rowTexts(u"lbData1"), QStringList{QStringLiteral("1")});
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QStringLiteral("31.03.2026"));
  const QJsonObject dump = sheet();
  EXPECT_EQ(at(dump, "B1").toString(), QStringLiteral("Задания"));
  xltest::expectCells(dump, {{"A5", "n", 1}, {"D5", "s", "Сидоров"}, {"F5", "s", "Забрать картриджи"}});
  // Now both tasks are done. No row is printed, and what remains is the row drawn on the template.
  journals.tasks[1].done = QStringLiteral("Да");
  build(44);
  EXPECT_EQ(rowTexts(u"lbData1"), QStringList{QString()});  // the designed row alone, empty
}

}  // namespace

namespace {

// A signed 16-bit number ends at 32767, and 32800 rows go past it. A row counter of that size
// anywhere between grid and page would stop or turn negative here.
TEST_F(JournalPrintoutTest, AJournalPastThirtyTwoThousandRowsNumbersEveryRow) {
  JournalKind = 6;
  for (int i = 1; i <= 32800; ++i) {
    // Only the bar code is filled, and it repeats the row's number, so the last printed row can be
    // compared with its own count.
    printing::CartridgeWorkRow row;
    row.barCode = QString::number(i);
    journals.works.push_back(row);
  }
  build(5);
  EXPECT_EQ(messages(), QStringList());
  const print::Page& last = page(pageCount());
  // UBound gives the last control of the array on this page, which holds the last row. Bar code
  // and row number must agree, or a row was lost or counted twice.
  EXPECT_EQ(caption(last, u"lbData2", last.UBound(u"lbData2")).trimmed(), QStringLiteral("32800"));
  EXPECT_EQ(caption(last, u"lbData1", last.UBound(u"lbData1")).trimmed(), QStringLiteral("32800"));
  // The footer of the last page names itself and the number of pages, so both numbers are the page
  // count.
  EXPECT_EQ(caption(last, u"lbFooterF", 1), QStringLiteral("Страница %1 из %1").arg(pageCount()));
}

}  // namespace

// A journal longer than the rows an export keeps in memory: every row reaches the sheet.
TEST_F(JournalPrintoutTest, ALongJournalSheetKeepsEveryRowItLetGo) {
  // The sum of each work is its number, and row n stands in sheet row n + 8 because the captions
  // take row 8. So F1032 has to hold 1024, and A2508 the last number, 2500.
  for (int n = 1; n <= 2500; ++n) journals.works.push_back(work(n, QString::number(n)));
  build(5);
  const QJsonObject dump = sheet();
  xltest::expectCells(dump, {{"A9", "n", 1},
                             {"B9", "s", "TST000001"},
                             {"F1032", "n", 1024},
                             {"C2056", "d", "2026-03-02T10:15:00"},
                             {"A2508", "n", 2500},
                             {"B2508", "s", "TST002500"}});
  // Nothing may follow the last work, neither a total nor a row written twice when rows are
  // released.
  EXPECT_EQ(xltest::cell(dump, "A2509"), QJsonObject());
  // A cell from the middle of the journal: rows released early must keep their borders as well as
  // their values.
  EXPECT_EQ(xltest::cell(dump, "B1500")[u"border"].toArray().first().toString(), QStringLiteral("thin"));
  // The bar codes have nine characters, so a column fitted to them is wider than 9.
  EXPECT_GT(dump[u"columns"].toObject()[u"B"].toDouble(), 9.0);  // fitted to the released rows too
}
