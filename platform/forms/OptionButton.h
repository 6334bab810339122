#pragma once
// VB's option button: one of a group that shares a container (the form, a frame, a tab
// page, a picture box) is on at a time. Value; Click when it is switched on, by the
// user or by code. Style 1 draws it as a button that stays pressed.
#include "Control.h"

class QAbstractButton;

namespace vb {

class OptionButton : public Control {
  Q_OBJECT
 public:
  OptionButton(QWidget* container, const QString& name = {}, const QString& caption = {}, int style = 0);

  QString Caption() const;
  void setCaption(const QString& c);
  bool Value() const;
  // True switches the others of the container off; False leaves the group with none on.
  void setValue(bool on);

 private:
  QAbstractButton* button_;
};

}  // namespace vb
