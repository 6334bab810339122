// Deleting from the journals: what goes from the database and from the grid, and that a
// refused deletion keeps both.
#include "Clock.h"
#include "rows_fixture.h"

namespace {

const QString kYes = QStringLiteral("yes");

}  // namespace

// Fixture for the deletion tests. They share one pattern: seed the tables through main, fill a
// grid by hand with matching rows, queue the dialog answers, call the menu handler, then compare
// tables, grid, messages and journal. Grid and database are filled separately, so the ids in the
// cells must agree with the inserted ones.
class DeleteTest : public RowsTest {
 protected:
  // Loads the main window and sets up user 1, the administrator, with warehouse 1 as his own.
  // Tests that need an ordinary worker call loginAs(2) after this, so that the worker's login is
  // the one in force.
  frmStartN& window() {
    frmStartN& w = loadMainWindow();
    w.mnuWorker->setTag(QStringLiteral("1"));
    w.mnuWorker->setCaption(QStringLiteral("Администратор"));
    UserWH = 1;
    return w;
  }
  // Journal entries in Id order, with the three columns joined by "|": "1|3|Удаление" is DocId 1,
  // DocType 3 and the text.
  QStringList journal() { return main.rows(QStringLiteral("SELECT DocId, DocType, TextG FROM Jrn ORDER BY Id")); }
};

TEST_F(DeleteTest, TheLastLineOfAReceiptTakesTheReceiptWithIt) {
  main.run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout, Closed) VALUES (1, 10, 1, 5, 0, False)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout, Closed) VALUES (1, 11, 1, 3, 0, False)"});
  frmStartN& w = window();
  chooseView(w.opType, 0);
  vb::FlexGrid* g = w.fgrWork[1];
  fill(g, 18, {{"10", "1", "1"}, {"11", "2", "1"}});

  // The answer has to be queued before the click, because the handler asks its question while it
  // runs. The second deletion needs its own answer.
  dialogs.answer(vb::vbYes);
  w.components.mnuDelete_Click();
  EXPECT_EQ(main.rows("SELECT Id FROM WHInput"), QStringList{"11"});
  EXPECT_EQ(main.rows("SELECT Id FROM WHInputT"), QStringList{"1"}) << "one line is left";
  EXPECT_EQ(column(g, 0), QStringList{"11"});

  dialogs.answer(vb::vbYes);
  w.components.mnuDelete_Click();
  EXPECT_EQ(main.rows("SELECT Id FROM WHInputT"), QStringList());
  // Two deletions leave a single entry, and its DocId is that of the receipt, not of a line.
  EXPECT_EQ(journal(), QStringList{"1|3|Удаление"});
  // Rows() counts the header, so 1 means an empty grid.
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(messages(dialogs), (QStringList{"Подтверждаете удаление позиции?", "Подтверждаете удаление позиции?"}));
}

TEST_F(DeleteTest, ARefusedDeletionKeepsTheLineAndItsRow) {
  main.run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout, Closed) VALUES (1, 10, 1, 5, 2, False)",
            "INSERT INTO WHOutput (Id, Id_Input, Type, QTY) VALUES (30, 10, 1, 2)"});
  frmStartN& w = window();
  chooseView(w.opType, 0);
  vb::FlexGrid* g = w.fgrWork[1];
  fill(g, 18, {{"10", "1", "1"}});
  dialogs.answer(vb::vbYes);
  w.components.mnuDelete_Click();
  // The check runs after the confirmation: the question is message 0 and the refusal message 1.
  EXPECT_EQ(messages(dialogs), (QStringList{"Подтверждаете удаление позиции?",
                                            "Удаление поставки невозможно! С нее сделано списание"}));
  EXPECT_EQ(main.rows("SELECT Id FROM WHInput"), QStringList{"10"});
  EXPECT_EQ(column(g, 0), QStringList{"10"});

  // The whole document is refused too.
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  w.components.mnuDeleteAll_Click();
  // value(1) picks the message after the question; if there were none it gives an empty string, so
  // the comparison fails instead of reading past the list.
  EXPECT_EQ(messages(dialogs).value(1),
            "Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!");
  EXPECT_EQ(main.rows("SELECT Id FROM WHInputT"), QStringList{"1"});
  EXPECT_EQ(g->Rows(), 2);
}

