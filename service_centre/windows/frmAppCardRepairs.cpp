// Page 1 "Ремонты": the card's repairs. A repair added is stored at once; the edits of
// the others go back when the page is left or on "Ok", only the fields the worker
// changed, so that an issue date billing set meanwhile stays.
#include <map>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "SSTab.h"
#include "TextBox.h"
#include "Image.h"
#include "VbError.h"
#include "cartridges/BarCodes.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/SeriesNumber.h"
#include "foundation/Settings.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/windows/AppCardColumns.h"
#include "service_centre/windows/AppCardPage.h"

namespace {

// Shows the repairs of the current card in a grid, lets the worker change them and writes the
// changes back. Loading fills the grid, turns the yes/no fields into words and keeps a copy of the
// cells by repair id. The editors then write into the grid and mark the row as edited, most of
// them also queueing a journal line. Saving goes through the marked rows, compares each cell with
// the copy, sends the differences together with the journal and, once they are accepted, renews
// the copy. Adding and deleting a repair go to the database at once and keep the copy in step.
enum RepairCol : int {
  kRId = 0, kRCounter, kRTalon, kRFirst, kRLast, kRCart, kRWorker, kRReady, kRPay, kRRemark, kROut, kRWorkerIn,
  kRWorkerOut, kRActT, kRCols
};
// Pairs of code and shown text for the list editor; listChosen turns code 1 back into "Да" and any
// other code into "Нет".
const QString kRepairYesNo = QStringLiteral("1;Да;0;Нет");

// A cell's date; none for an empty cell or a text that is no date.
std::optional<vb::Date> cellDate(const QString& text) {
  // The text goes through a Variant so that its date test decides what counts as a date; the time
  // of day is dropped at the end, so comparisons are by whole days.
  const vb::Variant v(text.trimmed());
  if (text.trimmed().isEmpty() || !v.isDateLike()) return std::nullopt;
  return v.toDate().dateOnly();
}

class RepairsPage : public AppCardPage {
 public:
  // Both menu items start hidden, and preparePopup decides for each popup whether they apply to
  // the row under it.
  explicit RepairsPage(frmAppCard& card) : AppCardPage(card) {
    mnuDeleteDate_ = card.addPopupItem(QStringLiteral("mnuDeleteDate"), QStringLiteral("Удалить дату выдачи"));
    mnuDeleteDate_->setVisible(false);
    mnuDeleteDate_->Click = [this] { deleteIssueDate(); };
    mnuViewCart_ = card.addPopupItem(QStringLiteral("mnuViewCart"), QStringLiteral("Просмотр карты картриджа"));
    mnuViewCart_->setVisible(false);
    mnuViewCart_->Click = [this] { viewCartridgeCard(); };
  }

  void load() override;
  void save() override;
  void columnWidths() override;
  CellEditor editor(int row, int col) const override;
  bool dblClick(int row, int col) override;
  void listChosen(int row, int col, std::int32_t code, const QString& text) override;
  void textWritten(int row, int col) override;
  void dateClicked(int row, int col, vb::Date day) override;
  // A new repair is inserted under CurrentAppCard straight away, so the card itself must already
  // be stored.
  bool canAdd() const override { return frmAppCard::storedCard(); }
  bool mayStartNewRow() override;
  void deleteRow(int row) override;
  void preparePopup(bool rowHasId) override;
  // Leaving the page hides its items in the card's popup. Entering it shows nothing, because
  // whether they appear depends on the row and is settled in preparePopup.
  void showControls(bool shown) override {
    if (shown) return;
    mnuDeleteDate_->setVisible(false);
    mnuViewCart_->setVisible(false);
  }

 private:
  // The repairs as the page read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("AppRepair"), service_centre::appcard::repairFieldsAsRead()};
  QString cell(int row, int col) const { return grid()->TextMatrix(row, col); }
  void changed(int row, const QString& what, const QString& value);
  RowJournal journal_;  // the journal lines of the edits not stored yet
  void paint(int row);
  void deleteIssueDate();
  void viewCartridgeCard();
  std::vector<GridColSpec> columnLayout() const;

