// The members of HandOverActForm that link cartridges to the act.
#include "accounts/windows/HandOverActForm.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/WorkForms.h"

// Linking cartridges.

int HandOverActForm::appendRow() {
  // AddEmptyString leaves the new row current, and Row() relies on that. Since row 0 is the
  // heading, the row index serves as the line number: the first line is 1.
  AddEmptyString(fgrWork);
  const int row = fgrWork->Row();
  fgrWork->setTextMatrix(row, 1, QString::number(row));
  return row;
}

// The cartridge is stored first and the row filled afterwards, so a refusal leaves the grid as it
// was. What happens to an empty row is up to the caller: the scan removes it, the list menus keep
// it.
bool HandOverActForm::AddLink(int row, std::int32_t cardId) {
  const ActLine line = lineFromRow(row);
  // fund() is tested first because opInp belongs to the exchange-fund act only. On that act the
  // option button decides the side, so callers set it before calling.
  const ActSide side = fund() && opInp->Value() ? ActSide::Reception : ActSide::Issue;
  const bool wasNew = actId() == 0;
  const LinkOutcome linked = LinkCartridge(headerFromForm(), line, cardId, side, txClient->Text(), Caption());
  ShowMessages(linked.messages);
  if (!linked.done) return false;
  // When several cartridges are linked to a new act in a row, the first creates it and this gives
  // the window its id; the rest are then added to the same act.
  if (wasNew) showStored(linked.value.header);
  const LinkedCartridge& c = linked.value.cartridge;
  fgrWork->setTextMatrix(row, 0, QString::number(linked.value.line.id));
  // The line has just changed in the database, so its copy is renewed; a later save of its remark
  // then compares with the current state.
  linesAsRead_.reread(linked.value.line.id);
  fgrWork->setTextMatrix(row, 1, QString::number(row));
  fgrWork->setTextMatrix(row, 2, QString::number(c.modelId));
  if (fund()) {
    fgrWork->setTextMatrix(row, 3, c.modelName);
    // Reception fills columns 4 and 5, issue 6 and 7. The other pair is not touched, so one row
    // can gather both cartridges of a line.
    const int workCol = side == ActSide::Reception ? 4 : 6;
    fgrWork->setTextMatrix(row, workCol, QString::number(c.workId));
    fgrWork->setTextMatrix(row, workCol + 1, c.barCode);
  } else {
    fgrWork->setTextMatrix(row, 3, c.manufName);
    fgrWork->setTextMatrix(row, 4, c.modelName);
    fgrWork->setTextMatrix(row, 5, QString::number(c.workId));
    fgrWork->setTextMatrix(row, 6, c.barCode);
  }
  // With a line stored the document button makes sense, unless the act already has its document.
  if (lbAct->Tag().isEmpty() || lbAct->Tag() == QLatin1String("0")) cmbDoc[kDocument]->setVisible(true);
  SetControls();
  return true;
}

void HandOverActForm::txtBarCode_KeyDown(int& KeyCode, int) {
  try {
    // Runs on each key, not only Enter, and rewrites the box only if the conversion changed
    // something.
    const QString code = LatinKeysText(txtBarCode->Text()).trimmed();
    if (code != txtBarCode->Text()) txtBarCode->setText(code);
    if (code.isEmpty() || KeyCode != vb::vbKeyReturn) return;
    // The code reaches the lookup as a value: quotes and wildcards are part of it.
    const std::int32_t card = TestBarCode(code, 1);
    CurrentCartCard = card;
    if (card == 0) {
      vb::MsgBox(QStringLiteral("Картридж со штрих-кодом ") + code + QStringLiteral(" не найден в базе!"), vb::vbInformation,
                 vb::appTitle());
    } else {
      // The exchange-fund act has no check at this point; a refusal there can come only from
      // AddLink.
      const Refusal refused = fund() ? Refusal{} : IssueScanRefusal(card, code, clientId(), txClient->Text());
      if (refused.refused()) {
        refused.show();
      } else {
        // The line is made on the act's lines, whichever list was shown.
        if (tbDoc->Tab() != 0) tbDoc->setTab(0);
        const int row = appendRow();
        // The appended row is still current, so this removes just the row the refused cartridge
        // would have filled.
        if (!AddLink(row, card)) RemoveRow(fgrWork);
      }
    }
    // Whether linked or refused, the code stays selected, so the next scan overwrites it without
    // the worker clearing the box.
    txtBarCode->SetFocus();
    txtBarCode->setSelStart(0);
    txtBarCode->setSelLength(static_cast<int>(txtBarCode->Text().size()));
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("txtBarCode_KeyDown"));
  }
}

