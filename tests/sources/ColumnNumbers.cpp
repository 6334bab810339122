#include "ColumnNumbers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include "SourceText.h"

namespace sources {

namespace {

struct ColumnFinding {
  int line;
  QString what;
};

// The names the file gives to a report source: declared of a `printing::…Source` type, or
// taken from `printing::source<…>()`.
QSet<QString> sourceNames(const QString& s) {
  QSet<QString> names;
  static const QRegularExpression declared(
      QStringLiteral("\\bprinting::\\w+Source\\b\\s*(?:const\\s*)?[&*]\\s*(?:const\\s*)?([A-Za-z_]\\w*)"));
  static const QRegularExpression found(
      QStringLiteral("\\b([A-Za-z_]\\w*)\\s*=\\s*(?:&\\s*)?\\*?\\s*printing::source\\s*<"));
  for (const QRegularExpression* re : {&declared, &found})
    for (auto it = re->globalMatch(s); it.hasNext();) names.insert(it.next().captured(1));
  return names;
}

// The last argument of a read that names a column: a number, an element of a table
// (`cols[c]`), or a number counted from another (`c + 1`, `2 + c`).
const QString kColumnArgument = QStringLiteral(
    "(\\d+|[A-Za-z_]\\w*\\s*\\[[^\\]]*\\]|[A-Za-z_]\\w*\\s*[-+]\\s*\\d+|\\d+\\s*[-+]\\s*[A-Za-z_]\\w*)");

QString columnRead(const QString& argument) {
  static const QRegularExpression number(QStringLiteral("^\\d+$"));
  return number.match(argument).hasMatch() ? QStringLiteral("the column number ") + argument
                                           : QStringLiteral("the column ") + QString(argument).simplified();
}

std::vector<ColumnFinding> columnFindingsIn(const QString& source) {
  const QString s = codeOnly(source);
  std::vector<ColumnFinding> out;
  // A call whose last argument is a column: name.f(…, 4) or name->f(…, 4), a number read
  // from a table, f(…, cols[c]), or counted from another, f(…, c + 1).
  static const QRegularExpression numbered(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*(\\w+)\\s*\\([^();]*,\\s*") +
                                           kColumnArgument + QStringLiteral("\\s*\\)"));
  const QSet<QString> names = sourceNames(s);
  for (auto it = numbered.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (names.contains(m.captured(1)))
      out.push_back({lineAt(s, m.capturedStart()),
                     QStringLiteral("%1.%2 read by %3").arg(m.captured(1), m.captured(2), columnRead(m.captured(3)))});
  }
  static const QRegularExpression direct(
      QStringLiteral("\\bsource\\s*<[^>]*>\\s*\\(\\s*\\)\\s*->\\s*(\\w+)\\s*\\([^();]*,\\s*") + kColumnArgument +
      QStringLiteral("\\s*\\)"));
  for (auto it = direct.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out.push_back({lineAt(s, m.capturedStart()),
                   QStringLiteral("a source's %1 read by %2").arg(m.captured(1), columnRead(m.captured(2)))});
  }
  static const QRegularExpression member(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*cells\\s*\\[\\s*(\\d+)\\s*\\]"));
  for (auto it = member.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out.push_back({lineAt(s, m.capturedStart()),
                   QStringLiteral("%1.cells read by the column number %2").arg(m.captured(1), m.captured(2))});
  }
  std::stable_sort(out.begin(), out.end(), [](const ColumnFinding& a, const ColumnFinding& b) { return a.line < b.line; });
  return out;
}

// A report source's function that takes a column: the builder would choose the grid's
// column, where a source hands it typed rows.
std::vector<ColumnFinding> columnParametersIn(const QString& source) {
  const QString s = codeOnly(source);
  std::vector<ColumnFinding> out;
  static const QRegularExpression declared(QStringLiteral("\\b(\\w+)\\s*\\(([^();]*)\\)\\s*(?:const\\b|=|;|override\\b)"));
  static const QRegularExpression column(
      QStringLiteral("\\b(?:int|long|short|std::size_t|qsizetype)\\s+(c|cols?|columns?|col[A-Z_]\\w*|column[A-Z_]\\w*)\\s*(?:[,=]|$)"));
  for (auto it = declared.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    for (const QString& parameter : m.captured(2).split(u','))
      if (const QRegularExpressionMatch c = column.match(parameter.trimmed()); c.hasMatch())
        out.push_back({lineAt(s, m.capturedStart()),
                       QStringLiteral("%1 takes a column (%2): a source hands typed rows").arg(m.captured(1), c.captured(1))});
  }
  return out;
}

// The builders: reports/ and printing/ without their windows and tests.
bool isBuilder(const QString& path) {
  const QStringList parts = path.split(u'/');
  return parts.size() == 2 && (parts[0] == QLatin1String("reports") || parts[0] == QLatin1String("printing"));
}

}  // namespace

QStringList columnNumberFindings(const QString& root) {
  QStringList out;
  const QDir base(root);
  QStringList files;
  for (const QString& folder : {QStringLiteral("reports"), QStringLiteral("printing")}) {
    QDirIterator it(base.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    while (it.hasNext()) {
      const QString path = base.relativeFilePath(it.next());
      if (isBuilder(path)) files << path;
    }
  }
  QStringList sources;
  QDirIterator it(base.filePath(QStringLiteral("foundation/report_sources")), {QStringLiteral("*.h")}, QDir::Files);
  while (it.hasNext()) sources << base.relativeFilePath(it.next());
  files += sources;
  files.sort();
  for (const QString& path : files) {
    QFile f(base.filePath(path));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (const ColumnFinding& found : sources.contains(path) ? columnParametersIn(text) : columnFindingsIn(text))
      out << QStringLiteral("%1:%2: %3").arg(path).arg(found.line).arg(found.what);
  }
  return out;
}

}  // namespace sources
