#pragma once
// The process's own memory as Linux counts it, for the benches that weigh what a
// printout or an export holds above what was there before it, and the tests that bound
// what a call may take.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cstring>
#include <functional>
#include <utility>

namespace testutils {

// A line of /proc/self/status in kilobytes: VmHWM (the peak resident memory since it
// was last reset) or VmRSS (now).
inline long statusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(static_cast<int>(std::strlen(key))).trimmed().split(' ').first().toLong();
  return 0;
}

// What the process holds now, freed memory given back first, with the peak started
// again from it (Linux's clear_refs 5).
inline long startPeakKb() {
  malloc_trim(0);
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
  return statusKb("VmRSS:");
}

// Runs the call in a child process of its own and returns the most memory it held above
// what the child held before it, in kilobytes, and the bytes the call returned. (-1 and
// nothing when the child did not report.)
inline std::pair<long, QByteArray> peakKbOfCall(const std::function<QByteArray()>& call) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, {}};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const long rest = startPeakKb();
    const QByteArray result = call();
    const QByteArray report = QByteArray::number(statusKb("VmHWM:") - rest) + '\n' + result;
    for (qsizetype at = 0; at < report.size();) {
      const ssize_t n = write(fds[1], report.constData() + at, static_cast<size_t>(report.size() - at));
      if (n <= 0) break;
      at += n;
    }
    _exit(0);
  }
  close(fds[1]);
  QByteArray report;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const qsizetype line = report.indexOf('\n');
  if (line < 0) return {-1, {}};
  return {report.left(line).toLong(), report.mid(line + 1)};
}

}  // namespace testutils
