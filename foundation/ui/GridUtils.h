#pragma once
// What every list and editor does with its grids beyond filling them: choosing and
// scrolling to rows, adding and removing rows, finding rows, the duplicate and
// emptiness tests before saving, in-place editors over a cell, header alignment,
// column widths, sorting by a date column and the formats of rows and cells.
// Grids have one fixed header row; data rows are 1 to Rows − 1.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Variant.h"
#include "foundation/Globals.h"

class QWidget;

namespace vb {
class FlexGrid;
class TextBox;
// As FlexGrid.h has it: told how far a sort has come, false stops it.
using SortWatch = std::function<bool(std::int64_t done, std::int64_t total)>;
}

// EditCell, where an in-place editor goes, is a hand-over global (foundation/Globals.h).

// The row colours of every list: white for odd rows, light grey for even ones.
constexpr std::uint32_t kZebraOdd = 0xFFFFFF;
constexpr std::uint32_t kZebraEven = 0xEBEBEB;
inline std::uint32_t zebraColor(int row) { return (row % 2 != 0) ? kZebraOdd : kZebraEven; }

// Rows and selection.
void SelectRow(vb::FlexGrid* grid, std::int32_t row, std::int16_t lastCol, bool setFocus, bool scroll);
void FlexResetSelection(vb::FlexGrid* grid);
void AddEmptyString(vb::FlexGrid* grid);
void RemoveRow(vb::FlexGrid* grid);
std::int32_t FlexFindRow(vb::FlexGrid* grid, std::int16_t col, const QString& text);
std::int32_t FlexFindRowById(std::int32_t id, vb::FlexGrid* grid, std::int16_t col);
// The code a row keeps in column col for a list cell: 0 for no such column or row, or no number.
std::int32_t FlexRowCode(vb::FlexGrid* grid, int row, int col);
std::int32_t FlexVisibleRowsCount(vb::FlexGrid* grid);
// The mouse wheel over a list window: a notch away from the user shows one row more at
// the top (never above the first data row), a notch towards him one row more at the
// bottom (never past the last row); a list without data rows stays as it is.
void FlexWheelScroll(vb::FlexGrid* grid, int rotation);

// Tests before saving.
bool FlexValueExists(vb::FlexGrid* grid, std::int16_t col, std::int32_t exceptRow, const QString& text);
bool FlexPairExists(vb::FlexGrid* grid, std::int16_t col1, std::int16_t col2, std::int32_t exceptRow, const QString& text);
bool ExistEmptyString(vb::FlexGrid* grid, std::int16_t col);
void GridSetYesNo(vb::FlexGrid* grid, std::int16_t col);

// Widths, header and sorting.
void FlexMSColWidth(vb::FlexGrid* grid, const std::vector<vb::Variant>& widths);
void SetTitleCenter(vb::FlexGrid* grid);
// Widens a shown column that its widest text (a date and time on a narrow screen) would
// not fit whole; the room comes off the widest other column, so that the columns still
// fill the grid as they did. A row marked to join its cells across the columns (a title
// inside the list, MergeRow) is not measured.
void FlexFitColumnToText(vb::FlexGrid* grid, int col);
// The same for every shown column whose heading begins "Дата" or "Время": a date that
// carries its time is shown whole. Only the rows from firstRow on are read (a journal
// read in pieces widens as its pieces come); of each column the longest text is measured.
void FlexFitDateColumns(vb::FlexGrid* grid, int firstRow = 1);
// Every shown column inside the grid's viewport once figures were widened: the text
// columns (aligned left) give the room, the widest first, none narrower than its
// heading. What they cannot give the horizontal scroll bar reaches. The empty filler
// after the columns (RefreshFGridTotalCaption) is not a column to reach: it gives way
// to the scroll bar.
void FlexKeepColumnsInside(vb::FlexGrid* grid);
// sortOrder: the grid's sort code, 3 numeric ascending or 4 numeric descending. Under a
// watch: false when it stopped the sort, the grid then as it was.
bool FlexSortByDate(vb::FlexGrid* grid, std::int16_t dateCol, std::int16_t sortOrder,
                    const vb::SortWatch& watch = {});
// Runs the sort of a list by a header click so that Esc in `window` stops it (see
// vb::StopKey): a five-year list takes seconds. Meanwhile the meter «Сортировка» moves
// and the windows repaint, the worker's other keys and clicks waiting, so that no handler
// runs while the rows are being put in order. `sort` sorts under the watch it is given
// and returns what the sort returned. Stopped, the grid is left as it was, its header's
// arrows and its current cell included, the status line says so, and the answer is false.
bool SortStoppable(QWidget* window, vb::FlexGrid* grid, const std::function<bool(const vb::SortWatch&)>& sort);

// In-place editors.
void ColumnWidthLeft(std::int16_t col, std::int16_t page, vb::FlexGrid* grid);
void FlexColumnAtX(double x, std::int16_t unused, vb::FlexGrid* grid);
// The column under a point `x` twips from the grid's left edge, the columns as scrolled;
// -1 where there is none.
std::int32_t FlexColumnUnder(vb::FlexGrid* grid, double x);
// Makes `col` the grid's current column and lays the text box over that cell of the
// current row with the cell's text (alignment as the text box takes it), shown and
// focused, the text selected whole so that typing replaces it.
void OpenTextOverCell(vb::TextBox* box, vb::FlexGrid* grid, std::int32_t col, int alignment);
// The keys of such a box: Enter finishes the edit (finish), Escape drops it (drop; by
// default the box is hidden and the cell keeps its text). Tab finishes it as Enter does,
// so that a worker who tabs on never loses what he typed: the text goes through the
// cell's check and is stored, or the refusal keeps the box open. These keys are
// swallowed, so that the window's default or cancel button or the focus chain does not
// take them too; other keys pass.
void TextOverCellKey(vb::TextBox* box, int& KeyCode, const std::function<void()>& finish,
                     const std::function<void()>& drop = {});

// Cell and row formats.
void FlexSetCellBold(vb::FlexGrid* grid, std::int32_t row, std::int32_t col, bool bold);
void SetRowForeColor(vb::FlexGrid* grid, std::int32_t row, std::int32_t colour);
void SetRowFontColor(vb::FlexGrid* grid, std::int32_t colour, bool bold);
void FlexZebraRow(vb::FlexGrid* grid);
void MarkMaxRow(vb::FlexGrid* grid, std::int32_t col);
void MarkMaxRowInt(vb::FlexGrid* grid, std::int16_t col);
void FlexSelectRowColor(vb::FlexGrid* grid, std::int32_t row, std::int16_t col);
