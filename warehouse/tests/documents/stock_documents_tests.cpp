// The postings behind the receipt, issue and transfer windows: each leaves the ledger
// whole, and a refused or failed one leaves nothing.
#include <functional>

#include "../ledger/ledger_fixture.h"
#include "FailingWrites.h"
#include "foundation/Settings.h"
#include "warehouse/StockDocuments.h"

using namespace warehouse::stockdocs;

namespace {

// Adds document headers to the ledger fixture and checks after every test that the ledger is still
// consistent, so a test need not ask for that itself unless it wants to know at which step it
// broke.
class StockDocumentsTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // The ids of held headers live in settings. Both lists are emptied so that headers held by an
    // earlier test do not turn up in heldHeaders.
    SetPar(heldHeadersSetting(HeaderKind::Receipt), QString());
    SetPar(heldHeadersSetting(HeaderKind::Issue), QString());
  }
  void TearDown() override { EXPECT_EQ(breaches(), QStringList{}); }

  // The receipt came on the day the fixture's issues take from it: nothing goes out before it came.
  ReceiptHeader receiptHeader() const { return {vb::Date::fromParts(2026, 3, 20), 1, wh, QStringLiteral("пришло"), 0.0}; }
  // Dated a day after receiptHeader, so an issue made from it never precedes the receipt.
  IssueHeader issueHeader() const { return {vb::Date::fromParts(2026, 3, 21), 1, wh, QString(), 0.0}; }
  static std::int32_t count(const QString& sql) { return value(sql).toLong(); }
};

// --- Headers being filled ----------------------------------------------------------------

TEST_F(StockDocumentsTest, OnlyOurOwnEmptyHeadersGoWhenTheirWindowCloses) {
  // Three headers made through createReceipt are held, in the order of creation. The two documents
  // made below by the fixture's helpers are not, though one of them is just as empty.
  const std::int32_t ours = createReceipt(receiptHeader());
  const std::int32_t stillOpen = createReceipt(receiptHeader());
  const std::int32_t filled = createReceipt(receiptHeader());
  addReceiptLine(filled, toner, 2, 10, 20);
  // Another workstation's receipt that it is still filling, and an account's issue.
  const std::int32_t theirs = receipt(wh, 5);
  const std::int32_t accountIssue = issue(wh);
  EXPECT_EQ(heldHeaders(HeaderKind::Receipt), (std::vector<std::int32_t>{ours, stillOpen, filled}));

  // The list names the headers whose windows are still open. Of the three held, ours is empty and
  // unlisted and is deleted, stillOpen is kept and remains held, and filled stays as a document
  // but is held no longer because it has a line.
  releaseHeaders(HeaderKind::Receipt, {stillOpen});
  // Nothing is listed as open, yet the account's issue must survive, since it was never held.
  releaseHeaders(HeaderKind::Issue, {});

  EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM WHInputT ORDER BY Id")),
            (QStringList{QString::number(stillOpen), QString::number(filled), QString::number(theirs)}));
  EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM WHOutputT WHERE Id = ") + QString::number(accountIssue)), 1);
  EXPECT_EQ(heldHeaders(HeaderKind::Receipt), std::vector<std::int32_t>{stillOpen});
}

TEST_F(StockDocumentsTest, AnIssueHeaderIsHeldAndGoesEmpty) {
  const std::int32_t doc = createIssue(issueHeader());
  EXPECT_EQ(heldHeaders(HeaderKind::Issue), std::vector<std::int32_t>{doc});
  releaseHeaders(HeaderKind::Issue, {});
  EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM WHOutputT")), 0);
  EXPECT_TRUE(heldHeaders(HeaderKind::Issue).empty());
}

// --- Goods receipt ------------------------------------------------------------------------

