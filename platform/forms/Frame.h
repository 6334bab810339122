#pragma once
// VB's frame: a captioned border that holds other controls (they take the frame as
// their container; option buttons in it form a group of their own).
#include "Control.h"

class QGroupBox;

namespace vb {

class Frame : public Control {
  Q_OBJECT
 public:
  Frame(QWidget* container, const QString& name = {}, const QString& caption = {});

  QString Caption() const;
  void setCaption(const QString& c);
  // 0 no border, 1 the single line with the caption.
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);

 private:
  QGroupBox* box_;
  int borderStyle_ = 1;
};

}  // namespace vb
