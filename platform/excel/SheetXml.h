#pragma once
// The rows of a long sheet as the file's sheet XML (its <row> elements), written
// straight into a file through one large buffer. libxlsxwriter prints every attribute
// with its own fprintf, and a journal of a million rows spent most of its export there.
// The text is the library's own in its constant-memory mode: inline strings with its
// escapes, numbers as "%.16G", a cell's format by its index in the workbook's styles.
//
// completeSheet then puts the rows into the workbook libxlsxwriter wrote without them:
// its sheet part takes them in place of its empty <sheetData/>, and is compressed at
// zlib's fastest level (the library knows only its default, twice as slow).
#include <QString>
#include <QStringView>
#include <cstdio>
#include <string>
#include <vector>

namespace xl {

struct Area;

class SheetXml {
 public:
  // Raises 1004 when the file cannot be made.
  explicit SheetXml(const QString& path);
  ~SheetXml();
  SheetXml(const SheetXml&) = delete;
  SheetXml& operator=(const SheetXml&) = delete;

  // A row, in ascending order; `level` counts from 0 (the top). The row is written
  // only when it has options or a cell.
  void beginRow(int row, int level = 0, bool hidden = false, bool collapsed = false);
  void endRow();

  // Cells of the current row, in ascending column order; `xf` is the format's index in
  // the workbook's styles, 0 for none.
  void number(int col, int xf, double value);
  void boolean(int col, int xf, bool value);
  void text(int col, int xf, QStringView value);
  void blank(int col, int xf);

  // Everything written out and the file closed; false when a write failed.
  bool close();
  // The area the rows cover, as the sheet's <dimension> gives it ("A1" for none).
  std::string dimension() const;

  // "B7" for row 7, column 2.
  static std::string cellRef(int row, int col);
  // "A1:C4"; one cell's reference for a single cell.
  static std::string areaRef(const Area& area);

 private:
  void openRow();
  void cellStart(int col, int xf);
  void put(const char* s, std::size_t n);
  void put(const char* s) { put(s, std::char_traits<char>::length(s)); }
  void put(char c);
  void putInt(long long v);
  void putEscaped(QStringView s);
  void flush();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::vector<std::string> columnNames_;  // "A", "B", ... by column
  std::string rowNumber_;                 // the current row's number as text
  int row_ = 0;
  int level_ = 0;
  bool hidden_ = false, collapsed_ = false;
  bool rowOpen_ = false, rowHasCells_ = false;
  int minRow_ = 0, maxRow_ = 0, minCol_ = 0, maxCol_ = 0;  // 0: nothing yet
};

// The workbook at `from` (one sheet, written by libxlsxwriter with no rows) copied to
// `to` with the rows of `rows` (SheetXml's file) in its sheet, `dimension` and the
// merged areas `merges` given. False, with the reason, when it cannot be done.
bool completeSheet(const QString& from, const QString& to, const QString& rows, const std::string& dimension,
                   const std::vector<Area>& merges, QString& reason);

}  // namespace xl
