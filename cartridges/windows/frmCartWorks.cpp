// Tab 1 of the cartridge card: the card's works, their in-place editing, storing a works
// row and saving the list.
#include "Clock.h"
#include "Dialogs.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CardLists.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartPage.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkDates.h"

namespace {
bool holdsDate(const QString& text) { return !text.trimmed().isEmpty() && vb::Date::parse(text.trimmed()).has_value(); }
vb::Date dateOf(const QString& text) { return *vb::Date::parse(text.trimmed()); }
// Whole days from one day to the other.
long long daysBetween(vb::Date from, vb::Date to) {
  return from.dateOnly().toQDate().daysTo(to.dateOnly().toQDate());
}
// The date and time the grid shows and the save reads back.
QString cellDate(vb::Date d) { return d.toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")); }
}  // namespace

// ---------------------------------------------------------------------------------------
// The list.

void frmCart::LoadToFormWorks() {
  try {
    const int w = fgrWork->Width();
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
    dao::Recordset rs = MainDb.OpenRecordset(cardlists::worksSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), kWColor, kWNumber, -1, -1, -1, -1, -1, -1);
    fgrWork->setCellPictureAt(0, kWRemIcon, imRem->Picture());
    for (int r = 1; r < fgrWork->Rows(); ++r) paintWorkIcons(r);
    FlexFitDateColumns(fgrWork);
    fgrWork->setScrollBars(2);
    // The last work goes to the top as far as the grid scrolls: a list that fits shows
    // from its first row, a longer one ends at the grid's bottom.
    const int fit = fgrWork->RowHeight(0) > 0 ? fgrWork->Height() / fgrWork->RowHeight(0) - 1 : 0;
    if (fit > 0 && fgrWork->Rows() - 1 > fit) fgrWork->setTopRow(fgrWork->Rows() - fit);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormWorks"));
  }
}

void frmCart::paintWorkIcons(int row) {
  if (fgrWork->Cols() <= kWRemark) return;
  const QString act = fgrWork->TextMatrix(row, kWActT).trimmed();
  fgrWork->setCellPictureAt(row, kWLastDate, !act.isEmpty() && act != QLatin1String("0") ? imDoc->Picture() : QPixmap());
  fgrWork->setCellPictureAt(row, kWRemIcon,
                            fgrWork->TextMatrix(row, kWRemark).trimmed().isEmpty() ? QPixmap() : imRem->Picture());
}

cardpost::WorkCells frmCart::workCells(int row) const {
  cardpost::WorkCells c;
  auto cell = [&](int col) { return col < fgrWork->Cols() ? fgrWork->TextMatrix(row, col) : QString(); };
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

cardpost::CardContext frmCart::cardContext() const { return {CurrentCartCard, datePlan_, CurrentClient, barcode_}; }

void frmCart::LoadFromFormWorks(bool limits) {
  std::vector<cardpost::WorkCells> rows;
  for (int r = 1; r < fgrWork->Rows(); ++r) rows.push_back(workCells(r));
  cardpost::saveWorks(CurrentCartCard, rows);
  if (limits) dayLimits_ = true;
  page(kGoods)->save();
  DrawGraficGradusCart();
}

std::int32_t frmCart::AddNewWork() {
  try {
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return 0;
    const std::int32_t id = cardpost::storeWork(cardContext(), workCells(row));
    if (fgrWork->TextMatrix(row, kWId).trimmed().isEmpty()) fgrWork->setTextMatrix(row, kWId, QString::number(id));
    setDirty(kWorks);
    DrawGraficGradusCart();
    return id;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" AddNewWork"));
    return 0;
  }
}

QString frmCart::defaultAdvice() const {
  clsCart card;
  return card.DefaultAdvice();
}

std::int32_t frmCart::ownerWarehouse() const {
  clsClient owner;
  owner.setInit(ownerId_);
  return owner.WH();
}

// ---------------------------------------------------------------------------------------
// Editing.

