// The web exchange against the test web server: what each step sends, when setting 30
// moves, and that no change is lost by a failed, a killed or a concurrent exchange.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSet>

#include "Database.h"
#include "WebFixture.h"
#include "exchange/WebExchange.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/WindowSide.h"

namespace webtest {
testutils::WebTestServer* WebTest::server_ = nullptr;
}

using webtest::WebTest;
using testutils::WebRequest;

namespace {

const QString kCards = QStringLiteral("/upload/uploader_cart.php");

// The uploads among the requests (the page views' GETs left out).
std::vector<WebRequest> uploads(const std::vector<WebRequest>& all) {
  std::vector<WebRequest> out;
  for (const WebRequest& r : all)
    if (r.method == QLatin1String("POST") && r.path != QLatin1String("/upload/uploader_log.php")) out.push_back(r);
  return out;
}

QStringList paths(const std::vector<WebRequest>& all) {
  QStringList out;
  for (const WebRequest& r : all) out << r.method + u' ' + r.path;
  return out;
}

// Every record sent, as "script: record".
QSet<QString> recordsSent(const std::vector<WebRequest>& all) {
  QSet<QString> out;
  for (const WebRequest& r : uploads(all))
    for (const QString& rec : r.field(QStringLiteral("DATA")).split(u'$', Qt::SkipEmptyParts))
      out.insert(r.path + u' ' + r.field(QStringLiteral("ACT")) + u' ' + rec);
  return out;
}

QStringList journal() {
  return testsupport::mainRows(QStringLiteral("SELECT Jrn.DocId, Jrn.TextG FROM Jrn WHERE Jrn.DocType = 13 ORDER BY Jrn.Id"));
}

void someChanges() {
  testsupport::runOnMain({
      "INSERT INTO CartModels (Id, Name, SynhAdd, SynhUpd) VALUES (900, 'CE285A', 101, 0)",
      "INSERT INTO AppModels (Id, Name, SynhAdd, SynhUpd) VALUES (900, 'LaserJet 1020', 0, 101)",
      "INSERT INTO AppState (Id, Name, SynhAdd, SynhUpd) VALUES (900, 'Ждет запчасть', 101, 0)",
      "INSERT INTO CartCards (ID, Model, BarCode, DatePlan, SynhAdd, SynhUpd) VALUES (501, 900, 'TST0000501', '15.01.2027', 101, 0)",
      "INSERT INTO CartCards (ID, Model, BarCode, DatePlan, SynhAdd, SynhUpd) VALUES (502, 900, 'TST0000502', '', 3, 101)",
      "INSERT INTO CartCardsTable (Id, Id_main, FirstDate, LastDate, Weight, WeightInp, SynhAdd, SynhUpd) "
      "VALUES (701, 501, #12/01/2026#, Null, 12.5, Null, 101, 0)",
      "INSERT INTO AppCards (ID, Model, Serial, SynhAdd, SynhUpd) VALUES (601, 900, 'SN-601', 101, 0)",
      "INSERT INTO AppRepair (Id, Cart, DateFirst, Remark, Id_state, SynhAdd, SynhUpd) "
      "VALUES (801, 601, #12/02/2026#, Null, Null, 101, 0)",
      "INSERT INTO DocsDelete (DocId, DocType, SynhDel) VALUES (12, 9, 101)",
      "INSERT INTO DocsDelete (DocId, DocType, SynhDel) VALUES (15, 9, 101)",
      "INSERT INTO DocsDelete (DocId, DocType, SynhDel) VALUES (27, 9, 101)",
      "INSERT INTO DocsDelete (DocId, DocType, SynhDel) VALUES (28, 9, 100)",
  });
}

}  // namespace

