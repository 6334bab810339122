// Documents made from a row of the cartridge journal: a new account with its act, and
// what is refused.
#include "Clock.h"
#include "accounts/AccPos.h"
#include "main_window/tests/window/main_window_fixture.h"

namespace {

// Each test loads the real main window over a temporary database, puts one work into the journal
// grid by hand and calls the document commands directly. A result is checked in three places: the
// database rows, the grid cells the command writes back, and the globals or timer that lead to the
// next form. The message boxes are answered from a queue, so an answer must be queued before the
// command that asks.
class DocumentsTest : public MainWindowTest {
 protected:
  // The order matters: the base fixture opens the database, the tables get their columns before
  // any row uses them, and the organisation setting is stored before the window loads. The grid is
  // filled last, because it belongs to the loaded window.
  void SetUp() override {
    MainWindowTest::SetUp();
    // The base fixture's tables are narrower than these commands need, so columns are added, and
    // AccountT and AccountAct are dropped and created anew. Price and PriceVK differ on purpose
    // (120.5 and 100): the expected sums of 120,5 show which of the two is billed.
    main.run({
        "ALTER TABLE CartModels ADD COLUMN Type LONG",
        "INSERT INTO CartModels (Name, Type) VALUES ('Q2612A', 1)",
        "ALTER TABLE CartCards ADD COLUMN Model LONG",
        "ALTER TABLE CartCards ADD COLUMN Client LONG",
        "ALTER TABLE CartCards ADD COLUMN DatePlan TEXT(10)",
        "ALTER TABLE CartCards ADD COLUMN BarCode TEXT(50)",
        "INSERT INTO CartCards (Model, Client, Eternal) VALUES (1, 1, False)",
        "ALTER TABLE CartCardsTable ADD COLUMN FirstDate DATETIME",
        "ALTER TABLE CartCardsTable ADD COLUMN Advice TEXT(100)",
        "ALTER TABLE TovarsSpec ADD COLUMN Id_type LONG",
        "ALTER TABLE TovarsSpec ADD COLUMN Price DOUBLE",
        "ALTER TABLE TovarsSpec ADD COLUMN PriceVK DOUBLE",
        "INSERT INTO TovarsSpec (Id_main, Id_type, Id_status, Price, PriceVK) VALUES (1, 1, 1, 120.5, 100)",
        "ALTER TABLE TovarsSpecType ADD COLUMN CodeWork LONG",
        // Work 1 of card 1, done by the refill спецификация, not billed.
        "INSERT INTO CartCardsTable (Id_main, Id_actT, Spec) VALUES (1, 0, 1)",
        "CREATE TABLE Discount (Id COUNTER, Client LONG, [Sum] DOUBLE, [Percent] DOUBLE)",
        "ALTER TABLE AccountOrg ADD COLUMN PDV DOUBLE",
        "ALTER TABLE AccountOrg ADD COLUMN Prefix TEXT(10)",
        "DROP TABLE AccountT",
        "CREATE TABLE AccountT (Id COUNTER, [Date] DATETIME, Id_worker LONG, Id_client LONG, Id_organ LONG, [Number] TEXT(50), "
        "PDV DOUBLE, [Sum] DOUBLE, SumA DOUBLE, SumP DOUBLE, Remark MEMO)",
        "CREATE TABLE Account (Id COUNTER, Id_main LONG, Id_work LONG, Id_groupe LONG, Groupe TEXT(255), Id_Tovar LONG, "
        "Tovar TEXT(255), Unit TEXT(10), QTY DOUBLE, QTYout DOUBLE, Price DOUBLE, [Sum] DOUBLE)",
        "CREATE TABLE AccountActT (Id COUNTER, Id_main LONG, TypeDoc SHORT, [Date] DATETIME, Id_worker LONG, "
        "[Number] TEXT(50), [Sum] DOUBLE)",
        "DROP TABLE AccountAct",
        "CREATE TABLE AccountAct (Id COUNTER, Id_main LONG, Id_account LONG, Id_work LONG, Id_groupe LONG, "
        "Groupe TEXT(255), Id_Tovar LONG, Tovar TEXT(255), Unit TEXT(10), QTY DOUBLE, QTYout DOUBLE, Price DOUBLE, "
        "[Sum] DOUBLE)",
        "CREATE TABLE AccountWork (Id COUNTER, Name TEXT(255))",
        "CREATE TABLE DocsTypes (Id LONG, Description TEXT(100))",
        "INSERT INTO DocsTypes (Id, Description) VALUES (6, 'Акт выполненных работ')",
        "CREATE TABLE Jrn (Id COUNTER, DocId LONG, DocType SHORT, TextG TEXT(255), Worker TEXT(50), Computer TEXT(50), "
        "Init DATETIME)",
    });
    // Setting 71 holds the Id of the organisation that issues the account; "0" later plays the
    // workstation that has not chosen one.
    SetPar(71, QStringLiteral("1"));
    w = &loadMainWindow();
    main.run({"INSERT INTO Clients (Name, Id_main) VALUES ('Иванов', 1)", "INSERT INTO ClientsGroupe (Name) VALUES ('Офисы')"});
    // Module 1 goes with the cartridge grid fgrWork[0]; the repair test switches to module 3
    // together with fgrWork[2].
    ActiveModule = 1;
    // The journal row of work 1: card 1, client 1, not billed, not issued.
    vb::FlexGrid* g = w->fgrWork[0];
    // The grid must have its size before cells are set: the highest column written here is 17, so
    // 19 columns cover it, and row 0 is the header.
    g->setCols(19);
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral("1"));
    // Column 3 is the Id of the work in CartCardsTable; tests move the row to another work by
    // changing this cell.
    g->setTextMatrix(1, 3, QStringLiteral("1"));
    // Column 5 holds the act of the work. Empty means not billed, and any test that reuses the row
    // after a billing has to empty it again.
    g->setTextMatrix(1, 5, QString());
    g->setTextMatrix(1, 9, QStringLiteral("1"));
    g->setTextMatrix(1, 17, QString());
    g->setRow(1);
    // AccPos is a global, so it is reset to keep a position left by an earlier test out of this
    // one.
    AccPos = AccPosRecord();
  }

