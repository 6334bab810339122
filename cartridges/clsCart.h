#pragma once
// A client's cartridge card (CartCards) and its works (CartCardsTable).
#include <cstdint>

#include "VbDate.h"

class clsCart {
 public:
  // Unlinks the works from act lines that were deleted, so that they count as unbilled
  // again; run once while the main window loads.
  void ClearLinksEmptyDocs();
  // The works of all cards issued within that day with a specification (the tray tip's
  // count of cartridges issued today).
  std::int32_t TotalUnitsOnDateLastDate(vb::Date day);
};
