#include "exchange/VersionCheck.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "Dialogs.h"
#include "HTTPClass.h"
#include "VbError.h"
#include "cartridges/clsCart.h"
#include "clients/CentreRecord.h"
#include "exchange/WebServer.h"
#include "exchange/WholeArchive.h"
#include "foundation/CommonWebServer.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/Splash.h"
#include "foundation/StatusLine.h"
#include "foundation/WindowSide.h"
#include "service_centre/clsCartApp.h"

namespace {

struct VersionService {
  QString host, user, password, archive;
};

VersionService versionService() {
  const std::vector<QString> s = ReadPars({{140, CommonWebServerHost()},
                                           {141, QString()},
                                           {142, QString()},
                                           {143, QStringLiteral("Karvo30.zip")}});
  return {s[0], s[1], s[2], s[3]};
}

// A plain http address would let anyone on the way change what is downloaded.
bool refusedAsPlain(const QString& host) {
  if (!host.trimmed().startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) return false;
  vb::MsgBox(QStringLiteral("Загрузка возможна только по защищенному соединению (https)!"), vb::vbInformation,
             vb::appTitle());
  return true;
}

// A character a worker reads as itself in the archive's name: a letter, a digit, a
// blank or a plain (ASCII) punctuation mark. Whatever else shows as nothing or as
// something it is not: a line break or another control character, a right-to-left
// override or a zero-width space, a no-break space taken for a blank, a combining mark
// laid over its neighbour, the braille blank, or the Hangul fillers, which are letters
// that draw nothing ("Karvo\u202Eqiz.exe" shows as "Karvoexe.ziq").
bool readsAsItself(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return true;
  switch (c) {
    case 0x115F: case 0x1160: case 0x3164: case 0xFFA0: return false;  // the Hangul fillers
    default: break;
  }
  switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit: return true;
    default: return false;
  }
}

// The archive's name must stay a file name inside LastVersion, and one the worker can
// read: only letters, digits, blanks and plain punctuation.
bool plainFileName(const QString& name) {
  const QList<uint> chars = name.toUcs4();
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/') &&
         !name.contains(u'\\') && !name.contains(u':') &&
         std::all_of(chars.begin(), chars.end(), [](uint c) { return readsAsItself(c); });
}

// The name as a box shows it: what does not read as itself as "?".
QString shownName(const QString& name) {
  QString shown;
  for (const uint c : name.toUcs4()) {
    const char32_t ch = c;
    shown += readsAsItself(ch) ? QString::fromUcs4(&ch, 1) : QStringLiteral("?");
  }
  return shown;
}

// The mode a file made now gets: read and write for all, less the process's umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file of a download, beside the archive: a hidden name no worker gives a
// file, the archive's after a dot and ".download-" with six letters or digits after it.
QString partTemplate(const QString& folder, const QString& archive) {
  return folder + QStringLiteral("/.") + archive + QStringLiteral(".download-XXXXXX");
}

// A download cut short (the program killed midway) leaves its temporary file beside the
// archive (with a dot and six letters or digits more, when the file system gave no
// unnamed temporary file for its body): the next download removes them, and nothing
// else of the folder, where the worker may keep the previous archive under any name.
void removeLeftovers(const QString& folder, const QString& archive) {
  const QRegularExpression leftover(QStringLiteral("^\\.") + QRegularExpression::escape(archive) +
                                    QStringLiteral("\\.download-[A-Za-z0-9]{6}(\\.[A-Za-z0-9]{6})?$"));
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (leftover.match(name).hasMatch()) QFile::remove(folder + u'/' + name);
}

void versionErrorBox(const vb::Error& e, const QString& title) {
  vb::MsgBox(e.description() + u' ' + QString::number(e.number()), vb::vbCritical, title);
}

int numberPart(const QStringList& parts, int i) {
  if (parts.size() <= i) vb::raise(vb::err::SubscriptOutOfRange);
  bool ok = false;
  const int n = parts[i].trimmed().toInt(&ok);
  if (!ok) vb::raise(vb::err::TypeMismatch);
  return n;
}

const QString kNoConnection = QStringLiteral("Не удалось установить связь с сервером версий!");

// The largest archive a download takes; its entries together unpack to five times that
// at most.
qint64 g_archiveLimit = 200LL * 1024 * 1024;
constexpr qint64 kUnpackedTimes = 5;

const QString kStopped = QStringLiteral("Загрузка прервана");

// The checksum the server publishes beside the archive: empty when it publishes none;
// a fault when its file could not be fetched or read.
struct PublishedChecksum {
  QByteArray sha256;
  QString fault;
};

