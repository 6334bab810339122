/*
 * Runs the apparatus card as a frame around one grid that is refilled for the page shown. The
 * opener sets the globals CurrentAppCard, AppCardFromAccount and OpenTab; they decide whether the
 * card is new, whether it can be edited and which page comes up. A page switch saves the edits
 * first, then reloads the grid and sets the controls, and goes back if saving fails. Editors,
 * month view and memo remember their cell in shared fields and hand the result to the current
 * page. Deleting follows editTarget_, which tells the grid in use.
 */
#include "service_centre/windows/frmAppCard.h"

#include <QStyle>
#include <cmath>
#include <cstdlib>

#include "DTPicker.h"
#include "Dialogs.h"
#include "Image.h"
#include "Keys.h"
#include "Menu.h"
#include "VbError.h"
#include "BoundCombo.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Journal.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/mdApi.h"
#include "service_centre/windows/AppCardPage.h"

namespace {
// The narrowest the card may get, in twips.
constexpr int kCardMinWidth = 10000;
// The tab row of tbDoc, in twips.
constexpr int kCardTabHeight = 360;
}  // namespace

// Makes the frame's controls first and the pages after them, since a page's constructor receives
// the finished card and may put its own controls on it.
frmAppCard::frmAppCard() : PagedGridEditorForm(QString::fromLatin1(FormName), {kPages, ListControl::MyComboBox, true}) {
  setCaption(QStringLiteral("Карта аппарата"));
  QWidget* c = client();
  const char* captions[] = {"Свойства",      "Ремонты",           "Аксессуары", "Детали/Работы",
                            "Показания счетчика", "Состояние ремонта", "Интернет"};
  for (int i = 0; i < kPages; ++i) tbDoc->setTabCaption(i, QString::fromUtf8(captions[i]));
  tbDoc->Click = [this](int previous) { tbDoc_Click(previous); };
  // A card opened from an account can only be looked at.
  readOnly_ = AppCardFromAccount;

  fgrWork->KeyDown = [this](int& key, int shift) { fgrWork_KeyDown(key, shift); };
  // The target is set after the pattern's own click handling, so a click on the main grid takes
  // "Удалить" back from the second grid.
  fgrWork->Click = [this] {
    fgrWork_Click();
    editTarget_ = kTargetWork;
  };
  cbmWork->core()->NotInList = [this] { cbmWork_NotInList(); };
  txtWork.onEach([this](int, vb::TextBox* box) {
    // Only a visible box marks its page as changed; text that code puts into a hidden box is no
    // edit.
    box->Change = [this, box] {
      if (box->Visible()) setDirty(currentTab());
    };
  });

  ocxCalendar = new vb::MonthView(c, QStringLiteral("ocxCalendar"));
  ocxCalendar->setVisible(false);
  ocxCalendar->Move(0, 0, 3000, 2600);
  ocxCalendar->DateClick = [this](vb::Date d) { ocxCalendar_DateClick(d); };
  ocxCalendar->KeyDown = [this](int& key, int shift) { ocxCalendar_KeyDown(key, shift); };
  // The month view closes as soon as the focus goes elsewhere, without choosing a day.
  ocxCalendar->LostFocus = [this] { ocxCalendar->setVisible(false); };

  auto button = [&](int index, const char* caption, const char* tip) {
    auto* b = cmbDoc.add(index, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QString::fromUtf8(caption)));
    b->setToolTipText(QString::fromUtf8(tip));
  };
  button(kTalon, "Талон", "");
  button(kJournal, "Журнал", "Журнал работы с картой аппарата");
  button(kIssue, "Выдать со склада", "");
  cmbDoc.onEach([this](int i, vb::CommandButton* b) {
    b->setWidth(i == kIssue ? 1700 : 1100);
    b->Click = [this, i] { cmbDoc_Click(i); };
  });
  chNew->setWidth(1100);

  auto picture = [&](const char* name, QStyle::StandardPixmap icon) {
    auto* im = new vb::Image(c, QString::fromLatin1(name));
    im->setVisible(false);
    im->setPicture(style()->standardIcon(icon).pixmap(14, 14));
    return im;
  };
  imLoad = picture("imLoad", QStyle::SP_FileDialogContentsView);
  imDoc = picture("imDoc", QStyle::SP_FileIcon);

  // The order of the makers is the page numbering: pageAt() takes a page by its index, and the
  // constants such as kGoods and kWeb must match these places.
  for (auto make : {makePropertiesPage, makeRepairsPage, makeAccessoriesPage, makeGoodsPage, makeCountersPage, makeStatesPage,
                    makeWebPage})
    addPage(make(*this));
  setWidth(11500);
  setHeight(7600);
}

