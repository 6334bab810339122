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

// The enabled state of mnuDocNew decides which form the command takes: enabled, that single item
// is shown; disabled, it is hidden and the mnuDocNewOrgan items stand in for it. That array is
// touched only when it has at least two entries, so with one entry and mnuDocNew disabled nothing
// is shown here.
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

// Hides both forms of the command whatever the enabled state of mnuDocNew, which is left as it was
// for SetVisibleDocNew to read on a later press.
void frmStartN::SetUnVisibleDocNew() {
  try {
    item(QStringLiteral("mnuDocNew"))->setVisible(false);
    if (mnuDocNewOrgan.indexes().size() >= 2) mnuDocNewOrgan.onEach([](int, vb::Menu* m) { m->setVisible(false); });
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetUnVisibleDocNew"));
  }
}

// Column actCol of the row holds the document's number, 0 when there is none; clientGrid and
// clientCol say where the client is read. Only one of mnuDocAdd and mnuDocView is left visible.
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
  // A visible cmbDoc is enough by itself, and the client's last account is then not looked up.
  // Otherwise AccountLast must return 1 or more; at 0 the item is shown but greyed.
  add->setEnabled(cmbDoc->Visible() || clsClient().AccountLast(value(clientGrid, clientCol).toLong()) >= 1);
  SetVisibleDocNew();
  view->setVisible(false);
}

// The items of each journal grid's row menu, as a press on a row sets them.
struct RowMenus {
  static vb::Menu* it(frmStartN& w, const char* name) { return w.item(QString::fromLatin1(name)); }
  static void deleteItems(frmStartN& w, bool visible) {
    it(w, "mnuDelete")->setVisible(visible);
    it(w, "mnuDeleteAll")->setVisible(visible);
  }
  static void dateFilters(frmStartN& w, bool visible) {
    it(w, "mnuFilterInp")->setVisible(visible);
    it(w, "mnuFilterOut")->setVisible(visible);
  }
  // Only the exact text "1" checks mnuFilterOut; any other value, the default 0 included, checks
  // mnuFilterInp, so one of the two is checked at a time. Cartridges pass setting 40, components
  // 69.
  static void checkDateFilters(frmStartN& w, int setting) {
    const bool byIssue = ReadPar(static_cast<std::int16_t>(setting), vb::Variant(0)) == QLatin1String("1");
    it(w, "mnuFilterOut")->setChecked(byIssue);
    it(w, "mnuFilterInp")->setChecked(!byIssue);
  }

  // Only views 0 and 7 open a menu, and it is mnuRightAcc, not the mnuRight of the other journals.
  // journalMenu comes here before its own test for a numeric id, so view 7 makes that test itself.
  static void sales(frmStartN& w, vb::FlexGrid* g) {
    switch (chosen(w.opTypeM)) {
      case 0: {
        clsAccount account;
        account.setInit(value(g, 0).toLong());
        // An account with a document or a payment is not deleted from here.
        it(w, "mnuDeleteAcc")->setEnabled(!account.TransactionsPresent());
        w.PopupMenu(it(w, "mnuRightAcc"));
        return;
      }
      case 7:
        if (!numeric(g, 0)) return;
        it(w, "mnuDeleteAcc")->setEnabled(true);
        w.PopupMenu(it(w, "mnuRightAcc"));
        return;
    }
  }

  // The service grid, and a row of another grid that is no record.
  static void serviceOrNoRecord(frmStartN& w, vb::FlexGrid* g, int index) {
    it(w, "mnuView")->setVisible(false);
    deleteItems(w, false);
    dateFilters(w, false);
    it(w, "mnuWidthDefault")->setVisible(true);
    // The row's documents and batch are those of a repair only on the service grid.
    if (index == 2) {
      // Column 14 is read differently by view: in view 7 it goes to PartyParent as a batch, in
      // views 0 to 3 and 6 to documentItems as the client. The remaining views get neither set of
      // items.
      const int view = chosen(w.opTypeSr);
      if (UserStatus == 1 && view == 7) {
        HistoryParty = clsParty().PartyParent(value(g, 14).toLong());
        it(w, "mnuHistory")->setVisible(true);
      }
      if (view == 0 || view == 1 || view == 2 || view == 3 || view == 6) {
        w.documentItems(g, 13, g, 14);
        it(w, "mnuFilterClient")->setVisible(true);
      }
    }
    w.PopupMenu(it(w, "mnuRight"));
  }

