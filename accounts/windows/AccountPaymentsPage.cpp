// The payments page of the account window: the payments received against the account,
// their total (SumP) and the debt.
#include "accounts/windows/AccountPaymentsPage.h"

#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"

using accounts::accountcard::numberText;
using accounts::accountcard::typedNumber;

namespace {
using enum frmAccount::PayCol;
}  // namespace

// Both conditions must hold. Parameter 46 is read only for a user of status 2 and is compared as
// text, and its default of "0" leaves the worker unrestricted when nothing is set.
bool AccountPaymentsPage::cashOnly() const {
  // Ordinary workers may be held to cash payments dated the day they are entered.
  return UserStatus == 2 && ReadParTotal(46, vb::Variant(QStringLiteral("0"))) == u"1";
}

void AccountPaymentsPage::columnWidths() {
  // A fifth of the grid's width is the unit, and the shown columns add up to five of them, so they
  // fill the grid. At a width of 6000, W is 1200 and the columns get 200, 1200, 800, 800, 1200 and
  // 1800. A change to one share has to be made good in another.
  const double W = std::round(gridWidth() / 5.0);
  // The two columns of width 0 keep the ids in the grid without showing them: the payment's own,
  // by which SetPayRow finds a row, and that of its kind, which paymentOf reads.
  GridCols = {{0, QStringLiteral("ID"), 1},
              {w(W / 6), QStringLiteral("#"), 4},
              {0, QStringLiteral("Id_Type"), 1},
              {w(W), QStringLiteral("Вид платежа"), 1},
              {w(2 * W / 3), QStringLiteral("Дата"), 4},
              {w(2 * W / 3), QStringLiteral("Сумма"), 7},
              {w(W), QStringLiteral("Оформил"), 1},
              {w(W - W / 6 + 2 * W / 3), QStringLiteral("Примечание"), 1}};
  // Bounded by the grid as well as by the list, since the grid may hold fewer columns than are
  // described here.
  for (int c = 0; c < static_cast<int>(GridCols.size()) && c < grid()->Cols(); ++c)
    grid()->setColWidth(c, GridCols[static_cast<std::size_t>(c)].Width);
}

void AccountPaymentsPage::load() {
  columnWidths();  // the grid takes its headings from the columns
  dao::Recordset rs =
      MainDb.OpenRecordset(accounts::accountcard::paymentsQuery(), dao::dbOpenSnapshot, 0, {vb::Variant(card().accountId())});
  // The fill also hands each row to read_, which gives save() the values to compare an edited
  // payment with.
  RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, read_.reading());
}

void AccountPaymentsPage::save() {
  accounts::accountsaving::Edits edits;
  std::vector<accounts::accountcard::Payment>& rows = edits.payments;
  for (int r : editedRows()) {
    rows.push_back(paymentOf(r));
    // The values last read go along with the new ones, looked up by the payment's id, so the write
    // has both sides of the comparison.
    rows.back().asRead = read_.of(rows.back().id);
  }
  // The header's move or date refused: nothing written, the rows keep their edits.
  if (!card().writeAccount(edits)) refuseSaving();
  // What was just written becomes the basis of the next save. Without this a second edit of the
  // same payment would be compared with values from before the first.
  for (const accounts::accountcard::Payment& p : rows) read_.reread(p.id);
}

void AccountPaymentsPage::SetPayRow(std::int32_t id) {
  const int row = FlexFindRowById(id, grid(), 0);
  if (row < 1) return;
  // The heading counts as a row, so scrolling starts with the tenth payment; a shorter list is
  // left where it stands.
  if (grid()->Rows() > 10) grid()->setTopRow(row);
  SelectRow(grid(), row, static_cast<std::int16_t>(pPayRemark), false, false);
}

// Gives a row being added its defaults: today, a zero sum and the current worker. It works only on
// a row with neither id nor date, so editor() can call it each time a cell is opened without
// overwriting a stored payment or values already entered.
void AccountPaymentsPage::fillNewPayment(int row) const {
  vb::FlexGrid* g = grid();
  if (row < 1 || row >= g->Rows() || !g->TextMatrix(row, pId).isEmpty()) return;
  if (!g->TextMatrix(row, pDate).isEmpty()) return;
  g->setTextMatrix(row, pDate, vb::Variant(vb::Today()).toString());
  g->setTextMatrix(row, pSum, QStringLiteral("0"));
  g->setTextMatrix(row, pWorker, CurrentWorkerName());
}

// Builds the record that both save() and insertRow() pass on. The worker is the one working now,
// not the name in the row's cell, even when someone else entered the payment.
accounts::accountcard::Payment AccountPaymentsPage::paymentOf(int row) const {
  accounts::accountcard::Payment p;
  p.id = rowId(row);
  p.typeId = static_cast<std::int32_t>(cell(row, pTypeId));
  p.date = vb::Date::parse(grid()->TextMatrix(row, pDate));
  p.sum = cell(row, pSum);
  // An empty or non-numeric worker id becomes 0 rather than going through the conversion.
  p.workerId = vb::Variant(CurrentWorkerId()).isNumeric() && !CurrentWorkerId().isEmpty()
                   ? vb::Variant(CurrentWorkerId()).toLong()
                   : 0;
  p.remark = grid()->TextMatrix(row, pPayRemark);
  return p;
}

