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

// A grid whose columns are shares of its width (a journal, laid as it is filled) made
// `width` twips wide: its columns take the shares they were laid at of the new width,
// and then are fitted by `fit` (by default: their figures kept whole as above). The
// shares are those of the columns as last laid (a list filled again lays its own), so
// that a grid made narrow, its columns giving room, and wide again shows them as they
// were, and a list filled narrow takes its shares of the wider grid.
void FlexResizeKeepingShares(vb::FlexGrid* grid, int width, void (*fit)(vb::FlexGrid*) = nullptr);
