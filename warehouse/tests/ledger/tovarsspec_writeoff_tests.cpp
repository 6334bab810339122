// A cartridge work done by a TovarsSpec: the stock test, the write-off of its goods into
// the work and its works recorded on it, one posting each; and the undoing.
#include <gmock/gmock.h>

#include "FailingWrites.h"
#include "foundation/Settings.h"
#include "ledger_fixture.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/clsTovar.h"

using ::testing::IsEmpty;

namespace {

// Fixture for writing specifications off into one work card: works is the price-list group that
// workItem files its items under, and w is the card. Specifications are built straight in their
// tables, so a test states its lines as plain data.
class SpecWriteOffTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // The components warehouse is kept: the main window writes it at every login.
    SetParTotal(24, QStringLiteral("1"));
    // The refusals quote the warehouse by name, as in " Склад Основной"; with another Name here
    // the expected reports would not match.
    run(QStringLiteral("UPDATE WH SET Name = 'Основной' WHERE Id = ?"), {wh});
    // Items of this group end up in WorkOutput in the tests below, while goods are taken from
    // batches and logged in WHOutput.
    run(QStringLiteral("INSERT INTO TovarsGroupe (Name, Category) VALUES ('Работы', 'Работа')"));
    works = lastId(QStringLiteral("TovarsGroupe"));
    w = work();
  }

  // A work item of the price list.
  std::int32_t workItem(const QString& name, double price) {
    // LastPrice stays 0 and the price goes into PriceSale, so a Price of 300 in WorkOutput must
    // have come from PriceSale.
    run(QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) VALUES (?, ?, 0, 0, 0, 0, ?)"),
        {name, works, price});
    return lastId(QStringLiteral("Tovars"));
  }
  // The defaults make {toner, 5} an active line with selling price 0; an inactive line has to
  // spell both out, as {toner, 5, 0, 0}.
  struct Line {
    std::int32_t item;
    double qty;
    double priceOut = 0;
    int active = 1;
  };
  // A TovarsSpec of those lines, in that order.
  static std::int32_t spec(const std::vector<Line>& lines) {
    run(QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, 1, 1, 1)"));
    // Read before the loop, since the content rows need the header's id as their Id_main.
    const std::int32_t s = lastId(QStringLiteral("TovarsSpec"));
    for (const Line& l : lines)
      run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (?, ?, ?, ?, ?)"),
          {s, l.item, l.qty, l.active, l.priceOut});
    return s;
  }
  // What the work took: batch, quantity and selling price of each row, in order.
  QStringList taken() const {
    // Id order is the order of writing, which the tests compare exactly. Type = 2 keeps to works,
    // because Id_main points to other documents for other types.
    return rows(QStringLiteral("SELECT Id_Input, QTY, PriceOut FROM WHOutput WHERE Id_main = ? AND Type = 2 ORDER BY Id"), {w});
  }

  std::int32_t works = 0, w = 0;
};

}  // namespace

