#pragma once
// Where the program's dialogs and splash stand when they appear.

namespace vb {
class Form;
}

// Puts the form in the middle of the screen it is on (the primary screen before it is
// shown).
void CentreOnScreen(vb::Form* form);
