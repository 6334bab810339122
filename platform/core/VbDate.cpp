/*
 * Turns calendar parts and texts into a count of days with a fraction, and back again. The part
 * getters and the writers first round the serial to whole seconds, split these into a day and a
 * second of that day, and work out the calendar from the day, so all parts of a date agree on one
 * rounded moment. The readers move a position through the text and check the parts before they
 * call fromParts, which checks nothing itself. The calendar arithmetic counts from 1970 and is
 * shifted to the serial's day zero.
 */
#include "VbDate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vb {

namespace {
// Days from 1970-01-01 to 1899-12-30.
constexpr long long kEpochShift = 25569;

long long daysFromCivil1970(int y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of a year; January and February
  // belong to the year before.
  y -= m <= 2;
  // Taking 399 off a negative year makes the division round down, which keeps yoe within 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 here; the -3 joins an unsigned sum, which wraps round to the right small
  // number.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 is the count at 1970-01-01: era 4 and doe 135080 give
  // 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays1970(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The divisions take the leap days out of doe, so that dividing by 365 can't run into the next
  // year at the end of a leap one.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March start: January and February go back to the following calendar year.
  y = static_cast<int>(yy + (m <= 2));
}

// Takes at most maxLen digits and leaves further ones for the caller to trip over. Fewer than
// minLen give -1, with pos already moved past those read.
int readDigits(QStringView t, qsizetype& pos, int minLen, int maxLen) {
  int value = 0, n = 0;
  while (pos < t.size() && n < maxLen && t[pos].isDigit()) {
    value = value * 10 + t[pos].digitValue();
    ++pos;
    ++n;
  }
  return n >= minLen ? value : -1;
}

// The month is tested before daysInMonth is called, whose table lookup would go below its start
// for month 0.
bool validDate(int y, int m, int d) { return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m); }
bool validTime(int h, int n, int s) { return h >= 0 && h < 24 && n >= 0 && n < 60 && s >= 0 && s < 60; }

// Optional " hh:mm[:ss]" after a date; true when the rest of the text is consumed.
bool readTimeTail(QStringView t, qsizetype pos, int& h, int& n, int& s) {
  // Zeroed first, so a date without a time reads as midnight.
  h = n = s = 0;
  while (pos < t.size() && (t[pos] == u' ' || t[pos] == u'T')) ++pos;
  if (pos >= t.size()) return true;
  h = readDigits(t, pos, 1, 2);
  // An hour alone isn't enough: "07.03.2026 14" is refused.
  if (h < 0 || pos >= t.size() || t[pos] != u':') return false;
  ++pos;
  n = readDigits(t, pos, 1, 2);
  if (n < 0) return false;
  if (pos < t.size() && t[pos] == u':') {
    ++pos;
    s = readDigits(t, pos, 1, 2);
    if (s < 0) return false;
  }
  while (pos < t.size() && t[pos] == u' ') ++pos;
  return pos == t.size() && validTime(h, n, s);
}
}  // namespace

long long daysFromCivil(int y, int m, int d) { return daysFromCivil1970(y, m, d) + kEpochShift; }
void civilFromDays(long long days, int& y, int& m, int& d) { civilFromDays1970(days - kEpochShift, y, m, d); }

int daysInMonth(int year, int month) {
  static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The century rule: 1900 has 28 days in February, 2000 has 29.
  if (month == 2) return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
  return k[(month - 1) % 12];
}

Date Date::fromParts(int year, int month, int day, int hour, int minute, int second) {
  const double days = static_cast<double>(daysFromCivil(year, month, day));
  // The time is added forwards even before day zero: 1899-12-29 06:00 is -1 + 0.25 = -0.75.
  return Date(days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0);
}

Date Date::fromQDate(const QDate& d) { return fromParts(d.year(), d.month(), d.day()); }

