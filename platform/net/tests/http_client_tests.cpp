// The HTTP client against the test web server: the field table, what a request carries,
// how the fields are encoded, and what counts as a failed request.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <set>

#include "HTTPClass.h"
#include "WebTestServer.h"

using testutils::WebTestServer;

namespace {

QString send(HTTPClass& http, const QString& path, const char* method, qint64 maxBytes = HTTPClass::kAnswerLimit) {
  QString m = QString::fromLatin1(method);
  return http.SendRequest(path, m, QString(), true, maxBytes);
}

// The most memory the process has held so far, in kilobytes.
long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new WebTestServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    server_->reset();
    ASSERT_TRUE(http.OpenHTTP(server_->address(), 80, QString(), QString()));
  }
  void TearDown() override { http.CloseHTTP(); }

  static WebTestServer* server_;
  HTTPClass http;
};
WebTestServer* HttpClientTest::server_ = nullptr;

}  // namespace

TEST(HttpFields, NamesIgnoreCaseKeepTheirPlaceAndSurviveGrowth) {
  HTTPClass http;
  http.setFIELDS(QStringLiteral("ID"), QStringLiteral("1"));
  http.setFIELDS(QStringLiteral("id"), QStringLiteral("5"));
  EXPECT_EQ(http.BuildQueryString(), QStringLiteral("ID=5"));
  EXPECT_EQ(http.FIELDS(QStringLiteral("Id")), QStringLiteral("5"));
  // Reading a name that is not there adds nothing.
  EXPECT_EQ(http.FIELDS(QStringLiteral("NONE")), QString());
  EXPECT_EQ(http.BuildQueryString(), QStringLiteral("ID=5"));
  for (int i = 1; i <= 11; ++i) http.setFIELDS(QStringLiteral("F%1").arg(i), QString::number(i * 10));
  EXPECT_EQ(http.FIELDS(QStringLiteral("ID")), QStringLiteral("5"));
  EXPECT_EQ(http.FIELDS(QStringLiteral("F1")), QStringLiteral("10"));
  EXPECT_EQ(http.FIELDS(QStringLiteral("F11")), QStringLiteral("110"));
  EXPECT_TRUE(http.BuildQueryString().startsWith(QStringLiteral("ID=5&F1=10&F2=20")));
  http.DeleteFields();
  EXPECT_EQ(http.BuildQueryString(), QString());
  // Closing what was never opened does nothing; a request on it fails quietly.
  http.CloseHTTP();
  EXPECT_EQ(send(http, QStringLiteral("/x"), "GET"), QString());
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::NotOpen);
}

TEST(HttpFields, EncodeAsTheScriptsReadThem) {
  EXPECT_EQ(HTTPClass::URLEncode(QStringLiteral("a&b=c+d e|1$")), QStringLiteral("a%26b%3Dc%2Bd%20e%7C1%24"));
  EXPECT_EQ(HTTPClass::URLEncode(QStringLiteral("Ёж ў")), QStringLiteral("%A8%E6%20%A2"));
  EXPECT_EQ(fromCp1251(toCp1251(QStringLiteral("Принтер Ґ Є Ї І ў №"))), QStringLiteral("Принтер Ґ Є Ї І ў №"));
}

TEST_F(HttpClientTest, PostCarriesTheFormAndGetTheQueryOnTheSameObject) {
  http.setFIELDS(QStringLiteral("ID"), QStringLiteral("5"));
  http.setFIELDS(QStringLiteral("DATA"), QStringLiteral("1|Name$"));
  QString method = QStringLiteral("post");
  EXPECT_EQ(http.SendRequest(QStringLiteral("/upload/uploader_mod.php"), method, QString(), true), QStringLiteral("1"));
  EXPECT_EQ(method, QStringLiteral("POST"));
  send(http, QStringLiteral("/upload/uploader_visit.php"), "GET");
  const auto got = server_->requests();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].method, QStringLiteral("POST"));
  EXPECT_EQ(got[0].contentType, QStringLiteral("application/x-www-form-urlencoded"));
  const std::vector<std::pair<QString, QString>> fields{{QStringLiteral("ID"), QStringLiteral("5")},
                                                         {QStringLiteral("DATA"), QStringLiteral("1|Name$")}};
  EXPECT_EQ(got[0].fields, fields);
  EXPECT_EQ(got[1].method, QStringLiteral("GET"));
  EXPECT_EQ(got[1].path, QStringLiteral("/upload/uploader_visit.php"));
  EXPECT_EQ(got[1].fields, fields);
  EXPECT_EQ(got[1].bodyLength, 0);
  // Every request of the object went over one connection.
  EXPECT_EQ(got[0].peerPort, got[1].peerPort);
}

