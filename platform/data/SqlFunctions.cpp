/*
 * Teaches a SQLite connection to compute as Jet and VB do: registerJetFunctions adds the JET_RU
 * collation and the jet_ functions, and must run on a connection before any SQL there names them.
 * A typical function tests its arguments for Null, reads them through dateOf, numberOf or
 * stringOf, and answers through resultDate, resultNumber or resultText. Dates travel as text, so
 * isStoredDate is what tells a date from other text in arithmetic and formatting. Errors leave
 * through fail, which packs the error number into the message. The scalar functions keep nothing
 * between calls; only jet_first and jet_last hold a value while a group is read.
 */
#include "SqlFunctions.h"

#include "StoredDate.h"

#include <sqlite3.h>

#include <QString>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "Clock.h"
#include "JetErrors.h"
#include "RussianText.h"
#include "Variant.h"
#include "VbDate.h"
#include "VbError.h"

// Conversions inside SQL are lenient: a value that cannot be converted gives Null
// rather than stopping the whole query, so that one odd row (a blank in a text field
// read as a date) does not hide a journal.

namespace dao {

namespace {

// The UTF-16 pointer is fetched before the length, because that call converts the value in place
// and the byte count then refers to the converted text. The view belongs to SQLite and ends with
// the next conversion of the same value, so copy it if it must live longer.
QStringView textOf(sqlite3_value* v) {
  const void* p = sqlite3_value_text16(v);
  const int bytes = sqlite3_value_bytes16(v);
  return QStringView(static_cast<const char16_t*>(p), bytes / 2);
}

// Null becomes an empty string here, so a caller that must tell Null from empty text tests for
// Null first. A stored date comes back as its raw stored text, not in display form.
QString stringOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return vb::formatNumber(sqlite3_value_double(v));
    case SQLITE_NULL: return {};
    default: return textOf(v).toString();
  }
}

// An empty string gives empty text, not Null. SQLite copies the bytes at once (SQLITE_TRANSIENT),
// since the local buffer is gone on return.
void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Declared ahead because failOutOfRange and resultDate need it before its definition further down.
void fail(sqlite3_context* ctx, int number, const QString& description);

// A date out of the years 100 to 9999 has no stored form: the query stops with Jet's
// error instead of writing a malformed date. Date arithmetic and conversions give 3464
// there, the date functions 5, as Jet does.
void failOutOfRange(sqlite3_context* ctx, int number) {
  fail(ctx, number, number == vb::err::InvalidProcedureCall ? vb::standardDescription(number) : err::description(number));
}

// The range is checked before anything is written, so no text is produced for a date that has no
// stored form. The error defaults to the one for arithmetic and conversions; the date functions
// pass their own.
void resultDate(sqlite3_context* ctx, const vb::Date& d, int outOfRange = err::TypeMismatchInCriteria) {
  if (!d.inRange()) return failOutOfRange(ctx, outOfRange);
  char text[vb::Date::kStorageTextLength];
  d.writeStorageText(text);
  // The length is given explicitly, so the buffer needs no terminating zero.
  sqlite3_result_text(ctx, text, vb::Date::kStorageTextLength, SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double d) {
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
  else if (std::isfinite(d))
    sqlite3_result_double(ctx, d);
  else
    sqlite3_result_null(ctx);
}

std::optional<vb::Date> storedDate(const unsigned char* s, int n) {
  return parseStoredDate(reinterpret_cast<const char*>(s), n);
}

// A value taken as a date: stored text, any text VB reads as a date, or a serial number.
// The database keeps indexes of CDate's date of a forecast text: a text must read as the
// same date on every workstation and in every version, or those indexes go stale.
std::optional<vb::Date> dateOf(sqlite3_value* v) {
  // The result is not checked against the years kept: a serial number can give a date outside
  // them, so callers test inRange or answer through resultDate.
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return vb::Date(sqlite3_value_double(v));
    case SQLITE_TEXT: {
      const auto* p = sqlite3_value_text(v);
      const int n = sqlite3_value_bytes(v);
      // The forms are tried from the strictest to the loosest and the first that fits wins.
      // Changing the order could change which date a text gives, and with it the indexes built on
      // that date.
      if (auto d = storedDate(p, n)) return d;
      if (auto d = parseDottedDate(reinterpret_cast<const char*>(p), n)) return d;
      return vb::Date::parse(QString::fromUtf8(reinterpret_cast<const char*>(p), n));
    }
    default: return std::nullopt;
  }
}

// Null, blobs and text that does not read as a number all give no value, which the callers turn
// into Null.
std::optional<double> numberOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
      double d;
      if (vb::parseNumber(textOf(v), d)) return d;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

