/*
 * Sets up each exchange afresh on one libcurl easy handle: a reset, the shared transfer options,
 * then the request's own settings, which may override the shared ones. The transfer runs on the
 * object's multi handle, and the callbacks work on structs local to the call, where a flag records
 * why they cut it short. Once it ends, those flags are read along with libcurl's code, because the
 * code alone does not tell one refusal from another. The outcome is stored through failed(), and
 * lastReason() later puts it into words. OpenHTTP has to succeed before SendRequest or GetFile can
 * do more than report NotOpen.
 */
#include "HTTPClass.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QSaveFile>
#include <algorithm>
#include <utility>

#include "CurlTransfer.h"

namespace {

// The answer as it comes, counted against its bound: the rest of a longer one is not
// read at all.
struct Answer {
  QByteArray bytes;
  // Above zero here: SendRequest puts kAnswerLimit in place of a bound of zero or less.
  qint64 maxBytes;
  // Needed beside libcurl's code, which for a refused piece is only a general write error.
  bool tooLarge = false;
};

// Called by libcurl for each piece of the body. Returning another count than it was handed makes
// libcurl end the transfer, so 0 refuses the piece.
size_t collect(char* data, size_t size, size_t count, void* target) {
  auto* a = static_cast<Answer*>(target);
  const auto n = static_cast<qint64>(size * count);
  // An answer of exactly maxBytes passes. With a bound of 10 and 8 bytes held, a piece of 2 is
  // taken and a piece of 3 is refused whole.
  if (a->bytes.size() + n > a->maxBytes) {
    a->tooLarge = true;
    return 0;
  }
  a->bytes.append(data, static_cast<qsizetype>(n));
  return size * count;
}

// The body of a download as it comes, counted against its bound.
struct Download {
  // Not owned: GetFile's QSaveFile, which outlives the transfer.
  QSaveFile* file;
  qint64 maxBytes;  // 0: none
  qint64 written = 0;
  bool tooLarge = false;
};

size_t toFile(char* data, size_t size, size_t count, void* target) {
  auto* d = static_cast<Download*>(target);
  const auto n = static_cast<qint64>(size * count);
  if (d->maxBytes > 0 && d->written + n > d->maxBytes) {
    d->tooLarge = true;
    return 0;
  }
  d->written += n;
  // A short write returns 0, which ends the transfer as a write error.
  return d->file->write(data, n) == n ? size * count : 0;
}

// A POST's attempts within one request. libcurl sends a request again on a new
// connection when a kept-alive one closed before any answer came; the server may have
// read and stored the body already, so a POST goes no second time then. A second
// sending after an answer (an authentication's 401) is libcurl's own dialogue and goes.
struct PostAttempts {
  int sent = 0;
  bool answered = false;
  bool refused = false;
};

// libcurl calls this when a connection is ready and the request is about to go out. The first call
// passes; if a 401 comes, answered turns true and the second passes too; if that connection closes
// in silence, the third is refused. The abort gives CURLE_ABORTED_BY_CALLBACK, the same code as a
// stop by the worker.
int sendOnceUnanswered(void* attempts, char*, char*, int, int) {
  auto* a = static_cast<PostAttempts*>(attempts);
  if (a->sent++ > 0 && !a->answered) {
    a->refused = true;
    return CURL_PREREQFUNC_ABORT;
  }
  // Each sending needs an answer of its own before another may follow.
  a->answered = false;
  return CURL_PREREQFUNC_OK;
}

// Any header line counts as an answer, whatever it says. The full count must be returned, or
// libcurl would end the transfer.
size_t answerHeader(char*, size_t size, size_t count, void* attempts) {
  static_cast<PostAttempts*>(attempts)->answered = true;
  return size * count;
}

// A size as the worker reads it.
QString sizeText(qint64 bytes) {
  constexpr qint64 kb = 1024, mb = 1024 * 1024;
  // Megabytes are used only when they come out whole: 1048576 gives 1 МБ, 1572864 gives 1536 КБ.
  // Kilobytes are rounded down, so 1500 gives 1 КБ.
  if (bytes >= mb && bytes % mb == 0) return QStringLiteral("%1 МБ").arg(bytes / mb);
  if (bytes >= kb) return QStringLiteral("%1 КБ").arg(bytes / kb);
  return QStringLiteral("%1 байт").arg(bytes);
}

// Read when a Pace is built, so a change holds from the next download on.
long g_downloadSeconds = 3600, g_windowSeconds = 60;

// The pace a download keeps, checked each time libcurl reports: over each window at
// least the floor's bytes a second, and the whole within the download time. The window
// starts with the connection, so that a server that takes its time to answer at all
// counts too.
class Pace {
 public:
  // A bound of 104857600 bytes over 3600 s gives a floor of 29127 bytes a second. Without a bound
  // the floor is 1 and there is no overall limit (-1). The inner max keeps a download time of 0
  // from dividing by zero.
  explicit Pace(qint64 maxBytes)
      : floor_(std::max<qint64>(1, maxBytes / std::max(1L, g_downloadSeconds))),
        windowMs_(std::max(1L, g_windowSeconds) * 1000),
        limitMs_(maxBytes > 0 ? g_downloadSeconds * 1000 : -1) {
    clock_.start();
  }
  // Takes the running total, not the bytes since the last call. After a false, shortfall() holds
  // the reason.
  bool keep(qint64 received) {
    const qint64 now = clock_.elapsed();
    if (limitMs_ >= 0 && now >= limitMs_) {
      shortfall_ = QStringLiteral("загрузка не завершилась за %1").arg(durationText(limitMs_ / 1000));
      return false;
    }
    if (now - windowStart_ < windowMs_) return true;
    // Both sides are scaled by 1000 rather than divided, so nothing is lost to rounding: a floor
    // of 29127 over 60000 ms asks for 1747620 bytes. The time really elapsed is used, since a
    // check may come later than the window's end.
    if ((received - receivedAtStart_) * 1000 < floor_ * (now - windowStart_)) {
      shortfall_ = QStringLiteral("сервер передает медленнее допустимых %1 в секунду").arg(sizeText(floor_));
      return false;
    }
    // Windows follow one another and do not slide: the next one starts at this check, with the
    // bytes counted so far.
    windowStart_ = now;
    receivedAtStart_ = received;
    return true;
  }
  // "" while the pace is kept.
  QString shortfall() const { return shortfall_; }

