/*
 * Runs the functions that read and write numbered settings against two stores, the local table
 * tPar in SettingsDb and the shared table CartPar in MainDb. Each test checks the text a read
 * returns and also the rows left behind, because reading a missing number can itself write a row.
 * The stores differ in one way that many expected values depend on: local reads trim blanks,
 * shared reads return them as stored. Errors are not thrown to the caller but shown as boxes,
 * which the scripted dialogs collect. The fixture starts each test with a fresh settings file,
 * holding setting 1, and an empty shared table.
 */
#include <QFileInfo>
#include <functional>

#include "Transaction.h"

#include "foundation/WorkValues.h"
#include "stores_fixture.h"

using vb::Variant;

namespace {
// The main database's path inside the program folder, the text a fresh settings file stores under
// number 1.
QString home(const testsupport::ProgramFolder& d) { return d.filePath(QStringLiteral("Server/server.yex")); }
}  // namespace

TEST_F(StoresTest, FreshSettingsFileHoldsTheDatabasePathAndLearnsDefaults) {
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("stv.yex"))));
  EXPECT_EQ(localRows(), QStringList{QStringLiteral("1=") + home(folder)});
  for (const char* table : {"tInter", "tWork", "NoSpecWorks"})
    EXPECT_TRUE(SettingsDb.tableInfo(QString::fromLatin1(table))) << table;

  // Number 25 has no row yet, so the read returns the default and also stores it: the rows go from
  // one to two. The second read finds that row, ignores its default of 7 and adds nothing.
  EXPECT_EQ(ReadPar(25, Variant(0)), QStringLiteral("0"));
  EXPECT_EQ(localRows().size(), 2);
  EXPECT_EQ(ReadPar(25, Variant(7)), QStringLiteral("0"));  // found now: the default no longer counts
  EXPECT_EQ(localRows().size(), 2);
  EXPECT_TRUE(dialogs.messages().empty());

  // Another kind makes nothing.
  SettingsDb.Close();
  // The old file is closed and removed first, so a file found afterwards could only have been made
  // by the call below.
  QFile::remove(folder.filePath(QStringLiteral("stv.yex")));
  CreateParFile(QStringLiteral("txt"));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("stv.yex"))));
}

