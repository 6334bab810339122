#pragma once
// Window geometry and grid column widths kept in local settings, one setting number per
// form or grid. A geometry text joins top, left, width and height in twips with "/";
// a width text joins the widths of all columns from column 0 on.
#include <cstdint>

namespace vb {
class FlexGrid;
class Form;
}  // namespace vb

// Places the form by the geometry stored under `number`; without one the form keeps
// its designed size and its top-left corner goes to a quarter of the screen.
void SetSize(vb::Form* form, std::int16_t number);
// Stores the form's geometry under `number`, as SetSize reads it.
void SaveSize(vb::Form* form, std::int16_t number);
// Applies the stored widths to the grid, when the text has at least 7 entries and no
// fewer than the grid's columns; an entry that is not a number leaves its column be.
void ColumnWidthRead(vb::FlexGrid* grid, std::int16_t number);
// Stores the grid's column widths (not while the main window is loading).
void ColumnWidthWrite(vb::FlexGrid* grid, std::int16_t number);
