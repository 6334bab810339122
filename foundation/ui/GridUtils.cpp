#include "foundation/ui/GridUtils.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "FlexGrid.h"
#include "Twips.h"
#include "Keys.h"
#include "Runtime.h"
#include "TextBox.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/StatusLine.h"
#include "foundation/WindowSide.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/MainWindowParts.h"

namespace {
// A cell as the program reads numbers from it: an empty cell is 0.
vb::Variant cellNumber(const QString& text) {
  return text.isEmpty() ? vb::Variant(0) : vb::Variant(text);
}
}  // namespace

void SelectRow(vb::FlexGrid* grid, std::int32_t row, std::int16_t lastCol, bool setFocus, bool scroll) {
  doOrErrorBox(
      [&] {
        if (row < 1) return;
        if (setFocus) grid->SetFocus();
        grid->setRow(row);
        grid->setRowSel(row);
        grid->setCol(0);
        grid->setColSel(lastCol);
        if (scroll) grid->setTopRow(row);
      },
      [] { return QStringLiteral("Work: SelectRow"); });
}

void FlexResetSelection(vb::FlexGrid* grid) {
  grid->setRow(0);
  grid->setRowSel(0);
  grid->setCol(0);
  grid->setColSel(0);
}

void AddEmptyString(vb::FlexGrid* grid) {
  doOrErrorBox(
      [&] {
        grid->setRows(grid->Rows() + 1);
        grid->setRow(grid->Rows() - 1);
        FlexZebraRow(grid);
        const int fits = static_cast<int>(vb::roundHalfEven(static_cast<double>(grid->Height()) / grid->RowHeight(0))) - 2;
        if (fits < grid->Rows()) {
          grid->setTopRow(grid->Rows() - 2);
          grid->setScrollBars(2);
        }
      },
      [] { return QStringLiteral("Work:AddEmptyString"); });
}

void RemoveRow(vb::FlexGrid* grid) {
  doOrErrorBox(
      [&] {
        if (grid->Rows() - grid->FixedRows() == 1) {
          grid->setRows(grid->FixedRows());
          grid->setCol(0);
          grid->setColSel(0);
        } else {
          grid->RemoveItem(grid->Row());
        }
      },
      [] { return QStringLiteral("RemoveRow"); });
}

std::int32_t FlexFindRow(vb::FlexGrid* grid, std::int16_t col, const QString& text) {
  for (int r = 1; r < grid->Rows(); ++r)
    if (grid->TextMatrix(r, col) == text) return r;
  return 0;
}

std::int32_t FlexFindRowById(std::int32_t id, vb::FlexGrid* grid, std::int16_t col) {
  for (int r = 1; r < grid->Rows(); ++r)
    if (cellNumber(grid->TextMatrix(r, col)).toLong() == id) return r;
  return 0;
}

std::int32_t FlexVisibleRowsCount(vb::FlexGrid* grid) {
  int n = 0;
  for (int r = 0; r < grid->Rows(); ++r)
    if (grid->RowIsVisible(r)) ++n;
  return n;
}

bool FlexValueExists(vb::FlexGrid* grid, std::int16_t col, std::int32_t exceptRow, const QString& text) {
  for (int r = 1; r < grid->Rows(); ++r)
    if (r != exceptRow && grid->TextMatrix(r, col) == text) return true;
  return false;
}

bool FlexPairExists(vb::FlexGrid* grid, std::int16_t col1, std::int16_t col2, std::int32_t exceptRow, const QString& text) {
  for (int r = 1; r < grid->Rows(); ++r)
    if (r != exceptRow && grid->TextMatrix(r, col1) + grid->TextMatrix(r, col2) == text) return true;
  return false;
}

bool ExistEmptyString(vb::FlexGrid* grid, std::int16_t col) {
  return orErrorBox(
      [&] {
        for (int r = 1; r < grid->Rows(); ++r)
          if (grid->TextMatrix(r, col).isEmpty()) return true;
        return false;
      },
      [] { return QStringLiteral(" ExistEmptyString"); }, false);
}

void GridSetYesNo(vb::FlexGrid* grid, std::int16_t col) {
  doOrErrorBox(
      [&] {
        for (int r = 1; r < grid->Rows(); ++r) {
          const QString t = grid->TextMatrix(r, col);
          const bool yes = t == QLatin1String("1") || t == QLatin1String("True") || t == QLatin1String("-1");
          grid->setTextMatrix(r, col, yes ? QStringLiteral("Да") : QStringLiteral("Нет"));
        }
      },
      [] { return QStringLiteral(" GridSetYesNo"); });
}

