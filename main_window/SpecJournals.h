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
// The same rows, read as the loader reads them: each exchange-fund card once, joined to
// its newest work, with the count of its works; not every pair of its works grouped.
QString ExchangeFundCardsSql(ExchangeFundState state, const JournalFilters& filters);
std::vector<GridColSpec> ExchangeFundColumns(std::int32_t gridWidth);
FillPairs ExchangeFundFill();

// Per cartridge model with a minimum stock: the exchange-fund cartridges ready and not
// ready against the minimum (view 16), the counts left at 0 for the loader.
QString ExchangeFundMinimumSql(const JournalFilters& filters);
std::vector<GridColSpec> ExchangeFundMinimumColumns(std::int32_t gridWidth);
// The same rows as the loader reads them: the ready and not-ready counts counted for
// every model at once, in the query, instead of two queries a model.
QString ExchangeFundMinimumStockSql(const JournalFilters& filters);
// What is still to be produced: the minimum less the cartridges ready, never below 0.
double ExchangeFundToProduce(double ready, double minimum);

// Goods written off on cartridge works in the period (components section, "Картриджи").
// Its widths are measured on the cartridge grid.
QString CartridgeGoodsSql(const JournalFilters& filters);
std::vector<GridColSpec> CartridgeGoodsColumns(std::int16_t userStatus, std::int32_t cartridgeGridWidth);
