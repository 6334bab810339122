/*
 * Builds the five sections' menu tables and carries out the row that a worker picks. Sections()
 * stores the tables; RunSectionItem reaches a row through SectionOfGroup, checks the section's
 * right and then the row's, and acts on whichever alternative the row's action holds. Windows take
 * their starting values from globals, so a row's handOver has to run before its form is shown.
 * SectionItemWindows walks the same tables to collect the form names.
 */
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

// Shared by the cartridge rows that tell status 4 why they are closed. A row without such a text,
// like «Отчет» in the same table, refuses silently.
constexpr const char16_t* kNoRights = u"У Вас нет прав для входа в этот режим!";
// The views that a window of goods may change.
std::vector<MainView> goodsViews() { return {MainView::GoodsJournal, MainView::Dashboards}; }

}  // namespace

std::vector<SectionItem> CartridgeItems() {
  return {
      {u"Журнал", RunJob{[](frmStartN& w) { w.cartridges.loadJournal(); }}},
      {u"Установки", OpenWindow{u"frmSetupCart", vb::vbModal}, Allowed::NotRestricted, kNoRights},
      {u"Прием", OpenWindow{u"frmCart", vb::vbModeless, {MainView::CartridgeJournal, MainView::Dashboards},
                           [] {
                             // These globals outlive the window, so whatever an earlier opening
                             // left in them is cleared before frmCart loads.
                             ScannedBarCode.clear();
                             CurrentCartCard = 0;
                             CartLifeInfo.CardId = 0;
                             CartLifeInfo.CountDo = 0;
                             CartLifeInfo.CountRemDo = 0;
                             CartLifeInfo.Cycles = 0;
                             // True lets openWindow go on to show the form; false would end the
                             // item here.
                             return true;
                           }}},
      {u"Спецификации", OpenWindow{u"frmCartSpec", vb::vbModal}, Allowed::NotRestricted, kNoRights},
      {u"Штрих-код", ReportRequest::labelSheets()},
      {u"Клиенты", OpenWindow{u"frmClient", vb::vbModeless}, Allowed::NotRestricted, kNoRights},
      {u"Отчет", RunJob{[](frmStartN& w) { w.cartridges.printJournal(); }}, Allowed::NotRestricted},
      {u"Диаграмма", ReportRequest(11)},
      {u"Рейтинг", OpenWindow{u"frmRating", vb::vbModal, {}, [] {
                               // frmRating is opened from two sections and RatingKind tells them
                               // apart: 1 here, 2 from the service section. It is set on every
                               // opening, since the other section may have left its own value.
                               RatingKind = 1;
                               return true;
                             }}},
  };
}

// The section itself is NotRestricted in Sections(), so even the rows left at Everyone here are
// closed to status 4. The last field of «Приход» has the status read again before its check;
// «Перемещение» is judged by the status already in memory.
std::vector<SectionItem> ComponentItems() {
  return {
      {u"Журнал", RunJob{[](frmStartN& w) { w.components.loadJournal(); }}},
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
      {u"Отчет", ChosenReport{[](frmStartN& w) { return w.components.report(); }}},
  };
}

std::vector<SectionItem> ServiceItems() {
  return {
      {u"Журнал", RunJob{[](frmStartN& w) { w.service.loadJournal(); }}},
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
         // The option is read when the item is chosen, not when the table is built. The lambda
         // spells out its return type because it must convert to a pointer to a function returning
         // an optional; a deduced ReportRequest would not convert.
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
      {u"Журнал", RunJob{[](frmStartN& w) { w.sales.loadJournal(); }}},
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
                              // Reached only when the loaded account window did not unload. It is
                              // brought up again, and false keeps openWindow from going further,
                              // so CurrentAccount stays as that window had it.
                              shown->Show(vb::vbModeless);
                              return false;
                            }
                            // Zeroed only once no account window is loaded; done earlier, it would
                            // change the value under a window that stays open.
                            CurrentAccount = 0;
                            return true;
                          }}},
      {u"Отчет", ChosenReport{[](frmStartN& w) { return w.sales.report(); }}},
      {u"Скидки", OpenWindow{u"frmDiscount", vb::vbModal, {}, [] {
                              DiscountScaleClient = 0;
                              return true;
                            }}},
      {u"Отгрузка", RunJob{[](frmStartN& w) { w.sales.shipmentMenu(); }}},
  };
}

