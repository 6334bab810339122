#pragma once
// Counts and costs of cartridge works: what a work cost the centre, how many works of a
// cartridge type or a TovarsSpecType are still owed or were finished on a day (the
// main window's dashboard of daily limits), and how fast cartridge works use a goods item.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>

#include "Variant.h"
#include "VbDate.h"

// The cost of one work: its goods at their batch prices plus the works and goods recorded
// outside the warehouse; Empty when neither exists.
vb::Variant CardTableSum(std::int32_t workId);
// Its two parts, the goods at batch prices and the works recorded outside the warehouse,
// each the sum for the work `work` (a parameter or an outer query's field), and the cost
// they make together (Empty when both are Null).
QString WorkGoodsCostSql(const QString& work);
QString WorkOutputCostSql(const QString& work);
vb::Variant WorkCost(const vb::Variant& goods, const vb::Variant& works);

// Works of cartridges of that type not issued and not recommended for write-off.
std::int32_t OpenWorksCountByType(std::int32_t cartTypeId);
// Works of cartridges of that type issued within that day.
std::int32_t DoneWorksCountOnDate(std::int32_t cartTypeId, vb::Date day);
// Works of that TovarsSpecType not issued and not recommended for write-off.
std::int32_t ДолгПоТипуСпецификацийКартриджей(std::int32_t specTypeId);
// Works of that TovarsSpecType issued within that day.
std::int32_t СделаноВДеньТиповСпецификацийКартриджей(std::int32_t specTypeId, vb::Date day);

// The dashboard's counts of every cartridge type and every TovarsSpecType at once, as the
// four counts above give them one type at a time: read in one pass over the open works
// and the works issued within that day. A type that has none is not in its map.
struct DayWorkCounts {
  std::map<std::int32_t, std::int32_t> doneByCartType, owedByCartType;
  std::map<std::int32_t, std::int32_t> doneBySpecType, owedBySpecType;
};
DayWorkCounts WorkCountsOnDate(vb::Date day);

// Works of cartridges of that type not issued, received on or before that day.
std::int32_t OpenWorksCountByTypeOnDate(std::int32_t cartTypeId, vb::Date day);

// The goods of one work at their batch prices, to the 4 decimals of a currency value.
vb::Currency WorkGoodsCost(std::int32_t workId);
// The item's stock over all warehouses.
double GoodsStockTotal(std::int32_t goodsId);

// The account (type 5) or the account's document (type 6) with that number, the first
// found; 0 when none. An error shows its box and gives 0.
std::int32_t TestDocument(std::int16_t docType, const QString& number);

// Takings of the goods item into cartridge works begun in the last month, per working
// day; a working-day count of 0 is taken as 1, also in the caller's variable.
double GoodsDailyUsage(std::int16_t& workingDays, std::int32_t goodsId);
// The takings GoodsDailyUsage counts, of every goods item at once, into cartridge works
// begun between the two days (both at midnight, both included): one pass over the
// period's works, where an item at a time would read all of its batches' five years.
// The query gives the item's Id and its count.
QString GoodsTakingsSql(vb::Date from, vb::Date to);
std::map<std::int32_t, std::int32_t> GoodsTakings(vb::Date from, vb::Date to);

// What to order: with a delivery time, the minimum plus what the delivery days will use
// less the stock; without one, what the stock lacks of the minimum. Not rounded. The
// reorder journal and the goods order both judge by it.
double ReorderQuantity(double minimum, double stock, double deliveryDays, double dailyUsage);
