#include "exchange/Import1C.h"

#include "foundation/FileUtils.h"
#include "foundation/Settings.h"

QString PathTo1C() {
  const QString folder =
      BrowseForFolder(0, ReadPar(41, vb::Variant(QStringLiteral("C:\\"))), QStringLiteral("Укажите каталог 1С"));
  if (folder.size() < 2) return QString();
  SetPar(41, folder);
  return folder;
}
