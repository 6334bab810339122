/*
 * Registers the barcode font with Qt unless its family is already listed there.
 */
#include "printing/BarcodeFontFile.h"

#include <QFontDatabase>

#include "cartridges/BarCodeFont.h"

bool LoadBarcodeFont(const QString& fontFile) {
  if (QFontDatabase::families().contains(kBarcodeFontFamily)) return true;
  return QFontDatabase::addApplicationFont(fontFile) >= 0;
}