// Each case puts one specification to stockTest and then to writeOffSpec and holds them to the
// same answer: "YES" goes with a finished write-off, and any other report returns word for word as
// the refusal.
TEST_F(SpecWriteOffTest, TheStockTestHandsEveryBatchOutOnce) {
  const std::int32_t drum = goods(QStringLiteral("Барабан")), chip = goods(QStringLiteral("Чип")),
                     blade = goods(QStringLiteral("Лезвие"));
  struct Case {
    const char* what;
    std::vector<std::pair<std::int32_t, double>> stock;  // item and the rest of its batch, one a day
    std::vector<Line> lines;
    const char* report;
  };
  // In the first case the toner is 2 short and gets 1 chip and 1 of the 4 blades. In the third
  // both lines are 2 short and the toner's line, being first, uses up the 2 chips, so the report
  // names the drum alone. In the fifth 2 + 2 = 4 is held against a stock of 3.
  const Case cases[] = {
      {"need 5, stock 3, analogs by rank holding 1 and 4", {{blade, 4}, {toner, 3}, {chip, 1}}, {{toner, 5}}, "YES"},
      {"analogs holding 1 and 0", {{toner, 3}, {chip, 1}}, {{toner, 5}},
       " Склад Основной\r\n Товар Тонер -  на складе: 3 нужно: 5\r\n"},
      {"two lines short by 2 sharing an analog of 2", {{toner, 3}, {drum, 2}, {chip, 2}}, {{toner, 5}, {drum, 4}},
       " Склад Основной\r\n Товар Барабан -  на складе: 2 нужно: 4\r\n"},
      // The chip's own line keeps its stock; the toner cannot lean on it.
      {"an analog that is a line itself", {{toner, 3}, {chip, 1}}, {{toner, 4}, {chip, 1}},
       " Склад Основной\r\n Товар Тонер -  на складе: 3 нужно: 4\r\n"},
      {"two lines of one item are tested together", {{toner, 3}}, {{toner, 2}, {toner, 2}},
       " Склад Основной\r\n Товар Тонер -  на складе: 3 нужно: 4\r\n"},
      {"an inactive line needs nothing", {{toner, 3}}, {{toner, 2}, {toner, 5, 0, 0}}, "YES"},
      {"no active line", {{toner, 3}}, {{toner, 2, 0, 0}}, " Склад Основной\r\nНет позиций в спецификации"},
  };
  // The chip is linked to the toner here and to the drum below, which lets two short lines compete
  // for the same chips.
  analogs(toner, chip, 1);
  analogs(blade, toner, 2);  // either way round
  analogs(drum, chip, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's batches would otherwise add to this case's stock. Their output rows are
    // gone by now: undone after "YES", not written after a refusal.
    run(QStringLiteral("DELETE FROM WHInput"));
    int day = 1;
    for (const auto& [item, rest] : c.stock) batch(receipt(wh, day++), item, rest, 10);
    const std::int32_t s = spec(c.lines);
    // Taken before stockTest, so the comparison after a refusal also shows that the test itself
    // changes nothing.
    const QStringList before = snapshot();
    EXPECT_EQ(warehouse::specpost::stockTest(s, wh), QString::fromUtf8(c.report));
    const Outcome o = warehouse::specpost::writeOffSpec(s, w, wh);
    if (QLatin1String(c.report) == QLatin1String("YES")) {
      EXPECT_TRUE(o.done);
      // False keeps the card w, which the next case writes off into again.
      warehouse::specpost::undoSpec(w, false);
    } else {
      EXPECT_FALSE(o.done);
      EXPECT_EQ(o.refusal().text, QString::fromUtf8(c.report));
      EXPECT_EQ(o.refusal().title, "На складе нет всей комплектовки");
      EXPECT_EQ(o.refusal().style, vb::vbCritical);
      EXPECT_EQ(snapshot(), before);
    }
  }
}

// Once its own stock falls short, a line draws on its own and its analogs' batches as one queue by
// receipt date; neither its own batches nor the better rank go first.
TEST_F(SpecWriteOffTest, ALineShortOfItsOwnTakesItsAndItsAnalogsBatchesInReceiptOrder) {
  const std::int32_t chip = goods(QStringLiteral("Чип")), blade = goods(QStringLiteral("Лезвие"));
  analogs(toner, chip, 1);
  analogs(toner, blade, 2);
  const std::int32_t b4 = batch(receipt(wh, 1), blade, 4, 9), t3 = batch(receipt(wh, 2), toner, 3, 10),
                     c1 = batch(receipt(wh, 3), chip, 1, 11);
  const std::int32_t refill = workItem(QStringLiteral("Заправка"), 300);
  ASSERT_TRUE(warehouse::specpost::writeOffSpec(spec({{toner, 5, 50}, {refill, 1, 350}}), w, wh));
  // Of the 5 needed, the blades of day 1 give 4 and the toner of day 2 gives 1, so the chip of day
  // 3 stays whole. The line's selling price of 50 is logged on its first row and 0 on the next.
  EXPECT_EQ(taken(), (QStringList{QStringLiteral("%1|4|50").arg(b4), QStringLiteral("%1|1|0").arg(t3)}));
  EXPECT_EQ(state(c1), "0|False|Null");
  // Sum is QTY times Price, 1 × 300; the line's selling price of 350 does not enter it.
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_Tovar, QTY, Price, PriceOut, Sum FROM WorkOutput WHERE Id_main = ?"), {w}),
            QStringList{QStringLiteral("%1|1|300|350|300").arg(refill)});
  EXPECT_THAT(breaches(), IsEmpty());
}