TEST_F(HttpClientTest, PostWithoutFieldsSendsNoBody) {
  send(http, QStringLiteral("/upload/uploader_log.php"), "POST");
  const auto got = server_->requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, QStringLiteral("POST"));
  EXPECT_TRUE(got[0].fields.empty());
  EXPECT_EQ(got[0].bodyLength, 0);
  EXPECT_EQ(got[0].contentType, QString());
}

TEST_F(HttpClientTest, TextsArriveWholeBothWays) {
  const QString remark = QStringLiteral("Заправка & чистка = 2+1 ў, Ґ; 50%");
  http.setFIELDS(QStringLiteral("DATA"), remark);
  http.setFIELDS(QStringLiteral("ИМЯ"), QStringLiteral("a=b&c"));
  QString longAnswer;
  for (int i = 0; i < 400; ++i) longAnswer += QStringLiteral("%1|Картридж$").arg(i);
  ASSERT_GT(longAnswer.size(), 1024);
  server_->answer(QStringLiteral("/long"), longAnswer);
  EXPECT_EQ(send(http, QStringLiteral("/long"), "POST"), longAnswer);
  send(http, QStringLiteral("/long"), "GET");
  const auto got = server_->requests();
  ASSERT_EQ(got.size(), 2u);
  for (const auto& r : got) {
    ASSERT_EQ(r.fields.size(), 2u);
    EXPECT_EQ(r.field(QStringLiteral("DATA")), remark);
    EXPECT_EQ(r.field(QStringLiteral("ИМЯ")), QStringLiteral("a=b&c"));
  }
}

TEST_F(HttpClientTest, FailedRequestsAnswerNothingAndSayWhy) {
  server_->setStallSeconds(3);
  HTTPClass::setTimeouts(15, 1);
  struct Case {
    const char* how;
    HTTPClass::Failure failure;
  };
  for (const Case c : {Case{"500", HTTPClass::Failure::Status}, Case{"close", HTTPClass::Failure::Connection},
                       Case{"stall", HTTPClass::Failure::Connection}, Case{"flood", HTTPClass::Failure::TooLarge}}) {
    SCOPED_TRACE(c.how);
    server_->reset();
    server_->failRequest(1, QString::fromLatin1(c.how));
    EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_mod.php"), "POST"), QString());
    EXPECT_EQ(http.lastFailure(), c.failure);
    // The object goes on working after a failure, with its fields.
    EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_mod.php"), "POST"), QStringLiteral("0"));
    EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::None);
  }
  HTTPClass::setTimeouts(15, 60);
}

// Whatever a server sends, the program holds no more of it than the request can need: an
// answer without end is cut off as it arrives, one announced too long is not read.
TEST_F(HttpClientTest, AnAnswerBeyondItsBoundIsCutOffAsItArrives) {
  const long before = peakKb();
  server_->failRequest(1, QStringLiteral("flood"));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_mod.php"), "POST"), QString());
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::TooLarge);
  EXPECT_EQ(http.lastReason(), QStringLiteral("сервер прислал больше допустимых 1 МБ, прием прерван"));
  EXPECT_LT(peakKb() - before, 100 * 1024) << "kilobytes more than at rest";

  // A bound of the caller's: an answer within it comes whole, a longer one not at all.
  server_->answer(QStringLiteral("/upload/uploader_ver.php"), QStringLiteral("3.1.40"));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_ver.php"), "POST", 6), QStringLiteral("3.1.40"));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_ver.php"), "POST", 5), QString());
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::TooLarge);
  EXPECT_EQ(http.lastReason(), QStringLiteral("сервер прислал больше допустимых 5 байт, прием прерван"));
  server_->failRequest(4, QStringLiteral("flood"));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_visit.php"), "GET", 3000), QString());
  EXPECT_EQ(http.lastReason(), QStringLiteral("сервер прислал больше допустимых 2 КБ, прием прерван"));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_ver.php"), "POST"), QStringLiteral("3.1.40"));
}

