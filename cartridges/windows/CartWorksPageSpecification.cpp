// A work's спецификация: set from the works tab's list (or a scan), taken off from the
// popup menu. The stock side is one posting of the card's core; the window asks the
// worker what it needs first (the batches chosen by hand) and shows what the posting
// reports once it has ended.
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "VbError.h"
#include "cartridges/CardPostings.h"
#include "cartridges/windows/CartWorksPage.h"
#include "foundation/RowAsRead.h"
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

bool CartWorksPage::SetSpecification(std::int32_t specId, const QString& specText, std::int32_t whId) {
  using enum frmCart::WorkCol;
  try {
    const int row = grid()->Row();
    if (row < 1 || row >= grid()->Rows()) return false;
    // The goods come from the worker's own warehouse unless the client's group names one:
    // a worker who has none chooses it first.
    if (whId == 0 && warehouse::specpost::keepsComponents() && !RequireUserWH()) {
      if (grid()->TextMatrix(row, kWSpec).trimmed() == QLatin1String("0")) grid()->setTextMatrix(row, kWSpecText, QStringLiteral(" # "));
      return false;
    }
    const std::int32_t wh = whId == 0 ? UserWH : whId;
    if (const Refusal shortage = cartridges::cardpost::specStockTest(specId, wh); shortage.refused()) {
      shortage.show();
      if (grid()->TextMatrix(row, kWSpec).trimmed() == QLatin1String("0")) grid()->setTextMatrix(row, kWSpecText, QStringLiteral(" # "));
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
      change.chosen = cartridges::cardpost::chooseBatches(
          specId, wh, [wh](const warehouse::specpost::GoodsLine& line) { return batchChooser()(line, wh); });
      if (!change.chosen) return false;
    }
    const cartridges::cardpost::SpecOutcome outcome = cartridges::cardpost::setSpecification(cardContext(), workCells(row), change);
    if (!outcome.done) {
      outcome.refusal().show();
      return false;
    }
    if (grid()->TextMatrix(row, kWId).trimmed().isEmpty()) grid()->setTextMatrix(row, kWId, QString::number(outcome.value));
    asRead_.reread(outcome.value);
    card().setDirty(frmCart::kWorks);
    grid()->setTextMatrix(row, kWSpec, QString::number(specId));
    grid()->setTextMatrix(row, kWSpecText, specText);
    clsTovarSpec spec;
    spec.setInit(specId);
    grid()->setTextMatrix(row, kWColor, QString::number(spec.TypeSpecColor()));
    // The worker who did it is in the row before a new work is stored, and goes in with it.
    if (ReadPar(66, vb::Variant(1)).trimmed() == QLatin1String("1") && !barcodeMode()) {
      grid()->setTextMatrix(row, kWWorker, CurrentWorkerId());
      grid()->setTextMatrix(row, kWWorkerName, CurrentWorkerName());
    }
    if (ReadPar(30, vb::Variant(0)).trimmed() != QLatin1String("1")) {
      const bool firstWithoutIssue = row == 1 && grid()->TextMatrix(row, kWLastDate).trimmed().isEmpty();
      if (adding() || firstWithoutIssue) {
        EditCell.Row = static_cast<std::int16_t>(row);
        editNext(kWLastDate);
      }
    } else {
      if (grid()->TextMatrix(row, kWLastDate).trimmed().isEmpty())
        grid()->setTextMatrix(row, kWLastDate, vb::Now().toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
      if (adding()) {
        AddNewWork();
        clearNew();
      }
    }
    colourRow(row);
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("SetSpecification")));
    // Another workstation changed the work meanwhile: the tab shows its works as stored.
    if (RowChangedElsewhere(e)) reload(frmCart::kWorks);
    return false;
  }
}

void CartWorksPage::mnuDeleteSpec_Click() {
  using enum frmCart::WorkCol;
  try {
    const int row = grid()->Row();
    if (row < 1 || row >= grid()->Rows() || !shown(frmCart::kWorks)) return;
    if (!WorkerAllowAction()) return;
    if (!grid()->TextMatrix(row, kWDefectName).trimmed().isEmpty()) {
      vb::MsgBox(QStringLiteral("Нельзя удалять работу с отметкой о браке!"), vb::vbExclamation,
                 QStringLiteral("Снимите отметку!"));
      return;
    }
    const auto received = vb::Date::parse(grid()->TextMatrix(row, kWFirstDate).trimmed());
    if (!TestPeriod(received ? *received : vb::Date(), -1)) return;
    const QString specText = grid()->TextMatrix(row, kWSpecText);
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление комплектовки спецификации ") + specText + u'?',
                   vb::vbYesNo + vb::vbDefaultButton2 + vb::vbQuestion, QString()) != vb::vbYes)
      return;
    const std::int32_t workId = vb::Variant(grid()->TextMatrix(row, kWId)).toLong();
    if (workId != 0) {
      if (const Outcome removed = cartridges::cardpost::removeSpecification(CurrentCartCard, workId, specText, storedCard());
          !removed.done) {
        removed.refusal().show();
        return;
      }
    }
    grid()->setTextMatrix(row, kWSpec, QStringLiteral("0"));
    grid()->setTextMatrix(row, kWSpecText, QStringLiteral("#"));
    grid()->setTextMatrix(row, kWLastDate, QString());
    card().DrawGraficGradusCart();
    card().setDirty(frmCart::kWorks);
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("mnuDeleteSpec_Click")));
  }
}

void CartWorksPage::mnuViewSpec_Click() {
  SetPar(9, QString::number(header().modelId));
  SetPar(10, header().modelName);
  if (UserStatus != 4) ShowForm(QStringLiteral("frmCartSpec"), vb::vbModeless);
}
