// Deleting transfer bills and stock issue documents with their lines, through the
// interface the journals hold; the small records of the catalogue.
#include <gmock/gmock.h>

#include <memory>

#include "accounts/clsDebit.h"
#include "cartridges/clsCart.h"
#include "ledger_fixture.h"
#include "warehouse/clsInBill.h"
#include "warehouse/clsTovar.h"
#include "warehouse/clsTovarSpec.h"
#include "warehouse/clsWH.h"

using ::testing::IsEmpty;

namespace {

// Two batches of 3 lie in wh, so that a write-off of 4 always splits into two lines, 3 from first
// and 1 from second. Most of the tests below rest on that split.
class DocumentsTest : public LedgerTest {
 protected:
  // The prices differ, 10 and 12, and first is made before second. FIFO therefore empties first
  // before it touches second.
  void SetUp() override {
    LedgerTest::SetUp();
    first = batch(receipt(wh, 1), toner, 3, 10);
    second = batch(receipt(wh, 2), toner, 3, 12);
  }
  // A transfer of qty into the other warehouse as one line of the bill.
  WriteOffRequest transfer(std::int32_t billId, double qty) {
    // Returns the request itself, since its Written list tells the test which output rows and
    // target batches the transfer made, in the order they were drawn.
    WriteOffRequest r = request(4, billId, toner, qty);
    r.TargetWH = other;
    r.Id_InputT = rows(QStringLiteral("SELECT Id_inpT FROM WHInBills WHERE Id = ?"), {billId}).value(0).toInt();
    EXPECT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
    return r;
  }
  std::int32_t first = 0, second = 0;
};

// Deleting the bill has to undo both warehouses: the 3 and the 1 go back to their batches in wh,
// and the target batches with their receipt vanish from the other. DeleteDocSh removes only a bill
// without lines, so it refuses here.
TEST_F(DocumentsTest, DeletingABillGivesEveryLineBackAndTakesItsReceiptAlong) {
  const std::int32_t b = bill(wh, other);
  transfer(b, 4);  // two lines: 3 of the first batch, 1 of the second
  // Read while the bill still exists. Its row is the only link to the receipt used here, and it is
  // gone after DeleteDoc.
  const std::int32_t target = rows(QStringLiteral("SELECT Id_inpT FROM WHInBills")).value(0).toInt();
  std::unique_ptr<clsInBill> doc = std::make_unique<clsInBill>();
  doc->setInit(b);
  EXPECT_EQ(doc->CountPos(), 2);
  EXPECT_FALSE(doc->DeleteDocSh());  // it still has lines
  ASSERT_TRUE(doc->DeleteDoc(true));
  EXPECT_EQ(state(first), QStringLiteral("0|False|Null"));
  EXPECT_EQ(state(second), QStringLiteral("0|False|Null"));
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM WHOutput")), IsEmpty());
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM WHInput WHERE Id_main = ?"), {target}), IsEmpty());
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM WHInputT WHERE Id = ?"), {target}), IsEmpty());
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM WHInBills")), IsEmpty());
  EXPECT_EQ(rows(QStringLiteral("SELECT DocId, DocType, TextG FROM Jrn")), QStringList{QStringLiteral("%1|4|Удаление").arg(b)});
  EXPECT_THAT(breaches(), IsEmpty());
}

// One of the two lines is blocked and the other is free. DeleteDoc must find this out before it
// changes anything, or the free line would already be gone when the blocked one stops it.
TEST_F(DocumentsTest, ABillWhoseBatchWasDrawnOnStaysWhole) {
  const std::int32_t b = bill(wh, other);
  const WriteOffRequest moved = transfer(b, 4);
  // The 0.5 is drawn in the other warehouse from the older target batch, the one that received 3.
  // This blocks Written[0] and leaves Written[1] free.
  WriteOffRequest use = request(1, issue(other), toner, 0.5);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(use, warehouse::ledger::Scope::Warehouse, other));
  const QStringList before = snapshot();
  clsInBill doc;
  doc.setInit(b);
  // The argument decides whether a refusal is shown: False refuses without a message, True with
  // one.
  EXPECT_FALSE(doc.DeleteDoc(false));
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(doc.DeleteDoc(true));
  EXPECT_EQ(dialogs.messages().back().prompt,
            QStringLiteral("Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!"));
  // The line whose batch was drawn on cannot go; the other can.
  EXPECT_FALSE(doc.DeleteOnePosition(moved.Written[0].outputId, moved.Written[0].targetBatchId, 3));
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Удаление поставки невозможно! С нее сделано списание"));
  // Compared before the free line is deleted, so it covers all three refusals, the two of the
  // whole bill and the one of the single line.
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(doc.DeleteOnePosition(moved.Written[1].outputId, 0, 0));  // its own target and quantity
  // The free line carried 1 from second, and that 1 is back although the call passed 0 as the
  // quantity.
  EXPECT_EQ(state(second), QStringLiteral("0|False|Null"));
  EXPECT_THAT(breaches(), IsEmpty());
}

