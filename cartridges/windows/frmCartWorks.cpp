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
// Gate for dateOf: blank text and text that does not parse both count as no date.
bool holdsDate(const QString& text) { return !text.trimmed().isEmpty() && vb::Date::parse(text.trimmed()).has_value(); }
// Dereferences the parse result unchecked, so callers must have had true from holdsDate for the
// same text.
vb::Date dateOf(const QString& text) { return *vb::Date::parse(text.trimmed()); }
// Whole days from one day to the other.
long long daysBetween(vb::Date from, vb::Date to) {
  // The time of day is dropped first, so 01.03 23:00 to 02.03 01:00 counts as 1. The result is
  // negative when the second day is the earlier one, and callers rely on that sign.
  return from.dateOnly().toQDate().daysTo(to.dateOnly().toQDate());
}
// The date and time the grid shows and the save reads back.
QString cellDateTime(vb::Date d) { return d.toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")); }
}  // namespace

// ---------------------------------------------------------------------------------------
// The list.

void paintWorkIcons(const frmCart& card, int row) {
  vb::FlexGrid* g = card.fgrWork;
  // Both icons are chosen from cell texts, the remark column being the highest one read, so a grid
  // that does not have that column yet is left alone.
  if (g->Cols() <= frmCart::kWRemark) return;
  const QString act = g->TextMatrix(row, frmCart::kWActT).trimmed();
  // An empty ID_ActT and "0" both mean no act. An empty pixmap is then passed instead of skipping
  // the call, so the cell does not keep a picture that no longer applies.
  g->setCellPictureAt(row, frmCart::kWLastDate, !act.isEmpty() && act != QLatin1String("0") ? card.imDoc->Picture() : QPixmap());
  g->setCellPictureAt(row, frmCart::kWRemIcon,
                      g->TextMatrix(row, frmCart::kWRemark).trimmed().isEmpty() ? QPixmap() : card.imRem->Picture());
}

// Takes a row out of the grid as plain text, without parsing or checking it. AddNewWork and
// saveWorks both send rows to storage through here, so a new stored column has to be added in this
// one place.
cartridges::cardpost::WorkCells CartWorksPage::workCells(int row) const {
  using enum frmCart::WorkCol;
  cartridges::cardpost::WorkCells c;
  // A column the grid does not have reads as empty text instead of being asked for out of range.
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
  return c;
}

// Built afresh on each call from the global card and client and from the card's header, so those
// globals must still point at the card in this window when a work is stored.
cartridges::cardpost::CardContext CartWorksPage::cardContext() const {
  return {CurrentCartCard, card().header().datePlan, CurrentClient, card().header().barcode};
}

// Stores the grid's current row, not EditCell.Row, so callers must have made the right row
// current. Returns the work's id, or 0 when no data row is current or the store failed; the error
// has then already been shown.
std::int32_t CartWorksPage::AddNewWork() {
  try {
    const int row = grid()->Row();
    if (row < 1 || row >= grid()->Rows()) return 0;
    const std::int32_t id = cartridges::cardpost::storeWork(cardContext(), workCells(row));
    // The new id is written back into the row at once. Without it a second call for the same row
    // would again pass an empty id to storeWork.
    if (grid()->TextMatrix(row, frmCart::kWId).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWId, QString::number(id));
    card().setDirty(frmCart::kWorks);
    card().DrawGraficGradusCart();
    return id;
  } catch (const vb::Error& e) {
    vb::showError(e, card().Name() + QStringLiteral(" AddNewWork"));
    return 0;
  }
}

void CartWorksPage::colourRow(int row) const { SetIdColorOneRowNew(grid(), frmCart::kWColor, row, 0, 0); }

