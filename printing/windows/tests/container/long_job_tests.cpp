// A long preview and a long printing through the window: the first page shows while the
// rest is laid out, the window tells how far the job has got, and «Отмена» stops it — a
// stopped preview keeps its pages so far, a stopped printing sends nothing, not even a
// file. The jobs are made long by a report of some hundred rows and a step at every row.
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "CommandButton.h"
#include "ContainerFixture.h"
#include "Database.h"
#include "Label.h"
#include "Recordset.h"
#include "Runtime.h"
#include "printing/windows/PagePreview.h"

namespace {

using namespace containertest;

class LongJobTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    printing::ReportContainer::setStepInterval(0);
    // 700 rows: thirty-odd pages.
    const std::vector<testreport::Row> three = testreport::threePageRows();
    rows.clear();
    for (int i = 0; i < 10; ++i) rows.insert(rows.end(), three.begin(), three.end());
    printing::registerBuilder(kBuilder, {[this](print::ReportLayout& L, bool blExcel) {
                                           if (!blExcel) testreport::PrintTestReportHeader(L, true);
                                           auto next = testreport::fromRows(rows);
                                           int n = 0;
                                           testreport::PrintTestReport(L, blExcel, [&](testreport::Row& r) {
                                             if (atRow) atRow(++n);
                                             return next(r);
                                           });
                                         },
                                         [](print::ReportLayout& L) { testreport::PrintTestReportHeader(L, false); },
                                         {}});
  }
  void TearDown() override {
    printing::ReportContainer::setStepInterval(50);
    ContainerTest::TearDown();
  }
  static frmCont* window() { return dynamic_cast<frmCont*>(vb::Forms::find(QStringLiteral("frmCont"))); }
  // Presses «Отмена» once the printing has sent that many pages.
  void stopAfterSent(frmCont& f, int pages) {
    stopper.setInterval(0);
    QObject::connect(&stopper, &QTimer::timeout, [&f, pages] {
      const QString sent = f.lbProgress->Caption().section(u':', 1).section(u' ', 1, 1);
      if (f.busy() && sent.toInt() >= pages) f.cmbStop_Click();
    });
    stopper.start();
  }

  std::function<void(int)> atRow;
  QTimer stopper;
};

TEST_F(LongJobTest, APreviewShowsPageOneAtOnceAndAStopKeepsThePagesLaidOut) {
  QStringList seen;
  atRow = [&](int n) {
    if (n != 400) return;
    frmCont* f = window();
    // The first page is there long before the last, with what the job has done.
    seen << QString::number(f->preview->page() == f->container().page(1)) << f->lbProgress->Caption()
         << QString::number(f->cmbStop->Visible()) << QString::number(f->cmbExcel->Enabled());
    // The worker pages on, asks for a printing, and stops.
    f->cmbRight_Click();
    dialogs.answer(vb::vbYes);
    f->cmbPrint_Click();
    f->cmbStop_Click();
  };
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(seen.size(), 4);
  EXPECT_EQ(seen[0], QStringLiteral("1"));
  EXPECT_TRUE(seen[1].contains(QStringLiteral("размечено страниц: "))) << seen[1].toStdString();
  EXPECT_EQ(seen[2], QStringLiteral("1"));
  EXPECT_EQ(seen[3], QStringLiteral("0"));  // no export while the pages are laid out

  EXPECT_EQ(f->container().build(), printing::ReportContainer::Build::Stopped);
  const int pages = f->container().iPageCount();
  EXPECT_GT(pages, 10);
  EXPECT_LT(pages, 25);
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "2", QString::number(pages)}));
  EXPECT_EQ(f->preview->page(), f->container().page(2));
  for (int n = 1; n <= pages; ++n)
    EXPECT_EQ(caption(f->container().page(n), u"lbFooterF", 1), QStringLiteral("Страница %1 из %2").arg(n).arg(pages));
  // Every page laid out can be looked at; none past them.
  for (int n = 3; n <= pages + 1; ++n) f->cmbRight_Click();
  EXPECT_EQ(f->lbMain[2]->Caption(), QString::number(pages));
  EXPECT_EQ(f->preview->page(), f->container().page(pages));
  // The printing asked for meanwhile went with the stop; the window is itself again.
  EXPECT_TRUE(jobs.empty());
  EXPECT_FALSE(f->busy());
  EXPECT_FALSE(f->cmbStop->Visible());
  EXPECT_TRUE(f->cmbExcel->Enabled());
  EXPECT_EQ(dialogs.messages().size(), 1u);  // the printing's question, nothing else
}

