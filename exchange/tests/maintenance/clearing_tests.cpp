// The clearing of the database: the archive copy first, all or nothing, the default
// records, and no password built in or shown.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Clock.h"
#include "Dialogs.h"
#include "FailingWrites.h"
#include "MainDatabase.h"
#include "Transaction.h"
#include "exchange/DatabaseClearing.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"

namespace {

// Runs the clearing against a main database filled with rows that point at one another, then reads
// the tables back with SQL to see what went, what was reset and what was created. The fixture
// signs in worker 1 and inserts the rows before each test; the parameterised tests repeat their
// checks at both depths, mode 1 and mode 2. Most tests go through ClearDatabase, which asks,
// archives and reports, while two call ClearMainDatabase directly to reach the deletion without
// dialogs. Answers are queued on the shared dialogs object before the call that will ask for them,
// and the messages shown are read from it afterwards.
class ClearingTest : public testsupport::MainDatabaseTest {
 protected:
  ClearingTest() {
    // The installed administrator clears.
    setCurrentWorkerSource([] { return QStringLiteral("1"); }, [] { return QStringLiteral("Администратор"); });
    // The values are chosen so that a reset shows: the price 12.5, stock 3, delivery time 7 and
    // card count 4 are all non-zero and must read 0 after mode 1. Specification 1 has a content
    // line and specification 2 has none, which decides whether mode 1 keeps them. The two CartPar
    // rows serve different checks: Doc 3 must be rewritten, Doc 25 must disappear.
    run({"INSERT INTO WH (Name) VALUES ('Основной')",
         "INSERT INTO ClientsGroupe (Name) VALUES ('Организации')",
         "INSERT INTO Clients (Name, Id_main) VALUES ('Иванов', 1)",
         "INSERT INTO Workers (Name, StatusId, Password, WH) VALUES ('Петров', 2, 'x', 1)",
         "INSERT INTO Tovars (Id, Name, LastPrice, MinZap, TimeDeliv) VALUES (5, 'Тонер', 12.5, 3, 7)",
         "INSERT INTO CartModels (Id, Name, TotalCards) VALUES (3, 'CE285A', 4)",
         "INSERT INTO TovarsSpec (Id, Id_main, Remark) VALUES (1, 3, 'с линиями')",
         "INSERT INTO TovarsSpec (Id, Id_main, Remark) VALUES (2, 3, 'пустая')",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Remark) VALUES (1, 5, 1, 'строка')",
         "INSERT INTO CartNorm (Name) VALUES ('Норма')",
         "INSERT INTO Periods (Year, Month, Closed) VALUES (2026, 1, 1)",
         "INSERT INTO WHInputT (Id, Date, WH) VALUES (1, #01/10/2026#, 1)",
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price) VALUES (1, 5, 10, 0, 12.5)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (1, 'TST000010', 3, 1)",
         "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #01/11/2026#)",
         "INSERT INTO WorkOutput (Id_main, Id_Tovar, Type, QTY, Price, Sum) VALUES (1, 5, 2, 1, 30, 30)",
         "INSERT INTO AppCards (Serial) VALUES ('SN-1')",
         "INSERT INTO AppRepair (Cart) VALUES (1)",
         "INSERT INTO CartPar (Doc, Proc) VALUES (3, 'ABC000100')",
         "INSERT INTO CartPar (Doc, Proc) VALUES (25, 'сетевая')"});
    // 95 and 94 stand on either side of the boundary between settings that are cleared and
    // settings that stay, so moving it by one fails a check.
    SetPar(95, QStringLiteral("локальная"));
    SetPar(94, QStringLiteral("остается"));
  }
  // The worker source is set outside the fixture object and would carry over into the next test if
  // it were not reset here.
  ~ClearingTest() override { setCurrentWorkerSource(nullptr, nullptr); }

  // Gives one string per table, its name followed by its rows, so a failed comparison shows which
  // table differs. SELECT * makes a change in any column count.
  QStringList tables(const QStringList& names) {
    QStringList out;
    for (const QString& t : names) out << t + QStringLiteral(":") + rows(QStringLiteral("SELECT * FROM ") + t).join(u';');
    return out;
  }
  // Looks for a finished copy, a folder named arh1_ and something more. The name arh1.new does not
  // match, and a missing backup folder gives an empty list, hence false.
  bool archived() const {
    return !QDir(folder.filePath(QStringLiteral("backup"))).entryList({QStringLiteral("arh1_*")}, QDir::Dirs).isEmpty();
  }
};