void CartWorksPage::load() {
  try {
    // Widths are shares of a third of the grid, in whole numbers. With a width of 2400, u is 800:
    // the number column gets 100, each date 320, the worker 460, the recommendation and the
    // specification 363 each. The columns of width 0 carry codes and texts that the code reads but
    // the user does not see. The order of the entries has to agree with the WorkCol indexes used
    // for every cell access.
    const int w = grid()->Width();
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
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), frmCart::kWColor, frmCart::kWNumber, -1, -1, -1, -1, -1, -1);
    grid()->setCellPictureAt(0, frmCart::kWRemIcon, card().imRem->Picture());
    // The icons depend on the cell texts, so they can only be painted once the rows have been
    // filled. Row 0 is the heading and is skipped.
    for (int r = 1; r < grid()->Rows(); ++r) paintWorkIcons(card(), r);
    FlexFitDateColumns(grid());
    grid()->setScrollBars(2);
    // The last work goes to the top as far as the grid scrolls: a list that fits shows
    // from its first row, a longer one ends at the grid's bottom.
    const int fit = grid()->RowHeight(0) > 0 ? grid()->Height() / grid()->RowHeight(0) - 1 : 0;
    // For a height of 3000 and rows of 300, fit is 10 - 1 = 9, one row being the heading. With 20
    // works Rows() is 21, so the top row becomes 12 and rows 12 to 20 are in view. A zero row
    // height gives fit 0 and leaves the scroll position alone.
    if (fit > 0 && grid()->Rows() - 1 > fit) grid()->setTopRow(grid()->Rows() - fit);
  } catch (const vb::Error& e) {
    vb::showError(e, card().Name() + QStringLiteral(" LoadToFormWorks"));
  }
}

// Hands over the whole list, not just the edited row, and then saves the goods page as well.
// Nothing is caught here: an error from storing leaves the goods unsaved and goes on to the
// caller.
void CartWorksPage::saveWorks(bool limits) {
  std::vector<cartridges::cardpost::WorkCells> rows;
  for (int r = 1; r < grid()->Rows(); ++r) rows.push_back(workCells(r));
  cartridges::cardpost::saveWorks(CurrentCartCard, rows);
  if (limits) card().noteDayLimits();
  card().page(frmCart::kGoods)->save();
  card().DrawGraficGradusCart();
}

// Opens the editor that suits EditCell.Col, which must be set beforehand; the row comes from the
// grid. Errors pass through to editNext, which shows them.
void CartWorksPage::openEditor() {
  const int row = grid()->Row();
  // The row is remembered because the calendar and the scan boxes answer later, and dateClicked
  // and scanned look for it here.
  EditCell.Row = static_cast<std::int16_t>(row);
  setDirty();
  const QString received = grid()->TextMatrix(row, frmCart::kWFirstDate);
  const int col = EditCell.Col;
  // A row with a reception date can be edited only if that date passes TestPeriod. A row without
  // one accepts nothing but the reception date, so no other field is filled in on an undated work.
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
      if (card().barcodeMode()) {
        card().txtWork[0]->setAlignment(0);
        card().ViewText(col, 0, true);
      } else if (col == frmCart::kWWorkerName && card().adding()) {
        // While a work is added its worker is the one at the keyboard, and the
        // спецификация comes next.
        grid()->setTextMatrix(row, frmCart::kWWorker, CurrentWorkerId());
        grid()->setTextMatrix(row, frmCart::kWWorkerName, CurrentWorkerName());
        // Comes back into this method through editNext with the specification column, so the user
        // gets the specification list without seeing a worker list.
        editNext(frmCart::kWSpecText);
      } else {
        card().ViewCombo(col, col == frmCart::kWWorkerName ? QStringLiteral("Workers") : QStringLiteral("Recom"), 0);
      }
      break;
    case frmCart::kWSpecText:
      if (card().barcodeMode()) {
        card().txtWork[0]->setAlignment(0);
        card().ViewText(col, 0, false);
      } else {
        card().ViewCombo(col, QStringLiteral("Spec"), 1);
      }
      break;
    case frmCart::kWLastDate: card().ViewCalendar(vb::Today(), 0, 0); break;
    case frmCart::kWDefectName:
      // Only a user with status 1 gets the list of defect reasons; others get a message and the
      // cell stays as it was.
      if (UserStatus == 1)
        card().ViewCombo(col, QStringLiteral("Defect"), 0);
      else
        vb::MsgBox(QStringLiteral("Причину брака может устанавливать только администратор!"), vb::vbExclamation,
                   vb::appTitle());
      break;
    case frmCart::kWRemIcon:
      card().txtWork[1]->setText(grid()->TextMatrix(row, frmCart::kWRemark));
      card().SetCommentSize(card().txtWork[1]);
      // The remark box covers the grid's area, shifted down by the height of chNew, or by 375
      // while that height is 0.
      card().txtWork[1]->Move(grid()->Left(), card().tbDoc->Top() + (card().chNew->Height() > 0 ? card().chNew->Height() : 375), grid()->Width(),
                       grid()->Height());
      card().SetComment(QStringLiteral("Примечание к работе над картриджем"));
      card().cmbDoc[frmCart::kPassport]->setVisible(false);
      break;
    default: break;
  }
}

