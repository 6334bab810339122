// The schema upgrade on an installed database: what it makes, what it leaves alone,
// and how a failing step is taken back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "Clock.h"
#include "JetErrors.h"
#include "TableDefs.h"
#include "schema_fixture.h"
#include "schema_listing.h"
#include "testutils.h"

namespace {

using testutils::errorOf;

using Upgrade = InstalledDatabaseTest;

// The listing kept beside this test; KARVO_UPDATE_GOLDEN=1 writes it anew.
QString goldenPath() { return QStringLiteral(UPGRADED_SCHEMA_LISTING); }

// Three starts' worth of runs: the document types are complete after the third.
void upgradeToCurrent() {
  // The installed 4 types become 16, then 17, then 18. With fewer runs a later call would still
  // add rows, and the tests that expect an unchanged database would fail.
  for (int run = 0; run < 3; ++run) NewDatabaseObjects();
}

// SQLite raises this number whenever the schema changes. Equal values before and after a run
// therefore show that nothing was created, altered or dropped, even if the final definitions look
// the same.
int schemaVersion() {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(MainDb.handle(), "PRAGMA schema_version", -1, &st, nullptr);
  sqlite3_step(st);
  const int v = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return v;
}

// One run on a fresh installation is checked in three ways: the dialogs it showed, the complete
// definition against the stored listing, and the rows of the dictionaries it filled.
TEST_F(Upgrade, FirstRunMakesTheWholeSchemaWithItsDictionaries) {
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  // The one question of the first run: whether to date the works.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt,
            QStringLiteral("Подтверждаете пересчет даты работы картриджей?\r\nОперация займет несколько минут"));

