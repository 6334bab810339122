/*
 * Works out what the спецификация editor shows and decides by: the next version, whether a row may
 * become active, the cost of the lines and the profitability. ActivationRefusal and
 * SetProfitability use their arguments alone, while the other two read stored data. SetPriceSum
 * gives one result per line in the order given, so the caller can match them by index.
 */
#include "cartridge_setup/SpecRules.h"

#include "foundation/DataAccess.h"
#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"
#include "warehouse/clsTovar.h"

namespace cartridge_setup::specedit {

std::int16_t NextNumberForSpecType(std::int32_t modelId, std::int32_t specTypeId) {
  // Gaps are not filled: with versions 1 and 4 stored, the next is 5.
  const std::int32_t highest =
      CountOf(QStringLiteral("SELECT  Max(TovarsSpec.Version) AS MaxOfVersion From TovarsSpec Where TovarsSpec.Id_main = ? and "
                             "TovarsSpec.Id_type = ?"),
              {modelId, specTypeId});
  return vb::Variant::integer(highest + 1).toInt();
}

QString ActivationRefusal(const std::vector<SpecRow>& rows, std::size_t row, std::int32_t specTypeId,
                          std::int32_t statusId) {
  if (statusId != 1) return {};
  // The row itself is skipped, so an active row can be given status 1 again without refusing
  // itself.
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (r != row && rows[r].typeId == specTypeId && rows[r].statusId == 1)
      return QStringLiteral("Уже есть спецификация '") + rows[r].typeName + QStringLiteral("' с активным статусом");
  return {};
}

SpecCost SetPriceSum(const std::vector<CostLine>& lines, PriceMethod method, bool belarus) {
  SpecCost out;
  for (const CostLine& line : lines) {
    LineCost c;
    if (line.itemId != 0) {
      clsTovar item;
      item.setInit(line.itemId);
      c.costed = true;
      c.work = line.category != QStringLiteral("Товар");
      if (c.work) {
        c.unitPrice = item.PriceOut();
      } else {
        const double price = method == PriceMethod::FIFO   ? item.PriceInputFIFO(0)
                             : method == PriceMethod::LIFO ? item.PriceInputLIFO()
                                                           : item.PriceInputAvg();
        // Rounded before multiplying: a price of 1/3 becomes 0.33333, and a quantity of 3 costs
        // 0.99999.
        c.unitPrice = rounding::halfEven(price, 5);
      }
      c.priceOut = line.priceOut == 0 ? item.PriceOut() : line.priceOut;
      c.cost = line.qty * c.unitPrice;
      out.total += c.cost;
    }
    // Pushed for a line without an item too, to keep the indexes in step.
    out.lines.push_back(c);
  }
  // Only the sum is rounded, so the line costs need not add up to it.
  if (belarus) out.total = RoundBelarus(out.total);
  return out;
}

QString SetProfitability(double price, double cost) {
  // Also keeps the division below from a zero cost. A price of 112.5 over a cost of 100 gives 12%,
  // the half going to the even number.
  if (price <= 0 || cost <= 0) return {};
  return QStringLiteral("Рентабельность: ") + vb::formatNumber(rounding::halfEven(100 * (price - cost) / cost, 0)) +
         QStringLiteral("%");
}

}  // namespace cartridge_setup::specedit
