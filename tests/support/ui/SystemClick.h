#pragma once
// A click through the window system, as the mouse gives it: the press goes to the widget
// drawn at the point (the innermost), and the focus follows it as it follows the mouse's.
// testsupport::clickAt hands its events to the widget straight, and the focus stays
// where it was: a text box clicked so does not take the keys typed next. Header only:
// the tests that include it link Qt's test module (Qt6::Test).
#include <QPoint>
#include <QTest>
#include <QWidget>

#include "GridEditorHands.h"

namespace testsupport {

inline void systemClick(QWidget* w, QPoint at) {
  while (QWidget* inner = w->childAt(at)) {
    at = inner->mapFrom(w, at);
    w = inner;
  }
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  settleEvents();
}
inline void systemClick(QWidget* w) { systemClick(w, w->rect().center()); }

}  // namespace testsupport
