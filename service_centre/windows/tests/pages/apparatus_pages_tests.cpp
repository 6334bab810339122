// The apparatus card's pages as a worker uses them: a state chosen and told to the
// client, counter readings with their increases, the issue from stock, the web views.
#include <gtest/gtest.h>

#include "caption_fit.h"
#include "card_window_fixture.h"
#include "Keys.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "service_centre/windows/AppCardSecondGrid.h"

namespace {

TEST_F(AppCardPagesTest, AMarkedStateIsStoredBeforeTheClientIsToldAndSurvivesExit) {
  open(frmAppCard::kStates);
  ASSERT_EQ(f->fgrWork->Rows(), 3);
  click(1, 5);
  f->fgrWork_DblClick();
  // The answer is given beforehand, because the question comes up while the state is being chosen
  // from the list.
  dialogs.answer(vb::vbYes);
  hands.choose(QStringLiteral("Готов"));
  // The order of the two messages is the point: the question first, then the notice about mail to
  // the client, which comes only after a Yes.
  EXPECT_EQ(messages(), (QStringList{"Подтверждаете установку состояния ремонта в Готов ?",
                                     "«Уведомление клиента по почте» пока не входит в эту версию программы."}));
  f->cmbDoc_Click(2);  // "Выход"
  // The state was stored when it was chosen, so "Выход" cannot undo it. The repair, its history
  // and the journal each hold the change.
  EXPECT_EQ(rows("SELECT Id_state, SynhUpd FROM AppRepair WHERE Id = 50"), QStringList{"102|7"});
  EXPECT_EQ(rows("SELECT Id_main, Id_state FROM AppRepairStates"), QStringList{"50|102"});
  // The asterisk is the wildcard of this SQL dialect, where others write a percent sign.
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG LIKE 'Ремонт*'"),
            QStringList{"Ремонт 1: Установка  состояния в Готов"});
}

TEST_F(AppCardPagesTest, TheSameStateAsksNothingAndNoKeepsTheRow) {
  // State 101 is Диагностика, the one chosen again below. Choosing it changes nothing, so there is
  // no question to answer.
  run({"UPDATE AppRepair SET Id_state = 101 WHERE Id = 50"});
  open(frmAppCard::kStates);
  click(1, 5);
  f->fgrWork_DblClick();
  hands.choose(QStringLiteral("Диагностика"));
  EXPECT_EQ(messages(), QStringList());
  click(1, 5);
  f->fgrWork_DblClick();
  dialogs.answer(vb::vbNo);
  hands.choose(QStringLiteral("Старое"));
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 5), QStringLiteral("Диагностика"));
  // The second grid holds the history; one row is its heading alone.
  EXPECT_EQ(secondGrid(*f)->Rows(), 1) << "no history entry";
}

TEST_F(AppCardPagesTest, CounterReadingsShowTheirIncreases) {
  open(frmAppCard::kCounters);
  EXPECT_FALSE(f->cmbDoc[4]->Visible()) << "nothing to delete yet";
  f->chNew->setValue(vb::vbChecked);
  hands.type(QStringLiteral("12a"));
  EXPECT_EQ(messages(), QStringList{"Показание счетчика должно быть цифровыми!"});
  // The refused "12a" leaves the editor open, so the next reading is typed without opening the row
  // again.
  hands.type(QStringLiteral("100"));
  EXPECT_TRUE(f->cmbDoc[4]->Visible()) << "the first reading can be deleted at once";
  f->chNew->setValue(vb::vbChecked);
  hands.type(QStringLiteral("150"));
  EXPECT_EQ(rows("SELECT Counter FROM AppCounters ORDER BY Id"), (QStringList{"100", "150"}));
  // An increase is the reading less the one before it: 150 - 100 = 50. The first reading has none
  // before it and shows 0.
  EXPECT_EQ(hands.column(6), (QStringList{"0", "50"}));
}

TEST_F(AppCardPagesTest, TheFirstAccessoryCanBeDeletedAtOnce) {
  run({"INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')"});
  open(frmAppCard::kAccessories);
  EXPECT_FALSE(f->cmbDoc[4]->Visible());
  f->chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Кабель"));
  EXPECT_EQ(rows("SELECT ID_main, Access FROM AppRepaireAccs"), QStringList{"51|1"});
  EXPECT_TRUE(f->cmbDoc[4]->Visible());
}

