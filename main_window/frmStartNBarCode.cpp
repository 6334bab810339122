// The main window's barcode field: a scanner types a code and Enter. In the cartridge
// section the code opens the card it names (or a new card with it), in the barcode work
// mode a worker's code changes the worker, in the service centre a serial number opens
// the apparatus card, and in sales the code printed on an account or its document, or a
// bare account or document number, opens that account.
#include "Dialogs.h"
#include "Keys.h"
#include "Runtime.h"
#include "VbError.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/KeyboardLayout.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"

void frmStartN::txtBarCode_KeyDown(int& KeyCode, int) {
  try {
    // An apparatus' identifier stays as typed (it may hold Cyrillic letters of its own);
    // the lookup tries the Latin reading after it.
    const QString typed = txtBarCode->Text().trimmed();
    const QString text = ActiveModule == 3 ? typed : LatinKeysText(typed);
    if (text != txtBarCode->Text()) txtBarCode->setText(text);
    if (!text.isEmpty() && KeyCode == vb::vbKeyReturn) SetBarCodeAction();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("txtBarCode_KeyDown"));
  }
}

void frmStartN::cmbClearBC_Click() {
  txtBarCode->setText(QString());
  txtBarCode->SetFocus();
}

void frmStartN::SetBarCodeAction() {
  try {
    const QString text = txtBarCode->Text();
    switch (ActiveModule) {
      case 1: return barCodeCartridges(text);
      case 3: return barCodeService(text);
      case 6: return barCodeSales(text);
      default: return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetBarCodeAction"));
  }
}

void frmStartN::barCodeCartridges(const QString& text) {
  if (WorkRegime == 3 && RegBarCode && RegBarCode->BarCodeCodeDefine(text, 0, QStringLiteral("Workers"))) {
    txtBarCode->setText(QString());
    ScannedWorker = RegBarCode->BarCodeCode();
    ShowForm(QStringLiteral("frmPassword"), vb::vbModal);
    SetUserInfor();
    return;
  }
  CurrentCartCard = cartridges::cardOfScan(text);
  vb::FlexGrid* grid = fgrWork[0];
  if (CurrentCartCard != 0) {
    ScannedBarCode.clear();
    txtBarCode->setSelStart(0);
    txtBarCode->setSelLength(text.size());
    LoadToFormGournal();
    if (WorkRegime == 3 && RegBarCode) RegBarCode->SetRegime();
    if (grid->Rows() > 1) {
      SelectRow(grid, grid->Rows() - 1, static_cast<std::int16_t>(grid->Cols() - 1), true, true);
      fgrWork_DblClick(0);
    }
    return;
  }
  ScannedBarCode = BarCodeForNewCard(text);
  grid->setRows(1);
  grid->setColSel(0);
  grid->setCol(0);
  CurrentCartCard = 0;
  ShowFormRefreshing(QStringLiteral("frmCart"), vb::vbModeless, {MainView::CartridgeJournal, MainView::Dashboards});
  if (WorkRegime == 3 && RegBarCode) RegBarCode->StepInput1();
}

void frmStartN::barCodeService(const QString& text) {
  // A card found by the Latin reading of the keys; a new one takes the text as typed.
  CurrentAppCard = TestBarCodeAppTyped(text);
  if (vb::Form* open = vb::Forms::find(QStringLiteral("frmAppCard"))) open->Unload();
  if (CurrentAppCard != 0) {
    LoadToFormService();
  } else {
    vb::FlexGrid* grid = fgrWork[2];
    grid->setRows(1);
    grid->setColSel(0);
    grid->setCol(0);
    ScannedBarCode = text;
  }
  ShowForm(QStringLiteral("frmAppCard"), vb::vbModeless);
}

void frmStartN::barCodeSales(const QString& text) {
  QStringList parts;
  if (!text.contains(u'|')) {
    // A bare number: an account's or a document's, as the option beside the field says.
    clsAccount account;
    if (opAcc->Value()) {
      const std::int32_t id = account.AccountIdFromNumber(text);
      if (id == 0) {
        vb::MsgBox(QStringLiteral("Счет с номером ") + text + QStringLiteral(" не найден!"), vb::vbInformation, vb::appTitle());
        return;
      }
      parts = {QStringLiteral("5"), QString::number(id), QString()};
    } else {
      const std::int32_t id = account.ActIdFromNumber(text);
      if (id == 0) {
        vb::MsgBox(QStringLiteral("Документ с номером ") + text + QStringLiteral(" не найден!"), vb::vbInformation,
                   vb::appTitle());
        return;
      }
      parts = {QStringLiteral("6"), QString::number(id), QString()};
    }
  } else {
    parts = text.split(u'|');
  }
  // Document type, id and the printed date, which is not needed.
  if (parts.size() < 3) return;
  const vb::Variant type(parts[0]);
  const vb::Variant id(parts[1]);
  const bool idIsNumber = id.isNumeric();
  const std::int32_t docType = type.isNumeric() ? type.toLong() : 0;
  vb::FlexGrid* grid = fgrWork[3];
  struct Held {
    bool& flag;
    explicit Held(bool& f) : flag(f) { flag = true; }
    ~Held() { flag = false; }
  } held(viewsHeld_);
  if (docType == 5) {
    opTypeM[0]->setValue(true);
    if (idIsNumber && id.toLong() != 0) {
      CurrentAccount = id.toLong();
      LoadToFormAccount(CurrentAccount);
      ShowForm(QStringLiteral("frmAccount"), vb::vbModeless);
    }
  } else if (docType == 6 || docType == 7 || docType == 17) {
    if (opTypeM[6]->Value()) {
      if (idIsNumber) {
        OpenTab = 1;
        OpenRowId = id.toLong();
        CurrentAccount = clsAccount().AccountIdFromActId(OpenRowId);
        const std::int32_t row = FlexFindRowById(CurrentAccount, grid, 0);
        if (row > 0)
          SelectRow(grid, row, static_cast<std::int16_t>(grid->Cols() - 1), false, true);
        ShowForm(QStringLiteral("frmAccount"), vb::vbModeless);
        OpenedFromJournal = true;
      }
    } else {
      opTypeM[1]->setValue(true);
      if (idIsNumber && id.toLong() != 0) {
        LoadToFormAct(id.toLong(), false);
        if (grid->Rows() > 1) {
          grid->setRow(1);
          fgrWork_DblClick(3);
        }
      }
    }
  }
  txtBarCode->setSelStart(0);
  txtBarCode->setSelLength(text.size());
}