TEST_F(SpecWriteOffTest, AWorksOnlySpecificationTakesNoStock) {
  const std::int32_t refill = workItem(QStringLiteral("Заправка"), 300), check = workItem(QStringLiteral("Проверка"), 50.5);
  ASSERT_TRUE(warehouse::specpost::writeOffSpec(spec({{refill, 1, 320}, {check, 2}}), w, wh));
  EXPECT_THAT(taken(), IsEmpty());
  // The second work gives 2 × 50.5 = 101. Its line names no selling price, so PriceOut is 0 and is
  // not filled from the price list.
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_Tovar, QTY, Price, PriceOut, Sum, Type FROM WorkOutput ORDER BY Id")),
            (QStringList{QStringLiteral("%1|1|300|320|300|2").arg(refill), QStringLiteral("%1|2|50,5|0|101|2").arg(check)}));
}

// The line of 3 is split, 2 from the first batch and 1 from the second, so the undoing has to go
// by the logged rows to restore both.
TEST_F(SpecWriteOffTest, UndoingGivesEachQuantityBackToItsOwnBatch) {
  const std::int32_t first = batch(receipt(wh, 1), toner, 2, 10), second = batch(receipt(wh, 2), toner, 5, 12);
  const std::int32_t refill = workItem(QStringLiteral("Заправка"), 300);
  // Set by hand so that the undoing has a date to clear.
  run(QStringLiteral("UPDATE CartCardsTable SET WorkDate = #03/21/2026# WHERE Id = ?"), {w});
  ASSERT_TRUE(warehouse::specpost::writeOffSpec(spec({{toner, 3, 40}, {refill, 1}}), w, wh));
  EXPECT_EQ(taken(), (QStringList{QStringLiteral("%1|2|40").arg(first), QStringLiteral("%1|1|0").arg(second)}));
  EXPECT_EQ(state(first), "2|True|21.03.2026");

  // False undoes the postings and clears WorkDate but leaves the card itself.
  ASSERT_TRUE(warehouse::specpost::undoSpec(w, false));
  EXPECT_EQ(state(first), "0|False|Null");
  EXPECT_EQ(state(second), "0|False|Null");
  EXPECT_THAT(taken(), IsEmpty());
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WorkOutput")), QStringList{"0"});
  EXPECT_EQ(rows(QStringLiteral("SELECT WorkDate FROM CartCardsTable WHERE Id = ?"), {w}), QStringList{"Null"});
  // True deletes the card too, and it succeeds although the work has no postings left to undo.
  ASSERT_TRUE(warehouse::specpost::undoSpec(w, true));
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE Id = ?"), {w}), QStringList{"0"});
  EXPECT_THAT(breaches(), IsEmpty());
}

TEST_F(SpecWriteOffTest, AFailureAtAnyWriteLeavesNothing) {
  const std::int32_t drum = goods(QStringLiteral("Барабан")), chip = goods(QStringLiteral("Чип")),
                     blade = goods(QStringLiteral("Лезвие"));
  // Batches of 1 and 3 for each item make a line of 2 take 1 from both, so every goods line spans
  // two batches.
  for (std::int32_t item : {toner, drum, chip, blade}) {
    batch(receipt(wh, 1), item, 1, 10);
    batch(receipt(wh, 2), item, 3, 11);
  }
  const std::int32_t s = spec({{toner, 2}, {drum, 2}, {chip, 2}, {blade, 2}, {workItem(QStringLiteral("Заправка"), 300), 1}});
  const QStringList tables{"WHInput", "WHOutput", "WorkOutput", "CartCardsTable"};
  // Eight batches, eight rows and a work: the third line's writes are among them.
  EXPECT_GE(testsupport::failEachWriteInTurn([&] { warehouse::specpost::writeOffSpec(s, w, wh); }, tables), 17);
  // One complete write-off stands at this point, without doubled rows; the undoing below needs it
  // to work on.
  EXPECT_EQ(taken().size(), 8);
  // The same 17 writes turned back, and the deletion of the card on top.
  EXPECT_GE(testsupport::failEachWriteInTurn([&] { warehouse::specpost::undoSpec(w, true); }, tables), 18);
  EXPECT_THAT(breaches(), IsEmpty());
}

// The first write-off is made while the warehouse is still set. After the switch to 0 the calls
// report success and touch neither stock, rows nor the card's date.
TEST_F(SpecWriteOffTest, WithoutAComponentsWarehouseNothingIsWrittenOffOrUndone) {
  batch(receipt(wh, 1), toner, 5, 10);
  const std::int32_t s = spec({{toner, 2}});
  ASSERT_TRUE(warehouse::specpost::writeOffSpec(s, w, wh));
  SetParTotal(24, QStringLiteral("0"));
  run(QStringLiteral("UPDATE CartCardsTable SET WorkDate = #03/21/2026# WHERE Id = ?"), {w});
  // 50 are asked of a stock of 3, so "YES" here means that the stock was not looked at.
  EXPECT_EQ(warehouse::specpost::stockTest(spec({{toner, 50}}), wh), "YES");
  EXPECT_TRUE(warehouse::specpost::writeOffSpec(s, w, wh));
  EXPECT_TRUE(warehouse::specpost::undoSpec(w, false));
  EXPECT_EQ(taken().size(), 1);  // the first write-off's row stays
  EXPECT_EQ(rows(QStringLiteral("SELECT WorkDate FROM CartCardsTable WHERE Id = ?"), {w}), QStringList{"21.03.2026"});
}