TEST_F(AppCardPagesTest, ThePartsAreIssuedFromStockByTheButton) {
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Ролик', 1)", "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
       "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #02/01/2026#, 1, 1)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (10, 1, 1, 9, 0, 2, False)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 3, 9, 0)"});
  // UserWH is a global, the worker's own warehouse. The test sets it back to 0 at its end so that
  // it does not carry over into other tests.
  UserWH = 1;
  open(frmAppCard::kGoods);
  ASSERT_EQ(f->fgrWork->Rows(), 3) << "the line and the total row";
  // The total row adds up quantity times selling price: 3 at 9 make 27. The price 2 in stock plays
  // no part in it.
  EXPECT_EQ(f->fgrWork->TextMatrix(2, 13), QStringLiteral("27"));
  // No line was given a quantity to issue, so the whole remainder goes: all 3 of the 9 in stock.
  f->cmbDoc_Click(frmAppCard::kIssue);
  EXPECT_EQ(rows("SELECT QTYout FROM AppRepaireTovars"), QStringList{"3"});
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 10), QStringLiteral("3"));
  EXPECT_EQ(secondGrid(*f)->Rows(), 2);
  // The line is now fully issued. With nothing left to give, the second press is answered with a
  // message and changes nothing.
  f->cmbDoc_Click(frmAppCard::kIssue);
  EXPECT_EQ(messages(), QStringList{"Выберите позиции для выдачи со склада!"});
  UserWH = 0;
}

// The lines given a quantity in «Выдать» are the worker's choice: a line left at 0 beside
// them is neither issued nor named short; a warehouse that holds none of the chosen
// parts is named in the refusal.
TEST_F(AppCardPagesTest, OnlyTheLinesGivenAQuantityGoAndARefusalNamesTheWarehouse) {
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Ролик', 1)",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (2, 'Барабан', 1)", "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
       "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #02/01/2026#, 1, 1)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (10, 1, 1, 9, 0, 2, False)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 3, 9, 0)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (201, 5, 50, 2, 1, 40, 0)"});
  UserWH = 1;
  open(frmAppCard::kGoods);
  const auto rowOf = [this](const char* item) { return FlexFindRow(f->fgrWork, 8, QString::fromUtf8(item)); };
  ASSERT_GT(rowOf("Барабан"), 0);
  // Column 11 is the quantity to issue. Барабан has no stock entry at all, while Ролик, which has
  // 9, is not chosen and so does not save the issue from refusal.
  edit(rowOf("Барабан"), 11, QStringLiteral("1"));
  f->cmbDoc_Click(frmAppCard::kIssue);
  EXPECT_EQ(messages(), QStringList{"На складе «Главный» нет ни одной из выбранных позиций!"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});

  dialogs.clear();
  // Only Ролик gets a quantity now; the 1 typed for Барабан does not carry over from the refused
  // issue. Ролик goes in part, 2 of the 3 ordered.
  edit(rowOf("Ролик"), 11, QStringLiteral("2"));
  f->cmbDoc_Click(frmAppCard::kIssue);
  EXPECT_EQ(messages(), QStringList()) << "Барабан, left at 0, is not named short";
  EXPECT_EQ(rows("SELECT Id, QTYout FROM AppRepaireTovars ORDER BY Id"), (QStringList{"200|2", "201|0"}));
  UserWH = 0;
}

// The parts issued to the card show their issue's date with its time whole.
TEST_F(AppCardPagesTest, AnIssuesDateAndTimeAreShownWhole) {
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Ролик', 1)", "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
       "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #02/01/2026#, 1, 1)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (10, 1, 1, 9, 3, 2, False)",
       "INSERT INTO WHOutputT (Id, [Date], WH, Id_srvT) VALUES (7, #03/10/2026 14:35:20#, 1, 5)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (70, 7, 10, 1, 3)"});
  open(frmAppCard::kGoods);
  ASSERT_EQ(secondGrid(*f)->Rows(), 2);
  // The date literal puts the month first, so #03/10/2026# is 10 March and is shown day first as
  // 10.03.2026.
  EXPECT_EQ(secondGrid(*f)->TextMatrix(1, 3), QStringLiteral("10.03.2026 14:35:20"));
  EXPECT_EQ(testutils::cutFigures(secondGrid(*f)), QStringList());
}

