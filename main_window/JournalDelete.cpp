// Deleting from the journals: a stock document line or a whole stock document
// (components), an account or a hand-over act (sales), a task (tasks). Each asks first,
// lets the document's record class do the work and then takes the deleted rows out of
// the grid without reloading the journal.
//
// Every deletion runs in one write transaction, so that a line and its emptied header,
// or a document and its lines, go together or not at all. What the record classes have
// to say (a refusal, an error) is shown once the transaction has ended: the other
// workstations do not wait on the database while the worker reads a message.
#include <utility>
#include <vector>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Transaction.h"
#include "accounts/clsAccount.h"
#include "accounts/clsDebit.h"
#include "foundation/Globals.h"
#include "foundation/GridUtils.h"
#include "foundation/Journal.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkValues.h"
#include "main_window/JournalRow.h"
#include "main_window/frmStartN.h"
#include "warehouse/clsInBill.h"
#include "warehouse/clsParty.h"

namespace {

// While alive, holds back every message that only informs (OK alone) and shows them,
// in order, when it goes; questions are asked at once.
class HeldMessages final : public vb::DialogSeam {
 public:
  HeldMessages() : previous_(&vb::dialogs()) { vb::setDialogs(this); }
  ~HeldMessages() override {
    vb::setDialogs(previous_);
    for (const auto& m : held_) previous_->msgBox(m.prompt, m.style, m.title);
  }
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  int msgBox(const QString& prompt, int style, const QString& title) override {
    if ((style & 0xF) != vb::vbOKOnly) return previous_->msgBox(prompt, style, title);
    held_.push_back({prompt, style, title});
    return vb::vbOK;
  }
  std::optional<QString> inputBox(const QString& p, const QString& t, const QString& d) override {
    return previous_->inputBox(p, t, d);
  }
  std::optional<QString> openFile(const vb::FileDialogRequest& r) override { return previous_->openFile(r); }
  std::optional<QString> saveFile(const vb::FileDialogRequest& r) override { return previous_->saveFile(r); }
  std::optional<QString> chooseFolder(const QString& t, const QString& d) override {
    return previous_->chooseFolder(t, d);
  }
  std::optional<std::uint32_t> chooseColor(std::uint32_t c) override { return previous_->chooseColor(c); }

 private:
  struct Message {
    QString prompt;
    int style;
    QString title;
  };
  vb::DialogSeam* previous_;
  std::vector<Message> held_;
};

// Runs the deletion in one write transaction, committed only when it says it deleted.
template <class Body>
bool inOneTransaction(Body&& body) {
  HeldMessages messages;
  dao::Transaction t(MainDb);
  const bool done = std::forward<Body>(body)();
  if (done) t.commit();
  return done;
}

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
    const bool deleted = inOneTransaction([&] {
      switch (view) {
        case 0: {
          clsParty party;
          if (!party.DeleteParty(line)) return false;
          // The receipt goes when its last batch has gone (the class checks the
          // database, not only the rows this journal happens to show).
          party.setInit(document);
          if (party.Init() != 0 && party.DocIsEmpty() == 0) party.DeleteDocSh();
          return true;
        }
        case 1: {
          clsDebit debit;
          if (!debit.DeleteOnePosition(line, value(g, 15).toLong(), value(g, 9).toDouble())) return false;
          debit.setInit(document);
          if (debit.Init() != 0 && debit.CountPos() == 0) debit.DeleteDocSh();
          return true;
        }
        default: {
          clsInBill bill;
          if (!bill.DeleteOnePosition(line, value(g, 16).toLong(), value(g, 9).toDouble())) return false;
          bill.setInit(document);
          if (bill.Init() != 0 && bill.CountPos() == 0) bill.DeleteDocSh();
          return true;
        }
      }
    });
    if (deleted) removeCurrentRow(g);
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
    const bool deleted = inOneTransaction([&] {
      switch (view) {
        case 0: {
          clsParty party;
          party.setInit(document);
          return party.Init() != 0 && party.DeleteDoc();
        }
        case 1: {
          clsDebit debit;
          debit.setInit(document);
          return debit.DeleteDoc(true);
        }
        default: {
          clsInBill bill;
          bill.setInit(document);
          return bill.DeleteDoc(true);
        }
      }
    });
    if (!deleted) return;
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
    const bool account = view == 0;
    if (!TestPeriod(vb::Variant(cell(g, account ? 3 : 5)).toDate(), -1)) return;
    if (account && AccountHasDocumentsOrPayments(id)) {
      // Its documents and payments would go with it: such an account is not deleted
      // from the journal, whatever menu was left open.
      vb::MsgBox(QStringLiteral("Удаление невозможно: по счету есть документы или проплаты!"), vb::vbExclamation,
                 vb::appTitle());
      return;
    }
    // An act's kind (14 exchange, 15 issue) stands in its row.
    const std::int16_t actType = cell(g, 2) == QLatin1String("15") ? 15 : 14;
    inOneTransaction([&] {
      MainDb.Execute(account ? QStringLiteral("DELETE * FROM AccountT WHERE ID = ?")
                             : QStringLiteral("DELETE * FROM VcartT WHERE ID = ?"),
                     dao::dbFailOnError, {id});
      WriteJRN(id, account ? std::int16_t{5} : actType, QStringLiteral("Удаление"));
      return true;
    });
    removeCurrentRow(g);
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
    const std::int32_t id = value(g, 0).toLong();
    inOneTransaction([&] {
      MainDb.Execute(QStringLiteral("DELETE  From tsk_Main  WHERE Id = ?"), dao::dbSeeChanges, {id});
      // Tasks have no document type of their own: the entry names the task.
      WriteJRN(id, 0, QStringLiteral("Удаление задания № ") + QString::number(id));
      return true;
    });
    removeCurrentRow(g);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDeleteTask_Click"));
  }
}
