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
  // Their pages still show, hide and read some of the frame's buttons and the tab control.
  return {QStringLiteral("frmAppCard"), QStringLiteral("frmTask"), QStringLiteral("frmAccount")};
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
  QString path;  // relative to the root
  QString code;  // comments and literals blanked
};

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

}  // namespace

QStringList frameControlFindings(const QString& root, QStringList* checked) {
  const QDir base(root);
  // The windows' sources: the page bases and their pages live there.
  QMap<QString, QList<SourceFile>> byFolder;
  for (const QString& path : sourcesUnder(root))
    if (path.contains(QStringLiteral("/windows/")))
      byFolder[QFileInfo(path).path()].push_back({path, codeOnly(readSource(base.filePath(path)))});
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
          QStringList ways;
          if (!accessor.isEmpty()) ways << QStringLiteral("\\b") + accessor + QStringLiteral("\\s*\\(\\s*\\)");
          const QRegularExpression typed(QStringLiteral("\\b") + frame + QStringLiteral("\\s*(?:const\\s*)?[&*]\\s*(\\w+)"));
          const QRegularExpression given(QStringLiteral("\\bauto\\s*[&*]?\\s*(\\w+)\\s*=\\s*&?\\s*") + accessor +
                                         QStringLiteral("\\s*\\("));
          for (const QRegularExpression* re : {&typed, &given})
            for (auto a = re->globalMatch(g.code); a.hasNext();) {
              const QString alias = a.next().captured(1);
              ways << QStringLiteral("\\b") + alias + QStringLiteral("\\b");
            }
          if (ways.isEmpty()) continue;
          const QRegularExpression named(QStringLiteral("(?:") + ways.join(u'|') +
                                         QStringLiteral(")\\s*(?:\\.|->)\\s*([A-Za-z_]\\w*)\\b"));
          for (auto n = named.globalMatch(g.code); n.hasNext();) {
            const QRegularExpressionMatch nm = n.next();
            if (controls.contains(nm.captured(1)))
              out << QStringLiteral("%1:%2: a page of %3 names its control %4")
                         .arg(g.path)
                         .arg(lineAt(g.code, nm.capturedStart(1)))
                         .arg(frame, nm.captured(1));
          }
        }
      }
    }
  }
  out.removeDuplicates();
  return out;
}

}  // namespace sources
