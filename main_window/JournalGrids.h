#pragma once
// The five journal grids' mouse and keys, one grid a section: a header click sorts, a
// double click or Enter opens the row through its section, the right button opens the
// section's row menu; the in-place editor over a cell and the sort with its colours.
#include "FlexGrid.h"
#include "main_window/MainWindowPart.h"

class JournalGrids : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  void fgrWork_MouseDown(int index, int Button, int Shift, double X, double Y);
  void fgrWork_MouseUp(int index);
  void fgrWork_KeyDown(int index, int& KeyCode, int Shift);
  void fgrWork_DblClick(int index);
  // Sorts a journal grid by the column in EditCell.
  void Sort(vb::FlexGrid* grid);
  // Places the in-place editor txtWork(index) over the current row's cell in column col.
  void ViewText(vb::FlexGrid* grid, int col, int index);
  // Commits the in-place cell editor over a journal grid.
  void SetWorkTxt(int index);
  void txtWork_KeyDown(int index, int& KeyCode, int Shift);
  // Sorts by the clicked column under the watch; false when the watch stopped it.
  bool SetSortOrder(vb::FlexGrid* grid, const vb::SortWatch& watch = {});

 private:
  void recolourAfterSort(vb::FlexGrid* grid);
  // The row menu of the section whose grid this is.
  void journalMenu(int index);
};
