/*
 * Fires timers by the program's clock: due_ says when a tick falls, and the single-shot wake_ only
 * prompts a look at it. arm() sets both, and wake() either fires or waits out the rest. Timers
 * list themselves in g_timers while they live, so pump() and advance() can fire them without
 * waiting for Qt.
 */
#include "Timer.h"

#include <QPointer>
#include <algorithm>
#include <vector>

#include "Clock.h"
#include "Runtime.h"

namespace vb {

namespace {
std::vector<Timer*> g_timers;
}

Timer::Timer(QObject* owner, const QString& name, int intervalMs, bool enabled)
    : QObject(owner), interval_(intervalMs), enabled_(enabled) {
  setObjectName(name);
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, [this] { wake(); });
  g_timers.push_back(this);
  arm();
}

Timer::~Timer() { g_timers.erase(std::remove(g_timers.begin(), g_timers.end(), this), g_timers.end()); }

void Timer::setInterval(int ms) {
  interval_ = std::max(0, ms);
  arm();
}

void Timer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  arm();
}

void Timer::arm() {
  if (!running()) {
    wake_.stop();
    return;
  }
  due_ = clock().monotonicMs() + interval_;
  wake_.start(interval_);
}

void Timer::wake() {
  if (!running()) return;
  if (repaintingWhileBusy()) {
    // The program is busy and only repainting: the tick comes once it is free.
    wake_.start(50);
    return;
  }
  const std::int64_t now = clock().monotonicMs();
  if (now >= due_)
    fire(now);
  else
    wake_.start(static_cast<int>(std::min<std::int64_t>(due_ - now, 1 << 30)));
}

void Timer::fire(std::int64_t now) {
  if (firing_) return;  // a handler that pumps messages is not entered again
  // Counted from now, so missed ticks are not made up: an interval of 100 fired at 130 is next due
  // at 230.
  due_ = now + interval_;
  wake_.start(interval_);
  firing_ = true;
  // The handler may delete this timer.
  QPointer<Timer> self(this);
  fromEventLoop([this] { TimerEvent(); });
  if (self) firing_ = false;
}

void Timers::pump() {
  const std::int64_t now = clock().monotonicMs();
  // Collected first, because handlers may add or delete timers and so change g_timers.
  std::vector<QPointer<Timer>> due;
  for (Timer* t : g_timers)
    if (t->running() && t->due_ <= now) due.emplace_back(t);
  for (auto& t : due)
    if (t && t->running() && t->due_ <= now) t->fire(now);
}

void Timers::advance(FakeClock& c, std::int64_t ms) {
  const std::int64_t target = c.monotonicMs() + ms;
  for (;;) {
    Timer* next = nullptr;
    for (Timer* t : g_timers)
      if (t->running() && !t->firing_ && t->due_ <= target && (!next || t->due_ < next->due_)) next = t;
    if (!next) break;
    if (next->due_ > c.monotonicMs()) c.advanceMs(next->due_ - c.monotonicMs());
    next->fire(c.monotonicMs());
  }
  if (target > c.monotonicMs()) c.advanceMs(target - c.monotonicMs());
}

}  // namespace vb
