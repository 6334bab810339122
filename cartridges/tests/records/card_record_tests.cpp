// The cartridge card record: what it counts and tells of a card, and what it changes
// (the deletion, the move to another client, a work's issue date, the links to acts).
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "VbError.h"
#include "MainDatabase.h"
#include "cartridges/clsCart.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

// Runs clsCart against a seeded main database and compares both what the object answers and what
// the tables hold afterwards. The fixture lays the rows afresh for each test, and a test that
// deletes or moves card 1 can call layCardOne to get it back. A card is loaded with setInit or
// InitByWork before the calls that depend on one. The all-or-nothing test hands a whole operation
// to failEachWriteInTurn with the tables concerned, then looks at the final rows. The helper here
// builds days of March 2026, so at(5, 9) is 05.03.2026 09:00:00.
vb::Date at(int d, int h = 0, int m = 0, int s = 0) { return vb::Date::fromParts(2026, 3, d, h, m, s); }

// Card 1 of client 1 (model 1, maker "Maker", 2 refills and 1 remanufacturing before it
// was registered) with works 11 (a TovarsSpec, issued) and 12 (none, not issued);
// card 2 without works and without counts; client 2 for moves.
class CardRecordTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO Clients (ID, Name) VALUES (2, 'Петров')",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'Maker')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (1, 'Q2612A', 1, 1, 5)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (7, 1, 1, 1, 1)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (2, 'TST000002', 1, 1)"});
    // Goes through the same helper that restores the card later, so a restored card 1 cannot
    // differ from the first one.
    layCardOne();
  }
  // Card 1 and its works, again after a test deleted or moved them.
  static void layCardOne() {
    // The deletes come first because a moved card 1 still exists, and inserting ids 1, 11 and 12
    // over it would clash. Works go by Id_main, so works that a test added to card 1 vanish too.
    // The date literals are month/day/year: #03/05/2026# is 5 March.
    run({"DELETE FROM CartCardsTable WHERE Id_main = 1", "DELETE FROM CartCards WHERE ID = 1",
         "INSERT INTO CartCards (ID, BarCode, Model, Client, CountDo, CountRemDo, Eternal) "
         "VALUES (1, 'TST000001', 1, 1, 2, 1, True)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Client, Advice) "
         "VALUES (11, 1, 7, #03/02/2026 10:00:00#, #03/03/2026 12:00:00#, 1, 'Заправка')",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client) VALUES (12, 1, 0, #03/05/2026 09:00:00#, 1)"});
  }
};

TEST_F(CardRecordTest, ACardTellsItsCountsNamesAndOwner) {
  clsCart full, empty;
  full.setInit(1);
  empty.setInit(2);
  // The calls run while the table is being built, in row order, before the first comparison.
  // TotalWork's 2 + 1 + 1 is CountDo, CountRemDo and the single work that CountWork finds; of
  // works 11 and 12 only 11 has a Spec and an issue date.
  const struct {
    const char* what;
    std::int32_t got, want;
  } counts[] = {
      {"CountWork", full.CountWork(), 1},
      {"WorksWithSpecifications", full.WorksWithSpecifications(), 1},
      {"TotalWork", full.TotalWork(), 2 + 1 + 1},
      {"WorkLast", full.WorkLast(), 12},
      {"WorkLastType: the newest work has none", full.WorkLastType(), 0},
      {"no works: CountWork", empty.CountWork(), 0},
      {"no works: WorksWithSpecifications", empty.WorksWithSpecifications(), 0},
      {"no works: TotalWork, Null counts as 0", empty.TotalWork(), 0},
      {"no works: WorkLast", empty.WorkLast(), 0},
      {"no works: WorkLastType", empty.WorkLastType(), 0},
      {"CountCards", full.CountCards(), 2},
      {"CountModelsInCards", full.CountModelsInCards(1), 2},
      {"CountManufInCart", full.CountManufInCart(1), 1},
      {"CountSpec", full.CountSpec(1), 1},
      {"CountTypesInCart", full.CountTypesInCart(1), 1},
      {"CountTypesSpecInCart", full.CountTypesSpecInCart(1), 1},
      {"ModelCode", full.ModelCode(), 1},
      {"Client", full.Client(), 1},
      {"WorkOnDate", full.WorkOnDate(at(5)), 12},
      {"WorkOnDate, no work that day", full.WorkOnDate(at(4)), 0},
  };
  for (const auto& c : counts) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_FALSE(full.WriteOff());
  EXPECT_FALSE(empty.WriteOff());
  // Comes from Eternal: True on card 1, while card 2 was inserted without the field and counts as
  // not belonging to the fund.
  EXPECT_TRUE(full.ExchangeFond());
  EXPECT_FALSE(empty.ExchangeFond());
  EXPECT_EQ(full.ModelName(), QStringLiteral("Q2612A"));
  EXPECT_EQ(full.Model(), QStringLiteral("Q2612A"));
  EXPECT_EQ(full.ManufName(), QStringLiteral("Maker"));
  EXPECT_EQ(full.ModelCycles(), QStringLiteral("5"));
  // Resource and ModelCycles both give the model's Cycles value, and both give it as text.
  EXPECT_EQ(full.Resource(), QStringLiteral("5"));
  EXPECT_EQ(full.OwnerName(), QStringLiteral("Иванов"));
  EXPECT_EQ(full.ClientName(), QStringLiteral("Иванов"));
  EXPECT_EQ(full.BarCode(), QStringLiteral("TST000001"));
  EXPECT_EQ(full.ClientCode(), QStringLiteral("1"));

  // A work whose recommendation writes the cartridge off (joined by the name).
  run({"INSERT INTO CartCardsAdvice (Id, Name, WriteOff) VALUES (10, 'Списать', True)",
       "UPDATE CartCardsTable SET Advice = 'Списать' WHERE Id = 12"});
  // The object was loaded before the advice changed and is not loaded again, so WriteOff has to
  // read the works at each call and not answer from what setInit took.
  EXPECT_TRUE(full.WriteOff());
}

TEST_F(CardRecordTest, WithoutACardTheAnswersAreEmpty) {
  clsCart none;
  EXPECT_EQ(none.Init(), 0);
  EXPECT_EQ(none.ModelCode(), 0);
  EXPECT_EQ(none.ModelName(), QString());
  EXPECT_EQ(none.ManufName(), QString());
  EXPECT_FALSE(none.ExchangeFond());
  // Refused without a card; the count at the end of the test shows that both cards are still
  // there.
  EXPECT_FALSE(none.DeleteCart());
  EXPECT_EQ(none.BarCode(), QString());
  EXPECT_EQ(none.Client(), 0);

  // An id without a card keeps the previous id but holds no row.
  clsCart card;
  card.setInit(1);
  card.setInit(99);
  EXPECT_EQ(card.Init(), 1);
  // Init still answers 1 at this point, so a nonzero Init does not prove that a card is loaded.
  EXPECT_EQ(card.BarCode(), QString());
  EXPECT_EQ(card.ClientCode(), QString());
  EXPECT_EQ(card.ClientName(), QString());
  EXPECT_EQ(card.Client(), 0);

  clsCart byWork;
  // Finds the card through the work's Id_main: work 12 leads to card 1.
  byWork.InitByWork(12);
  EXPECT_EQ(byWork.Init(), 1);
  // Counts the whole table, so it needs no loaded card.
  EXPECT_EQ(none.CountCards(), 2);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards"), QStringList{"2"});
}

TEST_F(CardRecordTest, DefaultAdviceIsTheMarkedOneElseARefill) {
  clsCart card;
  // An empty advice table is what brings out the built-in text.
  run({"DELETE FROM CartCardsAdvice"});
  EXPECT_EQ(card.DefaultAdvice(), QStringLiteral("Заправка"));
  run({"INSERT INTO CartCardsAdvice (Id, Name, [Default]) VALUES (10, 'Замена чипа', False)",
       "INSERT INTO CartCardsAdvice (Id, Name, [Default]) VALUES (11, 'Чистка', True)"});
  // The marked row has the higher Id, so picking the first row would give 'Замена чипа' and fail
  // here.
  EXPECT_EQ(card.DefaultAdvice(), QStringLiteral("Чистка"));
}

TEST_F(CardRecordTest, WorkDatesAsTexts) {
  clsCart card;
  card.setInit(1);
  const QString issued = card.WorkLastDate(11);
  // Dereferencing an empty optional is undefined, so the test has to stop here if the text is no
  // date.
  ASSERT_TRUE(vb::Date::parse(issued).has_value()) << issued.toStdString();
  EXPECT_EQ(*vb::Date::parse(issued), at(3, 12));
  // A caller must tell two answers apart: "0" for a work not yet issued and empty text for an
  // unknown one.
  EXPECT_EQ(card.WorkLastDate(12), QStringLiteral("0"));  // not issued: no date
  EXPECT_EQ(card.WorkLastDate(99), QString());            // no such work
  EXPECT_EQ(*vb::Date::parse(card.WorkLastFirstDate(12)), at(5, 9));
  EXPECT_EQ(card.WorkLastFirstDate(99), QString());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CardRecordTest, AWholeDayEndsAtItsLastSecond) {
  // The three works sit on the edges of 9 March: 21 spans its first to its last second, 22 is
  // received in its last second and issued at the midnight that opens the 10th, 23 is received one
  // second before it begins.
  run({"INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate) "
       "VALUES (21, 2, 7, #03/09/2026 00:00:00#, #03/09/2026 23:59:59#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate) "
       "VALUES (22, 2, 7, #03/09/2026 23:59:59#, #03/10/2026 00:00:00#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate) "
       "VALUES (23, 2, 0, #03/08/2026 23:59:59#, #03/09/2026 12:00:00#)"});
  clsCart card;
  EXPECT_EQ(card.TotalUnitsOnDateLastDate(at(9)), 1);  // 21; 23 has no TovarsSpec
  // Work 22, issued at 00:00:00, belongs to the day that starts then and not to the 9th.
  EXPECT_EQ(card.TotalUnitsOnDateLastDate(at(10)), 1);
  // Goes by FirstDate and ignores Spec: 21 and 22 fall on the 9th, 23 on the 8th.
  EXPECT_EQ(card.TotalUnitsOnDate(at(9)), 2);
  EXPECT_EQ(card.TotalUnitsOnDate(at(8)), 1);
  EXPECT_EQ(card.TotalUnitsOnDateWork(at(9)), 2);
  // Work 23 was received on the 8th but has Spec 0, so it is left out here although
  // TotalUnitsOnDate counts it.
  EXPECT_EQ(card.TotalUnitsOnDateWork(at(8)), 0);
}

TEST_F(CardRecordTest, AddedWorkTakesTheCardsForecastAndClient) {
  testsupport::FixedClock clock(at(12, 8, 30));
  run({"UPDATE CartCards SET DatePlan = '20.04.2026' WHERE ID = 1"});
  clsCart card;
  card.setInit(1);
  const std::int32_t work = card.AddWork(QStringLiteral("Чистка"));
  // Ids up to 12 are taken by the laid works; a zero or an old id would make the query below read
  // nothing or the wrong row.
  ASSERT_GT(work, 12);
  // DatePlan and Client are taken over from the card, while Spec 0 and a Null LastDate make it an
  // open work without a TovarsSpec.
  EXPECT_EQ(rows("SELECT Id_main, Spec, Advice, DatePlan, Client, LastDate FROM CartCardsTable WHERE Id = ?", {work}),
            QStringList{"1|0|Чистка|20.04.2026|1|Null"});
  EXPECT_EQ(card.WorkOnDate(at(12)), work);
}

TEST_F(CardRecordTest, IssueDatesAreSetAndClearedWithTheJournal) {
  clsCart card;
  card.setInit(1);
  card.WorkUpdateDateOut(12, at(6, 17, 5, 0));
  EXPECT_EQ(*vb::Date::parse(card.WorkLastDate(12)), at(6, 17, 5, 0));
  // Work 11 was laid as issued; once cleared it reads "0", just like a work that never had a date.
  card.WorkClearDateOut(11);
  EXPECT_EQ(card.WorkLastDate(11), QStringLiteral("0"));
  // The journal files both entries under the card's id 1 and DocType 9; the work's number appears
  // only in the text.
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn ORDER BY Id"),
            (QStringList{"1|9|Установка даты выдачи 06.03.2026 17:05:00.Работа 12", "1|9|Удаление даты выдачи.Работа 11"}));
}

