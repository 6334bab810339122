#pragma once
// The schema upgrade's one-time conversions of rows that older versions stored. They
// need the cartridge and apparatus records and the data repairs, which lie above the
// foundation, so the program hands them over at start (app/). An upgrade that needs a
// conversion nobody handed over fails its step like any other error.
#include <cstdint>
#include <functional>

#include "VbDate.h"

struct SchemaConversions {
  // Copies each cartridge card's client into its works that have none. Errors go to the
  // caller.
  std::function<void()> fillCardTableClients;
  // Fills the work date of every cartridge work once; asks the user first.
  std::function<void()> setWorkDate;
  // The repair of an apparatus card that a goods line of that day belongs to: the
  // repair issued last on or before the day, else the card's newest; 0 when none.
  std::function<std::int32_t(std::int32_t card, const vb::Date& day)> repairOfGoodsLine;
  // A cartridge card's newest work; 0 when the card is gone or has no work.
  std::function<std::int32_t(std::int32_t card)> newestCartWork;
};

// Shared setting 41 while the question whether to fill the works' dates waits for its
// answer: written with the new fields, in their transaction, so that a start that ends
// while the question is shown asks it again at the next start. The answer replaces it:
// "1" once the dates are filled, "0" when the worker declines.
inline constexpr const char* kWorkDatesAsked = "?";

void setSchemaConversions(SchemaConversions conversions);
const SchemaConversions& schemaConversions();
