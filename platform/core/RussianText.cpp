#include "RussianText.h"

#include <algorithm>

namespace vb::text {

char16_t fold(char16_t c) {
  if (c < 128) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    return c;
  }
  if (c >= 0x0410 && c <= 0x042F) return c;                                 // А..Я
  if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);  // а..я → А..Я
  if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);  // ѐ..џ → Ѐ..Џ (Ukrainian і, ї, є; Belarusian ў)
  if (c == 0x0491) return 0x0490;                                           // ґ → Ґ
  return QChar(c).toUpper().unicode();
}

namespace {
// Sort weight: Latin before Cyrillic, Cyrillic letters in alphabetical order with the
// Ukrainian and Belarusian letters beside their nearest Russian ones.
int weight(char16_t f) {
  if (f < 0x0400) return f;
  switch (f) {
    case 0x0490: return 0x0413 * 4 + 1;  // Ґ after Г
    case 0x0401: return 0x0415 * 4 + 1;  // Ё right after Е
    case 0x0404: return 0x0415 * 4 + 2;  // Є after Ё
    case 0x0406: return 0x0418 * 4 + 1;  // І after И
    case 0x0407: return 0x0418 * 4 + 2;  // Ї after І
    case 0x040E: return 0x0423 * 4 + 1;  // Ў after У
    default: break;
  }
  if (f >= 0x0410 && f <= 0x042F) return f * 4;
  return 0x20000 + f;
}
}  // namespace

int compare(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* pa = reinterpret_cast<const char16_t*>(a.data());
  const char16_t* pb = reinterpret_cast<const char16_t*>(b.data());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t ca = pa[i], cb = pb[i];
    if (ca == cb) continue;
    const char16_t fa = fold(ca), fb = fold(cb);
    if (fa == fb) continue;
    const int wa = weight(fa), wb = weight(fb);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {
// Next UTF-16 unit of a UTF-8 text (characters outside the basic plane compare by
// their first unit, which keeps them apart from every letter that folds).
char16_t nextUnit(const unsigned char*& p, const unsigned char* end) {
  const unsigned c = *p++;
  if (c < 0x80) return static_cast<char16_t>(c);
  auto cont = [&](unsigned v) {
    if (p < end && (*p & 0xC0) == 0x80) v = (v << 6) | (*p++ & 0x3F);
    return v;
  };
  if (c < 0xE0) return static_cast<char16_t>(cont(c & 0x1F));
  if (c < 0xF0) return static_cast<char16_t>(cont(cont(c & 0x0F)));
  const unsigned cp = cont(cont(cont(c & 0x07)));
  return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
}
}  // namespace

int compareUtf8(const char* a, int na, const char* b, int nb) {
  const auto* pa = reinterpret_cast<const unsigned char*>(a);
  const auto* pb = reinterpret_cast<const unsigned char*>(b);
  const auto* ea = pa + na;
  const auto* eb = pb + nb;
  // Neighbours in a sorted list share long prefixes: skip the equal bytes, then step
  // back to the start of the character they end in.
  const int common = std::min(na, nb);
  int same = 0;
  while (same < common && pa[same] == pb[same]) ++same;
  // (Either text may end at `same`: only the bytes each of them has are looked at.)
  const auto inCharacter = [&](int i) {
    return (i < na && (pa[i] & 0xC0) == 0x80) || (i < nb && (pb[i] & 0xC0) == 0x80);
  };
  while (same > 0 && inCharacter(same)) --same;
  pa += same;
  pb += same;
  while (pa < ea && pb < eb) {
    if (*pa == *pb && *pa < 0x80) {
      ++pa;
      ++pb;
      continue;
    }
    const char16_t ca = nextUnit(pa, ea), cb = nextUnit(pb, eb);
    if (ca == cb) continue;
    const char16_t fa = fold(ca), fb = fold(cb);
    if (fa == fb) continue;
    const int wa = weight(fa), wb = weight(fb);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (pa < ea) return 1;
  if (pb < eb) return -1;
  return 0;
}

bool startsWith(QStringView text, QStringView prefix) {
  if (prefix.size() > text.size()) return false;
  return compare(text.left(prefix.size()), prefix) == 0;
}

QString folded(QStringView s) {
  QString out;
  out.resize(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) out[i] = QChar(fold(s[i].unicode()));
  return out;
}

namespace {
// One character class "[...]" starting at pattern[p] == '['; returns the index after ']'
// or -1 when the bracket is not closed (then '[' is an ordinary character).
qsizetype matchClass(QStringView pat, qsizetype p, char16_t c, bool& matched) {
  qsizetype i = p + 1;
  bool negate = false;
  if (i < pat.size() && pat[i] == u'!') { negate = true; ++i; }
  bool any = false;
  const char16_t fc = fold(c);
  bool first = true;
  while (i < pat.size() && (pat[i] != u']' || first)) {
    first = false;
    char16_t lo = fold(pat[i].unicode());
    if (i + 2 < pat.size() && pat[i + 1] == u'-' && pat[i + 2] != u']') {
      const char16_t hi = fold(pat[i + 2].unicode());
      if (weight(fc) >= weight(lo) && weight(fc) <= weight(hi)) any = true;
      i += 3;
    } else {
      if (fc == lo) any = true;
      ++i;
    }
  }
  if (i >= pat.size()) return -1;
  matched = negate ? !any : any;
  return i + 1;
}

// One element of the pattern at pat[pi] against the character c: whether it matches,
// and where the next element starts.
bool matchOne(QStringView pat, qsizetype pi, char16_t c, qsizetype& next) {
  const char16_t pc = pat[pi].unicode();
  next = pi + 1;
  if (pc == u'?') return true;
  if (pc == u'#') return c >= u'0' && c <= u'9';
  if (pc == u'[') {
    bool m = false;
    const qsizetype after = matchClass(pat, pi, c, m);
    if (after < 0) return c == u'[';
    next = after;
    return m;
  }
  return fold(pc) == fold(c);
}
}  // namespace

namespace {
// Every element but "*" takes exactly one character, so on a mismatch it is enough to
// go back to the last "*" and let it take one character more: the work grows with the
// text times the pattern, however many stars a search text holds.
bool matchLike(QStringView text, QStringView pattern, qint64& taken) {
  qsizetype si = 0, pi = 0, starAt = -1, starText = 0;
  while (si < text.size()) {
    ++taken;
    if (pi < pattern.size() && pattern[pi] == u'*') {
      while (pi < pattern.size() && pattern[pi] == u'*') ++pi;
      if (pi == pattern.size()) return true;
      starAt = pi;
      starText = si;
      continue;
    }
    qsizetype next = 0;
    if (pi < pattern.size() && matchOne(pattern, pi, text[si].unicode(), next)) {
      ++si;
      pi = next;
      continue;
    }
    if (starAt < 0) return false;
    pi = starAt;
    si = ++starText;
  }
  while (pi < pattern.size() && pattern[pi] == u'*') ++pi;
  return pi == pattern.size();
}
}  // namespace

bool like(QStringView text, QStringView pattern, qint64* steps) {
  qint64 taken = 0;
  const bool matched = matchLike(text, pattern, taken);
  if (steps) *steps = taken;
  return matched;
}

}  // namespace vb::text