  // The cells as loaded, by repair: a field is written back only when its cell differs.
  std::map<std::int32_t, std::vector<QString>> loaded_;
  vb::Menu* mnuDeleteDate_ = nullptr;
  vb::Menu* mnuViewCart_ = nullptr;
  // Set by preparePopup and read by viewCartridgeCard; 0 means there is no card to open.
  std::int32_t cartToView_ = 0;  // the cartridge card the popup's row names
};

// One entry for each RepairCol value, in the same order. The visible widths add up to 7w: with w =
// 1000 they are 250 + 500 + 4 × 1000 + 500 + 333 + 1417 = 7000, so a column made wider has to be
// paid for by another. Columns of width 0 carry codes that the page reads but does not show.
std::vector<GridColSpec> RepairsPage::columnLayout() const {
  const double w = pageUnit(grid()->Width(), 7);
  return {{0, QStringLiteral("ID"), 1},
          {pageTwips(w / 4), QStringLiteral("#"), 4},
          {pageTwips(w - w / 2), QStringLiteral("Талон"), 4},
          {pageTwips(w), QStringLiteral("Дата приема"), 4},
          {pageTwips(w), QStringLiteral("Дата выдачи"), 4},
          {pageTwips(w), QStringLiteral("Картридж"), 4},
          {pageTwips(w), QStringLiteral("Выполнил"), 1},
          {pageTwips(w - w / 2), QStringLiteral("Готов"), 1},
          {pageTwips(w / 3), QStringLiteral("Опл"), 1},
          {pageTwips(w + 3 * w / 4 - w / 3), QStringLiteral("Описание"), 1},
          {0, QStringLiteral("Out"), 1},
          {0, QStringLiteral("WorkerIn"), 1},
          {0, QStringLiteral("WorkerOut"), 1},
          {0, QStringLiteral("ID_ActT"), 1}};
}

void RepairsPage::columnWidths() {
  const std::vector<GridColSpec> cols = columnLayout();
  // Stops at the grid's own column count, so it can run on a grid that has fewer columns than the
  // layout.
  for (int c = 0; c < kRCols && c < grid()->Cols(); ++c) grid()->setColWidth(c, cols[static_cast<std::size_t>(c)].Width);
}

void RepairsPage::load() {
  GridCols = columnLayout();
  // The selected fields follow RepairCol, with kRCounter as the one column that has no field; a
  // field added here needs its place in the enum and in columnLayout too. The left join keeps
  // repairs that have no worker yet.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AppRepair.Id, AppRepair.Number, AppRepair.DateFirst, AppRepair.DateLast, AppRepair.BarCodeCart, "
                     "Workers.Name, AppRepair.Ready, AppRepair.Pay, AppRepair.Remark, AppRepair.Out, AppRepair.WorkerIn, "
                     "AppRepair.WorkerOut, AppRepair.Id_actT "
                     "FROM (AppRepair INNER JOIN AppCards ON AppRepair.Cart = AppCards.Id) "
                     "LEFT JOIN Workers ON AppRepair.WorkerOut = Workers.Id "
                     "WHERE AppRepair.Cart = ? ORDER BY AppRepair.DateFirst"),
      dao::dbOpenSnapshot, 0, {CurrentAppCard});
  RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, asRead_.reading());
  // The grid now holds stored rows, so the old copy and the journal lines of unsaved edits no
  // longer belong to it.
  loaded_.clear();
  journal_.clear();
  for (int r = 1; r < grid()->Rows(); ++r) {
    // Brings both fields to the two words the editors write, before the copy is taken: "", "0" and
    // "False" become "Нет", "-1" becomes "Да". Comparing raw values with those words later would
    // report changes nobody made.
    for (int c : {kRReady, kRPay}) {
      // An empty cell is a Null field: a repair nobody marked is not ready or paid.
      const QString t = cell(r, c).trimmed();
      grid()->setTextMatrix(r, c, t.isEmpty() || t == QLatin1String("0") ||
                                          t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QStringLiteral("Нет")
                                      ? QStringLiteral("Нет")
                                      : QStringLiteral("Да"));
    }
    paint(r);
    std::vector<QString> cells;
    for (int c = 0; c < kRCols; ++c) cells.push_back(cell(r, c));
    // Keyed by repair id and not by row, so the copies still fit after a deletion moves the rows
    // up.
    loaded_[card().rowId(frmAppCard::kRepairs, r)] = cells;
  }
}

