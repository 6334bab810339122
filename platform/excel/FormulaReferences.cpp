/*
 * Finds the cell references inside a formula's text and rewrites them, copying the rest through as
 * it stands. rewrite() walks the text once, steps over texts, error values and bracketed groups,
 * and passes the references it recognises to a visitor, whose answer keeps the original
 * characters, writes the changed reference or puts #REF! in its place. Listing references,
 * shifting them for inserted rows and moving them by an offset are visitors over that one walk.
 */
#include "FormulaReferences.h"

#include <algorithm>

#include "Worksheet.h"
#include "XlsxPackage.h"

namespace xl::formula {

namespace {

// Bytes from 0x80 up belong to a token so that UTF-8 names such as "Лист1" stay whole, and "$"
// does so that "$A$1" is one token. The cast matters because char may be signed.
bool isTokenChar(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '$' || c == '\\' || c == '?' || c >= 0x80;
}

// One side of a reference: "$A$1", "A", "$12".
struct Part {
  // Counting starts at 1, so 0 marks a missing half: "A" has no row, "$12" no column.
  int row = 0, col = 0;
  bool absRow = false, absCol = false;
  bool hasRow() const { return row > 0; }
  bool hasCol() const { return col > 0; }
};

bool parsePart(std::string_view t, Part& p) {
  size_t i = 0;
  bool dollar = i < t.size() && t[i] == '$';
  if (dollar) ++i;
  const size_t letters = i;
  int col = 0;
  for (; i < t.size() && t[i] >= 'A' && t[i] <= 'Z'; ++i) {
    // Letters are digits of base 26 running from 1: "AB" gives 1 * 26 + 2 = 28. A fourth letter or
    // a column past the limit ends the attempt, which also keeps col from overflowing.
    col = col * 26 + (t[i] - 'A' + 1);
    if (i - letters >= 3 || col > kMaxColumns) return false;
  }
  if (i > letters) {
    p.col = col;
    p.absCol = dollar;
    // The first "$" belonged to the column, so the flag is read anew for the row. Without letters
    // it is the row's own, as in "$12".
    dollar = i < t.size() && t[i] == '$';
    if (dollar) ++i;
  }
  const size_t digits = i;
  long row = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    row = row * 10 + (t[i] - '0');
    if (row > kMaxRows) return false;
  }
  if (i != t.size()) return false;
  if (i > digits) {
    if (row == 0) return false;
    p.row = int(row);
    p.absRow = dollar;
  } else if (dollar) {
    return false;  // "A$"
  }
  return p.hasRow() || p.hasCol();
}

std::string partText(bool hasCol, int col, bool absCol, bool hasRow, int row, bool absRow) {
  std::string s;
  if (hasCol) s += (absCol ? "$" : "") + package::columnLetters(col);
  if (hasRow) s += (absRow ? "$" : "") + std::to_string(row);
  return s;
}

}  // namespace

std::string referenceText(const Reference& r) {
  const bool cols = r.kind != Reference::Rows, rows = r.kind != Reference::Columns;
  std::string s = partText(cols, r.col1, r.absCol1, rows, r.row1, r.absRow1);
  if (r.kind != Reference::Cell) s += ":" + partText(cols, r.col2, r.absCol2, rows, r.row2, r.absRow2);
  return s;
}

