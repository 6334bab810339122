/*
 * Shows and edits one stock write-off document: CurrentWHOutput picks the header that Form_Load
 * reads, and 0 leaves it blank until AddNewWHOutputT creates one. Activation, a changed remark or
 * date, or the start of a line can lead to that creation. Header edits raise headerDirty_ and are
 * stored later by LoadFromFormTable, while a deleted line goes through the ledger at once.
 * SetLockWH runs again after loading, creating and deleting, because the lock on the warehouse
 * depends on the written lines.
 */
#include "warehouse/windows/frmWHOutput.h"

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/clsUser.h"
#include "warehouse/StockDocumentLists.h"
#include "warehouse/StockLedger.h"

namespace {
// Grid column numbers matching the order of GridCols in LoadToFormContent, with 1, the "#" column,
// left out. Reordering columns there means changing these and the literal 5 in mnuDelete_Click.
constexpr WriteOffDocumentForm::Columns kColumns{0, 2, 3, 4, 5, 6, 7, 8, 9};
int r(double v) { return static_cast<int>(vb::roundHalfEven(v)); }
}  // namespace

frmWHOutput::frmWHOutput()
    : WriteOffDocumentForm(QString::fromLatin1(FormName), QStringLiteral("Списание комплектующих"), kColumns, 1, 38) {
  setWidth(9120);
  setHeight(6060);
  QWidget* c = client();
  label(QStringLiteral("Списал"), 3500, 100, 700);
  cbmWorkers = makeOcxComboListEditor(c, QStringLiteral("cbmWorkers"));
  cbmWorkers->control()->Move(4220, 60, 2000, 315);
  cbmWorkers->core()->setLocked(true);
  label(QStringLiteral("Склад"), 6300, 100, 600);
  cbmWH = new myComboBox(c, QStringLiteral("cbmWH"));
  cbmWH->Move(6920, 60, 2000, 315);
  cbmWH->setButtonClearListVisible(false);
  cbmWH->Find = [this] {
    headerDirty_ = true;
    cbmWH->FlexClose();
    warehouseChosen(warehouse::stockdocs::HeaderKind::Issue, cbmWH, [this] { LoadToFormTable(); });
  };
  cbmWH->NoFind = [this] { cbmWH->FlexClose(); };
  cbmWH->LostFocus = [this] { cbmWH->FlexClose(); };
  cbmWH->GotFocus = [this] { cbmWH->ZOrder(0); };
  cbmWorkers->NoFind = [this] { cbmWorkers->FlexClose(); };
  cbmWorkers->LostFocus = [this] { cbmWorkers->FlexClose(); };
  cbmWorkers->GotFocus = [this] { cbmWorkers->control()->ZOrder(0); };
  cmbDoc[kOk]->Click = [this] { cmbOk_Click(); };
  // The first edit of a new document creates its header. Testing the worker here keeps
  // AddNewWHOutputT from showing its message at each keystroke.
  txtRem->Change = [this] {
    headerDirty_ = true;
    if (docId() == 0 && cbmWorkers->Code() != 0) AddNewWHOutputT();
  };
  txtSum->Change = [this] { headerDirty_ = true; };
  dtDate->Change = [this] {
    headerDirty_ = true;
    if (docId() == 0 && cbmWorkers->Code() != 0) AddNewWHOutputT();
  };
}

std::int32_t frmWHOutput::sourceWH() const { return cbmWH->Code(); }
QString frmWHOutput::sourceWHName() const { return cbmWH->Text(); }

