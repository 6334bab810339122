/*
 * Gives the printouts the main window's journals as plain texts, read from its grids and filter
 * controls. find() looks the window up and binds it to one shared source; the row methods then
 * copy single grid rows. They all go through cell(), which answers with an empty text when the
 * window, grid, row or column is not there, so the row methods need no checks of their own. Which
 * columns a row method copies is fixed by the tables of constants below, except in salesRow(),
 * which first asks opTypeM() for the view.
 */
#include "main_window/JournalReportSource.h"

#include "DTPicker.h"
#include "foundation/Globals.h"
#include "foundation/ui/myComboBox.h"
#include "main_window/frmStartN.h"

namespace {

// Null when there is no window or its grid array has no element of this index; callers test the
// result instead of the index.
const vb::FlexGrid* gridOf(const frmStartN* window, int index) {
  return window && window->fgrWork.exists(index) ? window->fgrWork[index] : nullptr;
}

// A picker shows its day; a cleared one shows nothing.
QString dayOf(const vb::Variant& v) { return v.isDateLike() ? v.toDate().dateOnly().toDisplayText() : QString(); }
// A missing picker is passed on as an empty value, so it takes the same path as a cleared one.
QString dayText(const vb::DTPicker* picker) { return dayOf(picker ? picker->Value() : vb::Variant()); }

QString comboText(const myComboBox* combo) { return combo ? combo->Text() : QString(); }

// The lowest index whose option is switched on, or -1 when none is. `last` is included in the
// search, and gaps in the control array are stepped over.
template <class Options>
int firstChosen(const Options& options, int last) {
  for (int i = 0; i <= last; ++i)
    if (options.exists(i) && options[i]->Value()) return i;
  return -1;
}

}  // namespace

// Null when the main window is not found. Otherwise the result is the one static source, pointed
// at the window just found: the caller does not own it, and a later call hands out the same object
// again.
printing::JournalSource* JournalReportSource::find() {
  auto* window = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)));
  if (!window) return nullptr;
  static JournalReportSource source;
  source.window_ = window;
  return &source;
}

// The grid's own row count, heading included, or 0 without a grid.
int JournalReportSource::fgrWorkRows(int index) const {
  const vb::FlexGrid* grid = gridOf(window_, index);
  return grid ? grid->Rows() : 0;
}

QString JournalReportSource::cell(int index, int row, int col) const {
  const vb::FlexGrid* grid = gridOf(window_, index);
  // Rows and columns count from 0, so a grid of 12 columns has 11 as its last. A column constant
  // beyond a narrower layout gives an empty text, not an error.
  if (!grid || row < 0 || row >= grid->Rows() || col < 0 || col >= grid->Cols()) return {};
  return grid->TextMatrix(row, col);
}

