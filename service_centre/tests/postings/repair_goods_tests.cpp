// The parts and works of a repair and their issue from stock: what a press issues, what
// it refuses, the rows it names, deleting an issue row, and the ledger whole after each
// step with every line's QTYout the sum of its issue rows and within its quantity.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "LedgerInvariants.h"
#include "card_fixture.h"
#include "service_centre/RepairGoods.h"

namespace {

// Works on one card's charged lines and one warehouse. The tests post through issue,
// SaveRepairGoods, AddRepairGoodsLine or DeleteRepairIssueRow, then compare the rows and, where
// stock has moved, call expectWhole to see that lines, issue rows and batches still agree.
class RepairGoodsTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    // Ролик: 3 at 2 then 10 at 3; Фьюзер: 1 at 50; Пружина: none; Чистка is a work.
    run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Работы', 'Работа')",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Ролик', 1)",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (2, 'Фьюзер', 1)",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (3, 'Чистка', 2)",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (4, 'Пружина', 1)", "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
         "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #02/01/2026#, 1, 1)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (10, 1, 1, 3, 0, 2, False)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (11, 1, 1, 10, 0, 3, False)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (12, 1, 2, 1, 0, 50, False)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 5, 9, 0)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (201, 5, 50, 2, 2, 80, 0)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (202, 5, 50, 3, 1, 20, 0)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (203, 5, 51, 4, 1, 5, 0)"});
  }

  // Card 5, warehouse 1 and worker 3 are fixed; a choice is a line's id and the typed quantity,
  // where 0 means nothing was typed.
  RepairIssueOutcome issue(const std::vector<IssueChoice>& choices) {
    return IssueRepairGoods(5, choices, 1, 3, QStringLiteral("МФУ M<1> № SN-5 Ромашка"));
  }

  // The ledger's rules, and each line's QTYout the sum of its issue rows and within QTY.
  void expectWhole() {
    // Compared with an empty list instead of tested for emptiness, so that a failure prints the
    // breaches themselves.
    EXPECT_EQ(testutils::ledgerBreaches(MainDb), QStringList());
    for (const QString& line : rows("SELECT Id, QTY, QTYout FROM AppRepaireTovars")) {
      const QStringList f = line.split(u'|');
      // Id_srv holds the id of the repair's line for rows of Type 1; the type is part of the
      // condition so that another kind of issue with the same number is not added in.
      const QStringList issued = rows("SELECT Sum(QTY) FROM WHOutput WHERE Type = 1 AND Id_srv = ?", {f[0].toInt()});
      const double sum = issued[0] == QStringLiteral("Null") ? 0.0 : QString(issued[0]).replace(u',', u'.').toDouble();
      EXPECT_NEAR(QString(f[2]).replace(u',', u'.').toDouble(), sum, 1e-6) << "line " << f[0].toStdString();
      EXPECT_LE(QString(f[2]).replace(u',', u'.').toDouble(), QString(f[1]).replace(u',', u'.').toDouble());
    }
    // An issue document must go with its last row, so one that no row refers to is an error.
    EXPECT_EQ(rows("SELECT Id FROM WHOutputT WHERE Id NOT IN (SELECT Id_main FROM WHOutput WHERE Type = 1)"),
              QStringList())
        << "no issue document without rows";
  }

  // The tables whose writes are made to fail. A posting that comes to write another table needs it
  // added here, or a failure there goes untried.
  static const inline QStringList kTables = {"WHOutputT", "WHOutput", "WHInput", "AppRepaireTovars", "Jrn"};
};

