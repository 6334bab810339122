#pragma once
// A number of a series (accounts, their documents, hand-over acts, repair talons) as a
// worker types it and as it is stored: one reading for all of them, so that a number is
// compared and counted by its value and never as the text typed. «04», « 3», «АБ 3»
// (the organisation's prefix АБ) and a 3 with a zero-width space copied along are all
// number 3; a number goes no higher than kHighestSeriesNumber, so that it is counted
// exactly in whole numbers, and the next after the highest never runs past it.
#include <QString>
#include <cstdint>
#include <optional>

constexpr std::int64_t kHighestSeriesNumber = 999'999'999;

// The value of a series number: blanks (every Unicode space, and the zero-width and other
// invisible format characters a copied text brings along) trimmed, the prefix (when the
// series has one) taken off its front, then the digits 0–9 alone, 1 … kHighestSeriesNumber.
// nullopt for anything else (a text with letters, a sign, a point, an exponent, 0, or
// more than that).
std::optional<std::int64_t> SeriesNumberValue(const QString& text, const QString& prefix = {});
// A number a worker typed, as the series keeps it: its value in plain digits ("04" gives
// "4"); a text that is blank once its blanks are trimmed gives "". Anything else raises
// error 5 naming the limit ("Номер «1e300» не принят: номер — целое число от 1 до
// 999 999 999"), so that the posting that reads it writes nothing.
QString TypedSeriesNumber(const QString& typed, const QString& prefix = {});
// Whether two numbers of a series are the same number: by value when both read as
// numbers, else as their texts with the blanks trimmed.
bool SameSeriesNumber(const QString& a, const QString& b, const QString& prefix = {});
