// The wage window offscreen: what a worker sees of the rows the calculation gives (the
// worker rows brown and bold, defects dark red, the lines' worker rows merged), the
// caption that titles the printout, the period read from the main window, and the
// printout's request.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>

#include "DTPicker.h"
#include "FlexGrid.h"
#include "Label.h"
#include "MainDatabase.h"
#include "Runtime.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/MainWindowParts.h"
#include "staff/windows/WageReportSource.h"
#include "staff/windows/frmWage.h"
#include "staff/tests/workers/wages_fixture.h"

namespace {

using namespace wagesfixture;

class WageWindowTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    vb::Forms::registerForm<frmWage>();
    ActiveModule = 0;
    run(kCentre);
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    clearMainWindowParts();
    ActiveModule = 0;
  }
  // The window opened on March 2026 with the settings given.
  frmWage& open(const QString& method, const QString& percent = QStringLiteral("0"),
                vb::Date from = vb::Date::fromParts(2026, 3, 1), vb::Date to = vb::Date::fromParts(2026, 3, 31)) {
    SetParTotal(32, method);
    SetParTotal(33, percent);
    host = std::make_unique<QWidget>();
    begin = new vb::DTPicker(host.get(), QStringLiteral("dtBegin"));
    end = new vb::DTPicker(host.get(), QStringLiteral("dtEnd"));
    status = new vb::Label(host.get(), QStringLiteral("lbInfor"));
    begin->setValue(from);
    end->setValue(to);
    MainWindowParts parts;
    parts.dtBegin = begin;
    parts.dtEnd = end;
    parts.lbInfor0 = status;
    setMainWindowParts(parts);
    frmWage& f = vb::Forms::get<frmWage>();
    f.Show(vb::vbModeless);
    return f;
  }
  static std::uint32_t foreOf(vb::FlexGrid* g, int row, int col) {
    g->setRow(row);
    g->setCol(col);
    return g->CellForeColor();
  }
  static bool boldOf(vb::FlexGrid* g, int row, int col) {
    g->setRow(row);
    g->setCol(col);
    return g->CellFontBold();
  }
  std::unique_ptr<QWidget> host;
  vb::DTPicker* begin = nullptr;
  vb::DTPicker* end = nullptr;
  vb::Label* status = nullptr;
};

TEST_F(WageWindowTest, TimeNormsShowWorkersDetailsAndDefects) {
  run(works(201, 3, 101, 101) + defect(301, 101, 10.004));
  frmWage& f = open(QStringLiteral("1"));
  vb::FlexGrid* g = f.fgrWork;
  EXPECT_EQ(f.Caption(), QStringLiteral("Зарплата ( c 01.03.2026 по 31.03.2026)"));
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->Cols(), 8);  // the column of kinds served the colours only
  EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("Время"));
  EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("Андреев"));
  EXPECT_EQ(foreOf(g, 1, 2), 0x3399u);
  EXPECT_TRUE(boldOf(g, 1, 2));
  EXPECT_EQ(g->TextMatrix(2, 6), QStringLiteral("7,5"));
  EXPECT_FALSE(boldOf(g, 2, 2));
  // A refill's number is yellow, as every journal shows a refill.
  g->setRow(2);
  g->setCol(1);
  EXPECT_EQ(g->CellBackColor(), 0x00FFFFu);
  EXPECT_EQ(g->TextMatrix(3, 6), QStringLiteral("-10"));
  EXPECT_EQ(foreOf(g, 3, 1), 0xCCu);
  EXPECT_TRUE(boldOf(g, 3, 6));
  EXPECT_FALSE(boldOf(g, 3, 2));
  EXPECT_EQ(g->ColWidth(0), 0);
  EXPECT_FALSE(g->MergeRow(1));

  // The printout takes the caption as its title.
  f.cmbDoc_Click(frmWage::kReport);
  EXPECT_EQ(ReportCode, 19);
  EXPECT_EQ(ReportTitle, f.Caption());
}

