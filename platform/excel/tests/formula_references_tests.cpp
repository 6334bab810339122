/*
 * Tables of formulas checked against two rewrites of their text: insertRows shifts references when
 * rows are put in, and moveRelative shifts those of a formula copied elsewhere. Each entry pairs a
 * formula with the text it must become. Quoted strings, function names and structured references
 * that merely look like cells have to come back unchanged.
 */
#include <gtest/gtest.h>

#include "FormulaReferences.h"

using xl::formula::Reference;

namespace {

// Picks the references insertRows may shift: no other workbook, and either no sheet name or
// exactly this one. So a bare N27 becomes N30 while Лист2!N27 stays.
bool onFirstSheet(const Reference& r) { return !r.external && (!r.sheet || *r.sheet == QStringLiteral("Лист 1")); }

}  // namespace

// A $ does not hold a row here: $N$27 becomes $N$30. Row 1048574 + 3 passes the last row, 1048576,
// hence #REF!.
TEST(FormulaReferences, RowsInsertedMoveTheReferencesAtAndBelowThem) {
  struct Case {
    const char* formula;
    const char* expected;  // after 3 rows inserted at row 27
  } cases[] = {
      {"N27", "N30"},
      {"N26+$N$27+N$28", "N26+$N$30+N$31"},
      {"SUM(N27:N27)", "SUM(N27:N30)"},   // an area starting at the row takes the new rows in
      {"SUM(N26:N28)", "SUM(N26:N31)"},
      {"SUM(N28:N29)", "SUM(N31:N32)"},
      {"SUM(N27:N20)", "SUM(N30:N20)"},   // written bottom up
      {"SUM(27:27)+SUM(A:C)", "SUM(27:30)+SUM(A:C)"},
      {"'Лист 1'!$A$1:$P$60", "'Лист 1'!$A$1:$P$63"},
      {"Лист2!N27+'Лист 2'!N27", "Лист2!N27+'Лист 2'!N27"},
      {"[1]'Лист 1'!N27+'[Книга.xlsx]Лист 1'!N27", "[1]'Лист 1'!N27+'[Книга.xlsx]Лист 1'!N27"},
      {"Лист1:Лист3!N27", "Лист1:Лист3!N27"},
      {"\"N27 и ''N28''\"&N27&\"\"\"\"", "\"N27 и ''N28''\"&N30&\"\"\"\""},
      {"LOG10(N27)+ATAN2(1,2)", "LOG10(N30)+ATAN2(1,2)"},
      {"IF(ISERROR(N27),#N/A,#REF!)+#DIV/0!", "IF(ISERROR(N30),#N/A,#REF!)+#DIV/0!"},
      {"Итого*N27+TRUE+1.5E+27", "Итого*N30+TRUE+1.5E+27"},
      {"Таблица1[[#This Row],[N27]]", "Таблица1[[#This Row],[N27]]"},
      {"N1048574+N27", "#REF!+N30"},
      {"{1,2;3,4}", "{1,2;3,4}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xl::formula::insertRows(c.formula, 27, 3, onFirstSheet), c.expected) << c.formula;
  // Merged areas and links move as cells do: one that starts at the row moves whole.
  EXPECT_EQ(xl::formula::insertRows("C27:J27 A20:B28", 27, 3, onFirstSheet, false), "C30:J30 A20:B31");
}

// Here $ does hold: with -3 rows B30 becomes B27 and $B$1 stays. A step off the sheet, such as A1
// up one row, gives #REF!.
TEST(FormulaReferences, ACopiedFormulaMovesItsRelativeParts) {
  struct Case {
    const char* formula;
    int rows, cols;
    const char* expected;
  } cases[] = {
      {"B30*$B$1+A$7", -3, 0, "B27*$B$1+A$7"},
      {"$A1:B$2", 1, 1, "$A2:C$2"},
      {"SUM(3:5)+'Лист 2'!C3", 2, 0, "SUM(5:7)+'Лист 2'!C5"},
      {"A1+B2", -1, 0, "#REF!+B1"},
      {"XFD1", 0, 1, "#REF!"},
      {"\"A1\"", 5, 5, "\"A1\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xl::formula::moveRelative(c.formula, c.rows, c.cols), c.expected) << c.formula;
}