TEST_F(WebTest, NothingChangedSendsNoUploadAndAdvancesTheNumber) {
  SynhroWithInetServer(true);
  // An own server: no login, its page views after the (absent) uploads.
  EXPECT_EQ(paths(server_->requests()),
            QStringList({"GET /upload/uploader_visit.php", "GET /upload/uploader_visit_app.php"}));
  EXPECT_EQ(setting30(), QStringLiteral("101"));
  EXPECT_EQ(journal(), QStringList{"100|Обмен с сайтом.Передано записей: 0"});
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WebTest, EachStepSendsItsRecords) {
  someChanges();
  dialogs.answer(vb::vbYes);
  SynhroWithInetServer(false);
  const auto got = uploads(server_->requests());
  ASSERT_EQ(got.size(), 8u);
  struct Expected {
    const char* path;
    const char* act;
    const char* data;
  };
  const Expected expected[] = {
      {"/upload/uploader_mod.php", "", "900|CE285A$"},
      {"/upload/uploader_mod_app.php", "", "900|LaserJet 1020$"},
      {"/upload/uploader_state_app.php", "", "900|Ждет запчасть$"},
      // A new card; a changed one goes with its barcode; an empty forecast is 00000000.
      {"/upload/uploader_cart.php", "UPDATE", "501|900|TST0000501|20270115$502|900|TST0000502|00000000$"},
      {"/upload/uploader_cart.php", "DELETE", "12$15$27$"},
      {"/upload/uploader_app.php", "UPDATE", "601|900|SN-601$"},
      // A work without a specification is "-"; decimals with a comma; no weight is 0.
      {"/upload/uploader_cartt.php", "UPDATE", "501|701|20261201|-|00000000|12,5|0$"},
      {"/upload/uploader_appt.php", "UPDATE", "601|801|20261202|-|0|00000000$"},
  };
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].path, QString::fromLatin1(expected[i].path));
    EXPECT_EQ(got[i].field(QStringLiteral("ID")), QStringLiteral("1"));
    EXPECT_EQ(got[i].field(QStringLiteral("ACT")), QString::fromLatin1(expected[i].act));
    EXPECT_EQ(got[i].field(QStringLiteral("DATA")), QString::fromUtf8(expected[i].data));
  }
  EXPECT_EQ(setting30(), QStringLiteral("101"));
  EXPECT_EQ(journal(), QStringList{"100|Обмен с сайтом.Передано записей: 11"});
  EXPECT_EQ(messages(), QStringList({"Подтверждаете синхронизацию данных с интернет - сервером?", "Обмен данными завершен!"}));
}

TEST_F(WebTest, CardsGoAHundredToARequestAndOnlyChangedOnesWithACode) {
  QStringList rows;
  for (int i = 1; i <= 101; ++i)
    rows << QStringLiteral("INSERT INTO CartCards (ID, Model, BarCode, SynhAdd, SynhUpd) VALUES (%1, 1, 'TST%1', 101, 0)").arg(1000 + i);
  // New without a barcode: sent with an empty one; changed without one: not sent.
  rows << QStringLiteral("INSERT INTO CartCards (ID, Model, BarCode, SynhAdd, SynhUpd) VALUES (2001, 1, Null, 101, 0)")
       << QStringLiteral("INSERT INTO CartCards (ID, Model, BarCode, SynhAdd, SynhUpd) VALUES (2002, 1, '', 5, 101)");
  run(rows);
  SynhroWithInetServer(true);
  std::vector<WebRequest> cards;
  for (const WebRequest& r : uploads(server_->requests()))
    if (r.path == kCards) cards.push_back(r);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].field(QStringLiteral("DATA")).count(u'$'), 100);
  EXPECT_EQ(cards[1].field(QStringLiteral("DATA")).count(u'$'), 2);
  const QString all = cards[0].field(QStringLiteral("DATA")) + cards[1].field(QStringLiteral("DATA"));
  EXPECT_TRUE(all.contains(QStringLiteral("2001|1||00000000$")));
  EXPECT_FALSE(all.contains(QStringLiteral("2002|")));
}

TEST_F(WebTest, TextsArriveWholeAndCannotCutARecord) {
  run({"INSERT INTO CartModels (Id, Name, SynhAdd, SynhUpd) VALUES (901, 'Картридж A&B=C+D|x$y ў', 101, 0)"});
  SynhroWithInetServer(true);
  const auto got = uploads(server_->requests());
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].field(QStringLiteral("DATA")), QStringLiteral("901|Картридж A&B=C+D x y ў$"));
}

