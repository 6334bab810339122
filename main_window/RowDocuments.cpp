/*
 * Bills the works shown in the cartridge and service journals and opens the resulting accounts.
 * RowColumns tells where a row keeps its work, client and act line; DocNew bills the work in a new
 * account, mnuDocAdd_Click in the client's newest one, and both then mark the row and request
 * frmAccount with CurrentAccount set. mnuDocView_Click goes from a row's act line back to its
 * account. CreateDocNewOrgan must run before the menu is shown, because SetVisibleDocNew relies on
 * the enabled state it leaves on mnuDocNew.
 */
#include "main_window/RowDocuments.h"

#include "main_window/frmStartN.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <functional>
#include "Clock.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "Runtime.h"
#include "VbError.h"
#include "accounts/WorkCounters.h"
#include "clients/CentreRecord.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "exchange/DataRepair.h"
#include "exchange/WebServer.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/ui/LoadCombo.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"
#include "foundation/clsExcel.h"
#include "foundation/ui/mdApi.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "staff/clsTask.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/clsUser.h"
#include "accounts/DocumentsFromWorks.h"
#include "accounts/clsAccount.h"
#include "foundation/HeldMessages.h"
#include "main_window/JournalRow.h"
#include "service_centre/clsCartApp.h"
#include "FlexGrid.h"
#include "warehouse/clsParty.h"

namespace {

// Where a journal row keeps what a document needs.
struct RowColumns {
  int grid;
  int actLine;  // the act line that holds the work, 0 or empty for none
  int work;     // the work (or repair)
  int client;
  int issued;   // the issue date, which also shows the document picture
};
// Values follow the field order: cartridges use grid 0, with the act line in column 5, the work in
// 3, the client in 9 and the issue date in 17. Billing reads and writes by these numbers, so a
// changed journal layout must be matched here.
constexpr RowColumns kCartridgeRow{0, 5, 3, 9, 17};
constexpr RowColumns kServiceRow{2, 13, 12, 14, 8};

// Empty cells and text that is not a number both give 0, which callers take as "none".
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
  // Read again because the choice is made in the modal window just closed.
  return account.OrganCode();
}

}  // namespace

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::value;

}  // namespace

void RowDocuments::CreateDocNewOrgan() {
  doOrErrorBox(
      [this] {
        vb::Menu* create = w.item(QStringLiteral("mnuDocNew"));
        // Items from an earlier call go first, so that add below can use indexes 1 and up again;
        // element 0 stays as the template.
        for (int i : w.mnuDocNewOrgan.indexes())
          if (i > 0) w.mnuDocNewOrgan.Unload(i);
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AccountOrg.* From AccountOrg WHERE Len(AccountOrg.Name)>0"), dao::dbOpenDynaset);
        std::vector<std::pair<QString, QString>> orgs;
        for (; !rs.Eof(); rs.MoveNext())
          orgs.emplace_back(rs(QStringLiteral("Id")).Value().toString(), rs(QStringLiteral("Name")).Value().toString());
        if (orgs.size() <= 1) {
          // With at most one organisation there is nothing to choose, so the plain create item is
          // the one enabled.
          w.mnuDocNewOrgan[0]->setEnabled(false);
          create->setEnabled(true);
          return;
        }
        create->setEnabled(false);
        for (std::size_t k = 0; k < orgs.size(); ++k) {
          // The first organisation reuses element 0 and the others get clones: three organisations
          // take indexes 0, 1 and 2.
          vb::Menu* m = k == 0 ? w.mnuDocNewOrgan[0] : w.mnuDocNewOrgan.add(static_cast<int>(k), w.mnuDocNewOrgan[0]->cloneElement());
          m->setEnabled(true);
          // The organisation's Id travels in the item's tag, the caption being for display.
          m->setTag(orgs[k].first);
          m->setCaption(QStringLiteral("Организация: ") + orgs[k].second);
        }
      },
      [this] { return w.Name() + QStringLiteral(" CreateDocNewOrgan"); });
}