// Colours the counter cell from the ready mark and the issue date, so it has to run again after
// either changes. It tests for the word "Да", which is why load converts the cells first. The act
// picture appears only for an act id above 0.
void RepairsPage::paint(int row) {
  const vb::Variant ready(cell(row, kRReady) == QStringLiteral("Да"));
  grid()->setCellBackColorAt(row, kRCounter,
                             static_cast<std::uint32_t>(AppReturnStateColor(ready, cell(row, kRLast), 0xFFFFFF)));
  if (longOf(cell(row, kRActT)) > 0) grid()->setCellPictureAt(row, kRLast, card().picture(frmAppCard::Picture::Act));
}

// ---------------------------------------------------------------------------------------
// Editing.

AppCardPage::CellEditor RepairsPage::editor(int, int col) const {
  switch (col) {
    case kRCart: return CellEditor::text();
    case kRWorker:
      // The second argument names the hidden column with the worker's id, the value that save
      // compares and writes; the visible name is only for reading.
      return CellEditor::choice(
          QStringLiteral("SELECT Workers.Id, Workers.Name FROM Workers WHERE Workers.StatusId <> 3 ORDER BY Workers.Name"),
          kRWorkerOut);
    case kRReady:
    case kRPay: return CellEditor::choice(kRepairYesNo);
    default: return CellEditor::none();
  }
}

// True means the double click has been dealt with here; false leaves it to the cell's editor.
bool RepairsPage::dblClick(int row, int col) {
  // Each editor marks the page once it changes something.
  switch (col) {
    case kRFirst:
    case kRLast:
      // The calendar opens on the cell's own date, or on today when the cell is empty or holds no
      // date.
      card().ViewCalendar(cellDate(cell(row, col)).value_or(vb::Today()), 0, 0);
      return true;
    // The result is negated: someone without the right gets true, which ends the double click
    // without opening the workers' list.
    case kRWorker:
      // Who did the repair is chosen by an administrator, or by anyone where the centre
      // allows it.
      return !(UserStatus == 1 || ReadParTotal(56, vb::Variant(0)).trimmed() == QLatin1String("1"));
    case kRRemark:
      card().ViewMemo(kRRemark, cell(row, kRRemark), QStringLiteral("Описание причины неисправности"));
      return true;
    default: return false;
  }
}

// The edited mark is what brings the row into save, so an edit that skips it would not be written.
// The journal names the repair by its grid row: marking row 2 ready gives "Ремонт 2: Установка
// готов в Да".
void RepairsPage::changed(int row, const QString& what, const QString& value) {
  card().markEdited(frmAppCard::kRepairs, row);
  card().setDirty(frmAppCard::kRepairs);
  if (frmAppCard::storedCard())
    journal_.push_back({card().rowId(frmAppCard::kRepairs, row),
                        QStringLiteral("Ремонт ") + QString::number(row) + QStringLiteral(": Установка  ") + what +
                            QStringLiteral(" в ") + value});
}

// Fills the cells only; the edited mark and the journal line come from textWritten.
void RepairsPage::listChosen(int row, int col, std::int32_t code, const QString& text) {
  if (col == kRWorker) {
    // Both worker cells change together, since save looks at the id and the user at the name.
    grid()->setTextMatrix(row, kRWorkerOut, QString::number(code));
    grid()->setTextMatrix(row, kRWorker, text);
  } else {
    grid()->setTextMatrix(row, col, code == 1 ? QStringLiteral("Да") : QStringLiteral("Нет"));
    paint(row);
  }
}

void RepairsPage::textWritten(int row, int col) {
  switch (col) {
    case kRCart: changed(row, QStringLiteral("картриджа"), cell(row, col)); break;
    case kRWorker: changed(row, QStringLiteral("выполнил"), cell(row, col)); break;
    case kRReady: changed(row, QStringLiteral("готов"), cell(row, col)); break;
    case kRPay: changed(row, QStringLiteral("оплачен"), cell(row, col)); break;
    // Only the journal line is cut to 50 characters; the cell and the stored remark keep the full
    // text.
    case kRRemark: changed(row, QStringLiteral("описания"), cell(row, col).left(50)); break;
    default: break;
  }
}

