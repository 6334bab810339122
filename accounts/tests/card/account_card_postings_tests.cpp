// What the account window writes in one go, each posting failing at its first, second,
// … write: nothing of it stays until it gets through, and then all of it is there.
#include <gtest/gtest.h>

#include <functional>

#include "FailingWrites.h"
#include "JetErrors.h"
#include "MainDatabase.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountSaving.h"
#include "foundation/RowAsRead.h"
#include "testutils.h"

namespace {

class AccountCardPostingsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO Workers (Id, Name) VALUES (7, 'Петров')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Бумага', 'Товар')",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'A4', 1)", "INSERT INTO Tovars (Id, Name, Id_main) VALUES (2, 'A3', 1)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', 'АБ', 20)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum], SumP) VALUES "
         "(5, 11, 1, 7, '3', #12/01/2026#, 300, 15)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(1, 5, 1, 'Бумага', 1, 'A4', 1, 100, 100)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(2, 5, 1, 'Бумага', 2, 'A3', 1, 200, 200)",
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (1, 5, 1, #12/02/2026#, 10, 7)",
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (2, 5, 1, #12/03/2026#, 5, 7)"});
  }
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 11, 10, 0)};
};

accounts::accountcard::Position position(std::int32_t id, const QString& item, double qty, double price) {
  accounts::accountcard::Position p;
  p.id = id;
  p.groupId = 1;
  p.group = QStringLiteral("Бумага");
  p.itemId = id;
  p.item = item;
  p.qty = qty;
  p.price = price;
  p.sum = qty * price;
  return p;
}

accounts::accountcard::Payment payment(std::int32_t id, int type, int day, double sum, const QString& remark) {
  accounts::accountcard::Payment p;
  p.id = id;
  p.typeId = type;
  p.date = vb::Date::fromParts(2026, 12, day);
  p.sum = sum;
  p.remark = remark;
  return p;
}

TEST_F(AccountCardPostingsTest, EachPostingLeavesAllOrNothingWhicheverWriteFails) {
  // December's editing period is there already, as the month's first document made it: the
  // dated postings count only their own writes.
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 12, 0)"});
  const QStringList tables = {"AccountT", "Account", "AccountPay"};
  struct Case {
    const char* posting;
    std::function<void()> run;
    int writes;
    QString check;
    QStringList after;
  } cases[] = {
      {"savePositions", [] { accounts::accountcard::savePositions(5, {position(1, "A4", 2, 100), position(2, "A3", 3, 150)}); }, 3,
       "SELECT Account.Id, Tovar, QTY, Price, Account.[Sum], AccountT.[Sum] FROM Account INNER JOIN AccountT ON "
       "Account.Id_main = AccountT.Id ORDER BY Account.Id",
       {"1|A4|2|100|200|650", "2|A3|3|150|450|650"}},
      {"insertPosition", [] { accounts::accountcard::insertPosition(5, position(0, "A5", 2, 10)); }, 2,
       "SELECT (SELECT Count(*) FROM Account), [Sum] FROM AccountT WHERE Id = 5", {"3|670"}},
      {"deletePosition", [] { EXPECT_TRUE(accounts::accountcard::deletePosition(2, 5)); }, 2,
       "SELECT (SELECT Count(*) FROM Account), [Sum] FROM AccountT WHERE Id = 5", {"2|220"}},
      {"savePayments", [] { accounts::accountcard::savePayments({payment(1, 2, 4, 12.5, "аванс"), payment(2, 1, 5, 3, "")}); }, 3,
       "SELECT Id_Type, [Date], [Sum], Remark, (SELECT SumP FROM AccountT WHERE Id = 5) FROM AccountPay ORDER BY Id",
       {"2|04.12.2026|12,5|аванс|15,5", "1|05.12.2026|3|Null|15,5"}},
      {"insertPayment", [] { EXPECT_GT(accounts::accountcard::insertPayment(5, payment(0, 1, 6, 20, "")), 0); }, 2,
       "SELECT (SELECT Count(*) FROM AccountPay), SumP FROM AccountT WHERE Id = 5", {"3|35,5"}},
      {"deletePayment", [] { accounts::accountcard::deletePayment(1, 5); }, 2,
       "SELECT (SELECT Count(*) FROM AccountPay), SumP FROM AccountT WHERE Id = 5", {"2|23"}},
      {"storeNewAccount",
       [] {
         accounts::accountcard::Header h;
         h.date = vb::Date::fromParts(2026, 12, 11);
         h.workerId = 7;
         h.clientId = 1;
         h.organId = 11;
         h.remark = QStringLiteral("новый");
         accounts::accountcard::storeNewAccount(h);
         EXPECT_EQ(h.number, QStringLiteral("4"));
       },
       1, "SELECT [Number], Id_organ, Remark FROM AccountT WHERE Id <> 5", {"4|11|новый"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posting);
    EXPECT_EQ(testsupport::failEachWriteInTurn(c.run, tables), c.writes);
    EXPECT_EQ(rows(c.check), c.after);
  }
}

