#pragma once
// The grid of every list in the program, with the members and events of the FlexGrid
// that the forms were written for: Rows/Cols with fixed rows and columns, the current
// cell (Row, Col) and the selection (RowSel, ColSel), TextMatrix, cell formats that
// apply to the current cell (CellBackColor … as &HBBGGRR), column widths and row heights
// in twips (0 hides), Sort 1–4, AddItem/RemoveItem/Clear, FormatString, RowData,
// merged rows, and Click, DblClick, KeyDown, MouseDown/MouseUp, GotFocus and Scroll.
// Like the FlexGrid, it does not scroll by the mouse wheel: the wheel goes on to its
// form (see the form's MouseWheel).
//
// The cells (see FlexGridCells.h) live in a model behind a QTableView, so a grid of a
// million rows fills and scrolls smoothly. While Redraw is off nothing is painted and no
// view is told of any change; switching it on shows the new content at once. Row 0 of a
// grid with fixed rows is the view's header, so it stays in sight while the rows scroll.
// A figure (an amount, a quantity) wider than its column is drawn smaller, whole, never
// with its first digits cut off.
#include <QPixmap>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "Control.h"
#include "FlexGridCells.h"

class QTableView;

namespace vb {

class FlexGridModel;

// Told now and then how far a sort has come (steps done of about `total`); returns false
// to stop it.
using SortWatch = std::function<bool(std::int64_t done, std::int64_t total)>;

enum FlexAlignment : int {
  flexAlignLeftTop = 0,
  flexAlignLeftCenter = 1,
  flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3,
  flexAlignCenterCenter = 4,
  flexAlignCenterBottom = 5,
  flexAlignRightTop = 6,
  flexAlignRightCenter = 7,
  flexAlignRightBottom = 8,
  flexAlignGeneral = 9,  // text to the left, numbers to the right
};

enum FlexSort : int {
  flexSortNone = 0,
  flexSortGenericAscending = 1,
  flexSortGenericDescending = 2,
  flexSortNumericAscending = 3,
  flexSortNumericDescending = 4,
};

class FlexGrid : public Control {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* container, const QString& name = {});
  ~FlexGrid() override;