void RepairsPage::dateClicked(int row, int col, vb::Date day) {
  // The clicked day stands in for its own column and the other date is read from the grid, so the
  // pair is tested before anything is written. With receipt on 10 March, an issue on 9 March is
  // refused and the cell keeps its old value; the same day passes, as does a pair with one date
  // missing.
  const std::optional<vb::Date> first = col == kRFirst ? std::optional<vb::Date>(day) : cellDate(cell(row, kRFirst));
  const std::optional<vb::Date> last = col == kRLast ? std::optional<vb::Date>(day) : cellDate(cell(row, kRLast));
  if (first && last && first->dateOnly() > last->dateOnly()) {
    vb::MsgBox(service_centre::appcard::kReceiptAfterIssue, vb::vbInformation, vb::appTitle());
    return;
  }
  const QString text = day.dateOnly().toDisplayText();
  grid()->setTextMatrix(row, col, text);
  paint(row);
  changed(row, col == kRFirst ? QStringLiteral("даты приема") : QStringLiteral("даты выдачи"), text);
}

void RepairsPage::deleteIssueDate() {
  const int row = grid()->Row();
  // Row 0 is the heading, so the current row must be a data row.
  if (row < 1 || row >= grid()->Rows()) return;
  grid()->setTextMatrix(row, kRLast, QString());
  paint(row);
  card().markEdited(frmAppCard::kRepairs, row);
  card().setDirty(frmAppCard::kRepairs);
}

void RepairsPage::preparePopup(bool rowHasId) {
  const int row = grid()->Row();
  const bool repairs = card().page() == frmAppCard::kRepairs;
  mnuDeleteDate_->setVisible(repairs && rowHasId && cellDate(cell(row, kRLast)).has_value());
  // The cartridge that came with the repair, when its barcode names a card.
  const QString barCode = cell(row, kRCart).trimmed();
  // The barcode is looked up only on this page and only when there is one. The result is kept for
  // the click, so the lookup is not repeated.
  cartToView_ = repairs && !barCode.isEmpty() ? TestBarCode(barCode, 1) : 0;
  mnuViewCart_->setVisible(repairs && cartToView_ != 0);
  mnuViewCart_->setEnabled(cartToView_ != 0);
}

// The cartridge card takes the apparatus card's place: what the pages hold is written
// first, as "Ok" writes it; a page that cannot be written keeps the card open.
void RepairsPage::viewCartridgeCard() {
  // The number is copied because the work runs after the popup has closed and carries on past the
  // unloading of the card's form. For the same reason the lambda captures the card and the number,
  // not this page.
  const std::int32_t cart = cartToView_;
  if (cart == 0) return;
  frmAppCard& owner = card();
  owner.openAfterPopup([&owner, cart] {
    if (!owner.SaveChanges() || !owner.Unload()) return;
    CurrentCartCard = cart;
    ShowForm(QStringLiteral("frmCart"), vb::vbModal);
  });
}

// ---------------------------------------------------------------------------------------
// Writing.

