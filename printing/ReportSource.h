#pragma once
// What a builder reads of the window that asked for its report. The invoices and acts
// read the account window's header, its check boxes and its two grids while they run
// (and again at every rebuild: the window stays loaded, hidden, behind the preview).
//
// Each kind of calling window is an interface of its own here (AccountSource); the
// window implements it, and the program hands the container a finder for it at start:
//
//   printing::setSource<printing::AccountSource>([]() -> printing::AccountSource* { ... });
//
// A builder asks for its source every time it runs, and gets nullptr when that window is
// not loaded (the account's receiver block prints only while the account window is).
// Tests set a fake source the same way.
#include <QString>
#include <cstdint>
#include <functional>

#include "Variant.h"
#include "VbDate.h"

namespace printing {

template <class Source>
std::function<Source*()>& sourceFinder() {
  static std::function<Source*()> finder;
  return finder;
}

// The finder of a kind of source (an empty function removes it).
template <class Source>
void setSource(std::function<Source*()> finder) {
  sourceFinder<Source>() = std::move(finder);
}

// The source as it is now; nullptr when its window is not loaded or none was set.
template <class Source>
Source* source() {
  const auto& finder = sourceFinder<Source>();
  return finder ? finder() : nullptr;
}

// The account window ("Счет") as the printed invoices and acts read it, by the names of
// its controls.
class AccountSource {
 public:
  virtual ~AccountSource() = default;

  // The header: the account's id and number, its date, the totals with and without VAT,
  // the VAT rate in per cent, the client (name; Tag the client's id, "0" for none), the
  // issuing organisation (Tag its id), who made it out, the power of attorney and the
  // purpose of the purchase.
  virtual QString ID() const = 0;
  virtual QString Number() const = 0;
  virtual vb::Variant dpDate() const = 0;
  virtual QString Sum() const = 0;
  virtual QString txSumwPdv() const = 0;
  virtual QString PDV() const = 0;
  virtual QString txClient() const = 0;
  virtual QString txClientTag() const = 0;
  virtual QString txOrganTag() const = 0;
  virtual QString txWorker() const = 0;
  virtual QString txDover() const = 0;
  virtual QString cbmGoal() const = 0;

  // "Не печатать дату в документе", the paper of the Ukrainian invoice, "print the
  // buyer", "materials".
  virtual bool chDateDontPrintInAct() const = 0;
  virtual bool opA4() const = 0;
  virtual bool opA5() const = 0;
  virtual bool chPrintBuyer() const = 0;
  virtual bool chMater() const = 0;

  // fgrWork: the account's lines (on the documents page: the selected document's); row 0
  // the captions; columns 3 the work, 7 the goods, 8 the unit, 9 the quantity, 12 the
  // price, 13 the line's sum.
  virtual int fgrWorkRows() const = 0;
  virtual QString fgrWork(int row, int col) const = 0;
  // fgrAct: the account's documents; its current row the selected one; columns 0 the
  // document's id, 2 its type, 4 its date as shown, 5 its number, 7 who made it.
  virtual int fgrActRows() const = 0;
  virtual int fgrActRow() const = 0;
  virtual QString fgrAct(int row, int col) const = 0;
};

// The main window ("frmStartN") as the talons read it: its period, from the start of
// dtBegin's day to the end of dtEnd's.
class MainWindowSource {
 public:
  virtual ~MainWindowSource() = default;
  virtual vb::Date dtBegin() const = 0;
  virtual vb::Date dtEnd() const = 0;
  // The model filters: the chosen manufacturer, cartridge type and model (Code), 0 for
  // none.
  virtual std::int32_t cbmManuf() const = 0;
  virtual std::int32_t cbmType() const = 0;
  virtual std::int32_t cbmCart() const = 0;
};


// ---- The stock documents, the cartridge transfer note, the specification report and
// the price lists.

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

// The cartridge transfer window ("frmCartBill") as report 21 reads it: fgrWork columns 3
// barcode, 4 manufacturer, 5 type, 6 model, 7 owner, 8 the line's remark.
class CartBillSource {
 public:
  virtual ~CartBillSource() = default;
  virtual QString number() const = 0;  // CurrentCartBill
  virtual vb::Variant dtDate() const = 0;
  virtual QString txtWorkerFrom() const = 0;
  virtual QString cbmWorkerTo() const = 0;
  virtual QString txtRem() const = 0;
  virtual int fgrWorkRows() const = 0;
  virtual QString fgrWork(int row, int col) const = 0;
};

// The specification editor ("frmCartSpec") as report 4 reads it for one model: the model
// combo's text and the chosen cost method, "FIFO", "LIFO" or "AVG".
class SpecReportSource {
 public:
  virtual ~SpecReportSource() = default;
  virtual QString cbmCart() const = 0;
  virtual QString costMethod() const = 0;
};

// The main window's price grid (fgrWork(3)) as the price lists 27 and 32 read it, row 0
// the captions. Goods: 2 group, 3 name, 4 unit, 5 selling price, 6 last purchase price.
// Cartridges: 2 type, 3 manufacturer, 4 model, 4 + 2s the s-th specification type's
// price, Cols − 2 the exchange-fund price.
class PriceListSource {
 public:
  virtual ~PriceListSource() = default;
  virtual int rows() const = 0;
  virtual int cols() const = 0;
  virtual QString cell(int row, int col) const = 0;
  // The cartridge list prints by type: the window sorts its grid by column 2, ascending,
  // and keeps it so.
  virtual void sortByType() = 0;
};

}  // namespace printing
