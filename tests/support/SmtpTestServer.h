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
  bool smtpUtf8 = false;  // the client asked for SMTPUTF8 on MAIL FROM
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
    bool smtpUtf8 = false;  // offers SMTPUTF8; without it a byte beyond ASCII in a command is refused
    // Seconds the reply to a message waits once the message has arrived whole (it is in
    // messages() at once, and accepted in the end).
    double dataReplyDelay = 0;
    // Bytes a second the server reads of what it is sent, as a peer on a slow line, until
    // readFreely(); 0 reads as fast as it comes.
    double readRate = 0;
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
  // How many messages the server has answered (with dataReplyDelay, later than it took them).
  std::size_t answered() const { return events(QStringLiteral("answered")).size(); }
  // How many messages a client has begun (DATA), and how many connections have ended.
  std::size_t messagesBegun() const { return events(QStringLiteral("data")).size(); }
  std::size_t connectionsEnded() const { return events(QStringLiteral("closed")).size(); }
  // A slow server reads as fast as it is sent from now on.
  void readFreely();

 private:
  std::vector<QJsonObject> events(const QString& kind) const;

  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  bool tls_;
};

// Holds every transfer of the program to a limit of `seconds` while it lives, so that a
// late reply is tested against a second or two rather than the program's minute.
class ShortTransferLimit {
 public:
  explicit ShortTransferLimit(long seconds);
  ~ShortTransferLimit();
  ShortTransferLimit(const ShortTransferLimit&) = delete;
  ShortTransferLimit& operator=(const ShortTransferLimit&) = delete;
};

}  // namespace testutils