// Only text in the exact stored form counts. Other text that dateOf can read as a date is not
// treated as one by + and -, nor by CStr.
bool isStoredDate(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_TEXT && storedDate(sqlite3_value_text(v), sqlite3_value_bytes(v)).has_value();
}

bool anyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// The message has the form #number#description, so the number survives SQLite's text-only error
// channel; code that reads the error can split it at the # signs. SQLite copies the message.
void fail(sqlite3_context* ctx, int number, const QString& description) {
  const QByteArray msg = (QLatin1Char('#') + QString::number(number) + QLatin1Char('#') + description).toUtf8();
  sqlite3_result_error(ctx, msg.constData(), static_cast<int>(msg.size()));
}

// ---- collation, Like, joining ----

int collateJetRu(void*, int na, const void* a, int nb, const void* b) {
  // SQLite passes lengths in bytes and does not promise terminated strings, so both lengths go
  // along with the pointers.
  return vb::text::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const QString text = textOf(argv[0]).toString();  // text16 of the second value may reuse the buffer
  sqlite3_result_int(ctx, vb::text::like(text, textOf(argv[1])) ? 1 : 0);
}

// Joins as VB's & does: Null parts are skipped and the result is Null only when there was nothing
// but Null. For example 'a', Null, 5 gives "a5", while Null with an empty text gives empty text.
void fnCat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  QByteArray out;
  bool any = false;
  for (int i = 0; i < argc; ++i) {
    sqlite3_value* v = argv[i];
    switch (sqlite3_value_type(v)) {
      case SQLITE_NULL: continue;
      case SQLITE_INTEGER: out += QByteArray::number(sqlite3_value_int64(v)); break;
      case SQLITE_FLOAT: out += vb::formatNumber(sqlite3_value_double(v)).toUtf8(); break;
      default: out.append(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)); break;
    }
    // Set even for an empty part, because a part that is empty text still makes the result text
    // and not Null.
    any = true;
  }
  if (!any) return sqlite3_result_null(ctx);
  sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// ---- a compared value given a column's affinity ----
// "+column" has no affinity in SQLite: the value it is compared with gets the column's
// here, converted as SQLite converts it before a comparison with the column itself.

// NUMERIC: a text that reads as a number becomes that number; anything else stays.
void fnNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
  // Converted on a copy: the argument may be a constant that other terms share.
  sqlite3_value* v = sqlite3_value_dup(argv[0]);
  // The duplicate is null only when memory ran out, since the argument is known to be text here.
  if (!v) return sqlite3_result_error_nomem(ctx);
  sqlite3_value_numeric_type(v);
  // SQLite takes its own copy of the result, so the duplicate is released after this call and not
  // before.
  sqlite3_result_value(ctx, v);
  sqlite3_value_free(v);
}

// TEXT: a number becomes its text; anything else stays.
void fnText(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // The type is read before sqlite3_value_text, because that call converts the value and the type
  // is not dependable afterwards.
  const int t = sqlite3_value_type(argv[0]);
  if (t != SQLITE_INTEGER && t != SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
  const unsigned char* text = sqlite3_value_text(argv[0]);
  if (!text) return sqlite3_result_error_nomem(ctx);
  sqlite3_result_text(ctx, reinterpret_cast<const char*>(text), sqlite3_value_bytes(argv[0]), SQLITE_TRANSIENT);
}

// ---- arithmetic ----

void fnAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // The order of the cases decides the meaning of +: two texts are joined, then a stored date with
  // a number moves the date, then whole numbers are added exactly, and the rest is added as
  // doubles.
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  sqlite3_value* a = argv[0];
  sqlite3_value* b = argv[1];
  const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
  // This comes before the date test, so "1" + "2" gives "12", and a stored date plus any text is
  // joined as well.
  if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
    QByteArray out(reinterpret_cast<const char*>(sqlite3_value_text(a)), sqlite3_value_bytes(a));
    out.append(reinterpret_cast<const char*>(sqlite3_value_text(b)), sqlite3_value_bytes(b));
    return sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
  }
  // Either side may be the date; the other is a number of days, fractions included. A stored 31
  // January 2024 plus 1 gives 1 February 2024, and plus 0.5 gives noon of the same day.
  if (isStoredDate(a) || isStoredDate(b)) {
    const bool first = isStoredDate(a);
    const auto d = dateOf(first ? a : b);
    const auto n = numberOf(first ? b : a);
    if (!d || !n) return sqlite3_result_null(ctx);
    return resultDate(ctx, d->addDays(*n));
  }
  if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
    sqlite3_int64 r;
    // When the 64-bit sum overflows, nothing is returned here and the addition is done again below
    // in doubles, giving an approximate REAL and no error.
    if (!__builtin_add_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &r)) return sqlite3_result_int64(ctx, r);
  }
  const auto x = numberOf(a), y = numberOf(b);
  if (!x || !y) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, *x + *y);
}