frmAppCard::~frmAppCard() = default;

// The window added its own pages, in page order.
AppCardPage& frmAppCard::pageAt(int page) const { return static_cast<AppCardPage&>(tabPage(page)); }

// An id of 0 means a new card, not yet entered in the database.
bool frmAppCard::storedCard() { return CurrentAppCard > 0; }

void frmAppCard::journal(const QString& text) {
  // A new card has no id to write the line under, so nothing is logged for it.
  if (CurrentAppCard > 0) WriteJRN(CurrentAppCard, 10, text);
}

// ---------------------------------------------------------------------------------------
// Opening, activating, closing.

void frmAppCard::Form_Load() {
  try {
    // Read again at each load, because the flag may have changed since the window was constructed.
    readOnly_ = AppCardFromAccount;
    InitAdds();
    InitCheck();
    layoutControls();
    if (tbDoc->Tab() != kProperties) {
      // setTab raises the tab's Click, and switching_ makes LoadTabs ignore it; the page is loaded
      // explicitly below instead.
      switching_ = true;
      tbDoc->setTab(kProperties);
      switching_ = false;
    }
    reloadTab(kProperties);
    SetSize(this, geometrySetting());
    if (storedCard()) journal(QStringLiteral("Просмотр"));
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Load")));
  }
}

void frmAppCard::Form_Activate() {
  try {
    GridEditorForm::Form_Activate();
    for (int p = 0; p < kPages; ++p) pageAt(p).activated();
    // The page the caller asked for, at every activation (a new card answers that it
    // must be entered first).
    if (OpenTab >= 1 && OpenTab < kPages && tbDoc->Tab() != OpenTab) tbDoc->setTab(OpenTab);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Activate")));
  }
}

void frmAppCard::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  // A width of 9000 becomes 10000 before the pattern's resize goes on, so the row of buttons has
  // room.
  if (Width() < kCardMinWidth) setWidth(kCardMinWidth);
  GridEditorForm::Form_Resize();
}

void frmAppCard::Form_Unload(int& Cancel) {
  GridEditorForm::Form_Unload(Cancel);
  // These are the opening parameters. Once cleared, the next card starts as new and editable
  // unless its opener sets them again.
  CurrentAppCard = 0;
  AppCardFromAccount = false;
}

bool frmAppCard::HasUnsavedChanges() const {
  // What a page holds besides its rows counts with the pattern's edits. A new card holds
  // only itself: what the worker entered into it (newRecord), not an editor its opening
  // laid over the identifier.
  if (GridEditorForm::HasUnsavedChanges()) return true;
  if (storedCard())
    for (int p = 0; p < kPages; ++p)
      if (isDirty(p)) return true;
  // An open month view counts as an edit in progress, on a new card too.
  return ocxCalendar->Visible();
}

// ---------------------------------------------------------------------------------------
// The page switch.

void frmAppCard::tbDoc_Click(int PreviousTab) { LoadTabs(PreviousTab); }