// The columns of the grids by the loaders' layouts (CartridgeJournal.cpp,
// SpecJournals.cpp, ServiceJournals.cpp, SalesJournals.cpp, Dashboards.cpp,
// TaskJournal.cpp).
namespace {

// Indexes into the window's fgrWork array, not a running count: 1 is not read here.
constexpr int kCartridgeGrid = 0, kServiceGrid = 2, kSalesGrid = 3, kTaskGrid = 4;

namespace cols {

// The cartridge journal's views of works and cards.
namespace cartridge {
// Places in the grid, counted from 0 with hidden columns included. They must move together with
// the loader's layout: cell() accepts any column that exists, so a stale number would print a
// neighbouring column without any error.
constexpr int kBarCode = 2, kReceived = 12, kModel = 8, kClient = 11, kWorkDate = 14, kSpecification = 16,
              kIssueDate = 17, kSumOrWorker = 18, kRemark = 19;
}
// The specifications view.
namespace spec {
// These views share grid 0 with the cartridge journal, so one number means different things:
// column 8 is the specification type here, the model in the cartridge and fund views, and the
// minimum in the minimum stock view.
constexpr int kModel = 7, kSpecType = 8, kVersion = 9, kStatus = 10, kEntered = 11, kSum = 12, kRemark = 13;
}
// The exchange fund's cards and its minimum stock.
namespace fund {
constexpr int kBarCode = 3, kManufacturer = 4, kModel = 8, kWorks = 10, kRemark = 11;
}
namespace minimum {
constexpr int kManufacturer = 2, kType = 4, kModel = 6, kMinimum = 8, kToProduce = 9;
}
// The service journal: every view keeps these places.
namespace service {
constexpr int kIdentifier = 2, kType = 4, kModel = 5, kClient = 6, kReceived = 7, kIssueDate = 8, kState = 9,
              kDescription = 10;
}
// The sales views: accounts and debts, payments, documents (and the views without a
// journal of their own).
namespace accounts {
constexpr int kNumber = 2, kDate = 3, kClient = 5, kSum = 6, kPaid = 8, kRemark = 9;
// The debts view has the debt in column 9, where the accounts view has its remark; its own remark
// stands one column further on. Number, date and client keep the accounts' places.
constexpr int kDebt = 9, kDebtRemark = 10;
}
namespace payments {
constexpr int kNumber = 3, kDate = 4, kClient = 6, kPaymentDate = 7, kSum = 8, kRemark = 10;
}
namespace documents {
constexpr int kClient = 6, kNumber = 8, kDate = 9, kSum = 10, kRemark = 12;
}
namespace profit {
constexpr int kDocument = 3, kDate = 4, kDesignation = 5, kName = 6, kQuantity = 8, kPriceIn = 9, kSumIn = 10,
              kPriceOut = 11, kSumOut = 12, kProfit = 13, kProfitability = 14;
}
namespace task {
constexpr int kNumber = 2, kPriority = 6, kClient = 8, kContent = 9, kExecutor = 12, kDone = 14;
}

}  // namespace cols

// The sales views opTypeM chooses.
constexpr int kAccountsView = 0, kPaymentsView = 2, kDebtsView = 6;

}  // namespace

// The caller picks the row method that fits the view in the grid; nothing here checks that grid 0
// holds works or cards and not, say, specifications.
printing::CartridgeWorkRow JournalReportSource::cartridgeRow(int row) const {
  using namespace cols::cartridge;
  auto at = [&](int col) { return cell(kCartridgeGrid, row, col); };
  return {.barCode = at(kBarCode),
          .received = at(kReceived),
          .model = at(kModel),
          .client = at(kClient),
          .workDate = at(kWorkDate),
          .specification = at(kSpecification),
          .issueDate = at(kIssueDate),
          .sumOrWorker = at(kSumOrWorker),
          .remark = at(kRemark)};
}

printing::SpecificationRow JournalReportSource::specificationRow(int row) const {
  using namespace cols::spec;
  auto at = [&](int col) { return cell(kCartridgeGrid, row, col); };
  return {.model = at(kModel),
          .specType = at(kSpecType),
          .version = at(kVersion),
          .status = at(kStatus),
          .entered = at(kEntered),
          .sum = at(kSum),
          .remark = at(kRemark)};
}

printing::ExchangeFundRow JournalReportSource::exchangeFundRow(int row) const {
  using namespace cols::fund;
  auto at = [&](int col) { return cell(kCartridgeGrid, row, col); };
  return {.barCode = at(kBarCode), .manufacturer = at(kManufacturer), .model = at(kModel), .works = at(kWorks),
          .remark = at(kRemark)};
}

printing::FundMinimumRow JournalReportSource::fundMinimumRow(int row) const {
  using namespace cols::minimum;
  auto at = [&](int col) { return cell(kCartridgeGrid, row, col); };
  return {.manufacturer = at(kManufacturer), .type = at(kType), .model = at(kModel), .minimum = at(kMinimum),
          .toProduce = at(kToProduce)};
}

printing::ServiceRow JournalReportSource::serviceRow(int row) const {
  using namespace cols::service;
  auto at = [&](int col) { return cell(kServiceGrid, row, col); };
  return {.identifier = at(kIdentifier),
          .received = at(kReceived),
          .type = at(kType),
          .model = at(kModel),
          .client = at(kClient),
          .issueDate = at(kIssueDate),
          .state = at(kState),
          .description = at(kDescription)};
}