void fnSub(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  sqlite3_value* a = argv[0];
  sqlite3_value* b = argv[1];
  if (isStoredDate(a)) {
    const auto d = dateOf(a);
    // Two dates give the days between them as a REAL: 36 hours apart is 1.5.
    if (isStoredDate(b)) return sqlite3_result_double(ctx, d->serial() - dateOf(b)->serial());
    const auto n = numberOf(b);
    if (!n) return sqlite3_result_null(ctx);
    // A date less a number is a date again, and leaving the kept years stops the query as in
    // fnAdd.
    return resultDate(ctx, d->addDays(-*n));
  }
  if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
    sqlite3_int64 r;
    if (!__builtin_sub_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &r)) return sqlite3_result_int64(ctx, r);
  }
  // The left side is not a stored date by now, but the right one may be. It then counts as its
  // serial number, and the result is a plain number and not a date.
  const auto x = numberOf(a), y = isStoredDate(b) ? std::optional<double>(dateOf(b)->serial()) : numberOf(b);
  if (!x || !y) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, *x - *y);
}

// Integer division and Mod round their operands first, as VB does.
void fnIntDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const auto x = numberOf(argv[0]), y = numberOf(argv[1]);
  if (!x || !y) return sqlite3_result_null(ctx);
  const double a = vb::roundHalfEven(*x), b = vb::roundHalfEven(*y);
  // Tested after rounding, so a divisor of 0.4 has become 0 and raises the error too.
  if (b == 0) return fail(ctx, vb::err::DivisionByZero, vb::standardDescription(vb::err::DivisionByZero));
  resultNumber(ctx, std::trunc(a / b));
}

void fnMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const auto x = numberOf(argv[0]), y = numberOf(argv[1]);
  if (!x || !y) return sqlite3_result_null(ctx);
  const double a = vb::roundHalfEven(*x), b = vb::roundHalfEven(*y);
  if (b == 0) return fail(ctx, vb::err::DivisionByZero, vb::standardDescription(vb::err::DivisionByZero));
  // The remainder takes the sign of the dividend: -7 Mod 3 is -1. A negative zero from fmod
  // becomes plain 0 in resultNumber.
  resultNumber(ctx, std::fmod(a, b));
}

void fnPow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const auto x = numberOf(argv[0]), y = numberOf(argv[1]);
  if (!x || !y) return sqlite3_result_null(ctx);
  // A negative base with a fractional exponent (NaN) or zero to a negative power (infinity) gives
  // Null through resultNumber, not an error.
  resultNumber(ctx, std::pow(*x, *y));
}

// ---- text ----

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const QString s = stringOf(argv[0]);
  // SQLite's own conversion is used for the count: 2.7 becomes 2, and text that is no number
  // becomes 0 and so gives empty text.
  const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
  if (n <= 0) return resultText(ctx, QString());
  // A count beyond the length gives the whole text.
  resultText(ctx, s.right(static_cast<qsizetype>(n)));
}

void fnUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  // Qt changes the case of Cyrillic letters too, whereas SQLite's built-in upper and lower handle
  // only ASCII by default.
  resultText(ctx, stringOf(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, stringOf(argv[0]).toLower());
}

