/*
 * Translates between field types and SQLite text in both directions: a field definition becomes a
 * column definition, and a declared column type or a DDL word becomes a DataType. columnDefinition
 * joins the work of quoteName, sqliteTypeName and defaultClause and adds its own CHECK rules. What
 * sqliteTypeName writes has to stay readable by typeFromDeclaration, because a recordset learns
 * its columns' types from the declared text alone.
 */
#include "JetTypes.h"

#include "JetSqlTranslator.h"
#include "RussianText.h"

namespace dao {

// Looks for parts of words, in an order that matters: TINYINT and SMALLINT are tried before INT,
// which both contain, and LONGTEXT is caught by TEXT before the numbers are looked at. An
// unmatched declaration leaves known false and the type at dbText.
DeclaredType typeFromDeclaration(QStringView declaration) {
  DeclaredType d;
  const QString up = declaration.trimmed().toString().toUpper();
  if (up.isEmpty()) return d;
  d.known = true;
  auto has = [&](const char* word) { return up.contains(QLatin1String(word)); };
  if (has("CHAR") && !has("LONGCHAR")) {
    d.type = dbText;
    const qsizetype open = up.indexOf(u'('), close = up.indexOf(u')');
    // For VARCHAR(50) the brackets are at 7 and 10, so two characters from 8 are read and the size
    // is 50. Text that is no number, such as "10,2", gives 0, the mark of an unknown size.
    if (open > 0 && close > open) d.size = up.mid(open + 1, close - open - 1).trimmed().toInt();
    return d;
  }
  if (has("TEXT") || has("CLOB") || has("MEMO") || has("LONGCHAR")) {
    d.type = dbMemo;
    return d;
  }
  if (has("BOOL") || has("BIT") || has("YESNO")) d.type = dbBoolean;
  else if (has("TINYINT") || up == u"BYTE") d.type = dbByte;
  else if (has("SMALLINT") || has("SHORT")) d.type = dbInteger;
  else if (has("INT") || up == u"LONG") d.type = dbLong;
  else if (has("CURRENCY") || has("MONEY") || has("DECIMAL")) d.type = dbCurrency;
  else if (has("FLOAT") || has("SINGLE")) d.type = dbSingle;
  else if (has("DOUB") || has("REAL") || has("NUMERIC")) d.type = dbDouble;
  else if (has("DATE") || has("TIME")) d.type = dbDate;
  else if (has("BLOB") || has("BINARY")) d.type = dbLongBinary;
  else d.known = false;
  return d;
}

QString sqliteTypeName(DataType type, int size) {
  switch (type) {
    case dbBoolean: return QStringLiteral("BOOLEAN");
    case dbByte: return QStringLiteral("TINYINT");
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("INTEGER");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("FLOAT");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case dbMemo: return QStringLiteral("LONGTEXT");
    // Both binary types share one declaration, so dbBinary is read back as dbLongBinary.
    case dbBinary:
    case dbLongBinary: return QStringLiteral("BLOB");
  }
  return QStringLiteral("BLOB");
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the name early.
QString quoteName(QStringView name) {
  QString out;
  out.reserve(name.size() + 2);
  out += u'"';
  for (QChar c : name) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
  return out;
}

QString defaultClause(const QString& jetDefault) { return jet::translateDefault(jetDefault); }

QString columnDefinition(const FieldDef& f) {
  const QString name = quoteName(f.name);
  // A counter is finished here: its size, default and required flag are ignored.
  if (f.autoIncrement) return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
  const int size = f.size > 0 ? f.size : 255;
  QString out = name + u' ' + sqliteTypeName(f.type, size);
  if (f.required) out += QStringLiteral(" NOT NULL");
  if (!f.defaultValue.trimmed().isEmpty()) out += QStringLiteral(" DEFAULT ") + defaultClause(f.defaultValue);
  if (f.type == dbText || f.type == dbMemo) out += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
  // SQLite lets a CHECK pass when its result is NULL, so these rules accept a Null; refusing it is
  // the task of NOT NULL.
  auto rule = [&](const char* kind, const QString& check) {
    out += QStringLiteral(" CONSTRAINT ") + quoteName(QLatin1String(kind) + f.name) + QStringLiteral(" CHECK (") + check + u')';
  };
  switch (f.type) {
    case dbByte: rule("jet_range_", name + QStringLiteral(" BETWEEN 0 AND 255")); break;
    case dbInteger: rule("jet_range_", name + QStringLiteral(" BETWEEN -32768 AND 32767")); break;
    case dbLong: rule("jet_range_", name + QStringLiteral(" BETWEEN -2147483648 AND 2147483647")); break;
    // SQLite does not enforce the length in VARCHAR(n), so the size needs a check of its own.
    case dbText: rule("jet_size_", QStringLiteral("length(") + name + QStringLiteral(") <= ") + QString::number(size)); break;
    default: break;
  }
  if ((f.type == dbText || f.type == dbMemo) && !f.allowZeroLength) rule("jet_zls_", name + QStringLiteral(" <> ''"));
  return out;
}

QString sqliteIndexName(const QString& table, const QString& index) { return table + u'.' + index; }

// Compares whole words, so a word with its size attached, such as TEXT(50), is unknown. Some words
// differ from typeFromDeclaration: here TEXT is Text and not Memo, FLOAT is Double and not Single,
// REAL is Single and not Double. On false, type is untouched but autoIncrement has been cleared.
bool typeFromJetDdl(QStringView word, DataType& type, bool& autoIncrement) {
  const QString w = word.toString().toUpper();
  autoIncrement = false;
  if (w == u"COUNTER" || w == u"AUTOINCREMENT" || w == u"IDENTITY") {
    type = dbLong;
    autoIncrement = true;
  } else if (w == u"TEXT" || w == u"VARCHAR" || w == u"CHAR" || w == u"CHARACTER" || w == u"STRING" ||
             w == u"ALPHANUMERIC" || w == u"NVARCHAR" || w == u"NCHAR") {
    type = dbText;
  } else if (w == u"MEMO" || w == u"LONGTEXT" || w == u"LONGCHAR" || w == u"NOTE" || w == u"NTEXT") {
    type = dbMemo;
  } else if (w == u"BYTE" || w == u"TINYINT" || w == u"INTEGER1") {
    type = dbByte;
  } else if (w == u"SHORT" || w == u"SMALLINT" || w == u"INTEGER2") {
    type = dbInteger;
  } else if (w == u"LONG" || w == u"INT" || w == u"INTEGER" || w == u"INTEGER4") {
    type = dbLong;
  } else if (w == u"SINGLE" || w == u"REAL" || w == u"FLOAT4" || w == u"IEEESINGLE") {
    type = dbSingle;
  } else if (w == u"DOUBLE" || w == u"FLOAT" || w == u"FLOAT8" || w == u"IEEEDOUBLE" || w == u"NUMBER" || w == u"NUMERIC") {
    type = dbDouble;
  } else if (w == u"CURRENCY" || w == u"MONEY") {
    type = dbCurrency;
  } else if (w == u"DATETIME" || w == u"DATE" || w == u"TIME" || w == u"TIMESTAMP") {
    type = dbDate;
  } else if (w == u"YESNO" || w == u"BIT" || w == u"LOGICAL" || w == u"LOGICAL1" || w == u"BOOLEAN") {
    type = dbBoolean;
  } else if (w == u"LONGBINARY" || w == u"OLEOBJECT" || w == u"GENERAL" || w == u"IMAGE" || w == u"BINARY" ||
             w == u"VARBINARY") {
    type = dbLongBinary;
  } else {
    return false;
  }
  return true;
}

}  // namespace dao
