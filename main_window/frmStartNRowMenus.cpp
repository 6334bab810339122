// The right-button menus of the journal grids: which items a row offers, which are
// checked or enabled, and the values handed over before the menu opens. An item that a
// press does not set keeps the state the previous press left.
#include "Dialogs.h"
#include "FlexGrid.h"
#include "accounts/clsAccount.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/WorkValues.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/JournalRow.h"
#include "main_window/frmStartN.h"
#include "warehouse/clsParty.h"

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::value;

}  // namespace

void frmStartN::SetVisibleDocNew() {
  try {
    vb::Menu* create = item(QStringLiteral("mnuDocNew"));
    if (create->Enabled()) {
      create->setVisible(true);
      return;
    }
    create->setVisible(false);
    if (mnuDocNewOrgan.indexes().size() >= 2) mnuDocNewOrgan.onEach([](int, vb::Menu* m) { m->setVisible(true); });
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetVisibleDocNew"));
  }
}

void frmStartN::SetUnVisibleDocNew() {
  try {
    item(QStringLiteral("mnuDocNew"))->setVisible(false);
    if (mnuDocNewOrgan.indexes().size() >= 2) mnuDocNewOrgan.onEach([](int, vb::Menu* m) { m->setVisible(false); });
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetUnVisibleDocNew"));
  }
}

void frmStartN::documentItems(vb::FlexGrid* grid, int actCol, vb::FlexGrid* clientGrid, int clientCol) {
  vb::Menu* add = item(QStringLiteral("mnuDocAdd"));
  vb::Menu* view = item(QStringLiteral("mnuDocView"));
  item(QStringLiteral("mnuDoc"))->setVisible(true);
  if (value(grid, actCol).toLong() != 0) {
    // The work already belongs to a document: it can only be looked at.
    view->setVisible(true);
    add->setVisible(false);
    SetUnVisibleDocNew();
    return;
  }
  add->setVisible(true);
  add->setEnabled(cmbDoc->Visible() || clsClient().AccountLast(value(clientGrid, clientCol).toLong()) >= 1);
  SetVisibleDocNew();
  view->setVisible(false);
}

void frmStartN::journalMenu(int index) {
  vb::FlexGrid* g = fgrWork[index];
  auto it = [this](const char* name) { return item(QString::fromLatin1(name)); };
  try {
    for (const char* name : {"mnuFilterVK", "mnuHistory", "mnuDoc", "mnuFilterClient", "mnuCartIssue"})
      it(name)->setVisible(false);
    const bool admin = UserStatus == 1;

    if (index == 3) {
      switch (chosen(opTypeM)) {
        case 0: {
          clsAccount account;
          account.setInit(value(g, 0).toLong());
          // An account with a document or a payment is not deleted from here.
          it("mnuDeleteAcc")->setEnabled(!account.TransactionsPresent());
          PopupMenu(it("mnuRightAcc"));
          return;
        }
        case 7:
          if (!numeric(g, 0)) return;
          it("mnuDeleteAcc")->setEnabled(true);
          PopupMenu(it("mnuRightAcc"));
          return;
      }
      return;
    }
    if (index == 4) {
      PopupMenu(it("mnuRightTask"));
      return;
    }

    auto deleteItems = [&](bool visible) {
      it("mnuDelete")->setVisible(visible);
      it("mnuDeleteAll")->setVisible(visible);
    };
    auto dateFilters = [&](bool visible) {
      it("mnuFilterInp")->setVisible(visible);
      it("mnuFilterOut")->setVisible(visible);
    };
    auto checkDateFilters = [&](int setting) {
      const bool byIssue = ReadPar(static_cast<std::int16_t>(setting), vb::Variant(0)) == QLatin1String("1");
      it("mnuFilterOut")->setChecked(byIssue);
      it("mnuFilterInp")->setChecked(!byIssue);
    };

    if (index == 2 || !numeric(g, 0)) {
      it("mnuView")->setVisible(false);
      deleteItems(false);
      dateFilters(false);
      it("mnuWidthDefault")->setVisible(true);
      // The row's documents and batch are those of a repair only on the service grid.
      if (index == 2) {
        const int view = chosen(opTypeSr);
        if (admin && view == 7) {
          HistoryParty = clsParty().PartyParent(value(g, 14).toLong());
          it("mnuHistory")->setVisible(true);
        }
        if (view == 0 || view == 1 || view == 2 || view == 3 || view == 6) {
          documentItems(g, 13, g, 14);
          it("mnuFilterClient")->setVisible(true);
        }
      }
      PopupMenu(it("mnuRight"));
      return;
    }

    if (index == 0) {
      it("mnuView")->setVisible(true);
      deleteItems(false);
      dateFilters(true);
      checkDateFilters(40);
      const bool filtered = ColumnFilterOn != 0;
      it("mnuFilterColumnDelete")->setVisible(filtered);
      it("mnuFilterColumn")->setVisible(!filtered);
      if (JournalKind == 1 || JournalKind == 6) {
        it("mnuFilterClient")->setVisible(true);
        documentItems(g, 5, g, 9);
      }
      if (JournalKind == 6) it("mnuCartIssue")->setVisible(true);
      if (JournalKind == 16) {
        for (const char* name : {"mnuWidthSet", "mnuWidthDefault", "mnuFilterColumn"}) it(name)->setVisible(false);
        dateFilters(false);
      } else {
        it("mnuWidthSet")->setVisible(true);
        it("mnuWidthDefault")->setVisible(true);
      }
      PopupMenu(it("mnuRight"));
      return;
    }

    // The components grid.
    it("mnuView")->setVisible(true);
    clsParty party;
    const int view = chosen(opType);
    if (view == 3) {
      HistoryParty = party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
      checkDateFilters(69);
      vb::Menu* vk = it("mnuFilterVK");
      vk->setVisible(true);
      vk->setChecked(vb::Variant(ReadPar(73, vb::Variant(false))).toBool());
      dateFilters(true);
    } else {
      dateFilters(false);
    }
    switch (view) {
      case 0:
      case 5: {
        const double taken = value(g, view == 0 ? 10 : 15).toDouble();
        if (admin) {
          HistoryParty = view == 0 ? value(g, 0).toLong() : party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
          it("mnuHistory")->setVisible(true);
        }
        // Only an administrator of the document's own warehouse deletes, and only what
        // nothing has been taken from.
        deleteItems(taken <= 0 && admin && value(g, view == 0 ? 16 : 17).toLong() == UserWH);
        break;
      }
      case 1:
        deleteItems(value(g, 16).toLong() == UserWH);
        if (admin) {
          HistoryParty = party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
          it("mnuHistory")->setVisible(true);
        }
        break;
      case 6:
        if (admin) {
          HistoryParty = party.PartyParent(value(g, 2).toLong());
          it("mnuHistory")->setVisible(true);
        }
        deleteItems(false);
        it("mnuView")->setVisible(false);
        break;
      default:
        deleteItems(false);
        if (admin && view == 3) it("mnuHistory")->setVisible(true);
        break;
    }
    PopupMenu(it("mnuRight"));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" fgrWork_MouseDown(") + QString::number(index) + u')');
  }
}
