/*
 * Prints three stock notes and the cartridge transfer note from the windows that hold them, either
 * onto report pages or into an Excel sheet. The stock notes share printNote and noteHeader, where
 * a Note value picks the window and the wording; the cartridge note has its own pair with other
 * columns. A builder writes the header first, then copies grid lines through L.stCellText into
 * table rows. The layout L carries the state between these steps: the page, the Excel cursor, the
 * row index and the running number. The public functions wrap this work in the container's error
 * box, and stockNoteReports describes the four reports for the report table.
 */
#include "reports/StockNotes.h"

#include <utility>

#include "Page.h"
#include "VbError.h"
#include "Worksheet.h"
#include "clients/OwnOrganisations.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/CartBillSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/report_sources/StockNoteSource.h"
#include "printing/AccountWindowReading.h"
#include "printing/AmountInWords.h"
#include "printing/DocumentAmounts.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceRows.h"
#include "reports/ReportDocuments.h"

namespace {

// What tells the three stock notes apart: their window.
enum class Note { Receipt, Issue, Transfer };

// Looks the window up anew at each call, so the header and the rows both read its present
// contents. The pointer starts as null, so a window that is not found ends in the raise and
// callers get a valid reference.
const printing::StockNoteSource& windowOf(Note note) {
  const printing::StockNoteSource* s = nullptr;
  switch (note) {
    case Note::Receipt: s = printing::source<printing::ReceiptNoteSource>(); break;
    case Note::Issue: s = printing::source<printing::IssueNoteSource>(); break;
    case Note::Transfer: s = printing::source<printing::TransferNoteSource>(); break;
  }
  if (!s) vb::raise(vb::err::ObjectRequired);
  return *s;
}

// Turns an Excel print without a sheet into a VB error that the container's box can show, instead
// of a null dereference.
xl::Worksheet& noteSheet(print::ReportLayout& L) {
  if (!L.exSheetReport) vb::raise(vb::err::ObjectRequired);
  return *L.exSheetReport;
}

// One header line of the sheet at `row`, merged over C + from .. C + to, left-aligned.
void sheetLine(print::ReportLayout& L, int row, int from, int to, const QString& text) {
  // The columns count from L.lnExcelColumn: with that at 1, from 4 and to 6 merge sheet columns 5
  // to 7.
  noteSheet(L)
      .range(row, L.lnExcelColumn + from, row, L.lnExcelColumn + to)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setValue(text);
}

// The sheet's header of a stock note: title, warehouse and sum, worker, remark, and the
// captions two rows lower; the cursor stays on the caption row.
void noteSheetHeader(print::ReportLayout& L, Note note) {
  const printing::StockNoteSource& s = windowOf(note);
  const QString numberAndDate = s.number() + QStringLiteral(" от ") + printing::dateTextOf(s.dtDate());
  // The rows below are counted from this saved value, so they do not depend on where ExcelTitle
  // leaves the cursor. With top at 10 the header lines stand in rows 12, 13 and 14 and the
  // captions in row 16.
  const int top = L.lnExcelRow;
  QString title, warehouse, worker;
  switch (note) {
    case Note::Receipt:
      title = QStringLiteral("Приходная накладная № ");
      warehouse = QStringLiteral("Склад: ") + s.cbmWH(0);
      worker = QStringLiteral("Товар принял: ");
      break;
    case Note::Issue:
      title = QStringLiteral("Расходная накладная № ");
      warehouse = QStringLiteral("Склад: ") + s.cbmWH(0);
      worker = QStringLiteral("Товар списал: ");
      break;
    case Note::Transfer:
      title = QStringLiteral("Перемещение № ");
      warehouse = QStringLiteral("Со склада на склад: ") + s.cbmWH(0) + QStringLiteral(" - > ") + s.cbmWH(1);
      worker = QStringLiteral("Товар передал: ");
      break;
  }
  printing::ExcelTitle(L, title + numberAndDate, 6);
  sheetLine(L, top + 2, 1, 3, warehouse);
  sheetLine(L, top + 2, 4, 6, QStringLiteral("Сумма: ") + s.txtSum());
  sheetLine(L, top + 3, 1, 4, worker + s.cbmWorkers(0));
  sheetLine(L, top + 4, 1, 6, QStringLiteral("Примечание: ") + s.txtRem());
  L.lnExcelRow = top + 6;
  printing::ExcelColumnCaptions(L,
                                {QStringLiteral("№"), QStringLiteral("Группа"), QStringLiteral("Комплектующая"),
                                 QStringLiteral("Ед.изм"), QStringLiteral("Кол-во"), QStringLiteral("Цена"),
                                 QStringLiteral("Сумма")},
                                printing::kInvoiceCaptionFill, true);
}

// A quantity, price or sum: the number it reads as, else its text.
printing::ExcelCell figureCell(const QString& text) {
  // numberInText gives an optional: when it is empty the cell has no number and keeps its text.
  return {text, printing::numberInText(text), {}};
}

// Serves both the first page, called from printNote, and continuation pages, called through the
// public header routines. It therefore depends on nothing but the window and the current page and
// leaves the row counters alone.
void noteHeader(print::ReportLayout& L, Note note, bool blExcel) {
  if (blExcel) return noteSheetHeader(L, note);
  const printing::StockNoteSource& s = windowOf(note);
  print::Page& p = *L.frmPage;
  // The transfer has to return here: its template list names lbReport 2 and 6 but none of the
  // other lbReport boxes that the code below fills.
  if (note == Note::Transfer) {
    p(u"lbReport", 2).setCaption(QStringLiteral("Ведомость выдачи товарно-материальных ценностей № ") + s.number() +
                                 QStringLiteral(" от ") + printing::dateTextOf(s.dtDate()));
    // The Belarusian statement names no route.
    p(u"lbReport", 6).setCaption(L.blBelarus ? QString() : s.cbmWH(0) + QStringLiteral(" - > ") + s.cbmWH(1));
    return;
  }
  // Just the issue note rewrites these two captions; a receipt keeps the words designed on its
  // template.
  if (note == Note::Issue) {
    p(u"lbReport", 2).setCaption(QStringLiteral("Расходная накладная № "));
    p(u"lbReport", 4).setCaption(QStringLiteral("Товар списал"));
  }
  p(u"lbReport", 0).setCaption(s.number());
  p(u"lbReport", 3).setCaption(printing::dateTextOf(s.dtDate()));
  p(u"lbReport", 5).setCaption(s.cbmWorkers(0));
  p(u"lbReport", 6).setCaption(s.txtRem());
  p(u"lbReport", 7).setCaption(s.cbmWH(0));
}

// The statement's sum in words and the two signatures under the total row.
void transferSignatures(print::ReportLayout& L, const printing::StockNoteSource& s, print::Pt totalTop,
                        print::Pt totalHeight) {
  // One height steps over the total row and the second leaves a gap of the same size: a total at
  // 500 with height 20 puts the cursor at 540. PlaceSignFrame runs next and works from this
  // position.
  L.cyCurrentTop = totalTop + totalHeight + totalHeight;
  printing::PlaceSignFrame(L);
  const QString own = QString::number(CurrentOrganisation());
  const QString currency = CurrencyWord(printing::OrganisationRow(own).field("Valuta"));
  // A sum that does not read as a number is written out in words as 0.
  const double sum = printing::numberInText(s.txtSum()).value_or(0);
  // Fetched after PlaceSignFrame, because the signatures may have moved to a new page. A page
  // taken earlier would put the captions on the wrong sheet.
  print::Page& p = *L.frmPage;
  p(u"lDat", 0).setCaption(QStringLiteral("ТМЦ на сумму ") + ЧислоПрописью(sum, currency, QStringLiteral("коп")));
  p(u"lDat", 11).setCaption(s.cbmWorkers(0));
  p(u"lDat", 12).setCaption(s.cbmWorkers(1));
}

// Errors from here, the header's included, travel up to the guard of the public builder, so a
// failure ends the whole note with one box. The counters are set before the rows because
// BeginTableRow and the total both work from them.
void printNote(print::ReportLayout& L, Note note, bool blExcel) {
  const printing::StockNoteSource& s = windowOf(note);
  L.iRowIndex = 0;
  L.blFirstRow = true;
  noteHeader(L, note, blExcel);
  L.sizeCells(7);
  // The number shown in column 1. It is kept apart from iRowIndex, which picks the row's controls
  // on the page, so that numbering can run on over a page break.
  L.iRowNumber = 1;
  for (int i = 1; i < s.rows(); ++i) {
    const printing::StockNoteLine line = s.line(i);
    // The slots match the column numbers and start at 2, since column 1 is the running number.
    L.stCellText[2] = line.group;
    L.stCellText[3] = line.goods;
    L.stCellText[4] = line.unit;
    L.stCellText[5] = line.quantity;
    L.stCellText[6] = line.price;
    L.stCellText[7] = line.sum;
    if (blExcel) {
      const auto& t = L.stCellText;
      // Group, goods and unit are passed without a number, so they stay text even when they
      // consist of digits; the last three go through figureCell.
      printing::ExcelTableRow(L, L.iRowNumber, {{t[2], {}, {}}, {t[3], {}, {}}, {t[4], {}, {}}, figureCell(t[5]),
                                                figureCell(t[6]), figureCell(t[7])});
    } else {
      printing::BeginTableRow(L, 7);
      L.PrintSizeAbleCaptions(2, 7, 1.8, true, true);
      // Advanced once the row is complete, so it already points at the next free row. Three lines
      // on one page use indexes 0, 1 and 2, and the total then takes 3.
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
  // The sheet gets no total row, as its header already carries the sum.
  if (blExcel) return;
  // The total under the last line (in the designed row when there is none).
  L.NewDataControlsHasp(7);
  // The total row is made as a full table row, so its first six cells are hidden and the sum
  // stands alone in the seventh.
  for (int c = 1; c <= 6; ++c) L.cell(c).setVisible(false);
  print::Ctl total = L.cell(7);
  total.setCaption(s.txtSum());
  // The position is read from the total's control and handed over before the signatures can open
  // another page.
  if (note == Note::Transfer) transferSignatures(L, s, total.Top(), total.Height());
}

// The name passed in is the one the box shows, so it has to match the public function. printNote
// calls noteHeader directly and not the guarded header routine, which keeps a header error under
// the builder's name.
template <class Body>
void guarded(const char* name, Body&& body) {
  printing::withContainerBox(name, std::forward<Body>(body));
}

// The cartridge note's counterpart of windowOf: the same error when its window is not there.
const printing::CartBillSource& cartBillWindow() {
  const printing::CartBillSource* s = printing::source<printing::CartBillSource>();
  if (!s) vb::raise(vb::err::ObjectRequired);
  return *s;
}

}  // namespace

void PrintInputHeader(print::ReportLayout& L, bool blExcel) {
  guarded("PrintInputHeader", [&] { noteHeader(L, Note::Receipt, blExcel); });
}
void PrintOutputHeader(print::ReportLayout& L, bool blExcel) {
  guarded("PrintOutputHeader", [&] { noteHeader(L, Note::Issue, blExcel); });
}
void PrintInBillHeader(print::ReportLayout& L, bool blExcel) {
  guarded("PrintInBillHeader", [&] { noteHeader(L, Note::Transfer, blExcel); });
}
void PrintInput(print::ReportLayout& L, bool blExcel) {
  guarded("PrintInput", [&] { printNote(L, Note::Receipt, blExcel); });
}
void PrintOutput(print::ReportLayout& L, bool blExcel) {
  guarded("PrintOutput", [&] { printNote(L, Note::Issue, blExcel); });
}
void PrintInBill(print::ReportLayout& L, bool blExcel) {
  guarded("PrintInBill", [&] { printNote(L, Note::Transfer, blExcel); });
}

void PrintCartBillHeader(print::ReportLayout& L, bool blExcel) {
  guarded("PrintCartBillHeader", [&] {
    const printing::CartBillSource& s = cartBillWindow();
    // The page form fills five boxes of the current page and returns; the rest of the routine is
    // for the sheet. As a refill it runs again on each continuation page with the same contents.
    if (!blExcel) {
      print::Page& p = *L.frmPage;
      p(u"lbReport", 0).setCaption(s.number());
      p(u"lbReport", 3).setCaption(printing::dateTextOf(s.dtDate()));
      p(u"lbReport", 5).setCaption(s.txtWorkerFrom());
      p(u"lbReport", 6).setCaption(s.txtRem());
      p(u"lbReport", 8).setCaption(s.cbmWorkerTo());
      return;
    }
    // The rows count from top again: with top at 1 the two workers share row 3, the remark is in
    // row 5 and the captions in row 7.
    const int top = L.lnExcelRow;
    printing::ExcelTitle(L,
                         QStringLiteral("Внутреннее перемещение № ") + s.number() + QStringLiteral(" от ") +
                             printing::dateTextOf(s.dtDate()),
                         6);
    sheetLine(L, top + 2, 1, 3, QStringLiteral("Товар передал: ") + s.txtWorkerFrom());
    sheetLine(L, top + 2, 4, 6, QStringLiteral("Товар принял: ") + s.cbmWorkerTo());
    sheetLine(L, top + 4, 1, 6, QStringLiteral("Примечание: ") + s.txtRem());
    L.lnExcelRow = top + 6;
    printing::ExcelColumnCaptions(L,
                                  {QStringLiteral("№"), QStringLiteral("Штрих-код"), QStringLiteral("Производитель"),
                                   QStringLiteral("Тип"), QStringLiteral("Картридж"), QStringLiteral("Клиент"),
                                   QStringLiteral("Примечание")},
                                  printing::kInvoiceCaptionFill, true);
  });
}

void PrintCartBill(print::ReportLayout& L, bool blExcel) {
  guarded("PrintCartBill", [&] {
    // Asked for before the header is printed, so a missing window ends the builder here, under its
    // own name and before any row.
    const printing::CartBillSource& s = cartBillWindow();
    PrintCartBillHeader(L, blExcel);
    // The counters are set after the header, which does not use them, and before the first
    // BeginTableRow, which needs them.
    L.iRowIndex = 0;
    L.blFirstRow = true;
    L.sizeCells(7);
    L.iRowNumber = 1;
    for (int i = 1; i < s.rows(); ++i) {
      const printing::CartBillLine line = s.line(i);
      L.stCellText[2] = line.barCode;
      L.stCellText[3] = line.manufacturer;
      L.stCellText[4] = line.type;
      L.stCellText[5] = line.model;
      L.stCellText[6] = line.owner;
      L.stCellText[7] = line.remark;
      if (blExcel) {
        // Barcodes and the rest stay text: a barcode of digits is no number.
        std::vector<printing::ExcelCell> cells;
        // Starts at column 2, as ExcelTableRow gets the running number as a separate argument.
        for (int c = 2; c <= 7; ++c) cells.push_back({L.stCellText[static_cast<std::size_t>(c)], {}, {}});
        printing::ExcelTableRow(L, L.iRowNumber, cells);
      } else {
        printing::BeginTableRow(L, 7);
        L.PrintSizeAbleCaptions(2, 7, 1.8, true, true);
        ++L.iRowIndex;
      }
      ++L.iRowNumber;
    }
  });
}

// Builds the table entries for report codes 2, 3, 14 and 21. The builder and template names here
// have to agree with those in RegisterStockAndPriceDocuments and stockAndPriceTemplateUses.
std::vector<printing::ReportDefinition> reports::stockNoteReports() {
  using namespace reports::form;
  using printing::arrayControls;
  // The stock documents and the cartridge transfer note repeat their header on every page.
  const QStringList rows = printing::numberedControls("lbData", 7) + printing::engineControls();
  // Index 1 is left out because no code here addresses it. A box newly written by noteHeader for
  // the receipt or issue note belongs in this list too.
  const QStringList note = rows + arrayControls("lbReport", {0, 2, 3, 4, 5, 6, 7});
  printing::ReportDefinition input = printing::defineReport(2, "Приход комплектовки", "rptWHInput", "PrintInput", A, 6,
                                                            Both, Portrait, "PrintInputHeader");
  // The lambda drops the Excel flag, since a refill is handed the layout alone.
  input.builder = {&PrintInput, [](print::ReportLayout& L) { PrintInputHeader(L, false); }, {}};
  input.templates = {{"rptWHInput", note, {}}};
  printing::ReportDefinition output = printing::defineReport(3, "Расход комплектовки", "rptWHOutput", "PrintOutput", A,
                                                             6, Both, Portrait, "PrintOutputHeader");
  output.builder = {&PrintOutput, [](print::ReportLayout& L) { PrintOutputHeader(L, false); }, {}};
  output.templates = {{"rptWHOutput", note, {}}};
  printing::ReportDefinition transfer = printing::defineReport(14, "Перемещение комплектовки", "rptWHInBill",
                                                               "PrintInBill", A, 6, Both, Portrait, "PrintInBillHeader");
  transfer.builder = {&PrintInBill, [](print::ReportLayout& L) { PrintInBillHeader(L, false); }, {}};
  // frSign and the lDat controls are listed for this note alone, the one that prints signatures.
  transfer.templates = {
      {"rptWHInBill",
       rows + QStringList{"lbReport(2)", "lbReport(6)", "fmHeader", "frSign", "lDat(0)", "lDat(11)", "lDat(12)"}, {}}};
  printing::ReportDefinition cartBill =
      printing::defineReport(21, "Перемещение картриджей между работниками", "rptCartBill", "PrintCartBill", A, 6, Both,
                             Portrait, "PrintCartBillHeader");
  cartBill.builder = {&PrintCartBill, [](print::ReportLayout& L) { PrintCartBillHeader(L, false); }, {}};
  cartBill.templates = {{"rptCartBill", rows + arrayControls("lbReport", {0, 3, 5, 6, 8}), {}}};
  return {input, output, transfer, cartBill};
}
