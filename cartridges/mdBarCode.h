#pragma once
// The Code 128 symbol tables (ISO/IEC 15417): code sets A, B and C of 107 symbols each,
// built once per run. A pattern is the widths of the symbol's elements in modules, bar
// first, bar and space in turn: six for values 0 to 105, seven for Stop.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

struct Code128Symbol {
  QString label;  // the character, the digit pair, or the control symbol's name
  QString pattern;
  int value = 0;
};

// One code set: its symbols by value, and the values of its data symbols by key. A data
// character of set A or B has the decimal code of the character as its key ("65" for
// A), a digit pair of set C the codes of its two digits one after the other ("4950" for
// 12). Control symbols (NUL, DEL, FNC 1, CODE B, Start A, Stop, …) are reached by value.
struct Code128Set {
  std::vector<Code128Symbol> symbols;
  QHash<QString, int> valueByKey;

  bool holdsKey(const QString& key) const { return valueByKey.contains(key); }
  int valueOf(const QString& key) const { return valueByKey.value(key, -1); }
  const QString& patternOf(int value) const { return symbols.at(static_cast<std::size_t>(value)).pattern; }
};

// The symbol values that Code 128 gives a name.
namespace cartridges::code128 {
constexpr int CodeC = 99;
constexpr int CodeB = 100;
constexpr int CodeA = 101;
constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;
constexpr int Stop = 106;
constexpr int SymbolCount = 107;
}  // namespace cartridges::code128

extern Code128Set Code128SetA;
extern Code128Set Code128SetB;
extern Code128Set Code128SetC;
// The patterns by value (copied from set A: the patterns are the same in every set),
// for the check symbol.
extern std::vector<QString> Code128Patterns;
// Set once all three sets hold their 107 symbols.
extern bool Code128Built;

// Fill their set unless it is built already; InitCode128SetC marks the tables built.
// Every drawer calls the four in this order before its first drawing.
void InitCode128SetA();
void InitCode128SetB();
void InitCode128SetC();
void InitCode128Patterns();
// All four, in order.
void InitCode128();

// The text with every comma replaced by a full stop.
QString CommaToDot(const QString& text);

// The first character of the text that no Code 128 symbol of ours can carry (the
// drawings keep to code set B: the blank and the characters from "!" to "~"; a Cyrillic
// letter is not among them); nullopt when the whole text can go into bars.
std::optional<QChar> CharacterNotInCode128(const QString& text);
