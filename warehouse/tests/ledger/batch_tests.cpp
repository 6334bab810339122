// Batch operations: returns, recounts, re-pricing, ancestry and deleting rows, batches
// and receipts.
#include <gmock/gmock.h>

#include "ledger_fixture.h"
#include "warehouse/clsParty.h"

using ::testing::IsEmpty;

namespace {

// Both helpers check the posting with EXPECT_TRUE, so a refused write-off is reported but the test
// runs on with id 0. Neither returns the request, so a test that needs later rows or an act line
// builds its own.
class BatchTest : public LedgerTest {
 protected:
  // Writes qty off the warehouse for the owner; the id of the first row.
  std::int32_t writeOff(std::int16_t type, std::int32_t owner, double qty, std::int32_t from = 0) {
    // With from left at 0 the goods come from wh. Only the first row's id is returned, so qty
    // should fit in one batch; a quantity spread over several batches writes more rows than the
    // caller learns of.
    WriteOffRequest r = request(type, owner, toner, qty);
    EXPECT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, from == 0 ? wh : from));
    return r.Written.empty() ? 0 : r.Written.front().outputId;
  }
  // A transfer of qty from the warehouse to the other; the target batch of its first row.
  std::int32_t transfer(std::int32_t billId, double qty, std::int32_t from, std::int32_t to) {
    WriteOffRequest r = request(4, billId, toner, qty);
    r.TargetWH = to;
    // Id_InputT is the receipt in the target warehouse that belongs to the bill. It is read from
    // the bill's own row, and a bill that is not there gives 0.
    r.Id_InputT = rows(QStringLiteral("SELECT Id_inpT FROM WHInBills WHERE Id = ?"), {billId}).value(0).toInt();
    EXPECT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, from));
    return r.Written.empty() ? 0 : r.Written.front().targetBatchId;
  }
};

// Every case starts with a row of 5 taken from a batch of 10. A positive give puts goods back: 2
// leaves 3 in the row and 3 taken from the batch. A negative one takes more: -5 makes the row 10,
// which empties the batch, so it is closed and dated. The state text reads quantity taken, closed,
// closing date.
TEST_F(BatchTest, ReturnsOfARowOfFive) {
  struct Case {
    double give;
    const char* row;    // the row's quantity afterwards, "gone" when deleted
    const char* batch;  // the batch's state afterwards
  } cases[] = {
      {2, "3", "3|False|Null"},
      {5, "gone", "0|False|Null"},
      {-2, "7", "7|False|Null"},
      {-5, "10", "10|True|21.03.2026"},
      {0, "5", "5|False|Null"},
  };
  // The cases share one database, so rows and batches are cleared each time. Otherwise the
  // write-off could draw on what an earlier case left in its batch, and the expected state would
  // be looked for in the wrong one.
  for (const Case& c : cases) {
    run(QStringLiteral("DELETE FROM WHOutput"));
    run(QStringLiteral("DELETE FROM WHInput"));
    const std::int32_t b = batch(receipt(wh, 1), toner, 10, 10);
    const std::int32_t row = writeOff(1, issue(wh), 5);
    ASSERT_TRUE(warehouse::ledger::returnQuantity(row, c.give, false)) << c.give;
    const QStringList left = rows(QStringLiteral("SELECT QTY FROM WHOutput WHERE Id = ?"), {row});
    EXPECT_EQ(left.isEmpty() ? QStringLiteral("gone") : left.first(), QString::fromLatin1(c.row)) << c.give;
    EXPECT_EQ(state(b), QString::fromLatin1(c.batch)) << c.give;
    EXPECT_THAT(breaches(), IsEmpty()) << c.give;
  }
}

