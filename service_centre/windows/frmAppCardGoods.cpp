// Page 3 "Детали/Работы": the parts and works charged for the card's repairs, with a
// total row, and below, in fgrWH, what was issued from stock for them.
//
// A line is added for the item chosen above the grid (AppCardItemChooser.h): "Добавить"
// charges it at once. chSum shows the lines by repair, each repair's sum under them;
// that view only shows.
#include <QApplication>
#include <QStyle>
#include <algorithm>

#include "CheckBox.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Label.h"
#include "Menu.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/Registry.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkText.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/RepairGoods.h"
#include "service_centre/windows/AppCardColumns.h"
#include "service_centre/windows/AppCardItemChooser.h"
#include "service_centre/windows/AppCardPage.h"
#include "service_centre/windows/AppCardSecondGrid.h"
#include "warehouse/clsParty.h"
#include "warehouse/clsTovar.h"

namespace {

enum GoodsCol {
  kGId = 0, kGNumber, kGRepair, kGTalon, kGDate, kGGroupId, kGGroup, kGItemId, kGItem,
  kGQty, kGIssued, kGToIssue, kGPrice, kGSum, kGCategory
};
enum IssueCol { kIId = 0, kINumber, kIDoc, kIDate, kIWH, kIItemId, kIItem, kIQty, kIPrice, kISum, kILine };

const QString kTotal = QStringLiteral("ИТОГО");

class GoodsPage : public AppCardPage {
 public:
  explicit GoodsPage(frmAppCard& card) : AppCardPage(card), issues_(secondGrid(card)) {
    QWidget* c = card.client();
    chooser_ = std::make_unique<AppCardItemChooser>(c);
    lbIssues_ = new vb::Label(c, QStringLiteral("lbIssues"), QStringLiteral("Выдача со склада"));
    lbIssues_->setVisible(false);
    chSum_ = new vb::CheckBox(c, QStringLiteral("chSum"), QStringLiteral("Σ"), 1);
    chSum_->setToolTipText(QStringLiteral("Просмотр сумм расхода на каждую работу"));
    chSum_->Click = [this] { chSum_Click(); };
    chSum_->setVisible(false);

    mnuWH_ = card.addPopupItem(QStringLiteral("mnuWH"), QStringLiteral("Склад"));
    mnuWH_->setVisible(false);
    menu_ = secondGridMenu(card);
    menu_.history->Click = [this] {
      this->card().openAfterPopup([] { ShowForm(QStringLiteral("frmHistory"), vb::vbModal); });
    };
    hookSecondGrid(card, frmAppCard::kGoods,
                   {[this] {
                      this->card().setEditTarget(frmAppCard::kTargetWH);
                      if (issues()->Row() >= 1 && issues()->Row() < issues()->Rows())
                        SelectRow(issues(), issues()->Row(), kILine - 1, false, false);
                    },
                    [this](int button, double) { issuesMouseDown(button); }, [] {}});
  }

  void load() override {
    chooser_->listGroups();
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
    if (grouped()) {
      // By repair (field 1), each repair's line sums (field 12) in a row of its own.
      RefreshFGridTotalCaption(grid(), 0);
      LoadFlexMSSum(grid(), rs, 1, 12, kGNumber, 0);
    } else {
      RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, asRead_.reading());
      SetSum();
    }
    markWorks();
    showDays();
    LoadToFormAdd();
    journal_.clear();
  }

  void layout(int left, int width) override { layoutSecondGrid(card(), left, width); }

  void showControls(bool shown) override {
    const bool edit = shown && !card().readOnly();
    // The parts page and the states page share the second grid: the page left hides it
    // first, the page shown brings it back.
    issues()->setVisible(shown);
    lbIssues_->setVisible(shown);
    chSum_->setVisible(shown);
    chooser_->setVisible(edit);
    card().showButton(frmAppCard::kIssue, edit && !grouped() && lines() > 0);
    if (!shown) {
      mnuWH_->setVisible(false);
      // The page opens in the plain view again.
      if (grouped()) {
        leavingGrouped_ = true;
        chSum_->setValue(vb::vbUnchecked);
        leavingGrouped_ = false;
      }
      return;
    }
    if (grouped()) {
      card().showButton(frmAppCard::kDelete, false);
      card().showNew(false);
    }
    // The choosers above the lines, the lines, and under them the issues.
    const int top = grid()->Top();
    const int left = grid()->Left();
    chooser_->place(left, top, grid()->Width());
    const int lines = edit ? AppCardItemChooser::kHeight + 60 : 0;
    grid()->setTop(top + lines);
    const int height = std::max(1200, grid()->Height() - lines);
    const int label = 255;
    grid()->setHeight(height / 2);
    lbIssues_->Move(left, grid()->Top() + height / 2 + 30, grid()->Width(), label);
    issues()->setTop(grid()->Top() + height / 2 + 60 + label);
    issues()->setHeight(std::max(600, height / 2 - 60 - label));
    chSum_->Move(50, card().buttonsTop(), 375, card().buttonHeight());
  }

