#pragma once
// A window's code on the main database against the statements it ran there. Two pairs:
// - the window: the code against every statement SQLite saw while it ran (the
//   translated SQL with its bound values written in, caught by SQLite's statement
//   trace), run straight through SQLite in the same order, every row stepped and every
//   column read;
// - its queries: each query the code ran through the data layer (caught by the data
//   layer's query hook, with its values) run again through the data layer, every row
//   and field read, against the same queries translated and run raw.
// Each pair alternately, best of five each, after a first run of the code that reads
// what the data layer keeps of the tables.
#include <QString>
#include <functional>

#include "LoaderVsRaw.h"

namespace bench {

struct WindowFigures {
  LoaderVsRaw window;   // the code against every statement it ran, raw
  LoaderVsRaw queries;  // its queries through the data layer against them raw
};

// With `list`, the statements and the queries are printed under `what`.
WindowFigures measureWindow(const QString& what, const std::function<void()>& code, bool list);

// One figure's line: what, rows, code ms, raw ms, ratio and whether it is within its
// goal: ≤ `goalMs`, and, where `ratioCounts` and the raw side takes a millisecond or
// more, ≤ 1.5 × raw. Whether it is.
bool reportFigure(const QString& what, const LoaderVsRaw& r, double goalMs, bool ratioCounts);

// The window's line (its ratio shown, not a goal: the making of the window and the
// grids' filling weigh more there than its statements) and its queries' line under it
// (≤ 1.5 × raw). Both within `goalMs`. How many of the two are over their goals.
int reportWindow(const QString& what, const WindowFigures& f, double goalMs);

}  // namespace bench