void CartWorksPage::editNext(int col) {
  // The column is recorded even on a read-only card; only the opening of the editor is skipped.
  EditCell.Col = static_cast<std::int16_t>(col);
  if (card().header().readOnly) return;
  try {
    openEditor();
  } catch (const vb::Error& e) {
    vb::showError(e, card().Name() + QStringLiteral(" fgrWork_DblClick"));
  }
}

// Takes the entry picked in the list that openEditor showed. EditCell.Col tells which field it
// belongs to, so it must not change while the list is open.
void CartWorksPage::listChosen(int, int, std::int32_t code, const QString& chosen) {
  const int row = grid()->Row();
  if (row < 1 || row >= grid()->Rows()) return;
  switch (EditCell.Col) {
    case frmCart::kWWorkerName:
      grid()->setTextMatrix(row, frmCart::kWWorker, QString::number(code));
      grid()->setTextMatrix(row, frmCart::kWWorkerName, chosen);
      // In regime 2 a work being added is complete once the worker is known: the default
      // recommendation is filled in and the row is stored with no specification step. Outside that
      // regime the choice leads on to the specification, unless an existing work has a
      // specification text other than " # ".
      if (card().workRegime() == 2) {
        if (card().adding()) {
          const QString advice = defaultAdvice();
          grid()->setTextMatrix(row, frmCart::kWAdvice, advice);
          if (card().storedCard()) card().journal(QStringLiteral("Установка рекомендации ") + advice);
          AddNewWork();
          card().clearNew();
        }
        card().cbmWork->control()->setVisible(false);
      } else if (!card().adding() && grid()->TextMatrix(row, frmCart::kWSpecText) != QLatin1String(" # ")) {
        card().cbmWork->control()->setVisible(false);
      } else {
        card().cbmWork->control()->setVisible(false);
        editNext(frmCart::kWSpecText);
      }
      break;
    case frmCart::kWAdvice:
      grid()->setTextMatrix(row, frmCart::kWAdvice, chosen);
      card().journal(QStringLiteral("Установка рекомендации ") + chosen);
      card().cbmWork->control()->setVisible(false);
      // A recommendation is saved at once with the whole list, unlike a defect reason, which only
      // marks the page as changed.
      saveWorks(true);
      card().SetGradus();
      break;
    case frmCart::kWSpecText:
      card().cbmWork->control()->setVisible(false);
      // The list is hidden first, and the specification is set against the warehouse of the
      // cartridge's owner; a scanned one passes 0 instead.
      SetSpecification(code, chosen, ownerWarehouse());
      break;
    case frmCart::kWDefectName:
      grid()->setTextMatrix(row, frmCart::kWDefect, QString::number(code));
      grid()->setTextMatrix(row, frmCart::kWDefectName, chosen);
      card().journal(QStringLiteral("Установка причины брака ") + chosen);
      card().cbmWork->control()->setVisible(false);
      break;
    default: card().cbmWork->control()->setVisible(false); break;
  }
  setDirty();
}