TEST_F(CardRecordTest, DeletionWaitsForTheWriteOffsAndTellsTheWebExchange) {
  // One write-off in any work holds the card; goods put on a work by hand do not.
  run({"INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (1, 12, 1, 2, 1)",
       "INSERT INTO WorkOutput (Id_main, Type, QTY) VALUES (11, 2, 1)"});
  // The stamp is the counter plus one: a missing or empty setting counts as 0 and gives 1, and "
  // 41 " is read despite its spaces and gives 42.
  const struct {
    const char* counter;  // shared setting 30; nullptr: never written
    const char* stamp;
  } cases[] = {{nullptr, "1"}, {"", "1"}, {" 41 ", "42"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter ? c.counter : "missing");
    // The nullptr case has to stay first, since the later rounds write the setting and it would no
    // longer be missing.
    if (c.counter) SetParTotal(30, QString::fromUtf8(c.counter));
    run({"DELETE FROM DocsDelete", "DELETE FROM Jrn"});
    dialogs.clear();
    clsCart card;
    card.setInit(1);
    EXPECT_FALSE(card.DeleteCart());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("В картридж были списаны материалы!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Верните списание!"));
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbInformation);
    EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_main = 1"), QStringList{"2"});
    EXPECT_EQ(rows("SELECT Count(*) FROM DocsDelete"), QStringList{"0"});

    // The write-off returned: the card, its works, one DocsDelete row and the journal.
    run({"UPDATE WHOutput SET Type = 1"});
    // Uses the same object that was just refused, so a refusal leaves the card loaded and the
    // deletion can be tried again.
    EXPECT_TRUE(card.DeleteCart());
    EXPECT_EQ(rows("SELECT ID FROM CartCards"), QStringList{"2"});
    EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_main = 1"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT DocId, DocType, SynhDel FROM DocsDelete"), QStringList{QStringLiteral("1|9|") + c.stamp});
    EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"1|9|Удаление карты картриджа"});
    // After the deletion the object holds no row, as after a setInit with an unknown id.
    EXPECT_EQ(card.BarCode(), QString());
    // Back for the next case.
    layCardOne();
    // Makes the row a write-off again, because the next round begins by expecting the refusal.
    run({"UPDATE WHOutput SET Type = 2"});
  }
}

