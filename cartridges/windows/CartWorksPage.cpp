// Tab 1 of the cartridge card: the card's works, their in-place editing, storing a works
// row and saving the list.
#include "Clock.h"
#include "Dialogs.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CardDeletion.h"
#include "cartridges/CardLists.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsModel.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartWorksPage.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/HeldMessages.h"
#include "foundation/Operation.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkDates.h"

namespace {
// Runs the works list of the card: shows it, opens the editor that suits a cell, takes the answer
// and stores one work or the whole list. openEditor() serves the cell named by the shared
// EditCell; the answer arrives in dateClicked(), listChosen() or scanned(), which write the grid
// and may pass on to the next cell through editNext(). AddNewWork() stores the current row by
// itself, while saveWorks() posts all rows with the values asRead_ remembers. Barcode mode, the
// work regime and adding() decide which path an edit takes.
bool holdsDate(const QString& text) { return !text.trimmed().isEmpty() && vb::Date::parse(text.trimmed()).has_value(); }
// The parse result is used unchecked, so call this only for text that holdsDate() has accepted.
vb::Date dateOf(const QString& text) { return *vb::Date::parse(text.trimmed()); }
// Whole days from one day to the other.
long long daysBetween(vb::Date from, vb::Date to) {
  // Times are cut off first: from 23:50 on the 1st to 00:10 on the 2nd is 1 day, and two times on
  // one day give 0. The result is negative when the second day is the earlier one.
  return from.dateOnly().toQDate().daysTo(to.dateOnly().toQDate());
}
// The date and time the grid shows and the save reads back.
QString cellDateTime(vb::Date d) { return d.toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")); }
}  // namespace

// ---------------------------------------------------------------------------------------
// The list.

void CartWorksPage::paintIcons(int row) const {
  vb::FlexGrid* g = grid();
  // A grid that has not been filled yet lacks these columns, and there is nothing to paint.
  if (g->Cols() <= frmCart::kWRemark) return;
  auto picture = [this](frmCart::Picture which) { return card().picture(which); };
  const QString act = g->TextMatrix(row, frmCart::kWActT).trimmed();
  // The act's picture sits in the issue date cell, for an act id that is neither empty nor "0".
  // The empty pixmap matters too: it takes away a picture left from before.
  g->setCellPictureAt(row, frmCart::kWLastDate, !act.isEmpty() && act != QLatin1String("0") ? picture(frmCart::Picture::Act) : QPixmap());
  g->setCellPictureAt(row, frmCart::kWRemIcon,
                      g->TextMatrix(row, frmCart::kWRemark).trimmed().isEmpty() ? QPixmap() : picture(frmCart::Picture::Remark));
}

void CartWorksPage::storeRemark(const QString& text) {
  // The remark belongs to the row whose editor was opened, hence EditCell.Row and not the grid's
  // current row. If that row is no longer in the grid, the text is dropped.
  const int row = EditCell.Row;
  if (row >= 1 && row < grid()->Rows() && grid()->Cols() > frmCart::kWRemark) {
    grid()->setTextMatrix(row, frmCart::kWRemark, text);
    paintIcons(row);
    if (storedCard()) journalChange(QStringLiteral("Установка  примечания работы в ") + text);
    card().setDirty(frmCart::kWorks);
  }
}

// Shows the refusal itself, so callers just return on false. The tests run from the widest right
// to the narrowest, and the last one looks at the grid's current row.
bool CartWorksPage::WorkerAllowAction() {
  if (UserStatus == 1) return true;
  if (adding()) return true;
  if (vb::Variant(ReadParTotal(35, vb::Variant(0)).trimmed()).toDouble() != 0) return true;
  const int row = grid()->Row();
  // A worker may act on a work that carries his own code. An empty current code is ruled out, as
  // it would otherwise match a work with no worker.
  if (row >= 1 && row < grid()->Rows() && grid()->Cols() > frmCart::kWWorker &&
      grid()->TextMatrix(row, frmCart::kWWorker).trimmed() == CurrentWorkerId().trimmed() && !CurrentWorkerId().trimmed().isEmpty())
    return true;
  vb::MsgBox(QStringLiteral("Действие запрещено!"), vb::vbExclamation, vb::appTitle());
  return false;
}

void CartWorksPage::openList(int col, const QString& source, int index, std::int32_t code) {
  // A worker changes the worker, the recommendation and the спецификация of his own works
  // only, unless he may change everyone's (an administrator, "Добавить", setting 35).
  if (!barcodeMode() && !WorkerAllowAction()) return;
  card().ViewCombo(col, source, index, code);
}

void CartWorksPage::controlUsed(Control which) {
  switch (which) {
    case Control::ClearIssueDate: clearIssueDate(); return;
    case Control::ClearDefect: clearDefect(); return;
    case Control::ClearAdvice: clearAdvice(); return;
    case Control::ViewSpec: mnuViewSpec_Click(); return;
    case Control::DeleteSpec: mnuDeleteSpec_Click(); return;
    default: return;
  }
}

cartridges::cardpost::WorkCells CartWorksPage::workCells(int row) const {
  using enum frmCart::WorkCol;
  cartridges::cardpost::WorkCells c;
  // A column the grid does not have reads as empty text, so the cells can be gathered from a grid
  // that has not been filled.
  auto cell = [&](int col) { return col < grid()->Cols() ? grid()->TextMatrix(row, col) : QString(); };
  c.row = row;
  c.id = cell(kWId);
  c.firstDate = cell(kWFirstDate);
  c.worker = cell(kWWorker);
  c.workerName = cell(kWWorkerName);
  c.advice = cell(kWAdvice);
  c.spec = cell(kWSpec);
  c.specText = cell(kWSpecText);
  c.lastDate = cell(kWLastDate);
  c.defect = cell(kWDefect);
  c.defectName = cell(kWDefectName);
  c.remark = cell(kWRemark);
  // The values remembered from reading are looked up by work id and travel with the present ones.
  c.asRead = asRead_.of(longOf(c.id));
  return c;
}

cartridges::cardpost::CardContext CartWorksPage::cardContext() const {
  // Filled by position, so the order must follow the fields of CardContext.
  return {CurrentCartCard, header().datePlan, CurrentClient, header().barcode};
}

// Stores one work at once, without waiting for the list to be saved, and returns its id. The work
// is the grid's current row, not EditCell.Row, so a caller must make the right row current and
// fill its cells first. Without such a row, or after an error, which is shown here, the result is
// 0.
std::int32_t CartWorksPage::AddNewWork(const QString& journalLine) {
  try {
    const int row = grid()->Row();
    if (row < 1 || row >= grid()->Rows()) return 0;
    const std::int32_t id = cartridges::cardpost::storeWork(cardContext(), workCells(row),
                                                            journalLine.isEmpty() ? QStringList{} : QStringList{journalLine});
    // A new work gets its id into the row, so that later stores and saves find the same work by
    // it.
    if (grid()->TextMatrix(row, frmCart::kWId).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWId, QString::number(id));
    // The row now matches what was stored, so the remembered values are renewed before any later
    // save sends them.
    asRead_.reread(id);
    card().worksStored(row);
    // The tab is marked even though this work is stored, so the save of the whole list is still
    // due.
    card().setDirty(frmCart::kWorks);
    card().DrawGraficGradusCart();
    return id;
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("AddNewWork")));
    return 0;
  }
}