  const QString listing = SchemaListing(MainDb);
  // With the variable set, the file is rewritten and then compared with what was just written, so
  // the comparison proves nothing in that run. The inner block closes the file before it is opened
  // again for reading.
  if (qEnvironmentVariableIsSet("KARVO_UPDATE_GOLDEN")) {
    QFile out(goldenPath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(listing.toUtf8());
  }
  QFile golden(goldenPath());
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  // The whole schema is compared as one text, so any deliberate change to a table, field, index or
  // relation also needs a new stored listing.
  EXPECT_EQ(listing, QString::fromUtf8(golden.readAll()));

  struct Case {
    const char* sql;
    QStringList rows;
  } cases[] = {
      {"SELECT Id, Status FROM WorkerStatus WHERE Id > 3", {"4|User_blind"}},
      {"SELECT Id, Name FROM AccountPayType ORDER BY Id", {"1|Нал", "2|Безнал"}},
      {"SELECT Id, Name, [Default] FROM CartCardsAdvice ORDER BY Id", {"1|Заправка|True", "2|Рециклинг|False", "3|Списание|False"}},
      {"SELECT Id, Name FROM TovarsSpecClass ORDER BY Id", {"1|Заправка", "2|Рециклинг", "3|Производство", "4|Профилактика"}},
      {"SELECT Id, Name FROM CartQuality ORDER BY Id", {"1|Отлично", "2|Хорошо", "3|Удовлетворительно", "4|Плохо"}},
      {"SELECT Id, Name FROM tsk_Priority ORDER BY Id", {"1|Низкий", "2|Обычный", "3|Высокий"}},
      {"SELECT Id, Name FROM tsk_Status ORDER BY Id", {"1|Прием", "2|Работа", "3|Доставка", "4|Оплачено", "5|Обработка"}},
      {"SELECT Id, Name FROM tsk_Type ORDER BY Id", {"1|Заказ", "2|Вызов", "3|Общее", "4|Интернет"}},
      {"SELECT Id, Code, Name FROM Modules ORDER BY Id", {"1|1|Картриджи", "2|2|Комплектовка", "3|3|Сервис", "4|6|Сбыт", "5|-1|Общее"}},
      {"SELECT Id, Name FROM AppState ORDER BY Id",
       {"1|Тестирование", "2|Заказаны детали", "3|Ремонт", "4|Ожидание оплаты", "5|Прогон"}},
      {"SELECT Id, Name FROM AccountOrgStatus ORDER BY Id", {"1|Предприниматель", "2|Предприятие"}},
      // The service centre became the first own organisation, its sums in roubles.
      {"SELECT Id, Name, Valuta, PriceNumber, PriceFooter FROM AccountOrg",
       {"1|Укажите название Вашей организации|руб|1|Прайс составил ____________ (          )"}},
      {"SELECT Count(*), Min(Id), Max(Id) FROM DocsTypes", {"16|1|16"}},
      {"SELECT Id, Description FROM DocsTypes WHERE Id IN (5, 16)", {"5|Счет", "16|Спецификация"}},
  };
  // Rows are compared as joined texts in query order, which is why the queries returning several
  // rows sort by Id. A failure prints the query and the loop goes on.
  for (const Case& c : cases) EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
  // This value goes with the own organisation made from the service centre. Without a service
  // centre the parameter is not written at all, as a later test shows.
  EXPECT_EQ(ReadPar(71, QStringLiteral("")), QStringLiteral("1"));
  // The second argument differs from the expected value here and in the next line, so simply
  // handing it back could not pass.
  EXPECT_EQ(ReadParTotal(30, QStringLiteral("x")), QStringLiteral("0"));
  EXPECT_EQ(ReadParTotal(41, QStringLiteral("x")), QStringLiteral("1"));
}

TEST_F(Upgrade, DocumentTypesGrowOneBatchPerRun) {
  // The fourth run expects 18 again, which shows that growth ends there. Count and highest Id are
  // equal each time, so together with unique Ids from 1 up there are no gaps.
  for (int expected : {16, 17, 18, 18}) {
    NewDatabaseObjects();
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*), Max(Id) FROM DocsTypes")),
              QStringList{QStringLiteral("%1|%1").arg(expected)});
  }
  EXPECT_EQ(rows(QStringLiteral("SELECT Id, Description FROM DocsTypes WHERE Id > 16")),
            (QStringList{"17|Товарный чек", "18|Карта аппарата - работа"}));
  // Rows above 18 go; a count that no batch starts from gains nothing.
  MainDb.Execute(QStringLiteral("INSERT INTO DocsTypes (Id, Description) VALUES (19, 'x')"));
  // Ids 19 and 25 bring the count to 20. The run removes both and ends at 18, so rows added by
  // hand above that Id do not survive an upgrade.
  MainDb.Execute(QStringLiteral("INSERT INTO DocsTypes (Id, Description) VALUES (25, 'y')"));
  NewDatabaseObjects();
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*), Max(Id) FROM DocsTypes")), QStringList{QStringLiteral("18|18")});
  // The counts fall, so each pass only has to cut the table further: 18 rows become 14, then 12,
  // then 11. Each of these must stay as it is after a run, because no batch starts from it.
  for (int count : {14, 12, 11}) {
    MainDb.Execute(QStringLiteral("DELETE FROM DocsTypes WHERE Id > %1").arg(count));
    NewDatabaseObjects();
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM DocsTypes")), QStringList{QString::number(count)});
  }
  EXPECT_EQ(errorBoxes(), QStringList());
}

// Listings alone would miss a step that rewrites a row with its old values or drops and rebuilds
// an equal index. The change counter and the schema version catch those cases.
TEST_F(Upgrade, ACurrentDatabaseStaysAsItIs) {
  upgradeToCurrent();
  // Clears the question asked during the first run, so that the last check sees only what the
  // extra run shows.
  dialogs.clear();
  const QString schemaBefore = SchemaListing(MainDb);
  // The settings database is included because the upgrade writes there too.
  const QString contentBefore = ContentListing(MainDb) + ContentListing(SettingsDb);
  const int versionBefore = schemaVersion();
  // SQLite counts the rows inserted, updated or deleted on this connection since it was opened, so
  // even an update that changes no value would raise the number.
  const auto changesBefore = sqlite3_total_changes64(MainDb.handle());
  NewDatabaseObjects();
  EXPECT_EQ(sqlite3_total_changes64(MainDb.handle()), changesBefore);
  EXPECT_EQ(schemaVersion(), versionBefore);
  EXPECT_EQ(SchemaListing(MainDb), schemaBefore);
  EXPECT_EQ(ContentListing(MainDb) + ContentListing(SettingsDb), contentBefore);
  EXPECT_TRUE(dialogs.messages().empty());
}

