// The printed documents of accounts, as a worker at the counter prints them: accounts of
// each kind (cartridge works, apparatus repairs, goods, one whose lines run over several
// pages) opened through the main window's accounts journal, and every document their
// window offers printed to the preview and on to the printer, whose jobs are written as
// the PDF files the container makes of them; then the same in the Belarusian and the
// Ukrainian layouts. Pictures of every page for a person to look at. It runs on a month
// of a busy centre (or on KARVO_WALK_DATABASE, see DayWalk.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "CommandButton.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Label.h"
#include "DayWalk.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "PageRenderer.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "accounts/windows/frmAccount.h"
#include "accounts/windows/tests/account_pages.h"
#include "app/Catalogue.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/InstallDatabase.h"
#include "foundation/ui/Printers.h"
#include "foundation/Settings.h"
#include "main_window/frmStartN.h"
#include "printing/ReportContainer.h"
#include "printing/windows/frmCont.h"

namespace {

class AccountPrintDay : public daywalk::DayWalk {
 protected:
  AccountPrintDay() : DayWalk(Data::BusyMonth) {}
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    OpenTab = 0;
    OpenRowId = 0;
    // The printer of the counter: its jobs are kept as the PDF files the container sends.
    setInstalledPrintersForTests(QStringList{QStringLiteral("PDF")}, QStringLiteral("PDF"));
    printing::setPrintJobSink([this](const QString&, const std::vector<const print::Page*>& pages, int orientation,
                                     const QString& title) {
      ++jobs;
      jobPages = static_cast<int>(pages.size());
      print::writePdf(pages, testsupport::screenshotDir() + QStringLiteral("/%1-job%2.pdf").arg(shown).arg(jobs), title,
                      orientation);
    });
    makeAccounts();
  }
  void TearDown() override {
    printing::setPrintJobSink({});
    setInstalledPrintersForTests(std::nullopt);
    DayWalk::TearDown();
  }
  static void settle() { testsupport::settleEvents(); }

