// A day at the counter of a freshly installed centre, through the windows as a
// worker drives them, the database checked after each step: a good made in the
// catalogue, a receipt of ten, a model and its specification using the good, a
// client made in the client card and chosen as the owner of a new card without
// a restart, a work with its TovarsSpec (stock 10 -> 9), billed into an
// account, its act, its payment.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "BoundCombo.h"
#include "CheckBox.h"
#include "ComRegistry.h"
#include "CommandButton.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "Walk.h"
#include "accounts/windows/frmAccount.h"
#include "app/Catalogue.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridge_setup/windows/frmSetupCart.h"
#include "cartridges/windows/frmCart.h"
#include "clients/ClientCard.h"
#include "clients/windows/frmClient.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "main_window/frmStartN.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "warehouse/windows/frmWHInput.h"

namespace {

// Walks one toner from the goods catalogue to a paid account, entirely through the windows' own
// controls and handlers, and reads the tables back after each step. SetUp seeds the lists a worker
// would choose from and sets the globals that stand for a logged-in worker. The steps are one
// chain: ids read back after one window (toner, model, client, work) are what later windows and
// checks need, so they cannot be reordered. Questions are answered by replies queued before the
// step that asks them, and said compares everything shown since the last clearing.
class CounterDay : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    vb::setAppTitle(QStringLiteral("Karvo"));
    // The registry file lies in a temporary directory and is named before the controls are
    // registered, so their registration goes there. TearDown resets the path while that directory
    // still exists.
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    RegisterProgramParts();
    // The administrator at the counter, his warehouse the centre's only one.
    run({"INSERT INTO WH (Name) VALUES ('Склад')",
         "INSERT INTO TovarsGroupe (Name, Category) VALUES ('Тонеры', 'Товар')",
         "INSERT INTO TovarsUnit (Name) VALUES ('г')", "INSERT INTO CartManuf (Name) VALUES ('HP')",
         "INSERT INTO CartType (Name) VALUES ('Лазерный')", "INSERT INTO TovarsSpecType (Name) VALUES ('Заправка')",
         "INSERT INTO AccountOrg (Name, Prefix, PDV) VALUES "
         "('Картридж-Сервис', '', 0)"});
    // Max(Id) finds the warehouse just inserted, while Min(Id) takes a worker the database already
    // had, since none is inserted here. The warehouse is then written both to that worker's row
    // and to UserWH, and the two must agree.
    wh = one("SELECT Max(Id) FROM WH").toInt();
    worker = one("SELECT Min(Id) FROM Workers").toInt();
    run({QStringLiteral("UPDATE Workers SET WH = %1 WHERE Id = %2").arg(wh).arg(worker)});
    UserStatus = 1;
    UserWH = wh;
    SetPar(71,
           one("SELECT Id FROM AccountOrg"));  // the workstation's organisation
    SetPar(25, QString::number(worker));
    const QString id = QString::number(worker),
                  name = one(QStringLiteral("SELECT Name FROM Workers WHERE Id = %1").arg(id));
    // Both lambdas hold copies because they are called after SetUp has returned. The name is read
    // once, so a later change in Workers would not show through this source.
    setCurrentWorkerSource([id] { return id; }, [name] { return name; });
    // These globals outlive a test; without the reset a window could open on the cell, tab or row
    // an earlier test left behind.
    EditCell = {};
    OpenTab = 0;
    OpenRowId = 0;
    OpenedFromJournal = false;
  }
  // The popup runner goes first because the test's lambdas hold a pointer to the specification
  // window, which destroyAll is about to delete.
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }
  // Gives the first row as text, or an empty string when the query finds nothing. A query of
  // several columns would come back joined with "|", so callers ask for one column.
  static QString one(const QString &sql) {
    const QStringList r = rows(sql);
    return r.isEmpty() ? QString() : r.first();
  }
  // Clearing after the comparison makes each call cover only the steps since the previous one; an
  // empty list means that no message appeared. A mismatch is recorded and the walk goes on.
  void said(const QStringList &expected) {
    EXPECT_EQ(messages(), expected);
    dialogs.clear();
  }

  QTemporaryDir registry;
  int wh = 0;
  int worker = 0;
};

