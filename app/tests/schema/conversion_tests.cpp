// The one-time conversions of existing rows that come with new fields and tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Form.h"
#include "TableDefs.h"
#include "foundation/SchemaConversions.h"
#include "schema_fixture.h"

namespace {

using Conversions = InstalledDatabaseTest;

void run(const QStringList& statements) {
  for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
}

void deleteFields(const char* table, std::initializer_list<const char*> fields) {
  dao::TableDef t = dao::TableDefs(MainDb).Item(QString::fromLatin1(table));
  for (const char* f : fields) t.DeleteField(QString::fromLatin1(f));
}

TEST_F(Conversions, RowsOfTheInstalledTablesAtTheFirstRun) {
  run({
      "INSERT INTO CartModels (Name) VALUES ('Q2612A')",
      "INSERT INTO CartCards (BarCode, Model, Client) VALUES ('TST000001', 1, 7)",
      "INSERT INTO CartCards (BarCode, Model, Client) VALUES ('X-2', 1, 8)",
      // Works: written off by a TovarsSpec row, done without write-offs, not done yet.
      "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate, LastDate) VALUES (1, 3, #03/01/2023 09:00:00#, #03/02/2023#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 4, #04/01/2023 10:00:00#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (2, 0, #05/01/2023#)",
      "INSERT INTO WHOutput (Id_main, Type, QTY, Init) VALUES (1, 2, 1, #03/01/2023 11:00:00#)",
      "INSERT INTO WHOutput (Id_main, Type, QTY, Init) VALUES (1, 2, 1, #03/01/2023 12:30:00#)",
      "INSERT INTO WHOutput (Id_main, Type, QTY, Init) VALUES (1, 1, 1, #03/05/2023#)",
      "INSERT INTO CartType (Name) VALUES ('Лазерный')",
      "INSERT INTO TovarsSpecType (Name) VALUES ('Заправка картриджа')",
      "INSERT INTO TovarsSpecType (Name) VALUES ('Рециклинг')",
      "INSERT INTO TovarsSpecType (Name) VALUES ('Заправка и Рециклинг')",
      "INSERT INTO TovarsSpecType (Name) VALUES ('Ремонт')",
      "INSERT INTO TovarsGroupe (Name) VALUES ('Тонеры')",
      "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (3, 1, 1)",
  });
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  struct Case {
    const char* sql;
    QStringList rows;
  } cases[] = {
      // Works take their card's client and barcode, and are stamped as already sent.
      {"SELECT Id, Client, BarCode, SynhAdd, SynhUpd FROM CartCardsTable ORDER BY Id",
       {"1|7|TST000001|1|0", "2|7|TST000001|1|0", "3|8|X-2|1|0"}},
      // The work date: the last write-off of the work's goods, else its reception; none
      // without a TovarsSpec row.
      {"SELECT Id, WorkDate FROM CartCardsTable ORDER BY Id", {"1|01.03.2023 12:30:00", "2|01.04.2023 10:00:00", "3|Null"}},
      // A field added to rows already there leaves them Null unless a step fills it.
      {"SELECT Eternal, DatePlan, NextWorkType, SynhAdd FROM CartCards ORDER BY ID", {"False|Null|Null|1", "False|Null|Null|1"}},
      {"SELECT Norm, MinZap, Weight, SynhAdd, SynhUpd FROM CartModels", {"Null|Null|Null|1|0"}},
      {"SELECT BarCodeType FROM CartType", {"Произвольная"}},
      {"SELECT Id, Color, ClassId, CodeWork FROM TovarsSpecType ORDER BY Id",
       {"1|65535|1|Null", "2|8421504|2|Null", "3|6723891|2|Null", "4|Null|2|Null"}},
      {"SELECT Id, Name FROM AccountWork ORDER BY Id",
       {"1|Заправка картриджа", "2|Рециклинг", "3|Заправка и Рециклинг", "4|Ремонт"}},
      {"SELECT Category, Discount, PriceOneWH FROM TovarsGroupe", {"Товар|False|Null"}},
      {"SELECT Active, PriceOut FROM TovarSpecContent", {"1|Null"}},
      {"SELECT Id, Lang FROM WorkTexts ORDER BY Id", {"1|0", "2|Null"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
  EXPECT_EQ(ReadParTotal(41, QStringLiteral("x")), QStringLiteral("1"));
}

TEST_F(Conversions, WorkDatesAreFilledOnlyWhenTheUserAgreesAndOnlyOnce) {
  run({"INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 3, #03/01/2023#)"});
  dialogs.answer(vb::vbNo);
  NewDatabaseObjects();
  EXPECT_EQ(rows(QStringLiteral("SELECT WorkDate FROM CartCardsTable")), QStringList{QStringLiteral("Null")});
  EXPECT_EQ(ReadParTotal(41, QStringLiteral("0")), QStringLiteral("0"));
  // The fields are there now: later runs neither ask nor fill.
  dialogs.clear();
  NewDatabaseObjects();
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(rows(QStringLiteral("SELECT WorkDate FROM CartCardsTable")), QStringList{QStringLiteral("Null")});
}

// The program ends while the question is on the screen (killed, the power gone): the
// fields are there already, and the next start asks again until it is answered.
TEST_F(Conversions, AStartThatEndsDuringTheWorkDateQuestionAsksAgain) {
  run({"INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 3, #03/01/2023#)",
       "INSERT INTO WHOutput (Id_main, Type, QTY, Init) VALUES (1, 2, 1, #03/02/2023 11:00:00#)"});
  struct ProgramEnds {};
  struct EndingSeam final : vb::DialogSeam {
    int msgBox(const QString&, int, const QString&) override { throw ProgramEnds{}; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> openFile(const vb::FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFile(const vb::FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<std::uint32_t> chooseColor(std::uint32_t) override { return {}; }
  } ending;
  vb::setDialogs(&ending);
  EXPECT_THROW(NewDatabaseObjects(), ProgramEnds);
  vb::setDialogs(&dialogs);
  const QString pending = QString::fromLatin1(kWorkDatesAsked);
  EXPECT_EQ(rows(QStringLiteral("SELECT Proc FROM CartPar WHERE Doc = 41")), QStringList{pending});

  // The next start asks again, with its two lines in order; the worker agrees.
  dialogs.answer(vb::vbYes);
  NewDatabaseObjects();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt,
            QStringLiteral("Подтверждаете пересчет даты работы картриджей?\r\nОперация займет несколько минут"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  EXPECT_EQ(rows(QStringLiteral("SELECT WorkDate FROM CartCardsTable")), QStringList{"02.03.2023 11:00:00"});
  EXPECT_EQ(ReadParTotal(41, QStringLiteral("x")), QStringLiteral("1"));
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmLoad")));  // the splash went with the job
  dialogs.clear();
  NewDatabaseObjects();
  EXPECT_TRUE(dialogs.messages().empty());

  // Declined at a start after such an end, it is answered all the same.
  SetParTotal(41, pending);
  dialogs.answer(vb::vbNo);
  NewDatabaseObjects();
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(ReadParTotal(41, QStringLiteral("x")), QStringLiteral("0"));
  dialogs.clear();
  NewDatabaseObjects();
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Conversions, DatesAlreadyFilledAreNotAskedFor) {
  SetParTotal(41, QStringLiteral("1"));
  NewDatabaseObjects();
  EXPECT_TRUE(dialogs.messages().empty());
}

// An apparatus database of the time before repairs had their own goods lines, state
// history and exchange stamps.
TEST_F(Conversions, RepairsOfAnOlderApparatusDatabase) {
  for (int i = 0; i < 3; ++i) NewDatabaseObjects();
  // The older database had neither the field nor the index on it.
  MainDb.Execute(QStringLiteral("DROP INDEX Id_repair ON AppRepaireTovars"));
  deleteFields("AppRepaireTovars", {"Id_repair"});
  for (const char* t : {"AppCards", "AppRepair"})
    for (const char* index : {"SynhAdd", "SynhUpd"})
      MainDb.Execute(QStringLiteral("DROP INDEX %1 ON %2").arg(QString::fromLatin1(index), QString::fromLatin1(t)));
  for (const char* t : {"AppModels", "AppCards", "AppRepair", "AppState"}) deleteFields(t, {"SynhAdd", "SynhUpd"});
  MainDb.Execute(QStringLiteral("DROP TABLE AppRepairStates"));
  SetParTotal(30, QStringLiteral("41"));
  run({
      "INSERT INTO CartManuf (Name) VALUES ('HP')",
      "INSERT INTO AppTypes (Name) VALUES ('Принтер')",
      "INSERT INTO AppModels (Name, Manuf, Type, Remark) VALUES ('LJ1100', 1, 1, '-')",
      "INSERT INTO AppCards (Model, Serial, Remark) VALUES (1, 'SN1', '-')",
      "INSERT INTO AppCards (Model, Serial, Remark) VALUES (1, 'SN2', '-')",
      "INSERT INTO AppRepair (Cart, DateLast, Id_state, Date_state, WorkerIn) VALUES (1, #01/10/2020#, 2, #01/05/2020#, 5)",
      "INSERT INTO AppRepair (Cart, DateLast) VALUES (1, #02/10/2020#)",
      "INSERT INTO AppRepair (Cart, Id_state) VALUES (1, 0)",
      // Goods lines of card 1 on three days, and one of card 2, which has no repair.
      "INSERT INTO AppRepaireTovars (ID_main, Init) VALUES (1, #02/01/2020#)",
      "INSERT INTO AppRepaireTovars (ID_main, Init) VALUES (1, #03/01/2020#)",
      "INSERT INTO AppRepaireTovars (ID_main, Init) VALUES (1, #01/01/2019#)",
      "INSERT INTO AppRepaireTovars (ID_main, Init) VALUES (2, #03/01/2020#)",
  });
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  struct Case {
    const char* sql;
    QStringList rows;
  } cases[] = {
      // The repair issued last on or before the line's day, else the newest repair.
      {"SELECT Id, Id_repair FROM AppRepaireTovars ORDER BY Id", {"1|1", "2|2", "3|3", "4|Null"}},
      // The history starts with the state each repair is in.
      {"SELECT Id_main, Id_state, Date_start, Worker_state FROM AppRepairStates", {"1|2|05.01.2020|5"}},
      // The apparatus data goes out with the next exchange.
      {"SELECT SynhAdd, SynhUpd FROM AppModels", {"42|0"}},
      {"SELECT DISTINCT SynhAdd, SynhUpd FROM AppCards", {"42|0"}},
      {"SELECT DISTINCT SynhAdd, SynhUpd FROM AppRepair", {"42|0"}},
      {"SELECT DISTINCT SynhAdd, SynhUpd FROM AppState", {"42|0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
}

// Hand-over act lines from before 7 March 2010 named cards instead of works.
TEST_F(Conversions, OldActLinesNameTheNewestWorkOfTheirCard) {
  for (int i = 0; i < 3; ++i) NewDatabaseObjects();
  deleteFields("VcartT", {"Id_actT"});
  run({
      "INSERT INTO CartCards (BarCode) VALUES ('A')",
      "INSERT INTO CartCards (BarCode) VALUES ('B')",
      "INSERT INTO CartCardsTable (Id_main) VALUES (1)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (1)",
      "INSERT INTO VcartT (Number) VALUES ('1')",
      "INSERT INTO Vcart (Id_main, Id_cartIn, Id_cartOut, Init) VALUES (1, 1, 2, #01/15/2010#)",
      "INSERT INTO Vcart (Id_main, Id_cartIn, Id_cartOut, Init) VALUES (1, 999, 1, #03/06/2010 23:00:00#)",
      "INSERT INTO Vcart (Id_main, Id_cartIn, Id_cartOut, Init) VALUES (1, 1, Null, #03/07/2010#)",
  });
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_cartIn, Id_cartOut FROM Vcart ORDER BY Id")),
            (QStringList{"2|0", "0|2", "1|Null"}));
}

// Repairs billed before billing issued them: an issue date without Out. Each repair is
// issued exactly when it has an issue date, whichever of the two was wrong.
TEST_F(Conversions, RepairsAreIssuedExactlyWhenTheyHaveAnIssueDate) {
  for (int i = 0; i < 3; ++i) NewDatabaseObjects();
  run({
      "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
      "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
      "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ1100', 1, 1)",
      "INSERT INTO AppCards (Id, Model, Serial) VALUES (1, 1, 'SN1')",
      "INSERT INTO AppRepair (Id, Cart, DateLast, [Out]) VALUES (1, 1, #02/10/2020#, False)",
      "INSERT INTO AppRepair (Id, Cart, DateLast, [Out]) VALUES (2, 1, #02/11/2020#, Null)",
      "INSERT INTO AppRepair (Id, Cart, DateLast, [Out]) VALUES (3, 1, Null, True)",
      "INSERT INTO AppRepair (Id, Cart, DateLast, [Out]) VALUES (4, 1, #02/12/2020#, True)",
      "INSERT INTO AppRepair (Id, Cart, DateLast, [Out]) VALUES (5, 1, Null, False)",
  });
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_EQ(rows(QStringLiteral("SELECT Id, [Out] FROM AppRepair ORDER BY Id")),
            (QStringList{"1|True", "2|True", "3|False", "4|True", "5|False"}));
  // Put right once: the next run finds nothing to write.
  const auto changes = sqlite3_total_changes64(MainDb.handle());
  NewDatabaseObjects();
  EXPECT_EQ(sqlite3_total_changes64(MainDb.handle()), changes);
}

}  // namespace
