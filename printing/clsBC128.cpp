/*
 * Encodes a text as a string of element widths, one digit for each bar or gap, and draws that
 * string from left to right. The three encoders each call begin, which refuses an undrawable text
 * and picks the start symbol, then append symbols through SymbolPattern and switchTo, and close
 * with end, which adds the check and stop symbols. These steps share start_, set_ and values_: a
 * symbol appended in between must also join values_, or the check symbol no longer matches. Both
 * drawings take their pattern from BarCodeOpt.
 */
#include "printing/clsBC128.h"

#include <limits>
#include <optional>

#include "VbError.h"
#include "cartridges/mdBarCode.h"
#include "foundation/ErrorBox.h"

namespace {

std::function<QString()>& signatureSource() {
  static std::function<QString()> source;
  return source;
}

// Only the ASCII digits count: QChar::isDigit would also accept digits of other scripts, which
// have no pair in set C.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Code set B holds the blank and the printable characters up to "~"; every text these
// drawings take must keep to it (digit pairs only change how it is packed).
void refuseWhatCannotBeDrawn(const QString& text) {
  if (const std::optional<QChar> lacking = CharacterNotInCode128(text)) {
    const QChar c = *lacking;
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Символ «%1» (код %2) не может быть в штрих-коде Code 128: допустимы латинские "
                                   "буквы, цифры, пробел и знаки")
                        .arg(c.unicode() < 32 ? QString() : QString(c))
                        .arg(c.unicode()));
  }
}

// 32767 passes and 32768 raises the overflow; a bare cast would wrap it to -32768.
std::int16_t asShort(std::int32_t v) {
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
    vb::raise(vb::err::Overflow);
  return static_cast<std::int16_t>(v);
}

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

void setBarCodeSignatureSource(std::function<QString()> signature) { signatureSource() = std::move(signature); }

clsBC128::clsBC128() { InitCode128(); }

void clsBC128::setWidth(std::int32_t w) { width_ = asShort(w); }

void clsBC128::setHigth(std::int32_t h) { higth_ = asShort(h); }

// The table key is the decimal codes of the characters run together: the pair "12" is looked up as
// "4950", "A" as "65". When there is no such symbol the error leaves before values_ is touched.
QString clsBC128::SymbolPattern(QChar set, const QString& text) {
  const Code128Set& table = set == u'C' ? Code128SetC : Code128SetB;
  QString key;
  for (const QChar c : text) key += QString::number(c.unicode());
  const int value = table.valueOf(key);
  if (value < 0) throw vb::Error(vb::err::InvalidProcedureCall, QStringLiteral("Нет символа Code 128 для «%1»").arg(text));
  values_.push_back(value);
  return table.patternOf(value);
}

// The start value counts once, each later symbol times its position from 1. For "12" in set C that
// is 105 + 1 * 12 = 117, and 117 mod 103 gives symbol 14.
QString clsBC128::CheckSymbolPattern() const {
  long long sum = start_;
  for (std::size_t i = 0; i < values_.size(); ++i) sum += static_cast<long long>(i + 1) * values_[i];
  return Code128Patterns.at(static_cast<std::size_t>(sum % 103));
}

// A switch counts in the check sum like any data symbol, so its value joins the list and takes up
// a position.
QString clsBC128::switchTo(QChar set) {
  const int value = set == u'C' ? cartridges::code128::CodeC : cartridges::code128::CodeB;
  set_ = set;
  values_.push_back(value);
  return Code128Patterns.at(value);
}

// Clears what the last text left, so an object can be used again. The start chosen here spares the
// encoders a switch at position 0; BarCodeShortest chooses again by its own rule.
void clsBC128::begin(const QString& Inputs) {
  values_.clear();
  refuseWhatCannotBeDrawn(Inputs);
  const bool pairFirst = Inputs.size() > 1 && isDigit(Inputs[0]) && isDigit(Inputs[1]);
  start_ = pairFirst ? cartridges::code128::StartC : cartridges::code128::StartB;
  set_ = pairFirst ? u'C' : u'B';
}

QString clsBC128::end() {
  // The value list of a symbol holds 128 entries; a longer text would lose its tail.
  if (values_.size() > static_cast<std::size_t>(kCode128MaxSymbols))
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Текст слишком длинный для штрих-кода Code 128: нужно %1 символов, допустимо %2")
                        .arg(values_.size())
                        .arg(kCode128MaxSymbols));
  return CheckSymbolPattern() + Code128Patterns.at(cartridges::code128::Stop);
}

// Looks for a pair from whatever position it has reached, odd or even: "A123" gives start B, A,
// switch to C, 12, switch to B, 3.
QString clsBC128::BarCodeOpt(const QString& Inputs) {
  begin(Inputs);
  if (Inputs.isEmpty()) return QString();
  QString pattern = Code128Patterns.at(static_cast<std::size_t>(start_));
  const qsizetype n = Inputs.size();
  for (qsizetype p = 0; p < n;) {
    if (p + 1 < n && isDigit(Inputs[p]) && isDigit(Inputs[p + 1])) {
      if (p > 0 && set_ == u'B') pattern += switchTo(u'C');
      pattern += SymbolPattern(u'C', Inputs.mid(p, 2));
      p += 2;
    } else {
      if (p > 0 && set_ == u'C') pattern += switchTo(u'B');
      pattern += SymbolPattern(u'B', Inputs.mid(p, 1));
      p += 1;
    }
  }
  return pattern + end();
}

