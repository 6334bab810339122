#pragma once
// Text helpers for input fields and messages.
#include <QString>
#include <cstdint>
#include <optional>

#include "Variant.h"

// The text without leading and trailing blanks (spaces only, as the stored settings and
// typed fields are trimmed everywhere in the program).
QString TrimBlanks(const QString& text);
// Length of the text without leading and trailing blanks: the usual emptiness test of
// an input field.
int LenTrim(const QString& text);
// Every "." made a "," (decimal input under the comma locale).
QString DotToComma(const QString& text);
// The one check of a typed number, for the grid cells and the settings boxes alike: the
// text with its "." taken as "," (as it is then stored) when it is a number that a field
// can hold; nullopt for any other text ("1o", "2x5", "", "1e999").
std::optional<QString> TypedNumber(const QString& text);
// The one check of a box that holds a whole number (a count, a port, a number of hours):
// digits only, 0 or more, within what a 32-bit field holds. "5,5", "25.7", "-1", "1o"
// and "" are none.
bool IsWholeCount(const QString& text);
// The text without any occurrence of `character` (search fields drop "'" this way).
QString RemoveChar(const QString& character, const QString& text);
// The text without its trailing characters that are not digits: "12AB" gives "12", a
// text without any digit gives "". Null raises error 94 to the caller.
QString TrimNonDigitTail(const vb::Variant& text);
// Whole hours, " ч ", the remaining minutes as two digits, " мин": 125 → "2 ч 05 мин".
QString MinutesToText(std::int32_t minutes);
// Longer than 3 characters and holding "@".
bool IsEmailText(const QString& text);
// True when every character is a digit or a Latin letter (the empty text passes);
// otherwise warns once and gives False.
bool LatinANDDigits(const QString& text);
// The keys of the editable header text of printed pages.
void ShowEditKeysHelp();
