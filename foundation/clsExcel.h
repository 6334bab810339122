#pragma once
// The report writer into a new Excel workbook: the members write row by row into the
// first sheet, from row 2; when the writer is released the columns are fitted and the
// workbook is handed to the user: saved under a new name in the workbook folder, opened
// with the desktop's application for .xlsx files, and the user is told where it is.
// Whatever was written before an error is still handed over.
//
// Rows and columns count from 1 as in Excel. Only ColumnWidth and PrintRecordset show
// their own errors; AutoFiilter ignores its errors; the other members raise theirs to
// the caller.
#include <QString>
#include <cstdint>

#include "Variant.h"
#include "Worksheet.h"

namespace vb {
class FlexGrid;
}
namespace dao {
class Recordset;
}

class clsExcel {
 public:
  clsExcel();
  ~clsExcel();
  clsExcel(const clsExcel&) = delete;
  clsExcel& operator=(const clsExcel&) = delete;

  // Merges columns 1 to columns + 1 of Row, centred, and writes the title in bold;
  // Row stays.
  void Title(std::int16_t columns, const QString& text);
  // Merges columns 1 to columns + 1 of Row (0 columns: Col_Max) and writes the text with
  // the alignment (0: centre; else Excel's constant), bold as asked and, unless the colour
  // is 0, on that background; then Row moves on by rowsToAdvance.
  void PrintString(const QString& text, std::int16_t columns, std::int16_t rowsToAdvance, std::int32_t color,
                   std::int32_t alignment, bool bold);
  void NextRow(std::int16_t step);
  // One row of framed cells from a "|"-separated text; the part after the last "|" is
  // not written. Row outline level when above 0; Row moves on by 1.
  void PrintStringMultiCell(const QString& text, std::int16_t outlineLevel);
  // Copies a grid from Row + skip: with header rows 1 its row 0 as a header row in the
  // header style, then each row below the header rows on the next sheet row, framed
  // thinly. Hidden columns (width 0) are left out and the sheet columns close up; the
  // last column 0 means the grid's last. Numbers and dates go in as such, other texts
  // unchanged, an empty cell as 0. The written columns are then fitted. (Built with the
  // windows, foundation/ui/clsExcelGrid.cpp.)
  void PrintFromFlexGrid(vb::FlexGrid& grid, std::int16_t skip, std::int16_t lastColumn, std::int16_t headerRows);
  // Width of a column (divided by 1.01), with text wrapping on and the font size given.
  void ColumnWidth(std::int16_t column, const vb::Variant& width, std::int16_t autoFit, std::int16_t fontSize);

  std::int32_t Row() const { return row_; }
  void setRow(std::int32_t row) { row_ = row; }
  QString Delimiter() const { return QStringLiteral("|"); }
  std::int16_t Col_Max() const { return colMax_; }
  void setCol_Max(std::int16_t value) { colMax_ = value; }

  // Column alignments from a "|"-separated list of Excel's constants; the last two
  // parts are not applied. Row moves on by 1; Col_Max becomes the parts' count - 3.
  void SetColumnsAlignment(const QString& text);
  void SheetName(const QString& name);
  // Hands the workbook to the user now; release then only saves it again.
  void Visible();
  // The autofilter over the table: from its first row (the header) to Row, columns 1
  // to Col_Max + 1.
  void AutoFiilter();
  // Every record as one row from Row, fields in order (after a running number from 1 in
  // column 1 when asked): numbers, and texts that read as numbers, as numbers; dates,
  // and texts that read as dates, as dates; Null as an empty cell; anything else as
  // text. The main window's meter shows the progress. An error is shown in a message
  // box and ends the output.
  void PrintRecordset(dao::Recordset& rs, bool runningNumber);
  // Collapses the sheet's outline to its level-1 rows, summary rows above their details.
  void OutLineAdjust();
  // The caption and the fixed header row of the export of materials spent on cartridges.
  void PrintCaptureTavik(const QString& caption);

  // The sheet being written, for reports that format beyond these members.
  xl::Worksheet& sheet() { return sheet_; }
  // Where the workbook was saved; empty until it was handed to the user.
  const QString& savedPath() const { return savedPath_; }

 private:
  void handOver();
  void markTableStart(std::int32_t row);

  xl::Worksheet sheet_;
  std::int32_t row_ = 2;
  std::int16_t colMax_ = 5;
  bool autoFit_ = true;
  // The first row of the table the sheet holds (its header row); 0 until one is written.
  std::int32_t filterRow_ = 0;
  QString savedPath_;
};

// Whether workbooks can be made here: they always can, a spreadsheet program is not
// needed to write them.
bool ExcelAvailable();

// Hands a finished sheet to the user: saved as a new workbook in the workbook folder,
// named after baseName and the time, opened with the desktop's application for .xlsx
// files, and the user told in a box where it is. Raises error 1004 when it cannot be
// saved (nothing is opened then). Returns where it was saved.
QString PresentWorkbook(const xl::Worksheet& sheet, const QString& baseName = QStringLiteral("Книга"));

// The header cell style of the exports: framed, bold, centred, white on &H996666.
void ExcelHeaderStyle(xl::Range cell);
