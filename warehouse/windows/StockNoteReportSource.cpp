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

// What the three windows share; the combos, the number and the window are each kind's.
template <class Kind, class Window>
class WindowSource final : public Kind {
 public:
  using Texts = std::function<QString(Window&, int)>;
  WindowSource(std::int32_t& number, Texts workers, Texts warehouses)
      : number_(number), workers_(std::move(workers)), warehouses_(std::move(warehouses)) {}

  Kind* find() {
    window_ = dynamic_cast<Window*>(vb::Forms::find(QString::fromLatin1(Window::FormName)));
    return window_ ? this : nullptr;
  }

  QString number() const override { return QString::number(number_); }
  vb::Variant dtDate() const override { return window_->dtDate->Value(); }
  QString txtRem() const override { return window_->txtRem->Text(); }
  QString txtSum() const override { return window_->txtSum->Text(); }
  QString cbmWorkers(int index) const override { return workers_(*window_, index); }
  QString cbmWH(int index) const override { return warehouses_(*window_, index); }
  int fgrWorkRows() const override { return window_->fgrWork->Rows(); }
  QString fgrWork(int row, int col) const override { return window_->fgrWork->TextMatrix(row, col); }

 private:
  std::int32_t& number_;
  Texts workers_;
  Texts warehouses_;
  QPointer<Window> window_;
};

}  // namespace

printing::ReceiptNoteSource* findReceipt() {
  static WindowSource<printing::ReceiptNoteSource, frmWHInput> source(
      CurrentWHInput, [](frmWHInput& w, int) { return w.cbmWorkers->Text(); },
      [](frmWHInput& w, int) { return w.cbmWH->Text(); });
  return source.find();
}

printing::IssueNoteSource* findIssue() {
  static WindowSource<printing::IssueNoteSource, frmWHOutput> source(
      CurrentWHOutput, [](frmWHOutput& w, int) { return w.cbmWorkers->Text(); },
      [](frmWHOutput& w, int) { return w.cbmWH->Text(); });
  return source.find();
}

printing::TransferNoteSource* findTransfer() {
  static WindowSource<printing::TransferNoteSource, frmWHInBill> source(
      CurrentWHInBill, [](frmWHInBill& w, int i) { return w.cbmWorkers[i]->Text(); },
      [](frmWHInBill& w, int i) { return w.cbmWH[i]->Text(); });
  return source.find();
}

}  // namespace stocknotes