// What a stored value reads back as, in the local store (trimmed) and the shared one
// (as stored).
TEST_F(StoresTest, StoredValuesReadBack) {
  // Null and empty text give the default "d" in both stores. A single blank gives it only in the
  // local one, where trimming leaves nothing; the shared store returns the blank itself.
  struct Case {
    Variant stored;
    const char* local;
    const char* shared;
  } cases[] = {
      {vb::Null, "d", "d"},
      {Variant(QString()), "d", "d"},
      {Variant(QStringLiteral(" ")), "d", " "},
      {Variant(QStringLiteral("  x y ")), "x y", "  x y "},
      {Variant(QStringLiteral("0")), "0", "0"},
  };
  // Counting up from 41 gives each case its own row, apart from setting 1, which the local store
  // already holds.
  std::int16_t n = 40;
  for (const auto& c : cases) {
    ++n;
    SettingsDb.Execute(QStringLiteral("INSERT INTO tPar (Number, [Value]) VALUES (?, ?)"), 0, {Variant(n), c.stored});
    MainDb.Execute(QStringLiteral("INSERT INTO CartPar (Doc, Proc) VALUES (?, ?)"), 0, {Variant(n), c.stored});
    EXPECT_EQ(ReadPar(n, QStringLiteral("d")), QString::fromUtf8(c.local)) << n;
    EXPECT_EQ(ReadParTotal(n, QStringLiteral("d")), QString::fromUtf8(c.shared)) << n;
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(StoresTest, MissingNumbersAreWrittenWithTheirDefaultUnlessTheStoreIsEmpty) {
  // The shared store is empty: defaults come back and nothing is written.
  EXPECT_EQ(ReadParTotal(39, Variant(1)), QStringLiteral("1"));
  EXPECT_TRUE(sharedRows().isEmpty());
  // This removes setting 1 as well. Only with no rows at all is the default returned without being
  // stored.
  SettingsDb.Execute(QStringLiteral("DELETE * FROM tPar"));
  EXPECT_EQ(ReadPar(3, Variant(0)), QStringLiteral("0"));
  EXPECT_TRUE(localRows().isEmpty());

  // One row under any number is enough to end the empty state: with 24 stored, reading the missing
  // 37 writes its default.
  SetParTotal(24, QStringLiteral("0"));
  EXPECT_EQ(ReadParTotal(37, Variant(1)), QStringLiteral("1"));
  EXPECT_EQ(sharedRows(), (QStringList{QStringLiteral("24=0"), QStringLiteral("37=1")}));
}

TEST_F(StoresTest, EmptiedSettingKeepsOneBlank) {
  SetPar(50, QString());  // a new row keeps the text as it is
  SetPar(51, QStringLiteral("2"));
  SetPar(51, QString());  // an existing one keeps a blank
  EXPECT_TRUE(localRows().contains(QStringLiteral("50=")));
  EXPECT_TRUE(localRows().contains(QStringLiteral("51= ")));
  // The stored blank is trimmed away by a local read, so the default 0 comes back although the row
  // exists.
  EXPECT_EQ(ReadPar(51, Variant(0)), QStringLiteral("0"));

  SetParTotal(31, QStringLiteral("4"));
  SetParTotal(31, QString());
  // The shared store does not trim: the emptied setting reads as a blank, not as the default 0.
  EXPECT_EQ(ReadParTotal(31, Variant(0)), QStringLiteral(" "));
  EXPECT_EQ(sharedRows(), QStringList{QStringLiteral("31= ")});
}

// The table accepts several rows with the same number. Reading and writing both use the first, so
// after the write "5=c" stands beside an untouched "5=b".
TEST_F(StoresTest, FirstRowOfANumberWins) {
  MainDb.Execute(QStringLiteral("INSERT INTO CartPar (Doc, Proc) VALUES (5, 'a')"));
  MainDb.Execute(QStringLiteral("INSERT INTO CartPar (Doc, Proc) VALUES (5, 'b')"));
  EXPECT_EQ(ReadParTotal(5, QString()), QStringLiteral("a"));
  SetParTotal(5, QStringLiteral("c"));
  EXPECT_EQ(sharedRows(), (QStringList{QStringLiteral("5=c"), QStringLiteral("5=b")}));
}

TEST_F(StoresTest, SeveralSettingsReadAtOnceReadAsEachAlone) {
  // Stored, stored twice (the first row wins), blank (the default), missing (written
  // with its default), in the order asked, whatever the order of the rows.
  for (const char* row : {"(8, 'b')", "(7, ' a ')", "(8, 'c')", "(9, ' ')"})
    SettingsDb.Execute(QStringLiteral("INSERT INTO tPar (Number, [Value]) VALUES ") + QLatin1String(row));
  for (const char* row : {"(8, 'b')", "(7, ' a ')", "(8, 'c')", "(9, ' ')"})
    MainDb.Execute(QStringLiteral("INSERT INTO CartPar (Doc, Proc) VALUES ") + QLatin1String(row));
  // Traced in this order for the local store: 9 is blank and gives "d9", 7 is trimmed to "a", 10
  // is missing and gives "5", 8 has two rows and gives the first, "b". The shared store differs
  // for the untrimmed 9 and 7.
  const std::vector<Setting> asked = {{9, Variant("d9")}, {7, Variant(0)}, {10, Variant(5)}, {8, Variant(0)}};
  EXPECT_EQ(ReadPars(asked), (std::vector<QString>{"d9", "a", "5", "b"}));
  EXPECT_EQ(ReadParsTotal(asked), (std::vector<QString>{" ", " a ", "5", "b"}));
  EXPECT_TRUE(localRows().contains(QStringLiteral("10=5")));
  EXPECT_TRUE(sharedRows().contains(QStringLiteral("10=5")));
  // Number 10 was stored by the reads above, so here it is found like the others.
  for (const Setting& s : asked) {
    EXPECT_EQ(ReadPar(s.number, s.defaultValue), ReadPars({s})[0]) << s.number;
    EXPECT_EQ(ReadParTotal(s.number, s.defaultValue), ReadParsTotal({s})[0]) << s.number;
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

// The local store is kept in memory between reads; every way of changing its file is
// seen by the next read.
TEST_F(StoresTest, LocalReadsSeeEveryChangeOfTheFile) {
  ASSERT_TRUE(SettingsDb.exclusive());
  SettingsDb.Execute(QStringLiteral("INSERT INTO tPar (Number, [Value]) VALUES (60, 'd')"));
  // A Null value reads as the default "e" while its row stays in place, so 61 starts out present
  // but without a value.
  SettingsDb.Execute(QStringLiteral("INSERT INTO tPar (Number, [Value]) VALUES (61, Null)"));
  auto read = [] { return ReadPars({{60, Variant("x")}, {61, Variant("e")}}); };
  EXPECT_EQ(read(), (std::vector<QString>{"d", "e"}));
  // The cases run in order on the same two rows, and each expected pair builds on the one before.
  // For example, SetPar leaves {"a", "e"}, and the update of 61 to ' b ' then gives {"a", "b"}.
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<QString> seen;
  } cases[] = {
      {"SetPar", [] { SetPar(60, QStringLiteral("a")); }, {"a", "e"}},
      {"Execute", [] { SettingsDb.Execute(QStringLiteral("UPDATE tPar SET [Value] = ' b ' WHERE Number = 61")); }, {"a", "b"}},
      {"a recordset's Edit",
       [] {
         dao::Recordset rs = SettingsDb.OpenRecordset(QStringLiteral("SELECT * FROM tPar WHERE Number = 60"));
         rs.Edit();
         rs(QStringLiteral("Value")) = QStringLiteral("c");
         rs.Update();
       },
       {"c", "b"}},
      {"a committed transaction",
       [] {
         dao::Transaction t(SettingsDb);
         SettingsDb.Execute(QStringLiteral("UPDATE tPar SET [Value] = 'f' WHERE Number = 60"));
         EXPECT_EQ(ReadPar(60, Variant("x")), QStringLiteral("f"));  // inside it, what it wrote
         t.commit();
       },
       {"f", "b"}},
      {"a transaction rolled back",
       [] {
         // This transaction is never committed, so leaving the block rolls it back. The read
         // inside has already seen "g"; the next read must return to "f" and not keep the value
         // remembered from inside.
         dao::Transaction t(SettingsDb);
         SettingsDb.Execute(QStringLiteral("UPDATE tPar SET [Value] = 'g' WHERE Number = 60"));
         EXPECT_EQ(ReadPar(60, Variant("x")), QStringLiteral("g"));
       },
       {"f", "b"}},
      // Missing again: written with its default again.
      {"DELETE", [] { SettingsDb.Execute(QStringLiteral("DELETE * FROM tPar WHERE Number = 61")); }, {"f", "e"}},
      {"the file reopened",
       [] {
         const QString path = SettingsDb.Name();
         // The file is closed before a second connection changes it, and the inner block ends that
         // connection before the file is opened again. The change to "h" therefore happens while
         // SettingsDb cannot notice it.
         SettingsDb.Close();
         {
           dao::Database other = dao::OpenDatabase(path);
           other.Execute(QStringLiteral("UPDATE tPar SET [Value] = 'h' WHERE Number = 60"));
         }
         SettingsDb = dao::OpenDatabase(path, true);
       },
       {"h", "e"}},
  };
  for (const auto& c : cases) {
    c.change();
    // The list is read before the single setting, so both ways of reading are checked after every
    // change.
    EXPECT_EQ(read(), c.seen) << c.what;
    EXPECT_EQ(ReadPar(60, Variant("x")), c.seen[0]) << c.what;
  }
  EXPECT_TRUE(localRows().contains(QStringLiteral("61=e")));
  EXPECT_TRUE(dialogs.messages().empty());
}

// A login sets some twenty settings, most of them as they were: a value the local store
// shows already is not written again; any other, or any after the file changed, is.
TEST_F(StoresTest, ASettingWrittenAsItStandsLeavesTheFileAlone) {
  SetPar(60, QStringLiteral("a"));
  // This read matters: the writes below may be skipped only for a value that the local store is
  // known to show.
  ASSERT_EQ(ReadPar(60, Variant("x")), QStringLiteral("a"));
  // The stamp tells whether the file's contents changed. Equal stamps after the two writes mean
  // that neither reached the file.
  const auto stamp = SettingsDb.contentsStamp();
  ASSERT_TRUE(stamp);
  SetPar(60, QStringLiteral("a"));
  SetPar(60, QStringLiteral(" a "));  // reads back as "a" either way
  EXPECT_EQ(SettingsDb.contentsStamp(), stamp);

  // In the second case 60 is read as "b", changed to 'z' behind that read, then written as "b"
  // again; skipping the write would leave 'z'. In the third, 62 has no row, so even an empty text
  // must be written to create one.
  const struct {
    const char* what;
    std::function<void()> before;
    int number;
    QString written, seen;
  } cases[] = {
      {"another value", [] {}, 60, "b", "b"},
      {"the file changed meanwhile",
       [] { SettingsDb.Execute(QStringLiteral("UPDATE tPar SET [Value] = 'z' WHERE Number = 60")); }, 60, "b", "b"},
      {"a number with no row", [] {}, 62, "", "d"},
  };
  for (const auto& c : cases) {
    ReadPar(60, Variant("x"));
    c.before();
    // Taken after the case's own change, so a different stamp below can come only from SetPar.
    const auto was = SettingsDb.contentsStamp();
    SetPar(static_cast<std::int16_t>(c.number), c.written);
    EXPECT_NE(SettingsDb.contentsStamp(), was) << c.what;
    EXPECT_EQ(ReadPar(static_cast<std::int16_t>(c.number), Variant("d")), c.seen) << c.what;
  }
  EXPECT_TRUE(localRows().contains(QStringLiteral("62=")));
}

TEST_F(StoresTest, FailuresShowTheBoxWithTwoBlanks) {
  // The resulting box names the procedure, the number and the whole rejected text in its title.
  SetPar(60, QString(201, u'x'));  // longer than the field: nothing is stored
  MainDb = dao::Database();  // no main database open
  EXPECT_EQ(ReadParTotal(37, Variant(1)), QStringLiteral("1"));
  SetParTotal(37, QStringLiteral("2"));

  const auto m = dialogs.messages();
  // The three boxes come in call order. A failed shared read still returns its default, and each
  // title begins with the function that failed.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].title, QStringLiteral("SetPar 60 ") + QString(201, u'x'));
  EXPECT_TRUE(m[0].prompt.startsWith(QStringLiteral("3163  "))) << m[0].prompt.toStdString();
  EXPECT_EQ(m[0].style, vb::vbCritical);
  EXPECT_EQ(m[1].title, QStringLiteral("ReadParTotal 37"));
  EXPECT_TRUE(m[1].prompt.contains(QStringLiteral("  ")));
  EXPECT_EQ(m[2].title, QStringLiteral("SetParTotal 37"));
  EXPECT_FALSE(localRows().join(u',').contains(QStringLiteral("60=")));

  // A settings file that cannot be read still gives the caller the default.
  SettingsDb.Close();
  EXPECT_EQ(ReadPar(25, Variant(0)), QStringLiteral("0"));
  EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("ReadPar 25"));
}

// RoundBelarus looks the setting up at each call, so changing 39 takes effect at once. While it is
// on, 1234.56 becomes 1230 and 55 becomes 60; while it is off, sums pass through unchanged.
TEST_F(StoresTest, BelarusianRoundingFollowsSharedSetting39) {
  EXPECT_EQ(RoundBelarus(1234.56), 1230.0);  // an empty store: the default "1" counts
  SetParTotal(39, QStringLiteral("0"));
  for (double sum : {4.99, 15.0, 1234.56}) EXPECT_EQ(RoundBelarus(sum), sum);
  SetParTotal(39, QStringLiteral("1"));
  EXPECT_EQ(RoundBelarus(4.99), 0.0);
  EXPECT_EQ(RoundBelarus(55), 60.0);
  SetParTotal(39, QStringLiteral("True"));  // only the text "1" switches it on
  EXPECT_EQ(RoundBelarus(55), 55.0);
}

// The local limit is exclusive: 94 stays, while 95 and 120 go. In the shared store 3 and 4 get
// fixed texts back, 18 and 40 are removed and 17 keeps its value.
TEST_F(StoresTest, ClearingForgetsHighNumbersAndResetsTheLabelSheet) {
  for (std::int16_t n : {94, 95, 120}) SetPar(n, QStringLiteral("v"));
  for (std::int16_t n : {3, 4, 17, 18, 40}) SetParTotal(n, QStringLiteral("v"));
  DeleteParsAbove94();
  ResetParTotal();
  EXPECT_EQ(localRows().size(), 2);  // setting 1 and 94
  EXPECT_TRUE(localRows().contains(QStringLiteral("94=v")));
  EXPECT_EQ(sharedRows(), (QStringList{QStringLiteral("3=TST000001"), QStringLiteral("4=Место для контакта"),
                                       QStringLiteral("17=v")}));
}
