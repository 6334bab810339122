#include "Clock.h"

#include <QDateTime>
#include <chrono>

namespace vb {

namespace {
SystemClock g_system;
Clock* g_current = &g_system;
}  // namespace

vb::Date SystemClock::now() const { return vb::Date::fromQDateTime(QDateTime::currentDateTime()); }

std::int64_t SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& clock() { return *g_current; }

ScopedClock::ScopedClock(Clock& c) : previous_(g_current) { g_current = &c; }
ScopedClock::~ScopedClock() { g_current = previous_; }

}  // namespace vb
