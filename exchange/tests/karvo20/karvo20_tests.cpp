// The import from the previous version: only once every old model is mapped, all or
// nothing, the imported workers without a password of their own, from Jet 3 and Jet 4
// files the tests write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>

#include "Dialogs.h"
#include "FailingWrites.h"
#include "JetFile.h"
#include "MainDatabase.h"
#include "Transaction.h"
#include "VbDate.h"
#include "VbError.h"
#include "exchange/Karvo20Import.h"
#include "exchange/OldBase.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/Settings.h"

namespace {

using testsupport::JetColumn;
using testsupport::JetTable;
using testsupport::JetVersion;

// Short forms for the cells of the tables below: text, number, a day of April 2009 and Null.
// day(5) reads back as 05.04.2009.
vb::Variant V(const char* s) { return vb::Variant(QString::fromUtf8(s)); }
vb::Variant V(int n) { return vb::Variant(n); }
vb::Variant day(int d) { return vb::Variant(vb::Date::fromParts(2009, 4, d)); }
const vb::Variant N = vb::Variant::null();

// The old base: models 101 and 102, one worker, two clients (one without a name) and
// cards that show what is taken and what is skipped.
std::vector<JetTable> oldTables() {
  // The order is relied on: tests reach the tables by index, 0 models, 1 workers, 2 clients, 3
  // cards, 4 works. Of the six cards two are taken, 1 and 6. Card 2 has a barcode of two
  // characters, 3 has none, 4 has the unmapped model 999 and 5 repeats the barcode of card 1. Of
  // the eight works three belong to card 1 and one to card 6, so four are copied and four are left
  // out. A change here has to be carried into kSummary.
  return {
      {"Товары", {{"КодТовара", JetColumn::Long}, {"Наименование товара", JetColumn::Text}},
       {{V(101), V("HP 12A")}, {V(102), V("Canon 703")}}},
      {"Refiller", {{"IdCode", JetColumn::Long}, {"NameRec", JetColumn::Text}, {"DateRec", JetColumn::Date}},
       {{V(7), V("Сидоров"), day(1)}}},
      {"Клиенты",
       {{"КодФирмы", JetColumn::Long}, {"Имя компании", JetColumn::Text}, {"Дата внесения", JetColumn::Date},
        {"Адрес", JetColumn::Text}, {"Телефоны", JetColumn::Text}, {"Факс", JetColumn::Text}, {"E-mail", JetColumn::Text},
        {"Примечание", JetColumn::Text}},
       {{V(11), V("Ромашка"), day(2), V("Тверская, 1"), V("123-45-67"), N, N, V("постоянный")},
        {V(12), N, day(2), N, N, N, N, N}}},
      {"LabRecycl",
       {{"IdWork", JetColumn::Long}, {"Код товара", JetColumn::Long}, {"Hatch", JetColumn::Text},
        {"InitDate", JetColumn::Date}, {"Description", JetColumn::Text}, {"КодФирмы", JetColumn::Long},
        {"CountDo", JetColumn::Long}, {"CountRemDo", JetColumn::Long}},
       {{V(1), V(101), V("ABC001"), day(3), V("треснул корпус, но работает, заправлять осторожно, без чистки"), V(11), V(3), N},
        {V(2), V(101), V("AB"), day(3), N, V(11), N, N},
        {V(3), V(102), N, day(3), N, V(11), N, N},
        {V(4), V(999), V("ABC004"), day(3), N, V(11), N, N},
        {V(5), V(102), V("ABC001"), day(3), N, V(11), N, N},
        {V(6), V(102), V("O'Brien"), day(4), N, N, N, V(1)}}},
      {"LabsDate",
       {{"IdWork", JetColumn::Long}, {"LastDate", JetColumn::Date}, {"IdCode", JetColumn::Long}, {"Type", JetColumn::Text}},
       {{V(1), day(5), V(7), V("Заправка")},
        {V(1), day(6), V(7), V("Рециклинг")},
        {V(1), day(7), V(7), V("Диагностика")},
        {V(2), day(5), V(7), V("Заправка")},
        {V(3), day(5), V(7), V("Заправка")},
        {V(4), day(5), V(7), V("Заправка")},
        {V(5), day(5), V(7), V("Заправка")},
        {V(6), day(8), V(7), V("Заправка")}}}};
}

// The summary of an import of oldTables().
const QString kSummary = QStringLiteral(
    "Перенесено: работников 1, клиентов 1, карт картриджей 2, работ 4.\n"
    "Не перенесено по правилам импорта: клиентов без названия: 1; карт картриджей без штрихкода или со штрихкодом "
    "короче 3 знаков: 2; карт картриджей с несопоставленной моделью: 1; карт картриджей с повторяющимся штрихкодом: 1; "
    "работ неперенесенных карт: 4.");
// The closing message is this text with the summary straight after it.
const QString kDone = QStringLiteral("Импорт данных с Karvo 2.0 завершен!\n Перезапустите программу!\n\n");

// Gives the import the same tables without a file, so that the rules of the copy are tested apart
// from the reading of Jet files. Column types are dropped: an OldTable has only field names and
// rows.
MemoryOldBase memoryBase(const std::vector<JetTable>& tables) {
  MemoryOldBase base;
  for (const JetTable& t : tables) {
    OldTable o;
    for (const JetColumn& c : t.columns) o.fields << c.name;
    o.rows = t.rows;
    base.put(t.name, o);
  }
  return base;
}

// The base's tables as the import reads them (a base held in memory reads whole).
Karvo20Base whole(const std::vector<JetTable>& tables) {
  const Result<Karvo20Base> read = ReadKarvo20Base(memoryBase(tables));
  // A refusal fails the test but does not end it, as this function returns a value; the text of
  // the refusal is printed to explain what follows.
  EXPECT_TRUE(read.done) << read.refusal().text.toStdString();
  return read.value;
}

// Works on its own copy of the tables, so the caller's stay complete. Without a field the whole
// table goes; a table or field that is not found leaves everything as it was.
std::vector<JetTable> without(std::vector<JetTable> tables, const QString& table, const QString& field = {}) {
  for (auto it = tables.begin(); it != tables.end(); ++it) {
    if (it->name != table) continue;
    if (field.isEmpty()) {
      // Erasing invalidates the iterator, so the function has to return here and not go on with
      // the loop.
      tables.erase(it);
      return tables;
    }
    for (std::size_t c = 0; c < it->columns.size(); ++c) {
      if (it->columns[c].name != field) continue;
      // The column and the cell at the same position in every row go together; otherwise the later
      // values would slide under the wrong field names.
      it->columns.erase(it->columns.begin() + static_cast<long>(c));
      for (auto& row : it->rows) row.erase(row.begin() + static_cast<long>(c));
      return tables;
    }
  }
  return tables;
}

class Karvo20Test : public testsupport::MainDatabaseTest {
 protected:
  // Sets up both mapped models differently on purpose: model 3 already has specification 50 of
  // type 1, model 4 has none, so one refill finds its specification and the other needs a new one.
  // Client 40, card 30 and its work are there to be replaced by the import.
  Karvo20Test() {
    // The installed administrator (Id 1) imports.
    setCurrentWorkerSource([] { return QStringLiteral("1"); }, [] { return QStringLiteral("Администратор"); });
    vb::setAppTitle(QStringLiteral("Karvo"));
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (3, 'CE285A', 1)",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (4, 'Q2612A', 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Version) VALUES (50, 3, 1, 1, 1)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (50, 1, 1)",
         "INSERT INTO CartModelsReplaceKarvo20 (CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (101, 'HP 12A', 3)",
         "INSERT INTO CartModelsReplaceKarvo20 (CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (102, 'Canon 703', 4)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (5, 'Организации')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (40, 'Иванов', 5)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (30, 'TST000030', 3, 40)",
         "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (30, #01/11/2026#)"});
  }
  // The source is set through a free function and not held by the fixture, so it is cleared here
  // lest it stay in force for the tests that follow.
  ~Karvo20Test() override { setCurrentWorkerSource(nullptr, nullptr); }

  // Tells whether the import got as far as its archive copy, which shows as a folder named arh1_*
  // under backup. A missing backup folder lists as empty and counts as no archive.
  bool archived() const {
    return !QDir(folder.filePath(QStringLiteral("backup"))).entryList({QStringLiteral("arh1_*")}, QDir::Dirs).isEmpty();
  }
  // Every call writes to the same path, so a test has one old base at a time.
  QString oldFile(JetVersion version, const std::vector<JetTable>& tables, int codePage = 1251) {
    const QString path = folder.filePath(QStringLiteral("Karvo_baza.mdb"));
    testsupport::WriteJetFile(path, version, tables, codePage);
    return path;
  }
};

