#pragma once
// VB's date-time value: days since 30 December 1899 with the time of day as the
// fraction. The database keeps it as "YYYY-MM-DD HH:MM:SS" text; the user sees
// "dd.mm.yyyy" (and "hh:mm:ss" when there is a time of day).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace vb {

class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(double serial) : serial_(serial) {}

  static Date fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static Date fromQDate(const QDate& d);
  static Date fromQDateTime(const QDateTime& dt);

  // "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS"; nullopt otherwise.
  static std::optional<Date> fromStorageText(QStringView text);
  // What a worker types or the program writes: "dd.mm.yyyy[ hh:mm[:ss]]", "dd.mm.yy",
  // "yyyy-mm-dd[ hh:mm:ss]", "mm/dd/yyyy[ hh:mm:ss]" (the Jet literal order), "hh:mm[:ss]".
  static std::optional<Date> parse(QStringView text);

  double serial() const { return serial_; }
  // Within the dates the database keeps: 1 January 100 to 31 December 9999 23:59:59.
  // Outside them a date has no stored or shown form; the parts, texts and arithmetic
  // below are meant for dates within.
  bool inRange() const;
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  // 1 = Sunday … 7 = Saturday, as VB's Weekday with the default first day.
  int weekday() const;
  bool hasTime() const;

  Date dateOnly() const;
  // The date to the whole second, as fromParts makes it from its parts.
  Date wholeSecond() const;
  Date addDays(double days) const { return Date(serial_ + days); }
  // The day clipped to the month's last day, time kept; a year beyond 100 to 9999
  // gives a date out of range.
  Date addMonths(long long months) const;
  Date addSeconds(long long seconds) const;

  QDate toQDate() const;
  QDateTime toQDateTime() const;
  QString toStorageText() const;   // YYYY-MM-DD HH:MM:SS
  // The same text written into buf (room for kStorageTextLength bytes, no terminator) for
  // a date within range; the database's functions give a date back per row this way.
  static constexpr int kStorageTextLength = 19;
  void writeStorageText(char* buf) const;
  QString toDisplayText() const;   // dd.mm.yyyy[ hh:mm:ss], or hh:mm:ss for a bare time
  // The same text written into buf (room for kDisplayTextMax characters); its length.
  static constexpr int kDisplayTextMax = 40;
  int writeDisplayText(char16_t* buf) const;
  // The same text for a date in its stored form ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS",
  // already checked as a date), written from its own digits; -1 for any other length.
  static int writeDisplayTextOfStored(const char* stored, int length, char16_t* buf);

  friend bool operator==(Date a, Date b) { return a.wholeSeconds() == b.wholeSeconds(); }
  friend auto operator<=>(Date a, Date b) { return a.wholeSeconds() <=> b.wholeSeconds(); }

  // Seconds since the epoch of the serial (rounded to whole seconds); what dates compare by.
  long long wholeSeconds() const;

 private:
  double serial_ = 0.0;
};

// The serial numbers of the first and the last day within range.
inline constexpr double kFirstDaySerial = -657434.0;  // 0100-01-01
inline constexpr double kLastDaySerial = 2958465.0;   // 9999-12-31

// Days of the civil calendar (proleptic Gregorian) since 1899-12-30.
long long daysFromCivil(int y, int m, int d);
void civilFromDays(long long days, int& y, int& m, int& d);
int daysInMonth(int year, int month);

}  // namespace vb
