// Deleting from the card: the card's refusal while it has specified works, one work with
// what it holds, one goods or work line and the work a goods line leaves empty.
#include "FailingWrites.h"
#include "VbError.h"
#include "card_tabs_fixture.h"
#include "cartridges/CardDeletion.h"

namespace {

// The tests hang stock and recorded works on works 21 and 22 of card 1, call cartridges::carddel
// and then read the tables back. taken() raises the batch's QTYout along with its WHOutput row, so
// a line that was given back shows as QTYout at its old value. The journal and DocsDelete are
// compared as whole lists, so an extra row fails a test as surely as a lost one. The last test
// repeats the deletions while writes fail.
class CardDeletionTest : public CardTabsTest {};

TEST_F(CardDeletionTest, ACardGoesOnlyWithoutSpecifiedWorks) {
  const Refusal refusal = cartridges::carddel::cardRefusal(1);
  EXPECT_EQ(refusal.text, QStringLiteral("Для удаления карты № 1 удалите записи о работах!"));
  // The card holds two works, but 22 has Spec 0 and is not counted, so the total is 1.
  EXPECT_EQ(refusal.title, QStringLiteral("Всего записей о работах - 1"));
  EXPECT_EQ(refusal.style, vb::vbExclamation);
  // Only the reception work left, without a TovarsSpec: the card may go.
  run({"DELETE FROM CartCardsTable WHERE Id = 21"});
  EXPECT_FALSE(cartridges::carddel::cardRefusal(1).refused());
}

TEST_F(CardDeletionTest, AWorkGoesWithItsGoodsAndIsRecordedForTheSite) {
  taken(501, 21, 11, 2);
  recorded(601, 21, 1);
  const Outcome out = cartridges::carddel::deleteWork(1, 21);
  EXPECT_TRUE(out.done);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(rows("SELECT Id FROM CartCardsTable WHERE Id_main = 1"), QStringList{"22"});
  EXPECT_EQ(batchTaken(11), "0");
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WorkOutput"), QStringList{"0"});
  // The row carries the work's id, and its SynhDel of 6 is one above the 5 that SetUp stores in
  // setting 30.
  EXPECT_EQ(rows("SELECT DocId, DocType, SynhDel FROM DocsDelete"), QStringList{"21|12|6"});
  // DocId is the card's id, not the work's; the text takes its name and number from TovarsSpec 7.
  EXPECT_EQ(journal(), QStringList{"1|9|Удаление Заправка # 1"});
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();

  // Without a components warehouse nothing goes back, but the row goes all the same.
  SetParTotal(24, QStringLiteral("0"));
  EXPECT_TRUE(cartridges::carddel::deleteWork(1, 22).done);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_main = 1"), QStringList{"0"});
  // Work 22 has Spec 0, so the name and the number around the # stay blank.
  EXPECT_EQ(journal().last(), QStringLiteral("1|9|Удаление  # "));
}

TEST_F(CardDeletionTest, AGoodsLineGoesBackAndTakesItsEmptiedWorkAlongUnlessItIsBilledOrHoldsWorks) {
  struct Case {
    const char* what;
    const char* workState;  // applied to work 22 before its only line goes
    bool workStays;
  } cases[] = {
      {"an emptied work goes", "", false},
      {"bound to an act line", "UPDATE CartCardsTable SET Id_actT = 5 WHERE Id = 22", true},
      {"holding recorded works", "INSERT INTO WorkOutput (Id, Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum) "
                                 "VALUES (602, 22, 201, 2, 1, 30, 30, 30)",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database and reuse ids 22 and 501, so each pass clears what the previous
    // one left and creates work 22 anew. Without this the exact journal comparison below would see
    // older rows.
    run({"DELETE FROM WHOutput", "DELETE FROM WorkOutput", "DELETE FROM Jrn", "DELETE FROM DocsDelete",
         "UPDATE WHInput SET QTYout = 0", "DELETE FROM CartCardsTable WHERE Id = 22",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client) VALUES (22, 1, 0, #03/05/2026 09:00:00#, 1)"});
    // An empty workState means the work stays as inserted and there is no statement to run.
    if (*c.workState) run({QString::fromUtf8(c.workState)});
    taken(501, 22, 11, 2);
    const Outcome out = cartridges::carddel::deleteGoodsLine(1, 501, true, QStringLiteral("Тонер"));
    EXPECT_TRUE(out.done);
    EXPECT_EQ(batchTaken(11), "0");
    EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id = 22"), QStringList{c.workStays ? "1" : "0"});
    if (c.workStays) {
      EXPECT_EQ(journal(), QStringList{"1|9|Удаление комплектовкиТонер"});
      EXPECT_EQ(rows("SELECT Count(*) FROM DocsDelete"), QStringList{"0"});
    } else {
      // The line's entry comes before that of the work it emptied.
      EXPECT_EQ(journal(), (QStringList{"1|9|Удаление комплектовкиТонер", "1|9|Удаление  # "}));
      EXPECT_EQ(rows("SELECT DocId, DocType, SynhDel FROM DocsDelete"), QStringList{"22|12|6"});
    }
  }

  // A work that keeps another line stays; a recorded work's line goes on its own.
  taken(503, 21, 11, 1);
  taken(504, 21, 12, 1);
  recorded(603, 21, 2);
  EXPECT_TRUE(cartridges::carddel::deleteGoodsLine(1, 503, true, QStringLiteral("Тонер")).done);
  EXPECT_TRUE(cartridges::carddel::deleteGoodsLine(1, 603, false, QStringLiteral("Чистка")).done);
  EXPECT_EQ(rows("SELECT Id FROM WHOutput"), QStringList{"504"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WorkOutput WHERE Id = 603"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id = 21"), QStringList{"1"});
  EXPECT_EQ(journal().last(), QStringLiteral("1|9|Удаление работыЧистка"));
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();
}

TEST_F(CardDeletionTest, DeletionsAreAllOrNothing) {
  const QStringList tables{"CartCardsTable", "WHOutput", "WHInput", "WorkOutput", "DocsDelete", "Jrn", "WHInputCorrect"};
  taken(501, 21, 11, 2);
  recorded(601, 21, 1);
  int writes = testsupport::failEachWriteInTurn(
      [] {
        // deleteWork reports its result in the Outcome, so one that is not done is raised as an
        // error and cannot pass for a finished deletion.
        if (!cartridges::carddel::deleteWork(1, 21).done) vb::raise(vb::err::InvalidProcedureCall);
      },
      tables);
  EXPECT_GE(writes, 5);
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();

  // This is the only line of work 22, so deleting it runs the longer path that removes the work
  // too.
  taken(502, 22, 12, 3);
  writes = testsupport::failEachWriteInTurn(
      [] {
        if (!cartridges::carddel::deleteGoodsLine(1, 502, true, QStringLiteral("Тонер")).done) vb::raise(vb::err::InvalidProcedureCall);
      },
      tables);
  EXPECT_GE(writes, 5);  // the row, its batch, the journal, the emptied work, its journal line and DocsDelete row
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id = 22"), QStringList{"0"});
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();
}

}  // namespace