void FlexMSColWidth(vb::FlexGrid* grid, const std::vector<vb::Variant>& widths) {
  doOrErrorBox(
      [&] {
        for (int c = 0; c < grid->Cols(); ++c) {
          if (c >= static_cast<int>(widths.size())) vb::raise(vb::err::SubscriptOutOfRange);
          grid->setColWidth(c, widths[static_cast<std::size_t>(c)].toLong());
        }
      },
      [] { return QStringLiteral("Work:FlexMSColWidth "); });
}

void SetTitleCenter(vb::FlexGrid* grid) {
  doOrErrorBox(
      [&] {
        grid->setRow(0);
        for (int c = 0; c < grid->Cols(); ++c) {
          grid->setCol(c);
          grid->setCellAlignment(grid->CellWidth() > 99 ? vb::flexAlignCenterCenter : vb::flexAlignLeftCenter);
        }
      },
      [] { return QStringLiteral("SetTitleCenter"); });
}

bool FlexSortByDate(vb::FlexGrid* grid, std::int16_t dateCol, std::int16_t sortOrder, const vb::SortWatch& watch) {
  // A hidden key column of year, month and day; a cell that holds no date sorts as 0.
  const int key = grid->Cols();
  const std::int64_t rows = grid->Rows() - 1;
  // The keys are a step a row of the whole; the sort's own steps of its one column follow.
  const std::int64_t whole = rows + vb::FlexGrid::SortSteps(rows, 1);
  grid->setCols(key + 1);
  grid->setColWidth(key, 0);
  for (int r = 1; r < grid->Rows(); ++r) {
    const vb::Variant d(grid->TextMatrix(r, dateCol));
    int value = 0;
    if (d.isDateLike()) {
      const vb::Date date = d.toDate();
      value = date.year() * 10000 + date.month() * 100 + date.day();
    }
    grid->setTextMatrix(r, key, QString::number(value));
    if (watch && (r & 0x3FFF) == 0 && !watch(r, whole)) {
      grid->setCols(key);
      return false;
    }
  }
  grid->setCol(key);
  vb::SortWatch afterKeys;
  if (watch) afterKeys = [&](std::int64_t done, std::int64_t total) { return watch(rows + done, rows + total); };
  const bool sorted = grid->Sort(sortOrder, afterKeys);
  grid->setCols(key);
  return sorted;
}

bool SortStoppable(QWidget* window, vb::FlexGrid* grid, const std::function<bool(const vb::SortWatch&)>& sort) {
  vb::StopKey esc(window);
  // What a stopped sort puts back: the header's arrows and the current cell.
  const int row = grid->Row(), col = grid->Col(), rowSel = grid->RowSel(), colSel = grid->ColSel();
  std::vector<QPixmap> arrows;
  if (grid->FixedRows() > 0) {
    grid->setRow(0);
    for (int c = 0; c < grid->Cols(); ++c) {
      grid->setCol(c);
      arrows.push_back(grid->CellPicture());
    }
    grid->setRow(row);
    grid->setCol(col);
  }
  // The meter moves and the windows repaint with the worker's input held (but Esc): the
  // status line's own pumping would let a click reach a handler midway.
  constexpr int kMeter = 1000;
  windowSide().initMeter(QStringLiteral("Сортировка"), kMeter);
  QElapsedTimer painted;  // the first look comes at the first step told
  const bool sorted = sort([&](std::int64_t done, std::int64_t total) {
    windowSide().updateMeter(static_cast<std::int32_t>(total > 0 ? done * kMeter / total : 0));
    if (!painted.isValid() || painted.elapsed() >= 40) {
      vb::RepaintWhileBusy();
      painted.restart();
    }
    return !esc.pressed();
  });
  windowSide().clearMeter();
  if (sorted) return true;
  for (int c = 0; c < static_cast<int>(arrows.size()) && c < grid->Cols(); ++c)
    grid->setCellPictureAt(0, c, arrows[static_cast<std::size_t>(c)]);
  grid->setRow(row);
  grid->setCol(col);
  grid->setRowSel(rowSel);
  grid->setColSel(colSel);
  StatSetInfor(QStringLiteral("Сортировка остановлена"));
  return false;
}