TEST_F(WebTest, CommonServerLogsInAndTakesItsSiteId) {
  useCommonServer();
  SetParTotal(29, QStringLiteral("секрет"));
  server_->answer(QStringLiteral("/upload/uploader_log.php"), QStringLiteral("77"));
  run({"INSERT INTO CartModels (Id, Name, SynhAdd, SynhUpd) VALUES (900, 'CE285A', 101, 0)"});
  SynhroWithInetServer(true);
  const auto got = server_->requests();
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0].path, QStringLiteral("/upload/uploader_log.php"));
  EXPECT_EQ(got[0].field(QStringLiteral("PASS")), QStringLiteral("секрет"));
  // The page views come with the login, on its connection, carrying its fields.
  EXPECT_EQ(got[1].path, QStringLiteral("/upload/uploader_visit.php"));
  EXPECT_EQ(got[1].field(QStringLiteral("PASS")), QStringLiteral("секрет"));
  EXPECT_EQ(got[2].path, QStringLiteral("/upload/uploader_visit_app.php"));
  EXPECT_EQ(got[3].path, QStringLiteral("/upload/uploader_mod.php"));
  EXPECT_EQ(got[3].field(QStringLiteral("ID")), QStringLiteral("77"));
  EXPECT_FALSE(got[3].has(QStringLiteral("PASS")));
  EXPECT_EQ(got.size(), 4u);  // no page views after the uploads
  EXPECT_EQ(setting30(), QStringLiteral("101"));
  // The password is in no journal row.
  EXPECT_TRUE(testsupport::mainRows(QStringLiteral("SELECT Jrn.Id FROM Jrn WHERE Jrn.TextG Like '*секрет*'")).isEmpty());
}

TEST_F(WebTest, RefusedOrUnreachableExchangesLeaveTheNumber) {
  someChanges();
  struct Case {
    const char* what;
    const char* loginAnswer;  // nullptr: own server
    const char* server;       // nullptr: the test server
    const char* message;
  };
  const Case cases[] = {
      {"login answered 0", "0", nullptr,
       "Обратитесь к службе технической поддержки Karvo 3.1!\nВаша организация не имеет учетной записи на интернет-сервере!"},
      {"login answered text", "Нет такой организации", nullptr,
       "Обратитесь к службе технической поддержки Karvo 3.1!\nВаша организация не имеет учетной записи на интернет-сервере!"},
      {"own server unreachable", nullptr, "https://127.0.0.1:1", "Обрыв связи!"},
      {"common server unreachable", "1", "",
       "Не удалось установить связь с интернет - сервером!\nПричина: нет связи с сервером (Failed to connect to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_->reset();
    dialogs.clear();
    if (c.loginAnswer) {
      useCommonServer();
      server_->answer(QStringLiteral("/upload/uploader_log.php"), QString::fromUtf8(c.loginAnswer));
      if (c.server) HTTPClass::setConnectTo(CommonWebServerHost() + QStringLiteral(":443"), QStringLiteral("127.0.0.1:1"));
    } else {
      useOwnServer();
      if (c.server) WWWServer = QString::fromLatin1(c.server);
    }
    SynhroWithInetServer(true);  // silent, yet these are told
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QString::fromUtf8(c.message))) << messages()[0].toStdString();
    EXPECT_EQ(setting30(), QStringLiteral("100"));
    EXPECT_TRUE(uploads(server_->requests()).empty());
    HTTPClass::setConnectTo(QString(), QString());
  }
  // Only the exchange that reached no server is journalled, as not done.
  ASSERT_EQ(journal().size(), 1);
  EXPECT_TRUE(journal()[0].startsWith(QStringLiteral("100|Обмен с сайтом не завершен: ")));
}

TEST_F(WebTest, AFailureAtEachRequestPutsTheNumberBackAndTheNextExchangeSendsItAll) {
  someChanges();
  // What a clean exchange sends.
  SynhroWithInetServer(true);
  const QSet<QString> everything = recordsSent(server_->requests());
  const int requests = static_cast<int>(server_->requests().size());
  ASSERT_EQ(requests, 10);  // 8 uploads and the 2 page views
  SetParTotal(30, QStringLiteral("100"));
  server_->setStallSeconds(3);
  HTTPClass::setTimeouts(15, 1);
  const char* kinds[] = {"500", "garbage", "close", "500", "garbage", "stall", "500", "garbage"};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    server_->reset();
    dialogs.clear();
    server_->failRequest(k, QString::fromLatin1(kinds[k - 1]));
    SynhroWithInetServer(true);
    EXPECT_EQ(setting30(), QStringLiteral("100"));
    EXPECT_TRUE(journal().last().startsWith(QStringLiteral("100|Обмен с сайтом не завершен: ")));
    const bool connection = QLatin1String(kinds[k - 1]) == QLatin1String("close") || QLatin1String(kinds[k - 1]) == QLatin1String("stall");
    EXPECT_EQ(messages(), connection ? QStringList{"Обрыв связи!"} : QStringList());
    // Nothing after the failed request.
    EXPECT_EQ(static_cast<int>(server_->requests().size()), k);
    server_->reset();
    SynhroWithInetServer(true);
    EXPECT_EQ(recordsSent(server_->requests()), everything);
    EXPECT_EQ(setting30(), QStringLiteral("101"));
    SetParTotal(30, QStringLiteral("100"));
  }
  HTTPClass::setTimeouts(15, 60);
}