// Three repairs cover the rule. Number 950 received on 30 December 2024 gets the year 2024, number
// 0 gets no year, and a year already stored as 2025 stays although the reception date lies in
// 2024.
TEST_F(Upgrade, StoredRepairNumbersCountInTheYearOfTheirReception) {
  upgradeToCurrent();
  // The order matters: the model names the manufacturer and type, the card names the model, and
  // the repairs below name the card.
  for (const char* row : {"INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
                          "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
                          "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ 1010', 1, 1)",
                          "INSERT INTO AppCards (ID, Model, Serial, Client) VALUES (1, 1, 'SN1', 1)"})
    MainDb.Execute(QString::fromUtf8(row));
  // Date literals between number signs are read as month, day and year, so this is 30 December.
  // NumberYear is left out and starts as Null.
  MainDb.Execute(QStringLiteral(
      "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (1, 1, 950, #12/30/2024 17:00:00#)"));
  MainDb.Execute(QStringLiteral("INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (2, 1, 0, #01/02/2025#)"));
  MainDb.Execute(QStringLiteral(
      "INSERT INTO AppRepair (Id, Cart, [Number], NumberYear, DateFirst) VALUES (3, 1, 1, 2025, #12/31/2024#)"));
  // The repairs were added after the database was already current, so this run shows that the
  // years are filled in on a later start as well.
  NewDatabaseObjects();
  EXPECT_EQ(rows(QStringLiteral("SELECT Id, NumberYear FROM AppRepair ORDER BY Id")),
            (QStringList{"1|2024", "2|Null", "3|2025"}));
}

TEST_F(Upgrade, ALostBarCodeIndexIsMadeAgainAndTheRunGoesOn) {
  upgradeToCurrent();
  MainDb.Execute(QStringLiteral("DROP INDEX BarCode ON CartCards"));
  // The missing table serves as a probe: it can only come back if the run continues past the step
  // that rebuilds the index.
  MainDb.Execute(QStringLiteral("DROP TABLE tsk_Routes"));
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  const dao::TableDef cards = dao::TableDefs(MainDb).Item(QStringLiteral("CartCards"));
  const dao::IndexDef* index = cards.index(u"BarCode");
  // The lookup gives a null pointer for an absent index, so the test has to stop here before the
  // pointer is used.
  ASSERT_NE(index, nullptr);
  // The rebuilt index must allow several cards with one bar code and leave out cards whose code is
  // Null.
  EXPECT_FALSE(index->unique);
  EXPECT_TRUE(index->ignoreNulls);
  // A step after it still ran.
  EXPECT_TRUE(dao::TableDefs(MainDb).contains(u"tsk_Routes"));
}

