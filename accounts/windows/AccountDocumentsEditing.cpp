// The documents page's editing: the documents list edited in place, the current
// document chosen, what "Добавить" adds, the popups and the deletions.
#include "accounts/windows/AccountDocumentsPage.h"

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "accounts/clsAccount.h"
#include "foundation/Globals.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/GridUtils.h"
#include "warehouse/StockLedger.h"

namespace {
using enum frmAccount::Col;
using enum frmAccount::ActCol;
using enum frmAccount::WHCol;
}  // namespace

AccountPage::CellEditor AccountDocumentsPage::editor(int row, int col) const {
  // Only the lines are edited in fgrWork; the documents list has its own editors.
  if (EditTarget != 4) return CellEditor::none();
  return PositionRowsPage::editor(row, col);
}

void AccountDocumentsPage::insertRow(int row) {
  zeroNumbers(row);
  accounts::accountdocs::Line line;
  line.p = positionOf(row);
  const std::int32_t id = accounts::accountdocs::insertLine(CurrentAct, line);
  grid()->setTextMatrix(row, cId, QString::number(id));
  linesRead_.reread(id);
  grid()->setTextMatrix(row, frmAccount::cAccountLine, QStringLiteral("0"));
  SetSumAct();
}

void AccountDocumentsPage::preparePopup(bool rowHasId) {
  EditTarget = 4;
  PositionRowsPage::preparePopup(rowHasId);
}

void AccountDocumentsPage::deleteRow(int row) {
  if (EditTarget == 0) return mnuDeleteAct_Click();
  if (EditTarget == 1) return mnuDeleteWH_Click();
  if (EditTarget == 4) return deleteLineRow(row);
}

void AccountDocumentsPage::fgrAct_Click() {
  try {
    EditTarget = 0;
    const int row = fgrAct->Row();
    if (row < 1 || row >= fgrAct->Rows() || !vb::Variant(fgrAct->TextMatrix(row, aId)).isNumeric()) {
      if (card().isDirty(tab())) card().SaveChanges(tab());
      return;
    }
    // The document shown already: its lines stay as edited, and what the list holds is
    // written with the page. A number just refused stays open to be put right, rather
    // than refused again at every click on its own row.
    if (numberIn(fgrAct, row, aId) == CurrentAct && card().isDirty(tab())) return;
    if (card().isDirty(tab()) && !card().SaveChanges(tab())) return;
    CurrentAct = static_cast<std::int32_t>(numberIn(fgrAct, row, aId));
    LoadToFormAdd(0);
    SetDocument();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrAct_Click")));
  }
}

void AccountDocumentsPage::fgrAct_DblClick() {
  try {
    const int row = fgrAct->Row();
    if (row < 1 || row >= fgrAct->Rows() || fgrAct->Rows() < 2) return;
    if (const auto d = vb::Date::parse(fgrAct->TextMatrix(row, aDate)); d && !TestPeriod(*d, -1)) return;
    const int col = EditCell.Col;
    EditCell.Row = static_cast<std::int16_t>(row);
    ColumnWidthLeft(static_cast<std::int16_t>(col), 1, fgrAct);
    if (col == aDate || col == aDateYes) {
      const auto day = vb::Date::parse(fgrAct->TextMatrix(row, col));
      card().ViewCalendar(fgrAct, day ? *day : vb::Today());
      return;
    }
    if (col == aType || col == aYes) {
      cbmAct->setDatabase(col == aType ? &MainDb : nullptr);
      cbmAct->SetWidth({vb::Variant(0), vb::Variant(1)});
      cbmAct->setFlexRows(3);
      cbmAct->pstSQL(col == aType ? QStringLiteral("SELECT DocsTypes.Id, DocsTypes.Description FROM DocsTypes WHERE "
                                                   "DocsTypes.Id = 6 OR DocsTypes.Id = 7 OR DocsTypes.Id = 17")
                                  : QStringLiteral("0;Нет;1;Да"));
      cbmAct->OpenOverCell(fgrAct, EditCell.Left, EditCell.Width, fgrAct->TextMatrix(row, col),
                           col == aType ? FlexRowCode(fgrAct, row, aTypeId) : 0);
      return;
    }
    if (col != aNumber && col != aRemark) return;
    txtAct->setTag(QString::number(col));
    txtAct->setAlignment(col == aNumber ? 2 : 0);
    txtAct->Move(fgrAct->Left() + EditCell.Left, fgrAct->Top() + fgrAct->CellTop(), EditCell.Width, fgrAct->CellHeight());
    txtAct->setText(fgrAct->TextMatrix(row, col));
    txtAct->setVisible(true);
    txtAct->ZOrder(0);
    txtAct->setSelStart(0);
    txtAct->setSelLength(static_cast<int>(txtAct->Text().size()));
    txtAct->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrAct_DblClick")));
  }
}