  // Title and prompt are joined so that one comparison checks the texts, their number and their
  // order, confirmations included.
  QStringList boxes() {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.title + QStringLiteral(": ") + m.prompt;
    return out;
  }
  // The SQL literals may hold Cyrillic, so they are converted from UTF-8 explicitly.
  QStringList rows(const char* sql) { return main.rows(QString::fromUtf8(sql)); }

  // The fixed time gives exact dates to compare. The clock is declared before the object that
  // installs it, so it is built first and destroyed last, and the installed clock never dangles.
  vb::FakeClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30, 0)};
  vb::ScopedClock useClock{clock};
  frmStartN* w = nullptr;
};

}  // namespace

// Follows one work through the whole chain: account, account line, act, act line, then the act's
// Id written back into the work and into the grid.
TEST_F(DocumentsTest, CreatingAnActMakesTheAccountItsLineTheActAndItsLineAndBindsTheWork) {
  dialogs.answer(vb::vbYes);
  w->documents.CreateDocFromRows(0);
  EXPECT_EQ(boxes(), QStringList{"Karvo: Подтверждаете создание акта выполненных работ?"});
  // The number starts at 1 for an organisation without accounts. Values are compared as displayed
  // text, hence the decimal comma, and a date at midnight prints without a time.
  EXPECT_EQ(rows("SELECT [Number], [Date], Id_client, Id_organ, Remark, [Sum], SumA FROM AccountT"),
            QStringList{"1|10.03.2025|1|1|Автосоздание из карты картриджа |120,5|120,5"});
  // The line is for one piece at 120.5, so price and sum agree. Group -1 marks cartridges; a
  // repair gets -2.
  EXPECT_EQ(rows("SELECT Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum] FROM Account"),
            QStringList{"1|1|-1|Картриджи|1|Q2612A|шт|1|1|120,5|120,5"});
  EXPECT_EQ(rows("SELECT Id_main, TypeDoc, [Number], [Sum] FROM AccountActT"), QStringList{"1|6|1|120,5"});
  // The act line points both to its act (Id_main) and to the account line (Id_account), which is
  // why the account has to be written first.
  EXPECT_EQ(rows("SELECT Id_main, Id_account, Id_work, QTY, Price FROM AccountAct"), QStringList{"1|1|1|1|120,5"});
  // The refill спецификация type became the account work of the same name.
  EXPECT_EQ(rows("SELECT Id, Name FROM AccountWork"), QStringList{"1|Заправка"});
  // Billing also closes the work: LastDate was empty and takes the clock's date with the time,
  // 14:30.
  EXPECT_EQ(rows("SELECT Id_actT, LastDate FROM CartCardsTable"), QStringList{"1|10.03.2025 14:30:00"});
  EXPECT_EQ(CurrentAccount, 1);
  // The grid is updated in place, without a reload, so the row at once counts as billed.
  EXPECT_EQ(w->fgrWork[0]->TextMatrix(1, 5), QStringLiteral("1"));
  EXPECT_FALSE(w->fgrWork[0]->TextMatrix(1, 17).isEmpty());
  // The account form is not opened by the command itself. Its name is stored and a timer is armed,
  // so the test checks these two and not the list of opened forms.
  EXPECT_EQ(w->FormToOpen, QStringLiteral("frmAccount"));
  EXPECT_TRUE(w->tmStartFormFromMenu->Enabled());
  // The client went into the journal's filter.
  EXPECT_EQ(w->cbmGoods[0]->Code(), 1);
}

