#pragma once
// The rule of every grid with figures (a shown column aligned right): each figure column
// as wide as its heading and its widest value (of the rows from firstRow on, a list read
// in pieces widening as its pieces come), and then every column inside the grid with
// room for its vertical scroll bar (FlexKeepColumnsInside). A grid without figures is
// left as it is. Every list filler and every editing window's layout runs it.
namespace vb {
class FlexGrid;
}

void FlexKeepFiguresWhole(vb::FlexGrid* grid, int firstRow = 1);
