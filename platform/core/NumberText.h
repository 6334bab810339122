#pragma once
#include <QChar>
#include <QString>

// A number's text as formatNumber (Variant.h) writes it, in ASCII into a buffer of the
// caller's: a list writes a number a cell without a string of its own.
namespace vb {

constexpr int kNumberTextMax = 40;
// Writes into out (room for kNumberTextMax) and returns the length; 0 for the few
// numbers whose text only formatNumber writes.
int writeNumberText(double v, char* out, char decimalSeparator = ',');
// formatNumber's text through Qt's general writer alone, whatever the number: the writer
// of the numbers writeNumberText leaves, and what the short way must agree with.
QString generalNumberText(double v, QChar decimalSeparator = QLatin1Char(','));

}  // namespace vb
