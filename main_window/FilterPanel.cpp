/*
 * Fills the journal's filter combos, turns period presets, client picks and row menu commands into
 * filter values, and has the main window redraw the journal. The choices live in the main window's
 * own controls, so each step reads what the earlier ones left there, and ActiveModule decides
 * which lists and filters apply. A group is set before its item, because choosing a group empties
 * the item. Column filters work apart from this: they hide loaded rows and touch no combo. The
 * filters can also be taken as one state and put back later.
 */
#include "main_window/FilterPanel.h"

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
#include "Runtime.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/clsUser.h"

namespace {

}  // namespace

// The client and goods filters, a group and an item of it for each of the two.
void FilterPanel::wireClientAndGoodsCombos() {
  auto refresh = [this] { w.RefreshGRN(); };
  w.cbmGroupe.onEach([this, refresh](int index, myComboBox* cb) {
    // In ZOrder 0 is the front and 1 the back, so the combo in use lies above the controls it
    // overlaps.
    cb->GotFocus = [cb] { cb->ZOrder(0); };
    cb->LostFocus = [cb] { cb->FlexClose(); };
    // Another group: the client or goods item of the old one no longer fits.
    cb->Find = [this, index] {
      ClearCombo(w.cbmGoods[index]);
      w.RefreshGRN();
    };
    cb->NotInList = refresh;
  });
  w.cbmGoods.onEach([this, refresh](int index, myComboBox* cb) {
    cb->GotFocus = [this, cb, index] {
      cb->ZOrder(0);
      // The list is queried again on each focus, so it follows the group chosen by then.
      loadGoodsList(index);
    };
    cb->LostFocus = [cb] {
      cb->FlexClose();
      cb->ZOrder(1);
    };
    cb->Find = [this, cb, index] {
      cb->FlexClose();
      // Index 0 is the client combo and 1 the goods combo; only a client affects the document
      // buttons and the stored last client.
      if (index == 0) {
        w.documents.SetVisibleDocButton(cb->Code());
        // The last client chosen, which other windows offer first.
        if (ActiveModule == 1 || ActiveModule == 7) SetPar(4, QString::number(cb->Code()));
      }
      w.RefreshGRN();
    };
    cb->NotInList = refresh;
  });
}

// When TypeListSql has no query for the module, the combo keeps the query it had.
void FilterPanel::loadTypeList() {
  w.cbmType->setDataBase(MainDb);
  // The code column gets the width factor 0 and the name column 1, so the list shows names only.
  w.cbmType->SetWidth({0, 1});
  if (auto sql = TypeListSql(ActiveModule)) w.cbmType->pstSQL(*sql);
}

// The manufacturer and type codes are read at the moment of the call, so the list narrows by a
// later choice of either only when this runs again.
void FilterPanel::loadModelList() {
  w.cbmCart->setDataBase(MainDb);
  w.cbmCart->SetWidth({0, 1});
  if (auto sql = ModelListSql(ActiveModule, w.cbmManuf->Code(), w.cbmType->Code())) w.cbmCart->pstSQL(*sql);
}

// The index picks the combo to fill, but ActiveModule picks the query: clients of the group in
// cbmGroupe[0], or in modules 2 and 6 goods of the group in cbmGroupe[1]. In other modules the
// combo is left with its former query.
void FilterPanel::loadGoodsList(int index) {
  doOrErrorBox(
      [this, index] {
        myComboBox* cb = w.cbmGoods[index];
        cb->setDataBase(MainDb);
        cb->SetWidth({0, 1});
        if (FiltersByClient(ActiveModule))
          cb->pstSQL(ClientListSql(w.cbmGroupe[0]->Code()));
        else if (ActiveModule == 2 || ActiveModule == 6)
          cb->pstSQL(GoodsListSql(w.cbmGroupe[1]->Code()));
      },
      [this] { return w.Name() + QStringLiteral(" cbmGoods_GotFocus"); });
}

void FilterPanel::loadMarkList() {
  w.cbmMark->setDataBase(MainDb);
  w.cbmMark->SetWidth({0, 1});
  // With two marks or more the list begins with "Нет данных" (-1): works without a mark.
  w.cbmMark->pstSQL(kMarkListSql, 1, QStringLiteral("Нет данных"), false, -1);
}

