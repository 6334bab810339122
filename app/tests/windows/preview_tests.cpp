// The preview of an account's printout reads the account window, hidden behind it, at
// every export and rebuild. The sales section's «Счет», which closes that window to open
// a new account, closes the preview with it, as the section switch closes both: the
// Excel export and the printing never meet a window that is gone, nor read the new
// account in its place. A preview still laying its pages out stops first, and the
// account window stays until it has gone.
#include <gtest/gtest.h>

#include <QPointer>

#include "Desktop.h"
#include "Form.h"
#include "Runtime.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/Printers.h"
#include "main_window/frmStartN.h"
#include "printing/ReportBuilders.h"
#include "printing/ReportContainer.h"
#include "printing/windows/frmCont.h"
#include "program_windows_fixture.h"

namespace {

class AccountPreview : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    const QString worker = startAsAdministrator();
    run({"INSERT INTO AccountOrg (Id, Name, Prefix, PDV, Valuta) VALUES (21, 'Картридж-Сервис', 'КС', 20, 'руб')",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (31, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (31, 'Альфа', 31)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], PDV, [Sum], SumA, SumP) VALUES "
         "(5, 21, 31, " + worker + ", '17', Date(), 20, 10, 10, 0)",
         "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(5, 1, 'Бумага', 1, 'A4', 1, 10, 10)"});
    SetPar(71, QStringLiteral("21"));
    SetPar(48, QStringLiteral("1"));
    SetParTotal(37, QStringLiteral("1"));
    OpenTab = 0;
    OpenRowId = 0;
    ReportJustClosed = false;
    setInstalledPrintersForTests(QStringList{QStringLiteral("PDF")}, QStringLiteral("PDF"));
    printing::setPrintJobSink([this](const QString&, const std::vector<const print::Page*>&, int, const QString&) { ++jobs; });
  }
  void TearDown() override {
    printing::setPrintJobSink({});
    setInstalledPrintersForTests(std::nullopt);
    vb::Forms::setModalRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) vb::DoEvents();
  }
  // The main window on the sales section; account 5 opened from it and printed to the
  // preview, which it hides behind.
  frmCont* printAccount(frmStartN& main) {
    main.vmMain_BClick(4);
    CurrentAccount = 5;
    ShowForm(QStringLiteral("frmAccount"), vb::vbModeless);
    auto* account = dynamic_cast<frmAccount*>(vb::Forms::find(QStringLiteral("frmAccount")));
    EXPECT_NE(account, nullptr);
    if (!account) return nullptr;
    account->cmbDoc_Click(frmAccount::kPrint);
    auto* preview = dynamic_cast<frmCont*>(vb::Forms::find(QStringLiteral("frmCont")));
    EXPECT_NE(preview, nullptr) << messages().join(u'|').toStdString();
    return preview;
  }
  int jobs = 0;
};

TEST_F(AccountPreview, TheNewAccountCommandClosesThePreviewOfTheAccountItReplaces) {
  xl::RecordingDesktop desktop;
  // The overdue tasks the main window shows at its start are closed at once.
  vb::Forms::setModalRunner([](vb::Form& f) { f.Unload(); });
  frmStartN& main = vb::Forms::get<frmStartN>();
  main.Show();
  settle();
  dialogs.clear();
  QPointer<frmCont> preview = printAccount(main);
  ASSERT_TRUE(preview);
  ASSERT_EQ(preview->container().request().code, 24);
  EXPECT_FALSE(vb::Forms::find(QStringLiteral("frmAccount"))->isVisible()) << "behind its preview";

  main.vmMain_MenuItemClick(4, 3);
  settle();
  EXPECT_TRUE(!preview || !preview->isLoaded()) << "the preview of the account closed went with it";
  auto* account = dynamic_cast<frmAccount*>(vb::Forms::find(QStringLiteral("frmAccount")));
  ASSERT_NE(account, nullptr);
  EXPECT_TRUE(account->isVisible());
  EXPECT_EQ(account->accountId(), 0) << "a new, empty account";
  // A preview still there would export and print the account it shows, or nothing.
  if (preview && preview->isLoaded()) {
    dialogs.answer(vb::vbOK);
    preview->cmbExcel_Click();
    dialogs.answer(vb::vbYes);
    preview->cmbPrint_Click();
  }
  EXPECT_EQ(messages(), QStringList());
  // Nothing is shown again over the new account once the worker is back in the main window.
  EXPECT_FALSE(ReportJustClosed);
}

// «Счет» pressed while the preview still lays out the account's pages: the layout stops,
// having read the account window whole, and the preview goes; the window, still there
// meanwhile, is shown again. The next «Счет» opens the new account.
TEST_F(AccountPreview, ThePreviewStillLayingOutStopsBeforeItsAccountWindowCloses) {
  vb::Forms::setModalRunner([](vb::Form& f) { f.Unload(); });
  frmStartN& main = vb::Forms::get<frmStartN>();
  main.Show();
  settle();
  dialogs.clear();
  const printing::ReportBuilder invoice = *printing::findBuilder(QStringLiteral("PrintAccount"));
  struct Restore {
    printing::ReportBuilder builder;
    ~Restore() {
      printing::registerBuilder(QStringLiteral("PrintAccount"), builder);
      printing::ReportContainer::setStepInterval(50);
    }
  } restore{invoice};
  bool pressed = false;
  printing::ReportContainer::setStepInterval(0);
  printing::registerBuilder(QStringLiteral("PrintAccount"),
                            {[&](print::ReportLayout& L, bool blExcel) {
                               if (!pressed) {
                                 pressed = true;
                                 main.vmMain_MenuItemClick(4, 3);
                               }
                               invoice.build(L, blExcel);
                             },
                             invoice.refill, invoice.newSheet});
  QPointer<frmCont> preview = printAccount(main);
  settle();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(!preview || !preview->isLoaded());
  EXPECT_EQ(messages(), QStringList());
  auto* account = dynamic_cast<frmAccount*>(vb::Forms::find(QStringLiteral("frmAccount")));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->accountId(), 5);

  main.vmMain_MenuItemClick(4, 3);
  account = dynamic_cast<frmAccount*>(vb::Forms::find(QStringLiteral("frmAccount")));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->accountId(), 0);
  EXPECT_TRUE(account->isVisible());
}

}  // namespace