  // ---- shape ----
  int Rows() const { return cells_.rowCount(); }
  void setRows(int n);
  int Cols() const { return cols_; }
  void setCols(int n);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  // ---- current cell, selection, scrolling ----
  int Row() const { return row_; }
  // Setting Row (or Col) also sets RowSel (ColSel): the selection shrinks to the cell.
  void setRow(int r);
  int Col() const { return col_; }
  void setCol(int c);
  int RowSel() const { return rowSel_; }
  void setRowSel(int r);
  int ColSel() const { return colSel_; }
  void setColSel(int c);
  int TopRow() const;
  void setTopRow(int r);
  // The cell under the pointer at the last mouse press or move over the grid: row 0 for
  // the header, -1 where no cell was under it.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  // 0 free, 1 whole rows, 2 whole columns.
  int SelectionMode() const { return selectionMode_; }
  void setSelectionMode(int m);
  // 0 never, 1 always, 2 while the grid has the focus.
  int HighLight() const { return highLight_; }
  void setHighLight(int h);
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);
  // 0 none, 1 horizontal, 2 vertical, 3 both.
  int ScrollBars() const { return scrollBars_; }
  void setScrollBars(int s);
  // 0 none, 1 columns, 2 rows, 3 both: what the user may resize with the mouse.
  int AllowUserResizing() const { return allowResizing_; }
  void setAllowUserResizing(int a);

  // ---- texts ----
  QString Text() const;
  void setText(const QString& t);
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& t);
  QString FormatString() const { return formatString_; }
  void setFormatString(const QString& f);
  // A row from a tab-separated text, at the end or before row index.
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  // Every text, picture and cell format goes; rows, columns and sizes stay.
  void Clear();
  std::int32_t RowData(int row) const;
  void setRowData(int row, std::int32_t v);

  // ---- sizes (twips) and alignment ----
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);
  int ColAlignment(int col) const;
  void setColAlignment(int col, int a);
  bool RowIsVisible(int row) const;
  // The width its columns can fill without a horizontal scroll bar, in twips: inside the
  // border, with room kept for a vertical scroll bar when there are scroll bars.
  int ClientWidth() const;
  // How far the columns are scrolled to the left, in twips: a point x of the control lies
  // over the columns at x + ScrollLeft().
  int ScrollLeft() const;
  // The current cell's place in the grid, in twips.
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const;
  int CellHeight() const;

  // ---- formats of the current cell ----
  // 0: the Cell… formats below apply to the current cell; 1: to every selected cell
  // (Row to RowSel, Col to ColSel), as a whole row is painted in one go.
  int FillStyle() const { return fillStyle_; }
  void setFillStyle(int s) { fillStyle_ = s; }
  std::uint32_t CellBackColor() const;
  void setCellBackColor(std::uint32_t bgr);
  std::uint32_t CellForeColor() const;
  void setCellForeColor(std::uint32_t bgr);
  bool CellFontBold() const;
  void setCellFontBold(bool on);
  int CellAlignment() const;
  void setCellAlignment(int a);
  QPixmap CellPicture() const;
  void setCellPicture(const QPixmap& p);

  // ---- grid colours (the cell default, the selection) ----
  std::uint32_t BackColor() const { return backColor_; }
  void setBackColor(std::uint32_t bgr);
  std::uint32_t ForeColor() const { return foreColor_; }
  void setForeColor(std::uint32_t bgr);
  std::uint32_t BackColorSel() const;
  void setBackColorSel(std::uint32_t bgr);

  // ---- merging: 0 never, 1 free, 2 restricted to rows …; MergeRow marks a row ----
  int MergeCells() const { return mergeCells_; }
  void setMergeCells(int m);
  bool MergeRow(int row) const;
  void setMergeRow(int row, bool on);

  // ---- filling many rows (the fillers of the lists) ----
  // What TextMatrix and the Cell… formats write, put straight into a cell of any row:
  // the current cell stays and only the view is told (nothing while Redraw is off).
  void setCellText(int row, int col, QStringView t);
  // A cell's text as TextMatrix gives it, without a copy: valid until a text is written.
  QStringView cellText(int row, int col) const;
  // The length of that text, read without decoding a text of ASCII bytes.
  int cellTextLength(int row, int col) const;
  // The picture a cell shows (setCellPictureAt), nullptr for none.
  const QPixmap* cellPictureAt(int row, int col) const;
  // A text given as UTF-8 bytes (as a recordset keeps it); decoded when first read.
  void setCellTextUtf8(int row, int col, const char* bytes, int length);
  // Rewrites a cell's text where it lies, to a text no longer than it (see
  // FlexGridCells::shortenText: ASCII characters only, in characters or UTF-8 bytes).
  template <class Edit>
  void shortenCellText(int row, int col, Edit&& edit) {
    checkCell(row, col);
    if (cells_.shortenText(row, col, edit)) changedCell(row, col);
  }
  void setCellBackColorAt(int row, int col, std::uint32_t bgr);
  void setCellPictureAt(int row, int col, const QPixmap& p);
  // Every cell of the row, the last column included, takes the back colour (what
  // FillStyle 1 over the whole row gives).
  void setRowBackColor(int row, std::uint32_t bgr);
  // The same for the fore colour and bold type together.
  void setRowFont(int row, std::uint32_t foreBgr, bool bold);
  // Room for that many rows, so that a filler that knows its count grows the grid
  // without moving it again and again.
  void reserveRows(int n);

  // VB's "Sort = n": sorts every non-fixed row by the columns Col to ColSel.
  // 1/2 generic ascending/descending (numbers by value, other texts in Russian
  // alphabetical order, case ignored), 3/4 numeric ascending/descending.
  void Sort(int how);
  // The same sort under a watch: false when the watch stopped it, the rows then left as
  // they were.
  bool Sort(int how, const SortWatch& watch);
  // About how many steps a sort of that many rows by that many columns tells its watch.
  static std::int64_t SortSteps(std::int64_t rows, int columns);

  // Scrolling by the user (the top row or the first column changed).
  Event<> Scroll;

  QTableView* view() const { return view_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool enterGoesToDefaultButton() const override { return false; }
  bool clickOnMouseUp() const override { return true; }
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  friend class FlexGridModel;
  using CellFormat = FlexGridCells::Format;

  void checkRow(int r) const;
  void checkCol(int c) const;
  void checkCell(int r, int c) const {
    if (r < 0 || r >= Rows() || c < 0 || c >= cols_) raiseBadCell();
  }
  [[noreturn]] static void raiseBadCell();
  QStringView textView(int r, int c) const { return cells_.text(r, c); }
  const CellFormat* formatIf(int r, int c) const;
  // The picture of a cell's format, nullptr for none.
  const QPixmap* pictureOf(const CellFormat* f) const;
  int pictureIndex(const QPixmap& p);
  int rowHeightTwips(int r) const { return cells_.row(r).height; }
  int headerRows() const { return fixedRows_ > 0 ? 1 : 0; }
  int defaultRowHeightPx() const;
  int rowHeightPx(int r) const;
  int colWidthPx(int c) const;
  // The pixels a cell of column c has for its text.
  int figureRoom(int c) const;
  bool selected(int r, int c) const;
  // Tells the view about a change (nothing while Redraw is off).
  // While Redraw is off only the mark is set; the view is told once it is on again.
  void changedCell(int r, int c) {
    if (!redraw_) changedOffRow(r);
    else tellCellChanged(r, c);
  }
  // A change to rows r1..r2 while Redraw is off: the header is shown again; a row the view
  // has been told of, the whole view; a row added since goes to the view as it is when
  // Redraw is back on.
  void changedOffRows(int r1, int r2) {
    if (r1 < shownHeaderRows_) headerDue_ = true;
    if (r2 >= shownHeaderRows_ && std::max(r1, shownHeaderRows_) < shownRows_) dirty_ = true;
  }
  void changedOffRow(int r) { changedOffRows(r, r); }
  void tellCellChanged(int r, int c);
  // Applies a change of format to the current cell, or to the selection (FillStyle 1).
  void formatCells(FlexGridCells::Change what, std::uint32_t value);
  // Applies changes to every cell of a row.
  void formatRow(int r, std::initializer_list<FlexGridCells::FormatChange> changes);
  void changedSelection(int oldTop, int oldBottom);
  void changedStructure();
  void applyView();
  // Only rows added at the end since Redraw went off: the view is told of them alone
  // (a journal filled piece by piece does not lay out its earlier rows again each time).
  void applyAddedRows(int shown);
  void applyColumn(int c);
  void applyRow(int r);
  void applyTopRow();
  void applySpans();
  void moveTo(int r, int c, bool extend);
  void ensureRowVisible(int r);
  int clientHeightPx() const;
  // The last page, as far as the view scrolls: from `top` down the most rows that fit
  // whole, the last against the bottom, so that `top` stands gapPx below the top of the
  // rows with the row above it cut. When every row fits: the first row, and 0.
  struct LastPage {
    int top;
    int gapPx;
  };
  LastPage lastPage() const;
  bool navigate(int keyCode, int shift);

  std::unique_ptr<FlexGridModel> model_;
  QTableView* view_;
  FlexGridCells cells_;
  std::vector<int> colWidth_;   // twips, -1 the default
  std::vector<int> colAlign_;   // -1 general
  std::vector<QPixmap> pictures_;
  QString formatString_;
  int cols_ = 2;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int row_ = 1;
  int col_ = 1;
  int rowSel_ = 1;
  int colSel_ = 1;
  int topRow_ = 1;
  int mouseRow_ = -1;
  int mouseCol_ = -1;
  int selectionMode_ = 0;
  int highLight_ = 1;
  int scrollBars_ = 3;
  int allowResizing_ = 0;
  int mergeCells_ = 0;
  int fillStyle_ = 0;
  int hiddenRows_ = 0;
  bool redraw_ = true;
  bool dirty_ = false;      // the texts, formats or shape changed while Redraw was off
  // While Redraw is off: the rows and header rows the view was last told of (the model
  // goes on showing that many); -1 while Redraw is on.
  int shownRows_ = -1;
  int shownHeaderRows_ = 0;
  bool headerDue_ = false;  // the header's texts or formats changed while Redraw was off
  bool layoutDue_ = false;  // the column widths changed while Redraw was off
  bool applying_ = false;
  std::uint32_t backColor_ = 0xFFFFFF;
  std::uint32_t foreColor_ = 0;
  std::uint32_t backColorSel_ = 0xFFFFFFFF;  // the system's highlight
};

}  // namespace vb
