// Billing a cartridge work without a window: the account with its line, its act, the
// act's line and the work bound to it, all or nothing; adding a second work to the
// client's newest account; a client without accounts refused.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "accounts/AccPos.h"
#include "accounts/DocumentsFromWorks.h"
#include "foundation/Settings.h"

namespace {

const QStringList kAccountTables = {"AccountT", "Account", "AccountActT", "AccountAct", "AccountWork", "CartCardsTable",
                                    "TovarsSpecType", "Jrn"};

class DocumentsFromWorksTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (2, 'Петров', 1)",
         "INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'Q2612A', 1)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (1, 1, 1, False)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (101, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Price, PriceVK) VALUES (1, 1, 101, 1, 120.5, 100)",
         // Two works of card 1 by the refill спецификация, not billed.
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client) VALUES (1, 1, 0, 1, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client) VALUES (2, 1, 0, 1, 1)"});
    SetPar(71, QStringLiteral("1"));
    AccPos = AccPosRecord();
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30)};
};

TEST_F(DocumentsFromWorksTest, AWorkBilledInANewAccountComesWithItsLineItsActAndItsActLineOrNotAtAll) {
  const int writes = testsupport::failEachWriteInTurn(
      [] { BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, 1, 0); }, kAccountTables);
  EXPECT_GE(writes, 6);
  EXPECT_EQ(rows("SELECT [Number], [Date], Id_client, Id_organ, Remark, [Sum], SumA FROM AccountT"),
            QStringList{"1|10.03.2025|1|1|Автосоздание из карты картриджа |120,5|120,5"});
  EXPECT_EQ(rows("SELECT Id_groupe, Groupe, Tovar, Unit, QTY, Price, [Sum] FROM Account"),
            QStringList{"-1|Картриджи|Q2612A|шт|1|120,5|120,5"});
  EXPECT_EQ(rows("SELECT TypeDoc, [Number], [Sum] FROM AccountActT"), QStringList{"6|1|120,5"});
  EXPECT_EQ(rows("SELECT Id_account, QTY, Price FROM AccountAct"), QStringList{"1|1|120,5"});
  EXPECT_EQ(rows("SELECT Id_actT, LastDate FROM CartCardsTable WHERE Id = 1"), QStringList{"1|10.03.2025 14:30:00"});
  EXPECT_EQ(AccPos.AccountT, 1);
  EXPECT_EQ(AccPos.Act, 1);
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(DocumentsFromWorksTest, ASecondWorkGoesIntoTheClientsNewestAccountAndAClientWithoutAccountsIsRefused) {
  const Outcome refused = AddWorkToNewestAccount(BilledWork::Cartridge, 1, 1, 2);
  EXPECT_FALSE(refused.done);
  ASSERT_EQ(refused.messages.size(), 1u);
  EXPECT_EQ(refused.messages[0].text, QStringLiteral("У клиента нет счетов!"));
  EXPECT_EQ(rows("SELECT Count(*) FROM Account"), QStringList{"0"});

  ASSERT_TRUE(BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, 1, 0).done);
  testsupport::failEachWriteInTurn([] { AddWorkToNewestAccount(BilledWork::Cartridge, 1, 1, 2); }, kAccountTables);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT QTY, QTYout, [Sum] FROM Account"), QStringList{"2|2|241"});
  EXPECT_EQ(rows("SELECT QTY, [Sum] FROM AccountAct"), QStringList{"2|241"});
  EXPECT_EQ(rows("SELECT [Sum], SumA FROM AccountT"), QStringList{"241|241"});
  EXPECT_EQ(rows("SELECT Id_actT FROM CartCardsTable ORDER BY Id"), (QStringList{"1", "1"}));
}

}  // namespace