void frmAppCard::LoadTabs(int previousTab) {
  // The handler returns at once when the switch comes from the code itself, and also in memo mode.
  if (switching_ || commentMode()) return;
  const int tab = tbDoc->Tab();
  // Puts the tab back without starting another switch; only the tab moves, the grid keeps its
  // contents.
  auto back = [this](int to) {
    switching_ = true;
    tbDoc->setTab(to);
    switching_ = false;
  };
  try {
    // A new card lives on page 0 until it is entered; what was typed stays.
    if (previousTab == kProperties && tab != kProperties && !storedCard()) {
      back(kProperties);
      vb::MsgBox(QStringLiteral("Введите аппарат в базу!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    if (chNew->Value() == vb::vbChecked) chNew->setValue(vb::vbUnchecked);
    // A text left open in the cell editor passes the page's check like Enter.
    dropOrCheckOpenEditor(previousTab);
    ocxCalendar->setVisible(false);
    // Row 0 is the caption row, so no row of the page left stays marked as the one being edited.
    EditCell.Row = 0;
    InitAdds();
    // Every page with edits is written; one that cannot be keeps them, and the grid
    // stays on the page left so that nothing typed is lost.
    if (!SaveChanges()) {
      back(previousTab);
      return;
    }
    InitCheck();
    // Refilled only after the save succeeded, because the one grid still held the rows of the page
    // left.
    reloadTab(tab);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadTabs")));
  }
}

void frmAppCard::loadTab(int tab) {
  // Fixed columns left by the previous page are dropped before the new page fills the grid.
  fgrWork->setFixedCols(0);
  // The parts page is left out so that a reload after work in its second grid does not turn
  // "Удалить" back to the main one.
  if (tab != kGoods && tab != kWeb) editTarget_ = kTargetWork;
  if (tab == kWeb) editTarget_ = kTargetNone;
  PagedGridEditorForm::loadTab(tab);
}

// ---------------------------------------------------------------------------------------
// Controls and layout.

void frmAppCard::layoutControls() {
  // Places the tab, the grid, the pages' own controls and the button row from the window's size;
  // the grid's top and height are set by SetControls. The abs and max calls keep sizes usable in a
  // very small window.
  const int w = Width(), h = ScaleHeight();
  const int buttonHeight = chNew->Height();
  tbDoc->Move(50, 50, std::abs(w - 100), std::max(1000, h - 3 * buttonHeight));
  fgrWork->setLeft(100);
  fgrWork->setWidth(std::abs(w - 200));
  for (int p = 0; p < kPages; ++p) pageAt(p).layout(fgrWork->Left(), fgrWork->Width());
  // With a height of 7000 and buttons 400 high, the tab above is 7000 - 1200 = 5800 high and the
  // buttons stand at 7000 - 640 = 6360.
  const int top = std::abs(static_cast<int>(std::lround(h - 1.6 * buttonHeight)));
  // From the right: "Ok", "Выход", "Удалить", "Добавить", "Талон", "Выдать со склада".
  vb::Control* ok = cmbDoc[kOk];
  ok->Move(w - ok->Width() - 300, top);
  vb::Control* before = ok;
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kExit], cmbDoc[kDelete], chNew, cmbDoc[kTalon],
                                                            cmbDoc[kIssue]}) {
    // Each button stands 50 to the left of the one before it: with "Талон" at 5000, the 1700 wide
    // "Выдать со склада" goes to 3250. Hidden buttons keep their place, so the others do not shift
    // when one is shown.
    b->Move(std::abs(before->Left() - b->Width() - 50), top);
    before = b;
  }
  cmbDoc[kJournal]->Move(50, top);
}

int frmAppCard::shownPage() const { return tbDoc->Tab(); }

void frmAppCard::enablePage(int page, bool enabled) { tbDoc->setTabEnabled(page, enabled); }

int frmAppCard::pagesBottom() const { return tbDoc->Top() + tbDoc->Height(); }

void frmAppCard::showButton(int index, bool shown) { cmbDoc[index]->setVisible(shown); }

void frmAppCard::showNew(bool shown) { chNew->setVisible(shown); }

