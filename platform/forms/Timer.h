#pragma once
// VB's timer: Interval (ms; 0 stops it), Enabled, and its Timer event. Due times are
// read from the program's clock (vb::clock()), so a test with a FakeClock sees exactly
// the ticks that the time it advances would give: Timers::advance moves a fake clock
// and fires the due timers in order, Timers::pump fires those already due. In the
// program a Qt timer wakes each one on the event loop.
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "Event.h"

namespace vb {

class FakeClock;

class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* owner, const QString& name = {}, int intervalMs = 0, bool enabled = true);
  ~Timer() override;

  QString Name() const { return objectName(); }
  int Interval() const { return interval_; }
  // A new interval starts the countdown again; 0 stops the timer.
  void setInterval(int ms);
  bool Enabled() const { return enabled_; }
  // Switching on starts the countdown from now.
  void setEnabled(bool on);
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

  // The due time on the clock's monotonic scale, or -1 when the timer does not run.
  std::int64_t dueMs() const { return running() ? due_ : -1; }
  bool running() const { return enabled_ && interval_ > 0; }

  // VB's Timer event.
  Event<> TimerEvent;

 private:
  friend class Timers;
  void arm();
  void wake();
  void fire(std::int64_t now);

  QTimer wake_;
  std::int64_t due_ = 0;
  int interval_ = 0;
  bool enabled_ = true;
  bool firing_ = false;
  QString tag_;
};

class Timers {
 public:
  // Fires every timer that is due on the clock now (each at most once).
  static void pump();
  // Moves the fake clock forward by ms, firing each timer at every due time on the way,
  // in time order, as the running program would.
  static void advance(FakeClock& clock, std::int64_t ms);
};

}  // namespace vb
