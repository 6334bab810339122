#pragma once
// The database-bound combo box: a text box over a drop-down list grid filled from a
// query (or from a ";"-separated value list), searched by prefix while the user types.
// The chosen row's code (column 0) and name (column 1) are Code and Text, its other
// cells Rezalt(n); the control tells its form what happened through its events.
//
// Both combo controls of the system are this one class: the program's myComboBox and
// the control library's ocxComboBox, an older reduced variant. What sets them apart is
// a ComboVariant, so that a fix to the shared behaviour reaches both at once.
//
// Forms drive it in a fixed order: setDataBase (a database, or nullptr for a value
// list) — which also applies the defaults —, SetWidth with the column width factors,
// pstSQL with the query, then Code, Text and Rezalt in their event handlers.
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Control.h"
#include "Database.h"
#include "Recordset.h"
#include "Variant.h"

namespace vb {

class CommandButton;
class FlexGrid;
class TextBox;

// The differences between the two combo controls, one flag a difference.
struct ComboVariant {
  // Starts the titles of the control's own error boxes ("myComboBox:LoadFlex").
  const char* name;
  // Most rows the open list shows until the form says otherwise.
  int defaultFlexRows;
  // pstSQL, LoadFlex, FlexOpen, the layout, SetRowBold and AddNewRecord catch their own
  // errors in a message box; otherwise every error goes back to the calling form.
  bool reportsOwnErrors;
  // The open and clear buttons beside the text box.
  bool hasButtons;
  // A read-only control opens its list on a click and keeps its keys.
  bool hasReadOnly;
  // Enter on a text that no row holds may add it to the list's table.
  bool hasAutoInsert;
  // The ALL row takes its code from pstSQL's valAll and list mode 4 exists; otherwise
  // the ALL row's code is "0" and mode 4 is mode 2.
  bool hasAllRowCode;
  // List rows alternate white and light grey.
  bool zebraRows;
  // pstSQL unlocks the text box when it loads the list.
  bool unlocksOnLoad;
  // Enter in the text box closes the list after its event, whatever the event (otherwise
  // Enter closes it only when it takes a row, before the Find).
  bool enterClosesList;
  // Escape in the grid raises NoFind.
  bool escapeInGridRaisesNoFind;
  // Up on the first row does nothing (otherwise it takes the first row again).
  bool upStopsAtFirstRow;
  // The scroll correction keeps TopRow within the grid.
  bool boundedScroll;
  // Rezalt outside the kept columns gives Empty (otherwise error 9).
  bool rezaltChecksIndex;
  // TextExist refuses a column beyond the grid (otherwise the grid's error).
  bool textExistChecksColumn;
};

extern const ComboVariant kMyComboBoxVariant;
extern const ComboVariant kOcxComboBoxVariant;

class BoundCombo : public Control {
  Q_OBJECT
 public:
  BoundCombo(QWidget* container, const QString& name, const ComboVariant& variant);
  ~BoundCombo() override;

  const ComboVariant& variant() const { return variant_; }

  // ---- properties ----
  // The main database (a handle: the control keeps the connection referenced), or
  // nullptr for a fixed value list. Either way the defaults are applied again.
  void setDataBase(const dao::Database& db);
  void setDataBase(std::nullptr_t);