void RepairsPage::save() {
  // Builds one edit per marked row, setting only the fields whose cells differ from the copy. If
  // the copy says "Нет" and the cell "Да", ready is set to true, while untouched fields stay
  // unset.
  std::vector<service_centre::appcard::RepairEdit> edits;
  for (int row : card().editedRows(frmAppCard::kRepairs)) {
    service_centre::appcard::RepairEdit e;
    e.id = card().rowId(frmAppCard::kRepairs, row);
    const auto at = loaded_.find(e.id);
    // A repair with no copy counts as different in every column.
    auto differs = [&](int col) { return at == loaded_.end() || at->second[static_cast<std::size_t>(col)] != cell(row, col); };
    // A talon number typed is read as every number of a series: "0" or none, no talon yet.
    if (differs(kRTalon))
      e.number = cell(row, kRTalon).trimmed() == u"0" ? 0 : TypedSeriesNumber(cell(row, kRTalon)).toInt();
    // A receipt date is sent only when the cell holds a valid one, whereas the issue date below is
    // assigned even when its cell is empty.
    if (differs(kRFirst))
      if (const auto d = cellDate(cell(row, kRFirst))) e.dateFirst = *d;
    if (differs(kRLast)) e.dateLast = cellDate(cell(row, kRLast));
    if (differs(kRCart)) e.barCodeCart = cell(row, kRCart);
    // A worker cell without a numeric id is left out of the edit.
    if (differs(kRWorkerOut) && vb::Variant(cell(row, kRWorkerOut)).isNumeric())
      e.workerOut = vb::Variant(cell(row, kRWorkerOut)).toLong();
    if (differs(kRReady)) e.ready = cell(row, kRReady) == QStringLiteral("Да");
    if (differs(kRPay)) e.pay = cell(row, kRPay) == QStringLiteral("Да");
    if (differs(kRRemark)) e.remark = cell(row, kRRemark);
    e.asRead = asRead_.of(e.id);
    edits.push_back(e);
  }
  const Outcome out = service_centre::appcard::SaveRepairs(CurrentAppCard, edits, journal_);
  for (const Refusal& m : out.messages) m.show();
  // Thrown before the journal and the copies are touched, so the same edits are still pending for
  // the next attempt.
  if (!out.done) throw frmAppCard::SavingRefused{};
  journal_.clear();
  // What was just written becomes the new starting point, both in asRead_ and in loaded_.
  // Otherwise a second save would send the same fields again and could overwrite a value set
  // elsewhere in between.
  for (const service_centre::appcard::RepairEdit& e : edits) asRead_.reread(e.id);
  for (int row : card().editedRows(frmAppCard::kRepairs)) {
    std::vector<QString> cells;
    for (int c = 0; c < kRCols; ++c) cells.push_back(cell(row, c));
    loaded_[card().rowId(frmAppCard::kRepairs, row)] = cells;
  }
}

bool RepairsPage::mayStartNewRow() {
  // The row is appended before the insert because its number is passed to AddNewWork. The method
  // returns false on success as well, since the row is already in place and the caller has nothing
  // left to start.
  const int row = card().appendRow();
  const vb::Date today = vb::Today();
  grid()->setTextMatrix(row, kRTalon, QStringLiteral("0"));
  grid()->setTextMatrix(row, kRFirst, today.toDisplayText());
  grid()->setTextMatrix(row, kRReady, QStringLiteral("Нет"));
  grid()->setTextMatrix(row, kRPay, QStringLiteral("Нет"));
  grid()->setTextMatrix(row, kRWorkerIn, CurrentWorkerId());
  std::int32_t id = 0;
  const Outcome out =
      service_centre::appcard::AddNewWork(CurrentAppCard, today, longOf(CurrentWorkerId()), row, id);
  for (const Refusal& m : out.messages) m.show();
  if (!out.done || id == 0) {
    // A refused insert, or one that returned no id, takes the appended row out again.
    RemoveRow(grid());
    return false;
  }
  grid()->setTextMatrix(row, kRId, QString::number(id));
  std::vector<QString> cells;
  for (int c = 0; c < kRCols; ++c) cells.push_back(cell(row, c));
  // The copy is taken after the id and the default values are in the cells. Without it, the first
  // edit of this repair would send every field.
  loaded_[id] = cells;
  paint(row);
  card().enablePage(frmAppCard::kGoods, true);
  return false;
}

void RepairsPage::deleteRow(int row) {
  const std::int32_t id = card().rowId(frmAppCard::kRepairs, row);
  if (id == 0) return;
  // A repair with goods goes to DeleteRepair without the question; its messages are shown, and the
  // grid row and the copy stay as they are.
  if (clsCartApp().CountGoodsWork(id) > 0) {
    for (const Refusal& m : service_centre::appcard::DeleteRepair(CurrentAppCard, id, row, cell(row, kRTalon)).messages) m.show();
    return;
  }
  // "No" is the default button, so a stray Enter deletes nothing.
  if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление записи о ремонте?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  const Outcome out = service_centre::appcard::DeleteRepair(CurrentAppCard, id, row, cell(row, kRTalon));
  for (const Refusal& m : out.messages) m.show();
  if (!out.done) return;
  loaded_.erase(id);
  // RemoveRow is given no row number, so the row to remove is made the current one first.
  grid()->setRow(row);
  RemoveRow(grid());
}

}  // namespace

// The page class is local to this file, so the card gets it through this function and knows it
// only as an AppCardPage.
std::unique_ptr<AppCardPage> makeRepairsPage(frmAppCard& card) { return std::make_unique<RepairsPage>(card); }
