/*
 * Keeps the one program-wide set of main window controls and removes a row from its journals.
 */
#include "foundation/ui/MainWindowParts.h"

#include "foundation/ui/GridUtils.h"

namespace {
MainWindowParts& parts() {
  static MainWindowParts p;
  return p;
}
}  // namespace

void setMainWindowParts(const MainWindowParts& p) { parts() = p; }
void clearMainWindowParts() { parts() = MainWindowParts{}; }
const MainWindowParts& mainWindowParts() { return parts(); }

void dropMainJournalRow(int index) {
  if (index < 0 || index >= static_cast<int>(parts().fgrWork.size())) return;
  vb::FlexGrid* journal = parts().fgrWork[static_cast<std::size_t>(index)];
  if (!journal || journal->Rows() < 2) return;
  journal->SetFocus();
  // Rows counts the header, so 2 means a single data row, and setting 1 leaves the header alone.
  // With more rows, RemoveRow does it.
  if (journal->Rows() == 2)
    journal->setRows(1);
  else
    RemoveRow(journal);
  FlexResetSelection(journal);
}