  void save() override {
    std::vector<RepairGoodsLine> rows;
    for (int row : card().editedRows(frmAppCard::kGoods)) {
      if (isTotal(row)) continue;
      const std::int32_t id = card().rowId(frmAppCard::kGoods, row);
      rows.push_back({id, cell(row, kGRepair).toInt(), dateInCell(cell(row, kGDate)).value_or(vb::Today()),
                      cell(row, kGItemId).toInt(), numberOf(cell(row, kGQty)), numberOf(cell(row, kGPrice)),
                      asRead_.of(id)});
    }
    if (rows.empty() && journal_.empty()) return;
    const Outcome out = SaveRepairGoods(CurrentAppCard, rows, journal_);
    for (const Refusal& m : out.messages) m.show();
    if (!out.done) throw frmAppCard::SavingRefused{};
    for (const RepairGoodsLine& l : rows) asRead_.reread(l.id);
    journal_.clear();
  }

  bool unsaved() const override { return !journal_.empty(); }

  CellEditor editor(int row, int col) const override {
    if (grouped() || isTotal(row)) return CellEditor::none();
    switch (col) {
      case kGTalon:
        return CellEditor::choice(repairsOfCardList(CurrentAppCard), kGRepair);
      case kGQty:
      case kGToIssue:
      case kGPrice: return CellEditor::text(2);
      default: return CellEditor::none();
    }
  }

  bool dblClick(int row, int col) override {
    if (grouped() || isTotal(row)) return true;
    if (col != kGDate) return false;
    card().ViewCalendar(dateInCell(cell(row, kGDate)).value_or(vb::Today()), 0, 0);
    return true;
  }

  void dateClicked(int row, int col, vb::Date day) override {
    if (col != kGDate) return;
    grid()->setTextMatrix(row, kGDate, TrimNonDigitTail(vb::Variant(day)));
    card().markEdited(frmAppCard::kGoods, row);
    card().setDirty(frmAppCard::kGoods);
  }

  std::optional<CellRefusal> checkText(int row, int col, QString& text) override {
    if (col != kGQty && col != kGToIssue && col != kGPrice) return std::nullopt;
    text = DotToComma(text);
    const vb::Variant v(text);
    if (text.trimmed().isEmpty() || !v.isNumeric() || v.toDouble() < 0)
      return CellRefusal{QStringLiteral("Значение должно быть числовым!"), QStringLiteral("0"), vb::vbInformation};
    text = vb::Variant(v.toDouble()).toString();
    const double issued = numberOf(cell(row, kGIssued));
    if (col == kGQty && v.toDouble() < issued)
      return CellRefusal{QStringLiteral("Нельзя выписать меньше выданного!"), text, vb::vbInformation};
    if (col == kGToIssue && v.toDouble() > numberOf(cell(row, kGQty)) - issued)
      return CellRefusal{QStringLiteral("Нельзя выдать больше чем выписано в счете!"), text, vb::vbInformation};
    return std::nullopt;
  }

  void textWritten(int row, int col) override {
    const QString name = cell(row, kGItem).trimmed();
    const std::int32_t id = card().rowId(frmAppCard::kGoods, row);
    if (col == kGQty)
      journal_.push_back({id, QStringLiteral("Установка ") + name + QStringLiteral(" кол: ") + cell(row, kGQty)});
    if (col == kGPrice)
      journal_.push_back({id, QStringLiteral("Установка ") + name + QStringLiteral(" цена: ") + cell(row, kGPrice)});
    if (col == kGQty || col == kGPrice) {
      grid()->setTextMatrix(row, kGSum, vb::Variant(numberOf(cell(row, kGQty)) * numberOf(cell(row, kGPrice))).toString());
      SetSum();
    }
  }

  void listChosen(int row, int col, std::int32_t code, const QString& text) override {
    if (col == kGTalon) {
      grid()->setTextMatrix(row, kGRepair, QString::number(code));
      grid()->setTextMatrix(row, kGTalon, text);
    }
  }

  bool canAdd() const override { return frmAppCard::storedCard() && !grouped(); }