// Esc while the sheet is worked out (here as its meter first moves, its reading over)
// stops it: the sheet is shown whole or not at all, and opened again it comes whole.
TEST_F(WageWindowTest, EscWhileTheSheetIsWorkedOutShowsNoneOfIt) {
  run(works(201, 3, 101, 101) + defect(301, 101, 10.004));
  // Pressed outside the wage window, which is not shown yet.
  QWidget mainWindow;
  QCoreApplication::postEvent(&mainWindow, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  frmWage& f = open(QStringLiteral("1"));
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  EXPECT_EQ(status->Caption(), QStringLiteral("Загрузка остановлена"));
  EXPECT_TRUE(f.isLoaded());
  f.LoadForm();
  EXPECT_EQ(f.fgrWork->Rows(), 4);
  EXPECT_EQ(f.fgrWork->TextMatrix(1, 2), QStringLiteral("Андреев"));
}

TEST_F(WageWindowTest, PercentTextFollowsThePeriod) {
  run(works(201, 3, 101, 101));
  frmWage& f = open(QStringLiteral("2"), QStringLiteral("10"));
  EXPECT_EQ(f.Caption(), QStringLiteral("Зарплата ( c 01.03.2026 по 31.03.2026)процент от продажной цены - 10%"));
  EXPECT_EQ(f.fgrWork->TextMatrix(1, 7), QStringLiteral("36"));
}

TEST_F(WageWindowTest, LinesMergeTheWorkerRowAndGoByZebra) {
  run(works(201, 1, 101, 101) + recorded(401, 201, 102, 1, 3) + recorded(402, 201, 101, 2, 15.5));
  frmWage& f = open(QStringLiteral("3"));
  vb::FlexGrid* g = f.fgrWork;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->MergeCells(), 1);
  EXPECT_TRUE(g->MergeRow(1));
  EXPECT_FALSE(g->MergeRow(2));
  EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("Андреев"));
  EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("34"));
  g->setRow(2);
  g->setCol(4);
  EXPECT_EQ(g->CellBackColor(), 0xEBEBEBu);
  g->setRow(3);
  EXPECT_EQ(g->CellBackColor(), 0xFFFFFFu);
  f.cmbDoc_Click(frmWage::kReport);
  EXPECT_EQ(ReportCode, 28);
}

TEST_F(WageWindowTest, ServiceSectionAndAnEmptyPeriodKeepTheHeader) {
  ActiveModule = 3;
  frmWage& f = open(QStringLiteral("1"));
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  EXPECT_EQ(f.fgrWork->TextMatrix(0, 3), QStringLiteral("Серийный №"));
  EXPECT_EQ(f.Caption(), QStringLiteral("Зарплата"));
  // Its place is kept for the next time.
  f.Unload();
  EXPECT_EQ(ReadPar(frmWage::kGeometrySetting, QString()).count(u'/'), 3);
}

// A period whose end comes before its start shows the empty list with a word why; a
// period of one day says nothing.
TEST_F(WageWindowTest, APeriodEndingBeforeItBeginsIsToldAndShowsNoWorks) {
  run(works(201, 3, 101, 101));
  frmWage& f = open(QStringLiteral("1"), QStringLiteral("0"), vb::Date::fromParts(2026, 3, 31),
                    vb::Date::fromParts(2026, 3, 1));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Конец периода (01.03.2026) раньше его начала (31.03.2026): за такой "
                                                   "период работ нет. Задайте период в главном окне.")});
  EXPECT_EQ(dialogs.messages().front().style, vb::vbInformation);
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  EXPECT_EQ(f.Caption(), QStringLiteral("Зарплата"));
  f.Unload();
  dialogs.clear();
  open(QStringLiteral("1"), QStringLiteral("0"), vb::Date::fromParts(2026, 3, 31), vb::Date::fromParts(2026, 3, 31));
  EXPECT_EQ(messages(), QStringList());
}

// What the wage printouts read of the window: worker rows by their name and totals, work
// rows by the six cells after the number, for the columns of the method shown.
TEST_F(WageWindowTest, TheWageSourceReadsWorkerAndWorkRowsByTheMethodsColumns) {
  run(works(201, 3, 101, 101) + defect(301, 101, 10.004));
  frmWage& f = open(QStringLiteral("1"));
  printing::WageSource* src = WageReportSource::find();
  ASSERT_NE(src, nullptr);
  ASSERT_EQ(src->rowCount(), 3);
  EXPECT_TRUE(src->row(0).worker);
  EXPECT_EQ(src->row(0).name, QStringLiteral("Андреев"));
  EXPECT_EQ(src->row(0).time, f.fgrWork->TextMatrix(1, 7));
  EXPECT_FALSE(src->row(1).worker);
  EXPECT_EQ(src->row(1).sum, QStringLiteral("7,5"));
  EXPECT_EQ(src->row(1).specType, f.fgrWork->TextMatrix(2, staff::kSpec));
  EXPECT_FALSE(src->row(2).worker);  // a defect row is numbered
  EXPECT_EQ(src->periodEnd(), vb::Date::fromParts(2026, 3, 31));
  f.Unload();

  run({recorded(401, 201, 102, 1, 3)});
  frmWage& lines = open(QStringLiteral("3"));
  src = WageReportSource::find();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->row(0).name, QStringLiteral("Андреев"));
  EXPECT_EQ(src->row(0).sum, lines.fgrWork->TextMatrix(1, 7));
  EXPECT_TRUE(src->row(0).time.isEmpty());
  ASSERT_GE(src->rowCount(), 2);
  EXPECT_EQ(src->row(1).work, lines.fgrWork->TextMatrix(2, staff::kLineWork));
  EXPECT_EQ(src->row(1).quantity, lines.fgrWork->TextMatrix(2, staff::kLineQty));
  EXPECT_TRUE(src->row(1).specType.isEmpty());
  lines.Unload();
}

}  // namespace
