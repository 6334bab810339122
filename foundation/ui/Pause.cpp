#include "foundation/ui/Pause.h"

#include <QThread>
#include <cmath>

#include "Clock.h"
#include "Runtime.h"
#include "Timer.h"

void Pause(double seconds) {
  const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
  if (ms <= 0) return;
  if (auto* fake = dynamic_cast<vb::FakeClock*>(&vb::clock())) {
    vb::Timers::advance(*fake, ms);
    vb::DoEvents();
    return;
  }
  const std::int64_t end = vb::clock().monotonicMs() + ms;
  while (vb::clock().monotonicMs() < end) {
    vb::DoEvents();
    // Pumping alone would spin a processor at full load for the whole pause.
    QThread::msleep(5);
  }
}
