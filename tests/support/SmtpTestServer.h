#pragma once
// The SMTP server of the mail tests (smtp_test_server.py over Debian's aiosmtpd, under
// /usr/bin/python3), started for the life of the object on a free port of 127.0.0.1,
// with a certificate of its own that the program's transfers trust while the object
// lives. What it was sent is read back decoded, the way a mail reader sees it.
//
//   testutils::SmtpTestServer server({.tls = SmtpTestServer::Tls::StartTls});
//   ... SendMail to 127.0.0.1:server.port() as "user" / "secret" ...
//   server.messages()   // what arrived; server.logins(): every login tried
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace testutils {

struct SmtpLogin {
  bool tls = false;
  QString login;
  QString password;
  bool ok = false;
};

struct SmtpAttachment {
  QString name;
  QByteArray data;
};

struct SmtpMessage {
  bool tls = false;
  QString mailFrom;
  QStringList rcptTos;
  QString from, to, subject, contentLanguage;
  QString html;     // decoded by its charset
  QString charset;
  std::vector<SmtpAttachment> attachments;
};

class SmtpTestServer {
 public:
  enum class Tls { StartTls, Implicit, None };
  enum class Auth { Required, Offered, None };
  struct Setup {
    Tls tls = Tls::StartTls;
    Auth auth = Auth::Required;
    QString user = QStringLiteral("centre");
    QString password = QStringLiteral("s3cret");
  };
  explicit SmtpTestServer(const Setup& setup);
  ~SmtpTestServer();
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  int port() const { return port_; }
  QString certificateFile() const { return dir_.path() + QStringLiteral("/cert.pem"); }
  // Stops the server (the port then refuses connections).
  void stop();

  std::vector<SmtpMessage> messages() const;
  std::vector<SmtpLogin> logins() const;

 private:
  std::vector<QJsonObject> events(const QString& kind) const;

  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  bool tls_;
};

}  // namespace testutils
