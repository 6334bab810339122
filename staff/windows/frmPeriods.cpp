/*
 * Edits the list of months, each open or closed and with its count of works, in a one-tab grid
 * editor. Loading fills the grid and loaded_, which keeps every stored month by id with the values
 * it was read with; saving combines the edited cells with these copies and moves them on only
 * after success. A choice in the list passes the check for a repeated month before the base form
 * takes it. Year and month can be changed only while the row counts no works, and closing a month
 * recounts it.
 */
#include "staff/windows/frmPeriods.h"

#include <cmath>
#include <cstdlib>

#include "Clock.h"
#include "Dialogs.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Globals.h"
#include "foundation/StatusLine.h"

namespace {

// These texts are also data: the full recount knows a closed row by kClosedText, so they must stay
// equal to the texts of the "State" list.
const QString kClosedText = QStringLiteral("Закрыт");
const QString kOpenText = QStringLiteral("Открыт");
// A closed month whose recount changed its works: dark red.
constexpr std::uint32_t kChangedClosedMonth = 0x0000CC;

// Halves go to the even neighbour: 966.5 gives 966 and 967.5 gives 968.
int periodTwips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }
int periodAbsTwips(double v) { return std::abs(periodTwips(v)); }

// Builds a list of code and text pairs in which both are the number itself: from 1 to 3 it is
// "1;1;2;2;3;3".
QString numbers(int from, int to) {
  QString list;
  for (int n = from; n <= to; ++n) list += (list.isEmpty() ? QString() : QStringLiteral(";")) + QString::number(n) + u';' + QString::number(n);
  return list;
}

// The messages are shown whether or not the work was done, so callers go by the returned flag and
// not by the presence of a message.
bool periodShown(const Outcome& outcome) {
  for (const Refusal& m : outcome.messages) m.show();
  return outcome.done;
}

}  // namespace

frmPeriods::frmPeriods() : GridEditorForm(QString::fromLatin1(FormName), {0, ListControl::OcxComboBox, false}) {
  fgrWork->Move(100, 100, 5800, 4875);
  // The list's search goes through this form's handler first, so that a repeated month is stopped
  // before the base form's own handling.
  cbmWork->Find = [this] { cbmWork_Find(); };
  for (int i : {kOk, kExit, kDelete}) cmbDoc[i]->setWidth(1100);
  chNew->setWidth(1100);
  mnuRecalc = mnuRightClick->add(QStringLiteral("mnuRecalc"), QStringLiteral("Пересчитать количество работ за период"));
  mnuRecalcTotal =
      mnuRightClick->add(QStringLiteral("mnuRecalcTotal"), QStringLiteral("Пересчитать количество работ за все периоды"));
  mnuRecalc->Click = [this] { mnuRecalc_Click(); };
  mnuRecalcTotal->Click = [this] { mnuRecalcTotal_Click(); };
  setCaption(QStringLiteral("Периоды  редактирования"));
  setWidth(6400);
  setHeight(6720);
}

// ---------------------------------------------------------------------------------------
// Layout.

void frmPeriods::columnWidths(int) {
  // The shares add up to about the grid's width: at 5800, w is 1933 and the columns get 644, 966,
  // 966, 1933 and 1289, 5798 together. The id and the state code have width 0 and stay hidden.
  // loadTab gives the same widths in GridCols, so the two are changed together.
  const double w = periodTwips(fgrWork->Width() / 3.0);
  const int widths[] = {0, periodTwips(w / 3), periodTwips(w / 2), periodTwips(w / 2), 0, periodTwips(w), periodTwips(w - w / 3)};
  for (int c = 0; c < 7 && c < fgrWork->Cols(); ++c) fgrWork->setColWidth(c, widths[c]);
}

void frmPeriods::layoutControls() {
  const int w = Width(), h = Height();
  fgrWork->setWidth(std::abs(w - 300));
  // From the right: "Ok", "Выход", "Удалить", then "Добавить".
  vb::Control* ok = cmbDoc[kOk];
  // Each button stands 50 to the left of the one before. In a window 6400 wide with buttons of
  // 1100 the left edges are 5000, 3850, 2700 and 1550.
  ok->Move(w - ok->Width() - 300, periodAbsTwips(h - 2.3 * ok->Height()));
  vb::Control* before = ok;
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kExit], cmbDoc[kDelete], chNew}) {
    b->Move(std::abs(before->Left() - before->Width() - 50), periodAbsTwips(h - 2.3 * b->Height()));
    before = b;
  }
}

void frmPeriods::Form_Resize() {
  try {
    // A minimized window is neither forced to the least size nor laid out by its present one.
    if (WindowState() == vb::vbMinimized) return;
    // The window is narrower than the other editors: its grid has few columns.
    if (Width() < 6075) setWidth(6075);
    if (Height() < 6720) setHeight(6720);
    layoutControls();
    columnWidths(0);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Resize")));
  }
}

