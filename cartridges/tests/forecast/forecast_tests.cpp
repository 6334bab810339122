// The forecast of a card's next work from the gaps between its receptions, the kind of
// work expected next, and the average step between works.
#include <gtest/gtest.h>

#include <vector>

#include "MainDatabase.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"

namespace {

vb::Date on(int d, int m, int y, int h = 10) { return vb::Date::fromParts(y, m, d, h); }

// Card 1 of client 1 on model 1; card 2 of the same client and model for the usual step.
class ForecastTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (1, 'Q2612A', 1, 1, 5)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (1, 'Заправка', 1)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (2, 'Рециклинг', 2)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (10, 1, 1, 1, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (20, 1, 2, 1, 1)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (1, 'TST000001', 1, 1)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (2, 'TST000002', 1, 1)"});
    setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });
  }
  // Works of a card received at those moments, with those TovarsSpec (0: none).
  static void receive(std::int32_t card, const std::vector<vb::Date>& at, const std::vector<int>& specs = {}) {
    for (std::size_t i = 0; i < at.size(); ++i)
      MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Spec, Client) VALUES (?, ?, ?, 1)"),
                     dao::dbFailOnError, {card, at[i], i < specs.size() ? specs[i] : 0});
  }
  static QString stored() { return rows(QStringLiteral("SELECT DatePlan & '|' & NextWorkType FROM CartCards WHERE ID = 1")).value(0); }
  static std::vector<vb::Date> from(vb::Date first, const std::vector<int>& gaps) {
    std::vector<vb::Date> out{first};
    for (int g : gaps) out.push_back(out.back().addDays(g));
    return out;
  }

  testsupport::FixedClock clock{on(1, 12, 2025, 9)};
};

TEST_F(ForecastTest, TheGapsDecideTheDateAndAWeekendMovesItToMonday) {
  const struct {
    const char* what;
    std::vector<vb::Date> receptions;
    const char* forecast;
  } cases[] = {
      {"two last gaps alike (30, 30)", {on(1, 3, 2025), on(31, 3, 2025), on(30, 4, 2025)}, "30.05.2025"},
      {"the same in 2026: Saturday moves to Monday", {on(1, 3, 2026), on(31, 3, 2026), on(30, 4, 2026)}, "01.06.2026"},
      {"gaps 10, 60, 30: the mean without the largest", from(on(1, 1, 2025), {10, 60, 30}), "01.05.2025"},
      {"gaps 28, 31, 90, 30: the earliest gap like the last", from(on(6, 1, 2025), {28, 31, 90, 30}), "04.08.2025"},
      {"two receptions 10 days apart", {on(3, 9, 2025), on(13, 9, 2025)}, "23.09.2025"},
      {"two receptions landing on a Sunday", {on(11, 9, 2025), on(16, 9, 2025)}, "22.09.2025"},
      {"two receptions the same day, later hours", {on(2, 9, 2025, 9), on(2, 9, 2025, 15)}, "02.09.2025"},
  };
  for (const auto& c : cases) {
    run({"DELETE FROM CartCardsTable"});
    receive(1, c.receptions);
    clsCart card;
    card.setInit(1);
    EXPECT_EQ(card.PrognozNextWork(false, QString()), QString::fromUtf8(c.forecast)) << c.what;
  }
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ForecastTest, FewReceptionsAndAStepBackwards) {
  clsCart card;
  card.setInit(1);
  // No work: nothing forecast, a refill expected; stored as one blank.
  EXPECT_EQ(card.PrognozNextWork(true, QString()), QString());
  EXPECT_EQ(stored(), QStringLiteral(" |1"));

  // One reception and no usual step of the client with the model.
  receive(1, {on(3, 11, 2025)});
  EXPECT_EQ(card.PrognozNextWork(true, QString()), QString());
  EXPECT_EQ(stored(), QStringLiteral(" |1"));

  // The client's other card of the model comes every 20 days: the usual step.
  receive(2, {on(1, 10, 2025), on(21, 10, 2025)});
  EXPECT_EQ(card.PrognozNextWork(true, QString()), QStringLiteral("24.11.2025"));  // Sunday 23.11 moves on
  EXPECT_EQ(stored(), QStringLiteral("24.11.2025|1"));

  // A work without a reception date counts as received today, before the dated ones in
  // the list: the step runs backwards.
  run({"INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (1, Null, 0)"});
  EXPECT_EQ(card.PrognozNextWork(true, QString()), QStringLiteral("No"));
  EXPECT_EQ(stored().section(u'|', 0, 0), QStringLiteral("No"));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ForecastTest, TheKindOfTheNextWorkFollowsTheModelsCycles) {
  const struct {
    int cycles;
    int works;
    int kind;
  } cases[] = {{4, 2, 0}, {4, 3, 0}, {4, 4, 2}, {4, 5, 2}, {2, 2, 2}, {2, 3, 2}};
  for (const auto& c : cases) {
    run({"DELETE FROM CartCardsTable"});
    MainDb.Execute(QStringLiteral("UPDATE CartModels SET Cycles = ? WHERE Id = 1"), dao::dbFailOnError, {c.cycles});
    std::vector<vb::Date> at;
    for (int i = 0; i < c.works; ++i) at.push_back(on(1, 1, 2025).addDays(30 * i));
    receive(1, at);
    clsCart card;
    card.setInit(1);
    card.PrognozNextWork(true, QString());
    EXPECT_EQ(stored().section(u'|', 1), QString::number(c.kind)) << "cycles " << c.cycles << ", works " << c.works;
  }
}

TEST_F(ForecastTest, ABoundDateCountsOnlyWorksDoneBeforeThatDay) {
  run({"UPDATE CartModels SET Cycles = 2 WHERE Id = 1"});
  // Refill, recycling, refill without a TovarsSpec, and a refill on the bound day.
  receive(1, {on(1, 3, 2025), on(31, 3, 2025), on(15, 4, 2025), on(30, 4, 2025)}, {10, 20, 0, 10});
  clsCart card;
  card.setInit(1);
  // Only the first two count: 30 days after 31.03; the newest is a recycling, so a
  // refill comes next.
  EXPECT_EQ(card.PrognozNextWork(true, QStringLiteral("30.04.2025")), QStringLiteral("30.04.2025"));
  EXPECT_EQ(stored(), QStringLiteral("30.04.2025|1"));
  // Without the bound every reception counts, typed as refills: the cycle is used up.
  card.PrognozNextWork(true, QString());
  EXPECT_EQ(stored().section(u'|', 1), QStringLiteral("2"));
  // Not written when not asked.
  run({"UPDATE CartCards SET DatePlan = 'x' WHERE ID = 1"});
  card.PrognozNextWork(false, QString());
  EXPECT_EQ(stored().section(u'|', 0, 0), QStringLiteral("x"));
  // No card loaded: nothing.
  EXPECT_EQ(clsCart().PrognozNextWork(true, QString()), QString());
}

TEST_F(ForecastTest, TheAverageStepBetweenWorks) {
  receive(1, {on(1, 1, 2025), on(11, 1, 2025), on(31, 1, 2025)});
  receive(2, {on(5, 1, 2025)});
  clsCart card;
  card.setInit(1);
  EXPECT_EQ(card.PrognozAvgStepBetweenWorks(0), 15);
  EXPECT_EQ(card.PrognozAvgStepBetweenWorks(2), 0);
  EXPECT_EQ(card.PrognozAvgStepBetweenWorks(99), 0);
}

}  // namespace
