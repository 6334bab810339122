#pragma once
// The payments page of the account window (tab 2 "Проплаты"): the payments received
// against the account, their total (SumP) and the debt.
#include "accounts/windows/AccountPage.h"
#include "foundation/ui/RowsAsRead.h"

class AccountPaymentsPage : public AccountPage {
 public:
  explicit AccountPaymentsPage(frmAccount& card) : AccountPage(card, frmAccount::kPayments) {}

  void load() override;
  void save() override;
  void columnWidths() override;
  CellEditor editor(int row, int col) const override;
  ListSource list(const QString& name) const override;
  std::optional<CellRefusal> checkText(int row, int col, QString& text) override;
  void listChosen(int row, int col, std::int32_t code, const QString& text) override;
  void textWritten(int row, int col) override;
  void dateClicked(vb::Date day) override;
  std::vector<int> newRowCells() const override { return {frmAccount::pType, frmAccount::pSum}; }
  void insertRow(int row) override;
  void sumUp() override { SetSumPay(); }
  void deleteRow(int row) override;

  // The paid total and the debt from the rows; the account's stored total after them.
  void SetSumPay();
  // Selects the payment.
  void SetPayRow(std::int32_t id);
  void showRow(std::int32_t id) override { SetPayRow(id); }

 private:
  bool cashOnly() const;
  void fillNewPayment(int row) const;
  accounts::accountcard::Payment paymentOf(int row) const;
  // The payments as the page read them or last wrote them: what its saving compares.
  RowsAsRead read_{QStringLiteral("AccountPay"), accounts::accountcard::paymentFieldsAsRead()};
};
