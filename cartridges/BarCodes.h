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

#include <cstdint>

// The barcode kind of a cartridge type: "Последовательная" (the prefix and a number) or
// "Произвольная" (any text); "Произвольная" when the type does not exist.
QString CartTypeBarCodeType(std::int32_t cartTypeId);
// The longest tail of the text that reads as a number, "0" when there is none.
QString BarCodeNumericTail(const QString& text);
// The card a scanned or typed code names under the barcode kind of that cartridge type:
// the card with that very code, else the first (lowest id) whose code ends with it;
// 0 when none is found or the card has no model. A card found without any work is a
// leftover of an abandoned reception: it is deleted and counts as not found.
std::int32_t TestBarCode(const QString& code, std::int32_t cartTypeId);
// The apparatus card with that serial number, 0 when none.
std::int32_t TestBarCodeApp(const QString& serial);
