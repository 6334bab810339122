#pragma once
// The grid editor pattern: how the reference editors and the document editors of the
// program edit their data. One grid, fgrWork, shows the rows of one table (or the lines
// of one document) per tab of tbDoc, and the worker edits its cells in place:
//
//   - a double click on an editable cell lays an editor exactly over it: the borderless
//     text box txtWork(0) for typed values, the list editor cbmWork for chosen ones;
//   - Enter passes the text through the cell's check and writes it into the cell, or
//     shows the refusal and keeps the editor open; Escape drops it; a choice in the list
//     writes its name (and where the form keeps one, its code); an editor that ends on
//     the value its cell held (the list's own row, the same text, the month view's
//     same day, the comment box's same text) changes nothing;
//   - "Добавить" (chNew) appends an unsaved row and leads the worker from one editable
//     cell of it to the next; after the last one the tab's inserter stores the record
//     at once and the next new row begins, until Escape or until chNew is cleared;
//   - the rows edited since the tab was loaded reach the database when the worker
//     leaves the tab, presses "Ok" or deletes a row. Only those rows are written, so
//     what another workstation changed meanwhile in the other rows stays;
//   - "Удалить" (cmbDoc(4), the popup's "Удалить") checks that the row is stored and no
//     longer in use, asks, saves the tab's pending edits and deletes the record;
//   - a right click opens the popup mnuRightClick for the row selected last, the mouse
//     wheel scrolls the grid one row a notch, and the window keeps its place and size
//     in a local setting of its own.
//
// A window of the pattern derives from GridEditorForm and says what is particular to
// it by overriding the hooks below: its tabs' loaders, savers and inserters, which
// cells open which editor with which check, the order of a new row's cells, its
// deletion texts and tests, its layout. The base does the rest, the same way for every
// window. Writes go through the window's core: a saver or inserter collects the row's
// cells into the core's plain records and calls one core operation, which opens its own
// transaction. A window whose tabs are pages of their own (the cards, the account)
// derives from PagedGridEditorForm instead, which hands these hooks to the page of the
// tab.
//
// The pattern's members keep the names the windows were designed with (InitAdds,
// ViewText, SetWorkTxt, tbDoc_Click …), so a window's code reads as its description.
// foundation/ui/tests/grid_editor shows a small window of the pattern and its edge cases.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "CheckBox.h"
#include "CommandButton.h"
#include "ControlArray.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Menu.h"
#include "SSTab.h"
#include "TextBox.h"
#include "Timer.h"
#include "VbDate.h"
#include "VbError.h"
#include "foundation/ui/AddToggle.h"
#include "foundation/ui/GridListEditor.h"

struct Outcome;

class GridEditorForm : public vb::Form {
  Q_OBJECT
 public:
  // Which combo control the window holds as its list editor.
  enum class ListControl { MyComboBox, OcxComboBox };
  struct Layout {
    // Tabs of tbDoc; 0 for a window without a tab control (its one view is tab 0).
    int tabs = 0;
    ListControl list = ListControl::MyComboBox;
    // txtWork(1), the comment box of the comment mode.
    bool commentBox = false;
  };
  // The button indexes of cmbDoc that every window of the pattern has.
  static constexpr int kOk = 1;
  static constexpr int kExit = 2;
  static constexpr int kDelete = 4;

  GridEditorForm(const QString& name, const Layout& layout);
  ~GridEditorForm() override;

  // ---- the controls ----
  vb::FlexGrid* fgrWork = nullptr;
  vb::ControlArray<vb::TextBox> txtWork;     // 0 the cell editor, 1 the comment box
  std::unique_ptr<GridListEditor> cbmWork;   // the list editor
  vb::CheckBox* chNew = nullptr;             // "Добавить", drawn as a button
  vb::ControlArray<vb::CommandButton> cmbDoc;  // 1 "Ok", 2 "Выход", 4 "Удалить", others the window's
  vb::SSTab* tbDoc = nullptr;                // nullptr without tabs
  vb::Menu* mnuRightClick = nullptr;         // the popup: mnuAdd, mnuEdit, mnuDelete and the window's items
  vb::Menu* mnuAdd = nullptr;
  vb::Menu* mnuEdit = nullptr;
  vb::Menu* mnuDelete = nullptr;
  // The deferred opening of a modal dialog from a popup command: the command calls
  // openAfterPopup, the dialog opens once the menu has closed, and never twice at once.
  vb::Timer* tmWork = nullptr;

