#include "ListHandlers.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "SourceText.h"

namespace sources {

namespace {

// One past the ")" that closes the "(" at open, or the text's end.
qsizetype parenEnd(const QString& code, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < code.size(); ++i) {
    if (code[i] == u'(') ++depth;
    if (code[i] == u')' && --depth == 0) return i + 1;
  }
  return code.size();
}

// Where the body of a function whose parameters open at `open` begins (its "{"), or -1
// when the name before them is called, not defined. Between the parameters and the body
// stand only qualifiers, a trailing return type or a constructor's initialisers.
qsizetype definitionBody(const QString& code, qsizetype open) {
  bool initialisers = false;
  const qsizetype limit = std::min<qsizetype>(code.size(), open + 2000);
  for (qsizetype i = parenEnd(code, open); i < limit; ++i) {
    const QChar c = code[i];
    if (c == u'{') return i;
    if (c == u'(') {
      i = parenEnd(code, i) - 1;
    } else if (c == u':') {
      if (i + 1 < code.size() && code[i + 1] == u':') {
        ++i;
      } else {
        initialisers = true;
      }
    } else if (c == u',' && !initialisers) {
      return -1;
    } else if (c == u';' || c == u')' || c == u'}' || c == u'?' || c == u'=') {
      return -1;
    }
  }
  return -1;
}

const QSet<QString>& keywords() {
  static const QSet<QString> words = {
      QStringLiteral("if"),          QStringLiteral("for"),         QStringLiteral("while"),
      QStringLiteral("switch"),      QStringLiteral("return"),      QStringLiteral("catch"),
      QStringLiteral("sizeof"),      QStringLiteral("decltype"),    QStringLiteral("static_cast"),
      QStringLiteral("const_cast"),  QStringLiteral("dynamic_cast"), QStringLiteral("reinterpret_cast"),
      QStringLiteral("alignof"),     QStringLiteral("noexcept"),    QStringLiteral("static_assert")};
  return words;
}

struct Span {
  QString file;
  qsizetype from = 0;
  qsizetype to = 0;
  bool contains(const QString& f, qsizetype at) const { return file == f && at >= from && at < to; }
};

struct Class {
  QStringList bases;
  QList<Span> bodies;                // the class's own body (more than one where names repeat)
  QList<Span> outside;               // the bodies of its members defined outside it
  QMultiMap<QString, Span> members;  // a member's name → its body, outside the class or in it
};

class Tree {
 public:
  explicit Tree(const QString& root) {
    const QDir base(root);
    for (const QString& path : sourcesUnder(root)) code_.insert(path, codeOnly(readSource(base.filePath(path))));
    for (auto file = code_.cbegin(); file != code_.cend(); ++file) readClasses(file.key(), file.value());
  }

  const QMap<QString, QString>& code() const { return code_; }

  // The class and every class it derives from, the nearest first.
  QStringList chain(const QString& name) const {
    QStringList out;
    QStringList next{name};
    while (!next.isEmpty()) {
      const QString c = next.takeFirst();
      if (out.contains(c)) continue;
      out << c;
      if (auto it = classes_.find(c); it != classes_.end()) next << it->bases;
    }
    return out;
  }

  // The class whose code holds a position of a file: the member defined outside its
  // class around it, else the innermost class body around it; empty when none.
  QString classAt(const QString& file, qsizetype at) const {
    QString best;
    qsizetype bestFrom = -1;
    for (auto c = classes_.cbegin(); c != classes_.cend(); ++c)
      for (const Span& s : c->outside)
        if (s.contains(file, at) && s.from > bestFrom) best = c.key(), bestFrom = s.from;
    if (!best.isEmpty()) return best;
    for (auto c = classes_.cbegin(); c != classes_.cend(); ++c)
      for (const Span& s : c->bodies)
        if (s.contains(file, at) && s.from > bestFrom) best = c.key(), bestFrom = s.from;
    return best;
  }

  // The code of a class: its body and its members defined outside it.
  QList<Span> codeOf(const QString& name) const {
    auto it = classes_.find(name);
    if (it == classes_.end()) return {};
    return it->bodies + it->outside;
  }

  // The bodies of the members of that name of the nearest class of the chain that
  // defines one.
  QList<Span> membersNamed(const QStringList& chain, const QString& name) const {
    for (const QString& c : chain) {
      auto it = classes_.find(c);
      if (it == classes_.end()) continue;
      const QList<Span> found = it->members.values(name);
      if (!found.isEmpty()) return found;
    }
    return {};
  }

  QString text(const Span& s) const { return code_.value(s.file).mid(s.from, s.to - s.from); }