  QString Text() const;
  // Runs the same reaction as typing unless NOCHANGE or the just-chosen flag is set.
  void setText(const QString& t);
  // The chosen row's code, kept as text in the text box's Tag; 0 when the Tag is empty.
  std::int32_t Code() const;
  void setCode(std::int32_t code);
  QString SQLstring() const { return source_; }
  void setSQLstring(const QString& s) { source_ = s; }
  std::int32_t FlexRows() const { return flexRows_; }
  void setFlexRows(std::int32_t n) { flexRows_ = n; }
  bool PermitOpen() const { return permitOpen_; }
  void setPermitOpen(bool on) { permitOpen_ = on; }
  bool Locked() const;
  void setLocked(bool on);
  bool ReadOnly() const { return readOnly_; }
  void setReadOnly(bool on);
  bool NOCHANGE() const { return noChange_; }
  void setNOCHANGE(bool on) { noChange_ = on; }
  // Tab takes the typed text or the highlighted row as Enter does, instead of moving the
  // focus on with nothing chosen: for a list laid over a grid cell, where leaving the
  // editor would drop what the worker typed. Over a cell Tab on an empty box chooses
  // nothing: the cell keeps its value, not the list's first row (Enter takes the row
  // the list highlights, as the worker sees it).
  bool TabChooses() const { return tabChooses_; }
  void setTabChooses(bool on) { tabChooses_ = on; }
  // Where Tab chooses, Tab on an empty box takes the highlighted row as Enter does: over
  // a cell of a row being made, whose next cell follows from this one's value.
  bool EmptyTabChooses() const { return emptyTabChooses_; }
  void setEmptyTabChooses(bool on) { emptyTabChooses_ = on; }
  bool AutoInsertNotInList() const { return autoInsert_; }
  void setAutoInsertNotInList(bool on) { autoInsert_ = on; }
  bool ButtonVisible() const { return buttonVisible_; }
  void setButtonVisible(bool on);
  bool ButtonClearListVisible() const { return buttonClearVisible_; }
  void setButtonClearListVisible(bool on);
  // The control's width and height in twips; writing them lays the parts out again.
  std::int32_t WidthControl() const;
  void setWidthControl(std::int32_t newWidth);
  void setHeightControl(std::int32_t newHeight);
  QString Font() const;
  void setFont(const QString& name);
  // The list's texts are Unicode; the character set is the Cyrillic one the control was
  // designed with, and writing it changes nothing.
  std::int32_t Charset() const { return 204; }
  void setCharset(std::int32_t) {}

