#pragma once
// The write-off request: what a stock operation hands the FIFO engine (StockLedger.h),
// and what the engine hands back.
//
// The caller fills the request completely before each call; fields it does not use
// hold 0 or empty. The engine works on a copy and writes its results back into the
// request only when its posting is committed, so a refused or failed write-off leaves
// the caller's request as it was (a transfer's target receipt id included).
#include <QString>
#include <cstdint>
#include <vector>

#include "VbDate.h"

// One write-off row made for the request: what the document's log row shows.
struct WriteOffRecord {
  std::int32_t outputId = 0;       // the WHOutput row
  std::int32_t batchId = 0;        // the batch taken from
  std::int32_t targetBatchId = 0;  // transfers: the batch made at the target warehouse
  double qty = 0;
  double price = 0;                // the price logged (and given to the target batch)
  double sum = 0;                  // price × qty, to 5 decimals (ties to even)
  std::int16_t batchCount = 0;     // BatchCount once this row was made: 1 = the request's first
};

struct WriteOffRequest {
  // Owner of the rows: WHOutputT.Id (Type 1), CartCardsTable.Id (2), WHInBills.Id (4).
  std::int32_t Id_main = 0;
  // Transfers: the batch just made at the target (set by the engine).
  std::int32_t Id_InputNew = 0;
  // Quantity to write off; for a transfer the engine leaves the last batch's portion.
  double QTY = 0;
  // Purchase price to log and to give a target batch; 0 = each batch's own price.
  double Price = 0;
  // Selling price, carried by the request's first row only; cleared once it is written.
  double PriceOut = 0;
  // Owner type: 1 stock issue, 2 cartridge work, 4 transfer.
  std::int16_t Type = 0;
  std::int32_t Id_Tovar = 0;
  // The document grid that shows the request's rows (its row to fill next, and the two
  // texts the rows copy). The engine never touches a window: the window writes Written
  // into its grid after the posting (WriteOffLog of the warehouse windows).
  std::int32_t LogRow = 0;
  QString Text1;
  QString Text2;
  // Transfers: the receipt at the target warehouse (0 = the engine makes one at the first
  // batch), its date and the target warehouse.
  std::int32_t Id_InputT = 0;
  vb::Date Date;
  std::int32_t TargetWH = 0;
  // Rows made for this request so far: reset by a write-off from one warehouse, left as
  // the caller set it by the others (the card sets 1 to log every row as a later one).
  std::int16_t BatchCount = 0;
  // Type 1 from an account: the act line; from an apparatus card: the repair goods line.
  std::int32_t Id_act = 0;
  std::int32_t Id_srv = 0;

  // Out: the rows made by the last call, in the order they were made.
  std::vector<WriteOffRecord> Written;
};

// The request that the stock windows fill before they call clsTovar's write-off members.
// One record for the whole program: a request must not be refilled while a write-off
// that reads it runs.
extern WriteOffRequest WriteOffParams;
