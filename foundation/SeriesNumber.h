#pragma once
// A number of a series (accounts, their documents, hand-over acts, repair talons) as a
// worker types it and as it is stored: one reading for all of them, so that a number is
// compared and counted by its value and never as the text typed. «03», « 3» and a 3
// with a zero-width space copied along are all number 3, and so is «АБ 3» typed for the
// organisation whose prefix is АБ; a number goes no higher than kHighestSeriesNumber, so that it is counted
// exactly in whole numbers, and the next after the highest never runs past it.
#include <QString>
#include <cstdint>
#include <optional>

constexpr std::int64_t kHighestSeriesNumber = 999'999'999;

// The value of a number as a series stores it, read as it stands: blanks (every Unicode
// space, and the zero-width and other invisible format characters a copied text brings
// along) trimmed, then the digits 0–9 alone, 1 … kHighestSeriesNumber. nullopt for
// anything else (a text with letters, a sign, a point, an exponent, 0, or more than
// that). A stored number never carries its organisation's prefix: nothing is taken off it.
std::optional<std::int64_t> SeriesNumberValue(const QString& stored);
// The value of a number a worker typed for a series whose numbers are shown with
// `prefix`: the text read as it stands when it is a number ("15" is 15 whatever the
// prefix); else, when it begins with the prefix standing apart from the number as the
// windows show it (the prefix, a blank, the number: «1 5», «АБ 3»; a prefix ending in no
// digit may touch the number: «аб4»), the rest read as it stands. nullopt otherwise.
std::optional<std::int64_t> TypedSeriesNumberValue(const QString& typed, const QString& prefix = {});
// A number a worker typed, as the series keeps it: its value in plain digits ("04" gives
// "4"); a text that is blank once its blanks are trimmed gives "". Anything else raises
// error 5 naming the limit ("Номер «1e300» не принят: номер — целое число от 1 до
// 999 999 999"), so that the posting that reads it writes nothing.
QString TypedSeriesNumber(const QString& typed, const QString& prefix = {});
// Whether a number typed (or worked out) and a number stored are the same number of a
// series: by value when both read as numbers (the typed one with the prefix, as
// TypedSeriesNumberValue reads it), else as their texts with the blanks trimmed.
bool SameSeriesNumber(const QString& typed, const QString& stored, const QString& prefix = {});