// An AccountLast of -1 is taken as no account and hides the button. documentItems later reads the
// button's visibility as a sign that a work can be added to an account.
void RowDocuments::SetVisibleDocButton(std::int32_t clientId) {
  try {
    const std::int32_t last = clsClient().AccountLast(clientId);
    if (last == -1) {
      w.cmbDoc->setVisible(false);
      w.cmbDoc->setTag(QStringLiteral("0"));
    } else {
      w.cmbDoc->setTag(QString::number(last));
      w.cmbDoc->setVisible(true);
    }
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + u' ' + e.description(), vb::vbOKOnly,
               w.Name() + QStringLiteral(" SetVisibleDocButton"));
  }
}

void RowDocuments::cmbDoc_Click() {
  if (w.cbmGoods[0]->Code() == 0) return;
  // Looked up anew rather than taken from the button's tag, so an account made since then is
  // found.
  CurrentAccount = clsClient().AccountLast(w.cbmGoods[0]->Code());
  ShowForm(QStringLiteral("frmAccount"), vb::vbModal);
}

void RowDocuments::CreateDocFromRows(std::int32_t organisationId) { DocNew(organisationId); }

void RowDocuments::DocNew(std::int32_t kodOrg) {
  try {
    if (ActiveModule != 1 && ActiveModule != 3) return;
    const bool cartridges = ActiveModule == 1;
    const RowColumns& c = cartridges ? kCartridgeRow : kServiceRow;
    vb::FlexGrid* grid = w.fgrWork[c.grid];
    // Row 0 is the header, so fewer than two rows means no work to bill.
    if (grid->Rows() < 2) return;
    const int row = grid->Row();
    if (cellNumber(grid, row, c.actLine) > 0) return alreadyBilled();
    const std::int32_t workId = cellNumber(grid, row, c.work);
    if (workId != 0) {
      if (!confirmed(QStringLiteral("Подтверждаете создание акта выполненных работ?"))) return;
      // The filter moves to the row's client and the code is read back from the combo, so the
      // account is made for the client the window now shows.
      w.filterStrip.SetClientToFilter(cellNumber(grid, row, c.client));
      const std::int32_t client = w.cbmGoods[0]->Code();
      if (client == 0) {
        vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
        return;
      }
      // Settled before BillWorkInNewAccount is called, so a worker who chooses no organisation
      // leaves without an account being created.
      const std::int32_t organisation = documentOrganisation(kodOrg);
      if (organisation == 0) return;
      const Billed billed =
          BillWorkInNewAccount(cartridges ? BilledWork::Cartridge : BilledWork::Apparatus, client,
                               cellNumber(grid, row, 0), workId, organisation);
      // Shown before done is tested, so the messages of a failed billing reach the worker too.
      ShowMessages(billed.messages);
      if (!billed.done) return;
      CurrentAccount = billed.value.account;
      markBilledRow(grid, row, billed.value.line, c.actLine, c.issued, cartridges);
    }
    SetVisibleDocButton(w.cbmGoods[0]->Code());
    w.timers.OpenFormAfterPopup(QStringLiteral("frmAccount"));
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" DocNew"));
  }
}