TEST_F(RepairGoodsTest, TypedQuantitiesChooseTheirLinesAndAShortLineIsNamedAndWrittenNothing) {
  // 2 typed of Ролик's 5 and 2 of Фьюзер's, of which the warehouse holds 1; the work and
  // Пружина, left at 0 beside them, are not chosen.
  const RepairIssueOutcome first = issue({{200, 2}, {201, 2}, {202, 0}, {203, 0}});
  // The press counts as done although Фьюзер was short: what could be issued is issued, and the
  // short line is reported beside it.
  ASSERT_TRUE(first.done);
  EXPECT_EQ(first.value.shortLines, QStringList{"Фьюзер"});
  EXPECT_EQ(texts(first), QStringList{"Не хватает на складе «Главный», не выдано:\r\nФьюзер"});
  EXPECT_EQ(rows("SELECT Id, QTYout FROM AppRepaireTovars ORDER BY Id"), (QStringList{"200|2", "201|0", "202|0", "203|0"}));
  // The document's sum is 4, the cost from the batch (2 pieces at 2) and not the 9 charged to the
  // client.
  EXPECT_EQ(rows("SELECT Id, Id_srvT, WH, Id_Worker, Sum, Remark FROM WHOutputT"),
            QStringList{QString::number(first.value.issueId) + "|5|1|3|4|МФУ M<1> № SN-5 Ромашка"});
  // The journal names what was issued (2 of the 5 charged).
  EXPECT_EQ(journal(), QStringList{"5|10|Выдача со склада Ролик кол: 2"});
  expectWhole();

  // Nothing typed: the press proposes what each line still lacks, Ролик's from the
  // oldest batch on; Пружина, asked for so, is named short.
  const RepairIssueOutcome second = issue({{200, 0}, {203, 0}});
  ASSERT_TRUE(second.done);
  // The line lacks 5 - 2 = 3. Batch 10 has 3 - 2 = 1 left and gives it, and batch 11 gives the
  // other 2.
  EXPECT_EQ(rows("SELECT Id_Input, QTY FROM WHOutput WHERE Id_main = ? ORDER BY Id", {second.value.issueId}),
            (QStringList{"10|1", "11|2"}));
  EXPECT_EQ(rows("SELECT QTYout FROM AppRepaireTovars WHERE Id = 200"), QStringList{"5"});
  EXPECT_EQ(texts(second), QStringList{"Не хватает на складе «Главный», не выдано:\r\nПружина"});
  EXPECT_EQ(journal().value(1), QStringLiteral("5|10|Выдача со склада Ролик кол: 3"));
  expectWhole();

  const RepairIssueOutcome third = issue({{200, 0}, {202, 0}});
  EXPECT_FALSE(third.done);
  EXPECT_EQ(texts(third), QStringList{"Выберите позиции для выдачи со склада!"});
  expectWhole();
}

// Two kinds of refusal: what a worker can do by mistake ends in a message and done false, while a
// line outside the card or a negative quantity raises an error.
TEST_F(RepairGoodsTest, RefusedPressesWriteNothing) {
  const struct {
    std::vector<IssueChoice> choices;
    const char* told;
  } cases[] = {
      {{{203, 0}}, "На складе «Главный» нет ни одной из выбранных позиций!"},
      {{{200, 6}}, "Нельзя выдать больше чем выписано в счете!"},
      // Ролик, in stock but left at 0, is neither issued nor named.
      {{{200, 0}, {201, 2}}, "Не хватает на складе «Главный», не выдано:\r\nФьюзер"},
      {{{202, 0}}, "Выберите позиции для выдачи со склада!"},
  };
  // Taken once before the loop: since no case may write, the same snapshot serves them all, and a
  // change left by one case would show at once.
  const QStringList before = testsupport::wholeMainDatabase();
  for (const auto& c : cases) {
    const RepairIssueOutcome o = issue(c.choices);
    EXPECT_FALSE(o.done) << c.told;
    EXPECT_EQ(texts(o), QStringList{QString::fromUtf8(c.told)});
    EXPECT_EQ(testsupport::wholeMainDatabase(), before) << c.told;
  }
  EXPECT_THROW(issue({{999, 1}}), vb::Error) << "a line that is not the card's";
  EXPECT_THROW(issue({{200, -1}}), vb::Error);
}

