/*
 * Keeps workers and their grades in one grid that two tabs take turns to fill. loadTab reads a tab
 * into the grid and remembers each row's values as read, by id. Edits then wait in the cells,
 * except typed passwords, which wait hashed in newPasswords_ by grid row. saveTab sends the edited
 * rows together with their remembered values to the staff operations, and on success makes the
 * saved values the remembered ones. insertRow stores a new row at once. UserStatus decides which
 * columns, buttons, lists and tabs the user gets, so it is refreshed before the workers are laid
 * out.
 */
#include "staff/windows/frmWorkers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Dialogs.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/PasswordHash.h"
#include "foundation/Registry.h"
#include "foundation/RowAsRead.h"
#include "foundation/StatusLine.h"
#include "foundation/clsUser.h"

// The length is fixed and tells nothing of the password's own. Because a new password shows the
// same mask as the old one, the cell cannot tell them apart; newPasswords_ does.
const QString frmWorkers::kPasswordMask = QStringLiteral("********");

namespace {

// Halves go to the even neighbour: 1387.5 gives 1388, 346.5 gives 346.
int workerTwips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }
int workerAbsTwips(double v) { return std::abs(workerTwips(v)); }

// Messages are shown whether or not the operation was done, so a success may carry a notice too.
// Callers go on only when this returns true.
bool workerShown(const Outcome& outcome) {
  for (const Refusal& m : outcome.messages) m.show();
  return outcome.done;
}