// The chooser is asked line by line and the choices are only gathered; posting waits until the
// last line is covered.
TEST_F(SpecWriteOffTest, BatchesChosenByHandArePostedTogetherAfterTheLastChoice) {
  const std::int32_t drum = goods(QStringLiteral("Барабан"));
  const std::int32_t t1 = batch(receipt(wh, 1), toner, 2, 10), t2 = batch(receipt(wh, 2), toner, 2, 12),
                     d1 = batch(receipt(wh, 1), drum, 1, 100);
  const std::int32_t s = spec({{toner, 3, 40}, {drum, 1}});
  std::vector<QString> asked;
  const QStringList before = snapshot();
  // The worker leaves the drum short: nothing of the toner is written either.
  const Outcome left = warehouse::specpost::writeOffSpec(s, w, wh, [&](const warehouse::specpost::GoodsLine& line) {
    // Each line is told what the lines before it chose.
    QString noted;
    for (const warehouse::specpost::ChosenBatch& c : line.noted) noted += QStringLiteral(" %1:%2").arg(c.batchId == t2 ? "t2" : "t1").arg(c.qty);
    asked.push_back(line.itemName + noted);
    // The newer batch is named first, against receipt order, so the rows show whether the order of
    // choice is kept. 2 + 1 covers the line of 3.
    if (line.itemId == toner) return std::vector<warehouse::specpost::ChosenBatch>{{t2, 2}, {t1, 1}};
    // An empty choice leaves the line uncovered, and that refuses the whole specification.
    return std::vector<warehouse::specpost::ChosenBatch>{};
  });
  EXPECT_FALSE(left.done);
  EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Тонер"), QStringLiteral("Барабан t2:2 t1:1")}));
  EXPECT_EQ(snapshot(), before);

  ASSERT_TRUE(warehouse::specpost::writeOffSpec(s, w, wh, [&](const warehouse::specpost::GoodsLine& line) {
    if (line.itemId == toner) return std::vector<warehouse::specpost::ChosenBatch>{{t2, 2}, {t1, 1}};
    return std::vector<warehouse::specpost::ChosenBatch>{{d1, 1}};
  }));
  EXPECT_EQ(taken(), (QStringList{QStringLiteral("%1|2|40").arg(t2), QStringLiteral("%1|1|0").arg(t1),
                                  QStringLiteral("%1|1|0").arg(d1)}));
  EXPECT_THAT(breaches(), IsEmpty());
}

// A quantity of 0 raises error 5 in writeOffFifo; within a specification such a line is skipped
// and the next one still posts its single row.
TEST_F(SpecWriteOffTest, ALineOfNothingIsPassedOver) {
  batch(receipt(wh, 1), toner, 5, 10);
  ASSERT_TRUE(warehouse::specpost::writeOffSpec(spec({{toner, 0}, {toner, 1}}), w, wh));
  EXPECT_EQ(taken().size(), 1);
}

TEST_F(SpecWriteOffTest, AWorkRecordedOnTheCardIsEditedAtItsNewPrice) {
  WriteOffRequest r = request(2, w, workItem(QStringLiteral("Заправка"), 300), 1);
  r.Price = 300;
  r.PriceOut = 320;
  const std::int32_t id = warehouse::specpost::recordWork(r);
  // Id_main changes its meaning: recordWork took the work's id there, editWork expects the id of
  // the WorkOutput row.
  r.Id_main = id;
  r.QTY = 2;
  r.Price = 150;
  ASSERT_TRUE(warehouse::specpost::editWork(r));
  // PriceOut follows the new Price of 150 and not the 320 recorded first; Sum is 2 × 150.
  EXPECT_EQ(rows(QStringLiteral("SELECT QTY, Price, PriceOut, Sum FROM WorkOutput WHERE Id = ?"), {id}), QStringList{"2|150|150|300"});
}

