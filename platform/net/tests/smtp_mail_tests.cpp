// The mail sender against a real SMTP server the test starts: when TLS is used or
// required, that the password never travels unencrypted, what the reader of the message
// sees, and the addresses that are refused before connecting.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "HTTPClass.h"
#include "SmtpMail.h"
#include "SmtpTestServer.h"

using testutils::SmtpTestServer;
using Failure = MailResult::Failure;

namespace {

MailMessage aMessage() {
  return {QStringLiteral("centre@example.org"), QStringLiteral("client@example.org"), QStringLiteral("Тест"),
          QStringLiteral("<b>Привет</b>"), QString()};
}

MailAccount accountOf(const SmtpTestServer& server, const QString& user, const QString& password, bool tlsRequired) {
  return {QStringLiteral("127.0.0.1"), server.port(), user, password, tlsRequired};
}

}  // namespace

TEST(SmtpMail, TlsAndLoginAsTheAccountAndTheServerAllow) {
  using Tls = SmtpTestServer::Tls;
  using Auth = SmtpTestServer::Auth;
  struct Case {
    const char* name;
    Tls tls;
    Auth auth;
    const char* user;
    const char* password;
    bool tlsRequired;
    Failure failure;
    bool overTls;        // the message (when it went) went encrypted
    bool loginTried;     // the server saw a login (always over TLS)
  };
  const Case cases[] = {
      {"STARTTLS and a login", Tls::StartTls, Auth::Required, "centre", "s3cret", false, Failure::None, true, true},
      {"TLS required and offered", Tls::StartTls, Auth::Required, "centre", "s3cret", true, Failure::None, true, true},
      {"no login, TLS when offered", Tls::StartTls, Auth::None, "", "", false, Failure::None, true, false},
      {"TLS required, none offered", Tls::None, Auth::None, "centre", "s3cret", true, Failure::NoTls, false, false},
      {"no TLS, no login asked: sent without it", Tls::None, Auth::Offered, "centre", "s3cret", false, Failure::None,
       false, false},
      {"a login asked without TLS", Tls::None, Auth::Required, "centre", "s3cret", false, Failure::LoginWithoutTls,
       false, false},
      {"a wrong password", Tls::StartTls, Auth::Required, "centre", "wrong", false, Failure::Login, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer server({c.tls, c.auth});
    const MailResult r = SendMail(
        accountOf(server, QString::fromUtf8(c.user), QString::fromUtf8(c.password), c.tlsRequired), aMessage());
    EXPECT_EQ(r.failure, c.failure) << r.text.toStdString() << " " << r.smtpCode;
    const auto got = server.messages();
    ASSERT_EQ(got.size(), c.failure == Failure::None ? 1u : 0u);
    if (!got.empty()) {
      EXPECT_EQ(got[0].tls, c.overTls);
    }
    const auto logins = server.logins();
    EXPECT_EQ(!logins.empty(), c.loginTried);
    for (const auto& l : logins) EXPECT_TRUE(l.tls) << "the password went unencrypted";
  }
}

TEST(SmtpMail, Port465SpeaksTlsFromTheStart) {
  SmtpTestServer server({SmtpTestServer::Tls::Implicit, SmtpTestServer::Auth::Required});
  HTTPClass::setConnectTo(QStringLiteral("127.0.0.1:465"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
  MailAccount account = accountOf(server, QStringLiteral("centre"), QStringLiteral("s3cret"), false);
  account.port = 465;
  const MailResult r = SendMail(account, aMessage());
  HTTPClass::setConnectTo(QString(), QString());
  EXPECT_TRUE(r.sent()) << r.text.toStdString();
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_TRUE(server.messages()[0].tls);
}

TEST(SmtpMail, AStoppedServerOrAnUntrustedCertificateSendsNothing) {
  SmtpTestServer server({});
  const MailAccount account = accountOf(server, QStringLiteral("centre"), QStringLiteral("s3cret"), false);
  HTTPClass::setTrustedCertificates(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
  EXPECT_EQ(SendMail(account, aMessage()).failure, Failure::Certificate);
  EXPECT_TRUE(server.logins().empty());
  HTTPClass::setTrustedCertificates(server.certificateFile());
  server.stop();
  const MailResult r = SendMail(account, aMessage());
  EXPECT_EQ(r.failure, Failure::Connection);
  EXPECT_EQ(r.curlCode, 7);  // could not connect
}

TEST(SmtpMail, TheReaderSeesTheSubjectTheWindows1251BodyAndTheAttachment) {
  SmtpTestServer server({});
  QTemporaryDir dir;
  const QString attached = dir.path() + QStringLiteral("/Акт №5.txt");
  QFile f(attached);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("\x00\x01zip\xff", 6));
  f.close();
  MailMessage m = aMessage();
  // Long enough for several encoded words, with a character outside the Basic Plane.
  m.subject = QStringLiteral("Сервис «Ромашка & Ко».Смена состояния ремонта 🔧 ёЁ");
  m.html = QStringLiteral("<b>Готов</b>\tПримечание: a&lt;b ✓ № Ґ");
  m.attachment = attached;
  const MailResult r = SendMail(accountOf(server, QStringLiteral("centre"), QStringLiteral("s3cret"), true), m);
  ASSERT_TRUE(r.sent()) << r.text.toStdString();
  const auto got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].mailFrom, m.from);
  EXPECT_EQ(got[0].rcptTos, QStringList{m.to});
  EXPECT_EQ(got[0].from, m.from);
  EXPECT_EQ(got[0].to, m.to);
  EXPECT_EQ(got[0].subject, m.subject);
  EXPECT_EQ(got[0].contentLanguage, QStringLiteral("windows-1251"));
  EXPECT_EQ(got[0].charset, QStringLiteral("windows-1251"));
  // "✓" is not in the code page: it goes as a character reference.
  EXPECT_EQ(got[0].html.trimmed(), QStringLiteral("<b>Готов</b>\tПримечание: a&lt;b &#10003; № Ґ"));
  ASSERT_EQ(got[0].attachments.size(), 1u);
  EXPECT_EQ(got[0].attachments[0].name, QStringLiteral("Акт №5.txt"));
  EXPECT_EQ(got[0].attachments[0].data, QByteArray("\x00\x01zip\xff", 6));
  // An attachment that cannot be read stops the message before connecting.
  m.attachment = dir.path() + QStringLiteral("/none.zip");
  EXPECT_EQ(SendMail(accountOf(server, QString(), QString(), false), m).failure, Failure::Attachment);
  EXPECT_EQ(server.messages().size(), 1u);
}

TEST(SmtpMail, AddressesThatCouldAddAHeaderOrARecipientAreRefused) {
  const struct {
    const char* address;
    bool usable;
  } cases[] = {
      {"client@example.org", true},   {" client@example.org ", true}, {"client.example.org", false},
      {"", false},                    {"a@b\r\nBcc: x@y.z", false},   {"a@b\nX: y", false},
      {"a@b,x@y.z", false},           {"a@b;x@y.z", false},           {"Имя <a@b>", false},
      {"a b@c.d", false},             {"\"a\"@b.c", false},           {"a@b\tc", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MailAddressUsable(QString::fromUtf8(c.address)), c.usable) << c.address;
  // Refused before any connection: nothing listens on port 1, yet the failure is the address.
  MailMessage m = aMessage();
  m.to = QStringLiteral("a@b\r\nRCPT TO:<x@y.z>");
  EXPECT_EQ(SendMail({QStringLiteral("127.0.0.1"), 1, {}, {}, false}, m).failure, Failure::Address);
  m = aMessage();
  m.from = QStringLiteral("centre");
  EXPECT_EQ(SendMail({QStringLiteral("127.0.0.1"), 1, {}, {}, false}, m).failure, Failure::Address);
}

TEST(SmtpMail, AReplyLaterThanTheLimitEndsItAndSaysTheMessageMayHaveGone) {
  SmtpTestServer::Setup setup;
  setup.dataReplyDelay = 30;  // far beyond the limit: the server is still silent when the sender gives up
  SmtpTestServer server(setup);
  MailResult r;
  {
    // Long enough for the whole dialogue up to the message's end on a busy machine (a limit
    // spent before it ends the transfer where it stands: nothing delivered, a Connection).
    testutils::ShortTransferLimit limit(4);
    r = SendMail(accountOf(server, QStringLiteral("centre"), QStringLiteral("s3cret"), false), aMessage());
  }
  EXPECT_EQ(r.failure, Failure::Unconfirmed) << r.text.toStdString() << " " << r.curlCode;
  EXPECT_EQ(server.messages().size(), 1u) << "the server has the message";
  EXPECT_EQ(server.answered(), 0u) << "the sender waited for the late reply";
}

// A stop asked while the message is on its way to a slow server ends the dialogue where
// it is heard, the message cut short: the server never sees its end and delivers nothing.
// Heard once and never asked again: the sender neither finishes the message nor waits
// for the server's word on it.
TEST(SmtpMail, AStopWhileTheMessageGoesEndsItThereAndTheServerDeliversNothing) {
  // Far more than both ends' buffers hold: a minute and more at the server's pace.
  QTemporaryDir dir;
  MailMessage m = aMessage();
  m.attachment = dir.path() + QStringLiteral("/scan.pdf");
  QFile f(m.attachment);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4 << 20, 'x'));
  f.close();
  const struct {
    const char* name;
    SmtpTestServer::Tls tls;
    SmtpTestServer::Auth auth;
    const char* user;
  } cases[] = {{"plain", SmtpTestServer::Tls::None, SmtpTestServer::Auth::None, ""},
               {"STARTTLS and a login", SmtpTestServer::Tls::StartTls, SmtpTestServer::Auth::Required, "centre"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer::Setup setup{c.tls, c.auth};
    setup.readRate = 64 * 1024;
    SmtpTestServer server(setup);
    int askedSinceTheMessageBegan = 0, askedAfterTheStop = 0;
    HTTPClass::setStopAsked([&] {
      if (askedSinceTheMessageBegan >= 5) {
        ++askedAfterTheStop;
        return true;
      }
      if (server.messagesBegun() > 0) ++askedSinceTheMessageBegan;
      return askedSinceTheMessageBegan >= 5;
    });
    const MailResult r =
        SendMail(accountOf(server, QString::fromUtf8(c.user), QStringLiteral("s3cret"), false), m);
    HTTPClass::setStopAsked(nullptr);
    EXPECT_EQ(r.failure, Failure::Stopped) << r.text.toStdString() << " " << r.curlCode;
    EXPECT_FALSE(r.sent());
    EXPECT_EQ(askedAfterTheStop, 0) << "the dialogue went on after the stop was heard";
    // All the client sent, read at once: its connection ends with no end of the message.
    server.readFreely();
    for (int i = 0; i < 400 && server.connectionsEnded() == 0; ++i) QThread::msleep(25);
    EXPECT_EQ(server.connectionsEnded(), 1u);
    EXPECT_TRUE(server.messages().empty()) << "the server took a message cut short as whole";
  }
}

TEST(SmtpMail, AnAddressBeyondAsciiGoesOnlyWhereTheServerOffersSmtpUtf8) {
  struct Case {
    const char* name;
    bool offered;
    SmtpTestServer::Tls tls;
    const char* from;
    const char* to;
    Failure failure;
  };
  const Case cases[] = {
      {"a Cyrillic recipient, not offered", false, SmtpTestServer::Tls::StartTls, "centre@example.org",
       "клиент@пример.рф", Failure::NoSmtpUtf8},
      {"a Cyrillic sender, not offered", false, SmtpTestServer::Tls::None, "центр@example.org", "client@example.org",
       Failure::NoSmtpUtf8},
      {"offered after STARTTLS", true, SmtpTestServer::Tls::StartTls, "центр@example.org", "клиент@пример.рф",
       Failure::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer::Setup setup;
    setup.tls = c.tls;
    setup.auth = SmtpTestServer::Auth::Offered;
    setup.smtpUtf8 = c.offered;
    SmtpTestServer server(setup);
    MailMessage m = aMessage();
    m.from = QString::fromUtf8(c.from);
    m.to = QString::fromUtf8(c.to);
    const MailResult r = SendMail(accountOf(server, QStringLiteral("centre"), QStringLiteral("s3cret"), false), m);
    EXPECT_EQ(r.failure, c.failure) << r.text.toStdString() << " " << r.smtpCode;
    const auto got = server.messages();
    ASSERT_EQ(got.size(), c.failure == Failure::None ? 1u : 0u);
    if (!got.empty()) {
      EXPECT_TRUE(got[0].smtpUtf8);
      EXPECT_EQ(got[0].mailFrom, m.from);
      EXPECT_EQ(got[0].rcptTos, QStringList{m.to});
      EXPECT_EQ(got[0].to, m.to);
      EXPECT_EQ(got[0].subject, m.subject);
    }
    for (const auto& l : server.logins()) EXPECT_TRUE(l.tls) << "the password went unencrypted";
  }
}
