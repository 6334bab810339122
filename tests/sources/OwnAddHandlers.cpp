/*
 * Searches source text with regular expressions rather than parsing C++, so a handler is found by
 * how it is spelled. For each file, member handlers and lambdas are gathered into one list, which
 * a second loop then judges. A handler passes at the first of three tests that holds: it asks, it
 * hands on, or it is listed as set aside.
 */
#include "OwnAddHandlers.h"

#include <QDir>
#include <QRegularExpression>

#include "SourceText.h"

namespace sources {

const std::vector<AsideAddHandler>& asideAddHandlers() {
  static const std::vector<AsideAddHandler> aside = {
      {"frmSetupMarket::chNewOrgan_Click",
       "the organisation's boxes beside the grid: unticked, the organisation is saved, no row is dropped"},
  };
  return aside;
}

QStringList ownAddHandlerFindings(const QString& root, QStringList* checked) {
  const QDir base(root);
  // Reaching a brace with no semicolon between keeps out declarations and plain calls, which have
  // no body to read.
  static const QRegularExpression member(QStringLiteral("\\b(\\w+)::(chNew\\w*_Click\\w*)\\s*\\(\\s*\\)[^;{]*\\{"));
  static const QRegularExpression bound(
      QStringLiteral("\\bchNew\\s*->\\s*Click\\s*=\\s*\\[[^\\]]*\\]\\s*(?:\\([^)]*\\))?\\s*\\{"));
  static const QRegularExpression owner(QStringLiteral("\\b(\\w+)::~?\\w+\\s*\\("));
  static const QRegularExpression asks(QStringLiteral("\\bkeepsRow\\s*\\("));
  static const QRegularExpression handsOn(QStringLiteral("(?:\\b(\\w+)::)?\\b(chNew\\w*_Click\\w*)\\s*\\(\\s*\\)"));
  QStringList out;
  for (const QString& path : sourcesUnder(root)) {
    const QString text = codeOnly(readSource(base.filePath(path)));
    struct Handler {
      QString window, name;
      qsizetype at;
      QString body;
    };
    std::vector<Handler> handlers;
    for (auto m = member.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hm = m.next();
      if (hm.captured(1) == QLatin1String("GridEditorForm")) continue;
      const qsizetype open = hm.capturedEnd() - 1;
      handlers.push_back({hm.captured(1), hm.captured(2), hm.capturedStart(), text.mid(open, blockEnd(text, open) - open)});
    }
    // A lambda names no class, so the file's first qualified name before a parenthesis stands for
    // its window.
    const QString window = owner.match(text).captured(1);
    for (auto m = bound.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hm = m.next();
      const qsizetype open = hm.capturedEnd() - 1;
      // The body past its own opening: a call of a handler in it is handing on.
      handlers.push_back({window, QString(), hm.capturedStart(), text.mid(open, blockEnd(text, open) - open)});
    }
    for (const Handler& h : handlers) {
      const QString where = QStringLiteral("%1:%2").arg(path).arg(lineAt(text, h.at));
      // Noted before the tests, so handlers that pass are counted too.
      if (checked) *checked << where;
      if (asks.match(h.body).hasMatch()) continue;
      // A member handing on to another handler of the button (the grid editor's, or one read itself).
      bool handed = false;
      for (auto c = handsOn.globalMatch(h.body); c.hasNext() && !handed;) {
        const QRegularExpressionMatch cm = c.next();
        // In frmA::chNew_Click, calling chNew_ClickAct() or GridEditorForm::chNew_Click() hands
        // on, but chNew_Click() is only itself. A lambda's name is empty, so any such call counts.
        handed = cm.captured(2) != h.name || (!cm.captured(1).isEmpty() && cm.captured(1) != h.window);
      }
      if (handed) continue;
      const QString full = h.window + QStringLiteral("::") + h.name;
      bool aside = false;
      for (const AsideAddHandler& a : asideAddHandlers()) aside = aside || full == QLatin1String(a.handler);
      if (aside) continue;
      out << where + QStringLiteral(": %1's «Добавить» ends adding without AddToggle::keepsRow").arg(h.window);
    }
  }
  // The order is by text: "x.cpp:10" comes before "x.cpp:9".
  out.sort();
  return out;
}

}  // namespace sources