TEST_F(HttpClientTest, APostGoesOnceWithItsIdWhenAKeptAliveConnectionDrops) {
  http.setFIELDS(QStringLiteral("DATA"), QStringLiteral("1|a$"));
  http.setRequestId(QStringLiteral("x-1"));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_mod.php"), "POST"), QStringLiteral("1"));
  // The server reads the next request on the kept-alive connection and closes it unanswered.
  server_->failRequest(2, QStringLiteral("drop"));
  http.setRequestId(QStringLiteral("x-2"));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_mod.php"), "POST"), QString());
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::Connection);
  // The next request goes on a new connection, and without an id unless given one.
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_mod.php"), "POST"), QStringLiteral("1"));
  const auto got = server_->requests();
  ASSERT_EQ(got.size(), 3u) << "the dropped POST was sent again";
  EXPECT_EQ(got[0].requestId, QStringLiteral("x-1"));
  EXPECT_EQ(got[1].requestId, QStringLiteral("x-2"));
  EXPECT_EQ(got[2].requestId, QString());
  EXPECT_EQ(got[0].peerPort, got[1].peerPort);
  EXPECT_NE(got[1].peerPort, got[2].peerPort);

  // A server that asks for the login answers the first sending with 401: the POST goes
  // again with the login, as libcurl's authentication does.
  server_->reset();
  server_->requireLogin(QStringLiteral("centre"), QStringLiteral("s3cret"));
  ASSERT_TRUE(http.OpenHTTP(server_->address(), 80, QStringLiteral("centre"), QStringLiteral("s3cret")));
  EXPECT_EQ(send(http, QStringLiteral("/upload/uploader_mod.php"), "POST"), QStringLiteral("1"));
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::None);
}

TEST_F(HttpClientTest, AddressSchemeAndCertificate) {
  const QString hostPort = QStringLiteral("127.0.0.1:%1").arg(server_->port());
  // Without a scheme the connection is https.
  ASSERT_TRUE(http.OpenHTTP(hostPort, 80, QString(), QString()));
  EXPECT_EQ(send(http, QStringLiteral("/a"), "GET"), QStringLiteral("0"));
  // http only when written so: the TLS server does not speak it.
  ASSERT_TRUE(http.OpenHTTP(QStringLiteral("http://") + hostPort, 80, QString(), QString()));
  EXPECT_EQ(send(http, QStringLiteral("/a"), "GET"), QString());
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::Connection);
  // A certificate nobody vouches for is refused.
  HTTPClass::setTrustedCertificates(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
  ASSERT_TRUE(http.OpenHTTP(hostPort, 80, QString(), QString()));
  EXPECT_EQ(send(http, QStringLiteral("/a"), "GET"), QString());
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::Connection);
  EXPECT_TRUE(http.lastReason().startsWith(QStringLiteral("сертификат сервера не принят (SSL certificate problem: ")))
      << http.lastReason().toStdString();
  HTTPClass::setTrustedCertificates(server_->certificateFile());
  // Nobody listening.
  ASSERT_TRUE(http.OpenHTTP(QStringLiteral("https://127.0.0.1:1"), 80, QString(), QString()));
  EXPECT_EQ(send(http, QStringLiteral("/a"), "GET"), QString());
  EXPECT_EQ(http.lastFailure(), HTTPClass::Failure::Connection);
  EXPECT_TRUE(http.lastReason().startsWith(QStringLiteral("нет связи с сервером (Failed to connect to 127.0.0.1 port 1")))
      << http.lastReason().toStdString();
  EXPECT_FALSE(http.OpenHTTP(QString(), 80, QString(), QString()));
}
