/*
 * Edits one transfer of goods between two warehouses: a header with issuing worker, receiver,
 * source, target, date and remark, and the grid of lines moved. CurrentWHInBill picks the stored
 * document to load, and zero gives a blank header that the first activation turns into a database
 * row. Lines can start only once that row and both warehouses exist, and the first written line
 * then fixes the warehouses. Header edits go through header() and saveTransferHeader together with
 * the values read earlier. Closing the window removes a transfer that has no written line.
 */
#include "warehouse/windows/frmWHInBill.h"

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/clsUser.h"
#include "warehouse/StockDocumentLists.h"
#include "warehouse/StockLedger.h"
#include "foundation/DataAccess.h"

namespace {
// These are positions in the GridCols list of LoadToFormContent, from 3 for the group code through
// 6 for the item name and 8 for the quantity to 10 for the sum. Moving a column there means
// changing the number here as well.
constexpr WriteOffDocumentForm::Columns kColumns{0, 3, 4, 5, 6, 7, 8, 9, 10};
// Halves go to the even neighbour, so a width of 2.5 becomes 2 and 3.5 becomes 4.
int r(double v) { return static_cast<int>(vb::roundHalfEven(v)); }
}  // namespace

frmWHInBill::frmWHInBill()
    : WriteOffDocumentForm(QString::fromLatin1(FormName), QStringLiteral("Перемещение ТМЦ"), kColumns, 4, 39) {
  setWidth(11295);
  setHeight(6060);
  QWidget* c = client();
  const QString captions[] = {QStringLiteral("Выдал"), QStringLiteral("Получил"), QStringLiteral("Откуда"), QStringLiteral("Куда")};
  // Index 0 is the issuing side and 1 the receiving side, for workers and warehouses alike. The
  // second side sits 3700 to the right, so its labels start at 7200 and its combos at 7970.
  for (int i = 0; i < 2; ++i) {
    label(captions[i], 3500 + i * 3700, 100, 750);
    cbmWorkers.add(i, new myComboBox(c, QStringLiteral("cbmWorkers")));
    cbmWorkers[i]->Move(4270 + i * 3700, 60, 2800, 315);
    cbmWorkers[i]->setButtonClearListVisible(false);
    label(captions[2 + i], 3500 + i * 3700, 480, 750);
    cbmWH.add(i, new myComboBox(c, QStringLiteral("cbmWH")));
    cbmWH[i]->Move(4270 + i * 3700, 440, 2800, 315);
    cbmWH[i]->setButtonClearListVisible(false);
    // The handlers take i by value because they run long after the loop variable is gone.
    cbmWH[i]->Find = [this, i] { cbmWH_FIND(i); };
    cbmWH[i]->NoFind = [this, i] { cbmWH[i]->FlexClose(); };
    cbmWH[i]->GotFocus = [this, i] {
      cbmWH[i]->ZOrder(0);
      // The warehouses stay once the transfer has lines.
      if (hasWrittenLine()) cbmWH[i]->setLocked(true);
    };
  }
  // The issuing worker is not picked by hand: it comes from the stored header, or from the current
  // worker in Form_Activate.
  cbmWorkers[0]->setLocked(true);
  cbmWorkers[0]->setButtonVisible(false);
  // Choosing the receiver writes the header at once, since LoadFromFormTable saves the form to the
  // database despite its name.
  cbmWorkers[1]->Find = [this] {
    cbmWorkers[1]->FlexClose();
    LoadFromFormTable();
  };
  // Hidden holder of the header's Id_inpT, with "0" meaning none yet. fillRequest sends it with
  // each line and lineWritten fills it in.
  txtId_inpT = new vb::TextBox(c, QStringLiteral("txtId_inpT"));
  txtId_inpT->setVisible(false);
  txtId_inpT->setText(QStringLiteral("0"));
  // The search control sits below the second row of combos.
  stWork->setTop(stWork->Top() + 380);
  fgrWork->setTop(fgrWork->Top() + 380);
  cmbDoc[kOk]->Click = [this] { cmbOk_Click(); };
  txtRem->Change = [this] { headerDirty_ = true; };
  txtSum->Change = [this] { headerDirty_ = true; };
}

