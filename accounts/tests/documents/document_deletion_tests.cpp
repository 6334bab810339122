// Deleting an issue of goods, an account or a hand-over act without a window: what goes,
// what is refused and why, and that a failure at any write leaves everything as it was.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "accounts/DocumentDeletion.h"

namespace {

// There are no common rows: each test inserts just what its deletions touch, so the expected table
// contents can be read from the test itself.
class DocumentDeletionTest : public testsupport::MainDatabaseTest {
 protected:
  // Keeps the order and number of messages, so comparing the list also catches an extra or
  // repeated refusal.
  static QStringList texts(const Outcome& o) {
    QStringList out;
    for (const Refusal& m : o.messages) out << m.text;
    return out;
  }
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 10, 9, 0)};
};

TEST_F(DocumentDeletionTest, AnIssueLineGivesItsGoodsBackAndTheIssueGoesWithItsLastLine) {
  run({"INSERT INTO Tovars (Id, Name) VALUES (1, 'Тонер')",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (10, 1, 1, 5, 5, True)",
       "INSERT INTO WHOutputT (Id) VALUES (3)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_act, Id_srv) VALUES (30, 3, 10, 1, 2, 0, 0)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_act, Id_srv) VALUES (31, 3, 10, 1, 3, 0, 0)"});
  // The tables whose writes are made to fail one after another. The expectations that follow
  // describe the state after the deletion has finally gone through once.
  const QStringList tables = {"WHInput", "WHOutputT", "WHOutput", "Jrn"};
  testsupport::failEachWriteInTurn([] { DeleteIssueLine(30, 1, 2, 3); }, tables);
  EXPECT_EQ(rows("SELECT QTYout, Closed FROM WHInput"), QStringList{"3|False"});
  EXPECT_EQ(rows("SELECT Id FROM WHOutputT"), QStringList{"3"});

  // This is the last line of issue 3, so its header must go too. The single journal row expected
  // below shows that deleting the first line wrote none.
  testsupport::failEachWriteInTurn([] { DeleteIssueLine(31, 1, 3, 3); }, tables);
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutputT"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"3|1|Удаление"});
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(DocumentDeletionTest, AccountsAndActsGoOnlyInAnOpenPeriodAndAccountsOnlyWithoutDocumentsOrPayments) {
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2020, 1, 1)",
       "INSERT INTO AccountT (Id, Id_client) VALUES (7, 1)", "INSERT INTO AccountT (Id, Id_client) VALUES (8, 1)",
       "INSERT INTO AccountT (Id, Id_client) VALUES (9, 1)", "INSERT INTO AccountPay (Id_main) VALUES (8)",
       "INSERT INTO VcartT (Id) VALUES (4)"});
  // The period is judged by the date passed in, since the accounts are inserted without one. Only
  // January 2020 is closed.
  const vb::Date closed = vb::Date::fromParts(2020, 1, 15), today = vb::Date::fromParts(2026, 3, 10);
  // A null refusal means the deletion must succeed; a null journal means no entry may be written.
  struct Case {
    const char* name;
    std::function<Outcome()> deletion;
    const char16_t* refusal;  // nullptr: deleted
    const char* journal;
  } cases[] = {
      {"closed period", [&] { return DeleteAccount(7, closed); }, u"На 15.01.2020 период редактирования документов закрыт!",
       nullptr},
      {"act in a closed period", [&] { return DeleteAct(4, 15, closed); },
       u"На 15.01.2020 период редактирования документов закрыт!", nullptr},
      {"payments", [&] { return DeleteAccount(8, today); }, u"Удаление невозможно: по счету есть документы или проплаты!",
       nullptr},
      {"account", [&] { return DeleteAccount(9, today); }, nullptr, "9|5|Удаление"},
      {"act", [&] { return DeleteAct(4, 15, today); }, nullptr, "4|15|Удаление"},
  };
  // Order matters: act 4 is first refused in the closed period and must survive to be deleted by
  // the last case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that each case sees only its own journal entry.
    run({"DELETE FROM Jrn"});
    const Outcome o = c.deletion();
    EXPECT_EQ(o.done, c.refusal == nullptr);
    EXPECT_EQ(texts(o), c.refusal ? QStringList{QString::fromUtf16(c.refusal)} : QStringList());
    EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), c.journal ? QStringList{c.journal} : QStringList());
  }
  EXPECT_EQ(rows("SELECT Id FROM AccountT ORDER BY Id"), (QStringList{"7", "8"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM VcartT"), QStringList{"0"});
  EXPECT_EQ(messages(), QStringList()) << "the operations show nothing themselves";
}

TEST_F(DocumentDeletionTest, AnAccountGoesWithItsJournalEntryOrNotAtAll) {
  run({"INSERT INTO AccountT (Id, Id_client) VALUES (9, 1)"});
  // At least two writes must have been failed, the account's and the journal's; a lower count
  // would mean the rollback was not tried for both.
  const int writes = testsupport::failEachWriteInTurn([] { DeleteAccount(9, vb::Date::fromParts(2026, 3, 10)); },
                                                      {"AccountT", "Jrn"});
  EXPECT_GE(writes, 2);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"});
}

}  // namespace
