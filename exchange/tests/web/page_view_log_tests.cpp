// The page-view log: which look-ups are stored against which card, once each, and that
// a log is stored whole or not at all.
#include "FailingWrites.h"
#include "WebFixture.h"
#include "exchange/PageViewLog.h"
#include "exchange/WebExchange.h"

using webtest::WebTest;

namespace {

// These tests feed log texts to SetLogDataCart and SetLogDataApp, or let SynhroWithInetServer
// fetch them from the test server, and then compare the rows of tWWW with the expected ones. A
// record reads id|date|text|ip and ends with "$"; its text is matched against a card's barcode or
// serial. The look-up's id lands in Log_id, the card's in Id_main, and TypeDoc is 9 for a
// cartridge and 10 for an apparatus. Both calls return how many look-ups they newly stored.
// Apparatus look-ups are also reported back to the server, which needs WWWHttp to point at an open
// connection when SetLogDataApp is called directly.
QStringList views() {
  return testsupport::mainRows(QStringLiteral("SELECT tWWW.Log_id, tWWW.Id_main, tWWW.TypeDoc, tWWW.IP FROM tWWW ORDER BY tWWW.Log_id"));
}

class PageViewTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    // Cards 30 and 32 share the ending 0005678, so one text can match two cards. Cards 33 and 34
    // hold an apostrophe and a star, characters with a meaning of their own in SQL text or a
    // pattern.
    run({"INSERT INTO CartCards (ID, Model, BarCode) VALUES (31, 1, 'TST0001234')",
         "INSERT INTO CartCards (ID, Model, BarCode) VALUES (30, 1, 'AB0005678')",
         "INSERT INTO CartCards (ID, Model, BarCode) VALUES (32, 1, 'CD0005678')",
         "INSERT INTO CartCards (ID, Model, BarCode) VALUES (40, 1, 'X5678')",
         "INSERT INTO CartCards (ID, Model, BarCode) VALUES (33, 1, 'O''Neil-1')",
         "INSERT INTO CartCards (ID, Model, BarCode) VALUES (34, 1, 'Z*')",
         "INSERT INTO AppModels (Id, Name) VALUES (900, 'LaserJet 1020')",
         "INSERT INTO AppCards (ID, Model, Serial) VALUES (61, 900, 'CNB123456')"});
  }
};

}  // namespace

TEST_F(PageViewTest, ALookUpIsStoredOnceAgainstItsCard) {
  // Record 13 has no closing "$", so only record 12 counts.
  const QString log = QStringLiteral("12|14.12.2026 10:15:00|0001234|10.0.0.1$trailing text 13|14.12.2026|0001234|x");
  EXPECT_EQ(SetLogDataCart(log), 1);
  EXPECT_EQ(views(), QStringList{"12|31|9|10.0.0.1"});
  EXPECT_EQ(testsupport::mainRows(QStringLiteral("SELECT tWWW.Date FROM tWWW")), QStringList{"14.12.2026 10:15:00"});
  // Read again: nothing new.
  EXPECT_EQ(SetLogDataCart(log), 0);
  EXPECT_EQ(views().size(), 1);
}

