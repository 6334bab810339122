/*
 * Checks the client card's logic: search by words, adding, saving and pasting clients, groups, web
 * views, repairs, the works chart, contract files and map addresses. The database tests lay rows
 * with run(), call the function under test and read the tables back with rows(), which gives a row
 * as its fields joined by "|". Writes that must succeed together are repeated under
 * failEachWriteInTurn, and the expected count there is the number of writes the action makes.
 * Rules that need no rows are tested as plain functions.
 */
#include <QDir>
#include <array>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <functional>

#include "FailingWrites.h"
#include "JetErrors.h"
#include "MainDatabase.h"
#include "testutils.h"
#include "foundation/RowAsRead.h"
#include "clients/ClientCard.h"
#include "clients/ClientCardLists.h"
#include "clients/ClientDesktop.h"
#include "clients/ClientGroups.h"
#include "clients/ClientSearch.h"
#include "../clients_fixture.h"

namespace {

// Adds groups 1 and 2 to the fixture's database, so the tests can put clients in them through
// Id_main.
class ClientCardCoreTest : public ClientsTest {
 protected:
  void SetUp() override {
    ClientsTest::SetUp();
    run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')", "INSERT INTO ClientsGroupe (Id, Name) VALUES (2, 'Школы')"});
  }
  // The names the search finds for the typed text, in name order.
  QStringList found(const QString& typed) {
    // Takes the same two steps as typing does: SeekSpacePressed splits the text into words, then
    // ClientSearchByWords turns them into a query with parameters. An empty result can therefore
    // mean that nothing matched or that no search was started.
    const SeekOnSpace seek = SeekSpacePressed(typed);
    if (seek.action != SeekOnSpace::Search) return {};
    const ClientSearchQuery q = ClientSearchByWords(seek.words);
    QStringList names;
    // The name is the second field of the row, so section 1 is cut out; a name that itself held
    // "|" would come back shortened.
    for (const QString& row : rows(q.sql, q.params)) names << row.section(u'|', 1, 1);
    return names;
  }
};

// A failed ASSERT_TRUE leaves only this helper, not the test that called it. The permissions are
// set as a whole, so the owner's reading and writing are named again beside the extra ones.
void writeFile(const QString& path, QFileDevice::Permissions extra = {}) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("договор");
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
}

}  // namespace

// The argument is the text as it stands when the space is pressed. A run of blanks separates like
// one, so "ab  cd" gives two words. Three words are still searched, but "ab cd ef " already has
// the blank that would open a fourth, so it is cut back to "ab cd ef" without a search.
TEST(ClientSearchRules, ASpaceSearchesUpToThreeWordsAndCutsTheFourthOff) {
  const struct {
    const char* typed;
    SeekOnSpace::Action action;
    QStringList words;
    // Filled only for CutBack, where it is the text that should be left in the field; the other
    // actions leave it empty.
    const char* text;
  } cases[] = {
      {"", SeekOnSpace::Nothing, {}, ""},
      {" ", SeekOnSpace::Nothing, {}, ""},
      {"  ", SeekOnSpace::Nothing, {}, ""},
      {"ab", SeekOnSpace::Search, {"ab"}, ""},
      {"ab cd", SeekOnSpace::Search, {"ab", "cd"}, ""},
      {"ab  cd", SeekOnSpace::Search, {"ab", "cd"}, ""},
      {" ab", SeekOnSpace::Search, {"ab"}, ""},
      {"ab cd ef", SeekOnSpace::Search, {"ab", "cd", "ef"}, ""},
      {"ab cd ef ", SeekOnSpace::CutBack, {}, "ab cd ef"},
      {"ab cd ef gh", SeekOnSpace::CutBack, {}, "ab cd ef"},
      {"O'Neil", SeekOnSpace::Search, {"O'Neil"}, ""},
  };
  for (const auto& c : cases) {
    const SeekOnSpace seek = SeekSpacePressed(QString::fromUtf8(c.typed));
    EXPECT_EQ(seek.action, c.action) << c.typed;
    EXPECT_EQ(seek.words, c.words) << c.typed;
    EXPECT_EQ(seek.text, QString::fromUtf8(c.text)) << c.typed;
  }
}

