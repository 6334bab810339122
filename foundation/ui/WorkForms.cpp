/*
 * Enforces minimum form sizes, one dimension per call, and answers two yes-or-no questions about
 * an object's type and the clipboard's text.
 */
#include "foundation/ui/WorkForms.h"

#include "Clipboard.h"
#include "Control.h"
#include "Form.h"
#include "Menu.h"
#include "Timer.h"
#include "foundation/ErrorBox.h"

namespace {

// With minimums 11505 and 7395, a 9000 by 5000 form leaves the first call 11505 wide and still
// 5000 high; a second call raises the height.
void restrict(vb::Form* form, std::int32_t minWidth, std::int32_t minHeight) {
  if (form->Width() < minWidth)
    form->setWidth(minWidth);
  else if (form->Height() < minHeight)
    form->setHeight(minHeight);
}

}  // namespace

void FormMinSize(vb::Form* form) { restrict(form, 11505, 7395); }

void RestrictFormSize(vb::Form* form, std::int32_t width, std::int32_t height) {
  doOrErrorBox([&] { restrict(form, width == 0 ? 9360 : width, height == 0 ? 6720 : height); },
               [] { return QStringLiteral(" RestrictFormSize"); });
}

bool HasTagProperty(QObject* control, vb::Form* /*form*/) {
  // A null object fails each cast and gives false.
  return qobject_cast<vb::Control*>(control) || qobject_cast<vb::Form*>(control) ||
         qobject_cast<vb::Menu*>(control) || qobject_cast<vb::Timer*>(control);
}

bool SplitClipboard() { return vb::Clipboard::GetText().contains(QStringLiteral("\r\n")); }
