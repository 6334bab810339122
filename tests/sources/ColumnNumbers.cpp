#include "ColumnNumbers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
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
// (`cols[c]`), a number counted from another (`c + 1`, `2 + c`), or a name (`kCol`,
// `Col::Sum`), which is a column when it names a number (see numberNames).
const QString kColumnArgument = QStringLiteral(
    "(\\d+|[A-Za-z_]\\w*\\s*\\[[^\\]]*\\]|[A-Za-z_]\\w*\\s*[-+]\\s*\\d+|\\d+\\s*[-+]\\s*[A-Za-z_]\\w*|"
    "(?:[A-Za-z_]\\w*\\s*::\\s*)*[A-Za-z_]\\w*)");

// The names that stand for a number: the file's constants of an integer type or `auto`
// (`constexpr int kSum = 12;`, `const auto c = 3;`), the variables it declares `auto`
// from a number (`auto c = 3;`), either also from another such name (`auto c = kSum;`),
// and the enumerators of its enums (`enum Col { kName = 1, kSum };`); each with its
// number.
using NumberNames = QHash<QString, QString>;

NumberNames numberNames(const QString& code) {
  NumberNames names;
  static const QRegularExpression declared(QStringLiteral(
      "\\b(?:(?:const|constexpr)\\s+(?:static\\s+)?(?:(?:unsigned|signed|int|long|short|std::u?int\\d+_t|std::size_t|"
      "qsizetype|auto)\\s+)+|auto\\s+)([A-Za-z_]\\w*)\\s*(?:=\\s*|\\{\\s*)(\\d+|[A-Za-z_]\\w*)\\s*[;},]"));
  // A name given from another counts once that one does: read again until none is added.
  for (qsizetype before = -1; before != names.size();) {
    before = names.size();
    for (auto it = declared.globalMatch(code); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString from = m.captured(2);
      if (from.front().isDigit())
        names.insert(m.captured(1), from);
      else if (names.contains(from))
        names.insert(m.captured(1), names.value(from));
    }
  }
  static const QRegularExpression enumeration(
      QStringLiteral("\\benum\\b(?:\\s+(?:class|struct))?(?:\\s+[A-Za-z_]\\w*)?(?:\\s*:\\s*[\\w:\\s]+?)?\\s*\\{([^{}]*)\\}"));
  static const QRegularExpression enumerator(QStringLiteral("^\\s*([A-Za-z_]\\w*)\\s*(?:=\\s*(\\d+))?\\s*$"));
  for (auto it = enumeration.globalMatch(code); it.hasNext();) {
    qlonglong next = 0;
    for (const QString& item : it.next().captured(1).split(u',')) {
      const QRegularExpressionMatch e = enumerator.match(item);
      if (!e.hasMatch()) continue;
      if (e.hasCaptured(2)) next = e.captured(2).toLongLong();
      names.insert(e.captured(1), QString::number(next++));
    }
  }
  return names;
}

// What a read's column argument comes to: "" for a name that stands for no number (a
// loop's variable, a parameter), which is the source's business.
QString columnRead(const QString& argument, const NumberNames& numbers) {
  static const QRegularExpression number(QStringLiteral("^\\d+$"));
  static const QRegularExpression name(QStringLiteral("^(?:[A-Za-z_]\\w*\\s*::\\s*)*([A-Za-z_]\\w*)$"));
  if (number.match(argument).hasMatch()) return QStringLiteral("the column number ") + argument;
  if (const QRegularExpressionMatch n = name.match(argument); n.hasMatch()) {
    if (!numbers.contains(n.captured(1))) return {};
    return QStringLiteral("the column %1, a name for the number %2")
        .arg(QString(argument).remove(QRegularExpression(QStringLiteral("\\s"))), numbers.value(n.captured(1)));
  }
  return QStringLiteral("the column ") + QString(argument).simplified();
}

// The numbers' names of the file and of the headers of the tree it includes.
std::vector<ColumnFinding> columnFindingsIn(const QString& source, const NumberNames& included) {
  const QString s = codeOnly(source);
  NumberNames numbers = included;
  numbers.insert(numberNames(s));
  std::vector<ColumnFinding> out;
  auto add = [&](const QRegularExpressionMatch& m, const QString& read, const QString& argument) {
    if (const QString column = columnRead(argument, numbers); !column.isEmpty())
      out.push_back({lineAt(s, m.capturedStart()), read + QStringLiteral(" read by ") + column});
  };
  // A call whose last argument is a column: name.f(…, 4) or name->f(…, 4), a number read
  // from a table, f(…, cols[c]), counted from another, f(…, c + 1), or a name for a
  // number, f(…, kSum).
  static const QRegularExpression numbered(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*(\\w+)\\s*\\([^();]*,\\s*") +
                                           kColumnArgument + QStringLiteral("\\s*\\)"));
  const QSet<QString> names = sourceNames(s);
  for (auto it = numbered.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (names.contains(m.captured(1))) add(m, m.captured(1) + u'.' + m.captured(2), m.captured(3));
  }
  static const QRegularExpression direct(
      QStringLiteral("\\bsource\\s*<[^>]*>\\s*\\(\\s*\\)\\s*->\\s*(\\w+)\\s*\\([^();]*,\\s*") + kColumnArgument +
      QStringLiteral("\\s*\\)"));
  for (auto it = direct.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    add(m, QStringLiteral("a source's ") + m.captured(1), m.captured(2));
  }
  static const QRegularExpression member(QStringLiteral(
      "\\b([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*cells\\s*\\[\\s*(\\d+|(?:[A-Za-z_]\\w*\\s*::\\s*)*[A-Za-z_]\\w*)\\s*\\]"));
  for (auto it = member.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    add(m, m.captured(1) + QStringLiteral(".cells"), m.captured(2));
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

// The numbers' names of the headers of the tree that a file includes ("reports/X.h", as
// the tree writes its includes, from its root).
NumberNames includedNumberNames(const QString& root, const QString& text) {
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+/[^\"]+)\""),
                                          QRegularExpression::MultilineOption);
  NumberNames out;
  for (auto it = include.globalMatch(text); it.hasNext();) {
    QFile f(QDir(root).filePath(it.next().captured(1)));
    if (f.open(QIODevice::ReadOnly)) out.insert(numberNames(codeOnly(QString::fromUtf8(f.readAll()))));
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
    for (const ColumnFinding& found :
         sources.contains(path) ? columnParametersIn(text) : columnFindingsIn(text, includedNumberNames(root, text)))
      out << QStringLiteral("%1:%2: %3").arg(path).arg(found.line).arg(found.what);
  }
  return out;
}

}  // namespace sources
