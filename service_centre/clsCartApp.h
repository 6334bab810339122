#pragma once
// clsCartApp: one apparatus card (an AppCards row) and its repairs (AppRepair rows).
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