  // ---- the pattern's members ----
  // Both editors hidden and behind the grid (the comment box too).
  void InitAdds();
  // Every tab clean again.
  void InitCheck();
  // Lays txtWork(index) over cell (current row, col), fills it and gives it the focus.
  void ViewText(int col, int index);
  // Lays cbmWork over cell (current row, col), loads the named list and opens it on the
  // row of the cell's text and of `code`, the code the row keeps for the cell (0 where it
  // keeps none): of two rows of one name (two workers «Кузнецов Т.») the one the row holds.
  void ViewCombo(int col, const QString& listName, std::int32_t code);
  // Checks the text of txtWork(index) and writes it into its cell.
  void SetWorkTxt(int index);
  // The first step of every Find of cbmWork, the pattern's and a window's own: the list
  // ended (Enter or Tab without a choice) on the row it opened on over the cell, outside
  // the add mode. It closes then, the focus back on the grid, and the tab is left as the
  // list found it: true, and the handler does nothing more (no value written, no journal
  // line, no next list). False for a choice, which the handler takes: the tab is marked
  // changed then.
  bool listKeptItsRow();
  // Shows, hides and lays out the buttons and controls for the current tab.
  virtual void SetControls() {}
  // Saves every dirty tab in tab order; false when a saving failed.
  bool SaveChanges();
  // The comment mode: the comment box over the grid for a long text cell.
  void SetCommentSize(vb::TextBox* box);
  void SetComment(const QString& text);
  void ResetComment();
  bool commentMode() const { return commentMode_; }
  // The month view or the comment box over a cell ends on what the cell holds already:
  // the same day (whatever time of day the cell shows with it), the same text. That is
  // no edit: the editor closes (the comment mode is left), the grid gets the focus, and
  // the tab's mark is put back as the editor found it (noteEditorOpening); true then, and
  // the handler stops there: nothing written, no journal line, no next step. In the add
  // mode the new row goes on as before (false).
  bool closeOnCellValue(vb::Control* editor, vb::FlexGrid* grid, bool same);
  // The keys of a month view over a cell of `grid`: Enter takes the day shown, as a click
  // on it does (`take`); Escape closes the view, the tab left as the view found it, and
  // in the add mode `escapedAdding` follows. KeyCode is 0 for a key taken.
  void monthViewKeyDown(int& KeyCode, vb::Control* view, vb::Date shown, vb::FlexGrid* grid,
                        const std::function<void(vb::Date)>& take, const std::function<void()>& escapedAdding = {});
  static bool sameDay(const QString& cellText, vb::Date day);
  static bool sameText(const QString& boxText, const QString& cellText);
  // An editor opens over a cell of the tab: whether the tab was marked changed before is
  // noted, so that an editor ending on the cell's value puts the mark back. Every opener
  // of a month view or a comment box notes it, before it marks the tab; while the grid's
  // double click opens the cell (openFromGrid) the note it took first stands.
  void noteEditorOpening(int tab);
  // One row per wheel notch, as long as the grid has data rows.
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  // ---- event handlers ----
  void fgrWork_MouseDown(int Button, int Shift, double X, double Y);
  void fgrWork_Click();
  void fgrWork_DblClick();
  void fgrWork_Scroll();
  void txtWork_KeyDown(int index, int& KeyCode, int Shift);
  void txtWork_LostFocus(int index);
  void cbmWork_Find();
  void cbmWork_NoFind();
  void cbmWork_LostFocus();
  void chNew_Click();
  void cmbDoc_Click(int Index);
  void tbDoc_Click(int PreviousTab);
  void mnuAdd_Click();
  void mnuEdit_Click();
  // Deleting a row as algorithm of the pattern has it; a window whose rows go another
  // way (the analogs dialog) replaces it.
  virtual void mnuDelete_Click();
  void tmWork_Timer();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  // Closed by its close box (or from outside as by it): asks before unsaved edits go.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // ---- closing with unsaved edits ----
  // Rows edited and not stored, a text typed into the open cell editor or into a new
  // row's typed cells, an open comment, or what the window keeps besides the grid.
  bool HasUnsavedChanges() const override;
  // "Сохранить изменения?" when the window holds unsaved edits: Yes stores them as "Ok"
  // would (the window stays when that is refused or fails), No drops them, Cancel keeps
  // the window. True when the window may close.
  bool mayClose();

