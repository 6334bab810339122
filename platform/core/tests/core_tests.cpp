/*
 * Pins down the behaviour of the vb layer: Variant conversions, number and date texts, Russian
 * ordering and Like patterns, the replaceable clock and scripted dialogs. Most tests walk a table
 * of inputs with literal expected results. Where two routines must agree, as with number
 * formatting, stored dates and UTF-8 comparison, one is checked against the other over many
 * values. The clock and dialog tests put a substitute in place first and then call the ordinary
 * free functions, so the substitute has to stay alive until the last call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Clock.h"
#include "NumberText.h"
#include "RussianText.h"
#include "Variant.h"
#include "VbError.h"

using vb::Date;
using vb::Variant;

TEST(Variant, NullEmptyAndEmptyTextStayApart) {
  EXPECT_TRUE(vb::Null.isNull());
  EXPECT_TRUE(vb::Empty.isEmpty());
  // A default-constructed QString is null in Qt's terms, yet the Variant made from it must still
  // be a String, distinct from both Null and Empty.
  const Variant blank(QString{});
  EXPECT_EQ(blank.type(), vb::VarType::String);
  EXPECT_FALSE(blank == vb::Null);
  EXPECT_FALSE(blank == vb::Empty);
  EXPECT_EQ(vb::Empty.toString(), QString());
  EXPECT_EQ(vb::Empty.toDouble(), 0.0);
  try {
    vb::Null.toString();
    // Reached when toString() returns normally; without it a conversion that stopped raising 94
    // would pass unnoticed.
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 94);
  }
}

TEST(Variant, ConversionsFollowVb) {
  struct Case {
    Variant v;
    double d;
    int lng;
    QString str;
  } cases[] = {
      {Variant(2.5), 2.5, 2, QStringLiteral("2,5")},
      {Variant(3.5), 3.5, 4, QStringLiteral("3,5")},
      {Variant(QStringLiteral(" 12,75 ")), 12.75, 13, QStringLiteral(" 12,75 ")},
      {Variant(QStringLiteral("12.25")), 12.25, 12, QStringLiteral("12.25")},
      {Variant(true), -1.0, -1, QStringLiteral("True")},
      {Variant(static_cast<std::int16_t>(7)), 7.0, 7, QStringLiteral("7")},
      {Variant(Date::fromParts(2026, 3, 7)), Date::fromParts(2026, 3, 7).serial(), 46088, QStringLiteral("07.03.2026")},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.v.toDouble(), c.d) << c.str.toStdString();
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where plain rounding up
    // would give 3 and 4.
    EXPECT_EQ(c.v.toLong(), c.lng) << c.str.toStdString();
    // Text comes back untouched, blanks and decimal point included, while a number is written with
    // a comma.
    EXPECT_EQ(c.v.toString(), c.str);
  }
  EXPECT_THROW(Variant(QStringLiteral("abc")).toDouble(), vb::Error);
  // 40000 does not fit in 16 bits (the maximum is 32767), so the conversion must raise instead of
  // wrapping round.
  EXPECT_THROW(Variant(40000).toInt(), vb::Error);
  // val() skips blanks even between digits and stops at the first character that cannot continue
  // the number, so this reads 123.5 and ignores "abc".
  EXPECT_DOUBLE_EQ(vb::val(u" 12 3.5abc"), 123.5);
  EXPECT_DOUBLE_EQ(vb::val(u"12,5"), 12.0);
  EXPECT_TRUE(Variant(QStringLiteral("1e3")).isNumeric());
  EXPECT_FALSE(Variant(QStringLiteral("")).isNumeric());
}

// The number a text reads as, whatever its length: a cell's short text and a long one
// alike (the digits before the point padded with zeros up to and past 64 characters).
TEST(ParseNumber, TextsOfAnyLengthAndDigits) {
  const struct {
    QString text;
    bool number;
    double value;
  } cases[] = {
      {QStringLiteral(" 12,5 "), true, 12.5},
      {QStringLiteral("-1.5E-3"), true, -0.0015},
      {QStringLiteral("+2e+3"), true, 2000},
      {QString::fromUtf16(u"\u0661\u0662.5"), true, 12.5},  // Arabic-Indic digits
      {QStringLiteral("1.2.3"), false, 0},
      {QStringLiteral("12a"), false, 0},
      {QStringLiteral("e5"), false, 0},
      {QStringLiteral("-"), false, 0},
      {QStringLiteral("   "), false, 0},
  };
  for (const auto& c : cases) {
    double d = 0;
    EXPECT_EQ(vb::parseNumber(c.text, d), c.number) << c.text.toStdString();
    // The value is compared for accepted texts alone; what d holds after a refusal is left open.
    if (c.number) {
      EXPECT_DOUBLE_EQ(d, c.value) << c.text.toStdString();
    }
  }
  // The lengths straddle 64. Four characters are taken by "7,25", so length - 4 zeros make the
  // text exactly that long.
  for (const int length : {62, 63, 64, 65, 200}) {
    const QString text = QString(length - 4, u'0') + QStringLiteral("7,25");
    double d = 0;
    EXPECT_TRUE(vb::parseNumber(text, d)) << length;
    EXPECT_DOUBLE_EQ(d, 7.25) << length;
    // The extra character shifts the refused texts to 63, 64, 65, 66 and 201 characters, so a bad
    // last character is tried on both sides of 64 too.
    EXPECT_FALSE(vb::parseNumber(text + u'x', d)) << length;
  }
}

// Money, quantities, exact halves at the 16th digit (Qt rounds them away from zero),
// numbers of 16 digits and more, the smallest ones, and doubles of any bits.
TEST(FormatNumber, TheGeneralWritersTextForEveryKindOfNumber) {
  std::vector<double> values = {0.1,  0.1 + 0.2, 1e-5,  1.5e-5, 0.0001,   0.00012, 12345678901234.5, 36603815374805.25,
                                1e15, 2.5e15,    1e16,  1e22,   1.5e-300, 1e100,   3053740267208765.0, 999999999999999.9,
                                5e-324, 7.3713030335399493e-311, std::numeric_limits<double>::max(), -36.78};
  // A fixed seed makes the generator repeat its sequence, so a mismatch can be reproduced on the
  // next run.
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<long long> cents(-100000000, 100000000);
  for (int i = 0; i < 100000; ++i) {
    values.push_back(cents(random) / 100.0);
    values.push_back(cents(random) / 1000.0 * 3.7);
    // Subtracting two amounts leaves binary residue in the last digits, as 0.3 - 0.1 gives
    // 0.19999999999999998, which the writers must round alike.
    values.push_back(cents(random) / 100.0 - cents(random) / 100.0);
    const std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    // Random bits can also spell an infinity or a NaN; those are dropped and the finite values
    // kept, very large and very small ones included.
    if (std::isfinite(any)) values.push_back(any);
  }
  int differ = 0;
  // Each value is tried with both signs. The counter rises on every mismatch but the first nine
  // are printed, which keeps a broken formatter from flooding the log.
  for (const double v : {1.0, -1.0})
    for (const double x : values)
      if (vb::formatNumber(v * x) != vb::generalNumberText(v * x) && ++differ < 10)
        ADD_FAILURE() << vb::formatNumber(v * x).toStdString() << " against " << vb::generalNumberText(v * x).toStdString();
  EXPECT_EQ(differ, 0);
}

TEST(VbDate, PartsTextsAndParsing) {
  const Date d = Date::fromParts(2026, 12, 31, 23, 59, 59);
  EXPECT_EQ(d.toStorageText(), QStringLiteral("2026-12-31 23:59:59"));
  // The stored text at the ends of the range and in between, against its parts.
  for (const Date x : {Date::fromParts(100, 1, 1), Date::fromParts(999, 9, 9, 9, 9, 9), Date::fromParts(2024, 2, 29, 0, 0, 1),
                       Date::fromParts(9999, 12, 31, 23, 59, 59), Date(45000.5 + 0.4 / 86400.0)}) {
    // Built from the accessors, so the text and the parts must agree on the second even for the
    // last date, which lies 0.4 s past noon.
    const QString expected = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", x.year(), x.month(), x.day(), x.hour(),
                                               x.minute(), x.second());
    EXPECT_EQ(x.toStorageText(), expected);
    // The buffer has room for the text and no terminator, so the length must be passed when it is
    // read back.
    char raw[Date::kStorageTextLength];
    x.writeStorageText(raw);
    EXPECT_EQ(QString::fromLatin1(raw, Date::kStorageTextLength), expected);
  }
  EXPECT_EQ(d.toDisplayText(), QStringLiteral("31.12.2026 23:59:59"));
  EXPECT_EQ(Date::fromParts(1899, 12, 30).serial(), 0.0);
  // Days count from Sunday as 1, which makes Saturday 7.
  EXPECT_EQ(Date::fromParts(2026, 3, 7).weekday(), 7);  // a Saturday
  EXPECT_EQ(*Date::parse(u"07.03.2026"), Date::fromParts(2026, 3, 7));
  // With slashes the month comes first, with dots the day: "03/07/2026" and "07.03.2026" are both
  // 7 March.
  EXPECT_EQ(*Date::parse(u"03/07/2026 10:05:00"), Date::fromParts(2026, 3, 7, 10, 5, 0));
  EXPECT_EQ(*Date::parse(u"2026-03-07 10:05:00"), Date::fromParts(2026, 3, 7, 10, 5, 0));
  // Well formed, but there is no such day; it must be refused, not rolled over into March.
  EXPECT_FALSE(Date::parse(u"31.02.2026"));
  EXPECT_FALSE(Date::parse(u"кот"));
  // The day is cut back to the end of the shorter month, so 31 January plus one month is 28
  // February.
  EXPECT_EQ(Date::fromParts(2026, 1, 31).addMonths(1), Date::fromParts(2026, 2, 28));
}

TEST(RussianText, CaseInsensitiveRussianOrder) {
  EXPECT_EQ(vb::text::compare(u"ёлка", u"ЁЛКА"), 0);
  EXPECT_EQ(vb::text::compare(u"Иванов", u"иВАНОВ"), 0);
  // Ё is a letter of its own between Е and Ж. Were it treated as Е, "Ёж" would come before "Ель",
  // because ж precedes л.
  EXPECT_LT(vb::text::compare(u"Ель", u"Ёж"), 0);
  EXPECT_LT(vb::text::compare(u"Ёж", u"Жук"), 0);
  EXPECT_LT(vb::text::compare(u"Zebra", u"Азбука"), 0);
  EXPECT_LT(vb::text::compare(u"абв", u"абвг"), 0);
  EXPECT_TRUE(vb::text::like(u"Картридж HP", u"к*hp"));
  EXPECT_TRUE(vb::text::like(u"TST00012", u"*12"));
  // The bracket list ignores case as well, and # stands for one digit.
  EXPECT_TRUE(vb::text::like(u"A5", u"[a-c]#"));
  EXPECT_FALSE(vb::text::like(u"A5", u"[!a-c]#"));
  // Inside brackets the star is an ordinary character, so "axb" must not match.
  EXPECT_TRUE(vb::text::like(u"a*b", u"a[*]b"));
  EXPECT_FALSE(vb::text::like(u"axb", u"a[*]b"));
}

// Like's work is bounded by the texts, not by how a search text is made: stars that a
// backtracking matcher would try in every combination cost no more than the text times
// the pattern, steps counted rather than time, so the bound holds on any machine.
TEST(RussianText, LikeWorksInStepsBoundedByTheTextTimesThePattern) {
  const struct {
    QString text, pattern;
    bool matches;
  } cases[] = {
      {QString(5000, u'a'), QStringLiteral("*a").repeated(2000) + QStringLiteral("*b"), false},
      {QString(68, u'a'), QStringLiteral("*a").repeated(12) + QStringLiteral("*b"), false},
      {QString(3000, u'a') + QStringLiteral("b"), QStringLiteral("*a").repeated(1000) + QStringLiteral("*b"), true},
      {QString(4000, u'x'), QStringLiteral("*?").repeated(500) + QStringLiteral("#"), false},
      {QStringLiteral("TST00012"), QStringLiteral("*12"), true},
  };
  for (const auto& c : cases) {
    // Starting at -1 lets the check below prove that like() really wrote a count.
    qint64 steps = -1;
    EXPECT_EQ(vb::text::like(c.text, c.pattern, &steps), c.matches) << c.pattern.left(20).toStdString();
    EXPECT_GE(steps, 0);
    // For the 68-letter text and its 26-character pattern the bound is 69 * 27 = 1863 steps.
    EXPECT_LE(steps, (c.text.size() + 1) * (c.pattern.size() + 1)) << c.pattern.left(20).toStdString();
  }
}

// The database collation compares UTF-8 bytes and must order exactly as compare().
TEST(RussianText, Utf8CompareAgreesWithCompare) {
  const char16_t* words[] = {u"ёлка", u"ЁЛКА", u"Ель", u"Ёж", u"Жук", u"Zebra", u"zebra", u"Азбука", u"абв",
                             u"абвг", u"", u"123", u"12", u"Ґанок", u"Гусь", u"€", u"日本"};
  // Every ordered pair is tried, each word with itself included, so a comparison that is not
  // symmetric shows up.
  for (const char16_t* a : words)
    for (const char16_t* b : words) {
      const QByteArray ua = QString::fromUtf16(a).toUtf8(), ub = QString::fromUtf16(b).toUtf8();
      // Exactly the text's bytes, without the terminator a QByteArray keeps: a read past
      // either end (a text that is the other's beginning) is a sanitizer's finding.
      const std::vector<char> ta(ua.begin(), ua.end()), tb(ub.begin(), ub.end());
      const int bytes = vb::text::compareUtf8(ta.data(), static_cast<int>(ta.size()), tb.data(), static_cast<int>(tb.size()));
      const int units = vb::text::compare(QString::fromUtf16(a), QString::fromUtf16(b));
      // Only the signs have to agree; the size of either result carries no meaning here.
      EXPECT_EQ((bytes > 0) - (bytes < 0), (units > 0) - (units < 0)) << ua.constData() << " / " << ub.constData();
    }
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
  vb::FakeClock fake(Date::fromParts(2026, 12, 31, 23, 59, 0));
  vb::ScopedClock guard(fake);
  EXPECT_EQ(vb::Now(), Date::fromParts(2026, 12, 31, 23, 59, 0));
  // Two minutes from 23:59 cross midnight and the year's end, so Now() and Today() must both roll
  // over, while the monotonic count shows just the 120000 ms advanced.
  fake.advanceMs(120000);
  EXPECT_EQ(vb::Now(), Date::fromParts(2027, 1, 1, 0, 1, 0));
  EXPECT_EQ(vb::clock().monotonicMs(), 120000);
  EXPECT_EQ(vb::Today(), Date::fromParts(2027, 1, 1));
}

#include "Dialogs.h"

TEST(Dialogs, ScriptAnswersInOrderAndRecordsTheQuestions) {
  // The script is not passed to MsgBox or InputBox, yet they take its answers: declaring it is
  // what puts it in place.
  vb::ScriptedDialogs script;
  script.answer(vb::vbNo).answerText(QStringLiteral("5"));
  EXPECT_EQ(vb::MsgBox(QStringLiteral("Подтверждаете выход из программы?"), vb::vbYesNo + vb::vbQuestion), vb::vbNo);
  EXPECT_EQ(vb::InputBox(QStringLiteral("Количество"), QStringLiteral("Ввод")), QStringLiteral("5"));
  vb::showError(vb::Error(3021, QStringLiteral("Нет текущей записи.")), QStringLiteral("frmCart cmdSave_Click"));
  // MsgBox and showError are recorded here, the InputBox question is not. ASSERT stops the test
  // before the indexing below could run past the end.
  ASSERT_EQ(script.messages().size(), 2u);
  // MsgBox was called without a title, so the application's own is used.
  EXPECT_EQ(script.messages()[0].title, vb::appTitle());
  EXPECT_EQ(script.messages()[0].style, vb::vbYesNo + vb::vbQuestion);
  EXPECT_EQ(script.messages()[1].prompt, QStringLiteral("3021 Нет текущей записи."));
  EXPECT_EQ(script.messages()[1].style, vb::vbCritical);
  EXPECT_EQ(script.messages()[1].title, QStringLiteral("frmCart cmdSave_Click"));
  EXPECT_TRUE(script.allAnswered());
}

// Currency texts drop trailing zeros and the comma with them (100 gives "100"). A date at midnight
// shows no time, and serial 0.5, with no whole day, shows the time alone.
TEST(Variant, CurrencyAndDateTextsAsCStrGivesThem) {
  const struct {
    Variant v;
    const char* text;
  } cases[] = {
      {Variant(vb::Currency::fromDouble(0)), "0"},
      {Variant(vb::Currency::fromDouble(12.5)), "12,5"},
      {Variant(vb::Currency::fromDouble(-0.5)), "-0,5"},
      {Variant(vb::Currency::fromDouble(100)), "100"},
      {Variant(vb::Currency::fromDouble(1234567.8901)), "1234567,8901"},
      {Variant(Date::fromParts(2026, 3, 7)), "07.03.2026"},
      {Variant(Date::fromParts(2026, 3, 7, 9, 5, 3)), "07.03.2026 09:05:03"},
      {Variant(Date(0.5)), "12:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.toString(), QString::fromUtf8(c.text));
}
