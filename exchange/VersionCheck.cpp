#include "exchange/VersionCheck.h"

#include <QDir>
#include <QStringList>

#include "Dialogs.h"
#include "HTTPClass.h"
#include "VbError.h"
#include "cartridges/clsCart.h"
#include "clients/CentreRecord.h"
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

// The archive's name must stay a file name inside LastVersion.
bool plainFileName(const QString& name) {
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/') &&
         !name.contains(u'\\') && !name.contains(u':');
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

struct VersionPump {
  VersionPump() {
    KeepWindowsAnswering();
    HTTPClass::setPump(&KeepWindowsAnswering);
  }
  ~VersionPump() { HTTPClass::setPump(nullptr); }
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

bool WWWVersion() {
  // Only from the main window alone, and never in background mode (the main database
  // is closed then).
  if (windowSide().loadedFormsCount() > 1 || !MainDb.isOpen()) return false;
  try {
    const VersionService service = versionService();
    if (refusedAsPlain(service.host)) return false;
    const QString program = ProgramVersion();
    QString answer;
    {
      HTTPClass http;
      if (!http.OpenHTTP(service.host, 80, service.user, service.password)) return false;
      if (const std::optional<CentreRecord> centre = LoadCentreRecord()) {
        http.setFIELDS(QStringLiteral("NAME"), centre->name);
        http.setFIELDS(QStringLiteral("ADR"), centre->adress);
      }
      http.setFIELDS(QStringLiteral("CART"), QString::number(clsCart().CountCards()));
      http.setFIELDS(QStringLiteral("AP"), QString::number(clsCartApp().CountCards()));
      http.setFIELDS(QStringLiteral("VER"), program);
      VersionPump pump;
      QString method = QStringLiteral("POST");
      answer = http.SendRequest(QStringLiteral("/upload/uploader_ver.php"), method, QString(), true).trimmed();
      http.CloseHTTP();
    }
    const VersionAnswer meaning = CompareVersion(program, answer);
    if (meaning == VersionAnswer::Same) return true;
    if (meaning != VersionAnswer::Newer) return false;
    if (vb::MsgBox(QStringLiteral("Последняя версия ") + answer + QStringLiteral("\nЗагрузить в папку LastVersion?"),
                   vb::vbYesNo | vb::vbQuestion, QStringLiteral("Текущая версия ") + program) != vb::vbYes)
      return false;
    KeepWindowsAnswering();
    bool loaded = false;
    {
      SplashJob splash(QStringLiteral("Загрузка"), QStringLiteral("Производится в директорию /LastVersion "));
      loaded = WWWGetFile();
    }
    vb::MsgBox(loaded ? QStringLiteral("Загрузка произошла успешно!") : QStringLiteral("Загрузка не выполнена!"),
               vb::vbInformation, vb::appTitle());
  } catch (const vb::Error& e) {
    versionErrorBox(e, QStringLiteral("Work:WWWVersion "));
  }
  return false;
}

bool WWWGetFile() {
  try {
    const VersionService service = versionService();
    if (refusedAsPlain(service.host) || !plainFileName(service.archive)) return false;
    const QString folder = ProgramFolder() + QStringLiteral("/LastVersion");
    if (!QDir().mkpath(folder)) return false;
    HTTPClass http;
    if (!http.OpenHTTP(service.host, 80, service.user, service.password)) return false;
    VersionPump pump;
    return http.GetFile(QStringLiteral("/home/soft/") + service.archive, folder + u'/' + service.archive);
  } catch (const vb::Error& e) {
    versionErrorBox(e, QStringLiteral("Work:WWWGetFile "));
    return false;
  }
}