// Updates the row after billing without reloading the journal. The picture goes to the grid's
// current cell, so the row and column are moved there and then put back. An empty issue date is
// filled in, with the time if withTime is set; an existing date is kept.
void RowDocuments::markBilledRow(vb::FlexGrid* grid, int row, std::int32_t actLine, int actCol, int issuedCol, bool withTime) {
  const int keepRow = grid->Row(), keepCol = grid->Col();
  grid->setRow(row);
  grid->setCol(issuedCol);
  grid->setCellPicture(w.imDoc->Picture());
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

// Unlike DocNew, this keeps a client already chosen in the filter and takes the row's client only
// when the filter is empty.
void RowDocuments::mnuDocAdd_Click() {
  try {
    if (ActiveModule != 1 && ActiveModule != 3) return;
    const bool cartridges = ActiveModule == 1;
    const RowColumns& c = cartridges ? kCartridgeRow : kServiceRow;
    vb::FlexGrid* grid = w.fgrWork[c.grid];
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
      if (w.cbmGoods[0]->Code() == 0) w.filterStrip.SetClientToFilter(rowClient);
      const std::int32_t client = w.cbmGoods[0]->Code();
      if (client == 0) {
        vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
        return;
      }
      // A kept filter may name someone else: with client 12 in the filter and 15 in the row, a
      // message is shown and nothing is billed.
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
    w.timers.OpenFormAfterPopup(QStringLiteral("frmAccount"));
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuDocAdd_Click"));
  }
}

void RowDocuments::mnuDocView_Click() {
  try {
    if (ActiveModule != 1 && ActiveModule != 3) return;
    const RowColumns& c = ActiveModule == 1 ? kCartridgeRow : kServiceRow;
    vb::FlexGrid* grid = w.fgrWork[c.grid];
    if (grid->Rows() < 2) return;
    const std::int32_t line = cellNumber(grid, grid->Row(), c.actLine);
    if (line == 0) return;
    OpenTab = 1;
    clsAccount account;
    // Turns the act line's number into the id of its act; 0 means that no act was found.
    OpenRowId = account.ActIdByPosition(line);
    if (OpenRowId == 0) {
      // The act line is gone: the repairs that still point to such lines are unbilled.
      if (ActiveModule == 3) clsCartApp().DeleteEmptyLinksToActs();
      return;
    }
    CurrentAccount = account.Init();
    ShowForm(QStringLiteral("frmAccount"), vb::vbModeless);
    // The form is modeless, so ShowForm does not wait for it to close before this is set.
    OpenedFromJournal = true;
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuDocView_Click"));
  }
}

// The enabled state of mnuDocNew tells which menu CreateDocNewOrgan prepared: enabled means the
// plain item, disabled means one item per organisation.
void RowDocuments::SetVisibleDocNew() {
  try {
    vb::Menu* create = w.item(QStringLiteral("mnuDocNew"));
    if (create->Enabled()) {
      create->setVisible(true);
      return;
    }
    create->setVisible(false);
    if (w.mnuDocNewOrgan.indexes().size() >= 2) w.mnuDocNewOrgan.onEach([](int, vb::Menu* m) { m->setVisible(true); });
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" SetVisibleDocNew"));
  }
}

// Hides both variants without touching their enabled state, so the next SetVisibleDocNew still
// knows which one to show.
void RowDocuments::SetUnVisibleDocNew() {
  try {
    w.item(QStringLiteral("mnuDocNew"))->setVisible(false);
    if (w.mnuDocNewOrgan.indexes().size() >= 2) w.mnuDocNewOrgan.onEach([](int, vb::Menu* m) { m->setVisible(false); });
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" SetUnVisibleDocNew"));
  }
}

// A non-zero act line leaves viewing alone on offer; otherwise creating and adding appear. The
// client is read from a grid and column of its own, which need not be the grid holding the act
// line.
void RowDocuments::documentItems(vb::FlexGrid* grid, int actCol, vb::FlexGrid* clientGrid, int clientCol) {
  vb::Menu* add = w.item(QStringLiteral("mnuDocAdd"));
  vb::Menu* view = w.item(QStringLiteral("mnuDocView"));
  w.item(QStringLiteral("mnuDoc"))->setVisible(true);
  if (value(grid, actCol).toLong() != 0) {
    // The work already belongs to a document: it can only be looked at.
    view->setVisible(true);
    add->setVisible(false);
    SetUnVisibleDocNew();
    return;
  }
  add->setVisible(true);
  // AccountLast is asked only while the button is hidden; a result of 0 or -1 then leaves adding
  // disabled.
  add->setEnabled(w.cmbDoc->Visible() || clsClient().AccountLast(value(clientGrid, clientCol).toLong()) >= 1);
  SetVisibleDocNew();
  view->setVisible(false);
}