// ---------------------------------------------------------------------------------------
// Loading.

void frmPeriods::loadTab(int) {
  try {
    const double w = periodTwips(fgrWork->Width() / 3.0);
    // The order here is the order of the query's first fields and of the column constants the
    // other methods use; moving a column means changing all of them.
    GridCols = {{0, QStringLiteral("Id"), 1},
                {periodTwips(w / 3), QStringLiteral("#"), 4},
                {periodTwips(w / 2), QStringLiteral("Год"), 4},
                {periodTwips(w / 2), QStringLiteral("Месяц"), 4},
                {0, QStringLiteral("Закрыт"), 1},
                {periodTwips(w), QStringLiteral("Состояние"), 1},
                {periodTwips(w - w / 3), QStringLiteral("Работ"), 4}};
    // Emptied before the fill, whose callback puts in one entry for each record; the loop further
    // down then takes the states from it.
    loaded_.clear();
    dao::Recordset rs = MainDb.OpenRecordset(staff::PeriodsListSql(), dao::dbOpenSnapshot);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0,
                      [this](int, dao::Recordset& r) {
                        staff::PeriodRow p;
                        p.id = longOf(r(0).Value());
                        p.year = p.loadedYear = static_cast<std::int16_t>(longOf(r(1).Value()));
                        // The loaded twin of each field stays as stored while the plain one takes
                        // the edit, so that saving can hand over both.
                        p.month = p.loadedMonth = static_cast<std::int16_t>(longOf(r(2).Value()));
                        p.closed = p.loadedClosed = longOf(r(3).Value()) != 0;
                        loaded_[p.id] = p;
                      });
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      const std::int32_t id = rowId(0, r);
      // The code column holds the state as -1 or 0, whatever the field's type shows.
      const bool closed = loaded_.count(id) && loaded_[id].closed;
      // A row whose id has no entry in loaded_ is shown as open.
      fgrWork->setTextMatrix(r, kClosed, closed ? QStringLiteral("-1") : QStringLiteral("0"));
      fgrWork->setTextMatrix(r, kState, closed ? kClosedText : kOpenText);
    }
    MarkMaxRow(fgrWork, kWorks);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormPeriods"));
  }
}

std::int32_t frmPeriods::works(int row) const { return longOf(fgrWork->TextMatrix(row, kWorks)); }

// Gives false and leaves the month untouched when either cell is blank or not a number. The range
// is not checked: month 13 would pass.
bool frmPeriods::monthOf(int row, staff::Month& month) const {
  const QString y = fgrWork->TextMatrix(row, kYear), m = fgrWork->TextMatrix(row, kMonth);
  if (y.trimmed().isEmpty() || m.trimmed().isEmpty() || !vb::Variant(y).isNumeric() || !vb::Variant(m).isNumeric())
    return false;
  month.year = static_cast<std::int16_t>(longOf(y));
  month.month = static_cast<std::int16_t>(longOf(m));
  return true;
}

// ---------------------------------------------------------------------------------------
// The lists.

GridEditorForm::CellEditor frmPeriods::editorFor(int, int col) const {
  // The editor is chosen for the grid's current row, so that row must be set before this is asked.
  // The state can be chosen whatever the count of works.
  const int row = fgrWork->Row();
  // A month in which works were done keeps its year and month.
  const bool redatable = row >= 1 && row < fgrWork->Rows() && works(row) <= 0;
  if (col == kYear && redatable) return CellEditor::choice(QStringLiteral("Year"));
  if (col == kMonth && redatable) return CellEditor::choice(QStringLiteral("Month"));
  if (col == kState) return CellEditor::choice(QStringLiteral("State"), kClosed);
  return CellEditor::none();
}

GridEditorForm::ListSource frmPeriods::listSource(const QString& listName) const {
  ListSource list;
  // The source below is the list itself, as code;text pairs, and not a query.
  list.database = false;
  // Today's year and month are offered only in a new row, one without an id while "Добавить" is
  // ticked; a stored row gets no such preset.
  const bool adding = chNew->Value() == vb::vbChecked && rowId(0, fgrWork->Row()) == 0;
  const QDate today = vb::Today().toQDate();
  if (listName == QLatin1String("Year")) {
    list.source = numbers(2000, 2050);
    if (adding) list.text = QString::number(today.year());
  } else if (listName == QLatin1String("Month")) {
    list.source = numbers(1, 12);
    if (adding) list.text = QString::number(today.month());
  } else {
    list.source = QStringLiteral("-1;Закрыт;0;Открыт");
  }
  return list;
}