void CartWorksPage::dateClicked(vb::Date day) {
  // The row the editor was opened for wins over the grid's current row. The latter is used only
  // when the remembered row is outside the list.
  const int row = EditCell.Row >= 1 && EditCell.Row < grid()->Rows() ? EditCell.Row : grid()->Row();
  if (row < 1 || row >= grid()->Rows()) return;
  const QString received = grid()->TextMatrix(row, frmCart::kWFirstDate);
  const QString issued = grid()->TextMatrix(row, frmCart::kWLastDate);
  auto refuse = [this] {
    vb::MsgBox(QStringLiteral("Дата приема не может быть позже даты выдачи!"), vb::vbInformation, vb::appTitle());
    card().ocxCalendar->setVisible(false);
  };
  if (EditCell.Col == frmCart::kWFirstDate) {
    // With an issue date of 10.03, picking 12.03 gives 2 and is refused, while 10.03 itself gives
    // 0 and is accepted. The times do not matter, and a refusal leaves the cell unchanged.
    if (holdsDate(issued) && daysBetween(dateOf(issued), day) > 0) return refuse();
    grid()->setTextMatrix(row, frmCart::kWFirstDate, cellDateTime(DateTimeNow(vb::Variant(day))));
    if (card().workRegime() == 2) {
      if (card().adding()) {
        grid()->setTextMatrix(row, frmCart::kWAdvice, defaultAdvice());
        grid()->setTextMatrix(row, frmCart::kWWorker, CurrentWorkerId());
        grid()->setTextMatrix(row, frmCart::kWWorkerName, CurrentWorkerName());
        AddNewWork();
        card().clearNew();
      }
      // Parameter 51 keeps the reception date picked in regime 2. addWork and startRow read it
      // back as the date for the next reception.
      SetPar(51, grid()->TextMatrix(row, frmCart::kWFirstDate));
      card().ocxCalendar->setVisible(false);
      return;
    }
    if (card().adding()) {
      card().ocxCalendar->setVisible(false);
      // editNext works on the grid's current row, while this row may have come from EditCell, so
      // the two are brought together first.
      grid()->setRow(row);
      editNext(frmCart::kWWorkerName);
      setDirty();
      return;
    }
  } else if (EditCell.Col == frmCart::kWLastDate) {
    // The mirror check: an issue day before the reception day is refused, the same day is allowed.
    // A work without a readable reception date is not checked.
    if (holdsDate(received) && daysBetween(day, dateOf(received)) > 0) return refuse();
    grid()->setTextMatrix(row, frmCart::kWLastDate, cellDateTime(DateTimeNow(vb::Variant(day))));
    card().SetGradus();
    card().clearNew();
    if (card().barcodeMode()) {
      card().ocxCalendar->setVisible(false);
      // The save has to come before StepNext, because that step can finish the cartridge and close
      // this window.
      saveWorks(true);
      if (RegBarCode) RegBarCode->StepNext(CurrentCartCard);
      return;
    }
  }
  setDirty();
  card().ocxCalendar->setVisible(false);
}