TEST_F(StockDocumentsTest, TheReceiptsOkChecksEachQuantityAgainstWhatWasTakenByNow) {
  const std::int32_t doc = createReceipt(receiptHeader());
  const std::int32_t b = addReceiptLine(doc, toner, 5, 10, 50);
  // Taken meanwhile, after the window loaded the line.
  WriteOffRequest r = request(1, issue(wh), toner, 3);
  // Takes 3 of the batch's 5, which becomes the lower limit for every quantity tried below.
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));

  // The order matters. The refused quantity comes first, while the line still has 5 and the old
  // remark to compare with. Then 3 equals what was taken and closes the batch, and 7 must open it
  // again. In state, the parts are the quantity taken, the closed flag and the closing date;
  // 2.99999 shows that a shortfall of 0.00001 is not rounded away.
  struct Case {
    double qty;
    bool saved;
    const char* state;
  } cases[] = {{2.99999, false, "3|False|Null"}, {3, true, "3|True|21.03.2026"}, {7, true, "3|False|Null"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qty);
    ReceiptHeader h = receiptHeader();
    h.remark = QStringLiteral("после Ok");
    const Outcome out = saveReceipt(doc, h, {{b, c.qty, 10, c.qty * 10, QStringLiteral("прим")}});
    EXPECT_EQ(out.done, c.saved);
    if (!c.saved) {
      EXPECT_EQ(out.refusal().text, QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"));
      // The header's new remark was part of the same save, so the refusal of a line must hold back
      // both line and header.
      EXPECT_EQ(rows(QStringLiteral("SELECT QTY, Remark FROM WHInput WHERE Id = ?"), {b}), QStringList{"5|Null"});
      EXPECT_EQ(rows(QStringLiteral("SELECT Remark FROM WHInputT WHERE Id = ?"), {doc}), QStringList{"пришло"});
    } else {
      EXPECT_EQ(rows(QStringLiteral("SELECT Remark FROM WHInputT WHERE Id = ?"), {doc}), QStringList{"после Ok"});
    }
    EXPECT_EQ(state(b), QString::fromUtf8(c.state));
    // Asked inside the loop as well as in TearDown, so that a breach is reported with the quantity
    // that caused it.
    EXPECT_EQ(breaches(), QStringList{});
  }
}

// Of two equal batches in one receipt the issue draws 2 from the first only. Both get new prices,
// but the issue's total may follow only the first.
TEST_F(StockDocumentsTest, ANewPriceReachesWhatTheBatchGaveMeanwhile) {
  const std::int32_t doc = createReceipt(receiptHeader());
  const std::int32_t drawn = addReceiptLine(doc, toner, 5, 10, 50);
  const std::int32_t untouched = addReceiptLine(doc, toner, 5, 10, 50);
  const std::int32_t out = issue(wh);
  WriteOffRequest r = request(1, out, toner, 2);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  // The write-off does not fill the document's total here, so the test stores 2 × 10 as the window
  // would.
  run(QStringLiteral("UPDATE WHOutputT SET Sum = 20 WHERE Id = ?"), {out});

  // With nullopt for the header only the lines are saved: 5 × 12 = 60 and 5 × 11 = 55.
  ASSERT_TRUE(saveReceipt(doc, std::nullopt, {{drawn, 5, 12, 60, {}}, {untouched, 5, 11, 55, {}}}));

  EXPECT_EQ(rows(QStringLiteral("SELECT Id, Price, Sum FROM WHInput ORDER BY Id")),
            (QStringList{QString::number(drawn) + "|12|60", QString::number(untouched) + "|11|55"}));
  // The issue is worth 2 × 12 now.
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHOutputT WHERE Id = ?"), {out}), QStringList{"24"});
  // Without lines the header stays as it was: here it has them, but no header was given.
  EXPECT_EQ(rows(QStringLiteral("SELECT Remark FROM WHInputT WHERE Id = ?"), {doc}), QStringList{"пришло"});
}

