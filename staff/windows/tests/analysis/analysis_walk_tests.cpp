// A worker's walk through the rating and the forecast under a real display: the real
// chart on the window, the keys and clicks as he gives them, and their pictures.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include "DTPicker.h"
#include "FlexGrid.h"
#include "GridEditorHands.h"
#include "Label.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "Walk.h"
#include "analysis_fixture.h"
#include "foundation/Globals.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/ui/WorksChartHost.h"
#include "staff/windows/clsDGR.h"
#include "staff/windows/frmPrognoz.h"
#include "staff/windows/frmRating.h"

namespace {

class AnalysisWalk : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    analysis_test::makeCentre();
    analysis_test::addForecastWorks();
    // The chart shows the works issued: each the day after it began.
    run({"UPDATE CartCardsTable SET LastDate = DateAdd('d', 1, FirstDate) WHERE FirstDate Is Not Null"});
    vb::Forms::registerForm<frmRating>();
    vb::Forms::registerForm<frmPrognoz>();
    setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
    mainWindow = std::make_unique<QWidget>();
    auto* from = new vb::DTPicker(mainWindow.get(), QStringLiteral("dtBegin"));
    auto* to = new vb::DTPicker(mainWindow.get(), QStringLiteral("dtEnd"));
    from->setValue(vb::Variant(analysis_test::kMarchFirst));
    to->setValue(vb::Variant(analysis_test::kMarchLast));
    MainWindowParts parts;
    parts.periodFilters.dtBegin = from;
    parts.periodFilters.dtEnd = to;
    setMainWindowParts(parts);
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    setWorksChartMaker(nullptr);
    clearMainWindowParts();
    mainWindow.reset();
  }
  static int shownBars(frmPrognoz& f) {
    int n = 0;
    for (int i : f.shDgr.indexes())
      if (i > 0 && f.shDgr[i]->isVisible()) ++n;
    return n;
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 4, 10, 9)};
  testsupport::WalkPictures pictures;
  std::unique_ptr<QWidget> mainWindow;
};

TEST_F(AnalysisWalk, TheWorkerRanksTheModelsThenFollowsTheForecastsWithTheKeys) {
  RatingKind = 1;
  frmRating& rating = vb::Forms::get<frmRating>();
  rating.Show(vb::vbModeless);
  testsupport::settleEvents();
  EXPECT_EQ(rating.fgrWork->Rows(), 5);
  EXPECT_TRUE(testsupport::shoot(rating, QStringLiteral("rating.png")));
  rating.cmbDoc_Click(frmRating::kExit);
  testsupport::settleEvents();

  frmPrognoz& f = vb::Forms::get<frmPrognoz>();
  f.Show(vb::vbModeless);
  testsupport::activate(&f);
  testsupport::settleEvents();
  // The first activation charts the first row's cartridge.
  EXPECT_EQ(CurrentCartCard, 961);
  EXPECT_GT(shownBars(f), 0);
  f.fgrWork->SetFocus();
  testsupport::pressKey(Qt::Key_Down);
  EXPECT_EQ(f.fgrWork->Row(), 2);
  EXPECT_EQ(CurrentCartCard, 962);
  EXPECT_TRUE(testsupport::shoot(f, QStringLiteral("forecast.png")));
  // A click on the first row selects it; the chart stays that of the second.
  QTableView* view = f.fgrWork->view();
  testsupport::clickAt(view->viewport(), view->visualRect(view->model()->index(0, 4)).center());
  EXPECT_EQ(f.fgrWork->Row(), 1);
  EXPECT_EQ(CurrentCartCard, 962);
  // Esc pressed as the analysis tab begins to load stops it with what it has and no
  // shares; the window stays, and the tab chosen again loads whole.
  const auto choose = f.tbDoc->Click;
  f.tbDoc->Click = [&](int previous) {
    QCoreApplication::postEvent(QApplication::focusWidget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    choose(previous);
  };
  testsupport::clickTab(f.tbDoc, frmPrognoz::kAnalysisTab);
  f.tbDoc->Click = choose;
  testsupport::settleEvents();
  EXPECT_EQ(f.fgrAdd->Rows(), 2);
  EXPECT_EQ(f.txtAn[0]->Text(), QString());
  EXPECT_TRUE(f.isVisible());
  testsupport::clickTab(f.tbDoc, frmPrognoz::kForecastTab);
  // The analysis tab with its shares.
  testsupport::clickTab(f.tbDoc, frmPrognoz::kAnalysisTab);
  EXPECT_EQ(f.fgrAdd->Rows(), 4);
  EXPECT_TRUE(f.fgrAdd->isVisible());
  EXPECT_EQ(f.txtAn[0]->Text(), QStringLiteral("100%"));
  EXPECT_TRUE(testsupport::shoot(f, QStringLiteral("analysis.png")));
  testsupport::clickTab(f.tbDoc, frmPrognoz::kForecastTab);
  EXPECT_TRUE(f.fgrWork->isVisible());

  // A long period's list sorted by a click on its header: Esc as the sort begins stops it
  // with the list as it was; the next click sorts it.
  vb::FlexGrid* g = f.fgrWork;
  const int shown = g->Rows();
  g->setRows(40001);
  for (int r = shown; r < g->Rows(); ++r)
    g->setTextMatrix(r, kForecastModel, QStringLiteral("M%1").arg((r * 7919) % 40000, 5, 10, QLatin1Char('0')));
  QStringList models;
  for (int r = 1; r < g->Rows(); ++r) models << g->TextMatrix(r, kForecastModel);
  QHeaderView* header = view->horizontalHeader();
  const QPoint onModel(header->sectionViewportPosition(kForecastModel) + header->sectionSize(kForecastModel) / 2,
                       header->height() / 2);
  const auto press = g->MouseDown;
  g->MouseDown = [&](int button, int shift, double x, double y) {
    QCoreApplication::postEvent(QApplication::focusWidget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    press(button, shift, x, y);
  };
  testsupport::clickAt(header->viewport(), onModel);
  g->MouseDown = press;
  QStringList after;
  for (int r = 1; r < g->Rows(); ++r) after << g->TextMatrix(r, kForecastModel);
  EXPECT_EQ(after, models);
  EXPECT_TRUE(f.isVisible());
  testsupport::clickAt(header->viewport(), onModel);
  EXPECT_EQ(g->TextMatrix(1, kForecastModel), QStringLiteral("FX-10"));
  EXPECT_EQ(g->TextMatrix(g->Rows() - 1, kForecastModel), QStringLiteral("Q2612A"));
}

}  // namespace