  // The organisation's requisites as a centre fills them in, and the accounts of the walk:
  // the five-year data bills its works by acts alone, with no positions on the accounts.
  void makeAccounts() {
    run({"UPDATE AccountOrg SET Name = 'ООО «Картридж-Сервис»', Adress = 'г. Минск, ул. Обходная, д. 48, оф. 3', "
         "Phones = '+375 17 248-48-48', Director = 'Обходов О. О.', GlBuh = 'Счетова С. С.', "
         "Bank = 'ОАО «Обходбанк», г. Минск', Account = 'BY48OBHD30120000000000000048', OKPO = '190048048', "
         "MFO = 'OBHDBY2X', KPP = '770101001', ORGN = '1027700048048', SvidNumber = '48', Prefix = 'КС', "
         "Valuta = 'руб' WHERE Id = 1"});
    const QString organ = one("SELECT Min(Id) FROM AccountOrg");

    // Cartridge works: the last two accounts of the five years whose act bills three works
    // or more, given their positions; the first with VAT, the second's act a cash memo.
    const QStringList billed =
        rows("SELECT TOP 2 AccountActT.Id_main FROM AccountActT INNER JOIN AccountAct ON AccountActT.Id = "
             "AccountAct.Id_main WHERE AccountActT.TypeDoc = 6 GROUP BY AccountActT.Id_main HAVING Count(AccountAct.Id) "
             ">= 3 ORDER BY AccountActT.Id_main DESC");
    ASSERT_EQ(billed.size(), 2);
    cartridges = billed[0];
    memoAccount = billed[1];
    for (const QString& account : billed)
      run({"INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
           "SELECT AccountActT.Id_main, AccountAct.Id_work, AccountAct.Id_groupe, AccountAct.Groupe, AccountAct.Id_Tovar, "
           "AccountAct.Tovar, AccountAct.Unit, AccountAct.QTY, AccountAct.QTY, AccountAct.Price, AccountAct.[Sum] FROM "
           "AccountAct INNER JOIN AccountActT ON AccountAct.Id_main = AccountActT.Id WHERE AccountActT.Id_main = " +
           account});
    settleTotals(cartridges, 20);
    cashMemo = one("SELECT Max(Id) FROM AccountActT WHERE Id_main = " + memoAccount);
    run({"UPDATE AccountActT SET TypeDoc = 17 WHERE Id = " + cashMemo});
    settleTotals(memoAccount, 0);

    // Apparatus repairs: two repairs of the busiest card billed by one act.
    const QString card = one("SELECT TOP 1 Cart FROM AppRepair GROUP BY Cart ORDER BY Count(Id) DESC");
    const QStringList repairs = rows("SELECT TOP 2 Id FROM AppRepair WHERE Cart = " + card + " ORDER BY Id");
    const QString owner = one("SELECT Client FROM AppCards WHERE Id = " + card);
    const QString model = one("SELECT Model FROM AppCards WHERE Id = " + card);
    const QString modelName = one("SELECT Name FROM AppModels WHERE Id = " + model);
    apparatus = newAccount(owner, organ, QStringLiteral("А-48"));
    const QString act = newDocument(apparatus, 6, QStringLiteral("А-48"));
    for (int k = 0; k < repairs.size(); ++k) {
      const QString price = k == 0 ? QStringLiteral("1850") : QStringLiteral("2340.5");
      run({QStringLiteral("INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, "
                          "Price, [Sum]) VALUES (%1, %2, -2, 'Аппараты', %3, '%4', 'шт', 1, 1, %5, %5)")
               .arg(apparatus, repairs[k], model, modelName, price)});
      const QString position = one("SELECT Max(Id) FROM Account");
      run({QStringLiteral("INSERT INTO AccountAct (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, "
                          "QTYout, Price, [Sum], Id_account) VALUES (%1, %2, -2, 'Аппараты', %3, '%4', 'шт', 1, 1, %5, %5, "
                          "%6)")
               .arg(act, repairs[k], model, modelName, price, position)});
      run({QStringLiteral("UPDATE AppRepair SET Id_actT = %1 WHERE Id = %2").arg(one("SELECT Max(Id) FROM AccountAct"),
                                                                               repairs[k])});
    }
    settleTotals(apparatus, 0);

    // Goods: four goods sold, with their waybill.
    goods = newAccount(one("SELECT Id_client FROM AccountT WHERE Id = " + cartridges), organ, QStringLiteral("Т-48"));
    run({"INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
         "SELECT TOP 4 " +
         goods +
         ", 0, Tovars.Id_main, TovarsGroupe.Name, Tovars.Id, Tovars.Name, TovarsUnit.Name, 2.5, 2.5, 12.35, 30.88 "
         "FROM (Tovars INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) LEFT JOIN TovarsUnit ON "
         "Tovars.Id_unit = TovarsUnit.Id ORDER BY Tovars.Id"});
    waybill = newDocument(goods, 7, QStringLiteral("Н-48"));
    copyPositions(goods, waybill);
    settleTotals(goods, 0);

    // A long one: seventy-five goods, and their act.
    longOne = newAccount(one("SELECT Id_client FROM AccountT WHERE Id = " + cartridges), organ, QStringLiteral("Д-48"));
    run({"INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
         "SELECT TOP 75 " +
         longOne +
         ", 0, Tovars.Id_main, TovarsGroupe.Name, Tovars.Id, Tovars.Name + ' для копировальных аппаратов серии ' + "
         "CStr(Tovars.Id), TovarsUnit.Name, (Tovars.Id Mod 3) + 1, (Tovars.Id Mod 3) + 1, (Tovars.Id Mod 90) + 10.5, "
         "((Tovars.Id Mod 3) + 1) * ((Tovars.Id Mod 90) + 10.5) FROM (Tovars INNER JOIN TovarsGroupe ON Tovars.Id_main = "
         "TovarsGroupe.Id) LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id ORDER BY Tovars.Id"});
    longAct = newDocument(longOne, 6, QStringLiteral("Д-48"));
    copyPositions(longOne, longAct);
    settleTotals(longOne, 20);
  }
  QString newAccount(const QString& client, const QString& organ, const QString& number) {
    run({QStringLiteral("INSERT INTO AccountT ([Date], Id_worker, Id_client, Id_organ, [Number], PDV) VALUES (Date(), %1, "
                        "%2, %3, '%4', 0)")
             .arg(worker, client, organ, number)});
    return one("SELECT Max(Id) FROM AccountT");
  }
  QString newDocument(const QString& account, int type, const QString& number) {
    run({QStringLiteral("INSERT INTO AccountActT (Id_main, [Date], Id_worker, [Number], TypeDoc) VALUES (%1, Date(), %2, "
                        "'%3', %4)")
             .arg(account, worker, number)
             .arg(type)});
    return one("SELECT Max(Id) FROM AccountActT");
  }
  static void copyPositions(const QString& account, const QString& document) {
    run({"INSERT INTO AccountAct (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum], "
         "Id_account) SELECT " +
         document +
         ", Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, 0, Price, [Sum], Id FROM Account WHERE Id_main = " +
         account + " ORDER BY Id"});
  }
  // The account dated today with the total of its positions, its documents with theirs.
  static void settleTotals(const QString& account, int vat) {
    const QString total = one("SELECT Sum([Sum]) FROM Account WHERE Id_main = " + account).replace(u',', u'.');
    run({QStringLiteral("UPDATE AccountT SET [Date] = Date(), [Sum] = %1, SumA = %1, SumP = 0, PDV = %2 WHERE Id = %3")
             .arg(total)
             .arg(vat)
             .arg(account)});
    for (const QString& doc : rows("SELECT Id FROM AccountActT WHERE Id_main = " + account)) {
      const QString sum = one("SELECT Sum([Sum]) FROM AccountAct WHERE Id_main = " + doc).replace(u',', u'.');
      run({QStringLiteral("UPDATE AccountActT SET [Date] = Date(), [Sum] = %1 WHERE Id = %2").arg(sum, doc)});
    }
  }