// Steps far apart (the rows of a long report's next statement read between two of them)
// do not hold page 1 back: the step that first finds it laid out shows it.
TEST_F(LongJobTest, PageOneShowsOnceLaidOutHoweverFarApartTheStepsFall) {
  printing::ReportContainer::setStepInterval(3'600'000);
  QStringList seen;
  atRow = [&](int n) {
    if (n != 120) return;
    frmCont* f = window();
    seen << QString::number(f->preview->page() == f->container().page(1)) << f->lbProgress->Caption();
    f->cmbStop_Click();
  };
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], QStringLiteral("1"));
  EXPECT_TRUE(seen[1].contains(QStringLiteral("размечено страниц: 1"))) << seen[1].toStdString();
  EXPECT_EQ(f->container().build(), printing::ReportContainer::Build::Stopped);
  EXPECT_GT(f->container().iPageCount(), 3);
}

// A printing asked for while the report is laid out waits for it: one job of every page,
// footed with the final count.
TEST_F(LongJobTest, APrintingAskedForDuringTheBuildSendsEveryPageWhenItEnds) {
  atRow = [&](int n) {
    if (n != 200) return;
    dialogs.answer(vb::vbYes);
    window()->cmbPrint_Click();
    EXPECT_TRUE(jobs.empty());
  };
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  const int pages = f->container().iPageCount();
  ASSERT_GT(pages, 25);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages.size(), pages);
  EXPECT_EQ(jobs[0].pageTexts.last(), QStringLiteral("Страница %1 из %1").arg(pages));
}

TEST_F(LongJobTest, APrintingStoppedHalfWaySendsNoJob) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  const int pages = f->container().iPageCount();
  stopAfterSent(*f, 10);
  dialogs.answer(vb::vbYes);
  f->cmbPrint_Click();
  stopper.stop();
  EXPECT_TRUE(jobs.empty());
  EXPECT_FALSE(f->busy());
  EXPECT_EQ(dialogs.messages().size(), 1u);
  // Printed again to the end, it is one whole job.
  dialogs.answer(vb::vbYes);
  f->cmbPrint_Click();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages.size(), pages);
}

// Through the real queue's way: the job's PDF is drawn into a temporary file; stopped,
// no file is left and nothing reaches CUPS (which would have refused it here).
TEST_F(LongJobTest, APdfStoppedHalfWayLeavesNoFile) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  printing::setPrintJobSink({});
  QTemporaryDir temp;
  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  stopAfterSent(*f, 5);
  dialogs.answer(vb::vbYes);
  f->cmbPrint_Click();
  stopper.stop();
  qputenv("TMPDIR", oldTemp);
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_FALSE(f->busy());
}

// The worker closes the window while the report is laid out: the build stops there, and
// the window goes once it has.
TEST_F(LongJobTest, ClosingTheWindowStopsTheBuild) {
  int last = 0;
  atRow = [&](int n) {
    last = n;
    if (n == 150) window()->FileExit_Click();
  };
  open();
  vb::DoEvents();
  EXPECT_EQ(last, 150);  // no row read after it
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCont")));
  EXPECT_TRUE(ReportJustClosed);
  EXPECT_TRUE(dialogs.messages().empty());
}

// «Отмена» heard while the report's query still runs gives the query up: the build ends
// there with what it has, and no error is shown.
frmCont* g_queryWindow = nullptr;