namespace {

size_t tokenEnd(std::string_view f, size_t i) {
  while (i < f.size() && isTokenChar(f[i])) ++i;
  return i;
}

// The end of a bracketed group that starts at i ("[1]", "[[#This Row],[Цена]]").
size_t bracketEnd(std::string_view f, size_t i) {
  int depth = 0;
  for (; i < f.size(); ++i) {
    if (f[i] == '[') ++depth;
    else if (f[i] == ']' && --depth == 0) return i + 1;
  }
  return f.size();
}

// A reference starting at i; its length, 0 when there is none.
size_t parseReference(std::string_view f, size_t i, Reference& r) {
  const size_t e1 = tokenEnd(f, i);
  // A token before "(" is a function, as in "LOG10(", and one before "[" is a table's name, though
  // both may look like cells.
  if (e1 == i || (e1 < f.size() && (f[e1] == '(' || f[e1] == '['))) return 0;
  Part a;
  if (!parsePart(f.substr(i, e1 - i), a)) return 0;
  if (e1 < f.size() && f[e1] == ':') {
    const size_t e2 = tokenEnd(f, e1 + 1);
    Part b;
    // Both sides must have the same shape, so "A1:B" is no area. When the second side does not
    // fit, as in "A1:INDEX(", the first can still count as a cell of its own below.
    if (e2 > e1 + 1 && (e2 == f.size() || (f[e2] != '(' && f[e2] != '!')) && parsePart(f.substr(e1 + 1, e2 - e1 - 1), b) &&
        a.hasRow() == b.hasRow() && a.hasCol() == b.hasCol()) {
      r.kind = a.hasRow() && a.hasCol() ? Reference::Area : a.hasRow() ? Reference::Rows : Reference::Columns;
      r.row1 = a.row, r.col1 = a.col, r.absRow1 = a.absRow, r.absCol1 = a.absCol;
      r.row2 = b.row, r.col2 = b.col, r.absRow2 = b.absRow, r.absCol2 = b.absCol;
      return e2 - i;
    }
  }
  if (!a.hasRow() || !a.hasCol()) return 0;  // a lone "A" or "12" is a name or a number
  r.kind = Reference::Cell;
  r.row1 = a.row, r.col1 = a.col, r.absRow1 = a.absRow, r.absCol1 = a.absCol;
  return e1 - i;
}

QString unquoteSheet(std::string_view quoted) {
  std::string s(quoted.substr(1, quoted.size() - 2));
  for (size_t p = s.find("''"); p != std::string::npos; p = s.find("''", p + 1)) s.erase(p, 1);
  return QString::fromStdString(s);
}

}  // namespace

