#pragma once
// The question "which warehouse is yours" to a worker who has none (WorkerWarehouse.h):
// the centre's warehouses in a list, "Ok" takes the one chosen, "Выход" or Escape none.
#include <cstdint>
#include <optional>
#include <vector>

#include "Form.h"
#include "foundation/ui/WorkerWarehouse.h"

namespace vb {
class ComboBox;
class CommandButton;
class Label;
}  // namespace vb

class frmUserWH : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmUserWH";
  frmUserWH();

  // Offers the warehouses (the first chosen) and waits for the answer.
  std::optional<std::int32_t> Ask(const std::vector<WarehouseChoice>& warehouses);

  vb::Label* lbWork = nullptr;
  vb::ComboBox* cbWH = nullptr;
  vb::CommandButton* cmbOK = nullptr;
  vb::CommandButton* cmbExit = nullptr;

 private:
  std::optional<std::int32_t>* answer_ = nullptr;
};
