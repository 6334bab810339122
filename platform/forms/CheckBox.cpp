/*
 * Puts one caption and one value over either of two Qt buttons: a checkable push button for style
 * 1, a tick box otherwise. Qt's change signals lead to Click(), so a value changed through
 * setValue raises it just as a user's press does.
 */
#include "CheckBox.h"

#include <QCheckBox>
#include <QPushButton>

#include "Runtime.h"

namespace vb {

CheckBox::CheckBox(QWidget* container, const QString& name, const QString& caption, int style)
    : Control(container, name), style_(style) {
  if (style == 1) {
    auto* b = new QPushButton(caption);
    b->setCheckable(true);
    b->setAutoDefault(false);
    button_ = b;
    connect(b, &QPushButton::toggled, this, [this] { fromEventLoop([this] { Click(); }); });
  } else {
    auto* b = new QCheckBox(caption);
    button_ = b;
    // stateChanged, not toggled: a step between checked and grey leaves isChecked() true, so
    // toggled would miss it.
    connect(b, &QCheckBox::stateChanged, this, [this] { fromEventLoop([this] { Click(); }); });
  }
  // A press by the user changes Value before the button reports it released.
  connect(button_, &QAbstractButton::pressed, this, [this] { pressed_ = true; });
  connect(button_, &QAbstractButton::released, this, [this] { pressed_ = false; });
  setInner(button_);
}

QString CheckBox::Caption() const { return button_->text(); }
void CheckBox::setCaption(const QString& c) { button_->setText(c); }

int CheckBox::Value() const {
  if (auto* c = qobject_cast<QCheckBox*>(button_)) {
    switch (c->checkState()) {
      case Qt::Checked: return vbChecked;
      case Qt::PartiallyChecked: return vbGrayed;
      default: return vbUnchecked;
    }
  }
  return button_->isChecked() ? vbChecked : vbUnchecked;
}

void CheckBox::setValue(int v) {
  if (auto* c = qobject_cast<QCheckBox*>(button_)) {
    if (v == vbGrayed) c->setTristate(true);
    c->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    return;
  }
  // A push button has no grey state, so vbGrayed leaves it up. Setting the state it already has
  // emits no signal and so raises no Click().
  button_->setChecked(v == vbChecked);
}

}  // namespace vb
