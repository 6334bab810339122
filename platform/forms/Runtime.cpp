#include "Runtime.h"

#include <QCoreApplication>
#include <exception>

#include "Dialogs.h"
#include "Timer.h"
#include "VbError.h"

namespace vb {

namespace {
int g_pumpDepth = 0;
}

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
