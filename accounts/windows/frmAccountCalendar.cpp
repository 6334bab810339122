// The month view of the account window's date cells: it opens below the edited row, on
// the cell's day, and a click on a day or Enter writes it into the cell.
#include <algorithm>

#include "DTPicker.h"
#include "Dialogs.h"
#include "Keys.h"
#include "VbError.h"
#include "accounts/windows/AccountPage.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/TestPeriod.h"

void frmAccount::makeCalendar() {
  // Made when first opened: a month view costs an eighth of the window's opening.
  if (ocxCalendar) return;
  ocxCalendar = new vb::MonthView(client(), QStringLiteral("ocxCalendar"));
  ocxCalendar->setVisible(false);
  // Wide enough for the names of the days.
  ocxCalendar->Move(0, 0, 3900, 2600);
  ocxCalendar->DateClick = [this](vb::Date day) { ocxCalendar_DateClick(day); };
  // Enter takes the day shown chosen as a click on it does; Escape closes the view.
  ocxCalendar->KeyDown = [this](int& key, int) {
    monthViewKeyDown(key, ocxCalendar, ocxCalendar->Value(), calendarGrid_,
                     [this](vb::Date day) { ocxCalendar_DateClick(day); });
  };
  ocxCalendar->LostFocus = [this] { ocxCalendar->setVisible(false); };
}

void frmAccount::ViewCalendar(vb::FlexGrid* grid, vb::Date day) {
  try {
    noteEditorOpening(currentTab());
    if (!TestPeriod(day, -1)) return;
    makeCalendar();
    calendarGrid_ = grid;
    grid->setCol(EditCell.Col);
    int top = grid->Top() + grid->CellTop() + grid->CellHeight() + 10;
    // Near the window's bottom the month view opens above the row, so that all of it shows.
    if (top + ocxCalendar->Height() > ScaleHeight())
      top = std::max(0, grid->Top() + grid->CellTop() - ocxCalendar->Height() - 10);
    ocxCalendar->Move(grid->Left() + grid->CellLeft(), top, ocxCalendar->Width(), ocxCalendar->Height());
    ocxCalendar->setValue(day);
    ocxCalendar->setVisible(true);
    ocxCalendar->ZOrder(0);
    ocxCalendar->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("ViewCalendar")));
  }
}

void frmAccount::ocxCalendar_DateClick(vb::Date day) {
  try {
    // The day the cell holds already changes nothing: the page is left as it was.
    vb::FlexGrid* grid = calendarGrid_;
    const int row = EditCell.Row;
    const bool inGrid = grid && row >= 1 && row < grid->Rows() && EditCell.Col >= 0 && EditCell.Col < grid->Cols();
    if (closeOnCellValue(ocxCalendar, grid, inGrid && sameDay(grid->TextMatrix(row, EditCell.Col), day))) return;
    if (ocxCalendar) ocxCalendar->setVisible(false);
    page(tbDoc->Tab()).dateClicked(day);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("ocxCalendar_DateClick")));
  }
}
