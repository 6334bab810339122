// A card's works and TovarsSpec: finding and making them, batch entry with its
// write-off, and what a work's TovarsSpec and goods tell.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "cartridges/clsCart.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

vb::Date at(int d, int h = 10) { return vb::Date::fromParts(2026, 3, d, h); }

// Card 1 of client 1 on model 1 ("Q2612A") with work 11 (TovarsSpec 7, type 1);
// goods: toner 101 in a goods group, refilling 102 in a works group; warehouse 5 holds
// 10 of the toner at 4.00 a unit.
class SpecMemberTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // The rows form one chain: work 11 has TovarsSpec 7, which takes 2 units of goods 101, which
    // receipt 1 holds in warehouse 5 with 10 in and 0 out. One batch entry therefore uses 2 units
    // worth 2 × 4 = 8.
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (1, 'Q2612A', 1, 1, 5)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (2, 'CE285A', 1, 1, 5)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (1, 'Заправка', 1)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (2, 'Продажа', 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (7, 1, 1, 1, 1)",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Работы', 'Работа')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale, MinZap, TimeDeliv) "
         "VALUES (101, 'Тонер', 1, 0, 4, 6, 0, 0)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale, MinZap, TimeDeliv) "
         "VALUES (102, 'Заправка', 2, 0, 0, 17, 0, 0)",
         "INSERT INTO TovarSpecContent (Id_main, Id_Tovar, QTY, Active) VALUES (7, 101, 2, 1)",
         "INSERT INTO WH (Id, Name) VALUES (5, 'Склад')",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (1, #03/01/2026#, 5, 1, 3, 0)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (1, 1, 101, 10, 0, 4, 40, False)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan) VALUES (1, 'TST000001', 1, 1, '20.04.2026')",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client) VALUES (11, 1, 7, #03/02/2026 10:00:00#, 1)"});
    // Must match the WH of the receipt above, since the goods are in that warehouse.
    UserWH = 5;
    UserStatus = 1;
    SetParTotal(24, QStringLiteral("1"));
    // At 0 a batch work is left without an issue date; tests that want automatic dates set it to
    // 1.
    SetPar(30, QStringLiteral("0"));
  }
  // UserWH is a global and outlives the fixture, so without this later tests in the same process
  // would start with warehouse 5.
  void TearDown() override { UserWH = 0; }

  // As a member it exists before SetUp runs and until after TearDown, so the seeding happens at
  // the fixed time too.
  testsupport::FixedClock clock{at(20, 15)};
};