Date Date::fromQDateTime(const QDateTime& dt) {
  const QDate d = dt.date();
  const QTime t = dt.time();
  // Milliseconds are dropped, not rounded.
  return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// Fractions of a day are seldom exact in a double; rounding brings two slightly different results
// for the same second together, which the comparisons rely on.
long long Date::wholeSeconds() const { return std::llround(serial_ * 86400.0); }

namespace {
void split(long long secs, long long& days, int& sod) {
  // Rounds down for negative values, so sod stays within 0 to 86399: -64800 seconds give day -1
  // and 21600, which is 06:00.
  days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  sod = static_cast<int>(secs - days * 86400);
}
}  // namespace

int Date::year() const { long long d; int s, y, m, dd; split(wholeSeconds(), d, s); civilFromDays(d, y, m, dd); return y; }
int Date::month() const { long long d; int s, y, m, dd; split(wholeSeconds(), d, s); civilFromDays(d, y, m, dd); return m; }
int Date::day() const { long long d; int s, y, m, dd; split(wholeSeconds(), d, s); civilFromDays(d, y, m, dd); return dd; }
int Date::hour() const { long long d; int s; split(wholeSeconds(), d, s); return s / 3600; }
int Date::minute() const { long long d; int s; split(wholeSeconds(), d, s); return (s / 60) % 60; }
int Date::second() const { long long d; int s; split(wholeSeconds(), d, s); return s % 60; }
bool Date::hasTime() const { long long d; int s; split(wholeSeconds(), d, s); return s != 0; }

int Date::weekday() const {
  long long d; int s;
  split(wholeSeconds(), d, s);
  // 1899-12-30 was a Saturday (7).
  long long w = (d + 6) % 7;
  // The remainder takes the sign of d + 6: day -7 gives -1, raised to 6, and so 7, a Saturday like
  // day 0.
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

Date Date::dateOnly() const {
  long long d; int s;
  split(wholeSeconds(), d, s);
  return Date(static_cast<double>(d));
}

Date Date::wholeSecond() const {
  long long d; int s;
  split(wholeSeconds(), d, s);
  return Date(static_cast<double>(d) + s / 86400.0);
}

// Adds to whole seconds, so repeated steps don't gather rounding errors.
Date Date::addSeconds(long long seconds) const { return Date(static_cast<double>(wholeSeconds() + seconds) / 86400.0); }

Date Date::addMonths(long long months) const {
  long long d; int s, y, m, dd;
  split(wholeSeconds(), d, s);
  civilFromDays(d, y, m, dd);
  // Months are counted from year 0. For 2024-01-31 plus one, total is 24289, which gives year 2024
  // and month 2, and the day is clipped to 29.
  const long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
  const long long ny = total >= 0 ? total / 12 : -((-total + 11) / 12);
  // An infinite serial marks the result as out of range, since inRange refuses it; returning here
  // also keeps the year casts below within int.
  if (ny < 100) return Date(-std::numeric_limits<double>::infinity());
  if (ny > 9999) return Date(std::numeric_limits<double>::infinity());
  const int nm = static_cast<int>(total - ny * 12) + 1;
  const int nd = std::min(dd, daysInMonth(static_cast<int>(ny), nm));
  return Date(static_cast<double>(daysFromCivil(static_cast<int>(ny), nm, nd)) + s / 86400.0);
}

bool Date::inRange() const {
  if (!std::isfinite(serial_)) return false;
  // As wholeSeconds rounds: to the nearest second.
  const double secs = serial_ * 86400.0;
  // The half second follows the rounding: a moment in the last half second of 9999 would round
  // into the year 10000 and is refused.
  return secs >= kFirstDaySerial * 86400.0 - 0.5 && secs < (kLastDaySerial + 1) * 86400.0 - 0.5;
}

QDate Date::toQDate() const { return QDate(year(), month(), day()); }
QDateTime Date::toQDateTime() const { return QDateTime(toQDate(), QTime(hour(), minute(), second())); }

QString Date::toStorageText() const {
  // The fast writer gives exactly four digits to the year, so only dates in range take it;
  // snprintf can widen the year or give it a sign.
  if (inRange()) {
    char buf[kStorageTextLength];
    writeStorageText(buf);
    return QString::fromLatin1(buf, kStorageTextLength);
  }
  long long d; int s, y, m, dd;
  split(wholeSeconds(), d, s);
  civilFromDays(d, y, m, dd);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, dd, s / 3600, (s / 60) % 60, s % 60);
  return QString::fromLatin1(buf);
}

namespace {
// Two (or four) digits into a text being built, of bytes or of UTF-16; the journals
// format a date per row and the database's functions give one back per row, so this
// stays clear of printf.
template <class Char>
void put2(Char*& out, int v) {
  *out++ = static_cast<Char>('0' + (v / 10) % 10);
  *out++ = static_cast<Char>('0' + v % 10);
}
// v must lie within 0 to 9999: higher digits are lost, and a negative value would not give digits.
template <class Char>
void put4(Char*& out, int v) {
  put2(out, (v / 100) % 100);
  put2(out, v % 100);
}
}  // namespace

void Date::writeStorageText(char* buf) const {
  long long d; int s, y, m, dd;
  split(wholeSeconds(), d, s);
  civilFromDays(d, y, m, dd);
  char* out = buf;
  put4(out, y);
  *out++ = '-';
  put2(out, m);
  *out++ = '-';
  put2(out, dd);
  *out++ = ' ';
  put2(out, s / 3600);
  *out++ = ':';
  put2(out, (s / 60) % 60);
  *out++ = ':';
  put2(out, s % 60);
}


int Date::writeDisplayText(char16_t* buf) const {
  long long d; int s, y, m, dd;
  split(wholeSeconds(), d, s);
  civilFromDays(d, y, m, dd);
  char16_t* out = buf;
  const bool dateOnly = s == 0;
  // Day zero with a time is a bare time; day zero at midnight still shows as 30.12.1899.
  const bool timeOnly = d == 0 && s != 0;
  if (!timeOnly) {
    if (y < 0 || y > 9999) {
      // Out of the four-digit years: no fast path.
      char text[40];
      int n = std::snprintf(text, sizeof text, "%02d.%02d.%04d", dd, m, y);
      if (!dateOnly) n += std::snprintf(text + n, sizeof text - n, " %02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
      // The copy stops at kDisplayTextMax, the room the caller has promised, and adds no
      // terminator.
      for (int i = 0; i < n && i < kDisplayTextMax; ++i) buf[i] = static_cast<unsigned char>(text[i]);
      return std::min(n, kDisplayTextMax);
    }
    put2(out, dd);
    *out++ = u'.';
    put2(out, m);
    *out++ = u'.';
    put4(out, y);
    if (dateOnly) return static_cast<int>(out - buf);
    *out++ = u' ';
  }
  put2(out, s / 3600);
  *out++ = u':';
  put2(out, (s / 60) % 60);
  *out++ = u':';
  put2(out, s % 60);
  return static_cast<int>(out - buf);
}

int Date::writeDisplayTextOfStored(const char* s, int length, char16_t* buf) {
  if (!s || (length != 19 && length != 10)) return -1;
  // The length is tested first, so a text of ten characters is never read past its end.
  const bool withTime = length == 19 && std::memcmp(s + 11, "00:00:00", 8) != 0;
  char16_t* out = buf;
  auto copy = [&](int from, int n) {
    for (int i = 0; i < n; ++i) *out++ = static_cast<char16_t>(s[from + i]);
  };
  // Midnight shows the date alone, the day zero with a time the time alone.
  if (!withTime || std::memcmp(s, "1899-12-30", 10) != 0) {
    // Reorders the stored digits by position: day at 8, month at 5, year at 0, so "2026-03-07"
    // becomes "07.03.2026".
    copy(8, 2);
    *out++ = u'.';
    copy(5, 2);
    *out++ = u'.';
    copy(0, 4);
    if (!withTime) return static_cast<int>(out - buf);
    *out++ = u' ';
  }
  copy(11, 8);
  return static_cast<int>(out - buf);
}

QString Date::toDisplayText() const {
  char16_t buf[kDisplayTextMax];
  return QString::fromUtf16(buf, writeDisplayText(buf));
}

std::optional<Date> Date::fromStorageText(QStringView t) {
  // Fast path for the stored form.
  if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') {
    qsizetype pos = 0;
    const int y = readDigits(t, pos, 4, 4);
    pos = 5;
    const int m = readDigits(t, pos, 2, 2);
    pos = 8;
    const int d = readDigits(t, pos, 2, 2);
    // A day such as 2026-02-30 is refused here, before fromParts would quietly count it on into
    // March.
    if (y < 0 || m < 0 || d < 0 || !validDate(y, m, d)) return std::nullopt;
    int h, n, s;
    if (!readTimeTail(t, 10, h, n, s)) return std::nullopt;
    return fromParts(y, m, d, h, n, s);
  }
  return std::nullopt;
}

std::optional<Date> Date::parse(QStringView raw) {
  QStringView t = raw.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // A failure here isn't final: "2026-3-7" lacks the two-digit parts of the stored form but is
  // read below.
  if (auto st = fromStorageText(t)) return st;
  qsizetype pos = 0;
  // Up to four digits, because the first field may be a year.
  const int a = readDigits(t, pos, 1, 4);
  if (a < 0 || pos >= t.size()) return std::nullopt;
  const QChar sep = t[pos];
  if (sep == u':') {  // a bare time
    int h, n, s;
    // Reads again from position 0, as the digits already taken are the hour.
    if (!readTimeTail(t, 0, h, n, s)) return std::nullopt;
    return Date((h * 3600.0 + n * 60.0 + s) / 86400.0);
  }
  if (sep != u'.' && sep != u'/' && sep != u'-') return std::nullopt;
  ++pos;
  const int b = readDigits(t, pos, 1, 2);
  // Both separators must be the same: "07.03/2026" is refused.
  if (b < 0 || pos >= t.size() || t[pos] != sep) return std::nullopt;
  ++pos;
  const qsizetype yStart = pos;
  int c = readDigits(t, pos, 1, 4);
  if (c < 0) return std::nullopt;
  int y, m, d;
  // The separator decides the order: "07.03.2026", "03/07/2026" and "2026-03-07" are the same day.
  if (sep == u'-') { y = a; m = b; d = c; }
  else if (sep == u'/') { m = a; d = b; y = c; }
  else { d = a; m = b; y = c; }
  // Goes by the digits typed, not the value: "26" gives 2026 and "85" gives 1985, while "0026"
  // stays 26 and fails validDate.
  if (sep != u'-' && pos - yStart <= 2) y += (y < 30 ? 2000 : 1900);  // two-digit years as VB reads them
  if (!validDate(y, m, d)) return std::nullopt;
  int h, n, s;
  if (!readTimeTail(t, pos, h, n, s)) return std::nullopt;
  return fromParts(y, m, d, h, n, s);
}

}  // namespace vb
