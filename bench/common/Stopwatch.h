#pragma once
// Wall-clock timing for benchmarks: the best of several runs, in milliseconds.
#include <chrono>
#include <functional>

namespace bench {

inline double bestOfMs(int runs, const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  return best;
}

}  // namespace bench