// A workstation that never chose its own organisation (a second one on the same main
// database) makes the act in the name of the only organisation there is. With several
// it asks the worker to choose one first, and makes nothing while none is chosen.
TEST_F(DocumentsTest, WithoutItsOwnOrganisationTheWorkstationTakesTheOnlyOneOrAsks) {
  // Replaces the choice made in SetUp, so the command has to find the organisation by itself.
  SetPar(71, QStringLiteral("0"));
  dialogs.answer(vb::vbYes);
  w->documents.CreateDocFromRows(0);
  EXPECT_EQ(rows("SELECT Id_organ, [Number] FROM AccountT"), QStringList{"1|1"});
  EXPECT_EQ(rows("SELECT [Number] FROM AccountActT"), QStringList{"1"});
  // The organisation found is stored as the workstation's own, so the next document takes it
  // straight from the setting.
  EXPECT_EQ(ReadPar(71, vb::Variant(0)), QStringLiteral("1"));

  // A second organisation, and another work of the card to bill.
  main.run({"INSERT INTO AccountOrg (Name) VALUES ('ООО Лютик')",
            "INSERT INTO CartCardsTable (Id_main, Id_actT, Spec) VALUES (1, 0, 1)"});
  // The first half has just stored organisation 1, so the setting must be cleared again to bring
  // up the question.
  SetPar(71, QStringLiteral("0"));
  // Points the row at the work inserted above, whose Id is 2, since work 1 already has its act.
  w->fgrWork[0]->setTextMatrix(1, 3, QStringLiteral("2"));
  // The first document filled this cell; left as it was, the row would be refused as already
  // billed.
  w->fgrWork[0]->setTextMatrix(1, 5, QString());
  // The recorded boxes are dropped so that the next comparison sees the second attempt alone.
  dialogs.clear();
  openedForms().clear();
  dialogs.answer(vb::vbYes);
  w->documents.CreateDocFromRows(0);
  // The confirmation comes first and the organisation is looked for afterwards, so the worker sees
  // both boxes even though nothing is made.
  EXPECT_EQ(boxes(), (QStringList{"Karvo: Подтверждаете создание акта выполненных работ?",
                                  "Karvo: Выберите организацию выставителя счета!"}));
  EXPECT_EQ(opened(), QStringList{"frmSetupMarket modal"});
  // The one account is that of the first half; the refused attempt added none.
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"1"});
  EXPECT_EQ(w->fgrWork[0]->TextMatrix(1, 5), QString());

  // The worker chooses the second one in the settings: the act is made in its name,
  // numbered in its own series.
  vb::Forms::setModalRunner([](vb::Form& f) {
    // Runs in place of the worker while the settings window is open modally. The command reads the
    // setting again after the window closes, so the choice must be stored before the form is
    // unloaded.
    SetPar(71, QStringLiteral("2"));
    f.Unload();
  });
  dialogs.answer(vb::vbYes);
  w->documents.CreateDocFromRows(0);
  // The second account has number 1 again: numbers run separately for each organisation, so 1|1
  // and 2|1 stand side by side.
  EXPECT_EQ(rows("SELECT Id_organ, [Number] FROM AccountT ORDER BY Id"), (QStringList{"1|1", "2|1"}));
  EXPECT_EQ(rows("SELECT Id_actT FROM CartCardsTable ORDER BY Id"), (QStringList{"1", "2"}));
}

