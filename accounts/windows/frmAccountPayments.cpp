// The payments page of the account window: the payments received against the account,
// their total (SumP) and the debt.
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/WorkValues.h"

using accountcard::numberText;
using accountcard::typedNumber;

namespace {
int w(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

// Without a stored setting the default "0" leaves the worker unrestricted. editorFor uses the
// answer to lock the date, and listSource to narrow the payment kinds.
bool frmAccount::cashOnly() const {
  // Ordinary workers may be held to cash payments dated the day they are entered.
  return UserStatus == 2 && ReadParTotal(46, vb::Variant(QStringLiteral("0"))) == u"1";
}

void frmAccount::paymentColumns() {
  // W is a fifth of the grid's width, and the visible columns add up to five of them: for 6000, W
  // is 1200 and the widths are 200, 1200, 800, 800, 1200 and 1800. A new or wider column has to be
  // taken from another one. Columns of zero width carry ids out of sight.
  const double W = std::round(gridWidthForColumns() / 5.0);
  GridCols = {{0, QStringLiteral("ID"), 1},
              {w(W / 6), QStringLiteral("#"), 4},
              {0, QStringLiteral("Id_Type"), 1},
              {w(W), QStringLiteral("Вид платежа"), 1},
              {w(2 * W / 3), QStringLiteral("Дата"), 4},
              {w(2 * W / 3), QStringLiteral("Сумма"), 7},
              {w(W), QStringLiteral("Оформил"), 1},
              {w(W - W / 6 + 2 * W / 3), QStringLiteral("Примечание"), 1}};
}

void frmAccount::LoadPayments() {
  paymentColumns();
  dao::Recordset rs = MainDb.OpenRecordset(accountcard::paymentsQuery(), dao::dbOpenSnapshot, 0, {vb::Variant(accountId())});
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
}

// An id that is not in the grid leaves the selection as it was. The grid is scrolled only when it
// has more than ten rows, the heading included.
void frmAccount::SetPayRow(std::int32_t id) {
  const int row = FlexFindRowById(id, fgrWork, 0);
  if (row < 1) return;
  if (fgrWork->Rows() > 10) fgrWork->setTopRow(row);
  SelectRow(fgrWork, row, static_cast<std::int16_t>(pPayRemark), false, false);
}

// Only a row with neither an id nor a date is filled. The date thus marks the row as prepared, and
// editorFor can call this before each cell without wiping a sum already typed.
void frmAccount::fillNewPayment(int row) {
  if (row < 1 || row >= fgrWork->Rows() || !fgrWork->TextMatrix(row, pId).isEmpty()) return;
  if (!fgrWork->TextMatrix(row, pDate).isEmpty()) return;
  fgrWork->setTextMatrix(row, pDate, vb::Variant(vb::Today()).toString());
  fgrWork->setTextMatrix(row, pSum, QStringLiteral("0"));
  fgrWork->setTextMatrix(row, pWorker, CurrentWorkerName());
}

accountcard::Payment frmAccount::paymentOf(int row) const {
  accountcard::Payment p;
  p.id = rowId(2, row);
  p.typeId = static_cast<std::int32_t>(cell(row, pTypeId));
  p.date = vb::Date::parse(fgrWork->TextMatrix(row, pDate));
  p.sum = cell(row, pSum);
  // The worker is whoever is signed in now, not the name shown in the row; an empty or non-numeric
  // id is stored as 0.
  p.workerId = vb::Variant(CurrentWorkerId()).isNumeric() && !CurrentWorkerId().isEmpty()
                   ? vb::Variant(CurrentWorkerId()).toLong()
                   : 0;
  p.remark = fgrWork->TextMatrix(row, pPayRemark);
  return p;
}

void frmAccount::SetSumPay() {
  // The boxes show the payments as the page holds them; the account keeps the total of
  // its payments as stored, whoever stored them.
  const double paid = RoundVal(vb::Variant(totalWithout(0, pSum)), 2).toDouble();
  SumP->setText(numberText(paid));
  txBorg->setText(numberText(typedNumber(SumA->Text()).value_or(0) - paid));
  UpdateAcccountTField(QStringLiteral("SumP"));
}

void frmAccount::deletePaymentRow() {
  if (!periodOpen(true)) return;
  const int row = fgrWork->Row();
  if (accountId() < 1 || fgrWork->Rows() < 2 || row < 1) return;
  InitAdds();
  const std::int32_t id = rowId(2, row);
  if (id == 0) return;
  if (!confirmDeletion()) return;
  // The remaining total is taken while the row is still in the grid, by skipping it: of 100, 250
  // and 50, deleting the 250 leaves 150. Grid and boxes change only after deletePayment returns,
  // so an error thrown there leaves them as they were.
  const double paid = RoundVal(vb::Variant(totalWithout(row, pSum)), 2).toDouble();
  accountcard::deletePayment(id, accountId());
  RemoveRow(fgrWork);
  SumP->setText(numberText(paid));
  txBorg->setText(numberText(typedNumber(SumA->Text()).value_or(0) - paid));
  SetControls();
}

void frmAccount::paymentDateChosen(vb::Date day) {
  // The row is the one whose editing began, kept in EditCell, and it is checked again in case the
  // grid has fewer rows by now.
  const int row = EditCell.Row;
  if (row < 1 || row >= fgrWork->Rows()) return;
  fgrWork->setTextMatrix(row, pDate, vb::Variant(day.dateOnly()).toString());
  markEdited(2, row);
  setDirty(2);
  fgrWork->SetFocus();
  // A payment being added goes on to its sum.
  if (chNew->Value() == vb::vbChecked) {
    // The column must be set before the double click is replayed, because that opens the editor
    // for the cell in EditCell.
    EditCell.Col = pSum;
    fgrWork_DblClick();
  }
}