TEST_F(CounterDay, AClientsCartridgeFromTheGoodsToThePayment) {
  // The catalogue: a new toner in the group, Tab from cell to cell.
  SetPar(7, one("SELECT Id FROM TovarsGroupe"));
  // Parameters 7 and 8 are set as a pair, the id and the name of the same group, before the window
  // is created. The maker (19 and 20) and the model (9 and 10) are passed on the same way below.
  SetPar(8, QStringLiteral("Тонеры"));
  OpenTab = frmSetupGoods::kGoods;
  auto *goods = &vb::Forms::get<frmSetupGoods>();
  goods->Show(vb::vbModeless);
  const testsupport::GridEditorHands catalogue{goods};
  goods->chNew->setValue(vb::vbChecked);
  catalogue.type(QStringLiteral("Тонер Q"), vb::vbKeyTab);
  // The unit is a list, not a text cell, so its text goes into the list's search field and Tab is
  // sent there, keeping the whole row on the keyboard.
  goods->cbmWork->core()->txtSeek()->setText(QStringLiteral("г"));
  int tab = vb::vbKeyTab;
  goods->cbmWork->core()->txtSeek()->KeyDown(tab, 0);
  catalogue.type(QStringLiteral("1"), vb::vbKeyTab);
  catalogue.type(QStringLiteral("3"), vb::vbKeyTab);
  catalogue.type(QStringLiteral("12.5"), vb::vbKeyTab);
  goods->chNew->setValue(vb::vbUnchecked);
  goods->cmbDoc_Click(frmSetupGoods::kOk);
  said({});
  // The price is typed with a point and read back with a comma: 12.5 becomes 12,5.
  EXPECT_EQ(rows("SELECT Name, LastPrice FROM Tovars"), QStringList{"Тонер Q|12,5"});
  const QString toner = one("SELECT Id FROM Tovars");

  // A receipt of ten at 12,5: group, good, quantity, price.
  CurrentWHInput = 0;
  auto *receipt = &vb::Forms::get<frmWHInput>();
  receipt->Show(vb::vbModeless);
  const testsupport::GridEditorHands lines{receipt};
  lines.choose(QStringLiteral("Тонеры"));
  lines.choose(QStringLiteral("Тонер Q"));
  lines.type(QStringLiteral("10"));
  lines.type(QStringLiteral("12.5"));
  receipt->cmbDoc[GridEditorForm::kOk]->Click();
  said({});
  // The warehouse was never chosen in the window, yet the receipt must carry the worker's own.
  // QTYout starts at 0, so the whole ten are in stock.
  EXPECT_EQ(rows("SELECT WHInputT.WH, WHInput.Id_Tovar, QTY, QTYout, Price "
                 "FROM WHInputT INNER JOIN WHInput ON "
                 "WHInputT.Id = WHInput.Id_main"),
            QStringList{QStringLiteral("%1|%2|10|0|12,5").arg(wh).arg(toner)});

  // A model of the maker, then its refill using a gram of the toner.
  SetPar(19, one("SELECT Id FROM CartManuf"));
  SetPar(20, QStringLiteral("HP"));
  auto *models = &vb::Forms::get<frmSetupCart>();
  models->Show(vb::vbModeless);
  models->tbDoc->setTab(frmSetupCart::kModels);
  const testsupport::GridEditorHands modelRows{models};
  models->chNew->setValue(vb::vbChecked);
  modelRows.choose(QStringLiteral("Лазерный"));
  modelRows.type(QStringLiteral("CE285A"));
  modelRows.type(QStringLiteral("5"));
  models->chNew->setValue(vb::vbUnchecked);
  models->cmbDoc_Click(GridEditorForm::kOk);
  said({});
  EXPECT_EQ(rows("SELECT Name, Type, Cycles FROM CartModels"),
            QStringList{"CE285A|" + one("SELECT Id FROM CartType") + "|5"});
  const QString model = one("SELECT Id FROM CartModels");

  SetPar(9, model);
  SetPar(10, QStringLiteral("CE285A"));
  auto *spec = &vb::Forms::get<frmCartSpec>();
  spec->Show(vb::vbModeless);
  spec->Form_Activate();
  // ASSERT_TRUE leaves only this lambda, not the test: a hidden list is reported and left
  // untouched, and the walk continues with the next step.
  const auto chooseIn = [](GridListEditor &list, const QString &text) {
    ASSERT_TRUE(list.control()->Visible()) << text.toStdString();
    testsupport::chooseInList(list.core(), text);
  };
  // This window has two list editors beside its text field, so the test drives them with its own
  // helpers. The text is replaced whole and Return is handed straight to the window's handler.
  const auto typeIn = [spec](const QString &text) {
    spec->txtWork->setText(text);
    int key = vb::vbKeyReturn;
    spec->txtWork_KeyDown(key, 0);
  };
  // Ticking the box brings up a menu, and the runner picks the entry at once instead of waiting
  // for a click. It must be in place before the tick; replacing it further down makes the same box
  // add a goods line instead of a refill.
  vb::Menu::setPopupRunner([spec](vb::Menu &) { spec->mnuAddSpec->trigger(); });
  spec->chNew->setValue(vb::vbChecked);
  chooseIn(*spec->cbmWork0, QStringLiteral("Заправка"));
  typeIn(QStringLiteral("1"));
  chooseIn(*spec->cbmWork1, QStringLiteral("АКТИВНА"));
  typeIn(QStringLiteral("Основная"));
  spec->chNew->setValue(vb::vbUnchecked);
  // The new refill shown, its lines are added.
  spec->fgrWork->setRow(1);
  // The press passes 0 as its height, which does not point at row 1, so the row is set beforehand;
  // only the column comes from the x position.
  spec->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(spec->fgrWork, 2), 0);
  spec->fgrWork_Click();
  // Its price («Цена», column 8).
  spec->fgrWork->setRow(1);
  spec->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(spec->fgrWork, 8), 0);
  spec->fgrWork_Click();
  // The four values asked for a new refill do not include the price, so it is edited afterwards in
  // its own cell. This 25 comes back as the account's sum.
  spec->EditRecord();
  typeIn(QStringLiteral("25"));
  vb::Menu::setPopupRunner([spec](vb::Menu &) { spec->mnuAddGoods->trigger(); });
  spec->chNew->setValue(vb::vbChecked);
  chooseIn(*spec->cbmWork0, QStringLiteral("Тонеры"));
  chooseIn(*spec->cbmWork1, QStringLiteral("Тонер Q"));
  typeIn(QStringLiteral("1"));
  spec->chNew->setValue(vb::vbUnchecked);
  spec->cmbDoc[frmCartSpec::kOk]->press();
  said({});
  EXPECT_EQ(rows("SELECT TovarsSpec.Id_main, Version, Id_status, TovarsSpec.Price, "
                 "TovarSpecContent.Id_tovar, TovarSpecContent.QTY, Active "
                 "FROM TovarsSpec INNER JOIN TovarSpecContent ON TovarsSpec.Id = "
                 "TovarSpecContent.Id_main"),
            QStringList{model + "|1|1|25|" + toner + "|1|1"});
  // A new card: maker, type and model from its lists; a double click on the
  // empty owner opens the client card, where the worker makes the group and the
  // client and says Ok.
  SetPar(3, QStringLiteral("0"));
  // With 0 as the default owner the new card's owner row starts empty, which is what makes the
  // worker pick one.
  SetPar(4, QStringLiteral("0"));
  CurrentCartCard = 0;
  auto *card = &vb::Forms::get<frmCart>();
  card->Show(vb::vbModeless);
  card->Form_Activate();
  // EditCell is shared with the window's double click handler, so it has to name the cell before
  // the handler is called.
  const auto editCard = [card](int row) {
    card->fgrWork->setRow(row);
    card->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(card->fgrWork, 3), 0);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = 3;
    card->fgrWork_DblClick();
  };
  const auto chooseOnCard = [card](const QString &text) { testsupport::chooseInList(card->cbmWork->core(), text); };
  // One double click is enough for three choices: after the maker the list offers the types, then
  // the models.
  editCard(frmCart::kRowManuf);
  chooseOnCard(QStringLiteral("HP"));
  chooseOnCard(QStringLiteral("Лазерный"));
  chooseOnCard(QStringLiteral("CE285A"));
  // The double click on the owner does not return until the client card is closed, so the work
  // inside that card is queued beforehand and runs from the card's own event loop. Started after
  // editCard it would come too late, with nobody to press Ok.
  QTimer::singleShot(0, [this] {
    auto *client = dynamic_cast<frmClient *>(vb::Forms::find(QStringLiteral("frmClient")));
    ASSERT_NE(client, nullptr);
    const auto enter = [client](const QString &text) {
      client->txtWork[0]->setText(text);
      int key = vb::vbKeyReturn;
      client->txtWork_KeyDown(0, key, 0);
    };
    client->cmbDoc[frmClient::kNew]->press();
    enter(QStringLiteral("Вектор"));
    client->tbDoc->setTab(frmClient::kGroups);
    client->chNew->setValue(vb::vbChecked);
    enter(QStringLiteral("Магазины"));
    client->tbDoc->setTab(frmClient::kProperties);
    // The reply is queued before the group is edited, because the question comes up inside those
    // calls. Its text is not compared; the messages are cleared once the owner is checked.
    dialogs.answer(vb::vbYes);
    client->fgrWork->setRow(kPropGroup);
    client->fgrWork->MouseDown(vb::vbLeftButton, 0, testsupport::cellX(client->fgrWork, 3), 0);
    client->fgrWork->DblClick();
    testsupport::chooseInList(client->cbmWork->core(), QStringLiteral("Магазины"));
    client->cmbDoc[GridEditorForm::kOk]->press();
  });
  editCard(frmCart::kRowOwner);
  // The client made a moment ago must come back into the card that asked for it, without the card
  // being reopened.
  EXPECT_EQ(card->fgrWork->TextMatrix(frmCart::kRowOwner, 3), "Вектор");
  EXPECT_EQ(rows("SELECT Clients.Name, ClientsGroupe.Name FROM Clients INNER "
                 "JOIN ClientsGroupe ON Clients.Id_main = "
                 "ClientsGroupe.Id"),
            QStringList{"Вектор|Магазины"});
  const QString client = one("SELECT ID FROM Clients");
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  card->chNew->setValue(vb::vbChecked);
  said({"Подтверждаете ввод в базу картриджа без штрих - кода?"});
  // The card is entered together with a row in CartCardsTable whose Spec is 0, meaning no refill
  // yet.
  EXPECT_EQ(rows("SELECT CartCards.Model, CartCardsTable.Client, "
                 "CartCardsTable.Spec FROM CartCards INNER JOIN "
                 "CartCardsTable ON CartCards.Id = CartCardsTable.Id_main"),
            QStringList{model + "|" + client + "|0"});
  // The refill on the works tab writes the gram off the batch: 10 -> 9.
  card->tbDoc->setTab(frmCart::kWorks);
  card->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(card->cbmWork->control()->Visible());
  // The list names a refill by its type and version, so version 1 typed above appears as "# 1".
  chooseOnCard(QStringLiteral("Заправка # 1"));
  card->cmbDoc[GridEditorForm::kOk]->press();
  said({});
  EXPECT_EQ(rows("SELECT CartCardsTable.Spec, TovarsSpec.Version FROM "
                 "CartCardsTable INNER JOIN TovarsSpec ON "
                 "CartCardsTable.Spec = TovarsSpec.Id"),
            QStringList{one("SELECT Id FROM TovarsSpec") + "|1"});
  // Ten received less the one gram in the specification leaves 9; the receipt line keeps its QTY
  // and only QTYout grows.
  EXPECT_EQ(rows("SELECT QTY - QTYout FROM WHInput"), QStringList{"9"});
  EXPECT_EQ(rows("SELECT Type, QTY FROM WHOutput"), QStringList{"2|1"});
  // The main window's cartridge journal shows the work: billed from its row,
  // the account with its line and the act with the work bound to it are made,
  // and the account opens.
  card->Unload();
  auto *journal = &vb::Forms::get<frmStartN>();
  journal->Show(vb::vbModeless);
  journal->Form_Activate();
  dialogs.clear();
  const QString work = one("SELECT Id FROM CartCardsTable");
  vb::FlexGrid *works = journal->fgrWork[0];
  // Column 3 of the journal holds the work's id. Row 0 is the heading, so a found work is at row 1
  // or below.
  const int row = FlexFindRow(works, 3, work);
  ASSERT_GE(row, 1) << "the work is not in the journal";
  works->setRow(row);
  // DocNew bills the grid's current row, so the row is selected and the confirmation queued before
  // the call.
  dialogs.answer(vb::vbYes);
  journal->documents.DocNew(0);
  said({"Подтверждаете создание акта выполненных работ?"});
  // CartCardsTable is joined without a condition, so one result line also proves that the table
  // holds a single row: the refill filled the card's first row instead of adding another. The
  // comparison of the act's id gives -1, the database's true.
  EXPECT_EQ(rows("SELECT AccountT.Id_client, AccountT.Id_organ, Account.Id_Tovar, "
                 "Account.QTY, AccountActT.Id_main, CartCardsTable.Id_actT = "
                 "AccountAct.Id FROM ((AccountT INNER JOIN Account ON AccountT.Id = "
                 "Account.Id_main) INNER JOIN "
                 "AccountActT ON AccountT.Id = AccountActT.Id_main) INNER JOIN "
                 "AccountAct ON AccountActT.Id = "
                 "AccountAct.Id_main, CartCardsTable"),
            QStringList{client + "|" + one("SELECT Id FROM AccountOrg") + "|" + model + "|1|" +
                        one("SELECT Id FROM AccountT") + "|-1"});
  // The account window may open only after DocNew has returned, so events are processed until it
  // appears, for at most a minute. If it never does, the assertion below ends the test.
  QElapsedTimer waited;
  waited.start();
  while (!vb::Forms::find(QStringLiteral("frmAccount")) && waited.elapsed() < 60000) vb::DoEvents();
  auto *account = dynamic_cast<frmAccount *>(vb::Forms::find(QStringLiteral("frmAccount")));
  ASSERT_NE(account, nullptr);

  // Paid in cash on the payments tab: the account owes nothing.
  EXPECT_EQ(one("SELECT Sum FROM AccountT"), "25");  // the refill's price
  account->tbDoc->setTab(2);
  account->chNew->setValue(vb::vbChecked);
  const testsupport::GridEditorHands pay{account};
  pay.choose(QStringLiteral("Нал"));
  pay.type(QStringLiteral("25"));
  account->chNew->setValue(vb::vbUnchecked);
  // The debt shown must already be 25 - 25 = 0 before Ok is pressed; the query after it checks
  // that the payment and the account's paid total were stored.
  EXPECT_EQ(account->txBorg->Text(), "0");
  account->cmbDoc[GridEditorForm::kOk]->press();
  said({});
  EXPECT_EQ(rows("SELECT AccountPay.Sum, AccountT.SumP FROM AccountT INNER "
                 "JOIN AccountPay ON AccountT.Id = "
                 "AccountPay.Id_main"),
            QStringList{"25|25"});
}

}  // namespace
