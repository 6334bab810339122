/*
 * The current row of a journal grid is read through cell, whose bounds check turns a missing row
 * or column into empty text, so value and numeric need no check of their own.
 */
#include "main_window/JournalRow.h"

#include "Dialogs.h"
#include "foundation/WorkValues.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"

namespace journal_row {

QString cell(const vb::FlexGrid* g, int col) {
  if (col < 0 || col >= g->Cols() || g->Row() < 0 || g->Row() >= g->Rows()) return {};
  return g->TextMatrix(g->Row(), col);
}

vb::Variant value(const vb::FlexGrid* g, int col) { return NZES(vb::Variant(cell(g, col)), vb::Variant(0)); }

// Tests the raw text, since value would turn a blank cell into 0 and make it pass as a number.
bool numeric(const vb::FlexGrid* g, int col) {
  const QString t = cell(g, col);
  return !t.trimmed().isEmpty() && vb::Variant(t).isNumeric();
}

int chosen(const vb::ControlArray<vb::OptionButton>& options) {
  for (int i : options.indexes())
    if (options[i]->Value()) return i;
  return -1;
}

bool confirmed(const QString& question) {
  return vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes;
}

void openRowWindow(const char* form, int modal, int journal, std::int32_t rowId) {
  ShowFormRefreshing(QString::fromLatin1(form), modal, {static_cast<MainView>(journal), MainView::Dashboards}, rowId);
}

void removeCurrentRow(vb::FlexGrid* g) {
  // Counted before the removal: with one fixed row and two rows in all the difference is 1.
  const bool last = g->Rows() - g->FixedRows() == 1;
  RemoveRow(g);
  if (last) g->setRowSel(0);
}

}  // namespace journal_row
