#include "printing/Logo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <filesystem>

#include "VbError.h"

#include "foundation/Settings.h"

namespace {

[[noreturn]] void cannotWrite(const QString& path) {
  throw vb::Error(75, QStringLiteral("Ошибка доступа к пути/файлу: ") + QDir::toNativeSeparators(path));
}

}  // namespace

QString LogoPath() {
  const QString databaseFolder = QFileInfo(ReadPar(1, vb::Variant(QString()))).absolutePath();
  return QFileInfo(databaseFolder).absolutePath() + QStringLiteral("/Logo/");
}

QString LogoFileName() { return LogoPath() + QStringLiteral("Logo.jpg"); }

LogoChange InstallLogo(const QString& file) {
  // Tried before anything is replaced: a file that is no picture never becomes the logo.
  QImageReader reader(file);
  if (reader.read().isNull()) return LogoChange::NotAPicture;
  const QString folder = LogoPath();
  if (!QDir().mkpath(folder)) cannotWrite(folder);
  // The copy is made beside the logo and put in its place only when it is whole.
  const QString logo = LogoFileName();
  const QString copy = logo + QStringLiteral(".new");
  QFile::remove(copy);
  if (!QFile::copy(file, copy)) cannotWrite(copy);
  std::error_code failed;
  std::filesystem::rename(QFile::encodeName(copy).constData(), QFile::encodeName(logo).constData(), failed);
  if (failed) {
    QFile::remove(copy);
    cannotWrite(logo);
  }
  return LogoChange::Installed;
}

bool DeleteLogo() {
  const QString logo = LogoFileName();
  if (!QFile::exists(logo)) return false;
  if (!QFile::remove(logo)) cannotWrite(logo);
  return true;
}
