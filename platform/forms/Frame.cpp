#include "Frame.h"

#include <QGroupBox>

namespace vb {

Frame::Frame(QWidget* container, const QString& name, const QString& caption)
    : Control(container, name), box_(new QGroupBox(caption)) {
  setInner(box_);
  box_->lower();
  // A frame hides what lies under it, as a window does: the card's works chart runs under the
  // weight frame of the quality tab.
  setAutoFillBackground(true);
  setFocusProxy(nullptr);
}

QString Frame::Caption() const { return box_->title(); }
void Frame::setCaption(const QString& c) { box_->setTitle(c); }

void Frame::setBorderStyle(int s) {
  borderStyle_ = s;
  box_->setFlat(s == 0);
}

}  // namespace vb
