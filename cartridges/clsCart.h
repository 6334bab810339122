#pragma once
// clsCart: one client's cartridge card (a CartCards row) and its works (CartCardsTable
// rows). Assigning a card's id to Init opens the card's row and keeps it open; an id
// that finds no card leaves the object as it was.
#include <cstdint>

#include <QString>

#include "Recordset.h"
#include "VbDate.h"

class clsCart {
 public:
  clsCart() = default;
  clsCart(const clsCart&) = delete;
  clsCart& operator=(const clsCart&) = delete;

  // The loaded card's id, 0 for none.
  std::int32_t Init() const { return init_; }
  // Opens the card; errors go to the caller.
  void setInit(std::int32_t cardId);

  // Opens the card that owns that work, by the same rules as Init.
  void InitByWork(std::int32_t workId);
  // The card's model (0 when no card is loaded) and the model's name.
  std::int32_t ModelCode();
  QString Model();
  // Whether the card is one of the centre's exchange-fund cartridges; False when no
  // card is loaded.
  bool ExchangeFond();
  // True when a work of the card carries a recommendation that writes the cartridge off.
  bool WriteOff();
  // The спецификация type of the work's спецификация, 0 when it has none; the type's
  // name is remembered for WorkSpecName.
  std::int32_t WorkSpecCode(std::int32_t workId);
  // The type name remembered by the last WorkSpecCode; when none is remembered yet,
  // WorkSpecCode runs for this work first.
  QString WorkSpecName(std::int32_t workId);
  // The work's issue and reception moments as text: "0" when the work has none, ""
  // when there is no such work. Callers test the text for being a date.
  QString WorkLastDate(std::int32_t workId);
  QString WorkLastFirstDate(std::int32_t workId);
  // Adds an open work to the card with that recommendation, received now by the current
  // worker, carrying the card's forecast and client; its id, 0 after a failure.
  std::int32_t AddWork(const QString& advice);

  // Applies the model's active спецификация of that type to the card as a batch work:
  // the newest work when it has no спецификация yet, else a new "Пакетный ввод" work;
  // its goods are written off the worker's warehouse. False, after its own message,
  // when the model has no such спецификация or the warehouse lacks goods; then
  // nothing of it is written.
  bool AddWorkSpis(std::int32_t specTypeId);
  // Gives the work its спецификация, done today.
  void WorkUpdateSpec(std::int32_t workId, std::int32_t specId);

  // What refers to a reference row, for the checks before it is deleted; each is one
  // count, 0 when nothing refers to it. Errors go to the caller.
  // Cartridge models of the manufacturer, and of the cartridge type.
  std::int32_t CountManufInCart(std::int32_t manufId) const;
  std::int32_t CountTypesInCart(std::int32_t typeId) const;
  // Cartridge cards of the model, and the model's спецификации (every type, version and
  // status).
  std::int32_t CountModelsInCards(std::int32_t modelId) const;
  std::int32_t CountSpec(std::int32_t modelId) const;
  // Cartridge works done by a спецификация of that type.
  std::int32_t CountTypesSpecInCart(std::int32_t specTypeId) const;
  // Goods rows (write-off rows of type 2) of the cartridge work.
  std::int32_t CountPositsInSpecInCart(std::int32_t workId) const;

  // The id of the card's newest work (the highest Id), 0 when it has none. An error is
  // shown titled "clsCart:WorkLast" and gives 0.
  std::int32_t WorkLast();
  // The average number of days between the works of the card (0 = the loaded card), in
  // the order they were accepted: the days from the first acceptance to the last over
  // the number of steps, to the nearest day; a work not yet dated counts as today. 0 for
  // a card with fewer than two works. Errors go to the caller.
  std::int32_t PrognozAvgStepBetweenWorks(std::int32_t cardId = 0);

  // Unlinks the works from act lines that were deleted, so that they count as unbilled
  // again; run once while the main window loads.
  void ClearLinksEmptyDocs();
  // Records the work as issued at that moment, with a line in the event journal of the
  // card loaded (of no card on a fresh object). Errors go to the caller.
  void WorkUpdateDateOut(std::int32_t workId, vb::Date moment);
  // The works of all cards issued within that day with a TovarsSpec row (the tray tip's
  // count of cartridges issued today).
  std::int32_t TotalUnitsOnDateLastDate(vb::Date day);

 private:
  std::int32_t addWorkRow(const QString& advice);
  QString workDateText(const char* field, std::int32_t workId, const QString& title);
  vb::Variant cardField(const char* field);

  std::int32_t init_ = 0;
  dao::Recordset card_;
  QString specName_;
};
