#pragma once
// Reads the first sheet of a workbook the user chooses, cell by cell, for the imports.
// A row counter (from 1) lets the callers read row after row without counting
// themselves. Workbooks are read in the .xlsx format; a binary .xls workbook is refused
// with a message asking to save it as .xlsx.
#include <QString>
#include <cstdint>
#include <optional>

#include "Worksheet.h"

class clsExcelRead {
 public:
  // Asks for the workbook (the prompt is the dialog's title) and reads its first sheet.
  // False when the user chose nothing; a workbook that cannot be read raises error 1004.
  bool OpenFile(const QString& prompt);
  // The counter moves on by 1 first; a row other than 0 then replaces it. So after a
  // fresh start calls with row 0 read rows 2, 3, …
  QString ReadCell(std::int16_t column, std::int32_t row);
  // A row other than 0 replaces the counter, row 0 uses it; with advance the counter
  // moves on by 1 after the read.
  QString ReadCellAddRow(std::int16_t column, std::int32_t row, bool advance);

 private:
  QString cellText(std::int16_t column) const;

  std::optional<xl::Worksheet> sheet_;
  std::int32_t row_ = 1;
};