// The document is written in one transaction. A column is removed from the last table of the
// chain, so the failure comes after the account, its line and the act have gone in.
TEST_F(DocumentsTest, AFailureHalfWayLeavesNoAccountBehind) {
  // The act's lines cannot be written: the account, its line and its act written before
  // must go too.
  main.run({"ALTER TABLE AccountAct DROP COLUMN Id_account"});
  dialogs.answer(vb::vbYes);
  w->documents.CreateDocFromRows(0);
  // Box 0 is the confirmation and box 1 the error. ASSERT stops the test here if the second is
  // missing, before it is indexed.
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("frmStartN DocNew"));
  // AccountWork is in the list because the command also adds the work's name there; that entry has
  // to be rolled back with the document.
  for (const char* table : {"AccountT", "Account", "AccountActT", "AccountAct", "AccountWork", "Jrn"})
    EXPECT_EQ(main.rows(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(table)), QStringList{"0"}) << table;
  // The work stays open and unbilled, so the same row can be billed again once the cause is gone.
  EXPECT_EQ(rows("SELECT Id_actT, LastDate FROM CartCardsTable"), QStringList{"0|Null"});
  EXPECT_EQ(w->fgrWork[0]->TextMatrix(1, 5), QString());
  // No timer is armed, so no account form opens for a document that was not written.
  EXPECT_FALSE(w->tmStartFormFromMenu->Enabled());
}

// Each refusal is set up from the state left by the one before, so the recorded boxes are cleared
// between the steps and the filter and grid cells are set anew.
TEST_F(DocumentsTest, RefusedRowsWriteNothing) {
  // A billed work, for both commands.
  w->fgrWork[0]->setTextMatrix(1, 5, QStringLiteral("7"));
  // No answer is queued for these two calls: a billed row is refused before the confirmation is
  // asked.
  w->documents.CreateDocFromRows(0);
  w->documents.mnuDocAdd_Click();
  EXPECT_EQ(boxes(), (QStringList{"Karvo: На выбранную работу уже оформлен документ!",
                                  "Karvo: На выбранную работу уже оформлен документ!"}));
  // Another client's cartridge for the client in the filter.
  dialogs.clear();
  // The billed mark has to go, or it would be reported before the client is compared.
  w->fgrWork[0]->setTextMatrix(1, 5, QString());
  main.run({"INSERT INTO Clients (Name, Id_main) VALUES ('Петров', 1)"});
  // The filter now names client 2 while the row belongs to client 1, and this mismatch is refused
  // without a question.
  w->cbmGoods[0]->setCode(2);
  w->documents.mnuDocAdd_Click();
  EXPECT_EQ(boxes(), QStringList{"Karvo: Картридж другого клиента!"});
  // A client without any account: nothing to add the work to.
  dialogs.clear();
  // With the filter back on the row's own client the check passes, and the command gets as far as
  // its confirmation and the search for an account.
  w->cbmGoods[0]->setCode(1);
  dialogs.answer(vb::vbYes);
  w->documents.mnuDocAdd_Click();
  EXPECT_EQ(boxes(), (QStringList{"Karvo: Подтверждаете добавление позиции в акт выполненных работ?",
                                  "Karvo: У клиента нет счетов!"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM Account"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Id_actT FROM CartCardsTable"), QStringList{"0"});
}

// The first command makes the account, the second has to find it and add to it. Both works have
// the same goods and price, so they are merged into one line.
TEST_F(DocumentsTest, AddingToTheLastAccountPutsTheWorkIntoItsAct) {
  dialogs.answer(vb::vbYes);
  w->documents.CreateDocFromRows(0);
  // A second work of the same card, added to that account.
  main.run({"INSERT INTO CartCardsTable (Id_main, Id_actT, Spec) VALUES (1, 0, 1)"});
  w->fgrWork[0]->setTextMatrix(1, 3, QStringLiteral("2"));
  w->fgrWork[0]->setTextMatrix(1, 5, QString());
  dialogs.answer(vb::vbYes);
  w->documents.mnuDocAdd_Click();
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"1"});
  // The existing line grows from 1 to 2 pieces, and its sum to 2 × 120.5 = 241. No second line
  // appears.
  EXPECT_EQ(rows("SELECT QTY, QTYout, [Sum] FROM Account"), QStringList{"2|2|241"});
  EXPECT_EQ(rows("SELECT QTY, [Sum] FROM AccountAct"), QStringList{"2|241"});
  // The account's own totals follow its lines, so both the sum and the act sum become 241.
  EXPECT_EQ(rows("SELECT [Sum], SumA FROM AccountT"), QStringList{"241|241"});
  // Two works may share one act: both now point to act 1.
  EXPECT_EQ(rows("SELECT Id_actT FROM CartCardsTable ORDER BY Id"), (QStringList{"1", "1"}));
  // Viewing the document of the row opens its account on the documents page.
  openedForms().clear();
  w->documents.mnuDocView_Click();
  EXPECT_EQ(opened(), QStringList{"frmAccount"});
  EXPECT_EQ(OpenTab, 1);
  EXPECT_EQ(OpenRowId, 1);
  EXPECT_EQ(CurrentAccount, 1);
}