void frmAppCard::clearNew() { chNew->setValue(vb::vbUnchecked); }

// The buttons share one top, so the journal button answers for the whole row.
int frmAppCard::buttonsTop() const { return cmbDoc[kJournal]->Top(); }

int frmAppCard::buttonHeight() const { return chNew->Height(); }

vb::Menu* frmAppCard::addPopupItem(const QString& name, const QString& caption) {
  return mnuRightClick->add(name, caption);
}

void frmAppCard::enableDelete(bool enabled) { mnuDelete->setEnabled(enabled); }

QPixmap frmAppCard::picture(Picture which) const {
  return (which == Picture::Load ? imLoad : imDoc)->Picture();
}

// Works in three layers whose order matters: the frame's defaults for the page, then the page's
// own showControls, which may change them, and last the memo mode, which overrides both.
void frmAppCard::SetControls() {
  try {
    const int tab = tbDoc->Tab();
    // Row 0 holds the captions, so a grid with one row has nothing to delete.
    const bool rows = fgrWork->Rows() > 1;
    const bool edit = !readOnly_;
    cmbDoc[kOk]->setVisible(edit);
    const int tabTop = tbDoc->Top() + kCardTabHeight + 40;
    fgrWork->setTop(tabTop);
    // With the tab at 50 and 5800 high, the grid starts at 450 and is 5300 high, ending 100 above
    // the tab's bottom; it does not go below 600.
    fgrWork->setHeight(std::max(600, tbDoc->Top() + tbDoc->Height() - tabTop - 100));
    cmbDoc[kJournal]->setVisible(tab == kProperties);
    // Both start hidden on every page; the page that owns a button shows it in showControls.
    cmbDoc[kTalon]->setVisible(false);
    cmbDoc[kIssue]->setVisible(false);
    switch (tab) {
      case kProperties:
        // A new card offers only entering it; once it is stored, deleting takes that place.
        chNew->setVisible(edit && !storedCard());
        cmbDoc[kDelete]->setVisible(edit && storedCard());
        break;
      case kRepairs:
      case kAccessories:
      case kCounters:
        cmbDoc[kDelete]->setVisible(edit && rows);
        chNew->setVisible(edit && storedCard());
        break;
      case kGoods:
        cmbDoc[kDelete]->setVisible(edit && rows);
        chNew->setVisible(edit && storedCard());
        break;
      default:
        cmbDoc[kDelete]->setVisible(false);
        chNew->setVisible(false);
        break;
    }
    // The page shows its own controls and asks the frame to change its own; the other
    // pages hide theirs first, since two pages share the second grid.
    for (int p = 0; p < kPages; ++p)
      if (p != tab) pageAt(p).showControls(false);
    pageAt(tab).showControls(true);
    if (commentMode()) {
      chNew->setVisible(false);
      cmbDoc[kDelete]->setVisible(false);
      cmbDoc[kTalon]->setVisible(false);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetControls")));
  }
}

// ---------------------------------------------------------------------------------------
// Editing: the frame asks the page shown.

GridEditorForm::ListSource frmAppCard::listSource(const QString& listName) const {
  ListSource list;
  // A text such as "Да;Нет" is a ready list of values. One that contains SELECT is a query even if
  // it ends in a semicolon, and a text without a semicolon also goes on as a database source.
  if (listName.contains(u';') && !listName.contains(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
    list.database = false;
    list.source = listName;
  } else {
    list.source = listName;
  }
  return list;
}

bool frmAppCard::canAdd(int tab) const { return !readOnly_ && PagedGridEditorForm::canAdd(tab); }

bool frmAppCard::hasPopup(int) const { return !readOnly_; }

// Lets a page open the editor of a cell in the current row as if the worker had double-clicked it;
// the caption row or no row opens nothing.
void frmAppCard::openEditor(int col) {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  EditCell.Col = static_cast<std::int16_t>(col);
  GridEditorForm::fgrWork_DblClick();
}

// False refuses the editor, which is how a read-only card blocks it. Otherwise the row is recorded
// for the commit, and deleting is turned to the main grid.
bool frmAppCard::beforeDblClick(int, int row) {
  if (readOnly_) return false;
  EditCell.Row = static_cast<std::int16_t>(row);
  editTarget_ = kTargetWork;
  return true;
}

// The key belongs to the main grid and deletes its row whatever editTarget_ says, unlike the
// popup's item.
void frmAppCard::fgrWork_KeyDown(int& KeyCode, int) {
  if (KeyCode == vb::vbKeyDelete && !readOnly_) DeleteRecord();
}

void frmAppCard::cbmWork_NotInList() {
  try {
    const int row = fgrWork->Row();
    // The typed text is taken before the combo is hidden, then given to the page with the cell it
    // was meant for.
    const QString text = cbmWork->Text();
    cbmWork->control()->setVisible(false);
    if (row >= 1 && row < fgrWork->Rows()) pageAt(currentTab()).notInList(row, EditCell.Col, text);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmWork_NotInList")));
  }
}

void frmAppCard::ViewCalendar(vb::Date day, int left, int top) {
  // A day of a closed period cannot be changed here; TestPeriod says why.
  noteEditorOpening(currentTab());
  if (!TestPeriod(day, -1)) return;
  // The cell is remembered here because the day arrives later, in ocxCalendar_DateClick, when the
  // grid's current cell may be another one.
  calendarRow_ = fgrWork->Row();
  calendarCol_ = EditCell.Col;
  // CellLeft and CellTop measure the grid's current cell, so the column must be set before the
  // position is worked out.
  fgrWork->setCol(EditCell.Col);
  // A zero left or top means the caller gives no position, and the view goes under the cell.
  if (left == 0) left = fgrWork->Left() + fgrWork->CellLeft();
  if (top == 0) top = fgrWork->Top() + fgrWork->CellTop() + fgrWork->CellHeight();
  // Near the window's bottom the month view opens above the cell.
  if (top + ocxCalendar->Height() > ScaleHeight()) top = std::max(0, fgrWork->Top() + fgrWork->CellTop() - ocxCalendar->Height());
  // For a cell that starts at 4700 and ends at 5000 in a window 7000 high, a view 2600 high would
  // end at 7600, so it opens at 4700 - 2600 = 2100 instead.
  ocxCalendar->Move(left, top);
  ocxCalendar->setValue(day);
  ocxCalendar->setVisible(true);
  ocxCalendar->ZOrder(0);
  // The focus is needed for the view to close by itself, since it is its LostFocus that hides it.
  ocxCalendar->SetFocus();
}

void frmAppCard::ocxCalendar_KeyDown(int& KeyCode, int) {
  // A day chosen by key goes through the same handler as a click, with the same checks.
  monthViewKeyDown(KeyCode, ocxCalendar, ocxCalendar->Value(), fgrWork,
                   [this](vb::Date day) { ocxCalendar_DateClick(day); });
}

void frmAppCard::ocxCalendar_DateClick(vb::Date DateClicked) {
  try {
    const int row = calendarRow_;
    // The grid may hold fewer rows or columns than when the view was opened, so the bounds are
    // tested before the cell is read.
    const bool inGrid = row >= 1 && row < fgrWork->Rows() && calendarCol_ >= 0 && calendarCol_ < fgrWork->Cols();
    // The day the cell holds already changes nothing: no mark, no journal line.
    if (closeOnCellValue(ocxCalendar, fgrWork, inGrid && sameDay(fgrWork->TextMatrix(row, calendarCol_), DateClicked)))
      return;
    ocxCalendar->setVisible(false);
    // The opening tested the day the cell held; this tests the day chosen, so a date can be moved
    // neither out of a closed period nor into one.
    if (!TestPeriod(DateClicked, -1)) return;
    if (row < 1 || row >= fgrWork->Rows()) return;
    pageAt(currentTab()).dateClicked(row, calendarCol_, DateClicked);
    fgrWork->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("ocxCalendar_DateClick")));
  }
}