 private:
  // 3600 gives 60 мин, 90 gives 90 с.
  static QString durationText(qint64 seconds) {
    return seconds % 60 == 0 ? QStringLiteral("%1 мин").arg(seconds / 60) : QStringLiteral("%1 с").arg(seconds);
  }

  qint64 floor_, windowMs_, limitMs_;
  QElapsedTimer clock_;
  qint64 windowStart_ = 0, receivedAtStart_ = 0;
  QString shortfall_;
};

// Why a connection failed, in the worker's words.
QString connectionWords(int code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return QStringLiteral("нет такого сервера");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("нет связи с сервером");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return QStringLiteral("сертификат сервера не принят");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("сервер не ответил вовремя");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("защищенное соединение с сервером не установлено");
    // A POST refused by sendOnceUnanswered ends here too, as its code is the callback's abort.
    default: return QStringLiteral("связь с сервером прервана");
  }
}

// The characters that go into a URL unescaped. Plain ranges keep the locale out of it, so a
// Windows-1251 letter is always escaped.
bool isUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

HTTPClass::HTTPClass() { curltransfer::initOnce(); }

HTTPClass::~HTTPClass() { CloseHTTP(); }

void HTTPClass::setPump(std::function<void()> pump) { curltransfer::setPump(std::move(pump)); }

void HTTPClass::setStopAsked(std::function<bool()> stopAsked) { curltransfer::setStopAsked(std::move(stopAsked)); }

void HTTPClass::setTimeouts(long connectSeconds, long requestSeconds) {
  curltransfer::setTimeouts(connectSeconds, requestSeconds);
}

void HTTPClass::setDownloadPace(long downloadSeconds, long windowSeconds) {
  g_downloadSeconds = downloadSeconds;
  g_windowSeconds = windowSeconds;
}

void HTTPClass::setConnectTo(const QString& hostPort, const QString& addressPort) {
  // An empty hostPort drops the mapping whatever addressPort holds; "a:443" with "b:8443" becomes
  // "a:443:b:8443".
  curltransfer::setConnectTo(hostPort.isEmpty() ? QByteArray() : (hostPort + u':' + addressPort).toUtf8());
}

void HTTPClass::setTrustedCertificates(const QString& pemFile) {
  curltransfer::setTrustedCertificates(pemFile.toLocal8Bit());
}

