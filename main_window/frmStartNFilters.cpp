// The filter strip over the journals: the combos and the lists they load, the period and
// its quick options, the view options of each section, the sales client picker, the
// context menu's filters and the reset of them all.
//
// A filter takes effect when the section's journal is loaded next; changing one reloads
// nothing (RefreshGRN does nothing), except the check box "ВК" and the client filter
// taken from a journal row.
#include <QApplication>
#include <utility>

#include "Clock.h"
#include "Dialogs.h"
#include "VbError.h"
#include "clients/clsClient.h"
#include "foundation/ui/ClearCombo.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"
#include "main_window/FilterStrip.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"

namespace {

void showErrorBox(const vb::Error& e, const QString& title) { vb::showError(e, title); }

// The period set to other dates than its quick option's: "Текущий год" shown over them
// would say what the journal does not hold, and a click on it would set nothing.
void ClearQuickPeriodOtherThan(frmStartN& w) {
  const vb::Variant begin = w.dtBegin->Value();
  const vb::Variant end = w.dtEnd->Value();
  for (int i : w.opSelect.indexes()) {
    if (!w.opSelect[i]->Value()) continue;
    const QuickPeriod p = QuickPeriodOf(i, vb::Today());
    const bool same = begin.isDate() && end.isDate() && begin.toDate().dateOnly() == p.begin.dateOnly() &&
                      end.toDate().dateOnly() == p.end.dateOnly();
    if (!same) w.opSelect[i]->setValue(false);
  }
}

}  // namespace

void frmStartN::wireFilterEvents() {
  // Every combo comes to the front when it takes the focus, so its list drops over its
  // neighbours, and closes its list when it loses it.
  for (myComboBox* cb : {cbmManuf, cbmType, cbmCart, cbmWorker, cbmWH, cbmMark, cbmDates, cbmModule}) {
    cb->GotFocus = [cb] { cb->ZOrder(0); };
    cb->LostFocus = [cb] { cb->FlexClose(); };
  }
  auto refresh = [this] { RefreshGRN(); };

  cbmManuf->Find = refresh;
  cbmManuf->NoFind = [this] { cbmManuf->FlexClose(); };
  cbmManuf->NotInList = refresh;

  cbmType->GotFocus = [this] {
    loadTypeList();
    cbmType->ZOrder(0);
  };
  cbmType->Find = [this] {
    // Another type: the model chosen for the old one no longer fits.
    cbmCart->setCode(0);
    cbmCart->setText(QString());
    RefreshGRN();
  };
  cbmType->NoFind = [this] { cbmType->FlexClose(); };
  cbmType->NotInList = refresh;

  cbmCart->GotFocus = [this] {
    loadModelList();
    cbmCart->ZOrder(0);
  };
  cbmCart->Find = refresh;
  cbmCart->NoFind = [this] { cbmCart->FlexClose(); };
  cbmCart->NotInList = refresh;

  cbmWorker->Find = refresh;
  cbmWorker->NoFind = [this] { ClearCombo(cbmWorker); };
  cbmWorker->NotInList = refresh;

  wireClientAndGoodsCombos();

  cbmWH->Find = [this] {
    SetPar(29, cbmWH->Text());
    SetPar(28, QString::number(cbmWH->Code()));
    RefreshGRN();
  };
  cbmWH->NoFind = [this] { cbmWH->FlexClose(); };
  cbmWH->NotInList = [this] {
    cbmWH->FlexClose();
    RefreshGRN();
  };

  cbmMark->GotFocus = [this] {
    loadMarkList();
    cbmMark->ZOrder(0);
  };
  cbmMark->Find = refresh;
  cbmMark->NotInList = refresh;

  cbmDates->Find = [this] {
    if (auto basis = DateBasisOf(ActiveModule)) SetPar(static_cast<std::int16_t>(basis->setting), QString::number(cbmDates->Code()));
  };

  for (vb::DTPicker* date : {dtBegin, dtEnd})
    date->Change = [this] {
      ClearQuickPeriodOtherThan(*this);
      RefreshGRN();
    };
  opSelect.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { opSelect_Click(index); }; });
  opTypeS.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { opTypeS_Click(index); }; });
  cbTypeS.onEach([this](int index, vb::ComboBox* c) { c->Click = [this, index] { cbTypeS_Click(index); }; });
  opType.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { opType_Click(index); }; });
  opTypeSr.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { opTypeSr_Click(index); }; });
  opTypeM.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { opTypeM_Click(index); }; });
  chEK->Click = [this] { chEK_Click(); };
  txSeekClient->Change = [this] { txSeekClient_Change(); };
  cmbSeekClient->Click = [this] { cmbSeekClient_Click(); };

  txtSeek->KeyDown = [this](int& key, int shift) { txtSeek_KeyDown(key, shift); };
  txtSeek->LostFocus = [this] {
    // The list stays while the worker is clicking a row of it.
    QWidget* now = QApplication::focusWidget();
    if (now && (now == fgrSeek || fgrSeek->isAncestorOf(now))) return;
    fgrSeek->setVisible(false);
  };
  fgrSeek->Click = [this] { fgrSeek_Click(); };
  // A cell editor left without Enter is given up.
  txtWork.onEach([](int, vb::TextBox* t) { t->LostFocus = [t] { t->setVisible(false); }; });

  // The journal context menu's filters, where the menu has them.
  const std::pair<const char*, void (frmStartN::*)()> items[] = {
      {"mnuFilterInp", &frmStartN::mnuFilterInp_Click},
      {"mnuFilterOut", &frmStartN::mnuFilterOut_Click},
      {"mnuFilterClient", &frmStartN::mnuFilterClient_Click},
      {"mnuFilterColumn", &frmStartN::mnuFilterColumn_Click},
      {"mnuFilterColumnDelete", &frmStartN::mnuFilterColumnDelete_Click},
      {"mnuFilterVK", &frmStartN::mnuFilterVK_Click}};
  for (const auto& [name, handler] : items)
    if (vb::Menu* m = item(QString::fromLatin1(name))) m->Click = [this, h = handler] { (this->*h)(); };
}

