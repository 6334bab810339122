// Amounts and counts in words in the four spellings, with the country of the documents'
// layout changing between the cases (it is read on every call).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MainDatabase.h"
#include "foundation/Settings.h"
#include "printing/AmountInWords.h"

namespace {

enum class Spelling { Russian, RussianHryvnia, UkrainianHryvnia, UkrainianCount };

struct Case {
  Spelling spelling;
  double amount;
  bool withWords;  // "руб" and "коп" (the hryvnia spellings take only "коп"), else two empty texts
  const char* country;
  const char* expected;
};

QString spell(const Case& c) {
  const QString currency = c.withWords ? QStringLiteral("руб") : QString();
  const QString cents = c.withWords ? QStringLiteral("коп") : QString();
  switch (c.spelling) {
    case Spelling::Russian:
      return ЧислоПрописью(c.amount, currency, cents);
    case Spelling::RussianHryvnia:
      return ЧислоПрописьюУкр(c.amount, cents);
    case Spelling::UkrainianHryvnia:
      return ЧислоПрописьюУкрУкр(c.amount, cents);
    case Spelling::UkrainianCount:
      return ЧислоПрописьюУ(c.amount, currency, cents);
  }
  return {};
}

class AmountInWordsTest : public testsupport::MainDatabaseTest {};

TEST_F(AmountInWordsTest, SumsAndCountsInEverySpelling) {
  using enum Spelling;
  const Case cases[] = {
      {Russian, 0, true, "1", "ноль руб 00 коп"},
      {Russian, 21, false, "1", "двадцать один"},
      {Russian, 21, false, "3", "двадцать одна"},
      // The thousands stay feminine and the millions masculine in every country; only the
      // units follow the hryvnia.
      {Russian, 1002, false, "1", "одна тысяча два"},
      {Russian, 2'002'002, false, "3", "два миллиона две тысячи две"},
      {Russian, 1500.5, true, "2", "одна тысяча пятьсот руб"},
      {Russian, 1500.5, true, "1", "одна тысяча пятьсот руб 50 коп"},
      {Russian, 13.07, true, "1", "тринадцать руб 07 коп"},
      {Russian, 11'000, false, "1", "одиннадцать тысяч"},
      {Russian, 110'000, false, "1", "сто десять тысяч"},
      {Russian, 20'000, false, "1", "двадцать тысяч"},
      {RussianHryvnia, 2000, true, "1", "две тысячи гривен 00 коп"},
      {RussianHryvnia, 121, true, "1", "сто двадцать одна гривна 00 коп"},
      {RussianHryvnia, 115, false, "1", "сто пятьнадцать гривен"},
      {RussianHryvnia, 310, false, "1", "триста десять гривен"},
      {UkrainianHryvnia, 112.05, true, "1", "сто дванадцять гривень 05 коп"},
      {UkrainianHryvnia, 0, false, "1", "нуль гривень"},
      {UkrainianHryvnia, 1'000'060, false, "1", "один міліон шiстьдесят гривень"},
      {Russian, 10.996, true, "1", "одиннадцать руб 00 коп"},
      // 0.995 is 99.5 cents to the last bit: the cents that round to 100 make a whole.
      {Russian, 0.995, true, "1", "один руб 00 коп"},
      {UkrainianHryvnia, 1.995, true, "3", "дві гривні 00 коп"},
      {Russian, 1'000'000, true, "1", "один миллион руб 00 коп"},
      {Russian, 5'250'000.40, true, "1", "пять миллионов двести пятьдесят тысяч руб 40 коп"},
      {Russian, 110'000'000, true, "1", "сто десять миллионов руб 00 коп"},
      {Russian, 999'999'999.99, true, "1",
       "девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять руб 99 коп"},
      {UkrainianCount, 3, false, "1", "три"},
      {UkrainianCount, 0, false, "1", "нуль"},
      {UkrainianCount, 17, true, "1", "сiмнадцять 00 коп"},
  };
  for (const Case& c : cases) {
    WriteParTotal(37, QString::fromLatin1(c.country));
    EXPECT_EQ(spell(c), QString::fromUtf8(c.expected)) << c.amount << " country " << c.country;
  }
  EXPECT_TRUE(messages().isEmpty());
}

// No word for a milliard, none for a debt, none for what is no number: the document
// prints its label alone, and nobody is asked anything.
TEST_F(AmountInWordsTest, WhatHasNoWordsGivesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double amount : {1'000'000'000.0, 999'999'999.996, 5e20, -0.01, -1000.0, nan,
                        std::numeric_limits<double>::infinity()}) {
    for (Spelling spelling : {Spelling::Russian, Spelling::RussianHryvnia, Spelling::UkrainianHryvnia,
                              Spelling::UkrainianCount})
      EXPECT_EQ(spell({spelling, amount, true, "1", ""}), QString()) << amount;
  }
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
