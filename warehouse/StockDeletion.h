#pragma once
// Deleting from the stock documents: a batch of a receipt or a line of a transfer, or the
// whole receipt or transfer. Each deletion is one operation: a line and the document it
// leaves empty, or a document and all its lines, go together or not at all, with their
// journal entries. A line whose goods were drawn on is refused, and so is the whole
// document then; the refusal comes back in the outcome.
#include <cstdint>

#include "foundation/Operation.h"

// The batch of the receipt; the receipt goes with its last batch (whatever a journal
// happens to show of it).
Outcome DeleteReceiptLine(std::int32_t batchId, std::int32_t receiptId);
// Every batch of the receipt, then the receipt.
Outcome DeleteReceipt(std::int32_t receiptId);
// The transfer line: its quantity goes back to the batch it came from, and the batch it
// made goes; the transfer goes with its last line.
Outcome DeleteTransferLine(std::int32_t lineId, std::int32_t newBatchId, double quantity, std::int32_t transferId);
// Every line of the transfer as above, then the transfer.
Outcome DeleteTransfer(std::int32_t transferId);
