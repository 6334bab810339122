/*
 * Finds, by regular expressions over code stripped of comments and texts, the handlers through
 * which a window closes or its cell editor is left, and reports those that lack the required call.
 * Both checks take the set of pattern windows from the whole tree first, since a class and its
 * members may stand in different files, and build their patterns from those names. Then, file by
 * file, they gather each handler as a window, an offset and a body, and judge the bodies in a
 * second loop. A call counts by standing in the body itself: functions called from there are not
 * followed.
 */
#include "OkClosing.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "SourceText.h"

namespace sources {

namespace {

// One stretch of code to judge. The offset counts from the start of the file, not of the body,
// because lineAt needs it that way.
struct Handler {
  QString window;
  qsizetype at = 0;   // where it begins, for its line
  QString body;
};

// Group 1 is the class, group 2 its first base, which has to be public; a namespace before the
// base is dropped.
const QRegularExpression& derivedClass() {
  static const QRegularExpression derived(
      QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:\\w+::)*(\\w+)\\b"));
  return derived;
}

// The sources under root, each as its code only (file → code).
QMap<QString, QString> codeUnder(const QString& root) {
  const QDir base(root);
  QMap<QString, QString> code;
  for (const QString& path : sourcesUnder(root)) code.insert(path, codeOnly(readSource(base.filePath(path))));
  return code;
}

// The windows of the pattern: GridEditorForm and every class derived from one of them.
QSet<QString> patternWindows(const QMap<QString, QString>& code) {
  return classesDerivedFrom(code, QStringLiteral("GridEditorForm"));
}

}  // namespace

QStringList okClosingFindings(const QString& root, QStringList* checked) {
  const QMap<QString, QString> code = codeUnder(root);
  const QRegularExpression& derived = derivedClass();
  const QSet<QString> windows = patternWindows(code);
  // The set has no fixed order, but none is needed: the :: after the group makes the alternation
  // settle on the whole class name even where one name begins another.
  const QString names = QStringList(windows.values()).join(u'|');

  static const QRegularExpression unload(QStringLiteral("\\bUnload\\s*\\(\\s*\\)"));
  static const QRegularExpression stores(QStringLiteral("\\bstoreBeforeClosing\\s*\\(\\s*\\)"));
  // What takes the open editor's text in, and what hides it (the pattern's InitAdds, a
  // window's own hideEditors, the box itself).
  static const QRegularExpression takesEditor(
      QStringLiteral("\\b(?:storeBeforeClosing|commitOpenEditorToClose|commitOpenEditor)\\s*\\(\\s*\\)"));
  static const QRegularExpression hidesEditor(QStringLiteral(
      "\\b(?:InitAdds|hideEditors)\\s*\\(\\s*\\)|\\btxtWork\\s*\\[[^\\]]*\\]\\s*->\\s*setVisible\\s*\\(\\s*false\\s*\\)"));
  // Only a call qualified with GridEditorForm and given kOk counts as handing the click on.
  static const QRegularExpression handedOn(QStringLiteral("\\bGridEditorForm::cmbDoc_Click\\s*\\(\\s*(?:\\w+::)*kOk\\s*\\)"));
  // Not static, unlike the patterns around it: it holds the window names of this root, and a
  // static one would keep those of the first call. The [^;{]* before the brace rejects a plain
  // call, which meets its semicolon first.
  const QRegularExpression ownOk(QStringLiteral("\\b(") + names + QStringLiteral(")::cmbOk_Click\\s*\\(\\s*\\)[^;{]*\\{"));
  const QRegularExpression docClick(QStringLiteral("\\b(") + names +
                                    QStringLiteral(")::cmbDoc_Click\\s*\\([^)]*\\)[^;{]*\\{"));
  const QRegularExpression member(QStringLiteral("\\b(") + names + QStringLiteral(")::~?\\w+\\s*\\("));
  static const QRegularExpression okCase(QStringLiteral("\\bcase\\s+(?:\\w+::)*kOk\\s*:"));
  static const QRegularExpression nextCase(QStringLiteral("\\bcase\\b|\\bdefault\\s*:"));
  static const QRegularExpression button(
      QStringLiteral("\\bcmbDoc\\s*\\[\\s*(?:\\w+::)*kOk\\s*\\]\\s*->\\s*Click\\s*=\\s*\\[[^\\]]*\\]\\s*(?:\\([^)]*\\))?\\s*\\{"));

  // The close box's path: a window's own Form_QueryUnload, defined in its class or
  // outside it.
  const QRegularExpression ownQuery(QStringLiteral("\\b(") + names +
                                    QStringLiteral(")::Form_QueryUnload\\s*\\([^)]*\\)[^;{]*\\{"));
  // Names no class, so it is run only on the text of a class body, where the class is already
  // known.
  static const QRegularExpression inClassQuery(QStringLiteral("\\bForm_QueryUnload\\s*\\([^)]*\\)[^;{]*\\{"));
  static const QRegularExpression asks(QStringLiteral("\\b(?:mayClose|storeBeforeClosing)\\s*\\(\\s*\\)"));
  const QRegularExpression queryHandedOn(QStringLiteral("\\b(") + names + QStringLiteral(")::Form_QueryUnload\\s*\\("));

  QStringList out;
  for (auto file = code.cbegin(); file != code.cend(); ++file) {
    const QString& text = file.value();
    std::vector<Handler> queries;
    for (auto m = ownQuery.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch qm = m.next();
      const qsizetype open = qm.capturedEnd() - 1;
      queries.push_back({qm.captured(1), qm.capturedStart(), text.mid(open + 1, blockEnd(text, open) - open - 1)});
    }
    // The second source of close box handlers: those written inside the class definition, which
    // ownQuery cannot see for want of a qualifier.
    for (auto m = derived.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch dm = m.next();
      if (!windows.contains(dm.captured(1))) continue;
      // The search starts after the first base, so further bases are skipped on the way to the
      // brace that opens the class.
      const qsizetype open = text.indexOf(u'{', dm.capturedEnd());
      if (open < 0) continue;
      const qsizetype end = blockEnd(text, open);
      for (auto q = inClassQuery.globalMatch(text.mid(open, end - open)); q.hasNext();) {
        const QRegularExpressionMatch qm = q.next();
        // The match counts from the cut-out class body, so open is added back: a class opening at
        // 300 with a match ending at 60 has its handler's brace at 359.
        const qsizetype body = open + qm.capturedEnd() - 1;
        queries.push_back({dm.captured(1), open + qm.capturedStart(), text.mid(body + 1, blockEnd(text, body) - body - 1)});
      }
    }
    for (const Handler& q : queries) {
      const QString where = QStringLiteral("%1:%2").arg(file.key()).arg(lineAt(text, q.at));
      if (checked) *checked << where;
      // Either is enough: asking here, or passing the question to the Form_QueryUnload of a
      // pattern window.
      if (asks.match(q.body).hasMatch() || queryHandedOn.match(q.body).hasMatch()) continue;
      out << where + QStringLiteral(": %1's close box closes without mayClose").arg(q.window);
    }
    std::vector<Handler> handlers;
    for (auto m = ownOk.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hm = m.next();
      const qsizetype open = hm.capturedEnd() - 1;
      handlers.push_back({hm.captured(1), hm.capturedStart(), text.mid(open, blockEnd(text, open) - open)});
    }
    for (auto m = docClick.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hm = m.next();
      const qsizetype open = hm.capturedEnd() - 1;
      const QString body = text.mid(open, blockEnd(text, open) - open);
      const QRegularExpressionMatch cm = okCase.match(body);
      // A cmbDoc_Click with no case for kOk is not a handler of the button and does not go to
      // checked.
      if (!cm.hasMatch()) continue;
      const QRegularExpressionMatch after = nextCase.match(body, cm.capturedEnd());
      // The case runs to the next label, or to the end of the body when it is the last one.
      const qsizetype end = after.hasMatch() ? after.capturedStart() : body.size();
      handlers.push_back({hm.captured(1), open + cm.capturedStart(), body.mid(cm.capturedEnd(), end - cm.capturedEnd())});
    }
    // A handler given to the button in a window's own file: the window whose members the
    // file defines.
    const QString owner = member.match(text).captured(1);
    // The owner is the window of the first qualified member name in the file; a file with none has
    // its button handlers passed over, as there is no window to report.
    if (!owner.isEmpty())
      for (auto m = button.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch hm = m.next();
        const qsizetype open = hm.capturedEnd() - 1;
        handlers.push_back({owner, hm.capturedStart(), text.mid(open, blockEnd(text, open) - open)});
      }
    for (const Handler& h : handlers) {
      const QString where = QStringLiteral("%1:%2").arg(file.key()).arg(lineAt(text, h.at));
      if (checked) *checked << where;
      // The open editor hidden before its text was taken in: the text is lost.
      const QRegularExpressionMatch taken = takesEditor.match(h.body);
      const QRegularExpressionMatch hidden = hidesEditor.match(h.body);
      // Compares the first call of each kind: InitAdds() at 30 and storeBeforeClosing() at 80 is a
      // finding, the reverse is not. A handler that never takes the text in is left to the next
      // test, so one handler can give two findings.
      if (taken.hasMatch() && hidden.hasMatch() && hidden.capturedStart() < taken.capturedStart())
        out << where + QStringLiteral(": %1's «Ok» hides the open editor before storeBeforeClosing").arg(h.window);
      // Without Unload() the handler does not close the window itself, so there is nothing to
      // require of it. Here commitOpenEditorToClose is not enough: only storeBeforeClosing or
      // handing the click on will do.
      if (!unload.match(h.body).hasMatch() || stores.match(h.body).hasMatch() || handedOn.match(h.body).hasMatch())
        continue;
      out << where + QStringLiteral(": %1's «Ok» closes without storeBeforeClosing").arg(h.window);
    }
  }
  out.sort();
  return out;
}

// Reads two kinds of window in each file: those of the pattern, whose editors are the array
// txtWork[...], and a window outside it named as its file, with a single txtWork.
QStringList editorLeavingFindings(const QString& root, QStringList* checked) {
  const QMap<QString, QString> code = codeUnder(root);
  const QString names = QStringList(patternWindows(code).values()).join(u'|');
  // A handler given to a cell editor's leaving, and a window's own member for it.
  static const QRegularExpression given(QStringLiteral(
      "\\btxtWork\\s*\\[[^\\]]*\\]\\s*->\\s*LostFocus\\s*=\\s*\\[[^\\]]*\\]\\s*(?:\\([^)]*\\))?\\s*\\{"));
  const QRegularExpression ownMember(QStringLiteral("\\b(") + names +
                                     QStringLiteral(")::txtWork_LostFocus\\s*\\([^)]*\\)[^;{]*\\{"));
  const QRegularExpression member(QStringLiteral("\\b(") + names + QStringLiteral(")::~?\\w+\\s*\\("));
  static const QRegularExpression waits(
      QStringLiteral("\\bfocusGoesToClose\\s*\\(\\s*\\)|\\bFocusGoesToAnyOf\\s*\\("));
  // A window with a cell editor of its own (not of the pattern), «Ok» or «Выход» and the
  // closing question: its editor's leaving that commits (SetWorkTxt) waits for the button
  // too. The window is the class its file is named after.
  static const QRegularExpression asks(QStringLiteral("\\bAskToSaveBeforeClosing\\s*\\("));
  static const QRegularExpression closeButtons(QStringLiteral("\\bk(?:Ok|Exit)\\b"));
  static const QRegularExpression commits(QStringLiteral("\\bSetWorkTxt\\s*\\("));
  static const QRegularExpression givenOwn(
      QStringLiteral("\\btxtWork\\s*->\\s*LostFocus\\s*=\\s*\\[[^\\]]*\\]\\s*(?:\\([^)]*\\))?\\s*\\{"));
  // Tells the second kind apart, so a pattern window is not read again under its file's name.
  const QSet<QString> pattern = patternWindows(code);
  static const QRegularExpression handedOn(QStringLiteral("\\btxtWork_LostFocus\\s*\\("));
  QStringList out;
  for (auto file = code.cbegin(); file != code.cend(); ++file) {
    const QString& text = file.value();
    std::vector<Handler> handlers;
    for (auto m = ownMember.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hm = m.next();
      const qsizetype open = hm.capturedEnd() - 1;
      handlers.push_back({hm.captured(1), hm.capturedStart(), text.mid(open, blockEnd(text, open) - open)});
    }
    const QString owner = member.match(text).captured(1);
    if (!owner.isEmpty())
      for (auto m = given.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch hm = m.next();
        const qsizetype open = hm.capturedEnd() - 1;
        const QString body = text.mid(open, blockEnd(text, open) - open);
        // Handed to the window's own member, which is read itself.
        if (handedOn.match(body).hasMatch()) continue;
        handlers.push_back({owner, hm.capturedStart(), body});
      }
    // The path accounts/AccountCard.cpp gives AccountCard.
    const QString own = QFileInfo(file.key()).completeBaseName();
    // All four have to hold in the same file: not a pattern window, its own name used as a
    // qualifier, the closing question asked, and kOk or kExit mentioned.
    if (!pattern.contains(own) && text.contains(own + QStringLiteral("::")) && asks.match(text).hasMatch() &&
        closeButtons.match(text).hasMatch()) {
      const QRegularExpression ownLeaving(QStringLiteral("\\b") + own +
                                          QStringLiteral("::txtWork_LostFocus\\s*\\([^)]*\\)[^;{]*\\{"));
      for (const QRegularExpression* re : {&ownLeaving, &givenOwn})
        for (auto m = re->globalMatch(text); m.hasNext();) {
          const QRegularExpressionMatch hm = m.next();
          const qsizetype open = hm.capturedEnd() - 1;
          const QString body = text.mid(open, blockEnd(text, open) - open);
          // Only a lambda can hand on; the member it hands to is read through ownLeaving, and
          // reading both would blame the lambda for a check made in the member.
          if (re == &givenOwn && handedOn.match(body).hasMatch()) continue;
          // An editor whose leaving does not call SetWorkTxt is neither listed in checked nor
          // reported; pattern windows have no such exception.
          if (commits.match(body).hasMatch()) handlers.push_back({own, hm.capturedStart(), body});
        }
    }
    for (const Handler& h : handlers) {
      const QString where = QStringLiteral("%1:%2").arg(file.key()).arg(lineAt(text, h.at));
      if (checked) *checked << where;
      // Either call passes for both kinds of window, wherever it stands in the body; its place
      // before the commit is not tested.
      if (waits.match(h.body).hasMatch()) continue;
      out << where + QStringLiteral(": %1's editor is left for «Ok» or «Выход» without focusGoesToClose").arg(h.window);
    }
  }
  out.sort();
  return out;
}

}  // namespace sources
