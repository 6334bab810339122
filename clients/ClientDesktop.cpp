#include "clients/ClientDesktop.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The search page of the map service.
const char kMapSearch[] = "https://maps.google.com/maps";

// Kinds of file that the desktop runs rather than shows, on the workstations' systems.
bool runsWhenOpened(const QFileInfo& file) {
  static const QSet<QString> programs = {
      QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("msi"),
      QStringLiteral("msp"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("cpl"), QStringLiteral("hta"),
      QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"),  QStringLiteral("jse"), QStringLiteral("wsf"),
      QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("lnk"), QStringLiteral("url"), QStringLiteral("reg"),
      QStringLiteral("jar"), QStringLiteral("sh"),  QStringLiteral("desktop"), QStringLiteral("appimage"),
      QStringLiteral("run"), QStringLiteral("bin")};
  return file.isExecutable() || programs.contains(file.suffix().toLower());
}

}  // namespace

ContractFile ContractFileCheck(const QString& path) {
  if (path.trimmed().isEmpty()) return ContractFile::NoPath;
  const QFileInfo file(path);
  if (!file.exists()) return ContractFile::Missing;
  // A link is judged by what it leads to, and by its own name.
  const QFileInfo target(file.canonicalFilePath());
  if (!target.isFile() || runsWhenOpened(target) || runsWhenOpened(file)) return ContractFile::NotADocument;
  return ContractFile::Document;
}

QUrl MapSearchUrl(const QString& address) {
  QUrl url(QString::fromLatin1(kMapSearch));
  // Every character that means something in an address bar goes in percent-encoded.
  url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(address)), QUrl::StrictMode);
  return url;
}
