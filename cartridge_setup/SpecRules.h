#pragma once
// The rules the спецификация editor applies: the next version number, the one active
// спецификация of a type, the input cost of the lines and the profitability.
#include <QString>
#include <cstdint>
#include <vector>

#include "cartridge_setup/SpecRows.h"

namespace cartridge_setup::specedit {

// One more than the highest version of the model's спецификации of that type; 1 for
// the first. Errors go to the caller.
std::int16_t NextNumberForSpecType(std::int32_t modelId, std::int32_t specTypeId);

// The refusal when the row of the list would become (type, status) while another row of
// the same type is active: "Уже есть спецификация '…' с активным статусом"; empty when
// the change may be made. It holds for choosing the active status and for giving an
// active row another type alike, so that a model never has two active спецификации of
// one type. The active one is never switched off on its own: the worker first gives
// it another status.
QString ActivationRefusal(const std::vector<SpecRow>& rows, std::size_t row, std::int32_t specTypeId,
                          std::int32_t statusId);

// How a goods line's unit input price is found: by the oldest open batch, by the newest,
// or as the average price of all the item's receipt lines.
enum class PriceMethod { FIFO, LIFO, AVG };

// A line as its cost needs it. A category other than "Товар" is costed as a work.
struct CostLine {
  std::int32_t itemId = 0;
  QString category;
  double qty = 0;
  double priceOut = 0;
};
struct LineCost {
  bool costed = false;   // false for a line without an item: its cells stay as they are
  bool work = false;     // a work: no stock cell
  double unitPrice = 0;  // goods: to 5 decimals; works: their selling price as it stands
  double cost = 0;       // quantity × unit price, unrounded
  double priceOut = 0;   // the line's outgoing price, the item's selling price when it was 0
};
struct SpecCost {
  std::vector<LineCost> lines;
  double total = 0;  // every line, inactive ones too
};

// The input cost of the спецификация's lines (the editor's SetPriceSum); with `belarus`
// the total is in whole tens by the country's rule. Errors go to the caller.
SpecCost SetPriceSum(const std::vector<CostLine>& lines, PriceMethod method, bool belarus);

// The profitability caption for the спецификация's price over its cost: "Рентабельность:
// 20%" (whole percent, halves to even); empty unless both are above 0.
QString SetProfitability(double price, double cost);

}  // namespace cartridge_setup::specedit