TEST_F(Upgrade, AStepThatFailsHalfWayIsTakenBackWhole) {
  upgradeToCurrent();
  // A database whose client requisites were half made: the marker NameFull is gone,
  // MFO of the same group is still there.
  dao::TableDef clients = dao::TableDefs(MainDb).Item(QStringLiteral("Clients"));
  // With NameFull gone the step takes the whole group as not yet made and starts adding it. MFO is
  // still present, so adding it again fails partway through.
  for (const char* f : {"NameFull", "IndCode", "Account", "AccountCorr", "Bank"}) clients.DeleteField(QString::fromLatin1(f));
  // A later step makes this table, so its absence after the failure shows that the run stopped,
  // and its return after the repair shows that the run went on.
  MainDb.Execute(QStringLiteral("DROP TABLE AccountGoal"));
  NewDatabaseObjects();
  ASSERT_EQ(errorBoxes().size(), 1u);
  // The fixture puts the box title before the text, so this checks both the title and the leading
  // error number. Jet's error 3191 means that a field is defined more than once.
  EXPECT_TRUE(errorBoxes()[0].startsWith(QStringLiteral("NewDatabaseObjects: 3191 "))) << errorBoxes()[0].toStdString();
  // The object was read before the run, so its field list has to be loaded again before it can
  // show what the run did.
  clients.Refresh();
  // Nothing of the failed step stays, and the run ended there.
  EXPECT_EQ(clients.field(u"NameFull"), nullptr);
  // Fields added ahead of the failing one must vanish as well. If NameFull stayed behind, the next
  // run would find its marker and skip the group for good.
  EXPECT_EQ(clients.field(u"IndCode"), nullptr);
  EXPECT_FALSE(dao::TableDefs(MainDb).contains(u"AccountGoal"));

  dialogs.clear();
  // Removing the leftover field clears the conflict. The same step then starts from nothing and
  // can finish, which works only because the failed attempt left no fields behind.
  clients.DeleteField(QStringLiteral("MFO"));
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  clients.Refresh();
  for (const char* f : {"NameFull", "IndCode", "Account", "AccountCorr", "Bank", "MFO"})
    EXPECT_NE(clients.field(QString::fromLatin1(f)), nullptr) << f;
  EXPECT_TRUE(dao::TableDefs(MainDb).contains(u"AccountGoal"));
}

// The language field must be added even when the row with Id 1 is absent, and the presence of
// TovarsSpecPrice shows that the run continued afterwards.
TEST_F(Upgrade, WarrantyTextsWithoutTheFirstRowGetTheirLanguageField) {
  MainDb.Execute(QStringLiteral("DELETE FROM WorkTexts WHERE Id = 1"));
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_NE(dao::TableDefs(MainDb).Item(QStringLiteral("WorkTexts")).field(u"Lang"), nullptr);
  EXPECT_TRUE(dao::TableDefs(MainDb).contains(u"TovarsSpecPrice"));
}

TEST_F(Upgrade, ATableThatCannotBeChangedEndsTheRun) {
  upgradeToCurrent();
  MainDb.Close();
  dialogs.clear();
  // Current: the guard after the first step stops the run, silently.
  MainDb = dao::OpenDatabase(InstalledMainDatabasePath(), false, true);
  NewDatabaseObjects();
  EXPECT_TRUE(dialogs.messages().empty());
  MainDb.Close();
  // Fresh: the first step already has something to add and reports that it cannot.
  QFile::remove(InstalledMainDatabasePath());
  // The old file had to be removed first, since the installation refuses a path that already holds
  // a database.
  InstallMainDatabase(InstalledMainDatabasePath(), QStringLiteral("x"));
  MainDb = dao::OpenDatabase(InstalledMainDatabasePath(), false, true);
  NewDatabaseObjects();
  // Exactly one box shows that the run ended with the first failure and did not report one for
  // each later step. Error 3027 is Jet's message for a database that is read-only.
  ASSERT_EQ(errorBoxes().size(), 1u);
  EXPECT_TRUE(errorBoxes()[0].startsWith(QStringLiteral("NewDatabaseObjects: 3027 ")));
}

// The key and the four installed indexes make 5, and the two added here make 7. At that number the
// upgrade leaves out the index called Type.
TEST_F(Upgrade, WriteOffsGetTheirTypeIndexOnlyWhileThereIsRoom) {
  dao::TableDef outputs = dao::TableDefs(MainDb).Item(QStringLiteral("WHOutput"));
  // Installed with the indexes of Id_main, Id_Input, Id_InputNew and Id_main with Type beside its key.
  outputs.AppendIndex({QStringLiteral("QTY"), {QStringLiteral("QTY")}});
  outputs.AppendIndex({QStringLiteral("ByType"), {QStringLiteral("Type")}});
  // This stops the test if the installed table ever gets another number of indexes, because the
  // checks below would then no longer test the limit.
  ASSERT_EQ(outputs.Indexes().size(), 7u);
  NewDatabaseObjects();
  outputs.Refresh();
  EXPECT_EQ(outputs.index(u"Type"), nullptr);
  // The indexes of the goods issued for a document line and of the write-offs by type
  // and moment are not bound by that rule.
  EXPECT_NE(outputs.index(u"Id_act"), nullptr);
  EXPECT_NE(outputs.index(u"TypeInit"), nullptr);
  // The 7 indexes from before plus Id_act and TypeInit make 9. The total also shows that nothing
  // else was added or dropped to make room.
  EXPECT_EQ(outputs.Indexes().size(), 9u);
}

