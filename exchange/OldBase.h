#pragma once
// The previous version's database as the import reads it: its tables, each a list of
// rows read by field name. The import only reads it; it never writes there.
//
// Two kinds stand behind the interface: the Access file itself (OpenOldBaseFile, read
// through libmdb) and a base held in memory, which the tests fill.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "Variant.h"

// An old table as read: its fields, and its rows with their values in that order.
struct OldTable {
  QStringList fields;
  std::vector<std::vector<vb::Variant>> rows;

  // The field's place, -1 when the table has no such field.
  int column(const QString& field) const { return static_cast<int>(fields.indexOf(field)); }
  // The value of the field in row r; Null when the table lacks the field.
  vb::Variant value(std::size_t r, int column) const {
    return column < 0 || r >= rows.size() || column >= static_cast<int>(rows[r].size()) ? vb::Variant::null()
                                                                                        : rows[r][column];
  }
};

class OldBase {
 public:
  virtual ~OldBase() = default;
  // Whether the base has the table.
  virtual bool hasTable(const QString& name) const = 0;
  // The table's fields, without reading its rows ({} when the base lacks it).
  virtual QStringList fieldsOf(const QString& name) const = 0;
  // Every row of the table with every field (texts as texts, whole numbers as numbers,
  // dates as dates, yes/no as booleans, an empty cell as Null). A table the base lacks
  // raises error 3078; one that cannot be read whole (a damaged page, a cut file: fewer
  // rows than the table says it holds) 3343, whose description names the table and
  // what was read of it. fieldsOf raises the same for a table it cannot read.
  virtual OldTable table(const QString& name) const = 0;

  // The first of the fields that the table lacks, as "table" or "table.field"; "" when
  // the table has them all.
  QString missing(const QString& table, const QStringList& fields) const;
};

// A base kept in memory: tables as given.
class MemoryOldBase : public OldBase {
 public:
  void put(const QString& name, OldTable table) { tables_[name] = std::move(table); }
  bool hasTable(const QString& name) const override { return tables_.count(name) != 0; }
  QStringList fieldsOf(const QString& name) const override;
  OldTable table(const QString& name) const override;

 private:
  std::map<QString, OldTable> tables_;
};

// Opens the Access file at path for reading only. A file that is not there or cannot be
// read raises error 3024 ("Не удалось найти файл '<path>'."), one that is no Access
// database 3343 ("Нераспознаваемый формат базы данных '<path>'."), one whose catalogue
// of tables cannot be read whole 3343 ("Файл '<path>' повреждён: …").
std::unique_ptr<OldBase> OpenOldBaseFile(const QString& path);
