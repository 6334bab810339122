#include "main_window/SalesSection.h"

#include "Dialogs.h"
#include "Keys.h"
#include "Runtime.h"
#include "VbError.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/KeyboardLayout.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"
#include "foundation/ReportRequest.h"
#include "main_window/RowMenuItems.h"
#include "FlexGrid.h"
#include "accounts/DocumentDeletion.h"
#include "foundation/HeldMessages.h"
#include "foundation/WorkValues.h"
#include "main_window/JournalRow.h"
#include "staff/TaskDeletion.h"
#include "warehouse/StockDeletion.h"
#include <QApplication>
#include <utility>
#include "Clock.h"
#include "clients/clsClient.h"
#include "foundation/ui/ClearCombo.h"
#include "foundation/ErrorBox.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "main_window/FilterStrip.h"
#include <QCoreApplication>
#include <map>
#include <optional>
#include "Recordset.h"
#include "Twips.h"
#include "accounts/WorkCounters.h"
#include "foundation/ui/GridRedraw.h"
#include "main_window/Dashboards.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/GridFill.h"
#include "main_window/SalesJournals.h"
#include <iterator>
#include "cartridges/clsModel.h"
#include "foundation/ui/GridColors.h"
#include "foundation/WorkText.h"

namespace {

using journal_row::cell;
using journal_row::openRowWindow;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::value;

using journal_row::confirmed;
using journal_row::removeCurrentRow;


}  // namespace

namespace {

constexpr std::uint32_t kLossText = 255;

dao::Recordset openRows(const QString& sql) { return MainDb.OpenRecordset(sql, dao::dbOpenSnapshot); }
// A journal whose rows need no pass after they are written.
void keepRows(vb::FlexGrid*) {}

// A cell's text read as a number, as a pass over the grid reads it: an empty cell is 0.
double shownNumber(QStringView text) {
  double d = 0;
  if (text.isEmpty() || vb::parseNumber(text, d)) return d;
  return vb::Variant(text.toString()).toDouble();  // a date's serial, or the type error
}

// Money to the kopeck: a difference of costs carries the binary fraction's tail (-36.78
// would read -36.780000000000001 and show only its last digits). A text that is no
// number stays as it is.
QString moneyText(QStringView text) {
  double d = 0;
  if (!vb::parseNumber(text, d)) return text.toString();
  return RoundVal(vb::Variant(d), 2).toString();
}

void roundMoneyCell(vb::FlexGrid* grid, int row, int col) {
  double d = 0;
  if (vb::parseNumber(grid->cellText(row, col), d)) grid->setCellText(row, col, RoundVal(vb::Variant(d), 2).toString());
}

// The profit view's figures of the row just written from the record: a billed work or
// repair gets its cost, profit and profitability; the money columns (9 to 13) are
// rounded to the kopeck. True when the row is a loss.
bool writeProfitFigures(vb::FlexGrid* grid, int row, dao::Recordset& record, bool belarus) {
  const std::int32_t type = record(1).Value().toLong();
  if (type != -1 && type != -2) {
    grid->setCellText(row, 14, RoundVal(vb::Variant(grid->TextMatrix(row, 14)), 2).toString());
    for (int money = 9; money <= 13; ++money) roundMoneyCell(grid, row, money);
  } else {
    const double cost = ProfitRowCost(type, record(8).Value(), record(9).Value(), belarus);
    const ProfitFigures p = ProfitOfBilledWork(shownNumber(grid->cellText(row, 12)), cost);
    const QString costText = moneyText(vb::Variant(cost).toString());
    grid->setCellText(row, 9, costText);
    grid->setCellText(row, 10, costText);
    for (int money = 11; money <= 12; ++money) roundMoneyCell(grid, row, money);
    grid->setCellText(row, 13, moneyText(vb::Variant(p.profit).toString()));
    grid->setCellText(row, 14, vb::Variant(p.profitability).toString());
  }
  return shownNumber(grid->cellText(row, 13)) < 0;
}


}  // namespace

namespace {
// One query filled into the sales grid and `pass` over its data rows; an error box titled
// with a blank and the loader's name.
template <class Pass>
void loadSalesJournal(frmStartN& w, const char* loader, const JournalQuery& q, const std::vector<GridColSpec>& columns,
                      Pass&& pass, const RowObserver& onRow = {}) {
  vb::FlexGrid* grid = w.fgrWork[3];
  withGridRedraw(
      grid,
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
        fillJournal(grid, rs, columns, {}, 0, onRow);
        if (grid->Rows() > 1) pass(grid);
      },
      [&] { return QStringLiteral(" ") + QLatin1String(loader); });
}
}  // namespace

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::number;

}  // namespace

