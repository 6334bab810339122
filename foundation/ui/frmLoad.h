#pragma once
// The splash and progress window: a small green plate with the program's name, the
// running job (lbRegime, in two lines when one will not hold it) and its current step
// (lbInfor). The start shows it while the main window loads; long jobs of every part of
// the program show it, write the two captions, refresh lbInfor after each step and
// unload it when done. A job that can stop (a download) offers «Прервать» below the
// step: pressed, the job stops at its next step.
#include "Form.h"

namespace vb {
class CommandButton;
class Label;
class Shape;
}  // namespace vb

class frmLoad : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmLoad";
  frmLoad();

  void Form_Load() override;
  // Shows «Прервать» under the step, the plate grown to hold it (or takes it away), not
  // pressed yet.
  void OfferStop(bool offered);
  bool StopAsked() const { return stopAsked_; }

  vb::Label* lbRegime;
  vb::Label* lbInfor;
  vb::Label* lbVersion;
  vb::CommandButton* cmdStop;

 private:
  vb::Shape* shName;
  vb::Label* lbShadow;
  vb::Label* lbName;
  bool stopAsked_ = false;
};
