#pragma once
// What every card answers, a client's cartridge (clsCart) or a client's apparatus
// (clsCartApp): code that may hold either kind holds a CardRecord. The members stand in
// the order of the cartridge card's member list; an apparatus card answers those that
// mean nothing for apparatus with 0, "" or False and does nothing in the others.
#include <QString>
#include <cstdint>

#include "VbDate.h"

class CardRecord {
 public:
  virtual ~CardRecord() = default;

  // The loaded card's id, 0 for none. Loading an id without a row keeps the previous id
  // and leaves the object without a row.
  virtual std::int32_t Init() const = 0;
  virtual void setInit(std::int32_t cardId) = 0;
  // Loads the card that owns that work, by the same rules.
  virtual void InitByWork(std::int32_t workId) = 0;
  // The card's works done by a specification.
  virtual std::int32_t CountWork() = 0;
  // Works in the cartridge's whole life: those before it was registered and CountWork.
  virtual std::int16_t TotalWork() = 0;
  // Goods rows written off the warehouse into the work.
  virtual std::int32_t CountPositsInSpecInCart(std::int32_t workId) const = 0;
  // The cost of the goods written off the warehouse into the work.
  virtual double WorkSum(std::int32_t workId) = 0;
  // The forecast of the card's next work ("dd.mm.yyyy", "No" or ""), stored on the card
  // when asked; only works received before the bound date count when it is a date.
  virtual QString PrognozNextWork(bool writeToCard, const QString& boundDate) = 0;
  // The reception day of the work that a goods row was written off into.
  virtual vb::Date DateWorkByGoods(std::int32_t stockIssueRowId) = 0;
  // A finished work made from one goods item sold on the card; its id.
  virtual std::int32_t NewWorkAndNewSpec(std::int32_t goodsId, const QString& goodsName, double quantity,
                                         const QString& forecast, std::int32_t clientId) = 0;
  // The model's first specification holding the goods item, 0 when none.
  virtual std::int32_t SpecWithGood(std::int32_t goodsId) = 0;
  // A specification of the model, 0 when it has none yet (after offering to make one).
  virtual std::int32_t SpecPresentActive() = 0;
  virtual void RecalcPriceSpecBelarus(std::int32_t specId) = 0;
  // The recommendation a new work gets.
  virtual QString DefaultAdvice() = 0;
  // Deletes the card and its works, all or nothing; true when the card is gone.
  virtual bool DeleteCart() = 0;
  // What refers to a reference row, for the checks before it is deleted.
  virtual std::int32_t CountManufInCart(std::int32_t manufId) const = 0;
  virtual std::int32_t CountModelsInCards(std::int32_t modelId) const = 0;
  virtual std::int32_t CountSpec(std::int32_t modelId) const = 0;
  // Whether the cartridge is written off.
  virtual bool WriteOff() = 0;
  virtual std::int32_t CountTypesInCart(std::int32_t typeId) const = 0;
  virtual std::int32_t CountTypesSpecInCart(std::int32_t specTypeId) const = 0;
  // The card's model: its id (0 without a card), its name, its maker, its resource.
  virtual std::int32_t ModelCode() = 0;
  virtual QString ModelName() = 0;
  virtual QString Model() = 0;
  virtual QString ManufName() = 0;
  virtual QString ModelCycles() = 0;
  virtual QString Resource() = 0;
  // The owner's name straight from the clients, "" for an owner without a row.
  virtual QString OwnerName() = 0;
  // The card's barcode (an apparatus's serial number) and owner; "" without a row.
  virtual QString BarCode() = 0;
  virtual QString ClientCode() = 0;
  virtual QString ClientName() = 0;
  // The card's average number of days between works (card 0: the loaded card).
  virtual std::int32_t PrognozAvgStepBetweenWorks(std::int32_t cardId) = 0;
  // The specification type of the newest work, 0 when it has none.
  virtual std::int32_t WorkLastType() = 0;
  // Every card there is.
  virtual std::int32_t CountCards() const = 0;
  // Goods rows written off the warehouse into any work of the card.
  virtual std::int32_t CountDebitTransactions() = 0;
  // A work of the card received within that day, 0 when none.
  virtual std::int32_t WorkOnDate(vb::Date day) = 0;
  // Works of every card received within that day, those of them done by a
  // specification, and those done and issued within that day.
  virtual std::int32_t TotalUnitsOnDate(vb::Date day) = 0;
  virtual std::int32_t TotalUnitsOnDateWork(vb::Date day) = 0;
  virtual std::int32_t TotalUnitsOnDateLastDate(vb::Date day) = 0;
  // The work's specification type, and its name.
  virtual std::int32_t WorkSpecCode(std::int32_t workId) = 0;
  virtual QString WorkSpecName(std::int32_t workId) = 0;
  // The work's specification, 0 when it has none.
  virtual std::int32_t WorkSpecCodeCart(std::int32_t workId) = 0;
  // Averages of the weights at reception and after the work over the works of the
  // specification between the days; the larger count of weighed works.
  virtual std::int32_t CalcAvgWeight(std::int32_t specId, double& avgIn, double& avgOut, vb::Date fromDay,
                                     vb::Date toDay) = 0;
  // The work's issue and reception as text: "0" when it has none, "" without the work.
  virtual QString WorkLastDate(std::int32_t workId) = 0;
  virtual QString WorkLastFirstDate(std::int32_t workId) = 0;
  // The card's newest work, 0 when none.
  virtual std::int32_t WorkLast() = 0;
  virtual std::int32_t WorksWithSpecifications() = 0;
  // Whether the card is one of the centre's exchange-fund cartridges.
  virtual bool ExchangeFond() = 0;
  // Adds an open work; its id, 0 after a failure.
  virtual std::int32_t AddWork(const QString& advice) = 0;
  virtual bool AddWorkSpis(std::int32_t specTypeId) = 0;
  // Sets and clears the work's issue moment, with the event journal.
  virtual void WorkUpdateDateOut(std::int32_t workId, vb::Date moment) = 0;
  virtual void WorkClearDateOut(std::int32_t workId) = 0;
  virtual void WorkUpdateSpec(std::int32_t workId, std::int32_t specId) = 0;
  // Moves the work and the card to another client, all or nothing.
  virtual void ClientUpdate(std::int32_t workId, std::int32_t clientId) = 0;
  // Unlinks works from act lines that were deleted.
  virtual void ClearLinksEmptyDocs() = 0;
  // The card's owner (0 without a row); setting it stores it when a card is loaded.
  virtual std::int32_t Client() = 0;
  virtual void setClient(std::int32_t clientId) = 0;
};
