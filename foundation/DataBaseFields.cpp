/*
 * Builds the field definitions from which tables are made and extended. Every builder starts from
 * one common form and changes only what its type needs, so a property set there reaches all field
 * types.
 */
#include "foundation/DataBaseFields.h"

namespace fld {

namespace {
// Empty text is refused here, and only Text and Memo can switch it on. An empty defaultValue
// leaves the field without a default.
dao::FieldDef make(const QString& name, dao::DataType type, const QString& defaultValue) {
  dao::FieldDef f;
  f.name = name;
  f.type = type;
  f.allowZeroLength = false;
  f.defaultValue = defaultValue;
  return f;
}
}  // namespace

dao::FieldDef Counter(const QString& name) {
  dao::FieldDef f = make(name, dao::dbLong, {});
  f.autoIncrement = true;
  return f;
}

dao::FieldDef Text(const QString& name, int size, bool zeroLength, const QString& defaultValue) {
  dao::FieldDef f = make(name, dao::dbText, defaultValue);
  // Only text fields carry a size; the other builders leave it as FieldDef sets it.
  f.size = size;
  f.allowZeroLength = zeroLength;
  return f;
}

dao::FieldDef Memo(const QString& name, bool zeroLength) {
  dao::FieldDef f = make(name, dao::dbMemo, {});
  f.allowZeroLength = zeroLength;
  return f;
}

dao::FieldDef Integer(const QString& name, const QString& defaultValue) { return make(name, dao::dbInteger, defaultValue); }
dao::FieldDef Long(const QString& name, const QString& defaultValue) { return make(name, dao::dbLong, defaultValue); }
dao::FieldDef Double(const QString& name, const QString& defaultValue) { return make(name, dao::dbDouble, defaultValue); }
dao::FieldDef YesNo(const QString& name, const QString& defaultValue) { return make(name, dao::dbBoolean, defaultValue); }
dao::FieldDef DateTime(const QString& name, const QString& defaultValue) { return make(name, dao::dbDate, defaultValue); }
// The default is an expression that the database engine works out for each insert, not a moment
// fixed when the table is made.
dao::FieldDef Init() { return DateTime(QStringLiteral("Init"), QStringLiteral("=Now()")); }

}  // namespace fld
