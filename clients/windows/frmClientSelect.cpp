// How the client card comes to show a client: the group filter and the client combo,
// and the search by parts of the name.
#include <algorithm>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "clients/ClientSearch.h"
#include "clients/clsClient.h"
#include "clients/windows/frmClient.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/Settings.h"
#include "foundation/ui/myComboBox.h"

namespace {

// Shows a row in a combo without raising its typing reaction.
void showCombo(myComboBox* combo, std::int32_t code, const QString& text) {
  combo->setNOCHANGE(true);
  combo->setText(text);
  combo->setCode(code);
  combo->setNOCHANGE(false);
}

}  // namespace

void frmClient::showInCombos(std::int32_t id) {
  try {
    if (id == 0) id = vb::Variant(ReadPar(16, vb::Variant(QStringLiteral("0")))).toLong();
    clsClient client;
    client.setInit(id);
    if (client.Init() == 0) return;
    showCombo(cbmGroupe, client.GroupeCode(), client.GroupeName());
    showCombo(cbmGoods, client.Init(), client.Name());
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Load")));
  }
}

void frmClient::cbmGroupe_Find() {
  // Another group: its clients are offered when the client combo opens.
  showCombo(cbmGoods, 0, QString());
}

void frmClient::cbmGoods_GotFocus() {
  try {
    cbmGoods->ZOrder(0);
    cbmGoods->pstSQL(QStringLiteral(" SELECT Clients.Id, Clients.Name From Clients  Where Clients.Id_main = ") +
                     QString::number(cbmGroupe->Code()) +
                     QStringLiteral(" AND len(trim(Clients.Name))>0  ORDER BY Clients.Name "));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmGoods_GotFocus")));
  }
}

void frmClient::cbmGoods_Find() { ChooseClient(cbmGoods->Code()); }

void frmClient::ChooseClient(std::int32_t id) {
  try {
    if (id == 0) return;
    if (!chartShown() && !mayDropNewClient()) return;
    if (chDgrm->Value() == vb::vbChecked) {
      CurrentClient = id;
      DrawHistory();
    } else {
      const int tab = currentTab();
      // What was changed is the previous client's.
      if (tab == kProperties || tab == kRequisites) saveIfDirty(tab);
      InitAdds();
      CurrentClient = id;
      if (tab != kGroups) {
        reloadTab(tab);
        InitCheck();
        SetControls();
      }
    }
    SetPar(16, QString::number(id));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmGoods_FIND")));
  }
}

// ---------------------------------------------------------------------------------------
// The search.

void frmClient::txtSeek_KeyPress(int& KeyAscii) {
  if (KeyAscii != u' ') return;
  try {
    const SeekOnSpace seek = SeekSpacePressed(txtSeek->Text());
    if (seek.action == SeekOnSpace::CutBack) {
      txtSeek->setText(seek.text);
      txtSeek->setSelStart(static_cast<int>(seek.text.size()));
      KeyAscii = 0;
      return;
    }
    if (seek.action != SeekOnSpace::Search) return;
    const ClientSearchQuery q = ClientSearchByWords(seek.words);
    txtSeek->setLocked(true);
    dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
    // The names take the list's width, less its vertical scroll bar.
    GridCols = {{0, QStringLiteral("Id"), 1},
                {std::max(0, fgrSeek->Width() - 360), QStringLiteral("Клиент"), 1},
                {0, QStringLiteral("SEEK"), 1}};
    RefreshFGridTotal(fgrSeek, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    // The list shows at least ten rows, empty ones below the found clients.
    if (fgrSeek->Rows() < 11) fgrSeek->setRows(11);
    // The names are as wide as the list: it scrolls only down.
    fgrSeek->setScrollBars(2);
    txtSeek->setLocked(false);
    fgrSeek->setVisible(true);
    fgrSeek->ZOrder(0);
  } catch (const vb::Error& e) {
    txtSeek->setLocked(false);
    vb::showError(e, errorTitle(QStringLiteral("txtSeek_KeyPress")));
  }
}

void frmClient::txtSeek_KeyDown(int& KeyCode, int) {
  if (KeyCode == vb::vbKeyEscape) fgrSeek->setVisible(false);
}

void frmClient::txtSeek_LostFocus() {
  // The found clients stay while the worker picks one of them.
  if (ActiveControl() != fgrSeek) fgrSeek->setVisible(false);
}

void frmClient::fgrSeek_Click() {
  try {
    const int row = fgrSeek->Row();
    if (row < 1 || row >= fgrSeek->Rows()) return;
    const vb::Variant id(fgrSeek->TextMatrix(row, 0));
    if (fgrSeek->TextMatrix(row, 0).isEmpty() || !id.isNumeric()) return;
    fgrSeek->setVisible(false);
    clsClient client;
    client.setInit(id.toLong());
    if (client.Init() == 0) return;
    showCombo(cbmGroupe, client.GroupeCode(), client.GroupeName());
    showCombo(cbmGoods, client.Init(), client.Name());
    ChooseClient(client.Init());
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrSeek_Click")));
  }
}
