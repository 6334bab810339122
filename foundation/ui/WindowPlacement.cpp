/*
 * Centres a form by its outer frame, on the available area of a screen or over the active form.
 */
#include "foundation/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include "Form.h"

void CentreOnScreen(vb::Form* form) {
  QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Takes the larger of frame and plain size in each direction, so the form is centred by no less
  // than its own size.
  const QSize size = form->frameGeometry().size().expandedTo(form->size());
  form->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void CentreOverOwner(vb::Form* form) {
  vb::Form* owner = vb::Forms::activeForm();
  // A hidden owner, or the form itself being active, gives no place to centre over.
  if (!owner || owner == form || !owner->isVisible()) return CentreOnScreen(form);
  const QRect over = owner->frameGeometry();
  const QSize size = form->frameGeometry().size().expandedTo(form->size());
  form->move(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
}
