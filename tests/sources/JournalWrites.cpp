/*
 * Finds window code that writes a change to the journal at once. The sources are first read into a
 * map of two parallel texts, one to search for calls and one to read their literals. A first pass
 * grows the set of writer names until a round adds none. A second pass looks at each call of those
 * names and reports one whose literals tell of a change, so it must run after the set is complete.
 */
#include "JournalWrites.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "SourceText.h"

namespace sources {

namespace {

// Paths are relative to the root: a windows folder counts at any depth, the other two only at the
// top.
bool isWindow(const QString& path) {
  return path.startsWith(QStringLiteral("windows/")) || path.contains(QStringLiteral("/windows/")) ||
         path.startsWith(QStringLiteral("main_window/")) || path.startsWith(QStringLiteral("foundation/ui/"));
}

// The words a journal line of a change opens with.
bool tellsOfAChange(const QString& literal) {
  // Not anchored and case-sensitive: the word counts anywhere in the literal.
  static const QRegularExpression change(
      QStringLiteral("Установка|Удаление|Добавление|Изменение|Создание"));
  return change.match(literal).hasMatch();
}

// The end of the parenthesis opened at `open` (its position), or the text's end.
qsizetype closing(const QString& code, qsizetype open) {
  // Expects blanked code, since a parenthesis inside a literal would upset the depth. For
  // `f(a(b))` with open at 1, the depth runs 1, 2, 1, 0 and 6 is returned.
  int depth = 0;
  for (qsizetype i = open; i < code.size(); ++i) {
    if (code[i] == u'(') ++depth;
    if (code[i] == u')' && --depth == 0) return i;
  }
  return code.size();
}

// Whether the parenthesis closed at `close` is a function's head, not a call: its
// parameters are declared, or a body follows.
bool isHead(const QString& code, qsizetype open, qsizetype close) {
  // `const QString& text` matches, while the arguments `text, 3` do not. Parameters taken by value
  // are left to the body test, which looks at the 40 characters after the parenthesis.
  static const QRegularExpression declared(QStringLiteral("\\b\\w+(::\\w+)*\\s*[&*]\\s*\\w+\\s*(,|=|$)"));
  static const QRegularExpression body(QStringLiteral("^\\s*(const\\s*)?(override\\s*)?\\{"));
  return declared.match(code.mid(open + 1, close - open - 1).trimmed()).hasMatch() ||
         body.match(code.mid(close + 1, 40)).hasMatch();
}

// A position found in one text is used in the other, so both must keep the same length.
struct Source {
  QString code;   // literals blanked
  QString plain;  // literals kept
};

}  // namespace

QStringList journalWriteFindings(const QString& root, QStringList* writersFound) {
  QMap<QString, Source> windows;
  for (const QString& path : sourcesUnder(root)) {
    if (!isWindow(path)) continue;
    const QString text = readSource(root + u'/' + path);
    windows.insert(path, {codeOnly(text), withoutComments(text)});
  }
  // The writers: the program's own, then every window function that hands one of its
  // own parameters on to one (the text it was given), until no more come.
  QSet<QString> writers{QStringLiteral("WriteJRN"), QStringLiteral("AppendJournalRow"), QStringLiteral("JournalOnCard")};
  // The last word before any `=` is taken as a parameter's name: `int n = 0` gives n.
  static const QRegularExpression definition(
      QStringLiteral("\\b(\\w+)\\s*\\(([^;{}()]*)\\)\\s*(const\\s*)?(override\\s*)?\\{"));
  static const QRegularExpression lastName(QStringLiteral("(\\w+)\\s*$"));
  QSet<QString> whereDefined;
  // A caller may be looked at before its callee is known as a writer: it is then caught in the
  // next round. The loop ends because the set only grows and the names are finite.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
      const QString& code = it->code;
      for (auto m = definition.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        const QString name = d.captured(1);
        static const QSet<QString> statements{QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
                                              QStringLiteral("switch"), QStringLiteral("catch")};
        // Keyed by file and name, so overloads in one file share one entry.
        const QString place = it.key() + QStringLiteral(": ") + name;
        if (statements.contains(name) || whereDefined.contains(place)) continue;
        QStringList params;
        for (const QString& p : d.captured(2).split(u',')) {
          const QRegularExpressionMatch n = lastName.match(p.section(u'=', 0, 0));
          if (n.hasMatch()) params << n.captured(1);
        }
        if (params.isEmpty()) continue;
        // The match ends on the opening brace, so this is where the body begins.
        const qsizetype open = d.capturedEnd() - 1;
        const QString body = code.mid(open, blockEnd(code, open) - open);
        bool hands = false;
        for (const QString& w : writers) {
          const QRegularExpression call(QStringLiteral("\\b") + w + QStringLiteral("\\s*\\("));
          for (auto c = call.globalMatch(body); c.hasNext() && !hands;) {
            const QRegularExpressionMatch cm = c.next();
            const qsizetype from = cm.capturedEnd() - 1;
            const QString args = body.mid(from, closing(body, from) - from);
            // Any parameter found as a whole word among the arguments is enough, whatever its
            // type.
            for (const QString& p : params)
              if (QRegularExpression(QStringLiteral("\\b") + p + QStringLiteral("\\b")).match(args).hasMatch()) hands = true;
          }
          if (hands) break;
        }
        if (!hands) continue;
        // Recorded even when the name is already a writer, so the same name defined in two files
        // is listed twice. Only a new name calls for another round, as calls are matched by name
        // alone.
        whereDefined.insert(place);
        if (!writers.contains(name)) {
          writers.insert(name);
          grew = true;
        }
      }
    }
  }
  if (writersFound) {
    *writersFound = QStringList(whereDefined.cbegin(), whereDefined.cend());
    writersFound->sort();
  }

  QStringList found;
  // An escaped quote stays inside the literal instead of ending it.
  static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
  for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
    const QString& code = it->code;
    for (const QString& w : writers) {
      const QRegularExpression call(QStringLiteral("\\b") + w + QStringLiteral("\\s*\\("));
      for (auto m = call.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        const qsizetype open = c.capturedEnd() - 1;
        const qsizetype close = closing(code, open);
        if (isHead(code, open, close)) continue;
        // The call was located in the blanked text; its words are read here from the plain one.
        const QString args = it->plain.mid(open, close - open);
        for (auto l = literal.globalMatch(args); l.hasNext();) {
          const QString text = l.next().captured(1);
          if (!tellsOfAChange(text)) continue;
          found << QStringLiteral("%1:%2: a window journals «%3» at once, outside the posting of the change")
                       .arg(it.key())
                       .arg(lineAt(code, c.capturedStart()))
                       .arg(text.trimmed());
          // One finding per call, even when several of its literals tell of a change.
          break;
        }
      }
    }
  }
  found.sort();
  return found;
}

}  // namespace sources
