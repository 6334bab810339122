#include "printing/InvoiceRows.h"

#include <algorithm>

#include "VbError.h"
#include "Worksheet.h"
#include "printing/DocumentAmounts.h"
#include "printing/AccountWindowReading.h"
#include "PageRenderer.h"

namespace printing {

using print::operator""_pt;

namespace {

xl::Worksheet& sheetOf(print::ReportLayout& L) {
  if (!L.exSheetReport) vb::raise(vb::err::ObjectRequired);
  return *L.exSheetReport;
}

void headerLine(print::ReportLayout& L, const QString& sText, int lastOffset) {
  xl::Worksheet& ws = sheetOf(L);
  const int c = L.lnExcelColumn;
  ws.range(L.lnExcelRow, c, L.lnExcelRow, c + lastOffset)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setValue(sText)
      .borderAround(xl::BorderWeight::Thin);
  ++L.lnExcelRow;
}

// Hides the column captions of a page that holds no table row (they would head
// nothing); the page's content then begins where they stood.
void dropCaptionsOverNothing(print::ReportLayout& L) {
  print::Page& page = *L.frmPage;
  for (const char16_t* captions : {u"fmHeader", u"frHeaderT"}) {
    if (!page.exists(captions) || !page(captions).Visible()) continue;
    L.cyCurrentTop = std::min(L.cyCurrentTop, page(captions).Top());
    page(captions).setVisible(false);
  }
}

// The row of a total or a line of text under the table. When it does not fit and opens
// a page, that page holds none of the table's rows: it goes up in place of the column
// captions, and the designed cells it does not use are not left standing empty.
void newRowUnderTable(print::ReportLayout& L, std::int16_t columns) {
  const print::Page* before = L.frmPage;
  L.NewDataControlsHasp(columns);
  if (L.frmPage == before) return;
  print::Page& page = *L.frmPage;
  for (int c = columns + 1; page.exists(L.dataName(c), 0); ++c) page(L.dataName(c), 0).setVisible(false);
  dropCaptionsOverNothing(L);
  for (int c = 1; c <= columns; ++c) L.cell(c, 0).setTop(L.cyCurrentTop);
}

}  // namespace

void PrintAccountTotal(print::ReportLayout& L, const QString& sSign, const QString& sDigit, bool bExcel,
                       bool bSetFormat2Zero) {
  withContainerBox("PrintAccountTotal", [&] {
    if (bExcel) {
      xl::Worksheet& ws = sheetOf(L);
      const int c = L.lnExcelColumn;
      ++L.lnExcelRow;
      ws.range(L.lnExcelRow, c + 2, L.lnExcelRow, c + 4)
          .merge()
          .setHorizontalAlignment(xl::HAlign::Left)
          .setValue(sSign)
          .borderAround(xl::BorderWeight::Thin);
      xl::Range value = ws.cell(L.lnExcelRow, c + 5);
      // An amount in the printed pattern ("1 180,00") goes in as the number it shows.
      if (const std::optional<double> n = printing::numberInText(QString(sDigit).remove(QLatin1Char(' ')))) {
        value.setValue(*n);
        if (bSetFormat2Zero) value.setNumberFormat(QStringLiteral("0.00"));
      } else {
        value.setValue(sDigit);
      }
      value.borderAround(xl::BorderWeight::Thin);
      return;
    }
    newRowUnderTable(L, 6);
    for (int c : {1, 2, 3, 5}) L.cell(c).setVisible(false);
    // The label covers the quantity and price columns of the table it closes, up to
    // the price cell's right edge, whatever their widths on this template (the A5
    // invoice's are narrower than the A4 one's).
    print::Ctl label = L.cell(4);
    const print::Ctl price = L.cell(5);
    label.setWidth(price.Left() + price.Width() - label.Left());
    label.setCaption(sSign);
    L.cell(6).setCaption(sDigit + QLatin1Char(' '));
    L.cyCurrentTop = L.cyCurrentTop + L.cell(1).Height() - 0.85_pt;
    ++L.iRowIndex;
  });
}

void PrintAccountTotal1(print::ReportLayout& L, const QString& sText, bool bExcel, int iRowAdd, int iControls,
                        bool bBold, double iHeightKF, bool bBorderAbsent, bool bControlsInit, int iFontSizeBold) {
  withContainerBox("PrintAccountTotal1", [&] {
    if (bExcel) {
      xl::Worksheet& ws = sheetOf(L);
      const int c = L.lnExcelColumn;
      ++L.lnExcelRow;
      ws.range(L.lnExcelRow, c + 1, L.lnExcelRow + iRowAdd, c + iControls - 1)
          .merge()
          .setHorizontalAlignment(xl::HAlign::Left)
          .setVerticalAlignment(xl::VAlign::Top)
          .setWrapText(true)
          .setValue(sText);
      return;
    }
    const auto columns = static_cast<std::int16_t>(iControls);
    newRowUnderTable(L, columns);
    if (bControlsInit) L.ControlsInit();
    L.ControlsMarge(1, columns);
    print::Ctl text = L.cell(1);
    text.setCaption(sText);
    text.setAlignment(0);
    if (bBorderAbsent) text.setBorderStyle(0);
    text.setFontSize(print::Pt(bBold ? iFontSizeBold : 9));
    text.setFontBold(bBold);
    text.setHeight(print::Pt::fromDouble(text.Height().toDouble() * iHeightKF));
    // A text longer than the lines it was given (an amount in words at the largest sums)
    // takes the height of all its lines, so that the next line starts under its last.
    text.setHeight(std::max(text.Height(), print::captionHeight(text, sText)));
    L.cyCurrentTop = L.cyCurrentTop + text.Height() - 0.85_pt;
    ++L.iRowIndex;
  });
}

void PrintAccountHeaderExOne(print::ReportLayout& L, const QString& sText) { headerLine(L, sText, 5); }
void PrintAccountHeaderExOne8(print::ReportLayout& L, const QString& sText) { headerLine(L, sText, 8); }

void ExcelTitle(print::ReportLayout& L, const QString& sText, int lastOffset) {
  sheetOf(L)
      .range(L.lnExcelRow, L.lnExcelColumn + 1, L.lnExcelRow, L.lnExcelColumn + lastOffset)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Center)
      .setBold(true)
      .setValue(sText);
}

