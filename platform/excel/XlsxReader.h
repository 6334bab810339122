#pragma once
// Reads the first worksheet of an .xlsx workbook, whoever wrote it: the sheet's name and
// its cell values. Texts come from the shared string table or inline, numbers in a date
// format become dates, Booleans stay Booleans, error codes ("#Н/Д") read as their text,
// formulas as their last computed value. Formatting is not read.
#include <QString>

#include "Worksheet.h"

namespace xl {

// Raises error 1004 naming the file and the reason when the workbook cannot be read;
// a workbook in the binary .xls format is refused with a message that says so.
Worksheet readXlsxFirstSheet(const QString& path);

}  // namespace xl