void frmCart::dblClickWorks() {
  const int row = fgrWork->Row();
  EditCell.Row = static_cast<std::int16_t>(row);
  setDirty(kWorks);
  const QString received = fgrWork->TextMatrix(row, kWFirstDate);
  const int col = EditCell.Col;
  if (holdsDate(received)) {
    if (!TestPeriod(dateOf(received), -1)) return;
  } else if (col != kWFirstDate) {
    vb::MsgBox(QStringLiteral("Укажите дату приема картриджа!"), vb::vbInformation, vb::appTitle());
    return;
  }
  switch (col) {
    case kWFirstDate: ViewCalendar(holdsDate(received) ? dateOf(received) : vb::Today(), 0, 0); break;
    case kWWorkerName:
    case kWAdvice:
      if (barcodeMode()) {
        txtWork[0]->setAlignment(0);
        ViewText(col, 0, true);
      } else {
        ViewCombo(col, col == kWWorkerName ? QStringLiteral("Workers") : QStringLiteral("Recom"), 0);
      }
      break;
    case kWSpecText:
      if (barcodeMode()) {
        txtWork[0]->setAlignment(0);
        ViewText(col, 0, false);
      } else {
        ViewCombo(col, QStringLiteral("Spec"), 1);
      }
      break;
    case kWLastDate: ViewCalendar(vb::Today(), 0, 0); break;
    case kWDefectName:
      if (UserStatus == 1)
        ViewCombo(col, QStringLiteral("Defect"), 0);
      else
        vb::MsgBox(QStringLiteral("Причину брака может устанавливать только администратор!"), vb::vbExclamation,
                   vb::appTitle());
      break;
    case kWRemIcon:
      txtWork[1]->setText(fgrWork->TextMatrix(row, kWRemark));
      SetCommentSize(txtWork[1]);
      txtWork[1]->Move(fgrWork->Left(), tbDoc->Top() + (chNew->Height() > 0 ? chNew->Height() : 375), fgrWork->Width(),
                       fgrWork->Height());
      SetComment(QStringLiteral("Примечание к работе над картриджем"));
      cmbDoc[kPassport]->setVisible(false);
      break;
    default: break;
  }
}

void frmCart::comboFoundWorks(std::int32_t code, const QString& chosen) {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  switch (EditCell.Col) {
    case kWWorkerName:
      fgrWork->setTextMatrix(row, kWWorker, QString::number(code));
      fgrWork->setTextMatrix(row, kWWorkerName, chosen);
      if (workRegime() == 2) {
        if (adding()) {
          const QString advice = defaultAdvice();
          fgrWork->setTextMatrix(row, kWAdvice, advice);
          if (storedCard()) journal(QStringLiteral("Установка рекомендации ") + advice);
          AddNewWork();
          clearNew();
        }
        cbmWork->control()->setVisible(false);
      } else if (!adding() && fgrWork->TextMatrix(row, kWSpecText) != QLatin1String(" # ")) {
        cbmWork->control()->setVisible(false);
      } else {
        cbmWork->control()->setVisible(false);
        EditCell.Col = kWSpecText;
        fgrWork_DblClick();
      }
      break;
    case kWAdvice:
      fgrWork->setTextMatrix(row, kWAdvice, chosen);
      journal(QStringLiteral("Установка рекомендации ") + chosen);
      cbmWork->control()->setVisible(false);
      LoadFromFormWorks(true);
      SetGradus();
      break;
    case kWSpecText:
      cbmWork->control()->setVisible(false);
      SetSpecification(code, chosen, ownerWarehouse());
      break;
    case kWDefectName:
      fgrWork->setTextMatrix(row, kWDefect, QString::number(code));
      fgrWork->setTextMatrix(row, kWDefectName, chosen);
      journal(QStringLiteral("Установка причины брака ") + chosen);
      cbmWork->control()->setVisible(false);
      break;
    default: cbmWork->control()->setVisible(false); break;
  }
  setDirty(kWorks);
}

