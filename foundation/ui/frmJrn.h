#pragma once
// The event journal of one document or card, newest first. The caller sets JrnDocId and
// JrnDocType and shows the form modally.
#include "Form.h"

namespace vb {
class FlexGrid;
}

class frmJrn : public vb::Form {
 public:
  static constexpr auto FormName = "frmJrn";
  frmJrn();

  vb::FlexGrid* fgrWork = nullptr;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  // One notch away from the user scrolls up a row, towards the user down a row.
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
};
