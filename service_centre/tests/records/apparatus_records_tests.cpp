// The apparatus card and model records: what they tell of a card, its repairs and its
// model, the description that goes into the client's mail, and the deletion of a card.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/clsModelApp.h"

namespace {

// Card 7 (model 3 "LaserJet 1020", a printer of maker 5) of client 1 with repairs 11
// (issued on 10 March), 12 (issued on 4 March, received later) and 13 (received first,
// not issued); its goods lines charged on repairs 11 and 12. Card 8: model 4 without a
// type; card 9: model 6 without a maker; card 10: no repairs.
class ApparatusRecordTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO CartManuf (Id, Name) VALUES (5, 'HP')",
         "INSERT INTO CartManuf (Id, Name) VALUES (9, 'Безымянный')", "INSERT INTO AppTypes (Id, Name) VALUES (2, 'Принтер')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (3, 'LaserJet 1020', 5, 2)",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (4, 'Без типа', 5, Null)",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (6, 'Без производителя', Null, 2)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (7, 3, 'CN123', 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (8, 4, 'X', 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (9, 6, 'Y', 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (10, 3, 'Z', 1)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, DateLast) VALUES (11, 7, 5, #03/01/2026#, #03/10/2026#)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, DateLast) VALUES (12, 7, 6, #03/02/2026#, #03/04/2026#)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (13, 7, 7, #02/20/2026#)",
         "INSERT INTO AppRepaireTovars (ID_main, Id_repair, QTY, Price) VALUES (7, 11, 2, 10.125)",
         "INSERT INTO AppRepaireTovars (ID_main, Id_repair, QTY, Price) VALUES (7, 12, 1, 40)",
         "INSERT INTO AppRepaireTovars (ID_main, Id_repair, QTY, Price) VALUES (7, 12, 3, 0.5)"});
  }
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 20, 11, 0, 0)};
};

TEST_F(ApparatusRecordTest, AnUnknownCardKeepsTheIdLoadedBeforeAndAnswersNothing) {
  clsCartApp fresh;
  fresh.setInit(99);
  EXPECT_EQ(fresh.Init(), 0);
  EXPECT_EQ(fresh.BarCode(), "");
  EXPECT_EQ(fresh.ClientCode(), "");
  EXPECT_EQ(fresh.ModelCode(), 0);

  clsCartApp card;
  card.setInit(7);
  EXPECT_EQ(card.BarCode(), "CN123");
  EXPECT_EQ(card.ClientCode(), "1");
  EXPECT_EQ(card.ModelCode(), 3);
  EXPECT_EQ(card.Model(), "LaserJet 1020");
  card.setInit(99);
  EXPECT_EQ(card.Init(), 7);
  EXPECT_EQ(card.BarCode(), "");
}

TEST_F(ApparatusRecordTest, RepairsDatesAndTheNewestRepair) {
  clsCartApp card;
  card.setInit(7);
  EXPECT_EQ(card.WorkLastDate(11), vb::Variant(vb::Date::fromParts(2026, 3, 10)).toString());
  EXPECT_EQ(card.WorkLastDate(13), "0");  // not issued
  EXPECT_EQ(card.WorkLastDate(99), "");   // no such repair

  // The newest is the highest Id, though repair 13 was received first.
  EXPECT_EQ(card.LastWork(0), 13);
  EXPECT_EQ(LastRepair.Id, 13);
  EXPECT_EQ(LastRepair.Number, "7");
  EXPECT_EQ(LastRepair.DateFirst, vb::Date::fromParts(2026, 2, 20));
  EXPECT_EQ(clsCartApp().LastWork(10), 0);
  EXPECT_EQ(LastRepair.Id, 0);
  EXPECT_EQ(LastRepair.Number, "");
  EXPECT_EQ(LastRepair.DateFirst, vb::Date::fromParts(2026, 3, 20));

  // The latest issue on or before the day; a repair not issued yet is no candidate.
  const struct {
    vb::Date day;
    std::int32_t card, repair;
  } before[] = {{vb::Date::fromParts(2026, 3, 15), 0, 11},
                {vb::Date::fromParts(2026, 3, 9), 7, 12},
                {vb::Date::fromParts(2026, 3, 3), 7, 0},
                {vb::Date::fromParts(2026, 3, 15), 10, 0}};
  for (const auto& c : before) EXPECT_EQ(card.LastWorkBeforDate(c.day, c.card), c.repair) << vb::Variant(c.day).toString().toStdString();
}

