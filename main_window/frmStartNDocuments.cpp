// Documents made from a row of the cartridge or service-centre journal: the act of
// completed work for the row's work in a new account, the work added to the client's
// newest account, and the account whose act already holds the work.
//
// The window checks the row, asks, and makes sure of the organisation the account is
// made out in; the accounts write the document in one operation
// (an account comes with its line, its act, the act's line and the work bound to it, or
// not at all); then the row shows it is billed.
#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/DocumentsFromWorks.h"
#include "accounts/clsAccount.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/HeldMessages.h"
#include "foundation/WorkValues.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/JournalRow.h"
#include "main_window/frmStartN.h"
#include "service_centre/clsCartApp.h"

namespace {

// Where a journal row keeps what a document needs.
struct RowColumns {
  int grid;
  int actLine;  // the act line that holds the work, 0 or empty for none
  int work;     // the work (or repair)
  int client;
  int issued;   // the issue date, which also shows the document picture
};
constexpr RowColumns kCartridgeRow{0, 5, 3, 9, 17};
constexpr RowColumns kServiceRow{2, 13, 12, 14, 8};

std::int32_t cellNumber(vb::FlexGrid* grid, int row, int col) {
  const vb::Variant v = NZES(vb::Variant(grid->TextMatrix(row, col)), vb::Variant(0));
  return v.isNumeric() ? v.toLong() : 0;
}

void alreadyBilled() {
  vb::MsgBox(QStringLiteral("На выбранную работу уже оформлен документ!"), vb::vbExclamation, vb::appTitle());
}

using journal_row::confirmed;

// The organisation a new account is made out in: the one the menu named, else the
// workstation's own. A workstation without one (several organisations, none chosen
// here) asks the worker to choose it in the sales settings before anything is written;
// 0 when none was chosen.
std::int32_t documentOrganisation(std::int32_t kodOrg) {
  if (kodOrg != 0) return kodOrg;
  clsAccount account;
  if (const std::int32_t own = account.OrganCode(); own != 0) return own;
  vb::MsgBox(QStringLiteral("Выберите организацию выставителя счета!"), vb::vbExclamation, vb::appTitle());
  ShowForm(QStringLiteral("frmSetupMarket"), vb::vbModal);
  return account.OrganCode();
}

}  // namespace

void frmStartN::CreateDocFromRows(std::int32_t organisationId) { DocNew(organisationId); }

void frmStartN::DocNew(std::int32_t kodOrg) {
  try {
    if (ActiveModule != 1 && ActiveModule != 3) return;
    const bool cartridges = ActiveModule == 1;
    const RowColumns& c = cartridges ? kCartridgeRow : kServiceRow;
    vb::FlexGrid* grid = fgrWork[c.grid];
    if (grid->Rows() < 2) return;
    const int row = grid->Row();
    if (cellNumber(grid, row, c.actLine) > 0) return alreadyBilled();
    const std::int32_t workId = cellNumber(grid, row, c.work);
    if (workId != 0) {
      if (!confirmed(QStringLiteral("Подтверждаете создание акта выполненных работ?"))) return;
      SetClientToFilter(cellNumber(grid, row, c.client));
      const std::int32_t client = cbmGoods[0]->Code();
      if (client == 0) {
        vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
        return;
      }
      const std::int32_t organisation = documentOrganisation(kodOrg);
      if (organisation == 0) return;
      const Billed billed =
          BillWorkInNewAccount(cartridges ? BilledWork::Cartridge : BilledWork::Apparatus, client,
                               cellNumber(grid, row, 0), workId, organisation);
      ShowMessages(billed.messages);
      if (!billed.done) return;
      CurrentAccount = billed.value.account;
      markBilledRow(grid, row, billed.value.line, c.actLine, c.issued, cartridges);
    }
    SetVisibleDocButton(cbmGoods[0]->Code());
    OpenFormAfterPopup(QStringLiteral("frmAccount"));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" DocNew"));
  }
}

void frmStartN::markBilledRow(vb::FlexGrid* grid, int row, std::int32_t actLine, int actCol, int issuedCol, bool withTime) {
  const int keepRow = grid->Row(), keepCol = grid->Col();
  grid->setRow(row);
  grid->setCol(issuedCol);
  grid->setCellPicture(imDoc->Picture());
  grid->setRow(keepRow);
  grid->setCol(keepCol);
  grid->setTextMatrix(row, actCol, QString::number(actLine));
  if (grid->TextMatrix(row, issuedCol).isEmpty())
    grid->setTextMatrix(row, issuedCol, vb::Variant(withTime ? vb::Now() : vb::Today()).toString());
  // The icon now stands before the date: the column takes the room of both, as a
  // journal loaded with the act already there does.
  FlexFitDateColumns(grid, row);
  SelectRow(grid, row, static_cast<std::int16_t>(grid->Cols() - 1), false, false);
}

void frmStartN::mnuDocAdd_Click() {
  try {
    if (ActiveModule != 1 && ActiveModule != 3) return;
    const bool cartridges = ActiveModule == 1;
    const RowColumns& c = cartridges ? kCartridgeRow : kServiceRow;
    vb::FlexGrid* grid = fgrWork[c.grid];
    if (grid->Rows() < 2) return;
    const int row = grid->Row();
    if (cellNumber(grid, row, c.actLine) > 0) return alreadyBilled();
    const std::int32_t workId = cellNumber(grid, row, c.work);
    if (workId != 0) {
      const QString question = QStringLiteral("Подтверждаете добавление позиции в акт выполненных работ?");
      // The service centre asks first and checks the client after; the cartridges the
      // other way round.
      if (!cartridges && !confirmed(question)) return;
      const std::int32_t rowClient = cellNumber(grid, row, c.client);
      if (cbmGoods[0]->Code() == 0) SetClientToFilter(rowClient);
      const std::int32_t client = cbmGoods[0]->Code();
      if (client == 0) {
        vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
        return;
      }
      if (rowClient != client) {
        vb::MsgBox(cartridges ? QStringLiteral("Картридж другого клиента!") : QStringLiteral("Аппарат другого клиента!"),
                   vb::vbExclamation, vb::appTitle());
        return;
      }
      if (cartridges && !confirmed(question)) return;
      const Billed billed = AddWorkToNewestAccount(cartridges ? BilledWork::Cartridge : BilledWork::Apparatus, client,
                                                   cellNumber(grid, row, 0), workId);
      ShowMessages(billed.messages);
      if (!billed.done) return;
      CurrentAccount = billed.value.account;
      markBilledRow(grid, row, billed.value.line, c.actLine, c.issued, false);
    }
    OpenFormAfterPopup(QStringLiteral("frmAccount"));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDocAdd_Click"));
  }
}

void frmStartN::mnuDocView_Click() {
  try {
    if (ActiveModule != 1 && ActiveModule != 3) return;
    const RowColumns& c = ActiveModule == 1 ? kCartridgeRow : kServiceRow;
    vb::FlexGrid* grid = fgrWork[c.grid];
    if (grid->Rows() < 2) return;
    const std::int32_t line = cellNumber(grid, grid->Row(), c.actLine);
    if (line == 0) return;
    OpenTab = 1;
    clsAccount account;
    OpenRowId = account.ActIdByPosition(line);
    if (OpenRowId == 0) {
      // The act line is gone: the repairs that still point to such lines are unbilled.
      if (ActiveModule == 3) clsCartApp().DeleteEmptyLinksToActs();
      return;
    }
    CurrentAccount = account.Init();
    ShowForm(QStringLiteral("frmAccount"), vb::vbModeless);
    OpenedFromJournal = true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDocView_Click"));
  }
}
