#include "FrameControls.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include "SourceText.h"

namespace sources {

QStringList framesNotYetHeld() {
  // Every card's pages are held now; a frame whose pages are being moved over would be
  // listed here meanwhile.
  return {};
}

namespace {

// The body of `class name … { … }` in the code, empty when the code declares none.
QString classBody(const QString& code, const QString& name) {
  const QRegularExpression head(QStringLiteral("\\bclass\\s+") + QRegularExpression::escape(name) +
                                QStringLiteral("\\b[^;{()]*\\{"));
  const QRegularExpressionMatch m = head.match(code);
  if (!m.hasMatch()) return {};
  int depth = 1;
  qsizetype i = m.capturedEnd();
  for (; i < code.size() && depth > 0; ++i) {
    if (code[i] == u'{') ++depth;
    if (code[i] == u'}') --depth;
  }
  return code.mid(m.capturedEnd(), i - 1 - m.capturedEnd());
}

// The classes a class derives from publicly, as its declaration names them.
QStringList basesOf(const QString& code, const QString& name) {
  const QRegularExpression head(QStringLiteral("\\bclass\\s+") + QRegularExpression::escape(name) +
                                QStringLiteral("\\b\\s*(?:final\\s*)?:([^;{()]*)\\{"));
  QStringList out;
  static const QRegularExpression base(QStringLiteral("\\bpublic\\s+([\\w:]+)"));
  if (const QRegularExpressionMatch m = head.match(code); m.hasMatch())
    for (auto it = base.globalMatch(m.captured(1)); it.hasNext();) out << it.next().captured(1);
  return out;
}

// The data members of a class body that are controls: a pointer, a vb::ControlArray or a
// std::unique_ptr. Nested bodies (functions, types) are passed over.
QSet<QString> controlsIn(const QString& body) {
  QSet<QString> out;
  static const QRegularExpression access(QStringLiteral("\\b(?:public|protected|private)\\s*:|\\bQ_OBJECT\\b"));
  static const QRegularExpression member(QStringLiteral("^(.*?)\\b([A-Za-z_]\\w*)\\s*(?:=[^=].*|\\{.*\\})?$"),
                                         QRegularExpression::DotMatchesEverythingOption);
  QString statement;
  int depth = 0;
  for (const QChar c : body) {
    if (c == u'{') {
      ++depth;
    } else if (c == u'}') {
      if (--depth == 0) {
        // A function's body or a nested type ends the statement; a brace initialiser does not.
        const QString head = QString(statement).remove(access).trimmed();
        if (head.contains(u'(') || QRegularExpression(QStringLiteral("^(?:struct|class|enum|union)\\b")).match(head).hasMatch())
          statement.clear();
        else
          statement += QStringLiteral("{}");
      }
    } else if (depth == 0 && c == u';') {
      const QString s = QString(statement).remove(access).simplified();
      statement.clear();
      static const QRegularExpression notData(
          QStringLiteral("^(?:static|using|typedef|friend|enum|struct|class|union|template)\\b"));
      if (s.isEmpty() || notData.match(s).hasMatch()) continue;
      const QRegularExpressionMatch m = member.match(s);
      if (!m.hasMatch() || m.captured(1).contains(u'(')) continue;
      const QString type = m.captured(1).trimmed();
      if (type.contains(u'*') || type.startsWith(QStringLiteral("vb::ControlArray<")) ||
          type.startsWith(QStringLiteral("std::unique_ptr<")))
        out.insert(m.captured(2));
    } else if (depth == 0) {
      statement += c;
    }
  }
  return out;
}

struct SourceFile {
  QString path;   // relative to the root
  QString code;   // comments and literals blanked
  QString plain;  // comments blanked, the literals kept
};

// The frame's getters of its controls: a member function whose body only returns one of
// them (`vb::SSTab* tabs() const { return tbDoc; }`, `frmX::grid2() { return fgrWH; }`,
// an element of an array of them), by name, with the control it gives.
QMap<QString, QString> controlGetters(const QList<SourceFile>& files, const QString& frame, const QString& frameHeader,
                                      const QSet<QString>& controls) {
  QMap<QString, QString> out;
  static const QString body = QStringLiteral(
      "\\s*\\([^;{}()]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?"
      "\\{\\s*return\\s+(?:this\\s*->\\s*)?(\\w+)\\s*(?:\\[[^\\]]*\\]\\s*)?;\\s*\\}");
  const QRegularExpression inClass(QStringLiteral("\\b(\\w+)") + body);
  const QRegularExpression apart(QStringLiteral("\\b") + frame + QStringLiteral("\\s*::\\s*(\\w+)") + body);
  for (const SourceFile& f : files) {
    QList<const QRegularExpression*> ways{&apart};
    if (f.path == frameHeader) ways << &inClass;
    for (const QRegularExpression* re : ways)
      for (auto m = re->globalMatch(f.code); m.hasNext();) {
        const QRegularExpressionMatch gm = m.next();
        if (controls.contains(gm.captured(2))) out.insert(gm.captured(1), gm.captured(2));
      }
  }
  return out;
}

// The controls of a frame and of the classes it derives from, found in the file that
// declares it and in the headers those files include.
QSet<QString> frameControls(const QDir& base, const QString& frameClass, const QString& header) {
  QSet<QString> out;
  QStringList classes{frameClass};
  QStringList files{header};
  QSet<QString> seen;
  while (!classes.isEmpty()) {
    const QString cls = classes.takeFirst();
    if (seen.contains(cls)) continue;
    seen.insert(cls);
    for (const QString& file : files) {
      const QString text = readSource(base.filePath(file));
      const QString code = codeOnly(text);
      const QString body = classBody(code, cls);
      if (body.isEmpty()) continue;
      out.unite(controlsIn(body));
      for (QString b : basesOf(code, cls)) classes << b.section(QStringLiteral("::"), -1);
      static const QRegularExpression include(QStringLiteral("#include\\s+\"([^\"]+)\""));
      for (auto it = include.globalMatch(text); it.hasNext();) {
        const QString inc = it.next().captured(1);
        if (QFileInfo::exists(base.filePath(inc)) && !files.contains(inc)) files << inc;
      }
      break;
    }
  }
  return out;
}

// Whether a file is the frame's own: its header, or a file that defines a member of it.
bool framesOwn(const SourceFile& f, const QString& frame, const QString& frameHeader) {
  const QRegularExpression member(QStringLiteral("\\b") + frame + QStringLiteral("\\s*::\\s*~?\\w+\\s*\\("));
  return f.path == frameHeader || member.match(f.code).hasMatch();
}

// The frame's own files reach a page's hooks of the pattern only through the paged frame:
// `page(tab)->deleteRow(row)`, `tabPage(t).unsaved()`, `p->listChosen(…)` by a page
// pointer.
QStringList frameHookFindings(const QList<SourceFile>& files, const QString& frame, const QString& frameHeader) {
  QStringList out;
  static const QString hooks = QStringLiteral(
      "load|save|columnWidths|unsaved|newRecord|editor|list|editColumn|dblClick|checkText|listChosen|textWritten|"
      "afterCommit|canAdd|mayStartNewRow|newRowCells|insertRow|deleteRow|preparePopup");
  static const QRegularExpression byPage(QStringLiteral("\\b(?:page|pageAt|tabPage)\\s*\\((?:[^()]|\\([^()]*\\))*\\)\\s*"
                                                        "(?:\\.|->)\\s*(") + hooks + QStringLiteral(")\\s*\\("));
  static const QRegularExpression pointer(QStringLiteral("\\b\\w*Page\\s*[*&]\\s*(\\w+)\\s*="));
  for (const SourceFile& g : files) {
    if (!framesOwn(g, frame, frameHeader)) continue;
    QStringList receivers;
    for (auto a = pointer.globalMatch(g.code); a.hasNext();) receivers << a.next().captured(1);
    QList<QRegularExpressionMatch> calls;
    for (auto c = byPage.globalMatch(g.code); c.hasNext();) calls << c.next();
    if (!receivers.isEmpty()) {
      const QRegularExpression byName(QStringLiteral("\\b(?:") + receivers.join(u'|') + QStringLiteral(")\\s*(?:\\.|->)\\s*(") +
                                      hooks + QStringLiteral(")\\s*\\("));
      for (auto c = byName.globalMatch(g.code); c.hasNext();) calls << c.next();
    }
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.capturedStart() < b.capturedStart(); });
    for (const QRegularExpressionMatch& c : calls)
      out << QStringLiteral("%1:%2: the frame %3 calls its page's %4 past the paged frame")
                 .arg(g.path)
                 .arg(lineAt(g.code, c.capturedStart(1)))
                 .arg(frame, c.captured(1));
  }
  return out;
}