// The batch of 6 gives 5 and keeps 1. That makes 6 too much to return, and -2 too much to take in
// addition. A row that does not exist is a caller's mistake and raises error 5, while the two
// quantities come back as refusals with a text.
TEST_F(BatchTest, AReturnAboveTheRowOrBeyondTheBatchIsRefused) {
  const std::int32_t b = batch(receipt(wh, 1), toner, 6, 10);
  const std::int32_t row = writeOff(1, issue(wh), 5);
  // Taken after the write-off and compared after all three failed calls, so that a posting which
  // changes something before it refuses would be noticed.
  const QStringList before = snapshot();
  Outcome o = warehouse::ledger::returnQuantity(row, 6, false);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.refusal().text, QStringLiteral("Возврат больше списанного: в строке № %1 списано 5, возвращается 6").arg(row));
  o = warehouse::ledger::returnQuantity(row, -2, false);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.refusal().text, QStringLiteral("В партии № %1 осталось 1").arg(b));
  EXPECT_EQ(testutils::errorOf([&] { warehouse::ledger::returnQuantity(999, 1, false); }), 5);
  EXPECT_EQ(snapshot(), before);
  // The program's member says so and gives False.
  EXPECT_FALSE(clsParty().ReturnQTY(row, 6));
  // One message in all: the two refusals from warehouse::ledger above showed nothing, and only the
  // clsParty member turns its refusal into a box.
  EXPECT_EQ(dialogs.messages().size(), 1u);
}

// The third argument of returnQuantity asks for the emptied work to be deleted. The work has two
// rows of 1. Returning the first whole leaves the second, so the work stays; the second goes back
// in two halves, and only the last half takes the work with it.
TEST_F(BatchTest, ReturningTheLastGoodsOfAWorkDeletesItWhenAsked) {
  batch(receipt(wh, 1), toner, 10, 10);
  const std::int32_t w = work();
  const std::int32_t first = writeOff(2, w, 1);
  const std::int32_t second = writeOff(2, w, 1);
  ASSERT_TRUE(warehouse::ledger::returnQuantity(first, 1, true));
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE Id = ?"), {w}), QStringList{"1"});
  ASSERT_TRUE(warehouse::ledger::returnQuantity(second, 0.5, true));  // a part: the work keeps its row
  ASSERT_TRUE(warehouse::ledger::returnQuantity(second, 0.5, true));
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE Id = ?"), {w}), QStringList{"0"});
  EXPECT_THAT(breaches(), IsEmpty());
}

// The act line starts with QTYout 0. A write-off of 5 with a return of 2 must leave 3 there, and
// deleting the row must bring it to 0, so both ways of giving goods back have to update the line.
TEST_F(BatchTest, ARowForAnActLineRecountsItOnEveryReturn) {
  batch(receipt(wh, 1), toner, 10, 10);
  run(QStringLiteral("INSERT INTO AccountT (Id_client, [Date]) VALUES (1, #03/20/2026#)"));
  run(QStringLiteral("INSERT INTO AccountActT (Id_main, [Date]) VALUES (?, #03/20/2026#)"), {lastId(QStringLiteral("AccountT"))});
  run(QStringLiteral("INSERT INTO AccountAct (Id_main, QTY, QTYout) VALUES (?, 5, 0)"), {lastId(QStringLiteral("AccountActT"))});
  const std::int32_t line = lastId(QStringLiteral("AccountAct"));
  // Built by hand because writeOff has no parameter for Id_act, which ties the row to the act
  // line.
  WriteOffRequest r = request(1, issue(wh), toner, 5);
  r.Id_act = line;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  ASSERT_TRUE(warehouse::ledger::returnQuantity(r.Written[0].outputId, 2, false));
  EXPECT_EQ(rows(QStringLiteral("SELECT QTYout FROM AccountAct WHERE Id = ?"), {line}), QStringList{"3"});
  ASSERT_TRUE(warehouse::ledger::deleteWriteOff(r.Written[0].outputId));
  EXPECT_EQ(rows(QStringLiteral("SELECT QTYout FROM AccountAct WHERE Id = ?"), {line}), QStringList{"0"});
}

