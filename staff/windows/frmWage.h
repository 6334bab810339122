#pragma once
// "Зарплата": what each worker earned in the main window's period (and for its worker
// filter), as one grid grouped by worker, computed once when the window opens; the wage
// printouts print this grid as it stands. Nothing is written. The window's place is local
// setting 49.
#include <cstdint>

#include "ControlArray.h"
#include "Form.h"
#include "staff/WageCalculation.h"

namespace vb {
class CommandButton;
class FlexGrid;
}  // namespace vb

class frmWage : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmWage";
  static constexpr std::int16_t kGeometrySetting = 49;
  enum Button { kReport = 0, kExit = 2 };

  frmWage();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  // Reads the main window's period and worker filter and the shared settings, and fills
  // the grid by the method they choose.
  void LoadForm();
  // Fills the grid with the wages of the request.
  void LoadWages(const staff::WageRequest& request);
  void cmbDoc_Click(int Index);
  // The request the grid was filled for.
  const staff::WageRequest& request() const { return request_; }

  vb::FlexGrid* fgrWork = nullptr;
  vb::ControlArray<vb::CommandButton> cmbDoc;

 private:
  // The grid and the buttons placed in the window, and the columns' widths.
  void layoutControls();
  void columnWidths();
  staff::Method method_ = staff::Method::None;
  staff::WageRequest request_;
};
