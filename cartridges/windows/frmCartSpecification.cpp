// A work's спецификация: set from the works tab's list (or a scan), taken off from the
// popup menu. The stock side is one posting of the card's core; the window asks the
// worker what it needs first (the batches chosen by hand) and shows what the posting
// reports once it has ended.
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "VbError.h"
#include "cartridges/CardPostings.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "warehouse/BatchChoice.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/clsTovarSpec.h"

// Puts a спецификация on the current work row; a whId of 0 means the worker's own warehouse.
// Checks and questions come first, then the posting, and the specification's cells are filled
// after it succeeds. False means nothing was posted, or that an error was shown.
bool frmCart::SetSpecification(std::int32_t specId, const QString& specText, std::int32_t whId) {
  try {
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return false;
    // The goods come from the worker's own warehouse unless the client's group names one:
    // a worker who has none chooses it first.
    if (whId == 0 && warehouse::specpost::keepsComponents() && !RequireUserWH()) {
      // A row whose code is "0" has no спецификация, so its text goes back to the empty mark. A
      // row that already has one keeps its text.
      if (fgrWork->TextMatrix(row, kWSpec).trimmed() == QLatin1String("0")) fgrWork->setTextMatrix(row, kWSpecText, QStringLiteral(" # "));
      return false;
    }
    // UserWH is read after RequireUserWH, which may have let the worker choose it.
    const std::int32_t wh = whId == 0 ? UserWH : whId;
    if (const Refusal shortage = cartridges::cardpost::specStockTest(specId, wh); shortage.refused()) {
      shortage.show();
      if (fgrWork->TextMatrix(row, kWSpec).trimmed() == QLatin1String("0")) fgrWork->setTextMatrix(row, kWSpecText, QStringLiteral(" # "));
      return false;
    }
    cartridges::cardpost::SpecChange change;
    change.specId = specId;
    change.specText = specText;
    change.wh = wh;
    change.moment = vb::Now();
    change.today = vb::Today().toDisplayText();
    change.storedCard = storedCard();
    // The batches chosen by hand are asked for before anything is written.
    if (warehouse::specpost::keepsComponents() && batchesByHand()) {
      if (!batchChooser()) {
        NotBuiltYet(QStringLiteral("Ручной выбор партий"));
        return false;
      }
      // The choice is made line by line for the same warehouse the posting will use. With no
      // choice the method ends here, before the posting.
      change.chosen = cartridges::cardpost::chooseBatches(
          specId, wh, [wh](const warehouse::specpost::GoodsLine& line) { return batchChooser()(line, wh); });
      if (!change.chosen) return false;
    }
    const cartridges::cardpost::SpecOutcome outcome = cartridges::cardpost::setSpecification(cardContext(), workCells(row), change);
    if (!outcome.done) {
      outcome.refusal().show();
      return false;
    }
    // A new row gets the work's id from the posting. mnuDeleteSpec_Click relies on it: with an id
    // of 0 it would clear the cells without removing anything from the store.
    if (fgrWork->TextMatrix(row, kWId).trimmed().isEmpty()) fgrWork->setTextMatrix(row, kWId, QString::number(outcome.value));
    setDirty(kWorks);
    fgrWork->setTextMatrix(row, kWSpec, QString::number(specId));
    fgrWork->setTextMatrix(row, kWSpecText, specText);
    clsTovarSpec spec;
    spec.setInit(specId);
    fgrWork->setTextMatrix(row, kWColor, QString::number(spec.TypeSpecColor()));
    // Setting 30 decides the issue date. Unless it is "1", the date editor opens for a row being
    // added, or for row 1 while its date is empty. With "1", an empty date becomes the present
    // moment, a date already there is kept, and a row being added is stored straight away.
    if (ReadPar(30, vb::Variant(0)).trimmed() != QLatin1String("1")) {
      const bool firstWithoutIssue = row == 1 && fgrWork->TextMatrix(row, kWLastDate).trimmed().isEmpty();
      if (adding() || firstWithoutIssue) {
        EditCell.Row = static_cast<std::int16_t>(row);
        EditCell.Col = kWLastDate;
        fgrWork_DblClick();
      }
    } else {
      if (fgrWork->TextMatrix(row, kWLastDate).trimmed().isEmpty())
        fgrWork->setTextMatrix(row, kWLastDate, vb::Now().toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
      if (adding()) {
        AddNewWork();
        clearNew();
      }
    }
    // Setting 66 counts as on when nothing is stored, unlike setting 30, which counts as off. In
    // barcode mode the worker cells are left alone.
    if (ReadPar(66, vb::Variant(1)).trimmed() == QLatin1String("1") && !barcodeMode()) {
      fgrWork->setTextMatrix(row, kWWorker, CurrentWorkerId());
      fgrWork->setTextMatrix(row, kWWorkerName, CurrentWorkerName());
    }
    // Runs last, when the row's colour, date and worker cells hold their final values.
    colourRow(row);
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetSpecification"));
    return false;
  }
}

// Takes the спецификация off the current work but leaves the work itself. The store is changed
// first and the cells after it, so a refusal leaves the row as it was.
void frmCart::mnuDeleteSpec_Click() {
  try {
    const int row = fgrWork->Row();
    // The grid serves several tabs, and the kW columns mean these things on the works tab alone.
    if (row < 1 || row >= fgrWork->Rows() || tbDoc->Tab() != kWorks) return;
    if (!WorkerAllowAction()) return;
    if (!fgrWork->TextMatrix(row, kWDefectName).trimmed().isEmpty()) {
      vb::MsgBox(QStringLiteral("Нельзя удалять работу с отметкой о браке!"), vb::vbExclamation,
                 QStringLiteral("Снимите отметку!"));
      return;
    }
    const auto received = vb::Date::parse(fgrWork->TextMatrix(row, kWFirstDate).trimmed());
    // The period test goes by the reception date, not the issue date; text that is no date is
    // passed on as an empty one.
    if (!TestPeriod(received ? *received : vb::Date(), -1)) return;
    const QString specText = fgrWork->TextMatrix(row, kWSpecText);
    // The second button, "No", is the default, so pressing Enter by habit deletes nothing.
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление комплектовки спецификации ") + specText + u'?',
                   vb::vbYesNo + vb::vbDefaultButton2 + vb::vbQuestion, QString()) != vb::vbYes)
      return;
    const std::int32_t workId = vb::Variant(fgrWork->TextMatrix(row, kWId)).toLong();
    // A row with id 0 has no stored work, so there is nothing to post and clearing the cells is
    // enough.
    if (workId != 0) {
      if (const Outcome removed = cartridges::cardpost::removeSpecification(CurrentCartCard, workId, specText, storedCard());
          !removed.done) {
        removed.refusal().show();
        return;
      }
    }
    // The code "0" is what SetSpecification recognises as a row without a спецификация. The issue
    // date goes too, and then the scale and chart are drawn again.
    fgrWork->setTextMatrix(row, kWSpec, QStringLiteral("0"));
    fgrWork->setTextMatrix(row, kWSpecText, QStringLiteral("#"));
    fgrWork->setTextMatrix(row, kWLastDate, QString());
    DrawGraficGradusCart();
    setDirty(kWorks);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDeleteSpec_Click"));
  }
}
