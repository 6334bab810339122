// Billing a cartridge work without a window: the account with its line, its act, the
// act's line and the work bound to it, all or nothing; adding a second work to the
// client's newest account; a client without accounts refused; a work billed already
// refused wherever it is billed again, by this workstation or by two at once; the
// organisation a workstation that never chose its own bills in.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "accounts/AccPos.h"
#include "accounts/DocumentsFromWorks.h"
#include "accounts/WorkPickers.h"
#include "foundation/Globals.h"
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
  Billed billed;
  const int writes = testsupport::failEachWriteInTurn(
      [&] { billed = BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, 1, 0); }, kAccountTables);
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
  // The caller learns them from the result.
  EXPECT_EQ(billed.value.account, 1);
  EXPECT_EQ(billed.value.document, 1);
  EXPECT_EQ(billed.value.line, 1);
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

// Billed once, a work is refused by every posting that would bill it again, and nothing
// of the second billing is written.
TEST_F(DocumentsFromWorksTest, AWorkBilledAlreadyIsRefusedWhereverItIsBilledAgain) {
  run({"UPDATE CartCards SET BarCode = '4810000000017' WHERE ID = 1"});
  ASSERT_TRUE(BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, 1, 0).done);
  const QString billed = QStringLiteral("Картридж уже включен в документ: 4810000000017");
  struct Case {
    const char* what;
    std::function<Refusal()> bill;
    QString refusal;
  };
  const auto refusalOf = [](const Outcome& o) { return o.done || o.messages.empty() ? Refusal{} : o.messages.back(); };
  const Case cases[] = {
      {"in a new account", [&] { return refusalOf(BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, 1, 0)); }, billed},
      {"into the newest account", [&] { return refusalOf(AddWorkToNewestAccount(BilledWork::Cartridge, 1, 1, 1)); }, billed},
      {"picked by hand", [] { return BindCartWork(1, 1); }, billed},
      {"twice in one list", [&] {
         const Outcome o = InOneTransaction([] {
           return BillWorks(1, QString(), 0, {{BilledWork::Cartridge, 1, 2, 0}, {BilledWork::Cartridge, 1, 2, 0}}) != 0;
         });
         return refusalOf(o);
       },
       billed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList before = testsupport::wholeMainDatabase();
    const Refusal r = c.bill();
    EXPECT_EQ(r.text, c.refusal);
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  }
}

// Two workstations bill the same works at the same moment, each work in a new account:
// every work ends in one account, bound to that account's act line; the other
// workstation is refused and writes nothing of it.
TEST_F(DocumentsFromWorksTest, TwoWorkstationsBillingTheSameWorksBillEachOnce) {
  constexpr int kWorks = 20;
  for (int w = 3; w < 3 + kWorks; ++w)
    run({QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client) VALUES (%1, 1, 0, 1, 1)").arg(w)});
  const QString path = MainDb.Name();
  MainDb.Close();
  // Each workstation's works billed, and refused as billed already.
  const auto tallies = testutils::inProcesses(2, [&](int) {
    std::vector<int> tally{0, 0};
    MainDb = dao::OpenDatabase(path);
    for (int w = 3; w < 3 + kWorks; ++w) {
      const Outcome o = BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, w, 0);
      if (o.done) ++tally[0];
      else if (!o.messages.empty() && o.messages.back().text.startsWith(QStringLiteral("Картридж уже включен"))) ++tally[1];
    }
    return tally;
  });
  int billed = 0, refused = 0;
  for (const std::vector<int>& tally : tallies) {
    ASSERT_EQ(tally.size(), 2u);
    billed += tally[0];
    refused += tally[1];
  }
  MainDb = dao::OpenDatabase(path);
  EXPECT_EQ(billed, kWorks);
  EXPECT_EQ(refused, kWorks);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{QString::number(kWorks)});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountAct"), QStringList{QString::number(kWorks)});
  // Each work bound to the line of its own account, and every account bills one work.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable LEFT JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id "
                 "WHERE CartCardsTable.Id >= 3 AND AccountAct.Id Is Null"),
            QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountAct WHERE Id NOT IN (SELECT Id_actT FROM CartCardsTable)"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT WHERE Id NOT IN (SELECT Id_main FROM Account)"), QStringList{"0"});
}

