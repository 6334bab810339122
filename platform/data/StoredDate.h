#pragma once
// Reading the stored form of a date, "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD"), straight
// from SQLite's bytes: every date column of every row passes through here, so it must
// not build a string first. Internal.
#include <optional>

#include "VbDate.h"

namespace dao {

inline std::optional<vb::Date> parseStoredDate(const char* s, int n) {
  if (n != 19 && n != 10) return std::nullopt;
  auto two = [s](int at) -> int {
    const unsigned a = static_cast<unsigned char>(s[at]) - '0', b = static_cast<unsigned char>(s[at + 1]) - '0';
    return a > 9 || b > 9 ? -1 : static_cast<int>(a * 10 + b);
  };
  if (s[4] != '-' || s[7] != '-') return std::nullopt;
  const int century = two(0), year = two(2), m = two(5), d = two(8);
  if (century < 0 || year < 0 || m < 1 || m > 12 || d < 1) return std::nullopt;
  const int y = century * 100 + year;
  if (d > 28 && d > vb::daysInMonth(y, m)) return std::nullopt;
  int hh = 0, mm = 0, ss = 0;
  if (n == 19) {
    if (s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    hh = two(11), mm = two(14), ss = two(17);
    if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return std::nullopt;
  }
  return vb::Date(static_cast<double>(vb::daysFromCivil(y, m, d)) + (hh * 3600 + mm * 60 + ss) / 86400.0);
}

}  // namespace dao