// Loads the manufacturers, not the models, and the same list in every module.
void FilterPanel::LoadComboCart() {
  try {
    w.cbmManuf->setDataBase(MainDb);
    w.cbmManuf->SetWidth({0, 1});
    w.cbmManuf->pstSQL(QStringLiteral("SELECT CartManuf.Id, CartManuf.Name") + QStringLiteral(" FROM CartManuf ") +
                     QStringLiteral(" ORDER BY CartManuf.Name "));
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("LoadComboCart"));
  }
}

// Shows the date basis saved in the settings. A module without one keeps the list already there
// and gets the code 0.
void FilterPanel::LoadComboDates() {
  doOrErrorBox(
      [this] {
        std::int16_t value = 0;
        if (auto basis = DateBasisOf(ActiveModule)) {
          // With no database set, the text given to pstSQL is taken as a value list and not as a
          // query.
          w.cbmDates->setDataBase(nullptr);
          w.cbmDates->SetWidth({0, 1});
          w.cbmDates->pstSQL(QString::fromUtf16(basis->list));
          value = static_cast<std::int16_t>(
              vb::Variant(ReadPar(static_cast<std::int16_t>(basis->setting), vb::Variant(0))).toInt());
        }
        w.cbmDates->setCode(value);
        // The code is set from outside the list, so its text is set separately; a code without a
        // text leaves the old text standing.
        if (auto text = DateBasisText(value)) w.cbmDates->setText(*text);
        w.cbmDates->FlexClose();
        w.cbmDates->setButtonVisible(true);
        w.cbmDates->setButtonClearListVisible(false);
        w.cbmDates->ZOrder(0);
      },
      [this] { return w.Name() + QStringLiteral(" LoadComboDates"); });
}

void FilterPanel::opSelect_Click(int index) {
  try {
    const QuickPeriod p = QuickPeriodOf(index, vb::Today());
    // The two dates are set as one: the first alone is not yet the option's period.
    vb::Event<> beginChange, endChange;
    // Swapping with empty events silences both date boxes while their values change, so neither
    // assignment starts a redraw for a half-set period.
    std::swap(beginChange, w.dtBegin->Change);
    std::swap(endChange, w.dtEnd->Change);
    w.dtBegin->setValue(p.begin);
    w.dtEnd->setValue(p.end);
    // The handlers go back to their own boxes before the single redraw, so later edits of a date
    // raise Change again.
    std::swap(beginChange, w.dtBegin->Change);
    std::swap(endChange, w.dtEnd->Change);
    w.RefreshGRN();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("opSelect_Click ") + QString::number(index));
  }
}

// Takes the same menu path as mnuFilterClient_Click does for the cartridge journal.
void FilterPanel::chEK_Click() { w.vmMain_MenuItemClick(1, 1); }

// The box's tag holds the client's code that cmbSeekClient_Click stored; the text is only the
// name.
void FilterPanel::txSeekClient_Change() {
  // An emptied box filters by no client; an edited one keeps the client picked before.
  if (w.txSeekClient->Text().trimmed().isEmpty()) w.txSeekClient->setTag(QStringLiteral("0"));
}

void FilterPanel::cmbSeekClient_Click() {
  try {
    // A card that is already open is just brought to the front, and nothing is picked from it.
    if (vb::Form* open = vb::Forms::find(QStringLiteral("frmClient"))) {
      open->ZOrder(0);
      return;
    }
    if (UserStatus == 4) return;
    // CurrentClient carries the choice both ways: it goes in with the code from the tag and is
    // read back once the card closes. A 0 then leaves the box and its tag as they were.
    CurrentClient = static_cast<std::int32_t>(NZES(w.txSeekClient->Tag(), 0).toLong());
    // The card is the picker: wait until the worker closes it.
    if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
    if (CurrentClient == 0) return;
    w.txSeekClient->setTag(QString::number(CurrentClient));
    clsClient client;
    client.setInit(CurrentClient);
    w.txSeekClient->setText(client.Name());
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + u' ');
  }
}