  // The sales section's accounts journal; the account's row opened as a double click does.
  void openAccount(const QString& id) {
    main->vmMain_BClick(4);
    settle();
    vb::FlexGrid* journal = main->fgrWork[3];
    const int row = FlexFindRow(journal, 0, id);
    ASSERT_GE(row, 1) << "account " << id.toStdString() << " is not in the journal";
    journal->setRow(row);
    int enter = vb::vbKeyReturn;
    main->grids.fgrWork_KeyDown(3, enter, 0);
    QElapsedTimer waited;
    waited.start();
    while (!vb::Forms::find(QStringLiteral("frmAccount")) && waited.elapsed() < 60000) vb::DoEvents();
    account = dynamic_cast<frmAccount*>(vb::Forms::find(QStringLiteral("frmAccount")));
    ASSERT_NE(account, nullptr);
    account->Move(0, 0, 15000, 9000);
    testsupport::activate(account);
    EXPECT_EQ(account->ID->Text(), id);
  }
  // The document of the documents page chosen with a click on its row.
  void chooseDocument(const QString& id) {
    if (account->tbDoc->Tab() != 1) testsupport::clickTab(account->tbDoc, 1);
    ASSERT_EQ(account->tbDoc->Tab(), 1);
    const int row = FlexFindRow(documentsPage(*account).fgrAct, frmAccount::aId, id);
    ASSERT_GE(row, 1);
    documentsPage(*account).fgrAct->setRow(row);
    documentsPage(*account).fgrAct_Click();
    settle();
  }
  // "Печать" on the window: the preview's pages, each looked at, then all of them printed;
  // the preview closed and the account window back.
  void print(const QString& name, int expectedCode) {
    shown = name;
    dialogs.clear();
    testsupport::clickAt(account->cmbDoc[frmAccount::kPrint], account->cmbDoc[frmAccount::kPrint]->rect().center());
    auto* preview = dynamic_cast<frmCont*>(vb::Forms::find(QStringLiteral("frmCont")));
    ASSERT_NE(preview, nullptr) << name.toStdString() << ": " << messages().join(u'|').toStdString();
    EXPECT_EQ(messages(), QStringList{}) << name.toStdString();
    EXPECT_EQ(preview->container().request().code, expectedCode) << name.toStdString();
    preview->Move(0, 0, 15000, 16000);
    testsupport::activate(preview);
    const int pages = preview->container().iPageCount();
    EXPECT_GE(pages, 1) << name.toStdString();
    for (int p = 1; p <= pages; ++p) {
      if (p > 1) testsupport::clickAt(preview->cmbRight, preview->cmbRight->rect().center());
      EXPECT_EQ(preview->lbMain[2]->Caption(), QString::number(p));
      EXPECT_TRUE(testsupport::shoot(*preview, QStringLiteral("%1-preview%2.png").arg(name).arg(p)));
      print::renderImage(*preview->container().page(p), 110)
          .save(testsupport::screenshotDir() + QStringLiteral("/%1-page%2.png").arg(name).arg(p));
    }
    jobs = 0;
    dialogs.answer(vb::vbYes);
    testsupport::clickAt(preview->cmbPrint, preview->cmbPrint->rect().center());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Подтверждаете печать на PDF?")}) << name.toStdString();
    // The document goes to the printer as one job of all its pages.
    EXPECT_EQ(jobs, 1) << name.toStdString();
    EXPECT_EQ(jobPages, pages) << name.toStdString();
    preview->Unload();
    // The worker's click on the main window brings the account back.
    main->Form_Activate();
    testsupport::activate(account);
    ASSERT_TRUE(account->isVisible()) << name.toStdString();
  }
  void printAccount(const QString& name, int expectedCode) {
    if (account->tbDoc->Tab() != 0) testsupport::clickTab(account->tbDoc, 0);
    ASSERT_EQ(account->tbDoc->Tab(), 0);
    print(name, expectedCode);
  }
  void printDocument(const QString& doc, const QString& name, int expectedCode) {
    chooseDocument(doc);
    print(name, expectedCode);
  }