TEST_F(DeleteTest, DeletingAWholeDocumentTakesAllItsRowsHoweverTheGridIsSorted) {
  main.run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)", "INSERT INTO WHInputT (Id, WH) VALUES (2, 1)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout) VALUES (1, 10, 1, 5, 0)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout) VALUES (1, 11, 2, 5, 0)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout) VALUES (1, 12, 1, 5, 0)"});
  frmStartN& w = window();
  chooseView(w.opType, 0);
  vb::FlexGrid* g = w.fgrWork[1];
  fill(g, 18, {{"10", "1", "1"}, {"11", "2", "2"}, {"12", "3", "1"}});
  // Starts from the document's last row, so the deletion also has to reach back up to row 1.
  g->setRow(3);
  dialogs.answer(vb::vbYes);
  w.components.mnuDeleteAll_Click();
  EXPECT_EQ(column(g, 0), QStringList{"11"});
  EXPECT_EQ(main.rows("SELECT Id FROM WHInput"), QStringList{"11"});
  EXPECT_EQ(main.rows("SELECT Id FROM WHInputT"), QStringList{"2"});
}

TEST_F(DeleteTest, AnIssueLineGoesBackToItsBatchAndTheDocumentStaysWhileItHasLinesTheJournalDoesNotShow) {
  main.run({"INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout, Closed) VALUES (1, 10, 1, 5, 5, True)",
            "INSERT INTO WHOutputT (Id) VALUES (3)",
            "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_act, Id_srv) VALUES (30, 3, 10, 1, 2, 0, 0)",
            "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_act, Id_srv) VALUES (31, 3, 10, 1, 3, 0, 0)"});
  frmStartN& w = window();
  // A worker is enough here, unlike for receipts: the issue comes from warehouse 1, which window()
  // made the user's own.
  loginAs(2);
  chooseView(w.opType, 1);
  vb::FlexGrid* g = w.fgrWork[1];
  // A goods filter shows one line of the two.
  fill(g, 18, {{"30", "1", "3", "", "", "", "", "", "", "2", "", "", "", "", "", "10", "1"}});
  // In this view column 9 holds the quantity, column 15 the batch drawn on and column 16 the
  // warehouse.
  dialogs.answer(vb::vbYes);
  w.components.mnuDelete_Click();
  EXPECT_EQ(main.rows("SELECT Id FROM WHOutput"), QStringList{"31"});
  // 5 - 2 = 3 pieces remain issued, and the batch opens again because it has stock once more.
  EXPECT_EQ(main.rows("SELECT QTYout, Closed FROM WHInput"), QStringList{"3|False"});
  EXPECT_EQ(main.rows("SELECT Id FROM WHOutputT"), QStringList{"3"});
  EXPECT_EQ(g->Rows(), 1);

  // The last line takes the document with it.
  fill(g, 18, {{"31", "1", "3", "", "", "", "", "", "", "3", "", "", "", "", "", "10", "1"}});
  dialogs.answer(vb::vbYes);
  w.components.mnuDelete_Click();
  EXPECT_EQ(main.rows("SELECT Id FROM WHOutputT"), QStringList());
  EXPECT_EQ(main.rows("SELECT QTYout FROM WHInput"), QStringList{"0"});
  // DocType is 1 for an issue, where a receipt is logged with 3.
  EXPECT_EQ(journal(), QStringList{"3|1|Удаление"});
}

