#include "SmtpMail.h"

#include <curl/curl.h>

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
};

// One SMTP dialogue: TLS as asked (curl_usessl), the login only when given.
Attempt sendOnce(const MailAccount& account, const MailMessage& message, const QByteArray& payload, long useSsl,
                 bool withLogin) {
  Attempt result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.rc = CURLE_FAILED_INIT;
    return result;
  }
  const bool implicitTls = account.port == 465;
  const QByteArray url = (implicitTls ? QByteArray("smtps://") : QByteArray("smtp://")) + account.server.trimmed().toUtf8() +
                         ':' + QByteArray::number(account.port);
  const QByteArray from = '<' + message.from.trimmed().toUtf8() + '>';
  const QByteArray user = account.userName.toUtf8();
  const QByteArray password = account.password.toUtf8();
  curl_slist* recipients = curl_slist_append(nullptr, ('<' + message.to.trimmed().toUtf8() + '>').constData());
  Upload upload{payload, 0};
  {
    curltransfer::Options common(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, implicitTls ? static_cast<long>(CURLUSESSL_ALL) : useSsl);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(payload.size()));
    if (withLogin) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    result.rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.smtpCode);
    if (result.rc != CURLE_OK) result.error = common.errorText(result.rc);
  }
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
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
    default:
      if (a.smtpCode >= 400)
        r.failure = plainRetry && a.smtpCode == 530 ? MailResult::Failure::LoginWithoutTls : MailResult::Failure::Refused;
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
  const bool login = !account.userName.isEmpty();
  if (!account.tlsRequired && !login)
    return judge(sendOnce(account, message, payload, CURLUSESSL_TRY, false), false);
  const MailResult secure = judge(sendOnce(account, message, payload, CURLUSESSL_ALL, login), false);
  if (secure.failure != MailResult::Failure::NoTls || account.tlsRequired) return secure;
  // No TLS offered and none required: the message goes without the password.
  return judge(sendOnce(account, message, payload, CURLUSESSL_NONE, false), true);
}