// The client and goods filters, a group and an item of it for each of the two.
void frmStartN::wireClientAndGoodsCombos() {
  auto refresh = [this] { RefreshGRN(); };
  cbmGroupe.onEach([this, refresh](int index, myComboBox* cb) {
    cb->GotFocus = [cb] { cb->ZOrder(0); };
    cb->LostFocus = [cb] { cb->FlexClose(); };
    // Another group: the client or goods item of the old one no longer fits.
    cb->Find = [this, index] {
      ClearCombo(cbmGoods[index]);
      RefreshGRN();
    };
    cb->NotInList = refresh;
  });
  cbmGoods.onEach([this, refresh](int index, myComboBox* cb) {
    cb->GotFocus = [this, cb, index] {
      cb->ZOrder(0);
      loadGoodsList(index);
    };
    cb->LostFocus = [cb] {
      cb->FlexClose();
      cb->ZOrder(1);
    };
    cb->Find = [this, cb, index] {
      cb->FlexClose();
      if (index == 0) {
        SetVisibleDocButton(cb->Code());
        // The last client chosen, which other windows offer first.
        if (ActiveModule == 1 || ActiveModule == 7) SetPar(4, QString::number(cb->Code()));
      }
      RefreshGRN();
    };
    cb->NotInList = refresh;
  });
}

// ---- lists loaded at focus: they always show the current data

void frmStartN::loadTypeList() {
  cbmType->setDataBase(MainDb);
  cbmType->SetWidth({0, 1});
  if (auto sql = TypeListSql(ActiveModule)) cbmType->pstSQL(*sql);
}

void frmStartN::loadModelList() {
  cbmCart->setDataBase(MainDb);
  cbmCart->SetWidth({0, 1});
  if (auto sql = ModelListSql(ActiveModule, cbmManuf->Code(), cbmType->Code())) cbmCart->pstSQL(*sql);
}

void frmStartN::loadGoodsList(int index) {
  doOrErrorBox(
      [this, index] {
        myComboBox* cb = cbmGoods[index];
        cb->setDataBase(MainDb);
        cb->SetWidth({0, 1});
        if (FiltersByClient(ActiveModule))
          cb->pstSQL(ClientListSql(cbmGroupe[0]->Code()));
        else if (ActiveModule == 2 || ActiveModule == 6)
          cb->pstSQL(GoodsListSql(cbmGroupe[1]->Code()));
      },
      [this] { return Name() + QStringLiteral(" cbmGoods_GotFocus"); });
}

