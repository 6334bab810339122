/*
 * Puts chosen list text into cells and opens the text editor over them.
 */
#include "foundation/ui/GridEditorPage.h"

#include "foundation/Globals.h"

void GridEditorPage::listChosen(int row, int col, std::int32_t, const QString& text) {
  grid()->setTextMatrix(row, col, text);
}

void GridEditorPage::openText(int row, int col, int alignment) const {
  EditCell.Row = static_cast<std::int16_t>(row);
  EditCell.Col = static_cast<std::int16_t>(col);
  // ViewText is passed no row, so the row is selected first.
  grid()->setRow(row);
  form_.txtWork[0]->setAlignment(alignment);
  form_.ViewText(col, 0);
}
