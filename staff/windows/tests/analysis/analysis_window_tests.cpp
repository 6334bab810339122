// The rating and the forecast windows driven as a worker drives them, over the main
// window's period and filters as they stand.
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include "DTPicker.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "Label.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "analysis_fixture.h"
#include "foundation/Globals.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/ui/WorksChartHost.h"
#include "foundation/ui/myComboBox.h"
#include "staff/windows/frmPrognoz.h"
#include "staff/windows/frmRating.h"

namespace {

// Counts the drawings of the works chart.
class CountingChart final : public WorksChart {
 public:
  explicit CountingChart(int* drawings) : drawings_(drawings) {}
  void Init() override { ++*drawings_; }
  std::int32_t DrawHistory(const std::vector<vb::Date>&, const std::vector<std::int32_t>&,
                           const std::vector<std::int32_t>&, const std::vector<std::int32_t>&, std::int16_t, bool,
                           vb::Date, const QString&) override {
    ++*drawings_;
    return 0;
  }
  void Resize() override {}

 private:
  int* drawings_;
};

// The card and the print container as far as these windows see them: opened by name.
class StubCard : public vb::Form {
 public:
  static constexpr auto FormName = "frmCart";
  StubCard() : Form(QString::fromLatin1(FormName)) {}
};
class StubContainer : public vb::Form {
 public:
  static constexpr auto FormName = "frmCont";
  StubContainer() : Form(QString::fromLatin1(FormName)) {}
};

class AnalysisWindowTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    analysis_test::makeCentre();
    analysis_test::addForecastWorks();
    vb::Forms::registerForm<frmRating>();
    vb::Forms::registerForm<frmPrognoz>();
    vb::Forms::registerForm<StubCard>();
    vb::Forms::registerForm<StubContainer>();
    setWorksChartMaker([this](const WorksChartHost&) { return std::make_unique<CountingChart>(&drawings); });
    vb::Forms::setModalRunner([this](vb::Form& f) {
      opened << f.Name() + u'/' + QString::number(CurrentCartCard);
      f.Unload();
    });
    // The main window's filters: the period of March 2026, no filter set.
    mainWindow = std::make_unique<QWidget>();
    dtBegin = new vb::DTPicker(mainWindow.get(), QStringLiteral("dtBegin"));
    dtEnd = new vb::DTPicker(mainWindow.get(), QStringLiteral("dtEnd"));
    cbmWorker = new myComboBox(mainWindow.get(), QStringLiteral("cbmWorker"));
    cbmGoods0 = new myComboBox(mainWindow.get(), QStringLiteral("cbmGoods"));
    setPeriod(analysis_test::kMarchFirst, analysis_test::kMarchLast);
    MainWindowParts parts;
    parts.periodFilters.dtBegin = dtBegin;
    parts.periodFilters.dtEnd = dtEnd;
    parts.periodFilters.cbmWorker = cbmWorker;
    parts.periodFilters.cbmGoods0 = cbmGoods0;
    parts.lbInfor0 = status = new vb::Label(mainWindow.get(), QStringLiteral("lbInfor"));
    setMainWindowParts(parts);
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    vb::Forms::setModalRunner(nullptr);
    setWorksChartMaker(nullptr);
    clearMainWindowParts();
    mainWindow.reset();
  }

  void setPeriod(vb::Date from, vb::Date to) {
    dtBegin->setValue(vb::Variant(from));
    dtEnd->setValue(vb::Variant(to));
  }
  static void choose(myComboBox* combo, std::int32_t id, const QString& name) {
    combo->setCode(id);
    combo->setText(name);
  }
  template <class F>
  F& open() {
    F& f = vb::Forms::get<F>();
    f.Show(vb::vbModeless);
    vb::DoEvents();
    return f;
  }
  static QStringList column(vb::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, col);
    return out;
  }
  static std::uint32_t backColour(vb::FlexGrid* grid, int row, int col) {
    grid->setRow(row);
    grid->setCol(col);
    return grid->CellBackColor();
  }
  // A key on the grid as the keyboard gives it: pressed, then released.
  static void key(vb::FlexGrid* grid, int qtKey) {
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->view(), &down);
    QCoreApplication::sendEvent(grid->view(), &up);
  }
  // A click on a column's header cell, as the form's handlers receive it.
  static void clickHeader(frmPrognoz& f, int tab, int col) {
    vb::FlexGrid* grid = tab == frmPrognoz::kForecastTab ? f.fgrWork : f.fgrAdd;
    double x = 0;
    for (int c = 0; c < col; ++c) x += grid->ColWidth(c);
    f.grid_MouseDown(tab, 1, x + grid->ColWidth(col) / 2.0, grid->RowHeight(0) / 2.0);
    f.grid_MouseUp(tab);
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 4, 10, 9)};
  std::unique_ptr<QWidget> mainWindow;
  vb::DTPicker* dtBegin = nullptr;
  vb::DTPicker* dtEnd = nullptr;
  myComboBox* cbmWorker = nullptr;
  myComboBox* cbmGoods0 = nullptr;
  vb::Label* status = nullptr;
  int drawings = 0;
  QStringList opened;
};

