#pragma once
// The font "Barcode" (the program's Barcode.ttf) made known to Qt's font database, so
// that pages and labels can set barcode texts in it (cartridges/BarCodeFont.h encodes
// them).
#include <QString>

// Makes the barcode font of that file known to the program; false when it cannot be
// loaded. Loading it again does nothing.
bool LoadBarcodeFont(const QString& fontFile);