  // ---- state ----
  // The tab whose rows the grid holds (during a tab switch still the tab being left).
  int currentTab() const { return gridTab_; }
  bool isDirty(int tab) const;
  void setDirty(int tab);
  // The rows of the tab edited since it was loaded (or inserted meanwhile), in grid
  // order: what its saver writes.
  std::vector<int> editedRows(int tab) const;
  // The key of the last KeyDown in a txtWork box (0 after it lost the focus).
  int lastEditorKey() const { return lastKey_; }
  // Runs the dialog once the popup menu has closed (tmWork); while it is open another
  // request is not taken.
  void openAfterPopup(std::function<void()> dialog);

 protected:
  // ---- what each window says ----

  // What "Ok" stores, without closing the window; false (after its message) when
  // nothing could be stored. Every dirty tab by default.
  virtual bool storeEdits() { return SaveChanges(); }

  // ---- the window's own new record ----
  // A window that makes a record of its own (a card, an account, a document) holds a new
  // one until its "Добавить" path stores it: None while it shows a stored record (or
  // makes none), Untouched while the new one is as it opened (its defaults), Entered once
  // the worker entered something into it. An entered one asks before the window closes;
  // an untouched one closes without a question.
  enum class NewRecord { None, Untouched, Entered };
  virtual NewRecord newRecord() const { return NewRecord::None; }
  // Stores the new record through the window's own "Добавить" path, with its checks and
  // its questions; false when it was refused (after its message), the record still new.
  virtual bool addNewRecord() { return true; }
  // "Ok" and Yes to the closing question: a new record not stored yet goes in through
  // addNewRecord; false while it is still new (the window then stays with its values).
  bool storeNewRecord();
  // What "Ok" and Yes to the closing question store, in order: the open editor's text
  // (commitOpenEditorToClose), the window's new record, a new row typed into the grid,
  // then the edits (storeEdits). False when the window must stay.
  bool storeBeforeClosing();
  // Edits the window keeps outside the grid (a document's header boxes).
  virtual bool unsavedBesidesGrid() const { return false; }
  // The text of the open cell editor goes through Enter's check; false while an editor
  // stays open (the text was refused, or a new row leads on to its next cell).
  virtual bool commitOpenEditor();
  // The same as the window closes («Ok», Yes to the closing question): a new row's text
  // goes into its cell and the row goes no further there (no next cell, no next row);
  // storeTypedNewRow then stores it, or asks about the cell it lacks.
  bool commitOpenEditorToClose();
  // That commit is under way: a window's own commit leads the row no further either, and
  // keeps a refused text in its editor (the window stays with it).
  bool closingCommit() const { return closingCommit_; }
  // The focus goes to «Ok» or «Выход»: the button's own path takes in what the open
  // editor holds, or asks about it; an editor's leaving neither drops it nor stores it.
  bool focusGoesToClose() const;
  // "Ok" of the comment mode: the comment into its cell, and the mode left.
  virtual bool commitComment();