// The scans of the barcode work mode on the works tab: a worker's, a recommendation's or
// a спецификация type's service code.
bool CartWorksPage::scanned(int index) {
  vb::TextBox* box = card().txtWork[index];
  const int row = EditCell.Row;
  // A scan is of use only with a live barcode mode and a row still in the list; otherwise the box
  // is just closed.
  if (row < 1 || row >= grid()->Rows() || !RegBarCode) {
    box->setVisible(false);
    return false;
  }
  const QString scanned = box->Text();
  switch (EditCell.Col) {
    case frmCart::kWWorkerName:
      // On success BarCodeCodeDefine leaves the id and the name to be fetched: "8$Workers" gives 8
      // and that worker's name.
      if (RegBarCode->BarCodeCodeDefine(scanned, 0, QString())) {
        grid()->setTextMatrix(row, frmCart::kWWorker, QString::number(RegBarCode->BarCodeCode()));
        grid()->setTextMatrix(row, frmCart::kWWorkerName, RegBarCode->BarCodeName());
        box->setVisible(false);
        card().ViewText(frmCart::kWAdvice, 2, true);
        return true;
      }
      // A refused scan also clears the worker the row had before, code and name together, so the
      // two cannot disagree.
      grid()->setTextMatrix(row, frmCart::kWWorker, QStringLiteral("0"));
      grid()->setTextMatrix(row, frmCart::kWWorkerName, QString());
      box->setVisible(false);
      return false;
    case frmCart::kWAdvice:
      if (RegBarCode->BarCodeCodeDefine(scanned, 0, QString())) {
        grid()->setTextMatrix(row, frmCart::kWAdvice, RegBarCode->BarCodeName());
        box->setVisible(false);
        // The recommendation is the last scan of a reception, so the work is stored here.
        // AddNewWork takes the grid's current row, which must therefore be the row just filled.
        // The store comes before the mode moves on.
        AddNewWork();
        RegBarCode->StepNext(0);
        return true;
      }
      grid()->setTextMatrix(row, frmCart::kWAdvice, QString());
      box->setVisible(false);
      return false;
    case frmCart::kWSpecText:
      if (RegBarCode->BarCodeCodeDefine(scanned, CurrentCartCard, QString())) {
        // If the specification is not accepted the box stays open and the step does not advance,
        // yet the result is true because the code itself was recognised.
        if (SetSpecification(RegBarCode->BarCodeCode(), RegBarCode->BarCodeName(), 0)) {
          box->setVisible(false);
          RegBarCode->StepNext(0);
        }
        return true;
      }
      grid()->setTextMatrix(row, frmCart::kWSpec, QStringLiteral("0"));
      grid()->setTextMatrix(row, frmCart::kWSpecText, QString());
      box->setVisible(false);
      return false;
    default: box->setVisible(false); return false;
  }
}

// Decides what adding means for this card: refuse, complete the reception work already there, or
// start a new row.
void CartWorksPage::addWork() {
  clsModel model;
  if (model.TotalActiveSpec(card().header().modelId) == 0) {
    card().clearNew();
    if (vb::MsgBox(QStringLiteral("Для данного типа картириджа нет активных спецификаций.Открыть форму редактирования "
                                  "спецификаций?"),
                   vb::vbYesNo + vb::vbExclamation, QStringLiteral("Добавление работ невозможно!")) == vb::vbYes) {
      // The model's id and name are put into parameters 9 and 10 before the specification form is
      // opened.
      SetPar(9, QString::number(card().header().modelId));
      SetPar(10, card().header().modelName);
      ShowForm(QStringLiteral("frmCartSpec"), vb::vbModeless);
    }
    return;
  }
  const int works = grid()->Rows() - 1;
  // Must have the same layout as the first ten characters of a date cell: "12.03.2026 09:00" is
  // compared as "12.03.2026".
  const QString today = vb::Today().toQDate().toString(QStringLiteral("dd.MM.yyyy"));
  // One work a day: a work other than the reception work received today already.
  if (ReadPar(35, vb::Variant(0)).trimmed() == QLatin1String("1") && card().workRegime() == 1 && works >= 2) {
    // Starts at row 2 because row 1 is the reception work, which may share its day with the first
    // real work.
    for (int r = 2; r < grid()->Rows(); ++r) {
      if (grid()->TextMatrix(r, frmCart::kWFirstDate).left(10) == today) {
        vb::MsgBox(QStringLiteral("На ") + today + QStringLiteral(" уже выполнена работа над картриджем!"),
                   vb::vbInformation, vb::appTitle());
        card().clearNew();
        return;
      }
    }
  }
  const QString spec = works == 1 ? grid()->TextMatrix(1, frmCart::kWSpec).trimmed() : QString();
  // Applies only to a single work that has neither an issue date nor a specification; an empty
  // code and "0" both count as none.
  if (works == 1 && grid()->TextMatrix(1, frmCart::kWLastDate).trimmed().isEmpty() &&
      (spec.isEmpty() || spec == QLatin1String("0"))) {
    // The reception work is completed instead of a second work being added.
    grid()->setRow(1);
    if (card().workRegime() != 2) {
      editNext(frmCart::kWSpecText);
      return;
    }
    // Regime 2 only refreshes the reception: the date comes from parameter 51, or is today if none
    // is kept, and the row is stored without opening an editor.
    grid()->setTextMatrix(1, frmCart::kWFirstDate, ReadPar(51, vb::Variant(vb::Today().toDisplayText())));
    const QString advice = defaultAdvice();
    grid()->setTextMatrix(1, frmCart::kWAdvice, advice);
    if (card().storedCard()) card().journal(QStringLiteral("Установка рекомендации ") + advice);
    AddNewWork();
    grid()->setTextMatrix(1, frmCart::kWLastDate, QString());
    card().clearNew();
    return;
  }
  if (ExistEmptyString(grid(), 0)) return;
  startRow();
}