void frmPeriods::cbmWork_Find() {
  try {
    const int row = fgrWork->Row();
    const int col = EditCell.Col;
    if (row >= 1 && (col == kYear || col == kMonth)) {
      // The cell under the list still holds the old value, so the edited half of the pair comes
      // from the list and the other half from the grid.
      const QString year = col == kYear ? cbmWork->Text() : fgrWork->TextMatrix(row, kYear);
      const QString month = col == kMonth ? cbmWork->Text() : fgrWork->TextMatrix(row, kMonth);
      // Another row of the list, or a month another workstation has made meanwhile.
      bool taken = FlexPairExists(fgrWork, kYear, kMonth, row, year + month);
      // The database is asked only when the grid shows no such month and both halves are filled
      // in.
      if (!taken && !year.isEmpty() && !month.isEmpty())
        taken = staff::PeriodExists(static_cast<std::int16_t>(longOf(month)), static_cast<std::int16_t>(longOf(year)),
                                      rowId(0, row));
      if (taken) {
        setDirty(0);
        cbmWork->control()->setVisible(false);
        vb::MsgBox(staff::RepeatedPeriod(), vb::vbExclamation, vb::appTitle());
        // Leaving before the base handler is called drops the repeated choice.
        return;
      }
    }
    GridEditorForm::cbmWork_Find();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmWork_FIND")));
  }
}

void frmPeriods::listChosen(int, int row, int col, std::int32_t code, const QString& text) {
  if (col == kState) {
    // The code and the text are two cells of one state and are written together: saving reads the
    // code, the full recount reads the text.
    fgrWork->setTextMatrix(row, kClosed, QString::number(code));
    fgrWork->setTextMatrix(row, kState, text);
    return;
  }
  fgrWork->setTextMatrix(row, col, text);
}

// Needs the new state code to be in kClosed already, as listChosen puts it there; with the old
// code a month just closed would not be recounted.
void frmPeriods::textWritten(int, int row, int col) {
  // A month given another year or month has no stored row under it yet, so it counts
  // no works until it is stored and recounted.
  if (col == kYear || col == kMonth) fgrWork->setTextMatrix(row, kWorks, QStringLiteral("0"));
  // A month closed has its works counted at once: the count it was closed with is the
  // one stored.
  if (col == kState && fgrWork->TextMatrix(row, kClosed) != QLatin1String("0")) recount(row);
}

// Sends a list of one month and takes the first count back. A row without a readable month, a
// refusal or an empty answer leaves the shown count as it was.
void frmPeriods::recount(int row) {
  staff::Month month;
  if (!monthOf(row, month)) return;
  const Result<std::vector<std::int32_t>> counted = staff::RecountPeriods({month});
  if (!periodShown(counted) || counted.value.empty()) return;
  fgrWork->setTextMatrix(row, kWorks, QString::number(counted.value.front()));
}

// ---------------------------------------------------------------------------------------
// Adding and saving.

void frmPeriods::insertRow(int, int row) {
  staff::Month month;
  if (!monthOf(row, month)) return;
  // Declared outside the try block because its messages and values are used after it.
  Result<staff::AddedPeriod> added;
  try {
    added = staff::AddPeriod(month.month, month.year);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" AddNewPeriod"));
    return;
  }
  // A month made meanwhile elsewhere: the row stays unstored for another year or month.
  if (!periodShown(added)) return;
  // A stored new month starts open, whatever state was chosen in the row before.
  fgrWork->setTextMatrix(row, kClosed, QStringLiteral("0"));
  fgrWork->setTextMatrix(row, kState, kOpenText);
  fgrWork->setTextMatrix(row, kWorks, QString::number(added.value.works));
  // With an id the row stops being new: it can be deleted, and the lists no longer offer today's
  // date for it.
  fgrWork->setTextMatrix(row, kId, QString::number(added.value.id));
  // Without this entry saveTab would pass the row over. The current and the loaded values are
  // equal, so the month starts out unchanged.
  loaded_[added.value.id] = {added.value.id, month.year, month.month, false, month.year, month.month, false};
}

