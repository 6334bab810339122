// Clearing the web site's database over ODBC, against a real MariaDB server through the
// odbc-mariadb driver: the four tables of the direct route emptied and the route's ids
// reset, a "No" or a short setting touching nothing, a setting that cannot add an
// attribute to the connection string, and the errors shown only when asked, never with
// the password that names the database.
#include <gtest/gtest.h>

#include <memory>

#include "MainDatabase.h"
#include "MariaDbServer.h"
#include "exchange/SiteClearing.h"
#include "foundation/Settings.h"

namespace {

// The order matters: counts() reports in it, and the expected lists are written to match.
const char* const kTables[] = {"karvo_searchlog", "karvo_spectype", "karvo_cartmodels", "karvo_carthistory"};

// All tests share one server, but SetUp rebuilds the database and the settings before each, so no
// test depends on what another one cleared.
class SiteClearingTest : public testsupport::MainDatabaseTest {
 protected:
  static void SetUpTestSuite() { server = std::make_unique<testsupport::MariaDbServer>(); }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    // A failed ASSERT in SetUp skips the test's body. ready() reflects the first start only, so a
    // test that stops the server has to start it again itself.
    ASSERT_TRUE(server->ready()) << server->failure().toStdString();
    // The debts table is not among the four to be cleared; its single row shows whether the
    // clearing goes too far.
    server->sql(QStringLiteral(
        "DROP DATABASE IF EXISTS karvo_site; CREATE DATABASE karvo_site CHARACTER SET utf8mb4; USE karvo_site;"
        "CREATE TABLE karvo_searchlog (log_id INT PRIMARY KEY, date DATETIME, search_phrase VARCHAR(50), "
        "  request_method VARCHAR(10), remote_addr VARCHAR(40));"
        "CREATE TABLE karvo_spectype (SpecType_Id INT PRIMARY KEY, SpecName VARCHAR(100));"
        "CREATE TABLE karvo_cartmodels (CartModel_Id INT PRIMARY KEY, CartName VARCHAR(100), CartType INT);"
        "CREATE TABLE karvo_carthistory (BarCode BIGINT, CartModel_Id INT, FirstDate INT, SpecType_Id INT, next_date INT);"
        "CREATE TABLE debts (client_id INT, doc_type INT, doc_id VARCHAR(20), doc_date DATE, debt VARCHAR(20));"
        "INSERT INTO karvo_searchlog VALUES (1, '2026-12-01 10:00', '0012345', 'POST', '10.0.0.1'), "
        "  (2, '2026-12-01 11:00', '0012346', 'GET', '10.0.0.2');"
        "INSERT INTO karvo_spectype VALUES (1, 'Заправка'), (2, 'Восстановление');"
        "INSERT INTO karvo_cartmodels VALUES (7, 'Картридж 12A', 1);"
        "INSERT INTO karvo_carthistory VALUES (12345, 7, 20261201, 1, 0), (12346, 7, 20261202, 2, 20270301);"
        "INSERT INTO debts VALUES (3, 10, '15', '2026-12-01', '1234.5');"));
    // Setting 27 appears in the title of the question, 29 is the database name, 30 the host and 31
    // the ODBC data source.
    SetParTotal(27, QStringLiteral("01.12.2026 10:00:00"));
    SetParTotal(29, QStringLiteral("karvo_site"));
    SetParTotal(30, QStringLiteral("localhost"));
    SetParTotal(31, testsupport::MariaDbServer::dataSource());
    // Settings 20 to 23 get 200, 210, 220 and 230: none is zero, so a reset to 0 can be seen.
    for (std::int16_t n = 20; n <= 23; ++n) SetParTotal(n, QString::number(n * 10));
  }

  // Counts the rows with the mariadb client, not over the ODBC route under test. The four tables
  // come first and debts last.
  static QStringList counts() {
    QStringList out;
    for (const char* t : kTables)
      out << server->sql(QStringLiteral("SELECT COUNT(*) FROM karvo_site.") + QString::fromLatin1(t)).trimmed();
    out << server->sql(QStringLiteral("SELECT COUNT(*) FROM karvo_site.debts")).trimmed();
    return out;
  }
  static QStringList routeIds() {
    QStringList out;
    for (std::int16_t n = 20; n <= 23; ++n) out << ReadParTotal(n, QString());
    return out;
  }
  // The rows SetUp inserts, in the order of counts(): two searches, two work types, one model, two
  // history rows, one debt.
  const QStringList full = {"2", "2", "1", "2", "1"};
  const QStringList untouchedIds = {"200", "210", "220", "230"};

