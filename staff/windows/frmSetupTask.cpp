/*
 * Edits three small dictionaries in one grid shared by the tabs. The hooks of GridEditorForm do
 * the work: loadTab fills the grid, insertRow stores a new name, saveTab stores the edited ones.
 * namesRead_ ties them together: it keeps the rows as they were read, goes along with renames and
 * colour changes so that the core can compare, and has to be brought up to date after each
 * successful write. Results of the core pass through setupShown, which tells whether to go on.
 */
#include "staff/windows/frmSetupTask.h"

#include <cmath>
#include <cstdlib>

#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/mdApi.h"
#include "staff/TaskDictionaries.h"

namespace {

int setupTwips(double v) { return static_cast<int>(std::lround(v)); }

// Messages are shown whether or not the work was done, so a success can carry some too; only the
// returned flag tells the caller to continue.
bool setupShown(const Outcome& outcome) {
  for (const Refusal& m : outcome.messages) m.show();
  return outcome.done;
}

}  // namespace

frmSetupTask::frmSetupTask() : GridEditorForm(QString::fromLatin1(FormName), {3, ListControl::MyComboBox, false}) {
  setCaption(QStringLiteral("Установки"));
  tbDoc->setTabCaption(staff::kTaskTypes, QStringLiteral("Тип"));
  tbDoc->setTabCaption(staff::kTaskPriorities, QStringLiteral("Приоритет"));
  tbDoc->setTabCaption(staff::kTaskStatuses, QStringLiteral("Статус"));
  tbDoc->Move(0, 0, 8920, 4800);
  fgrWork->Move(100, 420, 8820, 4300);
  // The grid lies over the tab control, so it has to be brought to the front.
  fgrWork->ZOrder(0);
  // Routed to this class's handler, which picks out the colour cell before passing the rest to the
  // base one.
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
  fgrWork->KeyDown = [this](int& key, int) {
    if (key == vb::vbKeyDelete) mnuDelete_Click();
  };
  for (int i : {kOk, kExit, kDelete}) cmbDoc[i]->setWidth(1100);
  chNew->setWidth(1100);
  setWidth(9120);
  setHeight(6060);
}

// ---------------------------------------------------------------------------------------
// Layout.

void frmSetupTask::columnWidths(int tab) {
  const double w = fgrWork->Width();
  const bool colours = tab == staff::kTaskStatuses;
  const int number = setupTwips(w / 22);
  const int colour = colours ? setupTwips(w / 12) : 0;
  // The name takes what the others leave, so the widths add up to the grid's. At 8820 the number
  // gets 401 and the colour 735, leaving 7684 on the status tab and 8419 on the others.
  const int widths[] = {0, number, setupTwips(w) - number - colour, colour};
  for (int c = 0; c < 4 && c < fgrWork->Cols(); ++c) fgrWork->setColWidth(c, widths[c]);
}

void frmSetupTask::layoutControls() {
  const int w = Width(), h = Height();
  const int boxHeight = chNew->Height();
  tbDoc->setWidth(std::abs(w - 200));
  tbDoc->setHeight(std::abs(h - 4 * boxHeight));
  fgrWork->setWidth(std::abs(w - 300));
  fgrWork->setTop(tbDoc->Top() + boxHeight);
  // The grid starts one box height below the tab's top and is 1.1 box heights shorter, so it ends
  // just inside the tab's lower edge.
  fgrWork->setHeight(std::abs(h - setupTwips(5.1 * boxHeight)));
  vb::Control* ok = cmbDoc[kOk];
  ok->Move(w - ok->Width() - 300, std::abs(setupTwips(h - 2.3 * ok->Height())));
  vb::Control* before = ok;
  // Placed from right to left, each one from its neighbour's left edge and width. With the equal
  // widths of 1100 and a window of 9120 the lefts are 7720 for "Ok", then 6570, 5420 and 4270.
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kExit], cmbDoc[kDelete], chNew}) {
    b->Move(std::abs(before->Left() - before->Width() - 50), std::abs(setupTwips(h - 2.3 * b->Height())));
    before = b;
  }
}

// Row 0 is the heading, so more than one row means there is something to delete.
void frmSetupTask::SetControls() { cmbDoc[kDelete]->setVisible(fgrWork->Rows() > 1); }

// ---------------------------------------------------------------------------------------
// Loading and storing.

