#pragma once
// VB's check box, plain (style 0) or shaped as a button that stays pressed (style 1):
// Caption, Value (0 unchecked, 1 checked, 2 grey). Click comes whenever Value changes,
// clicked by the user or set by code.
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

 private:
  QAbstractButton* button_;
  int style_;
};

}  // namespace vb