 private:
  void readClasses(const QString& file, const QString& text) {
    static const QRegularExpression head(
        QStringLiteral("(?<!enum )\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?(:[^{;()]*)?\\{"));
    static const QRegularExpression baseName(QStringLiteral("(\\w+)\\s*(?:<[^>]*>)?\\s*$"));
    static const QRegularExpression member(QStringLiteral("\\b(~?\\w+)\\s*\\("));
    for (auto m = head.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hm = m.next();
      Class& c = classes_[hm.captured(1)];
      for (const QString& b : hm.captured(2).mid(1).split(u',', Qt::SkipEmptyParts)) {
        const QString name = baseName.match(b.trimmed()).captured(1);
        if (!name.isEmpty() && !c.bases.contains(name)) c.bases << name;
      }
      const qsizetype open = hm.capturedEnd() - 1;
      const qsizetype end = blockEnd(text, open);
      c.bodies << Span{file, open, end};
      // Its members defined in it: a name at the body's own level followed by a body.
      int depth = 0;
      qsizetype at = open + 1;
      for (auto f = member.globalMatch(text, open + 1); f.hasNext();) {
        const QRegularExpressionMatch fm = f.next();
        if (fm.capturedStart() >= end) break;
        for (; at < fm.capturedStart(); ++at) depth += text[at] == u'{' ? 1 : text[at] == u'}' ? -1 : 0;
        if (depth != 0 || keywords().contains(fm.captured(1))) continue;
        const qsizetype body = definitionBody(text, fm.capturedEnd() - 1);
        if (body >= 0) c.members.insert(fm.captured(1), Span{file, body, blockEnd(text, body)});
      }
    }
    static const QRegularExpression qualified(QStringLiteral("\\b(\\w+)::(~?\\w+)\\s*\\("));
    for (auto m = qualified.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch qm = m.next();
      const qsizetype body = definitionBody(text, qm.capturedEnd() - 1);
      if (body < 0) continue;
      Class& c = classes_[qm.captured(1)];
      const Span s{file, body, blockEnd(text, body)};
      c.outside << s;
      c.members.insert(qm.captured(2), s);
    }
  }

  QMap<QString, QString> code_;
  QMap<QString, Class> classes_;
};

// Whether the code reaches closeOnOpenedRow: itself, or through the functions it calls
// that the window's class or a class it derives from defines (a call qualified by a class
// looks there first), `depth` calls deep.
bool reachesCloseOnOpenedRow(const Tree& tree, const QString& body, const QString& window, int depth,
                             QSet<QString>& seen) {
  static const QRegularExpression closes(QStringLiteral("\\bcloseOnOpenedRow\\s*\\("));
  if (closes.match(body).hasMatch()) return true;
  if (depth == 0) return false;
  static const QRegularExpression call(QStringLiteral("(?:\\b(\\w+)\\s*::\\s*)?\\b(~?\\w+)\\s*\\("));
  for (auto m = call.globalMatch(body); m.hasNext();) {
    const QRegularExpressionMatch cm = m.next();
    if (keywords().contains(cm.captured(2))) continue;
    QStringList chain = tree.chain(window);
    if (!cm.captured(1).isEmpty()) chain = tree.chain(cm.captured(1)) + chain;
    for (const Span& s : tree.membersNamed(chain, cm.captured(2))) {
      const QString key = QStringLiteral("%1:%2").arg(s.file).arg(s.from);
      if (seen.contains(key)) continue;
      seen.insert(key);
      if (reachesCloseOnOpenedRow(tree, tree.text(s), window, depth - 1, seen)) return true;
    }
  }
  return false;
}

// The handler given at `at` (just after its "="): a lambda's body, else the expression.
QString handlerAt(const QString& text, qsizetype at) {
  while (at < text.size() && text[at].isSpace()) ++at;
  if (at < text.size() && text[at] == u'[') {
    for (qsizetype i = text.indexOf(u']', at); i >= 0 && i < text.size(); ++i) {
      if (text[i] == u'(') i = parenEnd(text, i) - 1;
      if (text[i] == u'{') return text.mid(i, blockEnd(text, i) - i);
      if (text[i] == u';') break;
    }
  }
  const qsizetype end = text.indexOf(u';', at);
  return text.mid(at, end < 0 ? -1 : end - at);
}

}  // namespace

QStringList listHandlerFindings(const QString& root, QStringList* checked) {
  const Tree tree(root);
  static const QRegularExpression opened(
      QStringLiteral("\\b(\\w+)\\s*(?:\\[[^\\]]*\\]\\s*)?(?:->|\\.)\\s*OpenOverCell\\s*\\("));
  static const QRegularExpression bound(
      QStringLiteral("\\b(\\w+)\\s*(?:\\[[^\\]]*\\]\\s*)?(?:->|\\.)\\s*Find\\s*=(?!=)"));
  QMap<QString, QSet<QString>> overCell;  // a window → the names of its lists over a cell
  auto listsOverCell = [&](const QString& window) -> const QSet<QString>& {
    auto it = overCell.find(window);
    if (it != overCell.end()) return *it;
    QSet<QString> names;
    for (const QString& c : tree.chain(window))
      for (const Span& s : tree.codeOf(c))
        for (auto m = opened.globalMatch(tree.text(s)); m.hasNext();) names.insert(m.next().captured(1));
    return *overCell.insert(window, names);
  };

  QStringList out;
  for (auto file = tree.code().cbegin(); file != tree.code().cend(); ++file) {
    const QString& text = file.value();
    for (auto m = bound.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch bm = m.next();
      const QString window = tree.classAt(file.key(), bm.capturedStart());
      if (window.isEmpty() || !listsOverCell(window).contains(bm.captured(1))) continue;
      const QString where = QStringLiteral("%1:%2").arg(file.key()).arg(lineAt(text, bm.capturedStart()));
      if (checked) *checked << where;
      QSet<QString> seen;
      if (reachesCloseOnOpenedRow(tree, handlerAt(text, bm.capturedEnd()), window, 4, seen)) continue;
      out << where + QStringLiteral(": %1's list %2 ends on its own row without closeOnOpenedRow")
                         .arg(window, bm.captured(1));
    }
  }
  out.sort();
  return out;
}

}  // namespace sources
