// The container's window: a report opened by its caller, the page counter and footers,
// paging, a rebuild, what it refuses before the caller steps aside, closing, and the
// caller's window read again at every build.
#include "ContainerFixture.h"
#include "GridEditorHands.h"
#include "Label.h"
#include "CommandButton.h"
#include "foundation/report_sources/AccountSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/windows/PagePreview.h"

namespace {

using namespace containertest;

TEST_F(ContainerTest, OpensOnPageOneOfThreeWithFootersAndButtons) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(f->Caption(), QStringLiteral("Печать отчета"));
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", "3"}));
  ASSERT_EQ(f->container().pages().size(), 3u);
  EXPECT_EQ(f->preview->page(), f->container().page(1));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(caption(f->container().page(n), u"lbFooterF", 1), QStringLiteral("Страница %1 из 3").arg(n));
    EXPECT_EQ(caption(f->container().page(n), u"lbFooterF", 0), vb::Now().toDisplayText());
  }
  EXPECT_TRUE(f->cmbExcel->Visible());
  EXPECT_FALSE(f->cmbExcel_tavik->Visible());
  EXPECT_FALSE(f->pcBarCode->Visible());
  // The printers, the current one chosen.
  EXPECT_EQ(f->cbPrinters->ListCount(), 2);
  EXPECT_EQ(f->cbPrinters->Text(), QStringLiteral("HP LaserJet"));
}

TEST_F(ContainerTest, AReportOfOnePageReadsOneOfOne) {
  rows.resize(4);
  ExcelPresent = false;
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", "1"}));
  EXPECT_EQ(caption(f->container().page(1), u"lbFooterF", 1), QStringLiteral("Страница 1 из 1"));
  EXPECT_FALSE(f->cmbExcel->Visible());
}

TEST_F(ContainerTest, PagingStopsAtTheFirstAndTheLastPage) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  struct Step {
    void (frmCont::*press)();
    const char* shown;
  };
  const Step steps[] = {{&frmCont::cmbLeft_Click, "1"},  {&frmCont::cmbRight_Click, "2"},
                        {&frmCont::cmbRight_Click, "3"}, {&frmCont::cmbRight_Click, "3"},
                        {&frmCont::cmbLeft_Click, "2"},  {&frmCont::cmbLeft_Click, "1"},
                        {&frmCont::cmbLeft_Click, "1"}};
  for (const Step& s : steps) {
    (f->*s.press)();
    EXPECT_EQ(f->lbMain[2]->Caption(), QString::fromLatin1(s.shown));
    EXPECT_EQ(f->preview->page(), f->container().page(QString::fromLatin1(s.shown).toInt()));
  }
  EXPECT_EQ(f->lbMain[3]->Caption(), QStringLiteral("3"));
}

TEST_F(ContainerTest, ARebuildReplacesThePagesAndTheirCount) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  f->cmbRight_Click();
  f->cmbRight_Click();
  rows.resize(4);
  f->MakeReport();
  EXPECT_EQ(f->container().pages().size(), 1u);
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", "1"}));
  EXPECT_EQ(caption(f->container().page(1), u"lbFooterF", 1), QStringLiteral("Страница 1 из 1"));
  EXPECT_EQ(f->preview->page(), f->container().page(1));
  f->cmbRight_Click();
  EXPECT_EQ(f->lbMain[2]->Caption(), QStringLiteral("1"));

  rows = testreport::threePageRows();
  f->MakeReport();
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", "3"}));
  EXPECT_EQ(caption(f->container().page(2), u"lbFooterF", 1), QStringLiteral("Страница 2 из 3"));
}

TEST_F(ContainerTest, CodesWithoutAFooterKeepTheDesignedOne) {
  printing::ReportCode row = *printing::findReportCode(kCode);
  row.footer = printing::FooterKind::None;
  printing::addReportCodeForTests(row);
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(caption(f->container().page(3), u"lbFooterF", 1), QStringLiteral("Pages"));
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", "3"}));
}

