// An account moved to the centre's other organisation, on several years of accounts:
// numbered in the series of its own year, never over a number that year has given;
// refused in a closed period; and not written from a window that read the account before
// another workstation moved it.
#include <gtest/gtest.h>

#include "JetErrors.h"
#include "accounts/AccountCard.h"
#include "foundation/Settings.h"
#include "testutils.h"
#include "years_fixture.h"

namespace {

using accounts::accountcard::Header;
using accounts::accountcard::loadHeader;
using accounts::accountcard::saveHeader;

class AccountMovesTest : public testsupport::YearsOfAccountsTest {
 protected:
  // The account given another organisation, as the window writes its header.
  static std::optional<QString> moveAccount(int id, int organ) {
    Header h = *loadHeader(id);
    h.organId = organ;
    return saveHeader(h);
  }
  static QString numbers(int id) {
    return rows("SELECT AccountT.Id_organ, AccountT.[Number], AccountActT.[Number] FROM AccountT INNER JOIN AccountActT ON "
                "AccountActT.Id_main = AccountT.Id WHERE AccountT.Id = ?",
                {id})
        .join(u'/');
  }
};

// Accounts 3 and 10 of 2021 go over to the second organisation: each takes the next
// number of that organisation's 2021 series, its act the next of the 2021 documents';
// an act dated in the next year than its account takes the next of that year's. No
// organisation and year gives a number twice.
TEST_F(AccountMovesTest, AnAccountOfAnEarlierYearTakesTheNextNumbersOfItsOwnYear) {
  for (auto [year, month] : {std::pair{2021, 3}, {2021, 10}, {2025, 12}, {2026, 1}}) openMonth(year, month);
  const int december = account(1, 2025, 12);
  run({QStringLiteral("UPDATE AccountActT SET [Date] = #01/06/2026# WHERE Id = %1").arg(december),
       QStringLiteral("UPDATE AccountActT SET [Number] = '40' WHERE Id = %1").arg(account(2, 2026, 5))});
  for (int id : {account(1, 2021, 3), account(1, 2021, 10), december}) EXPECT_TRUE(moveAccount(id, 2).has_value()) << id;
  EXPECT_EQ(numbers(account(1, 2021, 3)), QStringLiteral("2|13|13"));
  EXPECT_EQ(numbers(account(1, 2021, 10)), QStringLiteral("2|14|14"));
  EXPECT_EQ(numbers(december), QStringLiteral("2|13|41"));
  EXPECT_EQ(repeatedNumbers(), QStringList());
  // Each number changed is in the event journal, on its document.
  EXPECT_EQ(rows("SELECT DocType, TextG FROM Jrn WHERE DocId = ? ORDER BY DocType", {account(1, 2021, 3)}),
            (QStringList{"5|Смена организации: № 3 → № 13", "6|Смена организации: № 3 → № 13"}));
}

// Outside the editable period an account keeps its organisation and numbers, as its
// positions are kept: the period's message is told and nothing is written.
TEST_F(AccountMovesTest, AnAccountOutsideTheEditablePeriodIsNotMoved) {
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_FALSE(moveAccount(account(1, 2021, 3), 2).has_value());
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Дата 01.03.2021 выходит за  допустимые пределы для редактирования!")))
      << messages()[0].toStdString();
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  // Its act of a closed month likewise, although the account's own month is open.
  openMonth(2021, 3);
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2021, 4, -1)",
       QStringLiteral("UPDATE AccountActT SET [Date] = #04/02/2021# WHERE Id = %1").arg(account(1, 2021, 3))});
  const QStringList opened = testsupport::wholeMainDatabase();
  EXPECT_FALSE(moveAccount(account(1, 2021, 3), 2).has_value());
  EXPECT_EQ(messages().last(), QStringLiteral("На 02.04.2021 период редактирования документов закрыт!"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), opened);
}

// Workstation 2 read the account before workstation 1 moved it to the second
// organisation: its header, a remark alone or the account moved back, is refused as a
// stale edit (3197) and writes nothing; read again, it is written.
TEST_F(AccountMovesTest, AHeaderReadBeforeAnotherWorkstationMovedTheAccountWritesNothing) {
  const int id = account(1, 2026, 12);
  Header stale = *loadHeader(id);
  onAnotherWorkstation([id] { moveAccount(id, 2); });
  ASSERT_EQ(numbers(id), QStringLiteral("2|13|13"));
  const QStringList moved = testsupport::wholeMainDatabase();
  stale.remark = QStringLiteral("только примечание");
  EXPECT_EQ(testutils::errorOf([&] { saveHeader(stale); }), dao::err::WriteConflict);
  stale.organId = 1;
  EXPECT_EQ(testutils::errorOf([&] { saveHeader(stale); }), dao::err::WriteConflict);
  EXPECT_EQ(testsupport::wholeMainDatabase(), moved);
  Header fresh = *loadHeader(id);
  fresh.remark = QStringLiteral("только примечание");
  EXPECT_EQ(saveHeader(fresh), QStringLiteral("13"));
  EXPECT_EQ(rows("SELECT Id_organ, [Number], Remark FROM AccountT WHERE Id = ?", {id}),
            QStringList{"2|13|только примечание"});
}

// The worker was asked about the numbers a move back gives; meanwhile another
// workstation makes an account of the organisation this year and takes the first of
// them. The move is refused as a stale edit (3197), nothing written; asked again, the
// worker is told the next numbers, and they are written.
TEST_F(AccountMovesTest, AMoveIsMadeOnlyWithTheNumbersTheWorkerAgreedTo) {
  const int id = account(1, 2026, 12);
  moveAccount(id, 2);
  Header h = *loadHeader(id);
  h.organId = 1;
  const accounts::accountcard::Move asked = accounts::accountcard::plannedMove(id, 1, h.date);
  ASSERT_EQ(asked.numbers.size(), 2u);
  EXPECT_EQ(QStringList({asked.organName, asked.numbers[0].oldNumber, asked.numbers[0].newNumber, asked.numbers[1].kind,
                         asked.numbers[1].oldNumber, asked.numbers[1].newNumber}),
            QStringList({"Картридж-Сервис", "13", "12", "Акт выполненных работ", "13", "12"}));
  onAnotherWorkstation([] { newAccount(1); });
  const QStringList taken = testsupport::wholeMainDatabase();
  EXPECT_EQ(testutils::errorOf([&] { saveHeader(h, asked); }), dao::err::WriteConflict);
  EXPECT_EQ(testsupport::wholeMainDatabase(), taken);
  const accounts::accountcard::Move again = accounts::accountcard::plannedMove(id, 1, h.date);
  EXPECT_EQ(again.numbers[0].newNumber, QStringLiteral("13"));
  EXPECT_EQ(saveHeader(h, again), QStringLiteral("13"));
  EXPECT_EQ(numbers(id), QStringLiteral("1|13|12"));
  EXPECT_EQ(repeatedNumbers(), QStringList());
}

}  // namespace
