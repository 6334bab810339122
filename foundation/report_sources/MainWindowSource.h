#pragma once
// The main window's period and model filters as the talons read them.
#include <QString>
#include <cstdint>

#include "VbDate.h"

namespace printing {

// The main window ("frmStartN") as the talons read it: its period, from the start of
// dtBegin's day to the end of dtEnd's.
class MainWindowSource {
 public:
  virtual ~MainWindowSource() = default;
  virtual vb::Date dtBegin() const = 0;
  virtual vb::Date dtEnd() const = 0;
  // The model filters: the chosen manufacturer, cartridge type and model (Code), 0 for
  // none.
  virtual std::int32_t cbmManuf() const = 0;
  virtual std::int32_t cbmType() const = 0;
  virtual std::int32_t cbmCart() const = 0;
  // The client filter cbmGoods(0): the chosen client's Code (0 for none) and the text the
  // box shows.
  virtual std::int32_t cbmGoods() const { return 0; }
  virtual QString cbmGoodsText() const { return {}; }
};

}  // namespace printing