// A repair has no price list entry; its price is the sum of the goods and works charged to it, 2 ×
// 15.25 + 1 × 40 = 70.5.
TEST_F(DocumentsTest, AnApparatusRepairIsBilledAtItsChargeAndDatedToday) {
  main.run({
      "INSERT INTO AppTypes (Name) VALUES ('МФУ')",
      "INSERT INTO CartManuf (Name) VALUES ('Canon')",
      "INSERT INTO AppModels (Name, Manuf, Type) VALUES ('MF3010', 1, 1)",
      "INSERT INTO AppCards (Serial, Model, Client) VALUES ('SN-1', 1, 1)",
      "INSERT INTO AppRepair (Cart, Id_actT, DateFirst) VALUES (1, 0, #03/01/2025#)",
      "CREATE TABLE AppRepaireTovars (Id COUNTER, Id_main LONG, Id_repair LONG, Tovar LONG, QTY DOUBLE, Price DOUBLE)",
      "INSERT INTO AppRepaireTovars (Id_main, Id_repair, Tovar, QTY, Price) VALUES (1, 1, 1, 2, 15.25)",
      "INSERT INTO AppRepaireTovars (Id_main, Id_repair, Tovar, QTY, Price) VALUES (1, 1, 2, 1, 40)",
  });
  // The command gets the same argument 0 as for cartridges; the module number is what makes it
  // read the repair grid.
  ActiveModule = 3;
  vb::FlexGrid* g = w->fgrWork[2];
  g->setCols(16);
  g->setRows(2);
  g->setTextMatrix(1, 0, QStringLiteral("1"));
  g->setTextMatrix(1, 12, QStringLiteral("1"));
  // In this grid the act is in column 13 and the closing date in column 8. Both start empty and
  // are filled by the command.
  g->setTextMatrix(1, 13, QString());
  g->setTextMatrix(1, 14, QStringLiteral("1"));
  g->setTextMatrix(1, 8, QString());
  g->setRow(1);
  dialogs.answer(vb::vbYes);
  w->documents.CreateDocFromRows(0);
  EXPECT_EQ(rows("SELECT Remark, [Sum] FROM AccountT"), QStringList{"Автосоздание из карты аппарата |70,5"});
  EXPECT_EQ(rows("SELECT Id_groupe, Groupe, Id_Tovar, Tovar, Price FROM Account"),
            QStringList{"-2|Сервис-центр|1|МФУ Canon MF3010|70,5"});
  // DateLast takes the date alone, unlike LastDate of a cartridge work, which keeps the time as
  // well.
  EXPECT_EQ(rows("SELECT Id_actT, DateLast FROM AppRepair"), QStringList{"1|10.03.2025"});
  EXPECT_EQ(g->TextMatrix(1, 13), QStringLiteral("1"));
  EXPECT_EQ(g->TextMatrix(1, 8), QStringLiteral("10.03.2025"));
  // The act line is deleted elsewhere: viewing it opens nothing and unbinds the repair.
  main.run({"DELETE FROM AccountAct"});
  openedForms().clear();
  w->documents.mnuDocView_Click();
  EXPECT_EQ(opened(), QStringList());
  // The binding is set back to 0, the value of an unbilled repair, instead of keeping a reference
  // to a line that is gone.
  EXPECT_EQ(rows("SELECT Id_actT FROM AppRepair"), QStringList{"0"});
}
