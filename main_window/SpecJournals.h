#pragma once
// The journals of TovarsSpec rows and of the exchange fund in the cartridge grid
// fgrWork(0) (views 10, 11, 13 to 16 of the cartridge journal), and the components
// section's view "Картриджи": goods written off on cartridge works.
//
// An exchange-fund cartridge's state is read from its newest work: still open with a
// спецификация it is ready, open without one it is not ready, issued with one it is at
// the client.
#include <QString>
#include <cstdint>
#include <vector>

#include "main_window/JournalLoading.h"

// The TovarsSpec rows entered in the period (view 10).
QString SpecJournalSql(const JournalFilters& filters);
std::vector<GridColSpec> SpecJournalColumns(std::int16_t userStatus, std::int32_t gridWidth);
FillPairs SpecJournalFill();

enum class ExchangeFundState { Ready, NotReady, AtClient, All };
// The state a view of the cartridge journal lists (11, 13, 14, 15).
ExchangeFundState ExchangeFundStateOfKind(std::int16_t kind);
// One row per exchange-fund card in that state, judged by its newest work.
QString ExchangeFundSql(ExchangeFundState state, const JournalFilters& filters);
std::vector<GridColSpec> ExchangeFundColumns(std::int32_t gridWidth);
FillPairs ExchangeFundFill();

// Per cartridge model with a minimum stock: the exchange-fund cartridges ready and not
// ready against the minimum (view 16). The counts are worked out row by row.
QString ExchangeFundMinimumSql(const JournalFilters& filters);
std::vector<GridColSpec> ExchangeFundMinimumColumns(std::int32_t gridWidth);
// What is still to be produced: the minimum less the cartridges ready, never below 0.
double ExchangeFundToProduce(double ready, double minimum);

// Goods written off on cartridge works in the period (components section, "Картриджи").
// Its widths are measured on the cartridge grid.
QString CartridgeGoodsSql(const JournalFilters& filters);
std::vector<GridColSpec> CartridgeGoodsColumns(std::int16_t userStatus, std::int32_t cartridgeGridWidth);