// Sets the group and the client from a client code without running the client combo's Find. The
// last client in setting 4 is therefore not updated, and no redraw follows the client's code: the
// caller has to start one.
void FilterPanel::SetClientToFilter(std::int32_t clientId) {
  try {
    clsClient client;
    client.setInit(clientId);
    w.cbmGroupe[0]->setCode(client.GroupeCode());
    w.cbmGroupe[0]->setText(client.GroupeName());
    w.cbmGroupe[0]->FlexClose();
    // Runs the handler for a newly chosen group, which empties the client combo and redraws. The
    // client must therefore be set after this line, or it would be lost.
    w.cbmGroupe[0]->Find();
    w.cbmGoods[0]->setCode(clientId);
    w.cbmGoods[0]->setText(client.Name());
    w.cbmGoods[0]->FlexClose();
    w.documents.SetVisibleDocButton(w.cbmGoods[0]->Code());
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" SetClientToFilter"));
  }
}

// The value is "0" or "1". In module 1 it is saved before LoadComboDates runs, because that method
// takes its code from the settings and not from an argument.
void FilterPanel::filterByDateBasis(const QString& value) {
  if (ActiveModule == 1) {
    SetPar(40, value);
    LoadComboDates();
  } else if (ActiveModule == 2) {
    // Only the check marks show it: no journal depends on it.
    SetPar(69, value);
  }
  // The two marks exclude each other: "1" unchecks the first item and checks the second. An item
  // that is not found is skipped.
  if (vb::Menu* m = w.item(QStringLiteral("mnuFilterInp"))) m->setChecked(value == u'0');
  if (vb::Menu* m = w.item(QStringLiteral("mnuFilterOut"))) m->setChecked(value == u'1');
}

void FilterPanel::mnuFilterInp_Click() { filterByDateBasis(QStringLiteral("0")); }

void FilterPanel::mnuFilterOut_Click() { filterByDateBasis(QStringLiteral("1")); }

void FilterPanel::mnuFilterClient_Click() {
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
    vb::FlexGrid* g = w.fgrWork[grid];
    const std::int32_t id = static_cast<std::int32_t>(NZES(g->TextMatrix(g->Row(), column), 0).toLong());
    SetClientToFilter(id);
    // Runs after the filter is complete, since the redraw inside SetClientToFilter happened while
    // the client combo was still empty.
    w.vmMain_MenuItemClick(group, 1);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuFilterClient_Click"));
  }
}

// Hides the rows whose text in the column differs from the current row's, by giving them the
// height 0. With A, B, A in rows 1 to 3 and row 1 current, row 2 is hidden and ColumnFilterOn
// becomes -1; if all the texts match, the flag stays as it was. Row 0, the heading, is not
// compared.
void FilterPanel::mnuFilterColumn_Click() {
  try {
    vb::FlexGrid* g = w.fgrWork[w.GridVisible()];
    const int column = EditCell.Col;
    const QString value = g->TextMatrix(g->Row(), column);
    // Rows hidden by an earlier column stay hidden: the filters narrow the list together.
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, column) != value) {
        g->setRowHeight(r, 0);
        w.ColumnFilterOn = -1;
      }
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuFilterColumn_Click"));
  }
}

// Drops the filters of all columns at once. Rows take the height of row 0, which the column filter
// does not hide, so differing row heights are not restored.
void FilterPanel::mnuFilterColumnDelete_Click() {
  try {
    vb::FlexGrid* g = w.fgrWork[w.GridVisible()];
    const int height = g->RowHeight(0);
    for (int r = 1; r < g->Rows(); ++r) g->setRowHeight(r, height);
    w.ColumnFilterOn = 0;
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuFilterColumnDelete_Click"));
  }
}