namespace {
// Widens the column to a text widest px wide, the room off the widest other column.
void fitColumnTo(vb::FlexGrid* grid, int col, int widest) {
  // The cell's text stands a few pixels inside its borders.
  const int need = vb::twipsFromPx(widest + 10);
  const int lack = need - grid->ColWidth(col);
  if (lack <= 0) return;
  int donor = -1;
  for (int c = 0; c < grid->Cols(); ++c)
    if (c != col && (donor < 0 || grid->ColWidth(c) > grid->ColWidth(donor))) donor = c;
  grid->setColWidth(col, need);
  if (donor >= 0 && grid->ColWidth(donor) - lack >= need) grid->setColWidth(donor, grid->ColWidth(donor) - lack);
}
}  // namespace

void FlexFitColumnToText(vb::FlexGrid* grid, int col) {
  if (col < 0 || col >= grid->Cols() || grid->ColWidth(col) <= 0) return;
  const QFontMetrics metrics = grid->view()->fontMetrics();
  int widest = 0;
  // A row whose cells join across the columns (a title inside the list) is no column's.
  const bool merging = grid->MergeCells() != 0;
  for (int r = 0; r < grid->Rows(); ++r)
    if (!merging || !grid->MergeRow(r)) widest = std::max(widest, metrics.horizontalAdvance(grid->TextMatrix(r, col)));
  fitColumnTo(grid, col, widest);
}

void FlexFitDateColumns(vb::FlexGrid* grid, int firstRow) {
  if (grid->Rows() < 1) return;
  const QTableView* view = grid->view();
  const QFontMetrics metrics = view->fontMetrics();
  // A cell's icon (a work taken into an act) stands before its date, with a margin on
  // either side.
  const int iconMargins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  for (int col = 0; col < grid->Cols(); ++col) {
    const QString heading = grid->TextMatrix(0, col).trimmed();
    if (grid->ColWidth(col) <= 0 || !(heading.startsWith(u"Дата") || heading.startsWith(u"Время"))) continue;
    // The dates of a column are written alike: the longest is the widest. Only that one
    // is read: a journal's rows stay as they were written.
    int longest = 0, longestRow = 0;
    int icon = 0;
    for (int r = std::max(1, firstRow); r < grid->Rows(); ++r) {
      if (const int n = grid->cellTextLength(r, col); n > longest) {
        longest = n;
        longestRow = r;
      }
      if (const QPixmap* picture = grid->cellPictureAt(r, col)) icon = std::max(icon, picture->width() + iconMargins);
    }
    fitColumnTo(grid, col, metrics.horizontalAdvance(longestRow > 0 ? grid->TextMatrix(longestRow, col) : QString()) + icon);
  }
}

namespace {
// The horizontal scroll bar that FlexKeepColumnsInside gave a grid, taken back when the
// columns fit again; one the grid had of its own stays.
constexpr char kScrollBarForColumns[] = "karvoScrollBarForColumns";
}  // namespace

