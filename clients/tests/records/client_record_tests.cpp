/*
 * Tests the client record, clsClient, and the refill steps it gets from clsCart, on a database
 * with two clients of one group. A test binds the object to a client with setInit(), calls a
 * method, then checks the result, the stored rows or the messages that the scripted dialogs
 * recorded. Answers to questions must be queued with dialogs.answer() before the call that asks
 * them. The clock is fixed at 15 March 2026, from which discount periods and undated works are
 * reckoned.
 */
#include <vector>

#include "Clock.h"
#include "Desktop.h"
#include "XlsxReader.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "../clients_fixture.h"
#include "FailingWrites.h"
#include "testutils.h"

namespace {

vb::Date day(int y, int m, int d) { return vb::Date::fromParts(y, m, d); }

// One step of a discount scale: the percent holds from this paid sum on, the sum itself included.
struct Step {
  double sum;
  double percent;
};
struct Payment {
  vb::Date date;
  double sum;
};

class ClientRecordTest : public TwoClientsTest {
 protected:
  // Scales and payments of client 1 as the case lays them down.
  void lay(const std::vector<Step>& common, const std::vector<Step>& own, int period,
           const std::vector<Payment>& paid) {
    // The cases of one test share a database, so the scales and payments of the case before are
    // removed first.
    run({"DELETE FROM Discount", "DELETE FROM AccountT"});
    // Client 0 marks the scale common to all clients; the own scale is stored under the client's
    // ID, here 1.
    for (const Step& s : common)
      MainDb.Execute("INSERT INTO Discount (Sum, [Percent], Client) VALUES (?, ?, 0)", 0, {s.sum, s.percent});
    for (const Step& s : own)
      MainDb.Execute("INSERT INTO Discount (Sum, [Percent], Client) VALUES (?, ?, 1)", 0, {s.sum, s.percent});
    for (const Payment& p : paid)
      MainDb.Execute("INSERT INTO AccountT (Id_client, [Date], SumP) VALUES (1, ?, ?)", 0, {p.date, p.sum});
    // Total setting 36 chooses the period whose payments count. The cases use 0 for no period, 1
    // for a month, 2 for a year and 4 for all the time.
    SetParTotal(36, QString::number(period));
  }

  vb::FakeClock clock{day(2026, 3, 15)};
  // Declared after the clock it puts in place, so it is destroyed first and never refers to a
  // clock that is gone.
  vb::ScopedClock useClock{clock};
};

}  // namespace

// The highest step reached by the period's payments gives the percent, and the client's own scale
// goes before the common one. With an own step at 20000, a paid 15000 does not reach it and falls
// back to the common 10; 25000 gives the own 20. Without a period the paid sum plays no part: the
// own scale gives its first percent, 5 even for 20000, and a common scale alone gives 0.
TEST_F(ClientRecordTest, TheDiscountFollowsTheScaleStepThatThePaidSumReaches) {
  const std::vector<Step> twoSteps{{0, 5}, {10000, 10}};
  const std::vector<Step> threeSteps{{0, 5}, {10000, 10}, {20000, 15}};
  const vb::Date today = day(2026, 3, 15);
  const struct {
    const char* what;
    std::vector<Step> common, own;
    int period;
    std::vector<Payment> paid;
    double discount;
  } cases[] = {
      {"nothing paid in the month", twoSteps, {}, 1, {}, 0},
      {"1 paid", twoSteps, {}, 1, {{today, 1}}, 5},
      {"exactly the threshold", twoSteps, {}, 1, {{today, 10000}}, 10},
      {"just below it", twoSteps, {}, 1, {{today, 9999.99}}, 5},
      {"10000 of three steps", threeSteps, {}, 1, {{today, 10000}}, 10},
      {"19999 of three steps", threeSteps, {}, 1, {{today, 19999}}, 10},
      {"20000 of three steps", threeSteps, {}, 1, {{today, 20000}}, 15},
      {"no period, own scale", {}, threeSteps, 0, {{today, 20000}}, 5},
      {"no period, common scale only", threeSteps, {}, 0, {{today, 20000}}, 0},
      {"own scale not reached: the common one", twoSteps, {{20000, 20}}, 1, {{today, 15000}}, 10},
      {"own scale reached", twoSteps, {{20000, 20}}, 1, {{today, 25000}}, 20},
      {"the period's first day counts", twoSteps, {}, 1, {{day(2026, 2, 15), 10000}}, 10},
      {"the day before the period does not", twoSteps, {}, 1, {{day(2026, 2, 14), 10000}}, 0},
      {"a year", twoSteps, {}, 2, {{day(2025, 3, 15), 10000}}, 10},
      {"all the time", twoSteps, {}, 4, {{day(2000, 1, 1), 10000}, {day(1999, 12, 31), 50000}}, 10},
  };
  for (const auto& c : cases) {
    lay(c.common, c.own, c.period, c.paid);
    clsClient client;
    client.setInit(1);
    EXPECT_DOUBLE_EQ(client.Discount(), c.discount) << c.what;
  }
  EXPECT_TRUE(messages().isEmpty());
}