void SalesSection::barCodeSales(const QString& text) {
  QStringList parts;
  if (!text.contains(u'|')) {
    // A bare number: an account's or a document's, as the option beside the field says.
    clsAccount account;
    if (w.opAcc->Value()) {
      const std::int32_t id = account.AccountIdFromNumber(text);
      if (id == 0) {
        vb::MsgBox(QStringLiteral("Счет с номером ") + text + QStringLiteral(" не найден!"), vb::vbInformation, vb::appTitle());
        return;
      }
      parts = {QStringLiteral("5"), QString::number(id), QString()};
    } else {
      const std::int32_t id = account.ActIdFromNumber(text);
      if (id == 0) {
        vb::MsgBox(QStringLiteral("Документ с номером ") + text + QStringLiteral(" не найден!"), vb::vbInformation,
                   vb::appTitle());
        return;
      }
      parts = {QStringLiteral("6"), QString::number(id), QString()};
    }
  } else {
    parts = text.split(u'|');
  }
  // Document type, id and the printed date, which is not needed.
  if (parts.size() < 3) return;
  const vb::Variant type(parts[0]);
  const vb::Variant id(parts[1]);
  const bool idIsNumber = id.isNumeric();
  const std::int32_t docType = type.isNumeric() ? type.toLong() : 0;
  vb::FlexGrid* grid = w.fgrWork[3];
  struct Held {
    bool& flag;
    explicit Held(bool& f) : flag(f) { flag = true; }
    ~Held() { flag = false; }
  } held(w.viewsHeld);
  if (docType == 5) {
    w.opTypeM[0]->setValue(true);
    if (idIsNumber && id.toLong() != 0) {
      CurrentAccount = id.toLong();
      LoadToFormAccount(CurrentAccount);
      ShowForm(QStringLiteral("frmAccount"), vb::vbModeless);
    }
  } else if (docType == 6 || docType == 7 || docType == 17) {
    if (w.opTypeM[6]->Value()) {
      if (idIsNumber) {
        OpenTab = 1;
        OpenRowId = id.toLong();
        CurrentAccount = clsAccount().AccountIdFromActId(OpenRowId);
        const std::int32_t row = FlexFindRowById(CurrentAccount, grid, 0);
        if (row > 0)
          SelectRow(grid, row, static_cast<std::int16_t>(grid->Cols() - 1), false, true);
        ShowForm(QStringLiteral("frmAccount"), vb::vbModeless);
        OpenedFromJournal = true;
      }
    } else {
      w.opTypeM[1]->setValue(true);
      if (idIsNumber && id.toLong() != 0) {
        LoadToFormAct(id.toLong(), false);
        if (grid->Rows() > 1) {
          grid->setRow(1);
          w.grids.fgrWork_DblClick(3);
        }
      }
    }
  }
  w.txtBarCode->setSelStart(0);
  w.txtBarCode->setSelLength(text.size());
}

void SalesSection::mnuDeleteAcc_Click() {
  vb::FlexGrid* g = w.fgrWork[3];
  try {
    if (g->Row() < 1 || g->Row() >= g->Rows() || !numeric(g, 0)) return;
    const int view = chosen(w.opTypeM);
    if (view != 0 && view != 7) return;
    if (!confirmed(QStringLiteral("Подтверждаете удаление записи ?"))) return;
    const std::int32_t id = value(g, 0).toLong();
    const vb::Date date = vb::Variant(cell(g, view == 0 ? 3 : 5)).toDate();
    // An act's kind (14 exchange, 15 issue) stands in its row.
    const Outcome outcome = view == 0 ? DeleteAccount(id, date)
                                      : DeleteAct(id, cell(g, 2) == QLatin1String("15") ? 15 : 14, date);
    ShowMessages(outcome.messages);
    if (outcome.done) removeCurrentRow(g);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuDeleteAcc_Click"));
  }
}

void SalesSection::opTypeM_Click(int index) {
  w.emptyJournalGrid(3);
  StatClearStatus();
  if (w.FiltersClearing != -1) {
    // The cartridge price list takes the place of the cartridge journal; the other sales
    // journals stand under the view options.
    vb::FlexGrid* g = w.fgrWork[3];
    const int bottom = w.vmMain->Height() - w.lbInfor[0]->Height();
    g->setTop(index == 3 ? w.fgrWork[0]->Top() : w.fgrWork[1]->Top());
    g->setHeight(std::max(0, bottom - g->Top()));
  }
  w.RefreshGRN();
  w.loadChosenView();
}