void CartWorksPage::startRow() {
  AddEmptyString(grid());
  // AddEmptyString is expected to leave the new row current; everything below, AddNewWork
  // included, relies on that.
  const int row = grid()->Row();
  grid()->setTextMatrix(row, frmCart::kWNumber, QString::number(row));
  EditCell.Row = static_cast<std::int16_t>(row);
  const QString now = vb::Now().toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
  if (card().barcodeMode()) {
    if (grid()->TextMatrix(row, frmCart::kWFirstDate).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWFirstDate, now);
    EditCell.Col = frmCart::kWWorkerName;
    card().ViewText(frmCart::kWWorkerName, 0, true);
    return;
  }
  // Unless parameter 30 is "1" the user picks the reception date, and dateClicked carries the
  // entry on from there. With "1" both dates are filled in with the present moment.
  if (ReadPar(30, vb::Variant(0)).trimmed() != QLatin1String("1")) {
    EditCell.Col = frmCart::kWFirstDate;
    card().ViewCalendar(vb::Today(), 0, 0);
    return;
  }
  if (grid()->TextMatrix(row, frmCart::kWFirstDate).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWFirstDate, now);
  if (grid()->TextMatrix(row, frmCart::kWLastDate).trimmed().isEmpty()) grid()->setTextMatrix(row, frmCart::kWLastDate, now);
  grid()->setTextMatrix(row, frmCart::kWWorker, CurrentWorkerId());
  grid()->setTextMatrix(row, frmCart::kWWorkerName, CurrentWorkerName());
  if (card().workRegime() == 2) {
    if (!card().adding()) return;
    // Replaces the time just filled in by the date kept in parameter 51, if there is one.
    grid()->setTextMatrix(row, frmCart::kWFirstDate, ReadPar(51, vb::Variant(now)));
    const QString advice = defaultAdvice();
    grid()->setTextMatrix(row, frmCart::kWAdvice, advice);
    card().journal(QStringLiteral("Установка рекомендации ") + advice);
    AddNewWork();
    // The reception is stored with today as its issue date; the works tab's next save
    // takes the issue date away again.
    grid()->setTextMatrix(row, frmCart::kWLastDate, QString());
    card().clearNew();
    return;
  }
  editNext(frmCart::kWSpecText);
}

