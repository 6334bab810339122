#pragma once
// The log rows of a write-off in the document grid that asked for it: one row for each
// write-off row the engine made (WriteOffRequest::Written), written once the posting has
// ended, in the columns each document shows.
//
//   Type 4 (transfer):  0 row id, 1 target batch, 2 row number, 3 group id, 4 Text1,
//                       5 item id, 6 item name, 7 Text2, 8 quantity, 9 price, 10 sum
//   Type 2 (card):      0 row id, 1 row number, 2…6 as the row above (later rows),
//                       7 quantity, 8 price, 10 sum, 11 batch
//   Type 1 (issue):     0 row id, 1 row number, 2 group id, 3 Text1, 4 item id,
//                       5 item name, 6 Text2, 7 quantity, 8 price, 9 sum
//
// The request's first row (BatchCount 1) of a card goes into the row the card prepared,
// the grid's last; every other row goes into LogRow, or into a new row when LogRow
// already holds one. The log rows show the item asked for, also when an analog gave it.
#include "warehouse/WriteOffRequest.h"

namespace vb {
class FlexGrid;
}

// Writes the log rows into the grid and moves request.LogRow on; a last row that holds
// no row id is taken away.
void WriteOffLog(vb::FlexGrid* grid, WriteOffRequest& request);
