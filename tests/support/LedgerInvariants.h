#pragma once
// The stock ledger's rules, checked over a whole database file: what a test runs after
// every posting, and once on a generated database.
//
// - a batch's QTYout is the sum of its write-off rows, and 0 <= QTYout <= QTY;
// - a batch is closed exactly when QTYout = QTY, and has a closing day exactly then;
// - every write-off row has its batch, and a type of 1, 2, 4 or 8;
// - every write-off row has its owner: its issue (type 1), cartridge work (2), bill (4)
//   or batch (8), and the act line and the repair goods line it names, if any;
// - every transfer row (type 4) made a batch at the target of its item, price and
//   quantity, in its bill's receipt, and no other row made that batch;
// - every batch has its receipt, and a batch in a transfer's receipt (type 4) was made
//   by a transfer row;
// - the stock of an item changes only by receipts and rows of types 1, 2 and 8: what
//   transfers made equals what they took, item by item.
// Quantities are compared in whole hundred-thousandths, as the ledger keeps them.
#include <QStringList>
#include <cstdint>
#include <vector>

#include "Database.h"

namespace testutils {

// Every breach of those rules, one text each ("batch 5: QTYout 3 but its rows 2"); empty
// when the ledger is whole.
QStringList ledgerBreaches(dao::Database& db);

// After a FIFO write-off that drew on these batches: every open batch of the same item
// and warehouse that comes before the last one drawn on (by receipt date, receipt and
// batch) and still holds a rest.
QStringList fifoBreaches(dao::Database& db, const std::vector<std::int32_t>& drawnBatches);

}  // namespace testutils
