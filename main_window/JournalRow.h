#pragma once
// Reading the current row of a journal grid and the option chosen in a view's option
// group: the small pieces that opening, the row menus and deleting all work from.
#include <QString>
#include <cstdint>

#include "ControlArray.h"
#include "FlexGrid.h"
#include "OptionButton.h"
#include "Variant.h"

namespace journal_row {

// The text in column col of the grid's current row ("" past the last column or row).
QString cell(const vb::FlexGrid* g, int col);
// That text as a value; an empty cell is 0.
vb::Variant value(const vb::FlexGrid* g, int col);
// That text read as a 32-bit integer; an empty cell is 0.
inline std::int32_t number(const vb::FlexGrid* g, int col) { return value(g, col).toLong(); }
// True when the cell holds a number (not blank).
bool numeric(const vb::FlexGrid* g, int col);
// The index of the option button that is on, -1 when none is.
int chosen(const vb::ControlArray<vb::OptionButton>& options);
// Asks a Yes/No question about the row, No the default; true on Yes.
bool confirmed(const QString& question);
// Opens the window behind a journal row; the journal (a MainView) and the side dashboards
// are brought up to date when it closes having written something: a card spends goods,
// an account changes a debt, a stock document the warehouses' state.
void openRowWindow(const char* form, int modal, int journal, std::int32_t rowId);
// The current row leaves the grid; the last data row leaves the grid with its header alone.
void removeCurrentRow(vb::FlexGrid* g);

}  // namespace journal_row
