/*
 * Keeps a snapshot of field values by row Id: a list load fills it through the observer, and later
 * writes refresh single rows or fields.
 */
#include "foundation/ui/RowsAsRead.h"

#include <QStringList>
#include <utility>

#include "foundation/RowAsRead.h"

RowsAsRead::RowsAsRead(QString table, std::vector<Field> fields, int idField)
    : table_(std::move(table)), fields_(std::move(fields)), idField_(idField) {}

RowObserver RowsAsRead::reading() {
  rows_.clear();
  // The observer holds this object by pointer, so it must not outlive it.
  return [this](int, dao::Recordset& rs) {
    FieldValues& row = rows_[longOf(rs(idField_).Value())];
    // If an Id comes twice in the query, the last record read replaces the earlier values.
    row.clear();
    for (const Field& f : fields_) row.emplace_back(f.name, rs(f.queryField).Value());
  };
}

void RowsAsRead::reread(std::int32_t id) {
  QStringList names;
  for (const Field& f : fields_) names << f.name;
  FieldValues stored = StoredFields(table_, id, names);
  // A row with no stored fields is dropped, and of() then gives the empty list.
  if (stored.empty())
    rows_.erase(id);
  else
    rows_[id] = std::move(stored);
}

void RowsAsRead::written(std::int32_t id, const QString& field, const vb::Variant& value) {
  const auto row = rows_.find(id);
  if (row == rows_.end()) return;
  for (auto& [name, read] : row->second)
    if (name == field) read = value;
}

void RowsAsRead::reread(const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids) reread(id);
}

const FieldValues& RowsAsRead::of(std::int32_t id) const {
  // Static, so that the reference returned for an unknown Id stays valid.
  static const FieldValues none;
  const auto it = rows_.find(id);
  return it == rows_.end() ? none : it->second;
}