void CartWorksPage::colourRow(int row) const { SetIdColorOneRowNew(grid(), frmCart::kWColor, row, 0, 0); }

void CartWorksPage::load() {
  // Held journal lines speak of edits that the reload is about to replace.
  journalWritten();
  try {
    const int w = grid()->Width();
    // Widths are shares of a third of the grid, in whole numbers. At a width of 9600 u is 3200, so
    // the number column gets 400, the reception date 1600 - 320 = 1280 and the worker (3200 + 800
    // - 320) / 2 = 1840. Columns of width 0 hold codes and texts that the code needs but the
    // worker does not see. The order must match the kW column numbers of frmCart.
    const int u = w / 3;
    GridCols = {{0, QStringLiteral("ID"), 1},
                {u / 8, QStringLiteral("#"), 4},
                {u / 2 - u / 10, QStringLiteral("Дата приема"), 4},
                {0, QStringLiteral("РаботникКод"), 1},
                {(u + u / 4 - u / 10) / 2, QStringLiteral("Работник"), 1},
                {(u + u / 16) / 3 + u / 10, QStringLiteral("Рекомендация"), 1},
                {0, QStringLiteral("СпецифКод"), 1},
                {(u + u / 16) / 3 + u / 10, QStringLiteral("Спецификация"), 1},
                {u / 2 - u / 10, QStringLiteral("Дата выдачи"), 4},
                {0, QStringLiteral("БракКод"), 1},
                {u / 2, QStringLiteral("Причина брака"), 1},
                {0, QStringLiteral("Color"), 1},
                {0, QStringLiteral("ID_ActT"), 1},
                {u / 10, QString(), 1},
                {0, QStringLiteral("Remark"), 1}};
    dao::Recordset rs = MainDb.OpenRecordset(cartridges::cardlists::worksSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), frmCart::kWColor, frmCart::kWNumber, -1, -1, -1, -1, -1, -1,
                      asRead_.reading());
    grid()->setCellPictureAt(0, frmCart::kWRemIcon, card().picture(frmCart::Picture::Remark));
    // The pictures are derived from the filled cells, so they can be painted only after the fill.
    for (int r = 1; r < grid()->Rows(); ++r) paintIcons(r);
    FlexFitDateColumns(grid());
    grid()->setScrollBars(2);
    FlexKeepColumnsInside(grid());
    // The last work goes to the top as far as the grid scrolls: a list that fits shows
    // from its first row, a longer one ends at the grid's bottom.
    const int fit = grid()->RowHeight(0) > 0 ? grid()->Height() / grid()->RowHeight(0) - 1 : 0;
    // The heading's height stands for all rows, and one row is taken off for the heading itself.
    // With a height of 4800 and rows of 240, fit is 19; 30 works make 31 rows, so the top row
    // becomes 31 - 19 = 12 and rows 12 to 30 are seen.
    if (fit > 0 && grid()->Rows() - 1 > fit) grid()->setTopRow(grid()->Rows() - fit);
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("LoadToFormWorks")));
  }
}

