#include "main_window/SectionItems.h"

#include <algorithm>
#include <string_view>

#include "Dialogs.h"
#include "Recordset.h"
#include "cartridges/CartLife.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/clsUser.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/frmStartN.h"

namespace {

constexpr const char16_t* kNoRights = u"У Вас нет прав для входа в этот режим!";
// The views that a window of goods may change.
std::vector<MainView> goodsViews() { return {MainView::GoodsJournal, MainView::Dashboards}; }

// The first option of the list that is selected, -1 when none is.
int selectedOption(const vb::ControlArray<vb::OptionButton>& options) {
  for (int i : options.indexes())
    if (options[i]->Value()) return i;
  return -1;
}

}  // namespace

// What the items do with the main window beyond opening a window: its journals' loads,
// the reports chosen by the view it shows, its popups.
struct SectionActions {
  static void cartridgeJournal(frmStartN& w) {
    w.journalStatus([&w] { w.LoadToFormGournal(); });
    if (WorkRegime == 3 && !MainFormLoading) {
      w.txtBarCode->setSelStart(0);
      w.txtBarCode->setSelLength(w.txtBarCode->Text().size());
      w.txtBarCode->SetFocus();
    }
  }

  static void printCartridgeJournal(frmStartN& w) {
    switch (JournalKind) {
      case 10: RequestReport(ReportRequest(12)); return;
      case 11: case 13: case 14: case 15: RequestReport(ReportRequest(23)); return;
      case 16: RequestReport(ReportRequest(40)); return;
      default: break;
    }
    RequestReport(ReportRequest(5));
    // A batch printed, its journal may start afresh.
    if ((JournalKind == 12 || JournalKind == 18) &&
        vb::MsgBox(QStringLiteral("Очистить журнал пакета?"), vb::vbYesNo | vb::vbQuestion, vb::appTitle()) ==
            vb::vbYes) {
      w.emptyJournalGrid(0);
      PackCartIds.assign(1, 0);
    }
  }

  static void componentsJournal(frmStartN& w) {
    w.journalStatus([&w] {
      switch (selectedOption(w.opType)) {
        case 0: return w.LoadToFormParty();
        case 1: return w.LoadToFormDebit();
        case 2: return w.LoadToFormWH();
        case 3: return w.LoadToFormSpec();
        case 4: return w.LoadToFormWHOrder();
        case 5: return w.LoadToFormInBill();
        case 6: return w.LoadToFormWHParty();
        case 7: return w.LoadToFormWHpresence();
      }
    });
  }

  static std::optional<ReportRequest> componentsReport(frmStartN& w) {
    switch (selectedOption(w.opType)) {
      case 0: return ReportRequest(6);
      case 1: return ReportRequest(7);
      case 2: return ReportRequest(9).withParams(0);
      case 7: return ReportRequest(9).withParams(1);
      case 3: return ReportRequest(8).withParams(w.exchangeFundChoice());
      case 4: return ReportRequest(10);
      case 5: return ReportRequest(13);
      case 6: return ReportRequest(33);
    }
    // No view chosen keeps the report asked for last.
    return ReportRequest(ReportCode);
  }

  static void serviceJournal(frmStartN& w) {
    w.journalStatus([&w] { w.LoadToFormService(); });
  }

  static void salesJournal(frmStartN& w) {
    w.journalStatus([&w] {
      switch (selectedOption(w.opTypeM)) {
        case 0: return w.LoadToFormAccount(0);
        case 1: return w.LoadToFormAct(0, false);
        case 2: return w.LoadToFormPayMent();
        case 3: return w.LoadToFormPriceCart();
        case 4: return w.LoadToFormPriceGoods();
        case 5: return w.LoadToFormAct(0, true);
        case 6: return w.LoadToFormAccountBorg(0);
        case 7: return w.LoadToFormVcart(0);
        case 8: return w.LoadToFormProfit();
      }
    });
  }

  static std::optional<ReportRequest> salesReport(frmStartN& w) {
    switch (selectedOption(w.opTypeM)) {
      case 0: case 1: case 5: case 6: return ReportRequest(26);
      case 2: return ReportRequest(53);
      case 4: return ReportRequest(27);
      case 3: return ReportRequest(32);
      case 8: return ReportRequest(43);
      default: return std::nullopt;  // "Отгрузка" has no report
    }
  }

