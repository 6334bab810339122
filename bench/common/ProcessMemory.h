#pragma once
// The process's own memory as Linux counts it, for the benches that weigh what a
// printout or an export holds above what was there before it.
#include <malloc.h>

#include <QByteArray>
#include <QFile>
#include <cstring>

namespace bench {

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

}  // namespace bench
