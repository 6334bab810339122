/*
 * Finds the first part an old base lacks, and serves the in-memory base's tables and field lists
 * from its map by name.
 */
#include "exchange/OldBase.h"

#include "VbError.h"

QString OldBase::missing(const QString& table, const QStringList& fields) const {
  // An absent table ends the check here, so fieldsOf is asked only about a table the base has.
  if (!hasTable(table)) return table;
  const QStringList has = fieldsOf(table);
  for (const QString& field : fields)
    if (!has.contains(field)) return table + u'.' + field;
  return {};
}

OldTable MemoryOldBase::table(const QString& name) const {
  const auto found = tables_.find(name);
  if (found == tables_.end())
    throw vb::Error(3078, QStringLiteral("Ядру базы данных Microsoft Jet не удается найти входную таблицу или запрос '") +
                              name + QStringLiteral("'."));
  return found->second;
}

QStringList MemoryOldBase::fieldsOf(const QString& name) const {
  const auto found = tables_.find(name);
  return found == tables_.end() ? QStringList{} : found->second.fields;
}
