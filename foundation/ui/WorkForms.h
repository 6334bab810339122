#pragma once
// Window helpers of the Work module: the smallest sizes of the document editors, and
// two tests that the editors use to enable their commands.
#include <cstdint>

class QObject;

namespace vb {
class Form;
}

// From a document editor's resize: a form narrower than 11505 twips is widened and
// nothing else is done; otherwise a form lower than 7395 twips is raised.
void FormMinSize(vb::Form* form);
// The same with the caller's minimum; 0 means 9360 wide or 6720 high. The width is
// corrected first and the height only when the width needed nothing, so a form that
// is too small both ways grows in two resizes.
void RestrictFormSize(vb::Form* form, std::int32_t width, std::int32_t height);
// True when the object carries a Tag that can be read (forms, controls, menus, timers).
bool HasTagProperty(QObject* control, vb::Form* form);
// True when the clipboard's text holds more than one line (CR LF): the reference
// editors then offer to paste it as rows.
bool SplitClipboard();
