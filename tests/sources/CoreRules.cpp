/*
 * Checks a source tree against three house rules by matching regular expressions over its text and
 * hands back the breaches as printable lines. Each check reads its files from disk and mostly
 * works on text passed through codeOnly, so that comments and literals do not match. The namespace
 * check takes its folders from subsystemsOfBuild, which reads them out of the CMake files. The
 * helper check first gathers signatures from the helper headers, then reduces the parameters of
 * definitions elsewhere in the same way and compares the two. Only compiled patterns and constant
 * lists outlive a call.
 */
#include "CoreRules.h"

#include <QDir>
#include <QMultiMap>
#include <QRegularExpression>

#include "SourceText.h"

namespace sources {

namespace {

// The index just past the brace that closes the one at `open`.
qsizetype pastClosing(const QString& s, qsizetype open) {
  // The brace at `open` is counted too, so depth is 1 after the first step and returns to 0 at its
  // partner: for "{a{}}" from 0 the result is 5.
  int depth = 0;
  for (qsizetype i = open; i < s.size(); ++i) {
    if (s[i] == u'{') ++depth;
    if (s[i] == u'}' && --depth == 0) return i + 1;
  }
  // A brace that is never closed counts as reaching to the end of the text.
  return s.size();
}

// The parameters' types of a parameter list (without its parentheses), each reduced to
// its base type: no names, defaults, const, references or pointers, nor namespaces; a
// text in bytes counts as a text.
QStringList parameterTypes(const QString& list) {
  // For example "const QString& s, int n = 0" gives "QString" and "int": the default is cut at the
  // '=', the qualifiers become spaces, and the last word goes as the name.
  QStringList out;
  int depth = 0;
  QString current;
  auto flush = [&] {
    QString p = current.section(u'=', 0, 0).trimmed();
    current.clear();
    if (p.isEmpty() || p == QStringLiteral("void")) return;
    p.replace(QRegularExpression(QStringLiteral("\\bconst\\b|[&*]")), QStringLiteral(" "));
    QStringList words = p.simplified().split(u' ');
    // A single word is a parameter without a name, so it is kept as the type.
    if (words.size() > 1) words.removeLast();  // the parameter's name
    QString type = words.join(u' ');
    // With only the part after the last "::" kept, dao::Recordset and Recordset compare equal.
    type = type.section(QStringLiteral("::"), -1);
    if (type == QStringLiteral("char")) type = QStringLiteral("QString");
    out << type;
  };
  // Depth keeps the comma of QMap<QString, int> from splitting one parameter into two.
  for (const QChar c : list) {
    if (c == u'<' || c == u'(') ++depth;
    if (c == u'>' || c == u')') --depth;
    if (c == u',' && depth == 0)
      flush();
    else
      current += c;
  }
  // No comma follows the last parameter, so it is flushed here; an empty list adds nothing.
  flush();
  return out;
}

// How many of a declared parameter list's parameters have a default.
int defaultsIn(const QString& list) {
  // "int a, int b = f(1, 2), int c = 3" gives 2: the comma inside f( ) is at depth 1 and does not
  // end b's default, and inDefault stops a further '=' in the same default from counting.
  int n = 0;
  int depth = 0;
  bool inDefault = false;
  for (const QChar c : list) {
    if (c == u'<' || c == u'(' || c == u'{') ++depth;
    if (c == u'>' || c == u')' || c == u'}') --depth;
    if (c == u'=' && depth == 0 && !inDefault) {
      inDefault = true;
      ++n;
    }
    if (c == u',' && depth == 0) inDefault = false;
  }
  return n;
}

// One overload of a helper. Defaults stand at the end of a parameter list, so their number is
// enough to tell how few arguments a call may give.
struct Helper {
  QString header;
  QStringList types;  // every parameter's
  int defaults = 0;
};

// The free functions a header declares at file or namespace scope (unindented lines).
QMultiMap<QString, Helper> helpersOf(const QString& root, const QString& header) {
  // The line must start with a letter, an underscore or an attribute, which leaves indented
  // declarations out. A type is required before the name, so a bare macro call such as FOO(x) is
  // not taken. Parameters may hold one level of nested parentheses.
  static const QRegularExpression declared(QStringLiteral(
      "^(?!namespace\\b|struct\\b|class\\b|using\\b|typedef\\b|enum\\b|template\\b|return\\b)"
      "(?:inline |constexpr |\\[\\[nodiscard\\]\\] )*[A-Za-z_][\\w:<>,*& ]*?[\\s*&>]([A-Za-z_]\\w*)\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)"),
      QRegularExpression::MultilineOption);
  // A multimap, because overloads share a name and each must be compared.
  QMultiMap<QString, Helper> out;
  const QString s = codeOnly(readSource(QDir(root).filePath(header)));
  for (auto it = declared.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out.insert(m.captured(1), Helper{header, parameterTypes(m.captured(2)), defaultsIn(m.captured(2))});
  }
  return out;
}

// The code page's upper half begins Ђ Ѓ ‚ ѓ: a table that holds them in a row is the table.
bool holdsCp1251Table(const QString& code) {
  static const QRegularExpression start(QStringLiteral("0x0402\\s*,\\s*0x0403\\s*,\\s*0x201A"),
                                        QRegularExpression::CaseInsensitiveOption);
  return code.contains(start);
}

}  // namespace

QStringList subsystemsOfBuild(const QString& root) {
  // A CMakeLists.txt without its comments.
  auto cmakeCode = [&](const QString& folder) {
    static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
    return readSource(QDir(root).filePath(folder + QStringLiteral("/CMakeLists.txt"))).remove(comment);
  };
  const QString top = cmakeCode(QStringLiteral("."));
  static const QRegularExpression listed(QStringLiteral("\\bset\\s*\\(\\s*KARVO_SUBSYSTEMS\\b([^)]*)\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
  // A variable as argument, as in add_subdirectory(${sub}), does not match; folders added that way
  // are found through the list above.
  static const QRegularExpression added(QStringLiteral("\\badd_subdirectory\\s*\\(\\s*([A-Za-z_]\\w*)\\s*\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression declaresCore(QStringLiteral("\\bkarvo_core\\s*\\("));
  QStringList folders;
  if (const QRegularExpressionMatch m = listed.match(top); m.hasMatch())
    folders = m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  for (auto it = added.globalMatch(top); it.hasNext();) folders << it.next().captured(1);
  QStringList out;
  // A folder both listed and added by itself is kept once, at its first place.
  for (const QString& folder : folders)
    if (!out.contains(folder) && cmakeCode(folder).contains(declaresCore)) out << folder;
  return out;
}

QStringList coreNamespaceFindings(const QString& root) {
  const QStringList subsystems = subsystemsOfBuild(root);
  // Matches a named namespace together with its brace, or else a lone brace. An unnamed namespace
  // therefore counts as a plain brace and is not judged.
  static const QRegularExpression opened(QStringLiteral("\\bnamespace\\s+([A-Za-z_][\\w:]*)\\s*\\{|[{}]"));
  static const QRegularExpression aheadOnly(QStringLiteral("^\\s*(?:(?:class|struct)\\s+\\w+\\s*;\\s*)*$"));
  QStringList out;
  for (const QString& sub : subsystems) {
    for (const QString& file : sourcesUnder(QDir(root).filePath(sub), false)) {
      const QString path = sub + u'/' + file;
      const QString s = codeOnly(readSource(QDir(root).filePath(path)));
      int depth = 0;
      for (auto it = opened.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QStringLiteral("{")) {
          ++depth;
        } else if (m.captured(0) == QStringLiteral("}")) {
          --depth;
        } else {
          const QString name = m.captured(1);
          // Only the first part of the name is compared, so warehouse::ledger passes in warehouse.
          // Namespaces nested in any braces are not judged.
          if (depth == 0 && name.section(QStringLiteral("::"), 0, 0) != sub) {
            const qsizetype open = m.capturedEnd() - 1;
            // The length leaves out both braces: for "{ab}" at 0, pastClosing gives 4 and the body
            // is 2 characters long.
            const QString body = s.mid(open + 1, pastClosing(s, open) - open - 2);
            if (!aheadOnly.match(body).hasMatch())
              out << QStringLiteral("%1:%2: namespace %3 in the core of %4").arg(path).arg(lineAt(s, m.capturedStart()))
                         .arg(name, sub);
          }
          // The match took the opening brace with it, so it is counted here; otherwise the closing
          // one would bring depth to -1 and later namespaces would be missed at file scope.
          ++depth;
        }
      }
    }
  }
  return out;
}

QStringList helperCopyFindings(const QString& root, const QStringList& helperHeaders) {
  QMultiMap<QString, Helper> helpers;
  QStringList ownSources;
  for (const QString& header : helperHeaders) {
    const QMultiMap<QString, Helper> of = helpersOf(root, header);
    for (auto it = of.begin(); it != of.end(); ++it) helpers.insert(it.key(), it.value());
    // The helper's own source is taken to stand beside its header under the same name, as Text.cpp
    // for Text.h.
    ownSources << header.left(header.lastIndexOf(u'.')) + QStringLiteral(".cpp");
  }
  // A definition: a name after a return type, its parameters, and its body.
  static const QRegularExpression defined(QStringLiteral(
      "([\\w>*&])\\s+(?:\\w+::)*([A-Za-z_]\\w*)\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?\\{"));
  static const QStringList notATypeBefore = {QStringLiteral("return"), QStringLiteral("else"), QStringLiteral("new"),
                                             QStringLiteral("case"), QStringLiteral("throw")};
  QStringList out;
  for (const QString& path : sourcesUnder(root)) {
    if (path.startsWith(QStringLiteral("platform/")) || ownSources.contains(path) || helperHeaders.contains(path))
      continue;
    const QString s = codeOnly(readSource(QDir(root).filePath(path)));
    if (holdsCp1251Table(s) && path != QStringLiteral("platform/core/Cp1251.cpp"))
      out << QStringLiteral("%1:%2: the code page 1251 table again (platform/core/Cp1251.cpp)")
                 .arg(path)
                 .arg(lineAt(s, s.indexOf(QStringLiteral("0x0402"))));
    for (auto it = defined.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString name = m.captured(2);
      if (!helpers.contains(name)) continue;
      // The word before the name is the return type's, not a statement's.
      const QString before = s.left(m.capturedStart(2)).trimmed().section(QRegularExpression(QStringLiteral("\\W+")), -1);
      if (notATypeBefore.contains(before)) continue;
      // Reduced exactly as the headers' lists were, so a copy that differs only in const,
      // references or parameter names is still found.
      const QStringList types = parameterTypes(m.captured(3));
      for (const Helper& h : helpers.values(name)) {
        // A copy may lack the parameters that have defaults: a helper of three with one default is
        // matched by definitions of two or three, whose types must then agree in order from the
        // first.
        if (types.size() > h.types.size() || types.size() < h.types.size() - h.defaults) continue;
        if (types != h.types.mid(0, types.size())) continue;
        out << QStringLiteral("%1:%2: %3 of %4 defined again").arg(path).arg(lineAt(s, m.capturedStart(2))).arg(name, h.header);
        // One finding is enough for a definition, even when several overloads fit it.
        break;
      }
    }
  }
  return out;
}

QStringList unlistedGlobalFindings(const QString& root) {
  const QString globalsPath = QStringLiteral("foundation/Globals.h");
  // Read with its comments, unlike the other headers, because the listing of globals declared
  // elsewhere is itself written in comments.
  const QString globals = readSource(QDir(root).filePath(globalsPath));
  // No parenthesis may come before the semicolon, which leaves extern function declarations out.
  static const QRegularExpression declared(QStringLiteral("^\\s*extern\\s+(?!\"C\")[^;(]*?([A-Za-z_]\\w*)\\s*;"),
                                           QRegularExpression::MultilineOption);
  QStringList out;
  for (const QString& path : sourcesUnder(root)) {
    if (!path.endsWith(QStringLiteral(".h")) || path == globalsPath) continue;
    const QString s = codeOnly(readSource(QDir(root).filePath(path)));
    for (auto it = declared.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString name = m.captured(1);
      // Listed: the name, and later on its line or the next the header it lives in.
      const QRegularExpression listed(QStringLiteral("\\b%1\\b[^\\n]*(?:\\n//[^\\n]*)?\\(%2\\)")
                                          .arg(name, QRegularExpression::escape(path)));
      // A variable gCount of staff/Staff.h passes with "gCount (staff/Staff.h)" on one line, or
      // with the bracketed path on a comment line right below. The name alone is not enough.
      if (!globals.contains(listed))
        out << QStringLiteral("%1:%2: %3 is not listed in %4").arg(path).arg(lineAt(s, m.capturedStart(1))).arg(name, globalsPath);
    }
  }
  return out;
}

}  // namespace sources
