/*
 * Turns Qt geometry, palettes, fonts and events into VB's properties and events for the controls
 * built on this class. Setting the inner widget makes the control its event filter; from there
 * key, mouse and focus events go through eventFilter to raiseEvent, and keys on to handleKey,
 * before the widget itself sees them. Handlers can swallow or change a key, while mouse and focus
 * events are reported and passed on.
 */
#include "Control.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "CommandButton.h"
#include "Form.h"
#include "Keys.h"
#include "Runtime.h"
#include "Twips.h"

namespace vb {

Control::Control(QWidget* container, const QString& name) : QWidget(container) {
  setObjectName(name);
}

int Control::Left() const { return twipsFromPx(x()); }
int Control::Top() const { return twipsFromPx(y()); }
int Control::Width() const { return twipsFromPx(width()); }
int Control::Height() const { return twipsFromPx(height()); }
void Control::setLeft(int t) { move(pxFromTwips(t), y()); }
void Control::setTop(int t) { move(x(), pxFromTwips(t)); }
void Control::setWidth(int t) { resize(std::max(0, pxFromTwips(t)), height()); }
void Control::setHeight(int t) { resize(width(), std::max(0, pxFromTwips(t))); }

void Control::Move(int left, int top, int w, int h) {
  setGeometry(pxFromTwips(left), pxFromTwips(top), w < 0 ? width() : pxFromTwips(w), h < 0 ? height() : pxFromTwips(h));
}

std::uint32_t Control::BackColor() const { return bgrFromColor(palette().color(QPalette::Window)); }

void Control::setBackColor(std::uint32_t bgr) {
  QPalette p = palette();
  const QColor c = colorFromBgr(bgr);
  // Qt widgets paint their background from different palette roles, so all three get the colour
  // and the inner widget inherits whichever it uses.
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  setPalette(p);
  setAutoFillBackground(true);
}

std::uint32_t Control::ForeColor() const { return bgrFromColor(palette().color(QPalette::WindowText)); }

void Control::setForeColor(std::uint32_t bgr) {
  QPalette p = palette();
  const QColor c = colorFromBgr(bgr);
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  setPalette(p);
}

void Control::setFontName(const QString& n) {
  QFont f = font();
  f.setFamily(n);
  setFont(f);
}

void Control::setFontSize(double pt) {
  QFont f = font();
  if (pt > 0) f.setPointSizeF(pt);
  setFont(f);
}

void Control::setFontBold(bool b) {
  QFont f = font();
  f.setBold(b);
  setFont(f);
}

void Control::SetFocus() { setFocus(Qt::OtherFocusReason); }

void Control::reportFocusAsOne(std::function<void()> onLeave) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  connect(app, &QApplication::focusChanged, this, [this, onLeave](QWidget* old, QWidget* now) {
    // Qt gives a null widget when the focus enters or leaves the application, and different
    // windows when it moves between them; neither counts as entering or leaving this control.
    if (!old || !now || old->window() != now->window() || now->window() != window()) return;
    const bool wasIn = holds(old);
    const bool isIn = holds(now);
    if (isIn && !wasIn) fromEventLoop([this] { GotFocus(); });
    if (wasIn && !isIn) fromEventLoop([this, &onLeave] {
        if (onLeave) onLeave();
        LostFocus();
      });
  });
}

bool Control::holds(const QWidget* w) const {
  // A part shown on another container for a while (a combo's open list) is still this
  // control's.
  for (; w; w = w->parentWidget()) {
    if (w == this) return true;
    // A part may itself belong to nested user controls, so the chain of owners is followed as well
    // as the chain of parent widgets.
    if (auto* c = qobject_cast<const Control*>(w))
      for (const Control* u = c->userControl_; u; u = u->userControl_)
        if (u == this) return true;
    if (w->isWindow()) break;
  }
  return false;
}

void Control::ZOrder(int position) {
  if (position == 0)
    raise();
  else
    lower();
}

void Control::Refresh() { repaint(); }

Form* Control::parentForm() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* f = qobject_cast<Form*>(w)) return f;
  return nullptr;
}

Control* Control::asSeenByForm() {
  Control* c = this;
  while (c->userControl_) c = c->userControl_;
  return c;
}

// Takes over the looks and the tag but neither the index nor the event handlers; ControlArray::add
// supplies those for a loaded element.
Control* Control::cloneElement() const {
  Control* c = makeSibling(parentWidget());
  if (!c) return nullptr;
  c->setObjectName(objectName());
  c->setGeometry(geometry());
  c->setFont(font());
  c->setPalette(palette());
  c->setAutoFillBackground(autoFillBackground());
  c->setToolTip(toolTip());
  c->tag_ = tag_;
  c->hide();
  return c;
}

void Control::setInner(QWidget* w) {
  inner_ = w;
  w->setParent(this);
  w->setGeometry(rect());
  // Focus given to the control lands on the working widget, so SetFocus works without knowing its
  // kind.
  setFocusProxy(w);
  watch(w);
}