// InStr([start,] text, sought[, compare]): 1-based position, 0 when absent; compared
// without regard to case, as the database compares text.
void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Index of the text argument: 0 in the two-argument form, 1 when a start comes first. With three
  // or more arguments the first is taken as the start; the compare argument is not read.
  int first = 0;
  qsizetype start = 1;
  if (argc >= 3) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    start = static_cast<qsizetype>(sqlite3_value_int64(argv[0]));
    first = 1;
    if (start < 1) return fail(ctx, vb::err::InvalidProcedureCall, vb::standardDescription(vb::err::InvalidProcedureCall));
  }
  if (sqlite3_value_type(argv[first]) == SQLITE_NULL || sqlite3_value_type(argv[first + 1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  // Both sides are folded the same way, and the position returned is counted in the folded text.
  const QString text = vb::text::folded(stringOf(argv[first]));
  const QString sought = vb::text::folded(stringOf(argv[first + 1]));
  // Comes before the test for an empty sought text, so a start past the end gives 0 even then;
  // searching an empty text also ends here.
  if (start > text.size()) return sqlite3_result_int(ctx, 0);
  if (sought.isEmpty()) return sqlite3_result_int64(ctx, start);
  // Qt counts from 0 and VB from 1, hence the shifts both ways. For "abcabc", start 3, sought "a":
  // the search begins at index 2, finds index 3 and returns 4.
  const qsizetype at = text.indexOf(sought, start - 1);
  sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

// ---- Format ----

QString formatDate(const vb::Date& d, QString fmt) {
  // The named formats are replaced by patterns that the loop below then reads; general date alone
  // returns at once.
  const QString lower = fmt.toLower();
  if (lower == u"short date") fmt = QStringLiteral("dd.mm.yyyy");
  else if (lower == u"long date") fmt = QStringLiteral("d mmmm yyyy");
  else if (lower == u"short time") fmt = QStringLiteral("hh:nn");
  else if (lower == u"long time") fmt = QStringLiteral("hh:nn:ss");
  else if (lower == u"general date") return d.toDisplayText();
  // The names are in the genitive, as a Russian date needs after the day: "5 марта 2024".
  static const char* months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                 "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
  QString out;
  // True from an hour until the next day, minute, second or year, so that m can mean minutes. In
  // "dd.mm.yyyy hh:mm" the first mm is the month and the second the minutes.
  bool afterHour = false;
  qsizetype i = 0;
  auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  while (i < fmt.size()) {
    const QChar c = fmt[i].toLower();
    // Equal letters are taken together, ignoring case, and the length of the run picks the form: d
    // gives 5 and dd gives 05.
    qsizetype run = 1;
    while (i + run < fmt.size() && fmt[i + run].toLower() == c) ++run;
    if (c == u'd') {
      out += run >= 2 ? two(d.day()) : QString::number(d.day());
      afterHour = false;
    } else if (c == u'm' && afterHour && run <= 2) {
      out += run == 2 ? two(d.minute()) : QString::number(d.minute());
      afterHour = false;
    } else if (c == u'm') {
      // Four or more letters give the month's name; two or three give two digits. The index relies
      // on month() being 1 to 12.
      if (run >= 4) out += QString::fromUtf8(months[d.month() - 1]);
      else out += run >= 2 ? two(d.month()) : QString::number(d.month());
    } else if (c == u'y') {
      // Three or more letters give the full year, fewer give its last two digits: 2024 becomes 24.
      out += run >= 3 ? QString::number(d.year()) : two(d.year() % 100);
      afterHour = false;
    } else if (c == u'h') {
      out += run >= 2 ? two(d.hour()) : QString::number(d.hour());
      afterHour = true;
    } else if (c == u'n') {
      out += run >= 2 ? two(d.minute()) : QString::number(d.minute());
      afterHour = false;
    } else if (c == u's') {
      out += run >= 2 ? two(d.second()) : QString::number(d.second());
      afterHour = false;
    } else {
      // Other characters are copied as they stand. afterHour is left alone, otherwise the colon in
      // "hh:mm" would turn the minutes back into a month.
      out += fmt.mid(i, run);
      i += run;
      continue;
    }
    i += run;
  }
  return out;
}

// Number patterns: "0", "0.00", "#,##0.00", "Fixed", "Standard", "Percent", "General Number".
QString formatNumberPattern(double v, const QString& fmt) {
  const QString lower = fmt.toLower();
  QString pattern = fmt;
  if (lower == u"general number") return vb::formatNumber(v);
  if (lower == u"fixed") pattern = QStringLiteral("0.00");
  else if (lower == u"standard") pattern = QStringLiteral("#,##0.00");
  else if (lower == u"percent") return formatNumberPattern(v * 100.0, QStringLiteral("0.00")) + u'%';
  // From here the pattern gives only two things: how many decimals to print and whether to group
  // thousands. With "#,##0.00" the value 1234.567 is rounded to 1234.57 and printed as "1 234,57".
  const qsizetype dot = pattern.indexOf(u'.');
  int decimals = 0;
  if (dot >= 0)
    for (qsizetype i = dot + 1; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'#'); ++i) ++decimals;
  const bool grouping = pattern.left(dot < 0 ? pattern.size() : dot).contains(u',');
  const double scale = std::pow(10.0, decimals);
  // Works on the absolute value, so negative halves also round away from zero; the sign is put
  // back at the end.
  const double rounded = std::round(std::fabs(v) * scale) / scale;  // Format rounds half away from zero
  QString digits = QString::number(rounded, 'f', decimals);
  QString intPart = dot >= 0 || decimals ? digits.section(u'.', 0, 0) : digits;
  const QString frac = decimals ? digits.section(u'.', 1, 1) : QString();
  if (grouping) {
    // Goes from right to left, so an insertion does not shift the places still to come: 1234567
    // gets a gap at 4, then at 1. The separator is a no-break space, which keeps the number on one
    // line.
    for (qsizetype at = intPart.size() - 3; at > 0; at -= 3) intPart.insert(at, QChar(0x00A0));
  }
  QString out = intPart;
  // The decimal sign is a comma whatever the workstation's locale, while the pattern itself uses a
  // point.
  if (decimals) out += u',' + frac;
  // The rounded value is tested as well, so -0.001 with two decimals prints "0,00" and not
  // "-0,00".
  if (v < 0 && rounded != 0) out.prepend(u'-');
  return out;
}

bool hasDateTokens(const QString& fmt) {
  const QString l = fmt.toLower();
  return l.contains(u'd') || l.contains(u'y') || l.contains(u'h') || l.contains(u'n') || l.contains(u's') ||
         l.contains(QLatin1String("mm")) || l.endsWith(QLatin1String(" date")) || l.endsWith(QLatin1String(" time"));
}

// The journals' "dd.mm.yyyy hh:nn" of a stored date of the years 1000 to 9999, three
// times a row over a long journal: written straight from the stored text's bytes.
bool formatStoredDateAndTime(sqlite3_context* ctx, sqlite3_value* v, sqlite3_value* format) {
  // Returning false means that no result has been set and fnFormat must go on the general way.
  // Only this exact format in lower case is taken.
  if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_type(format) != SQLITE_TEXT) return false;
  if (sqlite3_value_bytes(format) != 16 || std::memcmp(sqlite3_value_text(format), "dd.mm.yyyy hh:nn", 16) != 0) return false;
  const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const int n = sqlite3_value_bytes(v);
  StoredDateParts p;
  // Years before 1000 go the general way, which prints them without a leading zero; copying the
  // stored bytes would keep it.
  if (!readStoredDate(s, n, p) || p.y < 1000) return false;
  // The parts are picked by their fixed places: year at 0, month at 5, day at 8. The time starts
  // as 00:00, which stays for a date stored without one.
  char out[16] = {s[8], s[9], '.', s[5], s[6], '.', s[0], s[1], s[2], s[3], ' ', '0', '0', ':', '0', '0'};
  // A length of 19 means a time is present, hours at 11 and minutes at 14. Seconds are dropped,
  // not rounded.
  if (n == 19) out[11] = s[11], out[12] = s[12], out[14] = s[14], out[15] = s[15];
  sqlite3_result_text(ctx, out, 16, SQLITE_TRANSIENT);
  return true;
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (argc == 2 && formatStoredDateAndTime(ctx, v, argv[1])) return;
  // A Null format counts as no format at all, and the value is then shown in its default form.
  const QString fmt = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? stringOf(argv[1]) : QString();
  const int type = sqlite3_value_type(v);
  if (fmt.isEmpty()) {
    if (isStoredDate(v)) return resultText(ctx, dateOf(v)->toDisplayText());
    return resultText(ctx, stringOf(v));
  }
  // A stored date is always formatted as a date. Other text must both read as a date and meet a
  // format with date letters, so that number patterns still reach text that could be either.
  if (isStoredDate(v) || (type == SQLITE_TEXT && hasDateTokens(fmt) && dateOf(v))) {
    return resultText(ctx, formatDate(*dateOf(v), fmt));
  }
  const auto n = numberOf(v);
  if (n && !hasDateTokens(fmt)) return resultText(ctx, formatNumberPattern(*n, fmt));
  // A number with a date format is taken as a serial date. Text does not get this treatment and
  // falls to the last line, which returns it unchanged.
  if (n && type != SQLITE_TEXT) {
    if (!vb::Date(*n).inRange()) return failOutOfRange(ctx, vb::err::InvalidProcedureCall);
    return resultText(ctx, formatDate(vb::Date(*n), fmt));
  }
  resultText(ctx, stringOf(v));
}

// ---- dates ----

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Bad };