void AccountDocumentsPage::cbmAct_Find() {
  const int row = EditCell.Row;
  // The value the document has already (Enter or Tab on its list) changes nothing: not
  // its number, nor the day it came back.
  if (cbmAct->closeOnOpenedRow(fgrAct)) return;
  cbmAct->control()->setVisible(false);
  if (row < 1 || row >= fgrAct->Rows()) return;
  if (EditCell.Col == aType) {
    fgrAct->setTextMatrix(row, aTypeId, QString::number(cbmAct->Code()));
    fgrAct->setTextMatrix(row, aType, cbmAct->Text());
    SetDocument();
  } else {
    const bool yes = cbmAct->Code() == 1;
    fgrAct->setTextMatrix(row, aYes, yes ? QStringLiteral("Да") : QStringLiteral("Нет"));
    // Received today unless the worker says otherwise.
    fgrAct->setTextMatrix(row, aDateYes, yes ? vb::Variant(vb::Today()).toString() : QString());
  }
  actsChanged_ = true;
  setDirty();
}

void AccountDocumentsPage::dateClicked(vb::Date day) {
  const int row = EditCell.Row;
  if (row < 1 || row >= fgrAct->Rows()) return;
  fgrAct->setTextMatrix(row, EditCell.Col, vb::Variant(day).toString());
  actsChanged_ = true;
  setDirty();
}

void AccountDocumentsPage::addDocument() {
  try {
    const std::int32_t doc = AddDocument(card().accountId(), accounts::accountdocs::kAct);
    LoadDocuments();
    SetActRow(doc);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddNewActT")));
  }
}

bool AccountDocumentsPage::mayStartNewRow() {
  if (lineFromPopup_) {
    EditTarget = 4;
  } else if (fgrAct->Rows() < 2 || vb::Variant(fgrAct->TextMatrix(1, aId)).toLong() == 0) {
    // Without a document there is nothing to add a line to.
    EditTarget = 0;
  } else {
    // The worker says what he adds; a dismissed menu changes nothing.
    EditTarget = 100;
    card().PopupMenu(mnuAddChoice);
  }
  switch (EditTarget) {
    case 4:
      return CurrentAct != 0 && !ExistEmptyString(grid(), 0);
    case 0:
      addDocument();
      return false;
    default:
      keepNewTicked();
      return false;
  }
}

void AccountDocumentsPage::txtAct_KeyDown(int& KeyCode, int) {
  actEditorKey_ = KeyCode;
  TextOverCellKey(txtAct, KeyCode, [this] { commitActText(); });
}

void AccountDocumentsPage::commitActText() {
  const int row = EditCell.Row;
  const int col = txtAct->Tag().toInt();
  // The number or remark the document holds already is no edit.
  const bool inGrid = row >= 1 && row < fgrAct->Rows() && col >= 0 && col < fgrAct->Cols();
  if (card().closeOnCellValue(txtAct, fgrAct, inGrid && GridEditorForm::sameText(txtAct->Text(), fgrAct->TextMatrix(row, col))))
    return;
  if (row >= 1 && row < fgrAct->Rows()) {
    fgrAct->setTextMatrix(row, col, txtAct->Text());
    actsChanged_ = true;
    setDirty();
  }
  txtAct->setVisible(false);
}

void AccountDocumentsPage::fgrAct_MouseDown(int Button, int, double X, double) {
  if (fgrAct->Row() < 1 || fgrAct->Rows() < 2) return;
  if (Button != vb::vbRightButton) return FlexColumnAtX(X, 1, fgrAct);
  card().InitAdds();
  mnuDeleteAct->setEnabled(fgrWH->Rows() < 2);
  card().PopupMenu(mnuRightClickAct);
}

