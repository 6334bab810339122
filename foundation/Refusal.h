#pragma once
// What a core operation hands its window instead of showing a message box itself: the
// box the worker is to see (a refusal, or what failed), shown by the window once the
// operation and its transaction are over. An empty text means the operation was not
// refused. An operation that runs record classes which tell the worker things as they
// go holds their boxes (HeldMessages) and returns them all in an Outcome (Operation.h).
#include <QString>

#include "Dialogs.h"

struct Refusal {
  QString text;
  int style = 0;  // icon and buttons, as for vb::MsgBox
  QString title;

  bool refused() const { return !text.isEmpty(); }
  void show() const { vb::MsgBox(text, style, title); }
};