// The window's saving of the header's remark with the page's edited rows (a position's
// quantity, a payment's remark), all read before another workstation priced the position
// anew, deleted the payment or renumbered the account: 3197 (3167), and nothing of it
// written, the header's remark neither, nor the rows when the header was the one refused.
// Read as stored, all goes in, the total with it.
TEST_F(AccountCardPostingsTest, TheHeaderAndThePagesRowsAreWrittenTogetherOrNotAtAll) {
  using accounts::accountsaving::Edits;
  const auto asRead = [](const QString& table, std::int32_t id, const std::vector<FieldRead>& fields) {
    QStringList names;
    for (const FieldRead& f : fields) names << f.name;
    return StoredFields(table, id, names);
  };
  const struct {
    const char* what;
    const char* other;  // on another workstation, after this one read the account
    bool positions;     // the position's quantity edited, else the payment's remark
    int error;
  } cases[] = {
      {"a position priced anew", "UPDATE Account SET Price = 120, [Sum] = 120 WHERE Id = 1", true, dao::err::WriteConflict},
      {"a payment deleted", "DELETE FROM AccountPay WHERE Id = 1", false, dao::err::RecordDeleted},
      {"the account renumbered", "UPDATE AccountT SET [Number] = '9' WHERE Id = 5", true, dao::err::WriteConflict},
      {"as read", nullptr, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Edits edits;
    edits.header = accounts::accountcard::loadHeader(5);
    ASSERT_TRUE(edits.header);
    edits.header->remark = QString::fromUtf8(c.what);
    if (c.positions) {
      edits.positions = {position(1, "A4", 2, 100)};
      edits.positions[0].asRead = asRead("Account", 1, accounts::accountcard::positionFieldsAsRead());
    } else {
      edits.payments = {payment(1, 1, 2, 10, "аванс")};
      edits.payments[0].asRead = asRead("AccountPay", 1, accounts::accountcard::paymentFieldsAsRead());
    }
    if (c.other) {
      ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    }
    const QStringList before = testsupport::wholeMainDatabase();
    EXPECT_EQ(testutils::errorOf([&] { accounts::accountsaving::saveAccount(5, edits); }), c.error);
    if (c.error != 0) {
      EXPECT_EQ(testsupport::wholeMainDatabase(), before);
      continue;
    }
    EXPECT_EQ(rows("SELECT Remark, [Sum] FROM AccountT WHERE Id = 5"), QStringList{"as read|400"});
    EXPECT_EQ(rows("SELECT QTY, Price, [Sum] FROM Account WHERE Id = 1"), QStringList{"2|100|200"});
  }
}

TEST_F(AccountCardPostingsTest, TheStoredTotalsAreWhatTheStoredRowsGive) {
  // The window shows 2400 for a quantity typed and not saved yet when its header is
  // written, and the paid and documents totals it read before another workstation added
  // a payment: the header's fields go in, the totals stay with the rows as stored.
  run({"UPDATE AccountT SET SumA = 77 WHERE Id = 5",
       "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (3, 5, 1, #12/04/2026#, 20.004, 7)"});
  accounts::accountcard::Header h = *accounts::accountcard::loadHeader(5);
  h.sum = 2400;
  h.sumA = 999;
  h.sumP = 15;
  h.remark = QStringLiteral("к оплате");
  accounts::accountcard::saveHeader(h);
  EXPECT_EQ(rows("SELECT [Sum], SumA, SumP, Remark FROM AccountT WHERE Id = 5"), QStringList{"300|0|35|к оплате"});
  // Sum is not a total the other pages keep.
  EXPECT_EQ(testutils::errorOf([] { accounts::accountcard::recountTotal(5, QStringLiteral("Sum")); }), 3265);
}

TEST_F(AccountCardPostingsTest, APositionPutIntoADocumentMeanwhileIsNotDeleted) {
  // The grid showed nothing issued; another workstation has made a document of it since.
  run({"UPDATE Account SET QTYout = 1 WHERE Id = 2"});
  EXPECT_FALSE(accounts::accountcard::deletePosition(2, 5));
  EXPECT_EQ(rows("SELECT (SELECT Count(*) FROM Account), [Sum] FROM AccountT WHERE Id = 5"), QStringList{"2|300"});
}

}  // namespace
