/*
 * Turns text into strings that draw a barcode when set in the barcode font. Code 39, Codabar and 2
 * of 5 look up element widths in fixed tables, Code 128 takes them from the shared
 * Code128Patterns, and PatternToFontText maps each result to font characters. The lookup functions
 * answer an unknown character or value with an empty pattern, which adds nothing to the output, so
 * the encoders need no error branch for it. Only Code 128 computes symbol values first, because
 * its code sets and check symbol depend on the whole sequence.
 */
#include "cartridges/BarCodeFont.h"

#include <QHash>
#include <vector>

#include "VbError.h"
#include "cartridges/mdBarCode.h"

namespace {

// Code 39 (ISO/IEC 16388): per character the nine elements, bar first, 1 for a wide one.
const QHash<QChar, const char*>& code39Table() {
  static const QHash<QChar, const char*> table = {
      {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"}, {u'4', "000110001"},
      {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"}, {u'8', "100100100"}, {u'9', "001100100"},
      {u'A', "100001001"}, {u'B', "001001001"}, {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"},
      {u'F', "001011000"}, {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
      {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"}, {u'O', "100010010"},
      {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"}, {u'S', "001000110"}, {u'T', "000010110"},
      {u'U', "110000001"}, {u'V', "011000001"}, {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"},
      {u'Z', "011010000"}, {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'*', "010010100"},
      {u'$', "010101000"}, {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"}};
  return table;
}

// Codabar: per character the seven elements, bar first, 1 for a wide one. The start and
// stop symbols A to D are also written t, n, * and e.
const QHash<QChar, const char*>& codabarTable() {
  static const QHash<QChar, const char*> table = {
      {u'0', "0000011"}, {u'1', "0000110"}, {u'2', "0001001"}, {u'3', "1100000"}, {u'4', "0010010"},
      {u'5', "1000010"}, {u'6', "0100001"}, {u'7', "0100100"}, {u'8', "0110000"}, {u'9', "1001000"},
      {u'-', "0001100"}, {u'$', "0011000"}, {u':', "1000101"}, {u'/', "1010001"}, {u'.', "1010100"},
      {u'+', "0010101"}, {u'a', "0011010"}, {u'b', "0101001"}, {u'c', "0001011"}, {u'd', "0001110"},
      {u't', "0011010"}, {u'n', "0101001"}, {u'*', "0001011"}, {u'e', "0001110"}};
  return table;
}

// Narrow elements are one module wide, wide ones three; a narrow gap follows.
QString widthsWithGap(const char* wide) {
  // The closing gap also makes the count even, nine plus one or seven plus one, as
  // PatternToFontText reads bar and space in pairs and would drop a lone last bar. Code 39 "*"
  // becomes 1311313111 and then the text "80220".
  QString out;
  for (const char* p = wide; *p; ++p) out += *p == '1' ? u'3' : u'1';
  return out + u'1';
}

// ASCII digits only: QChar::isDigit also accepts other scripts' digits, which would break the
// subtractions of u'0' and the table index built on them.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Counts the start and set-switch symbols as well as the characters, but not the check and stop
// symbols.
constexpr int kMaxCode128Values = 1024;

}  // namespace

QString PatternCode128(int value) {
  InitCode128();
  // The range is checked before the cast, as a negative value would turn into a huge index.
  if (value < 0 || value >= cartridges::code128::SymbolCount) return QString();
  return Code128Patterns.at(static_cast<std::size_t>(value));
}

QString PatternCode39(QChar c) {
  // Capital letters only: "a" is not in the table and gives an empty pattern.
  const char* wide = code39Table().value(c, nullptr);
  return wide ? widthsWithGap(wide) : QString();
}

QString PatternCodabar(QChar c) {
  // Here the letters are lower case only, so "A" gives an empty pattern.
  const char* wide = codabarTable().value(c, nullptr);
  return wide ? widthsWithGap(wide) : QString();
}

QString Pattern2of5Digit(QChar digit) {
  static const char* const patterns[] = {"11331", "31113", "13113", "33111", "11313",
                                         "31311", "13311", "11133", "31131", "13131"};
  return isDigit(digit) ? QString::fromLatin1(patterns[digit.unicode() - u'0']) : QString();
}

QString Pattern2of5Pair(const QString& twoDigits) {
  if (twoDigits.size() != 2) return QString();
  const QString bars = Pattern2of5Digit(twoDigits[0]);
  const QString spaces = Pattern2of5Digit(twoDigits[1]);
  if (bars.isEmpty() || spaces.isEmpty()) return QString();
  QString out;
  // For "12" the bars 31113 and the spaces 13113 interleave to 3113111133, in font text "2800:".
  for (int i = 0; i < 5; ++i) out += QString(bars[i]) + spaces[i];
  return out;
}

QString PatternToFontText(const QString& pattern) {
  // Start and stop symbols are compared whole before any pairing. The stop symbol of Code 128 has
  // seven elements, so the pair loop would lose its last bar.
  if (pattern == PatternCode128(cartridges::code128::StartA)) return QStringLiteral("A");
  if (pattern == PatternCode128(cartridges::code128::StartB)) return QStringLiteral("B");
  if (pattern == PatternCode128(cartridges::code128::StartC)) return QStringLiteral("C");
  if (pattern == PatternCode128(cartridges::code128::Stop)) return QStringLiteral("@");
  QString out;
  for (qsizetype i = 0; i + 1 < pattern.size(); i += 2) {
    const int b = pattern[i].digitValue();
    const int s = pattern[i + 1].digitValue();
    // The limits keep the character between "0" (1 and 1) and "?" (4 and 4, 48 + 3 + 12 = 63). A
    // non-digit has digitValue -1 and is dropped with its partner.
    if (b >= 1 && b <= 4 && s >= 1 && s <= 4) out += QChar(48 + (b - 1) + 4 * (s - 1));
  }
  return out;
}

// Walks the text once, keeping the current code set in a variable that stays null until the start
// symbol is added. "123" gives start C, 12, code B, 19: the pair goes as one value, and the odd
// last digit needs another set.
QString EncodeCode128Font(const QString& text) {
  std::vector<int> values;
  QChar set;
  auto add = [&](int v) {
    if (values.size() >= static_cast<std::size_t>(kMaxCode128Values))
      throw vb::Error(vb::err::InvalidProcedureCall,
                      QStringLiteral("Текст слишком длинный для штрих-кода Code 128: допустимо %1 символов")
                          .arg(kMaxCode128Values));
    values.push_back(v);
  };
  for (qsizetype p = 0; p < text.size();) {
    const ushort code = text[p].unicode();
    if (code > 127) {
      ++p;
      continue;
    }
    // Any two adjacent digits go into set C as one value, even if a switch symbol is needed for
    // that single pair.
    if (p + 1 < text.size() && isDigit(text[p]) && isDigit(text[p + 1])) {
      if (values.empty()) {
        add(cartridges::code128::StartC);
        set = u'C';
      } else if (set != u'C') {
        add(cartridges::code128::CodeC);
        set = u'C';
      }
      add((code - u'0') * 10 + (text[p + 1].unicode() - u'0'));
      p += 2;
      continue;
    }
    const bool ctrl = code < 32;
    if (values.empty()) {
      add(ctrl ? cartridges::code128::StartA : cartridges::code128::StartB);
      set = ctrl ? u'A' : u'B';
    }
    if (ctrl && set != u'A') {
      add(cartridges::code128::CodeA);
      // Codes 32 to 63 have the same value in sets A and B, so set A is left only for a code above
      // 63. Set C holds digit pairs alone, so any single character has to leave it.
      set = u'A';
    } else if ((code > 63 && set != u'B' && !ctrl) || set == u'C') {
      add(cartridges::code128::CodeB);
      set = u'B';
    }
    // In set A the control characters follow the printable ones: a tab (9) is 73, while "A" (65)
    // is 33 in set B.
    add(ctrl ? code + 64 : code - 32);
    ++p;
  }
  // Must come before values[0] is read: a text of skipped characters only leaves the vector empty.
  if (values.empty()) return QString();
  int check = values[0];
  // The start symbol counts once and each later value by its position. For "123": 105 + 1·12 +
  // 2·100 + 3·19 = 374, and 374 mod 103 = 65.
  for (std::size_t i = 1; i < values.size(); ++i) check = (check + static_cast<int>(i) * values[i]) % 103;
  // Check and stop bypass add, so a text that uses up the limit exactly still gets both.
  values.push_back(check);
  values.push_back(cartridges::code128::Stop);
  QString out;
  for (const int v : values) out += PatternToFontText(PatternCode128(v));
  return out;
}

QString EncodeCode39Font(const QString& text) {
  QString out = PatternToFontText(PatternCode39(u'*'));
  for (const QChar c : text) out += PatternToFontText(PatternCode39(c));
  return out + PatternToFontText(PatternCode39(u'*'));
}

QString EncodeCodabarFont(const QString& text) {
  // "d" and "e" share one table pattern, so the start and stop symbols look the same.
  QString out = PatternToFontText(PatternCodabar(u'd'));
  for (const QChar c : text) out += PatternToFontText(PatternCodabar(c));
  return out + PatternToFontText(PatternCodabar(u'e'));
}

QString Encode2of5Font(const QString& text, bool withCheck) {
  QString digits;
  for (const QChar c : text)
    if (isDigit(c)) digits += c;
  // With the check digit still to come the count must be odd, without it even.
  if ((digits.size() % 2 == 0) == withCheck) digits.prepend(u'0');
  if (withCheck) {
    int sum = 0;
    // The padding has made the count odd, so the last digit also has weight 3. "1234" becomes
    // "01234" with sum 22 and check digit 8; the outer % 10 turns a 10 into 0.
    for (qsizetype i = 0; i < digits.size(); ++i) sum += (digits[i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    digits += QChar(u'0' + (10 - sum % 10) % 10);
  }
  QString out = PatternToFontText(QStringLiteral("1111"));
  for (qsizetype i = 0; i + 1 < digits.size(); i += 2) out += PatternToFontText(Pattern2of5Pair(digits.mid(i, 2)));
  // The fourth element is a narrow space that completes the last pair, without which the final bar
  // would be lost.
  return out + PatternToFontText(QStringLiteral("3111"));
}
