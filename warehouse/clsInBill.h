#pragma once
// A transfer of goods between warehouses (WHInBills row). Its lines are the WHOutput rows
// of type 4, each with the batch it made at the receiving warehouse (Id_InputNew).
//
// It is also the interface through which the journals and windows delete stock documents
// and their lines: the stock issue document (accounts/clsDebit.h) answers the same
// members, so callers hold a clsInBill.
#include <cstdint>

class clsInBill {
 public:
  virtual ~clsInBill() = default;

  // Removes one line: deletes the batch it made at the receiving warehouse (refused,
  // with the message, when something was taken from it) and gives the line's whole
  // quantity back to its source batch. The target batch and the quantity are the row's
  // own; the arguments are what the caller's grid shows.
  virtual bool DeleteOnePosition(std::int32_t outputId, std::int32_t targetBatchId, double qty);
  // Removes every line as DeleteOnePosition does, the receipt it made at the receiving
  // warehouse, then the transfer; all or nothing. Refused (with the message when asked
  // for) when a batch it made was drawn on.
  virtual bool DeleteDoc(bool withMessage);
  // Removes the transfer when it has no line left (its emptied receipt at the receiving
  // warehouse goes with it); False while it has lines.
  virtual bool DeleteDocSh();
  // Opens the transfer; an id without a row leaves the object as it was.
  virtual void setInit(std::int32_t billId);
  virtual std::int32_t Init() const { return init_; }
  // The number of lines of the loaded transfer.
  virtual std::int32_t CountPos();

 protected:
  std::int32_t init_ = 0;
};
