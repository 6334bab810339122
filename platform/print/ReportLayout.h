#pragma once
// The layout state of a report and the engine that every builder lays its rows out
// with: the print container's form-level variables as one object, and the procedures
// that add rows, break pages, wrap cell texts, add group rows and write page footers.
//
// A builder (a procedure Print<Report>(ReportLayout& L, bool blExcel)) follows one
// protocol; see printing/README.md for a worked example:
//   1. L.iRowIndex = 0; L.blFirstRow = true; L.sizeCells(n); L.iRowNumber = 1; invoices
//      and acts also L.sizeColumns(n) and L.ControlsWriteInit().
//   2. For each data row: when L.blFirstRow, clear it (the row is the page's designed
//      row); otherwise L.cyCurrentTop += 0.1_pt and L.NewDataControlsHasp(n).
//   3. Fill L.stCellText[1..n] and write the row with L.PrintSizeAbleCaptions(...), or
//      set captions of L.cell(i) directly.
//   4. ++L.iRowIndex; ++L.iRowNumber.
//   5. With blExcel the builder writes L.exSheetReport from L.lnExcelRow on instead and
//      never touches the pages.
//
// Units: points as fixed point (Points.h); lnRowHeight is whole points (15). Row n of
// column c is element n of the control array "lbData<c>" of the current page frmPage.
//
// Failures: NewDataControlsHasp, OpenNewSheet, PrintSizeAbleCaptions, GetCapturesString,
// GetStringGoodLench and Footer show their own errors (the description, a blank and the
// number, critical icon, titled "frmCont <procedure>") and return; the builder goes on
// with the next row. ControlsWriteInit, ControlsInit, ControlsMarge, ControlsAligne,
// SetMaxHeight and NewDataGroupe raise theirs to the builder.
//
// Memory: a page is packed (Page::pack) once the page after it is finished: only the
// page being filled, the one before it and the page in front of the preview (pin) stay
// unpacked; a packed page a builder writes into again (a group's subtotal on the page the
// group began) unpacks by itself and is packed again at the next page break. So a report
// of tens of thousands of pages holds a few kilobytes a page.
//
// Steps: between two rows (NewDataControlsHasp, NewDataGroupe; never inside a row the
// engine writes) the engine calls onStep: the one building the report lets its window
// answer there, and stops the build on the worker's word by raising vb::Stopped, which
// no handler of vb::Error catches; the pages laid out so far stay.
//
// Wrapping counts characters, never measures them: a cell of width W and font size S
// holds CInt(W × KF / S − 1) characters a line (KF is 1.8), at least one. No text makes
// a build loop: a Null text is "", lone CR or LF are characters like others, and a text
// of any length wraps in one pass.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Page.h"
#include "Points.h"
#include "VbDate.h"

namespace xl {
class Worksheet;
}

namespace print {

// How a report's table starts on its first page, from the designed first cell
// lbData1(0) or the block frame frData(0).
enum class TableStart { A, B, C, D, E, None };

// What the engine needs to know of the report being built, beyond its pages.
struct ReportRules {
  // A continuation page. Empty: a new page of the first page's template from the
  // program's catalogue (its load step run).
  std::function<std::unique_ptr<Page>()> newSheet;
  // Refills a continuation page (frmPage is the new page): the report's header routine
  // and the captions it repeats. Empty: the page stays as its template made it.
  std::function<void()> refill;
  // The arrays a group row is made of, lbGroup1 first (subtotal cells and group levels
  // follow for the reports that have them).
  QStringList groupArrays{QStringLiteral("lbGroup1")};
  // The group row a page break leaves current (iGroupIndex): the page's designed one.
  std::int16_t groupIndexAfterBreak = 0;
  // The footer: the print time (or "" in its place) and the page text.
  bool footerTime = true;
  bool footerPageText = true;
};

class ReportLayout {
 public:
  ReportLayout();
  ~ReportLayout();
  ReportLayout(const ReportLayout&) = delete;
  ReportLayout& operator=(const ReportLayout&) = delete;

