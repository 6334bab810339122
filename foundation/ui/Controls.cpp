/*
 * Builds the control library's path, registers it with the COM layer and turns a failing result
 * into a vb::Error that carries the same code.
 */
#include "foundation/ui/Controls.h"

#include <QDir>

#include "ComRegistry.h"
#include "ComServer.h"
#include "VbError.h"

QString PelmoraLibraryPath(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("libPelmora.so"));
}

void RegisterControls(const QString& programFolder) {
  const QString path = PelmoraLibraryPath(programFolder);
  const com::HRESULT hr = com::RegisterServer(path);
  // The unsigned cast and the zero padding print the code as eight hex digits, such as 80004005.
  if (com::FAILED(hr))
    throw vb::Error(hr, QStringLiteral("Не удалось зарегистрировать библиотеку %1 (код 0x%2)")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(static_cast<std::uint32_t>(hr), 8, 16, QLatin1Char('0')));
}

void RegisterControls() { RegisterControls(com::programFolder()); }
