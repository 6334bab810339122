#pragma once
// An account (AccountT row) with its documents (AccountActT) and payments (AccountPay).
#include <cstdint>

class clsAccount {
 public:
  // Opens the account; an id without a row leaves the object as it was.
  void setInit(std::int32_t accountId);
  std::int32_t Init() const { return init_; }
  // Whether the loaded account has a document or a payment: such an account is not
  // deleted from the journal. An error shows its box and gives False.
  bool TransactionsPresent();

 private:
  std::int32_t init_ = 0;
};

// The same test for any account, raising the data layer's error instead of a box (for
// a deletion, which must not go on when the test could not be made).
bool AccountHasDocumentsOrPayments(std::int32_t accountId);