// The row in wh still names a target batch that no longer exists. That must not stop the deletion,
// or the 2 taken from first could not be given back by deleting the bill.
TEST_F(DocumentsTest, ALineWhoseTargetBatchIsGoneStillGivesItsQuantityBack) {
  const std::int32_t b = bill(wh, other);
  const WriteOffRequest moved = transfer(b, 2);
  // A file where the target batch was deleted by hand.
  run(QStringLiteral("DELETE FROM WHInput WHERE Id = ?"), {moved.Written[0].targetBatchId});
  clsInBill doc;
  doc.setInit(b);
  ASSERT_TRUE(doc.DeleteDoc(true));
  EXPECT_EQ(state(first), QStringLiteral("0|False|Null"));
  EXPECT_THAT(breaches(), IsEmpty());
}

TEST_F(DocumentsTest, AnIssueDocumentGoesWithAllItsLinesOrNotAtAll) {
  const std::int32_t doc = issue(wh);
  WriteOffRequest r = request(1, doc, toner, 4);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  // The clsDebit is held as a clsInBill, the way a journal holds it. The calls have to reach the
  // issue's own versions through virtual members, and the pointer deletes the object through the
  // base class.
  std::unique_ptr<clsInBill> d = std::make_unique<clsDebit>();
  d->setInit(doc);
  EXPECT_EQ(d->CountPos(), 2);
  EXPECT_FALSE(d->DeleteDocSh());
  // One line, partly, as the journal passes the quantity it shows.
  EXPECT_TRUE(d->DeleteOnePosition(r.Written[1].outputId, second, 0.5));
  // The line of 1 gave back 0.5, so second still counts 0.5 as taken. The comma comes from the way
  // rows are turned into text. DeleteDoc then has a partly returned line to deal with.
  EXPECT_EQ(state(second), QStringLiteral("0,5|False|Null"));
  ASSERT_TRUE(d->DeleteDoc(true));
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM WHOutputT")), IsEmpty());
  EXPECT_EQ(state(first), QStringLiteral("0|False|Null"));
  EXPECT_EQ(rows(QStringLiteral("SELECT DocType, TextG FROM Jrn")), QStringList{"1|Удаление"});
  EXPECT_THAT(breaches(), IsEmpty());
  // An issue without lines is what DeleteDocSh accepts; the one above was refused while it had
  // two.
  const std::int32_t empty = issue(wh);
  clsDebit e;
  e.setInit(empty);
  EXPECT_TRUE(e.DeleteDocSh());
}

// The 5 references are the 3 specification lines inserted here and the 2 batches from SetUp.
// Another batch of toner in SetUp would change both texts below.
TEST_F(DocumentsTest, AnItemInUseCannotBeDeleted) {
  clsTovar t;
  t.setInit(toner);
  for (int i = 0; i < 3; ++i) run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (1, ?, 1)"), {toner});
  EXPECT_FALSE(t.TestDeleteTovar());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Всего ссылок: 5"));
  EXPECT_EQ(dialogs.messages()[0].prompt,
            QStringLiteral("Удаление невозможно!\r\nПозиций в спецификациях: 3\r\nПозиций в приходных накладных: 2\r\n"));
  // A new item with no references passes the test. TestDeleteTovar only answers the question, and
  // the row goes with the separate call of DeleteTovar.
  clsTovar fresh;
  fresh.setInit(fresh.AddNew(QStringLiteral("Бумага"), 1, 1));
  EXPECT_TRUE(fresh.TestDeleteTovar());
  fresh.DeleteTovar();
  EXPECT_THAT(rows(QStringLiteral("SELECT * FROM Tovars WHERE Name = 'Бумага'")), IsEmpty());
}

