// The commands of the main window: the items of the section menu and of the menu bar
// that do more than open one window.
#include <iterator>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CartLife.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/clsUser.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"

namespace {

const QString& noRights() {
  static const QString text = QStringLiteral("У Вас нет прав для входа в этот режим!");
  return text;
}

// The first option of the list that is selected, -1 when none is.
int selectedOption(const vb::ControlArray<vb::OptionButton>& options) {
  for (int i : options.indexes())
    if (options[i]->Value()) return i;
  return -1;
}

}  // namespace

void frmStartN::showReport(std::int16_t code) { RequestReport(code); }

bool frmStartN::refuseRestricted() {
  if (UserStatus != 4) return false;
  vb::MsgBox(noRights(), vb::vbInformation, vb::appTitle());
  return true;
}

void frmStartN::journalStatus(const std::function<void()>& load) {
  StatSetInfor(QStringLiteral("Идет обновление журнала"));
  journalStopped_ = false;
  load();
  // A load the worker stopped has said how far it got.
  if (!journalStopped_) StatSetInfor(QStringLiteral("Обновление журнала завершено"));
}

void frmStartN::confirmThen(const QString& question, const QString& title, const std::function<void()>& yes) {
  if (vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, title) == vb::vbYes) yes();
}

void frmStartN::vmMain_MenuItemClick(int MenuNumber, int MenuItem) {
  try {
    vmMain->setCurrentItem(MenuItem);
    groupCommand(OwnGroupNumber(MenuNumber, vmMain->OpenMenuCaption()), MenuItem);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("vmMain_MenuItemClick ") + QString::number(MenuNumber) + u' ' +
                         QString::number(MenuItem));
  }
}

// The section menu's items, one handler a section in the order of the menu's groups.
void frmStartN::groupCommand(int group, int item) {
  // Plain function pointers, not pointers to members: GCC's bounds check misreads an
  // array of member pointers and stops the sanitized build's tests.
  using Section = void (*)(frmStartN&, int);
  static constexpr Section sections[] = {[](frmStartN& w, int i) { w.cartridgesCommand(i); },
                                         [](frmStartN& w, int i) { w.componentsCommand(i); },
                                         [](frmStartN& w, int i) { w.serviceCommand(i); },
                                         [](frmStartN& w, int i) { w.salesCommand(i); },
                                         [](frmStartN& w, int i) { w.tasksCommand(i); }};
  if (group < 1 || group > static_cast<int>(std::size(sections))) return;
  sections[group - 1](*this, item);
}

void frmStartN::cartridgesCommand(int item) {
  switch (item) {
    case 1:
      journalStatus([this] { LoadToFormGournal(); });
      if (WorkRegime == 3 && !MainFormLoading) {
        txtBarCode->setSelStart(0);
        txtBarCode->setSelLength(txtBarCode->Text().size());
        txtBarCode->SetFocus();
      }
      return;
    case 2:
      if (!refuseRestricted()) ShowForm(QStringLiteral("frmSetupCart"), vb::vbModal);
      return;
    case 3:
      ScannedBarCode.clear();
      CurrentCartCard = 0;
      CartLifeInfo.CardId = 0;
      CartLifeInfo.CountDo = 0;
      CartLifeInfo.CountRemDo = 0;
      CartLifeInfo.Cycles = 0;
      ShowFormRefreshing(QStringLiteral("frmCart"), vb::vbModeless, {MainView::CartridgeJournal, MainView::Dashboards});
      return;
    case 4:
      if (!refuseRestricted()) ShowForm(QStringLiteral("frmCartSpec"), vb::vbModal);
      return;
    case 5:
      RequestReport(ReportRequest::labelSheets());
      return;
    case 6:
      if (!refuseRestricted()) ShowForm(QStringLiteral("frmClient"), vb::vbModeless);
      return;
    case 7:
      if (UserStatus == 4) return;
      switch (JournalKind) {
        case 10: return showReport(12);
        case 11: case 13: case 14: case 15: return showReport(23);
        case 16: return showReport(40);
        default: break;
      }
      showReport(5);
      // A batch printed, its journal may start afresh.
      if ((JournalKind == 12 || JournalKind == 18) &&
          vb::MsgBox(QStringLiteral("Очистить журнал пакета?"), vb::vbYesNo | vb::vbQuestion, vb::appTitle()) ==
              vb::vbYes) {
        emptyJournalGrid(0);
        PackCartIds.assign(1, 0);
      }
      return;
    case 8:
      return showReport(11);
    case 9:
      RatingKind = 1;
      ShowForm(QStringLiteral("frmRating"), vb::vbModal);
      return;
  }
}

