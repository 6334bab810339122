/*
 * Writes single rows of an Excel export into the sheet that the layout carries, at its row and
 * column cursors. Of the three row writers only the merged header line moves the row cursor on.
 * After a table row or the captions the caller has to move it, or the next row overwrites them.
 */
#include "printing/ExcelRows.h"

#include "Variant.h"

namespace {
// RGB 102, 102, 153 as Excel keeps a colour (&HBBGGRR).
constexpr xl::Color kCaptionFill = 0x996666;
constexpr xl::Color kWhite = 0xFFFFFF;
}  // namespace

xl::Range writeExcelNumberOrText(xl::Range cell, const QString& text) {
  const vb::Variant v(text.trimmed());
  if (!text.trimmed().isEmpty() && v.isNumeric())
    cell.setValue(vb::Variant(v.toDouble()));
  else
    cell.setValue(vb::Variant(text));
  return cell;
}

void writeExcelRow(print::ReportLayout& L, int n) {
  auto& sheet = *L.exSheetReport;
  const int r = L.lnExcelRow, c = L.lnExcelColumn;
  sheet.cell(r, c).setValue(vb::Variant(static_cast<std::int32_t>(L.iRowNumber))).borderAround();
  // Cell k stands in column c + k - 1, so cell 2 comes right after the running number. stCellText
  // must hold at least n + 1 entries, since its index is k itself.
  for (int k = 2; k <= n; ++k)
    writeExcelNumberOrText(sheet.cell(r, c + k - 1), L.stCellText[static_cast<std::size_t>(k)]).borderAround();
}

void writeExcelCaptions(print::ReportLayout& L, const QStringList& captions) {
  auto& sheet = *L.exSheetReport;
  for (int k = 0; k < captions.size(); ++k)
    sheet.cell(L.lnExcelRow, L.lnExcelColumn + k)
        .setValue(vb::Variant(captions[k]))
        .setBold()
        .setFontColor(kWhite)
        .setInteriorColor(kCaptionFill)
        .setHorizontalAlignment(xl::HAlign::Center)
        .borderAround();
}

void PrintAccountHeaderExOne8(print::ReportLayout& L, const QString& sText) {
  L.exSheetReport->range(L.lnExcelRow, L.lnExcelColumn, L.lnExcelRow, L.lnExcelColumn + 8)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setValue(vb::Variant(sText))
      .borderAround();
  ++L.lnExcelRow;
}
