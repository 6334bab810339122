#pragma once
// A goods receipt document (WHInputT row) and the batch arithmetic the deletions need:
// giving a written-off quantity back to its batch, recounting what a batch gave, the
// closing mark, deleting batches and receipts under the rule that nothing already taken
// from a batch may disappear, and following a transferred batch back to its first batch.
#include <cstdint>

class clsParty {
 public:
  // Opens the receipt document; an id without a row leaves the object as it was.
  void setInit(std::int32_t docId);
  std::int32_t Init() const { return init_; }

  // Gives qty of the write-off row back to its batch; the whole quantity deletes the row
  // and recounts the account document line and the repair goods line it served. An
  // emptied cartridge work is kept. False when the row does not exist.
  bool ReturnQTY(std::int32_t outputId, double qty);
  // The batch's closing mark after a change of what was taken from it.
  void TestClose(std::int32_t batchId);
  // Recounts what was taken from the batch from its write-off rows (logging a change)
  // and returns it.
  double CorrectParty(std::int32_t batchId);

  // Deletes a batch from which nothing was taken; otherwise says so and gives False.
  bool DeleteParty(std::int32_t batchId);
  // Deletes every batch of the loaded receipt and then the receipt; refused (with its
  // message) when something was taken from one of them.
  bool DeleteDoc();
  // Deletes the loaded receipt when no batch is left in it.
  bool DeleteDocSh();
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