TEST_F(SpecMemberTest, ASoldItemBecomesAFinishedWorkUnderItsSpecification) {
  clsCart card;
  card.setInit(1);
  // The item is in TovarsSpec 7 (type 1) and 9 (type 2): the lowest decides, none is made.
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (9, 1, 2, 1, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_Tovar, QTY) VALUES (9, 101, 1)"});
  const std::int32_t work = card.NewWorkAndNewSpec(101, QStringLiteral("Тонер"), 1, QStringLiteral("01.05.2026"), 1);
  ASSERT_NE(work, 0);
  // The work is finished at once: received and issued at the same moment of the fixed clock, with
  // the DatePlan passed in and not the card's 20.04.2026.
  EXPECT_EQ(rows("SELECT Id_main, Spec, DatePlan, Client, FirstDate, LastDate FROM CartCardsTable WHERE Id = ?", {work}),
            QStringList{"1|7|01.05.2026|1|20.03.2026 15:00:00|20.03.2026 15:00:00"});
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec"), QStringList{"2"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"}) << "nothing is written off";

  // An item in no TovarsSpec of the model: a new one of type 2 after versions 1 and 2,
  // not active; on a model without type 2 its first version is the active one.
  run({"UPDATE TovarsSpec SET Version = 2 WHERE Id = 9",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (8, 1, 2, 1, 1)"});
  // TovarsSpec 9 now has version 2 and 8 has version 1, both of type 2, so the new one becomes
  // version 3 with Id_status 2.
  const std::int32_t sold = card.NewWorkAndNewSpec(102, QStringLiteral("Заправка"), 3, QString(), 1);
  const QString spec = rows("SELECT Spec FROM CartCardsTable WHERE Id = ?", {sold}).value(0);
  EXPECT_EQ(rows("SELECT Id_main, Id_type, Version, Id_status, Remark FROM TovarsSpec WHERE Id = " + spec),
            QStringList{"1|2|3|2|Создана товаром Заправка"});
  // The quantity 3 from the call ends up in the content of the new TovarsSpec.
  EXPECT_EQ(rows("SELECT Id_Tovar, QTY FROM TovarSpecContent WHERE Id_main = " + spec), QStringList{"102|3"});
  run({"UPDATE CartCards SET Model = 2 WHERE ID = 1"});
  // The model was changed directly in the table, so the card is loaded again to pick it up.
  card.setInit(1);
  const std::int32_t other = card.NewWorkAndNewSpec(102, QStringLiteral("Заправка"), 1, QString(), 1);
  EXPECT_EQ(rows("SELECT TovarsSpec.Id_main, Version, Id_status FROM TovarsSpec INNER JOIN CartCardsTable ON "
                 "TovarsSpec.Id = CartCardsTable.Spec WHERE CartCardsTable.Id = ?",
                 {other}),
            QStringList{"2|1|1"});
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SpecMemberTest, ASoldItemLeavesNothingWhenAWriteFails) {
  clsCart card;
  card.setInit(1);
  // Item 102 is in no TovarsSpec, so the call has to make one, and each of the three tables gets a
  // write: the TovarsSpec, its content and the work. Item 101 would find TovarsSpec 7 and not test
  // that path.
  const int writes = testsupport::failEachWriteInTurn(
      [&] { card.NewWorkAndNewSpec(102, QStringLiteral("Заправка"), 1, QString(), 1); },
      {"TovarsSpec", "TovarSpecContent", "CartCardsTable"});
  EXPECT_EQ(writes, 3);
}

TEST_F(SpecMemberTest, BatchEntryPicksTheWorkAndWritesTheGoodsOff) {
  clsCart card;
  card.setInit(1);
  // The newest work is done already: a new batch work takes the TovarsSpec.
  ASSERT_TRUE(card.AddWorkSpis(1));
  // Work 11 already has a TovarsSpec and stays as it was. LastDate is Null because setting 30 is
  // still 0.
  EXPECT_EQ(rows("SELECT Id_main, Spec, Advice, WorkDate, LastDate FROM CartCardsTable WHERE Id <> 11"),
            QStringList{"1|7|Пакетный ввод|20.03.2026|Null"});
  EXPECT_EQ(rows("SELECT WHOutput.Id_Input, WHOutput.QTY FROM WHOutput INNER JOIN CartCardsTable ON WHOutput.Id_main = "
                 "CartCardsTable.Id WHERE CartCardsTable.Advice = 'Пакетный ввод' AND WHOutput.Type = 2"),
            QStringList{"1|2"});
  // 2 units at 4.00 make 8, a value a double holds exactly, so plain equality is enough.
  EXPECT_EQ(card.WorkSum(card.WorkLast()), 8.0);

  // A newest work without one takes it itself; with automatic dates it is issued now.
  SetPar(30, QStringLiteral("1"));
  // The id 50 makes this the newest work, although its FirstDate is the day before the clock's
  // date.
  run({"INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client) VALUES (50, 1, 0, #03/19/2026 09:00:00#, 1)"});
  ASSERT_TRUE(card.AddWorkSpis(1));
  EXPECT_EQ(rows("SELECT Spec, LastDate FROM CartCardsTable WHERE Id = 50"), QStringList{"7|20.03.2026 15:00:00"});
  // Work 11, the first batch work and work 50: the second entry filled 50 and added no row.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable"), QStringList{"3"});
  // Takes the third journal row of card 1; value(0) gives empty text and no crash if there are
  // fewer.
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = 1 AND DocType = 9 ORDER BY Id").mid(2).value(0),
            QStringLiteral("Добавление спецификации Заправка в пакете"));

  // A card without any work gets its batch work.
  run({"INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (3, 'TST000003', 1, 1)"});
  clsCart bare;
  bare.setInit(3);
  ASSERT_TRUE(bare.AddWorkSpis(1));
  EXPECT_EQ(rows("SELECT Spec, Advice FROM CartCardsTable WHERE Id_main = 3"), QStringList{"7|Пакетный ввод"});

  // A type the model has no active TovarsSpec of, and a warehouse short of goods.
  EXPECT_FALSE(card.AddWorkSpis(2));
  // Leaves 10 − 9 = 1 unit in stock, while TovarsSpec 7 needs 2.
  run({"UPDATE WHInput SET QTYout = 9"});
  EXPECT_FALSE(card.AddWorkSpis(1));
  // One message for each of the two refusals, so the three successful entries showed none.
  EXPECT_EQ(messages().size(), 2);
  EXPECT_EQ(messages().value(0), QStringLiteral("Модель картриджа  не имеет тип спецификации!"));
  EXPECT_TRUE(messages().value(1).startsWith(QStringLiteral("Q2612A - Заправка\r\n"))) << messages().value(1).toStdString();
}