// VB's letters are easy to mix up: y is the day of the year and yyyy the year, m is months and n
// minutes. A Null interval reads as empty text and so is Bad, which the callers answer with an
// error, not Null.
Interval intervalOf(sqlite3_value* v) {
  const QString s = stringOf(v).trimmed().toLower();
  if (s == u"yyyy") return Interval::Year;
  if (s == u"q") return Interval::Quarter;
  if (s == u"m") return Interval::Month;
  if (s == u"y") return Interval::DayOfYear;
  if (s == u"d") return Interval::Day;
  if (s == u"w") return Interval::Weekday;
  if (s == u"ww") return Interval::Week;
  if (s == u"h") return Interval::Hour;
  if (s == u"n") return Interval::Minute;
  if (s == u"s") return Interval::Second;
  return Interval::Bad;
}

// Division that rounds down for negative values; b must be positive. floorDiv(-1, 86400) is -1,
// where plain / gives 0 and would put the last second before day zero into day zero itself.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Counts the boundaries crossed, not the time elapsed: from 31 December to 1 January is 1 year,
// and from 10:59 to 11:01 is 1 hour. It is negative when the second date is the earlier.
void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const Interval iv = intervalOf(argv[0]);
  if (iv == Interval::Bad) return fail(ctx, vb::err::InvalidProcedureCall, vb::standardDescription(vb::err::InvalidProcedureCall));
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto a = dateOf(argv[1]), b = dateOf(argv[2]);
  if (!a || !b) return sqlite3_result_null(ctx);
  if (!a->inRange() || !b->inRange()) return failOutOfRange(ctx, vb::err::InvalidProcedureCall);
  const long long sa = a->wholeSeconds(), sb = b->wholeSeconds();
  switch (iv) {
    case Interval::Year: return sqlite3_result_int64(ctx, b->year() - a->year());
    case Interval::Quarter:
      // Quarters are numbered through the years: November 2023 is 2023*4+3 and February 2024 is
      // 2024*4+0, so the difference is 1.
      return sqlite3_result_int64(ctx, (b->year() * 4 + (b->month() - 1) / 3) - (a->year() * 4 + (a->month() - 1) / 3));
    case Interval::Month: return sqlite3_result_int64(ctx, (b->year() * 12 + b->month()) - (a->year() * 12 + a->month()));
    case Interval::DayOfYear:
    case Interval::Day: return sqlite3_result_int64(ctx, floorDiv(sb, 86400) - floorDiv(sa, 86400));
    // Full weeks between the two days, truncated toward zero: 13 days give 1. The ww interval
    // below instead counts the Sundays crossed.
    case Interval::Weekday: return sqlite3_result_int64(ctx, (floorDiv(sb, 86400) - floorDiv(sa, 86400)) / 7);
    case Interval::Week: {
      // Sundays crossed: day numbers shifted so that weeks start on Sunday (1899-12-31 was one).
      const long long da = floorDiv(sa, 86400) - 1, db = floorDiv(sb, 86400) - 1;
      // From Saturday 1899-12-30 (day 0) to Sunday (day 1), the shifted days are -1 and 0, their
      // weeks -1 and 0, and the result is 1.
      return sqlite3_result_int64(ctx, floorDiv(db, 7) - floorDiv(da, 7));
    }
    case Interval::Hour: return sqlite3_result_int64(ctx, floorDiv(sb, 3600) - floorDiv(sa, 3600));
    case Interval::Minute: return sqlite3_result_int64(ctx, floorDiv(sb, 60) - floorDiv(sa, 60));
    case Interval::Second: return sqlite3_result_int64(ctx, sb - sa);
    case Interval::Bad: break;
  }
}

void fnDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const Interval iv = intervalOf(argv[0]);
  if (iv == Interval::Bad) return fail(ctx, vb::err::InvalidProcedureCall, vb::standardDescription(vb::err::InvalidProcedureCall));
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto n = numberOf(argv[1]);
  const auto d = dateOf(argv[2]);
  if (!n || !d) return sqlite3_result_null(ctx);
  constexpr int bad = vb::err::InvalidProcedureCall;
  // No number of seconds larger than this stays within the dates kept, and below it
  // every product below fits in 64 bits.
  constexpr double kSpan = 4.0e11;
  // Must stay ahead of the cast below, since converting NaN or too large a double to an integer is
  // undefined in C++.
  if (!d->inRange() || !std::isfinite(*n) || std::fabs(*n) > kSpan) return failOutOfRange(ctx, bad);
  // A fraction is cut off and not rounded: adding 1.9 months adds 1.
  const long long k = static_cast<long long>(std::trunc(*n));
  switch (iv) {
    case Interval::Year: return resultDate(ctx, d->addMonths(k * 12), bad);
    case Interval::Quarter: return resultDate(ctx, d->addMonths(k * 3), bad);
    case Interval::Month: return resultDate(ctx, d->addMonths(k), bad);
    case Interval::DayOfYear:
    case Interval::Day:
    // With y, d and w alike the number is in plain days; w does not skip weekends.
    case Interval::Weekday: return resultDate(ctx, d->addSeconds(k * 86400), bad);
    case Interval::Week: return resultDate(ctx, d->addSeconds(k * 7 * 86400), bad);
    case Interval::Hour: return resultDate(ctx, d->addSeconds(k * 3600), bad);
    case Interval::Minute: return resultDate(ctx, d->addSeconds(k * 60), bad);
    case Interval::Second: return resultDate(ctx, d->addSeconds(k), bad);
    case Interval::Bad: break;
  }
}

void fnDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const Interval iv = intervalOf(argv[0]);
  if (iv == Interval::Bad) return fail(ctx, vb::err::InvalidProcedureCall, vb::standardDescription(vb::err::InvalidProcedureCall));
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto d = dateOf(argv[1]);
  if (!d) return sqlite3_result_null(ctx);
  if (!d->inRange()) return failOutOfRange(ctx, vb::err::InvalidProcedureCall);
  // Serial days from 1 January plus one, so 1 February gives 32. The time is removed first,
  // because a cast truncates toward zero and would land on the wrong day for dates with negative
  // serials.
  const long long dayOfYear = static_cast<long long>(d->dateOnly().serial()) - static_cast<long long>(vb::daysFromCivil(d->year(), 1, 1)) + 1;
  switch (iv) {
    case Interval::Year: return sqlite3_result_int(ctx, d->year());
    case Interval::Quarter: return sqlite3_result_int(ctx, (d->month() - 1) / 3 + 1);
    case Interval::Month: return sqlite3_result_int(ctx, d->month());
    case Interval::DayOfYear: return sqlite3_result_int64(ctx, dayOfYear);
    case Interval::Day: return sqlite3_result_int(ctx, d->day());
    case Interval::Weekday: return sqlite3_result_int(ctx, d->weekday());
    case Interval::Week: {
      const int jan1 = vb::Date::fromParts(d->year(), 1, 1).weekday();
      // Week 1 holds 1 January and a new week starts on Sunday, with weekday() counting Sunday as
      // 1. In 2024, 1 January is a Monday (2): day 6 gives 6/7+1 = 1 and day 7, a Sunday, gives
      // 7/7+1 = 2.
      return sqlite3_result_int64(ctx, (dayOfYear + jan1 - 2) / 7 + 1);
    }
    case Interval::Hour: return sqlite3_result_int(ctx, d->hour());
    case Interval::Minute: return sqlite3_result_int(ctx, d->minute());
    case Interval::Second: return sqlite3_result_int(ctx, d->second());
    case Interval::Bad: break;
  }
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, vb::Now()); }
void fnToday(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, vb::Today()); }
void fnTime(sqlite3_context* ctx, int, sqlite3_value**) {
  const vb::Date now = vb::Now();
  // Leaves only the fraction of the day, which as a date is that time on serial day zero.
  resultDate(ctx, vb::Date(now.serial() - now.dateOnly().serial()));
}

void fnIsDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  // Numbers answer 0 although CDate would accept them, and Null answers 0 and not Null.
  const bool yes = sqlite3_value_type(v) == SQLITE_TEXT && dateOf(v).has_value();
  sqlite3_result_int(ctx, yes ? 1 : 0);
}

// ---- conversions ----

void fnCDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // Text that is no date falls through to Null, while a readable date outside the kept years stops
  // the query with an error.
  if (const auto d = dateOf(argv[0])) return resultDate(ctx, *d);
  sqlite3_result_null(ctx);
}

void fnToBool(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // True is -1, as in VB, and anything but zero counts: 0.5 gives -1. Only text that is no number
  // goes on to Variant's reading of it.
  if (const auto n = numberOf(v)) return sqlite3_result_int(ctx, *n != 0 ? -1 : 0);
  try {
    sqlite3_result_int(ctx, vb::Variant(stringOf(v)).toBool() ? -1 : 0);
  } catch (const vb::Error&) {
    // Caught here because an exception must not pass through SQLite's C code; the text gives Null
    // like other failed conversions.
    sqlite3_result_null(ctx);
  }
}

// Shared by CLng and CInt. The limits apply after rounding: for CInt 32767.4 becomes 32767, but
// 32767.5 becomes 32768 and overflows. Unreadable text gives Null, yet a number too large is an
// error.
void roundedInteger(sqlite3_context* ctx, sqlite3_value* v, double lo, double hi) {
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto n = numberOf(v);
  if (!n) return sqlite3_result_null(ctx);
  const double r = vb::roundHalfEven(*n);
  if (r < lo || r > hi) return fail(ctx, vb::err::Overflow, vb::standardDescription(vb::err::Overflow));
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv) { roundedInteger(ctx, argv[0], -2147483648.0, 2147483647.0); }
void fnCInt(sqlite3_context* ctx, int, sqlite3_value** argv) { roundedInteger(ctx, argv[0], -32768.0, 32767.0); }

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto n = numberOf(argv[0]);
  if (!n) return sqlite3_result_null(ctx);
  // Stays REAL even for whole numbers, unlike results that go through resultNumber.
  sqlite3_result_double(ctx, *n);
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // Without this a date would come out in its stored form, which is not what the program shows.
  if (isStoredDate(v)) return resultText(ctx, dateOf(v)->toDisplayText());
  resultText(ctx, stringOf(v));
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT)
    return sqlite3_result_double(ctx, sqlite3_value_double(v));
  sqlite3_result_double(ctx, vb::val(textOf(v)));
}

