#pragma once
// What the data layer knows about a table of the open database: its columns with
// their Jet types, and whether its key is a counter. Read from SQLite on demand
// and dropped whenever the schema changes.
#include <QString>
#include <vector>

#include "JetTypes.h"

namespace dao {

struct ColumnInfo {
  QString name;
  QString declared;   // SQLite's declared type
  DeclaredType type;  // the Jet type it stands for
  bool notNull = false;
  bool primaryKey = false;
  bool allowZeroLength = true;  // false when the field refuses the empty text
  QString defaultSql;
};

struct TableInfo {
  QString name;                     // as stored
  std::vector<ColumnInfo> columns;  // in table order
  int rowidColumn = -1;             // the INTEGER PRIMARY KEY column (the counter), if any
  bool autoIncrement = false;       // AUTOINCREMENT: counter values are never reused

  // Case-insensitive (Cyrillic too); -1 when absent.
  int columnIndex(QStringView column) const;
};

// Looks tables up by name for the SQL translator.
class SchemaProvider {
 public:
  virtual ~SchemaProvider() = default;
  // nullptr when there is no such table.
  virtual const TableInfo* table(const QString& name) const = 0;
};

}  // namespace dao