TEST_F(ClearingTest, NoLeavesEverythingButTheJournalLine) {
  const QStringList before = testsupport::wholeMainDatabase();
  dialogs.answer(vb::vbNo);
  EXPECT_FALSE(ClearDatabase(2, true));
  QStringList after = testsupport::wholeMainDatabase();
  // Takes out one match for each earlier row, so equal rows are counted singly and what remains
  // was added or altered by the call.
  for (const QString& row : before) after.removeOne(row);
  ASSERT_EQ(after.size(), 1);
  EXPECT_TRUE(after[0].contains(QStringLiteral("Очистка базы.Режим - 2"))) << after[0].toStdString();
  EXPECT_FALSE(archived());
}

// What one depth must leave. Rows are written as the rows helper gives them, fields joined by a
// bar, and an empty list means the table must hold no rows.
struct Depth {
  std::int16_t mode;
  QStringList goods;  // Tovars: Id, Name, LastPrice, MinZap, TimeDeliv after the clearing
  QStringList specs;  // TovarsSpec: Id, Remark
  QStringList lines;  // TovarSpecContent: Id_main, Remark
};

class ClearingDepthTest : public ClearingTest, public ::testing::WithParamInterface<Depth> {};

TEST_P(ClearingDepthTest, LeavesTheDefaultRecordsAfterAnArchiveCopy) {
  const Depth& d = GetParam();
  // Yes answers the question and OK closes the closing message, which is why two messages are
  // expected below.
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  ASSERT_TRUE(ClearDatabase(d.mode, true));
  EXPECT_TRUE(archived()) << "the copy comes first, whatever the depth";
  ASSERT_EQ(messages().size(), 2);
  EXPECT_EQ(messages()[1], QStringLiteral("Удаление завершено"));

  EXPECT_EQ(rows("SELECT Name FROM WH"), QStringList{"Заправки"});
  // The new warehouse's Id is read back, not assumed, and both new workers must point to it.
  const QString wh = rows("SELECT Id FROM WH").value(0);
  EXPECT_EQ(rows("SELECT Name, StatusId, WH FROM Workers ORDER BY StatusId"),
            (QStringList{"Администратор|1|" + wh, "Работник|2|" + wh}))
      << "no name shows a password";
  // The administrator logs in with the password of the worker who cleared; the worker
  // has none and is not offered at login.
  const QStringList passwords = rows("SELECT Password FROM Workers ORDER BY StatusId");
  // The password is checked by verifying it against the stored hash, and that it is a hash at all
  // is checked separately.
  EXPECT_TRUE(IsPasswordHash(passwords.value(0)));
  EXPECT_TRUE(VerifyPassword(passwords.value(0), testsupport::kAdministratorPassword));
  // The rows helper writes a database Null as this word, so the worker's password is absent, not
  // an empty text.
  EXPECT_EQ(passwords.value(1), QStringLiteral("Null"));
  // Len of a Null is Null, which fails the condition, so the worker without a password drops out
  // of this list.
  EXPECT_EQ(rows("SELECT Workers.Name From Workers WHERE ((Workers.StatusId)<>3) AND (Len(Workers.Password)>0)"),
            QStringList{"Администратор"});

  // The inner join returns the client only if its Id_main matches the new group, so the link is
  // checked along with the names.
  EXPECT_EQ(rows("SELECT ClientsGroupe.Name, Clients.Name FROM Clients INNER JOIN ClientsGroupe ON "
                 "Clients.Id_main = ClientsGroupe.Id"),
            QStringList{"Клиенты|Клиент"});
  // The join above would not show an old group left without clients; the count does.
  EXPECT_EQ(rows("SELECT Count(*) FROM ClientsGroupe"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT IdBarCode FROM Organization"), QStringList{"TST"});
  // The fixture's ABC000100 gives way to number 1 with the organization's own prefix, the TST read
  // just above.
  EXPECT_EQ(rows("SELECT Doc, Proc FROM CartPar WHERE Doc IN (3, 4) ORDER BY Doc"),
            (QStringList{"3|TST000001", "4|Место для контакта"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM CartPar WHERE Doc > 17"), QStringList{"0"});
  // The default comes back only when the setting is missing; had it survived, the fixture's text
  // would be returned.
  EXPECT_EQ(ReadPar(95, vb::Variant(QStringLiteral("нет"))), QStringLiteral("нет")) << "local settings above 94 go";
  EXPECT_EQ(ReadPar(94, vb::Variant()), QStringLiteral("остается"));

  // The cards go with their works and what was recorded on them, the apparatus with
  // their repairs.
  for (const char* table : {"CartNorm", "Periods", "WHInput", "WHInputT", "CartCards", "CartCardsTable", "WorkOutput",
                            "AppCards", "AppRepair", "Jrn"})
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(table)), QStringList{"0"}) << table;
  EXPECT_EQ(rows("SELECT Id, Name, LastPrice, MinZap, TimeDeliv FROM Tovars"), d.goods);
  EXPECT_EQ(rows("SELECT Id, Remark FROM TovarsSpec"), d.specs);
  EXPECT_EQ(rows("SELECT Id_main, Remark FROM TovarSpecContent"), d.lines);
  // The fixture's 4 cards become 0 where the model stays, and mode 2 leaves no model to count.
  EXPECT_EQ(rows("SELECT TotalCards FROM CartModels"), d.mode == 1 ? QStringList{"0"} : QStringList{});
}

// The worker who cleared is gone with the workers: the worker's command is followed by
// the login and the main window read afresh; the import's silent clearing only shows the
// cartridge journal again.
TEST_P(ClearingDepthTest, TheWorkersCommandAsksForTheLoginAgain) {
  QStringList ran;
  for (const char* job : {"frmStartN.loginAfterClearing", "frmStartN.vmMain_MenuItemClick"}) {
    const QString name = QString::fromLatin1(job);
    // The job keeps a reference to the local list, so it must be unregistered before the test
    // returns. The checks here are EXPECT, which carries on after a failure; an ASSERT would leave
    // early and skip the unregistering.
    Jobs::registerJob(name, [&ran, name](const JobArgs&) {
      ran << name;
      return vb::Variant();
    });
  }
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  EXPECT_TRUE(ClearDatabase(GetParam().mode, true));
  EXPECT_EQ(ran, QStringList{"frmStartN.loginAfterClearing"});
  ran.clear();
  // The new administrator clears again, for the import.
  const QString administrator = rows("SELECT Id FROM Workers WHERE StatusId = 1").value(0);
  // The first clearing replaced the workers, so the second must run as the administrator it
  // created, under the Id just read.
  setCurrentWorkerSource([administrator] { return administrator; }, [] { return QStringLiteral("Администратор"); });
  EXPECT_TRUE(ClearDatabase(GetParam().mode, false));
  EXPECT_EQ(ran, QStringList{"frmStartN.vmMain_MenuItemClick"});
  Jobs::unregisterJob(QStringLiteral("frmStartN.loginAfterClearing"));
  Jobs::unregisterJob(QStringLiteral("frmStartN.vmMain_MenuItemClick"));
}

// No answer is queued, and none may be needed: the import runs this without anyone to ask.
TEST_P(ClearingDepthTest, SilentlyForTheImport) {
  ASSERT_TRUE(ClearDatabase(GetParam().mode, false));
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_EQ(rows("SELECT Name FROM Clients"), QStringList{"Клиент"});
}

TEST_P(ClearingDepthTest, AFailedWriteChangesNothing) {
  const std::int16_t mode = GetParam().mode;
  // Calls the deletion itself, below the question and the archive copy, so the writes being failed
  // are those of the clearing.
  const int writes = testsupport::failEachWriteInTurn(
      [mode] { ClearMainDatabase(mode, 1); },
      {"WH", "Workers", "Clients", "ClientsGroupe", "Tovars", "TovarsSpec", "TovarSpecContent", "CartModels", "CartPar",
       "Organization", "WHInput", "WHInputT", "CartCards", "CartCardsTable", "WorkOutput", "AppRepair", "Periods",
       "CartNorm"});
  // Guards against an empty pass: with few or no writes to fail, the sweep would prove little.
  EXPECT_GT(writes, 10);
}

// What stays names no row that went: the apparatus models count no card, the clients'
// own discount scales go with the clients (the common one stays with the references),
// a recommendation names no specification type gone, and the older program's models
// name no model gone.
TEST_P(ClearingDepthTest, LeavesNothingThatNamesAClearedRow) {
  const std::int16_t mode = GetParam().mode;
  // These rows lean on the fixture's: the 500 scale on client 1, the replacement row on model 3,
  // the recommendation on type 7 added here.
  run({"INSERT INTO AppTypes (Id, Name, TotalCards) VALUES (1, 'Принтер', 2)",
       "INSERT INTO AppModels (Id, Name, Type, TotalCards) VALUES (1, 'LJ 1020', 1, 2)",
       "INSERT INTO Discount (Sum, [Percent], Client) VALUES (1000, 3, 0)",
       "INSERT INTO Discount (Sum, [Percent], Client) VALUES (500, 5, 1)",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (7, 'Заправка')",
       "INSERT INTO CartCardsAdvice (Name, TovarsSpecType) VALUES ('Заправить', 7)",
       "INSERT INTO CartModelsReplaceKarvo20 (CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (12, 'HP 12A', 3)"});
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  ASSERT_TRUE(ClearDatabase(mode, true));
  EXPECT_EQ(rows("SELECT TotalCards FROM AppModels"), mode == 1 ? QStringList{"0"} : QStringList{});
  EXPECT_EQ(rows("SELECT TotalCards FROM AppTypes"), mode == 1 ? QStringList{"0"} : QStringList{});
  // Client 0 marks the common scale, so in mode 1 the 1000 row stays and the 500 row of client 1
  // goes.
  EXPECT_EQ(rows("SELECT Sum, Client FROM Discount"), mode == 1 ? QStringList{"1000|0"} : QStringList{});
  // Counts references left hanging: the left join gives Null where the named client is gone. A 0
  // names nobody and is passed over; the two queries below work the same way.
  EXPECT_EQ(rows("SELECT Count(*) FROM Discount LEFT JOIN Clients ON Discount.Client = Clients.ID "
                 "WHERE Discount.Client <> 0 AND Clients.ID Is Null"),
            QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsAdvice LEFT JOIN TovarsSpecType ON CartCardsAdvice.TovarsSpecType = "
                 "TovarsSpecType.Id WHERE CartCardsAdvice.TovarsSpecType <> 0 AND TovarsSpecType.Id Is Null"),
            QStringList{"0"});
  EXPECT_EQ(rows("SELECT Name FROM CartCardsAdvice WHERE Name = 'Заправить'"), QStringList{"Заправить"})
      << "the recommendation itself stays";
  EXPECT_EQ(rows("SELECT Count(*) FROM CartModelsReplaceKarvo20 LEFT JOIN CartModels ON "
                 "CartModelsReplaceKarvo20.CodeKarvo30 = CartModels.Id WHERE CartModelsReplaceKarvo20.CodeKarvo30 <> 0 "
                 "AND CartModels.Id Is Null"),
            QStringList{"0"});
}

// In mode 1 goods 5 goes from 12.5, 3 and 7 to zeros, specification 1 stays with an emptied remark
// because it has a line, and specification 2 goes. The last argument names the runs in the test
// report.
INSTANTIATE_TEST_SUITE_P(Depths, ClearingDepthTest,
                         ::testing::Values(Depth{1, {"5|Тонер|0|0|0"}, {"1|"}, {"1|"}}, Depth{2, {}, {}, {}}),
                         [](const auto& info) { return info.param.mode == 1 ? "Documents" : "Everything"; });

TEST_F(ClearingTest, NothingIsDeletedWithoutTheArchiveCopy) {
  QDir().mkpath(folder.filePath(QStringLiteral("backup")));
  // An ordinary file under this name makes the archive step fail; the message title checked below
  // shows that the failure came from there.
  QFile blocker(folder.filePath(QStringLiteral("backup/arh1.new")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QStringList before = tables({"Clients", "Workers", "Tovars", "WHInput"});
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  EXPECT_FALSE(ClearDatabase(1, true));
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral(" ArhiveCreate"));
  EXPECT_EQ(tables({"Clients", "Workers", "Tovars", "WHInput"}), before);
}

// The copy cannot be taken while this workstation is in the middle of a posting: the
// worker who said yes is told once why nothing was cleared, asked or not.
TEST_F(ClearingTest, AnArchiveCopyThatCannotBeMadeIsToldOnce) {
  for (const bool ask : {true, false}) {
    dialogs.clear();
    // Never committed, this transaction stays open during the call and ends with the pass, so the
    // second pass opens its own.
    dao::Transaction open(MainDb);
    const QStringList before = tables({"Clients", "Workers", "Tovars", "WHInput"});
    if (ask) dialogs.answer(vb::vbYes);
    EXPECT_FALSE(ClearDatabase(1, ask));
    EXPECT_EQ(tables({"Clients", "Workers", "Tovars", "WHInput"}), before);
    EXPECT_FALSE(archived());
    QStringList expected{QStringLiteral("Архивная копия базы не сделана: на этом рабочем месте ещё не закончена запись "
                                        "другой операции. Повторите, когда она закончится.\r\nОчистка базы не выполнена.")};
    if (ask) {
      ASSERT_EQ(messages().size(), 2) << ask;
      // When asked, the question comes first; its wording is taken as shown, since another test
      // checks it. Comparing whole lists catches a notice shown twice.
      expected.prepend(messages()[0]);
    }
    EXPECT_EQ(messages(), expected) << ask;
  }
}

// The documents' clearing takes the workers, the warehouses, the periods, the norms and
// the journal with them: the question names all it deletes and the copy made first.
TEST_F(ClearingTest, TheQuestionNamesEverythingTheClearingDeletes) {
  const struct {
    std::int16_t mode;
    QStringList named;
  } cases[] = {
      {1,
       {"документов", "клиентов", "групп клиентов", "работников", "складов", "периодов", "норм времени",
        "журнала событий", "реквизитов организации", "общих настроек",
        "Будут созданы склад «Заправки», работники «Администратор» (с Вашим паролем) и «Работник» (без пароля)",
        "\nПеред удалением будет сделана архивная копия базы."}},
      {2,
       {"Подтверждаете необратимое удаление всей информации из базы?\n"
        "Перед удалением будет сделана архивная копия базы."}},
  };
  for (const auto& c : cases) {
    dialogs.clear();
    dialogs.answer(vb::vbNo);
    EXPECT_FALSE(ClearDatabase(c.mode, true));
    ASSERT_EQ(dialogs.messages().size(), 1u) << c.mode;
    // The second button, No, is the default, so pressing Enter without reading deletes nothing.
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    for (const QString& named : c.named)
      EXPECT_TRUE(messages()[0].contains(named)) << c.mode << " " << named.toStdString();
  }
  EXPECT_EQ(rows("SELECT Name FROM Workers WHERE Name = 'Петров'"), QStringList{"Петров"}) << "No deletes nothing";
}

TEST_F(ClearingTest, AWorkerWithoutAPasswordCannotClear) {
  setCurrentWorkerSource([] { return QStringLiteral("99"); }, [] { return QStringLiteral("Никто"); });
  const QStringList before = tables({"Clients", "Workers", "Tovars"});
  // The new administrator takes over the password of the worker who clears, so a worker without
  // one would leave nobody able to log in. The direct call returns the refusal as an Outcome to
  // inspect.
  const Outcome o = ClearMainDatabase(1, 99);
  EXPECT_FALSE(o);
  EXPECT_TRUE(o.refusal().refused());
  EXPECT_EQ(tables({"Clients", "Workers", "Tovars"}), before);
}

}  // namespace
