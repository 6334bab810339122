// The popup menu of the card grid: its items by tab, row and status, the options of the
// window and the reports of the print buttons.
#include "card_tabs_fixture.h"
#include "cartridges/CardPopup.h"

namespace {

class CardPopupTest : public CardTabsTest {};

using cartridges::cardpopup::Row;

TEST_F(CardPopupTest, TheItemsFollowTheTabTheRowAndTheStatus) {
  Row works{cartridges::cardpopup::kWorks, 1, 3, QStringLiteral("21"), QStringLiteral("Заправка"), QStringLiteral("7"),
            QStringLiteral("03.03.2026 12:00"), QString(), 0, 0};
  auto items = cartridges::cardpopup::itemsFor(works, 2, true);
  ASSERT_TRUE(items);
  EXPECT_TRUE(items->add && items->deleteSpec && items->deleteRow && items->deleteRowEnabled && items->dateDelete &&
              items->deleteAdvice && items->viewSpec);
  EXPECT_FALSE(items->deleteDefect || items->wh || items->analogs || items->history);

  // A single work: no "Удалить строку"; a defect: none either, and its removal for an administrator only.
  works.gridRows = 2;
  EXPECT_FALSE(cartridges::cardpopup::itemsFor(works, 1, true)->deleteRow);
  works.gridRows = 3;
  works.defect = QStringLiteral("Трещина");
  EXPECT_FALSE(cartridges::cardpopup::itemsFor(works, 1, true)->deleteRow);
  EXPECT_TRUE(cartridges::cardpopup::itemsFor(works, 1, true)->deleteDefect);
  EXPECT_FALSE(cartridges::cardpopup::itemsFor(works, 2, true)->deleteDefect);
  works.specId = QString();
  works.issueDate = QString();
  works.advice = QStringLiteral(" ");
  items = cartridges::cardpopup::itemsFor(works, 1, true);
  EXPECT_FALSE(items->deleteSpec || items->dateDelete || items->deleteAdvice);

  // Goods: the stock of a goods item in the caption, its analogs, its batch history for an
  // administrator; a work item shows neither.
  taken(501, 21, 11, 2);
  Row goods;
  goods.tab = cartridges::cardpopup::kGoods;
  goods.clickedRow = 1;
  goods.gridRows = 2;
  goods.id = QStringLiteral("501");
  goods.itemId = 101;
  goods.batchId = 11;
  items = cartridges::cardpopup::itemsFor(goods, 1, true);
  EXPECT_TRUE(items->add && items->deleteRow && items->wh && items->analogs && items->history);
  EXPECT_FALSE(items->viewSpec || items->deleteSpec || items->dateDelete || items->deleteAdvice || items->deleteDefect);
  EXPECT_EQ(items->whCaption, QStringLiteral("На складе: 8"));
  EXPECT_EQ(items->historyParty, 11);
  EXPECT_FALSE(cartridges::cardpopup::itemsFor(goods, 2, true)->history);
  goods.itemId = 201;
  items = cartridges::cardpopup::itemsFor(goods, 1, true);
  EXPECT_FALSE(items->wh || items->analogs || items->history);

  // The properties tab offers only the editor and the options; an empty id disables the delete.
  Row props;
  props.clickedRow = 3;
  props.gridRows = 14;
  items = cartridges::cardpopup::itemsFor(props, 1, true);
  ASSERT_TRUE(items);
  EXPECT_FALSE(items->add || items->viewSpec || items->deleteRow || items->deleteRowEnabled || items->wh);

  // Never on the header, an empty grid, or the quality, web-views and exchange-fund tabs.
  const struct {
    int tab, clickedRow, gridRows;
  } never[] = {{cartridges::cardpopup::kWorks, 0, 3}, {cartridges::cardpopup::kWorks, 1, 1}, {cartridges::cardpopup::kQuality, 1, 3},
               {cartridges::cardpopup::kWeb, 1, 3}, {cartridges::cardpopup::kFund, 1, 3}};
  for (const auto& n : never) {
    Row none;
    none.tab = n.tab;
    none.clickedRow = n.clickedRow;
    none.gridRows = n.gridRows;
    none.id = QStringLiteral("21");
    EXPECT_FALSE(cartridges::cardpopup::itemsFor(none, 1, true)) << n.tab << "/" << n.clickedRow;
  }
}

TEST_F(CardPopupTest, OptionsAreStoredAndSomeJournaled) {
  const auto& all = cartridges::cardpopup::options();
  ASSERT_EQ(all.size(), 5u);
  const cartridges::cardpopup::Option& twoWorks = all[3];
  const cartridges::cardpopup::Option& dates = all[1];
  EXPECT_EQ(twoWorks.setting, 35);
  EXPECT_FALSE(cartridges::cardpopup::isOn(twoWorks));
  EXPECT_TRUE(cartridges::cardpopup::isOn(all[2]));  // setting 81 is on until switched off
  for (bool on : {true, false}) {
    cartridges::cardpopup::store(twoWorks, on, 1);
    cartridges::cardpopup::store(dates, on, 1);
    EXPECT_EQ(cartridges::cardpopup::isOn(twoWorks), on);
    EXPECT_EQ(cartridges::cardpopup::isOn(dates), on);
  }
  EXPECT_EQ(journal(), (QStringList{"1|9|Включение режима запрета выполнения двух работ в один день",
                                    "1|9|Выключение режима запрета выполнения двух работ в один день"}));
  // A new card journals nothing.
  cartridges::cardpopup::store(twoWorks, true, 0);
  EXPECT_EQ(journal().size(), 2);
}

TEST_F(CardPopupTest, ThePrintButtonsReportsBySharedSettings) {
  const struct {
    const char* setting;
    std::int16_t passport, talon;
  } cases[] = {{"1", 1, 34}, {"2", 22, 36}, {"3", 51, 47}, {"4", 0, 0}, {"", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(cartridges::cardpopup::passportReport(QString::fromUtf8(c.setting)), c.passport) << c.setting;
    EXPECT_EQ(cartridges::cardpopup::talonReport(QString::fromUtf8(c.setting)), c.talon) << c.setting;
  }
}

}  // namespace
