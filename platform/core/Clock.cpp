#include "Clock.h"

#include <chrono>
#include <ctime>

namespace vb {

namespace {
SystemClock g_system;
Clock* g_current = &g_system;
}  // namespace

vb::Date SystemClock::now() const {
  // The local time of the second. A posting asks for today once a row; the zone is
  // looked up afresh (tzset reads the zone file) once a second, not on every call, and
  // a change of the machine's zone is still seen within the second.
  thread_local std::time_t second = -1;
  thread_local vb::Date local;
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  if (t != second) {
    tzset();
    std::tm tm{};
    localtime_r(&t, &tm);
    local = vb::Date::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    second = t;
  }
  return local;
}

std::int64_t SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& clock() { return *g_current; }

ScopedClock::ScopedClock(Clock& c) : previous_(g_current) { g_current = &c; }
ScopedClock::~ScopedClock() { g_current = previous_; }

}  // namespace vb
