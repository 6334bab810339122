/*
 * Cuts each source that systemSourcesUnder gives into function bodies and reports the writes of a
 * series' number in those that call none of the rule's functions. Each file is read in two forms:
 * codeOnly finds the functions and the rule's calls, withoutComments keeps the texts in which the
 * SQL stands. An offset found in one form is used in the other and in the file as read, so both
 * helpers have to keep positions unchanged.
 */
#include "NumberWrites.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

#include "SourceText.h"

namespace sources {

// File and function are compared exactly, and an entry lets the whole function through, with any
// overload of that name in the file.
const std::vector<NumberWriteListing>& numberWritesAside() {
  static const std::vector<NumberWriteListing> aside = {
      {"accounts/AccountCard.cpp", "renumber",
       "the next numbers of the new series that plannedMove and plannedRedate read in the same posting, the account's "
       "own checked by saveHeader"},
  };
  return aside;
}

namespace {

// The parentheses capture, so each %1 filled with it adds a group: three in numberWrite, one in
// tableOpened.
const QString kTables = QStringLiteral("(AccountT|AccountActT|VcartT)");

// The writes of a series' number, the table captured in one of the groups.
const QRegularExpression& numberWrite() {
  static const QRegularExpression re(
      QStringLiteral("\\bUPDATE\\s+\\[?%1\\]?\\s+SET\\b[^\"]*\\bNumber\\b|\\bINSERT\\s+INTO\\s+\\[?%1\\]?\\s*\\([^)\"]*\\bNumber\\b|"
                     "\\bWriteChangedFields\\s*\\(\\s*QStringLiteral\\s*\\(\\s*\"%1\"")
          .arg(kTables),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}
// A recordset's number set, and the table a function opens.
const QRegularExpression& fieldSet() {
  // The closing (?!=) keeps a comparison out: ("Number") = n is a write, ("Number") == n is not.
  static const QRegularExpression re(QStringLiteral("\\(\\s*(?:QStringLiteral\\s*\\(\\s*)?\"Number\"\\s*\\)?\\s*\\)\\s*=(?!=)"));
  return re;
}
const QRegularExpression& tableOpened() {
  static const QRegularExpression re(QStringLiteral("\\bFROM\\s+\\[?%1\\b").arg(kTables),
                                     QRegularExpression::CaseInsensitiveOption);
  return re;
}
// The calls that pass the series' rule.
const QRegularExpression& ruleCalled() {
  static const QRegularExpression re(QStringLiteral("\\b(?:InsertNumbered|NumberToWrite|RequireNumberFree)\\s*\\("));
  return re;
}

// Only the alternative that matched fills its group: for an INSERT INTO VcartT group 1 is empty
// and group 2 holds the name.
QString tableOf(const QRegularExpressionMatch& m) {
  for (int i = 1; i <= m.lastCapturedIndex(); ++i)
    if (!m.captured(i).isEmpty()) return m.captured(i);
  return QString();
}

}  // namespace

QStringList numberWriteFindings(const QString& root) { return numberWriteFindings(root, numberWritesAside()); }

QStringList numberWriteFindings(const QString& root, const std::vector<NumberWriteListing>& aside) {
  static const QRegularExpression definition(QStringLiteral(
      "\\b(?:\\w+::)*(\\w+)\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*(?:const\\s*)?(?:override\\s*)?\\{"));
  QStringList out;
  for (const QString& path : systemSourcesUnder(root)) {
    const QString text = readSource(QDir(root).filePath(path));
    const QString code = codeOnly(text);
    const QString texts = withoutComments(text);
    qsizetype past = 0;  // the end of the last body: a match inside it is no definition
    for (auto it = definition.globalMatch(code); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString function = m.captured(1);
      if (m.capturedStart() < past || notAFunction(function)) continue;
      const qsizetype open = m.capturedEnd() - 1;
      const qsizetype end = blockEnd(code, open) - 1;
      // Set before the checks below, so that a match nested in a listed or passing function is not
      // taken for a function of its own.
      past = end;
      const QString body = texts.mid(open, end - open);
      // Looked for in the code, not the texts, so a rule's name inside a message does not count;
      // one call lets the whole body through.
      if (ruleCalled().match(code.mid(open, end - open)).hasMatch()) continue;
      const bool listed = std::any_of(aside.begin(), aside.end(), [&](const NumberWriteListing& l) {
        return path == QLatin1String(l.file) && function == QLatin1String(l.function);
      });
      if (listed) continue;
      std::vector<std::pair<qsizetype, QString>> writes;
      for (auto w = numberWrite().globalMatch(body); w.hasNext();) {
        const QRegularExpressionMatch wm = w.next();
        writes.emplace_back(wm.capturedStart(), tableOf(wm));
      }
      // A field set names no table, so it is reported under the first one the body reads FROM;
      // without one it is not counted.
      if (const QRegularExpressionMatch opened = tableOpened().match(body); opened.hasMatch())
        for (auto w = fieldSet().globalMatch(body); w.hasNext();)
          writes.emplace_back(w.next().capturedStart(), opened.captured(1));
      // The two searches append one after the other; sorting by offset restores the order of the
      // source.
      std::sort(writes.begin(), writes.end());
      for (const auto& [at, table] : writes)
        out << QStringLiteral("%1:%2: %3 writes the number of %4 around the series' rule")
                   .arg(path)
                   .arg(lineAt(text, open + at))
                   .arg(function, table);
    }
  }
  return out;
}

}  // namespace sources
