// Deleting from the journals: a stock document line or a whole stock document
// (components), an account or a hand-over act (sales), a task (tasks). Each asks first,
// has the deletion done by its subsystem's operation (one transaction, all or nothing)
// and shows what the operation had to say once it has ended; then it takes the deleted
// rows out of the grid without reloading the journal.
#include "Dialogs.h"
#include "FlexGrid.h"
#include "accounts/DocumentDeletion.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/HeldMessages.h"
#include "foundation/WorkValues.h"
#include "main_window/JournalRow.h"
#include "main_window/frmStartN.h"
#include "staff/TaskDeletion.h"
#include "warehouse/StockDeletion.h"

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::value;

using journal_row::confirmed;

// The current row leaves the grid; the last data row leaves the grid with its header alone.
void removeCurrentRow(vb::FlexGrid* g) {
  const bool last = g->Rows() - g->FixedRows() == 1;
  RemoveRow(g);
  if (last) g->setRowSel(0);
}

bool refusedForNonAdministrator() {
  if (UserStatus == 1) return false;
  vb::MsgBox(QStringLiteral("У Вас нет прав для входа в этот режим!"), vb::vbInformation, vb::appTitle());
  return true;
}

}  // namespace

void frmStartN::mnuDelete_Click() {
  vb::FlexGrid* g = fgrWork[1];
  try {
    if (g->Row() < 1 || g->Row() >= g->Rows()) return;
    const int view = chosen(opType);
    if (view != 0 && view != 1 && view != 5) return;
    // Receipts and transfers are deleted by administrators only.
    if (view != 1 && refusedForNonAdministrator()) return;
    if (!confirmed(QStringLiteral("Подтверждаете удаление позиции?"))) return;
    const std::int32_t line = value(g, 0).toLong();
    const std::int32_t document = value(g, 2).toLong();
    const Outcome outcome = view == 0   ? DeleteReceiptLine(line, document)
                            : view == 1 ? DeleteIssueLine(line, value(g, 15).toLong(), value(g, 9).toDouble(), document)
                                        : DeleteTransferLine(line, value(g, 16).toLong(), value(g, 9).toDouble(), document);
    ShowMessages(outcome.messages);
    if (outcome.done) removeCurrentRow(g);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDelete_Click"));
  }
}

void frmStartN::mnuDeleteAll_Click() {
  vb::FlexGrid* g = fgrWork[1];
  try {
    if (g->Row() < 1 || g->Row() >= g->Rows()) return;
    const int view = chosen(opType);
    if (view != 0 && view != 1 && view != 5) return;
    if (view != 1 && refusedForNonAdministrator()) return;
    if (!confirmed(QStringLiteral("Подтверждаете удаление всего документа?"))) return;
    const std::int32_t document = value(g, 2).toLong();
    const Outcome outcome = view == 0 ? DeleteReceipt(document) : view == 1 ? DeleteIssue(document) : DeleteTransfer(document);
    ShowMessages(outcome.messages);
    if (!outcome.done) return;
    // Every row of the document leaves the grid, wherever the sort has put it.
    for (int r = 1; r < g->Rows();) {
      if (NZES(vb::Variant(g->TextMatrix(r, 2)), vb::Variant(0)).toLong() != document) {
        ++r;
        continue;
      }
      if (g->Rows() - g->FixedRows() == 1) {
        g->setRows(g->FixedRows());
        break;
      }
      g->RemoveItem(r);
    }
    g->setRowSel(0);
    g->setColSel(0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDeleteAll_Click"));
  }
}

void frmStartN::mnuDeleteAcc_Click() {
  vb::FlexGrid* g = fgrWork[3];
  try {
    if (g->Row() < 1 || g->Row() >= g->Rows() || !numeric(g, 0)) return;
    const int view = chosen(opTypeM);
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
    vb::showError(e, Name() + QStringLiteral(" mnuDeleteAcc_Click"));
  }
}

void frmStartN::mnuDeleteTask_Click() {
  vb::FlexGrid* g = fgrWork[4];
  try {
    if (g->Row() < 1 || g->Row() >= g->Rows() || !numeric(g, 0) || !numeric(g, 10)) return;
    // Only the task's creator deletes it.
    if (value(g, 10).toLong() != NZES(vb::Variant(CurrentWorkerId()), vb::Variant(0)).toLong()) {
      vb::MsgBox(QStringLiteral("Удалить задание № ") + cell(g, 0) + QStringLiteral(" может только ") + cell(g, 11) + u'!',
                 vb::vbExclamation, vb::appTitle());
      return;
    }
    if (!confirmed(QStringLiteral("Подтверждаете удаления задания?"))) return;
    const Outcome outcome = DeleteTask(value(g, 0).toLong());
    ShowMessages(outcome.messages);
    if (outcome.done) removeCurrentRow(g);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDeleteTask_Click"));
  }
}
