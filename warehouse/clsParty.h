#pragma once
// A goods receipt document (WHInputT row) and the batch operations under the names the
// program calls them by: giving a written-off quantity back to its batch, the closing
// mark, recounting what a batch gave, re-pricing a batch with everything it gave,
// deleting write-off rows, batches and receipts under the rule that nothing already
// taken from a batch may disappear, and following a transferred batch back to its first
// batch. Each operation is a posting of the engine (StockLedger.h); a refusal is shown
// once it has ended (a window inside its own posting holds the box until that ends).
#include <cstdint>

#include "VbDate.h"

class clsParty {
 public:
  // Opens the receipt document; an id without a row leaves the object as it was.
  void setInit(std::int32_t docId);
  std::int32_t Init() const { return init_; }

  // The closing mark of the batch after a change of what was taken from it.
  void TestClose(std::int32_t batchId);
  // Gives qty of the write-off row back to its batch (negative: takes more from it onto
  // the row); the whole quantity deletes the row. With deleteEmptiedWork a cartridge
  // work whose last goods row went is deleted. False, with a message, when refused or
  // when the row does not exist.
  bool ReturnQTY(std::int32_t outputId, double qty, bool deleteEmptiedWork = false);
  // What is left in the batch; 0 when it does not exist.
  double RestParty(std::int32_t batchId);
  // What is left in the batch of the write-off row; 0 when the row does not exist.
  double RestPartyByGrn(std::int32_t outputId);
  // Deletes the write-off row and gives its quantity back. True when it was deleted.
  bool DeleteWriteOff(std::int32_t outputId);
  // Deletes a batch from which nothing was taken; otherwise says so and gives False.
  bool DeleteParty(std::int32_t batchId);
  // Deletes every batch of the loaded receipt and then the receipt; refused (with its
  // message) when something was taken from one of them.
  bool DeleteDoc();
  // Deletes the loaded receipt when no batch is left in it.
  bool DeleteDocSh();
  // Recounts what was taken from the batch from its write-off rows (logging a change)
  // and returns it; −1 after an error.
  double CorrectParty(std::int32_t batchId);
  // A new price for the batch and for everything it gave (the old price is the one the
  // batch holds); with showProgress the status line names the batch meanwhile.
  void RecalcPrice(std::int32_t batchId, double oldPrice, double newPrice, bool showProgress);
  // The number of batches ever received into the warehouse.
  std::int32_t WHCountParties(std::int32_t wh);

  // The loaded receipt's sum, date and warehouse (Null as 0, 0 when none is loaded). The
  // sum is its batches' (a transfer's receipt: its bill's), stored by their postings.
  double Sum() const;
  vb::Date DateDoc() const;
  void setDateDoc(vb::Date date);
  std::int32_t WH() const;
  void setWH(std::int32_t wh);
  // A new received quantity of the batch (refused below what was taken from it), and
  // a new price of the batch alone.
  void QTYParty(std::int32_t batchId, double qty);
  void PriceParty(std::int32_t batchId, double price);
  // The number of batches of the loaded receipt.
  std::int16_t DocIsEmpty();

  // The batch a write-off row was taken from; 0 when none.
  std::int32_t PartyFromOut(std::int32_t outputId);
  // The first batch of the transfer chain the batch belongs to (itself when no transfer
  // made it).
  std::int32_t PartyParent(std::int32_t batchId);

 private:
  std::int32_t init_ = 0;
};