  QString cartridges, memoAccount, apparatus, goods, waybill, cashMemo, longOne, longAct;
  frmStartN* main = nullptr;
  frmAccount* account = nullptr;
  QString shown;
  int jobs = 0;
  int jobPages = 0;
};

TEST_F(AccountPrintDay, EveryDocumentOfTheAccountsPrintedInEachLayout) {
  testsupport::closeWhenShown(QStringLiteral("frmTaskBorgs"));
  main = &vb::Forms::get<frmStartN>();
  main->Show(vb::vbModeless);
  main->Form_Activate();
  main->Move(0, 0, 15000, 9000);
  // The worker logged in.
  main->mnuWorker->setTag(worker);
  main->mnuWorker->setCaption(workerName);
  settle();

  // The Russian layouts: the invoice, the act, the act with requisites.
  SetParTotal(37, QStringLiteral("1"));
  SetPar(48, QStringLiteral("1"));
  SetPar(96, QStringLiteral("0"));
  openAccount(cartridges);
  const QString cartridgeAct = one("SELECT Max(Id) FROM AccountActT WHERE Id_main = " + cartridges);
  printAccount(QStringLiteral("ru-cart-invoice"), 24);
  printDocument(cartridgeAct, QStringLiteral("ru-cart-act"), 25);
  SetPar(96, QStringLiteral("1"));
  printDocument(cartridgeAct, QStringLiteral("ru-cart-actR"), 48);
  SetPar(48, QStringLiteral("2"));
  printAccount(QStringLiteral("ru-cart-invoice1C"), 52);
  SetPar(48, QStringLiteral("1"));

  openAccount(apparatus);
  printAccount(QStringLiteral("ru-app-invoice"), 24);
  const QString apparatusAct = one("SELECT Id FROM AccountActT WHERE Id_main = " + apparatus);
  printDocument(apparatusAct, QStringLiteral("ru-app-actR"), 54);
  SetPar(96, QStringLiteral("0"));
  printDocument(apparatusAct, QStringLiteral("ru-app-act"), 25);

  openAccount(goods);
  printAccount(QStringLiteral("ru-goods-invoice"), 24);
  printDocument(waybill, QStringLiteral("ru-goods-waybill"), 37);

  openAccount(memoAccount);
  printAccount(QStringLiteral("ru-memo-invoice"), 24);
  printDocument(cashMemo, QStringLiteral("ru-memo-cashmemo"), 49);

  openAccount(longOne);
  printAccount(QStringLiteral("ru-long-invoice"), 24);
  printDocument(longAct, QStringLiteral("ru-long-act"), 25);

  // The Belarusian layouts.
  SetParTotal(37, QStringLiteral("2"));
  openAccount(cartridges);
  printAccount(QStringLiteral("by-cart-invoice"), 29);
  printDocument(cartridgeAct, QStringLiteral("by-cart-act"), 30);
  openAccount(longOne);
  printAccount(QStringLiteral("by-long-invoice"), 29);
  printDocument(longAct, QStringLiteral("by-long-act"), 30);
  // A client with a contract gets the invoice of the accounting system's layout.
  run({"UPDATE Clients SET Contract = True WHERE ID = " + one("SELECT Id_client FROM AccountT WHERE Id = " + cartridges)});
  openAccount(cartridges);
  printAccount(QStringLiteral("by-cart-invoice1C"), 38);

  // The Ukrainian layouts: A4 and A5, and the document of an account with VAT chosen in
  // the menu "Печать документа".
  SetParTotal(37, QStringLiteral("3"));
  SetPar(84, QStringLiteral("0"));
  openAccount(cartridges);
  printAccount(QStringLiteral("ua-cart-invoiceA4"), 39);
  vb::Menu::setPopupRunner([this](vb::Menu&) { documentsPage(*account).mnuPrintDoc->trigger(); });
  printDocument(cartridgeAct, QStringLiteral("ua-cart-act"), 25);
  vb::Menu::setPopupRunner(nullptr);
  openAccount(longOne);
  printAccount(QStringLiteral("ua-long-invoiceA4"), 39);
  SetPar(84, QStringLiteral("1"));
  openAccount(cartridges);
  printAccount(QStringLiteral("ua-cart-invoiceA5"), 39);
  SetParTotal(37, QStringLiteral("1"));
}

}  // namespace