  // ---- The shared state, as the builders name it (all 0, empty or null at first).
  Page* frmPage = nullptr;        // the page being filled
  Pt cyCurrentTop;                // top of the next row on frmPage
  Pt cyTableTop;                  // where rows start on a fresh page
  // Pages and running numbers are 32-bit: a journal of a few years runs past 32,767
  // rows and pages.
  std::int32_t iPageCount = 0;    // pages made so far
  std::int32_t iPageNumber = 0;   // the page being made
  std::int16_t iRowIndex = 0;     // element of the lbData arrays of the current row; 0 the designed row
  std::int32_t iRowNumber = 0;    // the running item number of column 1
  std::int16_t iGroupIndex = 0;   // element of the group arrays of the current group row
  std::int16_t iColumn = 0;       // the builders' column counter
  std::int32_t lnRowHeight = 0;   // a one-line row, 15 points
  std::vector<QString> stCellText;              // the row's texts by column, 1..n (0 unused)
  std::vector<double> dbColumnWidth;            // 1..n: the designed cells' widths,
  std::vector<double> dbColumnLeft;             //       lefts
  std::vector<std::int16_t> iColumnFontSize;    //       and font sizes
  bool blBelarus = false;
  bool blUkraine = false;
  bool blFirstRow = false;        // the next data row is the designed row
  QString stGroupName;            // the running group's caption, repeated on a new page
  std::array<QString, 6> stGroupCaption;  // group captions by level, repeated on a new page
  QString stCostMethod;           // "FIFO", "LIFO" or "AVG" of the TovarsSpec report
  // What an invoice's or act's header sets for the later rows of the same build and for
  // its Excel export (which runs after the preview and writes only the sheet): the
  // currency word of the sums in words, the director and chief accountant as placed on
  // the page, the buyer's responsible person and address. They keep their values from
  // one build to the next while the container stays open.
  QString stCurrencyWord;
  QString stDirectorName;
  QString stAccountantName;
  QString stBuyerPerson;
  QString stBuyerAddress;
  std::int32_t lnPageWidth = 0;
  std::int32_t lnExcelRow = 0;    // the Excel export's cursor
  std::int32_t lnExcelColumn = 0;
  xl::Worksheet* exSheetReport = nullptr;  // the Excel export's sheet (not owned)
  std::int16_t ReportCode = 0;    // the code being built
  ReportRules rules;

  // ---- The pages of the build, in the order made (page 1 first).
  const std::vector<std::unique_ptr<Page>>& pages() const { return pages_; }
  std::vector<std::unique_ptr<Page>> takePages();
  void discardPages();
  // A build's start: the earlier pages dropped, iPageCount and iPageNumber 1,
  // lnRowHeight 15, frmPage the first page, and the table start set by its kind.
  void begin(std::unique_ptr<Page> first, TableStart start);

  // ReDim stCellText(1 To n); ReDim of the three column arrays (1 To n).
  void sizeCells(int n);
  void sizeColumns(int n);

  // ---- The engine.
  // Adds the next row of Num columns at cyCurrentTop; opens a new page first when the
  // row would come within four row heights of the footer (the row is then the new
  // page's designed row).
  void NewDataControlsHasp(std::int16_t Num);
  // Hides the current page and makes the next one: rules.newSheet, rules.refill, then
  // its number in Caption ("Лист n") and Tag; the row index back to 0.
  void OpenNewSheet();
  // Saves the width, left and font size of each column's designed cell.
  void ControlsWriteInit();
  // The current row's cells back to the saved geometry: visible, saved font size, not
  // bold; column 1 with a single border.
  void ControlsInit();
  // Cells iStart..iEnd of the current row merged into cell iStart (each joined cell
  // adds its width less the 0.7 point two borders overlap).
  void ControlsMarge(std::int16_t iStart, std::int16_t iEnd);
  // Alignment 0 left, 1 right, 2 centre of every cell of the current row.
  void ControlsAligne(std::int16_t iAlignment);
  // Cells 1..end_index of the current row get the tallest one's height, in whole points.
  void SetMaxHeight(std::int16_t end_index);
  // Writes stCellText[Begin_index..end_index] wrapped into the current row's cells,
  // numbers column 1 (Test_i: unless the row above has the same number; bPrintNumber:
  // always), splits a row that does not fit above the footer once onto the next page,
  // and moves cyCurrentTop past the row (0.85 point less: the borders overlap).
  void PrintSizeAbleCaptions(std::int16_t Begin_index, std::int16_t end_index, double KF, bool Test_i, bool bPrintNumber);
  // The lines of a text in column j's cell of the current row: paragraphs at CR LF
  // (empty ones dropped), words filled up to the line length, each line stored with a
  // leading blank (two where a wrap started it). A paragraph that is a figure
  // (Figures.h) keeps one line however long it is.
  std::vector<QString> GetCapturesString(const QString& stField, std::int16_t j, double KF);
  // The words of a text split at each blank, words longer than MAX_LEN_STRING cut into
  // pieces of that length (below 1: of one character).
  QStringList GetStringGoodLench(const QString& SplitText, int MAX_LEN_STRING);
  // Adds a group row at cyCurrentTop (a new page's designed one when it does not fit)
  // and moves past it. iGroupIndex is then the element that holds it: write the
  // group's captions there.
  void NewDataGroupe();
  // Writes frmPage's footer: print time and "Страница n из m".
  void Footer();
  // Writes a page's footer as Footer does, with the print time and page count given.
  void writeFooter(Page& page, const vb::Date& printed, std::int32_t pageCount) const;
  // The container's page counter (lbMain), told by Footer.
  std::function<void(const QString& page, std::int32_t pageCount)> onFooter;
  // Between two rows: see "Steps" above.
  std::function<void()> onStep;

