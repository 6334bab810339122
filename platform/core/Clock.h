#pragma once
// The time of day and the passing of time, behind one seam so that tests can
// move the clock: timers, Now(), Date() and the period helpers all read it.
#include <cstdint>
#include <memory>

#include "VbDate.h"

namespace vb {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time of day.
  virtual vb::Date now() const = 0;
  // Milliseconds on a monotonic scale (never goes back, does not jump at midnight).
  virtual std::int64_t monotonicMs() const = 0;
};

class SystemClock final : public Clock {
 public:
  vb::Date now() const override;
  std::int64_t monotonicMs() const override;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(vb::Date start) : now_(start) {}
  vb::Date now() const override { return now_; }
  std::int64_t monotonicMs() const override { return ms_; }
  void set(vb::Date d) { now_ = d; }
  void advanceMs(std::int64_t ms) {
    ms_ += ms;
    now_ = vb::Date(now_.serial() + static_cast<double>(ms) / 86400000.0);
  }

 private:
  vb::Date now_;
  std::int64_t ms_ = 0;
};

// The clock in use (the system clock unless a test set another).
Clock& clock();
// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
 public:
  explicit ScopedClock(Clock& c);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

// VB's Now, Date (today at midnight) and Timer (seconds since midnight).
inline vb::Date Now() { return clock().now(); }
inline vb::Date Today() { return clock().now().dateOnly(); }

}  // namespace vb