void Control::watch(QWidget* w) {
  w->installEventFilter(this);
  // Mouse events of a scroll area arrive at its viewport, not at the area itself, so both are
  // filtered.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(this);
}

void Control::unwatch(QWidget* w) {
  w->removeEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->removeEventFilter(this);
}

void Control::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (inner_) inner_->setGeometry(rect());
}

QPoint Control::toControl(QWidget* from, const QPoint& p) const {
  return from == this ? p : from->mapTo(const_cast<Control*>(this), p);
}

// Runs a key through the form, when KeyPreview is on, and then the control, and returns true when
// the Qt widget must not get it. Handlers receive the code and the character by reference, so a
// zero left by one stops the steps after it.
bool Control::handleKey(QWidget* target, QKeyEvent* e, bool press) {
  // The replaced key sent below comes back through this filter; letting it pass keeps the handlers
  // from seeing it twice.
  if (replaying_) return false;
  int code = keyCodeFromQt(*e);
  const int shift = shiftFromQt(e->modifiers());
  Form* form = parentForm();
  if (form) form->keySeenByControl(e);
  if (!press) {
    if (code == 0) return false;
    if (form && form->KeyPreview()) form->Form_KeyUp(code, shift);
    if (code != 0) KeyUp(code, shift);
    return code == 0;
  }
  // Auto-repeat is left out so that holding Enter or Escape presses the button once.
  if (form && !e->isAutoRepeat()) {
    // Enter and Escape press the form's default and cancel buttons before any control
    // sees them, as the dialog keys always did.
    CommandButton* b = nullptr;
    if (code == vbKeyReturn && enterGoesToDefaultButton()) b = form->defaultButton();
    if (code == vbKeyEscape) b = form->cancelButton();
    // A hidden or disabled button does not take the key, which then goes on to the ordinary
    // handlers.
    if (b && b->Visible() && b->isEnabled() && b != this) {
      b->press();
      return true;
    }
  }
  if (code != 0) {
    if (form && form->KeyPreview()) form->Form_KeyDown(code, shift);
    if (code != 0) KeyDown(code, shift);
    // A swallowed KeyDown also suppresses KeyPress, and the widget never gets the key.
    if (code == 0) return true;
  }
  int ascii = keyAsciiFromQt(*e);
  // Keys without a character, and those the steps above did not stop, go on to the widget
  // unchanged.
  if (ascii == 0) return false;
  const int typed = ascii;
  if (form && form->KeyPreview()) form->Form_KeyPress(ascii);
  if (ascii != 0) KeyPress(ascii);
  if (ascii == 0) return true;
  // If a handler turns 97 ("a") into 65 ("A"), the widget gets a new key press with the text "A"
  // and the original is dropped.
  if (ascii != typed) {
    // The handler replaced the character (VB code upper-cases or swaps keys this way).
    QKeyEvent replaced(QEvent::KeyPress, e->key(), e->modifiers(), QString(QChar(ascii)));
    replaying_ = true;
    QCoreApplication::sendEvent(target, &replaced);
    replaying_ = false;
    return true;
  }
  return false;
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      break;
    default:
      return false;
  }
  bool eaten = false;
  // The result is read straight after the call, so this relies on fromEventLoop running the
  // handler before it returns.
  fromEventLoop([&] { eaten = raiseEvent(w, event); });
  return eaten;
}

bool Control::raiseEvent(QWidget* w, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return handleKey(w, static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      // Positions arrive relative to the watched widget, which may be offset inside the control,
      // so they are mapped before the change to twips.
      const QPoint p = toControl(w, m->position().toPoint());
      pressedInside_ = true;
      MouseDown(buttonFromQt(m->button()), shiftFromQt(m->modifiers()), twipsFromPx(p.x()), twipsFromPx(p.y()));
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPoint p = toControl(w, m->position().toPoint());
      MouseUp(buttonFromQt(m->button()), shiftFromQt(m->modifiers()), twipsFromPx(p.x()), twipsFromPx(p.y()));
      // Click needs a left release over the control after a press seen here. The second press of a
      // double click arrives as MouseButtonDblClick and leaves pressedInside_ false, so its
      // release raises MouseUp but no second Click.
      const bool click = clickOnMouseUp() && pressedInside_ && m->button() == Qt::LeftButton && rect().contains(p);
      pressedInside_ = false;
      if (click) Click();
      return false;
    }
    case QEvent::MouseButtonDblClick:
      DblClick();
      return false;
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPoint p = toControl(w, m->position().toPoint());
      MouseMove(buttonsFromQt(m->buttons()), shiftFromQt(m->modifiers()), twipsFromPx(p.x()), twipsFromPx(p.y()));
      return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      // Switching to another program or opening a menu moves no focus in VB's sense.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
      if (event->type() == QEvent::FocusIn)
        GotFocus();
      else
        LostFocus();
      return false;
    }
    default:
      return false;
  }
}

}  // namespace vb