// A rate as its cell holds it; no number at all when it reads as none.
double rateOf(const QString& cell) {
  // NaN keeps an unreadable cell apart from a rate of 0. It compares unequal to everything, itself
  // included, so a plain == will not find it.
  double value = 0;
  return vb::parseNumber(cell, value) ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

frmWorkers::frmWorkers() : GridEditorForm(QString::fromLatin1(FormName), {2, ListControl::OcxComboBox, false}) {
  tbDoc->setTabCaption(kWorkers, QStringLiteral("Работники"));
  tbDoc->setTabCaption(kGrades, QStringLiteral("Тарифные разряды"));
  tbDoc->Move(0, 0, 9160, 5300);
  fgrWork->Move(100, 420, 9060, 22 * 240 + 10);
  fgrWork->ZOrder(0);
  // The double click goes to this class's handler, which checks the administrator's status and
  // hides password typing before it hands over to the base class's.
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
  // The key works even where the delete button and the popup are not offered, so mnuDelete_Click
  // checks for the administrator itself.
  fgrWork->KeyDown = [this](int& key, int) {
    if (key == vb::vbKeyDelete) mnuDelete_Click();
  };
  cmbDoc.add(kReport, new vb::CommandButton(client(), QStringLiteral("cmbDoc"), QStringLiteral("Отчет")));
  cmbDoc[kReport]->Click = [this] { cmbDoc_Click(kReport); };
  for (int i : {kReport, kOk, kExit, kDelete}) cmbDoc[i]->setWidth(1100);
  chNew->setWidth(1100);

  // Column 2 is the name on both tabs (kWName and kGName), so one handler serves both. The column
  // must be set first, as the double click handler edits whatever EditCell.Col points to.
  mnuEdit->Click = [this] {
    EditCell.Col = kWName;
    fgrWork_DblClick();
  };
  mnuRecalc = mnuRightClick->add(QStringLiteral("mnuRecalc"), QStringLiteral("Пересчитать количество работ"));
  mnuRecalcTotal = mnuRightClick->add(QStringLiteral("mnuRecalcTotal"), QStringLiteral("Пересчитать количество работ у всех"));
  mnuDeleteTarif = mnuRightClick->add(QStringLiteral("mnuDeleteTarif"), QStringLiteral("Удалить разряд"));
  mnuRecalc->Click = [this] { mnuRecalc_Click(); };
  mnuRecalcTotal->Click = [this] { mnuRecalcTotal_Click(); };
  mnuDeleteTarif->Click = [this] { mnuDeleteTarif_Click(); };

  setCaption(QStringLiteral("Работники"));
  // Wider than the least size: the eight columns of the workers show their captions,
  // dates and warehouses whole.
  setWidth(11400);
  setHeight(6720);
}

// 1 is the same status id that the grid holds in kWStatusId. UserStatus is read afresh at every
// call, so the answer can change after loadTab refreshes it.
bool frmWorkers::administrator() { return UserStatus == 1; }

// ---------------------------------------------------------------------------------------
// Layout.

std::vector<GridColSpec> frmWorkers::layoutOf(int tab) const {
  // Widths are shares of a quarter of the grid. For the workers they add up to 3.875 quarters for
  // either user: the name takes 7/8 beside the password and grade columns, or 15/8 when those two
  // are 0 wide. With a grid of 11100, a is 2775, the "#" column 347 and the administrator's name
  // column 2428. The grades' columns add up to all 4 quarters. The order here must match WorkerCol
  // and GradeCol.
  const double a = workerTwips(fgrWork->Width() / 4.0);
  const bool admin = administrator();
  if (tab == kGrades)
    return {{0, QStringLiteral("ID"), 1},
            {workerTwips(a / 8), QStringLiteral("#"), 4},
            {workerTwips(a), QStringLiteral("Название разряда"), 1},
            {workerTwips(2 * a / 3), QStringLiteral("Часовая ставка"), 7},
            {workerTwips(2 * a - a / 8 - a / 3), QStringLiteral("Примечание"), 1},
            {workerTwips(2 * a / 3), QStringLiteral("Работники"), 4}};
  return {{0, QStringLiteral("ID"), 1},
          {workerTwips(a / 8), QStringLiteral("#"), 4},
          {workerTwips(admin ? 7 * a / 8 : 15 * a / 8), QStringLiteral("Инициалы"), 1},
          {0, QStringLiteral("СтатусID"), 1},
          {workerTwips(3 * a / 8), QStringLiteral("Статус"), 1},
          {admin ? workerTwips(a / 2) : 0, QStringLiteral("Пароль"), 1},
          {workerTwips(a / 2), QStringLiteral("Дата ввода"), 4},
          {workerTwips(a / 2), QStringLiteral("Работ"), 7},
          {0, QStringLiteral("СкладId"), 1},
          {workerTwips(a / 2), QStringLiteral("Склад"), 1},
          {0, QStringLiteral("КлассId"), 1},
          {admin ? workerTwips(a / 2) : 0, QStringLiteral("Разряд"), 1}};
}

// The grid may hold fewer columns than the layout, hence the second bound. The date columns are
// fitted last, since the loop would set them back to their plain share.
void frmWorkers::columnWidths(int tab) {
  const std::vector<GridColSpec> cols = layoutOf(tab);
  for (int c = 0; c < static_cast<int>(cols.size()) && c < fgrWork->Cols(); ++c)
    fgrWork->setColWidth(c, cols[static_cast<std::size_t>(c)].Width);
  // An entry date carries its time: it is shown whole.
  FlexFitDateColumns(fgrWork);
}

// Sizes follow the window less fixed margins; abs keeps a size from going negative when the window
// is smaller than its margins.
void frmWorkers::layoutControls() {
  const int w = Width(), h = Height();
  const int boxHeight = chNew->Height();
  tbDoc->setWidth(std::abs(w - 200));
  tbDoc->setHeight(std::abs(h - 4 * boxHeight));
  fgrWork->setWidth(std::abs(w - 300));
  fgrWork->setHeight(std::abs(h - 5 * boxHeight));
  // From the right: "Ok", "Выход", "Удалить", "Добавить", "Отчет".
  vb::Control* ok = cmbDoc[kOk];
  // Each further button stands 50 to the left of the one placed before it. In a window 11400 wide
  // with buttons of 1100, "Ok" starts at 10000, the next at 8850, then 7700, 6550 and 5400.
  ok->Move(w - ok->Width() - 300, workerAbsTwips(h - 2.3 * ok->Height()));
  vb::Control* before = ok;
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kExit], cmbDoc[kDelete], chNew, cmbDoc[kReport]}) {
    b->Move(std::abs(before->Left() - before->Width() - 50), workerAbsTwips(h - 2.3 * b->Height()));
    before = b;
  }
}

void frmWorkers::SetControls() {
  // Adding, deleting and the grades are the administrator's; the status he had when the
  // workers were loaded counts.
  const bool admin = administrator();
  chNew->setVisible(admin);
  cmbDoc[kDelete]->setVisible(admin);
  tbDoc->setTabVisible(kGrades, admin);
  // The widths depend on the status too: the password and grade columns close to 0 for anyone but
  // the administrator.
  columnWidths(currentTab());
}

// ---------------------------------------------------------------------------------------
// Loading.

