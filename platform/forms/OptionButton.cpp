/*
 * Wraps a checkable Qt button, radio or push style, and joins it to a button group kept on its
 * container, so that switching one on switches the others off and raises Click only for the one
 * that came on.
 */
#include "OptionButton.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include "Runtime.h"

namespace vb {

namespace {
// One exclusive group per container, kept on the container.
QButtonGroup* groupOf(QWidget* container) {
  if (!container) return nullptr;
  auto* g = container->findChild<QButtonGroup*>(QStringLiteral("vbOptionGroup"), Qt::FindDirectChildrenOnly);
  if (!g) {
    g = new QButtonGroup(container);
    g->setObjectName(QStringLiteral("vbOptionGroup"));
    g->setExclusive(true);
  }
  return g;
}
}  // namespace

OptionButton::OptionButton(QWidget* container, const QString& name, const QString& caption, int style)
    : Control(container, name) {
  if (style == 1) {
    auto* b = new QPushButton(caption);
    b->setCheckable(true);
    b->setAutoDefault(false);
    button_ = b;
  } else {
    button_ = new QRadioButton(caption);
  }
  // Radio buttons exclude their siblings by default; that is left to the group, whose exclusion
  // setValue can lift.
  button_->setAutoExclusive(false);
  setInner(button_);
  if (QButtonGroup* g = groupOf(container)) g->addButton(button_);
  connect(button_, &QAbstractButton::toggled, this, [this](bool on) {
    if (on) fromEventLoop([this] { Click(); });
  });
}

QString OptionButton::Caption() const { return button_->text(); }
void OptionButton::setCaption(const QString& c) { button_->setText(c); }
bool OptionButton::Value() const { return button_->isChecked(); }

void OptionButton::setValue(bool on) {
  if (on) {
    button_->setChecked(true);
    return;
  }
  // An exclusive group won't let its checked button be unchecked, so exclusion is lifted for this
  // one call and then restored. Going off raises no Click.
  QButtonGroup* g = button_->group();
  if (g) g->setExclusive(false);
  button_->setChecked(false);
  if (g) g->setExclusive(true);
}

}  // namespace vb
