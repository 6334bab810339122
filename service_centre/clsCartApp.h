#pragma once
// clsCartApp: a client's apparatus card (an AppCards row) and its repairs (AppRepair
// rows). It answers the card questions of CardRecord for apparatus: the card's serial
// number stands for the barcode, its repairs for the works; what means nothing for
// apparatus gives 0, "" or False, or does nothing. Its own members follow.
#include <QString>
#include <cstdint>
#include <map>

#include "Recordset.h"
#include "Variant.h"
#include "VbDate.h"
#include "cartridges/CardRecord.h"

// The newest repair of a card, as clsCartApp::LastWork found it last.
struct LastRepairRecord {
  std::int32_t Id = 0;
  vb::Date DateFirst;
  QString Number;
};
extern LastRepairRecord LastRepair;

class clsCartApp : public CardRecord {
 public:
  clsCartApp() = default;
  clsCartApp(const clsCartApp&) = delete;
  clsCartApp& operator=(const clsCartApp&) = delete;

  // Opens the apparatus card; an id without a row keeps the previous id and leaves the
  // object without a row.
  std::int32_t Init() const override { return kodC_; }
  void setInit(std::int32_t cardId) override;
  void InitByWork(std::int32_t) override {}
  // The card's repairs.
  std::int32_t CountWork() override;
  std::int16_t TotalWork() override { return 0; }
  std::int32_t CountPositsInSpecInCart(std::int32_t) const override { return 0; }
  QString DefaultAdvice() override { return QString(); }
  // Deletes the card (its repairs and what hangs on them go by the relations), records
  // the deletion for the web exchange (a DocsDelete row of type 10) and the journal, in
  // one transaction; true when the card is gone. The caller has refused a card with
  // repairs or goods beforehand; errors go to it.
  bool DeleteCart() override;
  // Apparatus models of the manufacturer (a manufacturer is shared with the cartridge
  // models), cards of the model, models of the apparatus type; errors go to the caller.
  std::int32_t CountManufInCart(std::int32_t manufId) const override;
  std::int32_t CountModelsInCards(std::int32_t modelId) const override;
  std::int32_t CountSpec(std::int32_t) const override { return 0; }
  bool WriteOff() override { return false; }
  double WorkSum(std::int32_t) override { return 0; }
  QString PrognozNextWork(bool, const QString&) override { return QString(); }
  vb::Date DateWorkByGoods(std::int32_t) override { return vb::Date(); }
  std::int32_t NewWorkAndNewSpec(std::int32_t, const QString&, double, const QString&, std::int32_t) override {
    return 0;
  }
  std::int32_t SpecWithGood(std::int32_t) override { return 0; }
  std::int32_t SpecPresentActive() override { return 0; }
  void RecalcPriceSpecBelarus(std::int32_t) override {}
  std::int32_t CountTypesInCart(std::int32_t appTypeId) const override;
  std::int32_t CountTypesSpecInCart(std::int32_t) const override { return 0; }
  // The card's model, 0 when no card is loaded.
  std::int32_t ModelCode() override;
  QString ModelName() override { return QString(); }
  // The model's name.
  QString Model() override;
  QString ManufName() override { return QString(); }
  QString ModelCycles() override { return QString(); }
  QString Resource() override { return QString(); }
  QString OwnerName() override { return QString(); }
  // The serial number and the owner's id as text; "" without a row.
  QString BarCode() override;
  QString ClientCode() override;
  QString ClientName() override { return QString(); }
  std::int32_t PrognozAvgStepBetweenWorks(std::int32_t = 0) override { return 0; }
  std::int32_t WorkLastType() override { return 0; }
  // Every apparatus card there is.
  std::int32_t CountCards() const override;
  std::int32_t CountDebitTransactions() override { return 0; }
  std::int32_t WorkOnDate(vb::Date) override { return 0; }
  // The number of repairs received within that day.
  std::int32_t TotalUnitsOnDate(vb::Date day) override;
  std::int32_t TotalUnitsOnDateWork(vb::Date) override { return 0; }
  std::int32_t TotalUnitsOnDateLastDate(vb::Date) override { return 0; }
  std::int32_t WorkSpecCode(std::int32_t) override { return 0; }
  QString WorkSpecName(std::int32_t) override { return QString(); }
  std::int32_t WorkSpecCodeCart(std::int32_t) override { return 0; }
  std::int32_t CalcAvgWeight(std::int32_t, double& avgIn, double& avgOut, vb::Date, vb::Date) override {
    avgIn = avgOut = 0;
    return 0;
  }
  // The repair's issue date as text: "0" when it has none, "" when there is no such
  // repair. An error is shown titled "clsCartApp:WorkLastDate" and gives "".
  QString WorkLastDate(std::int32_t repairId) override;
  QString WorkLastFirstDate(std::int32_t) override { return QString(); }
  // Always 0 for apparatus: the newest repair is LastWork's.
  std::int32_t WorkLast() override { return 0; }
  std::int32_t WorksWithSpecifications() override { return 0; }
  bool ExchangeFond() override { return false; }
  std::int32_t AddWork(const QString&) override { return 0; }
  bool AddWorkSpis(std::int32_t) override { return false; }
  void WorkUpdateDateOut(std::int32_t, vb::Date) override {}
  void WorkClearDateOut(std::int32_t) override {}
  void WorkUpdateSpec(std::int32_t, std::int32_t) override {}
  void ClientUpdate(std::int32_t, std::int32_t) override {}
  void ClearLinksEmptyDocs() override {}
  std::int32_t Client() override { return 0; }
  void setClient(std::int32_t) override {}