void frmWorkers::loadTab(int tab) {
  // The status is refreshed before layoutOf asks for it, otherwise the columns would follow the
  // old one. Typed passwords are dropped because their keys are grid rows, which may hold other
  // workers after a reload.
  if (tab == kWorkers) {
    // A status changed by saving takes effect here.
    SetUserStatus();
    newPasswords_.clear();
    loadedWorkers_.clear();
    // A failed read is reported and not passed on. The map then has no entry for rows that were
    // not reached, and saveTab passes over rows without one.
    try {
      GridCols = layoutOf(tab);
      dao::Recordset rs = MainDb.OpenRecordset(staff::WorkersListSql(), dao::dbOpenSnapshot);
      RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0,
                        [this](int row, dao::Recordset& r) {
                          // Apart from the id, a field's number is one less than its grid column,
                          // as the grid adds "#" at column 1: the name is field 1 and column 2,
                          // the warehouse id field 7 and column 8. A change to the query's field
                          // order must be followed here and in WorkerCol.
                          staff::WorkerRow::Loaded l;
                          l.name = textOf(r(1).Value());
                          l.status = longOf(r(2).Value());
                          l.password = textOf(r(4).Value());
                          l.wh = longOf(r(7).Value());
                          l.grade = longOf(r(9).Value());
                          loadedWorkers_[longOf(r(0).Value())] = l;
                          // The password itself never shows: whether there is one does.
                          fgrWork->setTextMatrix(row, kWPassword, l.password.isEmpty() ? QString() : kPasswordMask);
                        });
      MarkMaxRow(fgrWork, kWWorks);
      FlexFitDateColumns(fgrWork);
    } catch (const vb::Error& e) {
      vb::showError(e, Name() + QStringLiteral(" LoadToFormWorkers"));
    }
    return;
  }
  loadedGrades_.clear();
  try {
    GridCols = layoutOf(tab);
    dao::Recordset rs = MainDb.OpenRecordset(staff::GradesListSql(), dao::dbOpenSnapshot);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0,
                      [this](int, dao::Recordset& r) {
                        // The same shift holds here: name, rate and remark are fields 1 to 3 and
                        // columns 2 to 4. The count of workers is not remembered, as it is not
                        // edited.
                        loadedGrades_[longOf(r(0).Value())] = {textOf(r(1).Value()), numberOf(r(2).Value()),
                                                               textOf(r(3).Value())};
                      });
    MarkMaxRow(fgrWork, kGWorkers);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormWorkersClass"));
  }
}

// ---------------------------------------------------------------------------------------
// Editing.

GridEditorForm::CellEditor frmWorkers::editorFor(int tab, int col) const {
  if (tab == kGrades) return col == kGName || col == kGWage || col == kGRemark ? CellEditor::text() : CellEditor::none();
  switch (col) {
    case kWName: return CellEditor::text();
    // A choice names its list, which listSource turns into a query, and the hidden column for the
    // chosen id. That column stands just left of the shown text, which listChosen counts on.
    case kWStatus: return CellEditor::choice(QStringLiteral("Status"), kWStatusId);
    case kWPassword: return administrator() ? CellEditor::text() : CellEditor::none();
    case kWWH: return CellEditor::choice(QStringLiteral("WH"), kWWHId);
    case kWGrade: return administrator() ? CellEditor::choice(QStringLiteral("Tarif"), kWGradeId) : CellEditor::none();
    default: return CellEditor::none();
  }
}

GridEditorForm::ListSource frmWorkers::listSource(const QString& listName) const {
  // Without the administrator's status the list leaves out status 1, so such a user cannot raise
  // anyone to administrator. The last branch serves "Tarif", the remaining list name that
  // editorFor gives.
  ListSource list;
  if (listName == QLatin1String("Status"))
    list.source = administrator() ? QStringLiteral("SELECT WorkerStatus.Id, WorkerStatus.Status From WorkerStatus ") +
                                        QStringLiteral(" ORDER BY WorkerStatus.Status ")
                                  : QStringLiteral("SELECT WorkerStatus.Id, WorkerStatus.Status From WorkerStatus ") +
                                        QStringLiteral("WHERE WorkerStatus.Id <> ") + QStringLiteral("1") +
                                        QStringLiteral(" ORDER BY WorkerStatus.Status ");
  else if (listName == QLatin1String("WH"))
    list.source = QStringLiteral("SELECT WH.Id, WH.Name From WH ORDER BY WH.Name ");
  else
    list.source = QStringLiteral("SELECT WorkerClass.Id, WorkerClass.Class From WorkerClass ORDER BY WorkerClass.Class ");
  return list;
}