void AccountDocumentsPage::fgrWH_MouseDown(int Button, int, double X, double) {
  const int row = fgrWH->Row();
  if (row < 1 || fgrWH->Rows() < 2) return;
  if (Button != vb::vbRightButton) return FlexColumnAtX(X, 1, fgrWH);
  card().InitAdds();
  const QString kind = fgrWH->TextMatrix(row, wKind);
  // The batch history is the administrator's: it shows purchase prices.
  const bool goods = kind != u"-1" && kind != u"-2";
  vb::Menu* history = mnuRightClickWH->item(QStringLiteral("mnuHistory"));
  history->setVisible(goods && UserStatus == 1);
  if (history->Visible())
    HistoryParty = warehouse::ledger::firstBatch(warehouse::ledger::batchOfRow(static_cast<std::int32_t>(numberIn(fgrWH, row, wId))));
  vb::Menu* viewCard = mnuRightClickWH->item(QStringLiteral("mnuViewCard"));
  viewCard->setVisible(kind == u"-1" || kind == u"-2");
  viewCard->setCaption(kind == u"-1" ? QStringLiteral("Просмотр карты картриджа") : QStringLiteral("Просмотр карты аппарата"));
  card().PopupMenu(mnuRightClickWH);
}

// ---------------------------------------------------------------------------------------
// Deleting.

void AccountDocumentsPage::mnuDeleteAct_Click() {
  try {
    EditTarget = 0;
    if (!periodOpen(true)) return;
    const int row = fgrAct->Row();
    if (card().accountId() < 1 || CurrentAct == 0 || row < 1 || row >= fgrAct->Rows()) return;
    if (const auto d = vb::Date::parse(fgrAct->TextMatrix(row, aDate)); d && !TestPeriod(*d, -1)) return;
    if (fgrWH->Rows() > 1) return accounts::accountdocs::deliveredRefusal(true).show();
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление расходного документа № ") + fgrAct->TextMatrix(row, aNumber) +
                       QStringLiteral(" ?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome deleted = accounts::accountdocs::deleteDocument(CurrentAct);
    ShowMessages(deleted.messages);
    if (!deleted.done) return;
    card().InitCheck();
    const std::int32_t above = row > 1 ? static_cast<std::int32_t>(numberIn(fgrAct, row - 1, aId)) : 0;
    LoadDocuments();
    if (above != 0) SetActRow(above);
    SetSumAct();
    card().SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDeleteAct_Click")));
  }
}

void AccountDocumentsPage::deleteLineRow(int row) {
  if (!periodOpen(true)) return;
  if (card().accountId() < 1 || grid()->Rows() < 2 || row < 1) return;
  card().InitAdds();
  const std::int32_t id = rowId(row);
  if (id == 0) return;
  // Goods issued against a line that is gone could never be taken back.
  if (cell(row, cQtyOut) > 0) return accounts::accountdocs::deliveredRefusal(false).show();
  if (!confirmDeletion()) return;
  if (card().isDirty(tab()) && !card().SaveChanges(tab())) return;
  const Outcome deleted = accounts::accountdocs::deleteLine(id);
  ShowMessages(deleted.messages);
  if (!deleted.done) return;
  RemoveRow(grid());
  SetSumAct();
  card().SetControls();
}

void AccountDocumentsPage::mnuDeleteWH_Click() {
  try {
    EditTarget = 1;
    const int row = fgrWH->Row();
    if (card().accountId() < 1 || row < 1 || row >= fgrWH->Rows()) return;
    if (const auto d = vb::Date::parse(fgrWH->TextMatrix(row, wDate)); d && !TestPeriod(*d, -1)) return;
    if (!confirmDeletion()) return;
    const std::int32_t kind = static_cast<std::int32_t>(numberIn(fgrWH, row, wKind));
    const Outcome deleted = accounts::accountdocs::deleteIssueRow(static_cast<std::int32_t>(numberIn(fgrWH, row, wId)),
                                                        kind < 0 ? kind : 1, numberIn(fgrWH, row, wQty),
                                                        static_cast<std::int32_t>(numberIn(fgrWH, row, wOwner)), inBelarus());
    ShowMessages(deleted.messages);
    if (!deleted.done) return;
    LoadToFormAdd(0);
    SetSumAct();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDeleteWH_Click")));
  }
}
