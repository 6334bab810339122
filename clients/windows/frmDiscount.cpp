/*
 * Edits one client's discount scale and price column, together with the accumulation period that
 * all clients share. Nothing waits for a save button: each change is written as soon as it is
 * made. The cell editing comes from GridEditorForm, which calls back here to check a text, store
 * it and move on to the next cell. The values last read are kept and passed along with the writes,
 * so that a change made elsewhere is noticed and the window reloads what is stored.
 * DiscountScaleClient must be set before the window loads.
 */
#include "clients/windows/frmDiscount.h"

#include "Dialogs.h"
#include "Frame.h"
#include "Label.h"
#include "OptionButton.h"
#include "Recordset.h"
#include "Keys.h"
#include "VbError.h"
#include "clients/CentreRecord.h"
#include "clients/DiscountScale.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"
#include "foundation/ui/myComboBox.h"

namespace {
// Grid columns of the threshold and the percent; column 0 holds the step's id. loadTab's headings
// and query follow the same order.
constexpr int kSum = 1;
constexpr int kPercent = 2;
}  // namespace

frmDiscount::frmDiscount() : GridEditorForm(QString::fromLatin1(FormName), {0, ListControl::MyComboBox, false}) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setCaption(QStringLiteral("Финансовые взаимоотношения"));
  Move(0, 0, 5295, 5760);
  QWidget* c = client();
  lbWork.add(0, new vb::Label(c, QStringLiteral("lbWork"), QStringLiteral("Колонка в прайсе")))->Move(120, 165, 1560, 285);
  cbmPriceColumn = new myComboBox(c, QStringLiteral("cbmPriceColumn"));
  cbmPriceColumn->Move(1680, 120, 3360, 315);
  auto* title = lbWork.add(1, new vb::Label(c, QStringLiteral("lbWork"), QStringLiteral("Система скидок")));
  title->setAlignment(2);
  title->Move(120, 540, 4920, 285);
  fgrWork->Move(120, 840, 4920, 2520);
  frDisc = new vb::Frame(c, QStringLiteral("frDisc"), QStringLiteral("Накопительный период"));
  frDisc->Move(120, 3420, 4920, 1200);
  const char* periods[] = {"Отсутствует", "Месяц", "Год", "Два года", "Все время"};
  for (int i = 0; i < 5; ++i) {
    auto* o = oD.add(i, new vb::OptionButton(frDisc, QStringLiteral("oD"), QString::fromUtf8(periods[i])));
    // Three options to a row: the fifth, i = 4, falls in column 1 of row 1, at left 1720 and top
    // 630.
    o->Move(120 + (i % 3) * 1600, 270 + (i / 3) * 360, 1560, 285);
    o->Click = [this, i, o] {
      // The period is every client's: it applies from now on to all of them.
      if (!loading_ && o->Value()) SetPeriod(i);
    };
  }
  // The scale takes new steps by a button, not by the add mode of the other editors.
  chNew->setVisible(false);
  auto* add = cmbDoc.add(0, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Добавить")));
  add->Click = [this] { AddNew(); };
  mnuAdd->Click = [this] { AddNew(); };
  cmbDoc[kOk]->setCaption(QStringLiteral("Выход"));
  cmbDoc[kExit]->setVisible(false);
  setCancelButton(cmbDoc[kOk]);
  add->Move(120, 4740, 1560, 375);
  cmbDoc[kDelete]->Move(1800, 4740, 1560, 375);
  cmbDoc[kOk]->Move(3480, 4740, 1560, 375);

  // Escape on a new step's threshold takes the step back: the worker gave none of it.
  txtWork[0]->KeyDown = [this](int& key, int shift) {
    // Noted before the call, because the key goes by reference and the handler may change it.
    const bool escaped = key == vb::vbKeyEscape;
    txtWork_KeyDown(0, key, shift);
    if (escaped) dropNewStep();
  };
  cbmPriceColumn->Find = [this] { SetClientPriceColumn(cbmPriceColumn->Code()); };
  // Cleared, or a text that no column has: the base prices.
  cbmPriceColumn->NotInList = [this] { SetClientPriceColumn(0); };
}

