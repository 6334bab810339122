// The stock members of clsTovar: stock figures and the write-offs of WriteOffParams,
// each a posting of the engine whose message is shown once it has ended.
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "warehouse/LedgerRows.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsTovar.h"

// An itemId of 0 stands for the item loaded in init_. Warehouse 0 goes to the ledger here, where
// CountWH passes a particular one.
double clsTovar::Count(std::int32_t itemId) {
  return orErrorBox([&] { return warehouse::ledger::stock(itemId == 0 ? init_ : itemId, 0); }, [] { return QStringLiteral(" clsTovar:Count"); },
                    0.0);
}

double clsTovar::CountWH(std::int32_t itemId, std::int32_t wh) {
  return orErrorBox([&] { return warehouse::ledger::stock(itemId == 0 ? init_ : itemId, WarehouseOrUserWH(wh)); },
                    [] { return QStringLiteral("clsTovar:CountWH"); }, 0.0);
}

namespace {

// Runs the write-off on WriteOffParams and shows what it was refused with: a shortage
// when asked for, the transfer into its own warehouse always.
template <class WriteOff>
bool writeOff(clsTovar& item, bool showShortage, WriteOff&& run) {
  // The object moves to the item being written off and stays on it, so a later Count(0) answers
  // for that item, whether or not the posting succeeded.
  item.setInit(WriteOffParams.Id_Tovar);
  const warehouse::ledger::WriteOffOutcome outcome = run();
  // With showShortage false a shortage comes back as a plain false and the caller must handle it;
  // a refusal of another kind is still shown.
  if (outcome.refusal().refused() && (showShortage || !outcome.shortage)) outcome.refusal().show();
  return outcome.done;
}

}  // namespace

// Runs after the posting is done, because it walks the rows the ledger put into Written. A
// transfer that drew on two batches levels twice, each time with that batch's price and the
// receiving warehouse.
void clsTovar::levelTransferredPrices(const WriteOffRequest& request) {
  if (request.Type != 4 || !belarus() || !PriceOneWH()) return;
  for (const WriteOffRecord& moved : request.Written) PriceLevelingBel(moved.price, moved.batchId, request.TargetWH);
}

bool clsTovar::СписатьFIFOWH(bool showMessage, std::int32_t wh) {
  return orErrorBox(
      [&] {
        const bool done = writeOff(*this, showMessage,
                                   [&] { return warehouse::ledger::writeOffFifo(WriteOffParams, warehouse::ledger::Scope::Warehouse, WarehouseOrUserWH(wh)); });
        if (done) levelTransferredPrices(WriteOffParams);
        return done;
      },
      [] { return QStringLiteral("clsTovar:СписатьFIFOWH"); }, false);
}

bool clsTovar::СписатьFIFO() {
  return orErrorBox(
      [&] { return writeOff(*this, true, [&] { return warehouse::ledger::writeOffFifo(WriteOffParams, warehouse::ledger::Scope::AllWarehouses, 0); }); },
      [] { return QStringLiteral(" clsTovar:СписатьFIFO"); }, false);
}

// Differs from СписатьFIFOWH in its scope, which lets the item's analogs be drawn on, and in
// leaving transferred prices unlevelled.
bool clsTovar::СписатьFIFOWHAnalog(bool showMessage, std::int32_t wh) {
  return orErrorBox(
      [&] {
        return writeOff(*this, showMessage, [&] {
          return warehouse::ledger::writeOffFifo(WriteOffParams, warehouse::ledger::Scope::WarehouseAndAnalogs, WarehouseOrUserWH(wh));
        });
      },
      [] { return QStringLiteral("clsTovar:СписатьFIFOWHAnalog"); }, false);
}

// Builds the condition for the loaded item, so setInit comes first. With item 5 and analogs 7 and
// 9 it gives " Where (WHInput.Id_Tovar = 5 OR WHInput.Id_Tovar = 7 OR WHInput.Id_Tovar = 9)". The
// brackets keep the ORs together when a caller adds an AND.
QString clsTovar::СписатьFIFOWHAnalogWHERE() {
  return orErrorBox(
      [&] {
        QString where = QStringLiteral(" Where (WHInput.Id_Tovar = ") + QString::number(init_);
        for (std::int32_t analog : warehouse::ledger::rows::analogsOf(init_))
          where += QStringLiteral(" OR WHInput.Id_Tovar = ") + QString::number(analog);
        return where + u')';
      },
      [] { return QStringLiteral("clsTovar:СписатьFIFOWHAnalogWHERE "); }, QString());
}

// Writes qty off one named batch instead of walking the batches by age. The item and the owning
// document still come from WriteOffParams, which must be filled beforehand.
bool clsTovar::СписаниеЗаписьЖурнал(double qty, std::int32_t batchId) {
  return orErrorBox(
      [&] {
        // Outside a FIFO walk there is no current batch: the batch is named.
        if (batchId == 0) warehouse::ledger::rows::badInput(QStringLiteral("Партия для списания не указана"));
        setInit(WriteOffParams.Id_Tovar);
        const Outcome outcome = warehouse::ledger::writeOffBatch(WriteOffParams, batchId, qty);
        // No showMessage switch here: a shortage is shown like every other refusal.
        if (outcome.refusal().refused()) outcome.refusal().show();
        if (outcome.done) levelTransferredPrices(WriteOffParams);
        return outcome.done;
      },
      [] { return QStringLiteral("clsTovar:СписаниеЗаписьЖурнал"); }, false);
}
