#pragma once
// The program's mail sender over libcurl: one HTML message (with an optional attached
// file) to one address through the centre's SMTP server.
//
// The message: the HTML body in windows-1251 (a character the code page lacks goes as
// an HTML character reference, so that nothing arrives as "?"), sent base64-encoded;
// the subject as RFC 2047 encoded words in UTF-8; a header "Content-Language:
// windows-1251", as the centre's mail always carried.
//
// The connection: port 465 speaks TLS from its first byte; any other port uses STARTTLS
// when the server offers it, and when the account requires TLS a server that offers
// none is refused. The server's certificate is verified. The password goes only over
// TLS: with no TLS offered the message goes without a login, and a server that then
// asks for one gets a refusal, never the password. The time-outs, the certificates
// trusted and the pump are those of every transfer (CurlTransfer.h).
//
// Addresses: an address with a line break or another control character, a blank, one
// of , ; < > " ( ) [ ] \ or without "@" is refused before connecting, so that no text
// typed into a client's card can add a header or a recipient. An address with a letter
// beyond ASCII (a Cyrillic one, say) goes only to a server that offers SMTPUTF8: the
// sender asks the server first and refuses it, before anything of the message goes,
// when it does not.
//
// The limit of a transfer holds to the server's last reply. A failure after the whole
// message went to the server, without its refusal (its reply came too late or the
// connection broke), is told apart: the server may have taken the message, and sending
// it again may give the client two. So is a stop the worker asks once the whole message
// went; one asked before ends the dialogue where it is, and the message, never ended,
// is not delivered.
#include <QByteArray>
#include <QString>

struct MailAccount {
  QString server;
  int port = 25;
  QString userName;  // empty: no login
  QString password;
  bool tlsRequired = false;
};

struct MailMessage {
  QString from;
  QString to;
  QString subject;
  QString html;
  QString attachment;  // a file's path, or empty
};

struct MailResult {
  enum class Failure {
    None,
    Address,          // From or To unusable (refused before connecting)
    Connection,       // the server could not be reached, or the connection broke
    Certificate,      // the server's certificate was not trusted
    NoTls,            // TLS required, the server offers none
    LoginWithoutTls,  // the server asks for a login and offers no TLS to carry it
    Login,            // the server refused the user name or password
    Refused,          // the server refused the message or a recipient
    Attachment,       // the attached file could not be read
    NoSmtpUtf8,       // an address beyond ASCII, and the server does not offer SMTPUTF8 (nothing sent)
    Unconfirmed,      // the whole message went to the server, which did not confirm it: it may have been sent
    Stopped,          // the worker stopped it before the whole message went (nothing delivered)
  };
  Failure failure = Failure::None;
  int curlCode = 0;    // libcurl's code, 0 when none
  long smtpCode = 0;   // the server's last reply code, 0 when none
  QString text;        // libcurl's description, for the box

  bool sent() const { return failure == Failure::None; }
};

// Whether the address may go into a mail header (see above).
bool MailAddressUsable(const QString& address);
// Whether the address holds a character beyond ASCII, which only SMTPUTF8 carries.
bool MailAddressNeedsSmtpUtf8(const QString& address);
// The whole message as it goes to the server (headers and body). Throws
// std::runtime_error when the attachment cannot be read.
QByteArray BuildMailMessage(const MailMessage& message);
// Sends the message; the result says why it did not go.
MailResult SendMail(const MailAccount& account, const MailMessage& message);