void WordsLine(print::ReportLayout& L, const QString& sText, bool bExcel) {
  PrintAccountTotal1(L, sText, bExcel, 0, 6, true, 2, true, false, 12);
}

void BeginTableRow(print::ReportLayout& L, int columns) {
  if (L.blFirstRow) {
    L.blFirstRow = false;
    return;
  }
  L.cyCurrentTop += 0.1_pt;
  L.NewDataControlsHasp(static_cast<std::int16_t>(columns));
}

void ExcelColumnCaptions(print::ReportLayout& L, const QStringList& captions, std::uint32_t fill, bool whiteText) {
  xl::Worksheet& ws = sheetOf(L);
  for (int i = 0; i < captions.size(); ++i) {
    xl::Range r = ws.cell(L.lnExcelRow, L.lnExcelColumn + i);
    r.setValue(captions[i])
        .borderAround(xl::BorderWeight::Thin)
        .setBold(true)
        .setHorizontalAlignment(xl::HAlign::Center)
        .setInteriorColor(fill);
    if (whiteText) r.setFontColor(0xFFFFFF);
  }
}

void ExcelTableRow(print::ReportLayout& L, int rowNumber, const std::vector<ExcelCell>& cells) {
  xl::Worksheet& ws = sheetOf(L);
  const int c = L.lnExcelColumn;
  ++L.lnExcelRow;
  ws.cell(L.lnExcelRow, c).setValue(rowNumber).borderAround(xl::BorderWeight::Thin);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    xl::Range r = ws.cell(L.lnExcelRow, c + 1 + static_cast<int>(i));
    const ExcelCell& cell = cells[i];
    if (cell.number) {
      r.setValue(*cell.number);
      if (!cell.format.isEmpty()) r.setNumberFormat(cell.format);
    } else {
      r.setValue(cell.text);
    }
    r.borderAround(xl::BorderWeight::Thin);
  }
}

void PlaceSignFrame(print::ReportLayout& L, const QString& frame) {
  if (!L.frmPage) vb::raise(vb::err::ObjectRequired);
  if (L.cyCurrentTop + (*L.frmPage)(frame).Height() > L.footerTop()) {
    L.OpenNewSheet();
    // The new page carries the header alone: no empty row and no captions over nothing.
    print::Page& page = *L.frmPage;
    for (int c = 1; page.exists(L.dataName(c), 0); ++c) page(L.dataName(c), 0).setVisible(false);
    dropCaptionsOverNothing(L);
  }
  print::Ctl sign = (*L.frmPage)(frame);
  sign.setTop(L.cyCurrentTop);
  sign.setVisible(true);
}

}  // namespace printing