// The old connection is closed first, so a false leaves the object closed, with NotOpen as its
// last failure.
bool HTTPClass::OpenHTTP(const QString& server, int port, const QString& userName, const QString& password) {
  CloseHTTP();
  QString address = server.trimmed();
  QString scheme = QStringLiteral("https");
  for (const QString& s : {QStringLiteral("https"), QStringLiteral("http")}) {
    if (address.startsWith(s + QStringLiteral("://"), Qt::CaseInsensitive)) {
      scheme = s;
      address = address.mid(s.size() + 3);
      break;
    }
  }
  while (address.endsWith(u'/')) address.chop(1);
  // SendRequest and GetFile append a path straight to base_, so the address must be a bare host
  // with an optional port.
  if (address.isEmpty() || address.contains(u'/') || address.contains(u'@') || address.contains(u' ')) return false;
  // "host:port" (not an IPv6 literal in brackets without a port)
  const qsizetype colon = address.lastIndexOf(u':');
  // "[::1]" ends in a bracket, so its colons are not taken for a port and the argument may be
  // added; "[::1]:8080" already names one.
  const bool portWritten = colon > 0 && !address.endsWith(u']');
  if (!portWritten && port > 0 && port != 80) address += u':' + QString::number(port);
  base_ = (scheme + QStringLiteral("://") + address).toUtf8();

  CURL* curl = curl_easy_init();
  if (!curl) return false;
  CURLM* multi = curl_multi_init();
  if (!multi) {
    curl_easy_cleanup(curl);
    return false;
  }
  // Stored only once both handles exist, so they are set or null together; the requests test curl_
  // alone.
  curl_ = curl;
  multi_ = multi;
  user_ = userName.toUtf8();
  password_ = password.toUtf8();
  failed(Failure::None, 0, QString());
  return true;
}

// The easy handle is freed before the multi handle; perform() has already taken it off. Fields,
// login and a pending request id survive the closing.
void HTTPClass::CloseHTTP() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_ = nullptr;
  multi_ = nullptr;
  failed(Failure::NotOpen, 0, QString());
}

// Gives the field's index, or -1 when it is missing and create is false. A new field keeps the
// spelling it was first given.
int HTTPClass::FindField(const QString& name, bool create) {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].first.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  if (!create) return -1;
  fields_.emplace_back(name, QString());
  return static_cast<int>(fields_.size() - 1);
}

QString HTTPClass::FIELDS(const QString& name) const {
  for (const auto& [n, v] : fields_)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
  return QString();
}

void HTTPClass::setFIELDS(const QString& name, const QString& value) {
  // With create true the index is never -1, so the cast holds.
  fields_[static_cast<std::size_t>(FindField(name, true))].second = value;
}

void HTTPClass::DeleteFields() { fields_.clear(); }

// Each Windows-1251 byte is escaped on its own: a space becomes %20, the Cyrillic letter "а"
// (0xE0) becomes %E0.
QString HTTPClass::URLEncode(const QString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  QString out;
  for (const char c : toCp1251(text)) {
    if (isUnreserved(c)) {
      out.append(QLatin1Char(c));
    } else {
      // Where char is signed, a byte from 0x80 up is negative and would index kHex out of range.
      // For 0xE0 the halves are 14 and 0, giving "E0".
      const auto b = static_cast<unsigned char>(c);
      out.append(u'%');
      out.append(QLatin1Char(kHex[b >> 4]));
      out.append(QLatin1Char(kHex[b & 15]));
    }
  }
  return out;
}

// Fields a = "1" and b = "x&y" give a=1&b=x%26y. The result is plain ASCII, so SendRequest's
// toLatin1 loses nothing.
QString HTTPClass::BuildQueryString() const {
  QString body;
  for (const auto& [name, value] : fields_) {
    if (!body.isEmpty()) body += u'&';
    body += URLEncode(name) + u'=' + URLEncode(value);
  }
  return body;
}

// Sets all three together, so that no code or text of an earlier request stays beside a new
// outcome; with None it clears them.
void HTTPClass::failed(Failure failure, int curlCode, const QString& error) {
  failure_ = failure;
  curlCode_ = curlCode;
  error_ = error;
}

