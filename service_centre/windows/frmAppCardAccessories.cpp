// Page 2 "Аксессуары": what was handed in with the apparatus, by repair.
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/WorkText.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/AppCardPostings.h"
#include "service_centre/RepairAccessories.h"
#include "service_centre/windows/AppCardColumns.h"
#include "service_centre/windows/AppCardPage.h"

namespace {

// Shows the accessories handed in with the current card's repairs in a grid and writes the
// worker's changes back. Loading fills the grid and a record of the rows as read; saving hands the
// edited rows, their as-read state and the pending journal lines to SaveAccessories. A new row is
// stored at once through AddRepairAccessory and a deletion through DeleteAccessory, so neither
// waits for the saving. The hidden id columns carry the repair and accessory codes that are
// stored, while the visible names beside them are for the worker.
enum AccessCol { kAId = 0, kANumber, kARepair, kATalon, kARepairDate, kAAccessId, kAAccess, kAQty, kARemark };

class AccessoriesPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;

  void load() override {
    // The width is split into 7 units and the visible columns add up to exactly that: 1/4 + 1/2 +
    // 1 + 3 + 1/2 + 1 3/4 = 7. Widening one column means taking the same amount from another.
    const double w = pageUnit(grid()->Width(), 7);
    GridCols = {{0, QStringLiteral("Id"), 1},
                {pageTwips(w / 4), QStringLiteral("#"), 4},
                {0, QStringLiteral("КодРаботы"), 1},
                {pageTwips(w / 2), QStringLiteral("Талон"), 4},
                {pageTwips(w), QStringLiteral("Дата ремонта"), 4},
                {0, QStringLiteral("КодАксесуара"), 1},
                {pageTwips(3 * w), QStringLiteral("Принятый с аппаратом в ремонт аксессуар"), 1},
                {pageTwips(w / 2), QStringLiteral("Кол-во"), 4},
                {pageTwips(2 * w + w / 4 - w / 2), QStringLiteral("Примечание"), 1}};
    // The selected fields must stay in the order of the grid's columns, leaving out "#", which has
    // no field. The inner joins drop a line whose repair or accessory name no longer exists.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AppRepaireAccs.Id, AppRepaireAccs.ID_main, AppRepair.Number, AppRepair.DateFirst, "
                       "AppRepaireAccs.Access, AppAccess.Name, AppRepaireAccs.QTY, AppRepaireAccs.Remark FROM "
                       "(AppRepaireAccs INNER JOIN AppRepair ON AppRepaireAccs.ID_main = AppRepair.Id) INNER JOIN "
                       "AppAccess ON AppRepaireAccs.Access = AppAccess.Id WHERE AppRepair.Cart = ? ORDER BY "
                       "AppRepair.DateFirst"),
        dao::dbOpenSnapshot, 0, {CurrentAppCard});
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, asRead_.reading());
    // The grid now holds what is stored, so journal lines of earlier edits no longer describe
    // anything in it.
    journal_.clear();
  }

  void save() override {
    // The codes come from the hidden columns, and a blank code cell turns into 0 here.
    std::vector<AccessoryRow> rows;
    for (int row : card().editedRows(frmAppCard::kAccessories))
      rows.push_back({card().rowId(frmAppCard::kAccessories, row), cell(row, kARepair).toInt(),
                      cell(row, kAAccessId).toInt(), vb::Variant(cell(row, kAQty)).toDouble(), cell(row, kARemark),
                      asRead_.of(card().rowId(frmAppCard::kAccessories, row))});
    if (rows.empty() && journal_.empty()) return;
    const Outcome out = SaveAccessories(CurrentAppCard, rows, journal_);
    // Messages are shown before the outcome is tested, because a successful saving may carry some
    // too.
    for (const Refusal& m : out.messages) m.show();
    // Leaving by the exception skips the clearing below, so the journal lines are still there for
    // the next attempt.
    if (!out.done) throw frmAppCard::SavingRefused{};
    journal_.clear();
    // The stored rows become the new basis of comparison; without this a second saving would
    // compare with values from before the first one.
    for (const AccessoryRow& r : rows) asRead_.reread(r.id);
  }

  bool unsaved() const override { return !journal_.empty(); }

  CellEditor editor(int, int col) const override {
    switch (col) {
      case kATalon:
        return CellEditor::choice(repairsOfCardList(CurrentAppCard), kARepair);
      case kAAccess:
        // The list shows names, and the chosen code goes to the hidden column that the saving
        // reads.
        return CellEditor::choice(
            QStringLiteral("SELECT AppAccess.Id, AppAccess.Name FROM AppAccess ORDER BY AppAccess.Name"), kAAccessId);
      case kAQty:
      case kARemark: return CellEditor::text();
      default: return CellEditor::none();
    }
  }

  std::optional<CellRefusal> checkText(int, int col, QString& text) override {
    if (col != kAQty) return std::nullopt;
    // The text is changed in place, so a typed "1.5" goes on as "1,5". Zero passes the test below,
    // while a blank, "abc" or "-1" is refused.
    text = DotToComma(text);
    if (!text.trimmed().isEmpty() && vb::Variant(text).isNumeric() && vb::Variant(text).toDouble() >= 0)
      return std::nullopt;
    return CellRefusal{QStringLiteral("Значение должно быть числовым!"), QStringLiteral("0"), vb::vbInformation};
  }

  void listChosen(int row, int col, std::int32_t code, const QString& text) override {
    if (col == kATalon) {
      // Code, ticket and date must change together: the code decides which repair is stored, the
      // other two only show it.
      grid()->setTextMatrix(row, kARepair, QString::number(code));
      grid()->setTextMatrix(row, kATalon, text);
      grid()->setTextMatrix(
          row, kARepairDate,
          textOf(ReturnValueFromRecordset(QStringLiteral("SELECT DateFirst FROM AppRepair WHERE Id = ?"), QString(),
                                          {code})));
    } else if (col == kAAccess) {
      grid()->setTextMatrix(row, kAAccessId, QString::number(code));
      grid()->setTextMatrix(row, kAAccess, text);
      // A row not stored yet has id 0 and gets no journal line, since there is no record for the
      // line to refer to.
      if (const std::int32_t id = card().rowId(frmAppCard::kAccessories, row))
        journal_.push_back({id, QStringLiteral("Установка аксессуара ") + text});
    }
  }

  bool canAdd() const override { return frmAppCard::storedCard(); }
  bool mayStartNewRow() override {
    // An accessory must belong to a repair, so a card without one is turned away before an empty
    // row appears.
    if (RepairForNewRow(CurrentAppCard, 0) != 0) return true;
    vb::MsgBox(kNoRepairs, vb::vbInformation, vb::appTitle());
    return false;
  }
  std::vector<int> newRowCells() const override { return {kAAccess}; }

  // A new accessory goes to the card's newest repair; its "Талон" can be changed after.
  void insertRow(int row) override {
    // Nothing is stored until an accessory has been chosen; until then the row stays a new one.
    if (cell(row, kAAccessId).toInt() == 0) return;
    // The repair goes in as 0 and the quantity as 1; AddRepairAccessory fills in the repair used
    // and the id of the new record, both read back below.
    NewAccessory accessory{CurrentAppCard, 0, cell(row, kAAccessId).toInt(), 1, cell(row, kARemark)};
    const Outcome out = AddRepairAccessory(accessory);
    for (const Refusal& m : out.messages) m.show();
    // After a refusal the row keeps its contents and has no id, so it still counts as not stored.
    if (!out.done) return;
    dao::Recordset rs =
        MainDb.OpenRecordset(QStringLiteral("SELECT Number, DateFirst FROM AppRepair WHERE Id = ?"), dao::dbOpenSnapshot,
                             0, {accessory.repairId});
    grid()->setTextMatrix(row, kARepair, QString::number(accessory.repairId));
    if (!rs.Eof()) {
      grid()->setTextMatrix(row, kATalon, textOf(rs(0).Value()));
      grid()->setTextMatrix(row, kARepairDate, textOf(rs(1).Value()));
    }
    grid()->setTextMatrix(row, kAQty, QStringLiteral("1"));
    // From here on the row has an id, which is what lets later edits be journalled and the row be
    // deleted.
    grid()->setTextMatrix(row, kAId, QString::number(accessory.id));
    card().clearNew();
    // The first row brings "Удалить" with it.
    card().SetControls();
  }

  void deleteRow(int row) override {
    const std::int32_t id = card().rowId(frmAppCard::kAccessories, row);
    // A row without an id has no record in the database to delete.
    if (id == 0) return;
    const QString name = cell(row, kAAccess);
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление аксессуара ") + name + QStringLiteral("?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome out = service_centre::appcard::DeleteAccessory(CurrentAppCard, id, name);
    for (const Refusal& m : out.messages) m.show();
    if (!out.done) return;
    // RemoveRow is given only the grid and works on its current row, so the deleted row must be
    // made current first.
    grid()->setRow(row);
    RemoveRow(grid());
  }

 private:
  // The rows as the tab read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("AppRepaireAccs"), accessoryFieldsAsRead()};
  QString cell(int row, int col) const { return grid()->TextMatrix(row, col); }

  RowJournal journal_;  // the journal lines of the edits not stored yet
};

}  // namespace

// The page class is local to this file, so this function is the way for other code to create it;
// the caller owns the result.
std::unique_ptr<AppCardPage> makeAccessoriesPage(frmAppCard& card) { return std::make_unique<AccessoriesPage>(card); }
