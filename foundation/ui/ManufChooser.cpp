/*
 * Puts a caption and combo box above a grid, keeps the choice made there, and feeds a popup
 * submenu. makeManufChooser must run before the chooser is placed or used, and addManufMove before
 * fillManufMove, because they create the controls the others dereference.
 */
#include "foundation/ui/ManufChooser.h"

#include <algorithm>

#include "FlexGrid.h"
#include "Label.h"
#include "Menu.h"
#include "Variant.h"
#include "foundation/ui/MoveMenu.h"
#include "foundation/ui/myComboBox.h"

void ManufChooser::makeManufChooser(QWidget* container, const std::function<void()>& chosen) {
  lbManuf = new vb::Label(container, QStringLiteral("lbManuf"), QStringLiteral("Выберите производителя"));
  lbManuf->Move(150, 400, 2000, 285);
  cbmManuf = KeptChoice::make(container, QStringLiteral("cbmManuf"), chosen);
  cbmManuf->Move(2150, 400, 4000, 315);
  lbManuf->setVisible(false);
  cbmManuf->setVisible(false);
}

void ManufChooser::addManufMove(vb::Menu* popup) {
  mnuManufMove = popup->add(QStringLiteral("mnuManufMove"), QStringLiteral("Поменять производителя"));
}

void ManufChooser::takeManufChoice(const std::function<bool()>& save, const std::function<void()>& show) {
  if (!save()) {
    // The combo box already shows the new choice here, so the kept one is put back to match the
    // rows still in the grid.
    kManufChoice.restore(cbmManuf);
    return;
  }
  kManufChoice.keep(cbmManuf);
  show();
}

void ManufChooser::placeManufChooser(bool shown, vb::FlexGrid* grid, int gridTop, int height) {
  lbManuf->setVisible(shown);
  cbmManuf->setVisible(shown);
  if (!shown) {
    grid->setTop(gridTop);
    grid->setHeight(height);
    return;
  }
  cbmManuf->Move(lbManuf->Left() + lbManuf->Width(), lbManuf->Top());
  lbManuf->ZOrder(0);
  cbmManuf->ZOrder(0);
  // A combo box Height of 315 gives 472.5, which rounds to the even 472.
  const int shift = static_cast<int>(vb::roundHalfEven(1.5 * cbmManuf->Height()));
  grid->setTop(gridTop + shift);
  // A height smaller than the shift gives 0, never a negative height.
  grid->setHeight(std::max(0, height - shift));
}

void ManufChooser::fillManufMove(dao::Recordset& others, const std::function<void(vb::Menu*)>& moveTo) {
  FillMoveMenu(mnuManufMove, mnuManuf, QStringLiteral("mnuManuf"), others, QStringLiteral("Нет других производителей"),
               moveTo);
}