// The rows come in near pairs, one to be found and one to be left out, so that a search that is
// too loose shows up as an extra name.
TEST_F(ClientCardCoreTest, EveryWordIsFoundAnywhereInTheNameAndEveryCharacterAsItself) {
  run({"INSERT INTO Clients (Name, Id_main) VALUES ('Xabcd', 1)", "INSERT INTO Clients (Name, Id_main) VALUES ('cd-ab', 1)",
       "INSERT INTO Clients (Name, Id_main) VALUES ('abc', 1)", "INSERT INTO Clients (Name, Id_main) VALUES ('O''Neil и сыновья', 2)",
       "INSERT INTO Clients (Name, Id_main) VALUES ('ONeil', 2)", "INSERT INTO Clients (Name, Id_main) VALUES ('Скидка 50*', 2)",
       "INSERT INTO Clients (Name, Id_main) VALUES ('Скидка 500', 2)"});
  // The words may stand in either order: "cd-ab" has both, while "abc" has "ab" but no "cd" and is
  // left out.
  EXPECT_EQ(found("ab cd"), (QStringList{"cd-ab", "Xabcd"}));
  EXPECT_EQ(found("AB"), (QStringList{"abc", "cd-ab", "Xabcd"}));
  // The apostrophe is searched as a character, so "ONeil" is not found; letter case is ignored.
  EXPECT_EQ(found("o'neil"), QStringList{"O'Neil и сыновья"});
  EXPECT_EQ(found("сыновья o'n"), QStringList{"O'Neil и сыновья"});
  // Were "*" taken as a pattern, "Скидка 500" would be found as well.
  EXPECT_EQ(found("50*"), QStringList{"Скидка 50*"});
  // The trailing blank after three words gives CutBack, so found() returns without running a
  // query.
  EXPECT_EQ(found("ab cd ef "), QStringList{});
}

// Checks the stored row and its journal line first, then that a failure in either of the two
// writes leaves neither behind.
TEST_F(ClientCardCoreTest, ANewClientIsWrittenWithItsJournalLineOrNotAtAll) {
  NewClient c;
  c.name = QStringLiteral("Вектор");
  c.group = 2;
  c.email = QStringLiteral("info@vector.by");
  c.refuseEmail = false;
  // Longer than is kept: 300 characters go in and Len(Remark) below shows 254.
  c.remark = QString(300, u'я');
  const AddedClient added = AddClient(c);
  EXPECT_GT(added.id, 0);
  EXPECT_FALSE(added.init.isNull());
  EXPECT_EQ(rows("SELECT Name, Id_main, EMail, RefuseEmail, Len(Remark) FROM Clients WHERE ID = ?", {added.id}),
            QStringList{"Вектор|2|info@vector.by|False|254"});
  // The journal line carries the new client's ID, so it can only be written once that ID is known.
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{QString::number(added.id) + "|11|Ввод в базу"});

  // Both tables are emptied so that the runs with failing writes start without the client just
  // added.
  run({"DELETE FROM Clients", "DELETE FROM Jrn"});
  // Two writes are made to fail in turn: the client's row and its journal line.
  EXPECT_EQ(testsupport::failEachWriteInTurn([&] { AddClient(c); }, {"Clients", "Jrn"}), 2);
}

// The third value of a field tells whether its change is journalled. A field that is not handed
// over is left alone, which is how another workstation's telephone number survives the saving.
TEST_F(ClientCardCoreTest, SavingWritesOnlyTheChangedFieldsAndJournalsTheTextsThatDiffer) {
  run({"INSERT INTO Clients (ID, Name, Id_main, Phone, OKPO1, SvidNumber) VALUES (5, 'Вектор', 1, '11-11', '123', 'A-1')"});
  // Another workstation changes the telephone meanwhile.
  run({"UPDATE Clients SET Phone = '22-22' WHERE ID = 5"});
  // OKPO1 and SvidNumber both ask for a journal line, but SvidNumber already holds "A-1", so only
  // "456" is journalled. Contract and Remark are written without a line, the remark cut from 300
  // characters to 254.
  EXPECT_TRUE(SaveClientFields(5, {}, {{"OKPO1", QStringLiteral("456"), true},
                                   {"SvidNumber", QStringLiteral("A-1"), true},
                                   {"Contract", true, false},
                                   {"Remark", QString(300, u'x'), false}}));
  EXPECT_EQ(rows("SELECT Phone, OKPO1, SvidNumber, Contract, Len(Remark) FROM Clients WHERE ID = 5"),
            QStringList{"22-22|456|A-1|True|254"});
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"5|11|Установка 456"});

  // With no row 99 the saving returns false instead of raising an error.
  EXPECT_FALSE(SaveClientFields(99, {}, {{"OKPO1", QStringLiteral("1"), true}}));
  // One changed field that is journalled makes two writes, the row and the line, and they must
  // stand or fall together.
  EXPECT_EQ(testsupport::failEachWriteInTurn([] { SaveClientFields(5, {}, {{"KPP", QStringLiteral("77"), true}}); },
                                             {"Clients", "Jrn"}),
            2);
}