  static std::unique_ptr<testsupport::MariaDbServer> server;
};

std::unique_ptr<testsupport::MariaDbServer> SiteClearingTest::server;

// Inside braces a semicolon is plain text, so DRIVER=x stays part of the database name. A closing
// brace in a value is doubled: dsn} becomes {dsn}}}, where the first two stand for one character
// and the third closes the value.
TEST(SiteConnectionString, EachSettingIsBracedSoItCannotAddAnAttribute) {
  EXPECT_EQ(SiteConnectionString(QStringLiteral("site;DRIVER=x"), QStringLiteral("dsn}"), QStringLiteral("host")),
            QStringLiteral("DATABASE={site;DRIVER=x};DSN={dsn}}};OPTION=0;PORT=0;SERVER={host}"));
}

// Needs no server: WithoutSecret is given texts such as a driver may return. In the table the
// secret comes before the text, while the function takes the text first.
TEST(SiteClearingMessage, EveryFormOfThePasswordTheDriverMayEchoIsBlotted) {
  struct Case {
    const char* what;
    const char* secret;
    const char* text;
    const char* shown;
  };
  // The secret must be found even when the message doesn't repeat it exactly. In the row cut short
  // only its first ten characters appear, and they are blotted while the dots stay. Only the
  // secret goes: quotes, braces and blanks around it remain. A secret of blanks alone hides
  // nothing, or it would blot ordinary spaces in a message.
  const Case cases[] = {
      {"trimmed", "MyPassw0rd ", "Unknown database 'MyPassw0rd'", "Unknown database '***'"},
      {"blanks before it", "  MyPassw0rd", "Unknown database '  MyPassw0rd'", "Unknown database '  ***'"},
      {"in other letters' case", "MyPassw0rd", "unknown database 'mypassw0rd'", "unknown database '***'"},
      {"in capitals, twice", "MyPassw0rd", "MYPASSW0RD: no MyPassw0rd", "***: no ***"},
      {"cut short", "MyVeryLongPassw0rd2026", "Unknown database 'MyVeryLong...'", "Unknown database '***...'"},
      {"quoted with backslashes", "O'Brien\\1\"", "Unknown database 'O\\'Brien\\\\1\\\"'", "Unknown database '***'"},
      {"quoted with doubled quotes", "O'Brien1", "Unknown database 'O''Brien1'", "Unknown database '***'"},
      {"braced", "pa}ss!", "DATABASE={pa}}ss!}", "DATABASE={***}"},
      {"URL-escaped", "p@ss word/1", "mysql://u@h/p%40ss%20word%2F1", "mysql://u@h/***"},
      {"Cyrillic in other case", "Пароль-Ё1", "Unknown database 'пароль-ё1'", "Unknown database '***'"},
      {"not in the text", "MyPassw0rd", "Can't connect to server on 'localhost' (111)",
       "Can't connect to server on 'localhost' (111)"},
      {"a blank secret", "   ", "Unknown database '   '", "Unknown database '   '"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithoutSecret(QString::fromUtf8(c.text), QString::fromUtf8(c.secret)), QString::fromUtf8(c.shown))
        << c.what;
}

TEST_F(SiteClearingTest, TheFourTablesAreEmptiedAndTheRouteStartsAgain) {
  EXPECT_EQ(counts(), full);
  // The answer has to be set before the call, which asks its question while it runs.
  dialogs.answer(vb::vbYes);
  WWWClearSite(true);
  // The last figure is debts, which keeps its row.
  EXPECT_EQ(counts(), (QStringList{"0", "0", "0", "0", "1"})) << "only the route's tables";
  EXPECT_EQ(routeIds(), (QStringList{"0", "0", "0", "0"}));
  const auto asked = dialogs.messages();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].prompt, QStringLiteral("Подтверждаете удаление информации на сайте?"));
  EXPECT_EQ(asked[0].title, QStringLiteral("Последний обмен: 01.12.2026 10:00:00"));
  // The second button, No, is the default, so pressing Enter by habit deletes nothing.
  EXPECT_EQ(asked[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  EXPECT_EQ(asked[1].prompt, QStringLiteral("Информация удалена!"));
  EXPECT_EQ(asked[1].style, vb::vbInformation);
}

TEST_F(SiteClearingTest, NoOrASettingTooShortTouchesNothing) {
  dialogs.answer(vb::vbNo);
  WWWClearSite(true);
  // One box is the question alone: after a No there is neither a success message nor an error.
  EXPECT_EQ(messages().size(), 1);
  struct Case {
    std::int16_t setting;
    // The length is judged without surrounding blanks: "  d  " has five characters but only one
    // that counts.
    const char* value;
  } cases[] = {{29, ""}, {29, " k "}, {30, "l"}, {31, ""}, {31, "  d  "}};
  for (const Case& c : cases) {
    const QString before = ReadParTotal(c.setting, QString());
    SetParTotal(c.setting, QString::fromUtf8(c.value));
    WWWClearSite(false);
    // The old value is put back so that just one setting is too short in each round; otherwise a
    // later case could pass because of an earlier one.
    SetParTotal(c.setting, before);
  }
  EXPECT_EQ(messages().size(), 1) << "no box without asking";
  EXPECT_EQ(counts(), full);
  // Neither a No nor a short setting gets as far as resetting the ids.
  EXPECT_EQ(routeIds(), untouchedIds);
}

TEST_F(SiteClearingTest, ASettingWithASemicolonReachesTheServerAsADatabaseName) {
  // The last one: the driver trims the name it quotes back.
  for (const char* database : {"karvo_site;DRIVER=x", "karvo}site", "karvo_site};DRIVER={x", " karvo_Secret "}) {
    // Boxes of the previous round are dropped, so each round counts its own two: the question and
    // the error.
    dialogs.clear();
    SetParTotal(29, QString::fromUtf8(database));
    dialogs.answer(vb::vbYes);
    WWWClearSite(true);
    // With the first name, an unbraced semicolon would end the value at karvo_site, a database
    // that exists and would be emptied. Full tables show that the whole text was taken as the
    // name.
    EXPECT_EQ(counts(), full) << database;
    const auto asked = dialogs.messages();
    ASSERT_EQ(asked.size(), 2u) << database;
    EXPECT_EQ(asked[1].title, QStringLiteral("Удаление информации на сайте "));
    EXPECT_EQ(asked[1].style, vb::vbCritical);
    EXPECT_TRUE(asked[1].prompt.contains(QStringLiteral("Unknown database '***'"))) << asked[1].prompt.toStdString();
    // Checked in any letter case, and broad enough to catch the data source's name as well, which
    // also begins with karvo.
    EXPECT_FALSE(asked[1].prompt.contains(QStringLiteral("karvo"), Qt::CaseInsensitive))
        << "the setting is the server's password too";
    // This is the driver manager's message when it can't load a driver; seeing it would mean that
    // DRIVER=x had been read as an attribute.
    EXPECT_FALSE(asked[1].prompt.contains(QStringLiteral("Can't open lib"))) << asked[1].prompt.toStdString();
  }
  EXPECT_EQ(routeIds(), (QStringList{"0", "0", "0", "0"})) << "reset before connecting, as the route expects";
}

TEST_F(SiteClearingTest, AStoppedServerIsABoxOnlyWhenAskedAndNeverTheConnectionString) {
  SetParTotal(29, QStringLiteral("karvo_site"));
  server->stop();
  // Without asking, a failed connection is passed over silently, with no box at all.
  WWWClearSite(false);
  EXPECT_EQ(messages(), QStringList{});
  dialogs.answer(vb::vbYes);
  WWWClearSite(true);
  const auto asked = dialogs.messages();
  // The server is started again before the remaining checks, because a failed ASSERT leaves the
  // test at once and would leave the shared server down for later ones.
  ASSERT_TRUE(server->start()) << server->failure().toStdString();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].title, QStringLiteral("Удаление информации на сайте "));
  EXPECT_FALSE(asked[1].prompt.isEmpty());
  EXPECT_FALSE(asked[1].prompt.contains(QStringLiteral("karvo_site")));
  EXPECT_FALSE(asked[1].prompt.contains(QStringLiteral("DATABASE")));
  // Counting needs the running server; the rows are still there because stopping it keeps its data
  // folder.
  EXPECT_EQ(counts(), full);
}

}  // namespace
