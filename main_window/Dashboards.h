#pragma once
// The side dashboards of the main window (daily limits, movement by warehouses,
// apparatus in repair, debts, overdue tasks) and the sales section's profit view:
// their queries and layouts. The counts in their rows are worked out by the loaders.
#include <QString>
#include <cstdint>
#include <vector>

#include "Variant.h"
#include "VbDate.h"
#include "main_window/JournalLoading.h"

namespace vb {
class FlexGrid;
}

// A dashboard's columns fitted to its width, once it is filled and whenever the window
// gives it another width: each heading whole, the counts standing in the middle of their
// columns as whole as the sums on the right, and every column inside the dashboard (the
// names give their room).
void FitDashboardColumns(vb::FlexGrid* grid);

QString LimitsCartTypesSql();
QString LimitsSpecTypesSql();
std::vector<GridColSpec> LimitsColumns(std::int32_t gridWidth);
// The background of a TovarsSpecType row in the limits dashboard, by its place
// among the types (0 the first).
std::uint32_t LimitsSpecTypeBackColor(int index);

QString MovingSql();
std::vector<GridColSpec> MovingColumns(std::int32_t gridWidth);

QString ServiceStateSql();
std::vector<GridColSpec> ServiceStateColumns(std::int32_t gridWidth);

QString BorgsSql();
// Measured on the service dashboard, which stands beside the debts.
std::vector<GridColSpec> BorgsColumns(std::int32_t serviceGridWidth);

// Tasks not executed whose execution date is today or earlier.
QString TaskBorgsSql(vb::Date today);
std::vector<GridColSpec> TaskBorgsColumns(std::int32_t gridWidth);

// The profit from billed goods, cartridge works and repairs in the period.
QString ProfitSql(const JournalFilters& filters);
// The same rows as the loader reads them, with the costs of billed works and repairs
// (see Dashboards.cpp), and the cost of such a row (type -1 a cartridge work, -2 a
// repair) from its PriceIn and SumIn as stored: as CardTableSum (in whole tens in the
// Belarusian layout) and clsCartApp.PriceRepare give it.
QString ProfitRowsSql(const JournalFilters& filters);
double ProfitRowCost(std::int32_t type, const vb::Variant& priceIn, const vb::Variant& sumIn, bool belarus);
std::vector<GridColSpec> ProfitColumns(std::int32_t gridWidth);
// The row of a billed work or repair once its cost is known: what it cost the centre,
// the profit over the billed sum and the profitability in percent (0 when it cost
// nothing), rounded to 2 decimals with halves to the even digit.
struct ProfitFigures {
  double profit = 0;
  double profitability = 0;
};
ProfitFigures ProfitOfBilledWork(double billed, double cost);
