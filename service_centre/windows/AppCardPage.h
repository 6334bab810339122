#pragma once
// One page of the apparatus card (frmAppCard), a GridEditorPage
// (foundation/ui/GridEditorPage.h). The card is one window over one grid, fgrWork,
// refilled whenever the page changes; the window, its frame, hands the page the
// pattern's hooks for its page and does the rest the same way for every page: the page
// switch, the editors, the read-only view of an account, the memo mode, the buttons and
// the layout.
//
// A page is a class of its own file (frmAppCardProperties.cpp, frmAppCardRepairs.cpp …)
// made by its factory below; a page's own controls (a second grid, a chooser) are made
// in its constructor on card.client() and shown or hidden by showControls. A page asks
// the window for what it needs of the window's own controls (a button shown, a page
// enabled, a popup item added) through the window's members for them and never names one.
#include <QString>
#include <memory>

#include "VbDate.h"
#include "foundation/ui/GridEditorPage.h"
#include "service_centre/windows/frmAppCard.h"

class AppCardPage : public GridEditorPage {
 public:
  explicit AppCardPage(frmAppCard& card) : GridEditorPage(card), card_(card) {}

  // Shows or hides the page's own controls; the window has laid out its own before.
  virtual void showControls(bool /*shown*/) {}
  // Lays out the page's own controls as wide as the grid, the grid's left and width given
  // (every page is told, whenever the window lays out its own).
  virtual void layout(int /*left*/, int /*width*/) {}
  // A page that adds rows writes its row at once in mayStartNewRow and returns false (the
  // box is then cleared), or leads the worker through the new row's cells and returns
  // true, its insertRow storing the row after the last one.
  bool mayStartNewRow() override { return false; }
  // A typed name the list does not hold.
  virtual void notInList(int /*row*/, int /*col*/, const QString& /*text*/) {}
  // A day chosen in the month view for the cell (already allowed by the closed period).
  virtual void dateClicked(int /*row*/, int /*col*/, vb::Date /*day*/) {}
  // "Удалить" while the second grid was clicked last (pages 3 and 5).
  virtual void deleteSecondRow() {}
  // The window activated (every page is told, also one not shown).
  virtual void activated() {}
  // A button of cmbDoc the page serves: "Талон" and the journal (the web page's file,
  // with the card's documents), "Выдать со склада" (the parts page). A page that owns a
  // button also shows it in showControls, whichever page is shown.
  virtual void command(int /*index*/) {}

 protected:
  frmAppCard& card() const { return card_; }

 private:
  frmAppCard& card_;
};

// The pages, one file each.
std::unique_ptr<AppCardPage> makePropertiesPage(frmAppCard& card);   // 0 "Свойства"
std::unique_ptr<AppCardPage> makeRepairsPage(frmAppCard& card);      // 1 "Ремонты"
std::unique_ptr<AppCardPage> makeAccessoriesPage(frmAppCard& card);  // 2 "Аксессуары"
std::unique_ptr<AppCardPage> makeGoodsPage(frmAppCard& card);        // 3 "Детали/Работы"
std::unique_ptr<AppCardPage> makeCountersPage(frmAppCard& card);     // 4 "Показания счетчика"
std::unique_ptr<AppCardPage> makeStatesPage(frmAppCard& card);       // 5 "Состояние ремонта"
std::unique_ptr<AppCardPage> makeWebPage(frmAppCard& card);          // 6 "Интернет"
