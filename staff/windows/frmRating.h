#pragma once
// "Рейтинг работ": the models ranked by their works in the main window's period with
// its filters, cartridges or apparatus as RatingKind says (1 or 2; any other leaves the
// list empty). Filled once when the window opens; it only shows and prints (report 15
// prints this grid under the window's caption).
#include <cstdint>

#include "CommandButton.h"
#include "ControlArray.h"
#include "Form.h"

namespace vb {
class FlexGrid;
}

class frmRating : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmRating";
  static constexpr std::int16_t kGeometrySetting = 43;
  enum Button : int { kReport = 0, kExit = 2 };
  frmRating();

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;
  void Form_Activate() override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  void LoadToFormRating();
  void LoadToFormRatingApparats();
  void cmbDoc_Click(int index);

  vb::FlexGrid* fgrWork = nullptr;
  vb::ControlArray<vb::CommandButton> cmbDoc;

 private:
  // The kind the window was filled for, kept for its layout.
  std::int16_t kind_ = 0;
};
