/*
 * Finds texts with bytes beyond ASCII that end up in Qt's Latin-1 types, which read each byte as
 * one character and so garble a UTF-8 letter. Each source is cut into a flat list of tokens, and
 * the checks then work on indexes into that list. Literals given directly are reported in a first
 * pass, which also gathers the names given alone. A second pass follows those names to the text
 * they are set to, or through a parameter to the calls that pass one. Each file is judged by
 * itself, so a name or call in another file is not followed.
 */
#include "Latin1Texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <set>
#include <vector>

namespace sources {

namespace {

// A string literal leaves text empty, a character literal sets it to a single quote, and every
// number becomes "0": the checks need only their place in the list.
struct Token {
  enum Kind { Name, Text, Other } kind = Other;
  QByteArray text;  // a name, a punctuator, or a literal's prefix and suffix apart
  QByteArray suffix;
  // For a literal that spans lines, the line it opens on.
  int line = 0;
  bool beyondAscii = false;  // a text literal with a byte beyond ASCII
  bool narrow = false;       // a text literal of char (no prefix, or u8)
};

// Bytes beyond ASCII are not name characters; outside literals and comments each becomes a token
// of its own.
bool nameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9'); }

// The tokens of a source file, comments left out. Enough of C++ for the check: names,
// text and character literals (prefixes, raw strings, suffixes), numbers with their
// digit separators, and single punctuators.
std::vector<Token> tokens(const QByteArray& s) {
  std::vector<Token> out;
  int line = 1;
  const qsizetype n = s.size();
  qsizetype i = 0;
  // Works on the shared i and line: it starts on the opening quote and leaves i just after the
  // suffix.
  auto literal = [&](const QByteArray& prefix) {
    // s[i] is the opening quote.
    Token t;
    t.kind = Token::Text;
    t.line = line;
    t.narrow = prefix.isEmpty() || prefix == "u8" || prefix == "R" || prefix == "u8R";
    const char quote = s[i];
    if (prefix.endsWith('R') && quote == '"') {
      const qsizetype open = s.indexOf('(', i);
      // A raw string ends only at its own delimiter: `R"x(ab)x"` is searched for `)x"`, so quotes
      // and backslashes inside it mean nothing.
      const QByteArray end = ')' + s.mid(i + 1, open - i - 1) + '"';
      qsizetype close = s.indexOf(end, open);
      // With no end found, close is set so that i lands exactly on n and the scan stops.
      if (close < 0) close = n - qsizetype(end.size());
      for (qsizetype k = i; k < close; ++k) {
        if (s[k] == '\n') ++line;
        // The cast matters where char is signed: there a byte from 0x80 up is negative and would
        // fail the comparison.
        if (static_cast<unsigned char>(s[k]) >= 0x80) t.beyondAscii = true;
      }
      i = close + end.size();
    } else {
      // Stopping at the newline keeps an unclosed quote from swallowing the following lines.
      for (++i; i < n && s[i] != quote && s[i] != '\n'; ++i) {
        // The escaped character is stepped over, so `\"` does not close the literal. An escape
        // such as `\xE9` is written in ASCII and does not set beyondAscii.
        if (s[i] == '\\') ++i;
        else if (static_cast<unsigned char>(s[i]) >= 0x80) t.beyondAscii = true;
      }
      ++i;
    }
    if (quote == '\'') t.text = "'";
    const qsizetype from = i;
    while (i < n && nameChar(s[i])) ++i;
    t.suffix = s.mid(from, i - from);
    out.push_back(t);
  };
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\\') {
      ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      qsizetype end = s.indexOf("*/", i + 2);
      if (end < 0) end = n;
      // Newlines inside the comment must be counted, or the lines of all later tokens would be too
      // low.
      line += static_cast<int>(s.mid(i, end - i).count('\n'));
      i = end + 2;
    } else if (c == '"' || c == '\'') {
      literal({});
    } else if (nameStart(c)) {
      const qsizetype from = i;
      while (i < n && nameChar(s[i])) ++i;
      const QByteArray word = s.mid(from, i - from);
      static const std::set<QByteArray> prefixes{"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
      // A prefix counts only when it touches the quote. Character literals have no raw form, so an
      // R before a single quote stays a name.
      if (i < n && (s[i] == '"' || (s[i] == '\'' && !word.endsWith('R'))) && prefixes.count(word)) {
        literal(word);
      } else {
        Token t;
        t.kind = Token::Name;
        t.text = word;
        t.line = line;
        out.push_back(t);
      }
    } else if (c >= '0' && c <= '9') {
      // A number, with its digit separators (999'999) and exponent signs.
      ++i;
      // Without the separator case, the quote in `999'999` would open a character literal. The
      // sign case keeps `1e-5` in one token.
      while (i < n && (nameChar(s[i]) || s[i] == '.' || s[i] == '\'' ||
                       ((s[i] == '+' || s[i] == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
        ++i;
      out.push_back({Token::Other, "0", {}, line});
    } else {
      // One character per token: `::` and `->` become two tokens each, so comparisons must use
      // single characters.
      Token t;
      t.text = QByteArray(1, c);
      t.line = line;
      out.push_back(t);
      ++i;
    }
  }
  return out;
}

// An index past the end gives false, so callers may look ahead freely.
bool is(const std::vector<Token>& t, size_t i, const char* text) {
  return i < t.size() && t[i].kind != Token::Text && t[i].text == text;
}

// The index of the bracket that closes the one at open; t.size() when none does.
size_t closing(const std::vector<Token>& t, size_t open) {
  // The three kinds of bracket share one depth, which relies on the source being balanced.
  int depth = 0;
  for (size_t i = open; i < t.size(); ++i) {
    if (t[i].kind == Token::Text) continue;
    if (t[i].text == "(" || t[i].text == "{" || t[i].text == "[") ++depth;
    if (t[i].text == ")" || t[i].text == "}" || t[i].text == "]")
      if (--depth == 0) return i;
  }
  return t.size();
}

// The arguments between the brackets at open and close, split at the top level.
std::vector<std::pair<size_t, size_t>> arguments(const std::vector<Token>& t, size_t open, size_t close) {
  // Ranges are half open, in token indexes. For `f(a, g(b, c))` there are two, `a` and `g(b, c)`,
  // as the inner comma lies at depth 1. Empty brackets give none.
  std::vector<std::pair<size_t, size_t>> args;
  size_t from = open + 1;
  int depth = 0;
  for (size_t i = open + 1; i < close; ++i) {
    if (t[i].kind == Token::Text) continue;
    if (t[i].text == "(" || t[i].text == "{" || t[i].text == "[") ++depth;
    if (t[i].text == ")" || t[i].text == "}" || t[i].text == "]") --depth;
    if (depth == 0 && t[i].text == ",") {
      args.emplace_back(from, i);
      from = i + 1;
    }
  }
  if (close > open + 1) args.emplace_back(from, close);
  return args;
}

bool holdsTextBeyondAscii(const std::vector<Token>& t, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (t[i].kind == Token::Text && t[i].narrow && t[i].beyondAscii) return true;
  return false;
}

void check(const QString& file, const QByteArray& source, QStringList& findings) {
  const std::vector<Token> t = tokens(source);
  auto found = [&](int line, const QString& what) {
    findings << file + u':' + QString::number(line) + QStringLiteral(": ") + what;
  };
  static const std::set<QByteArray> latin1{"QLatin1String", "QLatin1StringView", "QLatin1Char", "QLatin1Literal"};
  struct Use {
    QByteArray name;
    int line;
  };
  // Kept for the second pass, because what a name holds may be told anywhere in the file.
  std::vector<Use> names;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind == Token::Text && t[i].suffix == "_L1" && t[i].beyondAscii)
      found(t[i].line, QStringLiteral("a text beyond ASCII marked _L1"));
    if (t[i].kind != Token::Name || !latin1.count(t[i].text) || !(is(t, i + 1, "(") || is(t, i + 1, "{"))) continue;
    // A text at any depth inside the brackets counts. In `QLatin1String(name)` the name is at i +
    // 2 and the bracket at i + 3, which is how a name given alone is recognised.
    const size_t close = closing(t, i + 1);
    if (holdsTextBeyondAscii(t, i + 2, close))
      found(t[i].line, QStringLiteral("a text beyond ASCII given to ") + QString::fromLatin1(t[i].text));
    else if (close == i + 3 && t[i + 2].kind == Token::Name)
      names.push_back({t[i + 2].text, t[i].line});
  }
  for (const Use& use : names) {
    // Names are compared by spelling, without regard to scope.
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].kind != Token::Name || t[i].text != use.name) continue;
      // Set to a text where it is declared: name = "…", name{"…"}, name[] = "…".
      size_t next = i + 1;
      // Steps over the brackets of `name[] = "…"`, so that next stands on the `=`.
      if (is(t, next, "[")) next = closing(t, next) + 1;
      if ((is(t, next, "=") || is(t, next, "{")) && next + 1 < t.size() && t[next + 1].kind == Token::Text &&
          t[next + 1].narrow && t[next + 1].beyondAscii)
        found(use.line, QString::fromLatin1(use.name) + QStringLiteral(" holds a text beyond ASCII (line ") +
                            QString::number(t[next + 1].line) + QStringLiteral(") and is given to QLatin1"));
      // A parameter of a char pointer: the calls in the file that pass it a text.
      if (!(i >= 2 && is(t, i - 1, "*") && (is(t, i - 2, "char") || (is(t, i - 2, "const") && is(t, i - 3, "char")))))
        continue;
      // In a parameter list the name is followed by a comma, the closing parenthesis or a default
      // value.
      if (!(is(t, i + 1, ",") || is(t, i + 1, ")") || is(t, i + 1, "="))) continue;
      // Walks back to the parenthesis that opens the list. In `f(int (*g)(int), const char* s)`
      // the two inner pairs raise and lower the depth, and the one met at depth 0 is the list's
      // own.
      size_t open = i;
      int depth = 0;
      while (open > 0) {
        --open;
        if (t[open].kind == Token::Text) continue;
        if (t[open].text == ")") ++depth;
        if (t[open].text == "(" && depth-- == 0) break;
      }
      if (open == 0 || t[open - 1].kind != Token::Name) continue;
      const QByteArray function = t[open - 1].text;
      const auto params = arguments(t, open, closing(t, open));
      // The parameter's position picks the argument to test: for `f(int a, const char* s)` index
      // is 1, the second argument of each call.
      size_t index = 0;
      while (index < params.size() && !(params[index].first <= i && i < params[index].second)) ++index;
      for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (k == open - 1 || t[k].kind != Token::Name || t[k].text != function || !is(t, k + 1, "(")) continue;
        const auto args = arguments(t, k + 1, closing(t, k + 1));
        // A call that leaves the parameter to its default has fewer arguments, hence the size
        // test.
        if (index < args.size() && holdsTextBeyondAscii(t, args[index].first, args[index].second))
          found(t[k].line, QStringLiteral("passes a text beyond ASCII to ") + QString::fromLatin1(function) +
                               QStringLiteral(", which gives it to QLatin1 (line ") + QString::number(use.line) +
                               u')');
      }
    }
  }
}

}  // namespace

QStringList latin1Findings(const QString& root) {
  QStringList findings;
  const QDir top(root);
  QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  QStringList files;
  while (it.hasNext()) {
    const QString path = top.relativeFilePath(it.next());
    // Tested on the relative path, so a root that itself lies under a hidden or build folder is
    // still read.
    if (path.startsWith(u'.') || path.startsWith(QStringLiteral("build")) || path.contains(QStringLiteral("/.")))
      continue;
    files << path;
  }
  // The directory iterator promises no order; sorting gives the findings the same file order on
  // each run.
  files.sort();
  for (const QString& path : files) {
    QFile f(top.filePath(path));
    if (f.open(QIODevice::ReadOnly)) check(path, f.readAll(), findings);
  }
  return findings;
}

}  // namespace sources
