// The card's controls beside the grid that the goods tab reads ("Σ", its sums per work),
// and a click on the grid, handed to the tab's page.
#include "CheckBox.h"
#include "FlexGrid.h"
#include "cartridges/windows/CartPage.h"

// ---------------------------------------------------------------------------------------
// "Σ" on the goods tab.

bool frmCart::sumsShown() const { return chSum->Value() == vb::vbChecked; }

void frmCart::clearSums() { chSum->setValue(vb::vbUnchecked); }

// ---------------------------------------------------------------------------------------
// A click on the grid.

void frmCart::fgrWork_Click() {
  GridEditorForm::fgrWork_Click();
  // A row clicked on the quality tab shows its спецификация's averages.
  if (CartPage* p = page(tbDoc->Tab())) p->clicked();
}

