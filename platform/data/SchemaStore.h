#pragma once
// What the schema objects read from and write to the SQLite file. Internal.
//
// SQLite holds most of a Jet definition itself: field types, sizes and rules in the
// column declarations (see JetTypes.h), relations as the detail table's foreign-key
// constraints, and indexes as "Table.Index". What it does not hold is kept in the
// catalogue table MSysJetCatalogue inside the same file, so every workstation sees
// it: a field's DefaultValue as Jet wrote it ("=Now()" rather than SQLite's
// translation) and the primary index of a table whose key is its counter (the counter
// is SQLite's rowid and needs no index of its own). SQLite stays the judge of what
// exists: a catalogue row whose field or table has gone is ignored.
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "Variant.h"

namespace dao::schema {

inline constexpr const char* kCatalogue = "MSysJetCatalogue";
// Tables the program never sees among its table definitions.
bool isSystemTable(QStringView name);

// One statement on the connection; errors become the Jet error.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& bind(int index, const QString& text);
  bool step();  // true while a row is there
  QString text(int column) const;
  int integer(int column) const;
  bool isNull(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

void exec(sqlite3* db, const QString& sql);

// The stored CREATE TABLE text and name of a table (names compare as Jet compares
// them); an empty name when there is none.
struct StoredTable {
  QString name;
  QString sql;
};
StoredTable storedTable(sqlite3* db, QStringView name);
// Every table of the program, in the order they were made.
std::vector<StoredTable> storedTables(sqlite3* db);

// Replaces the CREATE TABLE text of a table without touching its rows. Runs inside the
// caller's transaction, which takes the change back if anything fails after it.
void rewriteTable(sqlite3* db, const QString& table, const QString& sql);

bool hasRows(sqlite3* db, const QString& table);

struct CatalogueRow {
  QString kind;  // "default" or "primary"
  QString name;  // the field or the index
  QString value;
};
std::vector<CatalogueRow> catalogue(sqlite3* db, const QString& table);
void catalogueSet(sqlite3* db, const QString& kind, const QString& table, const QString& name, const QString& value);
void catalogueRemove(sqlite3* db, const QString& kind, const QString& table, const QString& name);
// Forgets what was kept of a table of that name that is gone (dropped through SQL).
void catalogueForget(sqlite3* db, const QString& table);

}  // namespace dao::schema