// The journal lines the properties and groups tabs held of their edits go in with the
// saving, and only with it: a saving refused because another workstation changed the row
// (3197) leaves none.
TEST_F(ClientCardCoreTest, ATabsJournalLinesGoInWithItsSavingAndNotWithARefusedOne) {
  run({"INSERT INTO Clients (ID, Name, Id_main, Adress) VALUES (5, 'Вектор', 1, 'Ленина 1')"});
  // Both tabs go through the same steps: asRead takes the values as they are stored now, other is
  // the competing change, and save hands over the values read together with the held journal
  // lines.
  const struct {
    const char* what;
    const char* other;
    std::function<FieldValues()> asRead;
    std::function<void(const FieldValues&, const QStringList&)> save;
  } cases[] = {
      {"the address of a client", "UPDATE Clients SET Adress = 'Мира 2' WHERE ID = 5",
       [] { return StoredFields(QStringLiteral("Clients"), 5, {QStringLiteral("Adress")}); },
       [](const FieldValues& asRead, const QStringList& lines) {
         SaveClientFields(5, asRead, {{"Adress", QStringLiteral("Садовая 3")}}, lines);
       }},
      {"the name of a group", "UPDATE ClientsGroupe SET Name = 'Банки и кассы' WHERE Id = 1",
       [] { return StoredFields(QStringLiteral("ClientsGroupe"), 1, {QStringLiteral("Name"), QStringLiteral("WH")}); },
       [](const FieldValues& asRead, const QStringList& lines) {
         // The lines are journalled under client 5, the card the tab belongs to, although the row
         // being saved is that of group 1.
         SaveClientGroups({{1, QStringLiteral("Банки города"), 0, asRead}}, 5, lines);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString line = QStringLiteral("Установка ") + QString::fromUtf8(c.what);
    // Read before the other workstation writes, so it holds the old value and the saving that uses
    // it has to be refused.
    const FieldValues stale = c.asRead();
    // If this change did not go in, there would be no conflict to look for, so the test stops
    // here.
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    EXPECT_EQ(testutils::errorOf([&] { c.save(stale, {line}); }), dao::err::WriteConflict);
    EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG = ?", {line}), QStringList());
    // The same saving with freshly read values goes through. This shows that the refusal came from
    // the stale reading alone, and that the line is then written once.
    c.save(c.asRead(), {line});
    EXPECT_EQ(rows("SELECT DocId, DocType FROM Jrn WHERE TextG = ?", {line}), QStringList{"5|11"});
  }
}

// A last line without a break is not taken: "Альфа\r\nБета" gives only "Альфа". Empty lines and
// lines of blanks are passed over and make no client.
TEST_F(ClientCardCoreTest, PastedLinesBecomeClientsOnlyWhenEndedByALineBreak) {
  const struct {
    const char* text;
    QStringList names;
  } cases[] = {
      {"Альфа\r\nБета\r\nГамма\r\n", {"Альфа", "Бета", "Гамма"}},
      {"Альфа\r\nБета", {"Альфа"}},
      {"Альфа", {}},
      {"Альфа\r\n\r\n  \r\nБета\r\n", {"Альфа", "Бета"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PastedClientNames(QString::fromUtf8(c.text)), c.names) << c.text;

  // The return value is the number of clients added. Each goes into the given group with the
  // remark for pasted clients and with mail refused.
  EXPECT_EQ(PasteClients(2, QStringLiteral("Альфа\r\nБета\r\nГамма\r\n")), 3);
  EXPECT_EQ(rows("SELECT Name, Id_main, Remark, RefuseEmail FROM Clients ORDER BY ID"),
            (QStringList{"Альфа|2|Вставка из буфера|True", "Бета|2|Вставка из буфера|True", "Гамма|2|Вставка из буфера|True"}));
  // Unlike AddClient, pasting leaves no journal lines.
  EXPECT_TRUE(rows("SELECT * FROM Jrn").isEmpty());
  run({"DELETE FROM Clients"});
  // Two names make two writes to Clients; a failure at the second must take back the first as
  // well.
  EXPECT_EQ(testsupport::failEachWriteInTurn([] { PasteClients(1, QStringLiteral("A\r\nB\r\n")); }, {"Clients"}), 2);
}

// Follows one new group through adding, saving, colouring and deleting, while groups 1 and 2 stand
// by to show that nothing else is touched.
TEST_F(ClientCardCoreTest, GroupsAreAddedSavedColouredAndDeleted) {
  run({"INSERT INTO WH (Id, Name) VALUES (3, 'Давальческий')"});
  const std::int32_t id = AddClientGroup(QStringLiteral("Аптеки")).value;
  EXPECT_EQ(rows("SELECT Name, WH, Color FROM ClientsGroupe WHERE Id = ?", {id}), QStringList{"Аптеки|0|0"});
  // Group 1 is handed over with a blank name, and its whole entry is passed over: the row below
  // still has the old name and WH 0, not 3.
  SaveClientGroups({{id, QStringLiteral("Аптеки города"), 3}, {1, QStringLiteral(" "), 3}});
  EXPECT_EQ(rows("SELECT Id, Name, WH FROM ClientsGroupe ORDER BY Id"),
            (QStringList{"1|Банки|0", "2|Школы|0", QString::number(id) + "|Аптеки города|3"}));
  // The new group has the highest Id, as the check above shows, yet it stands first here, so the
  // list does not run by rising Id. The fourth field is the name of the WH row that the group
  // points to.
  EXPECT_EQ(rows(ClientGroupsListSql()).first(), QString::number(id) + "|Аптеки города|3|Давальческий|" + QString::number(id) + "|0");
  SetClientGroupColor(id, 255);
  EXPECT_EQ(rows("SELECT Color FROM ClientsGroupe WHERE Id = ?", {id}), QStringList{"255"});
  DeleteClientGroup(id);
  EXPECT_EQ(rows("SELECT Count(*) FROM ClientsGroupe"), QStringList{"2"});
  // Two groups saved in one call are two writes, and a failure at either must leave both names as
  // they were.
  EXPECT_EQ(testsupport::failEachWriteInTurn([] { SaveClientGroups({{1, QStringLiteral("А"), 0}, {2, QStringLiteral("Б"), 0}}); },
                                             {"ClientsGroupe"}),
            2);
}

// All three views belong to card 7 of client 5; only the TypeDoc differs. The row with TypeDoc 10
// must be left out, since the same Id_main could mean something other than a cartridge card there.
TEST_F(ClientCardCoreTest, WebViewsAreThoseOfTheClientsCartridgeCardsOnly) {
  run({"INSERT INTO Clients (ID, Name, Id_main) VALUES (5, 'Вектор', 1)",
       "INSERT INTO CartCards (ID, Client, Model) VALUES (7, 5, 1)",
       "INSERT INTO tWWW (Id_main, TypeDoc, [Date], IP) VALUES (7, 9, #03/01/2024 10:00:00#, '10.0.0.1')",
       "INSERT INTO tWWW (Id_main, TypeDoc, [Date], IP) VALUES (7, 10, #03/02/2024 10:00:00#, '10.0.0.2')",
       "INSERT INTO tWWW (Id_main, TypeDoc, [Date], IP) VALUES (7, 9, #03/03/2024 10:00:00#, '10.0.0.3')"});
  const QStringList views = rows(ClientWebViewsSql(), {5});
  // Stops the test on a wrong count, as the lines below index the list.
  ASSERT_EQ(views.size(), 2);
  // The latest view comes first: that of 3 March, then that of 1 March.
  EXPECT_TRUE(views[0].endsWith("|10.0.0.3"));
  EXPECT_TRUE(views[1].endsWith("|10.0.0.1"));
}

// The repairs of card 4 are laid out of date order. Repair 3 has the highest Id of them but is of
// February, so an answer of 2, the March one, proves that the date decides.
TEST_F(ClientCardCoreTest, TheApparatusTalonIsOfTheLatestRepair) {
  run({"INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Вектор', 1)", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
       "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LaserJet 1010', 1, 1)",
       "INSERT INTO AppCards (Id, Serial, Client, Model) VALUES (4, 'SN-4', 1, 1)",
       "INSERT INTO AppCards (Id, Serial, Client, Model) VALUES (8, 'SN-8', 1, 1)",
       "INSERT INTO AppCards (Id, Serial, Client, Model) VALUES (9, 'SN-9', 1, 1)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst) VALUES (1, 4, #01/10/2024#)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst) VALUES (2, 4, #03/10/2024#)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst) VALUES (3, 4, #02/10/2024#)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst) VALUES (4, 8, #05/10/2024#)"});
  EXPECT_EQ(LatestRepairOf(4), 2);
  // A card without repairs gives 0, which no repair here has as its Id.
  EXPECT_EQ(LatestRepairOf(9), 0);
}

// Each work is a date and a class: class 1 adds to qty, 2 to qtyR and 3 to qtyE. A work with a
// Null date is passed over, and months without works are not filled in, so five works give three
// buckets.
TEST(ClientWorksChart, WorksMakeOneBucketAMonthThatHasWorks) {
  const auto day = [](int y, int m, int d) { return vb::Variant(vb::Date::fromParts(y, m, d)); };
  const std::vector<WorkMonth> months = MonthBuckets({{day(2024, 3, 2), 2},
                                                      {day(2024, 3, 15), 1},
                                                      {vb::Variant(vb::NullValue{}), 1},
                                                      {day(2024, 7, 9), 4},
                                                      {day(2025, 3, 1), 3}});
  ASSERT_EQ(months.size(), 3u);
  // The bucket keeps the date of the month's first work, 2 March, not the first day of the month.
  EXPECT_EQ(months[0].date, vb::Date::fromParts(2024, 3, 2));
  EXPECT_EQ((std::array{months[0].qty, months[0].qtyR, months[0].qtyE}), (std::array{1, 1, 0}));
  // A work of a class outside the chart's three opens its month all the same.
  EXPECT_EQ(months[1].date, vb::Date::fromParts(2024, 7, 9));
  EXPECT_EQ((std::array{months[1].qty, months[1].qtyR, months[1].qtyE}), (std::array{0, 0, 0}));
  // March 2025 is a bucket of its own beside March 2024: the year counts as well as the month.
  EXPECT_EQ(months[2].date, vb::Date::fromParts(2025, 3, 1));
  EXPECT_EQ((std::array{months[2].qty, months[2].qtyR, months[2].qtyE}), (std::array{0, 0, 1}));
  EXPECT_TRUE(MonthBuckets({}).empty());
}

// Runs the buckets on stored works. The work of client 6's card and the one with Spec 0 must not
// open a month, though both dates fall in months of their own.
TEST_F(ClientCardCoreTest, TheClientsWorksByASpecificationAreTakenInTheOrderOfAcceptance) {
  run({"INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (101, 'Заправка', 1)",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (102, 'Чистка', 4)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type) VALUES (11, 1, 101)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type) VALUES (12, 1, 102)",
       "INSERT INTO CartCards (ID, Client, Model) VALUES (7, 5, 1)",
       "INSERT INTO CartCards (ID, Client, Model) VALUES (8, 6, 1)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (7, #03/15/2024#, 11)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (7, #03/02/2024#, 11)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (7, #03/01/2025#, 12)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (7, #04/01/2025#, 0)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (8, #05/01/2025#, 11)"});
  const std::vector<WorkMonth> months = ClientWorkMonths(5);
  ASSERT_EQ(months.size(), 2u);
  // The work of 15 March was inserted first, yet the bucket has 2 March, so the works were put in
  // date order before they were gathered.
  EXPECT_EQ(months[0].date, vb::Date::fromParts(2024, 3, 2));
  EXPECT_EQ(months[0].qty, 2);
  EXPECT_EQ(months[1].date, vb::Date::fromParts(2025, 3, 1));
  // The class comes through Spec and its type: specification 12 is of class 4, which opens March
  // 2025 but adds to none of the three counts.
  EXPECT_EQ(months[1].qty + months[1].qtyR + months[1].qtyE, 0);
}

// The check looks at more than the name: a path must lead to an existing file that is neither a
// program nor a script. An empty path and one of blanks are told apart from a missing file.
TEST(ClientDesktop, OnlyAnExistingDocumentIsOpened) {
  QTemporaryDir dir;
  const QString doc = dir.filePath(QStringLiteral("Договор 12.pdf"));
  const QString program = dir.filePath(QStringLiteral("install"));
  const QString script = dir.filePath(QStringLiteral("Договор.bat"));
  writeFile(doc);
  // It has no extension; the owner's right to execute it is what marks it as a program.
  writeFile(program, QFileDevice::ExeOwner);
  // Has no right to execute, so here the .bat extension alone must rule it out.
  writeFile(script);
  // The link's own name ends in .pdf but it leads to the program, so the answer has to come from
  // the target.
  ASSERT_TRUE(QFile::link(program, dir.filePath(QStringLiteral("договор.pdf.lnk.pdf"))));
  const struct {
    QString path;
    ContractFile check;
  } cases[] = {
      {doc, ContractFile::Document},
      {QString(), ContractFile::NoPath},
      {QStringLiteral("   "), ContractFile::NoPath},
      {dir.filePath(QStringLiteral("нет.pdf")), ContractFile::Missing},
      {dir.path(), ContractFile::NotADocument},
      {program, ContractFile::NotADocument},
      {script, ContractFile::NotADocument},
      {dir.filePath(QStringLiteral("договор.pdf.lnk.pdf")), ContractFile::NotADocument},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check, ContractFileCheck(c.path)) << c.path.toStdString();
}

// The addresses hold characters that mean something in a URL. Left unencoded, "&" would start a
// second query item and "#" a fragment, and the map would be asked for only part of the address.
TEST(ClientDesktop, TheWholeAddressIsTheValueOfQ) {
  for (const QString& address : {QStringLiteral("Минск, ул. Ленина 5 #3 & Ко"), QStringLiteral("a=b+c%20 ?d/e"),
                                QStringLiteral("пр. Победителей, 1")}) {
    const QUrl url = MapSearchUrl(address);
    EXPECT_TRUE(url.isValid());
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1) << address.toStdString();
    // The "+" and the typed "%20" must come back as typed, not as blanks, so the percent sign
    // itself has to be encoded too.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), address);
    EXPECT_EQ(url.fragment(), QString());
  }
}

// What the chart is handed, recorded.
class RecordingChart final : public WorksChart {
 public:
  void Init() override { ++inits; }
  // Keeps only what the test asks about: the number of months, the first of the three count lists,
  // the font size and the marker flag.
  std::int32_t DrawHistory(const std::vector<vb::Date>& months, const std::vector<std::int32_t>& refills,
                           const std::vector<std::int32_t>&, const std::vector<std::int32_t>&, std::int16_t size, bool marker,
                           vb::Date, const QString&) override {
    drawn = months.size();
    counts = refills;
    fontSize = size;
    forecast = marker;
    return 0;
  }
  void Resize() override {}
  int inits = 0;
  std::size_t drawn = 0;
  std::vector<std::int32_t> counts;
  int fontSize = 0;
  // Starts as true, so the check for false passes only if DrawHistory was really called with
  // false.
  bool forecast = true;
};

// Client 1 has two works with a specification in March 2024. The third has none and the fourth is
// on client 2's card, so one month with a count of 2 is left.
TEST_F(ClientCardCoreTest, TheClientsChartCountsItsCardsWorksWithASpecification) {
  run({"INSERT INTO CartCards (ID, Client) VALUES (1, 1)", "INSERT INTO CartCards (ID, Client) VALUES (2, 2)",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (91, 'Заправка', 1)",
       "INSERT INTO TovarsSpec (Id, Id_type) VALUES (5, 91)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate) VALUES (1, 1, 5, #03/15/2024#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate) VALUES (2, 1, 5, #03/02/2024#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate) VALUES (3, 1, 0, #03/01/2025#)",   // no specification
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate) VALUES (4, 2, 5, #03/01/2025#)"});  // another client's
  RecordingChart chart;
  DrawClientWorks(chart, 1);
  EXPECT_EQ(chart.drawn, 1u);
  EXPECT_EQ(chart.counts, std::vector<std::int32_t>{2});
  EXPECT_EQ(chart.fontSize, 7);
  EXPECT_FALSE(chart.forecast);
  // DrawClientWorks also leaves the months in the shared ChartMonths, again with the date of the
  // earliest work.
  EXPECT_EQ(ChartMonths, std::vector<vb::Date>{vb::Date::fromParts(2024, 3, 2)});
  // A client without such works only clears the chart.
  RecordingChart empty;
  // Client 3 has no cards at all: Init is called once and no months are drawn.
  DrawClientWorks(empty, 3);
  EXPECT_EQ(empty.inits, 1);
  EXPECT_EQ(empty.drawn, 0u);
}
