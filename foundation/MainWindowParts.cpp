/*
 * Keeps one MainWindowParts for the whole program, built at first use; clearing assigns a
 * default-constructed one.
 */
#include "foundation/MainWindowParts.h"

namespace {
MainWindowParts& parts() {
  static MainWindowParts p;
  return p;
}
}  // namespace

void setMainWindowParts(const MainWindowParts& p) { parts() = p; }
void clearMainWindowParts() { parts() = MainWindowParts{}; }
const MainWindowParts& mainWindowParts() { return parts(); }