TEST_F(Karvo20Test, CopiesTheTakenCardsWithTheirWorksAndSkipsTheRest) {
  // Null cells get values on the way: card 6 has no client and no refill count, and both arrive as
  // 0. The long remark of card 1 is cut to its first 50 characters.
  const Karvo20Base base = whole(oldTables());
  ASSERT_TRUE(Karvo20CopyModels(base)) << "every old model is mapped: straight to the copy";
  const Result<Karvo20Copied> copied = Karvo20Copy(base, 1);
  ASSERT_TRUE(copied.done);
  EXPECT_EQ(copied.value.cards, 2);
  EXPECT_EQ(copied.value.works, 4);
  // What the rules left out is counted: the summary tells the worker.
  EXPECT_EQ(Karvo20Summary(copied.value), kSummary);

  // Too short a barcode, none, an unknown model, a barcode met before: skipped with
  // their works. The apostrophe is a barcode's character like any other.
  EXPECT_EQ(rows("SELECT BarCode, Model, Client, CountDo, CountRemDo, Remark FROM CartCards ORDER BY ID"),
            (QStringList{"ABC001|3|11|3|0|треснул корпус, но работает, заправлять осторожно,",
                         "O'Brien|4|0|0|1|"}));
  // The short O' matches nothing although a stored barcode begins with it: the comparison is with
  // the whole barcode.
  EXPECT_TRUE(Karvo20BarCodePresent(QStringLiteral("O'Brien")));
  EXPECT_FALSE(Karvo20BarCodePresent(QStringLiteral("O'")));
  // The answer for a model without a mapping is 0, which is why card 4 with model 999 stays
  // behind.
  EXPECT_EQ(Karvo20Remodel(999), 0);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards WHERE SynhAdd = 0"), QStringList{"0"});

  // A refill takes the model's existing specification of type 1, a recycling a new
  // inactive one without lines, another kind none.
  const QString newSpec = rows("SELECT Id FROM TovarsSpec WHERE Id_main = 3 AND Id_type = 2").value(0);
  // Status 2 marks the new specification as inactive, unlike specification 50 with status 1.
  EXPECT_EQ(rows("SELECT Id_status, Version, Remark FROM TovarsSpec WHERE Id = ?", {vb::Variant(newSpec.toInt())}),
            QStringList{"2|1|Импорт из Karvo20"});
  const QString first = rows("SELECT ID FROM CartCards WHERE BarCode = 'ABC001'").value(0);
  // The three works in order of date: the refill with specification 50, the recycling with the one
  // just made, the diagnostics with Null. The old base has one date for a work, and it fills both
  // FirstDate and LastDate.
  EXPECT_EQ(rows("SELECT Spec, Worker, Client, Format(FirstDate, 'dd.mm.yyyy'), Format(LastDate, 'dd.mm.yyyy') "
                 "FROM CartCardsTable WHERE Id_main = ? ORDER BY LastDate",
                 {vb::Variant(first.toInt())}),
            (QStringList{"50|7|11|05.04.2009|05.04.2009", newSpec + "|7|11|06.04.2009|06.04.2009",
                         "Null|7|11|07.04.2009|07.04.2009"}));
  // Model 4 had no specification of type 1, so the copy had to make one. Had it not, the left side
  // would give a row with Null and the right side no row at all, and the comparison would fail.
  EXPECT_EQ(rows("SELECT Spec FROM CartCardsTable INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.ID "
                 "WHERE CartCards.BarCode = 'O''Brien'"),
            rows("SELECT Id FROM TovarsSpec WHERE Id_main = 4 AND Id_type = 1"));
  // Specification 50 was reused: a second one of type 1 for model 3 would make this 2.
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec WHERE Id_main = 3 AND Id_type = 1"), QStringList{"1"});

  // The clients of the one group "Karvo20"; one without a name is no client.
  EXPECT_EQ(rows("SELECT Clients.ID, Clients.Name, Adress, Phone, Fax, EMail, Remark, ClientsGroupe.Name FROM Clients "
                 "INNER JOIN ClientsGroupe ON Clients.Id_main = ClientsGroupe.Id"),
            QStringList{"11|Ромашка|Тверская, 1|123-45-67|||постоянный|Karvo20"});

  // The old workers replace ours, all with the importer's password and never a readable one.
  EXPECT_EQ(rows("SELECT Workers.Id, Workers.Name, StatusId, WH.Name FROM Workers INNER JOIN WH ON Workers.WH = WH.Id"),
            QStringList{"7|Сидоров|1|Заправки"});
  const QString password = rows("SELECT Password FROM Workers").value(0);
  // Checked in two steps: the stored value has the form of a hash, and the importer's password
  // opens it.
  EXPECT_TRUE(IsPasswordHash(password));
  EXPECT_TRUE(VerifyPassword(password, testsupport::kAdministratorPassword));
}

