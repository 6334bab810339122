#include "DateWrites.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

#include "SourceText.h"

namespace sources {

const std::vector<DateWriteListing>& dateWritesAside() {
  static const std::vector<DateWriteListing> aside = {};
  return aside;
}

namespace {

// The dated tables and the field that holds their date.
struct DatedTable {
  QString table;
  QString field;
};

const std::vector<DatedTable>& datedTables() {
  static const std::vector<DatedTable> tables = {
      {QStringLiteral("AccountT"), QStringLiteral("Date")},  {QStringLiteral("AccountActT"), QStringLiteral("Date")},
      {QStringLiteral("AccountPay"), QStringLiteral("Date")}, {QStringLiteral("VcartT"), QStringLiteral("Date")},
      {QStringLiteral("WHInputT"), QStringLiteral("Date")},  {QStringLiteral("WHOutputT"), QStringLiteral("Date")},
      {QStringLiteral("WHInBills"), QStringLiteral("Date")}, {QStringLiteral("CartBillT"), QStringLiteral("DateBill")},
  };
  return tables;
}

// The calls that write a row of a table named as their first argument.
const QString kRowWriters = QStringLiteral("(?:WriteChangedFields|WriteFieldAsRead|AddRecord|insert)\\s*\\(\\s*");

// The writes of the table's date in a body: its SQL, and its row written by name (as a
// text, or as one of the file's constants that hold the table's name).
QRegularExpression dateWrite(const DatedTable& t, const QStringList& constants) {
  QString re = QStringLiteral("\\bUPDATE\\s+\\[?%1\\]?\\s+SET\\b(?:(?!\\bWHERE\\b)[^\"])*\\b%2\\b|"
                              "\\bINSERT\\s+INTO\\s+\\[?%1\\]?\\s*\\([^)\"]*\\b%2\\b|"
                              "\\b%3(?:QStringLiteral\\s*\\(\\s*)?\"%1\"")
                   .arg(t.table, t.field, kRowWriters);
  if (!constants.isEmpty()) re += QStringLiteral("|\\b%1(?:%2)\\b").arg(kRowWriters, constants.join(u'|'));
  return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption);
}

// A recordset's date field set, and the table a function opens.
QRegularExpression fieldSet(const QString& field) {
  return QRegularExpression(QStringLiteral("\\(\\s*(?:QStringLiteral\\s*\\(\\s*)?\"%1\"\\s*\\)?\\s*\\)\\s*=(?!=)").arg(field));
}
QRegularExpression tableOpened(const QString& table) {
  return QRegularExpression(QStringLiteral("\\bFROM\\s+\\[?%1\\b").arg(table), QRegularExpression::CaseInsensitiveOption);
}

// The calls that keep a date to the open periods.
const QRegularExpression& ruleCalled() {
  static const QRegularExpression re(QStringLiteral("\\b(?:DatesInOpenPeriods|PeriodRefusal|InsertNumbered)\\s*\\("));
  return re;
}

// The constants holding a table's name in a text: const QString kX = QStringLiteral("T"),
// by table.
QMap<QString, QStringList> tableConstants(const QString& texts) {
  static const QRegularExpression constant(
      QStringLiteral("\\bconst\\s+QString\\s+(\\w+)\\s*=\\s*QStringLiteral\\s*\\(\\s*\"(\\w+)\"\\s*\\)"));
  QMap<QString, QStringList> out;
  for (auto it = constant.globalMatch(texts); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out[m.captured(2)] << m.captured(1);
  }
  return out;
}

// A function of a file: its name, where its body opens, its code and its text.
struct Function {
  QString name;
  qsizetype open = 0;
  QString code, text;
};

std::vector<Function> functionsOf(const QString& code, const QString& texts) {
  static const QRegularExpression definition(QStringLiteral(
      "\\b(?:\\w+::)*(\\w+)\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*(?:const\\s*)?(?:override\\s*)?\\{"));
  std::vector<Function> out;
  qsizetype past = 0;  // the end of the last body: a match inside it is no definition
  for (auto it = definition.globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedStart() < past || notAFunction(m.captured(1))) continue;
    const qsizetype open = m.capturedEnd() - 1;
    const qsizetype end = blockEnd(code, open) - 1;
    past = end;
    out.push_back({m.captured(1), open, code.mid(open, end - open), texts.mid(open, end - open)});
  }
  return out;
}

