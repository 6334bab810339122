// The main window reaches the sales windows, the cartridge specifications and the jobs by
// name: the catalogue holds them.
#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "Form.h"
#include "MainDatabase.h"
#include "app/Catalogue.h"
#include "accounts/windows/HandOverActForm.h"
#include "DTPicker.h"
#include "SSTab.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/frmCart.h"
#include "clients/windows/frmClient.h"
#include "clients/windows/frmDiscount.h"
#include "clients/windows/frmOrgan.h"
#include "clients/windows/frmSetupMarket.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ui/frmJrn.h"
#include "main_window/FlowChartForm.h"
#include "main_window/frmAbout.h"
#include "service_centre/windows/frmSetupServ.h"

namespace {

// Checks that windows and jobs can be reached by their string names once RegisterProgramParts has
// run. Windows are mostly opened through ShowForm and the result is cast to the expected class,
// while jobs are only looked up and not run. One test goes further and drives a cartridge card
// through the barcode work mode, from opening to closing. The tests share the globals that windows
// read, so a test sets them before it shows a window, and TearDown destroys whatever windows are
// still open.
class CatalogueTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    // RegisterControls is given the folder that holds the library, so the file name is cut off the
    // path. The registry path is set before this call, which keeps the test on its own registry
    // file.
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    RegisterProgramParts();
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }
  QTemporaryDir registry;
};

}  // namespace

TEST_F(CatalogueTest, TheSalesWindowsAndJobsAreThereByName) {
  // The cast gives null both when no window came back and when the name leads to another class, so
  // one check covers both mistakes.
  EXPECT_NE(dynamic_cast<frmOrgan*>(ShowForm(QStringLiteral("frmOrgan"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmSetupMarket*>(ShowForm(QStringLiteral("frmSetupMarket"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmDiscount*>(ShowForm(QStringLiteral("frmDiscount"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmClient*>(ShowForm(QStringLiteral("frmClient"), vb::vbModeless)), nullptr);
  // A window can open and still complain on the way. An empty message list rules that out, and the
  // texts are printed if it is not empty.
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
  EXPECT_TRUE(Jobs::available(QStringLiteral("ExportClientsListToExcel")));
  EXPECT_TRUE(Jobs::available(QStringLiteral("SetWWWtimer")));
  EXPECT_TRUE(Jobs::available(QStringLiteral("SynhroWithInetServer")));
  // What the organisation's options start of the exchange.
  EXPECT_TRUE(Jobs::available(QStringLiteral("PathTo1C")));
  EXPECT_TRUE(Jobs::available(QStringLiteral("WWWSetServer")));
}

TEST_F(CatalogueTest, TheHandOverActsAreThereByName) {
  // With 0 here the two windows open with no act chosen; the test adds no act rows.
  CurrentVcart = 0;
  EXPECT_NE(dynamic_cast<frmVcart*>(ShowForm(QStringLiteral("frmVcart"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmVcartShip*>(ShowForm(QStringLiteral("frmVcartShip"), vb::vbModeless)), nullptr);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

TEST_F(CatalogueTest, TheSpecEditorAndTheJournalItOpensAreThereByName) {
  EXPECT_NE(dynamic_cast<frmCartSpec*>(ShowForm(QStringLiteral("frmCartSpec"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmJrn*>(ShowForm(QStringLiteral("frmJrn"), vb::vbModeless)), nullptr);
  // The transfer bill and the model properties dialog the main window and the editors open modally.
  EXPECT_TRUE(vb::Forms::isRegistered(QStringLiteral("frmCartBill")));
  // These two are looked up without being shown, because a modal window would wait to be closed.
  EXPECT_TRUE(vb::Forms::isRegistered(QStringLiteral("frmCartModelProp")));
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

TEST_F(CatalogueTest, TheApparatusReferenceEditorIsThereByName) {
  EXPECT_NE(dynamic_cast<frmSetupServ*>(ShowForm(QStringLiteral("frmSetupServ"), vb::vbModeless)), nullptr);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

TEST_F(CatalogueTest, TheBarcodeWorkModeSteersTheCardAndClosesIt) {
  // Card 1 has one work, received on 1 March 2026 and without a LastDate, so it is still open to
  // be issued.
  run({"INSERT INTO CartModels (Id, Name) VALUES (1, '12A')",
       "INSERT INTO CartCards (Id, Model, Client) VALUES (1, 1, 0)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (1, #03/01/2026#, 1)"});
  // The clock stands at 12 March for the rest of the test, so nothing the card does with today's
  // date depends on the day of the run.
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 12, 10, 0, 0)};
  // The order matters from here: the regime number is set, the barcode object is created, the card
  // is chosen, SetRegime is called, and only then is the card shown, so that it opens already
  // steered by the mode.
  WorkRegime = 3;
  RegBarCode = std::make_unique<clsRegBarCode>();
  CurrentCartCard = 1;
  RegBarCode->SetRegime();
  auto* card = dynamic_cast<frmCart*>(ShowForm(QStringLiteral("frmCart"), vb::vbModeless));
  // The card is dereferenced right after this, so the test must stop if it is missing.
  ASSERT_NE(card, nullptr);
  // Issue: the card opened on its works with the issue date's month view.
  EXPECT_EQ(card->tbDoc->Tab(), frmCart::kWorks);
  EXPECT_TRUE(card->ocxCalendar->Visible()) << messages().join(u'\n').toStdString();
  // The dot is simply part of the job's name. The job is looked up and not run.
  EXPECT_TRUE(Jobs::available(QStringLiteral("frmStartN.vmMain_MenuItemClick")));
  RegBarCode->StepFinish();
  // StepFinish has closed the card, so the pointer must not be used any more. The window is asked
  // for by name instead.
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
  EXPECT_EQ(RegBarCode->regime(), 0);
  // These globals outlive the fixture and TearDown does not touch them, so the test puts them back
  // itself for the tests that follow.
  RegBarCode.reset();
  WorkRegime = 1;
  CurrentCartCard = 0;
}

TEST_F(CatalogueTest, TheMailNoticeAndTheVersionCheckAreThereByName) {
  EXPECT_TRUE(Jobs::available(QStringLiteral("SendMailFromAppCart")));
  EXPECT_TRUE(Jobs::available(QStringLiteral("WWWVersion")));
}

TEST_F(CatalogueTest, TheHelpWindowsOfTheMenusAreThereByName) {
  // These windows need no rows and no current record, so each is simply opened by its name.
  EXPECT_NE(dynamic_cast<frmAbout*>(ShowForm(QStringLiteral("frmAbout"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmFlowChartStart*>(ShowForm(QStringLiteral("frmFlowChartStart"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmFlowChartDC*>(ShowForm(QStringLiteral("frmFlowChartDC"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmFlowChart*>(ShowForm(QStringLiteral("frmFlowChart"), vb::vbModeless)), nullptr);
  EXPECT_NE(dynamic_cast<frmFlowChartEmail*>(ShowForm(QStringLiteral("frmFlowChartEmail"), vb::vbModeless)), nullptr);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}