  // The editor of a cell: nothing, the text box (with its alignment: 0 left, 2 centre;
  // an empty cell opens as emptyAs), or the list editor with a named list and the column
  // of the row that keeps the chosen row's code (-1 where the row keeps none: a list
  // whose names are all different, its code never read).
  struct CellEditor {
    enum Kind { None, Text, List } kind = None;
    int alignment = 0;
    QString list;
    QString emptyAs;
    int codeColumn = -1;
    static CellEditor none() { return {}; }
    static CellEditor text(int alignment = 0, const QString& emptyAs = {}) { return {Text, alignment, {}, emptyAs}; }
    static CellEditor choice(const QString& list, int codeColumn = -1) { return {List, 0, list, {}, codeColumn}; }
  };
  virtual CellEditor editorFor(int tab, int col) const = 0;
  // A list by its name: an SQL text on the main database, or a fixed "code;name;…" list.
  // Its columns as factors of the list's width (the code hidden and the name at full
  // width unless said; a column given no factor is not kept for Rezalt), the rows it
  // shows (0: as many as fit below the cell), and the text it opens with (none: the
  // cell's) with the code of that text's row (0: the first row of that name).
  struct ListSource {
    bool database = true;
    QString source;
    std::vector<double> widths = {0, 1};
    int rows = 0;
    std::optional<QString> text{};
    std::int32_t code = 0;
  };
  virtual ListSource listSource(const QString& listName) const = 0;

