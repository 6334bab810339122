/*
 * Covers small helpers for values and texts: defaults for missing values, comparisons, yes/no
 * texts, input checks and the list of batch ids. The functions treat bad input in different ways,
 * and the tests fix which does what: some throw to the caller, some show a box and return a
 * fallback, some return the fallback silently. Dialogs are scripted wherever a box is expected, so
 * it can be counted and read.
 */
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Work.h"

using vb::Variant;

namespace {
// Decodes the literal as UTF-8, which the Cyrillic cases need.
Variant text(const char* s) { return Variant(QString::fromUtf8(s)); }
}  // namespace

// NZ replaces Null alone, while NZES also replaces empty text and Empty. Neither touches zero or a
// single blank, so a real 0 is never turned into the default 5.
TEST(NullAndEmpty, DefaultsKeepNullEmptyTextAndZeroApart) {
  const Variant five(5);
  struct Case {
    Variant value, nz, nzes;
  } cases[] = {
      {vb::Null, five, five},
      {text(""), text(""), five},
      {vb::Empty, vb::Empty, five},
      {Variant(0), Variant(0), Variant(0)},
      {Variant(0.0), Variant(0.0), Variant(0.0)},
      {text(" "), text(" "), text(" ")},
      {text("abc"), text("abc"), text("abc")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NZ(c.value, five), c.nz);
    EXPECT_EQ(NZES(c.value, five), c.nzes);
  }
}

TEST(MinMax, ComparesNumbersTextsAndNull) {
  EXPECT_EQ(MinOf(Variant(3), Variant(2.5)), Variant(2.5));
  EXPECT_EQ(MaxOf(Variant(3), Variant(2.5)), Variant(3));
  EXPECT_EQ(MinOf(text("10"), Variant(9)), Variant(9));  // a typed number compares as a number
  EXPECT_EQ(MaxOf(text("б"), text("а")), text("б"));
  // Since such a test is false, the first argument comes back in both of these lines: Null here, 1
  // in the next.
  EXPECT_EQ(MinOf(vb::Null, Variant(1)), vb::Null);     // a test against Null is false
  EXPECT_EQ(MaxOf(Variant(1), vb::Null), Variant(1));
  // Text that is no number cannot be compared with one, and the error goes to the caller.
  EXPECT_THROW(MinOf(Variant(1), text("abc")), vb::Error);

  EXPECT_EQ(Max3(Variant(5), Variant(2), Variant(3)).toDouble(), 5.0);
  EXPECT_EQ(Max3(Variant(5), Variant(2), Variant(7)).toDouble(), 7.0);
  EXPECT_EQ(Max3(Variant(1), Variant(2), Variant(1.5)).toDouble(), 2.0);
  EXPECT_EQ(Max3(Variant(1), Variant(2), Variant(2.25)).toDouble(), 2.25);

  // Text with a decimal comma is accepted; anything negative, Null or not numeric gives 0 without
  // an error.
  EXPECT_EQ(PositiveOrZero(text("12,5")), 12.5);
  EXPECT_EQ(PositiveOrZero(Variant(-3)), 0.0);
  EXPECT_EQ(PositiveOrZero(text("x")), 0.0);
  EXPECT_EQ(PositiveOrZero(vb::Null), 0.0);
  // Zero counts as non-negative and is kept; only a value below it gives way to the fallback 7.
  EXPECT_EQ(NonNegativeOr(0.0, 7.0), Variant(0.0));
  EXPECT_EQ(NonNegativeOr(-0.5, 7.0), Variant(7.0));
}

// Unlike MinOf, Max3 handles the failed comparison itself: it shows one box and returns zero, so a
// caller cannot tell the failure from a real 0 by the result.
TEST(MinMax, Max3FailureAsksForTheAdministrator) {
  vb::ScriptedDialogs dialogs;
  EXPECT_EQ(Max3(Variant(1), text("abc"), Variant(2)).scaled, 0);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const auto m = dialogs.messages()[0];
  EXPECT_EQ(m.title, QStringLiteral("Max3"));
  EXPECT_EQ(m.style, vb::vbCritical);
  EXPECT_EQ(m.prompt, QStringLiteral("13  Несоответствие типа\r\nВызовите системного администратора"));
}

