#pragma once
// DAO's schema objects over the SQLite file: table definitions with their fields and
// indexes (TableDefs, TableDef), and the relations between tables (Relations).
//
//   dao::TableDef tdf(QStringLiteral("CartNorm"));
//   tdf.AppendField({QStringLiteral("Id"), dao::dbLong, 0, true});
//   tdf.AppendField({QStringLiteral("Name"), dao::dbText, 100, false, false, false});
//   tdf.AppendIndex({QStringLiteral("Id"), {QStringLiteral("Id")}, true, true});
//   dao::TableDefs(db).Append(tdf);        // the table now exists
//   tdf.AppendField(...);                  // changes the table at once from here on
//
// Names: the database treats them as Jet does, without regard to letter case (Cyrillic
// included), so "ID_main" and "Id_main" are one field and a second one is refused.
// The finders field(), index() and TableDefs::contains() compare the exact text, as
// the program's own existence tests do.
//
// Rules: a field's text size, its zero-length rule and the range of its number type
// are enforced by the table itself (see JetTypes.h), whoever writes the row. A
// relation joins a master's key to a detail field; it is enforced, and with the
// cascade attributes a change or deletion of the master's row goes on to its details.
// What SQLite does not keep itself lives in the file's catalogue (SchemaStore.h).
#include <QString>
#include <QStringList>
#include <vector>

#include "Database.h"
#include "JetTypes.h"

namespace dao {

// Relation attributes.
constexpr int dbRelationUpdateCascade = 256;
constexpr int dbRelationDeleteCascade = 4096;

struct IndexDef {
  QString name;
  std::vector<QString> fields;
  bool primary = false;
  bool unique = false;
  bool ignoreNulls = false;
  bool foreign = false;  // read only: the index a relation keeps on its detail field
};

struct RelationDef {
  QString name;
  QString table;         // the master
  QString foreignTable;  // the detail
  QString field;         // the master's key
  QString foreignField;  // the detail's field that points to it
  int attributes = dbRelationUpdateCascade | dbRelationDeleteCascade;
};

// Jet's Field.Size: the bytes of a number type, the characters of a text, 0 for a memo.
int fieldSize(const FieldDef& field);
// Jet's Field.Attributes: dbAutoIncrField for a counter.
int fieldAttributes(const FieldDef& field);

class TableDefs;

class TableDef {
 public:
  // A new table, not in any database until TableDefs::Append.
  explicit TableDef(const QString& name = {});

  const QString& Name() const { return name_; }
  bool appended() const { return appended_; }
  // False when the definition cannot be changed (a database opened read-only).
  bool Updatable() const { return updatable_; }
  const std::vector<FieldDef>& Fields() const { return fields_; }
  const std::vector<IndexDef>& Indexes() const { return indexes_; }
  // Found by exact text; nullptr when there is none.
  const FieldDef* field(QStringView name) const;
  const IndexDef* index(QStringView name) const;

  // Fields.Append. On a table with rows the rows get Null in the new field, whatever
  // its default (the default is for rows added from now on).
  void AppendField(const FieldDef& field);
  // Fields.Delete. 3265 for no such field; 3280 when an index uses it; 3303 when a
  // relation does.
  void DeleteField(const QString& name);
  // Field.AllowZeroLength of a Text or Memo field. Refusing the empty text fails (3315)
  // while a row holds one.
  void SetAllowZeroLength(const QString& field, bool allow);
  // Indexes.Append. A primary index is unique; an index that ignores Nulls leaves the
  // rows with Null out.
  void AppendIndex(const IndexDef& index);
  // Reads the definition again (Fields.Refresh).
  void Refresh();

 private:
  friend class TableDefs;
  QString name_;
  Database db_;
  bool appended_ = false;
  bool updatable_ = true;
  std::vector<FieldDef> fields_;
  std::vector<IndexDef> indexes_;

  void load();
  void requireField(QStringView name, int* index) const;
  const FieldDef* fieldAnyCase(QStringView name) const;
};

// A database's table definitions.
class TableDefs {
 public:
  explicit TableDefs(const Database& db);
  // The program's tables, in the order they were made.
  QStringList Names() const;
  // Exact text.
  bool contains(QStringView name) const;
  // 3265 when there is no such table.
  TableDef Item(const QString& name) const;
  // Creates the table with the fields and indexes it holds; from then on the object
  // changes the table itself. 3010 when a table of that name exists, 3264 without fields.
  void Append(TableDef& table);

 private:
  Database db_;
};

// A database's relations.
class Relations {
 public:
  explicit Relations(const Database& db);
  std::vector<RelationDef> List() const;
  // The detail's rows must all point to an existing master row (3201 otherwise).
  // 3012 when a relation of that name exists.
  void Append(const RelationDef& relation);
  // 3265 when there is no such relation.
  void Delete(const QString& name);

 private:
  Database db_;
};

}  // namespace dao