// An opening run of four digits or more starts in set C, and an odd one leaves its last digit to
// set B. A later odd run spends its first digit in set B: in "A12345", A and 1 go in B, then 23
// and 45 in C.
QString clsBC128::BarCodeShortest(const QString& Inputs) {
  begin(Inputs);
  if (Inputs.isEmpty()) return QString();
  const qsizetype n = Inputs.size();
  const auto digitsFrom = [&](qsizetype p) {
    qsizetype e = p;
    while (e < n && isDigit(Inputs[e])) ++e;
    return e - p;
  };
  const qsizetype opening = digitsFrom(0);
  const bool pairFirst = opening >= 4 || (opening == 2 && n == 2);
  start_ = pairFirst ? cartridges::code128::StartC : cartridges::code128::StartB;
  set_ = pairFirst ? u'C' : u'B';
  QString pattern = Code128Patterns.at(static_cast<std::size_t>(start_));
  for (qsizetype p = 0; p < n;) {
    const qsizetype digits = digitsFrom(p);
    if (set_ == u'C') {
      if (digits >= 2) {
        pattern += SymbolPattern(u'C', Inputs.mid(p, 2));
        p += 2;
        continue;
      }
      pattern += switchTo(u'B');
    }
    if (digits >= 4 && digits % 2 == 0) {
      // No character is used up here; the next pass finds set C with at least four digits ahead
      // and takes a pair, so the loop still moves on.
      pattern += switchTo(u'C');
      continue;
    }
    pattern += SymbolPattern(u'B', Inputs.mid(p, 1));
    ++p;
  }
  return pattern + end();
}

// The step is fixed at two characters, so a digit pair that straddles two steps is not packed:
// "A123" gives A and 1 in set B, then 23 in set C.
QString clsBC128::BarCode(const QString& Inputs) {
  begin(Inputs);
  if (Inputs.isEmpty()) return QString();
  QString pattern = Code128Patterns.at(static_cast<std::size_t>(start_));
  const qsizetype n = Inputs.size();
  for (qsizetype p = 0; p < n; p += 2) {
    if (p + 1 < n && isDigit(Inputs[p]) && isDigit(Inputs[p + 1])) {
      if (p > 0 && set_ == u'B') pattern += switchTo(u'C');
      pattern += SymbolPattern(u'C', Inputs.mid(p, 2));
    } else {
      // A lone last character after a digit pair needs set B as much as a pair does:
      // read in set C it would be no symbol at all.
      if (set_ == u'C') pattern += switchTo(u'B');
      pattern += SymbolPattern(u'B', Inputs.mid(p, 1));
      if (p + 1 < n) pattern += SymbolPattern(u'B', Inputs.mid(p + 1, 1));
    }
  }
  return pattern + end();
}

std::int32_t clsBC128::PrintBarCode(vb::DrawingSurface& prn, std::int32_t START_L, std::int32_t START_T,
                                    const QString& Inputs, const QString& FontName, std::int16_t FontSize, bool blSign,
                                    bool blPrinter) {
  return orErrorBox(
      [&]() -> std::int32_t {
        // The whole pattern first: a text that is refused leaves the page untouched.
        const QString pattern = BarCodeOpt(Inputs);
        if (!blPrinter) prn.setScaleMode(vb::vbTwips);
        std::int32_t x = START_L;
        if (pattern.isEmpty()) return x;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
          const std::int32_t w = pattern[i].digitValue() * width_;
          // Even positions are bars throughout, because every symbol before the stop has six
          // elements. "12" takes three symbols of 11 modules and a stop of 13, 46 in all: 690
          // units at the default width.
          prn.LineBoxFilled(x, START_T - higth_, x + w, START_T, i % 2 == 0 ? kBlack : kWhite);
          x += w;
        }
        prn.setFontName(FontName);
        prn.setFontSize(7);
        prn.setFontBold(false);
        prn.setCurrentX(START_L);
        prn.setCurrentY(START_T);
        prn.Print(Inputs);
        const QString signature = signatureSource() ? signatureSource()() : QString();
        if (blSign && signature.size() > 3) {
          prn.setFontName(FontName);
          prn.setFontSize(FontSize);
          prn.setFontBold(false);
          prn.setCurrentX(START_L);
          // A point is 20 twips: at FontSize 8 the signature starts 160 below the foot of the
          // bars.
          prn.setCurrentY(START_T + FontSize * 20);
          prn.Print(signature);
        }
        return x;
      },
      [] { return QStringLiteral("PrintBarCode"); }, std::int32_t{0});
}

// The boxes take a width and a height where PrintBarCode passes opposite corners. An empty text
// loads nothing and returns START_L.
std::int32_t clsBC128::PrintBarCodeInShapes(vb::ShapeArrayTarget& prn, std::int32_t START_L, std::int32_t START_T,
                                            const QString& Inputs) {
  return orErrorBox(
      [&]() -> std::int32_t {
        const QString pattern = BarCodeOpt(Inputs);
        std::int32_t x = START_L;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
          const std::int32_t w = pattern[i].digitValue() * width_;
          const bool bar = i % 2 == 0;
          prn.LoadFilledBox(x, START_T, w, higth_, bar ? kBlack : kWhite, bar ? kBlack : kWhite);
          x += w;
        }
        return x;
      },
      [] { return QStringLiteral("PrintBarCodeInShapes"); }, std::int32_t{0});
}