void frmSetupTask::loadTab(int tab) {
  try {
    const QString table = staff::TaskDictionaryTable(tab);
    const bool colours = tab == staff::kTaskStatuses;
    const double w = fgrWork->Width();
    GridCols = {{0, QStringLiteral("ID"), 1}, {setupTwips(w / 22), QStringLiteral("#"), 4}, {setupTwips(w), QStringLiteral("Название"), 1}};
    if (colours) GridCols.push_back({setupTwips(w / 12), QStringLiteral("Цвет"), 4});
    const QString sql = QStringLiteral("SELECT %1.Id, %1.Name%2 From %1 ORDER BY Name ")
                            .arg(table, colours ? QStringLiteral(", %1.Color").arg(table) : QString());
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
    // Made anew before the fill, which is handed its reading(). The 1 and 2 are places in the
    // SELECT, not in the grid, where "#" moves the name to column 2 and the colour to 3.
    namesRead_ = colours ? RowsAsRead(table, {{QStringLiteral("Name"), 1}, {QStringLiteral("Color"), 2}})
                         : RowsAsRead(table, {{QStringLiteral("Name"), 1}});
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, namesRead_.reading());
    if (colours)
      for (int r = 1; r < fgrWork->Rows(); ++r) {
        // The fill leaves the colour as a number in the cell. It is turned into the cell's
        // background, 0 meaning no colour, and the text is then cleared.
        const std::int32_t colour = longOf(fgrWork->TextMatrix(r, kColor));
        if (colour != 0) fgrWork->setCellBackColorAt(r, kColor, static_cast<std::uint32_t>(colour));
        fgrWork->setTextMatrix(r, kColor, QString());
      }
    // GridCols gave the name the whole width; this narrows it to what is left beside the other
    // columns.
    columnWidths(tab);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToForm"));
  }
}

void frmSetupTask::saveTab(int tab) {
  std::vector<staff::DictionaryName> rows;
  for (int r : editedRows(tab)) rows.push_back({rowId(tab, r), fgrWork->TextMatrix(r, kName), namesRead_.of(rowId(tab, r))});
  if (rows.empty()) return;
  // saveTab returns nothing, so a refusal has to leave as an exception for the caller to learn
  // that the edits are not stored.
  if (!setupShown(staff::RenameTaskDictionaryRows(tab, rows))) throw SavingRefused{};
  // Without this the next rename of the row would be compared with the name from before this one
  // and taken for a change made elsewhere.
  for (const staff::DictionaryName& r : rows) namesRead_.reread(r.id);
}

// ---------------------------------------------------------------------------------------
// Editing.

GridEditorForm::CellEditor frmSetupTask::editorFor(int, int col) const {
  return col == kName ? CellEditor::text() : CellEditor::none();
}

std::optional<GridEditorForm::CellRefusal> frmSetupTask::checkText(int tab, int row, int col, QString& text) {
  if (col != kName) return std::nullopt;
  return repeatedName(row, col, text, staff::RepeatedTaskDictionaryName(tab));
}

void frmSetupTask::insertRow(int tab, int row) {
  // The row is stored as soon as it has a name. A refusal blanks the name again, and the row stays
  // without an id.
  const Result<std::int32_t> added = staff::AddTaskDictionaryRow(tab, fgrWork->TextMatrix(row, kName));
  if (!setupShown(added)) {
    fgrWork->setTextMatrix(row, kName, QString());
    return;
  }
  fgrWork->setTextMatrix(row, kId, QString::number(added.value));
  namesRead_.reread(added.value);
  SetControls();
}

void frmSetupTask::fgrWork_DblClick() {
  try {
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    if (EditCell.Col == kColor && currentTab() == staff::kTaskStatuses) {
      chooseColor(row);
      return;
    }
    GridEditorForm::fgrWork_DblClick();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

void frmSetupTask::chooseColor(int row) {
  const std::int32_t id = rowId(currentTab(), row);
  // A row without an id is not stored yet, so there is no status to give the colour to.
  if (id == 0) return;
  const std::int32_t colour = ColorSelect(this);
  // Cancelled, or pure black: no colour, nothing changes.
  if (colour <= 0) return;
  try {
    if (!setupShown(staff::SetTaskStatusColor(id, colour, namesRead_.of(id)))) return;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("chooseColor")));
    // A status changed on another workstation meanwhile: the list shows them as stored.
    reloadIfStale(currentTab(), e);
    // The list may have been read again, so row may now be another status and must not be painted.
    return;
  }
  // Written at once, the colour is this window's as read.
  namesRead_.written(id, QStringLiteral("Color"), colour);
  fgrWork->setCellBackColorAt(row, kColor, static_cast<std::uint32_t>(colour));
}

void frmSetupTask::mnuDelete_Click() {
  try {
    InitAdds();
    const int tab = currentTab();
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    const std::int32_t id = rowId(tab, row);
    if (id == 0) return;
    // Asked before the confirmation, so the worker is not made to confirm a deletion that would be
    // refused.
    if (auto kept = staff::TaskDictionaryRowKept(tab, id)) {
      kept->show();
      return;
    }
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление записи?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                   vb::appTitle()) != vb::vbYes)
      return;
    // The reload below replaces the grid's contents, so pending edits are stored first; if that
    // fails, nothing is deleted.
    if (!saveIfDirty(tab)) return;
    if (!setupShown(staff::DeleteTaskDictionaryRow(tab, id))) return;
    reloadTab(tab);
    reselect(row, kName);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}