  static void shipmentMenu(frmStartN& w) { w.PopupMenu(w.item(QStringLiteral("mnuVCart"))); }

  static void tasksJournal(frmStartN& w) {
    w.journalStatus([&w] {
      std::int32_t all = 0;
      w.LoadToFormTask(all);
    });
  }
};

std::vector<SectionItem> CartridgeItems() {
  return {
      {u"Журнал", RunJob{&SectionActions::cartridgeJournal}},
      {u"Установки", OpenWindow{u"frmSetupCart", vb::vbModal}, Allowed::NotRestricted, kNoRights},
      {u"Прием", OpenWindow{u"frmCart", vb::vbModeless, {MainView::CartridgeJournal, MainView::Dashboards},
                           [] {
                             ScannedBarCode.clear();
                             CurrentCartCard = 0;
                             CartLifeInfo.CardId = 0;
                             CartLifeInfo.CountDo = 0;
                             CartLifeInfo.CountRemDo = 0;
                             CartLifeInfo.Cycles = 0;
                             return true;
                           }}},
      {u"Спецификации", OpenWindow{u"frmCartSpec", vb::vbModal}, Allowed::NotRestricted, kNoRights},
      {u"Штрих-код", ReportRequest::labelSheets()},
      {u"Клиенты", OpenWindow{u"frmClient", vb::vbModeless}, Allowed::NotRestricted, kNoRights},
      {u"Отчет", RunJob{&SectionActions::printCartridgeJournal}, Allowed::NotRestricted},
      {u"Диаграмма", ReportRequest(11)},
      {u"Рейтинг", OpenWindow{u"frmRating", vb::vbModal, {}, [] {
                               RatingKind = 1;
                               return true;
                             }}},
  };
}

std::vector<SectionItem> ComponentItems() {
  return {
      {u"Журнал", RunJob{&SectionActions::componentsJournal}},
      {u"Установки", OpenWindow{u"frmSetupGoods", vb::vbModal, goodsViews()}},
      {u"Приход", OpenWindow{u"frmWHInput", vb::vbModal, goodsViews(), [] {
                              CurrentWHInput = 0;
                              return true;
                            }},
       Allowed::Administrator, u"Вводить в базу комплектовку разрешено только пользователю со статусом администратора!",
       true},
      {u"Расход", OpenWindow{u"frmWHOutput", vb::vbModeless, goodsViews(), [] {
                              CurrentWHOutput = 0;
                              return true;
                            }}},
      {u"Перемещение", OpenWindow{u"frmWHInBill", vb::vbModeless, goodsViews(), [] {
                                   CurrentWHInBill = 0;
                                   return true;
                                 }},
       Allowed::Administrator, u"Перемешать комплектовку разрешено только пользователю со статусом администратора!"},
      {u"Отчет", ChosenReport{&SectionActions::componentsReport}},
  };
}

std::vector<SectionItem> ServiceItems() {
  return {
      {u"Журнал", RunJob{&SectionActions::serviceJournal}},
      {u"Установки", OpenWindow{u"frmSetupServ", vb::vbModeless}},
      {u"Прием", OpenWindow{u"frmAppCard", vb::vbModeless, {}, [] {
                             ScannedBarCode.clear();
                             CurrentAppCard = 0;
                             return true;
                           }},
       Allowed::NotRestricted},
      {u"Клиенты", OpenWindow{u"frmClient", vb::vbModeless}, Allowed::NotRestricted},
      {u"Детали/Работы", OpenWindow{u"frmSetupGoods", vb::vbModal, goodsViews()}},
      {u"Пустой талон", ReportRequest(17).withParams(0)},
      {u"Отчет", ChosenReport{[](frmStartN& w) -> std::optional<ReportRequest> {
         return ReportRequest(w.opTypeSr[7]->Value() ? 35 : 18);
       }}},
      {u"Рейтинг", OpenWindow{u"frmRating", vb::vbModal, {}, [] {
                               RatingKind = 2;
                               return true;
                             }}},
  };
}

