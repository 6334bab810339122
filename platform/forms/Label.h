#pragma once
// VB's label: Caption, Alignment (0 left, 1 right, 2 centre), AutoSize, WordWrap,
// BackStyle (0 transparent, 1 opaque), BorderStyle (1 a single line). Click, DblClick.
#include "Control.h"

class QLabel;

namespace vb {

class Label : public Control {
  Q_OBJECT
 public:
  explicit Label(QWidget* container, const QString& name = {}, const QString& caption = {});

  QString Caption() const;
  void setCaption(const QString& c);
  int Alignment() const { return alignment_; }
  void setAlignment(int a);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool WordWrap() const;
  void setWordWrap(bool on);
  int BackStyle() const { return autoFillBackground() ? 1 : 0; }
  void setBackStyle(int s) { setAutoFillBackground(s != 0); }
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);

 protected:
  bool clickOnMouseUp() const override { return true; }
  Control* makeSibling(QWidget* container) const override;

 private:
  void fit();
  QLabel* label_;
  int alignment_ = 0;
  int borderStyle_ = 0;
  bool autoSize_ = false;
};

}  // namespace vb