std::vector<SectionItem> TaskItems() {
  return {
      {u"Журнал", RunJob{[](frmStartN& w) { w.tasks.loadJournal(); }}},
      {u"Установки", OpenWindow{u"frmSetupTask", vb::vbModal}},
      {u"Задание", OpenWindow{u"frmTask", vb::vbModeless, {MainView::TaskJournal}, [] {
                               CurrentTask = 0;
                               return true;
                             }}},
      {u"Отчет", ReportRequest(44)},
  };
}

// Status 2, for example, passes Everyone and NotRestricted but fails Administrator.
bool IsAllowed(Allowed allowed, int userStatus) {
  switch (allowed) {
    case Allowed::Everyone: return true;
    case Allowed::NotRestricted: return userStatus != 4;
    case Allowed::Administrator: return userStatus == 1;
  }
  // Reached only by a value outside the three enumerators, which is refused.
  return false;
}

namespace {

void openWindow(const OpenWindow& w) {
  // A row without handOver goes straight on. The hand-over comes first because the form reads
  // those globals while loading.
  if (w.handOver && !w.handOver()) return;
  const QString form = QString::fromUtf16(w.form);
  // Without views to refresh the plain call is enough; otherwise the list goes along with the
  // form.
  if (w.refreshes.empty())
    ShowForm(form, w.modal);
  else
    ShowFormRefreshing(form, w.modal, w.refreshes);
}

}  // namespace

void RunSectionItem(frmStartN& window, int group, int item) {
  const SectionInfo* section = SectionOfGroup(group);
  // Items count from 1 and the vector from 0. With the nine cartridge items, 0 and 10 both end
  // here, as does any group outside 1 to 5.
  if (!section || item < 1 || item > static_cast<int>(section->items.size())) return;
  // A refusal for the whole section is silent: status 4 choosing a components item stops here and
  // never reaches the row's message.
  if (!IsAllowed(section->itemsAllowed, UserStatus)) return;
  // The reference points into the static table of Sections(), so it stays valid while a modal
  // window opened below is running.
  const SectionItem& row = section->items[item - 1];
  // Must precede the check below, which reads UserStatus.
  if (row.statusReadAgain) SetUserStatus();
  if (!IsAllowed(row.allowed, UserStatus)) {
    // An item kept to administrators warns; one kept from the restricted worker informs.
    if (row.refusal)
      vb::MsgBox(QString::fromUtf16(row.refusal),
                 row.allowed == Allowed::Administrator ? vb::vbExclamation : vb::vbInformation, vb::appTitle());
    return;
  }
  // The variant holds exactly one alternative, so the order of these tests does not matter and at
  // most one branch runs.
  if (const auto* w = std::get_if<OpenWindow>(&row.action)) return openWindow(*w);
  if (const auto* r = std::get_if<ReportRequest>(&row.action)) {
    RequestReport(*r);
    return;
  }
  if (const auto* c = std::get_if<ChosenReport>(&row.action)) {
    // An empty optional means there is nothing to report, and the item ends without a request.
    if (const auto request = c->request(window)) RequestReport(*request);
    return;
  }
  // RunJob is the one alternative left. A fifth kind of action would need its own branch above, or
  // std::get would throw std::bad_variant_access here.
  std::get<RunJob>(row.action).run(window);
}

// Keeps the first occurrence of each form: frmClient stands in both the cartridge and the service
// tables but is returned once, at its cartridge place. The pointers refer to string literals and
// need no freeing.
std::vector<const char16_t*> SectionItemWindows() {
  std::vector<const char16_t*> forms;
  for (const SectionInfo& s : Sections())
    for (const SectionItem& i : s.items)
      if (const auto* w = std::get_if<OpenWindow>(&i.action))
        if (std::find_if(forms.begin(), forms.end(), [&](const char16_t* f) {
              // Compared as text, since equal literals in different rows need not share an
              // address.
              return std::u16string_view(f) == std::u16string_view(w->form);
            }) == forms.end())
          forms.push_back(w->form);
  return forms;
}