void SalesSection::LoadToFormProfit() {
  vb::FlexGrid* grid = w.fgrWork[3];
  withGridRedraw(
      grid, [&] {
        const JournalFilters f = w.journalFilters();
        dao::Recordset rs = openRows(ProfitRowsSql(f));
        // Each row's figures are worked out as the row is written, while its record is
        // current: the costs of the billed works and repairs come with their rows, read
        // as stored.
        std::vector<int> losses;
        fillJournal(grid, rs, ProfitColumns(grid->Width()), {}, 1, [&](int row, dao::Recordset& record) {
          if (writeProfitFigures(grid, row, record, f.belarus)) losses.push_back(row);
        });
        withoutRedraw(grid, [&] {
          for (const int r : losses) SetRowForeColor(grid, r, kLossText);
        });
      },
      [] { return QStringLiteral(" LoadToFormProfit"); });
}

void SalesSection::LoadToFormAccount(std::int32_t accountId) {
  const std::int32_t width = w.fgrWork[3]->Width();
  loadSalesJournal(w, "LoadToFormAccount", {AccountJournalSql(w.journalFilters(), accountId), {}},
                   AccountJournalColumns(width), [this](vb::FlexGrid*) { w.SetLights(); });
}

void SalesSection::LoadToFormAccountBorg(std::int32_t accountId) {
  loadSalesJournal(w, "LoadToFormAccountBorg", {DebtJournalSql(w.journalFilters(), accountId), {}},
                   DebtJournalColumns(w.fgrWork[3]->Width()), PaintDebts);
}

void SalesSection::LoadToFormPayMent() {
  loadSalesJournal(w, "LoadToFormPayMent", PaymentJournalSql(w.journalFilters()), PaymentJournalColumns(w.fgrWork[3]->Width()),
                   keepRows);
}

void SalesSection::LoadToFormAct(std::int32_t docId, bool missingOnly) {
  loadSalesJournal(w, "LoadToFormAct", DocumentJournalSql(w.journalFilters(), docId, missingOnly),
                   DocumentJournalColumns(w.fgrWork[3]->Width()), PaintMissingDocuments);
}

void SalesSection::LoadToFormVcart(std::int32_t actId) {
  loadSalesJournal(w, "LoadToFormVcart", {HandOverJournalSql(w.journalFilters(), actId), {}},
                   HandOverJournalColumns(w.fgrWork[3]->Width()), keepRows);
}

void SalesSection::LoadToFormPriceGoods() {
  loadSalesJournal(w, "LoadToFormPriceGoods", {GoodsPriceSql(w.journalFilters()), {}}, GoodsPriceColumns(w.fgrWork[3]->Width()),
                   MarkGoodsSoldBelowCost, goodsPrices_.reading());
  StatClearStatus();
}

vb::Variant SalesSection::goodsPriceAsRead(std::int32_t goodsId) const {
  return FieldAsRead(goodsPrices_.of(goodsId), QStringLiteral("PriceSale"));
}

void SalesSection::goodsPriceWritten(std::int32_t goodsId, double price) {
  goodsPrices_.written(goodsId, QStringLiteral("PriceSale"), vb::Variant(price));
}

vb::Variant SalesSection::cartPriceAsRead(std::int32_t modelId, std::int32_t specType) const {
  const auto at = cartPrices_.find({modelId, specType});
  return at == cartPrices_.end() ? vb::Variant() : at->second;
}

void SalesSection::cartPriceWritten(std::int32_t modelId, std::int32_t specType, double price) {
  cartPrices_[{modelId, specType}] = vb::Variant(price);
}

void SalesSection::LoadToFormPriceCart() {
  vb::FlexGrid* grid = w.fgrWork[3];
  withGridRedraw(
      grid,
      [&] {
        dao::Recordset prices = MainDb.OpenRecordset(CartPriceSql(w.journalFilters()), dao::dbOpenSnapshot);
        std::vector<std::pair<std::int32_t, QString>> types;
        {
          dao::Recordset rs = MainDb.OpenRecordset(CartPriceTypesSql(), dao::dbOpenSnapshot);
          for (; !rs.Eof(); rs.MoveNext()) types.emplace_back(rs(0).Value().toLong(), rs(1).Value().toString());
        }
        if (types.empty()) {
          vb::MsgBox(QStringLiteral("Введите в систему типы спецификаций для работы с картриджами!"), vb::vbExclamation,
                     vb::appTitle());
          return;
        }
        const bool exchangeFund = ReturnValueFromRecordset(CartPriceExchangeFundSql(), QString()).toDouble() > 0;
        GridCols = CartPriceColumns(grid->Width(), types, exchangeFund);
        // Each model's price of a type as the list shows it: the last row read of the pair.
        cartPrices_.clear();
        bool any = false;
        for (; !prices.Eof(); prices.MoveNext()) {
          any = true;
          if (!prices(4).Value().isNull())
            cartPrices_[{longOf(prices(0).Value()), longOf(prices(4).Value())}] = prices(5).Value();
        }
        if (any) prices.MoveFirst();
        RefreshFGridPriceCart(grid, prices);
      },
      [] { return QStringLiteral(" LoadToFormPriceCart"); });
}

