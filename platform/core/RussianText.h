#pragma once
// Text comparison as the centre's databases always did it: case-insensitive, in
// Russian alphabetical order (Ё beside Е), Latin and Cyrillic alike. Used by the
// database collation, Like, the grids' generic sort and the combo boxes' prefix search.
#include <QString>

namespace vb::text {

// <0, 0, >0. Letters that differ only in case compare equal, as Jet's "=" treats
// them; Ё is a letter of its own, sorted right after Е.
int compare(QStringView a, QStringView b);
inline bool equal(QStringView a, QStringView b) { return compare(a, b) == 0; }
// compare() over UTF-8 bytes, without building strings: the database's text collation.
int compareUtf8(const char* a, int lengthA, const char* b, int lengthB);
// True when text begins with prefix under the same rules.
bool startsWith(QStringView text, QStringView prefix);
// Folds one character the way compare() sees it.
char16_t fold(char16_t c);
QString folded(QStringView s);

// Jet's Like: "*" any run, "?" one character, "#" one digit, "[abc]", "[!abc]", "[a-z]";
// case-insensitive as compare(). Its work is bounded whatever the texts: at most
// (text length + 1) × (pattern length + 1) steps, each one pattern element tried on one
// character; `steps`, when given, is told how many it took.
bool like(QStringView text, QStringView pattern, qint64* steps = nullptr);

}  // namespace vb::text