TEST_F(DeleteTest, ReceiptsAndTransfersAreDeletedByAdministratorsOnly) {
  main.run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)", "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout) VALUES (1, 10, 1, 5, 0)"});
  frmStartN& w = window();
  loginAs(2);
  chooseView(w.opType, 0);
  fill(w.fgrWork[1], 18, {{"10", "1", "1"}});
  // No answer is queued, since the rights are checked before any question: each click yields just
  // the refusal.
  w.components.mnuDelete_Click();
  w.components.mnuDeleteAll_Click();
  EXPECT_EQ(messages(dialogs), (QStringList{"У Вас нет прав для входа в этот режим!", "У Вас нет прав для входа в этот режим!"}));
  EXPECT_EQ(main.rows("SELECT Id FROM WHInput"), QStringList{"10"});
}

TEST_F(DeleteTest, AccountsAndActsAreDeletedOnlyInAnOpenPeriodAndWithoutDocumentsOrPayments) {
  // Today's date in the text form the grid cells use; it lies outside the closed period of January
  // 2020.
  const QString today = vb::Variant(vb::Today()).toString();
  main.run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2020, 1, 1)",
            "INSERT INTO AccountT (Id, Id_client) VALUES (7, 1)", "INSERT INTO AccountT (Id, Id_client) VALUES (8, 1)",
            "INSERT INTO AccountT (Id, Id_client) VALUES (9, 1)", "INSERT INTO AccountPay (Id_main) VALUES (8)",
            "INSERT INTO VcartT (Id) VALUES (4)"});
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[3];
  // One deletion attempt. Column 0 of the row is the document id; the date is in column 3 for
  // accounts and column 5 for acts. Account 7 has no payment, so its refusal comes from the date
  // alone; account 8 has an open date, so its refusal comes from the payment.
  struct Case {
    int view;
    QStringList row;
    const char16_t* refusal;  // nullptr: deleted
    const char* table;
    const char* journalRow;
  } cases[] = {
      {0, {"7", "1", "", "15.01.2020"}, u"На 15.01.2020 период редактирования документов закрыт!", "AccountT", nullptr},
      {0, {"8", "1", "", today}, u"Удаление невозможно: по счету есть документы или проплаты!", "AccountT", nullptr},
      {0, {"9", "1", "", today}, nullptr, "AccountT", "9|5|Удаление"},
      {7, {"4", "1", "15", "", "", today}, nullptr, "VcartT", "4|15|Удаление"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.join(u'|').toStdString());
    dialogs.clear();
    // The journal is emptied for each case, so that the comparison below sees just this deletion's
    // entry.
    main.run({"DELETE FROM Jrn"});
    chooseView(w.opTypeM, c.view);
    fill(g, 18, {c.row});
    dialogs.answer(vb::vbYes);
    w.sales.mnuDeleteAcc_Click();
    // The table name comes from the case, as accounts and acts are kept in different tables.
    const QStringList ids = main.rows(QStringLiteral("SELECT Id FROM ") + QString::fromLatin1(c.table));
    if (c.refusal) {
      EXPECT_EQ(messages(dialogs).value(1), QString::fromUtf16(c.refusal));
      EXPECT_TRUE(ids.contains(c.row[0]));
      EXPECT_EQ(g->Rows(), 2);
    } else {
      EXPECT_FALSE(ids.contains(c.row[0]));
      EXPECT_EQ(journal(), QStringList{QString::fromUtf8(c.journalRow)});
      EXPECT_EQ(g->Rows(), 1);
    }
  }
}