// A drawn batch's new price waits for the receipt's «Ok», and goes then with the line's
// sum, the receipt's total and what the batch gave, in one posting: refused whole where it
// would change a write-off of a closed month, an issue, a cartridge work, a transfer or what
// the batch a transfer made gave in turn.
TEST_F(StockDocumentsTest, ADrawnBatchsNewPriceGoesWithItsSumsUnlessItWouldChangeAClosedMonth) {
  // Takes 2 from a named batch for the given owner and stores the sums that repricing has to
  // correct later. For a transfer the result is the batch created in the target warehouse, from
  // which the last case draws again.
  const auto draw = [&](std::int16_t type, std::int32_t owner, std::int32_t from, std::int32_t target = 0) {
    WriteOffRequest r = request(type, owner, toner, 2);
    if (type == 4) {
      // Id_InputT of 0 asks the posting to create the receiving receipt. Its id comes back in the
      // same field and is linked to the transfer below.
      r.TargetWH = target;
      r.Id_InputT = 0;
    }
    EXPECT_TRUE(warehouse::ledger::writeOffBatch(r, from, 2));
    // Each sum as its window stores it: 2 at 10.
    if (type == 1) run(QStringLiteral("UPDATE WHOutputT SET Sum = 20 WHERE Id = ?"), {owner});
    if (type == 2) run(QStringLiteral("UPDATE CartCards SET TotalSum = 20"));
    if (type == 4) {
      run(QStringLiteral("UPDATE WHInBills SET Sum = 20, Id_inpT = ? WHERE Id = ?"), {r.Id_InputT, owner});
      run(QStringLiteral("UPDATE WHInputT SET Sum = 20 WHERE Id = ?"), {r.Id_InputT});
    }
    return r.Written.empty() ? 0 : r.Written.front().targetBatchId;
  };
  const struct Case {
    const char* writeOff;
    std::function<void(std::int32_t batch)> draw;
  } cases[] = {
      {"an issue", [&](std::int32_t b) { draw(1, issue(wh), b); }},
      {"a cartridge work", [&](std::int32_t b) { draw(2, work(), b); }},
      {"a transfer", [&](std::int32_t b) { draw(4, bill(wh, other), b, other); }},
      {"an issue from the batch a transfer made",
       [&](std::int32_t b) {
         // The transfer itself of the month just passed, still open, of a batch that came
         // the day before.
         run(QStringLiteral("UPDATE WHInputT SET [Date] = #02/26/2026# WHERE Id = (SELECT Id_main FROM WHInput WHERE Id = ?)"),
             {b});
         // The batch and its transfer are both moved into February, so the transfer alone would
         // not block a new price. Only the issue made from the transferred batch falls in closed
         // March, and the check has to follow the chain to find it.
         const std::int32_t moved = bill(wh, other);
         run(QStringLiteral("UPDATE WHInBills SET [Date] = #02/27/2026# WHERE Id = ?"), {moved});
         draw(1, issue(other), draw(4, moved, b, other));
       }},
  };
  // March is closed before the batches are drawn on. The draws themselves still succeed in this
  // setup, so what is refused below is the change of price.
  run(QStringLiteral("INSERT INTO Periods ([Month], [Year], Closed) VALUES (3, 2026, True)"));
  std::vector<std::pair<std::int32_t, std::int32_t>> receipts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writeOff);
    const std::int32_t doc = createReceipt(receiptHeader());
    const std::int32_t b = addReceiptLine(doc, toner, 5, 10, 50);
    c.draw(b);
    receipts.push_back({doc, b});
    // Taken after the draw and its sums are in place, so the comparison after the refusal covers
    // the batch, its receipt and what was drawn.
    const QStringList before = snapshot();
    const QString closed =
        QStringLiteral("Цена партии не изменена: она изменила бы списание от 20.03.2026, период которого закрыт для редактирования!");
    // Asking beforehand must give the same answer as the save, or a window could accept a price
    // that the save then rejects.
    EXPECT_EQ(warehouse::ledger::repriceRefusal(b).text, closed);
    const Outcome out = saveReceipt(doc, std::nullopt, {{b, 5, 12, 60, {}, {}}});
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.refusal().text, closed);
    EXPECT_EQ(snapshot(), before);
  }
  // The month opened again, each goes through whole.
  run(QStringLiteral("UPDATE Periods SET Closed = False"));
  // Goes over the same four receipts, still at price 10 after their refusals.
  for (const auto& [doc, b] : receipts) {
    EXPECT_FALSE(warehouse::ledger::repriceRefusal(b).refused());
    ASSERT_TRUE(saveReceipt(doc, std::nullopt, {{b, 5, 12, 60, {}, {}}}));
    // 5 × 12 = 60 for the line, and the receipt's total follows although no header was passed.
    EXPECT_EQ(rows(QStringLiteral("SELECT WHInput.Price, WHInput.Sum, WHInputT.Sum FROM WHInput INNER JOIN WHInputT ON "
                                  "WHInput.Id_main = WHInputT.Id WHERE WHInput.Id = ?"),
                   {b}),
              QStringList{"12|60|60"});
  }
  // What the batches gave follows: the issue, the card and the transfers 2 × 12, and the
  // batches the transfers made with their receipts.
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHOutputT ORDER BY Id")), (QStringList{"24", "24"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT TotalSum FROM CartCards")), QStringList{"24"});
  // Two transfers as well, because the last case needed one to reach its issue.
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHInBills ORDER BY Id")), (QStringList{"24", "24"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT WHInput.Price, WHInput.Sum, WHInputT.Sum FROM WHInput INNER JOIN WHInputT ON "
                                "WHInput.Id_main = WHInputT.Id WHERE WHInputT.Type = 4 ORDER BY WHInput.Id")),
            (QStringList{"12|24|24", "12|24|24"}));
}