void frmStartN::componentsCommand(int item) {
  if (UserStatus == 4) return;
  switch (item) {
    case 1:
      journalStatus([this] {
        switch (selectedOption(opType)) {
          case 0: return LoadToFormParty();
          case 1: return LoadToFormDebit();
          case 2: return LoadToFormWH();
          case 3: return LoadToFormSpec();
          case 4: return LoadToFormWHOrder();
          case 5: return LoadToFormInBill();
          case 6: return LoadToFormWHParty();
          case 7: return LoadToFormWHpresence();
        }
      });
      return;
    case 2:
      ShowFormRefreshing(QStringLiteral("frmSetupGoods"), vb::vbModal, {MainView::GoodsJournal, MainView::Dashboards});
      return;
    case 3:
      // The status is read again: a worker raised to administrator elsewhere may enter
      // receipts at once.
      SetUserStatus();
      if (UserStatus == 1) {
        CurrentWHInput = 0;
        ShowFormRefreshing(QStringLiteral("frmWHInput"), vb::vbModal, {MainView::GoodsJournal, MainView::Dashboards});
      } else {
        vb::MsgBox(QStringLiteral("Вводить в базу комплектовку разрешено только пользователю со статусом администратора!"),
                   vb::vbExclamation, vb::appTitle());
      }
      return;
    case 4:
      CurrentWHOutput = 0;
      ShowFormRefreshing(QStringLiteral("frmWHOutput"), vb::vbModeless, {MainView::GoodsJournal, MainView::Dashboards});
      return;
    case 5:
      if (UserStatus == 1) {
        CurrentWHInBill = 0;
        ShowFormRefreshing(QStringLiteral("frmWHInBill"), vb::vbModeless, {MainView::GoodsJournal, MainView::Dashboards});
      } else {
        vb::MsgBox(QStringLiteral("Перемешать комплектовку разрешено только пользователю со статусом администратора!"),
                   vb::vbExclamation, vb::appTitle());
      }
      return;
    case 6:
      return componentsReport();
  }
}

void frmStartN::serviceCommand(int item) {
  switch (item) {
    case 1:
      journalStatus([this] { LoadToFormService(); });
      return;
    case 2:
      ShowForm(QStringLiteral("frmSetupServ"), vb::vbModeless);
      return;
    case 3:
      if (UserStatus == 4) return;
      ScannedBarCode.clear();
      CurrentAppCard = 0;
      ShowForm(QStringLiteral("frmAppCard"), vb::vbModeless);
      return;
    case 4:
      if (UserStatus != 4) ShowForm(QStringLiteral("frmClient"), vb::vbModeless);
      return;
    case 5:
      ShowFormRefreshing(QStringLiteral("frmSetupGoods"), vb::vbModal, {MainView::GoodsJournal, MainView::Dashboards});
      return;
    case 6:
      ReportParam = 0;
      return showReport(17);
    case 7:
      return showReport(opTypeSr[7]->Value() ? 35 : 18);
    case 8:
      RatingKind = 2;
      ShowForm(QStringLiteral("frmRating"), vb::vbModal);
      return;
  }
}

void frmStartN::salesCommand(int item) {
  switch (item) {
    case 1:
      journalStatus([this] { salesJournal(); });
      return;
    case 2:
      ShowForm(QStringLiteral("frmSetupMarket"), vb::vbModeless);
      return;
    case 3: {
      // A new account, never the one the account window still holds (hidden since a
      // printout, or open): that window is closed first, as the section switch closes
      // it, so that one with unsaved edits asks its own question; kept open, it stays.
      // The preview of its printout, which reads it, closes with it.
      if (vb::Form* shown = vb::Forms::find(QStringLiteral("frmAccount")); shown && shown->isLoaded() &&
          !shown->Unload(shown->HasUnsavedChanges() ? vb::vbFormControlMenu : vb::vbFormCode)) {
        shown->Show(vb::vbModeless);
        return;
      }
      CurrentAccount = 0;
      ShowFormRefreshing(QStringLiteral("frmAccount"), vb::vbModeless, {MainView::SalesJournal});
      return;
    }
    case 4:
      return salesReport();
    case 5:
      DiscountScaleClient = 0;
      ShowForm(QStringLiteral("frmDiscount"), vb::vbModal);
      return;
    case 6:
      PopupMenu(this->item(QStringLiteral("mnuVCart")));
      return;
  }
}

void frmStartN::tasksCommand(int item) {
  switch (item) {
    case 1:
      journalStatus([this] {
        std::int32_t all = 0;
        LoadToFormTask(all);
      });
      return;
    case 2:
      ShowForm(QStringLiteral("frmSetupTask"), vb::vbModal);
      return;
    case 3:
      CurrentTask = 0;
      ShowFormRefreshing(QStringLiteral("frmTask"), vb::vbModeless, {MainView::TaskJournal});
      return;
    case 4:
      return showReport(44);
  }
}

