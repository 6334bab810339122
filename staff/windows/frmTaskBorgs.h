#pragma once
// "Просроченные задания": the tasks not yet done whose due day has come, shown to the
// worker when he logs in (every worker's to an administrator). Read only; the list is
// filled once when the window loads.
#include "Form.h"

namespace vb {
class FlexGrid;
}

class frmTaskBorgs : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmTaskBorgs";
  frmTaskBorgs();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  void LoadToForm();

  vb::FlexGrid* fgrWork;
};