PublishedChecksum publishedChecksum(HTTPClass& http, const QString& path) {
  QString method = QStringLiteral("GET");
  const QString text = http.SendRequest(path, method, QString(), true, kShortAnswerLimit);
  if (http.lastFailure() == HTTPClass::Failure::Status && http.lastStatus() == 404) return {};
  if (http.lastFailure() == HTTPClass::Failure::Stopped) return {{}, kStopped};
  if (http.lastFailure() != HTTPClass::Failure::None)
    return {{}, QStringLiteral("Контрольная сумма архива не получена: ") + http.lastReason()};
  // As sha256sum writes it: the hex digits, then blanks and the file's name.
  const QByteArray hex = text.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLatin1().toLower();
  static const QRegularExpression sha256(QStringLiteral("^[0-9a-f]{64}$"));
  if (!sha256.match(QString::fromLatin1(hex)).hasMatch())
    return {{}, QStringLiteral("Контрольная сумма архива на сервере не читается")};
  return {hex, {}};
}

QString downloadFault(const HTTPClass& http) {
  switch (http.lastFailure()) {
    case HTTPClass::Failure::TooLarge:
      return QStringLiteral("Архив больше допустимых %1 МБ").arg(g_archiveLimit / (1024 * 1024));
    case HTTPClass::Failure::Status:
      return QStringLiteral("Сервер не отдал архив: ") + http.lastError();
    case HTTPClass::Failure::File:
      return QStringLiteral("Архив не удалось записать: ") + http.lastError();
    case HTTPClass::Failure::Stopped:
      return kStopped;
    default:
      return QStringLiteral("Архив не получен: ") + http.lastReason();
  }
}

// The download's progress on the splash, the bytes received of the size announced, and
// the worker's «Прервать».
class ProgressOnSplash {
 public:
  bool operator()(qint64 received, qint64 announced) {
    // Before the server's answer the step stays as it was.
    if (received == 0 && announced == 0) return !SplashStopAsked();
    const QString text = announced > 0 ? QStringLiteral("Загружено %1 из %2 МБ").arg(mb(received), mb(announced))
                                       : QStringLiteral("Загружено %1 МБ").arg(mb(received));
    if (text != shown_) {
      shown_ = text;
      SplashInfor(text);
    }
    return !SplashStopAsked();
  }

 private:
  static QString mb(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / (1024 * 1024), 'f', 1).replace(u'.', u',');
  }
  QString shown_;
};

// The windows work while the server is awaited, and the splash's «Прервать» ends the
// request it is pressed in, whichever step it is.
struct VersionPump {
  VersionPump() {
    KeepWindowsAnswering();
    HTTPClass::setPump(&KeepWindowsAnswering);
    HTTPClass::setStopAsked(&SplashStopAsked);
  }
  ~VersionPump() {
    HTTPClass::setPump(nullptr);
    HTTPClass::setStopAsked(nullptr);
  }
};

}  // namespace

QString ProgramVersion() { return QStringLiteral(KARVO_VERSION); }

VersionAnswer CompareVersion(const QString& program, const QString& answer) {
  const QString a = answer.trimmed();
  if (a.isEmpty() || a.size() >= 10) return VersionAnswer::Unusable;
  if (a == program) return VersionAnswer::Same;
  const QStringList theirs = a.split(u'.');
  const QStringList ours = program.split(u'.');
  const int major = numberPart(theirs, 0), minor = numberPart(theirs, 1), revision = numberPart(theirs, 2);
  if (major != numberPart(ours, 0)) return VersionAnswer::NotOffered;
  const int ourMinor = numberPart(ours, 1), ourRevision = numberPart(ours, 2);
  // The pair as a whole: 3.1.10 is not newer than 3.2.5 because its revision is.
  if (minor > ourMinor || (minor == ourMinor && revision > ourRevision)) return VersionAnswer::Newer;
  return VersionAnswer::NotOffered;
}