void SalesSection::openSalesRow(vb::FlexGrid* g, std::int32_t rowId) {
  constexpr int index = 3;
  if (cell(g, 0).isEmpty()) return;
  switch (chosen(w.opTypeM)) {
    case 0:
    case 6:
      OpenTab = 0;
      return openAccountOfRow(g);
    case 1:
    case 5:
      OpenTab = 1;
      OpenRowId = number(g, 2);
      return openAccountOfRow(g);
    case 2:
      OpenTab = 2;
      OpenRowId = number(g, 2);
      return openAccountOfRow(g);
    case 3:
      return openPriceCell(g, rowId);
    case 4:
      if (EditCell.Col == 5) w.grids.ViewText(g, 5, 0);
      return;
    case 7:
      if (!numeric(g, 0)) return;
      CurrentVcart = number(g, 0);
      if (cell(g, 2) == QLatin1String("14")) openRowWindow("frmVcart", vb::vbModeless, index, rowId);
      else if (cell(g, 2) == QLatin1String("15")) openRowWindow("frmVcartShip", vb::vbModeless, index, rowId);
      return;
    case 8:
      OpenTab = 1;
      OpenRowId = 0;
      CurrentAccount = number(g, 15);
      openRowWindow("frmAccount", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
  }
}

// The cartridge price list: the model's columns open its спецификация, a price cell the
// price editor.
void SalesSection::openPriceCell(vb::FlexGrid* g, std::int32_t rowId) {
  int col = EditCell.Col;
  if (col < 1 || col >= g->Cols()) return;
  auto typeId = [g](int c) { return c >= 5 && c < g->Cols() && vb::Variant(g->TextMatrix(0, c)).isNumeric(); };
  // The closing column of exchange-fund prices, when the list has one, is known by its
  // caption: it is set in the спецификация, as the model is.
  const bool fundPrice = col == g->Cols() - 1 && g->TextMatrix(0, col) == QStringLiteral("Веч картридж");
  if (col <= 4 || fundPrice) {
    SetPar(9, cell(g, 0));
    SetPar(10, cell(g, 4));
    if (UserStatus != 4) openRowWindow("frmCartSpec", vb::vbModal, 3, rowId);
    return;
  }
  // A price column stands right of the hidden column headed by its TovarsSpecType's id;
  // the hidden column itself stands for its price.
  if (typeId(col)) ++col;
  if (col < g->Cols() && typeId(col - 1)) w.grids.ViewText(g, col, 0);
}

void SalesSection::openAccountOfRow(vb::FlexGrid* grid) {
  CurrentAccount = number(grid, 0);
  openRowWindow("frmAccount", vb::vbModeless, 3, CurrentAccount);
  OpenedFromJournal = true;
}

void SalesSection::rowMenu(vb::FlexGrid* g) {
  switch (chosen(w.opTypeM)) {
    case 0: {
      clsAccount account;
      account.setInit(value(g, 0).toLong());
      // An account with a document or a payment is not deleted from here.
      row_menu::item(w, "mnuDeleteAcc")->setEnabled(!account.TransactionsPresent());
      w.PopupMenu(row_menu::item(w, "mnuRightAcc"));
      return;
    }
    case 7:
      if (!numeric(g, 0)) return;
      row_menu::item(w, "mnuDeleteAcc")->setEnabled(true);
      w.PopupMenu(row_menu::item(w, "mnuRightAcc"));
      return;
  }
}

void SalesSection::loadJournal() {
  w.journalStatus([this] {
    switch (chosen(w.opTypeM)) {
      case 0: return LoadToFormAccount(0);
      case 1: return LoadToFormAct(0, false);
      case 2: return LoadToFormPayMent();
      case 3: return LoadToFormPriceCart();
      case 4: return LoadToFormPriceGoods();
      case 5: return LoadToFormAct(0, true);
      case 6: return LoadToFormAccountBorg(0);
      case 7: return LoadToFormVcart(0);
      case 8: return LoadToFormProfit();
    }
  });
}

std::optional<ReportRequest> SalesSection::report() {
  switch (chosen(w.opTypeM)) {
    case 0: case 1: case 5: case 6: return ReportRequest(26);
    case 2: return ReportRequest(53);
    case 4: return ReportRequest(27);
    case 3: return ReportRequest(32);
    case 8: return ReportRequest(43);
    default: return std::nullopt;  // "Отгрузка" has no report
  }
}

void SalesSection::shipmentMenu() { w.PopupMenu(w.item(QStringLiteral("mnuVCart"))); }
