// Amounts and counts in words in the four spellings, with the country of the documents'
// layout changing between the cases (it is read on every call).
#include <gtest/gtest.h>

#include <QRegularExpression>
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
      {RussianHryvnia, 115, false, "1", "сто пятнадцать гривен"},
      {RussianHryvnia, 310, false, "1", "триста десять гривен"},
      {UkrainianHryvnia, 112.05, true, "1", "сто дванадцять гривень 05 коп"},
      {UkrainianHryvnia, 0, false, "1", "нуль гривень"},
      {UkrainianHryvnia, 1'000'060, false, "1", "один мільйон шістдесят гривень"},
      {Russian, 10.996, true, "1", "одиннадцать руб 00 коп"},
      // 0.995 is 99.5 cents to the last bit: the cents that round to 100 make a whole.
      {Russian, 0.995, true, "1", "один руб 00 коп"},
      {UkrainianHryvnia, 1.995, true, "3", "дві гривні 00 коп"},
      {Russian, 1'000'000, true, "1", "один миллион руб 00 коп"},
      {Russian, 5'250'000.40, true, "1", "пять миллионов двести пятьдесят тысяч руб 40 коп"},
      {Russian, 110'000'000, true, "1", "сто десять миллионов руб 00 коп"},
      {Russian, 999'999'999.99, true, "1",
       "девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять руб 99 коп"},
      // The milliards, as far as the greatest sum the program holds.
      {Russian, 1'000'000'000, true, "1", "один миллиард руб 00 коп"},
      {Russian, 1'234'567'989.62, true, "1",
       "один миллиард двести тридцать четыре миллиона пятьсот шестьдесят семь тысяч девятьсот восемьдесят девять руб "
       "62 коп"},
      {Russian, 1'234'567'989.62, true, "2",
       "один миллиард двести тридцать четыре миллиона пятьсот шестьдесят семь тысяч девятьсот восемьдесят девять руб"},
      {Russian, 2'000'000'002, false, "3", "два миллиарда две"},
      {Russian, 999'999'999'999.99, true, "1",
       "девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
       "девятьсот девяносто девять руб 99 коп"},
      {RussianHryvnia, 5'000'000'000, false, "1", "пять миллиардов гривен"},
      {UkrainianHryvnia, 21'000'000'001, true, "1", "двадцять один мільярд одна гривня 00 коп"},
      {UkrainianCount, 3'000'000'000, false, "1", "три мільярди"},
      {UkrainianCount, 3, false, "1", "три"},
      {UkrainianCount, 0, false, "1", "нуль"},
      {UkrainianCount, 17, true, "1", "сімнадцять 00 коп"},
  };
  for (const Case& c : cases) {
    WriteParTotal(37, QString::fromLatin1(c.country));
    EXPECT_EQ(spell(c), QString::fromUtf8(c.expected)) << c.amount << " country " << c.country;
  }
  EXPECT_TRUE(messages().isEmpty());
}

// Every word of every list, each spelling: the teens, the tens and hundreds in all three
// groups, the thousands and millions in their three forms, the genders and the hryvnia's
// forms, read against the words as a Russian and a Ukrainian accountant write them.
TEST_F(AmountInWordsTest, EveryWordOfTheListsIsSpeltRight) {
  using enum Spelling;
  const Case cases[] = {
      {Russian, 11'012'013, false, "1", "одиннадцать миллионов двенадцать тысяч тринадцать"},
      {Russian, 14'015'016, false, "1", "четырнадцать миллионов пятнадцать тысяч шестнадцать"},
      {Russian, 17'018'019, false, "1", "семнадцать миллионов восемнадцать тысяч девятнадцать"},
      {Russian, 10'010'010, false, "1", "десять миллионов десять тысяч десять"},
      {Russian, 123'456'789, false, "1",
       "сто двадцать три миллиона четыреста пятьдесят шесть тысяч семьсот восемьдесят девять"},
      {Russian, 234'567'890, false, "1",
       "двести тридцать четыре миллиона пятьсот шестьдесят семь тысяч восемьсот девяносто"},
      {Russian, 987'654'321, false, "1",
       "девятьсот восемьдесят семь миллионов шестьсот пятьдесят четыре тысячи триста двадцать один"},
      {Russian, 2'001'002, false, "1", "два миллиона одна тысяча два"},
      {Russian, 5'005'005, false, "1", "пять миллионов пять тысяч пять"},
      {Russian, 30'040'000, false, "1", "тридцать миллионов сорок тысяч"},
      {Russian, 115.16, true, "1", "сто пятнадцать руб 16 коп"},
      {Russian, 3'018, false, "3", "три тысячи восемнадцать"},
      {Russian, 42, false, "3", "сорок две"},
      {RussianHryvnia, 15, false, "1", "пятнадцать гривен"},
      {RussianHryvnia, 16'017'018, false, "1", "шестнадцать миллионов семнадцать тысяч восемнадцать гривен"},
      {RussianHryvnia, 19'019, true, "1", "девятнадцать тысяч девятнадцать гривен 00 коп"},
      {RussianHryvnia, 22, false, "1", "двадцать две гривны"},
      {RussianHryvnia, 90, false, "1", "девяносто гривен"},
      {UkrainianHryvnia, 11'012'013, false, "1", "одинадцять мільйонів дванадцять тисяч тринадцять гривень"},
      {UkrainianHryvnia, 14'015'016, false, "1", "чотирнадцять мільйонів п'ятнадцять тисяч шістнадцять гривень"},
      {UkrainianHryvnia, 17'018'019, false, "1", "сімнадцять мільйонів вісімнадцять тисяч дев'ятнадцять гривень"},
      {UkrainianHryvnia, 123'456'789, false, "1",
       "сто двадцять три мільйони чотириста п'ятдесят шість тисяч сімсот вісімдесят дев'ять гривень"},
      {UkrainianHryvnia, 234'567'890, false, "1",
       "двісті тридцять чотири мільйони п'ятсот шістдесят сім тисяч вісімсот дев'яносто гривень"},
      {UkrainianHryvnia, 987'654'321, false, "1",
       "дев'ятсот вісімдесят сім мільйонів шістсот п'ятдесят чотири тисячі триста двадцять одна гривня"},
      {UkrainianHryvnia, 1'001'002, true, "3", "один мільйон одна тисяча дві гривні 00 коп"},
      {UkrainianHryvnia, 5'005'005, false, "1", "п'ять мільйонів п'ять тисяч п'ять гривень"},
      {UkrainianHryvnia, 30'020'000, false, "1", "тридцять мільйонів двадцять тисяч гривень"},
      {UkrainianHryvnia, 10'010'010, false, "1", "десять мільйонів десять тисяч десять гривень"},
      {UkrainianCount, 21, false, "1", "двадцять одна"},
      {UkrainianCount, 32, false, "1", "тридцять дві"},
      {UkrainianCount, 68, false, "1", "шістдесят вісім"},
      {UkrainianCount, 79, false, "1", "сімдесят дев'ять"},
      {UkrainianCount, 86, false, "1", "вісімдесят шість"},
      {UkrainianCount, 2'000, false, "1", "дві тисячі"},
  };
  for (const Case& c : cases) {
    WriteParTotal(37, QString::fromLatin1(c.country));
    EXPECT_EQ(spell(c), QString::fromUtf8(c.expected)) << c.amount << " country " << c.country;
  }
  // No word anywhere mixes in a Latin letter (a Latin "i" looks like the Ukrainian "і"
  // on paper, but a search or a copy into another program tells them apart).
  WriteParTotal(37, QStringLiteral("1"));
  for (Spelling spelling : {Russian, RussianHryvnia, UkrainianHryvnia, UkrainianCount})
    for (int n = 1; n < 1000; ++n)
      for (double amount : {double(n), n * 1000.0, n * 1'000'000.0, n * 1'000'000'000.0}) {
        const QString words = spell({spelling, amount, false, "1", ""});
        EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << words.toStdString();
      }
}

// Every sum the postings can store, up to the greatest, has its words in every spelling
// and every country's layout, ending in its kopecks where the layout prints them.
TEST_F(AmountInWordsTest, EverySumUpToTheGreatestHasItsWordsInEverySpelling) {
  for (const char* country : {"1", "2", "3"})
    for (Spelling spelling : {Spelling::Russian, Spelling::RussianHryvnia, Spelling::UkrainianHryvnia, Spelling::UkrainianCount})
      for (const auto& [amount, kopecks] : {std::pair{999'999'999'999.99, "99 коп"}, std::pair{999'999'999'999.0, "00 коп"},
                                            std::pair{100'000'000'000.01, "01 коп"}, std::pair{1'000'000'000.5, "50 коп"}}) {
        WriteParTotal(37, QString::fromLatin1(country));
        const QString words = spell({spelling, amount, true, country, ""});
        // The Belarusian layout prints no kopecks in Russian words.
        const bool cents = !(spelling == Spelling::Russian && QLatin1String(country) == QLatin1String("2"));
        EXPECT_FALSE(words.isEmpty()) << amount << " country " << country;
        if (cents) {
          EXPECT_TRUE(words.endsWith(QString::fromUtf8(kopecks))) << words.toStdString() << " country " << country;
        }
      }
  EXPECT_TRUE(messages().isEmpty());
}

// No words past every sum the program holds, none for a debt, none for what is no
// number: the document prints its label alone, and nobody is asked anything.
TEST_F(AmountInWordsTest, WhatHasNoWordsGivesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double amount : {1'000'000'000'000.0, 999'999'999'999.996, 5e20, -0.01, -1000.0, nan,
                        std::numeric_limits<double>::infinity()}) {
    for (Spelling spelling : {Spelling::Russian, Spelling::RussianHryvnia, Spelling::UkrainianHryvnia,
                              Spelling::UkrainianCount})
      EXPECT_EQ(spell({spelling, amount, true, "1", ""}), QString()) << amount;
  }
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
