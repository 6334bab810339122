#pragma once
// Where the program's dialogs and splash stand when they appear. Whatever place a window
// is given, showing it keeps it inside the screen's available area (vb::Form does that
// for every window).

namespace vb {
class Form;
}

// Puts the form in the middle of the screen it is on (the primary screen before it is
// shown).
void CentreOnScreen(vb::Form* form);
// Puts the form in the middle of the window it is opened from (the active form; the
// screen when there is none), as a dialog opens over its owner.
void CentreOverOwner(vb::Form* form);
