// The worker's configuration of the main window and the switch between its sections.
#include "Dialogs.h"
#include "Runtime.h"
#include "VbError.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/ui/ClearCombo.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/clsUser.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"

void frmStartN::SetUserInfor() {
  doOrErrorBox(
      [this] {
        const bool restricted = UserStatus == 4;
        cbmGroupe[0]->setLocked(restricted);
        txtSeek->setLocked(restricted);
        vmMain->setVisible(false);
        vmMain->ShowGroups(SectionGroupsFor(UserStatus, restricted ? QString() : ReadParTotal(24, 1)));
        vmMain->setOpenMenu(1);
        vmMain->setVisible(true);
        MenuConfiguration();
        vmMain_BClick(1);
        SetControls();
      },
      [] { return QStringLiteral("SetUserInfor"); });
}

void frmStartN::MenuConfiguration() {
  doOrErrorBox(
      [this] {
        for (const QString& name : EveryoneMenus()) item(name)->setVisible(true);
        SetUserStatus();
        const bool admin = UserStatus == 1;
        for (const QString& name : AdministratorMenus()) item(name)->setVisible(admin);
        // The restricted worker's menus follow the worker now logged in, not the one who
        // started the program.
        for (const QString& name : RestrictedHiddenMenus()) item(name)->setVisible(UserStatus != 4);

        const bool backup = vb::val(ReadPar(33, 0)) != 0;
        item(QStringLiteral("mnuArhiv"))->setChecked(backup);
        Timer1->setInterval(backup ? 30000 : 0);
        Timer1->setEnabled(backup);

        item(QStringLiteral("mnuPrognozExcel"))->setVisible(ExcelPresent);

        WorkRegime = static_cast<std::int16_t>(vb::Variant(ReadPar(50, QStringLiteral("1"))).toInt());
        SetFormCaption();
        if (WorkRegime >= 1 && WorkRegime <= 3) {
          item(QStringLiteral("mnuRegWork"))->setChecked(WorkRegime == 1);
          item(QStringLiteral("mnuRegAccept"))->setChecked(WorkRegime == 2);
          item(QStringLiteral("mnuRegBarCode"))->setChecked(WorkRegime == 3);
          barCode.useBarCodeMode(WorkRegime == 3);
        }

        item(QStringLiteral("mnuCartSpec"))->setEnabled(vb::val(ReadParTotal(37, 1)) == 2);
      },
      [] { return QStringLiteral("MenuConfiguration"); });
}

void frmStartN::setWorkMode(int mode) {
  SetPar(50, QString::number(mode));
  item(QStringLiteral("mnuRegWork"))->setChecked(mode == 1);
  item(QStringLiteral("mnuRegAccept"))->setChecked(mode == 2);
  item(QStringLiteral("mnuRegBarCode"))->setChecked(mode == 3);
  WorkRegime = static_cast<std::int16_t>(mode);
  barCode.useBarCodeMode(mode == 3);
  SetFormCaption();
}

bool frmStartN::closeOtherWindows() {
  bool all = true;
  for (vb::Form* f : vb::Forms::loaded()) {
    if (f == this) continue;
    // A window with unsaved edits is closed as its close box would close it, so that it
    // asks its own question.
    if (!f->Unload(f->HasUnsavedChanges() ? vb::vbFormControlMenu : vb::vbFormCode)) all = false;
  }
  return all;
}

bool frmStartN::anotherFormHoldsUnsavedWork() {
  for (vb::Form* f : vb::Forms::loaded())
    if (f != this && f->HasUnsavedChanges()) return true;
  return false;
}

void frmStartN::vmMain_BClick(int MenuNumber) {
  const int n = MenuNumber;
  const SectionInfo* section = SectionOfGroup(n);
  try {
    if (!section) return;
    for (vb::Control* c : std::initializer_list<vb::Control*>{lbWork[9], cbmMark, chEK, lbWork[10], cbmDates})
      c->setVisible(false);
    ActiveModule = section->activeModule;
    setUpdatesEnabled(false);

    // Every other window closes; one that stays open stays.
    closeOtherWindows();

    frMarkDoc->setVisible(false);
    setProperty("HelpContextID", section->helpTopic);
    showSectionControls(n);

    // Its own number serves as the place too: the dispatch turns a place into a group only
    // by a caption that the group's own number never meets.
    vmMain_MenuItemClick(n, 1);
    setUpdatesEnabled(true);
    StatClearStatus();
  } catch (const vb::Error& e) {
    setUpdatesEnabled(true);
    vb::showError(e, QStringLiteral("vmMain_BClick ") + QString::number(n));
  }
}

