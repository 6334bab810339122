#pragma once
// A transfer of goods between warehouses (WHInBills row). Its lines are the WHOutput rows
// of type 4, each with the batch it made at the receiving warehouse (Id_InputNew).
#include <cstdint>

class clsInBill {
 public:
  // Opens the transfer; an id without a row leaves the object as it was.
  void setInit(std::int32_t billId);
  std::int32_t Init() const { return init_; }

  // Removes one line: deletes the batch it made at the receiving warehouse (refused when
  // something was taken from it) and gives the quantity back to the source batch.
  bool DeleteOnePosition(std::int32_t outputId, std::int32_t targetBatchId, double qty);
  // Removes every line as DeleteOnePosition does, then the transfer; refused (with the
  // message when asked for) when a batch it made was already drawn on.
  bool DeleteDoc(bool withMessage);
  // Removes the transfer's lines and its header without any check.
  bool DeleteDocSh();
  // The number of lines of the loaded transfer.
  std::int32_t CountPos();

 private:
  std::int32_t init_ = 0;
};
