// jetsql FILE "SQL"
//
// Runs one Jet SQL text through the data layer, exactly as the program would: a
// SELECT prints its rows as tab-separated lines under a header line of field names,
// an action query prints "N rows affected", and a failure prints the Jet error number
// and description and ends with exit status 1. A tab, line break or backslash inside
// a value is written as \t, \n, \r or \\ so that every row stays on one line.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "CommandLine.h"
#include "Database.h"
#include "Recordset.h"
#include "VbError.h"

namespace {

void out(FILE* f, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), f);
}

QString cellText(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  QString s = v.toString();
  s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t"));
  s.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
  return s;
}

bool returnsRows(const QString& sql) {
  const QString first = sql.trimmed().section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0, QString::SectionSkipEmpty);
  return first.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 || sql.trimmed().startsWith(u'(');
}

}  // namespace

constexpr char kUsage[] =
    "usage: jetsql FILE \"SQL\"\n"
    "Runs one Jet SQL text against the database FILE through the program's data layer: a SELECT prints its\n"
    "rows tab-separated under a line of field names, an action query the rows it affected. Exit status: 0 done,\n"
    "1 failed, 2 wrong use.";

int main(int argc, char** argv) {
  // Only --help: a SQL text may well start with "-" (a comment).
  if (commandline::helpAsked(argc, argv, kUsage)) return 0;
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    out(stderr, QString::fromUtf8(kUsage) + u'\n');
    return 2;
  }
  try {
    dao::Database db = dao::OpenDatabase(args[1]);
    const QString sql = args[2];
    if (returnsRows(sql)) {
      dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
      QStringList header;
      for (int i = 0; i < rs.FieldCount(); ++i) header << rs.Fields(i).Name();
      out(stdout, header.join(u'\t') + u'\n');
      for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i) row << cellText(rs.Fields(i).Value());
        out(stdout, row.join(u'\t') + u'\n');
      }
    } else {
      db.Execute(sql);
      out(stdout, QStringLiteral("%1 rows affected\n").arg(db.RecordsAffected()));
    }
  } catch (const vb::Error& e) {
    out(stderr, e.text() + u'\n');
    return 1;
  }
  return 0;
}