void frmDiscount::Form_Load() {
  // Held up through the whole load, so that selecting the stored period in ShowPeriod does not
  // write it back through the option's Click.
  loading_ = true;
  CentreOnScreen(this);
  LoadPriceColumnCombo();
  GridEditorForm::Form_Load();
  ShowPeriod();
  loading_ = false;
}

void frmDiscount::ShowPeriod() {
  // The earlier state is put back rather than false: Form_Load calls this with the flag already
  // up, SetPeriod with it down.
  const bool loading = loading_;
  loading_ = true;
  periodRead_ = ReadParTotal(36, vb::Variant(QStringLiteral("0")));
  const int period = vb::Variant(periodRead_).toInt();
  // A stored number without an option of its own selects nothing.
  if (oD.exists(period)) oD[period]->setValue(true);
  loading_ = loading;
}

void frmDiscount::SetPeriod(int period) {
  const QString now = QString::number(period);
  try {
    // Every client's period: written only while it holds what the window read.
    StoreCentreSetting(36, QStringLiteral("0"), periodRead_, now);
    periodRead_ = now;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetPeriod")));
    // Another workstation changed the period meanwhile: its value is shown and becomes the new
    // baseline.
    if (RowChangedElsewhere(e)) ShowPeriod();
  }
}

// Fills the combo and notes the client's present column as the baseline for SetClientPriceColumn,
// which calls this again when that baseline proves out of date.
void frmDiscount::LoadPriceColumnCombo() {
  try {
    cbmPriceColumn->setDataBase(MainDb);
    cbmPriceColumn->SetWidth({vb::Variant(0), vb::Variant(1)});
    cbmPriceColumn->pstSQL(QStringLiteral("SELECT TovarsSpecPriceColumn.Id, TovarsSpecPriceColumn.Name From "
                                          "TovarsSpecPriceColumn ORDER BY TovarsSpecPriceColumn.Name"));
    clsClient client;
    client.setInit(DiscountScaleClient);
    priceColumnRead_ = 0;
    // The column is taken only if the client object really holds the requested id; otherwise the
    // baseline stays 0.
    if (DiscountScaleClient != 0 && client.Init() == DiscountScaleClient) {
      priceColumnRead_ = client.PriceColumn();
      cbmPriceColumn->SetTextByCode(priceColumnRead_);
    }
    cbmPriceColumn->FlexClose();
    cbmPriceColumn->setButtonClearListVisible(true);
    cbmPriceColumn->setButtonVisible(true);
    cbmPriceColumn->setWidthControl(3360);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("LoadSpecCombo"));
  }
}

// Stores the column at once, 0 meaning the base prices. The column last read goes along, and the
// baseline moves only after the write succeeded.
void frmDiscount::SetClientPriceColumn(std::int32_t column) {
  try {
    if (DiscountScaleClient == 0) return;
    clsClient client;
    client.setInit(DiscountScaleClient);
    if (client.Init() != DiscountScaleClient) return;
    client.setPriceColumn(column, priceColumnRead_);
    priceColumnRead_ = column;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetClientPriceColumn")));
    if (RowChangedElsewhere(e)) LoadPriceColumnCombo();
  }
}

void frmDiscount::loadTab(int) {
  // The id column has no width. The rest is split two to one: a width of 4920 gives 3280 and 1640.
  const int w = fgrWork->Width();
  GridCols = {{0, QStringLiteral("Id"), 4},
              {2 * w / 3, QStringLiteral("Сумма проплат до"), 4},
              {w / 3, QStringLiteral("Скидка,%"), 4}};
  dao::Recordset rs = MainDb.OpenRecordset(DiscountScaleSql(), dao::dbOpenSnapshot, 0, {DiscountScaleClient});
  // The last argument collects the rows as read, which textWritten later needs to update a step.
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, stepsRead_.reading());
}

GridEditorForm::CellEditor frmDiscount::editorFor(int, int col) const {
  return col == kSum || col == kPercent ? CellEditor::text(2) : CellEditor::none();
}

// Any column other than the percent falls back to the threshold, so the id is never the one
// edited.
int frmDiscount::mainTextColumn(int) const { return EditCell.Col == kPercent ? kPercent : kSum; }