  // "Добавить" charges the item chosen above the grid at once: to the newest repair,
  // dated now, one piece at the price of the country's custom (the sale price, or in
  // Belarus a part's purchase price).
  bool mayStartNewRow() override {
    const std::int32_t item = chooser_->item();
    if (item == 0) {
      vb::MsgBox(QStringLiteral("Выберите деталь/услугу!"), vb::vbInformation, vb::appTitle());
      return false;
    }
    // The page is filled again from the database once the line is added: what was typed
    // into the lines is stored first, or nothing is added while it cannot be.
    if (!card().saveIfDirty(frmAppCard::kGoods)) return false;
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT Tovars.LastPrice, Tovars.PriceSale, TovarsGroupe.Category FROM Tovars LEFT JOIN "
                       "TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id WHERE Tovars.Id = ?"),
        dao::dbOpenSnapshot, 0, {item});
    if (rs.Eof()) return false;
    const bool work = textOf(rs(2).Value()) == QStringLiteral("Работа");
    const bool belarus = ReadParTotal(37, vb::Variant(QStringLiteral("1"))).trimmed() == QLatin1String("2");
    const double price = numberOf(belarus && !work ? rs(0).Value() : rs(1).Value());
    rs.Close();
    NewRepairGoodsLine line{CurrentAppCard, 0, item, 1, price};
    const Outcome out = AddRepairGoodsLine(line);
    for (const Refusal& m : out.messages) m.show();
    if (out.done) {
      load();
      card().SetControls();
    }
    return false;
  }

  void preparePopup(bool rowHasId) override {
    const int row = grid()->Row();
    const bool line = !grouped() && !isTotal(row) && rowHasId;
    mnuWH_->setVisible(line);
    if (!line) {
      card().enableDelete(false);
      return;
    }
    clsTovar item;
    mnuWH_->setCaption(QStringLiteral("На складе: ") + vb::formatNumber(item.CountWH(cell(row, kGItemId).toInt(), 0)));
    // A line with goods issued for it goes only once they are returned.
    card().enableDelete(numberOf(cell(row, kGIssued)) <= 0);
  }

  void deleteRow(int row) override {
    if (isTotal(row)) return;
    const std::int32_t id = card().rowId(frmAppCard::kGoods, row);
    if (id == 0) return;
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление детали/работы?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome out =
        service_centre::appcard::DeleteGoodsLine(CurrentAppCard, id, cell(row, kGItem).trimmed(), cell(row, kGQty), cell(row, kGPrice));
    for (const Refusal& m : out.messages) m.show();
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
    for (const Refusal& m : out.messages) m.show();
    if (out.done) load();
  }

  void command(int index) override {
    if (index != frmAppCard::kIssue || card().readOnly()) return;
    // The lines' pending edits are stored first: the issue reads them from the database.
    if (!card().saveIfDirty(frmAppCard::kGoods)) return;
    // The goods go out of the worker's own warehouse: one who has none chooses it first.
    if (!RequireUserWH()) return;
    std::vector<IssueChoice> choices;
    for (int row = 1; row < grid()->Rows(); ++row)
      if (!isTotal(row) && cell(row, kGId).toInt() > 0)
        choices.push_back({cell(row, kGId).toInt(), numberOf(cell(row, kGToIssue))});
    const vb::Variant worker(CurrentWorkerId());
    const RepairIssueOutcome out = IssueRepairGoods(CurrentAppCard, choices, UserWH,
                                                    worker.isNumeric() ? worker.toLong() : 0, card().AppDescription);
    for (const Refusal& m : out.messages) m.show();
    load();
  }

 private:
  vb::FlexGrid* issues() const { return issues_; }
  bool grouped() const { return chSum_->Value() == vb::vbChecked; }

  // The lines by repair and back: the lines' edits are stored first.
  void chSum_Click() {
    if (leavingGrouped_ || card().page() != frmAppCard::kGoods) return;
    if (!card().saveIfDirty(frmAppCard::kGoods)) {
      leavingGrouped_ = true;
      chSum_->setValue(grouped() ? vb::vbUnchecked : vb::vbChecked);
      leavingGrouped_ = false;
      // Lines changed on another workstation meanwhile were shown again as stored: in the
      // view the worker stays in.
      if (!card().isDirty(frmAppCard::kGoods)) card().reloadTab(frmAppCard::kGoods);
      return;
    }
    card().reloadTab(frmAppCard::kGoods);
    card().SetControls();
  }

  // The popup of an issue row: the stock of its item, its batch's history (for an
  // administrator) and its deletion.
  void issuesMouseDown(int button) {
    if (button != vb::vbRightButton || card().readOnly()) return;
    const int row = issues()->MouseRow();
    if (row < 1 || row >= issues()->Rows()) return;
    const std::int32_t id = issues()->TextMatrix(row, kIId).toInt();
    if (id <= 0) return;
    issues()->setRow(row);
    card().setEditTarget(frmAppCard::kTargetWH);
    clsTovar item;
    menu_.stock->setCaption(QStringLiteral("На складе: ") +
                            vb::formatNumber(item.CountWH(issues()->TextMatrix(row, kIItemId).toInt(), 0)));
    menu_.stock->setVisible(true);
    menu_.history->setVisible(UserStatus == 1);
    if (UserStatus == 1) {
      clsParty party;
      HistoryParty = party.PartyParent(party.PartyFromOut(id));
    }
    menu_.remove->setVisible(true);
    card().PopupMenu(menu_.menu);
  }

  QString cell(int row, int col) const { return grid()->TextMatrix(row, col); }
  bool isTotal(int row) const { return cell(row, kGPrice) == kTotal && cell(row, kGId) == QLatin1String("-1"); }
  int lines() const {
    int n = 0;
    for (int row = 1; row < grid()->Rows(); ++row) n += isTotal(row) ? 0 : 1;
    return n;
  }

  // A work's name stands before four blanks and the picture of a work.
  void markWorks() {
    const QPixmap work = QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(14, 14);
    for (int row = 1; row < grid()->Rows(); ++row) {
      if (cell(row, kGCategory) != QStringLiteral("Работа")) continue;
      grid()->setTextMatrix(row, kGItem, cell(row, kGItem) + QStringLiteral("    "));
      grid()->setCellPictureAt(row, kGItem, work);
    }
  }

  // "Дата" shows the line's day: a line added today carries the time it was added,
  // which the column has no room for.
  void showDays() {
    for (int row = 1; row < grid()->Rows(); ++row)
      if (const std::optional<vb::Date> day = dateInCell(cell(row, kGDate)))
        grid()->setTextMatrix(row, kGDate, vb::Variant(day->dateOnly()).toString());
  }

  // The total row at the end, in brown: the lines' sums, rounded to kopecks with ties
  // to even.
  void SetSum() {
    if (grid()->Rows() < 2) return;
    if (isTotal(grid()->Rows() - 1)) grid()->setRows(grid()->Rows() - 1);
    if (grid()->Rows() < 2) return;
    double total = 0;
    for (int row = 1; row < grid()->Rows(); ++row) total += numberOf(cell(row, kGSum));
    grid()->setRows(grid()->Rows() + 1);
    const int last = grid()->Rows() - 1;
    grid()->setTextMatrix(last, kGId, QStringLiteral("-1"));
    grid()->setTextMatrix(last, kGPrice, kTotal);
    grid()->setTextMatrix(last, kGSum, vb::Variant(rounding::halfEven(total, 2)).toString());
    grid()->setRowFont(last, 0x3399, false);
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
    // The card's few issue documents lead, not the type of every issue row ever written:
    // the rows are found by their document through the index of WHOutput.Id_main.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.Id, WHOutputT.Id, WHOutputT.Date, WH.Name, Tovars.Id, Tovars.Name, "
                       "WHOutput.QTY, WHInput.Price, [WHOutput].[QTY]*[WHInput].[Price] AS LineSum, WHOutput.Id_srv "
                       "FROM (((WHOutput INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id) INNER JOIN WHInput "
                       "ON WHOutput.Id_Input = WHInput.Id) INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id) LEFT "
                       "JOIN WH ON WHOutputT.WH = WH.Id WHERE WHOutput.Id_main IN (SELECT WHOutputT.Id FROM "
                       "WHOutputT WHERE WHOutputT.Id_srvT = ?) AND WHOutput.Type = 1 ORDER BY WHOutputT.Date"),
        dao::dbOpenSnapshot, 0, {frmAppCard::storedCard() ? CurrentAppCard : -1});
    RefreshFGridTotal(issues(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    for (int row = 1; row < issues()->Rows(); ++row)
      issues()->setTextMatrix(row, kISum,
                              vb::Variant(rounding::halfEven(numberOf(issues()->TextMatrix(row, kISum)), 2)).toString());
    // An issue's date carries its time: the column is as wide as it needs, and the
    // rounded sums stand whole.
    FlexFitDateColumns(issues());
    FlexKeepFiguresWhole(issues());
  }

  // The lines as the page read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("AppRepaireTovars"), repairGoodsFieldsAsRead()};
  RowJournal journal_;  // the journal lines of the edits not stored yet
  vb::Label* lbIssues_ = nullptr;
  std::unique_ptr<AppCardItemChooser> chooser_;
  vb::CheckBox* chSum_ = nullptr;
  // The second grid, shared with the states page: the issues from stock.
  vb::FlexGrid* issues_ = nullptr;
  vb::Menu* mnuWH_ = nullptr;
  SecondGridMenu menu_;
  bool leavingGrouped_ = false;  // chSum set back by the page itself
};

}  // namespace

std::unique_ptr<AppCardPage> makeGoodsPage(frmAppCard& card) { return std::make_unique<GoodsPage>(card); }
