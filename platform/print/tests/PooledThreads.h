// What the tests' application environments do after the application object is gone.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace testenv {

// Qt's global thread pool, which the raster painter and image scaling use for large
// areas, is stopped when the application object goes: Qt waits for each of its threads
// and deletes it. The thread itself frees its thread data only afterwards, on its way
// out, and a process that ends in between has LeakSanitizer report that data as leaked.
// Waits, at most ten seconds, until no pooled thread of this process is left.
inline void awaitPooledThreadsGone() {
  namespace fs = std::filesystem;
  const auto pooledLeft = [] {
    std::error_code error;
    for (fs::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
      std::ifstream comm(task->path() / "comm");
      std::string name;
      if (std::getline(comm, name) && name == "Thread (pooled)") return true;
    }
    return false;
  };
  for (int wait = 0; wait < 5000 && pooledLeft(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace testenv
