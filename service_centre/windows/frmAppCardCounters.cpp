// Page 4 "Показания счетчика": the readings of the apparatus' page counter, with the
// worker who took each and its increase over the reading above.
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/WorkText.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/RepairAccessories.h"
#include "service_centre/windows/AppCardColumns.h"
#include "service_centre/windows/AppCardPage.h"

namespace {

// Lists the counter readings of the current card by date and shows beside each how far the counter
// rose or fell. Edits of stored rows wait for the saving, which sends them with their as-read
// state and journal lines to SaveCounterReadings, while new and deleted readings are stored at
// once. The increase is never stored: SetDelta works it out from the grid, and it has to run again
// after whatever changes a reading or the set of rows.
enum CounterCol { kCId = 0, kCNumber, kCDate, kCWorkerId, kCWorker, kCCounter, kCIncrease, kCRemark };

// The arrows of a rise and of a fall.
QPixmap arrow(bool up) {
  // The picture starts transparent so that the cell's own background shows around the triangle.
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(up ? QColor(0, 140, 0) : QColor(200, 0, 0));
  painter.drawPolygon(up ? QPolygon({QPoint(6, 1), QPoint(11, 10), QPoint(1, 10)})
                         : QPolygon({QPoint(1, 2), QPoint(11, 2), QPoint(6, 11)}));
  return p;
}

class CountersPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;