void frmWHInBill::Form_Load() {
  try {
    InitUserWH();
    LoadToFormTable();
    readHeader();
    GridEditorForm::Form_Load();
    // Only a transfer without a source gets the user's own warehouse; a stored source stays.
    // InitUserWH has to run before this.
    if (cbmWH[0]->Code() == 0) {
      cbmWH[0]->setCode(UserWH);
      cbmWH[0]->setText(UserWHName);
    }
    cbmWorkers[0]->setLocked(true);
    mnuParty->setChecked(manualChoice(39));
    // In a closed period the window only shows the document, so the combos are locked and their
    // lists are not loaded.
    if (!periodAllows(false)) {
      applyReadOnly();
      fgrWork->setEnabled(false);
      for (int i = 0; i < 2; ++i) cbmWH[i]->setLocked(true);
      cbmWorkers[1]->setLocked(true);
    } else {
      // A database brings the combo's defaults back: the clear button is put away again.
      for (int i = 0; i < 2; ++i) {
        cbmWH[i]->setDataBase(MainDb);
        cbmWH[i]->setButtonClearListVisible(false);
        cbmWH[i]->SetWidth({vb::Variant(0), vb::Variant(1)});
        cbmWH[i]->pstSQL(warehouse::stocklists::warehouses());
      }
      cbmWorkers[1]->setDataBase(MainDb);
      cbmWorkers[1]->setButtonClearListVisible(false);
      cbmWorkers[1]->SetWidth({vb::Variant(0), vb::Variant(1)});
      cbmWorkers[1]->pstSQL(warehouse::stocklists::receivers());
      dtDate->setEnabled(true);
    }
    SetLockWH();
    // Cleared last, because filling the text boxes above can set the flag through their Change
    // handlers although nobody has edited anything.
    headerDirty_ = false;
    headerStored();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmWHInBill::LoadToFormTable() {
  if (CurrentWHInBill == 0) return clearHeader();
  // Workers and WH are each joined twice, S and R being sender and receiver, F and T source and
  // target. The left joins keep the header row when a worker or warehouse is absent. The t(i)
  // calls below go by field position, so a field added in the middle shifts them all.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT WHInBills.Id, WHInBills.Sum, WHInBills.[Date], S.Id, S.Name, R.Id, R.Name, F.Id, F.Name, T.Id, "
                     "T.Name, WHInBills.Remark, WHInBills.Id_inpT FROM (((WHInBills LEFT JOIN Workers AS S ON "
                     "WHInBills.Id_Worker = S.Id) LEFT JOIN WH AS F ON WHInBills.WHfrom = F.Id) LEFT JOIN WH AS T ON "
                     "WHInBills.WHTo = T.Id) LEFT JOIN Workers AS R ON WHInBills.Id_WorkerRec = R.Id WHERE WHInBills.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(CurrentWHInBill)});
  if (rs.Eof()) return;
  // Turns a null field into an empty string, which lets the sum and Id_inpT fall back to "0"
  // below.
  auto t = [&](int i) {
    const vb::Variant v = rs(i).Value();
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
  };
  txtID->setText(t(0));
  txtSum->setText(t(1).isEmpty() ? QStringLiteral("0") : t(1));
  dtDate->setValue(rs(2).Value().isNull() ? vb::Variant(vb::Today()) : rs(2).Value());
  cbmWorkers[0]->setCode(longOf(t(3)));
  cbmWorkers[0]->setText(t(4));
  cbmWorkers[1]->setCode(longOf(t(5)));
  cbmWorkers[1]->setText(t(6));
  cbmWH[0]->setCode(longOf(t(7)));
  cbmWH[0]->setText(t(8));
  cbmWH[1]->setCode(longOf(t(9)));
  cbmWH[1]->setText(t(10));
  txtRem->setText(t(11));
  txtId_inpT->setText(t(12).isEmpty() ? QStringLiteral("0") : t(12));
}

void frmWHInBill::LoadToFormContent() {
  try {
    // The visible widths add up to three times a, the full grid: with a width of 2400, a is 800
    // and the columns take 100, 500, 1000 and four times 200. The zero-width columns carry ids and
    // the quantity already taken, which the code reads but the user doesn't see.
    const double a = fgrWork->Width() / 3.0;
    GridCols = {{0, QStringLiteral("WHOutput.Id"), 1},   {0, QStringLiteral("Id_InputNew"), 1},
                {r(a / 8), QStringLiteral("#"), 4},       {0, QStringLiteral("ГруппаКод"), 1},
                {r(a / 2 + a / 8), QStringLiteral("Группа"), 1}, {0, QStringLiteral("КомплКод"), 1},
                {r(a + a / 4), QStringLiteral("Комплектующая"), 1}, {r(a / 4), QStringLiteral("Ед.изм."), 4},
                {r(a / 4), QStringLiteral("Кол-во"), 4},  {r(a / 4), QStringLiteral("Цена"), 4},
                {r(a / 4), QStringLiteral("Сумма"), 4},   {0, QStringLiteral("Ушло"), 1}};
    fillLines(warehouse::stocklists::transferLines());
    // Has to follow fillLines, as the lock depends on whether the grid holds a written line.
    SetLockWH();
    SetSupplyColors(fgrWork, 8, kTaken);
    SetSum();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormContent"));
  }
}

void frmWHInBill::Form_Activate() {
  try {
    // A sender already set means a stored transfer or a repeated activation, so a document is
    // created only on the first activation of a new one.
    if (cbmWorkers[0]->Code() != 0) {
      FlexResetSelection(fgrWork);
      return;
    }
    // The sender must be in place before AddNewWHInBillT, which refuses to create a header without
    // one.
    cbmWorkers[0]->setCode(longOf(CurrentWorkerId()));
    cbmWorkers[0]->setText(CurrentWorkerName());
    AddNewWHInBillT();
    headerDirty_ = true;
    headerStored();
    if (cbmWH[1]->Code() == 0) {
      cbmWH[1]->SetFocus();
      cbmWH[1]->FlexOpen();
    } else if (fgrWork->Rows() < 2 && !readOnly_) {
      chNew->setValue(vb::vbChecked);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Activate"));
  }
}

warehouse::stockdocs::TransferHeader frmWHInBill::header() const {
  warehouse::stockdocs::TransferHeader h;
  h.date = docDate();
  h.sender = cbmWorkers[0]->Code();
  h.receiver = cbmWorkers[1]->Code();
  h.from = cbmWH[0]->Code();
  h.to = cbmWH[1]->Code();
  h.remark = txtRem->Text();
  double sum = 0;
  // Text that doesn't parse as a number leaves the sum at the structure's default.
  if (vb::parseNumber(txtSum->Text(), sum)) h.sum = sum;
  // The values last read travel with the new ones, so the save has something to compare the stored
  // row against.
  h.asRead = headerRead_;
  return h;
}

FieldValues frmWHInBill::headerAsStored() const { return warehouse::stockdocs::transferHeaderAsStored(docId()); }

void frmWHInBill::AddNewWHInBillT() {
  if (cbmWorkers[0]->Code() == 0) {
    vb::MsgBox(QStringLiteral("Укажите работника принявшего накладную!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  // A document that already has an id is left alone, so repeated calls from Form_Activate and
  // mayStartLine don't create a second header.
  if (docId() != 0) return;
  const std::int32_t id = warehouse::stockdocs::createTransfer(header());
  // Refused (its date's period told): no document to fill.
  if (id == 0) return;
  txtID->setText(QString::number(id));
  // LoadToFormTable finds its document by this global, so a later reload would show a blank header
  // if it stayed at zero.
  CurrentWHInBill = id;
  readHeader();
}

bool frmWHInBill::mayStartLine() {
  if (cbmWH[0]->Code() == 0) {
    vb::MsgBox(QStringLiteral("Укажите склад - источник!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (cbmWH[1]->Code() == 0) {
    vb::MsgBox(QStringLiteral("Укажите склад - получатель!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (docId() == 0) {
    // The header comes first; the worker starts the line again.
    AddNewWHInBillT();
    return false;
  }
  return true;
}

void frmWHInBill::fillRequest(WriteOffRequest& request) const {
  request.Id_InputT = longOf(txtId_inpT->Text());
  request.Date = docDate();
  request.TargetWH = cbmWH[1]->Code();
}

void frmWHInBill::lineWritten(const WriteOffRequest& request) {
  // The first line brings back the id and later ones reuse it: with "0" in the box and 57 in the
  // request, the box becomes "57", and the next fillRequest sends 57. An id already held is not
  // replaced.
  if (longOf(txtId_inpT->Text()) == 0 && request.Id_InputT != 0) txtId_inpT->setText(QString::number(request.Id_InputT));
  headerDirty_ = true;
}

GridEditorForm::CellEditor frmWHInBill::editorFor(int tab, int col) const {
  // A line whose batch at the target was drawn on keeps its quantity.
  if (col == kColumns.qty && cellNumber(fgrWork->Row(), kTaken) > 0) return CellEditor::none();
  return WriteOffDocumentForm::editorFor(tab, col);
}

// Besides locking, this also unlocks: once the last written line is deleted, the warehouses can be
// chosen again unless the document is read-only.
void frmWHInBill::SetLockWH() {
  const bool lines = hasWrittenLine();
  for (int i = 0; i < 2; ++i) {
    cbmWH[i]->setLocked(lines || readOnly_);
    cbmWH[i]->setButtonVisible(!lines && !readOnly_);
  }
}

void frmWHInBill::cbmWH_FIND(int index) {
  try {
    // Entry of the first line begins once both warehouses are known.
    if (fgrWork->Rows() < 2 && docId() != 0 && !readOnly_ && cbmWH[0]->Code() != 0 && cbmWH[1]->Code() != 0)
      chNew->setValue(vb::vbChecked);
    // The save does nothing while the grid has only its heading row, so the first line is
    // requested before it.
    LoadFromFormTable();
    cbmWH[index]->FlexClose();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmWH_FIND"));
  }
}

bool frmWHInBill::LoadFromFormTable() {
  try {
    // Row 0 is the heading, so fewer than two rows means no line. Having nothing to save counts as
    // success.
    if (docId() == 0 || fgrWork->Rows() < 2) return true;
    const Outcome out = warehouse::stockdocs::saveTransferHeader(docId(), header());
    if (!out) {
      if (out.refusal().refused()) out.refusal().show();
      return false;
    }
    // Reads the header back after the write, so the next save compares with what is now stored and
    // not with the values from before it.
    readHeader();
    headerDirty_ = false;
    headerStored();
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("LoadFromFormTable"));
    // If the row was changed elsewhere, the form is filled again from the database; the save still
    // reports failure.
    reloadIfChangedElsewhere(e, [this] { LoadToFormTable(); });
    return false;
  }
}

QString frmWHInBill::headerState() const {
  // The receiver is the header's too; the warehouses are stored when chosen.
  return WriteOffDocumentForm::headerState() + u'|' + QString::number(cbmWorkers[1]->Code());
}

bool frmWHInBill::storeForReport() {
  if (headerDirty_) LoadFromFormTable();
  CurrentWHInBill = docId();
  return true;
}

void frmWHInBill::mnuDelete_Click() {
  try {
    const int row = rowToDelete();
    if (row == 0) return;
    const std::int32_t id = rowId(0, row);
    const QString name = fgrWork->TextMatrix(row, kColumns.name);
    // A row begun but not yet written has no id, so there is nothing in the database to delete.
    if (fgrWork->TextMatrix(row, kColumns.item).isEmpty() || id == 0) return;
    if (cellNumber(row, kTaken) > 0) {
      vb::MsgBox(QStringLiteral("Нельзя удалять перемещение по котрому было сделано списание!"), vb::vbInformation,
                 vb::appTitle());
      return;
    }
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление передачи комплектовки '") + name + QStringLiteral("'?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, QString()) != vb::vbYes)
      return;
    const Outcome out = warehouse::ledger::deleteTransferLine(id);
    if (!out) {
      if (out.refusal().refused()) out.refusal().show();
      return;
    }
    // Cuts the grid down to its heading before the lines are read again. storeTotal comes after
    // the reload because LoadToFormContent recalculates the sum through SetSum.
    fgrWork->setRows(1);
    LoadToFormContent();
    storeTotal();
    SetLockWH();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDelete_Click"));
  }
}

void frmWHInBill::Form_Unload(int& Cancel) {
  try {
    // Form_Activate creates the header before any line exists, so opening a new transfer and
    // closing it at once would otherwise leave an empty document behind.
    if (!hasWrittenLine() && docId() != 0) {
      // A transfer closed without lines goes, with its journal entry (a new line begun
      // and left empty is none).
      if (warehouse::ledger::deleteEmptyTransfer(docId()) && OpenedFromJournal) dropJournalRow();
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Unload"));
  }
  // Stands outside the try block, so the flag is reset even when the deletion throws and doesn't
  // carry over to the next opening.
  OpenedFromJournal = false;
  GridEditorForm::Form_Unload(Cancel);
}
