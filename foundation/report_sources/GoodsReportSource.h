#pragma once
// The main window's period and goods filters as the goods reports read them.
#include <QString>
#include <cstdint>

#include "VbDate.h"

namespace printing {

// The main window's period and filters as the goods reports read them. A code of 0
// chooses nothing: that filter adds no condition.
struct GoodsFilters {
  vb::Date begin, end;                    // dtBegin, dtEnd (their days)
  std::int32_t group = 0;                 // cbmGroupe(1): the goods group
  std::int32_t goods = 0;                 // cbmGoods(1): the goods item
  std::int32_t worker = 0;                // cbmWorker
  std::int32_t wh = 0;                    // cbmWH, and its text for the titles
  QString whText;
  // The service section's filters of the apparatus report: manufacturer, type and
  // model of the apparatus, the client group (cbmGroupe(0)) and the client (cbmGoods(0)).
  std::int32_t manuf = 0, type = 0, model = 0, clientGroup = 0, client = 0;
};

class GoodsReportSource {
 public:
  virtual ~GoodsReportSource() = default;
  virtual GoodsFilters goodsFilters() const = 0;
};

}  // namespace printing
