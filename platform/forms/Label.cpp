/*
 * Static text drawn by an inner QLabel, which itself holds the caption and word wrap; alignment,
 * border and AutoSize are also kept as fields in VB's numbers. While AutoSize is on, setting the
 * caption resizes the control to the label's size hint.
 */
#include "Label.h"

#include <QLabel>

namespace vb {

Label::Label(QWidget* container, const QString& name, const QString& caption)
    : Control(container, name), label_(new QLabel(caption)) {
  // Keeps QLabel from taking a caption that contains tags for rich text.
  label_->setTextFormat(Qt::PlainText);
  setInner(label_);
  setAlignment(0);
  setAutoFillBackground(true);
}

QString Label::Caption() const { return label_->text(); }

void Label::setCaption(const QString& c) {
  label_->setText(c);
  fit();
}

void Label::setAlignment(int a) {
  alignment_ = a;
  Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  label_->setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  fit();
}

bool Label::WordWrap() const { return label_->wordWrap(); }
void Label::setWordWrap(bool on) { label_->setWordWrap(on); }

void Label::setBorderStyle(int s) {
  borderStyle_ = s;
  label_->setFrameStyle(s == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Label::fit() {
  if (autoSize_) resize(label_->sizeHint());
}

Control* Label::makeSibling(QWidget* container) const {
  auto* l = new Label(container, objectName(), Caption());
  l->setAlignment(alignment_);
  l->setWordWrap(WordWrap());
  l->setBorderStyle(borderStyle_);
  // Comes last, because fit() measures the label and needs its wrapping and border already set.
  l->setAutoSize(autoSize_);
  return l;
}

}  // namespace vb
