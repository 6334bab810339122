#pragma once
// The stock document windows as their printed notes read them.
#include <QString>

#include "Variant.h"

namespace printing {

// A line of a stock document as its grid shows it: the goods' group, name and unit, the
// quantity, the price and the sum.
struct StockNoteLine {
  QString group, goods, unit, quantity, price, sum;
};

// A stock document window as its printed note reads it: the receipt (report 2), the
// issue (3) and the transfer between warehouses (14) each implement it under a kind of
// their own below, so that each note finds its own window. Its lines are the grid's rows
// 1 to rows() - 1 below the captions; each window knows its own columns.
class StockNoteSource {
 public:
  virtual ~StockNoteSource() = default;
  // The document's number (its hand-over global), the date picker's value, the remark and
  // the total as the boxes show them.
  virtual QString number() const = 0;
  virtual vb::Variant dtDate() const = 0;
  virtual QString txtRem() const = 0;
  virtual QString txtSum() const = 0;
  // The worker and warehouse combos' texts: element 0 the only one of the receipt and
  // the issue; the transfer's 0 "Выдал"/"Откуда", 1 "Получил"/"Куда".
  virtual QString cbmWorkers(int index) const = 0;
  virtual QString cbmWH(int index) const = 0;
  virtual int rows() const = 0;
  virtual StockNoteLine line(int row) const = 0;
};
class ReceiptNoteSource : public StockNoteSource {};
class IssueNoteSource : public StockNoteSource {};
class TransferNoteSource : public StockNoteSource {};

}  // namespace printing
