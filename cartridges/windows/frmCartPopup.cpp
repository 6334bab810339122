// The popup menu of the card's grid (properties, works and goods tabs): the row commands
// of the tab and the five options of the window kept in this workstation's settings.
// Which items show is the core's rule (cartridges/CardPopup.h).
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Menu.h"
#include "Runtime.h"
#include "VbError.h"
#include "cartridges/CardPopup.h"
#include "cartridges/CardTabs.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"

// The menu in the worker's order: the goods line's analogs and batch history first, the
// row commands, the stock caption, and the options after the separator. The pattern made
// "Добавить", "Редактировать" and "Удалить" already; the card's items go among them.
void frmCart::buildPopup() {
  auto before = [this](vb::Menu* next, const char* name, const char* caption) {
    return mnuRightClick->insert(next, QString::fromLatin1(name), QString::fromUtf8(caption));
  };
  auto item = [this](const char* name, const char* caption) {
    return mnuRightClick->add(QString::fromLatin1(name), QString::fromUtf8(caption));
  };
  mnuAnalogs = before(mnuAdd, "mnuAnalogs", "Аналоги");
  mnuHistory = before(mnuAdd, "mnuHistory", "История партии");
  mnuViewSpec = before(mnuDelete, "mnuViewSpec", "Просмотр спецификации");
  mnuDelete->setCaption(QStringLiteral("Удалить строку"));
  mnuDeleteSpec = item("mnuDeleteSpec", "Удалить спецификацию");
  mnuDateDelete = item("mnuDateDelete", "Удалить дату выдачи");
  mnuDeleteDefect = item("mnuDeleteDefect", "Удалить причину брака");
  mnuDeleteAdvice = item("mnuDeleteAdvice", "Удалить рекомендацию");
  mnuWH = item("mnuWH", "Склад");
  mnuBreak = item("mnuBreak", "-");
  // "Редактировать" opens the quantity on the goods tab, elsewhere the cell clicked last.
  mnuEdit->Click = [this] {
    if (tbDoc->Tab() == kGoods) EditCell.Col = cartridges::cardtabs::kGoodsQty;
    fgrWork_DblClick();
  };
  mnuAnalogs->setVisible(false);
  mnuHistory->setVisible(false);
  mnuWH->setVisible(false);

  for (const cartridges::cardpopup::Option& option : cartridges::cardpopup::options()) {
    const char* name = option.setting == 66   ? "mnuAutoWorker"
                       : option.setting == 30 ? "mnuAutoDates"
                       : option.setting == 81 ? "mnuAutoWork"
                       : option.setting == 35 ? "mnuTooWorksNo"
                                              : "mnuParty";
    vb::Menu* m = mnuRightClick->add(QString::fromLatin1(name), option.caption);
    // The option changes after the worker's confirmation, for this workstation (and the
    // stored card).
    m->Click = [this, m, &option] {
      const bool on = !m->Checked();
      if (vb::MsgBox(on ? option.askOn : option.askOff, vb::vbYesNo + vb::vbQuestion, vb::appTitle()) != vb::vbYes) return;
      m->setChecked(on);
      cartridges::cardpopup::store(option, on, storedCard() ? CurrentCartCard : 0);
    };
    switch (option.setting) {
      case 66: mnuAutoWorker = m; break;
      case 30: mnuAutoDates = m; break;
      case 81: mnuAutoWork = m; break;
      case 35: mnuTooWorksNo = m; break;
      default: mnuParty = m; break;
    }
  }

  mnuTalonA4 = addMenu(QStringLiteral("mnuTalonA4"), QStringLiteral("Способ печати А4"));
  mnuTalonA4->setVisible(false);
  mnuTalonA4Cont = mnuTalonA4->add(QStringLiteral("mnuTalonA4Cont"), QStringLiteral("Печать на одном листе"));
  mnuTalonA4Break =
      mnuTalonA4->add(QStringLiteral("mnuTalonA4Break"), QStringLiteral("Печать с разбивкой на страницы"));
  mnuTalonA4Cont->Click = [this] { talonA4Layout_ = 1; };
  mnuTalonA4Break->Click = [this] { talonA4Layout_ = 2; };
}

bool frmCart::hasPopup(int tab) const {
  return !header_.readOnly && (tab == kProperties || tab == kWorks || tab == kGoods);
}

void frmCart::preparePopup(int tab, bool) {
  try {
    const int row = fgrWork->Row();
    cartridges::cardpopup::Row r;
    r.tab = tab;
    r.clickedRow = row;
    r.gridRows = fgrWork->Rows();
    r.id = fgrWork->TextMatrix(row, 0);
    if (tab == kWorks) {
      r.advice = fgrWork->TextMatrix(row, kWAdvice);
      r.specId = fgrWork->TextMatrix(row, kWSpec);
      r.issueDate = fgrWork->TextMatrix(row, kWLastDate);
      r.defect = fgrWork->TextMatrix(row, kWDefectName);
    } else if (tab == kGoods) {
      r.itemId = longOf(fgrWork->TextMatrix(row, cartridges::cardtabs::kGoodsItem));
      r.batchId = longOf(fgrWork->TextMatrix(row, cartridges::cardtabs::kGoodsBatch));
    }
    const std::optional<cartridges::cardpopup::Items> items = cartridges::cardpopup::itemsFor(r, UserStatus, mnuViewSpec->Visible());
    if (!items) return;
    mnuAnalogs->setVisible(items->analogs);
    mnuHistory->setVisible(items->history);
    mnuAdd->setVisible(items->add);
    mnuViewSpec->setVisible(items->viewSpec);
    mnuDelete->setVisible(items->deleteRow);
    mnuDelete->setEnabled(items->deleteRowEnabled);
    mnuDeleteSpec->setVisible(items->deleteSpec);
    mnuDateDelete->setVisible(items->dateDelete);
    mnuDeleteDefect->setVisible(items->deleteDefect);
    mnuDeleteAdvice->setVisible(items->deleteAdvice);
    mnuWH->setVisible(items->wh);
    if (items->wh) mnuWH->setCaption(items->whCaption);
    HistoryParty = items->historyParty;
    mnuEdit->setVisible(true);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" fgrWork_MouseDown"));
  }
}



