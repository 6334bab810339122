// Page 3 "Детали/Работы": the parts and works charged for the card's repairs, with a
// total row, and below, in fgrWH, what was issued from stock for them.
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/GridFill.h"
#include "foundation/GridUtils.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkText.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/RepairGoods.h"
#include "service_centre/windows/AppCardColumns.h"
#include "service_centre/windows/AppCardPage.h"

namespace {

enum GoodsCol {
  kGId = 0, kGNumber, kGRepair, kGTalon, kGDate, kGGroupId, kGGroup, kGItemId, kGItem,
  kGQty, kGIssued, kGToIssue, kGPrice, kGSum, kGCategory
};
enum IssueCol { kIId = 0, kINumber, kIDoc, kIDate, kIWH, kIItemId, kIItem, kIQty, kIPrice, kISum, kILine };

const QString kTotal = QStringLiteral("ИТОГО");

double numberIn(const QString& text) {
  const vb::Variant v(text);
  return text.trimmed().isEmpty() || !v.isNumeric() ? 0.0 : v.toDouble();
}

class GoodsPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;

  void load() override {
    const double w = pageUnit(grid()->Width(), 8);
    const double f = 2 * w / 3;
    const double g = f - w / 12;
    GridCols = {{0, QStringLiteral("Id"), 1},          {pageTwips(w / 4), QStringLiteral("#"), 4},
                {0, QStringLiteral("ТалонКод"), 1},    {pageTwips(w / 2), QStringLiteral("Талон"), 4},
                {pageTwips(w - w / 4), QStringLiteral("Дата"), 4}, {0, QStringLiteral("ГруппаКод"), 1},
                {pageTwips(w), QStringLiteral("Группа"), 1},      {0, QStringLiteral("ТоварКод"), 1},
                {pageTwips(3 * w - f), QStringLiteral("Деталь/Работа"), 1}, {pageTwips(g), QStringLiteral("Кол-во"), 7},
                {pageTwips(g), QStringLiteral("Выдано"), 7},     {pageTwips(g), QStringLiteral("Выдать"), 7},
                {pageTwips(g), QStringLiteral("Цена"), 7},       {pageTwips(f), QStringLiteral("Сумма"), 7},
                {0, QStringLiteral("Category"), 1}};
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AppRepaireTovars.Id, AppRepaireTovars.Id_repair, AppRepair.Number, "
                       "AppRepaireTovars.Init, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, "
                       "AppRepaireTovars.QTY, AppRepaireTovars.QTYout, '0' AS ToIssue, AppRepaireTovars.Price, "
                       "[QTY]*[Price] AS LineSum, TovarsGroupe.Category FROM ((AppRepaireTovars INNER JOIN Tovars ON "
                       "AppRepaireTovars.Tovar = Tovars.Id) INNER JOIN TovarsGroupe ON Tovars.Id_main = "
                       "TovarsGroupe.Id) LEFT JOIN AppRepair ON AppRepaireTovars.Id_repair = AppRepair.Id WHERE "
                       "AppRepaireTovars.ID_main = ? ORDER BY AppRepair.Id, AppRepaireTovars.Init"),
        dao::dbOpenSnapshot, 0, {CurrentAppCard});
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    SetSum();
    LoadToFormAdd();
    journal_.clear();
  }

  void showControls(bool shown) override {
    issues()->setVisible(shown);
    card().cmbDoc[frmAppCard::kIssue]->setVisible(shown && !card().readOnly() && lines() > 0);
    if (!shown) return;
    issues()->setTop(grid()->Top() + grid()->Height() / 2 + 60);
    issues()->setHeight(grid()->Height() / 2 - 60);
    grid()->setHeight(grid()->Height() / 2);
  }

  void save() override {
    std::vector<RepairGoodsLine> rows;
    for (int row : card().editedRows(frmAppCard::kGoods)) {
      if (isTotal(row)) continue;
      const vb::Variant day(cell(row, kGDate));
      rows.push_back({card().rowId(frmAppCard::kGoods, row), cell(row, kGRepair).toInt(),
                      day.isDateLike() ? day.toDate() : vb::Today(), cell(row, kGItemId).toInt(),
                      numberIn(cell(row, kGQty)), numberIn(cell(row, kGPrice))});
    }
    if (rows.empty() && journal_.isEmpty()) return;
    const Outcome out = SaveRepairGoods(CurrentAppCard, rows, journal_);
    for (const ::Refusal& m : out.messages) m.show();
    if (!out.done) throw frmAppCard::SavingRefused{};
    journal_.clear();
  }

  bool unsaved() const override { return !journal_.isEmpty(); }

  CellEditor editor(int row, int col) const override {
    if (isTotal(row)) return CellEditor::none();
    switch (col) {
      case kGTalon:
        return CellEditor::choice(QStringLiteral("SELECT AppRepair.Id, AppRepair.Number, AppRepair.DateFirst FROM "
                                                 "AppRepair WHERE AppRepair.Cart = %1 ORDER BY AppRepair.Id DESC")
                                      .arg(CurrentAppCard));
      case kGItem:
        // A new line's item (the goods chooser of the page).
        return cell(row, kGId).isEmpty()
                   ? CellEditor::choice(QStringLiteral("SELECT Tovars.Id, Tovars.Name FROM Tovars ORDER BY Tovars.Name"))
                   : CellEditor::none();
      case kGQty:
      case kGToIssue:
      case kGPrice: return CellEditor::text(2);
      default: return CellEditor::none();
    }
  }

  bool dblClick(int row, int col) override {
    if (isTotal(row)) return true;
    if (col != kGDate) return false;
    const vb::Variant day(cell(row, kGDate));
    card().ViewCalendar(day.isDateLike() ? day.toDate() : vb::Today(), 0, 0);
    return true;
  }

  void dateClicked(int row, int col, vb::Date day) override {
    if (col != kGDate) return;
    grid()->setTextMatrix(row, kGDate, TrimNonDigitTail(vb::Variant(day)));
    card().markEdited(frmAppCard::kGoods, row);
    card().setDirty(frmAppCard::kGoods);
  }

  std::optional<Refusal> checkText(int row, int col, QString& text) override {
    if (col != kGQty && col != kGToIssue && col != kGPrice) return std::nullopt;
    text = DotToComma(text);
    const vb::Variant v(text);
    if (text.trimmed().isEmpty() || !v.isNumeric() || v.toDouble() < 0)
      return Refusal{QStringLiteral("Значение должно быть числовым!"), QStringLiteral("0"), vb::vbInformation};
    text = vb::Variant(v.toDouble()).toString();
    const double issued = numberIn(cell(row, kGIssued));
    if (col == kGQty && v.toDouble() < issued)
      return Refusal{QStringLiteral("Нельзя выписать меньше выданного!"), text, vb::vbInformation};
    if (col == kGToIssue && v.toDouble() > numberIn(cell(row, kGQty)) - issued)
      return Refusal{QStringLiteral("Нельзя выдать больше чем выписано в счете!"), text, vb::vbInformation};
    return std::nullopt;
  }

  void textWritten(int row, int col) override {
    const QString name = cell(row, kGItem).trimmed();
    if (col == kGQty) journal_ << QStringLiteral("Установка ") + name + QStringLiteral(" кол: ") + cell(row, kGQty);
    if (col == kGPrice) journal_ << QStringLiteral("Установка ") + name + QStringLiteral(" цена: ") + cell(row, kGPrice);
    if (col == kGQty || col == kGPrice) {
      grid()->setTextMatrix(row, kGSum, vb::Variant(numberIn(cell(row, kGQty)) * numberIn(cell(row, kGPrice))).toString());
      SetSum();
    }
  }

  void listChosen(int row, int col, std::int32_t code, const QString& text) override {
    if (col == kGTalon) {
      grid()->setTextMatrix(row, kGRepair, QString::number(code));
      grid()->setTextMatrix(row, kGTalon, text);
    } else if (col == kGItem) {
      grid()->setTextMatrix(row, kGItemId, QString::number(code));
      grid()->setTextMatrix(row, kGItem, text);
    }
  }

  bool canAdd() const override { return frmAppCard::storedCard(); }
  bool mayStartNewRow() override {
    // The total row gives way to the new line and comes back after it.
    if (grid()->Rows() > 1 && isTotal(grid()->Rows() - 1)) grid()->setRows(grid()->Rows() - 1);
    return true;
  }
  std::vector<int> newRowCells() const override { return {kGItem}; }

  // The line is charged to the newest repair, dated now, one piece at the price of the
  // country's custom: the sale price, or in Belarus a part's purchase price.
  void insertRow(int row) override {
    const std::int32_t item = cell(row, kGItemId).toInt();
    if (item == 0) {
      vb::MsgBox(QStringLiteral("Выберите деталь/услугу!"), vb::vbInformation, vb::appTitle());
      return;
    }
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT Tovars.LastPrice, Tovars.PriceSale, TovarsGroupe.Id, TovarsGroupe.Name, "
                       "TovarsGroupe.Category FROM Tovars LEFT JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id "
                       "WHERE Tovars.Id = ?"),
        dao::dbOpenSnapshot, 0, {item});
    if (rs.Eof()) return;
    const bool work = textOf(rs(4).Value()) == QStringLiteral("Работа");
    const bool belarus = ReadParTotal(37, vb::Variant(QStringLiteral("1"))).trimmed() == QLatin1String("2");
    const vb::Variant price = belarus && !work ? rs(0).Value() : rs(1).Value();
    NewRepairGoodsLine line{CurrentAppCard, 0, item, 1, price.isNull() || price.isEmpty() ? 0.0 : price.toDouble()};
    const Outcome out = AddRepairGoodsLine(line);
    for (const ::Refusal& m : out.messages) m.show();
    if (!out.done) {
      card().chNew->setValue(vb::vbUnchecked);
      return;
    }
    card().chNew->setValue(vb::vbUnchecked);
    load();
  }

  void deleteRow(int row) override {
    if (isTotal(row)) return;
    const std::int32_t id = card().rowId(frmAppCard::kGoods, row);
    if (id == 0) return;
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление детали/работы?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome out =
        appcard::DeleteGoodsLine(CurrentAppCard, id, cell(row, kGItem).trimmed(), cell(row, kGQty), cell(row, kGPrice));
    for (const ::Refusal& m : out.messages) m.show();
    if (!out.done) return;
    grid()->setRow(row);
    RemoveRow(grid());
    SetSum();
  }

  void deleteSecondRow() override {
    if (card().readOnly() || !frmAppCard::storedCard()) return;
    const int row = issues()->Row();
    if (row < 1 || row >= issues()->Rows()) return;
    const std::int32_t id = issues()->TextMatrix(row, kIId).toInt();
    if (id <= 0) return;
    const std::optional<vb::Date> day = IssueRowDate(id);
    if (day && !TestPeriod(*day, -1)) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление записи ?"), vb::vbYesNo + vb::vbDefaultButton2,
                   vb::appTitle()) != vb::vbYes)
      return;
    const Outcome out = DeleteRepairIssueRow(CurrentAppCard, id);
    for (const ::Refusal& m : out.messages) m.show();
    if (out.done) load();
  }

  void command(int index) override {
    if (index != frmAppCard::kIssue || card().readOnly()) return;
    // The lines' pending edits are stored first: the issue reads them from the database.
    if (card().isDirty(frmAppCard::kGoods)) {
      try {
        save();
      } catch (const frmAppCard::SavingRefused&) {
        return;
      }
    }
    std::vector<IssueChoice> choices;
    for (int row = 1; row < grid()->Rows(); ++row)
      if (!isTotal(row) && cell(row, kGId).toInt() > 0)
        choices.push_back({cell(row, kGId).toInt(), numberIn(cell(row, kGToIssue))});
    const vb::Variant worker(CurrentWorkerId());
    const RepairIssueOutcome out = IssueRepairGoods(CurrentAppCard, choices, UserWH,
                                                    worker.isNumeric() ? worker.toLong() : 0, card().AppDescription);
    for (const ::Refusal& m : out.messages) m.show();
    load();
  }

 private:
  vb::FlexGrid* grid() const { return card().fgrWork; }
  vb::FlexGrid* issues() const { return card().fgrWH; }
  QString cell(int row, int col) const { return grid()->TextMatrix(row, col); }
  bool isTotal(int row) const { return cell(row, kGPrice) == kTotal && cell(row, kGId) == QLatin1String("-1"); }
  int lines() const {
    int n = 0;
    for (int row = 1; row < grid()->Rows(); ++row) n += isTotal(row) ? 0 : 1;
    return n;
  }

  // The total row at the end: the lines' sums, rounded to kopecks with ties to even.
  void SetSum() {
    if (grid()->Rows() < 2) return;
    if (isTotal(grid()->Rows() - 1)) grid()->setRows(grid()->Rows() - 1);
    if (grid()->Rows() < 2) return;
    double total = 0;
    for (int row = 1; row < grid()->Rows(); ++row) total += numberIn(cell(row, kGSum));
    grid()->setRows(grid()->Rows() + 1);
    const int last = grid()->Rows() - 1;
    grid()->setTextMatrix(last, kGId, QStringLiteral("-1"));
    grid()->setTextMatrix(last, kGPrice, kTotal);
    grid()->setTextMatrix(last, kGSum, vb::Variant(rounding::halfEven(total, 2)).toString());
  }

  void LoadToFormAdd() {
    const double x = pageUnit(issues()->Width(), 3);
    GridCols = {{0, QStringLiteral("ID"), 1},
                {pageTwips(x / 10 - 50), QStringLiteral("#"), 4},
                {pageTwips(x / 5 + x / 12), QStringLiteral("Номер"), 4},
                {pageTwips(x / 2 - x / 7 - x / 12), QStringLiteral("Дата"), 4},
                {pageTwips(x / 2 - x / 7), QStringLiteral("Склад"), 1},
                {0, QStringLiteral("ТоварКод"), 1},
                {pageTwips(x + x / 5), QStringLiteral("Наименование"), 1},
                {pageTwips(x / 5 + x / 15), QStringLiteral("Кол-во"), 7},
                {pageTwips(x / 5 + x / 15), QStringLiteral("Цена"), 7},
                {pageTwips(x / 5 + x / 15), QStringLiteral("Сумма"), 7},
                {0, QStringLiteral("Id_srv"), 1}};
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.Id, WHOutputT.Id, WHOutputT.Date, WH.Name, Tovars.Id, Tovars.Name, "
                       "WHOutput.QTY, WHInput.Price, [WHOutput].[QTY]*[WHInput].[Price] AS LineSum, WHOutput.Id_srv "
                       "FROM (((WHOutput INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id) INNER JOIN WHInput "
                       "ON WHOutput.Id_Input = WHInput.Id) INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id) LEFT "
                       "JOIN WH ON WHOutputT.WH = WH.Id WHERE WHOutputT.Id_srvT = ? AND WHOutput.Type = 1 ORDER BY "
                       "WHOutputT.Date"),
        dao::dbOpenSnapshot, 0, {frmAppCard::storedCard() ? CurrentAppCard : -1});
    RefreshFGridTotal(issues(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    for (int row = 1; row < issues()->Rows(); ++row)
      issues()->setTextMatrix(row, kISum,
                              vb::Variant(rounding::halfEven(numberIn(issues()->TextMatrix(row, kISum)), 2)).toString());
  }

  QStringList journal_;  // the journal lines of the edits not stored yet
};

}  // namespace

std::unique_ptr<AppCardPage> makeGoodsPage(frmAppCard& card) { return std::make_unique<GoodsPage>(card); }