TEST_F(Karvo20Test, ASecondImportKeepsTheMappingAndRunsAsAnImportedWorker) {
  const Karvo20Base base = whole(oldTables());
  ASSERT_TRUE(Karvo20CopyModels(base));
  ASSERT_TRUE(Karvo20Copy(base, 1).done);
  // Taken after the first import, so the comparison shows that neither the check nor the import
  // removes the mapping, which a repeated import needs.
  const QStringList mapping = rows("SELECT * FROM CartModelsReplaceKarvo20 ORDER BY Id");
  ASSERT_TRUE(Karvo20CopyModels(base));
  EXPECT_EQ(rows("SELECT * FROM CartModelsReplaceKarvo20 ORDER BY Id"), mapping);
  // Runs as worker 7, because the first import replaced worker 1 with the old base's workers.
  const Result<Karvo20Copied> again = Karvo20Copy(base, 7);
  ASSERT_TRUE(again.done);
  EXPECT_EQ(again.value.cards, 2);
  // The password has been handed on twice: from the administrator to worker 7 by the first import,
  // and from worker 7 to its new row by the second.
  EXPECT_TRUE(VerifyPassword(rows("SELECT Password FROM Workers WHERE Id = 7").value(0), testsupport::kAdministratorPassword));
}

TEST_F(Karvo20Test, AModelNotMappedChangesNothingButTheMapping) {
  struct Case {
    const char* name;
    // An empty list marks the case in which the old base has a new model; the branches below go by
    // it. In the other case the mapping points to model 77, which does not exist.
    QStringList setup;
  } cases[] = {
      {"a new old model", {}},
      {"a model deleted since", {"UPDATE CartModelsReplaceKarvo20 SET CodeKarvo30 = 77 WHERE CodeKarvo20 = 102"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.setup);
    std::vector<JetTable> tables = oldTables();
    if (c.setup.isEmpty()) tables[0].rows.push_back({V(103), V("Xerox 106R")});
    const QStringList before = testsupport::wholeMainDatabase();
    EXPECT_FALSE(Karvo20CopyModels(whole(tables)));
    QStringList after = testsupport::wholeMainDatabase();
    // Taking away the rows that were there before leaves the rows that were added or altered: one
    // for the new model 103, none for the mapping to the deleted model, which is only reported.
    for (const QString& r : before) after.removeOne(r);
    EXPECT_EQ(after.size(), c.setup.isEmpty() ? 1 : 0) << after.join(u'\n').toStdString();
    if (c.setup.isEmpty()) {
      EXPECT_TRUE(after.value(0).contains(QStringLiteral("Xerox 106R")));
    }
    // Undoes both setups; an unmapped row for 103 left behind could decide the outcome of the
    // second case.
    run({"DELETE * FROM CartModelsReplaceKarvo20 WHERE CodeKarvo20 = 103",
         "UPDATE CartModelsReplaceKarvo20 SET CodeKarvo30 = 4 WHERE CodeKarvo20 = 102"});
  }
}

TEST_F(Karvo20Test, NamesTheTableOrFieldTheOldBaseLacks) {
  // An empty answer means that every table and field needed is there.
  EXPECT_EQ(Karvo20MissingPart(memoryBase(oldTables())), QString());
  EXPECT_EQ(Karvo20MissingPart(memoryBase(without(oldTables(), "LabsDate"))), QStringLiteral("LabsDate"));
  // A missing field is told with its table, as table.field; a missing table by its name alone.
  EXPECT_EQ(Karvo20MissingPart(memoryBase(without(oldTables(), "Клиенты", "Факс"))), QStringLiteral("Клиенты.Факс"));
}

TEST_F(Karvo20Test, ARunnerWithoutPasswordIsRefusedWithNothingWritten) {
  // Imported workers get the password of whoever runs the import, so without one there is nothing
  // to give them.
  run({"UPDATE Workers SET Password = Null WHERE Id = 1"});
  const QStringList before = testsupport::wholeMainDatabase();
  const Result<Karvo20Copied> copied = Karvo20Copy(whole(oldTables()), 1);
  EXPECT_FALSE(copied.done);
  EXPECT_FALSE(copied.refusal().text.isEmpty());
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(Karvo20Test, EachFailedWriteLeavesAllAsBefore) {
  // Without cards: a failure while clearing or copying workers and clients takes all back.
  std::vector<JetTable> tables = oldTables();
  // Cards are left out because a card that cannot be written may be skipped alone, as the next
  // test shows, and the import would then go on. The works stay in the base but belong to no card.
  tables[3].rows.clear();
  const Karvo20Base base = whole(tables);
  // The mapping is checked outside the function that is repeated, so only the writes of the copy
  // itself are made to fail.
  ASSERT_TRUE(Karvo20CopyModels(base));
  const int writes = testsupport::failEachWriteInTurn(
      [&] { Karvo20Copy(base, 1); },
      {"CartCards", "CartCardsTable", "Clients", "ClientsGroupe", "Workers", "WH", "TovarsSpec", "Organization", "CartPar",
       "Jrn"});
  // A lower bound on the writes that were made to fail, so that a run that hardly wrote anything
  // does not pass for a success.
  EXPECT_GT(writes, 10);
}

TEST_F(Karvo20Test, ACardWithADuplicateKeyIsSkippedAloneWithWhatItMade) {
  // Two works of one card on one day break a unique index: the card goes, with the
  // recycling specification made for it; a later card of the model makes its own.
  run({"CREATE UNIQUE INDEX OneWorkADay ON CartCardsTable (Id_main, LastDate)"});
  std::vector<JetTable> tables = oldTables();
  // Card 7 has the same old model 101 as card 1, with a recycling of its own on another day, so it
  // needs a recycling specification after the one made for card 1 has been taken back.
  tables[3].rows.push_back({V(7), V(101), V("XYZ007"), day(4), N, V(11), N, N});
  // The second work of card 1 on day 6, next to its recycling, breaks the index created above.
  tables[4].rows.push_back({V(1), day(6), V(7), V("Заправка")});
  tables[4].rows.push_back({V(7), day(9), V(7), V("Рециклинг")});
  const Karvo20Base base = whole(tables);
  ASSERT_TRUE(Karvo20CopyModels(base));
  const Result<Karvo20Copied> copied = Karvo20Copy(base, 1);
  ASSERT_TRUE(copied.done);
  // The other card with the barcode is now the first that can be taken.
  EXPECT_EQ(rows("SELECT BarCode, Model FROM CartCards ORDER BY ID"), (QStringList{"ABC001|4", "O'Brien|4", "XYZ007|3"}));
  // No work may point to a specification that is gone. This would happen if the copy still
  // remembered the one made for card 1 and used it again for card 7.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id "
                 "WHERE CartCardsTable.Spec Is Not Null AND TovarsSpec.Id Is Null"),
            QStringList{"0"});
  // Exactly one is left, made for card 7; two would mean that the one of the skipped card had
  // stayed.
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec WHERE Id_main = 3 AND Id_type = 2"), QStringList{"1"});
}

