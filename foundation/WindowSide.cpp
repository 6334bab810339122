/*
 * Keeps one installed pointer and answers with a do-nothing object while it is null.
 */
#include "foundation/WindowSide.h"

namespace {
WindowSide*& installed() {
  static WindowSide* side = nullptr;
  return side;
}
}  // namespace

WindowSide& windowSide() {
  static WindowSide none;
  WindowSide* side = installed();
  return side ? *side : none;
}

void setWindowSide(WindowSide* side) { installed() = side; }
