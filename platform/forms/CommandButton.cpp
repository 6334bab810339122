/*
 * Puts a QPushButton inside a control and raises Click from its clicked signal or from press.
 * Default and Cancel are held both as the button's own flag and as the form's pointer to the
 * button, which Control's key handling reads.
 */
#include "CommandButton.h"

#include <QPushButton>

#include "Form.h"

namespace vb {

CommandButton::CommandButton(QWidget* container, const QString& name, const QString& caption)
    : Control(container, name), button_(new QPushButton(caption)) {
  setInner(button_);
  // Keeps Qt's dialogs from making the button their default; Enter goes through the form's default
  // button instead.
  button_->setAutoDefault(false);
  connect(button_, &QPushButton::clicked, this, [this] { Click(); });
}

QString CommandButton::Caption() const { return button_->text(); }
void CommandButton::setCaption(const QString& c) { button_->setText(c); }

void CommandButton::setDefault(bool on) {
  default_ = on;
  // Switching off clears the form's pointer only if it names this button, so another default stays
  // in place.
  if (Form* f = parentForm()) f->setDefaultButton(on ? this : (f->defaultButton() == this ? nullptr : f->defaultButton()));
}

void CommandButton::setCancel(bool on) {
  cancel_ = on;
  if (Form* f = parentForm()) f->setCancelButton(on ? this : (f->cancelButton() == this ? nullptr : f->cancelButton()));
}

void CommandButton::setPicture(const QPixmap& p) {
  picture_ = p;
  button_->setIcon(QIcon(p));
  button_->setIconSize(p.size());
}

void CommandButton::press() {
  // Click is raised directly, without Qt's clicked, so the disabled state has to be tested here.
  if (!isEnabled()) return;
  Click();
}

Control* CommandButton::makeSibling(QWidget* container) const {
  auto* b = new CommandButton(container, objectName(), Caption());
  b->setPicture(picture_);
  return b;
}

}  // namespace vb