  // Its own members follow in the order the apparatus card's callers know them.

  // The cost of the stock issued for the repair's goods lines and not yet put on an act.
  double PriceRepare(std::int32_t repairId);
  // The same in two steps: the sum for the repair `repair` (a parameter or an outer
  // query's field), and the cost it makes (0 for Null, else rounded to kopecks).
  static QString RepairCostSql(const QString& repair);
  static double RepairCost(const vb::Variant& sum);
  // The repair's charge: the goods and works lines of that repair (not of the card) at
  // their prices, rounded to kopecks.
  double PriceRepareTotal(std::int32_t repairId);
  // Repairs of apparatus of that type still in work, and those ready for issue.
  std::int32_t ВсьогоВРемонті(std::int32_t appTypeId);
  std::int32_t ВсьогоНаВидачі(std::int32_t appTypeId);
  // The two counts above for every apparatus type at once, from one pass over the open
  // repairs (the service dashboard's columns); a type without open repairs is absent.
  struct OpenRepairCounts {
    std::int32_t inRepair = 0;
    std::int32_t forIssue = 0;
  };
  std::map<std::int32_t, OpenRepairCounts> OpenRepairsByType();
  static QString OpenRepairsByTypeSql();
  // Goods and works lines of the loaded card, and of one repair; errors go to the
  // caller.
  std::int32_t CountGoods();
  std::int32_t CountGoodsWork(std::int32_t repairId) const;
  // The id of the card's newest repair (the highest Id), 0 when it has none; fills
  // LastRepair. Card 0 means the loaded card. An error is shown titled
  // "clsCartApp:LastWork" and gives 0.
  std::int32_t LastWork(std::int32_t cardId);
  // The card's repair with the latest issue date on or before the day; 0 when none.
  // Repairs not issued yet are not counted. An error is shown titled
  // "clsCartApp:LastWorkBeforDate" and gives 0.
  std::int32_t LastWorkBeforDate(const vb::Date& day, std::int32_t cardId);
  // Repairs that list the accessory as handed in; errors go to the caller.
  std::int32_t CountAccessInCards(std::int32_t accessId) const;
  // Type, maker and model of the loaded card joined by blanks; "" when one is missing.
  QString ModelFull();
  // Unlinks the repairs from act lines that were deleted.
  void DeleteEmptyLinksToActs();
  // The card as the client's e-mails describe it: maker, type, model and serial number,
  // each HTML-escaped, so that a "<" or "&" in a name or serial arrives as typed. "" with
  // no card loaded (nothing is read then) or when its model, type or maker is missing.
  // An error is shown titled "clsCartApp:GetHtmlDescription" and gives "".
  QString GetHtmlDescription();

 private:
  bool holdsRow() const { return row_.isOpen() && !row_.Eof(); }
  vb::Variant rowField(const char* field);

  std::int32_t kodC_ = 0;  // the loaded card
  dao::Recordset row_;
};