// ---- files ----

struct FileCase {
  // Becomes the ending of the test's name, where gtest allows only letters, digits and
  // underscores.
  const char* name;
  JetVersion version;
  // With 0 the same Cyrillic names and texts are still expected to be read back.
  int codePage;
};

class Karvo20FileTest : public Karvo20Test, public ::testing::WithParamInterface<FileCase> {};

// Goes through the file twice: first table by table against what was written, so that a reading
// error is shown by its row and column, and then through the whole command.
TEST_P(Karvo20FileTest, ReadsBackWhatWasWrittenAndImportsTheStoredFile) {
  const FileCase& c = GetParam();
  const std::vector<JetTable> tables = oldTables();
  const QString path = oldFile(c.version, tables, c.codePage);
  const std::unique_ptr<OldBase> base = OpenOldBaseFile(path);
  for (const JetTable& t : tables) {
    SCOPED_TRACE(t.name.toStdString());
    const OldTable read = base->table(t.name);
    QStringList fields;
    for (const JetColumn& col : t.columns) fields << col.name;
    EXPECT_EQ(read.fields, fields);
    // An ASSERT, because the loops below index the rows that were read by the count of those
    // written.
    ASSERT_EQ(read.rows.size(), t.rows.size());
    for (std::size_t r = 0; r < t.rows.size(); ++r)
      for (std::size_t k = 0; k < t.columns.size(); ++k) {
        const vb::Variant& want = t.rows[r][k];
        const vb::Variant& got = read.rows[r][k];
        // Values are compared as text, so the type a number comes back with does not matter. Null
        // is spelled out so that it cannot pass for an empty string.
        EXPECT_EQ(got.isNull() ? QStringLiteral("Null") : got.toString(), want.isNull() ? QStringLiteral("Null") : want.toString())
            << r << " " << k;
      }
  }

  // With the path stored, the command does not ask for a file: the two answers are for the opening
  // question and the closing message.
  SetPar(42, path);
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  LoadKarvo20();
  EXPECT_TRUE(archived());
  // Message 0 is the question, message 1 the report.
  EXPECT_EQ(messages().value(1), kDone + kSummary);
  EXPECT_EQ(rows("SELECT BarCode FROM CartCards ORDER BY ID"), (QStringList{"ABC001", "O'Brien"}));
  EXPECT_EQ(rows("SELECT Name FROM Clients"), QStringList{"Ромашка"});
}