// ---------------------------------------------------------------------------------------
// Editing.

AccountPage::CellEditor AccountPaymentsPage::editor(int row, int col) const {
  // Comes before the defaults are filled in, so a closed period leaves even an empty new row
  // untouched.
  if (!periodOpen(true)) return CellEditor::none();
  // Must precede the switch: the calendar opens on the row's date, and a worker held to cash has
  // no other way of getting one.
  fillNewPayment(row);
  switch (col) {
    case pType:
      return CellEditor::choice(QStringLiteral("paykind"), pTypeId);
    case pDate: {
      // Workers held to cash payments keep the day a payment was entered on.
      if (cashOnly()) return CellEditor::none();
      const auto day = vb::Date::parse(grid()->TextMatrix(row, pDate));
      // The calendar takes the place of a cell editor, so none is returned; the chosen day arrives
      // later through dateClicked(). A cell without a readable date opens on today.
      card().ViewCalendar(grid(), day ? day->dateOnly() : vb::Today());
      return CellEditor::none();
    }
    case pSum:
      return CellEditor::text(2);
    case pPayRemark:
      return CellEditor::text(0);
    default:
      return CellEditor::none();
  }
}

AccountPage::ListSource AccountPaymentsPage::list(const QString& name) const {
  // The kinds offered narrow with the same cashOnly() test that locks the date, so the two
  // restrictions apply together.
  if (name == u"paykind") return {true, accounts::accountcard::paymentKindsQuery(cashOnly())};
  return {};
}

// Only the sum is checked. The text is rewritten in place before it is parsed, so the caller goes
// on with the converted form; a refusal carries the cell's present text along with the message.
std::optional<AccountPage::CellRefusal> AccountPaymentsPage::checkText(int row, int col, QString& text) {
  if (col != pSum) return std::nullopt;
  text = DotToComma(text);
  const QString kept = grid()->TextMatrix(row, col);
  const auto value = typedNumber(text);
  if (!value) return CellRefusal{QStringLiteral("Значение должно быть цифровым!"), kept, vb::vbExclamation};
  // A payment may be negative (money given back).
  const QString beyond = bounds::moneyRefusal(*value, bounds::Sign::Any);
  if (!beyond.isEmpty()) return CellRefusal{beyond, kept, vb::vbExclamation};
  return std::nullopt;
}

void AccountPaymentsPage::listChosen(int row, int, std::int32_t code, const QString& text) {
  // The code and the name have to change together: the name is what the worker sees, but
  // paymentOf() takes only the code.
  grid()->setTextMatrix(row, pTypeId, QString::number(code));
  grid()->setTextMatrix(row, pType, text);
}

void AccountPaymentsPage::textWritten(int, int col) {
  if (col == pSum) SetSumPay();
}

void AccountPaymentsPage::dateClicked(vb::Date day) {
  const int row = EditCell.Row;
  // The calendar reports only a day, so the row comes from EditCell, and it may be the heading or
  // no longer exist by then.
  if (row < 1 || row >= grid()->Rows()) return;
  grid()->setTextMatrix(row, pDate, vb::Variant(day.dateOnly()).toString());
  // The cell was set directly, not through an editor, so the row must be marked here for save() to
  // find it among the edited ones.
  markEdited(row);
  setDirty();
  grid()->SetFocus();
  // A payment being added goes on to its sum.
  if (card().adding()) {
    // Moving the edit column first makes the simulated double click open the sum instead of the
    // date again.
    EditCell.Col = pSum;
    card().fgrWork_DblClick();
  }
}

// ---------------------------------------------------------------------------------------
// Adding, deleting, the totals.

void AccountPaymentsPage::insertRow(int row) {
  // The payment is stored at once, not at the next save. Its new id goes into the row, so later
  // edits address the stored payment and fillNewPayment() leaves the row alone, and into read_, so
  // those edits have something to be compared with.
  const std::int32_t id = accounts::accountcard::insertPayment(card().accountId(), paymentOf(row));
  grid()->setTextMatrix(row, pId, QString::number(id));
  read_.reread(id);
}

void AccountPaymentsPage::SetSumPay() {
  // The boxes show the payments as the page holds them; the account keeps the total of
  // its payments as stored, whoever stored them.
  const double paid = RoundVal(vb::Variant(columnTotal(grid(), pSum)), 2).toDouble();
  card().showPaid(paid);
  card().UpdateAcccountTField(QStringLiteral("SumP"));
}

void AccountPaymentsPage::deleteRow(int row) {
  if (!periodOpen(true)) return;
  frmAccount& f = card();
  if (f.accountId() < 1 || grid()->Rows() < 2 || row < 1) return;
  f.InitAdds();
  const std::int32_t id = rowId(row);
  // A row without an id has not been stored, so there is nothing to delete.
  if (id == 0) return;
  if (!confirmDeletion()) return;
  // Worked out while the row is still in the grid, with that row left out: for sums of 100, 50 and
  // 25, deleting the 50 gives 125. It is shown only after the deletion has gone through.
  const double paid = RoundVal(vb::Variant(columnTotal(grid(), pSum, row)), 2).toDouble();
  // The stored payment goes before the grid row, so an error thrown here leaves the row and the
  // shown total as they were.
  accounts::accountcard::deletePayment(id, f.accountId());
  RemoveRow(grid());
  f.showPaid(paid);
  f.SetControls();
}
