#pragma once
// VB's check box, plain (style 0) or shaped as a button that stays pressed (style 1):
// Caption, Value (0 unchecked, 1 checked, 2 grey). Click comes whenever Value changes,
// clicked by the user or set by code; ClickedByUser tells the two apart.
#include "Control.h"

class QAbstractButton;

namespace vb {

enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox : public Control {
  Q_OBJECT
 public:
  CheckBox(QWidget* container, const QString& name = {}, const QString& caption = {}, int style = 0);

  QString Caption() const;
  void setCaption(const QString& c);
  int Value() const;
  void setValue(int v);
  int Style() const { return style_; }
  // True while Click comes from the user's own press of the control (the mouse, the
  // space bar), false while it comes from Value set by code.
  bool ClickedByUser() const { return pressed_; }

 private:
  QAbstractButton* button_;
  int style_;
  bool pressed_ = false;
};

}  // namespace vb