std::vector<SectionItem> SalesItems() {
  return {
      {u"Журнал", RunJob{&SectionActions::salesJournal}},
      {u"Установки", OpenWindow{u"frmSetupMarket", vb::vbModeless}},
      {u"Счет", OpenWindow{u"frmAccount", vb::vbModeless, {MainView::SalesJournal}, [] {
                            // A new account, never the one the account window still holds
                            // (hidden since a printout, or open): that window is closed
                            // first, as the section switch closes it, so that one with
                            // unsaved edits asks its own question; kept open, it stays. The
                            // preview of its printout, which reads it, closes with it.
                            if (vb::Form* shown = vb::Forms::find(QStringLiteral("frmAccount"));
                                shown && shown->isLoaded() &&
                                !shown->Unload(shown->HasUnsavedChanges() ? vb::vbFormControlMenu : vb::vbFormCode)) {
                              shown->Show(vb::vbModeless);
                              return false;
                            }
                            CurrentAccount = 0;
                            return true;
                          }}},
      {u"Отчет", ChosenReport{&SectionActions::salesReport}},
      {u"Скидки", OpenWindow{u"frmDiscount", vb::vbModal, {}, [] {
                              DiscountScaleClient = 0;
                              return true;
                            }}},
      {u"Отгрузка", RunJob{&SectionActions::shipmentMenu}},
  };
}

std::vector<SectionItem> TaskItems() {
  return {
      {u"Журнал", RunJob{&SectionActions::tasksJournal}},
      {u"Установки", OpenWindow{u"frmSetupTask", vb::vbModal}},
      {u"Задание", OpenWindow{u"frmTask", vb::vbModeless, {MainView::TaskJournal}, [] {
                               CurrentTask = 0;
                               return true;
                             }}},
      {u"Отчет", ReportRequest(44)},
  };
}

bool IsAllowed(Allowed allowed, int userStatus) {
  switch (allowed) {
    case Allowed::Everyone: return true;
    case Allowed::NotRestricted: return userStatus != 4;
    case Allowed::Administrator: return userStatus == 1;
  }
  return false;
}

namespace {

void openWindow(const OpenWindow& w) {
  if (w.handOver && !w.handOver()) return;
  const QString form = QString::fromUtf16(w.form);
  if (w.refreshes.empty())
    ShowForm(form, w.modal);
  else
    ShowFormRefreshing(form, w.modal, w.refreshes);
}

}  // namespace

void RunSectionItem(frmStartN& window, int group, int item) {
  const SectionInfo* section = SectionOfGroup(group);
  if (!section || item < 1 || item > static_cast<int>(section->items.size())) return;
  if (!IsAllowed(section->itemsAllowed, UserStatus)) return;
  const SectionItem& row = section->items[item - 1];
  if (row.statusReadAgain) SetUserStatus();
  if (!IsAllowed(row.allowed, UserStatus)) {
    // An item kept to administrators warns; one kept from the restricted worker informs.
    if (row.refusal)
      vb::MsgBox(QString::fromUtf16(row.refusal),
                 row.allowed == Allowed::Administrator ? vb::vbExclamation : vb::vbInformation, vb::appTitle());
    return;
  }
  if (const auto* w = std::get_if<OpenWindow>(&row.action)) return openWindow(*w);
  if (const auto* r = std::get_if<ReportRequest>(&row.action)) {
    RequestReport(*r);
    return;
  }
  if (const auto* c = std::get_if<ChosenReport>(&row.action)) {
    if (const auto request = c->request(window)) RequestReport(*request);
    return;
  }
  std::get<RunJob>(row.action).run(window);
}

std::vector<const char16_t*> SectionItemWindows() {
  std::vector<const char16_t*> forms;
  for (const SectionInfo& s : Sections())
    for (const SectionItem& i : s.items)
      if (const auto* w = std::get_if<OpenWindow>(&i.action))
        if (std::find_if(forms.begin(), forms.end(), [&](const char16_t* f) {
              return std::u16string_view(f) == std::u16string_view(w->form);
            }) == forms.end())
          forms.push_back(w->form);
  return forms;
}
