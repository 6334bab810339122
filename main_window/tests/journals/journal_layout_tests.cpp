// Column layouts of the journals: what a restricted worker sees, the columns that change
// with the view, and the widths in whole twips.
#include <gtest/gtest.h>

#include "main_window/CartridgeJournal.h"
#include "main_window/Dashboards.h"
#include "main_window/SpecJournals.h"
#include "testutils.h"

namespace {

QStringList captions(const std::vector<GridColSpec>& cols) {
  QStringList out;
  for (const GridColSpec& c : cols) out << c.Caption;
  return out;
}

TEST(CartridgeJournalColumns, ARestrictedWorkerSeesNoClientAndAWiderModel) {
  // A grid 12,000 twips wide: the unit is 1,200.
  const auto admin = CartridgeJournalColumns(kJournalAll, 1, 12000);
  const auto worker = CartridgeJournalColumns(kJournalAll, 2, 12000);
  const auto restricted = CartridgeJournalColumns(kJournalAll, 4, 12000);
  ASSERT_EQ(restricted.size(), 21u);
  EXPECT_EQ(admin[8].Width, 2550);       // 2u + u/8
  EXPECT_EQ(restricted[8].Width, 3750);  // 3u + u/8
  EXPECT_EQ(admin[11].Width, 1200);
  EXPECT_EQ(restricted[11].Width, 0);
  EXPECT_EQ(restricted[11].Caption, "Клиент");
  // The administrator's column 18 is the work's sum, the others' the worker.
  EXPECT_EQ(admin[18].Caption, "Сумма");
  EXPECT_EQ(admin[18].Alignment, 7);
  EXPECT_EQ(worker[18].Caption, "Работник");
  EXPECT_EQ(restricted[18].Caption, "Работник");
  EXPECT_EQ(restricted[1].Caption, "#");
  EXPECT_EQ(restricted[1].Width, 300);
  // The dates are a seventh narrower than the unit: 1200 - 171.43, in whole twips.
  EXPECT_EQ(admin[12].Width, 1029);
}

TEST(CartridgeJournalColumns, CaptionsFollowTheView) {
  const struct {
    std::int16_t kind;
    QStringList tail;  // captions of columns 12, 14, 17, 18, 19
  } cases[] = {
      {kJournalAll, {"Дата приема", "Дата работы", "Дата выдачи", "Сумма", "Примечание"}},
      {kJournalDefects, {"Дата приема", "Дата работы", "Дата выдачи", "Работник", "Причина"}},
      {kJournalUndone, {"Дата приема", "Рекомендация", "Принял", "Примечание", ""}},
      {kJournalTransfers, {"Дата перемещения", "Передал", "Принял", "Примечание", ""}},
      {kJournalWebViews, {"Время просмотра", "", "IP - адресс", "Примечание", ""}},
  };
  for (const auto& c : cases) {
    const QStringList all = captions(CartridgeJournalColumns(c.kind, 1, 12000));
    EXPECT_EQ((QStringList{all[12], all[14], all[17], all[18], all[19]}), c.tail) << c.kind;
  }
}

TEST(CartridgeJournalFill, ColoursAndIconsByView) {
  EXPECT_EQ(CartridgeJournalFill(kJournalAll), (FillPairs{15, 1, 5, 17, 20, 2, 10, 11}));
  EXPECT_EQ(CartridgeJournalFill(kJournalWrittenOff), CartridgeJournalFill(kJournalSpecType));
  EXPECT_EQ(CartridgeJournalFill(kJournalDefects), (FillPairs{0, 0, 5, 17, 22, 2, 10, 11}));
  EXPECT_EQ(CartridgeJournalFill(kJournalUndone), (FillPairs{0, 0, 5, 0, 18, 2, 10, 11}));
  EXPECT_EQ(CartridgeJournalFill(kJournalTransfers), FillPairs{});
  EXPECT_EQ(CartridgeJournalWidthSetting(kJournalDefects), 65);
  EXPECT_EQ(CartridgeJournalWidthSetting(kJournalWebViews), 63);
  EXPECT_EQ(CartridgeJournalWidthSetting(kJournalUndone), 64);
  EXPECT_EQ(CartridgeJournalWidthSetting(kJournalWrittenOff), 52);
}

TEST(GoodsOnCartridgesColumns, PricesForTheAdministratorOnlyAndNoClientForTheRestricted) {
  // Measured on a cartridge grid of 12,000 twips: the unit is 2,000.
  const auto admin = CartridgeGoodsColumns(1, 12000);
  const auto restricted = CartridgeGoodsColumns(4, 12000);
  EXPECT_EQ(admin[11].Width, 500);
  EXPECT_EQ(restricted[11].Width, 0);
  EXPECT_EQ(restricted[12].Width, 0);
  EXPECT_EQ(restricted[13].Width, 0);
  EXPECT_EQ(restricted[15].Width, 1667);  // A/2 + A/3
  EXPECT_EQ(restricted[8].Width, 4000);   // A + A/4 + A/4 + A/2
}

TEST(ExchangeFundMinimum, WhatIsStillToBeProduced) {
  EXPECT_EQ(ExchangeFundToProduce(2, 5), 3);
  EXPECT_EQ(ExchangeFundToProduce(5, 5), 0);
  EXPECT_EQ(ExchangeFundToProduce(7, 5), 0);
}

TEST(ProfitOfBilledWork, ProfitabilityRoundsHalvesToEven) {
  EXPECT_EQ(ProfitOfBilledWork(100, 0).profitability, 0);  // a work that cost nothing
  EXPECT_EQ(ProfitOfBilledWork(100, 0).profit, 100);
  EXPECT_EQ(ProfitOfBilledWork(50, 80).profit, -30);
  // 0.125 % lies exactly between 0.12 and 0.13.
  EXPECT_DOUBLE_EQ(ProfitOfBilledWork(800.001, 800).profitability, 0.0);
  EXPECT_DOUBLE_EQ(ProfitOfBilledWork(801, 800).profitability, 0.12);
}

TEST(LimitsDashboard, TovarsSpecTypesTakeTheirBackgroundByPlace) {
  EXPECT_EQ(LimitsSpecTypeBackColor(0), 0xDBFDFBu);
  EXPECT_EQ(LimitsSpecTypeBackColor(1), 0xEBEBEBu);
  EXPECT_EQ(LimitsSpecTypeBackColor(2), 0xCFFEC7u);
  EXPECT_EQ(LimitsSpecTypeBackColor(3), 0xFFFFFFu);
  EXPECT_EQ(LimitsSpecTypeBackColor(9), 0xFFFFFFu);
}

}  // namespace