void FilterPanel::mnuDeleteFilters_Click() {
  // Holds the flag at -1 until the method ends, so code run by the controls' events can see that a
  // clearing is under way. The destructor resets it on an early exit too. Being declared before
  // the try, it still holds while an error is shown.
  struct Clearing {
    std::int16_t& flag;
    explicit Clearing(std::int16_t& f) : flag(f) { flag = -1; }
    ~Clearing() { flag = 0; }
  } clearing(w.FiltersClearing);
  try {
    w.frMarkDoc->setVisible(false);
    // Manufacturer, type and model are cleared together, as the model list depends on the other
    // two.
    auto clearModel = [this] {
      w.cbmManuf->setCode(0);
      w.cbmManuf->setText(QString());
      w.cbmType->setCode(0);
      w.cbmType->setText(QString());
      w.cbmType->FlexClose();
      w.cbmCart->setCode(0);
      w.cbmCart->setText(QString());
      w.cbmCart->FlexClose();
    };
    switch (ActiveModule) {
      case 1:
      case 3:
        w.cbmType->setText(QString());
        w.cmbDoc->setVisible(false);
        clearModel();
        ClearCombo(w.cbmMark);
        ClearCombo(w.cbmGroupe[0]);
        ClearCombo(w.cbmGoods[0]);
        w.opTypeS[0]->setValue(true);
        JournalKind = 1;
        w.JournalWidthSetting = ActiveModule == 1 ? 52 : 57;
        w.chEK->setVisible(ActiveModule == 1);
        w.txtBarCode->setText(QString());
        break;
      case 2:
        w.cmbDoc->setVisible(false);
        ClearCombo(w.cbmGroupe[1]);
        ClearCombo(w.cbmGoods[1]);
        ClearCombo(w.cbmWH);
        w.opType[0]->setValue(true);
        w.JournalWidthSetting = 56;
        w.chEK->setVisible(false);
        break;
      case 6:
        w.cmbDoc->setVisible(false);
        ClearCombo(w.cbmGroupe[1]);
        ClearCombo(w.cbmGoods[1]);
        w.txSeekClient->setText(QString());
        // The client's code is in the tag, so emptying the text alone would not be enough without
        // the Change handler.
        w.txSeekClient->setTag(QStringLiteral("0"));
        clearModel();
        w.opTypeM[0]->setValue(true);
        w.txtBarCode->setText(QString());
        w.chEK->setVisible(false);
        // The frame was hidden at the start for whatever module is active; only module 6 shows it
        // again.
        w.frMarkDoc->setVisible(true);
        break;
      case 7:
        w.cbmType->setText(QString());
        w.cmbDoc->setVisible(false);
        ClearCombo(w.cbmGroupe[0]);
        ClearCombo(w.cbmGoods[0]);
        w.chEK->setVisible(false);
        break;
      default: break;
    }
    // From here on the clearing is common to all modules, including those without a case above.
    ClearCombo(w.cbmWorker);
    w.opSelect[0]->setValue(true);
    // Called outright as well, so the dates return to preset 0 even if that option was already on
    // and selecting it changed nothing.
    opSelect_Click(0);
    w.txtSeek->setText(QString());
    // The redraw in opSelect_Click came before the search text was emptied, so another is needed.
    w.RefreshGRN();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("mnuDeleteFilters_Click"));
  }
}

// Takes the filters as a state that applyFilters can put back. PeriodOption is the first preset
// switched on, or -1 when none is.
JournalFilterState FilterPanel::shownFilters() const {
  JournalFilterState f;
  f.PeriodOption = -1;
  for (int i : w.opSelect.indexes())
    if (w.opSelect[i]->Value()) {
      f.PeriodOption = static_cast<std::int16_t>(i);
      break;
    }
  f.WorkerCode = w.cbmWorker->Code();
  f.WorkerText = w.cbmWorker->Text();
  // A box without a valid date gives a default vb::Date.
  f.DateBegin = w.dtBegin->Value().isDate() ? w.dtBegin->Value().toDate() : vb::Date();
  f.DateEnd = w.dtEnd->Value().isDate() ? w.dtEnd->Value().toDate() : vb::Date();
  f.SeekText = w.txtSeek->Text();
  return f;
}

// A PeriodOption of -1 matches no button, so the presets are left alone. A redraw run by the
// preset's click comes before the worker, dates and search text are in place, and this method
// calls none itself after them.
void FilterPanel::applyFilters(const JournalFilterState& f) {
  // Selecting the preset runs its click handler, which sets the period; the stored dates
  // then win over the preset's.
  if (w.opSelect.exists(f.PeriodOption)) w.opSelect[f.PeriodOption]->setValue(true);
  // The combo is hidden while its code and text change and its list is closed; it ends up visible
  // even if it was hidden before.
  w.cbmWorker->setVisible(false);
  w.cbmWorker->setCode(f.WorkerCode);
  w.cbmWorker->setText(f.WorkerText);
  w.cbmWorker->FlexClose();
  w.cbmWorker->setVisible(true);
  w.dtBegin->setValue(f.DateBegin);
  w.dtEnd->setValue(f.DateEnd);
  w.txtSeek->setText(f.SeekText);
}