void CartWorksPage::saveWorks(bool limits) {
  std::vector<cartridges::cardpost::WorkCells> rows;
  // Rows without an id go too; the posting decides whether the list can be stored with them.
  for (int r = 1; r < grid()->Rows(); ++r) rows.push_back(workCells(r));
  // A work still being added keeps the tab, with its row, until it is stored or dropped;
  // the tab's journal lines stay held with it.
  if (!cartridges::cardpost::saveWorks(CurrentCartCard, rows, heldJournal()))
    refuseSaving();
  else
    journalWritten();
  for (const cartridges::cardpost::WorkCells& c : rows) asRead_.reread(longOf(c.id));
  if (limits) card().noteDayLimits();
  // The goods tab is saved along with the works by calling its save() directly, without asking
  // whether it is marked.
  card().page(frmCart::kGoods)->save();
  card().DrawGraficGradusCart();
}

bool CartWorksPage::saveNow() {
  // The mark comes first because saveIfDirty() goes by it; an unmarked tab would be passed over.
  // The result tells the caller whether to go on.
  setDirty();
  return saveIfDirty(tab());
}

void CartWorksPage::openEditor() {
  const int row = grid()->Row();
  // Only the row is taken from the grid. The column has to be in EditCell already, as editNext()
  // puts it there.
  EditCell.Row = static_cast<std::int16_t>(row);
  setDirty();
  const QString received = grid()->TextMatrix(row, frmCart::kWFirstDate);
  const int col = EditCell.Col;
  // The reception date governs the whole row: if TestPeriod() turns it down, no cell of the row
  // opens. Without a readable date only the reception date itself can be edited, and other cells
  // ask for it first.
  if (holdsDate(received)) {
    if (!TestPeriod(dateOf(received), -1)) return;
  } else if (col != frmCart::kWFirstDate) {
    vb::MsgBox(QStringLiteral("Укажите дату приема картриджа!"), vb::vbInformation, vb::appTitle());
    return;
  }
  switch (col) {
    case frmCart::kWFirstDate: card().ViewCalendar(holdsDate(received) ? dateOf(received) : vb::Today(), 0, 0); break;
    case frmCart::kWWorkerName:
    case frmCart::kWAdvice:
      // In barcode mode the worker and the recommendation come from a scan, so a text box opens in
      // place of a list; scanned() takes what it receives.
      if (barcodeMode()) {
        card().ViewText(col, 0, true, 0);
      } else if (col == frmCart::kWWorkerName && adding()) {
        // While a work is added its worker is the one at the keyboard, and the
        // спецификация comes next.
        grid()->setTextMatrix(row, frmCart::kWWorker, CurrentWorkerId());
        grid()->setTextMatrix(row, frmCart::kWWorkerName, CurrentWorkerName());
        editNext(frmCart::kWSpecText);
      } else {
        // The recommendation is kept as text with no code column, so its list is opened with code
        // 0, while the workers' list gets the row's present worker.
        openList(col, col == frmCart::kWWorkerName ? QStringLiteral("Workers") : QStringLiteral("Recom"), 0,
                 col == frmCart::kWWorkerName ? FlexRowCode(grid(), row, frmCart::kWWorker) : 0);
      }
      break;
    case frmCart::kWSpecText:
      if (barcodeMode()) {
        card().ViewText(col, 0, false, 0);
      } else {
        openList(col, QStringLiteral("Spec"), 1, FlexRowCode(grid(), row, frmCart::kWSpec));
      }
      break;
    // This calendar opens at today even if the work already has an issue date, unlike the one for
    // the reception date.
    case frmCart::kWLastDate: card().ViewCalendar(vb::Today(), 0, 0); break;
    case frmCart::kWDefectName:
      // A defect may be set with user status 1 alone; others get the message, even for their own
      // works.
      if (UserStatus == 1)
        card().ViewCombo(col, QStringLiteral("Defect"), 0, FlexRowCode(grid(), row, frmCart::kWDefect));
      else
        vb::MsgBox(QStringLiteral("Причину брака может устанавливать только администратор!"), vb::vbExclamation,
                   vb::appTitle());
      break;
    case frmCart::kWRemIcon:
      // The icon stands for the remark, whose own column has no width, so the text is edited in a
      // window.
      card().ViewComment(grid()->TextMatrix(row, frmCart::kWRemark), QStringLiteral("Примечание к работе над картриджем"));
      break;
    default: break;
  }
}

