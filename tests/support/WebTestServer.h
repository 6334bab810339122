#pragma once
// The web server of the exchange's tests (web_test_server.py under Debian's
// /usr/bin/python3), started for the life of the object on a free port of 127.0.0.1,
// with TLS on a certificate that openssl makes for it (trusted by HTTPClass while the
// object lives). Each request it got is read back with its fields decoded.
//
//   testutils::WebTestServer server;
//   server.answer("/upload/uploader_log.php", "5");
//   server.failRequest(3, "500");       // "500", "garbage", "close", "stall", "drop", "flood", "trickle" or "slow"
//   ... the exchange against server.address() ...
//   server.requests()                   // what arrived, in order
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace testutils {

struct WebRequest {
  int n = 0;
  QString method;
  QString path;
  std::vector<std::pair<QString, QString>> fields;
  QString contentType;
  int bodyLength = 0;
  int peerPort = 0;  // the client's port: one per connection
  QString requestId;  // the X-Request-Id header ("" when none)

  // The value of the first field of that name ("" when none).
  QString field(const QString& name) const;
  bool has(const QString& name) const;
};

class WebTestServer {
 public:
  // hostName: a further name its certificate holds (a fixed host the test maps to it
  // with HTTPClass::setConnectTo).
  explicit WebTestServer(bool tls = true, const QString& hostName = QString());
  ~WebTestServer();
  WebTestServer(const WebTestServer&) = delete;
  WebTestServer& operator=(const WebTestServer&) = delete;

  // "https://127.0.0.1:port" (http:// without TLS).
  QString address() const;
  int port() const { return port_; }
  // The server's certificate (PEM).
  QString certificateFile() const { return dir_.path() + QStringLiteral("/cert.pem"); }

  // The answer to every request on path (else the count of records in DATA).
  void answer(const QString& path, const QString& text);
  // The bytes of localFile as the answer to a GET of path (a download).
  void serveFile(const QString& path, const QString& localFile);
  // The n-th request from now on (1 = the next) meets the failure instead: "500" an
  // error status, "garbage" an error page, "close" a connection broken in the middle of
  // the answer, "stall" no answer until the client goes away, "drop" the connection
  // closed without an answer, "flood" an answer of digits without a stated length that
  // runs on until the client stops reading it (at most 256 MB), "trickle" a served
  // file's announced length and then its bytes two at a time, a tenth of a second apart,
  // until the client goes away or the stall seconds pass, "slow" the usual answer after
  // the stall seconds.
  void failRequest(int n, const QString& how);
  // Every request from now on must log in with HTTP Basic authentication ("" for none).
  void requireLogin(const QString& user, const QString& password);
  // How long a stalled (or trickled) request waits at most before the connection is dropped.
  void setStallSeconds(double seconds);
  // Waits until n requests have come since the last reset (a request the server
  // stalls counts as soon as it came); false when they did not come within the time.
  bool waitForRequests(int n, int milliseconds = 10000) const;
  // Forgets the answers, the failures and the requests.
  void reset();
  // The requests since the last reset, in order.
  std::vector<WebRequest> requests() const;

 private:
  void writePlan();

  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  bool tls_;
  int offset_ = 0;  // requests before the last reset
  QJsonObject answers_, files_, fail_;
  QString login_;
  double stall_ = 5;
};

}  // namespace testutils