void frmStartN::loadMarkList() {
  cbmMark->setDataBase(MainDb);
  cbmMark->SetWidth({0, 1});
  // With two marks or more the list begins with "Нет данных" (-1): works without a mark.
  cbmMark->pstSQL(kMarkListSql, 1, QStringLiteral("Нет данных"), false, -1);
}

void frmStartN::LoadComboCart() {
  try {
    cbmManuf->setDataBase(MainDb);
    cbmManuf->SetWidth({0, 1});
    cbmManuf->pstSQL(QStringLiteral("SELECT CartManuf.Id, CartManuf.Name") + QStringLiteral(" FROM CartManuf ") +
                     QStringLiteral(" ORDER BY CartManuf.Name "));
  } catch (const vb::Error& e) {
    showErrorBox(e, QStringLiteral("LoadComboCart"));
  }
}

void frmStartN::LoadComboDates() {
  doOrErrorBox(
      [this] {
        std::int16_t value = 0;
        if (auto basis = DateBasisOf(ActiveModule)) {
          cbmDates->setDataBase(nullptr);
          cbmDates->SetWidth({0, 1});
          cbmDates->pstSQL(QString::fromUtf16(basis->list));
          value = static_cast<std::int16_t>(
              vb::Variant(ReadPar(static_cast<std::int16_t>(basis->setting), vb::Variant(0))).toInt());
        }
        cbmDates->setCode(value);
        if (auto text = DateBasisText(value)) cbmDates->setText(*text);
        cbmDates->FlexClose();
        cbmDates->setButtonVisible(true);
        cbmDates->setButtonClearListVisible(false);
        cbmDates->ZOrder(0);
      },
      [this] { return Name() + QStringLiteral(" LoadComboDates"); });
}

// ---- the period and the view options

void frmStartN::opSelect_Click(int index) {
  try {
    const QuickPeriod p = QuickPeriodOf(index, vb::Today());
    // The two dates are set as one: the first alone is not yet the option's period.
    vb::Event<> beginChange, endChange;
    std::swap(beginChange, dtBegin->Change);
    std::swap(endChange, dtEnd->Change);
    dtBegin->setValue(p.begin);
    dtEnd->setValue(p.end);
    std::swap(beginChange, dtBegin->Change);
    std::swap(endChange, dtEnd->Change);
    RefreshGRN();
  } catch (const vb::Error& e) {
    showErrorBox(e, QStringLiteral("opSelect_Click ") + QString::number(index));
  }
}

void frmStartN::emptyJournalGrid(int index) {
  vb::FlexGrid* g = fgrWork[index];
  g->setRows(1);
  g->setColSel(0);
  g->setCol(0);
}

void frmStartN::opTypeS_Click(int index) {
  try {
    emptyJournalGrid(0);
    chEK->setVisible(false);
    auto enableOnly = [this](int list) {
      for (int i : cbTypeS.indexes()) cbTypeS[i]->setEnabled(i == list);
    };
    switch (index) {
      case 0:
        enableOnly(-1);
        JournalKind = 1;
        chEK->setVisible(true);
        break;
      case 1:
        enableOnly(2);
        JournalKind = 17;
        cbTypeS_Click(2);
        break;
      case 3:
        enableOnly(1);
        JournalKind = 13;
        cbTypeS_Click(1);
        break;
      case 4:
        enableOnly(0);
        JournalKind = 5;
        cbTypeS_Click(0);
        break;
      default: break;
    }
    StatClearStatus();
    RefreshGRN();
    loadChosenView();
  } catch (const vb::Error& e) {
    showErrorBox(e, QStringLiteral("opTypeS_Click ") + QString::number(index));
  }
}

void frmStartN::cbTypeS_Click(int index) {
  try {
    JournalKind = CartridgeViewOfList(index, cbTypeS[index]->ListIndex());
    // The written-off cards are chosen afresh: the batch list starts empty.
    if (JournalKind == kWrittenOffView) PackCartIds.assign(1, 0);
    RefreshGRN();
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + QStringLiteral(" cbTypeS_Click(") + QString::number(index) + u')');
  }
}