// The names a body calls.
QSet<QString> callsIn(const QString& code) {
  static const QRegularExpression call(QStringLiteral("\\b(\\w+)\\s*\\("));
  QSet<QString> out;
  for (auto it = call.globalMatch(code); it.hasNext();) out.insert(it.next().captured(1));
  return out;
}

// The functions of the file that keep what they write to the periods: those that call the
// check, or a function of the file that does.
QSet<QString> checkingFunctions(const std::vector<Function>& functions, const std::vector<QSet<QString>>& called) {
  QSet<QString> direct;
  for (const Function& f : functions)
    if (ruleCalled().match(f.code).hasMatch()) direct.insert(f.name);
  QSet<QString> out = direct;
  for (std::size_t i = 0; i < functions.size(); ++i)
    for (const QString& d : direct)
      if (d != functions[i].name && called[i].contains(d)) out.insert(functions[i].name);
  return out;
}

// Whether a write in the function is kept to the periods: it checks, or it is called in
// its file and every function of the file that calls it checks.
bool kept(const Function& writer, const std::vector<Function>& functions, const std::vector<QSet<QString>>& called,
          const QSet<QString>& checking) {
  if (checking.contains(writer.name)) return true;
  bool isCalled = false;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    if (functions[i].name == writer.name || !called[i].contains(writer.name)) continue;
    isCalled = true;
    if (!checking.contains(functions[i].name)) return false;
  }
  return isCalled;
}

}  // namespace

QStringList dateWriteFindings(const QString& root) { return dateWriteFindings(root, dateWritesAside()); }

QStringList dateWriteFindings(const QString& root, const std::vector<DateWriteListing>& aside) {
  QStringList out;
  for (const QString& path : systemSourcesUnder(root)) {
    const QString text = readSource(QDir(root).filePath(path));
    const QString code = codeOnly(text);
    const QString texts = withoutComments(text);
    const std::vector<Function> functions = functionsOf(code, texts);
    std::vector<QSet<QString>> called;
    for (const Function& f : functions) called.push_back(callsIn(f.code));
    const QSet<QString> checking = checkingFunctions(functions, called);
    // The constants of the file's own scope: a text outside every body.
    QString outside = texts;
    for (const Function& f : functions) outside.replace(f.open, f.text.size(), QString(f.text.size(), u' '));
    const QMap<QString, QStringList> fileConstants = tableConstants(outside);
    for (const Function& f : functions) {
      const bool listed = std::any_of(aside.begin(), aside.end(), [&](const DateWriteListing& l) {
        return path == QLatin1String(l.file) && f.name == QLatin1String(l.function);
      });
      if (listed || kept(f, functions, called, checking)) continue;
      const QMap<QString, QStringList> ownConstants = tableConstants(f.text);
      std::vector<std::pair<qsizetype, QString>> writes;
      for (const DatedTable& t : datedTables()) {
        if (!f.text.contains(t.table) && !fileConstants.contains(t.table)) continue;
        for (auto w = dateWrite(t, fileConstants.value(t.table) + ownConstants.value(t.table)).globalMatch(f.text); w.hasNext();)
          writes.emplace_back(w.next().capturedStart(), t.table);
        if (tableOpened(t.table).match(f.text).hasMatch())
          for (auto w = fieldSet(t.field).globalMatch(f.text); w.hasNext();) writes.emplace_back(w.next().capturedStart(), t.table);
      }
      std::sort(writes.begin(), writes.end());
      writes.erase(std::unique(writes.begin(), writes.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   writes.end());
      for (const auto& [at, table] : writes)
        out << QStringLiteral("%1:%2: %3 writes the date of %4 around the periods' rule")
                   .arg(path)
                   .arg(lineAt(text, f.open + at))
                   .arg(f.name, table);
    }
  }
  return out;
}

}  // namespace sources
