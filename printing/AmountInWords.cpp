#include "printing/AmountInWords.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>

#include "Variant.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"

namespace {

// The words by digit (hundreds, tens), by the value of a group's last two digits, 1 to
// 19 (the units, with the noun in the spellings that carry one), and the thousands and
// millions by the same value, their bare plural under 0.
constexpr const char* kHundredsRu[] = {
    "", "сто", "двести", "триста", "четыреста", "пятьсот", "шестьсот", "семьсот", "восемьсот",
    "девятьсот"};
constexpr const char* kHundredsUk[] = {
    "", "сто", "двісті", "триста", "чотириста", "п'ятсот", "шістсот", "сімсот", "вісімсот",
    "дев'ятсот"};
constexpr const char* kTensRu[] = {
    "", "", "двадцать", "тридцать", "сорок", "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят",
    "девяносто"};
constexpr const char* kTensUk[] = {
    "", "", "двадцять", "тридцять", "сорок", "п'ятдесят", "шістдесят", "сімдесят", "вісімдесят",
    "дев'яносто"};
constexpr const char* kUnitsRu[] = {
    "", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять", "десять",
    "одиннадцать", "двенадцать", "тринадцать", "четырнадцать", "пятнадцать", "шестнадцать",
    "семнадцать", "восемнадцать", "девятнадцать"};
constexpr const char* kUnitsRuHryvnia[] = {
    "", "одна гривна", "две гривны", "три гривны", "четыре гривны", "пять гривен", "шесть гривен",
    "семь гривен", "восемь гривен", "девять гривен", "десять гривен", "одиннадцать гривен",
    "двенадцать гривен", "тринадцать гривен", "четырнадцать гривен", "пятнадцать гривен",
    "шестнадцать гривен", "семнадцать гривен", "восемнадцать гривен", "девятнадцать гривен"};
constexpr const char* kUnitsUkHryvnia[] = {
    "", "одна гривня", "дві гривні", "три гривні", "чотири гривні", "п'ять гривень", "шість гривень",
    "сім гривень", "вісім гривень", "дев'ять гривень", "десять гривень", "одинадцять гривень",
    "дванадцять гривень", "тринадцять гривень", "чотирнадцять гривень", "п'ятнадцять гривень",
    "шістнадцять гривень", "сімнадцять гривень", "вісімнадцять гривень", "дев'ятнадцять гривень"};
constexpr const char* kUnitsUk[] = {
    "", "одна", "дві", "три", "чотири", "п'ять", "шість", "сім", "вісім", "дев'ять", "десять",
    "одинадцять", "дванадцять", "тринадцять", "чотирнадцять", "п'ятнадцять", "шістнадцять",
    "сімнадцять", "вісімнадцять", "дев'ятнадцять"};
constexpr const char* kThousandsRu[] = {
    "тысяч", "одна тысяча", "две тысячи", "три тысячи", "четыре тысячи", "пять тысяч", "шесть тысяч",
    "семь тысяч", "восемь тысяч", "девять тысяч", "десять тысяч", "одиннадцать тысяч",
    "двенадцать тысяч", "тринадцать тысяч", "четырнадцать тысяч", "пятнадцать тысяч",
    "шестнадцать тысяч", "семнадцать тысяч", "восемнадцать тысяч", "девятнадцать тысяч"};
constexpr const char* kThousandsUk[] = {
    "тисяч", "одна тисяча", "дві тисячі", "три тисячі", "чотири тисячі", "п'ять тисяч", "шість тисяч",
    "сім тисяч", "вісім тисяч", "дев'ять тисяч", "десять тисяч", "одинадцять тисяч",
    "дванадцять тисяч", "тринадцять тисяч", "чотирнадцять тисяч", "п'ятнадцять тисяч",
    "шістнадцять тисяч", "сімнадцять тисяч", "вісімнадцять тисяч", "дев'ятнадцять тисяч"};
constexpr const char* kMillionsRu[] = {
    "миллионов", "один миллион", "два миллиона", "три миллиона", "четыре миллиона", "пять миллионов",
    "шесть миллионов", "семь миллионов", "восемь миллионов", "девять миллионов", "десять миллионов",
    "одиннадцать миллионов", "двенадцать миллионов", "тринадцать миллионов", "четырнадцать миллионов",
    "пятнадцать миллионов", "шестнадцать миллионов", "семнадцать миллионов",
    "восемнадцать миллионов", "девятнадцать миллионов"};
constexpr const char* kMillionsUk[] = {
    "мільйонів", "один мільйон", "два мільйони", "три мільйони", "чотири мільйони", "п'ять мільйонів",
    "шість мільйонів", "сім мільйонів", "вісім мільйонів", "дев'ять мільйонів", "десять мільйонів",
    "одинадцять мільйонів", "дванадцять мільйонів", "тринадцять мільйонів", "чотирнадцять мільйонів",
    "п'ятнадцять мільйонів", "шістнадцять мільйонів", "сімнадцять мільйонів", "вісімнадцять мільйонів",
    "дев'ятнадцять мільйонів"};

// Ukrainian documents printed in Russian count the hryvnia, which is feminine.
constexpr auto kUnitsRuFeminine = [] {
  std::array<const char*, std::size(kUnitsRu)> units{};
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = kUnitsRu[i];
  units[1] = "одна";
  units[2] = "две";
  return units;
}();

// One spelling of the numbers.
struct Spelling {
  const char* const* hundreds;
  const char* const* tens;
  const char* const* units;
  const char* const* thousands;
  const char* const* millions;
  const char* zero;
  // Follows a whole part whose last word holds no noun ("двадцать гривен"); "" for none.
  const char* bareNoun;
};

constexpr Spelling kRussian{kHundredsRu, kTensRu, kUnitsRu, kThousandsRu, kMillionsRu, "ноль", ""};
constexpr Spelling kRussianFeminine{
    kHundredsRu, kTensRu, kUnitsRuFeminine.data(), kThousandsRu, kMillionsRu, "ноль", ""};
constexpr Spelling kRussianHryvnia{
    kHundredsRu, kTensRu, kUnitsRuHryvnia, kThousandsRu, kMillionsRu, "ноль гривен", "гривен"};
constexpr Spelling kUkrainianHryvnia{
    kHundredsUk, kTensUk, kUnitsUkHryvnia, kThousandsUk, kMillionsUk, "нуль гривень", "гривень"};
constexpr Spelling kUkrainian{kHundredsUk, kTensUk, kUnitsUk, kThousandsUk, kMillionsUk, "нуль", ""};

constexpr std::int64_t kNoWordsFrom = 1'000'000'000;

// The amount's whole part and cents; false for an amount that has no words.
bool split(double amount, std::int64_t& whole, int& cents) {
  if (!(amount >= 0) || amount >= static_cast<double>(kNoWordsFrom)) return false;
  const double down = std::floor(amount);
  whole = static_cast<std::int64_t>(down);
  cents = static_cast<int>(rounding::halfEven((amount - down) * 100, 0));
  // 0.995 is 99.5 cents as a Double, a tie that goes to 100: a whole more, no cents.
  if (cents >= 100) {
    ++whole;
    cents = 0;
  }
  return whole < kNoWordsFrom;
}

// A group of three digits (1 to 999) in words: `last` holds the words of its last one or
// two digits, `plural` follows a group that ends in zero (none in the units group).
void sayGroup(int group, const Spelling& s, const char* const* last, const char* plural, QStringList& words) {
  if (group / 100 != 0) words << QString::fromUtf8(s.hundreds[group / 100]);
  const int k = group % 100;
  if (k >= 10 && k <= 19) {
    words << QString::fromUtf8(last[k]);
    return;
  }
  if (k / 10 >= 2) words << QString::fromUtf8(s.tens[k / 10]);
  if (k % 10 != 0)
    words << QString::fromUtf8(last[k % 10]);
  else if (plural)
    words << QString::fromUtf8(plural);
}

QString numberWords(std::int64_t whole, const Spelling& s) {
  if (whole == 0) return QString::fromUtf8(s.zero);
  QStringList words;
  const int millions = static_cast<int>(whole / 1'000'000);
  const int thousands = static_cast<int>(whole / 1000 % 1000);
  const int units = static_cast<int>(whole % 1000);
  if (millions != 0) sayGroup(millions, s, s.millions, s.millions[0], words);
  if (thousands != 0) sayGroup(thousands, s, s.thousands, s.thousands[0], words);
  if (units != 0) sayGroup(units, s, s.units, nullptr, words);
  // A teen word or a units word already holds the noun; a round ten or hundred does not.
  if (*s.bareNoun && whole % 10 == 0 && whole % 100 != 10) words << QString::fromUtf8(s.bareNoun);
  return words.join(u' ');
}

// The number words, the currency word when there is one, then the cents as two digits
// and the cents word when they are printed.
QString assemble(const QString& number, const QString& currency, int cents, const QString& centsWord, bool withCents) {
  QStringList parts{number};
  if (!currency.isEmpty()) parts << currency;
  if (withCents) parts << QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0')) << centsWord;
  return parts.join(u' ');
}

QString withoutCurrencyWord(double amount, const QString& centsWord, const Spelling& s) {
  std::int64_t whole = 0;
  int cents = 0;
  if (!split(amount, whole, cents)) return QString();
  return assemble(numberWords(whole, s), QString(), cents, centsWord, !centsWord.isEmpty());
}

}  // namespace

QString ЧислоПрописью(double amount, const QString& currencyWord, const QString& centsWord) {
  std::int64_t whole = 0;
  int cents = 0;
  if (!split(amount, whole, cents)) return QString();
  const double country = vb::val(ReadParTotal(37, vb::Variant(1)));
  const QString number = numberWords(whole, country == 3 ? kRussianFeminine : kRussian);
  if (centsWord.isEmpty()) return number;
  return assemble(number, currencyWord, cents, centsWord, country != 2);
}

QString ЧислоПрописьюУкр(double amount, const QString& centsWord) {
  return withoutCurrencyWord(amount, centsWord, kRussianHryvnia);
}

QString ЧислоПрописьюУкрУкр(double amount, const QString& centsWord) {
  return withoutCurrencyWord(amount, centsWord, kUkrainianHryvnia);
}

QString ЧислоПрописьюУ(double amount, const QString&, const QString& centsWord) {
  return withoutCurrencyWord(amount, centsWord, kUkrainian);
}

QString CurrencyWord(const QString& currencyName) {
  return currencyName.trimmed().isEmpty() ? QStringLiteral("руб") : currencyName;
}
