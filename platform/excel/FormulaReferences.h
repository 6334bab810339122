#pragma once
// The cell references inside a formula of an .xlsx file ("SUM(N27:N30)*$B$5",
// "'Лист 1'!$A$1:$P$60", "Лист1!$1:$3") and what becomes of them when rows are
// inserted above them or the formula is copied to another cell, as Excel adjusts them.
// The same reading serves the other lists of areas a sheet keeps ("A1:B2 D4", a merged
// area, a print area).
//
// Texts in quotes, error values, function names, defined names and the brackets of
// table and external-workbook references are copied unchanged; only references in the
// A1 style are read. A reference qualified by a 3-D range of sheets ("Лист1:Лист3!A1")
// is read as one to its last sheet.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xl::formula {

struct Reference {
  enum Kind { Cell, Area, Rows, Columns };
  Kind kind = Cell;
  // A cell uses the first corner only; whole rows leave the columns 0, whole columns the rows.
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  bool absRow1 = false, absCol1 = false, absRow2 = false, absCol2 = false;
  // The sheet named before "!", unquoted; nullopt for the formula's own sheet.
  std::optional<QString> sheet;
  bool external = false;  // a sheet of another workbook ("[1]Лист1!A1")
};

// What a visitor made of a reference.
enum class Fate {
  Keep,     // the text stays as it was
  Changed,  // written again from the reference
  Invalid,  // it pointed at cells that are gone: "#REF!"
};
using Visitor = std::function<Fate(Reference&)>;

// The formula with every reference passed through the visitor.
std::string rewrite(std::string_view formula, const Visitor& visit);
// The references of a formula or a list of areas, in order.
std::vector<Reference> referencesIn(std::string_view formula);
// A reference as a formula writes it, without its sheet ("$A$1:B2", "3:5").
std::string referenceText(const Reference& r);

// Whether a reference is to the sheet in question (its own sheet for an unqualified one
// when the formula lies on that sheet).
using SheetTest = std::function<bool(const Reference&)>;

// `count` rows inserted at row `at`: a cell at or below `at` moves down; of an area or
// whole rows, a first row below `at` and a last row at or below it move down, so that an
// area that holds row `at` takes in the rows inserted there. With takeIn false the first
// row moves when it is at `at` too, as a merged area or a link does. Absolute and
// relative references alike. A reference pushed past the sheet's last row becomes #REF!.
std::string insertRows(std::string_view formula, int at, int count, const SheetTest& affected, bool takeIn = true);

// The formula of a cell copied `rows` rows and `cols` columns away: its relative parts
// move with it, its absolute parts ($) stay; one that leaves the sheet becomes #REF!.
std::string moveRelative(std::string_view formula, int rows, int cols);

}  // namespace xl::formula