QString HTTPClass::lastReason() const {
  QString words;
  // The kinds that return at once leave error_ out. The others add it in brackets, for example
  // "HTTP 404" after the words for Status. bound_ and pace_ mean something only for TooLarge and
  // TooSlow.
  switch (failure_) {
    case Failure::None: return QString();
    case Failure::Connection: words = connectionWords(curlCode_); break;
    case Failure::Status: words = QStringLiteral("сервер ответил ошибкой"); break;
    case Failure::NotOpen: words = QStringLiteral("соединение с сервером не открыто"); break;
    case Failure::NotSecure: words = QStringLiteral("соединение с сервером не защищено (не https)"); break;
    case Failure::File: words = QStringLiteral("файл не записан"); break;
    case Failure::TooLarge:
      return QStringLiteral("сервер прислал больше допустимых %1, прием прерван").arg(sizeText(bound_));
    case Failure::TooSlow: return pace_;
    case Failure::Stopped: return QStringLiteral("загрузка прервана");
  }
  return error_.isEmpty() ? words : words + QStringLiteral(" (") + error_ + u')';
}

QString HTTPClass::SendRequest(const QString& path, QString& method, const QString& referrer, bool reload,
                               qint64 maxBytes) {
  Q_UNUSED(referrer);
  method = method.toUpper();
  // Taken before the check for an open connection, so even a request that fails as NotOpen uses up
  // its id and a later one cannot carry it.
  const QByteArray requestId = std::exchange(requestId_, QByteArray());
  status_ = 0;
  failed(Failure::None, 0, QString());
  if (!curl_) {
    failure_ = Failure::NotOpen;
    return QString();
  }
  CURL* curl = static_cast<CURL*>(curl_);
  // The reset also drops the pointers to the previous call's locals, such as its answer and error
  // buffer.
  curl_easy_reset(curl);  // the connection stays in the handle's cache for the next request

  const QByteArray body = BuildQueryString().toLatin1();
  QByteArray url = base_ + (path.startsWith(u'/') ? path : u'/' + path).toUtf8();
  const bool post = method == QLatin1String("POST");
  // A path with a query of its own is extended: "/a?x=1" with the field b = "2" goes as
  // "/a?x=1&b=2".
  if (!body.isEmpty() && !post) url += (url.contains('?') ? "&" : "?") + body;

  Answer answer{QByteArray(), maxBytes > 0 ? maxBytes : kAnswerLimit};
  // Must come after the reset, which would wipe these settings, and must live until perform()
  // returns, as libcurl writes into its error buffer and clocks.
  curltransfer::Options common(curl);
  curl_slist* headers = nullptr;
  if (post)  // a POST without fields carries no content type (libcurl would give it one)
    headers = curl_slist_append(headers, body.isEmpty() ? "Content-Type:" : "Content-Type: application/x-www-form-urlencoded");
  if (reload) {
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
  }
  if (!requestId.isEmpty()) headers = curl_slist_append(headers, ("X-Request-Id: " + requestId).constData());
  headers = curl_slist_append(headers, "Expect:");  // a large POST goes at once, not after a wait for 100 Continue
  const QByteArray agent = "HTTP Client";

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
  PostAttempts attempts;
  if (post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The size goes first: COPYPOSTFIELDS copies as many bytes as it says.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &sendOnceUnanswered);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &attempts);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &answerHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &attempts);
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Replaces only the method's word in a request otherwise set up as a GET; the fields stay in
    // the URL.
    if (method != QLatin1String("GET")) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.toLatin1().constData());
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  // An answer whose announced length is beyond the bound is refused before its body.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(answer.maxBytes));
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  setLogin();

  const auto rc = static_cast<CURLcode>(common.perform(multi_));
  // libcurl uses the list without copying it, so it is freed only after the transfer.
  curl_slist_free_all(headers);
  // Read before the outcome is judged, so that lastStatus() is right for a failed request too; it
  // stays 0 when no answer came.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
  // The code alone is not enough, as a refused POST gives it too; stopped() tells them apart.
  if (rc == CURLE_ABORTED_BY_CALLBACK && common.stopped()) {
    failed(Failure::Stopped, rc, QString());
    return QString();
  }
  // Two ways lead here: collect() counted past the bound, or libcurl refused the announced length.
  if (answer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    bound_ = answer.maxBytes;
    failed(Failure::TooLarge, rc, QStringLiteral("more than %1 bytes").arg(answer.maxBytes));
    return QString();
  }
  if (rc != CURLE_OK) {
    failed(Failure::Connection, rc,
           attempts.refused ? QStringLiteral("the connection closed before the server answered; the POST was not sent again")
                            : QString::fromUtf8(common.errorText(rc)));
    return QString();
  }
  // The transfer itself went well, so the curl code is 0. The body of such an answer is dropped.
  if (status_ < 200 || status_ > 299) {
    failed(Failure::Status, 0, QStringLiteral("HTTP %1").arg(status_));
    return QString();
  }
  // An empty successful answer is "" as well; only lastFailure() tells it from a failure.
  return fromCp1251(answer.bytes);
}

