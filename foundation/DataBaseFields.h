#pragma once
// Field definitions as the table lists of the main database give them: a Jet type, a
// text size, whether the empty text is accepted and a default. No field is Required.
#include <QString>

#include "JetTypes.h"

namespace fld {

// The default of a numeric or Yes/No field that starts at zero.
inline const QString kZero = QStringLiteral("0");

// The 32-bit counter key.
dao::FieldDef Counter(const QString& name);
// Text of the given size; the empty text accepted unless zeroLength is false.
dao::FieldDef Text(const QString& name, int size, bool zeroLength = true, const QString& defaultValue = {});
dao::FieldDef Memo(const QString& name, bool zeroLength = true);
dao::FieldDef Integer(const QString& name, const QString& defaultValue = {});
dao::FieldDef Long(const QString& name, const QString& defaultValue = {});
dao::FieldDef Double(const QString& name, const QString& defaultValue = {});
dao::FieldDef YesNo(const QString& name, const QString& defaultValue = {});
dao::FieldDef DateTime(const QString& name, const QString& defaultValue = {});
// The date and time of the insert, the usual `Init` of a table.
dao::FieldDef Init();

}  // namespace fld