void FlexKeepColumnsInside(vb::FlexGrid* grid) {
  const int cols = grid->Cols();
  if (cols < 1 || grid->Rows() < 1) return;
  const bool filler = cols > 1 && grid->TextMatrix(0, cols - 1).trimmed().isEmpty();
  const int last = filler ? cols - 2 : cols - 1;
  int total = 0, shown = 0;
  for (int c = 0; c <= last; ++c) {
    total += std::max(0, grid->ColWidth(c));
    if (grid->ColWidth(c) > 0) ++shown;
  }
  // A pixel a shown column for the rounding of twips to pixels.
  const int room = grid->ClientWidth() - vb::twipsFromPx(shown);
  int excess = total - room;
  if (excess <= 0) {
    // Inside again (a wider window, a smaller sum): the filler closes the rows off
    // beyond the edge, and no scroll bar leads to it.
    if (grid->property(kScrollBarForColumns).toBool()) {
      grid->setProperty(kScrollBarForColumns, false);
      grid->setScrollBars(grid->ScrollBars() & ~1);
      if (filler && grid->ColWidth(cols - 1) <= 0) grid->setColWidth(cols - 1, total);
    }
    return;
  }
  const QFontMetrics metrics = grid->view()->fontMetrics();
  // What each text column can give: down to its heading, a few pixels round it.
  std::vector<std::pair<int, int>> givers;  // column, what it can give
  for (int c = 0; c <= last; ++c) {
    const int width = grid->ColWidth(c);
    const int align = grid->ColAlignment(c);
    if (width <= 0 || align > vb::flexAlignLeftBottom) continue;
    const int floor = vb::twipsFromPx(metrics.horizontalAdvance(grid->TextMatrix(0, c).trimmed()) + 12);
    if (width > floor) givers.emplace_back(c, width - floor);
  }
  // The widest first: it gives until it is as narrow as the next, then both give.
  std::sort(givers.begin(), givers.end(),
            [grid](const auto& a, const auto& b) { return grid->ColWidth(a.first) > grid->ColWidth(b.first); });
  while (excess > 0 && !givers.empty()) {
    const int top = grid->ColWidth(givers.front().first);
    std::size_t n = 1;
    while (n < givers.size() && grid->ColWidth(givers[n].first) == top) ++n;
    const int next = n < givers.size() ? grid->ColWidth(givers[n].first) : 0;
    int step = std::max(1, std::min(top - next, (excess + static_cast<int>(n) - 1) / static_cast<int>(n)));
    for (std::size_t i = 0; i < n && excess > 0; ++i) {
      auto& [col, left] = givers[i];
      const int given = std::min({step, left, excess});
      grid->setColWidth(col, grid->ColWidth(col) - given);
      left -= given;
      excess -= given;
    }
    givers.erase(std::remove_if(givers.begin(), givers.end(), [](const auto& g) { return g.second <= 0; }), givers.end());
    std::stable_sort(givers.begin(), givers.end(),
                     [grid](const auto& a, const auto& b) { return grid->ColWidth(a.first) > grid->ColWidth(b.first); });
  }
  if (excess <= 0) return;
  // The columns stay wider than the grid: the scroll bar reaches the last of them, and
  // no further.
  if (filler) grid->setColWidth(cols - 1, 0);
  if (grid->ScrollBars() & 1) return;
  grid->setProperty(kScrollBarForColumns, true);
  grid->setScrollBars(grid->ScrollBars() | 1);
}

namespace {
bool isFigureColumn(const vb::FlexGrid* grid, int col) {
  const int align = grid->ColAlignment(col);
  return grid->ColWidth(col) > 0 && align >= vb::flexAlignRightTop && align <= vb::flexAlignRightBottom;
}

// The widest text of a figure column in pixels: its heading, and of the rows from
// firstRow on those of the greatest length (a figure's digits are alike in width, so the
// longest numbers are the widest), a few of them measured.
int widestFigure(const vb::FlexGrid* grid, int col, int firstRow) {
  const QTableView* view = grid->view();
  int widest = view->horizontalHeader()->fontMetrics().horizontalAdvance(grid->TextMatrix(0, col).trimmed());
  int longest = 0;
  for (int r = std::max(1, firstRow); r < grid->Rows(); ++r) longest = std::max(longest, grid->cellTextLength(r, col));
  if (longest == 0) return widest;
  const QFontMetrics metrics = view->fontMetrics();
  int measured = 0;
  for (int r = std::max(1, firstRow); r < grid->Rows() && measured < 64; ++r) {
    if (grid->cellTextLength(r, col) < longest - 1) continue;
    widest = std::max(widest, metrics.horizontalAdvance(grid->TextMatrix(r, col)));
    ++measured;
  }
  return widest;
}
}  // namespace

void FlexKeepFiguresWhole(vb::FlexGrid* grid, int firstRow) {
  // A grid its window has not given a size yet has no room to keep to: its window lays
  // its columns out when it places it.
  if (!grid || !grid->testAttribute(Qt::WA_Resized) || grid->Cols() < 1 || grid->Rows() < 1 ||
      grid->ClientWidth() <= 0)
    return;
  bool figures = false;
  for (int c = 0; c < grid->Cols(); ++c) {
    if (!isFigureColumn(grid, c)) continue;
    figures = true;
    fitColumnTo(grid, c, widestFigure(grid, c, firstRow));
  }
  if (figures) FlexKeepColumnsInside(grid);
}

namespace {
// The columns' widths as last laid, the grid's width they are shares of, and the widths
// they were left at: columns found otherwise were laid anew.
constexpr char kLaidWidths[] = "karvoLaidWidths";
constexpr char kLaidFor[] = "karvoLaidFor";
constexpr char kLeftWidths[] = "karvoLeftWidths";

QList<int> columnWidths(const vb::FlexGrid* grid) {
  QList<int> widths;
  for (int c = 0; c < grid->Cols(); ++c) widths << grid->ColWidth(c);
  return widths;
}
}  // namespace