void HTTPClass::setLogin() {
  // Nothing to undo for an empty name, since the reset before each request has removed any login.
  if (user_.isEmpty()) return;
  CURL* curl = static_cast<CURL*>(curl_);
  curl_easy_setopt(curl, CURLOPT_USERNAME, user_.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.constData());
  // libcurl chooses the method from those the server offers in its 401, then sends the request
  // again; sendOnceUnanswered lets that second sending through.
  curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
}

bool HTTPClass::GetFile(const QString& path, const QString& targetFile, qint64 maxBytes, const Progress& progress) {
  status_ = 0;
  failed(Failure::None, 0, QString());
  if (!curl_) {
    failure_ = Failure::NotOpen;
    return false;
  }
  // OpenHTTP writes the scheme in lower case however the address spelled it, so this comparison is
  // enough.
  if (!base_.startsWith("https://")) {
    failed(Failure::NotSecure, 0, QStringLiteral("not https"));
    return false;
  }
  // Until commit() the data is in the temporary file, and every return before that discards it
  // with this object.
  QSaveFile target(targetFile);
  if (!target.open(QIODevice::WriteOnly)) {
    failed(Failure::File, 0, target.errorString());
    return false;
  }
  CURL* curl = static_cast<CURL*>(curl_);
  curl_easy_reset(curl);
  const QByteArray url = base_ + (path.startsWith(u'/') ? path : u'/' + path).toUtf8();
  curltransfer::Options common(curl);
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "HTTP Client");
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // A download is never sent on to another address, least of all a plain one.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  Download body{&target, maxBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &toFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (maxBytes > 0) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  // A long download may take longer than a request; it keeps its pace instead.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 0L);
  Pace pace(maxBytes);
  // Set only by the caller's progress; a pace not kept returns before touching it, which keeps the
  // two reasons apart below.
  bool stopped = false;
  common.watch([&](qint64 received, qint64 announced) {
    if (!pace.keep(received)) return false;
    stopped = progress && !progress(received, announced);
    return !stopped;
  });
  setLogin();
  const auto rc = static_cast<CURLcode>(common.perform(multi_));
  curl_slist_free_all(headers);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
  // Checked ahead of the stops: toFile()'s refusal reaches here as a write error and would
  // otherwise pass for a broken connection.
  if (body.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    bound_ = maxBytes;
    failed(Failure::TooLarge, rc, QStringLiteral("more than %1 bytes").arg(maxBytes));
    return false;
  }
  // Either the caller's progress said stop, or the program-wide stop was asked.
  if (rc == CURLE_ABORTED_BY_CALLBACK && (stopped || common.stopped())) {
    failed(Failure::Stopped, rc, QString());
    return false;
  }
  if (rc == CURLE_ABORTED_BY_CALLBACK && !pace.shortfall().isEmpty()) {
    pace_ = pace.shortfall();
    failed(Failure::TooSlow, rc, QString());
    return false;
  }
  if (rc != CURLE_OK) {
    failed(Failure::Connection, rc, QString::fromUtf8(common.errorText(rc)));
    return false;  // the temporary file goes with `target`
  }
  // Stricter than SendRequest: another success status, such as 206 for a part, does not stand for
  // the whole file.
  if (status_ != 200) {
    failed(Failure::Status, 0, QStringLiteral("HTTP %1").arg(status_));
    return false;
  }
  // The body's writes reach the disk as the file is committed: most of a second for an
  // archive of a hundred megabytes, while the windows keep working.
  bool committed = false;
  // pumpWhile returns only when the work is done, so this thread does not touch target or
  // committed during the commit, and both may be captured by reference.
  curltransfer::pumpWhile([&] { committed = target.commit(); });
  if (!committed) {
    failed(Failure::File, 0, target.errorString());
    return false;
  }
  return true;
}
