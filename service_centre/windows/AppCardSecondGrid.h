#pragma once
// The card's second grid, fgrWH, serves two pages: the issues from stock under the parts
// page and the state history under the states page. It is theirs, not the window's: made
// the first time one of them asks for it, laid out, shown and hidden by the page shown
// (the window hides the others' controls first). Each page hooks the grid's events
// for itself; a hook runs while its page is shown and passes the event on to the one
// hooked before it otherwise. The grid's popup (mnuRightClickWH) is one menu for both:
// "Склад" (the stock of the row's item), "История партии" and "Удалить", the last
// deleting the row through the shown page.
#include <functional>

namespace vb {
class FlexGrid;
class Menu;
}
class frmAppCard;

// The grid, made hidden on the card the first time a page asks for it; a click on it
// turns the editors and "Удалить" to it.
vb::FlexGrid* secondGrid(frmAppCard& card);
// Laid out under the grid of the page, as wide.
void layoutSecondGrid(frmAppCard& card, int left, int width);

struct SecondGridEvents {
  std::function<void()> click;
  std::function<void(int button, double x)> mouseDown;
  std::function<void()> dblClick;
};
void hookSecondGrid(frmAppCard& card, int page, SecondGridEvents events);

struct SecondGridMenu {
  vb::Menu* menu = nullptr;
  vb::Menu* stock = nullptr;    // "Склад": its caption tells the stock
  vb::Menu* history = nullptr;  // "История партии"
  vb::Menu* remove = nullptr;   // "Удалить"
};
// The popup, made the first time a page asks for it.
SecondGridMenu secondGridMenu(frmAppCard& card);
