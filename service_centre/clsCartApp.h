#pragma once
// A client's apparatus card (AppCards) and its repairs (AppRepair).
#include <cstdint>

#include "VbDate.h"

class clsCartApp {
 public:
  // The number of repairs received within that day.
  std::int32_t TotalUnitsOnDate(vb::Date day);
  // Unlinks the repairs from act lines that were deleted.
  void DeleteEmptyLinksToActs();
  // The cost of the stock issued for the repair's goods lines and not yet put on an act.
  double PriceRepare(std::int32_t repairId);
  // Repairs of apparatus of that type still in work, and those ready for issue.
  std::int32_t ВсьогоВРемонті(std::int32_t appTypeId);
  std::int32_t ВсьогоНаВидачі(std::int32_t appTypeId);
};
