#pragma once
// What a core operation hands its window instead of showing a message box itself: the
// box the worker is to see, shown by the window once the operation (and its
// transaction) is over. An empty text means the operation was not refused.
#include <QString>

#include "Dialogs.h"

struct Refusal {
  QString text;
  int style = 0;  // icon and buttons, as for vb::MsgBox
  QString title;

  bool refused() const { return !text.isEmpty(); }
  void show() const { vb::MsgBox(text, style, title); }
};