// The refusal counts the references by kind, cards before accounts, in a single message. A client
// without references passes silently.
TEST_F(ClientRecordTest, TheDeletionTestListsWhatRefersToTheClientCardsFirst) {
  run({"INSERT INTO CartCards (Client, Model) VALUES (1, 1)", "INSERT INTO CartCards (Client, Model) VALUES (1, 1)",
       "INSERT INTO AccountT (Id_client) VALUES (1)"});
  clsClient client;
  client.setInit(1);
  EXPECT_FALSE(client.TestDelete());
  EXPECT_EQ(messages(), QStringList{"Удаление невозможно!\r\nНа клиента заведено карт картриджей: 2\r\nСсылок во счетах: 1\r\n"});

  // Forgets the first refusal, so the empty list below speaks for client 2 only.
  dialogs.clear();
  client.setInit(2);
  EXPECT_TRUE(client.TestDelete());
  EXPECT_TRUE(messages().isEmpty());
}

// Only Yes deletes: No and Cancel both return false and leave the row.
TEST_F(ClientRecordTest, DeletingAsksAndJournalsTheDeletion) {
  clsClient client;
  client.setInit(2);
  // The answers are used up in order, one for each call of DeleteClient below.
  dialogs.answer(vb::vbNo).answer(vb::vbCancel).answer(vb::vbYes);
  EXPECT_FALSE(client.DeleteClient());
  EXPECT_FALSE(client.DeleteClient());
  EXPECT_EQ(rows("SELECT Name FROM Clients WHERE ID = 2"), QStringList{"Петров"});
  EXPECT_TRUE(client.DeleteClient());
  EXPECT_TRUE(rows("SELECT Name FROM Clients WHERE ID = 2").isEmpty());
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"2|11|Удаление"});
  // A copy taken here, before the runs below put up questions of their own; the checks at the end
  // read this copy.
  const auto asked = dialogs.messages();
  ASSERT_EQ(asked.size(), 3u);

  // The row and its journal line go together or not at all.
  testsupport::failEachWriteInTurn(
      [&] {
        // Each run asks again, so each needs a Yes of its own, and a new object bound to client 1.
        dialogs.answer(vb::vbYes);
        clsClient first;
        first.setInit(1);
        first.DeleteClient();
      },
      {"Clients", "Jrn"});
  EXPECT_EQ(asked[0].prompt, "Подтверждаете удаление из базы клиента Петров?");
  // The lowest four bits of a message box style choose the buttons, the bits under 0xF00 the
  // default one. The second button is No, so pressing Enter at once deletes nothing.
  EXPECT_EQ(asked[0].style & 0xF, vb::vbYesNoCancel);
  EXPECT_EQ(asked[0].style & 0xF00, vb::vbDefaultButton2);
}

TEST_F(ClientRecordTest, ADuplicateNameIsFoundAsTheDatabaseComparesNames) {
  // The second name is there for the case with "*": taken as a pattern, A*B would match AxB.
  run({"INSERT INTO Clients (Name) VALUES ('ООО \"Вектор\" плюс')", "INSERT INTO Clients (Name) VALUES ('AxB \"Сервис\"')"});
  const struct {
    const char* name;
    bool exists;
  } cases[] = {
      {"ИВАНОВ", true},                  // letter case is ignored without quotes
      {"Иванов И.", false},
      {"ООО \"Вектор\" плюс", true},     // with a quote only the exact name counts
      {"ооо \"вектор\" плюс", false},
      {"ООО \"Вектор\"", false},         // a name that merely begins the same
      {"A*B \"Сервис\"", false},         // "*" is a character of the name, not a pattern
      {"Петров' OR 'a'='a", false},
  };
  for (const auto& c : cases) {
    // Messages are cleared for each name, since a name that is not found must leave none.
    dialogs.clear();
    clsClient client;
    EXPECT_EQ(client.NameExist(QString::fromUtf8(c.name)), c.exists) << c.name;
    const QStringList expected =
        c.exists ? QStringList{"Имя клиента '" + QString::fromUtf8(c.name) + "' уже присутствует в базе!"} : QStringList{};
    EXPECT_EQ(messages(), expected) << c.name;
  }
}

