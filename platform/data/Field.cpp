/*
 * Passes each call on to the recordset with the field's index, so the handle itself holds no
 * value.
 */
#include "Field.h"

#include "RecordsetImpl.h"

namespace dao {

QString Field::Name() const { return rs_->fieldName(index_); }
int Field::Type() const { return rs_->fieldType(index_); }
int Field::Size() const { return rs_->fieldSize(index_); }
vb::Variant Field::Value() const { return rs_->value(index_); }
void Field::SetValue(const vb::Variant& v) { rs_->setValue(index_, v); }

}  // namespace dao