  static void cartridges(frmStartN& w, vb::FlexGrid* g) {
    it(w, "mnuView")->setVisible(true);
    deleteItems(w, false);
    dateFilters(w, true);
    checkDateFilters(w, 40);
    const bool filtered = w.ColumnFilterOn != 0;
    it(w, "mnuFilterColumnDelete")->setVisible(filtered);
    it(w, "mnuFilterColumn")->setVisible(!filtered);
    if (JournalKind == 1 || JournalKind == 6) {
      it(w, "mnuFilterClient")->setVisible(true);
      w.documentItems(g, 5, g, 9);
    }
    if (JournalKind == 6) it(w, "mnuCartIssue")->setVisible(true);
    // Has to follow the filter lines above, because it hides again the date filters and
    // mnuFilterColumn they may have shown. The else branch is needed too: without it the width
    // items would stay hidden after a press in kind 16.
    if (JournalKind == 16) {
      for (const char* name : {"mnuWidthSet", "mnuWidthDefault", "mnuFilterColumn"}) it(w, name)->setVisible(false);
      dateFilters(w, false);
    } else {
      it(w, "mnuWidthSet")->setVisible(true);
      it(w, "mnuWidthDefault")->setVisible(true);
    }
    w.PopupMenu(it(w, "mnuRight"));
  }

  static void components(frmStartN& w, vb::FlexGrid* g) {
    const bool admin = UserStatus == 1;
    it(w, "mnuView")->setVisible(true);
    clsParty party;
    const int view = chosen(w.opType);
    // In view 3 HistoryParty is set here for every worker, while mnuHistory is shown to
    // administrators only, in the default branch below. View 3 is also the only one with date
    // filters.
    if (view == 3) {
      HistoryParty = party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
      checkDateFilters(w, 69);
      vb::Menu* vk = it(w, "mnuFilterVK");
      vk->setVisible(true);
      vk->setChecked(vb::Variant(ReadPar(73, vb::Variant(false))).toBool());
      dateFilters(w, true);
    } else {
      dateFilters(w, false);
    }
    switch (view) {
      case 0:
      case 5: {
        // Views 0 and 5 share the rule but not the columns: quantity taken in 10 or 15, warehouse
        // in 16 or 17. In view 0, an administrator with UserWH 2 gets the delete items on a row
        // with 0 in column 10 and 2 in column 16; with 1 in column 10 they are hidden.
        const double taken = value(g, view == 0 ? 10 : 15).toDouble();
        if (admin) {
          // Column 0 of view 0 is already the batch; in view 5 it is an outgoing record, which
          // must first be resolved to its batch and then to that batch's parent.
          HistoryParty = view == 0 ? value(g, 0).toLong() : party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
          it(w, "mnuHistory")->setVisible(true);
        }
        // Only an administrator of the document's own warehouse deletes, and only what
        // nothing has been taken from.
        deleteItems(w, taken <= 0 && admin && value(g, view == 0 ? 16 : 17).toLong() == UserWH);
        break;
      }
      case 1:
        // Here the warehouse alone decides deletion, with no administrator test; only the history
        // needs one.
        deleteItems(w, value(g, 16).toLong() == UserWH);
        if (admin) {
          HistoryParty = party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
          it(w, "mnuHistory")->setVisible(true);
        }
        break;
      case 6:
        if (admin) {
          HistoryParty = party.PartyParent(value(g, 2).toLong());
          it(w, "mnuHistory")->setVisible(true);
        }
        deleteItems(w, false);
        // Undoes the setVisible(true) made for all views at the top.
        it(w, "mnuView")->setVisible(false);
        break;
      default:
        deleteItems(w, false);
        if (admin && view == 3) it(w, "mnuHistory")->setVisible(true);
        break;
    }
    w.PopupMenu(it(w, "mnuRight"));
  }
};

void frmStartN::journalMenu(int index) {
  vb::FlexGrid* g = fgrWork[index];
  try {
    // These items are hidden first because the handlers mostly just switch them on; without this a
    // row would show what the previous press left visible.
    for (const char* name : {"mnuFilterVK", "mnuHistory", "mnuDoc", "mnuFilterClient", "mnuCartIssue"})
      RowMenus::it(*this, name)->setVisible(false);
    if (index == 3) return RowMenus::sales(*this, g);
    if (index == 4) return PopupMenu(item(QStringLiteral("mnuRightTask")));
    // The order of the tests matters: the service grid comes here even with a numeric id, and a
    // cartridge or component row without one gets the reduced menu. Past this line column 0 is
    // known to be numeric.
    if (index == 2 || !numeric(g, 0)) return RowMenus::serviceOrNoRecord(*this, g, index);
    if (index == 0) return RowMenus::cartridges(*this, g);
    RowMenus::components(*this, g);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" fgrWork_MouseDown(") + QString::number(index) + u')');
  }
}