void frmWHOutput::Form_Load() {
  try {
    LoadToFormTable();
    readHeader();
    GridEditorForm::Form_Load();
    cbmWorkers->core()->setLocked(true);
    mnuParty->setChecked(manualChoice(38));
    if (!periodAllows(false)) {
      applyReadOnly();
      cbmWH->setLocked(true);
    } else {
      cbmWH->setDataBase(MainDb);
      // A database brings the combo's defaults back: the clear button is put away again.
      cbmWH->setButtonClearListVisible(false);
      cbmWH->SetWidth({vb::Variant(0), vb::Variant(1)});
      cbmWH->pstSQL(warehouse::stocklists::warehouses());
      dtDate->setEnabled(true);
    }
    // Runs after both branches so that it has the last word on the warehouse lock, taking account
    // of readOnly_ as well as the lines.
    SetLockWH();
    headerStored();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmWHOutput::LoadToFormTable() {
  if (CurrentWHOutput == 0) return clearHeader();
  // The left joins keep the document readable when its worker or warehouse row no longer exists.
  loadHeader(QStringLiteral("SELECT WHOutputT.Id, WHOutputT.Sum, WHOutputT.[Date], Workers.Id, Workers.Name, WH.Id, WH.Name, "
                            "WHOutputT.Remark FROM (WHOutputT LEFT JOIN Workers ON WHOutputT.Id_Worker = Workers.Id) LEFT "
                            "JOIN WH ON WHOutputT.WH = WH.Id WHERE WHOutputT.Id = ?"),
             CurrentWHOutput, cbmWorkers->core(), cbmWH);
  // Cleared last, because filling the boxes may run the Change handlers that set it.
  headerDirty_ = false;
}

void frmWHOutput::LoadToFormContent() {
  try {
    // The visible widths add up to three times w, the whole grid: at a width of 9600, w is 3200
    // and the columns take 400 + 2000 + 4000 + 4 × 800 = 9600. The code columns have width 0,
    // hidden but still readable by row.
    const double w = fgrWork->Width() / 3.0;
    GridCols = {{0, QStringLiteral("WHOutput.Id"), 1},       {r(w / 8), QStringLiteral("#"), 4},
                {0, QStringLiteral("ГруппаКод"), 1},          {r(w / 2 + w / 8), QStringLiteral("Группа"), 1},
                {0, QStringLiteral("КомплКод"), 1},           {r(w + w / 4), QStringLiteral("Комплектующая"), 1},
                {r(w / 4), QStringLiteral("Ед.изм."), 4},     {r(w / 4), QStringLiteral("Кол-во"), 4},
                {r(w / 4), QStringLiteral("Цена"), 4},        {r(w / 4), QStringLiteral("Сумма"), 4}};
    fillLines(warehouse::stocklists::issueLines());
    SetLockWH();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormContent"));
  }
}

void frmWHOutput::Form_Activate() {
  GridEditorForm::Form_Activate();
  activateDocument(cbmWorkers->core(), cbmWH, [this] { return AddNewWHOutputT(); });
}

warehouse::stockdocs::IssueHeader frmWHOutput::header() const { return headerFrom(cbmWorkers->core(), cbmWH); }

FieldValues frmWHOutput::headerAsStored() const {
  return warehouse::stockdocs::documentHeaderAsStored(warehouse::stockdocs::HeaderKind::Issue, docId());
}

bool frmWHOutput::AddNewWHOutputT() {
  if (cbmWorkers->Code() == 0) {
    vb::MsgBox(QStringLiteral("Укажите работника списывающего комплектовку!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  // Several events lead here, so a document that already exists counts as success and no second
  // header is made.
  if (docId() != 0) return true;
  const std::int32_t id = warehouse::stockdocs::createIssue(header());
  // Refused (its date's period told): no document to fill.
  if (id == 0) return false;
  txtID->setText(QString::number(id));
  // From here on LoadToFormTable reads this document instead of clearing the header.
  CurrentWHOutput = id;
  readHeader();
  SetLockWH();
  // One press of "Добавить" makes the header and begins the line.
  return true;
}

bool frmWHOutput::mayStartLine() { return docId() != 0 || AddNewWHOutputT(); }

// The lines draw on batches of the document's warehouse, so one written line is enough to fix the
// choice.
void frmWHOutput::SetLockWH() {
  const bool lines = hasWrittenLine();
  cbmWH->setLocked(lines || readOnly_);
  cbmWH->setButtonVisible(!lines && !readOnly_);
}

bool frmWHOutput::LoadFromFormTable() {
  try {
    // Row 0 holds the headings, so fewer than 2 rows means no lines; then nothing is stored and
    // the caller may go on.
    if (docId() == 0 || fgrWork->Rows() < 2) return true;
    if (warehouse::stockdocs::saveIssueHeader(docId(), header())) {
      readHeader();
      headerDirty_ = false;
      // Follows a successful save, so that the stored header becomes the new basis for comparison.
      headerStored();
    } else if (hasWrittenLine()) {
      // Refused (its message told): the window stays with what the worker typed.
      return false;
    }
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("LoadFromFormTable"));
    reloadIfChangedElsewhere(e, [this] { LoadToFormTable(); });
    return false;
  }
}

bool frmWHOutput::storeForReport() {
  if (headerDirty_) LoadFromFormTable();
  headerDirty_ = false;
  linesDirty_ = false;
  CurrentWHOutput = docId();
  return true;
}

void frmWHOutput::mnuDelete_Click() {
  try {
    const int row = rowToDelete();
    if (row == 0) return;
    const std::int32_t id = rowId(0, row);
    const QString name = fgrWork->TextMatrix(row, 5);
    // A row without an Id has not been written to the ledger, so there is nothing to delete.
    if (name.isEmpty() || id == 0) return;
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление комплектовки '") + name + QStringLiteral("'?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome out = warehouse::ledger::deleteWriteOff(id);
    if (out.refusal().refused()) out.refusal().show();
    // Refused or not, the rows are dropped down to the headings and read again, so the grid shows
    // what is stored.
    fgrWork->setRows(1);
    LoadToFormContent();
    // The total follows the lines at once, and the header is stored with it.
    storeTotal();
    headerDirty_ = true;
    SetLockWH();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDelete_Click"));
  }
}

void frmWHOutput::Form_Unload(int& Cancel) {
  try {
    // The release of headers comes first in the condition, so it runs however the window was
    // opened; the journal loses its row only when that call returns true.
    if (releaseHeadersOnClose(warehouse::stockdocs::HeaderKind::Issue) && OpenedFromJournal) dropJournalRow();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Unload"));
  }
  // Reset outside the try block, so that even after an error the next window does not pass for one
  // opened from the journal.
  OpenedFromJournal = false;
  GridEditorForm::Form_Unload(Cancel);
}
