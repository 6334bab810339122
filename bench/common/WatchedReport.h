#pragma once
// A report built and printed as the print container's window builds and prints it, with
// what the benchmarks weigh of it: when its first page was laid out (when the window
// shows it), the peak memory above the program at rest, and its pages drawn into a PDF a
// page at a time, each footed and packed again before the next, as a printing sends them.
#include <QElapsedTimer>
#include <QString>
#include <algorithm>

#include "PageRenderer.h"
#include "ProcessMemory.h"
#include "printing/ReportContainer.h"

namespace bench {

struct WatchedBuild {
  double ms = 0;
  double firstPageMs = 0;
  double peakMb = 0;  // above the memory at rest before the build
  int pages = 0;
};

// `rest` from startPeakKb() just before.
inline WatchedBuild watchBuild(printing::ReportContainer& container, long restKb) {
  WatchedBuild b;
  b.firstPageMs = -1;
  QElapsedTimer t;
  t.start();
  container.onProgress = [&](const printing::ReportContainer::Progress& p) {
    if (b.firstPageMs < 0 && p.pages >= 1) b.firstPageMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
  };
  container.MakeReport();
  b.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
  // A report of one page shows when its build ends.
  if (b.firstPageMs < 0) b.firstPageMs = b.ms;
  container.onProgress = nullptr;
  b.pages = container.iPageCount();
  b.peakMb = static_cast<double>(testutils::statusKb("VmHWM:") - restKb) / 1024;
  return b;
}

struct PdfRun {
  double ms = 0;
  int pages = 0;
  double peakMb = 0;  // above the memory at rest before the build
};

// The first `maxPages` pages (0 every page).
inline PdfRun printToPdf(printing::ReportContainer& container, const QString& path, int maxPages, long restKb) {
  PdfRun r;
  const int count = maxPages > 0 ? std::min(maxPages, container.iPageCount()) : container.iPageCount();
  QElapsedTimer t;
  t.start();
  {
    print::PdfFile file(path);
    for (int n = 1; n <= count; ++n) {
      file.add(*container.page(n));
      container.layout().packIdlePages();
    }
    file.finish();
  }
  r.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
  r.pages = count;
  r.peakMb = static_cast<double>(testutils::statusKb("VmHWM:") - restKb) / 1024;
  return r;
}

}  // namespace bench
