#pragma once
// A stock-issue document (WHOutputT row, its lines the WHOutput rows of type 1), driven
// through the same members as a transfer so that the journals delete both alike.
#include <cstdint>

class clsDebit {
 public:
  // Opens the document; an id without a row leaves the object as it was.
  void clsInBill_setInit(std::int32_t docId);
  std::int32_t clsInBill_Init() const { return init_; }

  // kind -1: the row is a cartridge work, which is unbound from its account document
  // line and is again not issued; -2: an apparatus repair, unbound likewise; both give
  // False (no stock line changed). Any other kind: the row is a stock line and qty of
  // it goes back to its batch.
  bool clsInBill_DeleteOnePosition(std::int32_t rowId, std::int32_t kind, double qty);
  // Gives every line back to its batch and deletes the document.
  bool clsInBill_DeleteDoc(bool withMessage);
  // Deletes the document and its lines without giving anything back.
  bool clsInBill_DeleteDocSh();
  std::int32_t clsInBill_CountPos();

 private:
  std::int32_t init_ = 0;
};