void wholePart(sqlite3_context* ctx, sqlite3_value* v, bool floorIt) {
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // Whole numbers are returned untouched, because going through a double would lose digits beyond
  // 2^53.
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
  const auto n = numberOf(v);
  if (!n) return sqlite3_result_null(ctx);
  // The two differ only below zero: for -2.5 Int gives -3 and Fix gives -2.
  resultNumber(ctx, floorIt ? std::floor(*n) : std::trunc(*n));
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv) { wholePart(ctx, argv[0], true); }
void fnFix(sqlite3_context* ctx, int, sqlite3_value** argv) { wholePart(ctx, argv[0], false); }

// jet_zls(value, field): the value, unless it is the empty text that the field refuses.
void fnZeroLength(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Only empty text is refused; Null passes through. The second argument serves just to name the
  // field in the error.
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0)
    return fail(ctx, err::ZeroLengthString, err::description(err::ZeroLengthString, stringOf(argv[1])));
  sqlite3_result_value(ctx, argv[0]);
}

// ---- First and Last ----

struct Kept {
  // A copy owned by this struct, made with sqlite3_value_dup because SQLite's arguments last only
  // for the call; it must be released with sqlite3_value_free.
  sqlite3_value* value;
  // Says that a row was seen, which a Null value could not show. SQLite zeroes the memory on the
  // first call for a group, so it starts out false.
  bool set;
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
  // The first row wins even when its value is Null. A null k means that memory ran out.
  if (!k || k->set) return;
  k->value = sqlite3_value_dup(argv[0]);
  k->set = true;
}

void lastStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
  if (!k) return;
  // Frees the previous row's copy before it is replaced, otherwise every row but the last would
  // leak one.
  if (k->set) sqlite3_value_free(k->value);
  k->value = sqlite3_value_dup(argv[0]);
  k->set = true;
}

void keptFinal(sqlite3_context* ctx) {
  // Size 0 allocates nothing, so k is null when no row was ever stepped, and an empty group gives
  // Null.
  auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, 0));
  if (!k || !k->set) return sqlite3_result_null(ctx);
  // The result is copied before the kept value is freed. Clearing set then marks the value as
  // gone; the struct's own memory belongs to SQLite.
  sqlite3_result_value(ctx, k->value);
  sqlite3_value_free(k->value);
  k->set = false;
}

}  // namespace

// Returns SQLITE_OK or the first failing code, leaving whatever was registered before it in place.
// Registrations belong to one connection, so each new connection needs its own call.
int registerJetFunctions(sqlite3* db) {
  int rc = sqlite3_create_collation_v2(db, "JET_RU", SQLITE_UTF8, nullptr, collateJetRu, nullptr);
  if (rc != SQLITE_OK) return rc;
  struct Fn {
    const char* name;
    // The number of arguments SQLite will accept; -1 accepts any number, for functions with
    // optional arguments.
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    // SQLite allows only deterministic functions in indexes and may reuse their result for equal
    // arguments. The clock functions must therefore stay false, and a function marked true must
    // depend on nothing but its arguments.
    bool deterministic;
  };
  static const Fn fns[] = {
      {"jet_like", 2, fnLike, true},      {"jet_cat", -1, fnCat, true},       {"jet_add", 2, fnAdd, true},
      {"jet_sub", 2, fnSub, true},        {"jet_idiv", 2, fnIntDiv, true},    {"jet_mod", 2, fnMod, true},
      {"jet_pow", 2, fnPow, true},        {"jet_right", 2, fnRight, true},    {"jet_ucase", 1, fnUpper, true},
      {"jet_lcase", 1, fnLower, true},    {"jet_instr", -1, fnInStr, true},   {"jet_format", -1, fnFormat, true},
      {"jet_datediff", -1, fnDateDiff, true}, {"jet_dateadd", 3, fnDateAdd, true}, {"jet_datepart", -1, fnDatePart, true},
      {"jet_now", 0, fnNow, false},       {"jet_date", 0, fnToday, false},    {"jet_time", 0, fnTime, false},
      {"jet_isdate", 1, fnIsDate, true},  {"jet_cdate", 1, fnCDate, true},    {"jet_tobool", 1, fnToBool, true},
      {"jet_clng", 1, fnCLng, true},      {"jet_cint", 1, fnCInt, true},      {"jet_cdbl", 1, fnCDbl, true},
      {"jet_cstr", 1, fnCStr, true},      {"jet_val", 1, fnVal, true},        {"jet_int", 1, fnInt, true},
      {"jet_fix", 1, fnFix, true},        {"jet_zls", 2, fnZeroLength, true},
      {"jet_numeric", 1, fnNumeric, true}, {"jet_text", 1, fnText, true},
  };
  for (const Fn& f : fns) {
    const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  // An aggregate has no plain function, only a step for each row and a final call for each group.
  // Both aggregates share keptFinal, as they differ only in which row they keep.
  rc = sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, firstStep, keptFinal, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, lastStep, keptFinal, nullptr);
}

}  // namespace dao