TEST_F(RepairGoodsTest, AnIssueThatFailsAnywhereLeavesNothing) {
  // Ролик's 4 take 3 from batch 10 and 1 from batch 11, and Фьюзер adds a third issue row, so a
  // failure can fall between rows of one document. The checks below expect the issue to have gone
  // through exactly once.
  testsupport::failEachWriteInTurn([this] { issue({{200, 4}, {201, 1}}); }, kTables);
  EXPECT_EQ(rows("SELECT Id, QTYout FROM AppRepaireTovars WHERE Id < 202 ORDER BY Id"), (QStringList{"200|4", "201|1"}));
  expectWhole();
}

// Issuing 4 makes two rows, 3 at 2 and 1 at 3, worth 9 together. Deleting the first leaves QTYout
// 1 and a document sum of 9 - 6 = 3; deleting the second takes the document away as well.
TEST_F(RepairGoodsTest, DeletingIssueRowsReturnsThemAndTheDocumentGoesWithItsLast) {
  const RepairIssueOutcome issued = issue({{200, 4}});
  ASSERT_TRUE(issued.done);
  const QStringList rowIds = rows("SELECT Id FROM WHOutput ORDER BY Id");
  ASSERT_EQ(rowIds.size(), 2);
  // Clears the line written by the issue, so that the journal check at the end sees the deletions
  // alone.
  run({"DELETE FROM Jrn"});

  testsupport::failEachWriteInTurn([&] { DeleteRepairIssueRow(5, rowIds[0].toInt()); }, kTables);
  EXPECT_EQ(rows("SELECT QTYout FROM AppRepaireTovars WHERE Id = 200"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT Sum FROM WHOutputT"), QStringList{"3"}) << "the document keeps the value of what it holds";
  expectWhole();

  // Another card's row is refused with done false and not with an error, and the row is still
  // there for the next step.
  EXPECT_FALSE(DeleteRepairIssueRow(6, rowIds[1].toInt()).done) << "not that card's row";
  testsupport::failEachWriteInTurn([&] { DeleteRepairIssueRow(5, rowIds[1].toInt()); }, kTables);
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutputT"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT QTYout FROM AppRepaireTovars WHERE Id = 200"), QStringList{"0"});
  // The last deletion leaves two lines: one under the card for the goods, and one under the issue
  // document's own id and type 1, because the document went too.
  EXPECT_EQ(journal(), (QStringList{"5|10|Удаление выдачи Ролик кол: 3", "5|10|Удаление выдачи Ролик кол: 1",
                                    QString::number(issued.value.issueId) + "|1|Удаление"}));
  expectWhole();
}