// No source casts to one page's class, the page base apart: not the frame, not a page
// reaching another page, not a helper that hands a page out by its class (a test may).
// What one page alone does is a hook of the page base that the others leave empty.
QStringList pageCastFindings(const QList<SourceFile>& sources, const QString& frame, const QString& frameHeader,
                             const QString& pageBase, const QSet<QString>& pages) {
  QStringList out;
  static const QRegularExpression cast(
      QStringLiteral("\\b(?:static|dynamic|reinterpret)_cast\\s*<\\s*(?:const\\s+)?(\\w+)\\s*(?:const\\s*)?[*&]\\s*>"));
  for (const SourceFile& g : sources)
    for (auto c = cast.globalMatch(g.code); c.hasNext();) {
      const QRegularExpressionMatch cm = c.next();
      if (!pages.contains(cm.captured(1)) || cm.captured(1) == pageBase) continue;
      const int line = lineAt(g.code, cm.capturedStart(1));
      if (framesOwn(g, frame, frameHeader))
        out << QStringLiteral("%1:%2: the frame %3 casts to its page %4").arg(g.path).arg(line).arg(frame, cm.captured(1));
      else
        out << QStringLiteral("%1:%2: a cast to the page %3 of %4").arg(g.path).arg(line).arg(cm.captured(1), frame);
    }
  return out;
}

}  // namespace