// It reads the grid and not the database, so unsaved changes count. With administrators in rows 3
// and 5, row 3 may be given another status; after that row 5 is the last one and is refused. Row 0
// is the header.
bool frmWorkers::otherAdministrator(int row) const {
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (r != row && fgrWork->TextMatrix(r, kWStatusId) == QLatin1String("1")) return true;
  return false;
}

void frmWorkers::hidePasswordTyping(bool hidden) { txtWork[0]->setPasswordChar(hidden ? QStringLiteral("*") : QString()); }

void frmWorkers::fgrWork_DblClick() {
  try {
    const int tab = currentTab();
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    if (tab == kWorkers && EditCell.Col == kWStatus && fgrWork->TextMatrix(row, kWStatusId) == QLatin1String("1")) {
      if (!otherAdministrator(row)) {
        vb::MsgBox(staff::LastAdministrator(), vb::vbInformation, QStringLiteral("Изменение статуса запрещено!"));
        return;
      }
      // Only an administrator changes an administrator's status.
      if (!administrator()) return;
    }
    const bool password = tab == kWorkers && EditCell.Col == kWPassword;
    // Set before the base class opens the editor, and for every cell: a false here also clears the
    // hiding left by an earlier password cell.
    hidePasswordTyping(password);
    GridEditorForm::fgrWork_DblClick();
    // A new password is typed from nothing; the old one is not there to be shown.
    if (password && txtWork[0]->Visible()) txtWork[0]->setText(QString());
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

// No value returned means the text is accepted. A password passes unchecked, even an empty one,
// which textWritten takes as a wish to remove it.
std::optional<GridEditorForm::CellRefusal> frmWorkers::checkText(int tab, int row, int col, QString& text) {
  if (tab == kWorkers) {
    if (col != kWName) return std::nullopt;
    if (text.trimmed().isEmpty()) return CellRefusal{QStringLiteral("Укажите инициалы работника!"), QString()};
    return repeatedName(row, col, text, staff::RepeatedWorkerName());
  }
  if (col == kGName) {
    if (auto repeated = repeatedName(row, col, text, staff::RepeatedGradeName())) return repeated;
    if (text.trimmed().isEmpty()) return CellRefusal{staff::EmptyGradeName(), text};
    return std::nullopt;
  }
  if (col == kGWage) {
    // The text is copied before notNumber receives it, so that a refusal of the rate itself
    // carries what was typed.
    const QString typed = text;
    if (notNumber(text, QString())) return CellRefusal{QStringLiteral("Тарифная ставка должна иметь числовое значение!"), QString()};
    if (const QString refused = staff::RateRefusal(rateOf(text)); !refused.isEmpty()) return CellRefusal{refused, typed};
  }
  return std::nullopt;
}

void frmWorkers::listChosen(int, int row, int col, std::int32_t code, const QString& text) {
  // The id goes into the hidden column on the left, the text into the visible one: a status chosen
  // in column 4 puts its id into column 3. Saving reads the ids, not the texts.
  fgrWork->setTextMatrix(row, col - 1, QString::number(code));
  fgrWork->setTextMatrix(row, col, text);
}

void frmWorkers::textWritten(int tab, int row, int col) {
  if (tab != kWorkers) return;
  if (col == kWPassword) {
    // Only its stored form is kept, from the moment it was typed.
    const QString typed = fgrWork->TextMatrix(row, kWPassword);
    // An entry with "" means the password is to be taken away, while no entry means it was not
    // touched. saveTab relies on this difference.
    newPasswords_[row] = typed.isEmpty() ? QString() : HashPassword(typed);
    fgrWork->setTextMatrix(row, kWPassword, typed.isEmpty() ? QString() : kPasswordMask);
    hidePasswordTyping(false);
  } else if (col == kWStatus && chNew->Value() == vb::vbChecked && rowId(kWorkers, row) == 0) {
    // A new worker's password comes next.
    hidePasswordTyping(true);
  }
}

void frmWorkers::mnuDeleteTarif_Click() {
  const int row = fgrWork->Row();
  if (currentTab() != kWorkers || row < 1 || row >= fgrWork->Rows()) return;
  // A grade id of 0 stands for no grade, as for a worker just added. The cells are written past
  // the editor, so the row has to be marked as edited and the tab as dirty by hand, or saveTab
  // would not pick the change up.
  fgrWork->setTextMatrix(row, kWGradeId, QStringLiteral("0"));
  fgrWork->setTextMatrix(row, kWGrade, QString());
  markEdited(kWorkers, row);
  setDirty(kWorkers);
}

// ---------------------------------------------------------------------------------------
// Adding.

bool frmWorkers::mayStartNewRow(int tab) {
  // A new row begins with a name, which must be readable as it is typed.
  hidePasswordTyping(false);
  if (tab == kWorkers) warehouses_ = staff::AnyWarehouse();
  return true;
}

std::vector<int> frmWorkers::newRowCells(int tab) const {
  if (tab == kGrades) return {kGName, kGWage};
  // The grade is set afterwards, by a double click. A centre that keeps no warehouse
  // yet (a fresh database) has none to offer: the worker is stored after his password.
  if (!warehouses_) return {kWName, kWStatus, kWPassword};
  return {kWName, kWStatus, kWPassword, kWWH};
}

std::vector<int> frmWorkers::requiredNewRowCells(int tab) const {
  // A worker may be stored without a password (he is not offered at login) and without
  // a warehouse, as the administrator is.
  if (tab == kWorkers) return {kWName, kWStatus};
  // For a grade both the name and the rate are required, the same cells that are asked for.
  return newRowCells(tab);
}

void frmWorkers::insertRow(int tab, int row) {
  auto cell = [this, row](int c) { return fgrWork->TextMatrix(row, c); };
  if (tab == kWorkers) {
    // If no password was typed, newPasswords_[row] creates an empty entry, which stores the worker
    // without one. The entry is erased only after success, so when the name is refused and typed
    // again the password is still there.
    staff::NewWorker w{cell(kWName), longOf(cell(kWStatusId)), newPasswords_[row], longOf(cell(kWWHId))};
    Result<staff::AddedWorker> added;
    try {
      added = staff::AddWorker(w);
    } catch (const vb::Error& e) {
      vb::showError(e, Name() + QStringLiteral(" AddNew"));
      return;
    }
    if (!workerShown(added)) {
      // Another workstation has stored the name meanwhile: the name is typed again.
      fgrWork->setTextMatrix(row, kWName, QString());
      EditCell.Col = kWName;
      hidePasswordTyping(false);
      ViewText(kWName, 0);
      return;
    }
    // The date and id come from the stored worker. With an id in its cell the row counts as an
    // existing one, and the entry in loadedWorkers_ lets saveTab accept later edits of it without
    // a reload. The 0 is the grade, which is not asked for on adding.
    fgrWork->setTextMatrix(row, kWInit, vb::Variant(added.value.entered).toString());
    fgrWork->setTextMatrix(row, kWWorks, QStringLiteral("0"));
    fgrWork->setTextMatrix(row, kWId, QString::number(added.value.id));
    loadedWorkers_[added.value.id] = {w.name, w.status, w.wh, 0, w.password};
    newPasswords_.erase(row);
    return;
  }
  const double wage = rateOf(cell(kGWage));
  Result<std::int32_t> added;
  try {
    added = staff::AddGrade(cell(kGName), wage);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" AddNew"));
    return;
  }
  // On refusal the name is emptied and its editor opened again, while the rate stays in its cell
  // for the next attempt.
  if (!workerShown(added)) {
    fgrWork->setTextMatrix(row, kGName, QString());
    EditCell.Col = kGName;
    ViewText(kGName, 0);
    return;
  }
  fgrWork->setTextMatrix(row, kGWorkers, QStringLiteral("0"));
  fgrWork->setTextMatrix(row, 0, QString::number(added.value));
  // The remark is not asked for on adding, so it is remembered as empty; one typed later is an
  // ordinary edit.
  loadedGrades_[added.value] = {cell(kGName), wage, QString()};
}

