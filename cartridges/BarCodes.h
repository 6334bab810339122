#pragma once
// The service centre's barcode prefix: sequential cartridge barcodes are this prefix
// followed by digits.
#include <QString>

// Empty until the main window loads; the options window replaces it when it saves a
// new prefix.
extern QString BarCodePrefix;

// Reads the prefix of the centre's first organisation row ("TST" when it has none);
// without a row the prefix stays as it was.
void LoadBarCodeId();
