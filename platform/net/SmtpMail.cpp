#include "SmtpMail.h"

#include <curl/curl.h>

#include <QByteArrayList>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <stdexcept>

#include "CurlTransfer.h"
#include "HTTPClass.h"

namespace {

// The body's base64 in lines of 76, as mail wants them.
QByteArray base64Lines(const QByteArray& data) {
  const QByteArray all = data.toBase64();
  QByteArray out;
  out.reserve(all.size() + all.size() / 38 + 2);
  for (qsizetype i = 0; i < all.size(); i += 76) out += all.mid(i, 76) + "\r\n";
  return out;
}

// The HTML in windows-1251; what the code page lacks as a character reference.
QByteArray htmlInCp1251(const QString& html) {
  QByteArray out;
  out.reserve(html.size());
  for (const char32_t c : html.toUcs4()) {
    if (c < 0x10000) {
      const QByteArray b = toCp1251(QString(QChar(static_cast<char16_t>(c))));
      if (b != "?" || c == u'?') {
        out += b;
        continue;
      }
    }
    out += "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
  }
  return out;
}

// RFC 2047 encoded words, each under 76 characters, a character never cut in two.
QByteArray encodedWords(const QString& text) {
  QByteArray out;
  QString piece;
  const auto flush = [&] {
    if (piece.isEmpty()) return;
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + piece.toUtf8().toBase64() + "?=";
    piece.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    piece += text.at(i);
    if (text.at(i).isHighSurrogate() && i + 1 < text.size()) piece += text.at(++i);
    if (piece.toUtf8().size() >= 40) flush();
  }
  flush();
  return out.isEmpty() ? QByteArray("=?UTF-8?B?") + "?=" : out;
}

struct Upload {
  QByteArray data;
  qsizetype sent = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* source) {
  auto* up = static_cast<Upload*>(source);
  const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), up->data.size() - up->sent);
  memcpy(buffer, up->data.constData() + up->sent, static_cast<size_t>(n));
  up->sent += n;
  return static_cast<size_t>(n);
}

struct Attempt {
  CURLcode rc = CURLE_OK;
  long smtpCode = 0;
  QByteArray error;
  bool handedOver = false;  // the whole message went to the server
  bool stopped = false;     // the worker asked to stop
};

QByteArray serverUrl(const MailAccount& account) {
  const bool implicitTls = account.port == 465;
  return (implicitTls ? QByteArray("smtps://") : QByteArray("smtp://")) + account.server.trimmed().toUtf8() + ':' +
         QByteArray::number(account.port);
}

// The options of every SMTP dialogue: the server, TLS as asked (curl_usessl; port 465
// always), the login only when given, and the connection closed within the transfer so
// that its limit holds to the last reply.
void setDialogue(CURL* curl, const QByteArray& url, const MailAccount& account, long useSsl, bool withLogin,
                 const QByteArray& user, const QByteArray& password) {
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl, CURLOPT_USE_SSL, account.port == 465 ? static_cast<long>(CURLUSESSL_ALL) : useSsl);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  if (withLogin) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
}

// A dialogue run on a multi handle of its own, which wakes at least every 50 ms for the
// pump and the worker's stop: libcurl's own progress calls come once a second while the
// server keeps silent.
int performWatched(curltransfer::Options& common) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_FAILED_INIT;
  const int rc = common.perform(multi);
  curl_multi_cleanup(multi);
  return rc;
}

// One SMTP dialogue that sends the message. It is held to the transfer's limit to the
// end: a server that answers the message later gets no second wait for the closing.
Attempt sendOnce(const MailAccount& account, const MailMessage& message, const QByteArray& payload, long useSsl,
                 bool withLogin) {
  Attempt result;
  const QByteArray url = serverUrl(account);
  const QByteArray from = '<' + message.from.trimmed().toUtf8() + '>';
  const QByteArray user = account.userName.toUtf8();
  const QByteArray password = account.password.toUtf8();
  curl_slist* recipients = curl_slist_append(nullptr, ('<' + message.to.trimmed().toUtf8() + '>').constData());
  Upload upload{payload, 0};
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.rc = CURLE_FAILED_INIT;
  } else {
    curltransfer::Options common(curl);
    common.endAtLimit();
    setDialogue(curl, url, account, useSsl, withLogin, user, password);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(payload.size()));
    result.rc = static_cast<CURLcode>(performWatched(common));
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.smtpCode);
    result.handedOver = upload.sent == payload.size();
    result.stopped = common.stopped();
    if (result.rc != CURLE_OK) result.error = common.errorText(result.rc);
    // Cleaned up while what the handle points to (the error text, the clocks) still lives.
    curl_easy_cleanup(curl);
  }
  curl_slist_free_all(recipients);
  return result;
}

size_t dropReply(char*, size_t size, size_t count, void*) { return size * count; }

// The names the server offers in its reply to EHLO; the last reply counts, as after
// STARTTLS the server lists its offers anew.
int readOffers(CURL*, curl_infotype type, char* data, size_t size, void* offers) {
  auto* names = static_cast<QByteArrayList*>(offers);
  const QByteArray text(data, static_cast<qsizetype>(size));
  if (type == CURLINFO_HEADER_OUT && text.toUpper().startsWith("EHLO")) names->clear();
  if (type != CURLINFO_HEADER_IN) return 0;
  for (const QByteArray& line : text.split('\n')) {
    const QByteArray l = line.trimmed();
    if (l.size() > 4 && l.startsWith("250") && (l[3] == '-' || l[3] == ' '))
      *names << l.mid(4).split(' ').value(0).toUpper();
  }
  return 0;
}