TEST_F(StockDocumentsTest, TheReceiptsOkIsOnePosting) {
  const std::int32_t doc = createReceipt(receiptHeader());
  const std::int32_t a = addReceiptLine(doc, toner, 5, 10, 50);
  const std::int32_t b = addReceiptLine(doc, toner, 5, 10, 50);
  // FIFO takes 5 from the first batch and 1 from the second, so both lines have been drawn on. The
  // second can still be lowered to 4, and the new prices must reach the issue from both.
  WriteOffRequest r = request(1, issue(wh), toner, 6);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  // Each failed write must leave the four tables as they were. The count is checked afterwards so
  // that the test cannot pass by having had hardly a write to fail.
  const int writes = testsupport::failEachWriteInTurn(
      [&] { saveReceipt(doc, receiptHeader(), {{a, 5, 12, 60, {}}, {b, 4, 13, 52, {}}}); },
      {"WHInput", "WHInputT", "WHOutput", "WHOutputT"});
  EXPECT_GT(writes, 4);
}

// --- Quantities of written lines -----------------------------------------------------------

TEST_F(StockDocumentsTest, RaisingALineFillsItsBatchThenTakesTheRestOldestFirst) {
  // The older batch holds 1 at 10 and the newer 4 at 12, so an issue of 2.5 becomes two lines of 1
  // and 1.5.
  const std::int32_t first = batch(receipt(wh, 1), toner, 1, 10);
  const std::int32_t second = batch(receipt(wh, 2), toner, 4, 12);
  const std::int32_t doc = issue(wh);
  WriteOffRequest r = request(1, doc, toner, 2.5);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  ASSERT_EQ(r.Written.size(), 2u);
  EXPECT_EQ(r.Written[0].qty, 1);
  EXPECT_EQ(r.Written[1].qty, 1.5);
  const std::int32_t line = r.Written[1].outputId;

  // 1.5 → 4: its batch has 2.5 left; the rest 0 further rows.
  WriteOffRequest more = request(1, doc, toner, 0);
  QuantityChange c = changeLineQuantity(line, 4, more, wh);
  ASSERT_TRUE(c.done);
  // The value is the quantity the line itself ends with, which may be less than was asked for when
  // the rest goes to new rows.
  EXPECT_EQ(c.value, 4);
  EXPECT_TRUE(more.Written.empty());

  // The first line, 1 → 2: its batch is used up, so the extra 1 comes from nowhere.
  more = request(1, doc, toner, 0);
  // The line wants 1 more, but the first batch is spent and the second was emptied by the step
  // above, so the refusal reports 0 in stock and 1 needed.
  c = changeLineQuantity(r.Written[0].outputId, 2, more, wh);
  EXPECT_FALSE(c.done);
  EXPECT_EQ(c.refusal().text, QStringLiteral(" Товар Тонер -  на складе: 0 нужно: 1"));
  // A refused change leaves the batch as full and closed as it was.
  EXPECT_EQ(state(first), QStringLiteral("1|True|21.03.2026"));

  // A third batch arrives: 1 → 2 fills nothing from its own batch and takes 1 FIFO.
  const std::int32_t third = batch(receipt(wh, 3), toner, 3, 14);
  more = request(1, doc, toner, 0);
  c = changeLineQuantity(r.Written[0].outputId, 2, more, wh);
  ASSERT_TRUE(c.done);
  // The line stays at 1 because its own batch has nothing left; the other 1 is a new row on the
  // third batch.
  EXPECT_EQ(c.value, 1);
  ASSERT_EQ(more.Written.size(), 1u);
  EXPECT_EQ(more.Written[0].batchId, third);
  EXPECT_EQ(more.Written[0].qty, 1);
  EXPECT_EQ(state(second), QStringLiteral("4|True|21.03.2026"));

  // Lowering gives back to the same batch.
  more = request(1, doc, toner, 0);
  // Lowering from 4 to 0.5 returns 3.5 to the second batch, which was closed and has to open again
  // with its closing date cleared.
  c = changeLineQuantity(line, 0.5, more, wh);
  ASSERT_TRUE(c.done);
  EXPECT_EQ(c.value, 0.5);
  EXPECT_EQ(state(second), QStringLiteral("0,5|False|Null"));
  // Three rows make up the total: 1 at 10, 0.5 at 12 and 1 at 14, which is 30.
  EXPECT_NEAR(documentSum(1, doc), 10 + 0.5 * 12 + 14, 1e-9);
}

