#pragma once
// The forecast of a card's next work worked out from its receptions alone, with no
// database: the card reads its receptions for one forecast (clsCart::PrognozNextWork), the
// recount of every card reads the works of a thousand cards at once and works out each
// card's and each work's forecast from them in memory. Both come to the same texts.
#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "VbDate.h"

struct ForecastReception {
  vb::Date at;
  std::int32_t type = 1;  // the спецификация's type: 2 and 3 are recyclings
};

struct NextWorkForecast {
  QString text;           // "dd.mm.yyyy", "" (none) or "No" (receptions in the wrong order)
  std::int16_t kind = 1;  // the kind of work expected next, as the card stores it
};

// The receptions oldest first. withKind works out the kind too (from the model's cycles,
// asked only then and only for two receptions or more: a blank text counts as 2);
// usualStep, the client's usual step with the card's model in days, is asked only for a
// single reception. An overflow of the days, or cycles that are no number, raise.
NextWorkForecast ForecastFromReceptions(const std::vector<ForecastReception>& list, bool withKind,
                                        const std::function<QString()>& modelCycles,
                                        const std::function<std::int32_t()>& usualStep);
