#pragma once
// A window resized as the worker's drag resizes it, under a window manager. Qt takes the
// asked size at once, but the window manager answers later with configure events of its
// own, and one still on its way from the window's mapping (the size it opened at) can
// come after the ask and undo it for a moment. A walk that looks at the window as soon
// as its width reads right sees the layout of a size the window no longer has. Header
// only.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QThread>
#include <cstdlib>

#include "Form.h"

namespace testsupport {

namespace windowsize {
// Counts the resize events a window is sent.
class ResizesSeen : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) ++count;
    return false;
  }
};
}  // namespace windowsize

// Waits until the window shows what `holds` asks of its size with no resize event for a
// quarter of a second, the window system synced on every turn (at most ten seconds).
template <typename Holds>
bool waitForSettledSize(vb::Form* form, Holds holds) {
  windowsize::ResizesSeen seen;
  form->installEventFilter(&seen);
  QElapsedTimer all, quiet;
  all.start();
  quiet.start();
  int last = seen.count;
  while (all.elapsed() < 10000) {
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    if (seen.count != last || !holds()) {
      last = seen.count;
      quiet.restart();
    } else if (quiet.elapsed() >= 250) {
      break;
    }
    QThread::msleep(10);
  }
  form->removeEventFilter(&seen);
  return holds();
}

// Resizes the window as the worker's drag does and waits for it to hold the new size.
// Fails the test when the window never holds the size asked, in twips (30 either way:
// the frame's rounding).
inline void resizeAsTheWorker(vb::Form* form, int width, int height) {
  form->Move(form->Left(), form->Top(), width, height);
  const bool held = waitForSettledSize(
      form, [&] { return std::abs(form->Width() - width) <= 30 && std::abs(form->Height() - height) <= 30; });
  ASSERT_TRUE(held) << "the window never took the size asked: " << form->Width() << "x" << form->Height()
                    << " twips for " << width << "x" << height;
}

}  // namespace testsupport
