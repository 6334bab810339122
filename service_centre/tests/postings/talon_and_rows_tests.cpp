// Talon numbers, accessories and counter readings of the apparatus card.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

#include "FailingWrites.h"
#include "card_fixture.h"
#include "foundation/Globals.h"
#include "testutils.h"
#include "service_centre/RepairAccessories.h"
#include "service_centre/RepairGoods.h"
#include "service_centre/RepairTalon.h"

namespace {

// Exercises the postings of the apparatus card: numbering a repair's talon, adding accessories and
// counter readings, and saving edited rows. A test seeds rows with SQL through run(), calls one
// posting or several, then reads back both the tables and the journal, since a posting has to
// leave the two in step. Card 5 owns repairs 50 and 51 from the fixture, while card 7 starts with
// no repair. The postings work through the global MainDb, which is why the two-process test closes
// and reopens it. The counter arithmetic at CounterIncreases needs no database and stands outside
// the fixtures.
class TalonTest : public CardTest {};

TEST_F(TalonTest, TheFirstTalonTakesTheYearsNextNumberAndKeepsIt) {
  // Last year's numbers do not count; a repair received last year and printed now takes
  // this year's next.
  run({"INSERT INTO AppRepair (Id, Cart, Number, NumberYear, DateFirst) VALUES (40, 5, 17, 2025, #12/20/2025#)",
       "INSERT INTO AppRepair (Id, Cart, Number, DateFirst) VALUES (41, 5, 0, #12/28/2025#)"});
  // The result is kept outside the lambda because the posting is run repeatedly, with a write
  // failing in turn; what remains is the run that went through. Its value of 1 shows that the
  // failed attempts used up no number.
  Result<std::int32_t> first;
  testsupport::failEachWriteInTurn([&] { first = NumberRepairTalon(5, 50); }, {"AppRepair", "Jrn"});
  EXPECT_EQ(first.value, 1);
  EXPECT_EQ(NumberRepairTalon(5, 50).value, 1) << "printed again, the talon keeps its number";
  // Repair 41 gets 2, not 18: the 17 on repair 40 is stored under NumberYear 2025 and is left out
  // of this year's count, where repair 50 already holds 1.
  EXPECT_EQ(NumberRepairTalon(5, 41).value, 2);
  EXPECT_EQ(rows("SELECT Id, Number FROM AppRepair WHERE Cart = 5 ORDER BY Id"),
            (QStringList{"40|17", "41|2", "50|1", "51|0"}));
  // Three lines for three successful printings. The reprint of number 1 is journaled again
  // although it changes no number, and the attempts that failed on a write left no line.
  EXPECT_EQ(journal(), (QStringList{"5|10|Печать талона № 1", "5|10|Печать талона № 1", "5|10|Печать талона № 2"}));
  // Repair 50 exists but belongs to card 5, so asking for it through card 6 is refused before
  // anything is journaled.
  EXPECT_FALSE(NumberRepairTalon(6, 50).done) << "not that card's repair";
  EXPECT_EQ(journal().size(), 3);
}

TEST_F(TalonTest, ANumberGivenInJanuaryToADecemberReceptionIsNotGivenAgain) {
  // Received on 30 December, numbered on 5 January: it takes January's first number, and
  // the first repair received in January takes the second, not the first again.
  testsupport::FixedClock january{vb::Date::fromParts(2026, 1, 5, 10, 0)};
  run({"INSERT INTO AppRepair (Id, Cart, Number, DateFirst) VALUES (42, 5, 0, #12/30/2025#)",
       "INSERT INTO AppRepair (Id, Cart, Number, DateFirst) VALUES (43, 5, 0, #01/05/2026#)"});
  // The year stored with the number is the clock's, not that of DateFirst: repair 42 was received
  // in 2025 and still reads back as 1|2026. Were it filed under 2025, the search for January's
  // highest number would miss it and repair 43 would get 1 as well.
  EXPECT_EQ(NumberRepairTalon(5, 42).value, 1);
  EXPECT_EQ(NumberRepairTalon(5, 43).value, 2);
  EXPECT_EQ(rows("SELECT Id, Number, NumberYear FROM AppRepair WHERE Id IN (42, 43) ORDER BY Id"),
            (QStringList{"42|1|2026", "43|2|2026"}));
}

TEST_F(TalonTest, TwoWorkstationsNumberingAtOnceNeverTakeOneNumber) {
  // Each process numbers 50 repairs of card 7. Process 0 takes Ids 1000 to 1049 and process 1
  // takes 1050 to 1099, so they compete for the next number and not for the same repair.
  constexpr int kEach = 50;
  QStringList repairs;
  for (int i = 0; i < 2 * kEach; ++i)
    repairs << QStringLiteral("INSERT INTO AppRepair (Id, Cart, Number, DateFirst) VALUES (%1, 7, 0, #03/05/2026#)")
                   .arg(1000 + i);
  run(repairs);
  const QString path = MainDb.Name();
  // The connection is closed before the processes start and each opens its own by path, as two
  // workstations would. The parent reopens it afterwards, because rows() needs it again.
  MainDb.Close();
  const std::vector<std::vector<int>> failed = testutils::inProcesses(2, [&](int p) {
    MainDb = dao::OpenDatabase(path);
    // Failures are counted and handed back, so the comparison is made in the parent. A posting
    // that gave up because the other process was writing would show here as a count above 0.
    int notDone = 0;
    for (int i = 0; i < kEach; ++i)
      if (!NumberRepairTalon(7, 1000 + p * kEach + i).done) ++notDone;
    return std::vector<int>{notDone};
  });
  EXPECT_EQ(failed, (std::vector<std::vector<int>>{{0}, {0}}));
  MainDb = dao::OpenDatabase(path);
  QStringList numbers = rows("SELECT Number FROM AppRepair WHERE Cart = 7");
  // The numbers come back as text, where "10" sorts before "2", so they are ordered by value.
  // Comparing with the full run 1 to 100 then catches a gap as well as a number taken twice.
  std::sort(numbers.begin(), numbers.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  QStringList expected;
  for (int n = 1; n <= 2 * kEach; ++n) expected << QString::number(n);
  EXPECT_EQ(numbers, expected);
}

class RowsTest : public CardTest {
 protected:
  // This override replaces the fixture's SetUp, so it has to call it explicitly. The accessory's
  // name is seeded here because the journal line for an added accessory quotes it.
  void SetUp() override {
    CardTest::SetUp();
    run({"INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель USB')"});
  }
};

TEST_F(RowsTest, AnAccessoryGoesToTheNewestRepairAndNeedsOne) {
  // The 0 in second place means that no repair was chosen. The posting picks 51 over 50, writes it
  // back into repairId and puts the new row's key into id, which the query below relies on.
  // ID_main of the stored row is the repair, not the card.
  NewAccessory cable{5, 0, 1, 2, QStringLiteral("серый")};
  testsupport::failEachWriteInTurn([&] { AddRepairAccessory(cable); }, {"AppRepaireAccs", "Jrn"});
  EXPECT_EQ(cable.repairId, 51);
  EXPECT_EQ(rows("SELECT ID_main, Access, QTY, Remark FROM AppRepaireAccs WHERE Id = ?", {cable.id}),
            QStringList{"51|1|2|серый"});
  EXPECT_EQ(journal(), QStringList{"5|10|Добавление аксессуара Кабель USB"});

  NewAccessory chosen{5, 50, 1, 1, QString()};
  ASSERT_TRUE(AddRepairAccessory(chosen).done);
  EXPECT_EQ(chosen.repairId, 50) << "a repair chosen on the card stays";

  // Card 7 has no repair to attach the accessory to, so 0 cannot be resolved. The count of 2
  // afterwards covers the cable and the chosen row above and nothing from this call.
  NewAccessory none{7, 0, 1, 1, QString()};
  const Outcome refused = AddRepairAccessory(none);
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(texts(refused), QStringList{"Для аппарата не введены ремонтные работы!"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AppRepaireAccs"), QStringList{"2"});
}

TEST_F(RowsTest, CounterReadingsAreDigitsOrBlank) {
  NewCounterReading letters{5, 3, vb::Date::fromParts(2026, 3, 10), QStringLiteral("12a4"), QString()};
  const Outcome refused = AddCounterReading(letters);
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(texts(refused), QStringList{"Показание счетчика должно быть цифровыми!"});

  NewCounterReading reading{5, 3, vb::Date::fromParts(2026, 3, 10), QStringLiteral("15230"), QStringLiteral("после")};
  testsupport::failEachWriteInTurn([&] { AddCounterReading(reading); }, {"AppCounters", "Jrn"});
  // A blank reading is a valid row: it is stored with an empty counter and journaled with nothing
  // after the last space. The refused "12a4" appears in neither list below.
  NewCounterReading blank{5, 3, vb::Date::fromParts(2026, 3, 11), QString(), QString()};
  ASSERT_TRUE(AddCounterReading(blank).done);
  EXPECT_EQ(rows("SELECT Id_main, Id_worker, [Date], Counter, Remark FROM AppCounters ORDER BY Id"),
            (QStringList{"5|3|10.03.2026|15230|после", "5|3|11.03.2026||"}));
  EXPECT_EQ(journal(), (QStringList{"5|10|Добавление показания счетчика 15230", "5|10|Добавление показания счетчика "}));
}

TEST(CounterIncreases, EachReadingComparesWithTheLastNumericOneAbove) {
  using Inc = std::vector<std::optional<double>>;
  EXPECT_EQ(CounterIncreases({}), Inc{});
  // The first reading has nothing above it and gives 0. Then 250 - 100 = 150 and 240 - 250 = -10:
  // a falling counter is shown as negative, not cut off at zero.
  EXPECT_EQ(CounterIncreases({"100", "250", "240"}), (Inc{0.0, 150.0, -10.0}));
  // The blank is skipped as a base too, so the third reading is compared with the first: 300 - 100
  // = 200.
  EXPECT_EQ(CounterIncreases({"100", "", "300"}), (Inc{0.0, std::nullopt, 200.0})) << "a blank shows no increase";
  // A lone space counts as blank. The first 300 is the first numeric reading and gives 0, and the
  // second gives 300 - 300 = 0, so 0 and "no value" remain different answers.
  EXPECT_EQ(CounterIncreases({"", " ", "300", "300"}), (Inc{std::nullopt, std::nullopt, 0.0, 0.0}));
}

}  // namespace

namespace {

// An edit of a row that another workstation deleted after the page was loaded: the
// posting writes the other rows, leaves that one out with its journal lines and names
// it to the worker; nothing of it is written.
TEST_F(TalonTest, AnEditOfARowDeletedMeanwhileIsRefusedAndNotJournaled) {
  // Every page gets a pair of rows, the first to survive and the second to be deleted before the
  // save: 200 and 201, 300 and 301, 400 and 401.
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Ролик', 1)",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (2, 'Фьюзер', 1)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 1, 9, 0)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (201, 5, 50, 2, 1, 80, 0)",
       "INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')", "INSERT INTO AppAccess (Id, Name) VALUES (2, 'Лоток')",
       "INSERT INTO AppRepaireAccs (Id, ID_main, Access, QTY) VALUES (300, 50, 1, 1)",
       "INSERT INTO AppRepaireAccs (Id, ID_main, Access, QTY) VALUES (301, 50, 2, 1)",
       "INSERT INTO AppCounters (Id, Id_main, Id_worker, Counter) VALUES (400, 5, 3, '100')",
       "INSERT INTO AppCounters (Id, Id_main, Id_worker, Counter) VALUES (401, 5, 3, '200')"});
  const vb::Date day = vb::Date::fromParts(2026, 3, 9);
  struct Case {
    const char* page;
    const char* deleteGone;
    std::function<Outcome()> save;
    const char* kept;  // the row written, as read back
    const char* keptSql;
    const char* told;
    const char* journaled;
  };
  // A save receives the edited rows and, separately, the journal texts keyed by row Id; that key
  // lets the posting drop the text of a row it could not write. The lambdas hold day by reference
  // and run within this test.
  const Case cases[] = {
      {"parts", "DELETE FROM AppRepaireTovars WHERE Id = 201",
       [&] {
         return SaveRepairGoods(5, {{200, 50, day, 1, 3, 9}, {201, 50, day, 2, 4, 80}},
                                {{200, QStringLiteral("Установка Ролик кол: 3")},
                                 {201, QStringLiteral("Установка Фьюзер кол: 4")}});
       },
       "3", "SELECT QTY FROM AppRepaireTovars WHERE Id = 200",
       "«Фьюзер»: строка удалена на другом рабочем месте, её изменение не сохранено.", "Установка Ролик кол: 3"},
      {"accessories", "DELETE FROM AppRepaireAccs WHERE Id = 301",
       [&] {
         return SaveAccessories(5, {{300, 50, 1, 2, QStringLiteral("новый")}, {301, 50, 2, 3, QString()}},
                                {{300, QStringLiteral("Установка аксессуара Кабель")},
                                 {301, QStringLiteral("Установка аксессуара Лоток")}});
       },
       "2|новый", "SELECT QTY, Remark FROM AppRepaireAccs WHERE Id = 300",
       "«Лоток»: строка удалена на другом рабочем месте, её изменение не сохранено.", "Установка аксессуара Кабель"},
      {"counters", "DELETE FROM AppCounters WHERE Id = 401",
       [&] {
         // A reading has no name of its own, so the message identifies it by the value the worker
         // typed, 250, and not by the 200 that had been stored.
         return SaveCounterReadings(5, {{400, 3, day, QStringLiteral("150"), QString()}, {401, 3, day, QStringLiteral("250"), QString()}},
                                    {{400, QStringLiteral("Изменение показания счетчика в 150")},
                                     {401, QStringLiteral("Изменение показания счетчика в 250")}});
       },
       "150", "SELECT Counter FROM AppCounters WHERE Id = 400",
       "«Показание счетчика 250»: строка удалена на другом рабочем месте, её изменение не сохранено.",
       "Изменение показания счетчика в 150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // The journal is emptied for each page, so the comparison below sees this save's lines alone.
    run({"DELETE FROM Jrn", QString::fromUtf8(c.deleteGone)});
    const Outcome out = c.save();
    // The posting counts as done even though one row was left out; the loss is told through the
    // message, so a caller must show messages on success too.
    EXPECT_TRUE(out.done);
    EXPECT_EQ(texts(out), QStringList{QString::fromUtf8(c.told)});
    EXPECT_EQ(rows(QString::fromUtf8(c.keptSql)), QStringList{QString::fromUtf8(c.kept)});
    EXPECT_EQ(journal(), QStringList{QStringLiteral("5|10|") + QString::fromUtf8(c.journaled)});
  }
}

}  // namespace
