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
    filterStrip.loadTypeList();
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
    filterStrip.loadModelList();
    cbmCart->ZOrder(0);
  };
  cbmCart->Find = refresh;
  cbmCart->NoFind = [this] { cbmCart->FlexClose(); };
  cbmCart->NotInList = refresh;

  cbmWorker->Find = refresh;
  cbmWorker->NoFind = [this] { ClearCombo(cbmWorker); };
  cbmWorker->NotInList = refresh;

  filterStrip.wireClientAndGoodsCombos();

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
    filterStrip.loadMarkList();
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
  opSelect.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { filterStrip.opSelect_Click(index); }; });
  opTypeS.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { cartridges.opTypeS_Click(index); }; });
  cbTypeS.onEach([this](int index, vb::ComboBox* c) { c->Click = [this, index] { cartridges.cbTypeS_Click(index); }; });
  opType.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { components.opType_Click(index); }; });
  opTypeSr.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { service.opTypeSr_Click(index); }; });
  opTypeM.onEach([this](int index, vb::OptionButton* o) { o->Click = [this, index] { sales.opTypeM_Click(index); }; });
  chEK->Click = [this] { filterStrip.chEK_Click(); };
  txSeekClient->Change = [this] { filterStrip.txSeekClient_Change(); };
  cmbSeekClient->Click = [this] { filterStrip.cmbSeekClient_Click(); };

  txtSeek->KeyDown = [this](int& key, int shift) { quickSearch.txtSeek_KeyDown(key, shift); };
  txtSeek->LostFocus = [this] {
    // The list stays while the worker is clicking a row of it.
    QWidget* now = QApplication::focusWidget();
    if (now && (now == fgrSeek || fgrSeek->isAncestorOf(now))) return;
    fgrSeek->setVisible(false);
  };
  fgrSeek->Click = [this] { quickSearch.fgrSeek_Click(); };
  // A cell editor left without Enter is given up.
  txtWork.onEach([](int, vb::TextBox* t) { t->LostFocus = [t] { t->setVisible(false); }; });

  // The journal context menu's filters, where the menu has them.
  const std::pair<const char*, std::function<void()>> items[] = {
      {"mnuFilterInp", [this] { filterStrip.mnuFilterInp_Click(); }},
      {"mnuFilterOut", [this] { filterStrip.mnuFilterOut_Click(); }},
      {"mnuFilterClient", [this] { filterStrip.mnuFilterClient_Click(); }},
      {"mnuFilterColumn", [this] { filterStrip.mnuFilterColumn_Click(); }},
      {"mnuFilterColumnDelete", [this] { filterStrip.mnuFilterColumnDelete_Click(); }},
      {"mnuFilterVK", [this] { components.mnuFilterVK_Click(); }}};
  for (const auto& [name, handler] : items)
    if (vb::Menu* m = item(QString::fromLatin1(name))) m->Click = handler;
}

// ---- lists loaded at focus: they always show the current data

// ---- the period and the view options

void frmStartN::emptyJournalGrid(int index) {
  vb::FlexGrid* g = fgrWork[index];
  g->setRows(1);
  g->setColSel(0);
  g->setCol(0);
}

void frmStartN::loadChosenView() {
  // Views the program chooses (at loading, in the reset of the filters, for a scanned
  // document) are loaded by what chose them.
  if (MainFormLoading || FiltersClearing != 0 || viewsHeld || !isVisible()) return;
  const int group = ActiveModule == 1 ? 1 : ActiveModule == 2 ? 2 : ActiveModule == 3 ? 3 : ActiveModule == 6 ? 4 : 0;
  if (group == 0) return;
  try {
    RunSectionItem(*this, group, 1);
  } catch (const vb::Error& e) {
    showErrorBox(e, Name() + QStringLiteral(" loadChosenView"));
  }
}

// ---- the client of the sales section

// ---- the context menu's filters

// ---- the reset of every filter of the section