  // ---- Memory (see above).
  // The page kept unpacked besides the two being made (the preview's page); nullptr none.
  void pin(const Page* page) { pinned_ = page; }
  // Packs every unpacked page but the page being filled, the one before it and the pinned
  // one: what a printing calls after each page it has drawn.
  void packIdlePages();

  // ---- For builders.
  // Column c's cell of the current row (or of row `row`) on frmPage.
  Ctl cell(int column);
  Ctl cell(int column, int row);
  // The top of the footer frame: rows end above it.
  Pt footerTop() const;
  // The interned name "lbData<c>".
  NameId dataName(int column);

 private:
  Pt rowHeight() const { return Pt(lnRowHeight); }
  // The characters a line of cell c holds (the wrapping rule above).
  std::int16_t lineLength(const Ctl& c, double KF);
  // A wrapped line as a stretch of the cell's text, without the blank every line starts
  // with on paper; `blank`: a second one, where a wrap started the line.
  struct Line {
    qsizetype from = 0, size = 0;
    bool blank = false;
  };
  // Column `column`'s wrapped lines from `from` on, `count` of them, as c's caption.
  void writeLines(Ctl c, int column, std::size_t from, std::size_t count);
  // GetCapturesString's lines as stretches of stField, into out (its room reused); the
  // cell measured is put in `measured` when it is asked for and found.
  void wrapLines(std::vector<Line>& out, const QString& stField, std::int16_t j, double KF,
                 std::optional<Ctl>* measured = nullptr);
  // The cells 1..end_index of the current row, looked up once for the row being written
  // (`known` holds those already looked up, by column); every one of them as high as the
  // tallest, rounded to a whole point (SetMaxHeight).
  void findRowCells(std::int16_t end_index, const std::vector<std::optional<Ctl>>& known = {});
  void sameHeightInRow();

  // Told when a packed page of the build is unpacked, to pack it again later.
  class Keeper final : public Page::Keeper {
   public:
    explicit Keeper(ReportLayout& layout) : layout_(layout) {}
    void unpacked(Page& page) override { layout_.live_.push_back(&page); }

   private:
    ReportLayout& layout_;
  };
  void adopt(Page& page);

  std::vector<std::unique_ptr<Page>> pages_;
  Keeper keeper_{*this};
  std::vector<Page*> live_;  // the pages not packed
  const Page* pinned_ = nullptr;
  bool inRow_ = false;       // PrintSizeAbleCaptions is writing a row
  QString firstTemplate_;
  std::vector<NameId> dataNames_;
  std::vector<std::vector<Line>> lines_;     // the wrapped lines of the row being written, by column,
  std::vector<QString> lineTexts_;           // and the texts they are stretches of
  std::vector<Ctl> rowCells_;                 // findRowCells
  std::vector<std::optional<Ctl>> wrapCells_;  // the cells PrintSizeAbleCaptions wrapped for, by column
  QStringList groupNames_;                    // rules.groupArrays as last seen by NewDataGroupe,
  std::vector<NameId> groupIds_;              // and their names' ids
};

// VB's CInt: to the nearest whole number, halves to the even one; error 6 outside 16 bits.
std::int16_t CInt(double value);

}  // namespace print
