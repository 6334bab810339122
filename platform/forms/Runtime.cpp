#include "Runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "Dialogs.h"
#include "Timer.h"
#include "VbError.h"

namespace vb {

namespace {
int g_pumpDepth = 0;
bool g_busy = false;
QPointer<QWidget> g_stopButton;
StopKey* g_stopKey = nullptr;

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// Whether an input event goes to the stop button: a mouse event over it (seen first by
// its window, then by the widget), a key while it has the focus.
bool forStopButton(QObject* receiver, QEvent* e) {
  QWidget* stop = g_stopButton;
  if (!stop || !stop->isVisible() || !stop->isEnabled()) return false;
  if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget == stop || stop->isAncestorOf(widget);
  if (!qobject_cast<QWindow*>(receiver)) return false;
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride)
    return QApplication::focusWidget() == stop;
  if (auto* m = dynamic_cast<QMouseEvent*>(e)) {
    QWidget* under = QApplication::widgetAt(m->globalPosition().toPoint());
    return under && (under == stop || stop->isAncestorOf(under));
  }
  return false;
}

// Events that would start the program's handlers (an unload, an activation, a control
// gaining or losing the focus), taken aside while the program is busy and posted again
// afterwards. A close is refused meanwhile, so that the window stays. With a stop button,
// the worker's input is let through to it alone and the rest taken aside too (a mouse
// move is only dropped).
class HeldEvents : public QObject {
 public:
  explicit HeldEvents(bool input) : input_(input) {}
  bool eventFilter(QObject* receiver, QEvent* e) override {
    // The stop key's own filter, installed before this one, takes it.
    if (input_ && g_stopKey && g_stopKey->isStopKey(receiver, e)) return false;
    if (input_ && (e->type() == QEvent::MouseMove || e->type() == QEvent::HoverMove)) return !forStopButton(receiver, e);
    if (input_ && isInput(e->type())) {
      if (forStopButton(receiver, e)) return false;
      held_.push_back({QPointer<QObject>(receiver), std::unique_ptr<QEvent>(e->clone())});
      return true;
    }
    switch (e->type()) {
      case QEvent::Close:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::ActivationChange:
        held_.push_back({QPointer<QObject>(receiver), std::unique_ptr<QEvent>(e->clone())});
        e->ignore();
        return true;
      default:
        return false;
    }
  }
  void postAgain() {
    for (auto& [receiver, event] : held_)
      if (receiver) QCoreApplication::postEvent(receiver, event.release());
    held_.clear();
  }

 private:
  bool input_;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};
}  // namespace

void RepaintWhileBusy() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || g_busy) return;
  g_busy = true;
  PumpScope scope;
  // Without a stop button the input stays in the window system's queue until the wait is
  // over; with one it is read, and what is not for the button is held here.
  const bool stoppable = (g_stopButton && g_stopButton->isVisible() && g_stopButton->isEnabled()) || g_stopKey;
  HeldEvents held(stoppable);
  app->installEventFilter(&held);
  QCoreApplication::processEvents(stoppable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  app->removeEventFilter(&held);
  g_busy = false;
  held.postAgain();
}

bool repaintingWhileBusy() { return g_busy; }

StopButton::StopButton(QWidget* button) : previous_(g_stopButton) { g_stopButton = button; }
StopButton::~StopButton() { g_stopButton = previous_; }

StopKey::StopKey(QWidget* window)
    : window_(window), activeAtStart_(QApplication::activeWindow()), previous_(g_stopKey) {
  g_stopKey = this;
  qApp->installEventFilter(this);
}

StopKey::~StopKey() {
  qApp->removeEventFilter(this);
  g_stopKey = previous_;
}

QWidget* StopKey::target() const {
  if (window_ && window_->window()->isVisible()) return window_->window();
  return activeAtStart_;
}

bool StopKey::isStopKey(QObject* receiver, QEvent* e) const {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ShortcutOverride)
    return false;
  if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
  // No window to hear it in (none shown, none active): Esc anywhere is the job's.
  QWidget* window = target();
  if (auto* widget = qobject_cast<QWidget*>(receiver)) return !window || widget->window() == window;
  // A key is seen first by the window system's window, then by the widget with the focus.
  if (auto* w = qobject_cast<QWindow*>(receiver)) return !window || window->windowHandle() == w;
  return false;
}

bool StopKey::eventFilter(QObject* watched, QEvent* event) {
  if (!isStopKey(watched, event)) return false;
  if (event->type() == QEvent::KeyPress) pressed_ = true;
  // Accepted, the override keeps any shortcut on Esc from running: the key press follows.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  return true;
}

PumpScope::PumpScope() { ++g_pumpDepth; }
PumpScope::~PumpScope() { --g_pumpDepth; }
bool pumping() { return g_pumpDepth > 0; }
bool programBusy() { return pumping() || QThread::currentThread()->loopLevel() > 1; }
int pumpDepth() { return g_pumpDepth; }

void DoEvents() {
  PumpScope scope;
  Timers::pump();
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {
// A window's repaint is one posted request to its top-level widget, which paints every
// region marked since: held here for as long as the pump runs and posted again after
// it, it paints all that was asked meanwhile at once. Only the pump's own requests are
// held: a dialog or another pump run by a handler inside it paints as always.
class HeldPaints : public QObject {
 public:
  HeldPaints() : depth_(g_pumpDepth), loopLevel_(QThread::currentThread()->loopLevel()) {}
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() != QEvent::UpdateRequest || !receiver->isWidgetType()) return false;
    if (g_pumpDepth != depth_ || QThread::currentThread()->loopLevel() != loopLevel_) return false;
    if (std::find(held_.begin(), held_.end(), receiver) == held_.end()) held_.emplace_back(receiver);
    return true;
  }
  void postAgain() {
    for (const QPointer<QObject>& receiver : held_)
      if (receiver) QCoreApplication::postEvent(receiver, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    held_.clear();
  }

 private:
  int depth_;
  int loopLevel_;
  std::vector<QPointer<QObject>> held_;
};
}  // namespace

void DoEventsPaintingSeldom(int paintEveryMs) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  static QElapsedTimer sincePaint;
  if (!sincePaint.isValid() || sincePaint.elapsed() >= paintEveryMs) {
    DoEvents();
    sincePaint.start();
    return;
  }
  PumpScope scope;
  Timers::pump();
  HeldPaints held;
  app->installEventFilter(&held);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  app->removeEventFilter(&held);
  held.postAgain();
}

void fromEventLoop(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Error& e) {
    MsgBox(e.text(), vbCritical, appTitle());
  } catch (const std::exception& e) {
    MsgBox(QString::fromLocal8Bit(e.what()), vbCritical, appTitle());
  }
}

}  // namespace vb