TEST_F(BatchTest, RecountLeavesARoundingAloneAndCapsWhatItFinds) {
  const std::int32_t b = batch(receipt(wh, 1), toner, 5, 10);
  // Rows summing to 4.000001 with QTYout 4: the sum is 4 to five decimals.
  run(QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, ?, 1, 2)"), {b});
  run(QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, ?, 1, 2.000001)"), {b});
  // The rows above were inserted by SQL and did not touch the batch, so QTYout is set here to the
  // value the recount is to compare with their sum.
  run(QStringLiteral("UPDATE WHInput SET QTYout = 4 WHERE Id = ?"), {b});
  EXPECT_EQ(clsParty().CorrectParty(b), 4);
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM WHInputCorrect")), IsEmpty());
  // Rows summing to 6 on a batch of 5 holding 4.
  run(QStringLiteral("UPDATE WHOutput SET QTY = 4 WHERE QTY > 2"));
  // Only the row of 2.000001 was raised to 4, so the sum is 2 + 4 = 6. The batch takes no more
  // than its own 5 and closes, but WHInputCorrect keeps the sum as found, 4 to 6.
  EXPECT_EQ(clsParty().CorrectParty(b), 5);
  EXPECT_EQ(rows(QStringLiteral("SELECT Party, QTYold, QTYnew FROM WHInputCorrect")), QStringList{QStringLiteral("%1|4|6").arg(b)});
  EXPECT_EQ(state(b), QStringLiteral("5|True|21.03.2026"));
  EXPECT_EQ(clsParty().CorrectParty(999), -1);  // a missing batch: the error box
}

// The price goes from 10 to 12, so each sum grows by 2 for every unit: 3 issued add 6, 2
// transferred add 4, and the 1 used by the work adds 2. The last one is reached only through the
// batch the transfer made.
TEST_F(BatchTest, RepricingFollowsWhatTheBatchGaveDownTheTransfers) {
  const std::int32_t b = batch(receipt(wh, 1), toner, 10, 10);
  const std::int32_t doc = issue(wh);
  writeOff(1, doc, 3);
  // The document sums are seeded at the old price, 3 by 10 here, so that the changes expected
  // below can be checked against known starting values.
  run(QStringLiteral("UPDATE WHOutputT SET Sum = 30 WHERE Id = ?"), {doc});
  const std::int32_t moved = bill(wh, other);
  const std::int32_t target = transfer(moved, 2, wh, other);
  run(QStringLiteral("UPDATE WHInBills SET Sum = 20 WHERE Id = ?"), {moved});
  // The batch the transfer made gave 1 to a cartridge work.
  const std::int32_t w = work();
  // Drawn from the other warehouse, whose only batch is the one the transfer made. Taken from wh,
  // the work would hang on b directly and the walk down the transfer would go untested.
  writeOff(2, w, 1, other);
  run(QStringLiteral("UPDATE CartCards SET TotalSum = 10"));

  clsParty().RecalcPrice(b, 10, 12, false);
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHOutputT WHERE Id = ?"), {doc}), QStringList{"36"});  // +6
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHInBills WHERE Id = ?"), {moved}), QStringList{"24"});  // +4
  EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM WHInput WHERE Id IN (?, ?) ORDER BY Id"), {b, target}), QStringList({"12", "12"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT TotalSum FROM CartCards")), QStringList{"12"});
  EXPECT_THAT(breaches(), IsEmpty());
}

TEST_F(BatchTest, RepricingStopsAtACycleOfTransfers) {
  // A damaged file: two batches that made each other.
  const std::int32_t a = batch(receipt(wh, 1), toner, 1, 10);
  // A transfer makes its own target batch, so the ledger calls would not produce this pair. Both
  // batches are made first and the type 4 rows that join them are inserted by SQL.
  const std::int32_t c = batch(receipt(other, 1), toner, 1, 10);
  run(QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Id_InputNew) VALUES (1, ?, 4, 1, ?)"), {a, c});
  run(QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Id_InputNew) VALUES (1, ?, 4, 1, ?)"), {c, a});
  // Following Id_InputNew leads from a to c and back to a. The walk has to remember where it has
  // been, or it would not end; both batches still get the new price.
  clsParty().RecalcPrice(a, 10, 11, false);
  EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM WHInput ORDER BY Id")), QStringList({"11", "11"}));
  EXPECT_EQ(clsParty().PartyParent(a), a);  // the way back ends where it came round
}