  // ---- methods ----
  // Stores the list source and loads the list. inReg is the list mode: 0 no extra row
  // (an empty result is not loaded), 1 the ALL row when there is more than one row,
  // 2 no extra row, 3 the ALL row when there is any row, 4 a blank row coded valAll
  // when there is more than one row.
  void pstSQL(const QString& vNewString, std::int16_t inReg = 0, const QString& resALL = QStringLiteral(" ALL"),
              bool AutoInsert = false, std::int16_t valAll = 0);
  // One factor of the text box's width per kept column (0 hides the code column).
  void SetWidth(const std::vector<Variant>& cWidth);
  void LoadFlex();
  void Requery() { LoadFlex(); }
  // Runs the list's query again, keeping the text, the code and what was chosen: what
  // the worker opens shows what is stored now. A value list, an open list and a list
  // not loaded yet stay as they are; a query that fails keeps the list as it was.
  void RefreshList();
  void ColumnWidths();
  void FlexOpen();
  void FlexClose();
  void FlexVisible(bool blVisible);
  void SetRegime(std::int16_t inReg) { regime_ = inReg; }
  // Positions the list on the first row whose name starts with stIn (upper-cased in
  // place) and takes its code.
  void SetPositionFlex(QString& stIn);
  // Whether some row holds exactly stIn (upper-cased in place) in column ColTest.
  bool TextExist(QString& stIn, std::int16_t ColTest = 1);
  // The open list on the row whose name the text box shows (of several with that name,
  // the one coded `code`, else the first), scrolled into sight, its code the control's:
  // a value shown over a list is the row Enter then takes. A text no row holds leaves
  // the list as it is, coded `code`.
  void PositionOnText(std::int32_t code);
  void SetTextByCode(std::int32_t code);
  void SetFirstRowToCombo();
  void SetFirstRowToCombo2();
  void SetRowBold(std::int32_t row, bool bBold);
  void RenameColumnContext(std::int16_t col, const QString& ValSeek, const QString& ValRepl);
  Variant Rezalt(std::int16_t Num) const;
  void RezaltSet(std::int16_t Num, const Variant& Val);
  std::int32_t RowsCount() const;
  void MouseWheel(std::int32_t MouseKeys, std::int32_t Rotation, std::int32_t Xpos, std::int32_t Ypos);
  void FontSize(std::int16_t size);
  static std::int32_t MinR(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
  static Variant NZES(const Variant& InputV, const Variant& Replace);
  // The grid's handlers, also called by forms.
  void fgrSeek_Click();
  void fgrSeek_MouseDown(int Button, int Shift, double x, double y);

  // ---- events (none carries arguments) ----
  Event<> Find;
  Event<> NoFind;
  Event<> NotInList;
  Event<> ListEmpty;
  Event<> FlexCloseEvent;

  // The parts, for forms and tests that reach them as VB code reaches txtSeek.
  TextBox* txtSeek() const { return txtSeek_; }
  FlexGrid* fgrSeek() const { return fgrSeek_; }
  CommandButton* cmbOpen() const { return cmbOpen_; }
  CommandButton* cmbClear() const { return cmbClear_; }
  bool isOpen() const { return open_; }
  std::int32_t listRowCount() const { return listRows_; }

 protected:
  // An open list closes when its window gives the activation to another one (a dialog
  // opened from a menu): it is not left drawn open behind the worker's back.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The widget that stands on the form when the control is hosted by another one (the
  // control library's controls sit inside the form's site): it grows and comes to the
  // front together with the control.
  void setSite(QWidget* site) { site_ = site; }
  void resizeEvent(QResizeEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  // The grid columns a chosen row's code and name come from, and typed text is sought in.
  static constexpr int kCodeCol = 0;
  static constexpr int kTextCol = 1;

  // Runs an operation; the variant that reports its own errors shows them in a box
  // titled with its name and the suffix (": pstSQL", ":LoadFlex" …).
  void guarded(const char* suffix, const std::function<void()>& op);
  void applyDefaults();
  void load();
  // The worker opens the list: from the database as it is now.
  void openByUser();
  void loadValueList();
  void loadRecordset();
  void finishRow(bool databaseList);
  void layout();
  void selectWholeRow(int row, int lastCol);
  void setControlHeight(int twips);
  void setControlWidth(int twips);
  // Widens the open list's columns to their longest texts, the control with them.
  void widenToLongestItem(int shownRows);
  // Puts the list just opened where its rows stand whole; the rows it then shows.
  int dropListWhole(int rows);
  // The list back inside the control, as a closed one stands.
  void bringListHome();
  int textBoxHeight() const;
  int rowStep() const;  // a list row and its grid line, in twips
  bool textBoxLocked() const;
  bool keysIgnored() const;
  int allRowCodeText() const;
  void choose();
  // The row whose name is the text (blanks round it aside, in any case): of several,
  // the one of the control's code, else the first; -1 when no row holds it.
  int rowNamed(const QString& text) const;
  std::int32_t AddNewRecord(const QString& text);
  QString cell(int row, int col) const;

  // Reactions of the parts.
  void txtSeek_Change();
  void txtSeek_KeyDown(int& keyCode, int shift);
  void txtSeek_KeyPress(int& keyAscii);
  void txtSeek_MouseDown();
  void txtSeek_Click();
  void txtSeek_GotFocus();
  void txtSeek_LostFocus();
  void fgrSeek_KeyDown(int& keyCode, int shift);
  void fgrSeek_Scroll();
  void keyDown();
  void keyUp();
  // Enter (or Tab, byTab, where Tab chooses) in the text box.
  void keyEnter(bool byTab);
  // Takes the highlighted row by Enter (or Tab), the list closed with it.
  void chooseByEnter();
  void cmbClear_Click();
  void placeClearButton();

  const ComboVariant& variant_;
  TextBox* txtSeek_;
  // Open over other containers the list is theirs: the control takes it down with it.
  FlexGrid* fgrSeek_;
  CommandButton* cmbOpen_ = nullptr;
  CommandButton* cmbClear_ = nullptr;
  QPointer<QWidget> site_;
  QPointer<QWidget> watchedWindow_;

  std::optional<dao::Database> db_;
  dao::Recordset rs_;
  QString source_;
  bool valueList_ = false;
  int listMode_ = 0;
  QString allText_;
  int allCode_ = 0;
  bool autoInsert_ = false;
  int regime_ = 0;
  std::vector<Variant> widths_;
  int lastCol_ = 0;
  std::vector<Variant> chosen_;
  Variant lastCode_;
  int listRows_ = 0;
  int recordCount_ = 0;
  std::int32_t flexRows_ = 0;
  bool open_ = false;
  // The control's width before its list opened wider: the box's, given back on closing.
  // (The text box's own width is not it while the control was sized hidden, before its
  // first layout.)
  int closedWidth_ = 0;
  bool resizeHeld_ = false;
  bool noChange_ = false;
  bool justChosen_ = false;
  bool cleared_ = false;
  bool permitOpen_ = false;
  bool readOnly_ = false;
  bool buttonVisible_ = false;
  bool buttonClearVisible_ = false;
  // A key of the worker's comes before the text's change (typing, not the form's text).
  bool typedByUser_ = false;
  // The list is being read again: what a first load does to the text box and the events
  // it raises are not repeated.
  bool refreshing_ = false;
  bool tabChooses_ = false;
  bool emptyTabChooses_ = false;
};

}  // namespace vb
