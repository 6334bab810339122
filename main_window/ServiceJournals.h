#pragma once
// The journals of the service-centre section, fgrWork(2): the repairs of clients'
// apparatus in one of the section's views, the goods and works used in repairs, the
// goods issued from stock for repairs, and the accessories handed in.
#include <QString>
#include <cstdint>
#include <vector>

#include "main_window/JournalLoading.h"

// The views of opTypeSr that have journals of their own.
enum ServiceOption : std::int16_t {
  kServiceAll = 0,
  kServiceReadyNotIssued = 1,
  kServiceInRepair = 2,
  kServiceIssuedUnrepaired = 3,
  kServiceGoods = 4,
  kServiceAccessories = 5,
  kServiceUnpaid = 6,
  kServiceStockIssues = 7,
};

// The repairs. With a serial number in the filters the period, the filters and the
// view give way to the one apparatus card found for it (`serialCard`; below 1: every
// repair).
QString ServiceJournalSql(const JournalFilters& filters, std::int32_t serialCard = 0);
std::vector<GridColSpec> ServiceJournalColumns(std::int32_t gridWidth);
FillPairs ServiceJournalFill();

QString ServiceGoodsSql(const JournalFilters& filters);
std::vector<GridColSpec> ServiceGoodsColumns(std::int32_t gridWidth);

QString ServiceStockIssuesSql(const JournalFilters& filters);
// Measured on the cartridge grid.
std::vector<GridColSpec> ServiceStockIssuesColumns(std::int32_t cartridgeGridWidth);

QString ServiceAccessoriesSql(const JournalFilters& filters);
std::vector<GridColSpec> ServiceAccessoriesColumns(std::int32_t gridWidth);