// Goes on to another cell of the current row with the same checks as any other edit. openEditor()
// itself calls this when a new work's worker is filled in and the спецификация is next, so the two
// can nest.
void CartWorksPage::editNext(int col) {
  EditCell.Col = static_cast<std::int16_t>(col);
  // A read-only card opens no editor, though EditCell has already moved to the new column.
  if (header().readOnly) return;
  try {
    openEditor();
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

// The row and column passed in are not used: the row is the grid's current one and the column
// comes from EditCell.
void CartWorksPage::listChosen(int, int, std::int32_t code, const QString& chosen) {
  const int row = grid()->Row();
  if (row < 1 || row >= grid()->Rows()) return;
  switch (EditCell.Col) {
    case frmCart::kWWorkerName:
      grid()->setTextMatrix(row, frmCart::kWWorker, QString::number(code));
      grid()->setTextMatrix(row, frmCart::kWWorkerName, chosen);
      if (workRegime() == 2) {
        if (adding()) {
          // In regime 2 the choice of a worker completes a new work. The recommendation must be in
          // the grid before AddNewWork(), which reads the row from there.
          const QString advice = defaultAdvice();
          grid()->setTextMatrix(row, frmCart::kWAdvice, advice);
          AddNewWork(storedCard() ? QStringLiteral("Установка рекомендации ") + advice : QString());
          clearNew();
        }
        card().closeList();
      } else if (!adding() && grid()->TextMatrix(row, frmCart::kWSpecText) != QLatin1String(" # ")) {
        // A stored work whose спецификация cell is not " # " needs nothing more. A work being
        // added, or one with " # ", goes on to the спецификация.
        card().closeList();
      } else {
        // This list is closed before editNext(), which may open the next one; the other way round
        // would close the new list.
        card().closeList();
        editNext(frmCart::kWSpecText);
      }
      break;
    case frmCart::kWAdvice:
      grid()->setTextMatrix(row, frmCart::kWAdvice, chosen);
      journalChange(QStringLiteral("Установка рекомендации ") + chosen);
      card().closeList();
      // A recommendation is saved at once. If that fails, SetGradus() is not called, and the mark
      // set by saveNow() is already in place.
      if (!saveNow()) return;
      card().SetGradus();
      break;
    case frmCart::kWSpecText:
      card().closeList();
      // The спецификация the work has already (Enter or Tab on its list) is not set again.
      if (code != 0 && code == FlexRowCode(grid(), row, frmCart::kWSpec)) break;
      // A спецификация picked by hand is set with the warehouse of the card's owner; a scanned one
      // is set with 0 there.
      SetSpecification(code, chosen, ownerWarehouse());
      break;
    case frmCart::kWDefectName:
      grid()->setTextMatrix(row, frmCart::kWDefect, QString::number(code));
      grid()->setTextMatrix(row, frmCart::kWDefectName, chosen);
      journalChange(QStringLiteral("Установка причины брака ") + chosen);
      card().closeList();
      break;
    default: card().closeList(); break;
  }
  setDirty();
}

void CartWorksPage::dateClicked(vb::Date day) {
  // The row the calendar was opened for comes first; the current row serves when EditCell does not
  // name a work.
  const int row = EditCell.Row >= 1 && EditCell.Row < grid()->Rows() ? EditCell.Row : grid()->Row();
  if (row < 1 || row >= grid()->Rows()) return;
  const QString received = grid()->TextMatrix(row, frmCart::kWFirstDate);
  const QString issued = grid()->TextMatrix(row, frmCart::kWLastDate);
  auto refuse = [this] {
    vb::MsgBox(QStringLiteral("Дата приема не может быть позже даты выдачи!"), vb::vbInformation, vb::appTitle());
    card().closeCalendar();
  };
  if (EditCell.Col == frmCart::kWFirstDate) {
    // With an issue on the 10th, a click on the 12th gives 2 and is refused. The same day gives 0
    // and is accepted, whatever the times.
    if (holdsDate(issued) && daysBetween(dateOf(issued), day) > 0) return refuse();
    grid()->setTextMatrix(row, frmCart::kWFirstDate, cellDateTime(DateTimeNow(vb::Variant(day))));
    if (workRegime() == 2) {
      if (adding()) {
        // The cells are filled before AddNewWork(), which reads the work from the grid.
        grid()->setTextMatrix(row, frmCart::kWAdvice, defaultAdvice());
        grid()->setTextMatrix(row, frmCart::kWWorker, CurrentWorkerId());
        grid()->setTextMatrix(row, frmCart::kWWorkerName, CurrentWorkerName());
        AddNewWork();
        clearNew();
      }
      // The date is kept in parameter 51, from which addWork() and startRow() take the reception
      // date of a new work in regime 2.
      SetPar(51, grid()->TextMatrix(row, frmCart::kWFirstDate));
      card().closeCalendar();
      return;
    }
    if (adding()) {
      card().closeCalendar();
      // editNext() works on the grid's current row, so the edited row is made current first.
      // Outside barcode mode the worker cell then fills itself with the current worker and passes
      // on to the спецификация.
      grid()->setRow(row);
      editNext(frmCart::kWWorkerName);
      setDirty();
      return;
    }
  } else if (EditCell.Col == frmCart::kWLastDate) {
    // The same rule from the other side: with a reception on the 10th, an issue on the 8th gives 2
    // and is refused.
    if (holdsDate(received) && daysBetween(day, dateOf(received)) > 0) return refuse();
    grid()->setTextMatrix(row, frmCart::kWLastDate, cellDateTime(DateTimeNow(vb::Variant(day))));
    card().SetGradus();
    clearNew();
    if (barcodeMode()) {
      card().closeCalendar();
      // In barcode mode the issue date is saved at once, before the next step is started.
      saveNow();
      if (RegBarCode) RegBarCode->StepNext(CurrentCartCard);
      return;
    }
  }
  setDirty();
  card().closeCalendar();
}

// The scans of the barcode work mode on the works tab: a worker's, a recommendation's or
// a спецификация type's service code.
bool CartWorksPage::scanned(int index) {
  // The box is hidden with the scan left in it.
  auto hideBox = [this, index] { card().closeText(index, true); };
  // The result says whether the code was recognised. An unknown code empties the cell, hides the
  // box and gives false, as does a missing row or scanner object.
  const int row = EditCell.Row;
  if (row < 1 || row >= grid()->Rows() || !RegBarCode) {
    hideBox();
    return false;
  }
  const QString scanned = card().typed(index).text;
  switch (EditCell.Col) {
    case frmCart::kWWorkerName:
      // A successful call leaves the code and the name in RegBarCode, so they are read straight
      // after it.
      if (RegBarCode->BarCodeCodeDefine(scanned, 0, QString())) {
        grid()->setTextMatrix(row, frmCart::kWWorker, QString::number(RegBarCode->BarCodeCode()));
        grid()->setTextMatrix(row, frmCart::kWWorkerName, RegBarCode->BarCodeName());
        hideBox();
        // A recognised worker leads to the recommendation: its box opens once the worker's has
        // been hidden.
        card().ViewText(frmCart::kWAdvice, 2, true);
        return true;
      }
      grid()->setTextMatrix(row, frmCart::kWWorker, QStringLiteral("0"));
      grid()->setTextMatrix(row, frmCart::kWWorkerName, QString());
      hideBox();
      return false;
    case frmCart::kWAdvice:
      if (RegBarCode->BarCodeCodeDefine(scanned, 0, QString())) {
        grid()->setTextMatrix(row, frmCart::kWAdvice, RegBarCode->BarCodeName());
        hideBox();
        // With worker and recommendation known the work is stored, and only then does the scanning
        // move on.
        AddNewWork();
        RegBarCode->StepNext(0);
        return true;
      }
      grid()->setTextMatrix(row, frmCart::kWAdvice, QString());
      hideBox();
      return false;
    case frmCart::kWSpecText:
      if (RegBarCode->BarCodeCodeDefine(scanned, CurrentCartCard, QString())) {
        // If the спецификация is not set, the box stays open and no next step starts, but the
        // result is still true because the code itself was recognised.
        if (SetSpecification(RegBarCode->BarCodeCode(), RegBarCode->BarCodeName(), 0)) {
          hideBox();
          RegBarCode->StepNext(0);
        }
        return true;
      }
      grid()->setTextMatrix(row, frmCart::kWSpec, QStringLiteral("0"));
      grid()->setTextMatrix(row, frmCart::kWSpecText, QString());
      hideBox();
      return false;
    default: hideBox(); return false;
  }
}

void CartWorksPage::addWork() {
  clsModel model;
  if (model.TotalActiveSpec(header().modelId) == 0) {
    // The adding is ended before the question, so it is over whichever answer is given.
    clearNew();
    if (vb::MsgBox(QStringLiteral("Для данного типа картириджа нет активных спецификаций.Открыть форму редактирования "
                                  "спецификаций?"),
                   vb::vbYesNo + vb::vbExclamation, QStringLiteral("Добавление работ невозможно!")) == vb::vbYes) {
      // Parameters 9 and 10 hold the model's id and name, so they are set before the form is
      // opened.
      SetPar(9, QString::number(header().modelId));
      SetPar(10, header().modelName);
      ShowForm(QStringLiteral("frmCartSpec"), vb::vbModeless);
    }
    return;
  }
  const int works = grid()->Rows() - 1;
  const QString today = vb::Today().toQDate().toString(QStringLiteral("dd.MM.yyyy"));
  // One work a day: a work other than the reception work received today already.
  if (ReadPar(35, vb::Variant(0)).trimmed() == QLatin1String("1") && workRegime() == 1 && works >= 2) {
    // Starts at row 2 because row 1 is the reception work. The first ten characters of a
    // dd.MM.yyyy hh:mm cell are the day, so the time does not spoil the match.
    for (int r = 2; r < grid()->Rows(); ++r) {
      if (grid()->TextMatrix(r, frmCart::kWFirstDate).left(10) == today) {
        vb::MsgBox(QStringLiteral("На ") + today + QStringLiteral(" уже выполнена работа над картриджем!"),
                   vb::vbInformation, vb::appTitle());
        clearNew();
        return;
      }
    }
  }
  // The спецификация is looked at only when the card has a single work. If that work has neither
  // an issue date nor a спецификация, it is the reception waiting to be completed.
  const QString spec = works == 1 ? grid()->TextMatrix(1, frmCart::kWSpec).trimmed() : QString();
  if (works == 1 && grid()->TextMatrix(1, frmCart::kWLastDate).trimmed().isEmpty() &&
      (spec.isEmpty() || spec == QLatin1String("0"))) {
    // The reception work is completed instead of a second work being added.
    grid()->setRow(1);
    // Row 1 had to be made current beforehand, as editNext() and AddNewWork() both work on the
    // current row.
    if (workRegime() != 2) {
      editNext(frmCart::kWSpecText);
      return;
    }
    // The reception date comes from parameter 51, with today as the fallback if nothing is kept
    // there.
    grid()->setTextMatrix(1, frmCart::kWFirstDate, ReadPar(51, vb::Variant(vb::Today().toDisplayText())));
    const QString advice = defaultAdvice();
    grid()->setTextMatrix(1, frmCart::kWAdvice, advice);
    AddNewWork(storedCard() ? QStringLiteral("Установка рекомендации ") + advice : QString());
    grid()->setTextMatrix(1, frmCart::kWLastDate, QString());
    clearNew();
    return;
  }
  // A row still empty in the id column stops the adding, so unfinished rows do not pile up.
  if (ExistEmptyString(grid(), 0)) return;
  startRow();
}

// Begins a new row in one of three ways. Barcode mode stamps the reception time and waits for the
// worker's scan. Otherwise, unless parameter 30 is "1", the calendar asks for the reception date.
// With "1" both dates and the worker are filled in, and the row is either stored at once, in
// regime 2, or goes on to the спецификация.
void CartWorksPage::startRow() {
  AddEmptyString(grid());
  // Relies on AddEmptyString() making the new row the current one.
  const int row = grid()->Row();
  grid()->setTextMatrix(row, frmCart::kWNumber, QString::number(row));
  EditCell.Row = static_cast<std::int16_t>(row);
  const QString now = vb::Now().toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
  if (barcodeMode()) {
    if (grid()->TextMatrix(row, frmCart::kWFirstDate).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWFirstDate, now);
    EditCell.Col = frmCart::kWWorkerName;
    card().ViewText(frmCart::kWWorkerName, 0, true);
    return;
  }
  if (ReadPar(30, vb::Variant(0)).trimmed() != QLatin1String("1")) {
    EditCell.Col = frmCart::kWFirstDate;
    card().ViewCalendar(vb::Today(), 0, 0);
    return;
  }
  // Only empty date cells are filled, so a value already in the row is kept.
  if (grid()->TextMatrix(row, frmCart::kWFirstDate).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWFirstDate, now);
  if (grid()->TextMatrix(row, frmCart::kWLastDate).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWLastDate, now);
  grid()->setTextMatrix(row, frmCart::kWWorker, CurrentWorkerId());
  grid()->setTextMatrix(row, frmCart::kWWorkerName, CurrentWorkerName());
  if (workRegime() == 2) {
    if (!adding()) return;
    // Regime 2 replaces the time just filled in by the date kept in parameter 51, and falls back
    // on that time if there is none.
    grid()->setTextMatrix(row, frmCart::kWFirstDate, ReadPar(51, vb::Variant(now)));
    const QString advice = defaultAdvice();
    grid()->setTextMatrix(row, frmCart::kWAdvice, advice);
    AddNewWork(storedCard() ? QStringLiteral("Установка рекомендации ") + advice : QString());
    // The reception is stored with today as its issue date; the works tab's next save
    // takes the issue date away again.
    grid()->setTextMatrix(row, frmCart::kWLastDate, QString());
    clearNew();
    return;
  }
  editNext(frmCart::kWSpecText);
}

void CartWorksPage::deleteRow(int row) {
  if (row < 1 || row >= grid()->Rows()) return;
  const std::int32_t id = longOf(grid()->TextMatrix(row, frmCart::kWId));
  // A row without an id is not a stored work, so there is nothing to delete.
  if (id == 0) return;
  if (!WorkerAllowAction()) return;
  // The card keeps its only work: "Удалить" takes its спецификация away instead.
  if (grid()->Rows() == 2) {
    if (grid()->TextMatrix(row, frmCart::kWSpecText).size() > 2) mnuDeleteSpec_Click();
    return;
  }
  // A work marked as defective must lose the mark first, which clearDefect() does.
  if (!grid()->TextMatrix(row, frmCart::kWDefectName).trimmed().isEmpty()) {
    vb::MsgBox(QStringLiteral("Нельзя удалять работу с отметкой о браке!"), vb::vbExclamation,
               QStringLiteral("Снимите отметку!"));
    return;
  }
  const std::optional<vb::Date> received = vb::Date::parse(grid()->TextMatrix(row, frmCart::kWFirstDate).trimmed());
  // A reception date that cannot be read is passed on as a default date, so the period check is
  // made in that case too.
  if (!TestPeriod(received.value_or(vb::Date()), -1)) return;
  if (!askDeletion(QStringLiteral("Вы подтверждаете удаление строчки № ") + QString::number(row))) return;
  // The stored work goes first and the row only after success; a refused deletion leaves the grid
  // as it was.
  const Outcome out = cartridges::carddel::deleteWork(CurrentCartCard, id);
  ShowMessages(out.messages);
  if (!out.done) return;
  // RemoveRow() is given no row number and takes the current row, so the deleted work's row has to
  // be current.
  grid()->setRow(row);
  RemoveRow(grid());
  card().DrawGraficGradusCart();
  setDirty();
}

QString CartWorksPage::defaultAdvice() {
  clsCart card;
  return card.DefaultAdvice();
}

std::int32_t CartWorksPage::ownerWarehouse() const {
  clsClient owner;
  // The client has to be set to the card's owner before its warehouse is asked for.
  owner.setInit(header().ownerId);
  return owner.WH();
}

void CartWorksPage::clearIssueDate() {
  const int row = grid()->Row();
  if (!shown(frmCart::kWorks) || row < 1 || row >= grid()->Rows()) return;
  // The second button, No, is the default, so pressing Enter by habit keeps the date.
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаление даты выдачи?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  // The journal line quotes the old date, so it is made before the cell is emptied.
  if (storedCard()) journalChange(QStringLiteral("Удаление даты выдачи ") + grid()->TextMatrix(row, frmCart::kWLastDate));
  grid()->setTextMatrix(row, frmCart::kWLastDate, QString());
  setDirty();
}

void CartWorksPage::clearDefect() {
  const int row = grid()->Row();
  // WorkerAllowAction() stands last because it shows a message and reads the current row; the
  // cheaper tests before it make sure there is such a row on show.
  if (!shown(frmCart::kWorks) || row < 1 || row >= grid()->Rows() || !WorkerAllowAction()) return;
  if (storedCard()) journalChange(QStringLiteral("Удаление причины брака ") + grid()->TextMatrix(row, frmCart::kWDefectName));
  // Code and name are cleared together: an empty name alone would leave the defect's code to be
  // saved.
  grid()->setTextMatrix(row, frmCart::kWDefect, QStringLiteral("0"));
  grid()->setTextMatrix(row, frmCart::kWDefectName, QString());
  setDirty();
}

void CartWorksPage::clearAdvice() {
  const int row = grid()->Row();
  if (!shown(frmCart::kWorks) || row < 1 || row >= grid()->Rows() || !WorkerAllowAction()) return;
  if (storedCard()) journalChange(QStringLiteral("Удаление рекомендации ") + grid()->TextMatrix(row, frmCart::kWAdvice));
  // One cell is enough here, as the recommendation has no code of its own. The change waits for
  // the tab's save.
  grid()->setTextMatrix(row, frmCart::kWAdvice, QString());
  setDirty();
}

// The caller owns the page and sees it only as a CartPage.
std::unique_ptr<CartPage> makeCartWorksPage(frmCart& card) { return std::make_unique<CartWorksPage>(card); }
