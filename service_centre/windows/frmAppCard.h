#pragma once
// "Карта аппарата": one client apparatus (an AppCards row) with its repairs, on seven
// pages of tbDoc over the one grid fgrWork:
//   0 "Свойства"            the card's properties, one a row        frmAppCardProperties.cpp
//   1 "Ремонты"             the card's repairs                       frmAppCardRepairs.cpp
//   2 "Аксессуары"          accessories handed in with a repair      frmAppCardAccessories.cpp
//   3 "Детали/Работы"       parts and works charged, stock issued    frmAppCardGoods.cpp
//   4 "Показания счетчика"  counter readings                         frmAppCardCounters.cpp
//   5 "Состояние ремонта"   repair states and their history          frmAppCardStates.cpp
//   6 "Интернет"            views of the card's web page             frmAppCardWeb.cpp
// Each page is an AppCardPage (AppCardPage.h); this file is the frame (a
// PagedGridEditorForm, which hands the pattern's hooks to the page of the tab): how the
// window opens, activates and closes, the page switch with its saving, the editors shared
// by every page (the text box, the list, the month view, the memo), the buttons and the
// layout.
//
// It shows CurrentAppCard, or a new card not stored yet while that is 0 (only page 0 can
// be shown then). Opened from an account (AppCardFromAccount) it is a view: no editor,
// popup, "Добавить" or deletion. A page's edits are written when another page is opened
// and on "Ok", all of a page or nothing; a page whose saving failed keeps its edits and
// its flag, and the window stays. "Выход" and an unload from outside write nothing.
#include <QPixmap>
#include <QString>
#include <cstdint>

#include "VbDate.h"
#include "foundation/ui/PagedGridEditorForm.h"
#include "foundation/ui/GridFill.h"

namespace vb {
class Image;
class Menu;
class MonthView;
}  // namespace vb
class AppCardPage;

class frmAppCard : public PagedGridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmAppCard";
  enum Page : int { kProperties = 0, kRepairs, kAccessories, kGoods, kCounters, kStates, kWeb, kPages };
  // The buttons of cmbDoc beyond the pattern's 1 "Ok", 2 "Выход" and 4 "Удалить".
  enum Button : int { kTalon = 0, kJournal = 3, kIssue = 5 };
  // Which grid the editors and "Удалить" work on.
  enum EditTargetGrid : int { kTargetWH = 0, kTargetWork = 4, kTargetNone = 100 };

  frmAppCard();
  ~frmAppCard() override;

  // ---- the frame ----
  bool readOnly() const { return readOnly_; }
  // A card stored in the database (CurrentAppCard above 0).
  static bool storedCard();
  // The page the grid holds (during a page switch still the page being left).
  int page() const { return currentTab(); }
  AppCardPage& pageAt(int page) const;
  int editTarget() const { return editTarget_; }
  void setEditTarget(int target) { editTarget_ = target; }
  // The page switch: previousTab is the page shown before, tbDoc shows the new one.
  void LoadTabs(int previousTab);
  void SetControls() override;
  bool HasUnsavedChanges() const override;
  // The journal of the card (type 10), only for a stored card.
  static void journal(const QString& text);

  // ---- the editors shared by the pages ----
  // The editor of the current row's cell, as a double click opens it.
  void openEditor(int col);
  // The month view at that day; when the day lies in a closed period nothing opens.
  // left and top 0: at the cell.
  void ViewCalendar(vb::Date day, int left, int top);
  // The memo box over the grid with the text, for the cell (EditCell.Row, col).
  void ViewMemo(int col, const QString& text, const QString& hint);
  // A new row at the end of the grid (zebra colour, scrolled into view), its number in
  // column 1; it becomes current.
  int appendRow();
  // An empty page: the header row with these columns (width 0 hides one).
  void captionsOnly(const std::vector<GridColSpec>& cols);
  // Calls the list editor's not-in-list handling for the current cell.
  void cbmWork_NotInList();

  // ---- the frame's controls, as the pages ask for them ----
  // The page tbDoc shows (during a page switch already the one being opened).
  int shownPage() const;
  // A page opened or closed for the worker.
  void enablePage(int page, bool enabled);
  // The bottom of the pages' area, in twips.
  int pagesBottom() const;
  // A button of cmbDoc shown or hidden, "Добавить" shown or hidden or cleared, after the
  // frame's own choice for the page; the row of buttons' top and height.
  void showButton(int index, bool shown);
  void showNew(bool shown);
  void clearNew();
  int buttonsTop() const;
  int buttonHeight() const;
  // An item of the popup the page adds to it (hidden until its page shows it), and the
  // popup's "Удалить" enabled for the row.
  vb::Menu* addPopupItem(const QString& name, const QString& caption);
  void enableDelete(bool enabled);
  // The pictures the pages put into cells: the owner's row, a repair billed in an act.
  enum class Picture { Load, Act };
  QPixmap picture(Picture which) const;

  // ---- events ----
  void tbDoc_Click(int PreviousTab);
  void fgrWork_KeyDown(int& KeyCode, int Shift);
  void ocxCalendar_DateClick(vb::Date DateClicked);
  void ocxCalendar_KeyDown(int& KeyCode, int Shift);
  void cmbDoc_Click(int Index);
  // "Удалить" on fgrWork: the current row of the page.
  void DeleteRecord();
  void mnuDelete_Click() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;

  // What page 0 shows of the card, for the other pages: the ids of its model, maker and
  // type, and its description (type, model, " № ", serial, owner), the remark of the
  // stock issues made for it.
  std::int32_t ModelId = 0;
  std::int32_t ManufId = 0;
  std::int32_t TypeId = 0;
  QString AppDescription;

  // ---- controls beyond the pattern's ----
  vb::MonthView* ocxCalendar = nullptr;
  vb::Image* imLoad = nullptr;  // marks the owner's row of page 0
  vb::Image* imDoc = nullptr;   // marks a repair billed in an act

 protected:
  // The lists of the card are named by their SQL text or their fixed "code;name;…" list.
  ListSource listSource(const QString& listName) const override;
  // A view of an account's card adds nothing, opens no editor and no popup.
  bool canAdd(int tab) const override;
  bool beforeDblClick(int tab, int row) override;
  bool hasPopup(int tab) const override;
  // The page's editor target follows the page loaded.
  void loadTab(int tab) override;
  bool commitComment() override;
  std::int16_t geometrySetting() const override { return 45; }
  void layoutControls() override;
  void commandClick(int index) override;

 private:
  bool readOnly_ = false;
  bool switching_ = false;
  int editTarget_ = kTargetWork;
  // The cell the month view writes into.
  int calendarRow_ = 0;
  int calendarCol_ = 0;
};