// Going from 0.5 to 6 touches three batches: 0.5 more fills the first, then 4 come from the second
// and 1 from the third. A failure at any of these writes must undo the earlier ones too.
TEST_F(StockDocumentsTest, RaisingALineIsOnePosting) {
  batch(receipt(wh, 1), toner, 1, 10);
  batch(receipt(wh, 2), toner, 4, 12);
  batch(receipt(wh, 3), toner, 4, 12);
  const std::int32_t doc = issue(wh);
  WriteOffRequest r = request(1, doc, toner, 0.5);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  const std::int32_t line = r.Written[0].outputId;
  const int writes = testsupport::failEachWriteInTurn(
      [&] {
        // Built anew inside the callback because every attempt needs a request without rows left
        // over from the attempt before.
        WriteOffRequest more = request(1, doc, toner, 0);
        changeLineQuantity(line, 6, more, wh);
      },
      {"WHInput", "WHOutput"});
  EXPECT_GT(writes, 4);
}

// --- Transfers -----------------------------------------------------------------------------

TEST_F(StockDocumentsTest, ATransferMovesBatchByBatchIntoOneReceipt) {
  // The transfer of 10 takes all 4 of this batch and 6 of the next.
  const std::int32_t four = batch(receipt(wh, 1), toner, 4, 10);
  batch(receipt(wh, 2), toner, 8, 12);
  // A transfer can be created before its target is chosen, hence 0 there; the rule against moving
  // within one warehouse is met when the header is saved.
  TransferHeader h{vb::Date::fromParts(2026, 3, 20), 1, 0, wh, 0, QStringLiteral("на филиал"), 0.0};
  const std::int32_t billId = createTransfer(h);
  h.to = wh;
  EXPECT_EQ(saveTransferHeader(billId, h).refusal().text, QStringLiteral("Нельзя перемещать в рамках одного склада!"));
  h.to = other;
  ASSERT_TRUE(saveTransferHeader(billId, h));

  WriteOffRequest r = request(4, billId, toner, 10);
  r.TargetWH = other;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  ASSERT_EQ(r.Written.size(), 2u);
  EXPECT_EQ(r.Written[0].qty, 4);
  EXPECT_EQ(r.Written[1].qty, 6);
  const std::int32_t receiptId = r.Id_InputT;
  // Passing the receipt's id makes the next write-off add its batch to that receipt instead of
  // opening another.
  WriteOffRequest second = request(4, billId, toner, 1);
  second.TargetWH = other;
  second.Id_InputT = receiptId;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(second, warehouse::ledger::Scope::Warehouse, wh));
  // Three batches, two from the first write-off and one from the second, all under one receipt.
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*), Min(Id_main), Max(Id_main) FROM WHInput WHERE Id_main = ?"), {receiptId}),
            QStringList{QStringLiteral("3|%1|%1").arg(receiptId)});
  EXPECT_EQ(rows(QStringLiteral("SELECT Type, WH, Remark FROM WHInputT WHERE Id = ?"), {receiptId}),
            QStringList{QStringLiteral("4|%1|Создана из внутренней № %2").arg(other).arg(billId)});

  // Once it has lines the warehouses stay; the receipt follows date and sum.
  h.to = warehouse(QStringLiteral("Сервис"));
  // The lines have already moved stock into the old target, so a different warehouse is refused
  // while date and sum can still change.
  EXPECT_FALSE(saveTransferHeader(billId, h));
  h.to = other;
  h.date = vb::Date::fromParts(2026, 3, 19);
  h.sum = documentSum(4, billId);
  ASSERT_TRUE(saveTransferHeader(billId, h));
  // The total is 4 × 10 + 6 × 12 + 1 × 12 = 124, and the receipt takes it over together with the
  // earlier date.
  EXPECT_EQ(rows(QStringLiteral("SELECT [Date], Sum FROM WHInputT WHERE Id = ?"), {receiptId}), QStringList{"19.03.2026|124"});
  EXPECT_EQ(state(four), QStringLiteral("4|True|21.03.2026"));
}