QStringList frameControlFindings(const QString& root, QStringList* checked) {
  const QDir base(root);
  // The windows' sources: the page bases and their pages live there. And every source
  // with a cast in it, wherever it is.
  QMap<QString, QList<SourceFile>> byFolder;
  QList<SourceFile> casting;
  for (const QString& path : sourcesUnder(root)) {
    const bool windows = path.contains(QStringLiteral("/windows/"));
    const QString text = readSource(base.filePath(path));
    if (!windows && !text.contains(QStringLiteral("_cast"))) continue;
    const SourceFile file{path, codeOnly(text), withoutComments(text)};
    if (windows) byFolder[QFileInfo(path).path()].push_back(file);
    if (file.code.contains(QStringLiteral("_cast"))) casting.push_back(file);
  }
  // A page base derives from a page class that is not of its folder.
  static const QRegularExpression pageBase(
      QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w*Page)\\b"));
  QStringList out;
  for (auto folder = byFolder.begin(); folder != byFolder.end(); ++folder) {
    QList<SourceFile>& files = folder.value();
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    for (const SourceFile& f : files) {
      for (auto m = pageBase.globalMatch(f.code); m.hasNext();) {
        const QRegularExpressionMatch pm = m.next();
        const QString pageClass = pm.captured(1);
        const QRegularExpression ownClass(QStringLiteral("\\bclass\\s+") + pm.captured(2) + QStringLiteral("\\b[^;{()]*\\{"));
        if (std::any_of(files.cbegin(), files.cend(), [&](const SourceFile& g) { return ownClass.match(g.code).hasMatch(); }))
          continue;
        // The frame: the window the page base's constructor takes.
        const QRegularExpression ctor(QStringLiteral("\\b") + pageClass + QStringLiteral("\\s*\\(\\s*(\\w+)\\s*&"));
        const QString frame = ctor.match(f.code).captured(1);
        if (frame.isEmpty() || framesNotYetHeld().contains(frame)) continue;
        QString frameHeader;
        const QRegularExpression frameDecl(QStringLiteral("\\bclass\\s+") + frame + QStringLiteral("\\b[^;{()]*\\{"));
        for (const SourceFile& h : files)
          if (h.path.endsWith(QStringLiteral(".h")) && frameDecl.match(h.code).hasMatch()) frameHeader = h.path;
        if (frameHeader.isEmpty()) continue;
        const QSet<QString> controls = frameControls(base, frame, frameHeader);
        const QMap<QString, QString> getters = controlGetters(files, frame, frameHeader, controls);
        // The page classes: the base and every class derived from one of them.
        QSet<QString> pages{pageClass};
        for (bool grew = true; grew;) {
          grew = false;
          static const QRegularExpression derived(QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)\\b"));
          for (const SourceFile& g : files)
            for (auto d = derived.globalMatch(g.code); d.hasNext();) {
              const QRegularExpressionMatch dm = d.next();
              if (pages.contains(dm.captured(2)) && !pages.contains(dm.captured(1))) {
                pages.insert(dm.captured(1));
                grew = true;
              }
            }
        }
        const QString names = QStringList(pages.values()).join(u'|');
        const QRegularExpression declares(QStringLiteral("\\bclass\\s+(?:") + names + QStringLiteral(")\\b[^;{()]*\\{"));
        const QRegularExpression defines(QStringLiteral("\\b(?:") + names +
                                         QStringLiteral(")::~?\\w+\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?\\{"));
        // How a page reaches its frame: the page base's accessor (`card()`), and any name
        // declared of the frame's type (a constructor's parameter, a local alias) or given
        // the accessor's result.
        const QRegularExpression accessorDecl(frame + QStringLiteral("\\s*&\\s*(\\w+)\\s*\\(\\s*\\)\\s*const"));
        const QString accessor = accessorDecl.match(f.code).captured(1);
        for (const SourceFile& g : files) {
          if (!declares.match(g.code).hasMatch() && !defines.match(g.code).hasMatch()) continue;
          if (checked) *checked << g.path;
          // The window as the forms' list gives it, `vb::Forms::get<frmX>()`, is the frame too.
          const QString loaded = QStringLiteral("\\b(?:vb\\s*::\\s*)?Forms\\s*::\\s*get\\s*<\\s*") + frame +
                                 QStringLiteral("\\s*>\\s*\\(\\s*\\)");
          QStringList ways{loaded};
          if (!accessor.isEmpty()) ways << QStringLiteral("\\b") + accessor + QStringLiteral("\\s*\\(\\s*\\)");
          const QRegularExpression typed(QStringLiteral("\\b") + frame + QStringLiteral("\\s*(?:const\\s*)?[&*]\\s*(\\w+)"));
          const QString source = accessor.isEmpty() ? loaded : QStringLiteral("(?:") + loaded + u'|' +
                                                                   QStringLiteral("\\b") + accessor + QStringLiteral("\\s*\\(\\s*\\))");
          const QRegularExpression given(QStringLiteral("\\bauto\\s*[&*]?\\s*(\\w+)\\s*=\\s*&?\\s*") + source);
          for (const QRegularExpression* re : {&typed, &given})
            for (auto a = re->globalMatch(g.code); a.hasNext();) {
              const QString alias = a.next().captured(1);
              ways << QStringLiteral("\\b") + alias + QStringLiteral("\\b");
            }
          const QRegularExpression named(QStringLiteral("(?:") + ways.join(u'|') +
                                         QStringLiteral(")\\s*(?:\\.|->)\\s*([A-Za-z_]\\w*)\\b"));
          for (auto n = named.globalMatch(g.code); n.hasNext();) {
            const QRegularExpressionMatch nm = n.next();
            const QString name = nm.captured(1);
            const int line = lineAt(g.code, nm.capturedStart(1));
            if (controls.contains(name)) {
              out << QStringLiteral("%1:%2: a page of %3 names its control %4").arg(g.path).arg(line).arg(frame, name);
            } else if (getters.contains(name)) {
              // A getter counts where it is called.
              qsizetype at = nm.capturedEnd(1);
              while (at < g.code.size() && g.code[at].isSpace()) ++at;
              if (at < g.code.size() && g.code[at] == u'(')
                out << QStringLiteral("%1:%2: a page of %3 names its control %4 through %5()")
                           .arg(g.path)
                           .arg(line)
                           .arg(frame, getters.value(name), name);
            }
          }
          // A control looked up by its name among the window's children.
          static const QRegularExpression byName(QStringLiteral(
              "\\bfindChild(?:ren)?\\s*<[^;>]*>\\s*\\(\\s*(?:QStringLiteral\\s*\\(\\s*|QString::fromLatin1\\s*\\(\\s*)?u?\"(\\w+)\""));
          for (auto n = byName.globalMatch(g.plain); n.hasNext();) {
            const QRegularExpressionMatch nm = n.next();
            if (controls.contains(nm.captured(1)))
              out << QStringLiteral("%1:%2: a page of %3 finds its control %4 by name")
                         .arg(g.path)
                         .arg(lineAt(g.plain, nm.capturedStart(1)))
                         .arg(frame, nm.captured(1));
          }
        }
        out << frameHookFindings(files, frame, frameHeader);
        out << pageCastFindings(casting, frame, frameHeader, pageClass, pages);
      }
    }
  }
  out.removeDuplicates();
  return out;
}

}  // namespace sources