  // The check of Enter for a text of the cell (row, col). It may adjust the text (a
  // number's "." to ","); a refusal gives the message and what the box then holds.
  struct CellRefusal {
    QString message;
    QString boxText;
    int style = 64;  // the message's icon: information, unless the window gives another
  };
  virtual std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) { return std::nullopt; }
  // The two checks most cells have: a name that another data row already holds in the
  // column (the box is then emptied), and a text that is not a number once its "." are
  // taken as "," (the box then holds "0"; the text goes in with ",").
  std::optional<CellRefusal> repeatedName(int row, int col, const QString& text, const QString& message) const;
  // What the window's core came to: its messages shown, in order; whether it did its work.
  static bool showOutcome(const Outcome& outcome);
  // The core refused a new row for its name (another workstation stored the same one
  // meanwhile): the name is emptied and its editor opens again, for another.
  void retypeNewRowName(int row, int col);
  static std::optional<CellRefusal> notNumber(QString& text, const QString& message);
  // A cell of a whole number (a count of days or cycles): as notNumber, and a number with
  // a fraction refused with `fraction`, one outside least..most with the bounds'
  // refusal; the box then holds "0" too. Nothing is ever cut or rounded into the cell.
  static std::optional<CellRefusal> notWholeNumber(QString& text, const QString& message, const QString& fraction,
                                                   std::int64_t least = 0, std::int64_t most = 2147483647);
  // After an accepted text or a list choice was written into the cell.
  virtual void textWritten(int tab, int row, int col) {}
  // Then, outside the add mode, once the editor has closed and the grid has the focus
  // back: what the edit leads to next (another cell's editor may open).
  virtual void afterCommit(int tab, int row, int col) {}
  // A choice of the list editor for the cell: writes its name, and its code where the
  // window keeps one.
  virtual void listChosen(int tab, int row, int col, std::int32_t code, const QString& text);

  // The column of the record's Id (empty in an unsaved row) and of the running number.
  virtual int idColumn(int tab) const { return 0; }
  virtual int counterColumn(int tab) const { return 1; }
  // The column "Редактировать" opens (-1: the column clicked last).
  virtual int mainTextColumn(int tab) const { return 2; }
  // The code ColumnWidthLeft gets for the tab (the tab number in the reference editors).
  virtual int editorCode(int tab) const { return tab; }

  // Adding: whether the tab takes new rows at all, the precondition (it shows its own
  // refusal), the cells a new row visits in order, and the inserter that stores the
  // unsaved row `row` and writes its new Id into the Id cell.
  virtual bool canAdd(int tab) const { return true; }
  virtual bool mayStartNewRow(int tab) { return true; }
  // Called from mayStartNewRow: when it then refuses, "Добавить" stays ticked (a choice
  // the worker dismissed changes nothing, the box included).
  void keepNewTicked() { keepNewTicked_ = true; }
  // "Добавить" and the row Enter opened: a window with a Click of its own asks it before
  // adding ends (AddToggle.h).
  AddToggle& addToggle() { return addToggle_; }
  virtual std::vector<int> newRowCells(int tab) const { return {mainTextColumn(tab)}; }
  // Of those, the cells without which the inserter cannot store the row (every one unless
  // the window says otherwise).
  virtual std::vector<int> requiredNewRowCells(int tab) const { return newRowCells(tab); }
  virtual void insertRow(int tab, int row) {}
  // Before the window closes with "Ok" or with the answer Yes to its closing question, and
  // before a tab switch in the add mode: a new row with something typed into it is stored
  // when its required cells are filled, else the worker is asked whether to go on without
  // it, naming the first empty one (No keeps the window on its tab and opens that cell).
  // True when the window may go on. A window that keeps its unfinished line its own way
  // replaces it.
  virtual bool storeTypedNewRow();

  // Loading and saving a tab. The saver writes editedRows(tab) through the window's
  // core, all of them or none; a failure raises vb::Error (3197 for a row another
  // workstation changed since the tab was read: the tab is then loaded again). A saver
  // that refuses what the tab holds shows its message and throws SavingRefused: nothing
  // is written, the edits stay, and no error box follows.
  virtual void loadTab(int tab) = 0;
  virtual void saveTab(int tab) {}
  struct SavingRefused {};
  // What a tab switch saves: the tab being left when it is dirty (the default), or
  // every dirty tab. False when it could not be saved (its message shown): the window
  // then stays on the tab being left, with what was typed in it, nothing loaded again.
  virtual bool saveOnTabSwitch(int previousTab);
  // A switch may be refused; the window then shows its message and goes back to tab 0.
  virtual bool mayEnterTab(int tab) { return true; }

  // Deleting: the texts of a tab (nullopt: nothing is deleted on that tab), the test of
  // whether the record is still in use (a refusal without a message has been shown by
  // the test itself), and the deletion itself.
  struct Deletion {
    QString noIdMessage;  // the row is not stored yet
    QString question;     // joined with  "<name>" ?
    int nameColumn = 2;
    int lastColumn = 2;   // the reselected row is selected up to this column
  };
  virtual std::optional<Deletion> deletion(int tab) const { return std::nullopt; }
  struct InUse {
    QString message;
    QString title;
    int style = 48;  // exclamation
  };
  virtual std::optional<InUse> recordInUse(int tab, std::int32_t id) { return std::nullopt; }
  virtual void deleteRecord(int tab, std::int32_t id) {}
  // Some windows delete only a row clicked since the tab was loaded.
  virtual bool deleteNeedsClickedRow() const { return false; }

  // The popup: whether the tab has one, and the window's own items for the current row.
  virtual bool hasPopup(int tab) const { return true; }
  virtual void preparePopup(int tab, bool rowHasId) {}

  // A text edit left with the mouse or Tab: committed when the text is not empty, or
  // dropped (the goods catalogue, the discount scale).
  virtual bool commitsOnFocusLoss() const { return true; }
  // Enter on an empty text editor writes the empty text, so that a value can be erased
  // (otherwise it does nothing and the editor stays open).
  virtual bool writesEmptyText(int tab) const { return false; }

  // Layout: the local setting of the window's geometry (0: a dialog of fixed size that
  // keeps none), the places of the controls after a resize, and the current tab's
  // column widths from the grid's width.
  virtual std::int16_t geometrySetting() const = 0;
  // The window scrolls its grid by the mouse wheel while it is active.
  virtual bool hooksMouseWheel() const { return true; }
  virtual void layoutControls() {}
  virtual void columnWidths(int tab) {}
  // The tab the window opens on (OpenTab where the window honours it).
  virtual int startTab() const { return 0; }
  // The window's own commands of cmbDoc.
  virtual void commandClick(int index) {}
  // The title of a handler's error box: the window's name, a blank, the handler.
  virtual QString errorTitle(const QString& handler) const;

  // The grid's double click opens a cell's editor: the tab's mark noted first, then
  // open() (the window's or its page's opening, which may mark the tab first).
  void openFromGrid(int tab, const std::function<void()>& open);

  // The tab's rows as the window now shows them are stored (a new record went in with
  // them): nothing of the tab is left to save or to ask about.
  void storedAsShown(int tab);
  // A stored row of the tab as it stands before its first edit since the tab was loaded
  // or saved, or as its inserter stored it: an edited row that reads so again holds
  // nothing to save. A row kept already is not kept again.
  void keepRowAsStored(int tab, int row);
  // The row was stored just now as the grid shows it: it is kept so, in place of what
  // was kept of it before.
  void keepRowAsStoredNow(int tab, int row);
  // Every row the grid holds for the tab, as stored (a window whose tab is written whole
  // keeps them as it loads the tab).
  void keepTabAsStored(int tab);
  // A row of the grid differs from how it was kept as stored, or is not stored at all.
  bool tabDiffersFromStored(int tab) const;
  // The row's Id as a number; 0 for an unsaved row or a text that is not one.
  std::int32_t rowId(int tab, int row) const;
  // The row is one "Добавить" is making: adding is on and the row holds no id yet.
  bool newRowOpen(int tab, int row) const;
  // Marks the row as edited since loading (nothing for an unsaved row).
  void markEdited(int tab, int row);
  // Loads a tab through its loader, forgetting which rows were edited.
  void reloadTab(int tab);
  // Saves a dirty tab through its saver; false (after the error box) when it failed.
  // A failure because a row changed on another workstation reloads the tab
  // (reloadIfStale).
  bool saveIfDirty(int tab);
  // After a saver's error has been shown: when it says that a row of the tab changed or
  // went on another workstation since the tab was read (3197, 3167), the tab is loaded
  // again as stored, its edits dropped (they could never be saved as they stand); true
  // then. A saver that shows its errors itself calls it.
  bool reloadIfStale(int tab, const vb::Error& e);
  // Selects a row after a change of the grid: the same row number while it exists,
  // else the row before.
  void reselect(int deletedRow, int lastColumn);
  // The text of an open cell editor on a tab being left goes through Enter's check: an
  // accepted one is written into its cell, a refused one is dropped with its message.
  void dropOrCheckOpenEditor(int tab);

 private:
  // The next cell of the new row after a written one; after its last cell Enter stores
  // the row and the next new row begins, while Tab (byTab) stores it and moves on within
  // it, to the next cell to its right that opens an editor, adding ended.
  void continueNewRow(bool byTab = false);
  void startNewRow();
  void openCell(int col);
  // An editor that ends on the value its cell already held (Enter or Tab on the list's
  // own row, the same text) leaves the tab as it found it at noteEditorOpening, outside
  // the add mode: no flag, no journal line, no next step. A value written forgets the note.
  void editorKeptCell();
  // Stores the unsaved row through the tab's inserter; in the add mode the next new row
  // follows unless the window is closing.
  void runInserter(bool thenNextRow = true);
  // The unsaved new row of the tab when something is typed into one of its typed cells,
  // else 0.
  int typedNewRow(int tab) const;
  // The open text editor holds what the worker typed: a text other than the one it was
  // opened with (the cell's value, or what an empty cell offers).
  bool editorHoldsTyping(int tab) const;
  enum class Ending { Refused, Kept, Written };
  Ending writeText(int tab, int index, bool fromTabSwitch);
  void clearNewToggle();
  // The worker's own click that switches "Добавить" off: false when adding stays on (the
  // new row Enter opened is his, or the row he typed into was kept on his word).
  bool mayStopAdding(int tab);
  // Opens the first empty cell of the new row for the worker.
  void reopenNewRow(int tab, int row);
  // Rows of the tab edited since and not as they were stored (keepRowAsStored).
  bool rowsChanged(int tab) const;
  // The grid's row is a stored one and reads as it was kept.
  bool rowAsStored(int tab, int row) const;

  Layout layout_;
  std::map<int, bool> dirty_;
  std::map<int, std::set<std::int32_t>> edited_;
  std::map<int, std::map<std::int32_t, QStringList>> asStored_;
  int gridTab_ = 0;
  int lastKey_ = 0;
  bool commentMode_ = false;
  bool keepNewTicked_ = false;
  // "Добавить" and the new row Enter opened after storing the one before.
  AddToggle addToggle_;
  // The text editor is being left by the focus going elsewhere (a click): its commit
  // leaves the focus there.
  bool leavingByFocus_ = false;
  // The open editor is being taken in as the window closes (commitOpenEditorToClose).
  bool closingCommit_ = false;
  int editorTab_ = -1;
  bool dirtyBeforeEditor_ = false;
  bool openingCell_ = false;
  std::function<void()> deferred_;
  bool deferredOpen_ = false;
};
