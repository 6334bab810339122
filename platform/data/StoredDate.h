#pragma once
// Reading the stored form of a date, "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD"), straight
// from SQLite's bytes: every date column of every row passes through here, so it must
// not build a string first. Internal.
#include <optional>

#include "VbDate.h"

namespace dao {

// The parts of a stored date; false when the text is no valid one.
struct StoredDateParts {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
};
// The two digits at s[at] as a number; -1 when either is no digit.
inline int twoDigitsAt(const char* s, int at) {
  const unsigned a = static_cast<unsigned char>(s[at]) - '0', b = static_cast<unsigned char>(s[at + 1]) - '0';
  return a > 9 || b > 9 ? -1 : static_cast<int>(a * 10 + b);
}

inline bool readStoredDate(const char* s, int n, StoredDateParts& p) {
  if (n != 19 && n != 10) return false;
  auto two = [s](int at) { return twoDigitsAt(s, at); };
  if (s[4] != '-' || s[7] != '-') return false;
  const int century = two(0), year = two(2), m = two(5), d = two(8);
  if (century < 0 || year < 0 || m < 1 || m > 12 || d < 1) return false;
  const int y = century * 100 + year;
  if (d > 28 && d > vb::daysInMonth(y, m)) return false;
  p = StoredDateParts{y, m, d, 0, 0, 0};
  if (n == 19) {
    if (s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
    p.hh = two(11), p.mm = two(14), p.ss = two(17);
    if (p.hh < 0 || p.hh > 23 || p.mm < 0 || p.mm > 59 || p.ss < 0 || p.ss > 59) return false;
  }
  return true;
}

inline std::optional<vb::Date> parseStoredDate(const char* s, int n) {
  StoredDateParts p;
  if (!readStoredDate(s, n, p)) return std::nullopt;
  return vb::Date(static_cast<double>(vb::daysFromCivil(p.y, p.m, p.d)) + (p.hh * 3600 + p.mm * 60 + p.ss) / 86400.0);
}

// "dd.mm.yyyy" exactly, the form in which the program writes a date as text (a work's
// forecast): the date, read as vb::Date::parse reads it; nullopt for any other text,
// which the caller then gives to that parser.
inline std::optional<vb::Date> parseDottedDate(const char* s, int n) {
  if (n != 10 || s[2] != '.' || s[5] != '.') return std::nullopt;
  const int d = twoDigitsAt(s, 0), m = twoDigitsAt(s, 3), century = twoDigitsAt(s, 6), year = twoDigitsAt(s, 8);
  if (d < 1 || m < 1 || m > 12 || century < 1 || year < 0) return std::nullopt;
  const int y = century * 100 + year;
  if (d > 28 && d > vb::daysInMonth(y, m)) return std::nullopt;
  return vb::Date(static_cast<double>(vb::daysFromCivil(y, m, d)));
}

}  // namespace dao