// Gathers the edited rows, stores them in one call and only then renews the loaded copies. A
// failure or a refusal leaves by SavingRefused, so that the copies still tell what is stored and
// the next attempt compares with the right values.
void frmPeriods::saveTab(int) {
  std::vector<staff::PeriodRow> rows;
  for (int r : editedRows(0)) {
    const std::int32_t id = rowId(0, r);
    auto it = loaded_.find(id);
    // A row not stored yet has no entry here; insertRow stores it.
    if (it == loaded_.end()) continue;
    // Starting from the stored copy keeps its loaded values beside the edited ones.
    staff::PeriodRow p = it->second;
    staff::Month month;
    monthOf(r, month);
    p.year = month.year;
    p.month = month.month;
    // Any text other than "0" means closed, the same test textWritten makes.
    p.closed = fgrWork->TextMatrix(r, kClosed) != QLatin1String("0");
    rows.push_back(p);
  }
  Outcome outcome;
  try {
    outcome = staff::SavePeriods(rows);
  } catch (const vb::Error& e) {
    // Nothing of the list is written; its edits stay in the grid.
    vb::showError(e, QStringLiteral("LoadFromFormPeriods"));
    throw SavingRefused{};
  }
  if (!periodShown(outcome)) throw SavingRefused{};
  for (staff::PeriodRow p : rows) {
    p.loadedYear = p.year;
    p.loadedMonth = p.month;
    p.loadedClosed = p.closed;
    loaded_[p.id] = p;
  }
}

// ---------------------------------------------------------------------------------------
// Deleting, the popup, the recounts.

void frmPeriods::mnuDelete_Click() {
  try {
    InitAdds();
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    // The count shown in the grid decides here, before any question is asked.
    if (works(row) > 0) {
      vb::MsgBox(staff::PeriodWithWorks(), vb::vbExclamation, vb::appTitle());
      return;
    }
    // The new row not stored yet is not deleted: clearing "Добавить" drops it.
    const std::int32_t id = rowId(0, row);
    if (id == 0) return;
    const QString question = QStringLiteral("Подтверждаете удаление периода '") + fgrWork->TextMatrix(row, kMonth) + u'.' +
                             fgrWork->TextMatrix(row, kYear) + QStringLiteral("'?");
    // "No" is the default button, so a stray Enter deletes nothing.
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    // The tab is read again after the deletion, which would lose the edits of other rows; if they
    // cannot be saved, the month is not deleted either.
    if (!saveIfDirty(0)) return;
    if (!periodShown(staff::DeletePeriod(id))) return;
    fgrWork->setRows(1);
    reloadTab(0);
    reselect(row, kState);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

// A month with works can be neither deleted nor edited from the popup, while the recounts are
// offered for every row.
void frmPeriods::preparePopup(int, bool) {
  const bool noWorks = works(fgrWork->Row()) <= 0;
  mnuDelete->setVisible(noWorks);
  mnuEdit->setVisible(noWorks);
  mnuAdd->setVisible(true);
  mnuRecalc->setVisible(true);
  mnuRecalcTotal->setVisible(true);
}

void frmPeriods::mnuRecalc_Click() {
  try {
    const int row = fgrWork->Row();
    if (row >= 1 && row < fgrWork->Rows()) recount(row);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuRecalc_Click")));
  }
}

void frmPeriods::mnuRecalcTotal_Click() {
  try {
    if (vb::MsgBox(QStringLiteral("Подтверждаете пересчет количества работ за все периоды?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes &&
        fgrWork->Rows() > 1) {
      StatInitMeter(QStringLiteral("Подсчет количества работ"), fgrWork->Rows() - 1);
      // The two lists run in parallel: counted.value[i] belongs to grid row rows[i]. If row 2 of
      // three has no readable month, rows is {1, 3} and the second count goes to row 3.
      std::vector<int> rows;
      std::vector<staff::Month> months;
      for (int r = 1; r < fgrWork->Rows(); ++r) {
        staff::Month m;
        if (!monthOf(r, m)) continue;
        rows.push_back(r);
        months.push_back(m);
      }
      // All months go in one call, so a refusal leaves every shown count as it was.
      const Result<std::vector<std::int32_t>> counted = staff::RecountPeriods(months);
      if (periodShown(counted)) {
        for (std::size_t i = 0; i < rows.size() && i < counted.value.size(); ++i) {
          const int r = rows[i];
          const std::int32_t now = counted.value[i];
          // A closed month whose works changed after it was closed stands out.
          if (fgrWork->TextMatrix(r, kState) == kClosedText && now != works(r)) {
            // The cell colour applies to the grid's current cell, so the row and the column are
            // set first. The comparison above has to come before the new count is written, as
            // works(r) reads the old one from the same cell.
            fgrWork->setRow(r);
            fgrWork->setCol(kWorks);
            fgrWork->setCellForeColor(kChangedClosedMonth);
          }
          fgrWork->setTextMatrix(r, kWorks, QString::number(now));
          // The meter was set up for the number of grid rows, so it gets the row number and not i.
          StatUpdateMeter(r);
        }
      }
    }
    // Reached after a "No" and after a refusal too; the catch block clears the meter for itself,
    // so it does not stay on the status line.
    StatClearMeter();
  } catch (const vb::Error& e) {
    StatClearMeter();
    vb::showError(e, QStringLiteral("frmPeriods.mnuRecalcTotal_Click"));
  }
}
