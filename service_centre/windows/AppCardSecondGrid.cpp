/*
 * Gives two pages of the card one shared grid and one shared popup, both found by name on the card
 * and made only when missing. Pages put their handlers on the grid through hookSecondGrid, which
 * chains them by page number, so the order in which pages hook does not matter.
 */
#include "service_centre/windows/AppCardSecondGrid.h"

#include "FlexGrid.h"
#include "Menu.h"
#include "service_centre/windows/AppCardPage.h"

vb::FlexGrid* secondGrid(frmAppCard& card) {
  const QString name = QStringLiteral("fgrWH");
  for (vb::Control* control : card.Controls())
    if (auto* grid = dynamic_cast<vb::FlexGrid*>(control); grid && grid->Name() == name) return grid;
  auto* grid = new vb::FlexGrid(card.client(), name);
  grid->setVisible(false);
  frmAppCard* c = &card;
  // The default click, run when no hooked page is the one shown.
  grid->Click = [c] { c->setEditTarget(frmAppCard::kTargetWH); };
  return grid;
}

void layoutSecondGrid(frmAppCard& card, int left, int width) {
  vb::FlexGrid* grid = secondGrid(card);
  grid->setLeft(left);
  grid->setWidth(width);
}

void hookSecondGrid(frmAppCard& card, int page, SecondGridEvents events) {
  vb::FlexGrid* grid = secondGrid(card);
  frmAppCard* c = &card;
  // The former handler is copied into the new one before being replaced. If page 3 hooks first and
  // page 5 second, a click on page 3 passes through the hook of page 5 to its own. A page's click
  // runs instead of the default, so it must set the edit target itself.
  if (events.click)
    grid->Click = [c, page, mine = std::move(events.click), before = grid->Click] {
      if (c->page() == page) mine();
      else before();
    };
  if (events.mouseDown)
    grid->MouseDown = [c, page, mine = std::move(events.mouseDown), before = grid->MouseDown](int button, int shift,
                                                                                                double x, double y) {
      if (c->page() == page) mine(button, x);
      else before(button, shift, x, y);
    };
  if (events.dblClick)
    grid->DblClick = [c, page, mine = std::move(events.dblClick), before = grid->DblClick] {
      if (c->page() == page) mine();
      else before();
    };
}

SecondGridMenu secondGridMenu(frmAppCard& card) {
  SecondGridMenu m;
  m.menu = card.menu(QStringLiteral("mnuRightClickWH"));
  if (!m.menu) {
    m.menu = card.addMenu(QStringLiteral("mnuRightClickWH"), QStringLiteral("mnuRightClickWH"));
    m.menu->setVisible(false);
    m.menu->add(QStringLiteral("mnuWHStock"), QStringLiteral("Склад"));
    m.menu->add(QStringLiteral("mnuHistoryWH"), QStringLiteral("История партии"));
    vb::Menu* remove = m.menu->add(QStringLiteral("mnuDeleteWH"), QStringLiteral("Удалить"));
    frmAppCard* c = &card;
    // The page is looked up at the click, not when the menu is made, so one item serves both
    // pages.
    remove->Click = [c] { c->pageAt(c->page()).deleteSecondRow(); };
  }
  m.stock = m.menu->item(QStringLiteral("mnuWHStock"));
  m.history = m.menu->item(QStringLiteral("mnuHistoryWH"));
  m.remove = m.menu->item(QStringLiteral("mnuDeleteWH"));
  return m;
}
