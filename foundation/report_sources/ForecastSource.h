#pragma once
// The forecast window's list as its printout reads it.
#include <QString>

namespace printing {

// A row of the forecast list.
struct ForecastRow {
  QString barCode, forecastDate, model, client;
};

// The forecast window ("Прогноз работ"), its forecast list.
class ForecastSource {
 public:
  virtual ~ForecastSource() = default;
  virtual int rowCount() const = 0;
  virtual ForecastRow row(int i) const = 0;
};

}  // namespace printing
