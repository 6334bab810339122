#include "Runtime.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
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

// Events that would start the program's handlers (an unload, an activation, a control
// gaining or losing the focus), taken aside while the program is busy and posted again
// afterwards. A close is refused meanwhile, so that the window stays.
class HeldEvents : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* e) override {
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
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};
}  // namespace

void RepaintWhileBusy() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || g_busy) return;
  g_busy = true;
  PumpScope scope;
  HeldEvents held;
  app->installEventFilter(&held);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  app->removeEventFilter(&held);
  g_busy = false;
  held.postAgain();
}

bool repaintingWhileBusy() { return g_busy; }

PumpScope::PumpScope() { ++g_pumpDepth; }
PumpScope::~PumpScope() { --g_pumpDepth; }
bool pumping() { return g_pumpDepth > 0; }

void DoEvents() {
  PumpScope scope;
  Timers::pump();
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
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