TEST_F(PageViewTest, RecordsThatCannotBeReadOrMatchedAreSkipped) {
  struct Case {
    const char* what;
    const char* log;
    // The rows expected in tWWW; their number is also the expected return value.
    QStringList stored;
  };
  const Case cases[] = {
      {"no $ at all", "12|14.12.2026|0001234|ip", {}},
      {"an id that is not a number", "x12|14.12.2026|0001234|ip$", {}},
      {"a date that cannot be read", "12|вчера|0001234|ip$", {}},
      {"too few fields", "12|14.12.2026|0001234$", {}},
      {"an empty text matches nothing", "12|14.12.2026||ip$", {}},
      {"no card ends so", "12|14.12.2026|999999|ip$", {}},
      {"an apostrophe is a character", "12|14.12.2026|O'Neil-1|ip$", {"12|33|9|ip"}},
      {"so is a star", "12|14.12.2026|*|ip$", {"12|34|9|ip"}},
      {"a star matches no other card", "12|14.12.2026|5*|ip$", {}},
      {"two cards end alike: the lowest id", "12|14.12.2026|0005678|ip$", {"12|30|9|ip"}},
      {"an exact barcode before an ending", "12|14.12.2026|X5678|ip$", {"12|40|9|ip"}},
      {"a barcode typed in small letters", "12|14.12.2026|tst0001234|ip$", {"12|31|9|ip"}},
      {"an ending typed in small letters", "12|14.12.2026|d0005678|ip$", {"12|32|9|ip"}},
      {"one look-up twice in a log", "12|14.12.2026|0001234|a$12|14.12.2026|0001234|b$", {"12|31|9|a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Nearly every case uses id 12 again, and a row left by the case before would make it count as
    // already stored.
    run({"DELETE FROM tWWW"});
    EXPECT_EQ(SetLogDataCart(QString::fromUtf8(c.log)), static_cast<int>(c.stored.size()));
    EXPECT_EQ(views(), c.stored);
    EXPECT_TRUE(messages().isEmpty());
  }
}

TEST_F(PageViewTest, AnApparatusLookUpIsReportedOnceStored) {
  // This row has no IP, which views() shows as "Null".
  run({"INSERT INTO tWWW (Id_main, Log_id, TypeDoc) VALUES (31, 50, 9)"});
  HTTPClass http;
  ASSERT_TRUE(http.OpenHTTP(server_->address(), 80, QString(), QString()));
  WWWHttp = &http;
  const QString log = QStringLiteral("51|14.12.2026 09:00|123456|1.2.3.4$50|14.12.2026|123456|1.2.3.4$");
  EXPECT_EQ(SetLogDataApp(log), 1);
  EXPECT_EQ(SetLogDataApp(log), 0);
  // The global must not outlive the local connection it points at.
  WWWHttp = nullptr;
  // A log id stored for a cartridge counts as stored.
  EXPECT_EQ(views(), QStringList({"50|31|9|Null", "51|61|10|1.2.3.4"}));
  const auto got = server_->requests();
  // One request in all: neither the second call nor look-up 50 caused a report.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, QStringLiteral("/upload/uploader_visit_app_send.php"));
  EXPECT_EQ(got[0].field(QStringLiteral("ID")), QStringLiteral("51"));
}

TEST_F(PageViewTest, ALogIsStoredWholeOrNotAtAll) {
  const QString log =
      QStringLiteral("12|14.12.2026|0001234|a$13|14.12.2026|0005678|b$14|14.12.2026|CNB|c$15|14.12.2026|*|d$");
  // Three of the four records match a card and cost one write each; CNB ends no barcode.
  const int writes = testsupport::failEachWriteInTurn([&] { SetLogDataCart(log); }, {"tWWW"});
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(views(), QStringList({"12|31|9|a", "13|30|9|b", "15|34|9|d"}));
}

TEST_F(PageViewTest, AnOwnServersViewsComeAfterTheUploads) {
  server_->answer(QStringLiteral("/upload/uploader_visit.php"), QStringLiteral("12|14.12.2026|0001234|a$"));
  server_->answer(QStringLiteral("/upload/uploader_visit_app.php"), QStringLiteral("70|14.12.2026|CNB123456|b$"));
  SynhroWithInetServer(true);
  EXPECT_EQ(views(), QStringList({"12|31|9|a", "70|61|10|b"}));
  const auto got = server_->requests();
  // Two requests fetch the views and the third reports look-up 70; the cartridge look-up 12 is not
  // reported.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].path, QStringLiteral("/upload/uploader_visit_app_send.php"));
  EXPECT_EQ(got[2].field(QStringLiteral("ID")), QStringLiteral("70"));
}

// Each stored apparatus look-up is reported in a request of its own: a request that fails
// stops the reports, and so does the end of the time they may take, so that a stalling or
// slow server holds an exchange for minutes at most; the rest go with the next exchange,
// each once.
TEST_F(PageViewTest, ReportsBackStopAtAFailureOrTheirTimeAndTheRestGoWithTheNextExchange) {
  const QString script = QStringLiteral("/upload/uploader_visit_app_send.php");
  const auto reported = [&] {
    QStringList ids;
    for (const auto& r : server_->requests())
      if (r.path == script) ids << r.field(QStringLiteral("ID"));
    return ids;
  };
  QString log;
  for (int id = 51; id <= 60; ++id) log += QStringLiteral("%1|14.12.2026|123456|ip$").arg(id);
  HTTPClass http;
  ASSERT_TRUE(http.OpenHTTP(server_->address(), 80, QString(), QString()));
  WWWHttp = &http;
  // One second for a request is less than the three-second stall, so the stalled report fails by
  // timeout.
  HTTPClass::setTimeouts(15, 1);
  server_->setStallSeconds(3);
  server_->failRequest(3, QStringLiteral("stall"));
  EXPECT_EQ(SetLogDataApp(log), 10);
  // The server saw the request for 53, but it failed, so 53 stays due and comes first in the next
  // round.
  EXPECT_EQ(reported(), (QStringList{"51", "52", "53"})) << "nothing after the stalled one";
  EXPECT_EQ(views().size(), 10) << "every look-up stored all the same";

  // Every answer slow: the time of the reports ends them.
  server_->reset();
  server_->setStallSeconds(0.4);
  // Eight reports are still due. At 0.4 s an answer, one second is used up after about three,
  // while without the limit all seven slowed requests would be seen.
  for (int n = 1; n <= 7; ++n) server_->failRequest(n, QStringLiteral("slow"));
  SetReportBackTime(1000);
  ReportViewsBack();
  SetReportBackTime(2 * 60 * 1000);
  server_->setStallSeconds(5);
  const QStringList slow = reported();
  ASSERT_FALSE(slow.isEmpty());
  EXPECT_LT(slow.size(), 7);
  WWWHttp = nullptr;
  HTTPClass::setTimeouts(15, 60);

  // The next exchange brings no new look-ups and reports the rest.
  server_->reset();
  server_->answer(QStringLiteral("/upload/uploader_visit_app.php"), QString());
  SynhroWithInetServer(true);
  // Joining both rounds shows a report lost between them as a gap and one sent twice as a repeat.
  QStringList all = slow + reported();
  EXPECT_EQ(all, (QStringList{"53", "54", "55", "56", "57", "58", "59", "60"}));
  server_->reset();
  SynhroWithInetServer(true);
  EXPECT_TRUE(reported().isEmpty()) << "nothing twice";
}