// A builder that breaks off: its box, then the pages built so far, without footers.
TEST_F(ContainerTest, AnErrorInTheBuildKeepsThePagesMadeSoFar) {
  printing::registerBuilder(kBuilder, {[](print::ReportLayout& L, bool) {
                                         (*L.frmPage)(u"lbReport", 0).setCaption(QStringLiteral("начало"));
                                         (*L.frmPage)(u"lbNoSuchLabel", 0);
                                       },
                                       {},
                                       {}});
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("frmCont MakeReport"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_TRUE(dialogs.messages()[0].prompt.endsWith(QStringLiteral(" 730"))) << dialogs.messages()[0].prompt.toStdString();
  EXPECT_EQ(caption(f->container().page(1), u"lbReport", 0), QStringLiteral("начало"));
  EXPECT_EQ(caption(f->container().page(1), u"lbFooterF", 1), QStringLiteral("Pages"));
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", "1"}));
}

// The report's title goes on lbReport(2) before its builder runs, for the codes that take it.
TEST_F(ContainerTest, TheTitleOfATitledReportIsThereBeforeItsBuilder) {
  printing::ReportCode row = *printing::findReportCode(kCode);
  row.titleOnReport = true;
  printing::addReportCodeForTests(row);
  ReportTitle = QStringLiteral("Рейтинг за март");
  printing::registerBuilder(kBuilder, {[](print::ReportLayout& L, bool) {
                                         (*L.frmPage)(u"lbReport", 0).setCaption((*L.frmPage)(u"lbReport", 2).Caption());
                                       },
                                       {},
                                       {}});
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(caption(f->container().page(1), u"lbReport", 0), QStringLiteral("Рейтинг за март"));
}

// ---------------------------------------------------------------------------------------
// Before the caller steps aside.

TEST_F(ContainerTest, AReportNotInThisVersionIsRefusedBeforeTheCallerHides) {
  // A hiding caller asks first; the main window shows the container directly.
  vb::Form caller(QStringLiteral("frmCartSpec"));
  vb::Forms::load(&caller);
  caller.Show();
  struct Case {
    std::int16_t mode;
    std::int16_t code;
    const char* message;  // nullptr: nothing opens, silently
  };
  const Case cases[] = {
      {2, 45, "«Словарь штрих-кодов» пока не входит в эту версию программы."},
      {2, 34, "«Талон на картридж» пока не входит в эту версию программы."},
      {2, 24, "«Счет (российский образец)» пока не входит в эту версию программы."},
      {2, 55, nullptr},
  };
  for (const Case& c : cases) {
    dialogs.clear();
    ReportMode = c.mode;
    ReportCode = c.code;
    // The hiding caller's way.
    if (FormAvailable(QStringLiteral("frmCont"))) caller.Hide();
    EXPECT_TRUE(caller.isVisible()) << c.code;
    // The main window's way.
    EXPECT_EQ(ShowForm(QStringLiteral("frmCont"), vb::vbModeless), nullptr) << c.code;
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCont"))) << c.code;
    const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message), QString::fromUtf8(c.message)}
                                           : QStringList{};
    QStringList shown;
    for (const auto& m : dialogs.messages()) shown << m.prompt;
    EXPECT_EQ(shown, expected) << c.code;
    EXPECT_FALSE(ReportJustClosed) << c.code;
  }
  caller.Unload();
}

TEST_F(ContainerTest, ClosingAReportLeavesTheFlagForTheMainWindow) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(ReportJustClosed);
  f->FileExit->trigger();
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCont")));
  EXPECT_TRUE(ReportJustClosed);
}

// ---------------------------------------------------------------------------------------
// The caller's window, read at every build.

class FakeAccount final : public printing::AccountSource {
 public:
  QString number;
  QString ID() const override { return QStringLiteral("812"); }
  QString Number() const override { return number; }
  vb::Variant dpDate() const override { return vb::Variant(); }
  QString Sum() const override { return {}; }
  QString txSumwPdv() const override { return {}; }
  QString PDV() const override { return {}; }
  QString txClient() const override { return {}; }
  QString txClientTag() const override { return QStringLiteral("0"); }
  QString txOrganTag() const override { return {}; }
  QString txWorker() const override { return {}; }
  QString txDover() const override { return {}; }
  QString cbmGoal() const override { return {}; }
  bool chDateDontPrintInAct() const override { return false; }
  bool opA4() const override { return true; }
  bool opA5() const override { return false; }
  bool chPrintBuyer() const override { return false; }
  bool chMater() const override { return false; }
  int fgrWorkRows() const override { return 1; }
  printing::AccountLine fgrWorkLine(int) const override { return {}; }
  printing::AccountDocument fgrActSelected() const override { return {}; }
};

TEST_F(ContainerTest, ABuilderReadsItsCallerAgainAtEveryBuild) {
  FakeAccount account;
  bool loaded = true;
  printing::setSource<printing::AccountSource>([&]() -> printing::AccountSource* { return loaded ? &account : nullptr; });
  printing::registerBuilder(kBuilder, {[](print::ReportLayout& L, bool) {
                                         const printing::AccountSource* a = printing::source<printing::AccountSource>();
                                         (*L.frmPage)(u"lbReport", 0)
                                             .setCaption(a ? QStringLiteral("Счет № ") + a->Number() : QStringLiteral("без окна"));
                                       },
                                       {},
                                       {}});
  account.number = QStringLiteral("15");
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(caption(f->container().page(1), u"lbReport", 0), QStringLiteral("Счет № 15"));
  account.number = QStringLiteral("16");
  f->MakeReport();
  EXPECT_EQ(caption(f->container().page(1), u"lbReport", 0), QStringLiteral("Счет № 16"));
  loaded = false;
  f->MakeReport();
  EXPECT_EQ(caption(f->container().page(1), u"lbReport", 0), QStringLiteral("без окна"));
  printing::setSource<printing::AccountSource>({});
}

// A double click on a label of the page in front reaches the container with that label.
TEST_F(ContainerTest, ADoubleClickOnALabelOfThePageShown) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  f->cmbRight_Click();
  print::Page* shown = f->container().page(2);
  const print::Ctl title = (*shown)(u"lbReport", 0);
  const QRect r = f->preview->rectOf(title);
  const std::optional<print::Ctl> hit = f->preview->labelAt(r.center());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Name(), QStringLiteral("lbReport"));
  EXPECT_EQ(hit->Index(), 0);
  EXPECT_EQ(&hit->page(), shown);
  EXPECT_FALSE(f->preview->labelAt(QPoint(2, 2)).has_value());  // the desk round the page
}

// What a worker sees, looked at once under a real display.
TEST_F(ContainerTest, ThePreviewAsAWorkerSeesIt) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  f->Move(0, 0, 14000, 12000);
  f->cmbRight_Click();
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("print_preview.png")));
}

}  // namespace