// A workstation whose own organisation was never chosen bills in the name of the only
// organisation there is; with several to choose from, or none with a name, it is refused
// and writes nothing: an account outside every organisation's series would share its
// number with one of the organisation it is later given.
TEST_F(DocumentsFromWorksTest, AWorkstationWithoutItsOwnOrganisationBillsInTheOnlyOneOrNotAtAll) {
  const struct {
    const char* what;
    QStringList organisations;  // Id and Name
    const char* organ;          // the account's, "" for none written
  } cases[] = {
      {"one organisation", {"4, 'Картридж-Сервис'"}, "4"},
      {"one with a name", {"4, 'Картридж-Сервис'", "5, ''"}, "4"},
      {"two to choose from", {"4, 'Картридж-Сервис'", "5, 'Второе лицо'"}, ""},
      {"none with a name", {"5, ''"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM AccountAct", "DELETE FROM AccountActT", "DELETE FROM Account", "DELETE FROM AccountT",
         "DELETE FROM AccountOrg", "UPDATE CartCardsTable SET Id_actT = 0"});
    for (const QString& o : c.organisations) run({"INSERT INTO AccountOrg (Id, Name) VALUES (" + o + ")"});
    SetPar(71, QStringLiteral("0"));
    const Billed billed = BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, 1, 0);
    if (*c.organ) {
      EXPECT_TRUE(billed.done);
      EXPECT_EQ(rows("SELECT Id_organ, [Number] FROM AccountT"), QStringList{QString::fromLatin1(c.organ) + "|1"});
      EXPECT_EQ(ReadPar(71, vb::Variant(0)), QString::fromLatin1(c.organ)) << "it became the workstation's own";
    } else {
      EXPECT_FALSE(billed.done);
      ASSERT_FALSE(billed.messages.empty());
      EXPECT_EQ(billed.messages.back().text, QStringLiteral("Выберите организацию выставителя счета!"));
      EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"});
      EXPECT_EQ(rows("SELECT Id_actT FROM CartCardsTable WHERE Id = 1"), QStringList{"0"});
    }
  }
}

// An account made before its workstation had an organisation takes no further work until
// it is given one.
TEST_F(DocumentsFromWorksTest, AnAccountWithoutOrganisationTakesNoWork) {
  run({"INSERT INTO AccountT (Id, Id_client, Id_organ, [Number], [Date]) VALUES (7, 1, 0, '2', #03/01/2025#)"});
  const QStringList before = testsupport::wholeMainDatabase();
  const Billed billed = AddWorkToNewestAccount(BilledWork::Cartridge, 1, 1, 1);
  EXPECT_FALSE(billed.done);
  ASSERT_FALSE(billed.messages.empty());
  EXPECT_EQ(billed.messages.back().text, QStringLiteral("В последнем счете клиента не выбрана организация выставителя счета!"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

// The first workstation, whose organisation is chosen, and a second one on the same main
// database that never chose one bill works at the same moment: every account and every
// act belongs to the one organisation, and no two share a number.
TEST_F(DocumentsFromWorksTest, TwoWorkstationsOneWithoutItsOwnOrganisationNeverShareANumber) {
  constexpr int kEach = 15;
  run({"DELETE FROM AccountOrg", "INSERT INTO AccountOrg (Id, Name) VALUES (1, 'Картридж-Сервис')"});
  for (int w = 3; w < 3 + 2 * kEach; ++w)
    run({QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client) VALUES (%1, 1, 0, 1, 1)").arg(w)});
  QTemporaryDir secondWorkstation;
  const QString path = MainDb.Name();
  const QString settings = SettingsFilePath();
  MainDb.Close();
  SettingsDb.Close();
  const auto tallies = testutils::inProcesses(2, [&](int i) {
    if (i == 0) {
      SettingsDb = dao::OpenDatabase(settings, true);
    } else {
      // Its own program folder, with a settings file just made: no organisation in it.
      setProgramFolder(secondWorkstation.path());
      CreateParFile(QStringLiteral("mdb"));
    }
    MainDb = dao::OpenDatabase(path);
    int billed = 0;
    for (int w = 3 + i * kEach; w < 3 + (i + 1) * kEach; ++w)
      if (BillWorkInNewAccount(BilledWork::Cartridge, 1, 1, w, 0).done) ++billed;
    return std::vector<int>{billed, vb::Variant(ReadPar(71, vb::Variant(0))).toLong()};
  });
  SettingsDb = dao::OpenDatabase(settings, true);
  MainDb = dao::OpenDatabase(path);
  for (const std::vector<int>& tally : tallies) EXPECT_EQ(tally, (std::vector<int>{kEach, 1}));
  QStringList expected;
  for (int n = 1; n <= 2 * kEach; ++n) expected << QStringLiteral("1|%1").arg(n);
  const auto numbered = [](const char* sql) {
    QStringList got = rows(QString::fromLatin1(sql));
    std::sort(got.begin(), got.end(), [](const QString& a, const QString& b) {
      return a.section(u'|', 1).toInt() < b.section(u'|', 1).toInt();
    });
    return got;
  };
  EXPECT_EQ(numbered("SELECT Id_organ, [Number] FROM AccountT"), expected);
  EXPECT_EQ(numbered("SELECT AccountT.Id_organ, AccountActT.[Number] FROM AccountActT INNER JOIN AccountT ON "
                     "AccountActT.Id_main = AccountT.Id"),
            expected);
}

}  // namespace
