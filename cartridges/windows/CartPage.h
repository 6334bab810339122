#pragma once
// One tab of the cartridge card (frmCart), a GridEditorPage
// (foundation/ui/GridEditorPage.h). The card is one window over one grid, fgrWork,
// re-captioned and refilled on every tab change; the window keeps the tab switch, the
// in-place editors (the text boxes, the list editor, the month view, the comment box),
// the buttons, the popup and the layout, and hands what is particular to a tab to its
// page:
//   - load() fills the grid, save() writes the edited rows through the core (a failure
//     throws vb::Error, a refusal SavingRefused; the tab keeps its edits);
//   - a double click checks the read-only card and the header row, then calls
//     dblClick(row, col), which opens an editor with the card's ViewText, ViewCombo (a
//     list named in the card's lists), ViewCalendar or ViewComment;
//   - what the editor gives back comes to the page: a list choice to listChosen, a day of
//     the month view to dateClicked, a text entered to textEntered, which reads it with
//     the card's typed() and closes the editor with closeText, closeList, closeCalendar;
//   - a control of the window that belongs to a tab (the goods' "Σ", the popup items of
//     the works and the goods) comes to controlUsed;
//   - a page's own controls in the band under the tabs (the quality's weight frame, the
//     goods' search) are laid out, shown and raised over the works chart as the window
//     asks (layoutBand, showBand, raiseBand).
// A page drives none of the window's controls itself: it asks the window through its
// members for the pages (frmCart.h). The card's header (CartHeader: owner, model, barcode, forecast, read-only) is
// the window's; a page reads and changes it with header(). A page that goes on to the
// next cell opens that editor itself.
// A page is a class of its own file, named after it, made by its factory below.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/ui/GridEditorPage.h"

class CartPage : public GridEditorPage {
 public:
  explicit CartPage(frmCart& card) : GridEditorPage(card), card_(card) {}

  // A double click on a data row: the page opens its own editor, or nothing; the card
  // has no editor of the pattern's to fall back on.
  bool dblClick(int /*row*/, int /*col*/) override { return true; }
  // A list choice that the page does not take closes the list.
  void listChosen(int row, int col, std::int32_t code, const QString& text) override;
  // A day chosen in the month view for the cell being edited (EditCell), already allowed
  // by the closed period.
  virtual void dateClicked(vb::Date /*day*/) {}
  // Enter's commit of the text of txtWork(index); false leaves it to the card, which
  // writes the text into its cell and marks the tab changed.
  virtual bool textEntered(int /*index*/) { return false; }
  // Whether the row's cells hold what is stored: a text ending on its cell's value is
  // then no edit. A line not stored yet takes even the text its cell shows.
  virtual bool cellHoldsStoredValue(int /*row*/) const { return true; }
  // The handler named in the error box of a failed save.
  virtual QString saveName() const = 0;
  // A click on a row of the grid.
  virtual void clicked() {}
  // A new card not stored yet: the page's defaults.
  virtual void loadNew() {}
  // A control of the window that belongs to this tab was used.
  enum class Control {
    Sums, Analogs, BatchHistory,                                    // the goods tab's
    ClearIssueDate, ClearDefect, ClearAdvice, ViewSpec, DeleteSpec  // the works tab's popup items
  };
  virtual void controlUsed(Control /*which*/) {}
  // The comment box's "Ok" with its text (the works tab's remark).
  virtual void storeRemark(const QString& /*text*/) {}
  // Whether the page's tab, marked changed, holds something not stored yet: an editor
  // opened and left, a day a closed period refused, a line stored at once leave nothing.
  // Unless the page tells, a changed tab does.
  virtual bool holdsUnsaved() const { return true; }
  // The page's own controls in the band under the tabs, which the works chart shares (the
  // quality tab's weight frame, the goods tab's search): laid out in the band, shown with
  // the tab, and brought back over the chart as it draws.
  virtual void layoutBand(int /*left*/, int /*top*/, int /*width*/, int /*height*/) {}
  virtual void showBand(bool /*shown*/) {}
  virtual void raiseBand() {}

 protected:
  frmCart& card() const { return card_; }
  // What every page asks of the card again and again: its header, "Добавить" (ticked,
  // cleared), whether the card is stored, and the title of a handler's error box.
  CartHeader& header() const { return card().header(); }
  bool adding() const { return card().adding(); }
  void clearNew() const { card().tickNew(false); }
  bool storedCard() const { return card().storedCard(); }
  QString handlerTitle(const QString& handler) const;
  // The tab control shows that tab.
  bool shown(int tab) const { return card().shownTab() == tab; }
  // A cell's date as the grid shows it, and back (nothing for an empty or foreign text).
  static QString cellDate(vb::Date d);
  static std::optional<vb::Date> dateIn(const QString& text);
  // The grid's columns as the tab's list lays them out.
  void setColumns(const std::vector<GridColSpec>& cols) const;
  // A deletion's question, with the program's default title: true for Yes.
  static bool askDeletion(const QString& question);
  // The journal line of an edit of a stored card (a new card keeps none), held until the
  // tab's saving writes it inside the posting that writes the edit: a saving refused
  // leaves no line of what it did not write. The lines held, and forgotten once written
  // or when the tab is read again.
  void journalChange(const QString& text) {
    if (storedCard()) heldJournal_ << text;
  }
  const QStringList& heldJournal() const { return heldJournal_; }
  void journalWritten() { heldJournal_.clear(); }

 private:
  frmCart& card_;
  QStringList heldJournal_;
};

// Local setting 37: the batches of a спецификация's goods are chosen by hand.
bool batchesByHand();

// The pages, one file each.
std::unique_ptr<CartPage> makeCartPropertiesPage(frmCart& card);  // 0 "Свойства"
std::unique_ptr<CartPage> makeCartWorksPage(frmCart& card);       // 1 "Работы"
std::unique_ptr<CartPage> makeCartGoodsPage(frmCart& card);       // 2 "Комплектовка/Работы"
std::unique_ptr<CartPage> makeCartQualityPage(frmCart& card);     // 3 "Контроль качества"
std::unique_ptr<CartPage> makeCartWebPage(frmCart& card);         // 4 "Интернет"
std::unique_ptr<CartPage> makeCartEternalPage(frmCart& card);     // 5 "Вечный картридж"