// The acts find a repair's goods by their repair, and the repairs by their document line,
// also in a database upgraded when the goods' table had no room left for that index.
TEST_F(Upgrade, ARepairsGoodsGetTheIndexOfTheirRepairOnATableOfSevenIndexes) {
  NewDatabaseObjects();
  // In SQLite these indexes carry the table name, a dot and the index name, so the names need
  // double quotes. IF EXISTS lets the statement pass when an index is not there.
  ASSERT_EQ(sqlite3_exec(MainDb.handle(),
                         "DROP INDEX IF EXISTS \"AppRepaireTovars.Id_repair\"; "
                         "DROP INDEX IF EXISTS \"AppRepair.Id_actT\"",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The definition is fetched only after the indexes were dropped through SQLite directly, so that
  // it does not start with an outdated list.
  dao::TableDef goods = dao::TableDefs(MainDb).Item(QStringLiteral("AppRepaireTovars"));
  const std::vector<dao::IndexDef> more = {
      {QStringLiteral("QTY"), {QStringLiteral("QTY")}},
      {QStringLiteral("Init"), {QStringLiteral("Init")}},
      {QStringLiteral("TovarQTY"), {QStringLiteral("Tovar"), QStringLiteral("QTY")}},
      {QStringLiteral("TovarInit"), {QStringLiteral("Tovar"), QStringLiteral("Init")}},
      {QStringLiteral("Price"), {QStringLiteral("Price")}}};
  // Fills the table up to 7 whatever number the upgrade left. The list holds more candidates than
  // may be needed, and the size is read again before each addition.
  for (const dao::IndexDef& index : more)
    if (goods.Indexes().size() < 7) goods.AppendIndex(index);
  ASSERT_EQ(goods.Indexes().size(), 7u);
  NewDatabaseObjects();
  goods.Refresh();
  ASSERT_NE(goods.index(u"Id_repair"), nullptr);
  // The name alone is not enough: an index of the same name over other fields would not serve a
  // search by repair.
  EXPECT_EQ(goods.index(u"Id_repair")->fields, std::vector<QString>{QStringLiteral("Id_repair")});
  dao::TableDef repairs = dao::TableDefs(MainDb).Item(QStringLiteral("AppRepair"));
  EXPECT_NE(repairs.index(u"Id_actT"), nullptr);
}

TEST_F(Upgrade, SettingsFileGetsItsTableOfWorksWithoutTovarsSpec) {
  // Only the settings database is changed here, so the run has to notice the missing table there
  // although the main database is the one being upgraded.
  SettingsDb.Execute(QStringLiteral("DROP TABLE NoSpecWorks"));
  NewDatabaseObjects();
  const dao::TableDef t = dao::TableDefs(SettingsDb).Item(QStringLiteral("NoSpecWorks"));
  // The checks below read fields 0 and 1 by position, so a table with fewer fields must end the
  // test here.
  ASSERT_EQ(t.Fields().size(), 2u);
  EXPECT_EQ(t.Fields()[0].name, QStringLiteral("WorkId"));
  EXPECT_EQ(t.Fields()[0].type, dao::dbLong);
  EXPECT_EQ(t.Fields()[1].name, QStringLiteral("Class"));
  EXPECT_EQ(dao::fieldSize(t.Fields()[1]), 100);
  EXPECT_FALSE(t.Fields()[1].allowZeroLength);
  // The table has no key or other index, so nothing in it prevents two rows with the same WorkId.
  EXPECT_TRUE(t.Indexes().empty());
}

TEST_F(Upgrade, WithoutTheServiceCentreTheOwnOrganisationsStartEmpty) {
  // The first own organisation is made from this table. When it is empty there is nothing to copy,
  // and both the new row and parameter 71 are left out.
  MainDb.Execute(QStringLiteral("DELETE FROM Organization"));
  NewDatabaseObjects();
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM AccountOrg")), QStringList{QStringLiteral("0")});
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM tPar WHERE [Number] = 71"), SettingsDb), QStringList{QStringLiteral("0")});
}

// Writes that must succeed and writes that must fail run through one table of cases, and the
// stored defaults are read back afterwards.
TEST_F(Upgrade, NewRowsTakeTheDefaultsAndRulesOfTheirTables) {
  upgradeToCurrent();
  // The defaults of the Init fields take the current time, so a fixed clock is needed to compare
  // them with a constant text. It stays in force while the scoped object lives.
  vb::FakeClock clock(vb::Date::fromParts(2024, 5, 6, 14, 30, 0));
  vb::ScopedClock scoped(clock);
  // One character more than Remark in tsk_Routes can hold. The case with 128 must fail and the one
  // cut to 127 must pass, which fixes the limit exactly.
  const QString longRemark(128, u'р');
  // The order of the cases matters, since later rows refer to earlier ones. The tsk_Main row has
  // to exist before tsk_Routes can name it as 1, while Id_main 5 has no such row and is refused.
  struct Case {
    QString sql;
    int error;
  } writes[] = {
      {"INSERT INTO CartType (Name) VALUES ('Лазерный')", 0},
      {"INSERT INTO WorkTexts (TextGarant) VALUES ('Гарантія')", 0},
      {"INSERT INTO AccountOrg (Name) VALUES ('Второе')", 0},
      {"INSERT INTO AccountT (Number) VALUES ('1')", 0},
      {"INSERT INTO AccountActT (Id_main) VALUES (1)", 0},
      {"INSERT INTO WHOutput (Id_main, Type, QTY) VALUES (1, 1, 2)", 0},
      {"INSERT INTO WorkOutput (Id_main) VALUES (1)", 0},
      {"INSERT INTO tsk_Main (Module) VALUES (1)", 0},
      {"INSERT INTO tsk_Routes (Id_main, Remark) VALUES (1, '" + longRemark + "')", dao::err::FieldTooSmall},
      {"INSERT INTO tsk_Routes (Id_main, Remark) VALUES (1, '" + longRemark.left(127) + "')", 0},
      {"INSERT INTO tsk_Routes (Id_main) VALUES (5)", dao::err::RelatedRecordRequired},
      {"INSERT INTO CartNorm (Name) VALUES ('')", dao::err::ZeroLengthString},
      {"INSERT INTO AppTypes (Name) VALUES ('')", dao::err::ZeroLengthString},
      {"INSERT INTO AppTypes (Name) VALUES ('Принтер')", 0},
      {"INSERT INTO AppModels (Name, Type, Remark) VALUES ('M', 1, '')", dao::err::ZeroLengthString},
      {"INSERT INTO AppRepair (Remark, BarCodeCart) VALUES ('', '')", 0},
      {"INSERT INTO Jrn (DocType) VALUES (32768)", dao::err::NumericOverflow},
  };
  // The flag asks Execute to raise failures as errors, and an expected 0 stands for no error. The
  // 32768 in the last case is one above the largest 16-bit Integer, 32767, hence the overflow.
  for (const Case& c : writes) EXPECT_EQ(errorOf([&] { MainDb.Execute(c.sql, dao::dbFailOnError); }), c.error) << c.sql.toStdString();
  struct Read {
    const char* sql;
    QStringList rows;
  } reads[] = {
      {"SELECT BarCodeType FROM CartType WHERE Name = 'Лазерный'", {"0"}},
      {"SELECT Lang FROM WorkTexts WHERE TextGarant = 'Гарантія'", {"1"}},
      {"SELECT Status FROM AccountOrg WHERE Name = 'Второе'", {"1"}},
      {"SELECT TypeDoc FROM AccountActT", {"6"}},
      {"SELECT Id_act, Id_srv, PriceOut, Init FROM WHOutput", {"0|0|0|06.05.2024 14:30:00"}},
      {"SELECT Init FROM WorkOutput", {"06.05.2024"}},
  };
  // WHOutput.Init keeps the time of day, 14:30:00, while WorkOutput.Init holds the date alone, so
  // the two defaults are not interchangeable.
  for (const Read& r : reads) EXPECT_EQ(rows(QString::fromUtf8(r.sql)), r.rows) << r.sql;
}

TEST_F(Upgrade, DeletionsCascadeDownTheRelations) {
  upgradeToCurrent();
  // Parents come before their children, and the child rows name their parent as 1. This relies on
  // the first row of each parent table getting that Id.
  const char* setup[] = {
      "INSERT INTO AccountT (Number) VALUES ('1')",
      "INSERT INTO Account (Id_main) VALUES (1)",
      "INSERT INTO AccountPay (Id_main) VALUES (1)",
      "INSERT INTO AccountActT (Id_main) VALUES (1)",
      "INSERT INTO AccountAct (Id_main) VALUES (1)",
      "INSERT INTO CartManuf (Name) VALUES ('HP')",
      "INSERT INTO AppTypes (Name) VALUES ('Принтер')",
      "INSERT INTO AppAccess (Name) VALUES ('Кабель')",
      "INSERT INTO AppModels (Name, Manuf, Type, Remark) VALUES ('LJ', 1, 1, 'r')",
      "INSERT INTO AppCards (Model, Serial, Remark) VALUES (1, 'SN1', 'r')",
      "INSERT INTO AppRepair (Cart) VALUES (1)",
      "INSERT INTO AppRepaireAccs (ID_main, Access) VALUES (1, 1)",
      "INSERT INTO AppRepairStates (Id_main) VALUES (1)",
      "INSERT INTO AppCounters (Id_main) VALUES (1)",
      "INSERT INTO Tovars (Name) VALUES ('Тонер')",
      "INSERT INTO AppRepaireTovars (ID_main, Tovar) VALUES (1, 1)",
      "INSERT INTO tsk_Main (Module) VALUES (1)",
      "INSERT INTO tsk_MainStadies (Id_main) VALUES (1)",
      "INSERT INTO tsk_Routes (Id_main) VALUES (1)",
  };
  // A setup row that fails has to raise an error here. Otherwise its table would be empty from the
  // start and the zero counts below would pass without any cascade.
  for (const char* sql : setup) MainDb.Execute(QString::fromUtf8(sql), dao::dbFailOnError);
  // The fixture's rows function is static, so the lambda can call it without capturing the test
  // object.
  auto count = [](const char* table) { return rows(QStringLiteral("SELECT Count(*) FROM ") + QString::fromLatin1(table)).value(0); };

  // A single delete at the top has to empty all four tables below it.
  MainDb.Execute(QStringLiteral("DELETE FROM AccountT"));
  for (const char* t : {"Account", "AccountPay", "AccountActT", "AccountAct"}) EXPECT_EQ(count(t), QStringLiteral("0")) << t;
  // Manufacturer, model, card, repair, and the repair's accessories and states.
  MainDb.Execute(QStringLiteral("DELETE FROM CartManuf"));
  for (const char* t : {"AppModels", "AppCards", "AppRepair", "AppRepaireAccs", "AppRepairStates", "AppCounters"})
    EXPECT_EQ(count(t), QStringLiteral("0")) << t;
  // This row names the deleted repair in ID_main and still remains, so the goods of a repair do
  // not go with it. They go when their article in Tovars is deleted, as the next step shows.
  EXPECT_EQ(count("AppRepaireTovars"), QStringLiteral("1"));
  MainDb.Execute(QStringLiteral("DELETE FROM Tovars"));
  EXPECT_EQ(count("AppRepaireTovars"), QStringLiteral("0"));
  // Both the stages and the routes of a task hang on tsk_Main, so code that deletes a task does
  // not have to remove them itself.
  MainDb.Execute(QStringLiteral("DELETE FROM tsk_Main"));
  EXPECT_EQ(count("tsk_MainStadies"), QStringLiteral("0"));
  EXPECT_EQ(count("tsk_Routes"), QStringLiteral("0"));
}

}  // namespace
