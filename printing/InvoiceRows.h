#pragma once
// The rows that the invoices, delivery notes, cash memos and acts share, on the page
// (L.frmPage from L.cyCurrentTop) or in the Excel sheet (L.exSheetReport from
// L.lnExcelRow; C below is L.lnExcelColumn):
//
// - PrintAccountTotal: a total row, its label over the quantity and price columns and
//   its value (with one trailing blank) in the sum column; in Excel the label merged
//   over C + 2 .. C + 4, the value in C + 5, as a number when it reads as one.
// - PrintAccountTotal1: one row of free text across the table (the lines of words, the
//   signature line of the sheet).
//   A total or a line of text that opens a new page finds no table row there: it stands
//   in place of the column captions, which that page does not show.
// - PrintAccountHeaderExOne / …ExOne8: Excel only, one header line merged over six,
//   respectively nine columns, bordered; the row cursor moves on.
// - WordsLine: the sums-in-words line as every document prints it (bold 12 pt, double
//   height, no border, six columns).
// - BeginTableRow: the next table row of the page (the designed row for the first).
// - ExcelColumnCaptions, ExcelTableRow: the sheet's caption row and one table row.
// - PlaceSignFrame: the signature frame under the last row; a frame that does not fit
//   above the footer goes to a new page, where it stands in place of the column
//   captions and the empty designed row.
//
// PrintAccountTotal and PrintAccountTotal1 show their own errors (the container's box,
// "frmCont <name>") and return; the others raise to the builder.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ReportLayout.h"

namespace printing {

void PrintAccountTotal(print::ReportLayout& L, const QString& sSign, const QString& sDigit, bool bExcel,
                       bool bSetFormat2Zero);

void PrintAccountTotal1(print::ReportLayout& L, const QString& sText, bool bExcel, int iRowAdd, int iControls,
                        bool bBold, double iHeightKF, bool bBorderAbsent, bool bControlsInit, int iFontSizeBold);

void PrintAccountHeaderExOne(print::ReportLayout& L, const QString& sText);
// Excel only: the document's title at L.lnExcelRow, merged over C + 1 .. C + lastOffset
// (the table's last column), centred, bold; the row cursor stays.
void ExcelTitle(print::ReportLayout& L, const QString& sText, int lastOffset = 5);
void PrintAccountHeaderExOne8(print::ReportLayout& L, const QString& sText);

// PrintAccountTotal1(sText, bExcel, 0, 6, True, 2, True, False, 12).
void WordsLine(print::ReportLayout& L, const QString& sText, bool bExcel);

// Page mode: the first row of the table is the designed one (blFirstRow cleared);
// every later one comes 0.1 pt lower through NewDataControlsHasp(columns).
void BeginTableRow(print::ReportLayout& L, int columns);

// The sheet's column captions at L.lnExcelRow, from C on: bordered, bold, centred, on
// `fill`; white letters when `whiteText`.
void ExcelColumnCaptions(print::ReportLayout& L, const QStringList& captions, std::uint32_t fill, bool whiteText);

// One cell of a table row in the sheet: a number when `number` holds one (in `format`
// when given), else the text.
struct ExcelCell {
  QString text;
  std::optional<double> number;
  QString format;
};
// The next sheet row: the running number in C, the cells in C + 1 on, each bordered.
void ExcelTableRow(print::ReportLayout& L, int rowNumber, const std::vector<ExcelCell>& cells);

// The fill of the invoice's caption row (red 102, green 102, blue 153), and the grey of
// the delivery note's and the act's.
constexpr std::uint32_t kInvoiceCaptionFill = 0x996666;
constexpr std::uint32_t kGreyCaptionFill = 0xC0C0C0;

// Shows the frame (frSign) at L.cyCurrentTop, on a new page when it would run into the
// footer.
void PlaceSignFrame(print::ReportLayout& L, const QString& frame = QStringLiteral("frSign"));

}  // namespace printing
