#pragma once
// What the life-cycle scale of a cartridge card is drawn from: the card's counts before
// it was registered here, the model's number of cycles and the card's entry date. The
// card window fills it before it draws the scale; a new card starts from zeros.
#include <cstdint>

#include "VbDate.h"

struct CartLifeRecord {
  std::int32_t CardId = 0;      // 0 = no card
  std::int16_t CountDo = 0;     // refills before registration
  std::int16_t CountRemDo = 0;  // remanufacturings before registration
  std::int16_t Cycles = 0;      // the model's cycles; 1 when not given
  vb::Date Init;                // the card's entry date
};

extern CartLifeRecord CartLifeInfo;