INSTANTIATE_TEST_SUITE_P(Versions, Karvo20FileTest,
                         ::testing::Values(FileCase{"Jet3", JetVersion::Jet3, 1251},
                                           FileCase{"Jet3WithoutCodePage", JetVersion::Jet3, 0},
                                           FileCase{"Jet4", JetVersion::Jet4, 1251}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lets a tool from outside read what the tests write: a mistake made alike by the writer and by
// the import's reader would go unnoticed in the round trip above. The tables are expected in the
// order in which they were written.
TEST_F(Karvo20Test, TheMdbToolsReadTheWrittenFiles) {
  const QString path = oldFile(JetVersion::Jet4, oldTables());
  QProcess tables;
  tables.start(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path});
  // Also fails when mdb-tables is not installed, as a process that did not start cannot finish.
  ASSERT_TRUE(tables.waitForFinished(10000));
  EXPECT_EQ(QString::fromUtf8(tables.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{"Товары", "Refiller", "Клиенты", "LabRecycl", "LabsDate"}));
}

TEST_F(Karvo20Test, AnUnusableFileClearsNothing) {
  QFile text(folder.filePath(QStringLiteral("text.mdb")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Это не база данных, а просто текст.\n");
  text.close();
  struct Case {
    const char* name;
    QString path;
    // The beginning of the expected message. 3024 and 3343 are the DAO errors for a file not found
    // and for an unrecognised database format; the space after them ends the number.
    QString message;
  } cases[] = {
      {"a stored path that opens nothing", folder.filePath(QStringLiteral("нет/Karvo_baza.mdb")), QStringLiteral("3024 ")},
      {"a text named .mdb", text.fileName(), QStringLiteral("3343 ")},
      {"a base without LabsDate", oldFile(JetVersion::Jet3, without(oldTables(), "LabsDate")),
       QStringLiteral("В базе Karvo 2.0 нет таблицы LabsDate. Данные Karvo 3.1 не изменены.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPar(42, c.path);
    const QStringList before = testsupport::wholeMainDatabase();
    // The dialogs are not cleared between the cases, so each counts from what has been shown so
    // far: it adds the question and the refusal.
    const int shown = static_cast<int>(messages().size());
    dialogs.answer(vb::vbYes).answer(vb::vbOK);
    LoadKarvo20();
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
    EXPECT_FALSE(archived());
    ASSERT_EQ(messages().size(), shown + 2);
    EXPECT_TRUE(messages().last().startsWith(c.message)) << messages().last().toStdString();
    EXPECT_EQ(ReadPar(42, vb::Variant(QString())), QString()) << "a file that is no usable base is not kept";
  }
}

// Once the stored file has failed, the next run asks for the file again, from the
// worker's home folder; a choice is kept only when its base could be read.
TEST_F(Karvo20Test, AForgottenFileIsAskedForAgainFromTheHomeFolder) {
  QFile text(folder.filePath(QStringLiteral("text.mdb")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Это не база данных.\n");
  text.close();
  // Three runs follow one another: the stored file fails and is forgotten, a chosen file that is
  // no base fails too, and a good one is imported and kept. Each run depends on the setting the
  // one before it left.
  SetPar(42, text.fileName());
  dialogs.answer(vb::vbYes);
  LoadKarvo20();
  ASSERT_EQ(messages().size(), 2);
  EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("3343 "))) << messages()[1].toStdString();

  dialogs.clear();
  dialogs.answer(vb::vbYes).answerText(text.fileName());
  LoadKarvo20();
  // asked() also lists the file dialog, which messages() leaves out: the question, the choice of
  // the file and the error.
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[1].kind, vb::ScriptedDialogs::Kind::OpenFile);
  EXPECT_EQ(dialogs.asked()[1].defaultText, QDir::homePath());
  EXPECT_EQ(ReadPar(42, vb::Variant(QString())), QString()) << "a chosen file that is no base is not kept either";

  // Written only now, under another name than the text file, so the earlier runs had no usable
  // base to find.
  const QString good = oldFile(JetVersion::Jet4, oldTables());
  dialogs.clear();
  dialogs.answer(vb::vbYes).answerText(good).answer(vb::vbOK);
  LoadKarvo20();
  EXPECT_EQ(messages().value(1), kDone + kSummary);
  EXPECT_EQ(ReadPar(42, vb::Variant(QString())), good);
}

// The pages of a written Jet file (of pageSize bytes) that hold the rows of its n-th
// table (0 the first written): data pages whose owner is the table's definition page.
std::vector<int> rowPagesOf(const QByteArray& file, int pageSize, int n) {
  // Reads four bytes with the lowest first. The casts to unsigned char keep a byte of 0x80 or more
  // from being sign-extended and spilling ones into the higher bytes.
  const auto at32 = [&](int pos) {
    return static_cast<int>(static_cast<unsigned char>(file[pos]) | static_cast<unsigned char>(file[pos + 1]) << 8 |
                            static_cast<unsigned char>(file[pos + 2]) << 16 |
                            static_cast<unsigned char>(file[pos + 3]) << 24);
  };
  // Definitions are gathered in a pass of their own, since the n-th one must be known before any
  // row page can be matched with it. The count assumes that each table's definition takes a single
  // page; a longer one would shift the numbers of the tables after it.
  std::vector<int> definitions, rows;
  const int pages = static_cast<int>(file.size() / pageSize);
  // Page 2 is the catalogue's definition; the tables' follow in the order written.
  for (int p = 3; p < pages; ++p)
    if (file[p * pageSize] == 0x02) definitions.push_back(p);
  // A page of type 0x01 holds data, and the number of the definition page that owns it stands at
  // offset 4. An n beyond the last table throws from at().
  for (int p = 3; p < pages; ++p)
    if (file[p * pageSize] == 0x01 && at32(p * pageSize + 4) == definitions.at(static_cast<std::size_t>(n))) rows.push_back(p);
  return rows;
}

// A damaged old base (a page of rows gone, the file cut short, the catalogue unreadable)
// is refused before anything is written, naming what could not be read, and its file is
// not kept.
TEST_F(Karvo20Test, ADamagedFileIsRefusedNamingTheTableAndChangesNothing) {
  // Enough cards and works for several pages of each.
  std::vector<JetTable> tables = oldTables();
  // Brings the cards to 206 and the works to 408. The padded number makes every barcode different
  // (CARD0000 to CARD0199), so none of the cards is a repeat.
  for (int i = 0; i < 200; ++i) {
    tables[3].rows.push_back({V(100 + i), V(101), vb::Variant(QStringLiteral("CARD%1").arg(i, 4, 10, QLatin1Char('0'))),
                              day(3), V("заправлялся у нас не раз"), V(11), V(i), N});
    tables[4].rows.push_back({V(100 + i), day(5), V(7), V("Заправка")});
    tables[4].rows.push_back({V(100 + i), day(6), V(7), V("Рециклинг")});
  }
  // The page size of Jet 4, matching the version of the file written on the next line.
  constexpr int kPage = 4096;
  const QString path = oldFile(JetVersion::Jet4, tables);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // In this test the name stands for the bytes of the undamaged file and hides the helper whole()
  // above.
  const QByteArray whole = f.readAll();
  f.close();
  // At least three pages, so that the one taken from the middle is neither the first nor the last.
  ASSERT_GE(rowPagesOf(whole, kPage, 3).size(), 3u);

  // Blanks one page in a copy and keeps the length of the file, so the other pages stay at their
  // offsets.
  const auto zeroed = [&](int page) {
    QByteArray b = whole;
    b.replace(page * kPage, kPage, QByteArray(kPage, '\0'));
    return b;
  };
  const std::vector<int> cardPages = rowPagesOf(whole, kPage, 3);
  // The cut file loses its end, where the rows of LabsDate, the table written last, are stored.
  // Page 3 has the catalogue's rows, one for each of the five tables, hence "0 из 5".
  const struct {
    const char* what;
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"a page of cards zeroed", zeroed(cardPages[cardPages.size() / 2]),
       "База Karvo 2.0 повреждена: таблица «LabRecycl» прочитана не полностью: строк "},
      {"the file cut to 90 %", whole.left(whole.size() * 9 / 10), "таблица «LabsDate»"},
      {"the catalogue's rows zeroed", zeroed(3), "повреждён: каталог таблиц прочитан не полностью: строк 0 из 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Truncate matters after the longer files: without it the 90 % case could keep the old end of
    // the file and not be cut at all.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    // Stored anew for each case, because a refused file is dropped from the setting, as the last
    // check of the loop shows.
    SetPar(42, path);
    const QStringList before = testsupport::wholeMainDatabase();
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    LoadKarvo20();
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
    EXPECT_FALSE(archived());
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].contains(QString::fromUtf8(c.says))) << messages()[1].toStdString();
    EXPECT_EQ(ReadPar(42, vb::Variant(QString())), QString());
  }
}

// A base read whole that the copy cannot take is refused, naming the old table and the
// record it stopped at, and the main database stays as it was.
TEST_F(Karvo20Test, ARefusalOfTheCopyNamesTheOldTableAndTheRecord) {
  struct Case {
    const char* name;
    // Adds one record that the copy cannot take to a fresh set of the old tables.
    std::function<void(std::vector<JetTable>&)> spoil;
    // The record number counts the rows of the old table, skipped ones included: the added client
    // is record 3 although record 2 has no name and is not copied.
    const char* told;
    // For a card the title carries another number than the text: "Запись 2" agrees with the two
    // cards already copied, 1 and 6, while the text names record 7 of the table.
    const char* title;
  };
  const Case cases[] = {
      {"a worker's code twice", [](std::vector<JetTable>& t) { t[1].rows.push_back({V(7), V("Петров"), day(2)}); },
       "Импорт Karvo 2.0 остановлен, ошибка 3022: таблица «Refiller», запись 2 (IdCode 7, NameRec Петров): ",
       "mnuLoadKarvo20_Click"},
      {"a client's code twice",
       [](std::vector<JetTable>& t) { t[2].rows.push_back({V(11), V("Лютик"), day(2), N, N, N, N, N}); },
       "Импорт Karvo 2.0 остановлен, ошибка 3022: таблица «Клиенты», запись 3 (КодФирмы 11, Имя компании Лютик): ",
       "Karvo20CopyClients Лютик 3"},
      {"a refill count beyond its field",
       [](std::vector<JetTable>& t) { t[3].rows.push_back({V(7), V(101), V("XYZ007"), day(4), N, V(11), V(40000), N}); },
       "Импорт Karvo 2.0 остановлен, ошибка 3349: таблица «LabRecycl», запись 7 (IdWork 7, Hatch XYZ007): Переполнение "
       "поля числового типа. Данные Karvo 3.1 не изменены.",
       "Запись 2 код картриджа в Karvo 2.0 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<JetTable> tables = oldTables();
    c.spoil(tables);
    SetPar(42, oldFile(JetVersion::Jet4, tables));
    const QStringList before = testsupport::wholeMainDatabase();
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    LoadKarvo20();
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
    ASSERT_FALSE(dialogs.messages().empty());
    // Beginning and end are checked apart, because two of the cases leave the wording of the error
    // between them open.
    EXPECT_TRUE(messages().last().startsWith(QString::fromUtf8(c.told))) << messages().last().toStdString();
    EXPECT_TRUE(messages().last().endsWith(QStringLiteral("Данные Karvo 3.1 не изменены."))) << messages().last().toStdString();
    EXPECT_EQ(dialogs.messages().back().title, QString::fromUtf8(c.title));
  }

  // A work the copy cannot write names the work, in LabsDate.
  std::vector<JetTable> tables = oldTables();
  // Day 3,000,000 lies beyond 2,958,465, which is 31 December 9999, the last date Access can hold.
  // The work is added after the eight of the old tables, hence record 9, and belongs to card 6,
  // which is otherwise taken.
  tables[4].rows.push_back({V(6), vb::Variant(vb::Date(3e6)), V(7), V("Заправка")});
  const Karvo20Base base = whole(tables);
  const QStringList before = testsupport::wholeMainDatabase();
  // Called without the check of the models, as the fixture has already mapped both; the refusal is
  // examined directly and not through a message box.
  const Result<Karvo20Copied> copied = Karvo20Copy(base, 1);
  EXPECT_FALSE(copied.done);
  EXPECT_TRUE(copied.refusal().text.startsWith(
      QStringLiteral("Импорт Karvo 2.0 остановлен, ошибка 3464: таблица «LabsDate», запись 9 (IdWork 6, LastDate ")))
      << copied.refusal().text.toStdString();
  // One card, the first, had been copied before card 6.
  EXPECT_EQ(copied.refusal().title, QStringLiteral("Запись 1 код картриджа в Karvo 2.0 6"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

// The archive copy the import makes first cannot be made while this workstation is in
// the middle of a posting: the worker who said yes is told so, once, and nothing changes.
TEST_F(Karvo20Test, AnArchiveCopyThatCannotBeMadeIsToldAndImportsNothing) {
  SetPar(42, oldFile(JetVersion::Jet4, oldTables()));
  // Stays open until the end of the test, so the whole command runs inside it, and so do the
  // comparisons that follow.
  dao::Transaction open(MainDb);
  const QStringList before = testsupport::wholeMainDatabase();
  dialogs.answer(vb::vbYes);
  LoadKarvo20();
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  EXPECT_FALSE(archived());
  // The question and one explanation: the failed archive copy must not be followed by a second
  // message about the import.
  ASSERT_EQ(messages().size(), 2);
  EXPECT_EQ(messages()[1], QStringLiteral("Архивная копия базы не сделана: на этом рабочем месте ещё не закончена запись "
                                          "другой операции. Повторите, когда она закончится.\r\nДанные Karvo 2.0 не "
                                          "загружены. Данные Karvo 3.1 не изменены."));
  EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Karvo20Test, ANewOldModelSendsTheWorkerToTheMappingWindowBeforeAnythingIsCleared) {
  std::vector<JetTable> tables = oldTables();
  // The only old model without a row in the mapping, so the one row that is added must be its own.
  tables[0].rows.push_back({V(103), V("Xerox 106R")});
  SetPar(42, oldFile(JetVersion::Jet4, tables));
  const QStringList before = testsupport::wholeMainDatabase();
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  LoadKarvo20();
  QStringList after = testsupport::wholeMainDatabase();
  for (const QString& r : before) after.removeOne(r);
  ASSERT_EQ(after.size(), 1) << after.join(u'\n').toStdString();
  // The new row has the old code and name and Null for the new model, which is left for the worker
  // to choose.
  EXPECT_TRUE(after[0].contains(QStringLiteral("103|Xerox 106R|Null"))) << after[0].toStdString();
  // The models are checked before the archive copy is made, so a run that stops for the mapping
  // leaves no archive behind.
  EXPECT_FALSE(archived());
  // The window is asked for by name (this test's program has none, and says so).
  EXPECT_TRUE(messages().last().contains(QStringLiteral("frmKarvo20"))) << messages().last().toStdString();
}

TEST_F(Karvo20Test, NoChangesNothing) {
  // A usable base is stored, so nothing but the answer No can be the reason why the database stays
  // as it was.
  SetPar(42, oldFile(JetVersion::Jet4, oldTables()));
  const QStringList before = testsupport::wholeMainDatabase();
  dialogs.answer(vb::vbNo);
  LoadKarvo20();
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

}  // namespace