TEST(YesNoTexts, GridTextsAndEditorValues) {
  // The match is exact: a leading blank or a small letter makes it no.
  EXPECT_EQ(IsYesText(QStringLiteral("Да")), 1);
  EXPECT_EQ(IsYesText(QStringLiteral(" Да")), 0);
  EXPECT_EQ(IsYesText(QStringLiteral("да")), 0);
  EXPECT_TRUE(YesTextToBool(QStringLiteral("Да")));
  EXPECT_FALSE(YesTextToBool(QStringLiteral("Нет")));

  const QString other = QStringLiteral("?");
  // "Нет" comes back only for that very text. False, 0 and whatever else is not recognised give
  // the caller's own text, here "?". Case matters, so "True" is a yes and "true" is not.
  struct Case {
    Variant value;
    const char* expected;
  } cases[] = {
      {Variant(true), "Да"},   {text("-1"), "Да"},      {text("1"), "Да"},  {text("True"), "Да"},
      {Variant(1), "Да"},      {Variant(-1), "Да"},     {text("Да"), "Да"}, {text("Нет"), "Нет"},
      {Variant(false), "?"},   {Variant(0), "?"},       {vb::Null, "?"},    {vb::Empty, "?"},
      {text("true"), "?"},     {Variant(2), "?"},       {text(""), "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(YesNo(c.value, other), QString::fromUtf8(c.expected));
}

TEST(TextHelpers, InputFieldsAndMessages) {
  EXPECT_EQ(LenTrim(QStringLiteral("  ab c ")), 4);
  EXPECT_EQ(LenTrim(QStringLiteral("\tx")), 2);  // only blanks are trimmed
  EXPECT_EQ(DotToComma(QStringLiteral("1.5.2")), QStringLiteral("1,5,2"));
  EXPECT_EQ(RemoveChar(QStringLiteral("'"), QStringLiteral("O'Ne'il")), QStringLiteral("ONeil"));
  EXPECT_EQ(RemoveChar(QStringLiteral("'"), QString()), QString());

  // Everything after the last digit is cut, and letters before it stay: "A1B2xx" gives "A1B2".
  // Without a digit nothing is left.
  struct Tail {
    const char* in;
    const char* out;
  } tails[] = {{"12AB", "12"}, {"A1B2xx", "A1B2"}, {"abc", ""}, {"", ""}, {"123", "123"}};
  for (const auto& t : tails) EXPECT_EQ(TrimNonDigitTail(text(t.in)), QString::fromUtf8(t.out));
  EXPECT_THROW(TrimNonDigitTail(vb::Null), vb::Error);

  // Hours and minutes are the quotient and remainder of a division by 60 that truncates towards
  // zero, so each part carries its own sign: -65 gives -1 and -05. The last case is the smallest
  // int, written as a subtraction because its positive counterpart does not fit in an int.
  struct Minutes {
    int in;
    const char* out;
  } minutes[] = {{125, "2 ч 05 мин"}, {59, "0 ч 59 мин"}, {60, "1 ч 00 мин"}, {0, "0 ч 00 мин"},
                 {-5, "0 ч -05 мин"}, {-65, "-1 ч -05 мин"}, {-120, "-2 ч 00 мин"},
                 {2147483647, "35791394 ч 07 мин"}, {-2147483647 - 1, "-35791394 ч -08 мин"}};
  for (const auto& m : minutes) EXPECT_EQ(MinutesToText(m.in), QString::fromUtf8(m.out));

  // An @ alone is not enough, nor is length: "a@b" is one character short, and "abcd" has the
  // length but no @.
  EXPECT_FALSE(IsEmailText(QStringLiteral("a@b")));
  EXPECT_TRUE(IsEmailText(QStringLiteral("a@bc")));
  EXPECT_FALSE(IsEmailText(QStringLiteral("abcd")));
}

// Each rejected text shows one box, however many wrong characters it has: "a_b-c" has two, yet two
// calls give two boxes. Empty text passes.
TEST(TextHelpers, LatinAndDigitsWarnsOnce) {
  vb::ScriptedDialogs dialogs;
  EXPECT_TRUE(LatinANDDigits(QString()));
  EXPECT_TRUE(LatinANDDigits(QStringLiteral("Abc123")));
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(LatinANDDigits(QStringLiteral("a_b-c")));
  EXPECT_FALSE(LatinANDDigits(QStringLiteral("Жук")));
  ASSERT_EQ(dialogs.messages().size(), 2u);
  const auto m = dialogs.messages()[0];
  EXPECT_EQ(m.prompt, QStringLiteral("Занчение должно состоять только из латинских символов и цифр!"));
  EXPECT_EQ(m.style, vb::vbExclamation);
  EXPECT_EQ(m.title, vb::appTitle());

  ShowEditKeysHelp();
  EXPECT_EQ(dialogs.messages().back().prompt,
            QStringLiteral("F3 - выйти из режима редактирования\r\nF2 - сохранить текст"));
  EXPECT_EQ(dialogs.messages().back().style, vb::vbOKOnly);
}

// The list {0} stands for "ready but empty": the first id takes the place of the 0, and later ones
// are appended, giving 11, 12, 13.
TEST(BatchList, AddCartToArrey) {
  vb::ScriptedDialogs dialogs;
  PackCartIds = {0};  // as batch mode resets it
  AddCartToArrey(11);
  EXPECT_EQ(PackCartIds, (std::vector<std::int32_t>{11}));
  AddCartToArrey(12);
  AddCartToArrey(13);
  EXPECT_EQ(PackCartIds, (std::vector<std::int32_t>{11, 12, 13}));
  EXPECT_TRUE(dialogs.messages().empty());

  // A list with no element at all is not filled: the call shows error 9 and leaves it empty, so
  // the reset to {0} must come before the first id.
  PackCartIds.clear();  // never set up
  AddCartToArrey(5);
  EXPECT_TRUE(PackCartIds.empty());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral(" AddCartToArrey"));
  EXPECT_EQ(dialogs.messages()[0].prompt.left(2), QStringLiteral("9 "));
}
