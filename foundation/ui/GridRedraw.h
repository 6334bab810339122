#pragma once
// The way every filler and colouring pass of the lists works: redraw off, the rows,
// redraw on. One that fails part-way switches redrawing back on before its error box,
// so that the list shows what was done instead of staying frozen until the next fill.
#include <utility>

#include "FlexGrid.h"
#include "foundation/ErrorBox.h"

template <class Body, class Title>
void withGridRedraw(vb::FlexGrid* grid, Body&& body, Title&& title) {
  doOrErrorBox(
      [&] {
        try {
          body();
        } catch (...) {
          grid->setRedraw(true);
          throw;
        }
      },
      std::forward<Title>(title));
}

// A pass over the rows with the redraw off; the caller's guard (withGridRedraw, a
// loader's) switches it back on when a row fails.
template <class Body>
void withoutRedraw(vb::FlexGrid* grid, Body&& body) {
  grid->setRedraw(false);
  body();
  grid->setRedraw(true);
}

// perRow(r) for every data row, with redrawing off meanwhile; nothing for a grid that
// holds its header only.
template <class PerRow, class Title>
void forEachDataRow(vb::FlexGrid* grid, PerRow&& perRow, Title&& title) {
  if (grid->Rows() < 2) return;
  withGridRedraw(
      grid,
      [&] {
        grid->setRedraw(false);
        for (int r = 1; r < grid->Rows(); ++r) perRow(r);
        grid->setRedraw(true);
      },
      std::forward<Title>(title));
}
