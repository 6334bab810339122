#pragma once
// The service centre's barcode prefix: sequential cartridge barcodes are this prefix
// followed by digits.
#include <QString>

#include <cstdint>

// The barcode kind of a cartridge type: "Последовательная" (the prefix and a number) or
// "Произвольная" (any text); "Произвольная" when the type does not exist.
QString CartTypeBarCodeType(std::int32_t cartTypeId);
// The longest tail of the text that reads as a number, "0" when there is none.
QString BarCodeNumericTail(const QString& text);
// Composes the barcode of a card of the sequential kind into ScannedBarCode: the prefix
// followed by the text's numeric tail ("0" when it has none).
void BarCodeCompose(const QString& text);
// The run of digits that ends the code, "" when it ends in another character: a sign
// or a separator ends the run (TST-0042 gives 0042).
QString BarCodeDigitsTail(const QString& code);
// The card a scanned or typed code names under the barcode kind of that cartridge type:
// the card with that very code (the lowest id when several share it), else the one card
// whose code ends with it; a tail that ends the codes of several cards names only the
// one among them that carries the whole scanned text, else none. 0
// when none is found or the card has no model. A card without any work counts as not
// found; when it carries the very code it is a leftover of an abandoned reception and
// is deleted.
std::int32_t TestBarCode(const QString& code, std::int32_t cartTypeId);
namespace cartridges {
// The card a code scanned into the main window's barcode field names, looked up as
// TestBarCode does: a short code is a numbered one of the centre's own labels, under the
// barcode kind of cartridge type 1; one of 10 characters or more a maker's, of type 2.
std::int32_t cardOfScan(const QString& scanned);
}  // namespace cartridges
// The apparatus card with that serial number, 0 when none.
std::int32_t TestBarCodeApp(const QString& serial);
// The apparatus card of an identifier as the worker typed it, else of the same keys read
// with the Latin layout (a scanner that typed with the Russian layout on); 0 when
// neither names one. An identifier with Cyrillic letters of its own is found as typed.
std::int32_t TestBarCodeAppTyped(const QString& typed);

// The barcode a new card takes from a scan that found no card: the text itself when the
// prefix is blank or the text is longer than 9 characters; otherwise, when the cartridge
// type of the model used last (local setting 3; type 1 when none) numbers its barcodes,
// the prefix and the text's numeric tail; else the trimmed text.
QString BarCodeForNewCard(const QString& scanned);
