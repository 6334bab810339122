#pragma once
// Writes a worksheet as an .xlsx workbook (one sheet) through libxlsxwriter.
#include <QString>

#include "Worksheet.h"

namespace xl {

// The number formats a date gets when the cell has none of its own.
inline const QString kDateFormat = QStringLiteral("dd.mm.yyyy");
inline const QString kDateTimeFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");
inline const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Writes the workbook to `path`, replacing a file of that name only once the new one is
// complete. Raises error 1004 naming the file and the reason when it cannot be written.
void saveXlsx(const Worksheet& sheet, const QString& path);

}  // namespace xl