// ---------------------------------------------------------------------------------------
// Saving: the rows edited since the tab was loaded, in one operation.

void frmWorkers::saveTab(int tab) {
  auto cell = [this](int r, int c) { return fgrWork->TextMatrix(r, c); };
  if (tab == kWorkers) {
    std::vector<staff::WorkerRow> rows;
    std::vector<int> gridRows;
    for (int r : editedRows(kWorkers)) {
      const std::int32_t id = rowId(kWorkers, r);
      auto loaded = loadedWorkers_.find(id);
      // A row whose id was not read or added since the last load has nothing to be compared with
      // and is left out, such as a new row not stored yet.
      if (loaded == loadedWorkers_.end()) continue;
      staff::WorkerRow w;
      w.id = id;
      w.name = cell(r, kWName);
      w.status = longOf(cell(r, kWStatusId));
      w.wh = longOf(cell(r, kWWHId));
      w.grade = longOf(cell(r, kWGradeId));
      // newPassword stays unset unless one was typed, which keeps "unchanged" apart from
      // "removed".
      if (auto typed = newPasswords_.find(r); typed != newPasswords_.end()) w.newPassword = typed->second;
      w.loaded = loaded->second;
      rows.push_back(w);
      // gridRows runs parallel to rows, because skipped rows shift the positions: of edited rows
      // 2, 5 and 7 with 5 skipped, rows[1] belongs to grid row 7.
      gridRows.push_back(r);
    }
    Outcome outcome;
    try {
      outcome = staff::SaveWorkers(rows, administrator());
    } catch (const vb::Error& e) {
      // A worker another workstation changed or deleted meanwhile: the list is read
      // again, as every saving of a row as read does.
      if (RowChangedElsewhere(e)) throw;
      // Nothing of the tab is written; its edits stay in the grid.
      vb::showError(e, QStringLiteral("LoadFromFormWorkers"));
      throw SavingRefused{};
    }
    // A refusal ends like an error, by throwing before anything below runs, so the remembered
    // values and typed passwords stay as they were for another attempt.
    if (!workerShown(outcome)) throw SavingRefused{};
    const std::int32_t me = longOf(CurrentWorkerId());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const staff::WorkerRow& w = rows[i];
      // The saved values become the values as read; otherwise the next saving of the same row
      // would carry outdated ones. A typed password replaces the remembered one even when it is
      // "", and an untouched one is kept.
      loadedWorkers_[w.id] = {w.name, w.status, w.wh, w.grade, w.newPassword.value_or(w.loaded.password)};
      newPasswords_.erase(gridRows[i]);
      // The worker at this workstation works from his warehouse as stored.
      if (w.id == me && me != 0) UserWH = w.wh;
    }
    return;
  }
  std::vector<staff::GradeRow> rows;
  for (int r : editedRows(kGrades)) {
    const std::int32_t id = rowId(kGrades, r);
    auto loaded = loadedGrades_.find(id);
    if (loaded == loadedGrades_.end()) continue;
    // An unreadable rate goes on as NaN, not as 0. The remembered values go along as the last
    // member, as they do for a worker.
    rows.push_back({id, cell(r, kGName), rateOf(cell(r, kGWage)), cell(r, kGRemark), loaded->second});
  }
  Outcome outcome;
  try {
    outcome = staff::SaveGrades(rows);
  } catch (const vb::Error& e) {
    if (RowChangedElsewhere(e)) throw;
    vb::showError(e, QStringLiteral("LoadFromFormWorkersClass"));
    throw SavingRefused{};
  }
  if (!workerShown(outcome)) throw SavingRefused{};
  // Reached only after success, so that a second edit of a grade starts from what was just stored.
  for (const staff::GradeRow& g : rows) loadedGrades_[g.id] = {g.name, g.wage, g.remark};
}