TEST_F(ClientRecordTest, TheUsualRefillStepIsTheMeanOfTheCardsPositiveSteps) {
  // Card 1: one work (no step); card 2: 30 days; card 3: 90 days over two steps (45);
  // card 4 is another client's, card 5 another model's.
  run({"INSERT INTO CartCards (ID, Client, Model) VALUES (1, 1, 7)", "INSERT INTO CartCards (ID, Client, Model) VALUES (2, 1, 7)",
       "INSERT INTO CartCards (ID, Client, Model) VALUES (3, 1, 7)", "INSERT INTO CartCards (ID, Client, Model) VALUES (4, 2, 7)",
       "INSERT INTO CartCards (ID, Client, Model) VALUES (5, 1, 8)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #01/10/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (2, #01/01/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (2, #01/31/2026 17:30:00#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (3, #12/01/2025#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (3, #03/01/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (3, #01/10/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (4, #01/01/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (4, #01/03/2026#)"});
  clsCart cards;
  EXPECT_EQ(cards.PrognozAvgStepBetweenWorks(1), 0);
  // From 1 January to 31 January 17:30 is 30 days: the time of day adds nothing.
  EXPECT_EQ(cards.PrognozAvgStepBetweenWorks(2), 30);
  // The works were inserted out of order. By date they run from 1 December to 1 March, 31 + 31 +
  // 28 = 90 days, and three works make two steps, so 45.
  EXPECT_EQ(cards.PrognozAvgStepBetweenWorks(3), 45);

  // The cards' steps come from the cartridges, as the program hands them over.
  setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });
  clsClient client;
  client.setInit(1);
  // Only cards 2 and 3 count: (30 + 45) / 2 = 37.5. Card 1 with its step of 0 is left out; taken
  // in, it would pull the mean down to 25.
  EXPECT_EQ(client.PrognozNextWorkStepModel(7), 38) << "37.5 goes to the even 38";
  EXPECT_EQ(client.PrognozNextWorkStepModel(7, 2), 2);
  // Card 5 is the only one of model 8 and has no works yet, so there is no step to average.
  EXPECT_EQ(client.PrognozNextWorkStepModel(8), 0);

  // A work not dated yet counts as accepted today, the latest (15 March: 73 days after
  // 1 January).
  run({"INSERT INTO CartCardsTable (Id_main) VALUES (5)", "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (5, #01/01/2026#)"});
  EXPECT_EQ(cards.PrognozAvgStepBetweenWorks(5), 73);
}

TEST_F(ClientRecordTest, TheClientsColourIsItsGroupsWhiteWhenTheGroupIsGone) {
  run({"INSERT INTO ClientsGroupe (Id, Name, Color) VALUES (2, 'Школы', 255)",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (3, 'Школа 5', 2)",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (4, 'Без группы', 9)"});
  // Client 1's group exists but was given no colour, hence 0. Client 4 points to group 9, which is
  // not there, and gets 16777215, that is 0xFFFFFF, white.
  const struct {
    std::int32_t client;
    std::int32_t colour;
  } cases[] = {{1, 0}, {3, 255}, {4, 16777215}};
  for (const auto& c : cases) {
    clsClient client;
    client.setInit(c.client);
    EXPECT_EQ(client.ClientColor(), c.colour) << c.client;
  }
  EXPECT_EQ(clsClient().ClientColor(), 0);
}

// After a failed setInit() the old ID is still there, so Init() alone does not tell whether a
// client is loaded; the name and the other fields no longer answer for client 2.
TEST_F(ClientRecordTest, AMissingClientKeepsTheIdButHasNoName) {
  clsClient client;
  client.setInit(2);
  // Set by hand so that the 0 below shows that setInit(99) cleared it.
  CurrentClient = 2;
  client.setInit(99);
  EXPECT_EQ(client.Init(), 2);
  EXPECT_EQ(client.Name(), "Клиент не выбран");
  EXPECT_EQ(CurrentClient, 0);
  EXPECT_EQ(client.GroupeCode(), 0);
  EXPECT_FALSE(client.Contract());
}

