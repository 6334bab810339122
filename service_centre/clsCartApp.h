#pragma once
// clsCartApp: a client's apparatus card (an AppCards row) and its repairs (AppRepair
// rows).
#include <QString>
#include <cstdint>

#include "VbDate.h"

// The newest repair of a card, as clsCartApp::LastWork found it last.
struct LastRepairRecord {
  std::int32_t Id = 0;
  vb::Date DateFirst;
  QString Number;
};
extern LastRepairRecord LastRepair;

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
  // The id of the card's newest repair (the highest Id), 0 when it has none; fills
  // LastRepair. Card 0 means the loaded card. An error is shown titled
  // "clsCartApp:LastWork" and gives 0.
  std::int32_t LastWork(std::int32_t cardId);
  // The card's repair with the latest issue date on or before the day; 0 when none.
  // Repairs not issued yet are not counted. An error is shown titled
  // "clsCartApp:LastWorkBeforDate" and gives 0.
  std::int32_t LastWorkBeforDate(const vb::Date& day, std::int32_t cardId);

 private:
  std::int32_t kodC_ = 0;  // the loaded card
};