void frmStartN::opType_Click(int) {
  emptyJournalGrid(1);
  StatClearStatus();
  RefreshGRN();
  loadChosenView();
}

void frmStartN::opTypeSr_Click(int) {
  emptyJournalGrid(2);
  StatClearStatus();
  RefreshGRN();
  loadChosenView();
}

void frmStartN::loadChosenView() {
  // Views the program chooses (at loading, in the reset of the filters, for a scanned
  // document) are loaded by what chose them.
  if (MainFormLoading || FiltersClearing != 0 || viewsHeld_ || !isVisible()) return;
  const int group = ActiveModule == 1 ? 1 : ActiveModule == 2 ? 2 : ActiveModule == 3 ? 3 : ActiveModule == 6 ? 4 : 0;
  if (group == 0) return;
  try {
    RunSectionItem(*this, group, 1);
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + QStringLiteral(" loadChosenView"));
  }
}

void frmStartN::opTypeM_Click(int index) {
  emptyJournalGrid(3);
  StatClearStatus();
  if (FiltersClearing != -1) {
    // The cartridge price list takes the place of the cartridge journal; the other sales
    // journals stand under the view options.
    vb::FlexGrid* g = fgrWork[3];
    const int bottom = vmMain->Height() - lbInfor[0]->Height();
    g->setTop(index == 3 ? fgrWork[0]->Top() : fgrWork[1]->Top());
    g->setHeight(std::max(0, bottom - g->Top()));
  }
  RefreshGRN();
  loadChosenView();
}

void frmStartN::chEK_Click() { vmMain_MenuItemClick(1, 1); }

// ---- the client of the sales section

void frmStartN::txSeekClient_Change() {
  // An emptied box filters by no client; an edited one keeps the client picked before.
  if (txSeekClient->Text().trimmed().isEmpty()) txSeekClient->setTag(QStringLiteral("0"));
}

void frmStartN::cmbSeekClient_Click() {
  try {
    if (vb::Form* open = vb::Forms::find(QStringLiteral("frmClient"))) {
      open->ZOrder(0);
      return;
    }
    if (UserStatus == 4) return;
    CurrentClient = static_cast<std::int32_t>(NZES(txSeekClient->Tag(), 0).toLong());
    // The card is the picker: wait until the worker closes it.
    if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
    if (CurrentClient == 0) return;
    txSeekClient->setTag(QString::number(CurrentClient));
    clsClient client;
    client.setInit(CurrentClient);
    txSeekClient->setText(client.Name());
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + u' ');
  }
}

void frmStartN::SetClientToFilter(std::int32_t clientId) {
  try {
    clsClient client;
    client.setInit(clientId);
    cbmGroupe[0]->setCode(client.GroupeCode());
    cbmGroupe[0]->setText(client.GroupeName());
    cbmGroupe[0]->FlexClose();
    cbmGroupe[0]->Find();
    cbmGoods[0]->setCode(clientId);
    cbmGoods[0]->setText(client.Name());
    cbmGoods[0]->FlexClose();
    SetVisibleDocButton(cbmGoods[0]->Code());
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + QStringLiteral(" SetClientToFilter"));
  }
}

// ---- the context menu's filters

void frmStartN::filterByDateBasis(const QString& value) {
  if (ActiveModule == 1) {
    SetPar(40, value);
    LoadComboDates();
  } else if (ActiveModule == 2) {
    // Only the check marks show it: no journal depends on it.
    SetPar(69, value);
  }
  if (vb::Menu* m = item(QStringLiteral("mnuFilterInp"))) m->setChecked(value == u'0');
  if (vb::Menu* m = item(QStringLiteral("mnuFilterOut"))) m->setChecked(value == u'1');
}

void frmStartN::mnuFilterInp_Click() { filterByDateBasis(QStringLiteral("0")); }
void frmStartN::mnuFilterOut_Click() { filterByDateBasis(QStringLiteral("1")); }

