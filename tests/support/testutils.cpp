/*
 * Turns a raised vb::Error into a plain value, runs a body in forked processes, and redirects
 * TMPDIR for a scope. One shared pipe holds the children back until all are forked; a pipe per
 * child carries its counts back, length first. TMPDIR belongs to the whole process, so nested
 * guards must end in reverse order.
 */
#include "testutils.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <array>
#include <cstdlib>
#include <string>

#include "VbError.h"

namespace testutils {
QString sourceDir() {
  const char* s = std::getenv("KARVO_SOURCE_DIR");
  return s ? QString::fromLocal8Bit(s) : QString();
}

// Only vb::Error is caught; any other exception passes through to the caller.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

QString errorTextOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.text();
  }
  return QString();
}

std::vector<std::vector<int>> inProcesses(int n, const std::function<std::vector<int>(int)>& body) {
  int go[2];
  if (pipe(go) != 0) return {};
  std::vector<std::array<int, 2>> results(static_cast<size_t>(n));
  std::vector<pid_t> pids;
  for (int i = 0; i < n; ++i) {
    int* fds = results[static_cast<size_t>(i)].data();
    // A failed pipe or fork ends the loop, so the result can hold fewer than n entries.
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      close(go[1]);
      char start = 0;
      (void)!read(go[0], &start, 1);
      std::vector<int> counts{-1};
      try {
        counts = body(i);
      } catch (...) {
      }
      const int size = static_cast<int>(counts.size());
      (void)!write(fds[1], &size, sizeof size);
      (void)!write(fds[1], counts.data(), sizeof(int) * counts.size());
      // _exit skips the exit handlers and stdio buffers copied from the parent.
      _exit(0);
    }
    // Closed before the next fork, so no later child inherits it and a child that dies early gives
    // the parent end of file.
    close(fds[1]);
    pids.push_back(pid);
  }
  close(go[0]);
  // One byte per child: three children share "ggg", each read taking one.
  const std::string start(pids.size(), 'g');
  (void)!write(go[1], start.data(), start.size());
  close(go[1]);
  std::vector<std::vector<int>> out;
  for (size_t i = 0; i < pids.size(); ++i) {
    int size = 0;
    std::vector<int> counts;
    if (read(results[i][0], &size, sizeof size) == static_cast<ssize_t>(sizeof size) && size > 0) {
      counts.resize(static_cast<size_t>(size));
      (void)!read(results[i][0], counts.data(), sizeof(int) * counts.size());
    }
    close(results[i][0]);
    waitpid(pids[i], nullptr, 0);
    out.push_back(counts);
  }
  return out;
}

TempOnMemoryDisk::TempOnMemoryDisk() : before_(qgetenv("TMPDIR")) {
  if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
}

TempOnMemoryDisk::~TempOnMemoryDisk() {
  // Null means TMPDIR was unset; a value set but empty is put back as empty.
  if (before_.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", before_);
}
}  // namespace testutils