void frmCart::dateClickedWorks(vb::Date day) {
  const int row = EditCell.Row >= 1 && EditCell.Row < fgrWork->Rows() ? EditCell.Row : fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  const QString received = fgrWork->TextMatrix(row, kWFirstDate);
  const QString issued = fgrWork->TextMatrix(row, kWLastDate);
  auto refuse = [this] {
    vb::MsgBox(QStringLiteral("Дата приема не может быть позже даты выдачи!"), vb::vbInformation, vb::appTitle());
    ocxCalendar->setVisible(false);
  };
  if (EditCell.Col == kWFirstDate) {
    if (holdsDate(issued) && daysBetween(dateOf(issued), day) > 0) return refuse();
    fgrWork->setTextMatrix(row, kWFirstDate, cellDate(DateTimeNow(vb::Variant(day))));
    if (workRegime() == 2) {
      if (adding()) {
        fgrWork->setTextMatrix(row, kWAdvice, defaultAdvice());
        fgrWork->setTextMatrix(row, kWWorker, CurrentWorkerId());
        fgrWork->setTextMatrix(row, kWWorkerName, CurrentWorkerName());
        AddNewWork();
        clearNew();
      }
      SetPar(51, fgrWork->TextMatrix(row, kWFirstDate));
      ocxCalendar->setVisible(false);
      return;
    }
    if (adding()) {
      ocxCalendar->setVisible(false);
      EditCell.Col = kWWorkerName;
      fgrWork->setRow(row);
      fgrWork_DblClick();
      setDirty(kWorks);
      return;
    }
  } else if (EditCell.Col == kWLastDate) {
    if (holdsDate(received) && daysBetween(day, dateOf(received)) > 0) return refuse();
    fgrWork->setTextMatrix(row, kWLastDate, cellDate(DateTimeNow(vb::Variant(day))));
    SetGradus();
    clearNew();
    if (barcodeMode()) {
      ocxCalendar->setVisible(false);
      LoadFromFormWorks(true);
      if (RegBarCode) RegBarCode->StepNext(CurrentCartCard);
      return;
    }
  }
  setDirty(kWorks);
  ocxCalendar->setVisible(false);
}

// The scans of the barcode work mode on the works tab: a worker's, a recommendation's or
// a спецификация type's service code.
bool frmCart::barcodeModeText(int index) {
  vb::TextBox* box = txtWork[index];
  const int row = EditCell.Row;
  if (row < 1 || row >= fgrWork->Rows() || !RegBarCode) {
    box->setVisible(false);
    return false;
  }
  const QString scanned = box->Text();
  switch (EditCell.Col) {
    case kWWorkerName:
      if (RegBarCode->BarCodeCodeDefine(scanned, 0, QString())) {
        fgrWork->setTextMatrix(row, kWWorker, QString::number(RegBarCode->BarCodeCode()));
        fgrWork->setTextMatrix(row, kWWorkerName, RegBarCode->BarCodeName());
        box->setVisible(false);
        ViewText(kWAdvice, 2, true);
        return true;
      }
      fgrWork->setTextMatrix(row, kWWorker, QStringLiteral("0"));
      fgrWork->setTextMatrix(row, kWWorkerName, QString());
      box->setVisible(false);
      return false;
    case kWAdvice:
      if (RegBarCode->BarCodeCodeDefine(scanned, 0, QString())) {
        fgrWork->setTextMatrix(row, kWAdvice, RegBarCode->BarCodeName());
        box->setVisible(false);
        AddNewWork();
        RegBarCode->StepNext(0);
        return true;
      }
      fgrWork->setTextMatrix(row, kWAdvice, QString());
      box->setVisible(false);
      return false;
    case kWSpecText:
      if (RegBarCode->BarCodeCodeDefine(scanned, CurrentCartCard, QString())) {
        if (SetSpecification(RegBarCode->BarCodeCode(), RegBarCode->BarCodeName(), 0)) {
          box->setVisible(false);
          RegBarCode->StepNext(0);
        }
        return true;
      }
      fgrWork->setTextMatrix(row, kWSpec, QStringLiteral("0"));
      fgrWork->setTextMatrix(row, kWSpecText, QString());
      box->setVisible(false);
      return false;
    default: box->setVisible(false); return false;
  }
}

void frmCart::colourRow(int row) { SetIdColorOneRowNew(fgrWork, kWColor, row, 0, 0); }