void CartWorksPage::deleteRow(int row) {
  if (row < 1 || row >= grid()->Rows()) return;
  const std::int32_t id = longOf(grid()->TextMatrix(row, frmCart::kWId));
  // A row without an id has never been stored, so there is nothing to delete from the database and
  // the row stays.
  if (id == 0) return;
  if (!card().WorkerAllowAction()) return;
  // The card keeps its only work: "Удалить" takes its спецификация away instead.
  if (grid()->Rows() == 2) {
    // Rows() of 2 means the heading and one work. A specification text of one or two characters is
    // treated as none.
    if (grid()->TextMatrix(row, frmCart::kWSpecText).size() > 2) mnuDeleteSpec_Click();
    return;
  }
  if (!grid()->TextMatrix(row, frmCart::kWDefectName).trimmed().isEmpty()) {
    vb::MsgBox(QStringLiteral("Нельзя удалять работу с отметкой о браке!"), vb::vbExclamation,
               QStringLiteral("Снимите отметку!"));
    return;
  }
  const std::optional<vb::Date> received = vb::Date::parse(grid()->TextMatrix(row, frmCart::kWFirstDate).trimmed());
  // A blank or unreadable reception date is passed on as a default Date, so TestPeriod still
  // decides.
  if (!TestPeriod(received.value_or(vb::Date()), -1)) return;
  if (!askDeletion(QStringLiteral("Вы подтверждаете удаление строчки № ") + QString::number(row))) return;
  // The database goes first and the grid row is removed only when the deletion was done, so a
  // refused deletion leaves the work in view.
  const Outcome out = cartridges::carddel::deleteWork(CurrentCartCard, id);
  ShowMessages(out.messages);
  if (!out.done) return;
  // RemoveRow is given only the grid, so the deleted work's row is made current beforehand.
  grid()->setRow(row);
  RemoveRow(grid());
  card().DrawGraficGradusCart();
  setDirty();
}

QString CartWorksPage::defaultAdvice() {
  // This local object hides the page's card() inside the method.
  clsCart card;
  return card.DefaultAdvice();
}

std::int32_t CartWorksPage::ownerWarehouse() const {
  clsClient owner;
  owner.setInit(card().header().ownerId);
  return owner.WH();
}

void CartWorksPage::clearIssueDate() {
  const int row = grid()->Row();
  if (card().tbDoc->Tab() != frmCart::kWorks || row < 1 || row >= grid()->Rows()) return;
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаление даты выдачи?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  // The journal entry quotes the old date, so it must be written before the cell is emptied. The
  // cleared date itself is only marked as a change here and not stored.
  if (card().storedCard()) card().journal(QStringLiteral("Удаление даты выдачи ") + grid()->TextMatrix(row, frmCart::kWLastDate));
  grid()->setTextMatrix(row, frmCart::kWLastDate, QString());
  setDirty();
}

void CartWorksPage::clearDefect() {
  const int row = grid()->Row();
  if (card().tbDoc->Tab() != frmCart::kWorks || row < 1 || row >= grid()->Rows() || !card().WorkerAllowAction()) return;
  if (card().storedCard()) card().journal(QStringLiteral("Удаление причины брака ") + grid()->TextMatrix(row, frmCart::kWDefectName));
  // Code and name are cleared together, since a row is stored with both.
  grid()->setTextMatrix(row, frmCart::kWDefect, QStringLiteral("0"));
  grid()->setTextMatrix(row, frmCart::kWDefectName, QString());
  setDirty();
}

void CartWorksPage::clearAdvice() {
  const int row = grid()->Row();
  if (card().tbDoc->Tab() != frmCart::kWorks || row < 1 || row >= grid()->Rows() || !card().WorkerAllowAction()) return;
  if (card().storedCard()) card().journal(QStringLiteral("Удаление рекомендации ") + grid()->TextMatrix(row, frmCart::kWAdvice));
  // A recommendation is kept as text alone, so there is no code column to reset. Choosing one
  // saves immediately, but clearing one waits for the next save.
  grid()->setTextMatrix(row, frmCart::kWAdvice, QString());
  setDirty();
}

std::unique_ptr<CartPage> makeCartWorksPage(frmCart& card) { return std::make_unique<CartWorksPage>(card); }