// A repair's charge is its own lines', whatever the card's id: the card (7) and its
// repairs (11, 12) are numbered apart.
TEST_F(ApparatusRecordTest, ARepairIsChargedItsOwnLinesNotTheCards) {
  clsCartApp app;
  EXPECT_DOUBLE_EQ(app.PriceRepareTotal(11), 20.25);
  EXPECT_DOUBLE_EQ(app.PriceRepareTotal(12), 41.5);
  EXPECT_DOUBLE_EQ(app.PriceRepareTotal(7), 0);   // the card's id is no repair
  EXPECT_DOUBLE_EQ(app.PriceRepareTotal(13), 0);  // a repair without lines

  clsCartApp card;
  card.setInit(7);
  EXPECT_EQ(card.CountWork(), 3);
  EXPECT_EQ(card.CountGoods(), 3);
  EXPECT_EQ(card.CountGoodsWork(12), 2);
  EXPECT_EQ(card.CountGoodsWork(13), 0);
  run({"INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')", "INSERT INTO AppRepaireAccs (ID_main, Access) VALUES (11, 1)",
       "INSERT INTO AppRepaireAccs (ID_main, Access) VALUES (12, 1)"});
  EXPECT_EQ(card.CountAccessInCards(1), 2);
  EXPECT_EQ(card.CountAccessInCards(2), 0);
}

TEST_F(ApparatusRecordTest, TheFullModelNameAndTheModelsMakerAndType) {
  const struct {
    std::int32_t card;
    const char* full;
  } cards[] = {{7, "Принтер HP LaserJet 1020"}, {8, ""}, {9, ""}, {99, ""}};
  for (const auto& c : cards) {
    clsCartApp card;
    card.setInit(c.card);
    EXPECT_EQ(card.ModelFull(), QString::fromUtf8(c.full)) << c.card;
  }

  run({"UPDATE CartManuf SET Name = Null WHERE Id = 9",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (15, 'Безымянный', 9, Null)"});
  const struct {
    std::int32_t model;
    const char *manuf, *type;
  } models[] = {{3, "HP", "Принтер"}, {4, "HP", "No"}, {6, "No", "Принтер"}, {15, "No", "No"}, {99, "", ""}};
  for (const auto& m : models) {
    clsModelApp model;
    model.setInit(m.model);
    EXPECT_EQ(model.ManufName(), QString::fromUtf8(m.manuf)) << m.model;
    EXPECT_EQ(model.TypeName(), QString::fromUtf8(m.type)) << m.model;
  }
}

TEST_F(ApparatusRecordTest, TheMailsDescriptionKeepsTheTextsAsTyped) {
  run({"UPDATE AppCards SET Serial = '<b>&' WHERE Id = 7", "UPDATE AppModels SET Name = 'M<1>' WHERE Id = 3"});
  clsCartApp card;
  card.setInit(7);
  EXPECT_EQ(card.GetHtmlDescription(),
            "<b><font color = blue> Описание техники </font color = blue></b> <br>"
            " <b>Производитель:</b>\tHP<br> <b>Тип:</b>\tПринтер<br> <b>Модель:</b>\tM&lt;1&gt;<br>"
            " <b>Серийный номер:</b>\t&lt;b&gt;&amp;<br>");
  clsCartApp noType;
  noType.setInit(8);
  EXPECT_EQ(noType.GetHtmlDescription(), "");

  // Without a card nothing is read: a closed database shows no error.
  clsCartApp none;
  MainDb.Close();
  EXPECT_EQ(none.GetHtmlDescription(), "");
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

TEST_F(ApparatusRecordTest, ADeletedCardIsRecordedForTheExchangeAndJournaledAllOrNothing) {
  SetParTotal(30, QStringLiteral("41"));
  // What hangs on the card goes by the relations.
  run({"INSERT INTO AppRepair (Id, Cart, DateFirst) VALUES (14, 10, #03/12/2026#)",
       "INSERT INTO AppRepairStates (Id_main, Id_state) VALUES (14, 1)"});
  const int writes = testsupport::failEachWriteInTurn(
      [] {
        clsCartApp card;
        card.setInit(10);
        card.DeleteCart();
      },
      {"AppCards", "AppRepair", "AppRepairStates", "DocsDelete", "Jrn"});
  EXPECT_GE(writes, 5);
  EXPECT_EQ(rows("SELECT Id FROM AppCards ORDER BY Id"), (QStringList{"7", "8", "9"}));
  EXPECT_EQ(rows("SELECT Id FROM AppRepair ORDER BY Id"), (QStringList{"11", "12", "13"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM AppRepairStates"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT DocId, DocType, SynhDel FROM DocsDelete"), QStringList{"10|10|42"});
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"10|10|Удаление карты аппарата"});
}

}  // namespace