bool WWWVersion(bool asked) {
  // Only from the main window alone, and never in background mode (the main database
  // is closed then).
  if (windowSide().loadedFormsCount() > 1 || !MainDb.isOpen()) return false;
  // The worker who asked is told why there is no answer; the daily check stays silent.
  const auto notDone = [asked](const QString& reason) {
    if (asked) vb::MsgBox(reason, vb::vbInformation, vb::appTitle());
    return false;
  };
  try {
    const VersionService service = versionService();
    if (refusedAsPlain(service.host)) return false;
    const QString program = ProgramVersion();
    QString answer;
    {
      HTTPClass http;
      if (!http.OpenHTTP(service.host, 80, service.user, service.password))
        return notDone(kNoConnection + QStringLiteral("\nАдрес сервера не годится: ") + service.host);
      if (const std::optional<CentreRecord> centre = LoadCentreRecord()) {
        http.setFIELDS(QStringLiteral("NAME"), centre->name);
        http.setFIELDS(QStringLiteral("ADR"), centre->adress);
      }
      http.setFIELDS(QStringLiteral("CART"), QString::number(clsCart().CountCards()));
      http.setFIELDS(QStringLiteral("AP"), QString::number(clsCartApp().CountCards()));
      http.setFIELDS(QStringLiteral("VER"), program);
      VersionPump pump;
      QString method = QStringLiteral("POST");
      answer = http.SendRequest(QStringLiteral("/upload/uploader_ver.php"), method, QString(), true, kShortAnswerLimit)
                   .trimmed();
      if (http.lastFailure() != HTTPClass::Failure::None)
        return notDone(kNoConnection + QStringLiteral("\nПричина: ") + http.lastReason());
      http.CloseHTTP();
    }
    const VersionAnswer meaning = CompareVersion(program, answer);
    if (meaning == VersionAnswer::Same) return true;
    if (meaning == VersionAnswer::Unusable)
      return notDone(QStringLiteral("Сервер версий не сообщил номер последней версии!"));
    if (meaning != VersionAnswer::Newer) return false;
    if (vb::MsgBox(QStringLiteral("Последняя версия ") + answer + QStringLiteral("\nЗагрузить в папку LastVersion?"),
                   vb::vbYesNo | vb::vbQuestion, QStringLiteral("Текущая версия ") + program) != vb::vbYes)
      return false;
    KeepWindowsAnswering();
    bool loaded = false;
    QString reason;
    {
      SplashJob splash(QStringLiteral("Загрузка"), QStringLiteral("Производится в директорию /LastVersion "), true);
      loaded = WWWGetFile(&reason);
    }
    vb::MsgBox(loaded ? QStringLiteral("Загрузка произошла успешно!")
                      : QStringLiteral("Загрузка не выполнена!") + (reason.isEmpty() ? QString() : u'\n' + reason),
               vb::vbInformation, vb::appTitle());
  } catch (const vb::Error& e) {
    versionErrorBox(e, QStringLiteral("Work:WWWVersion "));
  }
  return false;
}

void SetArchiveSizeLimit(qint64 bytes) { g_archiveLimit = bytes; }

bool WWWGetFile(QString* reason) {
  const auto refuse = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  try {
    const VersionService service = versionService();
    if (refusedAsPlain(service.host)) return false;
    if (!plainFileName(service.archive)) return refuse(QStringLiteral("Имя архива не годится: ") + shownName(service.archive));
    const QString folder = ProgramFolder() + QStringLiteral("/LastVersion");
    if (!QDir().mkpath(folder)) return refuse(QStringLiteral("Не удалось создать папку ") + folder);
    removeLeftovers(folder, service.archive);
    HTTPClass http;
    if (!http.OpenHTTP(service.host, 80, service.user, service.password))
      return refuse(QStringLiteral("Адрес сервера не годится: ") + service.host);
    VersionPump pump;
    const QString source =
        QStringLiteral("/home/soft/") + QString::fromLatin1(QUrl::toPercentEncoding(service.archive));
    const PublishedChecksum checksum = publishedChecksum(http, source + QStringLiteral(".sha256"));
    if (!checksum.fault.isEmpty()) return refuse(checksum.fault);

    // The body goes beside the archive first; the archive is replaced only by a whole one.
    const QString target = folder + u'/' + service.archive;
    QTemporaryFile part(partTemplate(folder, service.archive));
    if (!part.open()) return refuse(QStringLiteral("Не удалось записать файл в папку ") + folder);
    part.close();
    if (!http.GetFile(source, part.fileName(), g_archiveLimit, ProgressOnSplash())) return refuse(downloadFault(http));
    // The check and the checksum read the whole archive again (a second or two for a
    // large one): the windows work between their pieces, and «Прервать» ends them there.
    bool stopped = false;
    const auto goOn = [&stopped] {
      if (!SplashStopAsked()) KeepWindowsAnswering();
      stopped = SplashStopAsked();
      return !stopped;
    };
    const QString fault = ZipArchiveFault(part.fileName(), g_archiveLimit * kUnpackedTimes, goOn);
    if (stopped) return refuse(kStopped);
    if (!fault.isEmpty()) return refuse(QStringLiteral("Загруженный файл не годится: ") + fault);
    if (!checksum.sha256.isEmpty()) {
      const QByteArray sha256 = FileSha256(part.fileName(), goOn);
      if (stopped) return refuse(kStopped);
      if (sha256 != checksum.sha256)
        return refuse(QStringLiteral("Архив не совпадает с контрольной суммой, указанной на сервере"));
    }
    // A stop pressed up to the moment the archive is replaced keeps the old one: the
    // windows work once more, whatever the clock, and the answer is heard.
    if (!SplashStopAsked()) windowSide().processMessages();
    if (SplashStopAsked()) return refuse(kStopped);
    // The temporary file is the owner's alone; the archive gets what any file made in the
    // folder gets, so that the workers who install from it can read it.
    if (::chmod(QFile::encodeName(part.fileName()).constData(), newFileMode()) != 0 ||
        std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
      return refuse(QStringLiteral("Не удалось заменить архив в папке LastVersion: ") + QString::fromLocal8Bit(std::strerror(errno)));
    return true;
  } catch (const vb::Error& e) {
    versionErrorBox(e, QStringLiteral("Work:WWWGetFile "));
    return false;
  }
}