TEST_F(LongJobTest, AStopWhileTheQueryRunsGivesTheQueryUp) {
  run({"CREATE TABLE Many (v LONG)"});
  for (int i = 0; i < 60; ++i) run({"INSERT INTO Many (v) VALUES (1)"});
  printing::registerBuilder(kBuilder, {[](print::ReportLayout& L, bool) {
                                         testreport::PrintTestReportHeader(L, true);
                                         g_queryWindow = window();
                                         dao::Recordset rs = MainDb.OpenRecordset(
                                             QStringLiteral("SELECT Count(*) FROM Many AS a, Many AS b, Many AS c, "
                                                            "Many AS d, Many AS e"),
                                             dao::dbOpenSnapshot);
                                         (*L.frmPage)(u"lbReport", 0).setCaption(rs(0).Value().toString());
                                       },
                                       {},
                                       {}});
  // The worker's click, as the windows hear it while the query runs.
  dao::setLongQueryPump([] {
    if (g_queryWindow) g_queryWindow->cmbStop_Click();
  });
  frmCont* f = open();
  dao::setLongQueryPump(nullptr);
  g_queryWindow = nullptr;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->container().build(), printing::ReportContainer::Build::Stopped);
  EXPECT_EQ(f->container().iPageCount(), 1);
  bool counted = false;
  caption(f->container().page(1), u"lbReport", 0).toLongLong(&counted);
  EXPECT_FALSE(counted);
  EXPECT_TRUE(dialogs.messages().empty());
  // The connection reads on.
  EXPECT_EQ(MainDb.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Many"), dao::dbOpenSnapshot)(0).Value(),
            vb::Variant(60));
}

// A long period's next statement sorts its rows before the first comes, with pages
// already laid out: meanwhile the line goes on telling that the job reads (the seconds it
// has run move), and «Отмена» gives the statement up, the pages laid out kept.
TEST_F(LongJobTest, WhileTheNextStatementRunsTheLineTellsTheReadingAndAStopKeepsThePages) {
  run({"CREATE TABLE Many (v LONG)"});
  for (int i = 0; i < 60; ++i) run({"INSERT INTO Many (v) VALUES (1)"});
  static QStringList seen;
  seen.clear();
  printing::registerBuilder(kBuilder, {[this](print::ReportLayout& L, bool blExcel) {
                                         testreport::PrintTestReportHeader(L, true);
                                         testreport::PrintTestReport(L, blExcel, testreport::fromRows(rows));
                                         g_queryWindow = window();
                                         dao::Recordset rs = MainDb.OpenRecordset(
                                             QStringLiteral("SELECT Count(*) FROM Many AS a, Many AS b, Many AS c, "
                                                            "Many AS d, Many AS e"),
                                             dao::dbOpenSnapshot);
                                       },
                                       [](print::ReportLayout& L) { testreport::PrintTestReportHeader(L, false); },
                                       {}});
  // What the window shows as it repaints while the statement runs; then the worker's click.
  dao::setLongQueryPump([] {
    if (!g_queryWindow) return;
    seen << g_queryWindow->lbProgress->Caption();
    g_queryWindow->cmbStop_Click();
  });
  frmCont* f = open();
  dao::setLongQueryPump(nullptr);
  g_queryWindow = nullptr;
  ASSERT_NE(f, nullptr);
  ASSERT_FALSE(seen.isEmpty());
  const int pages = f->container().iPageCount();
  EXPECT_GT(pages, 20);
  // The last page is still being filled while the statement runs.
  EXPECT_TRUE(seen.front().startsWith(QStringLiteral("Прочитано строк: ")));
  EXPECT_TRUE(seen.front().contains(QStringLiteral(", размечено страниц: %1; идет чтение данных: ").arg(pages - 1)))
      << seen.front().toStdString();
  EXPECT_EQ(f->container().build(), printing::ReportContainer::Build::Stopped);
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", QString::number(pages)}));
  EXPECT_EQ(caption(f->container().page(pages), u"lbFooterF", 1), QStringLiteral("Страница %1 из %1").arg(pages));
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
