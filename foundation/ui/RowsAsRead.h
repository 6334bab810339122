#pragma once
// What an editor's list read of its rows: for each row's Id, the stored values of the
// fields its saving writes, taken while the filler writes the row, so that they are
// exactly what the worker was shown. The saving hands them to its core with the row,
// which writes only what the worker changed and refuses a row another workstation
// changed since (WriteChangedFields, foundation/RowAsRead.h).
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"
#include "foundation/ui/GridFill.h"

class RowsAsRead {
 public:
  // A field of the table and the field of the list's query it is read from.
  using Field = FieldRead;
  // The table, its fields, and the query field holding the row's Id.
  RowsAsRead(QString table, std::vector<Field> fields, int idField = 0);

  // The filler's observer for a load of the list; the rows of the load before are
  // forgotten at once.
  RowObserver reading();
  // A row the window stored since the list was loaded (a new one, one written at once),
  // read again as stored now.
  void reread(std::int32_t id);
  // The rows a saving has just written, read again: what they hold now is what the
  // worker sees.
  void reread(const std::vector<std::int32_t>& ids);
  // A field the window wrote at once (not through the saving): its value as read is the
  // one written, so that the saving takes it for the worker's and not for another's.
  void written(std::int32_t id, const QString& field, const vb::Variant& value);
  // The row as read; none for a row never read.
  const FieldValues& of(std::int32_t id) const;

 private:
  QString table_;
  std::vector<Field> fields_;
  int idField_ = 0;
  std::map<std::int32_t, FieldValues> rows_;
};
