/*
 * Takes the folder above the database's own: a setting of D:/Base/Main/x.db gives
 * D:/Base/Logo/Logo.jpg, whether or not it exists.
 */
#include "accounts/Logo.h"

#include <QFileInfo>

#include "foundation/Settings.h"

QString LogoPath() {
  const QString databaseFolder = QFileInfo(ReadPar(1, vb::Variant(QString()))).absolutePath();
  return QFileInfo(databaseFolder).absolutePath() + QStringLiteral("/Logo/");
}

QString LogoFileName() { return LogoPath() + QStringLiteral("Logo.jpg"); }