std::string rewrite(std::string_view f, const Visitor& visit) {
  std::string out;
  out.reserve(f.size() + 16);
  bool externalBook = false;  // a "[n]" workbook prefix came just before
  size_t i = 0;
  // Emits the reference at i (after its qualifier) and returns true, or returns false.
  auto reference = [&](std::string_view qualifier, std::optional<QString> sheet, bool external) {
    Reference r;
    r.sheet = std::move(sheet);
    r.external = external;
    // On 0 neither i nor out has changed: the caller writes the qualifier itself, and the text
    // after it is scanned again as an ordinary token.
    const size_t n = parseReference(f, i, r);
    if (n == 0) return false;
    const std::string_view original = f.substr(i, n);
    i += n;
    out += qualifier;
    switch (visit(r)) {
      case Fate::Keep: out += original; break;
      case Fate::Changed: out += referenceText(r); break;
      case Fate::Invalid: out += "#REF!"; break;
    }
    return true;
  };
  while (i < f.size()) {
    const char c = f[i];
    if (c == '"') {  // a text: "" stands for one quote
      size_t j = i + 1;
      while (j < f.size() && !(f[j] == '"' && (j + 1 >= f.size() || f[j + 1] != '"'))) j += f[j] == '"' ? 2 : 1;
      j = std::min(j + 1, f.size());
      out += f.substr(i, j - i);
      i = j;
    } else if (c == '#') {  // an error value: #REF!, #N/A, #DIV/0!, #NAME?
      size_t j = i + 1;
      while (j < f.size() && (isTokenChar(f[j]) || f[j] == '/') && f[j] != '?') ++j;
      if (j < f.size() && (f[j] == '!' || f[j] == '?')) ++j;
      out += f.substr(i, j - i);
      i = j;
    } else if (c == '[') {  // an external workbook before a sheet name, or a table's columns
      // A bracket right after a name holds a table's columns. One standing free, as in
      // "[1]Лист1!A1", is a workbook, and the flag carries that to the sheet name that follows.
      const bool afterName = i > 0 && isTokenChar(f[i - 1]);
      const size_t j = bracketEnd(f, i);
      out += f.substr(i, j - i);
      i = j;
      externalBook = !afterName;
    } else if (c == '\'') {  // a quoted sheet name
      size_t j = i + 1;
      while (j < f.size() && !(f[j] == '\'' && (j + 1 >= f.size() || f[j + 1] != '\''))) j += f[j] == '\'' ? 2 : 1;
      const size_t close = std::min(j, f.size() - 1);
      const std::string_view quoted = f.substr(i, close - i + 1);
      if (close + 1 < f.size() && f[close + 1] == '!') {
        const std::string_view qualifier = f.substr(i, quoted.size() + 1);
        const bool external = externalBook || quoted.find('[') != std::string_view::npos;
        i = close + 2;
        externalBook = false;
        if (!reference(qualifier, unquoteSheet(quoted), external)) out += qualifier;
      } else {
        out += quoted;
        i = close + 1;
      }
    } else if (isTokenChar(c)) {
      const size_t e = tokenEnd(f, i);
      // "Лист1!A1", or the 3-D "Лист1:Лист3!A1"
      size_t bang = std::string_view::npos;
      if (e < f.size() && f[e] == '!') {
        bang = e;
      } else if (e < f.size() && f[e] == ':') {
        const size_t e2 = tokenEnd(f, e + 1);
        if (e2 > e + 1 && e2 < f.size() && f[e2] == '!') bang = e2;
      }
      if (bang != std::string_view::npos) {
        const std::string_view qualifier = f.substr(i, bang + 1 - i);
        const bool external = externalBook;
        externalBook = false;
        i = bang + 1;
        if (!reference(qualifier, QString::fromUtf8(qualifier.data(), qsizetype(qualifier.size() - 1)), external))
          out += qualifier;
        continue;
      }
      externalBook = false;
      if (!reference({}, std::nullopt, false)) {
        out += f.substr(i, e - i);
        i = e;
      }
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::vector<Reference> referencesIn(std::string_view formula) {
  std::vector<Reference> out;
  rewrite(formula, [&](Reference& r) {
    out.push_back(r);
    return Fate::Keep;
  });
  return out;
}

// With at = 5 and count = 2, A3:A10 becomes A3:A12 and A5:A10 becomes A7:A12. With takeIn a range
// that starts exactly at the insertion keeps its start and grows, so A5:A10 becomes A5:A12; a
// single cell moves either way.
std::string insertRows(std::string_view formula, int at, int count, const SheetTest& affected, bool takeIn) {
  return rewrite(formula, [&](Reference& r) {
    if (r.kind == Reference::Columns || !affected(r)) return Fate::Keep;
    int& first = r.row1;
    int& last = r.kind == Reference::Cell ? r.row1 : r.row2;
    // A range written backwards, such as A10:A3, keeps its order; low and high are references into
    // r, so the right end moves.
    const bool reversed = r.kind != Reference::Cell && r.row2 < r.row1;
    int& low = reversed ? last : first;
    int& high = reversed ? first : last;
    bool changed = false;
    const bool moveLow = r.kind == Reference::Cell || !takeIn ? low >= at : low > at;
    if (moveLow) low += count, changed = true;
    // For a single cell low and high are the same variable; comparing addresses keeps it from
    // moving twice.
    if (&high != &low && high >= at) high += count, changed = true;
    if (!changed) return Fate::Keep;
    return std::max(first, last) > kMaxRows ? Fate::Invalid : Fate::Changed;
  });
}

std::string moveRelative(std::string_view formula, int rows, int cols) {
  return rewrite(formula, [&](Reference& r) {
    bool changed = false;
    auto move = [&](int& v, bool absolute, int by, int limit) {
      // A half that is missing or fixed by "$" stays. Moving by 3 rows and 1 column turns "$B2"
      // into "$B5", while "A1" moved up one row reaches row 0 and the whole reference becomes
      // #REF!.
      if (v == 0 || absolute || by == 0) return true;
      v += by;
      changed = true;
      return v >= 1 && v <= limit;
    };
    bool ok = move(r.row1, r.absRow1, rows, kMaxRows) && move(r.col1, r.absCol1, cols, kMaxColumns);
    if (r.kind != Reference::Cell)
      ok = move(r.row2, r.absRow2, rows, kMaxRows) && move(r.col2, r.absCol2, cols, kMaxColumns) && ok;
    if (!ok) return Fate::Invalid;
    return changed ? Fate::Changed : Fate::Keep;
  });
}

}  // namespace xl::formula
