/*
 * Turns a database into plain text so that tests can compare two states, or one state with a
 * stored listing, as strings. Both listings go through the tables in the order given by
 * sortedNames, so the order in which tables were created does not show. SchemaListing writes
 * definitions and adds a word only for a property that is set, while ContentListing reads every
 * row through a snapshot. Neither changes the database.
 */
#include "schema_listing.h"

#include <algorithm>

#include "Recordset.h"
#include "RussianText.h"
#include "TableDefs.h"

namespace {

// Any type without a case of its own is listed as Binary, so two such types would look alike in
// the listing.
QString typeName(const dao::FieldDef& f) {
  switch (f.type) {
    case dao::dbBoolean: return QStringLiteral("Yes/No");
    case dao::dbByte: return QStringLiteral("Byte");
    case dao::dbInteger: return QStringLiteral("Integer");
    case dao::dbLong: return QStringLiteral("Long");
    case dao::dbCurrency: return QStringLiteral("Currency");
    case dao::dbSingle: return QStringLiteral("Single");
    case dao::dbDouble: return QStringLiteral("Double");
    case dao::dbDate: return QStringLiteral("Date/Time");
    case dao::dbText: return QStringLiteral("Text");
    case dao::dbMemo: return QStringLiteral("Memo");
    default: return QStringLiteral("Binary");
  }
}

QStringList sortedNames(const dao::Database& db) {
  QStringList names = dao::TableDefs(db).Names();
  // Sorting uses the program's own text comparison, the same one that orders the relations below.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return vb::text::compare(a, b) < 0; });
  return names;
}

}  // namespace

QString SchemaListing(const dao::Database& db) {
  QStringList out;
  for (const QString& name : sortedNames(db)) {
    const dao::TableDef t = dao::TableDefs(db).Item(name);
    out << QStringLiteral("TABLE ") + t.Name();
    for (const dao::FieldDef& f : t.Fields()) {
      // A Long field called Id begins as "  Id Long" followed by its size. The flags come after
      // that in a fixed order, which keeps equal definitions equal as text.
      QString line = QStringLiteral("  %1 %2 %3").arg(f.name, typeName(f)).arg(dao::fieldSize(f));
      if (dao::fieldAttributes(f)) line += QStringLiteral(" attributes=%1").arg(dao::fieldAttributes(f));
      if (f.required) line += QStringLiteral(" required");
      // The flag is printed for Text and Memo alone, since an empty string is a value only for
      // those types.
      if ((f.type == dao::dbText || f.type == dao::dbMemo) && f.allowZeroLength) line += QStringLiteral(" zero-length");
      if (!f.defaultValue.isEmpty()) line += QStringLiteral(" default ") + f.defaultValue;
      out << line;
    }
    for (const dao::IndexDef& i : t.Indexes()) {
      // Fields keep their order within the index, so (Id_main,Type) and (Type,Id_main) are listed
      // as different indexes.
      QString line = QStringLiteral("  INDEX ") + i.name + QStringLiteral(" (") + QStringList(i.fields.begin(), i.fields.end()).join(u',') + u')';
      if (i.primary) line += QStringLiteral(" primary");
      if (i.unique) line += QStringLiteral(" unique");
      if (i.ignoreNulls) line += QStringLiteral(" ignore-nulls");
      if (i.foreign) line += QStringLiteral(" foreign");
      out << line;
    }
  }
  std::vector<dao::RelationDef> relations = dao::Relations(db).List();
  std::sort(relations.begin(), relations.end(),
            [](const dao::RelationDef& a, const dao::RelationDef& b) { return vb::text::compare(a.name, b.name) < 0; });
  // Fields and indexes stay in the order the table gives them, but relations are sorted, so making
  // them in another sequence gives the same text.
  for (const dao::RelationDef& r : relations)
    out << QStringLiteral("RELATION %1 %2.%3 -> %4.%5 attributes=%6")
               .arg(r.name, r.table, r.field, r.foreignTable, r.foreignField)
               .arg(r.attributes);
  return out.join(u'\n') + u'\n';
}

QString ContentListing(const dao::Database& db) {
  QStringList out;
  for (const QString& name : sortedNames(db)) {
    out << QStringLiteral("TABLE ") + name;
    // The parameter is const, so the recordset is opened through a local copy of the Database
    // object.
    dao::Database copy = db;
    dao::Recordset rs = copy.OpenRecordset(QStringLiteral("SELECT * FROM [") + name + u']', dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rs.FieldCount(); ++i) {
        const vb::Variant v = rs.Fields(i).Value();
        // Null is spelled out because an empty string gives an empty cell, and the two must not
        // compare as equal.
        cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
      }
      out << cells.join(u'|');
    }
  }
  // The closing line break lets a caller append a second listing without joining its first line to
  // this one's last.
  return out.join(u'\n') + u'\n';
}