GridEditorForm::CellEditor HandOverActForm::editorFor(int tab, int col) const {
  if (tab != 0) return CellEditor::none();
  if (col == remarkCol()) return CellEditor::text(0);
  // The code cells, the same columns AddLink writes: 5 received and 7 issued for the fund, 6 for
  // the issue act. Cells showing model or maker are filled by linking and are not typed.
  if (fund() ? (col == 5 || col == 7) : col == 6) return CellEditor::text(2);
  return CellEditor::none();
}

std::vector<int> HandOverActForm::newRowCells(int) const { return {fund() ? 5 : 6}; }

// Lines need an act id, so a new act is stored here, as the last step, after client, organisation
// and period have passed. addNewRecord() uses the same path for "Ok".
bool HandOverActForm::mayStartNewRow(int) {
  if (clientId() == 0) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (longOf(txOrgan->Tag()) == 0) {
    vb::MsgBox(QStringLiteral("Выберите организацию!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (!TestPeriod(actDate(), -1)) return false;
  return actId() != 0 || AddNewT();
}

void HandOverActForm::chNew_ClickAct() {
  chNew_Click();
  // With only the heading left there is no line to stand on. The cursor goes to row 0, which the
  // double-click handler ignores.
  if (chNew->Value() != vb::vbChecked && fgrWork->Rows() < 2) {
    fgrWork->setRow(0);
    fgrWork->setCol(0);
    FlexResetSelection(fgrWork);
  }
  SetControls();
}

void HandOverActForm::fgrWork_DblClickAct() {
  try {
    if (fgrWork->Row() == 0) return;
    if (!TestPeriod(actDate(), -1)) return;
    if (currentTab() == 0) fgrWork_DblClick();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

// The column comes from the box's tag, the row from EditCell. A remark only waits for the next
// save, whereas a cartridge code is looked up and stored at once.
void HandOverActForm::acceptEditor() {
  vb::TextBox* box = txtWork[0];
  try {
    const int col = longOf(box->Tag());
    const int row = EditCell.Row;
    // The grid may have fewer rows than when the box was opened; the text then has no cell and is
    // dropped.
    if (row < 1 || row >= fgrWork->Rows()) {
      box->setVisible(false);
      return;
    }
    const QString text = box->Text();
    if (col == remarkCol()) {
      fgrWork->setTextMatrix(row, col, text);
      // The row mark and the tab's dirty mark go together: SaveActChanges looks at the latter to
      // decide whether lines are written.
      markEdited(0, row);
      setDirty(0);
      box->setVisible(false);
      fgrWork->SetFocus();
      return;
    }
    // Leaving a code as it was must not link the cartridge again; an empty cell left empty also
    // ends here, without the "not found" message.
    if (text == fgrWork->TextMatrix(row, col)) {
      box->setVisible(false);
      return;
    }
    const std::int32_t card = TestBarCode(text, 1);
    if (card == 0) {
      vb::MsgBox(QStringLiteral("Картридж со штрих-кодом ") + text + QStringLiteral(" не найден в базе!"), vb::vbInformation,
                 vb::appTitle());
      box->SetFocus();
      return;
    }
    // A fund line pairs cartridges of one model, so the card is checked against the model id in
    // column 2. The issue act checks it against the client instead.
    const Refusal refused = fund() ? ModelMismatchRefusal(card, cellNumber(row, 2))
                                   : IssueTypedRefusal(card, text, clientId(), txClient->Text());
    if (refused.refused()) {
      refused.show();
      box->SetFocus();
      return;
    }
    // AddLink takes the side from opInp, so the option has to follow the column typed into: 5
    // means received, 7 issued.
    if (fund()) (col == 5 ? opInp : opOut)->setValue(true);
    // Must be read before AddLink, which writes the line's id into column 0.
    const bool stored = cellNumber(row, 0) != 0;
    if (!AddLink(row, card)) {
      box->setText(QString());
      box->SetFocus();
      return;
    }
    if (stored) {
      setDirty(0);
      markEdited(0, row);
    } else {
      // A line just created is followed by an empty row for the next code; replacing a cartridge
      // in an existing line adds none.
      appendRow();
    }
    box->setVisible(false);
    fgrWork->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetWorkTxt(0)")));
    // A line changed or deleted on another workstation since: the lines as stored now.
    if (reloadIfStale(0, e)) box->setVisible(false);
  }
}

void HandOverActForm::mnuLinkFromList(bool issue) {
  try {
    const int row = fgrWork->Row();
    // In the lists column 0 holds the card's id, on tab 0 the line's. Card and code are therefore
    // read before the switch to tab 0 refills the grid.
    const std::int32_t card = cellNumber(row, 0);
    if (card == 0) return;
    const QString code = fgrWork->TextMatrix(row, 3);
    if (!issue) opInp->setValue(true);
    const QString question = issue ? QStringLiteral("Подтверждаете выдачу клиенту картриджа ") + code + QStringLiteral(" ?")
                                   : QStringLiteral("Подтверждаете прием от клиента картриджа ") + code + QStringLiteral(" ?");
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    // The issue act has no option buttons, hence the fund() test.
    if (issue && fund()) opOut->setValue(true);
    tbDoc->setTab(0);
    // A refused cartridge leaves its row empty, to be filled by typing a code.
    AddLink(appendRow(), card);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(issue ? QStringLiteral("mnuCartOutAct_Click") : QStringLiteral("mnuCartInAct_Click")));
  }
}

void HandOverActForm::mnuCartOutActAll_Click() {
  try {
    if (fgrWork->Rows() < 2) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете выдачу клиенту всех готовых картриджей ?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    // The ids are gathered first because going to tab 0 replaces the list they come from.
    std::vector<std::int32_t> cards;
    for (int r = 1; r < fgrWork->Rows(); ++r)
      if (const std::int32_t card = cellNumber(r, 0)) cards.push_back(card);
    tbDoc->setTab(0);
    // Each cartridge is linked on its own: a refused one leaves an empty row and the rest still go
    // in.
    for (std::int32_t card : cards) AddLink(appendRow(), card);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuCartOutActAll_Click")));
  }
}

void HandOverActForm::showCard(std::int32_t workId) {
  // Takes the id of a work, not of a card; the card is found through it. A line with no cartridge
  // on that side gives 0 and opens nothing.
  if (workId == 0) return;
  clsCart card;
  card.InitByWork(workId);
  if (card.Init() == 0) return;
  CurrentCartCard = card.Init();
  ShowForm(QStringLiteral("frmCart"), vb::vbModeless);
}

void HandOverActForm::mnuDelete_Click() {
  try {
    if (currentTab() != 0) return;
    if (!TestPeriod(actDate(), -1)) return;
    if (actId() == 0) return;
    InitAdds();
    const int row = fgrWork->Row();
    if (fgrWork->Rows() < 2 || row < 1) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление записи ?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                   vb::appTitle()) != vb::vbYes)
      return;
    // A row without an id exists only in the grid and is removed without touching the database.
    // For a stored line a refused deletion keeps the row; the issue act also passes the work id
    // from column 5.
    if (const std::int32_t line = cellNumber(row, 0)) {
      const Outcome deleted = DeleteActLine(kind_, line, fund() ? 0 : cellNumber(row, 5));
      ShowMessages(deleted.messages);
      if (!deleted.done) return;
    }
    RemoveRow(fgrWork);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}
