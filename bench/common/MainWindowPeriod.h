#pragma once
// The main window as the printouts read it in a benchmark: its period and client filter,
// no model filters.
#include "foundation/report_sources/MainWindowSource.h"

namespace bench {

class MainWindowPeriod final : public printing::MainWindowSource {
 public:
  vb::Date begin, end;
  std::int32_t client = 0;
  vb::Date dtBegin() const override { return begin; }
  vb::Date dtEnd() const override { return end; }
  std::int32_t cbmManuf() const override { return 0; }
  std::int32_t cbmType() const override { return 0; }
  std::int32_t cbmCart() const override { return 0; }
  std::int32_t cbmGoods() const override { return client; }
};

}  // namespace bench
