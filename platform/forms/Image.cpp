/*
 * Picture controls drawn through an inner QLabel: the setters keep each value in a field and pass
 * it on to the label, and makeSibling builds a new control of the same name from those fields.
 */
#include "Image.h"

#include <QLabel>

namespace vb {

Image::Image(QWidget* container, const QString& name) : Control(container, name), view_(new QLabel()) {
  view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setInner(view_);
  // Neither a click nor Tab moves the focus here.
  setFocusPolicy(Qt::NoFocus);
}

void Image::setPicture(const QPixmap& p) {
  picture_ = p;
  view_->setPixmap(p);
}

void Image::setStretch(bool on) {
  stretch_ = on;
  view_->setScaledContents(on);
}

Control* Image::makeSibling(QWidget* container) const {
  auto* i = new Image(container, objectName());
  i->setStretch(stretch_);
  i->setPicture(picture_);
  return i;
}

PictureBox::PictureBox(QWidget* container, const QString& name) : Image(container, name) {
  // The field already starts at 1, but it takes this call to put the sunken frame on the label.
  setBorderStyle(1);
}

void PictureBox::setBorderStyle(int s) {
  borderStyle_ = s;
  view()->setFrameStyle(s == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

Control* PictureBox::makeSibling(QWidget* container) const {
  auto* p = new PictureBox(container, objectName());
  p->setBorderStyle(borderStyle_);
  p->setPicture(Picture());
  return p;
}

QPixmap LoadPicture(const QString& path) {
  if (path.isEmpty()) return QPixmap();
  QPixmap p;
  p.load(path);
  return p;
}

}  // namespace vb