// An answer without end is cut off at its bound as it comes and fails the exchange as any
// failure does, its reason told and journalled; page views without end are left unread.
TEST_F(WebTest, AnAnswerWithoutEndIsCutOffAndFailsTheExchangeWithItsReason) {
  someChanges();
  const QString tooLong = QStringLiteral("сервер прислал больше допустимых 16 КБ, прием прерван");
  server_->failRequest(1, QStringLiteral("flood"));
  dialogs.answer(vb::vbYes);
  SynhroWithInetServer(false);
  EXPECT_EQ(setting30(), QStringLiteral("100"));
  EXPECT_EQ(journal(), QStringList{"100|Обмен с сайтом не завершен: /upload/uploader_mod.php: " + tooLong +
                                   ". Передано записей: 0"});
  EXPECT_EQ(messages().last(), "Обмен данными не завершен! Изменения будут переданы при следующем обмене.\nПричина: "
                               "/upload/uploader_mod.php: " + tooLong);
  EXPECT_EQ(server_->requests().size(), 1u);

  server_->reset();
  server_->failRequest(9, QStringLiteral("flood"));  // the cartridges' page views, after the 8 uploads
  SynhroWithInetServer(true);
  EXPECT_EQ(setting30(), QStringLiteral("101"));
  EXPECT_EQ(journal().last(), QStringLiteral("100|Обмен с сайтом.Передано записей: 11"));
  EXPECT_TRUE(testsupport::mainRows(QStringLiteral("SELECT Id FROM tWWW")).isEmpty());

  // The common server's login: the worker is told why, nothing is sent.
  SetParTotal(30, QStringLiteral("100"));
  server_->reset();
  dialogs.clear();
  useCommonServer();
  server_->failRequest(1, QStringLiteral("flood"));
  SynhroWithInetServer(true);
  EXPECT_EQ(messages(), QStringList{"Не удалось установить связь с интернет - сервером!\nПричина: " + tooLong});
  EXPECT_EQ(server_->requests().size(), 1u);
  EXPECT_EQ(setting30(), QStringLiteral("100"));
}

namespace {

// 350 new cartridge cards: four batches, written in one transaction.
void manyCards() {
  QStringList rows;
  for (int i = 1; i <= 350; ++i)
    rows << QStringLiteral("INSERT INTO CartCards (ID, Model, BarCode, SynhAdd, SynhUpd) VALUES (%1, 900, 'TST%1', 101, 0)")
                .arg(3000 + i);
  ASSERT_TRUE(InOneTransaction([&] {
                testsupport::runOnMain(rows);
                return true;
              }).done);
}

// Runs a silent exchange in a child process with its own connection to the main
// database, and kills it while the server holds its k-th request unanswered. False when
// the k-th request never came.
bool killedAtRequest(int k) {
  const QString path = MainDb.Name();
  MainDb.Close();
  const pid_t pid = fork();
  if (pid == 0) {
    MainDb = dao::OpenDatabase(path);
    SynhroWithInetServer(true);
    _exit(0);
  }
  const bool reached = WebTest::server()->waitForRequests(k);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  MainDb = dao::OpenDatabase(path);
  return reached && WIFSIGNALED(status);
}

}  // namespace

TEST_F(WebTest, AnExchangeKilledAtAnyRequestLeavesEverythingUnconfirmedToTheNext) {
  manyCards();
  SynhroWithInetServer(true);
  const QSet<QString> everything = recordsSent(server_->requests());
  const int requests = static_cast<int>(server_->requests().size());
  ASSERT_EQ(requests, 6);  // the four batches and the 2 page views
  server_->setStallSeconds(30);
  for (int k = 1; k <= requests; ++k) {
    SCOPED_TRACE(k);
    SetParTotal(30, QStringLiteral("100"));  // as if nothing had been sent yet
    server_->reset();
    server_->failRequest(k, QStringLiteral("stall"));
    ASSERT_TRUE(killedAtRequest(k));
    server_->reset();
    SynhroWithInetServer(true);
    EXPECT_EQ(recordsSent(server_->requests()), everything);
    EXPECT_TRUE(journal().last().endsWith(QStringLiteral("Обмен с сайтом.Передано записей: ") +
                                          QString::number(everything.size())));
  }
  // Once confirmed, nothing goes again.
  server_->reset();
  SynhroWithInetServer(true);
  EXPECT_TRUE(uploads(server_->requests()).empty());
}

