#pragma once
// The directions in which the program's folders may include each other (see
// docs/ARCHITECTURE.md), checked on a source tree:
//
//   platform/, combo_library/   nothing of the program
//   foundation/                 the platform but not the forms library, the foundation
//   foundation/ui/              the platform, the foundation and foundation/ui
//   foundation/report_sources/  the platform's values and the other report sources: what
//                               a printed form reads of the window that asked for it,
//                               above the foundation and below every subsystem
//   <subsystem>/ (its core)     the platform but not the forms library, the foundation
//                               but not foundation/ui, the report sources, and the cores its CMakeLists.txt
//                               names in karvo_core(USES); never a window, not even
//                               through a header it includes
//   <subsystem>/windows/        as the core, its own core and windows, foundation/ui and
//                               the forms library, and the cores its karvo_windows(USES)
//                               names (with what they use); no core above its own (one
//                               that uses it) but the headers listed as taken from above
//                               (the logo of printing); no other subsystem's windows
//                               (those are opened by name through the catalogue)
//   main_window/                the cores, foundation/ui and the forms library; no
//                               subsystem's windows
//   app/                        everything
//
// and the cores' USES never go round in a cycle.
//
// Tests, benchmarks and tools are not checked: they link what they exercise.
#include <QString>
#include <QStringList>

namespace layering {

// Every include of the tree at root that goes against the directions, as
// "file: includes X (why)"; empty when the tree keeps to them.
QStringList violations(const QString& root);

}  // namespace layering