// The chain is b, then once with 3 of its goods, then twice with 2 of those. PartyParent climbs
// both steps to b, while PartyFromOut goes back just one: the last row written is the second
// transfer, which drew on once. Of the 5 in b, 2 remain.
TEST_F(BatchTest, PartyParentFollowsTransfersBackToTheFirstBatch) {
  const std::int32_t third = warehouse(QStringLiteral("Третий"));
  const std::int32_t b = batch(receipt(wh, 1), toner, 5, 10);
  const std::int32_t once = transfer(bill(wh, other), 3, wh, other);
  const std::int32_t twice = transfer(bill(other, third), 2, other, third);
  clsParty p;
  EXPECT_EQ(p.PartyParent(b), b);
  EXPECT_EQ(p.PartyParent(twice), b);
  EXPECT_EQ(p.PartyFromOut(lastId(QStringLiteral("WHOutput"))), once);
  EXPECT_EQ(p.PartyFromOut(999), 0);
  EXPECT_EQ(p.RestParty(b), 2);
  EXPECT_EQ(p.RestPartyByGrn(999), 0);
  EXPECT_THAT(breaches(), IsEmpty());
}

// The steps depend on each other. The issue of 1 draws on the older batch, used, which blocks both
// its own deletion and that of the receipt. Once the write-off is deleted nothing is drawn on, and
// DeleteDoc may remove the receipt with the batch still in it.
TEST_F(BatchTest, DeletingBatchesAndReceipts) {
  const std::int32_t doc = receipt(wh, 1);
  const std::int32_t used = batch(doc, toner, 5, 10);
  const std::int32_t unused = batch(doc, toner, 5, 10);
  writeOff(1, issue(wh), 1);
  clsParty p;
  p.setInit(doc);
  EXPECT_FALSE(p.DeleteDoc());
  EXPECT_EQ(dialogs.messages().back().prompt,
            QStringLiteral("Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!"));
  EXPECT_FALSE(p.DeleteParty(used));
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Удаление поставки невозможно! С нее сделано списание"));
  EXPECT_TRUE(p.DeleteParty(unused));
  EXPECT_FALSE(p.DeleteParty(unused));  // gone
  EXPECT_FALSE(p.DeleteDocSh());         // a batch is left
  EXPECT_TRUE(p.DeleteWriteOff(lastId(QStringLiteral("WHOutput"))));
  EXPECT_TRUE(p.DeleteDoc());
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM WHInputT WHERE Id = ?"), {doc}), IsEmpty());
  // The whole journal is read, so the refused attempts, the deleted batch and the deleted
  // write-off must have left no entry of their own.
  EXPECT_EQ(rows(QStringLiteral("SELECT DocId, DocType, TextG FROM Jrn")), QStringList{QStringLiteral("%1|3|Удаление").arg(doc)});
  EXPECT_THAT(breaches(), IsEmpty());
}

// Nothing has been drawn on the target batch, yet it can be neither deleted nor given another
// quantity. The 2 in it are also recorded in the transfer's row in wh, and a change on one side
// alone would make the two disagree.
TEST_F(BatchTest, ABatchMadeByATransferGoesOnlyWithItsLine) {
  batch(receipt(wh, 1), toner, 5, 10);
  const std::int32_t moved = bill(wh, other);
  const std::int32_t target = transfer(moved, 2, wh, other);
  EXPECT_FALSE(warehouse::ledger::deleteBatch(target));
  EXPECT_FALSE(warehouse::ledger::setBatchQuantity(target, 3));
  clsParty p;
  // This is the receipt that belongs to the bill. Deleting it whole is refused too, so the batch
  // cannot be removed by that road either.
  p.setInit(rows(QStringLiteral("SELECT Id_inpT FROM WHInBills")).value(0).toInt());
  EXPECT_FALSE(p.DeleteDoc());
  EXPECT_THAT(breaches(), IsEmpty());
}

// Of the 5 in the batch, 3 are taken. A quantity of 2 is refused, 3 equals what was taken and
// closes the batch with a date, and 4 opens it again, clears the date and leaves 1.
TEST_F(BatchTest, ANewQuantityIsNeverBelowWhatWasTakenAndClosesOrOpens) {
  const std::int32_t b = batch(receipt(wh, 1), toner, 5, 10);
  writeOff(1, issue(wh), 3);
  clsParty p;
  p.QTYParty(b, 2);
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"));
  p.QTYParty(b, 3);
  EXPECT_EQ(state(b), QStringLiteral("3|True|21.03.2026"));
  p.QTYParty(b, 4);
  EXPECT_EQ(state(b), QStringLiteral("3|False|Null"));
  EXPECT_EQ(p.RestParty(b), 1);
  EXPECT_THAT(breaches(), IsEmpty());
}

}  // namespace