void frmAppCard::ViewMemo(int col, const QString& text, const QString& hint) {
  EditCell.Col = static_cast<std::int16_t>(col);
  noteEditorOpening(currentTab());
  vb::TextBox* box = txtWork[1];
  box->setText(text);
  SetCommentSize(box);
  SetComment(hint);
  // An opened memo counts as an edit from the start, since setting the text of a hidden box does
  // not mark the page.
  setDirty(currentTab());
}

bool frmAppCard::commitComment() {
  // Row and column are read before the pattern's commit, because they are needed again after it.
  // The column comes from the box's Tag, not from EditCell.Col.
  const int row = EditCell.Row;
  const int col = vb::Variant(txtWork[1]->Tag()).toInt();
  // The text the cell holds already changes nothing: no mark, no journal line.
  const bool inGrid = row >= 1 && row < fgrWork->Rows() && col >= 0 && col < fgrWork->Cols();
  if (closeOnCellValue(txtWork[1], fgrWork, inGrid && sameText(txtWork[1]->Text(), fgrWork->TextMatrix(row, col))))
    return true;
  GridEditorForm::commitComment();
  // The page is told only after the pattern has committed the text, and only if the row is still
  // in the grid.
  if (row >= 1 && row < fgrWork->Rows()) textWritten(currentTab(), row, col);
  return true;
}

