#pragma once
// The splash and progress window: a small green plate with the program's name, the
// running job (lbRegime, in two lines when one will not hold it) and its current step
// (lbInfor). The start shows it while the main window loads; long jobs of every part of
// the program show it, write the two captions, refresh lbInfor after each step and
// unload it when done.
#include "Form.h"

namespace vb {
class Label;
class Shape;
}  // namespace vb

class frmLoad : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmLoad";
  frmLoad();

  void Form_Load() override;

  vb::Label* lbRegime;
  vb::Label* lbInfor;
  vb::Label* lbVersion;

 private:
  vb::Shape* shName;
  vb::Label* lbShadow;
  vb::Label* lbName;
};