TEST_F(WebTest, ABatchGoesOnceWhenTheServerDropsAKeptAliveConnection) {
  someChanges();
  // The second upload comes on the connection the first kept alive, which the server
  // closes once it has read the request.
  server_->failRequest(2, QStringLiteral("drop"));
  SynhroWithInetServer(true);
  const auto got = server_->requests();
  ASSERT_GE(got.size(), 2u);
  QSet<QString> ids;
  for (const WebRequest& r : uploads(got)) {
    EXPECT_FALSE(r.requestId.isEmpty()) << r.path.toStdString();
    EXPECT_FALSE(ids.contains(r.requestId)) << "an id sent twice: " << r.requestId.toStdString();
    ids.insert(r.requestId);
  }
  int dropped = 0;
  for (const WebRequest& r : got)
    if (r.path == got[1].path && r.field(QStringLiteral("DATA")) == got[1].field(QStringLiteral("DATA"))) ++dropped;
  EXPECT_EQ(dropped, 1) << "the dropped batch was posted again";
  EXPECT_EQ(got.size(), 2u) << "the exchange stops at the request that got no answer";
  EXPECT_TRUE(journal().last().startsWith(QStringLiteral("100|Обмен с сайтом не завершен: ")));
  EXPECT_EQ(messages(), QStringList{"Обрыв связи!"});
  // The next exchange sends it all, each request with an id of its own.
  server_->reset();
  SynhroWithInetServer(true);
  const auto again = uploads(server_->requests());
  ASSERT_EQ(again.size(), 8u);
  EXPECT_FALSE(ids.contains(again[1].requestId));
  EXPECT_EQ(journal().last(), QStringLiteral("100|Обмен с сайтом.Передано записей: 11"));
}

namespace {

// Another workstation saves a card while the exchange waits for the server, and the
// timer asks for an exchange.
class SavingMeanwhile : public WindowSide {
 public:
  void processMessages() override {
    if (done_ || !WWWHttp) return;
    const QString number = ReadParTotal(30, QString());
    if (number != QLatin1String("101")) return;  // not yet raised (the login)
    done_ = true;
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    other.Execute(QStringLiteral("UPDATE CartCards SET CartCards.SynhUpd = ? WHERE CartCards.ID = 501"), 0,
                  {vb::Variant(number.toInt() + 1)});
    other.Close();
    // The timer's tick meanwhile starts no second exchange inside this one.
    SynhroWithInetServer(true);
  }
  bool done_ = false;
};

}  // namespace

TEST_F(WebTest, ACardSavedDuringAnExchangeGoesWithTheNext) {
  someChanges();
  run({"UPDATE CartCards SET SynhAdd = 1, SynhUpd = 1 WHERE ID = 501"});
  SavingMeanwhile side;
  setWindowSide(&side);
  SynhroWithInetServer(true);
  setWindowSide(nullptr);
  ASSERT_TRUE(side.done_);
  EXPECT_EQ(setting30(), QStringLiteral("101"));
  server_->reset();
  SynhroWithInetServer(true);
  bool sent = false;
  for (const WebRequest& r : uploads(server_->requests()))
    if (r.path == kCards && r.field(QStringLiteral("DATA")).startsWith(QStringLiteral("501|"))) sent = true;
  EXPECT_TRUE(sent);
}

TEST_F(WebTest, BackgroundModeStartsNothing) {
  someChanges();
  const dao::Database open = MainDb;
  MainDb = dao::Database();
  SynhroWithInetServer(false);
  MainDb = open;
  EXPECT_TRUE(server_->requests().empty());
  EXPECT_TRUE(messages().isEmpty());
  // Asked and refused, nothing either.
  dialogs.answer(vb::vbNo);
  SynhroWithInetServer(false);
  EXPECT_TRUE(server_->requests().empty());
  EXPECT_EQ(setting30(), QStringLiteral("100"));
}