// The sales views differ in their columns but share one row type, so the view decides both the
// places read and the fields filled. Fields a view does not have keep their defaults.
printing::SalesRow JournalReportSource::salesRow(int row) const {
  auto at = [&](int col) { return cell(kSalesGrid, row, col); };
  printing::SalesRow r;
  // The view is asked of the option buttons anew for each row.
  switch (opTypeM()) {
    case kAccountsView:
    case kDebtsView: {
      using namespace cols::accounts;
      const bool debts = opTypeM() == kDebtsView;
      r.number = at(kNumber);
      r.date = at(kDate);
      r.client = at(kClient);
      r.sum = at(debts ? kDebt : kSum);
      r.remark = at(debts ? kDebtRemark : kRemark);
      // Column 8 is read as the paid sum for accounts only; a debts row leaves the field unset.
      if (!debts) r.paid = at(kPaid);
      break;
    }
    case kPaymentsView: {
      using namespace cols::payments;
      r.number = at(kNumber);
      r.date = at(kDate);
      r.client = at(kClient);
      r.paymentDate = at(kPaymentDate);
      r.sum = at(kSum);
      r.remark = at(kRemark);
      break;
    }
    // Takes the remaining views, and also -1, when no option is chosen or there is no window.
    default: {
      using namespace cols::documents;
      r.number = at(kNumber);
      r.date = at(kDate);
      r.client = at(kClient);
      r.sum = at(kSum);
      r.remark = at(kRemark);
      break;
    }
  }
  return r;
}

// Reads the same grid as salesRow() but by the profit layout, where column 6 is a name and not a
// client; the choice between the two methods is the caller's.
printing::ProfitRow JournalReportSource::profitRow(int row) const {
  using namespace cols::profit;
  auto at = [&](int col) { return cell(kSalesGrid, row, col); };
  return {.document = at(kDocument),
          .date = at(kDate),
          .designation = at(kDesignation),
          .name = at(kName),
          .quantity = at(kQuantity),
          .priceIn = at(kPriceIn),
          .sumIn = at(kSumIn),
          .priceOut = at(kPriceOut),
          .sumOut = at(kSumOut),
          .profit = at(kProfit),
          .profitability = at(kProfitability)};
}

printing::TaskRow JournalReportSource::taskRow(int row) const {
  using namespace cols::task;
  auto at = [&](int col) { return cell(kTaskGrid, row, col); };
  return {.number = at(kNumber),
          .priority = at(kPriority),
          .client = at(kClient),
          .content = at(kContent),
          .executor = at(kExecutor),
          .done = at(kDone)};
}

// The period the rows were loaded for: a date typed into the boxes since, not loaded
// yet, is no period of the rows the printout copies.
QString JournalReportSource::dtBegin() const {
  if (!window_) return QString();
  // The loaded period is kept for each module, so the active one is asked for. Before its first
  // load there is none, and the picker's present day is used.
  const auto loaded = window_->loadedPeriod(ActiveModule);
  return loaded ? dayOf(loaded->first) : dayText(window_->dtBegin);
}
QString JournalReportSource::dtEnd() const {
  if (!window_) return QString();
  const auto loaded = window_->loadedPeriod(ActiveModule);
  return loaded ? dayOf(loaded->second) : dayText(window_->dtEnd);
}

// Element 0 is the client group; the goods group, element 1 of the same array, is not read here.
QString JournalReportSource::cbmGroupe() const {
  return window_ && window_->cbmGroupe.exists(0) ? comboText(window_->cbmGroupe[0]) : QString();
}

QString JournalReportSource::cbmGoods() const {
  return window_ && window_->cbmGoods.exists(0) ? comboText(window_->cbmGoods[0]) : QString();
}

QString JournalReportSource::cbmManuf() const { return window_ ? comboText(window_->cbmManuf) : QString(); }
QString JournalReportSource::cbmType() const { return window_ ? comboText(window_->cbmType) : QString(); }

// The specification type's combo, element 2 of its array; empty when that element does not exist.
QString JournalReportSource::cbTypeS2() const {
  return window_ && window_->cbTypeS.exists(2) ? window_->cbTypeS[2]->Text() : QString();
}

int JournalReportSource::opTypeSr() const { return window_ ? firstChosen(window_->opTypeSr, 7) : -1; }
// Options 0 to 8 are searched. The -1 given without a window sends salesRow() to its documents
// layout, where cell() then yields empty texts.
int JournalReportSource::opTypeM() const { return window_ ? firstChosen(window_->opTypeM, 8) : -1; }