void frmAppCard::captionsOnly(const std::vector<GridColSpec>& cols) {
  // Cutting the grid to one row drops the data of the page before. That row then becomes the fixed
  // caption row, and the columns are made before their captions are written.
  fgrWork->setRows(1);
  fgrWork->setCols(static_cast<int>(cols.size()));
  fgrWork->setFixedRows(1);
  for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
    const GridColSpec& col = cols[static_cast<std::size_t>(c)];
    fgrWork->setTextMatrix(0, c, col.Caption);
    fgrWork->setColWidth(c, col.Width);
    fgrWork->setColAlignment(c, col.Alignment);
  }
}

int frmAppCard::appendRow() {
  AddEmptyString(fgrWork);
  // The new row is taken to be the current one after the call above. As captions are row 0, its
  // index is also its number: after four rows it shows 5.
  const int row = fgrWork->Row();
  fgrWork->setTextMatrix(row, 1, QString::number(row));
  EditCell.Row = static_cast<std::int16_t>(row);
  return row;
}

// ---------------------------------------------------------------------------------------
// Buttons and deleting.

void frmAppCard::cmbDoc_Click(int Index) {
  // Ok is hidden on a read-only card; this also stops a click that reaches the handler in another
  // way.
  if (Index == kOk && readOnly_) return;
  GridEditorForm::cmbDoc_Click(Index);
}

void frmAppCard::commandClick(int index) {
  // The talon and the journal are the documents of the card; the issue from stock is
  // the parts page's.
  if (index == kTalon || index == kJournal) pageAt(kWeb).command(index);
  // These two go to the page that owns the button, whichever page is shown; other indexes do
  // nothing here.
  if (index == kIssue) pageAt(kGoods).command(index);
}

void frmAppCard::mnuDelete_Click() {
  // The second grid was clicked last, so its row is deleted by the shown page; otherwise the main
  // grid's current row goes.
  if (editTarget_ == kTargetWH) {
    pageAt(currentTab()).deleteSecondRow();
    return;
  }
  DeleteRecord();
}

void frmAppCard::DeleteRecord() {
  try {
    if (readOnly_) return;
    InitAdds();
    const int row = fgrWork->Row();
    // With the caption row current or an empty grid there is nothing to delete.
    if (row < 1 || row >= fgrWork->Rows()) return;
    deleteRow(currentTab(), row);
    // The delete button depends on the rows left, so it must go when the last one is deleted.
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("DeleteRecord")));
  }
}
