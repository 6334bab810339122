#pragma once
// The wage window's grid as the wage printouts read it.
#include <QString>
#include <cstdint>

#include "VbDate.h"

namespace printing {

// A row of the wage window's grid (frmWage.fgrWork) as the wage printouts read it, by the
// method the window was filled for. A worker row gives his name, quantity, sum and (by
// time norms and percent) time; a work row the cells after its number:
// - by time norms: model, specType, quantity, price (the unit price), sum, time;
// - by percent: model, specType, quantity, price (the selling price), sum, time (what was
//   accrued);
// - by recorded works and service repairs: model, barCode (or the serial number), work,
//   quantity, price, sum.
struct WageRow {
  bool worker = false;
  QString name;  // a worker row
  QString model, specType, barCode, work;  // a work row
  QString quantity, price, sum, time;  // time empty for the lines' methods
};

// The wage window ("Зарплата"): its grid as it stands, and the request it was filled for.
class WageSource {
 public:
  virtual ~WageSource() = default;
  virtual int rowCount() const = 0;  // the rows below the captions
  virtual WageRow row(int i) const = 0;  // from 0
  // The main window's period and worker filter the window was filled for (0 all).
  virtual vb::Date periodBegin() const = 0;
  virtual vb::Date periodEnd() const = 0;
  virtual std::int32_t worker() const = 0;
};

}  // namespace printing
