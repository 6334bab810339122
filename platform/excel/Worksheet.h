#pragma once
// One worksheet held in memory: cell values (number, text, date, Boolean), the cells'
// and columns' formatting, merged areas, row outline levels and the autofilter. The
// report code writes into it the way it used to write into Excel's sheet (rows and
// columns from 1, ranges, whole columns), and the workbook writer turns it into an
// .xlsx file at the end, because the file format wants a cell's value and format
// together while the reports format cells before and after they write them.
//
// Breaking one of Excel's own limits (a row or column outside the sheet, a text longer
// than a cell holds, a bad sheet name, an unknown alignment) raises error 1004 as Excel
// did, so the callers' error handling sees the same failures.
//
// A long export need not hold its whole sheet: releaseRowsAbove(row) writes the
// finished rows out at once (into a temporary file that saveXlsx makes part of the
// workbook) and drops them. Reaching a released row again (a
// value, a look, a merge, an outline level) raises 1004; fitting the columns still
// counts the released cells.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Style.h"
#include "Variant.h"

namespace xl {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxTextLength = 32767;
constexpr int kMaxOutlineLevel = 8;
constexpr double kMaxColumnWidth = 255.0;
// Excel's width of a column nobody has sized, in characters.
constexpr double kDefaultColumnWidth = 8.43;

// A rectangle of cells, bounds included, rows and columns from 1.
struct Area {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  bool contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
  bool intersects(const Area& o) const {
    return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
  }
  bool isSingleCell() const { return row1 == row2 && col1 == col2; }
  friend bool operator==(const Area&, const Area&) = default;
};

// Where the outline puts its summary rows and columns (Excel's Outline object).
struct OutlineSettings {
  bool summaryRowsBelow = true;
  bool summaryColumnsRight = true;
  bool automaticStyles = false;
  friend bool operator==(const OutlineSettings&, const OutlineSettings&) = default;
};

struct ColumnInfo {
  std::optional<double> width;  // characters; nullopt keeps Excel's default
  Style style;
};

struct RowInfo {
  int outlineLevel = 1;  // 1 is the top level, as Excel's Rows(n).OutlineLevel counts
  bool hidden = false;
  bool collapsed = false;  // the summary row of a hidden group
};

class Range;
class Columns;
class RowStream;

class Worksheet {
 public:
  explicit Worksheet(QString name = QStringLiteral("Лист1"));

  const QString& name() const { return name_; }
  void setName(const QString& name);

  // A value as Excel's Cells(row, col).Value takes it. Integer, Long, Double and
  // Currency become numbers; Null and Empty empty the cell; a date Excel cannot show
  // (before 1 March 1900) is kept as its text.
  void setValue(int row, int col, const vb::Variant& value);
  vb::Variant value(int row, int col) const;
  // The cell's formatting as shown: its column's with the cell's own over it.
  Style style(int row, int col) const;

  Range range(int row1, int col1, int row2, int col2);
  Range cell(int row, int col);
  Columns columns(int col1, int col2);

  // Merged areas, never overlapping: a merge that touches others takes them in, as
  // Excel's Merge does.
  const std::vector<Area>& merges() const { return merges_; }
  std::optional<Area> mergeAt(int row, int col) const;

  std::optional<double> columnWidth(int col) const;
  const std::map<int, ColumnInfo>& columnInfo() const { return columns_; }

  void setRowOutlineLevel(int row, int level);
  int rowOutlineLevel(int row) const;
  RowInfo rowInfo(int row) const;
  const std::map<int, RowInfo>& rows() const { return rows_; }

  // nullopt while nobody has touched the outline settings (Excel's defaults apply).
  const std::optional<OutlineSettings>& outline() const { return outline_; }
  void setOutline(const OutlineSettings& settings) { outline_ = settings; }
  // Excel's Outline.ShowLevels RowLevels:=level over the rows as they are now: deeper
  // rows are hidden and each hidden group's summary row is marked collapsed.
  void showRowLevels(int level);

  const std::optional<Area>& autoFilter() const { return autoFilter_; }

  // Every cell in memory that holds a value or formatting, row by row (the value may be
  // Empty); released rows are no longer there.
  void forEachCell(const std::function<void(int row, int col, const vb::Variant& value)>& f) const;
  bool isEmpty() const { return cells_.empty() && released_ == 0; }

