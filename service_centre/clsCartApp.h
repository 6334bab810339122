#pragma once
// clsCartApp: a client's apparatus card (an AppCards row) and its repairs (AppRepair
// rows).
#include <QString>
#include <cstdint>

#include "Variant.h"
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
  // Opens the apparatus card; an id without a row leaves the object as it was.
  void setInit(std::int32_t cardId);
  std::int32_t Init() const { return kodC_; }
  // The card's model, 0 when no card is loaded.
  std::int32_t ModelCode() const { return model_; }
  // Type, maker and model of the loaded card joined by blanks; "" when one is missing.
  QString ModelFull();
  // The repair's charge: its goods at their prices, rounded to kopecks.
  double PriceRepareTotal(std::int32_t repairId);
  // The repair's issue date as text: "0" when it has none, "" when there is no such
  // repair.
  QString WorkLastDate(std::int32_t repairId);
  // The number of repairs received within that day.
  std::int32_t TotalUnitsOnDate(vb::Date day);
  // Unlinks the repairs from act lines that were deleted.
  void DeleteEmptyLinksToActs();
  // The cost of the stock issued for the repair's goods lines and not yet put on an act.
  double PriceRepare(std::int32_t repairId);
  // The same in two steps: the sum for the repair `repair` (a parameter or an outer
  // query's field), and the cost it makes (0 for Null, else rounded to kopecks).
  static QString RepairCostSql(const QString& repair);
  static double RepairCost(const vb::Variant& sum);
  // Repairs of apparatus of that type still in work, and those ready for issue.
  std::int32_t ВсьогоВРемонті(std::int32_t appTypeId);
  std::int32_t ВсьогоНаВидачі(std::int32_t appTypeId);
  // The id of the card's newest repair (the highest Id), 0 when it has none; fills
  // LastRepair. Card 0 means the loaded card. An error is shown titled
  // "clsCartApp:LastWork" and gives 0.
  std::int32_t LastWork(std::int32_t cardId);
  // Apparatus models of the manufacturer (a manufacturer is shared with the cartridge
  // models); 0 when none. Errors go to the caller.
  std::int32_t CountManufInCart(std::int32_t manufId) const;
  // The card's repair with the latest issue date on or before the day; 0 when none.
  // Repairs not issued yet are not counted. An error is shown titled
  // "clsCartApp:LastWorkBeforDate" and gives 0.
  std::int32_t LastWorkBeforDate(const vb::Date& day, std::int32_t cardId);

 private:
  std::int32_t kodC_ = 0;  // the loaded card
  std::int32_t model_ = 0;
};