// ---------------------------------------------------------------------------------------
// Deleting.

void frmWorkers::mnuDelete_Click() {
  try {
    InitAdds();
    const int tab = currentTab();
    const int row = fgrWork->Row();
    // Checked here since the Delete key leads here as well as the button and the menu.
    if (!administrator() || row < 1 || row >= fgrWork->Rows()) return;
    const std::int32_t id = rowId(tab, row);
    // A row without an id is not stored, so there is nothing to delete.
    if (id == 0) return;
    QString question;
    if (tab == kWorkers) {
      // What refers to the worker is told before the question.
      clsUser user;
      user.setInit(id);
      if (user.Init() == id && !user.TestDeleteUser()) return;
      question = QStringLiteral("Подтверждаете удаление работника ");
    } else {
      // A grade that workers have stays.
      const QString used = fgrWork->TextMatrix(row, kGWorkers);
      // A count of "3" stops the deletion without a message; "0", an empty cell or a text that is
      // no number lets it go on to the question.
      if (vb::Variant(used).isNumeric() && !used.trimmed().isEmpty() && longOf(used) != 0) return;
      question = QStringLiteral("Подтверждаете удаление тарифного разряда ");
    }
    question += QStringLiteral(" \"") + fgrWork->TextMatrix(row, 2) + QStringLiteral("\" ?");
    // The second button, "No", is the default, so pressing Enter by habit deletes nothing.
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    // Edits waiting on the tab are saved first, because the reload after the deletion would
    // discard them. If they cannot be saved, nothing is deleted.
    if (!saveIfDirty(tab)) return;
    if (!workerShown(tab == kWorkers ? staff::DeleteWorker(id) : staff::DeleteGrade(id))) return;
    // Only the header row is left before the tab is read again; then the selection returns to the
    // row number where the deleted one stood.
    fgrWork->setRows(1);
    reloadTab(tab);
    reselect(row, 2);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

// ---------------------------------------------------------------------------------------
// The popup and the recounts.

void frmWorkers::preparePopup(int tab, bool rowHasId) {
  const bool workersTab = tab == kWorkers;
  mnuAdd->setVisible(true);
  mnuEdit->setVisible(true);
  // A recount needs a stored worker, so both items hide on the grades tab and on a row without an
  // id.
  mnuRecalc->setVisible(workersTab && rowHasId);
  mnuRecalcTotal->setVisible(workersTab && rowHasId);
  mnuDeleteTarif->setVisible(workersTab);
  if (workersTab) {
    mnuDelete->setVisible(true);
    return;
  }
  const QString used = fgrWork->TextMatrix(fgrWork->Row(), kGWorkers);
  // A grade's count decides whether deletion is offered: "0" or an empty cell shows it, "4" hides
  // it. For workers it is offered regardless, as mnuDelete_Click does the checking.
  mnuDelete->setVisible(used == QLatin1String("0") || !vb::Variant(used).isNumeric() || used.trimmed().isEmpty());
}

void frmWorkers::recountRows(const std::vector<int>& rows) {
  std::vector<std::int32_t> ids;
  // The counts come back in the order of the ids, so position i serves both lists; the loop stops
  // at the shorter one. A refusal leaves the shown counts as they were.
  for (int r : rows) ids.push_back(rowId(kWorkers, r));
  const Result<std::vector<std::int32_t>> counted = staff::RecountWorkerWorks(ids);
  if (!workerShown(counted)) return;
  for (std::size_t i = 0; i < rows.size() && i < counted.value.size(); ++i) {
    fgrWork->setTextMatrix(rows[i], kWWorks, QString::number(counted.value[i]));
    // The meter moves by grid row number, in line with mnuRecalcTotal_Click, which starts it with
    // the grid's number of rows.
    StatUpdateMeter(rows[i]);
  }
}

void frmWorkers::mnuRecalc_Click() {
  try {
    const int row = fgrWork->Row();
    if (currentTab() == kWorkers && rowId(kWorkers, row) != 0) recountRows({row});
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuRecalc_Click")));
  }
}

void frmWorkers::mnuRecalcTotal_Click() {
  try {
    if (currentTab() != kWorkers) return;
    StatInitMeter(QStringLiteral("Перерасчет количества работ"), fgrWork->Rows());
    // Drawing is off while the counts are written. Both the normal end and the catch turn it on
    // again and clear the meter; an exit that skipped this would leave the grid frozen.
    fgrWork->setRedraw(false);
    std::vector<int> rows;
    for (int r = 1; r < fgrWork->Rows(); ++r)
      if (rowId(kWorkers, r) != 0) rows.push_back(r);
    recountRows(rows);
    fgrWork->setRedraw(true);
    StatClearMeter();
  } catch (const vb::Error& e) {
    fgrWork->setRedraw(true);
    StatClearMeter();
    vb::showError(e, errorTitle(QStringLiteral("mnuRecalcTotal_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// The printout: the workers' barcodes for the login and the barcode work mode.

void frmWorkers::commandClick(int index) {
  if (index != kReport) return;
  // Waiting edits of the workers are stored before the report is requested; if that does not
  // succeed, no report is requested and the window stays.
  if (!saveIfDirty(kWorkers)) return;
  // The window steps aside for the print container; without one it stays.
  RequestReport(ReportRequest(45).titled(QStringLiteral("Работники")), [this] { Hide(); });
}