namespace {

// The journal grid of the section, the others put away. Each journal reaches from under
// the filters and view options down to the status line.
void showSectionGrid(frmStartN& w, int n, const SectionInfo& section) {
  const int H = w.vmMain->Height();
  const int L = w.lbInfor[0]->Height();
  for (int i = 0; i < 5; ++i) {
    vb::FlexGrid* g = w.fgrWork[i];
    if (i == section.grid) continue;
    g->setRedraw(false);
    g->setVisible(false);
    g->setHeight(0);
    if (n != 5) g->ZOrder(1);
  }
  vb::FlexGrid* grid = w.fgrWork[section.grid];
  switch (n) {
    case 1:
    case 2:
      grid->ZOrder(0);
      break;
    case 3:
      // To the front as well: it takes the cartridge journal's place, over the line under
      // the view options.
      grid->ZOrder(0);
      grid->setTop(w.fgrWork[0]->Top());
      break;
    case 4:
      grid->ZOrder(0);
      grid->setTop(w.fgrWork[1]->Top());
      break;
    case 5:
      grid->ZOrder(0);
      grid->setTop(w.frSelectDate->Top() + w.frSelectDate->Height() + 10);
      break;
  }
  grid->setHeight(std::max(0, H - grid->Top() - L));
  grid->setVisible(true);
  grid->setRedraw(true);
}

// The view options, the side dashboard and the barcode field of the section. The tasks
// have no view options, nor model filters: their journal starts under the period, below
// the strip, so what another section left there is put away rather than shown for a
// journal that does not read it.
void showSectionViews(frmStartN& w, int n) {
  vb::Frame* frames[] = {w.frSelectState, w.frSelectType, w.frSevice, w.frMarket};
  for (int i = 0; i < 4; ++i) frames[i]->setVisible(i == n - 1);
  w.shFilters->setVisible(n <= 4);
  if (n <= 4) w.shFilters->setWidth(frames[n - 1]->Width());

  vb::FlexGrid* boards[] = {w.fgrLimits, w.fgrWH, w.fgrService, w.fgrBorg, w.fgrTask};
  for (int i = 0; i < 5; ++i) boards[i]->setVisible(i == n - 1);

  const bool barcode = n == 1 || n == 3 || n == 4;
  w.txtBarCode->setVisible(barcode);
  w.cmbClearBC->setVisible(barcode);
  if (n == 1 || n == 4) w.txtBarCode->setText(QString());
  w.lbWork[3]->setVisible(barcode);
  if (n == 1) w.lbWork[3]->setCaption(QStringLiteral("Поиск по штрих - коду"));
  if (n == 3) w.lbWork[3]->setCaption(QStringLiteral("Поиск по идентификатору"));
  if (n == 4) w.lbWork[3]->setCaption(QStringLiteral("Поиск по номеру"));
}

// The filter strip's fields that the section reads: the models, the client or the goods,
// the warehouse or the tasks' section, the worker or the client.
void showSectionFilters(frmStartN& w, int n) {
  const bool models = n != 2 && n != 5;
  for (vb::Control* c :
       std::initializer_list<vb::Control*>{w.cbmManuf, w.cbmType, w.cbmCart, w.lbWork[4], w.lbWork[5], w.lbWork[6]})
    c->setVisible(models);
  if (models) {
    w.cbmManuf->FlexClose();
    w.cbmType->FlexClose();
    w.cbmCart->FlexClose();
  }
  if (n == 1 || n == 3) {
    ClearCombo(w.cbmType);
    ClearCombo(w.cbmCart);
  }
  if (n == 1 || n == 4) w.lbWork[6]->setCaption(QStringLiteral("Картридж"));
  if (n == 3) w.lbWork[6]->setCaption(QStringLiteral("Аппарат"));

  w.lbWork[1]->setCaption(n == 2 || n == 4 ? QStringLiteral("Товар") : QStringLiteral("Клиент"));
  const bool clients = n == 1 || n == 3 || n == 5;
  w.cbmGroupe[0]->setVisible(clients);
  w.cbmGoods[0]->setVisible(clients);
  w.cbmGroupe[1]->setVisible(!clients);
  w.cbmGoods[1]->setVisible(!clients);

  // The warehouse or, for tasks, the section they belong to.
  w.lbWork[0]->setVisible(n == 2 || n == 5);
  w.cbmWH->setVisible(n == 2);
  w.cbmModule->setVisible(n == 5);
  if (n == 2) {
    w.lbWork[0]->setCaption(QStringLiteral("Склад"));
    if (w.cbmWH->Code() == 0) {
      w.cbmWH->setText(ReadPar(29, QString()));
      w.cbmWH->setCode(static_cast<std::int32_t>(vb::val(ReadPar(28, 0))));
      // The name written here searches the list as typing would: it is no worker's typing,
      // and the list stays closed.
      w.cbmWH->FlexClose();
    }
  }
  if (n == 5) w.lbWork[0]->setCaption(QStringLiteral("Модуль"));

  // The worker filter; the sales section filters by client instead.
  w.cbmWorker->setVisible(n != 4);
  w.lbWork[7]->setVisible(true);
  w.lbWork[7]->setCaption(n == 4 ? QStringLiteral("Клиент") : QStringLiteral("Работник"));
  w.txSeekClient->setVisible(n == 4);
  w.cmbSeekClient->setVisible(n == 4);
}

}  // namespace

void frmStartN::showSectionControls(int n) {
  const SectionInfo& section = *SectionOfGroup(n);
  showSectionGrid(*this, n, section);
  showSectionViews(*this, n);
  showSectionFilters(*this, n);

  switch (n) {
    case 1:
      lbWork[10]->setVisible(true);
      cbmDates->setVisible(true);
      chEK->setVisible(true);
      filterStrip.LoadComboDates();
      lbWork[9]->setVisible(true);
      cbmMark->setVisible(true);
      filterStrip.LoadComboCart();
      break;
    case 2:
      cmbDoc->setVisible(false);
      vb::DoEvents();
      break;
    case 3:
      lbWork[10]->setVisible(true);
      cbmDates->setVisible(true);
      filterStrip.LoadComboDates();
      break;
    case 4:
      frMarkDoc->setVisible(true);
      cmbDoc->setVisible(false);
      vb::DoEvents();
      break;
    case 5:
      LoadToFormTaskBorgs();
      break;
  }

  // The filters of the cartridge and components sections.
  if (auto entered = Filters.enter(n, filterStrip.shownFilters())) filterStrip.applyFilters(*entered);
  if (section.widthSetting != 0) JournalWidthSetting = section.widthSetting;
}
