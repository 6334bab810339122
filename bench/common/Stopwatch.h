#pragma once
// Wall-clock timing for benchmarks, in milliseconds: the best of several runs, or their
// median (what a worker meets on a busy machine).
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double timeMs(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

inline double bestOfMs(int runs, const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, timeMs(f));
  return best;
}

// The median of the times given (the upper one of the two middle ones).
inline double medianMs(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