TEST_F(RepairGoodsTest, AnIssueRowOfAClosedPeriodStays) {
  ASSERT_TRUE(issue({{200, 1}}).done);
  // March is closed after the issue, which has to go through first. It is the month of the clock
  // and so of the row.
  run({"DELETE FROM Periods", "INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 3, 1)"});
  const int row = rows("SELECT Id FROM WHOutput")[0].toInt();
  ASSERT_TRUE(IssueRowDate(row).has_value());
  // The row's date is the day alone, without the clock's 11:15.
  EXPECT_EQ(*IssueRowDate(row), vb::Date::fromParts(2026, 3, 10));
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_FALSE(DeleteRepairIssueRow(5, row).done);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(RepairGoodsTest, TheLinesAreWrittenBackButNeverBelowWhatWasIssuedAndQTYoutFollowsTheRows) {
  ASSERT_TRUE(issue({{200, 3}}).done);
  run({"DELETE FROM Jrn"});
  const vb::Date day = vb::Date::fromParts(2026, 3, 9);
  const QStringList before = testsupport::wholeMainDatabase();
  // Three pieces are issued, so a quantity of 2 is refused. The journal line handed in with it
  // must not be stored either, which the comparison of the whole database shows.
  const Outcome lowered = SaveRepairGoods(5, {{200, 50, day, 1, 2, 9}}, {QStringLiteral("Установка Ролик кол: 2")});
  EXPECT_FALSE(lowered.done);
  EXPECT_EQ(texts(lowered), QStringList{"Нельзя выписать меньше выданного!"});
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  // A quantity of 3 equals what was issued and is the lowest allowed. Both lines also move from
  // repair 50 to 51, which is permitted because both belong to card 5.
  ASSERT_TRUE(SaveRepairGoods(5, {{200, 51, day, 1, 3, 11.5}, {201, 51, day, 2, 4, 80}},
                              {QStringLiteral("Установка Ролик цена: 11,5")})
                  .done);
  // QTYout is not among the values handed in: it stays 3 and 0, in step with the issue rows.
  EXPECT_EQ(rows("SELECT Id, Id_repair, Init, QTY, Price, QTYout FROM AppRepaireTovars WHERE Id < 202 ORDER BY Id"),
            (QStringList{"200|51|09.03.2026|3|11,5|3", "201|51|09.03.2026|4|80|0"}));
  EXPECT_EQ(rows("SELECT LastPrice FROM Tovars WHERE Id = 1"), QStringList{"Null"}) << "the price stays on the line";
  EXPECT_EQ(journal(), QStringList{"5|10|Установка Ролик цена: 11,5"});
  expectWhole();
  EXPECT_THROW(SaveRepairGoods(5, {{200, 60, day, 1, 3, 9}}, {}), vb::Error) << "a repair of another card";
}

// The page shows a line's day: written back on the same day the line keeps the time it
// was added (and its place among the repair's lines); another day is taken as given.
TEST_F(RepairGoodsTest, ALineWrittenBackKeepsItsTimeOnTheSameDay) {
  // Gives the line a time that the page does not send back; the save below passes 1 March at
  // midnight.
  run({"UPDATE AppRepaireTovars SET Init = #03/01/2026 10:30:00# WHERE Id = 200"});
  ASSERT_TRUE(SaveRepairGoods(5, {{200, 50, vb::Date::fromParts(2026, 3, 1), 1, 4, 9}}, {}).done);
  EXPECT_EQ(rows("SELECT Format(Init, 'yyyy-mm-dd hh:nn'), QTY FROM AppRepaireTovars WHERE Id = 200"),
            QStringList{"2026-03-01 10:30|4"});
  // The day differs from the stored one, so 10:30 is dropped and the line stands at 00:00 of 4
  // March.
  ASSERT_TRUE(SaveRepairGoods(5, {{200, 50, vb::Date::fromParts(2026, 3, 4), 1, 4, 9}}, {}).done);
  EXPECT_EQ(rows("SELECT Format(Init, 'yyyy-mm-dd hh:nn') FROM AppRepaireTovars WHERE Id = 200"),
            QStringList{"2026-03-04 00:00"});
}

TEST_F(RepairGoodsTest, ANewLineGoesToTheNewestRepairAndNeedsOne) {
  // Repair 0 leaves the choice to the posting, which takes 51, received on 2 March, over 50 of 1
  // March. The chosen repair and the new row's id are written back into line.
  NewRepairGoodsLine line{5, 0, 3, 1, 20};
  testsupport::failEachWriteInTurn([&] { AddRepairGoodsLine(line); }, kTables);
  EXPECT_EQ(line.repairId, 51);
  EXPECT_EQ(rows("SELECT ID_main, Id_repair, Tovar, QTY, Price, QTYout FROM AppRepaireTovars WHERE Id = ?", {line.id}),
            QStringList{"5|51|3|1|20|0"});
  EXPECT_EQ(journal(), QStringList{"5|10|Добавление Чистка кол: 1 цена: 20"});

  // Card 7 has no repairs to fall back on, so the posting refuses with a message and leaves the id
  // at 0.
  NewRepairGoodsLine none{7, 0, 3, 1, 20};
  const Outcome refused = AddRepairGoodsLine(none);
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(texts(refused), QStringList{"Для аппарата не введены ремонтные работы!"});
  EXPECT_EQ(none.id, 0);
}

}  // namespace
