#pragma once
// A stock-issue document (WHOutputT row, its lines the WHOutput rows of type 1), driven
// through the members of a transfer (clsInBill) so that the journals delete both alike.
#include <cstdint>

#include "warehouse/clsInBill.h"

class clsDebit : public clsInBill {
 public:
  // Opens the document; an id without a row leaves the object as it was.
  void setInit(std::int32_t docId) override;

  // kind -1: the row is a cartridge work, which is unbound from its account document
  // line and is again not issued; -2: an apparatus repair, unbound likewise; both give
  // False (no stock line changed). Any other kind: the row is a stock line and qty of
  // it goes back to its batch (all of it deletes the row).
  bool DeleteOnePosition(std::int32_t rowId, std::int32_t kind, double qty) override;
  // Gives every line back to its batch and deletes the document; all or nothing.
  bool DeleteDoc(bool withMessage) override;
  // Deletes the document when no line is left in it; False while it has lines.
  bool DeleteDocSh() override;
  std::int32_t CountPos() override;
};
