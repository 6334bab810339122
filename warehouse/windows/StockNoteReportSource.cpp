/*
 * Lets the printed notes read a receipt, issue or transfer window that is currently loaded,
 * straight from its boxes and grid. One template adapts each window class to its note interface,
 * and the differences between kinds are passed in as column numbers and small text readers. Each
 * find function keeps one static source, looks its window up again on every call and returns the
 * source only if the window is there. The getters use the window found last, so a find must
 * succeed before they are called.
 */
#include "warehouse/windows/StockNoteReportSource.h"

#include <QPointer>
#include <functional>

#include "FlexGrid.h"
#include "foundation/Globals.h"
#include "warehouse/windows/frmWHInBill.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"

namespace stocknotes {

namespace {

// Where a window's grid shows a line's cells.
struct LineColumns {
  // The initialisers below name these members, and C++ requires them in this order.
  int group, goods, unit, quantity, price, sum;
};

// What the three windows share; the combos, the number, the grid's columns and the
// window are each kind's.
template <class Kind, class Window>
class WindowSource final : public Kind {
 public:
  using Texts = std::function<QString(Window&, int)>;
  // The number is held by reference, so number() gives the current value of the global and not its
  // value when the source was made.
  WindowSource(std::int32_t& number, LineColumns columns, Texts workers, Texts warehouses)
      : number_(number), columns_(columns), workers_(std::move(workers)), warehouses_(std::move(warehouses)) {}

  Kind* find() {
    window_ = dynamic_cast<Window*>(vb::Forms::find(QString::fromLatin1(Window::FormName)));
    return window_ ? this : nullptr;
  }

  QString number() const override { return QString::number(number_); }
  vb::Variant dtDate() const override { return window_->dtDate->Value(); }
  QString txtRem() const override { return window_->txtRem->Text(); }
  QString txtSum() const override { return window_->txtSum->Text(); }
  // The index matters only to kinds with several combos; the receipt and issue readers ignore it.
  QString cbmWorkers(int index) const override { return workers_(*window_, index); }
  QString cbmWH(int index) const override { return warehouses_(*window_, index); }
  // Includes the grid's header row, so the lines start at row 1.
  int rows() const override { return window_->fgrWork->Rows(); }
  printing::StockNoteLine line(int row) const override {
    const vb::FlexGrid& g = *window_->fgrWork;
    return {g.TextMatrix(row, columns_.group), g.TextMatrix(row, columns_.goods),  g.TextMatrix(row, columns_.unit),
            g.TextMatrix(row, columns_.quantity), g.TextMatrix(row, columns_.price), g.TextMatrix(row, columns_.sum)};
  }

 private:
  std::int32_t& number_;
  LineColumns columns_;
  Texts workers_;
  Texts warehouses_;
  // Becomes null by itself when the window is destroyed, so no dangling pointer is kept between
  // finds.
  QPointer<Window> window_;
};

}  // namespace

printing::ReceiptNoteSource* findReceipt() {
  // Static, so the returned pointer stays valid after the call; the caller does not own it.
  static WindowSource<printing::ReceiptNoteSource, frmWHInput> source(
      CurrentWHInput, {.group = 3, .goods = 5, .unit = 6, .quantity = 7, .price = 9, .sum = 10},
      [](frmWHInput& w, int) { return w.cbmWorkers->Text(); },
      [](frmWHInput& w, int) { return w.cbmWH->Text(); });
  return source.find();
}

printing::IssueNoteSource* findIssue() {
  static WindowSource<printing::IssueNoteSource, frmWHOutput> source(
      CurrentWHOutput, {.group = 3, .goods = 5, .unit = 6, .quantity = 7, .price = 8, .sum = 9},
      [](frmWHOutput& w, int) { return w.cbmWorkers->Text(); },
      [](frmWHOutput& w, int) { return w.cbmWH->Text(); });
  return source.find();
}

printing::TransferNoteSource* findTransfer() {
  // A transfer has arrays of worker and warehouse combos, so its readers pass the index on. Its
  // group, goods, unit and quantity stand one column further right than in the other two grids.
  static WindowSource<printing::TransferNoteSource, frmWHInBill> source(
      CurrentWHInBill, {.group = 4, .goods = 6, .unit = 7, .quantity = 8, .price = 9, .sum = 10},
      [](frmWHInBill& w, int i) { return w.cbmWorkers[i]->Text(); },
      [](frmWHInBill& w, int i) { return w.cbmWH[i]->Text(); });
  return source.find();
}

}  // namespace stocknotes