// The steps run on one database and build on each other: the unit and the group set on the toner
// stay set for the checks that follow. Objects without setInit answer with an empty name or 0 and
// do not fail.
TEST_F(DocumentsTest, TheItemsPlainMembers) {
  clsTovar t;
  EXPECT_EQ(t.Name(), QString());
  EXPECT_EQ(t.GroupeCode(), 0);
  t.setInit(toner);
  const std::int32_t group = t.GroupeCode();
  // GroupeCategory takes the code by reference. A 0 stands for the item's own group and is
  // overwritten with its code, so a caller's variable may change; an unknown code gives an empty
  // text.
  std::int32_t asked = 0;
  EXPECT_EQ(t.GroupeCategory(asked), QStringLiteral("Товар"));
  EXPECT_EQ(asked, group);
  std::int32_t missing = 999;
  EXPECT_EQ(t.GroupeCategory(missing), QString());
  EXPECT_EQ(t.Name(), QStringLiteral("Тонер"));
  EXPECT_EQ(t.GroupeName(), QStringLiteral("Тонер"));
  EXPECT_FALSE(t.Discount());
  EXPECT_EQ(t.TovarsInGroupe(group), 1);
  // The new value comes first and the present one second, here and in setGroupe below.
  t.setUnit(3, t.Unit());
  EXPECT_EQ(t.Unit(), 3);
  EXPECT_EQ(t.UnitInTovars(3), 1);
  // With no unit in the table the answer is -1, not 0.
  EXPECT_EQ(t.FirstUnitCode(), -1);
  run(QStringLiteral("INSERT INTO TovarsUnit (Name) VALUES ('шт')"));
  EXPECT_EQ(t.FirstUnitCode(), lastId(QStringLiteral("TovarsUnit")));
  EXPECT_EQ(t.FirstUnitName(), QStringLiteral("шт"));
  // No group 999 exists. The code is stored all the same, and the name falls back to a fixed word.
  t.setGroupe(999, group);
  EXPECT_EQ(t.Groupe(), 999);
  EXPECT_EQ(t.GroupeName(), QStringLiteral("No"));
  EXPECT_EQ(t.СписатьFIFOWHAnalogWHERE(), QStringLiteral(" Where (WHInput.Id_Tovar = %1)").arg(toner));
  const std::int32_t drum = goods(QStringLiteral("Барабан"));
  // The pair is written with the drum first, yet the toner's condition lists the drum after the
  // toner itself. An item therefore finds its analogs from the second place of a pair too.
  analogs(drum, toner, 2);
  EXPECT_EQ(t.СписатьFIFOWHAnalogWHERE(),
            QStringLiteral(" Where (WHInput.Id_Tovar = %1 OR WHInput.Id_Tovar = %2)").arg(toner).arg(drum));

  clsWH w;
  EXPECT_EQ(w.Name(), QString());
  w.setInit(other);
  EXPECT_EQ(w.Name(), QStringLiteral("Филиал"));

  run(QStringLiteral("INSERT INTO TovarsSpecType (Name, Color) VALUES ('Заправка', 255)"));
  run(QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, ?, 1, 1)"),
      {lastId(QStringLiteral("TovarsSpecType"))});
  clsTovarSpec s;
  EXPECT_EQ(s.TypeSpecColor(), 0);
  s.setInit(lastId(QStringLiteral("TovarsSpec")));
  EXPECT_EQ(s.TypeSpecColor(), 255);
  // An unknown type is kept as given, and its colour falls back to 0, the same answer as before
  // setInit.
  s.setTypeSpec(999);
  EXPECT_EQ(s.TypeSpec(), 999);
  EXPECT_EQ(s.TypeSpecColor(), 0);

  const std::int32_t w2 = work();
  // The 4 of one item come from two batches, 3 and 1. The count below is 2 because it counts rows
  // written off, not different goods.
  WriteOffRequest r = request(2, w2, toner, 4);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  EXPECT_EQ(clsCart().CountPositsInSpecInCart(w2), 2);
  EXPECT_EQ(clsCart().CountPositsInSpecInCart(999), 0);
}

}  // namespace