void FlexResizeKeepingShares(vb::FlexGrid* grid, int width, void (*fit)(vb::FlexGrid*)) {
  if (!grid) return;
  QList<int> laid = grid->property(kLaidWidths).value<QList<int>>();
  int laidFor = grid->property(kLaidFor).toInt();
  const QList<int> now = columnWidths(grid);
  if (laid.size() != now.size() || grid->property(kLeftWidths).value<QList<int>>() != now) {
    laid = now;
    laidFor = grid->Width();
  }
  grid->setWidth(width);
  // A hidden column stays hidden.
  if (laidFor > 0)
    for (int c = 0; c < grid->Cols(); ++c)
      if (laid[c] > 0) grid->setColWidth(c, static_cast<int>(std::lround(static_cast<double>(laid[c]) * width / laidFor)));
  if (fit)
    fit(grid);
  else
    FlexKeepFiguresWhole(grid);
  grid->setProperty(kLaidWidths, QVariant::fromValue(laid));
  grid->setProperty(kLaidFor, laidFor);
  grid->setProperty(kLeftWidths, QVariant::fromValue(columnWidths(grid)));
}

void ColumnWidthLeft(std::int16_t col, std::int16_t page, vb::FlexGrid* grid) {
  doOrErrorBox(
      [&] {
        grid->setCol(col);
        EditCell.Col = col;
        EditCell.Row = static_cast<std::int16_t>(grid->Row());
        EditCell.Left = grid->CellLeft();
        EditCell.Width = grid->CellWidth();
        // These editors cover two columns: the value and the one that belongs to it.
        static const std::pair<int, int> wide[] = {{12, 2}, {13, 2}, {15, 2}, {15, 3}, {55, 5}, {55, 6}};
        for (const auto& [p, c] : wide) {
          if (p == page && c == col) {
            grid->setCol(col + 1);
            EditCell.Width += grid->CellWidth();
            break;
          }
        }
      },
      [] { return QStringLiteral(" ColumnWidthLeft"); });
}

void FlexColumnAtX(double x, std::int16_t, vb::FlexGrid* grid) {
  const std::int32_t c = FlexColumnUnder(grid, x);
  if (c < 0) return;
  std::int32_t left = -grid->ScrollLeft();
  for (int k = 0; k < c; ++k) left += grid->ColWidth(k);
  EditCell.Col = static_cast<std::int16_t>(c);
  EditCell.Left = left;
  EditCell.Width = grid->ColWidth(c);
  grid->setCol(0);
  grid->setColSel(grid->Cols() - 1);
}

std::int32_t FlexColumnUnder(vb::FlexGrid* grid, double x) {
  // x is a point of the control; a grid scrolled sideways shows its columns further left.
  std::int32_t left = -grid->ScrollLeft();
  for (int c = 0; c < grid->Cols(); ++c) {
    const std::int32_t w = grid->ColWidth(c);
    if (left < x && left + w > x) return c;
    left += w;
  }
  return -1;
}

void FlexSetCellBold(vb::FlexGrid* grid, std::int32_t row, std::int32_t col, bool bold) {
  grid->setRow(row);
  grid->setCol(col);
  grid->setCellFontBold(bold);
}

void SetRowForeColor(vb::FlexGrid* grid, std::int32_t row, std::int32_t colour) {
  grid->setRow(row);
  for (int c = 1; c < grid->Cols(); ++c) {
    grid->setCol(c);
    grid->setCellForeColor(static_cast<std::uint32_t>(colour));
  }
}

void SetRowFontColor(vb::FlexGrid* grid, std::int32_t colour, bool bold) {
  doOrErrorBox(
      [&] {
        if (grid->Cols() == 0) return;
        if (grid->FillStyle() != 0) {
          // Each cell paints the selection's rows in its column: cell by cell.
          for (int c = 0; c < grid->Cols(); ++c) {
            grid->setCol(c);
            grid->setCellForeColor(static_cast<std::uint32_t>(colour));
            grid->setCellFontBold(bold);
          }
          return;
        }
        // The whole row in one go, left as the cell-by-cell pass leaves it (see FlexZebraRow).
        grid->setRowFont(grid->Row(), static_cast<std::uint32_t>(colour), bold);
        grid->setCol(grid->Cols() - 1);
      },
      [] { return QStringLiteral("Work:SetRowFontColor "); });
}