// Column 10 of a task row holds the creator's id and column 11 the name used in the refusal. Task
// 5 belongs to user 2, so even the administrator is turned away; task 6 is his own.
TEST_F(DeleteTest, OnlyTheCreatorOfATaskDeletesIt) {
  main.run({"INSERT INTO tsk_Main (Id, [User]) VALUES (5, 2)", "INSERT INTO tsk_Main (Id, [User]) VALUES (6, 1)"});
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[4];
  fill(g, 18, {{"5", "1", "", "", "", "", "", "", "", "", "2", "Работник"}, {"6", "2", "", "", "", "", "", "", "", "", "1", "Администратор"}});
  // Row 1 is current after the fill. The creator is checked before the question, so the refusal is
  // the sole message.
  w.tasks.mnuDeleteTask_Click();
  EXPECT_EQ(messages(dialogs), QStringList{"Удалить задание № 5 может только Работник!"});
  EXPECT_EQ(g->Rows(), 3);

  dialogs.clear();
  g->setRow(2);
  dialogs.answer(vb::vbNo);
  w.tasks.mnuDeleteTask_Click();
  EXPECT_EQ(main.rows("SELECT Id FROM tsk_Main"), (QStringList{"5", "6"})) << "not confirmed";

  dialogs.answer(vb::vbYes);
  w.tasks.mnuDeleteTask_Click();
  EXPECT_EQ(main.rows("SELECT Id FROM tsk_Main"), QStringList{"5"});
  EXPECT_EQ(column(g, 0), QStringList{"5"});
  // A task is logged with DocType 0, and the text itself carries the task number.
  EXPECT_EQ(journal(), QStringList{"6|0|Удаление задания № 6"});
}

TEST_F(DeleteTest, ATransferLineGivesItsQuantityBackUnlessItsNewBatchWasDrawnOn) {
  // Batch 10 sent 2 into batch 11 (untouched) and 1 into batch 12, of which 1 was issued.
  main.run({"INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout) VALUES (1, 10, 1, 5, 3)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout) VALUES (1, 11, 2, 2, 0)",
            "INSERT INTO WHInput (Id_Tovar, Id, Id_main, QTY, QTYout) VALUES (1, 12, 2, 1, 1)",
            "INSERT INTO WHInputT (Id, WH) VALUES (1, 1)", "INSERT INTO WHInputT (Id, WH) VALUES (2, 2)",
            "INSERT INTO WHInBills (Id) VALUES (6)",
            "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_InputNew) VALUES (40, 6, 10, 4, 2, 11)",
            "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_InputNew) VALUES (41, 6, 10, 4, 1, 12)",
            "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (50, 9, 12, 1, 1)"});
  frmStartN& w = window();
  chooseView(w.opType, 5);
  vb::FlexGrid* g = w.fgrWork[1];
  // Builds a transfer row: column 0 line, 2 document, 9 quantity, 16 the batch created at the
  // destination, 17 the sending warehouse. Column 16 is the warehouse in the issue view, so the
  // two layouts must not be mixed.
  auto line = [](const char* id, const char* qty, const char* target) {
    QStringList row(18);
    row[0] = id;
    row[2] = "6";
    row[9] = qty;
    row[16] = target;
    row[17] = "1";
    return row;
  };
  fill(g, 18, {line("40", "2", "11"), line("41", "1", "12")});

  g->setRow(2);
  dialogs.answer(vb::vbYes);
  w.components.mnuDelete_Click();
  EXPECT_EQ(messages(dialogs).value(1), "Удаление поставки невозможно! С нее сделано списание");
  EXPECT_EQ(g->Rows(), 3);

  dialogs.clear();
  dialogs.answer(vb::vbYes);
  w.components.mnuDeleteAll_Click();
  EXPECT_EQ(messages(dialogs).value(1),
            "Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!");
  EXPECT_EQ(g->Rows(), 3);

  g->setRow(1);
  dialogs.answer(vb::vbYes);
  w.components.mnuDelete_Click();
  // Batch 10 gets its 2 back, 3 - 2 = 1, and batch 11, which existed through this transfer, is
  // gone. Batch 12 is untouched.
  EXPECT_EQ(main.rows("SELECT Id, QTYout FROM WHInput ORDER BY Id"), (QStringList{"10|1", "12|1"}));
  EXPECT_EQ(main.rows("SELECT Id FROM WHOutput WHERE Type = 4"), QStringList{"41"});
  EXPECT_EQ(main.rows("SELECT Id FROM WHInBills"), QStringList{"6"}) << "a line is left";
  EXPECT_EQ(column(g, 0), QStringList{"41"});
}
