// Receiving a cartridge: the defaults of a new card, "Добавить" on the properties tab
// (the new card with its reception work) and on the works tab (the next work).
#include <QTimer>

#include "foundation/DataAccess.h"
#include "CheckBox.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsModel.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartPage.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/Work.h"

namespace {
}  // namespace

void frmCart::WriteDefault() {
  if (modelId_ != 0) SetPar(3, QString::number(modelId_));
  if (CurrentClient != 0) SetPar(4, QString::number(CurrentClient));
}

// ---------------------------------------------------------------------------------------
// "Добавить".

void frmCart::chNew_Click() {
  try {
    const int tab = tbDoc->Tab();
    if (adding()) {
      if (tab == kWorks)
        addOnWorks();
      else if (CartPage* p = page(tab))
        p->mayStartNewRow();
      return;
    }
    hideEditors();
    if (tab != kProperties) fgrWork->setScrollBars(2);
    if (tab != kProperties && ExistEmptyString(fgrWork, 0)) fgrWork->setRows(fgrWork->Rows() - 1);
    fgrWork->setCol(0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" chNew_Click"));
  }
}

void frmCart::AddNewCart() {
  try {
    cardpost::NewCard card;
    card.modelId = propId(kRowModel);
    card.modelName = prop(kRowModel);
    card.typeId = typeId_;
    card.clientId = propId(kRowOwner);
    card.clientName = prop(kRowOwner);
    card.barcode = prop(kRowBarCode);
    card.countDo = prop(kRowCountDo);
    card.countRemDo = prop(kRowCountRemDo);
    card.totalSum = prop(kRowTotalSum);
    card.remark = prop(kRowRemark);
    if (!cardNumberEmpty()) return;
    const cardpost::AddedCard added = cardpost::addNewCart(card, vb::Variant(CurrentWorkerId()).toLong());
    if (!added.done) {
      added.refusal().show();
      return;
    }
    CurrentCartCard = added.value.id;
    PackCartId = added.value.id;
    fgrWork->setTextMatrix(kRowCode, 3, QString::number(added.value.id));
    fgrWork->setTextMatrix(kRowInit, 3, added.value.init.toDisplayText());
    ownerId_ = card.clientId;
    ownerName_ = card.clientName;
    modelId_ = card.modelId;
    modelName_ = card.modelName;
    barcode_ = card.barcode;
    if (vb::Forms::IsFormLoaded(QStringLiteral("frmPack"))) {
      AddCartToArrey(added.value.id);
      batchFlag_ = true;
    }
    // The card is stored: its model's first спецификация may be offered now, with no
    // posting open while the worker answers or edits it.
    clsCart stored;
    stored.setInit(added.value.id);
    stored.SpecPresentActive();
    for (int t = kWorks; t <= kEternal; ++t) tbDoc->setTabEnabled(t, true);
    SetControls();
    SetCardInfor();
    DrawGraficGradusCart();
    if (barcodeMode()) {
      // The barcode work mode goes on once the handler that stored the card is done with
      // the properties (it still writes to them and unticks "Добавить").
      firstActivation_ = false;
      QTimer::singleShot(0, this, [] {
        if (RegBarCode) RegBarCode->StepNext(0);
      });
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" AddNewCart"));
  }
}

void frmCart::addOnWorks() {
  clsModel model;
  if (model.TotalActiveSpec(modelId_) == 0) {
    clearNew();
    if (vb::MsgBox(QStringLiteral("Для данного типа картириджа нет активных спецификаций.Открыть форму редактирования "
                                  "спецификаций?"),
                   vb::vbYesNo + vb::vbExclamation, QStringLiteral("Добавление работ невозможно!")) == vb::vbYes) {
      SetPar(9, QString::number(modelId_));
      SetPar(10, modelName_);
      ShowForm(QStringLiteral("frmCartSpec"), vb::vbModeless);
    }
    return;
  }
  const int works = fgrWork->Rows() - 1;
  const QString today = vb::Today().toQDate().toString(QStringLiteral("dd.MM.yyyy"));
  // One work a day: a work other than the reception work received today already.
  if (ReadPar(35, vb::Variant(0)).trimmed() == QLatin1String("1") && workRegime() == 1 && works >= 2) {
    for (int r = 2; r < fgrWork->Rows(); ++r) {
      if (fgrWork->TextMatrix(r, kWFirstDate).left(10) == today) {
        vb::MsgBox(QStringLiteral("На ") + today + QStringLiteral(" уже выполнена работа над картриджем!"),
                   vb::vbInformation, vb::appTitle());
        clearNew();
        return;
      }
    }
  }
  const QString spec = works == 1 ? fgrWork->TextMatrix(1, kWSpec).trimmed() : QString();
  if (works == 1 && fgrWork->TextMatrix(1, kWLastDate).trimmed().isEmpty() &&
      (spec.isEmpty() || spec == QLatin1String("0"))) {
    // The reception work is completed instead of a second work being added.
    fgrWork->setRow(1);
    if (workRegime() != 2) {
      EditCell.Col = kWSpecText;
      fgrWork_DblClick();
      return;
    }
    fgrWork->setTextMatrix(1, kWFirstDate, ReadPar(51, vb::Variant(vb::Today().toDisplayText())));
    const QString advice = defaultAdvice();
    fgrWork->setTextMatrix(1, kWAdvice, advice);
    if (storedCard()) journal(QStringLiteral("Установка рекомендации ") + advice);
    AddNewWork();
    fgrWork->setTextMatrix(1, kWLastDate, QString());
    clearNew();
    return;
  }
  if (ExistEmptyString(fgrWork, 0)) return;
  startWorkRow();
}

void frmCart::startWorkRow() {
  AddEmptyString(fgrWork);
  const int row = fgrWork->Row();
  fgrWork->setTextMatrix(row, kWNumber, QString::number(row));
  EditCell.Row = static_cast<std::int16_t>(row);
  const QString now = vb::Now().toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
  if (barcodeMode()) {
    if (fgrWork->TextMatrix(row, kWFirstDate).trimmed().isEmpty()) fgrWork->setTextMatrix(row, kWFirstDate, now);
    EditCell.Col = kWWorkerName;
    ViewText(kWWorkerName, 0, true);
    return;
  }
  if (ReadPar(30, vb::Variant(0)).trimmed() != QLatin1String("1")) {
    EditCell.Col = kWFirstDate;
    ViewCalendar(vb::Today(), 0, 0);
    return;
  }
  if (fgrWork->TextMatrix(row, kWFirstDate).trimmed().isEmpty()) fgrWork->setTextMatrix(row, kWFirstDate, now);
  if (fgrWork->TextMatrix(row, kWLastDate).trimmed().isEmpty()) fgrWork->setTextMatrix(row, kWLastDate, now);
  fgrWork->setTextMatrix(row, kWWorker, CurrentWorkerId());
  fgrWork->setTextMatrix(row, kWWorkerName, CurrentWorkerName());
  if (workRegime() == 2) {
    if (!adding()) return;
    fgrWork->setTextMatrix(row, kWFirstDate, ReadPar(51, vb::Variant(now)));
    const QString advice = defaultAdvice();
    fgrWork->setTextMatrix(row, kWAdvice, advice);
    journal(QStringLiteral("Установка рекомендации ") + advice);
    AddNewWork();
    // The reception is stored with today as its issue date; the works tab's next save
    // takes the issue date away again.
    fgrWork->setTextMatrix(row, kWLastDate, QString());
    clearNew();
    return;
  }
  EditCell.Col = kWSpecText;
  fgrWork_DblClick();
}
