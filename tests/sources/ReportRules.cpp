#include "ReportRules.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "SourceText.h"

namespace sources {

namespace {

// The source without its comments, its texts as written.
QString withTexts(const QString& raw) {
  const QString code = codeOnly(raw);
  QString out = code;
  for (qsizetype i = 0; i < code.size(); ++i)
    if (code[i] == u'"') {
      const qsizetype close = code.indexOf(u'"', i + 1);
      if (close < 0) break;
      for (qsizetype k = i + 1; k < close; ++k) out[k] = raw[k];
      i = close;
    }
  return out;
}

// The templates of the reports' folder, by name.
QSet<QString> reportTemplates(const QString& root) {
  QSet<QString> names;
  for (const QFileInfo& f : QDir(QDir(root).filePath(QStringLiteral("reports/templates")))
                                .entryInfoList({QStringLiteral("*.tpl")}, QDir::Files))
    names.insert(f.completeBaseName());
  return names;
}

// Whether a match at `at` is an assignment statement of the name, not a declaration
// (a type before it) nor a member (".", "->", "::" before it).
bool assignedThere(const QString& s, qsizetype at) {
  qsizetype k = at - 1;
  while (k >= 0 && s[k].isSpace()) --k;
  if (k < 0) return true;
  const QChar c = s[k];
  if (c == u':') return !(k > 0 && s[k - 1] == u':');
  return c == u';' || c == u'{' || c == u'}' || c == u')';
}

}  // namespace

QStringList reportRowFindings(const QString& root) {
  static const QRegularExpression text(QStringLiteral("\"(rpt\\w+)\""));
  static const QRegularExpression registration(QStringLiteral("\\b(registerBuilder|setLoadStep|addReportCode)\\s*\\("));
  const QSet<QString> templates = reportTemplates(root);
  static const QStringList byTemplate = {QStringLiteral("printing/FormLanguage.cpp"),
                                         QStringLiteral("printing/TextBlocks.cpp")};
  QStringList out;
  for (const QString& path : sourcesUnder(root)) {
    const bool below = path.startsWith(QStringLiteral("printing/"));
    if (byTemplate.contains(path) || (!below && path.startsWith(QStringLiteral("platform/")))) continue;
    const QString s = withTexts(readSource(QDir(root).filePath(path)));
    if (below) {
      for (auto it = text.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (templates.contains(m.captured(1)))
          out << QStringLiteral("%1:%2: %3 of reports/templates named outside its form's definition")
                     .arg(path)
                     .arg(lineAt(s, m.capturedStart()))
                     .arg(m.captured(1));
      }
      continue;
    }
    for (auto it = registration.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      out << QStringLiteral("%1:%2: %3 outside a form's definition (printing/ReportDefinition.h)")
                 .arg(path)
                 .arg(lineAt(s, m.capturedStart()))
                 .arg(m.captured(1));
    }
  }
  return out;
}

QStringList rawRequestFindings(const QString& root) {
  // Set by assignment, by adding to it or, the title, by a text's own changes.
  static const QRegularExpression global(QStringLiteral(
      "\\b(ReportMode|ReportCode|ReportParam2?|ReportTitle|TalonClient|TalonA4Layout)\\s*"
      "(?:=(?!=)|[+-]=|\\.\\s*(?:clear|append|prepend|insert|remove|replace|fill|truncate|chop)\\s*\\()"));
  // The report builders keep their heading in the title for the pages after the first.
  static const QStringList parameters = {QStringLiteral("ReportParam"), QStringLiteral("ReportParam2"),
                                         QStringLiteral("ReportTitle"), QStringLiteral("TalonClient"),
                                         QStringLiteral("TalonA4Layout")};
  // The container by its name anywhere, held in a variable too; not a box's title that
  // begins with it ("frmCont PrintX") nor another window's name.
  static const QRegularExpression named(QStringLiteral("\"frmCont(?=[\".])"));
  static const QRegularExpression container(QStringLiteral(
      "\\b(ShowForm\\w*|FormAvailable|Jobs::run\\w*)\\s*\\(\\s*(?:QStringLiteral|QLatin1String|QString)?\\s*\\(?\\s*"
      "\"frmCont\\b"));
  static const QStringList outside = {QStringLiteral("platform/"), QStringLiteral("printing/"),
                                      QStringLiteral("bench/"), QStringLiteral("tools/")};
  QStringList out;
  for (const QString& path : sourcesUnder(root)) {
    // The request itself, and the catalogue's titles of every window.
    if (path == QStringLiteral("foundation/ReportRequest.cpp") || path == QStringLiteral("foundation/Registry.cpp"))
      continue;
    if (std::any_of(outside.begin(), outside.end(), [&](const QString& p) { return path.startsWith(p); })) continue;
    const QString s = withTexts(readSource(QDir(root).filePath(path)));
    for (auto it = global.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (!assignedThere(s, m.capturedStart())) continue;
      if (path.startsWith(QStringLiteral("reports/")) && parameters.contains(m.captured(1))) continue;
      out << QStringLiteral("%1:%2: %3 set outside RequestReport")
                 .arg(path)
                 .arg(lineAt(s, m.capturedStart()))
                 .arg(m.captured(1));
    }
    QSet<qsizetype> reached;  // where a name found above ends, told once
    for (auto it = container.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      reached.insert(m.capturedEnd());
      out << QStringLiteral("%1:%2: the print container reached by %3 outside RequestReport")
                 .arg(path)
                 .arg(lineAt(s, m.capturedStart()))
                 .arg(m.captured(1));
    }
    if (path.startsWith(QStringLiteral("reports/"))) continue;  // the container's own builders
    for (auto it = named.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (reached.contains(m.capturedEnd())) continue;
      out << QStringLiteral("%1:%2: the print container named outside RequestReport")
                 .arg(path)
                 .arg(lineAt(s, m.capturedStart()));
    }
  }
  return out;
}

}  // namespace sources
