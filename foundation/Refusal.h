#pragma once
// What a core operation hands its window instead of showing a message box itself: the
// box the worker is to see (a refusal, or what failed), shown by the window once the
// operation and its transaction are over. An empty text means the operation was not
// refused. An operation that runs record classes which tell the worker things as they
// go holds their boxes (HeldMessages) and returns them all in an Outcome (Operation.h).
//
// An operation refuses one way: `return refuse(r);` in the body it runs in
// InOneTransaction (`Outcome::refused(r)` when it refuses before opening it). The
// refusal joins the messages held for the operation, in the order they came, and comes
// back in its Outcome; nothing is shown while the transaction is open. The operation's
// own code never shows a box: only the record classes it runs do.
#include <QString>

#include "Dialogs.h"

struct Refusal {
  QString text;
  int style = 0;  // icon and buttons, as for vb::MsgBox
  QString title;

  bool refused() const { return !text.isEmpty(); }
  void show() const { vb::MsgBox(text, style, title); }
};

// What an operation tells the worker as it goes, without refusing (a line it left out):
// held with the operation's messages (HeldMessages) and handed back in its Outcome. With
// no operation running it is shown at once.
void tell(const Refusal& r);
// The operation is refused with r, told as tell does; false, for the body to return.
inline bool refuse(const Refusal& r) {
  tell(r);
  return false;
}
