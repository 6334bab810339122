#pragma once
// VB's image and picture box. An image shows a picture (Stretch fits it to the control);
// a picture box also holds other controls and has a border. Both raise Click,
// DblClick and the mouse events.
#include <QPixmap>

#include "Control.h"

class QLabel;

namespace vb {

class Image : public Control {
  Q_OBJECT
 public:
  explicit Image(QWidget* container, const QString& name = {});

  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap& p);
  bool Stretch() const { return stretch_; }
  void setStretch(bool on);

 protected:
  bool clickOnMouseUp() const override { return true; }
  Control* makeSibling(QWidget* container) const override;
  QLabel* view() const { return view_; }

 private:
  QLabel* view_;
  QPixmap picture_;
  bool stretch_ = false;
};

class PictureBox : public Image {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* container, const QString& name = {});

  // 0 none, 1 a single line.
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);
  // Clears the picture.
  void Cls() { setPicture(QPixmap()); }

 protected:
  Control* makeSibling(QWidget* container) const override;

 private:
  int borderStyle_ = 1;
};

// VB's LoadPicture: the picture in a file (an empty picture when it cannot be read).
QPixmap LoadPicture(const QString& path = {});

}  // namespace vb