void frmStartN::componentsReport() {
  // An option not listed keeps the report asked for last.
  std::int16_t code = ReportCode;
  switch (selectedOption(opType)) {
    case 0: code = 6; break;
    case 1: code = 7; break;
    case 2:
      code = 9;
      ReportParam = 0;
      break;
    case 7:
      code = 9;
      ReportParam = 1;
      break;
    case 3: {
      ReportParam = 3;
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT Count(CartCards.ID) AS [Count] From CartCards WHERE (((CartCards.Eternal)<>0))"),
          dao::dbOpenSnapshot);
      if (!rs.Eof() && rs(0).Value().toLong() > 0) PopupMenu(item(QStringLiteral("mnuReportCart")));
      code = 8;
      break;
    }
    case 4: code = 10; break;
    case 5: code = 13; break;
    case 6: code = 33; break;
  }
  showReport(code);
}

void frmStartN::salesJournal() {
  switch (selectedOption(opTypeM)) {
    case 0: return LoadToFormAccount(0);
    case 1: return LoadToFormAct(0, false);
    case 2: return LoadToFormPayMent();
    case 3: return LoadToFormPriceCart();
    case 4: return LoadToFormPriceGoods();
    case 5: return LoadToFormAct(0, true);
    case 6: return LoadToFormAccountBorg(0);
    case 7: return LoadToFormVcart(0);
    case 8: return LoadToFormProfit();
  }
}

void frmStartN::salesReport() {
  switch (selectedOption(opTypeM)) {
    case 0: case 1: case 5: case 6: return showReport(26);
    case 2: return showReport(53);
    case 4: return showReport(27);
    case 3: return showReport(32);
    case 8: return showReport(43);
    default: return;  // "Отгрузка" has no report
  }
}

// ---- the menu bar

void frmStartN::mnuArhiv_Click() {
  vb::Menu* m = item(QStringLiteral("mnuArhiv"));
  if (!m->Checked()) {
    if (!Jobs::available(QStringLiteral("ArhiveCreate"))) return NotBuiltYet(QStringLiteral("Автоархивация"));
    if (vb::MsgBox(QStringLiteral("Включить режим автоархивации базы данных?"), vb::vbYesNo | vb::vbQuestion,
                   vb::appTitle()) != vb::vbYes)
      return;
    m->setChecked(true);
    SetPar(33, QStringLiteral("1"));
    Timer1->setInterval(30000);
    Timer1->setEnabled(true);
    // Asked for now: a copy that cannot be made says why.
    Jobs::runIfPresent(QStringLiteral("ArhiveCreate"), {true});
  } else {
    if (vb::MsgBox(QStringLiteral("Выключить режим автоархивации базы данных?"), vb::vbYesNo | vb::vbQuestion,
                   vb::appTitle()) != vb::vbYes)
      return;
    m->setChecked(false);
    SetPar(33, QStringLiteral("0"));
    Timer1->setInterval(0);
    Timer1->setEnabled(false);
  }
}

void frmStartN::mnuArhivPath_Click() {
  // The folder it returns is stored by the dialog itself; the next login applies it.
  Jobs::run(QStringLiteral("PathToReservCopy"), {}, QStringLiteral("Папка автоархивации"));
}

void frmStartN::mnuSetupLink_Click() {
  if (!Jobs::available(QStringLiteral("PathToServerBase")) || !Jobs::available(QStringLiteral("DetermConnection")))
    return NotBuiltYet(QStringLiteral("Связь с базой"));
  const auto path = Jobs::runIfPresent(QStringLiteral("PathToServerBase"));
  if (!path || path->toString().isEmpty()) return;
  Jobs::runIfPresent(QStringLiteral("DetermConnection"));
  vmMain_MenuItemClick(1, 1);
}

void frmStartN::mnuUtilitesCompactRepareDatabase_Click() {
  if (!Jobs::available(QStringLiteral("CompactRepareDatabase")) || !Jobs::available(QStringLiteral("Main")))
    return NotBuiltYet(QStringLiteral("Сжать и восстановить базу данных"));
  try {
    SkipExitQuestion = -1;
    if (!Unload()) {
      SkipExitQuestion = 0;
      return;
    }
    Jobs::runIfPresent(QStringLiteral("CompactRepareDatabase"));
    Jobs::runIfPresent(QStringLiteral("Main"));
    SkipExitQuestion = 0;
  } catch (const vb::Error& e) {
    SkipExitQuestion = 0;
    vb::showError(e, QStringLiteral("CompactRepareDatabase"));
  }
}

