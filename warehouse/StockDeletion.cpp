/*
 * Runs each deletion as a lambda inside InOneTransaction, whose true or false tells whether the
 * posting may stand. The document classes do the work: a line is deleted first, and setInit then
 * points the object at the document to see whether it is left empty.
 */
#include "warehouse/StockDeletion.h"

#include "foundation/Bounds.h"
#include "warehouse/clsInBill.h"
#include "warehouse/clsParty.h"

Outcome DeleteReceiptLine(std::int32_t batchId, std::int32_t receiptId) {
  return InOneTransaction([&] {
    clsParty party;
    if (!party.DeleteParty(batchId)) return false;
    // The class checks the database, not the rows of a journal.
    party.setInit(receiptId);
    if (party.Init() != 0 && party.DocIsEmpty() == 0) party.DeleteDocSh();
    return true;
  });
}

Outcome DeleteReceipt(std::int32_t receiptId) {
  return InOneTransaction([&] {
    clsParty party;
    party.setInit(receiptId);
    return party.Init() != 0 && party.DeleteDoc();
  });
}

Outcome DeleteTransferLine(std::int32_t lineId, std::int32_t newBatchId, double quantity, std::int32_t transferId) {
  bounds::requireQuantity(quantity, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  return InOneTransaction([&] {
    clsInBill bill;
    if (!bill.DeleteOnePosition(lineId, newBatchId, quantity)) return false;
    // Success has three forms, tried in this order: there is no such transfer, it still has lines,
    // or it was empty and has been deleted.
    bill.setInit(transferId);
    // Emptied, the transfer goes too; if it cannot, the line stays with it.
    return bill.Init() == 0 || bill.CountPos() != 0 || bill.DeleteDocSh();
  });
}

Outcome DeleteTransfer(std::int32_t transferId) {
  return InOneTransaction([&] {
    clsInBill bill;
    bill.setInit(transferId);
    return bill.DeleteDoc(true);
  });
}
