#pragma once
// The runtime's own services: DoEvents, and the guard between Qt's event loop and the
// program's handlers.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace vb {

// Lets the windows process their pending messages (and due timers) before the caller
// goes on, as long jobs do between steps.
void DoEvents();

// How often a long job's pump lets the windows repaint, in milliseconds.
constexpr int kJobPaintMs = 250;
// DoEvents for a long job that lets the windows work at every step: clicks, keys and
// timers are handled at once (a stop is heard at the step it is pressed in), but the
// windows repaint only when their last repaint in such a pump is `paintEveryMs` old; the
// repaints asked for meanwhile wait, and come at the next pump that may paint or when the
// program is free again. Painting a grid of thousands of rows at every step would
// otherwise cost the job more than its own work.
void DoEventsPaintingSeldom(int paintEveryMs = kJobPaintMs);

// Lets the windows repaint while the program waits inside something it cannot leave,
// such as a long query: the status line and the grids show, but nothing of the program
// runs meanwhile. Clicks and keys stay queued; the program's timers, a window's
// closing, activation and focus changes are held and come when the wait is over.
void RepaintWhileBusy();
// True while RepaintWhileBusy lets the windows repaint.
bool repaintingWhileBusy();

// The button that stops the job running now (the print container's «Отмена»), for as
// long as the object lives: while RepaintWhileBusy holds the worker's input, a click on
// that button (or a key on it when it has the focus) still comes through, so that a long
// query can be stopped; every other click and key waits as before.
class StopButton {
 public:
  explicit StopButton(QWidget* button);
  ~StopButton();
  StopButton(const StopButton&) = delete;
  StopButton& operator=(const StopButton&) = delete;

 private:
  QWidget* previous_;
};

// Esc stops the job running now, for as long as the object lives: pressed in `window`
// (or, while that window is not shown yet, in the window active when the job began, or
// anywhere when there was none), it goes to no control and pressed() turns true. While
// RepaintWhileBusy holds the worker's input (a long query), that Esc still comes
// through, as a click on a stop button does; every other key and click waits as before.
class StopKey : public QObject {
 public:
  explicit StopKey(QWidget* window);
  ~StopKey() override;
  StopKey(const StopKey&) = delete;
  StopKey& operator=(const StopKey&) = delete;
  bool pressed() const { return pressed_; }
  // Whether the event is that Esc, pressed or released.
  bool isStopKey(QObject* receiver, QEvent* e) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* target() const;
  QPointer<QWidget> window_;
  QPointer<QWidget> activeAtStart_;
  StopKey* previous_;
  bool pressed_ = false;
};

// Runs a handler that Qt's event loop called. An error that escapes it is shown in the
// program's error box (titled AppTitle) and the loop goes on; nothing is lost silently
// and no window loop dies of it.
void fromEventLoop(const std::function<void()>& handler);

// True while a message pump of the program runs (DoEvents, a modal form): unloaded forms
// are then kept alive until the pump returns, because the code that pumps may belong to
// one of them.
bool pumping();
// True while the program is not free: a message pump runs (DoEvents, RepaintWhileBusy) or
// a modal window's loop waits inside a handler. Work queued for later waits until it is
// free, so that it never starts in the middle of the code that pumps.
bool programBusy();
// How many message pumps of the program run one inside the other now: code that started
// at one depth tells its own calls from those of a handler run by a pump inside it.
int pumpDepth();

class PumpScope {
 public:
  PumpScope();
  ~PumpScope();
  PumpScope(const PumpScope&) = delete;
  PumpScope& operator=(const PumpScope&) = delete;
};

}  // namespace vb
