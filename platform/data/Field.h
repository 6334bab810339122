#pragma once
// One field of a recordset's current record (DAO's Field). A light handle: it reads
// and writes through its recordset, so it is valid only while the recordset is.
//   vb::Variant v = rs("Name");      rs("Name") = text;      rs.Fields(0).Value()
#include <QString>

#include "Variant.h"

namespace dao {

class RecordsetImpl;

class Field {
 public:
  Field(RecordsetImpl* rs, int index) : rs_(rs), index_(index) {}
  Field(const Field&) = default;

  QString Name() const;
  int Type() const;  // DataType
  int Size() const;  // text size; 0 when unknown
  vb::Variant Value() const;
  // Only between AddNew or Edit and Update (3020 otherwise).
  void SetValue(const vb::Variant& v);

  operator vb::Variant() const { return Value(); }
  Field& operator=(const vb::Variant& v) {
    SetValue(v);
    return *this;
  }
  // rs("A") = rs2("B") copies the value, as in VB.
  Field& operator=(const Field& other) {
    SetValue(other.Value());
    return *this;
  }

 private:
  RecordsetImpl* rs_;
  int index_;
};

}  // namespace dao