std::optional<GridEditorForm::CellRefusal> frmDiscount::checkText(int, int, int col, QString& text) {
  // Changed in place, so the text that goes on to the grid is the one checked here: "12.5" becomes
  // "12,5".
  text = DotToComma(text);
  const StepValue value = ReadStepValue(text, col == kPercent);
  if (!value.value) return CellRefusal{value.refusal, QString()};
  return std::nullopt;
}

void frmDiscount::textWritten(int tab, int row, int) {
  // A step is stored the moment a value of it is entered; a new one with it.
  const auto cell = [&](int col) { return vb::Variant(NZES(fgrWork->TextMatrix(row, col), 0)).toDouble(); };
  // An id of 0 marks a row not stored yet. Entering 5000 as the threshold of a new row adds a step
  // of 5000 and 0 percent; entering 5 next finds the id and updates the same step to 5000 and 5.
  std::int32_t id = rowId(tab, row);
  try {
    if (id == 0) {
      id = AddDiscountStep(DiscountScaleClient, cell(kSum), cell(kPercent));
      fgrWork->setTextMatrix(row, 0, QString::number(id));
      // Tells afterCommit that this row has just been added.
      addedStep_ = id;
    } else {
      SetDiscountStep(id, stepsRead_.of(id), cell(kSum), cell(kPercent));
    }
    // Refreshes the values as read, so that the next edit of this step is compared with what was
    // just written.
    stepsRead_.reread(id);
    // Stored at once: nothing of the row is left to save or to ask about.
    keepRowAsStoredNow(tab, row);
  } catch (const vb::Error& e) {
    // The scale shows the steps as stored again when one changed elsewhere meanwhile.
    addedStep_ = 0;
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt(0)"));
    reloadIfStale(tab, e);
  }
}

// Leads the worker through a new step: after its threshold the percent editor opens by itself.
// Committing the percent clears addedStep_, so later edits of the row open nothing further.
void frmDiscount::afterCommit(int tab, int row, int col) {
  if (addedStep_ == 0 || rowId(tab, row) != addedStep_) return;
  if (col != kSum) {
    addedStep_ = 0;
    return;
  }
  fgrWork->setRow(row);
  EditCell.Row = static_cast<std::int16_t>(row);
  EditCell.Col = kPercent;
  fgrWork_DblClick();
}

void frmDiscount::AddNew() {
  try {
    InitAdds();
    // One unstored row at a time: while one is there, no second is added.
    if (ExistEmptyString(fgrWork, 0)) return;
    // The new step is shown, not stored: it goes in with the threshold the worker enters
    // (textWritten), and Escape takes it back.
    AddEmptyString(fgrWork);
    const int row = fgrWork->Row();
    fgrWork->setTextMatrix(row, kSum, QStringLiteral("0"));
    fgrWork->setTextMatrix(row, kPercent, QStringLiteral("0"));
    addedStep_ = 0;
    EditCell.Col = kSum;
    fgrWork_DblClick();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddNew")));
  }
}

void frmDiscount::dropNewStep() {
  // With the editor still open there is nothing to take back yet.
  if (txtWork[0]->Visible()) return;
  // Goes from the bottom up, so that removing a row does not shift those still to be checked. Row
  // 0 is the heading; an empty id means the step was never stored.
  for (int r = fgrWork->Rows() - 1; r >= 1; --r)
    if (fgrWork->TextMatrix(r, 0).isEmpty()) {
      fgrWork->setRow(r);
      RemoveRow(fgrWork);
    }
}

void frmDiscount::mnuDelete_Click() {
  try {
    InitAdds();
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление скидки ?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                   vb::appTitle()) != vb::vbYes)
      return;
    // The stored step goes first: if that fails, the error skips RemoveRow and the row stays in
    // view.
    DeleteDiscountStep(rowId(0, row));
    RemoveRow(fgrWork);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + u' ');
  }
}

// Offered whatever the row; mnuDelete_Click checks the row itself.
void frmDiscount::preparePopup(int, bool) { mnuDelete->setEnabled(true); }
