/*
 * Matches patterns on the text of the sources to find the handlers that end a cell's editor
 * without closeOnCellValue. Every file is first reduced to its code, the windows are worked out
 * from the class lines, and each window's members are cut out with their bodies. One pass over all
 * the files gathers both the handlers to judge and the names of the members that close an editor.
 * The judging waits until that pass is over, since a handler may hand its editor on to a member
 * defined in a file read later.
 */
#include "SameValueEditors.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "SourceText.h"

namespace sources {

namespace {

// The position `at` counts in the code-only text of the file, so its line must be looked up in
// that same text. The body starts at its "{" and ends past the matching "}".
struct Handler {
  QString window;
  QString name;       // the member's name; empty for a handler given to a month view
  qsizetype at = 0;   // where it begins, for its line
  QString body;
};

// The members a window's file defines, out of its class (`frmX::name(...) {`) and inside
// it (`name(...) ... {` in the class's body), each with its body.
std::vector<Handler> membersOf(const QString& text, const QSet<QString>& windows, const QString& names) {
  std::vector<Handler> out;
  // Not static like the patterns below: the names differ from tree to tree, and a static one would
  // keep those of the first call. The order of the names does not matter, as "::" must follow the
  // whole name.
  const QRegularExpression outside(QStringLiteral("\\b(") + names +
                                   QStringLiteral(")::(\\w+)\\s*\\([^;{}]*\\)[^;{}]*\\{"));
  for (auto m = outside.globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch mm = m.next();
    // The pattern ends on the "{", so the last character matched is where blockEnd has to start.
    const qsizetype open = mm.capturedEnd() - 1;
    out.push_back({mm.captured(1), mm.captured(2), mm.capturedStart(), text.mid(open, blockEnd(text, open) - open)});
  }
  static const QRegularExpression klass(QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:[^;{]*\\{"));
  static const QRegularExpression inside(QStringLiteral("\\b(\\w+)\\s*\\([^;{}]*\\)[^;{}()]*\\{"));
  static const QSet<QString> statements{QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
                                        QStringLiteral("switch"), QStringLiteral("catch")};
  for (auto m = klass.globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch km = m.next();
    if (!windows.contains(km.captured(1))) continue;
    const qsizetype open = km.capturedEnd() - 1;
    const qsizetype end = blockEnd(text, open);
    // Each step goes on from the end of the body just read, so calls and blocks nested in a member
    // are not taken for members. An `if (...) {` met on the way is stepped over whole in the same
    // manner, without being kept.
    for (qsizetype from = open + 1; from < end;) {
      const QRegularExpressionMatch fm = inside.match(text, from);
      if (!fm.hasMatch() || fm.capturedStart() >= end) break;
      const qsizetype body = fm.capturedEnd() - 1;
      const qsizetype bodyEnd = blockEnd(text, body);
      if (!statements.contains(fm.captured(1)))
        out.push_back({km.captured(1), fm.captured(1), fm.capturedStart(), text.mid(body, bodyEnd - body)});
      from = bodyEnd;
    }
  }
  return out;
}

}  // namespace

QStringList sameValueFindings(const QString& root, QStringList* checked) {
  const QDir base(root);
  QMap<QString, QString> code;  // file → its code only
  for (const QString& path : sourcesUnder(root)) code.insert(path, codeOnly(readSource(base.filePath(path))));
  // The set holds GridEditorForm too, so the alternation built from it is never empty, and the
  // base's own members are read like any window's.
  const QSet<QString> windows = classesDerivedFrom(code, QStringLiteral("GridEditorForm"));
  const QString names = QStringList(windows.values()).join(u'|');

  static const QRegularExpression dayMember(QStringLiteral("_DateClick$"));
  static const QRegularExpression dayCall(QStringLiteral("\\b\\w+_DateClick\\s*\\("));
  static const QRegularExpression dayGiven(
      QStringLiteral("->\\s*DateClick\\s*=\\s*\\[[^\\]]*\\]\\s*(?:\\([^)]*\\))?\\s*\\{"));
  // Neither this nor readsText tells a comment box's end alone; a member counts as one when both
  // are in its body, unless it is named commitComment.
  static const QRegularExpression endsComment(QStringLiteral("\\bResetComment\\s*\\(\\s*\\)"));
  static const QRegularExpression readsText(QStringLiteral("->\\s*Text\\s*\\(\\s*\\)"));
  static const QRegularExpression closes(QStringLiteral("\\bcloseOnCellValue\\s*\\("));
  // A text box's text written into its cell in one statement.
  static const QRegularExpression writesText(QStringLiteral("\\bsetTextMatrix\\s*\\([^;]*->\\s*Text\\s*\\(\\s*\\)"));
  static const QRegularExpression member(QStringLiteral("\\b(\\w+)::~?\\w+\\s*\\("));
  static const QRegularExpression call(QStringLiteral("\\b(\\w+)\\s*\\("));

  struct Found {
    QString file;
    Handler handler;
  };
  std::vector<Found> handlers;
  // A handler may hand its editor on to another member, which closes it.
  QSet<QString> closing;
  for (auto file = code.cbegin(); file != code.cend(); ++file) {
    const QString& text = file.value();
    for (Handler& h : membersOf(text, windows, names)) {
      // Kept by bare name, without the window: a call in a body shows no more than that. This has
      // to come before the handler is moved into the list below.
      if (closes.match(h.body).hasMatch() && !h.name.isEmpty()) closing.insert(h.name);
      const bool day = dayMember.match(h.name).hasMatch();
      const bool comment = h.name == QLatin1String("commitComment") ||
                           (endsComment.match(h.body).hasMatch() && readsText.match(h.body).hasMatch());
      if (day || comment || writesText.match(h.body).hasMatch()) handlers.push_back({file.key(), std::move(h)});
    }
    // A handler given to a month view in a window's own file: the window whose members
    // the file defines.
    QString owner;
    for (auto m = member.globalMatch(text); m.hasNext() && owner.isEmpty();) {
      const QString c = m.next().captured(1);
      if (windows.contains(c)) owner = c;
    }
    // With no grid editor window named before a "::" there is no window to report, so the month
    // views of a plain form's file are left alone.
    if (owner.isEmpty()) continue;
    for (auto m = dayGiven.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch gm = m.next();
      const qsizetype open = gm.capturedEnd() - 1;
      QString body = text.mid(open, blockEnd(text, open) - open);
      // That member was gathered by the loop above and is judged there; keeping this one as well
      // would report the same handler twice.
      if (dayCall.match(body).hasMatch()) continue;  // handed to the window's member
      // A day handed to a function of the file (a page's own month view): its body counts.
      for (auto c = call.globalMatch(body); c.hasNext();) {
        const QRegularExpression definition(QStringLiteral("\\b") + c.next().captured(1) +
                                            QStringLiteral("\\s*\\([^;{}]*\\)[^;{}()]*\\{"));
        const QRegularExpressionMatch dm = definition.match(text);
        if (!dm.hasMatch()) continue;
        const qsizetype defined = dm.capturedEnd() - 1;
        // The iterator still walks the body as it was before anything was added, so functions
        // called from the added text are not followed: the search goes one call deep.
        body += text.mid(defined, blockEnd(text, defined) - defined);
      }
      handlers.push_back({file.key(), {owner, QString(), gm.capturedStart(), body}});
    }
  }

  QStringList out;
  for (const Found& f : handlers) {
    const Handler& h = f.handler;
    const QString where = QStringLiteral("%1:%2").arg(f.file).arg(lineAt(code.value(f.file), h.at));
    const QString what = h.name.isEmpty() ? QStringLiteral("month view's DateClick") : h.name;
    // Noted before any verdict, so the list holds the handlers that pass as well, and a caller can
    // see that the patterns still match something.
    if (checked) *checked << where + u' ' + what;
    if (closes.match(h.body).hasMatch()) continue;
    bool handedOn = false;
    // A handler's own name does not count as handing on. The names carry no window, so one
    // window's closing member would otherwise excuse a member of the same name in another.
    for (const QString& other : closing)
      if (other != h.name &&
          QRegularExpression(QStringLiteral("\\b") + other + QStringLiteral("\\s*\\(")).match(h.body).hasMatch())
        handedOn = true;
    if (handedOn) continue;
    out << where + QStringLiteral(": %1's %2 ends its editor without closeOnCellValue").arg(h.window, what);
  }
  out.sort();
  return out;
}

}  // namespace sources