// A dialogue that goes no further than a NOOP, to read what the server offers: nothing
// of the message, no login.
Attempt readServerOffers(const MailAccount& account, long useSsl, QByteArrayList& offers) {
  Attempt result;
  const QByteArray url = serverUrl(account);
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.rc = CURLE_FAILED_INIT;
    return result;
  }
  {
    curltransfer::Options common(curl);
    common.endAtLimit();
    setDialogue(curl, url, account, useSsl, false, {}, {});
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &dropReply);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &readOffers);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &offers);
    result.rc = static_cast<CURLcode>(performWatched(common));
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.smtpCode);
    result.stopped = common.stopped();
    if (result.rc != CURLE_OK) result.error = common.errorText(result.rc);
    curl_easy_cleanup(curl);
  }
  return result;
}

MailResult judge(const Attempt& a, bool plainRetry) {
  MailResult r;
  r.curlCode = a.rc;
  r.smtpCode = a.smtpCode;
  r.text = QString::fromUtf8(a.error);
  switch (a.rc) {
    case CURLE_OK:
      r.failure = MailResult::Failure::None;
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      r.failure = MailResult::Failure::Certificate;
      break;
    case CURLE_USE_SSL_FAILED:
      r.failure = MailResult::Failure::NoTls;
      break;
    case CURLE_LOGIN_DENIED:
      r.failure = MailResult::Failure::Login;
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      if (a.stopped) {
        r.failure = a.handedOver ? MailResult::Failure::Unconfirmed : MailResult::Failure::Stopped;
        break;
      }
      [[fallthrough]];
    default:
      if (a.smtpCode >= 400)
        r.failure = plainRetry && a.smtpCode == 530 ? MailResult::Failure::LoginWithoutTls : MailResult::Failure::Refused;
      else if (a.handedOver)
        r.failure = MailResult::Failure::Unconfirmed;
      else
        r.failure = MailResult::Failure::Connection;
  }
  return r;
}

}  // namespace

bool MailAddressUsable(const QString& address) {
  const QString a = address.trimmed();
  if (a.isEmpty() || !a.contains(u'@')) return false;
  for (const QChar c : a)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace() || QStringLiteral(",;<>\"()[]\\").contains(c))
      return false;
  return true;
}

bool MailAddressNeedsSmtpUtf8(const QString& address) {
  for (const QChar c : address)
    if (c.unicode() > 0x7F) return true;
  return false;
}

QByteArray BuildMailMessage(const MailMessage& message) {
  QByteArray out;
  out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  out += "From: <" + message.from.trimmed().toUtf8() + ">\r\n";
  out += "To: <" + message.to.trimmed().toUtf8() + ">\r\n";
  out += "Subject: " + encodedWords(message.subject) + "\r\n";
  out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@karvo>\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Language: windows-1251\r\n";
  const QByteArray htmlHeaders =
      "Content-Type: text/html; charset=windows-1251\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  const QByteArray body = base64Lines(htmlInCp1251(message.html));
  if (message.attachment.trimmed().isEmpty()) return out + htmlHeaders + body;

  QFile file(message.attachment.trimmed());
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(("the attachment cannot be read: " + file.errorString()).toStdString());
  const QByteArray name = QUrl::toPercentEncoding(QFileInfo(file).fileName());
  const QByteArray boundary = "=_karvo_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "--" + boundary + "\r\n" + htmlHeaders + body;
  out += "--" + boundary + "\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n";
  out += "Content-Disposition: attachment; filename*=UTF-8''" + name + "\r\n\r\n";
  out += base64Lines(file.readAll());
  out += "--" + boundary + "--\r\n";
  return out;
}

MailResult SendMail(const MailAccount& account, const MailMessage& message) {
  curltransfer::initOnce();
  MailResult refused;
  if (!MailAddressUsable(message.from) || !MailAddressUsable(message.to)) {
    refused.failure = MailResult::Failure::Address;
    return refused;
  }
  QByteArray payload;
  try {
    payload = BuildMailMessage(message);
  } catch (const std::runtime_error& e) {
    refused.failure = MailResult::Failure::Attachment;
    refused.text = QString::fromUtf8(e.what());
    return refused;
  }
  // An address beyond ASCII goes only to a server that takes it (SMTPUTF8); another
  // might refuse it, or garble it and deliver elsewhere.
  const bool utf8 = MailAddressNeedsSmtpUtf8(message.from) || MailAddressNeedsSmtpUtf8(message.to);
  const auto attempt = [&](long useSsl, bool withLogin, bool plainRetry) {
    if (utf8) {
      QByteArrayList offers;
      const Attempt asked = readServerOffers(account, useSsl, offers);
      // A server may refuse the NOOP itself before a login; its offers came before.
      if (asked.rc != CURLE_OK && !(asked.rc == CURLE_WEIRD_SERVER_REPLY && !offers.isEmpty()))
        return judge(asked, plainRetry);
      if (!offers.contains("SMTPUTF8")) {
        MailResult r;
        r.failure = MailResult::Failure::NoSmtpUtf8;
        return r;
      }
    }
    return judge(sendOnce(account, message, payload, useSsl, withLogin), plainRetry);
  };
  const bool login = !account.userName.isEmpty();
  if (!account.tlsRequired && !login) return attempt(CURLUSESSL_TRY, false, false);
  const MailResult secure = attempt(CURLUSESSL_ALL, login, false);
  if (secure.failure != MailResult::Failure::NoTls || account.tlsRequired) return secure;
  // No TLS offered and none required: the message goes without the password.
  return attempt(CURLUSESSL_NONE, false, true);
}
