#pragma once
// Fills an existing .xlsx workbook that someone prepared in Excel (a blank with its
// texts, formats, formulas and print settings) and saves it whole, the way a macro would
// write into Excel's first sheet: cells written, a template row copied and inserted.
// Everything the program does not touch stays as the workbook had it.
//
// Writing a cell keeps its formatting; a text goes into the workbook's shared string
// table (inline when it has none), a number as a number, a date as Excel's day number in
// a date format (the cell's own when it shows dates, else its format with the short
// date).
//
// insertCopiesOfRow(row, n) is Excel's Rows(row).Copy followed n times by
// Rows(row).Insert: n copies of the row (its cells, formats, height and the merged areas
// that lie within it) go in above it, and the row with everything below it moves down
// n rows. References move as Excel moves them on the first sheet's cells and on the
// other sheets, in defined names (the print area and print titles among them),
// conditional formats and data validations, merged areas, links, page breaks, the
// autofilter and the pictures anchored to cells. One rule goes further than Excel's:
// an area that starts at the row takes its copies in, as one that runs through it does
// (a total "SUM(N27:N27)" of a one-line template counts every line). The copies' own
// formulas are the row's, moved as Excel moves a copied formula.
//
// Not moved: tables (list objects), cell comments, the ranges of charts and the
// conditional formats and validations that newer Excel keeps in its extension lists.
//
// Formulas keep their text; their last computed values are dropped and the workbook is
// marked for recalculation, so that Excel and LibreOffice compute them on opening.
//
// Refusals are Excel's: a cell outside the sheet, a text longer than a cell holds, rows
// pushed past the last row raise error 1004; so do a file that cannot be read (naming
// it and the reason, an old binary .xls among them) or written.
#include <QString>
#include <memory>

#include "Variant.h"

namespace xl {

class XlsxPatcher {
 public:
  explicit XlsxPatcher(const QString& path);
  ~XlsxPatcher();
  XlsxPatcher(const XlsxPatcher&) = delete;
  XlsxPatcher& operator=(const XlsxPatcher&) = delete;

  // The first sheet's name: the sheet every call below works on.
  QString sheetName() const;

  // Cells(row, col).Value = value; Empty and Null leave the cell empty with its format.
  void setValue(int row, int col, const vb::Variant& value);
  void insertCopiesOfRow(int row, int count);

  // Writes the workbook to `path` (the file it came from or another), replacing a file of
  // that name only once the new one is complete.
  void save(const QString& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace xl