void frmStartN::mnuVersion_Click() {
  if (vb::Forms::loaded().size() > 1) {
    vb::MsgBox(QStringLiteral("Закройте все формы кроме главной!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (!Jobs::available(QStringLiteral("WWWVersion"))) return NotBuiltYet(QStringLiteral("Контроль версии"));
  if (vb::MsgBox(QStringLiteral("Подтверждаете сравнение версии программы с последней версией на сайте?"),
                 vb::vbYesNo | vb::vbQuestion, vb::appTitle()) == vb::vbNo)
    return;
  // Asked for: a check that cannot be done says why.
  const auto same = Jobs::runIfPresent(QStringLiteral("WWWVersion"), {true});
  if (same && same->toBool())
    vb::MsgBox(QStringLiteral("Вы работаете с последней версией программы!"), vb::vbInformation, vb::appTitle());
  tmVersion->setEnabled(false);
  SetPar(82, vb::Today().toDisplayText());
}

void frmStartN::mnuCartSpec_Click() {
  try {
    if (!Jobs::available(QStringLiteral("clsTovar.SpecPrice"))) return NotBuiltYet(QStringLiteral("Калькуляция"));
    if (vb::MsgBox(QStringLiteral("Подтверждаете калькуляцию активных специкаций?"),
                   vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const bool belarus = vb::val(ReadParTotal(37, 1)) == 2;
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarsSpec.Id, CartModels.Name") +
            QStringLiteral(" FROM CartModels INNER JOIN TovarsSpec ON CartModels.Id = TovarsSpec.Id_main ") +
            QStringLiteral(" Where (((TovarsSpec.Id_status) = 1)) ORDER BY CartModels.Name"),
        dao::dbOpenSnapshot);
    if (rs.Eof()) {
      vb::MsgBox(QStringLiteral("В базе нет активных спецификаций!"), vb::vbInformation, vb::appTitle());
      return;
    }
    int count = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      StatSetInfor(QStringLiteral("Калькуляция ") + rs(1).Value().toString());
      Jobs::runIfPresent(QStringLiteral("clsTovar.SpecPrice"), {rs(0).Value(), belarus});
      ++count;
    }
    vb::MsgBox(QStringLiteral("Калькуляция выполнена!\r\nПересчитано спецификаций: ") + QString::number(count),
               vb::vbInformation, vb::appTitle());
    StatClearStatus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuCartSpec_Click"));
  }
}

void frmStartN::mnuCartTalon_Click() {
  try {
    if (cbmGoods[0]->Code() != 0) {
      ReportParam = cbmGoods[0]->Code();
      ReportParam2 = 0;
      ReportTitle = cbmGoods[0]->Text();
      showReport(34);
    } else {
      vb::MsgBox(QStringLiteral("Выберите клиента!"), vb::vbOKOnly, vb::appTitle());
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuCartTalon_Click"));
  }
}

void frmStartN::mnuWorker_Click() {
  if (!ShowForm(QStringLiteral("frmPassword"), vb::vbModal)) return;
  SetUserInfor();
}

void frmStartN::mnuWidthSet_Click() { ColumnWidthWrite(fgrWork[GridVisible()], JournalWidthSetting); }

void frmStartN::mnuWidthDefault_Click() {
  SetPar(JournalWidthSetting, QString());
  if (const SectionInfo* s = SectionOfModule(ActiveModule)) groupCommand(s->group, 1);
  ColumnWidthWrite(fgrWork[GridVisible()], JournalWidthSetting);
}

void frmStartN::mnuCartIssue_Click() {
  try {
    vb::FlexGrid* g = fgrWork[0];
    if (g->Row() < 1 || g->Row() >= g->Rows() || g->Cols() <= 17) return;
    const vb::Variant workId(g->TextMatrix(g->Row(), 3));
    if (!workId.isNumeric() || g->TextMatrix(g->Row(), 3).trimmed().isEmpty()) return;
    clsCart().WorkUpdateDateOut(workId.toLong(), vb::Today());
    g->setTextMatrix(g->Row(), 17, vb::Today().toDisplayText());
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Установка даты выдачи"));
  }
}

void frmStartN::cmbDoc_Click() {
  if (cbmGoods[0]->Code() == 0) return;
  CurrentAccount = clsClient().AccountLast(cbmGoods[0]->Code());
  ShowForm(QStringLiteral("frmAccount"), vb::vbModal);
}

void frmStartN::txtWork_KeyDown(int index, int& KeyCode, int Shift) {
  (void)Shift;
  TextOverCellKey(txtWork[index], KeyCode, [&] { SetWorkTxt(index); });
}