void frmStartN::mnuFilterVK_Click() {
  vb::Menu* m = item(QStringLiteral("mnuFilterVK"));
  if (!m) return;
  m->setChecked(!m->Checked());
  SetPar(73, m->Checked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmStartN::mnuFilterClient_Click() {
  try {
    // The client's column of the row: 9 in the cartridge journal, 14 in the service journal.
    int grid = -1, column = 0, group = 0;
    if (ActiveModule == 1) {
      grid = 0, column = 9, group = 1;
    } else if (ActiveModule == 3) {
      grid = 2, column = 14, group = 3;
    } else {
      return;
    }
    vb::FlexGrid* g = fgrWork[grid];
    const std::int32_t id = static_cast<std::int32_t>(NZES(g->TextMatrix(g->Row(), column), 0).toLong());
    SetClientToFilter(id);
    vmMain_MenuItemClick(group, 1);
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + QStringLiteral(" mnuFilterClient_Click"));
  }
}

void frmStartN::mnuFilterColumn_Click() {
  try {
    vb::FlexGrid* g = fgrWork[GridVisible()];
    const int column = EditCell.Col;
    const QString value = g->TextMatrix(g->Row(), column);
    // Rows hidden by an earlier column stay hidden: the filters narrow the list together.
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, column) != value) {
        g->setRowHeight(r, 0);
        ColumnFilterOn = -1;
      }
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + QStringLiteral(" mnuFilterColumn_Click"));
  }
}

void frmStartN::mnuFilterColumnDelete_Click() {
  try {
    vb::FlexGrid* g = fgrWork[GridVisible()];
    const int height = g->RowHeight(0);
    for (int r = 1; r < g->Rows(); ++r) g->setRowHeight(r, height);
    ColumnFilterOn = 0;
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + QStringLiteral(" mnuFilterColumnDelete_Click"));
  }
}

// ---- the reset of every filter of the section

void frmStartN::mnuDeleteFilters_Click() {
  struct Clearing {
    std::int16_t& flag;
    explicit Clearing(std::int16_t& f) : flag(f) { flag = -1; }
    ~Clearing() { flag = 0; }
  } clearing(FiltersClearing);
  try {
    frMarkDoc->setVisible(false);
    auto clearModel = [this] {
      cbmManuf->setCode(0);
      cbmManuf->setText(QString());
      cbmType->setCode(0);
      cbmType->setText(QString());
      cbmType->FlexClose();
      cbmCart->setCode(0);
      cbmCart->setText(QString());
      cbmCart->FlexClose();
    };
    switch (ActiveModule) {
      case 1:
      case 3:
        cbmType->setText(QString());
        cmbDoc->setVisible(false);
        clearModel();
        ClearCombo(cbmMark);
        ClearCombo(cbmGroupe[0]);
        ClearCombo(cbmGoods[0]);
        opTypeS[0]->setValue(true);
        JournalKind = 1;
        JournalWidthSetting = ActiveModule == 1 ? 52 : 57;
        chEK->setVisible(ActiveModule == 1);
        txtBarCode->setText(QString());
        break;
      case 2:
        cmbDoc->setVisible(false);
        ClearCombo(cbmGroupe[1]);
        ClearCombo(cbmGoods[1]);
        ClearCombo(cbmWH);
        opType[0]->setValue(true);
        JournalWidthSetting = 56;
        chEK->setVisible(false);
        break;
      case 6:
        cmbDoc->setVisible(false);
        ClearCombo(cbmGroupe[1]);
        ClearCombo(cbmGoods[1]);
        txSeekClient->setText(QString());
        txSeekClient->setTag(QStringLiteral("0"));
        clearModel();
        opTypeM[0]->setValue(true);
        txtBarCode->setText(QString());
        chEK->setVisible(false);
        frMarkDoc->setVisible(true);
        break;
      case 7:
        cbmType->setText(QString());
        cmbDoc->setVisible(false);
        ClearCombo(cbmGroupe[0]);
        ClearCombo(cbmGoods[0]);
        chEK->setVisible(false);
        break;
      default: break;
    }
    ClearCombo(cbmWorker);
    opSelect[0]->setValue(true);
    opSelect_Click(0);
    txtSeek->setText(QString());
    RefreshGRN();
  } catch (const vb::Error& e) {
    showErrorBox(e, QStringLiteral("mnuDeleteFilters_Click"));
  }
}
