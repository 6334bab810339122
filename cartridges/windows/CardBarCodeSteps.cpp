/*
 * Lets the barcode work mode drive the loaded card window: switch tabs, make the last row current,
 * open an editor on a cell. Every step tests the guarded window pointer first and does nothing
 * once the window is gone. The steps share the global EditCell with the card's pages, so a row has
 * to be current before a value is scanned into one of its columns.
 */
#include "cartridges/windows/CardBarCodeSteps.h"

#include <QPointer>

#include "CheckBox.h"
#include "FlexGrid.h"
#include "SSTab.h"
#include "TextBox.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/ui/GridUtils.h"

namespace {

class CardSteps : public BarCodeCard {
 public:
  explicit CardSteps(frmCart* card) : card_(card) {}

  void selectTab(int tab) override {
    if (card_) card_->tbDoc->setTab(tab);
  }
  void lastRowOnTop() override {
    if (!card_) return;
    // Row 0 is the header: with Rows() at 1, last is 0 and nothing scrolls; with 5, row 4 goes to
    // the top.
    if (const int last = card_->fgrWork->Rows() - 1; last >= 1) card_->fgrWork->setTopRow(last);
    lastRowCurrent();
  }
  void lastRowCurrent() override {
    if (!card_) return;
    vb::FlexGrid* grid = card_->fgrWork;
    const int last = grid->Rows() - 1;
    if (last < 1) return;
    grid->setRow(last);
    // The grid's own row and EditCell.Row must agree, because the pages read one or the other when
    // they store an entry.
    EditCell.Row = static_cast<std::int16_t>(last);
  }
  void startNewWork() override {
    if (card_) card_->chNew->setValue(vb::vbChecked);
  }
  void scanInto(int col, bool fromGrid, bool alignLeft) override {
    // An empty grid has no row to take the value.
    if (!card_ || card_->fgrWork->Rows() < 2) return;
    // Only the column is set here; the row stays the one an earlier step left in EditCell.
    EditCell.Col = static_cast<std::int16_t>(col);
    if (alignLeft) card_->txtWork[0]->setAlignment(0);
    card_->ViewText(col, 0, fromGrid);
  }
  void doubleClick(int col) override {
    if (!card_) return;
    EditCell.Col = static_cast<std::int16_t>(col);
    card_->fgrWork_DblClick();
  }
  void focusGrid() override {
    if (card_) card_->fgrWork->SetFocus();
  }

 private:
  // The window may go while a step runs (an editor's answer closes it).
  QPointer<frmCart> card_;
};

}  // namespace

std::unique_ptr<BarCodeCard> LoadedCardForBarCodeMode() {
  auto* card = dynamic_cast<frmCart*>(vb::Forms::find(QString::fromLatin1(frmCart::FormName)));
  if (!card) return nullptr;
  return std::make_unique<CardSteps>(card);
}
