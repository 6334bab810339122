#pragma once
// What the life-cycle scale of a cartridge card is drawn from: the card's counts before
// it was registered here, the model's number of cycles and the card's entry date. The
// card window fills it before it draws the scale; a new card starts from zeros.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "VbDate.h"

struct CartLifeRecord {
  std::int32_t CardId = 0;      // 0 = no card
  std::int16_t CountDo = 0;     // refills before registration
  std::int16_t CountRemDo = 0;  // remanufacturings before registration
  std::int16_t Cycles = 0;      // the model's cycles; 1 when not given
  vb::Date Init;                // the card's entry date
};

extern CartLifeRecord CartLifeInfo;

// The cartridge's whole life as the passport prints it, one stage a row: the stage's
// name ("ОЕМ цикл", "REM цикл ", "Заправка № 3", "Списание"), the date, the mark
// ("LAST", "STOP", "Рециклинг") and the worker. The life-cycle scale fills it; it holds
// 21 rows and grows by as many as a long life needs.
inline constexpr int kGradusRows = 21;
using GradusRow = std::array<QString, 4>;
extern std::vector<GradusRow> GradusCells;