void FlexZebraRow(vb::FlexGrid* grid) {
  if (grid->Cols() == 0) return;
  // The whole row in one go; the selection's rows are left as they were and the current
  // cell ends in the last column, as a cell-by-cell pass leaves it.
  const int rowSel = grid->RowSel();
  grid->setRowSel(grid->Row());
  grid->setCol(0);
  grid->setColSel(grid->Cols() - 1);
  grid->setFillStyle(1);
  grid->setCellBackColor(zebraColor(grid->Row()));
  grid->setFillStyle(0);
  grid->setCol(grid->Cols() - 1);
  grid->setRowSel(rowSel);
}

namespace {
// The first row holding the greatest positive number gets blue text. Each cell is read
// as a number and compared with the greatest so far, which is kept as an integer of
// the caller's width (keep() converts it, and raises the overflow error as VB did).
template <class Keep>
void markMax(vb::FlexGrid* grid, int col, Keep keep) {
  if (grid->Rows() < 2) return;
  std::int32_t best = 0;
  int bestRow = 0;
  for (int r = 1; r < grid->Rows(); ++r) {
    const vb::Variant v = cellNumber(grid->TextMatrix(r, col));
    if (v.toDouble() > best) {
      best = keep(v);
      bestRow = r;
    }
  }
  if (bestRow > 0) SetRowForeColor(grid, bestRow, 0xFF0000);
}
}  // namespace

void MarkMaxRow(vb::FlexGrid* grid, std::int32_t col) {
  markMax(grid, col, [](const vb::Variant& v) { return v.toLong(); });
}

void MarkMaxRowInt(vb::FlexGrid* grid, std::int16_t col) {
  markMax(grid, col, [](const vb::Variant& v) { return static_cast<std::int32_t>(v.toInt()); });
}

void FlexSelectRowColor(vb::FlexGrid* grid, std::int32_t row, std::int16_t col) {
  // The journals' selection colour marks the chosen line in every list alike.
  vb::FlexGrid* journal = mainWindowParts().fgrWork[0];
  const std::uint32_t selection = journal ? journal->BackColorSel() : grid->BackColorSel();
  grid->setRedraw(false);
  for (int i = 1; i < grid->Rows(); ++i) {
    grid->setRow(i);
    grid->setCol(col);
    if (i == row) {
      grid->setCellBackColor(selection);
      grid->setCellForeColor(0xFFFFFF);
    } else {
      grid->setCellBackColor(zebraColor(i));
      grid->setCellForeColor(0);
    }
  }
  if (row > 0 && grid->Rows() > 1) {
    grid->setRow(row);
    grid->setCol(col);
  }
  grid->setRedraw(true);
}

void FlexWheelScroll(vb::FlexGrid* grid, int rotation) {
  try {
    if (grid->Rows() <= 1) return;
    if (rotation > 0)
      grid->setTopRow(std::max(1, grid->TopRow() - 1));
    else
      grid->setTopRow(std::min(grid->Rows() - 1, grid->TopRow() + 1));
  } catch (const vb::Error&) {
    // Scrolling is a convenience; a grid that refuses a row stays where it is.
  }
}

void TextOverCellKey(vb::TextBox* box, int& KeyCode, const std::function<void()>& finish,
                     const std::function<void()>& drop) {
  if (KeyCode == vb::vbKeyReturn || KeyCode == vb::vbKeyTab) {
    KeyCode = 0;
    finish();
  } else if (KeyCode == vb::vbKeyEscape) {
    KeyCode = 0;
    if (drop)
      drop();
    else
      box->setVisible(false);
  }
}

void OpenTextOverCell(vb::TextBox* box, vb::FlexGrid* grid, std::int32_t col, int alignment) {
  grid->setCol(col);
  box->setAlignment(alignment);
  box->Move(grid->Left() + grid->CellLeft(), grid->Top() + grid->CellTop(), grid->CellWidth(), grid->CellHeight());
  const QString text = grid->TextMatrix(grid->Row(), col);
  box->setText(text);
  box->setVisible(true);
  box->ZOrder(0);
  // Typing replaces the old value whole.
  box->setSelStart(0);
  box->setSelLength(static_cast<int>(text.size()));
  box->SetFocus();
}

std::int32_t FlexRowCode(vb::FlexGrid* grid, int row, int col) {
  if (col < 0 || col >= grid->Cols() || row < 1 || row >= grid->Rows()) return 0;
  return longOf(grid->TextMatrix(row, col));
}