TEST_F(SpecMemberTest, BatchEntryLeavesNothingWhenAWriteFails) {
  clsCart card;
  card.setInit(1);
  // With automatic dates on, the issue date is part of the work that a failing write has to undo.
  SetPar(30, QStringLiteral("1"));
  const int writes = testsupport::failEachWriteInTurn([&] { card.AddWorkSpis(1); },
                                                      {"CartCardsTable", "WHOutput", "WHInput", "WorkOutput", "Jrn"});
  // A lower bound: more writes to these tables are accepted, fewer than six are not.
  EXPECT_GE(writes, 6);
}

TEST_F(SpecMemberTest, AWorksSpecificationAndItsRememberedName) {
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (9, 1, 2, 1, 1)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate) VALUES (12, 1, 9, #03/03/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate) VALUES (13, 1, 0, #03/04/2026#)"});
  clsCart card;
  card.setInit(1);
  // WorkSpecCodeCart gives the id of the work's TovarsSpec (7), while WorkSpecCode below gives its
  // type (1).
  EXPECT_EQ(card.WorkSpecCodeCart(11), 7);
  EXPECT_EQ(card.WorkSpecCodeCart(13), 0);
  // The name is the one remembered from the last lookup, whichever work is asked.
  EXPECT_EQ(card.WorkSpecCode(11), 1);
  // Work 12 is of type 2, 'Продажа', yet the name of work 11 comes back. Code that needs the name
  // of a certain work cannot rely on an object that has already looked up another.
  EXPECT_EQ(card.WorkSpecName(12), QStringLiteral("Заправка"));
  clsCart fresh;
  fresh.setInit(1);
  // With nothing remembered the name is found from the work itself: Spec 9, type 2, 'Продажа'.
  EXPECT_EQ(fresh.WorkSpecName(12), QStringLiteral("Продажа"));
  EXPECT_EQ(card.SpecWithGood(101), 7);
  EXPECT_EQ(card.SpecWithGood(102), 0);
}

TEST_F(SpecMemberTest, TheModelsFirstSpecificationOrAnOfferToMakeOne) {
  run({"UPDATE TovarsSpec SET Id_status = 2"});
  clsCart card;
  card.setInit(1);
  EXPECT_EQ(card.SpecPresentActive(), 7) << "an inactive one counts too";

  // Model 2 has no TovarsSpec at all, which is what brings up the offer.
  run({"UPDATE CartCards SET Model = 2 WHERE ID = 1"});
  card.setInit(1);
  dialogs.answer(vb::vbNo);
  EXPECT_EQ(card.SpecPresentActive(), 0);
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec WHERE Id_main = 2"), QStringList{"0"});

  // Two answers are queued because accepting shows two dialogs: the question and then a message.
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  // The answer is 0 even after Yes, though the row checked next now exists, so a caller cannot
  // tell from it that one was made.
  EXPECT_EQ(card.SpecPresentActive(), 0);
  EXPECT_EQ(rows("SELECT Id_type, Id_status, Version, Remark FROM TovarsSpec WHERE Id_main = 2"),
            QStringList{"1|1|1|Автоматически создана программой"});
  // The entry is filed under the model's id 2 with DocType 16, not under the card.
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"2|16|Автоматически создана программой"});
  // Accepting the offer leaves the model's id in setting 9 and its name in setting 10.
  EXPECT_EQ(ReadPar(9, vb::Variant(0)), QStringLiteral("2"));
  EXPECT_EQ(ReadPar(10, vb::Variant(QString())), QStringLiteral("CE285A"));
  EXPECT_EQ(messages().value(0), QStringLiteral("У картриджа нет спецификаций на сборку!\r\nОткрыть форму редактирования спецификаций?"));

  UserStatus = 4;
  run({"DELETE FROM TovarsSpec"});
  EXPECT_EQ(card.SpecPresentActive(), 0);
  // The three are the question answered No, the question answered Yes and the message after it;
  // the call under UserStatus 4 adds none.
  EXPECT_EQ(messages().size(), 3) << "a restricted worker is not asked";
}