// A worker without a warehouse of his own (a fresh installation's administrator, the
// warehouse «Главный» made later): the issue asks which is his instead of reporting a
// shortage of parts that lie there; declined, nothing goes; chosen, it is his for good.
TEST_F(AppCardPagesTest, AWorkerWithoutAWarehouseIsAskedForHisBeforeThePartsGo) {
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Барабан', 1)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 3, 9, 0)",
       "UPDATE Workers SET WH = 0 WHERE Id = 3"});
  SetPar(25, QStringLiteral("3"));
  UserWH = 0;
  std::vector<QStringList> asked;
  // An empty answer stands for the worker declining, a number for the Id of the warehouse chosen.
  // The asker reads it at each call, so the test changes it between presses.
  std::optional<std::int32_t> answer;
  // Records the names offered at each call. The lambda refers to the test's local variables, which
  // is why the asker is removed again before the test ends.
  setWarehouseAsker([&](const std::vector<WarehouseChoice>& offered) {
    QStringList names;
    for (const WarehouseChoice& w : offered) names << w.name;
    asked.push_back(names);
    return answer;
  });
  open(frmAppCard::kGoods);
  // No warehouse at all yet: where to make one.
  f->cmbDoc_Click(frmAppCard::kIssue);
  EXPECT_EQ(messages(), QStringList{"В базе нет ни одного склада!\r\nСоздайте склад: Комплектовка - Установки - Склады."});
  // With no warehouse to offer, the worker is told where to make one and is not asked to choose.
  EXPECT_TRUE(asked.empty());
  dialogs.clear();

  run({"INSERT INTO WH (Id, Name) VALUES (1, 'Главный')", "INSERT INTO WH (Id, Name) VALUES (2, 'Выездной')",
       "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #02/01/2026#, 1, 3)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (10, 1, 1, 10, 0, 2, False)"});
  f->cmbDoc_Click(frmAppCard::kIssue);
  // The choices come sorted by name, so Выездной with Id 2 stands before Главный with Id 1.
  EXPECT_EQ(asked, (std::vector<QStringList>{{"Выездной", "Главный"}}));
  EXPECT_TRUE(messages().isEmpty()) << "no shortage told for parts that are there";
  // Declining leaves both sides untouched: nothing is issued, and the worker's row still has no
  // warehouse.
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT WH FROM Workers WHERE Id = 3"), QStringList{"0"});

  // This is the Id, not the place in the list: 1 is Главный, which was offered second.
  answer = 1;
  f->cmbDoc_Click(frmAppCard::kIssue);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
  EXPECT_EQ(rows("SELECT QTYout FROM AppRepaireTovars"), QStringList{"3"});
  EXPECT_EQ(rows("SELECT WH FROM WHOutputT"), QStringList{"1"});
  // The choice is kept in the worker's row and in the globals, so later issues find it without
  // asking.
  EXPECT_EQ(rows("SELECT WH FROM Workers WHERE Id = 3"), QStringList{"1"});
  EXPECT_EQ(UserWH, 1);
  EXPECT_EQ(UserWHName, QStringLiteral("Главный"));
  // Asked twice in all, once declined and once answered; the first press, with no warehouse in the
  // base, did not ask.
  EXPECT_EQ(asked.size(), 2u);
  setWarehouseAsker(nullptr);
  UserWH = 0;
}

TEST_F(AppCardPagesTest, WebViewsAreListedTheLastOnTop) {
  QStringList views;
  for (int i = 1; i <= 40; ++i)
    views << QStringLiteral("INSERT INTO tWWW (Id_main, [Date], IP, TypeDoc) VALUES (5, #03/01/2026#, '10.0.0.%1', 10)")
                 .arg(i);
  views << "INSERT INTO tWWW (Id_main, [Date], IP, TypeDoc) VALUES (5, #03/01/2026#, 'cartridge', 9)";
  run(views);
  open(frmAppCard::kWeb);
  // The heading and 40 views make 41, though 41 records were added: the one with TypeDoc 9 is not
  // listed on this page.
  EXPECT_EQ(f->fgrWork->Rows(), 41);
  EXPECT_GT(f->fgrWork->TopRow(), 1) << "scrolled to the newest views";
}

}  // namespace
