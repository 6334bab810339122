/*
 * Searches the code of each source for ids, counts and stored values squeezed into 16 bits, by
 * patterns on the text and not by types. findingsIn makes one pass for each form of the fault,
 * then puts what it found in line order. sixteenBitFindings runs it over the tree and drops what
 * the caller's list allows. Each finding carries a name beside its message, and it is that name
 * the list is compared with.
 */
#include "SixteenBitReads.h"

#include "SourceText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace sources {

namespace {

// Apart from the bare "id", the case of the letters decides: repairId and repair_id pass, while
// grid and paid, which merely end in a small "id", do not.
bool idLike(const QString& name) {
  return name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 || name.endsWith(QLatin1String("Id")) ||
         name.endsWith(QLatin1String("ID")) || name.endsWith(QLatin1String("_id")) ||
         name.startsWith(QLatin1String("Id_")) || name.startsWith(QLatin1String("ID_"));
}

// The text between the parenthesis at `open` and its match.
QString inside(const QString& s, qsizetype open) {
  // Parentheses are counted to find the match, so nested calls stay whole. Text literals must be
  // blanked beforehand, or a parenthesis in one would upset the count; if none closes, the rest of
  // the text is returned.
  int depth = 0;
  for (qsizetype k = open; k < s.size(); ++k) {
    if (s[k] == u'(') ++depth;
    if (s[k] == u')' && --depth == 0) return s.mid(open + 1, k - open - 1);
  }
  return s.mid(open + 1);
}

// In "f(ab)" the parenthesis opens at 1 and holds two characters, so it closes at 1 + 1 + 2 = 4.
qsizetype closingOf(const QString& s, qsizetype open) { return open + 1 + inside(s, open).size(); }

// What a 16-bit cast takes that reads an id, a count or a stored value.
QString readInCast(const QString& expression) {
  static const QRegularExpression name(QStringLiteral("[A-Za-z_]\\w*"));
  static const QRegularExpression read(
      QStringLiteral("\\b(CountOf|RecordCount|ReturnValueRecordsCount|ReturnValueFromRecordset|Value)\\s*\\("));
  // An id-like name goes before a reading call: `CountOf(repairId)` is reported as repairId, and
  // that is the name an allowed entry must give.
  for (auto it = name.globalMatch(expression); it.hasNext();) {
    const QString n = it.next().captured();
    if (idLike(n)) return n;
  }
  if (const QRegularExpressionMatch m = read.match(expression); m.hasMatch()) return m.captured(1);
  return {};
}

struct Finding {
  int line;
  QString name;
  QString what;
};

std::vector<Finding> findingsIn(const QString& source) {
  const QString s = codeOnly(source);
  std::vector<Finding> out;
  static const QRegularExpression valueToInt(QStringLiteral("\\bValue\\s*\\(\\s*\\)\\s*\\.\\s*toInt\\s*\\(\\s*\\)"));
  for (auto it = valueToInt.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out.push_back({lineAt(s, m.capturedStart()), QStringLiteral("Value"), QStringLiteral("a stored value read through CInt")});
  }
  static const QRegularExpression lookup(QStringLiteral("\\bReturnValueFromRecordset\\s*\\("));
  static const QRegularExpression toInt(QStringLiteral("^\\s*\\.\\s*toInt\\s*\\(\\s*\\)"));
  for (auto it = lookup.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The arguments may hold calls of their own, so the end is found by counting parentheses and
    // not by a pattern. `.toInt()` must come straight after it, with only white space, line breaks
    // included, between.
    const qsizetype end = closingOf(s, m.capturedEnd() - 1) + 1;
    if (toInt.match(s.mid(end, 40)).hasMatch())
      out.push_back({lineAt(s, m.capturedStart()), QStringLiteral("ReturnValueFromRecordset"),
                     QStringLiteral("a stored value read through CInt")});
  }
  static const QRegularExpression nameToInt(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\.\\s*toInt\\s*\\(\\s*\\)"));
  for (auto it = nameToInt.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (idLike(m.captured(1)))
      out.push_back({lineAt(s, m.capturedStart()), m.captured(1), m.captured(1) + QStringLiteral(" read through CInt")});
  }
  static const QRegularExpression cast(QStringLiteral("static_cast\\s*<\\s*(std::)?int16_t\\s*>\\s*\\("));
  // A cast may repeat a finding made above: `static_cast<std::int16_t>(repairId.toInt())` gives
  // two, both named repairId, so one allowed entry covers them.
  for (auto it = cast.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString read = readInCast(inside(s, m.capturedEnd() - 1));
    if (!read.isEmpty())
      out.push_back({lineAt(s, m.capturedStart()), read, read + QStringLiteral(" cast to 16 bits")});
  }
  static const QRegularExpression declared(QStringLiteral("\\b(std::)?int16_t\\s*[&*]?\\s*([A-Za-z_]\\w*)\\b"));
  for (auto it = declared.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (idLike(m.captured(2)))
      out.push_back({lineAt(s, m.capturedStart()), m.captured(2), m.captured(2) + QStringLiteral(" declared 16-bit")});
  }
  // The passes add their findings form by form, so the lines are out of order until here.
  std::sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return out;
}

}  // namespace

QStringList sixteenBitFindings(const QString& root, const std::vector<AllowedSixteenBit>& allowed) {
  QStringList out;
  const QDir base(root);
  for (const QString& path : sourcesUnder(root)) {
    QFile f(base.filePath(path));
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const Finding& found : findingsIn(QString::fromUtf8(f.readAll()))) {
      // An entry holds for a name in the whole file, whatever the line or the form: one for goalId
      // lets through its declaration and its casts alike.
      const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const AllowedSixteenBit& a) {
        return path == QLatin1String(a.file) && found.name == QLatin1String(a.name);
      });
      if (!ok) out << QStringLiteral("%1:%2: %3").arg(path).arg(found.line).arg(found.what);
    }
  }
  return out;
}

}  // namespace sources