// Each method returns its count and also stores it in the row: two cards, and three works over
// both of them.
TEST_F(ClientRecordTest, TheCountersAreStoredInTheClientsRow) {
  run({"INSERT INTO CartCards (ID, Client) VALUES (1, 1)", "INSERT INTO CartCards (ID, Client) VALUES (2, 1)",
       "INSERT INTO CartCardsTable (Id_main) VALUES (1)", "INSERT INTO CartCardsTable (Id_main) VALUES (1)",
       "INSERT INTO CartCardsTable (Id_main) VALUES (2)"});
  clsClient client;
  client.setInit(1);
  EXPECT_EQ(client.SetCountCarts(), 2);
  EXPECT_EQ(client.SetCountWork(), 3);
  EXPECT_EQ(rows("SELECT TotalCards, TotalWorks FROM Clients WHERE ID = 1"), QStringList{"2|3"});
  // An object not bound to a client counts nothing and gives 0.
  EXPECT_EQ(clsClient().SetCountCarts(), 0);
}

// The gap counts in both directions. 31 March is 30 days after the work and is a hit; 29 January
// is 31 days before it and 1 April 31 days after, so both miss. The work without a forecast is
// left out, which makes one of three: 33, without the fraction.
TEST_F(ClientRecordTest, TheForecastAccuracyCountsWorksWithin30DaysOfTheirForecast) {
  run({"INSERT INTO CartCards (ID, Client) VALUES (1, 1)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #03/01/2026#, #03/31/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #03/01/2026#, #01/29/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, DatePlan) VALUES (1, #03/01/2026#, #04/01/2026#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #03/01/2026#)"});
  clsClient client;
  client.setInit(1);
  EXPECT_DOUBLE_EQ(client.ПроцентПрогноза(), 33);
  client.setInit(2);
  // With no forecasts to divide by, the answer is 0.
  EXPECT_DOUBLE_EQ(client.ПроцентПрогноза(), 0);
}

TEST_F(ClientRecordTest, MailGoesOnlyToAClientWithAnAddressWhoDidNotRefuse) {
  run({"UPDATE Clients SET EMail = 'a@b.c', RefuseEmail = False WHERE ID = 1",
       "UPDATE Clients SET EMail = 'a@b.c', RefuseEmail = Null WHERE ID = 2"});
  clsClient client;
  client.setInit(1);
  EXPECT_TRUE(client.IsReadyForMail());
  // Changes the object only: the last look at the row of client 1 still finds the old address. The
  // shorter text does not pass as an address.
  client.setEmail("a@b");
  EXPECT_FALSE(client.IsReadyForMail());
  client.setInit(2);
  EXPECT_FALSE(client.IsReadyForMail()) << "a client never asked is not written to";
  EXPECT_EQ(rows("SELECT EMail FROM Clients WHERE ID = 1"), QStringList{"a@b.c"});
  run({"UPDATE Clients SET RefuseEmail = True WHERE ID = 2"});
  // The row was changed behind the object's back, so the client is loaded again before asking.
  client.setInit(2);
  EXPECT_FALSE(client.IsReadyForMail());
}

// The setter writes to the row itself, with no separate saving; a second object then reads the
// value, and client 1 keeps 0.
TEST_F(ClientRecordTest, ThePriceColumnIsStoredAtOnce) {
  clsClient client;
  client.setInit(2);
  client.setPriceColumn(3, 0);
  EXPECT_EQ(rows("SELECT ID, PriceColumn FROM Clients ORDER BY ID"), (QStringList{"1|0", "2|3"}));
  clsClient again;
  again.setInit(2);
  EXPECT_EQ(again.PriceColumn(), 3);
}

TEST_F(ClientRecordTest, TheClientListGoesToExcelWithoutClientsOutsideGroups) {
  run({"INSERT INTO Clients (Name, Id_main, Phone) VALUES ('Без группы', 0, '1')",
       "UPDATE Clients SET Phone = '22-33' WHERE ID = 1"});
  // Has to exist before the export, as it records the workbook that would otherwise be opened.
  xl::RecordingDesktop desktop;
  dialogs.answer(vb::vbOK);
  clsClient().ExportClientsListToExcel();
  ASSERT_EQ(desktop.opened().size(), 1u);
  const xl::Worksheet sheet = xl::readXlsxFirstSheet(desktop.opened().back());
  QStringList written;
  // Cells without a value do not appear, so Петров, who has no telephone, has no "3,4" entry. The
  // client with Id_main 0 is missing altogether.
  sheet.forEachCell([&](int row, int col, const vb::Variant& v) {
    if (col <= 4) written << QString("%1,%2=%3").arg(row).arg(col).arg(v.toString());
  });
  EXPECT_EQ(written, (QStringList{"2,1=Банки", "2,2=Иванов", "2,4=22-33", "3,1=Банки", "3,2=Петров"}));
}
