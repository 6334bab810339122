/*
 * Copies the text of a journal grid into numbered rows, on a print page or in a worksheet. All
 * state lives in the shared ReportLayout: the page form moves cyCurrentTop down, the sheet form
 * moves lnExcelRow, and both take the printed number from iRowNumber. Because writing a row reads
 * that number, rowDone has to come after writeRow or sheetRow, and startRows before the first row.
 * The title, filter and caption helpers place the sheet's head at the current lnExcelRow.
 */
#include "reports/JournalPrintout.h"

#include <optional>

#include "VbDate.h"
#include "Variant.h"
#include "Worksheet.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/InvoiceRows.h"

using print::operator""_pt;

namespace reports::journal {

const printing::JournalSource& mainWindow() {
  const printing::JournalSource* source = printing::source<printing::JournalSource>();
  if (!source) vb::raise(vb::err::ObjectRequired);
  return *source;
}

QString periodText(const printing::JournalSource& source) {
  return QStringLiteral("Промежуток с ") + source.dtBegin() + QStringLiteral(" по ") + source.dtEnd();
}

// Spaces around the text are ignored, so " 12 " counts as a number while a blank cell does not.
bool isCellNumber(const QString& text) {
  const QString t = text.trimmed();
  return !t.isEmpty() && vb::Variant(t).isNumeric();
}

// Stray text and a real zero both give 0; where the difference matters, ask isCellNumber first, as
// sheetValue does.
double cellNumber(const QString& text) { return isCellNumber(text) ? vb::Variant(text.trimmed()).toDouble() : 0.0; }

void startRows(print::ReportLayout& L, int n) {
  L.iRowIndex = 0;
  L.blFirstRow = true;
  L.sizeCells(n);
  L.iRowNumber = 1;
}

void nextRow(print::ReportLayout& L, bool excel, int n) {
  if (L.blFirstRow) {
    L.blFirstRow = false;
    return;
  }
  // In a sheet nothing is reserved here, because sheetRow advances lnExcelRow itself.
  if (excel) return;
  L.cyCurrentTop += 0.1_pt;
  L.NewDataControlsHasp(static_cast<std::int16_t>(n));
}

void writeRow(print::ReportLayout& L, int n) { L.PrintSizeAbleCaptions(2, static_cast<std::int16_t>(n), 1.8, true, true); }

void rowDone(print::ReportLayout& L) {
  ++L.iRowIndex;
  ++L.iRowNumber;
}

namespace {

// sheetRow releases rows when iRowNumber is 1024, 2048 and so on; numbering starts at 1, so a
// short sheet is never released early.
constexpr std::int32_t kRowsKept = 1024;

// Parsing uses the trimmed text, but the fallback to text keeps the grid's own spacing.
vb::Variant sheetValue(const SheetCell& cell) {
  const QString text = cell.text.trimmed();
  switch (cell.kind) {
    case CellKind::Text: return vb::Variant(cell.text);
    case CellKind::DateOrEmpty:
    case CellKind::DateOrText: {
      const std::optional<vb::Date> date = text.isEmpty() ? std::nullopt : vb::Date::parse(text);
      if (date) return vb::Variant(*date);
      return cell.kind == CellKind::DateOrEmpty ? vb::Variant() : vb::Variant(cell.text);
    }
    case CellKind::NumberOrText: return isCellNumber(text) ? vb::Variant(cellNumber(text)) : vb::Variant(cell.text);
  }
  return vb::Variant(cell.text);
}

}  // namespace

void sheetRow(print::ReportLayout& L, const std::vector<SheetCell>& cells) {
  xl::Worksheet& ws = *L.exSheetReport;
  const int c = L.lnExcelColumn;
  // The row is raised before writing, so on entry lnExcelRow must name the last row used, such as
  // the caption row. With lnExcelColumn 3, the number goes to column 3 and cells[0] to column 4.
  ++L.lnExcelRow;
  ws.cell(L.lnExcelRow, c).setValue(vb::Variant(static_cast<std::int32_t>(L.iRowNumber))).borderAround(
      xl::BorderWeight::Thin);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    xl::Range r = ws.cell(L.lnExcelRow, c + 1 + static_cast<int>(i));
    const vb::Variant value = sheetValue(cells[i]);
    // An empty value leaves the cell unwritten, yet the border below is still drawn, so the table
    // has no gap in its frame.
    if (!value.isEmpty()) r.setValue(value);
    r.borderAround(xl::BorderWeight::Thin);
  }
  // A long journal does not hold its whole sheet: the finished rows go to the workbook.
  if (L.iRowNumber % kRowsKept == 0) ws.releaseRowsAbove(L.lnExcelRow);
}

void sheetTitle(print::ReportLayout& L, const QString& text, int lastOffset) {
  printing::ExcelTitle(L, text, lastOffset);
}

void sheetFilterLine(print::ReportLayout& L, const QString& label, const QString& value) {
  L.exSheetReport->range(L.lnExcelRow, L.lnExcelColumn + 1, L.lnExcelRow, L.lnExcelColumn + 4)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setValue(label + QLatin1Char(' ') + value);
}

void sheetCaptions(print::ReportLayout& L, const QStringList& captions) {
  printing::ExcelColumnCaptions(L, captions, printing::kInvoiceCaptionFill, true);
}

// The column in shown must lie within 1..n, since its height decides how far the page moves on.
void pageTotalRow(print::ReportLayout& L, int n, int shown, const QString& text) {
  L.cyCurrentTop += 0.1_pt;
  L.NewDataControlsHasp(static_cast<std::int16_t>(n));
  for (int c = 1; c <= n; ++c) {
    print::Ctl cell = L.cell(c);
    cell.setCaption(c == shown ? text : QString());
    cell.setVisible(c == shown);
  }
  // A cell 12 pt high moves the position by 11.15 pt.
  L.cyCurrentTop += L.cell(shown).Height() - 0.85_pt;
}

}  // namespace reports::journal
