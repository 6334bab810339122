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
};
