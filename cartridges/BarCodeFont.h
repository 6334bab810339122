#pragma once
// Barcodes as text set in the font "Barcode", which the program carries beside itself
// (Barcode.ttf). Every encoder first builds a width pattern (element widths in modules,
// bar first, bar and space in turn) and turns it into font characters: "0" to "?" each
// draw one bar of b and one space of s modules (the character 48 + (b − 1) + 4 (s − 1)),
// "A", "B" and "C" the Code 128 start symbols and "@" its stop symbol. Wide elements of
// Code 39, Codabar and Interleaved 2 of 5 are 3 modules, narrow ones 1.
#include <QString>

// The family name of the barcode font; printing/BarcodeFontFile.h loads it.
inline const QString kBarcodeFontFamily = QStringLiteral("Barcode");

// The font text of the text in Code 128. Characters outside ASCII are left out; an
// empty text (or one of such characters only) gives "". A text needing more than 1024
// symbol values is refused (error 5).
QString EncodeCode128Font(const QString& text);
// "*", the text, "*" in Code 39; characters outside Code 39 are left out.
QString EncodeCode39Font(const QString& text);
// Start "d", the text, stop "e" in Codabar; characters outside Codabar are left out.
QString EncodeCodabarFont(const QString& text);
// The digits of the text in Interleaved 2 of 5, padded with a leading "0" to an even
// count, with or without a check digit.
QString Encode2of5Font(const QString& text, bool withCheck);

// The font characters of a width pattern: the Code 128 start and stop patterns as one
// letter each, any other pattern pair by pair (a pair with a width outside 1 to 4 gives
// nothing).
QString PatternToFontText(const QString& pattern);
// The pattern of a Code 128 value (0 to 106); "" for another value.
QString PatternCode128(int value);
// Nine elements and a narrow gap of a Code 39 character; "" for another character.
QString PatternCode39(QChar c);
// Seven elements and a narrow gap of a Codabar character; "" for another character.
QString PatternCodabar(QChar c);
// The five widths of a digit in two of five; "" for a non-digit.
QString Pattern2of5Digit(QChar digit);
// Two digits interleaved: the first digit's elements as bars, the second's as spaces.
QString Pattern2of5Pair(const QString& twoDigits);
