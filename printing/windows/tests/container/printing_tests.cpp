// Printing the pages: every page or the page shown, as one job in the code's orientation,
// on the printer chosen in the list after a confirmation; the printer chosen stays
// current; the refusals; and the talons printed without a preview, a page a job.
#include "ContainerFixture.h"
#include "ComboBox.h"
#include "Menu.h"
#include "VbError.h"

namespace {

using namespace containertest;

void choosePrinter(frmCont& f, const QString& name) {
  for (int i = 0; i < f.cbPrinters->ListCount(); ++i)
    if (f.cbPrinters->List(i) == name) f.cbPrinters->setListIndex(i);
}

TEST_F(ContainerTest, PrintAllSendsThePagesInOrderAsOneJobOnTheChosenPrinter) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  choosePrinter(*f, QStringLiteral("Kyocera FS-1020"));
  dialogs.answer(vb::vbYes);
  f->cmbPrint_Click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Подтверждаете печать на Kyocera FS-1020?"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo | vb::vbQuestion);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Karvo"));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages, (QStringList{"1", "2", "3"}));
  EXPECT_EQ(jobs[0].printer, QStringLiteral("Kyocera FS-1020"));
  EXPECT_EQ(jobs[0].orientation, 2);
  EXPECT_EQ(jobs[0].pageTexts, (QStringList{"Страница 1 из 3", "Страница 2 из 3", "Страница 3 из 3"}));
  EXPECT_EQ(jobs[0].title, kDocument);
  // The printer chosen for printing stays the program's current printer.
  EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Kyocera FS-1020"));

  // The menu "Печать" prints every page too; No prints nothing.
  jobs.clear();
  dialogs.answer(vb::vbYes);
  f->mnuPrint->trigger();
  EXPECT_EQ(jobPages(jobs), QStringList{"1 2 3"});
  jobs.clear();
  dialogs.answer(vb::vbNo);
  f->cmbPrint_Click();
  EXPECT_TRUE(jobs.empty());
}

TEST_F(ContainerTest, PrintThePageShownPrintsThatPageAlone) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  f->cmbRight_Click();
  dialogs.answer(vb::vbYes);
  f->cmbPrintOne_Click();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages, QStringList{"2"});
  EXPECT_EQ(jobs[0].printer, QStringLiteral("HP LaserJet"));
  EXPECT_EQ(jobs[0].orientation, 2);
  EXPECT_EQ(jobs[0].title, kDocument + QStringLiteral(", лист 2"));
}

TEST_F(ContainerTest, WithoutPrintersTheButtonsOnlyAskForOne) {
  setInstalledPrintersForTests(QStringList{});
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->cbPrinters->ListCount(), 0);
  f->cmbPrint_Click();
  f->cmbPrintOne_Click();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  for (const auto& m : dialogs.messages()) {
    EXPECT_EQ(m.prompt, QStringLiteral("Выберите принтер!"));
    EXPECT_EQ(m.style, vb::vbExclamation);
  }
  EXPECT_TRUE(jobs.empty());
}

// A job the printer refuses: its box, and the container stays as it was.
TEST_F(ContainerTest, ARefusedJobStopsThePrintoutWithItsBox) {
  printing::setPrintJobSink([](const QString&, const std::vector<const print::Page*>&, int, const QString&) {
    throw vb::Error(482, QStringLiteral("Принтер не готов"));
  });
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  dialogs.answer(vb::vbYes);
  f->cmbPrint_Click();
  EXPECT_TRUE(jobs.empty());
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].prompt, QStringLiteral("Принтер не готов 482"));
  EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("Karvo PrintForm"));
  EXPECT_EQ(dialogs.messages()[1].style, vb::vbCritical);
}

// The talons printed straight away: built without a window and without footers, every
// page a job on the current printer, nothing asked.
TEST_F(ContainerTest, TalonsWithoutPreviewGoStraightToTheCurrentPrinter) {
  ASSERT_TRUE(SetPrinterbyName(QStringLiteral("Kyocera FS-1020")));
  ASSERT_TRUE(Jobs::run(QStringLiteral("frmCont.PrintWithoutPreview")).has_value());
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCont")));
  EXPECT_EQ(jobPages(jobs), (QStringList{"1", "2", "3"}));
  for (const PrintedJob& j : jobs) {
    EXPECT_EQ(j.printer, QStringLiteral("Kyocera FS-1020"));
    EXPECT_EQ(j.orientation, 2);
    EXPECT_EQ(j.pageTexts, QStringList{"Pages"}) << "no footers without a preview";
    EXPECT_EQ(j.title, kDocument + QStringLiteral(", лист ") + j.pages.value(0));
  }
  EXPECT_FALSE(ReportJustClosed);

  // A talon whose builder is not in the program yet: its message, nothing printed.
  jobs.clear();
  ReportCode = 34;
  Jobs::run(QStringLiteral("frmCont.PrintWithoutPreview"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("«Талон на картридж» пока не входит в эту версию программы."));
  EXPECT_TRUE(jobs.empty());
}

// The printer chosen by its exact name; a removed one is named and nothing changes.
TEST_F(ContainerTest, APrinterIsChosenByItsExactName) {
  EXPECT_EQ(CurrentPrinterName(), QStringLiteral("HP LaserJet"));
  for (const QString& missing : {QStringLiteral("Label"), QStringLiteral("kyocera fs-1020"), QStringLiteral("HP")}) {
    dialogs.clear();
    EXPECT_FALSE(SetPrinterbyName(missing));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].prompt,
              QStringLiteral("Принтер ") + missing + QStringLiteral(" не найден в списке доступных принтеров!"));
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbExclamation);
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("HP LaserJet"));
  }
  EXPECT_TRUE(SetPrinterbyName(QStringLiteral("Kyocera FS-1020")));
  EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Kyocera FS-1020"));
  // The container's list opens on the current printer.
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->cbPrinters->Text(), QStringLiteral("Kyocera FS-1020"));
}

}  // namespace