TEST_F(SpecMemberTest, GoodsPricesAndWeights) {
  clsCart card;
  card.setInit(1);
  EXPECT_EQ(card.WorkSum(11), 0.0);
  // There is no write-off 999, so the answer falls back to the clock's day, without its time.
  EXPECT_EQ(card.DateWorkByGoods(999), vb::Date::fromParts(2026, 3, 20));
  run({"INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (70, 11, 1, 2, 1.125)"});
  EXPECT_EQ(card.WorkSum(11), 4.5);
  // Leads from write-off 70 to work 11 and gives that work's FirstDate, 2 March 10:00.
  EXPECT_EQ(card.DateWorkByGoods(70), at(2));
  EXPECT_EQ(card.CountDebitTransactions(), 1);

  // Works at their sale price (17 × 1), goods at their last purchase price (4 × 2): 25
  // in whole tens, ties to the even ten.
  run({"INSERT INTO TovarSpecContent (Id_main, Id_Tovar, QTY) VALUES (7, 102, 1)"});
  card.RecalcPriceSpecBelarus(7);
  // 17 + 8 = 25 lies midway between 20 and 30; rounding halves up would store 30.
  EXPECT_EQ(rows("SELECT Price FROM TovarsSpec WHERE Id = 7"), QStringList{"20"});

  run({"UPDATE CartCardsTable SET WorkDate = #03/05/2026#, WeightInp = 80, Weight = 101.005 WHERE Id = 11",
       "INSERT INTO CartCardsTable (Id_main, Spec, WorkDate, WeightInp, Weight) VALUES (1, 7, #03/06/2026#, 0, 102)",
       "INSERT INTO CartCardsTable (Id_main, Spec, WorkDate, WeightInp, Weight) VALUES (1, 7, #03/09/2026#, 70, 100)"});
  // Starting at -1 shows that the call really writes both results, even when they are 0.
  double in = -1, out = -1;
  // Works of 5 and 6 March count, the one of the 9th is outside. A WeightInp of 0 is not averaged,
  // so in is 80 and not 40; out is (101.005 + 102) / 2 = 101.5025, rounded to 101.5.
  EXPECT_EQ(card.CalcAvgWeight(7, in, out, vb::Date::fromParts(2026, 3, 5), vb::Date::fromParts(2026, 3, 6)), 2);
  EXPECT_EQ(in, 80.0);
  EXPECT_EQ(out, 101.5);
  // A period without works sets both results to 0, so the averages of the call before do not
  // linger.
  EXPECT_EQ(card.CalcAvgWeight(7, in, out, vb::Date::fromParts(2026, 3, 10), vb::Date::fromParts(2026, 3, 12)), 0);
  EXPECT_EQ(in, 0.0);
  EXPECT_EQ(out, 0.0);
  // A work without a спецификация has none to average: the other works without one,
  // weighed in the same days, are no measure of it.
  run({"INSERT INTO CartCardsTable (Id_main, Spec, WorkDate, WeightInp, Weight) VALUES (1, 0, #03/05/2026#, 60, 90)",
       "INSERT INTO CartCardsTable (Id_main, Spec, WorkDate, WeightInp, Weight) VALUES (1, 0, #03/06/2026#, 50, 95)"});
  in = out = -1;
  // Averaging the two works just added would give 2 works, 55 in and 92.5 out.
  EXPECT_EQ(card.CalcAvgWeight(0, in, out, vb::Date::fromParts(2026, 3, 5), vb::Date::fromParts(2026, 3, 6)), 0);
  EXPECT_EQ(in, 0.0);
  EXPECT_EQ(out, 0.0);
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
