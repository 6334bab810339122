#pragma once
// The journals of the components section, fgrWork(1): receipts batch by batch, stock
// issues, the stock per goods and warehouse (all goods, or only those in stock), the
// open batches, the transfers between warehouses and the reorder list.
//
// A period ends with the last second of its last day, so that a document of the last
// day is listed whatever its hour.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "main_window/JournalLoading.h"

namespace dao {
class Recordset;
}

// The view options opType that have journals here, by index.
enum GoodsView : std::int16_t {
  kGoodsReceipts = 0,
  kGoodsIssues = 1,
  kGoodsStock = 2,
  kGoodsOrder = 4,
  kGoodsTransfers = 5,
  kGoodsBatches = 6,
  kGoodsInStock = 7,
};
// The local setting holding the column widths of a view.
std::int16_t GoodsJournalWidthSetting(std::int16_t view);

// "Поставки": every received line of goods receipts.
QString ReceiptsJournalSql(const JournalFilters& filters);
std::vector<GridColSpec> ReceiptsJournalColumns(std::int32_t gridWidth);

// "Расход": every batch taking of stock-issue documents.
QString IssuesJournalSql(const JournalFilters& filters);
std::vector<GridColSpec> IssuesJournalColumns(std::int32_t gridWidth);

// "Склад общий" (every goods, also without batches) and "Склад наличие" (only goods
// with a positive remainder in a warehouse): one row per goods and warehouse.
QString StockJournalSql(const JournalFilters& filters, bool inStockOnly);
std::vector<GridColSpec> StockJournalColumns(std::int32_t gridWidth);
// Empty sums and quantities show 0; goods below their minimum stock in red, bold when
// none is left.
void PaintStockRows(vb::FlexGrid* grid, bool inStockOnly);

// "Склад партии": every batch with a remainder.
QString OpenBatchesSql(const JournalFilters& filters);
std::vector<GridColSpec> OpenBatchesColumns(std::int32_t gridWidth);
// Batches already drawn on in blue, bold when used up.
void PaintOpenBatches(vb::FlexGrid* grid);

// "Перемещение": every batch taking of transfers between warehouses; the warehouse
// filter matches either end.
QString TransfersSql(const JournalFilters& filters);
std::vector<GridColSpec> TransfersColumns(std::int32_t gridWidth);
// Transfers whose new batch was drawn on in blue; the quantity bold when drawn fully.
void PaintTransfers(vb::FlexGrid* grid);

// "Заказ": goods with a minimum stock, their stock over all warehouses.
QString ReorderSql(const JournalFilters& filters);
std::vector<GridColSpec> ReorderColumns(std::int32_t gridWidth);
// What to order is ReorderQuantity (accounts/WorkCounters.h).
// Appends a row for every goods of the reorder query whose order comes out above 0.
// `dailyUsage` gives a goods' use per working day; it is asked only for goods with a
// delivery time. The grid holds the header already. Closes the recordset.
void FillReorderRows(vb::FlexGrid* grid, dao::Recordset& rs, const std::function<double(std::int32_t)>& dailyUsage);
