#pragma once
// The stock document windows as their printed notes read them.
#include <QString>

#include "Variant.h"

namespace printing {

// A stock document window as its printed note reads it: the receipt (report 2), the
// issue (3) and the transfer between warehouses (14) each implement it under a kind of
// their own below, so that each note finds its own window. Grid columns by the window's
// layout (row 0 the captions): receipt 3 group, 5 goods, 6 unit, 7 quantity, 9 price,
// 10 sum; issue 3, 5, 6, 7, 8, 9; transfer 4, 6, 7, 8, 9, 10.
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
  virtual int fgrWorkRows() const = 0;
  virtual QString fgrWork(int row, int col) const = 0;
};
class ReceiptNoteSource : public StockNoteSource {};
class IssueNoteSource : public StockNoteSource {};
class TransferNoteSource : public StockNoteSource {};

}  // namespace printing
