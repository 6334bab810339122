/*
 * Runs a Python SMTP server as a child process and reads back what it was sent from a log of JSON
 * lines in the temporary folder. The constructor turns the setup into arguments and takes the port
 * from the child's standard output. messages(), logins() and the counts in the header go through
 * events(), which reads the whole log anew on each call. The log belongs to the folder and not to
 * the process, so results can still be read after stop().
 */
#include "SmtpTestServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

#include "HTTPClass.h"
#include "TestCertificate.h"

namespace testutils {

SmtpTestServer::SmtpTestServer(const Setup& setup) : tls_(setup.tls != Tls::None) {
  const QString folder = dir_.path();
  // Both tables are indexed by the enum values, so their order must follow Tls and Auth in the
  // header: Tls::Implicit is 1 and gives "implicit".
  static const char* const kTls[] = {"starttls", "implicit", "none"};
  static const char* const kAuth[] = {"required", "offered", "none"};
  QStringList args{QStringLiteral(KARVO_SMTP_TEST_SERVER),
                   QStringLiteral("--log"),
                   folder + QStringLiteral("/log.jsonl"),
                   QStringLiteral("--tls"),
                   QString::fromLatin1(kTls[static_cast<int>(setup.tls)]),
                   QStringLiteral("--auth"),
                   QString::fromLatin1(kAuth[static_cast<int>(setup.auth)]),
                   QStringLiteral("--user"),
                   setup.user,
                   QStringLiteral("--password"),
                   setup.password};
  if (setup.smtpUtf8) args << QStringLiteral("--smtputf8");
  if (setup.dataReplyDelay > 0) args << QStringLiteral("--data-reply-delay") << QString::number(setup.dataReplyDelay);
  if (setup.readRate > 0) args << QStringLiteral("--read-rate") << QString::number(setup.readRate);
  if (tls_) {
    // The key and certificate have to be on disk before the process starts, as its arguments name
    // them.
    MakeTestCertificate(folder);
    args << QStringLiteral("--cert") << certificateFile() << QStringLiteral("--key")
         << folder + QStringLiteral("/key.pem");
    // The trust is set on HTTPClass as a whole, not for this server alone; the destructor takes it
    // back.
    HTTPClass::setTrustedCertificates(certificateFile());
  }
  // The server's error output goes straight to the test's own, which leaves standard output to
  // carry the port line read below.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral("/usr/bin/python3"), args);
  if (!process_.waitForReadyRead(30000)) throw std::runtime_error("the test SMTP server did not start");
  port_ = QString::fromLatin1(process_.readLine()).trimmed().toInt();
}

SmtpTestServer::~SmtpTestServer() {
  stop();
  if (tls_) HTTPClass::setTrustedCertificates(QString());
}

void SmtpTestServer::stop() {
  // The destructor calls stop() again after a test has done so; the second call ends here.
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(5000);
}

void SmtpTestServer::readFreely() {
  // The signal is the file itself, next to the log: opening it creates it, and nothing is written
  // into it.
  QFile free(dir_.path() + QStringLiteral("/log.jsonl.free"));
  if (!free.open(QIODevice::WriteOnly)) throw std::runtime_error("the test SMTP server cannot be freed");
}

std::vector<QJsonObject> SmtpTestServer::events(const QString& kind) const {
  std::vector<QJsonObject> out;
  QFile f(dir_.path() + QStringLiteral("/log.jsonl"));
  // No log yet counts as no events, not as a failure.
  if (!f.open(QIODevice::ReadOnly)) return out;
  while (!f.atEnd()) {
    const QByteArray line = f.readLine().trimmed();
    if (line.isEmpty()) continue;
    // A line that does not parse gives an empty object, whose event is "" and matches none of the
    // kinds asked for.
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    if (o.value(QStringLiteral("event")).toString() == kind) out.push_back(o);
  }
  return out;
}

std::vector<SmtpMessage> SmtpTestServer::messages() const {
  std::vector<SmtpMessage> out;
  for (const QJsonObject& o : events(QStringLiteral("message"))) {
    SmtpMessage m;
    m.tls = o.value(QStringLiteral("tls")).toBool();
    m.smtpUtf8 = o.value(QStringLiteral("smtputf8")).toBool();
    m.mailFrom = o.value(QStringLiteral("mail_from")).toString();
    for (const QJsonValue& r : o.value(QStringLiteral("rcpt_tos")).toArray()) m.rcptTos << r.toString();
    m.from = o.value(QStringLiteral("from")).toString();
    m.to = o.value(QStringLiteral("to")).toString();
    m.subject = o.value(QStringLiteral("subject")).toString();
    m.contentLanguage = o.value(QStringLiteral("content_language")).toString();
    m.html = o.value(QStringLiteral("html")).toString();
    m.charset = o.value(QStringLiteral("charset")).toString();
    // Attachments travel as base64 because JSON text cannot hold arbitrary bytes.
    for (const QJsonValue& a : o.value(QStringLiteral("attachments")).toArray())
      m.attachments.push_back({a.toObject().value(QStringLiteral("name")).toString(),
                               QByteArray::fromBase64(a.toObject().value(QStringLiteral("data")).toString().toLatin1())});
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<SmtpLogin> SmtpTestServer::logins() const {
  std::vector<SmtpLogin> out;
  for (const QJsonObject& o : events(QStringLiteral("auth")))
    out.push_back({o.value(QStringLiteral("tls")).toBool(), o.value(QStringLiteral("login")).toString(),
                   o.value(QStringLiteral("password")).toString(), o.value(QStringLiteral("ok")).toBool()});
  return out;
}

ShortTransferLimit::ShortTransferLimit(long seconds) { HTTPClass::setTimeouts(15, seconds); }
// Sets fixed values, not those in force before, so the end of an inner limit also ends an outer
// one.
ShortTransferLimit::~ShortTransferLimit() { HTTPClass::setTimeouts(15, 60); }

}  // namespace testutils
