/*
 * Connects the forms to the desktop: wheel events for one hooked form, the tray icon, the colour
 * dialog and the taskbar's rectangle. One event filter, created on first use, serves every hooked
 * form in turn and remembers the current one by a guarded pointer. HookMouseWheel releases the
 * previous form before it installs the filter on the next.
 */
#include "foundation/ui/mdApi.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>

#include "Clipboard.h"
#include "Dialogs.h"
#include "Form.h"
#include "Keys.h"
#include "Runtime.h"
#include "TrayIcon.h"
#include "Twips.h"
#include "VbError.h"
#include "foundation/Globals.h"

namespace {

// The wheel keys as Windows reports them with the wheel.
constexpr int MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10;

class WheelHook : public QObject {
 public:
  QPointer<vb::Form> form;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A wheel event over a child control gets here only when the child ignored it and Qt passed it
    // up to the form.
    if (event->type() != QEvent::Wheel || watched != form) return false;
    auto* w = static_cast<QWheelEvent*>(event);
    int keys = 0;
    if (w->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (w->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (w->buttons() & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (w->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (w->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    const int rotation = w->angleDelta().y();
    const QPoint at = w->globalPosition().toPoint();
    // A guarded copy: it turns null if the form is destroyed and stays the same if the hook moves
    // to another form.
    QPointer<vb::Form> target = form;
    vb::fromEventLoop([&] {
      if (target) target->MouseWheel(keys, rotation, at.x(), at.y());
    });
    return false;  // the message goes on as before
  }
};

WheelHook& hook() {
  static WheelHook h;
  return h;
}

}  // namespace

void HookMouseWheel(vb::Form* form) {
  UnhookMouseWheel();
  if (!form) return;
  hook().form = form;
  form->installEventFilter(&hook());
}

std::int32_t UnhookMouseWheel() {
  WheelHook& h = hook();
  // The pointer is also null when the hooked form was destroyed; its filter list went with it, so
  // there is nothing to remove.
  if (!h.form) {
    h.form = nullptr;
    return 0;
  }
  h.form->removeEventFilter(&h);
  h.form = nullptr;
  return 1;
}

void TrayIconAdd() {
  vb::TrayIcon& t = vb::tray();
  t.Message = [](int message) {
    // The form is looked up at each message, so one that comes while it is not loaded is dropped.
    // At 15 twips a pixel, message 100 arrives as x = 1500.
    if (vb::Form* main = vb::Forms::find(QStringLiteral("frmStartN")))
      main->Form_MouseDown(vb::vbLeftButton, 0, message * vb::Screen::TwipsPerPixelX(), 0);
  };
  t.add(ProgramIcon(), UnitsSummary.left(63));
}

QIcon ProgramIcon() {
  // A cartridge with its toner's orange stripe, the picture of the program's windows and
  // of its icon in the notification area.
  static const char* const karvo[] = {"16 16 4 1",         "  c None",         ". c #303030",
                                      "+ c #7A8A9A",       "@ c #E07010",      "                ",
                                      "  ............  ",  " .++++++++++++. ", " .++++++++++++. ",
                                      " .@@@@@@@@@@@@. ",  " .@@@@@@@@@@@@. ", " .++++++++++++. ",
                                      " .++++++++++++. ",  " .++++++++++++. ", " .++++++++++++. ",
                                      " .++++++++++++. ",  " .++++++++++++. ", "  .++++++++++.  ",
                                      "   ..........   ",  "                ", "                "};
  // An icon already set for the application wins; the built-in picture is the fallback.
  if (!QApplication::windowIcon().isNull()) return QApplication::windowIcon();
  return QIcon(QPixmap(karvo));
}

std::int32_t TrayIconDelete() { return vb::tray().remove() ? 1 : 0; }

std::int32_t ColorSelect(vb::Form*) {
  try {
    const auto chosen = vb::dialogs().chooseColor(0);
    // The mask leaves three colour bytes, so a chosen colour is never negative and cannot be
    // mistaken for the -1 of a cancel.
    return chosen ? static_cast<std::int32_t>(*chosen & 0xFFFFFF) : -1;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("mdApi:ColorSelect"));
    return 0;
  }
}

TaskbarRect GetTaskbarRect() {
  const QRect s = vb::Screen::geometryPx();
  const QRect a = vb::Screen::availableGeometryPx();
  TaskbarRect r;
  if (a == s || !s.contains(a)) return r;
  // The strip between the whole screen and the part left to windows.
  r.Left = s.left();
  r.Top = s.top();
  // QRect's right and bottom are the last pixels inside, hence the 1 added.
  r.Right = s.right() + 1;
  r.Bottom = s.bottom() + 1;
  // The first side that lost space decides. On a 1920 by 1080 screen with 1040 rows left at the
  // top, a.bottom() is 1039, so the strip runs from Top 1040 to Bottom 1080 over the full width.
  if (a.top() > s.top()) r.Bottom = a.top();
  else if (a.bottom() < s.bottom()) r.Top = a.bottom() + 1;
  else if (a.left() > s.left()) r.Right = a.left();
  else if (a.right() < s.right()) r.Left = a.right() + 1;
  return r;
}
