// clsTovar's members for a cartridge work done by a спецификация: the stock test, the
// write-off into the work, its undoing and the works recorded on it. Each is a posting of
// SpecPosting.h whose message is shown once it has ended.
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "warehouse/BatchChoice.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/clsTovar.h"

QString clsTovar::GoodsForSpecPresentWH(std::int32_t specId, std::int32_t wh) {
  return orErrorBox([&] { return warehouse::specpost::stockTest(specId, WarehouseOrUserWH(wh)); },
                    [] { return QStringLiteral(" GoodsForSpecPresentWH"); }, QString());
}

bool clsTovar::GoodsForSpecPresentWHAnalog(std::int32_t itemId, double& qty, std::int32_t wh) {
  return orErrorBox(
      [&] {
        if (!warehouse::specpost::keepsComponents()) return true;
        for (std::int32_t analog : warehouse::specpost::analogsByRank(itemId)) {
          const double stock = CountWH(analog, wh);
          if (qty <= stock) return true;
          qty -= stock;
        }
        return false;
      },
      [] { return QStringLiteral(" GoodsForSpecPresentWHAnalog"); }, false);
}

namespace {
WarehouseBatchChooser& chooserSlot() {
  static WarehouseBatchChooser chooser;
  return chooser;
}
}  // namespace

void setBatchChooser(WarehouseBatchChooser chooser) { chooserSlot() = std::move(chooser); }
const WarehouseBatchChooser& batchChooser() { return chooserSlot(); }

bool clsTovar::СписатьСпецификациюWH(std::int32_t specId, std::int32_t workId, std::int32_t wh) {
  return orErrorBox(
      [&] {
        // Batches chosen by hand: the worker picks them for every line in the batch choice
        // window, and all lines are written together once the last is chosen.
        warehouse::specpost::BatchChooser chooser;
        if (warehouse::specpost::keepsComponents() && ReadPar(37, vb::Variant(0)).trimmed() == QLatin1String("1")) {
          if (!batchChooser()) {
            NotBuiltYet(QStringLiteral("Ручной выбор партий"));
            return false;
          }
          const std::int32_t from = WarehouseOrUserWH(wh);
          chooser = [from](const warehouse::specpost::GoodsLine& line) { return batchChooser()(line, from); };
        }
        const Outcome outcome = warehouse::specpost::writeOffSpec(specId, workId, WarehouseOrUserWH(wh), chooser);
        if (outcome.refusal().refused()) outcome.refusal().show();
        return outcome.done;
      },
      [] { return QStringLiteral(" СписатьСпецификациюWH"); }, false);
}

bool clsTovar::УдалитьСпецификацию(std::int32_t workId, bool deleteWork) {
  return orErrorBox(
      [&] {
        const Outcome outcome = warehouse::specpost::undoSpec(workId, deleteWork);
        if (outcome.refusal().refused()) outcome.refusal().show();
        return outcome.done;
      },
      [] { return QStringLiteral("clsTovr:УдалитьСпецификацию"); }, false);
}

std::int32_t clsTovar::ЗаписьРаботы() {
  return orErrorBox([] { return warehouse::specpost::recordWork(WriteOffParams); }, [] { return QStringLiteral("clsTovar:ЗаписьРаботы"); },
                    std::int32_t{0});
}

bool clsTovar::РедактированиеРаботы() {
  return orErrorBox([] { return warehouse::specpost::editWork(WriteOffParams); }, [] { return QStringLiteral("clsTovar:ЗаписьРаботы"); },
                    false);
}