// ---------------------------------------------------------------------------------------
// The rating.

TEST_F(AnalysisWindowTest, TheCartridgeRatingRanksModelsByTypeEachNumberInItsTypesColour) {
  RatingKind = 1;
  frmRating& f = open<frmRating>();
  EXPECT_EQ(f.Caption(), QStringLiteral("Рейтинг работ  c 01.03.2026 по 31.03.2026"));
  // The colour column is gone once "#" is painted.
  EXPECT_EQ(f.fgrWork->Cols(), 6);
  // With the works of the forecast's fixture: FX-10 refilled four times, Q2612A twice,
  // each recycled once.
  ASSERT_EQ(f.fgrWork->Rows(), 5);
  EXPECT_EQ(column(f.fgrWork, 1), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(f.fgrWork->TextMatrix(1, 3), QStringLiteral("FX-10"));
  EXPECT_EQ(column(f.fgrWork, 4), (QStringList{"4", "2", "1", "1"}));
  for (int r = 1; r < 5; ++r) {
    const bool refill = f.fgrWork->TextMatrix(r, 5) == QStringLiteral("Заправка");
    EXPECT_EQ(backColour(f.fgrWork, r, 1), refill ? 65535u : 12632256u) << r;
  }
}

TEST_F(AnalysisWindowTest, TheRatingOfOneWorkerCountsHisWorksAndNamesHim) {
  RatingKind = 1;
  choose(cbmWorker, 941, QStringLiteral("Петров"));
  frmRating& f = open<frmRating>();
  EXPECT_EQ(f.Caption(), QStringLiteral("Рейтинг работ  c 01.03.2026 по 31.03.2026 (Петров)"));
  EXPECT_EQ(column(f.fgrWork, 4), (QStringList{"1", "1"}));
}

TEST_F(AnalysisWindowTest, ApparatusAreRankedByTheirRepairsAndTheWorkerWhoIssuedThem) {
  RatingKind = 2;
  choose(cbmWorker, 941, QStringLiteral("Петров"));
  frmRating& f = open<frmRating>();
  EXPECT_EQ(f.Caption(), QStringLiteral("Рейтинг работ  c 01.03.2026 по 31.03.2026 (Петров)"));
  ASSERT_EQ(f.fgrWork->Rows(), 2);
  EXPECT_EQ(f.fgrWork->TextMatrix(0, 3), QStringLiteral("Тип"));
  EXPECT_EQ(f.fgrWork->TextMatrix(1, 4), QStringLiteral("LBP-810"));
  EXPECT_EQ(f.fgrWork->TextMatrix(1, 5), QStringLiteral("2"));
}

TEST_F(AnalysisWindowTest, APeriodWithoutWorksShowsTheHeaderAndNamesThePeriod) {
  RatingKind = 1;
  setPeriod(vb::Date::fromParts(2025, 1, 1), vb::Date::fromParts(2025, 1, 31));
  frmRating& f = open<frmRating>();
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  EXPECT_EQ(f.fgrWork->TextMatrix(0, 3), QStringLiteral("Модель"));
  EXPECT_EQ(f.Caption(), QStringLiteral("Рейтинг работ  c 01.01.2025 по 31.01.2025"));
}

TEST_F(AnalysisWindowTest, AnotherRatingKindLeavesTheGridEmpty) {
  RatingKind = 3;
  frmRating& f = open<frmRating>();
  for (int r = 0; r < f.fgrWork->Rows(); ++r)
    for (int c = 0; c < f.fgrWork->Cols(); ++c) EXPECT_TRUE(f.fgrWork->TextMatrix(r, c).isEmpty());
  EXPECT_TRUE(messages().isEmpty());
}

// ---------------------------------------------------------------------------------------
// The forecast.

TEST_F(AnalysisWindowTest, TheForecastListsTheExpectedCardsAndChartsTheFirstOnActivation) {
  frmPrognoz& f = open<frmPrognoz>();
  EXPECT_EQ(f.Caption(), QStringLiteral("Прогноз работ  c 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(column(f.fgrWork, kForecastBarCode), (QStringList{"1000961", "1000962"}));
  EXPECT_EQ(column(f.fgrWork, kForecastDate), (QStringList{"05.03.2026", "31.03.2026"}));
  // Client 951 refuses e-mail, 952 does not.
  EXPECT_EQ(column(f.fgrWork, kForecastMailing), (QStringList{"Да", "Нет"}));
  EXPECT_EQ(backColour(f.fgrWork, 1, 1), 0xFFFFu);    // a refill next
  EXPECT_EQ(backColour(f.fgrWork, 2, 1), 0x808080u);  // a recycling next
  EXPECT_EQ(f.fgrWork->Cols(), kForecastColumns);
  f.Form_Activate();
  EXPECT_EQ(drawings, 1);
  EXPECT_EQ(CurrentCartCard, 961);
  // Later activations only give the grid the focus.
  f.Form_Activate();
  EXPECT_EQ(drawings, 1);
}

TEST_F(AnalysisWindowTest, APeriodWithoutForecastsDrawsNoChartAndKeepsTheCaption) {
  setPeriod(vb::Date::fromParts(2025, 1, 1), vb::Date::fromParts(2025, 1, 31));
  frmPrognoz& f = open<frmPrognoz>();
  f.Form_Activate();
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  EXPECT_EQ(drawings, 0);
  EXPECT_EQ(f.Caption(), QStringLiteral("Прогноз работ  c 01.01.2025 по 31.01.2025"));
}

TEST_F(AnalysisWindowTest, AClientChosenInTheMainWindowLimitsBothTabs) {
  choose(cbmGoods0, 952, QStringLiteral("Бета"));
  frmPrognoz& f = open<frmPrognoz>();
  EXPECT_EQ(f.Caption(), QStringLiteral("Прогноз работ по клиенту Бета c 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(column(f.fgrWork, kForecastClient), (QStringList{"Бета"}));
  f.tbDoc->setTab(frmPrognoz::kAnalysisTab);
  EXPECT_EQ(column(f.fgrAdd, kForecastClient), (QStringList{"Бета"}));
  EXPECT_TRUE(f.fgrAdd->isVisibleTo(&f));
  EXPECT_FALSE(f.fgrWork->isVisibleTo(&f));
}

TEST_F(AnalysisWindowTest, TheAnalysisSharesLeaveOutAWorkNotBegun) {
  frmPrognoz& f = open<frmPrognoz>();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.txtAn[i]->Text(), QStringLiteral("0"));
  f.tbDoc->setTab(frmPrognoz::kAnalysisTab);
  ASSERT_EQ(f.fgrAdd->Rows(), 4);
  EXPECT_EQ(column(f.fgrAdd, kAnalizDifference), (QStringList{"-7", "7", ""}));
  EXPECT_EQ(f.fgrAdd->TextMatrix(0, kAnalizFact), QStringLiteral("Факт"));
  // A week early and a week late: both within "1 нед"; the third has no start yet.
  const QStringList shares = {"100%", "0%", "0%", "0%", "0%", "0%", "100%"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.txtAn[i]->Text(), shares[i]) << i;
}

TEST_F(AnalysisWindowTest, AHeaderClickSortsWithOneDirectionForEveryColumnAndKeepsTheMarks) {
  // February's forecast reads first by its day, last by its text.
  run({"INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan, NextWorkType) VALUES (965, '1000965', 911, 952, "
       "'10.02.2026', 3)"});
  setPeriod(vb::Date::fromParts(2026, 2, 1), analysis_test::kMarchLast);
  frmPrognoz& f = open<frmPrognoz>();
  const int drawn = drawings;
  EXPECT_EQ(column(f.fgrWork, kForecastDate), (QStringList{"10.02.2026", "05.03.2026", "31.03.2026"}));
  clickHeader(f, frmPrognoz::kForecastTab, kForecastModel);
  EXPECT_EQ(column(f.fgrWork, kForecastModel), (QStringList{"FX-10", "FX-10", "Q2612A"}));
  EXPECT_EQ(column(f.fgrWork, kForecastNumber), (QStringList{"1", "2", "3"}));
  for (int r = 1; r < 4; ++r) {
    const QString work = f.fgrWork->TextMatrix(r, kForecastWork);
    EXPECT_EQ(backColour(f.fgrWork, r, 1), work == "1" ? 0xFFFFu : work == "2" ? 0x808080u : 0x669933u) << r;
  }
  // The second click turns the shared direction: the days from the latest.
  clickHeader(f, frmPrognoz::kForecastTab, kForecastDate);
  EXPECT_EQ(column(f.fgrWork, kForecastDate), (QStringList{"31.03.2026", "05.03.2026", "10.02.2026"}));
  // A click on the header right of the last column sorts nothing.
  double right = 0;
  for (int c = 0; c < f.fgrWork->Cols(); ++c) right += f.fgrWork->ColWidth(c);
  f.grid_MouseDown(frmPrognoz::kForecastTab, 1, right + 5, f.fgrWork->RowHeight(0) / 2.0);
  f.grid_MouseUp(frmPrognoz::kForecastTab);
  EXPECT_EQ(column(f.fgrWork, kForecastDate), (QStringList{"31.03.2026", "05.03.2026", "10.02.2026"}));
  EXPECT_EQ(drawings, drawn);
  EXPECT_EQ(f.fgrWork->Row(), 1);
}

// Five years' rows take seconds to sort: Esc stops the sort with the list and its numbers
// as they were, and the next click sorts the way the stopped one would have.
TEST_F(AnalysisWindowTest, EscStopsALongSortWithTheListAsItWas) {
  frmPrognoz& f = open<frmPrognoz>();
  vb::FlexGrid* g = f.fgrWork;
  const int shown = g->Rows();
  g->setRows(40001);
  for (int r = shown; r < g->Rows(); ++r) {
    g->setTextMatrix(r, kForecastNumber, QString::number(r));
    g->setTextMatrix(r, kForecastModel, QStringLiteral("M%1").arg((r * 7919) % 40000, 5, 10, QLatin1Char('0')));
  }
  const QStringList models = column(g, kForecastModel);
  QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  clickHeader(f, frmPrognoz::kForecastTab, kForecastModel);
  EXPECT_EQ(column(g, kForecastModel), models);
  EXPECT_EQ(g->TextMatrix(40000, kForecastNumber), "40000");
  EXPECT_EQ(status->Caption(), "Сортировка остановлена");
  clickHeader(f, frmPrognoz::kForecastTab, kForecastModel);
  EXPECT_EQ(g->TextMatrix(1, kForecastModel), "FX-10") << "ascending, as the stopped click would have";
  EXPECT_EQ(g->TextMatrix(40000, kForecastModel), "Q2612A");
}

TEST_F(AnalysisWindowTest, TheChartFollowsTheKeysNotAMouseClickAndEnterOpensTheCard) {
  frmPrognoz& f = open<frmPrognoz>();
  f.Form_Activate();
  ASSERT_EQ(drawings, 1);
  // A click on row 2 selects it; the chart stays.
  f.grid_MouseDown(frmPrognoz::kForecastTab, 1, 500, f.fgrWork->RowHeight(0) + 300);
  f.fgrWork->setRow(2);
  f.fgrWork_EnterCell();
  f.grid_MouseUp(frmPrognoz::kForecastTab);
  EXPECT_EQ(drawings, 1);
  // The keys move the row and the chart follows.
  key(f.fgrWork, Qt::Key_Up);
  EXPECT_EQ(f.fgrWork->Row(), 1);
  EXPECT_EQ(drawings, 2);
  key(f.fgrWork, Qt::Key_Down);
  EXPECT_EQ(drawings, 3);
  EXPECT_EQ(CurrentCartCard, 962);
  key(f.fgrWork, Qt::Key_Return);
  f.grid_DblClick(frmPrognoz::kForecastTab);
  EXPECT_EQ(opened, (QStringList{"frmCart/962", "frmCart/962"}));
  // Nothing is reloaded after the card.
  EXPECT_EQ(f.fgrWork->Rows(), 3);
}

TEST_F(AnalysisWindowTest, ThePrintoutTakesTheCaptionAndTheListsStayAsTheyWere) {
  frmPrognoz& f = open<frmPrognoz>();
  f.tbDoc->setTab(frmPrognoz::kAnalysisTab);
  f.tbDoc->setTab(frmPrognoz::kForecastTab);
  const QString caption = f.Caption();
  const QStringList before = column(f.fgrWork, kForecastBarCode) + column(f.fgrAdd, kForecastBarCode);
  // Another workstation's forecast meanwhile is not read again.
  run({"UPDATE CartCards SET DatePlan = '20.03.2026' WHERE ID = 964"});
  f.cmbDoc_Click(frmPrognoz::kReport);
  EXPECT_EQ(ReportCode, 16);
  EXPECT_EQ(ReportMode, 2);
  EXPECT_EQ(ReportTitle, caption);
  EXPECT_FALSE(f.isVisible());
  // The preview closes; the main window shows the form again.
  vb::Forms::get<StubContainer>().Unload();
  f.Show(vb::vbModeless);
  f.tbDoc->setTab(frmPrognoz::kAnalysisTab);
  f.tbDoc->setTab(frmPrognoz::kForecastTab);
  EXPECT_EQ(column(f.fgrWork, kForecastBarCode) + column(f.fgrAdd, kForecastBarCode), before);
  EXPECT_EQ(f.Caption(), caption);
}

// Over a long period the lists take seconds: Esc stops them with what they have. The
// rating, loading as it opens, hears it in the window the worker is in; the analysis
// tab keeps its rows but shows no shares, and loads whole when chosen again.
TEST_F(AnalysisWindowTest, EscStopsALongListWithWhatItHasAndTheTabLoadsWholeWhenChosenAgain) {
  const auto postEsc = [](QWidget* to) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  };
  RatingKind = 1;
  postEsc(mainWindow.get());
  frmRating& rating = open<frmRating>();
  ASSERT_EQ(rating.fgrWork->Rows(), 2);
  EXPECT_EQ(rating.fgrWork->TextMatrix(1, 3), QStringLiteral("FX-10"));
  EXPECT_EQ(backColour(rating.fgrWork, 1, 1), 65535u);
  EXPECT_EQ(status->Caption(), QStringLiteral("Загрузка остановлена: 1 из 4 строк"));
  EXPECT_TRUE(rating.isLoaded());
  rating.Unload();

  frmPrognoz& f = open<frmPrognoz>();
  ASSERT_EQ(f.fgrWork->Rows(), 3);
  postEsc(f.fgrAdd->view());
  f.tbDoc->setTab(frmPrognoz::kAnalysisTab);
  ASSERT_EQ(f.fgrAdd->Rows(), 2);
  EXPECT_EQ(status->Caption(), QStringLiteral("Загрузка остановлена: 1 из 3 строк"));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.txtAn[i]->Text(), QString()) << i;
  EXPECT_TRUE(f.isLoaded());
  f.tbDoc->setTab(frmPrognoz::kForecastTab);
  EXPECT_EQ(f.fgrWork->Rows(), 3);
  f.tbDoc->setTab(frmPrognoz::kAnalysisTab);
  ASSERT_EQ(f.fgrAdd->Rows(), 4);
  EXPECT_EQ(f.txtAn[0]->Text(), QStringLiteral("100%"));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AnalysisWindowTest, AnErrorWhileAListIsFilledIsShownAndTheWindowStays) {
  frmPrognoz& f = open<frmPrognoz>();
  run({"DROP TABLE TovarsSpec"});
  f.tbDoc->setTab(frmPrognoz::kAnalysisTab);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(f.fgrWork->Rows(), 3);
}

}  // namespace