TEST_F(CardRecordTest, DeletionAndMoveAreAllOrNothing) {
  const QStringList tables{"CartCards", "CartCardsTable", "DocsDelete", "Jrn"};
  int writes = testsupport::failEachWriteInTurn(
      [] {
        // A new object for each run loads the card from the database, so nothing held in memory
        // from a failed run carries over.
        clsCart card;
        card.setInit(1);
        // DeleteCart reports failure by its answer; raising turns that into an error, so that a
        // failed run does not look like a finished one.
        if (!card.DeleteCart()) vb::raise(vb::err::InvalidProcedureCall);
      },
      tables);
  EXPECT_EQ(writes, 2 + 1 + 1 + 1);  // two works, the card, the journal, DocsDelete

  layCardOne();
  run({"DELETE FROM DocsDelete", "DELETE FROM Jrn"});
  writes = testsupport::failEachWriteInTurn(
      [] {
        clsCart card;
        card.setInit(1);
        card.ClientUpdate(12, 2);
        // ClientUpdate's outcome is read back through Client(): anything but 2 means that the move
        // did not go through.
        if (card.Client() != 2) vb::raise(vb::err::InvalidProcedureCall);
      },
      tables);
  // One write each for work 12, the card and the journal. Work 11 is not named in the call and
  // keeps client 1.
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(rows("SELECT Id, Client FROM CartCardsTable WHERE Id_main = 1 ORDER BY Id"), (QStringList{"11|1", "12|2"}));
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = 1"), QStringList{"2"});
  EXPECT_EQ(rows("SELECT TextG FROM Jrn"), QStringList{"Установка клиента в Петров"});
}

