// Tabs 2 to 5 of the cartridge card (goods, quality, web views, exchange fund): until
// their contents are built each shows an empty grid, takes no edit and saves nothing.
// Each member is the plug of its tab described in frmCart.h.
#include "DTPicker.h"
#include "FlexGrid.h"
#include "cartridges/windows/frmCart.h"

namespace {
void emptyGrid(vb::FlexGrid* grid) {
  grid->Clear();
  grid->setFixedCols(0);
  grid->setCols(2);
  grid->setRows(1);
}
}  // namespace

void frmCart::LoadToFormGoods() { emptyGrid(fgrWork); }
void frmCart::LoadFromFormGoods() {}
void frmCart::LoadToFormQuality() { emptyGrid(fgrWork); }
void frmCart::LoadFromFormQuality(bool) {}
void frmCart::LoadToFormWWW() { emptyGrid(fgrWork); }
void frmCart::LoadToFormEternalCartridge() { emptyGrid(fgrWork); }
void frmCart::LoadFromFormEternalCartridge(bool) {}

void frmCart::dblClickGoods() {}
void frmCart::dblClickQuality() {}
void frmCart::dblClickEternal() {}
void frmCart::comboFoundGoods(std::int32_t, const QString&) { cbmWork->control()->setVisible(false); }
void frmCart::comboFoundQuality(std::int32_t, const QString&) { cbmWork->control()->setVisible(false); }
void frmCart::comboFoundEternal(std::int32_t, const QString&) { cbmWork->control()->setVisible(false); }
void frmCart::dateClickedGoods(vb::Date) { ocxCalendar->setVisible(false); }
void frmCart::dateClickedQuality(vb::Date) { ocxCalendar->setVisible(false); }
void frmCart::dateClickedEternal(vb::Date) { ocxCalendar->setVisible(false); }
void frmCart::textEnteredGoods(int index) { txtWork[index]->setVisible(false); }
void frmCart::textEnteredQuality(int index) { txtWork[index]->setVisible(false); }
void frmCart::textEnteredEternal(int index) { txtWork[index]->setVisible(false); }