  // Rows 1 .. row - 1 are finished: written out and dropped from memory (see above).
  // The merges, outline levels and column looks in force then are the ones they keep.
  void releaseRowsAbove(int row);
  // The last released row; 0 while none is.
  int releasedRows() const { return released_; }

 private:
  friend class Range;
  friend class Columns;
  friend class RowStream;
  friend void saveXlsx(const Worksheet& sheet, const QString& path);

  // A cell's formatting is an index into the sheet's table of distinct styles: a report
  // of many thousand cells uses a few dozen styles.
  struct Cell {
    vb::Variant value;  // Empty, a number kind, String, Date or Boolean
    std::uint32_t style = 0;  // the cell's own formatting, over its column's
  };

  static std::uint64_t key(int row, int col) { return (std::uint64_t(row) << 16) | std::uint64_t(col); }
  static void checkCell(int row, int col);
  // Raises 1004 when the row was released.
  void checkKept(int row) const;
  Cell& cellAt(int row, int col);
  std::uint32_t intern(const Style& s);
  // Old style → patched style, for one patch over many cells (few distinct styles).
  using Restyled = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  // Lays the patch over the cell's style; `done` remembers the styles already patched.
  void restyle(Cell& cell, const Style& patch, Restyled& done);
  void styleCells(const Area& area, const Style& patch);
  void styleColumns(int col1, int col2, const Style& patch);
  void merge(const Area& area);
  void autoFit(const Area& area);
  void setAutoFilter(const Area& area) { autoFilter_ = area; }
  // A one-cell frame, looked up once per (style, weight): an export frames every cell.
  void frameCell(int row, int col, BorderWeight weight);
  // The width the fit gives a cell's value in its look, 0 for nothing to measure.
  static double fitWidth(const vb::Variant& value, const Style& shown);

  QString name_;
  std::map<std::uint64_t, Cell> cells_;
  std::vector<Style> styles_{Style{}};
  std::unordered_map<QByteArray, std::uint32_t> styleIds_{{Style{}.key(), 0}};
  std::map<int, ColumnInfo> columns_;
  std::map<int, RowInfo> rows_;
  std::vector<Area> merges_;
  std::optional<Area> autoFilter_;
  std::optional<OutlineSettings> outline_;
  // (style << 8 | weight) → the style framed all round.
  std::unordered_map<std::uint64_t, std::uint32_t> framed_;
  // Released rows: how many, where they went, the widest value per column among them.
  int released_ = 0;
  std::shared_ptr<RowStream> stream_;
  std::map<int, double> releasedWidest_;
};

// A block of cells of a sheet, as Excel's Range: every setter applies to each cell.
class Range {
 public:
  const Area& area() const { return area_; }
  vb::Variant value() const;  // the top-left cell's
  Range& setValue(const vb::Variant& value);
  Range& merge();
  Range& setBold(bool on = true);
  Range& setHorizontalAlignment(HAlign a);
  Range& setVerticalAlignment(VAlign a);
  Range& setWrapText(bool on = true);
  Range& setNumberFormat(const QString& format);
  Range& setInteriorColor(Color c);
  Range& setFontColor(Color c);
  Range& setFontSize(double points);
  // Excel's BorderAround: a continuous line round the outside of the block.
  Range& borderAround(BorderWeight weight = BorderWeight::Thin);
  // Excel's Range.Columns.AutoFit: the block's columns fitted to the block's cells.
  Range& autoFitColumns();
  Range& autoFilter();

 private:
  friend class Worksheet;
  Range(Worksheet& ws, const Area& a) : ws_(&ws), area_(a) {}
  Range& style(const Style& patch);
  Worksheet* ws_;
  Area area_;
};

// Whole columns, as Excel's Columns(...): formatting a column reformats its cells too.
class Columns {
 public:
  Columns& setWidth(double characters);
  Columns& setWrapText(bool on = true);
  Columns& setFontSize(double points);
  Columns& setHorizontalAlignment(HAlign a);
  Columns& autoFit();

 private:
  friend class Worksheet;
  Columns(Worksheet& ws, int c1, int c2) : ws_(&ws), col1_(c1), col2_(c2) {}
  Columns& style(const Style& patch);
  Worksheet* ws_;
  int col1_, col2_;
};

// The text Excel would show for a value in a given number format, near enough to size
// a column by it.
QString displayText(const vb::Variant& value, const QString& numberFormat);

}  // namespace xl
