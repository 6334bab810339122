// The numbers a date or a worker's hand gives an account and its documents, on several
// years of accounts: a date that leaves its year leaves that year's number behind and
// takes the next of the new year's series, journalled, and only the number the worker
// agreed to; a number typed over that its series holds is refused naming its holder,
// also when two workstations type it at once.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "Database.h"
#include "JetErrors.h"
#include "VbError.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountDocuments.h"
#include "accounts/Numbering.h"
#include "testutils.h"
#include "years_fixture.h"

namespace {

using accounts::accountcard::Header;
using accounts::accountcard::loadHeader;
using accounts::accountcard::saveHeader;
using accounts::accountdocs::Document;
using accounts::accountdocs::loadDocuments;
using accounts::accountdocs::saveDocuments;

class RenumberingTest : public testsupport::YearsOfAccountsTest {
 protected:
  // The administrator opened every month of 2025 and 2026 for editing.
  void SetUp() override {
    YearsOfAccountsTest::SetUp();
    for (int year : {2025, 2026})
      for (int month = 1; month <= 12; ++month)
        if (year == 2025 || month < 11) openMonth(year, month);
  }
  static std::optional<QString> redate(int id, vb::Date date) {
    Header h = *loadHeader(id);
    h.date = date;
    return saveHeader(h);
  }
  // The account's act dated anew, as the documents page writes it.
  static void redateAct(int id, vb::Date date) {
    std::vector<Document> docs = loadDocuments(id);
    docs[0].date = date;
    ASSERT_TRUE(saveDocuments(docs).has_value());
  }
  static QStringList accountRow(int id) { return rows("SELECT [Number], [Date] FROM AccountT WHERE Id = ?", {id}); }
  static QStringList actRow(int id) { return rows("SELECT [Number], [Date] FROM AccountActT WHERE Id = ?", {id}); }
  static QStringList journal(int id) { return rows("SELECT DocType, TextG FROM Jrn WHERE DocId = ? ORDER BY DocType", {id}); }
};

// December's account (№ 12 of 2026) dated back into 2025 takes that year's next number,
// 13, with a journal line: 2025 has its own № 12. Its act keeps its own date and number.
// A date within the year, and a number the worker typed over, change no number; the
// next account of this year repeats none.
TEST_F(RenumberingTest, AnAccountDatedIntoAnotherYearTakesTheNextNumberOfThatYear) {
  const int december = account(1, 2026, 12);
  EXPECT_EQ(redate(december, vb::Date::fromParts(2025, 12, 17)), QStringLiteral("13"));
  EXPECT_EQ(accountRow(december), QStringList{"13|17.12.2025"});
  EXPECT_EQ(actRow(december), QStringList{"12|06.12.2026"});
  EXPECT_EQ(journal(december), QStringList{"5|Смена года: № 12 → № 13"});

  EXPECT_EQ(redate(account(1, 2026, 11), vb::Date::fromParts(2026, 1, 31)), QStringLiteral("11"));
  Header typed = *loadHeader(account(1, 2026, 10));
  typed.date = vb::Date::fromParts(2025, 6, 1);
  typed.number = QStringLiteral("КС 40");
  EXPECT_EQ(saveHeader(typed), QStringLiteral("40"));
  EXPECT_EQ(newAccount(1), QStringLiteral("12"));
  EXPECT_EQ(repeatedNumbers(), QStringList());
}

// The worker was asked about № 13 of 2025; meanwhile another workstation dates its
// November account into 2025 and takes 13. The date change is refused as a stale edit
// (3197), nothing written; asked again, the worker is told 14, and it is written.
TEST_F(RenumberingTest, AnAccountTakesOnlyTheNumberTheWorkerAgreedTo) {
  Header h = *loadHeader(account(1, 2026, 12));
  h.date = vb::Date::fromParts(2025, 12, 17);
  const auto asked = accounts::accountcard::plannedRedate(h);
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(QStringList({asked->numbers[0].oldNumber, asked->numbers[0].newNumber}), QStringList({"12", "13"}));
  onAnotherWorkstation([] { redate(account(1, 2026, 11), vb::Date::fromParts(2025, 11, 20)); });
  ASSERT_EQ(accountRow(account(1, 2026, 11)), QStringList{"13|20.11.2025"});
  const QStringList taken = testsupport::wholeMainDatabase();
  EXPECT_EQ(testutils::errorOf([&] { saveHeader(h, asked); }), dao::err::WriteConflict);
  EXPECT_EQ(testsupport::wholeMainDatabase(), taken);
  const auto again = accounts::accountcard::plannedRedate(h);
  EXPECT_EQ(saveHeader(h, again), QStringLiteral("14"));
  EXPECT_EQ(repeatedNumbers(), QStringList());
}

// An act dated into another year takes the next number of that year's documents, with a
// journal line, its account staying as it is; an act the worker was asked about whose
// number another workstation took meanwhile is refused (3197), nothing written.
TEST_F(RenumberingTest, AnActDatedIntoAnotherYearTakesTheNextNumberOfThatYear) {
  const int december = account(1, 2026, 12);
  redateAct(december, vb::Date::fromParts(2025, 12, 20));
  EXPECT_EQ(actRow(december), QStringList{"13|20.12.2025"});
  EXPECT_EQ(accountRow(december), QStringList{"12|01.12.2026"});
  EXPECT_EQ(journal(december), QStringList{"6|Смена года: № 12 → № 13"});
  EXPECT_EQ(repeatedNumbers(), QStringList());

  std::vector<Document> november = loadDocuments(account(1, 2026, 11));
  november[0].date = vb::Date::fromParts(2025, 11, 20);
  const auto asked = accounts::accountdocs::plannedRedates(november);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(QStringList({asked[0].kind, asked[0].oldNumber, asked[0].newNumber}),
            QStringList({"Акт выполненных работ", "11", "14"}));
  onAnotherWorkstation([] { redateAct(account(1, 2026, 10), vb::Date::fromParts(2025, 10, 20)); });
  const QStringList taken = testsupport::wholeMainDatabase();
  EXPECT_EQ(testutils::errorOf([&] { saveDocuments(november, asked); }), dao::err::WriteConflict);
  EXPECT_EQ(testsupport::wholeMainDatabase(), taken);
  saveDocuments(november, accounts::accountdocs::plannedRedates(november));
  EXPECT_EQ(actRow(account(1, 2026, 11)), QStringList{"15|20.11.2025"});
  EXPECT_EQ(repeatedNumbers(), QStringList());
}

// A number typed over that the organisation's series of the year holds is refused with
// error 5 naming the account or document that holds it, nothing written; the same
// number of another year or organisation is free.
TEST_F(RenumberingTest, ANumberTypedOverThatItsSeriesHoldsIsRefusedNamingItsHolder) {
  const int december = account(1, 2026, 12);
  const auto typedAccount = [&](const char* number) {
    Header h = *loadHeader(december);
    h.number = QString::fromUtf8(number);
    saveHeader(h);
  };
  const auto typedAct = [&](const char* number) {
    std::vector<Document> docs = loadDocuments(december);
    docs[0].number = QString::fromUtf8(number);
    saveDocuments(docs);
  };
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_EQ(testutils::errorTextOf([&] { typedAccount("3"); }), QStringLiteral("5 Номер 3 уже занят: Счет № 3 от 01.03.2026"));
  EXPECT_EQ(testutils::errorTextOf([&] { typedAct("3"); }),
            QStringLiteral("5 Номер 3 уже занят: Акт выполненных работ № 3 от 06.03.2026 (счет № 3)"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  EXPECT_EQ(testutils::errorTextOf([&] { typedAccount("13"); }), QString());
  EXPECT_EQ(testutils::errorTextOf([&] { typedAct("13"); }), QString());
  EXPECT_EQ(QStringList({accountRow(december)[0], actRow(december)[0]}), QStringList({"13|01.12.2026", "13|06.12.2026"}));
}

// Where two workstations meet, in a folder both see: the first, holding a number found
// free and not yet committed, marks "held"; the second marks "waits" while it waits for
// the first's lock and "tried" once its saving has ended; each mark with its round.
QString g_meeting;
int g_round = 0;
QString markOf(const char* what, int round) { return QStringLiteral("%1/%2-%3").arg(g_meeting).arg(QLatin1String(what)).arg(round); }
void mark(const char* what, int round) {
  QFile file(markOf(what, round));
  (void)file.open(QIODevice::WriteOnly);
}
// Waits until one of the marks of the round is there, at most `limit` milliseconds.
void awaitMark(std::initializer_list<const char*> marks, int round, int limit) {
  for (int waited = 0; waited < limit; waited += 5) {
    for (const char* m : marks)
      if (QFile::exists(markOf(m, round))) return;
    QThread::msleep(5);
  }
}

// Two workstations type one number into two acts of the organisation's year at once, six
// numbers, each into another pair of acts. The first is held between finding the number
// free and its saving going in, until the second has tried the same number or waits for
// the first's lock, so that they meet there every time: each number is taken by exactly
// one of them, the other refused (error 5), and no number is held twice.
TEST_F(RenumberingTest, TwoWorkstationsTypingOneNumberAtOnceNeverBothHaveIt) {
  QTemporaryDir meeting;
  ASSERT_TRUE(meeting.isValid());
  g_meeting = meeting.path();
  const QString path = MainDb.Name();
  MainDb.Close();
  const auto tallies = testutils::inProcesses(2, [&](int i) {
    MainDb = dao::OpenDatabase(path);
    std::vector<int> tally{0, 0};
    for (int round = 0; round < 6; ++round) {
      std::vector<Document> docs = loadDocuments(account(1, 2026, 2 * round + 1 + i));
      docs[0].number = QString::number(50 + round);
      g_round = round;
      if (i == 0) {
        setNumberFoundFreeHook([round] {
          mark("held", round);
          awaitMark({"tried", "waits"}, round, 1500);
        });
      } else {
        awaitMark({"held"}, round, 20000);
        dao::setLockWaitHook([](int) { mark("waits", g_round); });
      }
      const int error = testutils::errorOf([&] { saveDocuments(docs); });
      if (i == 1) mark("tried", round);
      if (error == 0) ++tally[0];
      else if (error == vb::err::InvalidProcedureCall) ++tally[1];
    }
    return tally;
  });
  MainDb = dao::OpenDatabase(path);
  ASSERT_EQ(tallies.size(), 2u);
  EXPECT_EQ(tallies[0], (std::vector<int>{6, 0})) << "the first, held, takes every number";
  EXPECT_EQ(tallies[1], (std::vector<int>{0, 6})) << "the second is refused every one";
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountActT WHERE [Number] >= '50' AND [Number] <= '55'"), QStringList{"6"});
  EXPECT_EQ(repeatedNumbers(), QStringList());
}

// A date moved into a month closed for editing, or into a year with no period, is refused
// as the account's own date check refuses it: the period's message told, nothing written,
// for the account and for its act alike.
TEST_F(RenumberingTest, ADateIntoAClosedMonthOrAYearWithoutAPeriodIsRefused) {
  run({"UPDATE Periods SET Closed = -1 WHERE [Year] = 2025 AND [Month] = 12"});
  const int december = account(1, 2026, 12);
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_EQ(redate(december, vb::Date::fromParts(2025, 12, 17)), std::nullopt);
  EXPECT_EQ(messages().value(0), QStringLiteral("На 17.12.2025 период редактирования документов закрыт!"));
  EXPECT_EQ(redate(december, vb::Date::fromParts(2019, 5, 1)), std::nullopt);
  EXPECT_TRUE(messages().value(1).startsWith(QStringLiteral("Дата 01.05.2019 выходит за  допустимые пределы")))
      << messages().join(u'|').toStdString();
  for (const vb::Date day : {vb::Date::fromParts(2025, 12, 20), vb::Date::fromParts(2019, 5, 1)}) {
    std::vector<Document> docs = loadDocuments(december);
    docs[0].date = day;
    EXPECT_EQ(saveDocuments(docs), std::nullopt);
  }
  EXPECT_EQ(messages().size(), 4u);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

// An act saved without a date keeps its number; dated later it is checked as any dated
// act: the number its year's series holds is refused naming the holder, nothing written.
TEST_F(RenumberingTest, AnUndatedActDatedLaterIsCheckedAsAnyDatedOne) {
  const int december = account(1, 2026, 12);
  run({QStringLiteral("UPDATE AccountActT SET [Date] = Null, [Number] = '3' WHERE Id = %1").arg(december)});
  const QStringList before = testsupport::wholeMainDatabase();
  std::vector<Document> docs = loadDocuments(december);
  docs[0].date = vb::Date::fromParts(2026, 12, 6);
  EXPECT_EQ(testutils::errorTextOf([&] { saveDocuments(docs); }),
            QStringLiteral("5 Номер 3 уже занят: Акт выполненных работ № 3 от 06.03.2026 (счет № 3)"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  EXPECT_EQ(repeatedNumbers(), QStringList());
}

// January's account and act, both № 1, dated into 2020, where the organisation has no
// number yet: the year's next number is their own, so nothing is asked, renumbered or
// journalled; the date is written.
TEST_F(RenumberingTest, ANewYearWhoseNextNumberIsTheOwnChangesNoNumber) {
  openMonth(2020, 6);
  const int january = account(1, 2026, 1);
  Header h = *loadHeader(january);
  h.date = vb::Date::fromParts(2020, 6, 1);
  EXPECT_EQ(accounts::accountcard::plannedRedate(h), std::nullopt);
  EXPECT_EQ(saveHeader(h), QStringLiteral("1"));
  std::vector<Document> docs = loadDocuments(january);
  docs[0].date = vb::Date::fromParts(2020, 6, 2);
  EXPECT_EQ(accounts::accountdocs::plannedRedates(docs), std::vector<accounts::accountcard::Renumbered>());
  ASSERT_TRUE(saveDocuments(docs).has_value());
  EXPECT_EQ(accountRow(january), QStringList{"1|01.06.2020"});
  EXPECT_EQ(actRow(january), QStringList{"1|02.06.2020"});
  EXPECT_EQ(journal(january), QStringList());
  EXPECT_EQ(repeatedNumbers(), QStringList());
}

}  // namespace
