#pragma once
// VB's command button: Caption, Default (Enter presses it), Cancel (Escape presses it),
// Picture for the graphical style, and Click.
#include <QPixmap>

#include "Control.h"

class QPushButton;

namespace vb {

class CommandButton : public Control {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* container, const QString& name = {}, const QString& caption = {});

  QString Caption() const;
  void setCaption(const QString& c);
  bool Default() const { return default_; }
  void setDefault(bool on);
  bool Cancel() const { return cancel_; }
  void setCancel(bool on);
  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap& p);
  // Pressing the button from code (VB's "cmdX.Value = True"): Click as if clicked.
  void press();

 protected:
  bool enterGoesToDefaultButton() const override { return false; }
  Control* makeSibling(QWidget* container) const override;

 private:
  QPushButton* button_;
  QPixmap picture_;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace vb