TEST_F(CardRecordTest, SettingTheClientNeedsALoadedCard) {
  clsCart none;
  // Has to change nothing: in the rows below only card 1 moves, and card 2 keeps client 1.
  none.setClient(2);
  clsCart card;
  card.setInit(1);
  card.setClient(2);
  EXPECT_EQ(card.Client(), 2);
  EXPECT_EQ(rows("SELECT ID, Client FROM CartCards ORDER BY ID"), (QStringList{"1|2", "2|1"}));
}

TEST_F(CardRecordTest, OnlyWorksOfVanishedActLinesAreUnlinked) {
  run({"INSERT INTO AccountT (Id) VALUES (1)", "INSERT INTO AccountActT (Id, Id_main) VALUES (1, 1)",
       "INSERT INTO AccountAct (Id, Id_main) VALUES (5, 1)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Id_actT) VALUES (31, 2, 7, 5)",   // line exists
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Id_actT) VALUES (32, 2, 7, 6)",   // line deleted
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Id_actT) VALUES (33, 2, 7, 0)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Id_actT) VALUES (34, 2, 7, Null)"});
  clsCart card;
  card.ClearLinksEmptyDocs();
  EXPECT_EQ(rows("SELECT Id, Id_actT FROM CartCardsTable WHERE Id_main = 2 ORDER BY Id"),
            (QStringList{"31|5", "32|0", "33|0", "34|Null"}));
}

}  // namespace
