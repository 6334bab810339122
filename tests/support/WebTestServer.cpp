/*
 * Steers a Python web server in a child process through two files in the temporary folder: the
 * plan, which tells it how to answer, and the log, from which requests are read back. Each setter
 * changes a member and writes the whole plan again through writePlan(), so a new setting has to be
 * added there too. reset() leaves the process running and moves offset_ past the requests already
 * logged; failRequest() and requests() both count from it.
 */
#include "WebTestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

#include "HTTPClass.h"
#include "TestCertificate.h"

namespace testutils {

QString WebRequest::field(const QString& name) const {
  // Of several fields with the same name the first wins. An absent field and an empty one both
  // compare equal to ""; has() tells them apart.
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return QString();
}

bool WebRequest::has(const QString& name) const {
  for (const auto& f : fields)
    if (f.first == name) return true;
  return false;
}

WebTestServer::WebTestServer(bool tls, const QString& hostName) : tls_(tls) {
  const QString folder = dir_.path();
  QStringList args{QStringLiteral(KARVO_WEB_TEST_SERVER), QStringLiteral("--plan"),
                   folder + QStringLiteral("/plan.json"), QStringLiteral("--log"), folder + QStringLiteral("/log.jsonl")};
  if (tls) {
    MakeTestCertificate(folder, hostName);
    args << QStringLiteral("--cert") << folder + QStringLiteral("/cert.pem") << QStringLiteral("--key")
         << folder + QStringLiteral("/key.pem");
    HTTPClass::setTrustedCertificates(folder + QStringLiteral("/cert.pem"));
  }
  // Puts a first plan, with no answers or failures in it, in place before the process that is
  // given its path starts.
  writePlan();
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral("/usr/bin/python3"), args);
  if (!process_.waitForReadyRead(30000)) throw std::runtime_error("the test web server did not start");
  port_ = QString::fromLatin1(process_.readLine()).trimmed().toInt();
}

WebTestServer::~WebTestServer() {
  process_.kill();
  process_.waitForFinished(5000);
  if (tls_) HTTPClass::setTrustedCertificates(QString());
}

QString WebTestServer::address() const {
  return (tls_ ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) + QString::number(port_);
}

void WebTestServer::answer(const QString& path, const QString& text) {
  answers_[path] = text;
  writePlan();
}

void WebTestServer::serveFile(const QString& path, const QString& localFile) {
  files_[path] = localFile;
  writePlan();
}

void WebTestServer::failRequest(int n, const QString& how) {
  // The log numbers requests from the server's start, while n counts from the last reset. With
  // offset_ at 4, failRequest(1) is stored under "5".
  fail_[QString::number(offset_ + n)] = how;
  writePlan();
}

void WebTestServer::requireLogin(const QString& user, const QString& password) {
  // An empty user turns the login off, whatever the password.
  login_ = user.isEmpty() ? QString() : user + u':' + password;
  writePlan();
}

void WebTestServer::setStallSeconds(double seconds) {
  stall_ = seconds;
  writePlan();
}

void WebTestServer::reset() {
  // requests() already leaves out what came before the old offset_, so its size is added: 4
  // requests, a reset, 3 more and another reset give 7. The stall seconds are not reset.
  offset_ += static_cast<int>(requests().size());
  answers_ = QJsonObject();
  files_ = QJsonObject();
  fail_ = QJsonObject();
  login_.clear();
  writePlan();
}

void WebTestServer::writePlan() {
  QJsonObject plan{{QStringLiteral("answers"), answers_}, {QStringLiteral("files"), files_}, {QStringLiteral("fail"), fail_},
                   {QStringLiteral("stall_seconds"), stall_}, {QStringLiteral("login"), login_}};
  // Written aside and renamed, so that the server never reads half a plan.
  const QString path = dir_.path() + QStringLiteral("/plan.json");
  QFile f(path + QStringLiteral(".new"));
  if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("the test web server's plan cannot be written");
  f.write(QJsonDocument(plan).toJson());
  f.close();
  // QFile::rename refuses an existing target, so the old plan has to go first.
  QFile::remove(path);
  QFile::rename(path + QStringLiteral(".new"), path);
}

bool WebTestServer::waitForRequests(int n, int milliseconds) const {
  QElapsedTimer clock;
  clock.start();
  // Each round reads the log again. The count comes before the clock, so requests already there
  // are found even with a limit of 0.
  while (static_cast<int>(requests().size()) < n) {
    if (clock.elapsed() > milliseconds) return false;
    QThread::msleep(10);
  }
  return true;
}

std::vector<WebRequest> WebTestServer::requests() const {
  std::vector<WebRequest> out;
  QFile f(dir_.path() + QStringLiteral("/log.jsonl"));
  if (!f.open(QIODevice::ReadOnly)) return out;
  while (!f.atEnd()) {
    const QByteArray line = f.readLine().trimmed();
    if (line.isEmpty()) continue;
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    WebRequest r;
    r.n = o.value(QStringLiteral("n")).toInt();
    // Drops the requests from before the last reset, and lines that do not parse, whose n is 0.
    // With offset_ at 4, request 6 is reported as 2.
    if (r.n <= offset_) continue;
    r.n -= offset_;
    r.method = o.value(QStringLiteral("method")).toString();
    r.path = o.value(QStringLiteral("path")).toString();
    for (const QJsonValue& pair : o.value(QStringLiteral("fields")).toArray())
      r.fields.emplace_back(pair.toArray().at(0).toString(), pair.toArray().at(1).toString());
    r.contentType = o.value(QStringLiteral("content_type")).toString();
    r.bodyLength = o.value(QStringLiteral("body_length")).toInt();
    r.peerPort = o.value(QStringLiteral("peer")).toInt();
    r.requestId = o.value(QStringLiteral("request_id")).toString();
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace testutils
