/*
 * Builds the Code 128 tables by appending symbols in value order, so that a symbol's value is its
 * position in the set and also picks its bar pattern. Data symbols get a lookup key as well,
 * control symbols do not. The sets share one built flag, raised at the end of set C's turn, which
 * is why C has to follow A and B; the pattern list is then copied from set A. Two text helpers
 * stand apart from the tables.
 */
#include "cartridges/mdBarCode.h"

#include <array>

Code128Set Code128SetA;
Code128Set Code128SetB;
Code128Set Code128SetC;
std::vector<QString> Code128Patterns;
bool Code128Built = false;

namespace {

// The bar patterns of values 0 to 106, the same in every code set.
constexpr std::array<const char*, cartridges::code128::SymbolCount> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  //   0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  //  10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  //  20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  //  30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  //  40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  //  50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  //  60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  //  70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  //  80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  //  90
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};                              // 100

// The names of control characters NUL to US (set A, values 64 to 95).
constexpr std::array<const char*, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT",  "LF",  "VT",  "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

// The value is the number of symbols already in the set, so the order of calls decides it: in set
// A the blank (32) comes first and gets 0, and "A" (65) gets 33. The pattern index is unchecked
// and must stay below 107.
void addData(Code128Set& set, const QString& label, const QString& key) {
  const int value = static_cast<int>(set.symbols.size());
  set.symbols.push_back({label, QString::fromLatin1(kPatterns[static_cast<std::size_t>(value)]), value});
  set.valueByKey.insert(key, value);
}

// No key is stored, so valueOf cannot find these by key.
void addControl(Code128Set& set, const QString& label) {
  const int value = static_cast<int>(set.symbols.size());
  set.symbols.push_back({label, QString::fromLatin1(kPatterns[static_cast<std::size_t>(value)]), value});
}

void addCharacter(Code128Set& set, int code) { addData(set, QString(QChar(code)), QString::number(code)); }

// These must land on 103 to 106, so 103 symbols have to be there already: 64 + 32 + 7 in set A, 95
// + 8 in B, 100 + 3 in C.
void addEnd(Code128Set& set) {
  for (const char* name : {"Start A", "Start B", "Start C", "Stop"}) addControl(set, QString::fromLatin1(name));
}

// The size matters while the flag is still down: a second call for set A before C is built finds
// 107 symbols and leaves them alone.
bool needsBuilding(const Code128Set& set) {
  return !Code128Built && set.symbols.size() != static_cast<std::size_t>(cartridges::code128::SymbolCount);
}

}  // namespace

void InitCode128SetA() {
  if (!needsBuilding(Code128SetA)) return;
  // Starting from an empty set drops a partial fill, which would shift the values that follow.
  Code128SetA = {};
  for (int code = 32; code <= 95; ++code) addCharacter(Code128SetA, code);
  for (const char* name : kControlNames) addControl(Code128SetA, QString::fromLatin1(name));
  for (const char* name : {"FNC 3", "FNC 2", "SHIFT", "CODE C", "CODE B", "FNC 4", "FNC 1"})
    addControl(Code128SetA, QString::fromLatin1(name));
  addEnd(Code128SetA);
}

void InitCode128SetB() {
  if (!needsBuilding(Code128SetB)) return;
  Code128SetB = {};
  for (int code = 32; code <= 126; ++code) addCharacter(Code128SetB, code);
  // After values 0 to 94 for the characters, this order puts CODE C at 99 and CODE A at 101, as
  // the header's constants require.
  for (const char* name : {"DEL", "FNC 3", "FNC 2", "SHIFT", "CODE C", "FNC 4", "CODE A", "FNC 1"})
    addControl(Code128SetB, QString::fromLatin1(name));
  addEnd(Code128SetB);
}

void InitCode128SetC() {
  if (needsBuilding(Code128SetC)) {
    Code128SetC = {};
    for (int pair = 0; pair <= 99; ++pair) {
      // Padding gives 7 the label "07" and the key "4855"; the value is the pair itself.
      const QString digits = QStringLiteral("%1").arg(pair, 2, 10, QLatin1Char('0'));
      addData(Code128SetC, digits, QString::number(digits[0].unicode()) + QString::number(digits[1].unicode()));
    }
    for (const char* name : {"CODE B", "CODE A", "FNC 1"}) addControl(Code128SetC, QString::fromLatin1(name));
    addEnd(Code128SetC);
  }
  // Once raised, this stops building for the other sets too.
  Code128Built = true;
}

void InitCode128Patterns() {
  if (Code128Patterns.size() == static_cast<std::size_t>(cartridges::code128::SymbolCount)) return;
  Code128Patterns.clear();
  // Needs set A filled; the position in the list is the symbol value.
  for (const Code128Symbol& s : Code128SetA.symbols) Code128Patterns.push_back(s.pattern);
}

void InitCode128() {
  InitCode128SetA();
  InitCode128SetB();
  InitCode128SetC();
  InitCode128Patterns();
}

QString CommaToDot(const QString& text) {
  QString out = text;
  return out.replace(u',', u'.');
}

// Goes by UTF-16 unit: "12Я" gives "Я", and an empty text gives nullopt.
std::optional<QChar> CharacterNotInCode128(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 32 || c.unicode() > 126) return c;
  return std::nullopt;
}
