#pragma once
// clsCart: one client's cartridge card (a CartCards row) and its works (CartCardsTable
// rows). Assigning a card's id to Init opens the card's row and keeps it open; an id
// that finds no card leaves the object as it was.
#include <cstdint>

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

  // The id of the card's newest work (the highest Id), 0 when it has none. An error is
  // shown titled "clsCart:WorkLast" and gives 0.
  std::int32_t WorkLast();

  // Unlinks the works from act lines that were deleted, so that they count as unbilled
  // again; run once while the main window loads.
  void ClearLinksEmptyDocs();
  // Records the work as issued at that moment, with a line in the event journal of the
  // card loaded (of no card on a fresh object). Errors go to the caller.
  void WorkUpdateDateOut(std::int32_t workId, vb::Date moment);
  // The works of all cards issued within that day with a specification (the tray tip's
  // count of cartridges issued today).
  std::int32_t TotalUnitsOnDateLastDate(vb::Date day);

 private:
  std::int32_t init_ = 0;
  dao::Recordset card_;
};
