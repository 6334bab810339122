#include "foundation/clsExcelRead.h"

#include <QDir>

#include "VbError.h"
#include "XlsxReader.h"
#include "foundation/FileUtils.h"

bool clsExcelRead::OpenFile(const QString& prompt) {
  // The old binary workbooks stay in the list so that choosing one says why it cannot be
  // read, instead of leaving the user looking for a file the dialog hides.
  const QString path = ShowOpenFileDialog(prompt, QDir::homePath(), QString(),
                                          QStringLiteral("*.xlsx;*.xlsx;*.xls;*.xls"));
  if (path.isEmpty()) return false;
  sheet_ = xl::readXlsxFirstSheet(path);
  return true;
}

QString clsExcelRead::cellText(std::int16_t column) const {
  if (!sheet_)
    throw vb::Error(91, QStringLiteral("Не задана переменная объекта или переменная блока With"),
                    QStringLiteral("clsExcelRead"));
  if (column < 1 || column > xl::kMaxColumns || row_ < 1 || row_ > xl::kMaxRows) vb::raise(1004, QStringLiteral("Excel"));
  return sheet_->value(row_, column).toString();
}

QString clsExcelRead::ReadCell(std::int16_t column, std::int32_t row) {
  row_ += 1;
  if (row != 0) row_ = row;
  return cellText(column);
}

QString clsExcelRead::ReadCellAddRow(std::int16_t column, std::int32_t row, bool advance) {
  if (row != 0) row_ = row;
  QString text = cellText(column);
  if (advance) row_ += 1;
  return text;
}