  void load() override {
    // The visible columns share 7 units: 1/4 + 1 + 1 + 1 1/2 + 1 + 2 1/4 = 7, so a change to one
    // must be balanced in another.
    const double w = pageUnit(grid()->Width(), 7);
    GridCols = {{0, QStringLiteral("Id"), 1},
                {pageTwips(w / 4), QStringLiteral("#"), 4},
                {pageTwips(w), QStringLiteral("Дата"), 4},
                {0, QStringLiteral("РабКод"), 1},
                {pageTwips(w), QStringLiteral("Работник"), 1},
                {pageTwips(1.5 * w), QStringLiteral("Счетчик"), 4},
                {pageTwips(w), QStringLiteral("Прирост"), 4},
                {pageTwips(2.5 * w - w / 4), QStringLiteral("Примечание"), 1}};
    // The constant '0' AS Delta only holds the place of the increase column, so that the remark
    // lands in its own column; SetDelta overwrites it. The order matters too, as each increase is
    // measured against rows above; the id settles the order of readings of one day.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AppCounters.Id, AppCounters.Date, AppCounters.Id_worker, Workers.Name, "
                       "AppCounters.Counter, '0' AS Delta, AppCounters.Remark FROM (AppCounters INNER JOIN AppCards ON "
                       "AppCounters.Id_main = AppCards.Id) INNER JOIN Workers ON AppCounters.Id_worker = Workers.Id "
                       "WHERE AppCounters.Id_main = ? ORDER BY AppCounters.Date, AppCounters.Id"),
        dao::dbOpenSnapshot, 0, {CurrentAppCard});
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, asRead_.reading());
    // Must follow the filling of the grid, because it reads the readings from the cells.
    SetDelta();
    journal_.clear();
  }

  void save() override {
    std::vector<CounterReadingRow> rows;
    for (int row : card().editedRows(frmAppCard::kCounters)) {
      // The reading travels as the text of the cell, not as a number, and the date as an optional
      // value that may be absent.
      rows.push_back({card().rowId(frmAppCard::kCounters, row), grid()->TextMatrix(row, kCWorkerId).toInt(),
                      dateInCell(grid()->TextMatrix(row, kCDate)),
                      grid()->TextMatrix(row, kCCounter), grid()->TextMatrix(row, kCRemark),
                      asRead_.of(card().rowId(frmAppCard::kCounters, row))});
    }
    // With no edited row and no journal line there is nothing to write, and the database is not
    // touched.
    if (rows.empty() && journal_.empty()) return;
    const Outcome out = SaveCounterReadings(CurrentAppCard, rows, journal_);
    for (const Refusal& m : out.messages) m.show();
    // The exception tells the frame that the page was not saved; the journal lines survive it
    // because they are cleared only afterwards.
    if (!out.done) throw frmAppCard::SavingRefused{};
    journal_.clear();
    // Takes the stored values as the new as-read state, so that the next saving finds only later
    // changes.
    for (const CounterReadingRow& r : rows) asRead_.reread(r.id);
  }

  bool unsaved() const override { return !journal_.empty(); }

  CellEditor editor(int, int col) const override {
    // The date has no text editor here; a double click opens the month view for it instead. The
    // increase is calculated and cannot be typed.
    return col == kCCounter ? CellEditor::text(2) : col == kCRemark ? CellEditor::text() : CellEditor::none();
  }

  bool dblClick(int row, int col) override {
    if (col != kCDate) return false;
    // A cell without a usable date opens the month view at today. The two zeros place it at the
    // cell.
    card().ViewCalendar(dateInCell(grid()->TextMatrix(row, kCDate)).value_or(vb::Today()), 0, 0);
    return true;
  }

  void dateClicked(int row, int col, vb::Date day) override {
    if (col != kCDate) return;
    grid()->setTextMatrix(row, kCDate, TrimNonDigitTail(vb::Variant(day)));
    // The month view writes past the text editor, so the row and the page have to be marked here;
    // without the row mark the saving would not collect the new date.
    card().markEdited(frmAppCard::kCounters, row);
    card().setDirty(frmAppCard::kCounters);
  }

  std::optional<CellRefusal> checkText(int, int col, QString& text) override {
    if (col != kCCounter) return std::nullopt;
    const QString refused = CounterReadingRefusal(text);
    // An empty refusal text means that the reading is accepted.
    if (refused.isEmpty()) return std::nullopt;
    return CellRefusal{refused, text, vb::vbInformation};
  }

  void textWritten(int row, int) override {
    // Only a stored row gets a line; for a new one the id is 0 and insertRow does the storing.
    if (const std::int32_t id = card().rowId(frmAppCard::kCounters, row))
      journal_.push_back({id, QStringLiteral("Изменение показания счетчика в ") + grid()->TextMatrix(row, kCCounter)});
  }

  // The whole column is recalculated, because one changed reading affects its own increase and
  // also that of a reading below it.
  void afterCommit(int, int) override { SetDelta(); }

  bool canAdd() const override { return true; }
  bool mayStartNewRow() override { return true; }
  std::vector<int> newRowCells() const override { return {kCCounter}; }

  // The new reading is stored as soon as it is typed, dated today and taken by the
  // worker at the desk unless the row says otherwise.
  void insertRow(int row) override {
    // The defaults are put into the cells first, since the record is then built from those cells.
    // Filled cells are left alone, so a second attempt after a refusal keeps the date and worker
    // already there.
    if (grid()->TextMatrix(row, kCDate).isEmpty())
      grid()->setTextMatrix(row, kCDate, TrimNonDigitTail(vb::Variant(vb::Today())));
    if (grid()->TextMatrix(row, kCWorkerId).isEmpty()) {
      grid()->setTextMatrix(row, kCWorkerId, CurrentWorkerId());
      grid()->setTextMatrix(row, kCWorker, CurrentWorkerName());
    }
    NewCounterReading reading{CurrentAppCard, grid()->TextMatrix(row, kCWorkerId).toInt(),
                              vb::Variant(grid()->TextMatrix(row, kCDate)).toDate(), grid()->TextMatrix(row, kCCounter),
                              grid()->TextMatrix(row, kCRemark)};
    const Outcome out = AddCounterReading(reading);
    for (const Refusal& m : out.messages) m.show();
    // A refused reading leaves the row without an id and still new, with its text in place for
    // correction.
    if (!out.done) return;
    // AddCounterReading has put the id of the new record into the structure; the row needs it to
    // be edited or deleted as a stored one.
    grid()->setTextMatrix(row, kCId, QString::number(reading.id));
    card().clearNew();
    SetDelta();
    // The first reading brings "Удалить" with it.
    card().SetControls();
  }

  void deleteRow(int row) override {
    const std::int32_t id = card().rowId(frmAppCard::kCounters, row);
    // Id 0 marks a row that was never stored, so there is nothing to ask about or delete.
    if (id == 0) return;
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление показания счетчика?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome out = service_centre::appcard::DeleteCounter(CurrentAppCard, id, grid()->TextMatrix(row, kCCounter));
    for (const Refusal& m : out.messages) m.show();
    if (!out.done) return;
    // The row is made current because RemoveRow takes no row number.
    grid()->setRow(row);
    RemoveRow(grid());
    // The reading below the removed one is now measured against an earlier reading. With 100, 150,
    // 180 the last row shows 30; once 150 is gone it shows 80.
    SetDelta();
  }

 private:
  // The rows as the tab read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("AppCounters"), counterFieldsAsRead()};
  RowJournal journal_;  // the journal lines of the edits not stored yet

  // "Прирост" of every row: over the last reading above it that is a number; a blank
  // reading shows none.
  void SetDelta() {
    QStringList readings;
    // Row 0 is the header, so grid row r has its reading and its increase at index r - 1. A grid
    // with only the header passes both loops untouched.
    for (int r = 1; r < grid()->Rows(); ++r) readings << grid()->TextMatrix(r, kCCounter);
    const std::vector<std::optional<double>> increases = CounterIncreases(readings);
    for (int r = 1; r < grid()->Rows(); ++r) {
      const std::optional<double> inc = increases[static_cast<std::size_t>(r - 1)];
      // An increase of 0 is written as a number but gets no arrow, while a missing one leaves the
      // cell blank.
      grid()->setTextMatrix(r, kCIncrease, inc ? vb::Variant(*inc).toString() : QString());
      // The empty picture is set on purpose: it removes an arrow left from the previous
      // calculation.
      grid()->setCellPictureAt(r, kCIncrease, !inc || *inc == 0 ? QPixmap() : arrow(*inc > 0));
    }
  }
};

}  // namespace

// Gives the frame its page without exposing the class; the caller owns the page, which works on
// the card passed in.
std::unique_ptr<AppCardPage> makeCountersPage(frmAppCard& card) { return std::make_unique<CountersPage>(card); }