// The target batch gets 6 and an issue in the other warehouse takes 4 of them, so the transfer
// line can go down to 4 but no further.
TEST_F(StockDocumentsTest, ATransferLineIsNotLoweredBelowWhatItsTargetBatchGave) {
  batch(receipt(wh, 1), toner, 10, 10);
  const std::int32_t billId = bill(wh, other);
  WriteOffRequest r = request(4, billId, toner, 6);
  r.TargetWH = other;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  const std::int32_t line = r.Written[0].outputId;
  const std::int32_t target = r.Written[0].targetBatchId;
  WriteOffRequest drawn = request(1, issue(other), toner, 4);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(drawn, warehouse::ledger::Scope::Warehouse, other));

  WriteOffRequest more = request(4, billId, toner, 0);
  more.TargetWH = other;
  // At 3 the target batch would hold less than the 4 already issued from it.
  QuantityChange c = changeLineQuantity(line, 3, more, wh);
  EXPECT_FALSE(c.done);
  EXPECT_EQ(c.refusal().text, QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"));
  c = changeLineQuantity(line, 4, more, wh);
  ASSERT_TRUE(c.done);
  // Exactly 4 is allowed and leaves nothing in the target batch, so it closes.
  EXPECT_EQ(state(target), QStringLiteral("4|True|21.03.2026"));
  // Raised again the target batch opens.
  c = changeLineQuantity(line, 7, more, wh);
  ASSERT_TRUE(c.done);
  EXPECT_EQ(state(target), QStringLiteral("4|False|Null"));
  EXPECT_EQ(rows(QStringLiteral("SELECT QTY FROM WHInput WHERE Id = ?"), {target}), QStringList{"7"});
}

}  // namespace
