/*
 * Lets the worker pick an item in two ways that end in the same place, the code held by the goods
 * combo. The combos go from group to good, and a change of group clears the good; the search fills
 * both at once. A typed name that the group lacks can be added to the catalogue and is then chosen
 * like a listed one. The search box may be missing, so the code that touches it tests for null
 * first.
 */
#include "service_centre/windows/AppCardItemChooser.h"

#include <algorithm>

#include "Dialogs.h"
#include "Label.h"
#include "Runtime.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/myComboBox.h"
#include "warehouse/StockDocumentLists.h"
#include "warehouse/clsTovar.h"

// Everything is made hidden; nothing shows until setVisible(true). The groups are not read here
// but by listGroups.
AppCardItemChooser::AppCardItemChooser(QWidget* c) {
  lbGroupe_ = new vb::Label(c, QStringLiteral("lbGroupe"), QStringLiteral("Группа"));
  lbGoods_ = new vb::Label(c, QStringLiteral("lbGoods"), QStringLiteral("Деталь/Работа"));
  cbmGroupe_ = new myComboBox(c, QStringLiteral("cbmGroupe"));
  cbmGoods_ = new myComboBox(c, QStringLiteral("cbmGoods"));
  for (myComboBox* list : {cbmGroupe_, cbmGoods_}) {
    list->setDataBase(MainDb);
    list->SetWidth({vb::Variant(0), vb::Variant(1)});
    list->setButtonVisible(true);
    list->setButtonClearListVisible(false);
    list->NoFind = [list] { list->FlexClose(); };
    list->LostFocus = [list] { list->FlexClose(); };
  }
  cbmGroupe_->GotFocus = [this] { cbmGroupe_->ZOrder(0); };
  cbmGroupe_->Find = [this] { clearGoods(); };
  cbmGroupe_->NotInList = [this] { clearGoods(); };
  cbmGoods_->GotFocus = [this] { cbmGoods_GotFocus(); };
  cbmGoods_->NotInList = [this] { cbmGoods_NotInList(); };
  stWork_ = MakeGoodsSearch(c, QStringLiteral("stWork"));
  if (stWork_) {
    vb::Control* box = stWork_->box();
    box->setHeight(GoodsSearchBox::InitHeight());
    stWork_->onFind() = [this] { stWork_Find(); };
    // Collapsed, the search grows over the lines to show what it found.
    stWork_->onGridFill() = [this] {
      // The box takes the rows found, but no more than can be visible, plus three row heights less
      // 50: with 10 found and 4 visible it is 7 row heights less 50. The handlers below use the
      // same sum with no rows.
      const int rows = std::min(stWork_->RowsVisibleGrid(), stWork_->GridRows());
      stWork_->box()->setHeight((rows + 3) * stWork_->RowHeight() - 50);
    };
    stWork_->onNoFind() = [this] { stWork_->box()->setHeight(3 * stWork_->RowHeight() - 50); };
    stWork_->onKeyEscape() = [this] { stWork_->box()->setHeight(3 * stWork_->RowHeight() - 50); };
    box->GotFocus = [box] { box->ZOrder(0); };
  }
  setVisible(false);
}

std::int32_t AppCardItemChooser::item() const { return cbmGoods_->Code(); }

void AppCardItemChooser::listGroups() {
  // The group list is read once for the life of the chooser; the goods list is read again at each
  // entry.
  if (groupsListed_) return;
  cbmGroupe_->pstSQL(warehouse::stocklists::groupsWithGoods());
  groupsListed_ = true;
}

void AppCardItemChooser::setVisible(bool shown) {
  for (vb::Control* control : std::initializer_list<vb::Control*>{lbGroupe_, lbGoods_, cbmGroupe_, cbmGoods_})
    control->setVisible(shown);
  if (stWork_) stWork_->box()->setVisible(shown);
}

void AppCardItemChooser::place(int left, int top, int width) {
  // Combos and labels hang from the bottom of the strip: a combo is 315 high and its label stands
  // 255 above it.
  const int comboTop = top + kHeight - 315;
  lbGroupe_->Move(left, comboTop - 255, 2400, 255);
  cbmGroupe_->Move(left, comboTop, 2400, 315);
  lbGoods_->Move(left + 2500, comboTop - 255, 3400, 255);
  cbmGoods_->Move(left + 2500, comboTop, 3400, 315);
  if (!stWork_) return;
  // The search takes what is left to the right of the combos but at least 1500, so a width of 7000
  // gives 1500, not 1000. Its present height is kept, so a layout does not collapse an open
  // result.
  stWork_->box()->Move(left + 6000, top, std::max(1500, width - 6000), stWork_->box()->Height());
  stWork_->box()->ZOrder(0);
}

void AppCardItemChooser::choose(myComboBox* combo, std::int32_t code, const QString& text) {
  combo->setNOCHANGE(true);
  combo->setText(text);
  combo->setNOCHANGE(false);
  combo->setCode(code);
  combo->FlexClose();
}

// Code 0 is what item() returns for no choice, so a good of the former group cannot be charged
// under a new one.
void AppCardItemChooser::clearGoods() { choose(cbmGoods_, 0, QString()); }

// The goods of the chosen group, listed afresh each time the list is entered.
void AppCardItemChooser::cbmGoods_GotFocus() {
  cbmGoods_->ZOrder(0);
  cbmGoods_->setFlexRows(15);
  cbmGoods_->pstSQL(warehouse::stocklists::goodsOfGroup(cbmGroupe_->Code()));
}

// A name the group does not hold may enter the catalogue under it.
void AppCardItemChooser::cbmGoods_NotInList() {
  const QString typed = cbmGoods_->Text();
  if (cbmGroupe_->Code() == 0) {
    vb::MsgBox(QStringLiteral("Выберите группу!"), vb::vbInformation, vb::appTitle());
    clearGoods();
    return;
  }
  if (typed.trimmed().isEmpty()) return;
  if (vb::MsgBox(QStringLiteral("Добавить в базу позицию  \"") + typed + QStringLiteral("\" ?"),
                 vb::vbYesNo + vb::vbQuestion, vb::appTitle()) != vb::vbYes)
    return;
  clsTovar item;
  const std::int32_t id = item.AddNew(typed, cbmGroupe_->Code(), 0);
  // A zero id ends the addition here, with no new choice made.
  if (id == 0) return;
  // The list is read again before the choice, so that it includes the new good.
  cbmGoods_->pstSQL(warehouse::stocklists::goodsOfGroup(cbmGroupe_->Code()));
  choose(cbmGoods_, id, typed);
}

// An item found by the search chooses its group and itself; "Добавить" adds it.
void AppCardItemChooser::stWork_Find() {
  stWork_->box()->setHeight(GoodsSearchBox::InitHeight());
  choose(cbmGroupe_, stWork_->CodeGrp(), stWork_->NameGrp());
  cbmGoods_->pstSQL(warehouse::stocklists::goodsOfGroup(stWork_->CodeGrp()));
  choose(cbmGoods_, stWork_->CodeTovar(), stWork_->NameTovar());
}
