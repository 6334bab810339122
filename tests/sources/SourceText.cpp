/*
 * Gives the source rules their common ground: which files to read, their text with comments and
 * literals blanked, and simple ways to find a line, a block's end or a class's descendants.
 * Blanking puts spaces in place of characters and keeps the line breaks, so a position found in
 * the blanked text is good in the source too. The brace counting and the class search expect text
 * that has been through codeOnly.
 */
#include "SourceText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace sources {

namespace {

// The source with its comments blanked out, and its literals' contents too unless kept.
QString blanked(const QString& s, bool keepLiterals) {
  QString out = s;
  const qsizetype n = s.size();
  auto blank = [&](qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to && k < n; ++k)
      if (out[k] != u'\n') out[k] = u' ';
  };
  for (qsizetype i = 0; i < n;) {
    // A raw literal must be tried before a plain quote, as quotes inside it do not end it. An
    // apostrophe after a digit is taken for a separator, as in 1'000, and opens no literal.
    const QChar c = s[i];
    if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
      qsizetype end = s.indexOf(u'\n', i);
      if (end < 0) end = n;
      blank(i, end);
      i = end;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
      end = end < 0 ? n : end + 2;
      blank(i, end);
      i = end;
    } else if (c == u'R' && i + 1 < n && s[i + 1] == u'"') {
      const qsizetype open = s.indexOf(u'(', i);
      // The closing mark repeats the delimiter: for `R"x(a)x"` it is `)x"`, so a bare `)"` inside
      // does not end the literal.
      const QString close = u')' + s.mid(i + 2, open - i - 2) + u'"';
      qsizetype end = s.indexOf(close, open);
      end = end < 0 ? n : end + close.size();
      if (!keepLiterals) blank(i + 2, end - 1);
      i = end;
    } else if (c == u'"' || (c == u'\'' && !(i > 0 && s[i - 1].isDigit()))) {
      // A backslash takes the next character with it, so an escaped quote does not end the
      // literal. An unclosed one ends with its line and cannot swallow the code below. The step
      // may carry k past the end of the text, which blank guards against.
      qsizetype k = i + 1;
      for (; k < n && s[k] != c && s[k] != u'\n'; ++k)
        if (s[k] == u'\\') ++k;
      if (!keepLiterals) blank(i + 1, k);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace

QString codeOnly(const QString& s) { return blanked(s, false); }

QString withoutComments(const QString& s) { return blanked(s, true); }

int lineAt(const QString& s, qsizetype at) { return 1 + static_cast<int>(s.left(at).count(u'\n')); }

bool passedOver(const QString& path) {
  // Build folders are known by the start of the path, so only at the root: build-x/a.cpp is left
  // out, x/build/a.cpp is read.
  return path.startsWith(u'.') || path.startsWith(QStringLiteral("build")) || path.contains(QStringLiteral("/.")) ||
         path.startsWith(QStringLiteral("tests/")) || path.contains(QStringLiteral("/tests/"));
}

QStringList sourcesUnder(const QString& root, bool recursive) {
  const QDir base(root);
  QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  QStringList files;
  while (it.hasNext()) {
    const QString path = base.relativeFilePath(it.next());
    if (!passedOver(path)) files << path;
  }
  // The iterator promises no order; sorting keeps the rules' findings the same from run to run.
  files.sort();
  return files;
}

QStringList systemSourcesUnder(const QString& root) {
  QStringList out;
  for (const QString& path : sourcesUnder(root))
    if (!path.startsWith(QStringLiteral("platform/")) && !path.startsWith(QStringLiteral("bench/"))) out << path;
  return out;
}

QString readSource(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool notAFunction(const QString& name) {
  static const QStringList words{QStringLiteral("if"),     QStringLiteral("for"),   QStringLiteral("while"),
                                 QStringLiteral("switch"), QStringLiteral("catch"), QStringLiteral("return")};
  return words.contains(name);
}

qsizetype blockEnd(const QString& code, qsizetype open) {
  // For "{a{b}c}d" the depth goes 1, 2, 1, 0 and the result is 7, the place of the "d".
  int depth = 0;
  for (qsizetype i = open; i < code.size(); ++i) {
    if (code[i] == u'{') ++depth;
    if (code[i] == u'}' && --depth == 0) return i + 1;
  }
  return code.size();
}

QSet<QString> classesDerivedFrom(const QMap<QString, QString>& code, const QString& base) {
  static const QRegularExpression derived(
      QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:\\w+::)*(\\w+)\\b"));
  // From a base's name to the classes derived from it, without namespaces: `public vb::Form` is
  // filed under Form. All files go in before the walk, as a derived class may be read before its
  // base.
  QMultiMap<QString, QString> childrenOf;
  for (const QString& text : code)
    for (auto m = derived.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch dm = m.next();
      childrenOf.insert(dm.captured(2), dm.captured(1));
    }
  QSet<QString> classes;
  QStringList next{base};
  while (!next.isEmpty()) {
    const QString c = next.takeFirst();
    // A class reached twice is walked once, so the walk ends even if the names form a circle.
    if (classes.contains(c)) continue;
    classes.insert(c);
    next << childrenOf.values(c);
  }
  return classes;
}

}  // namespace sources
