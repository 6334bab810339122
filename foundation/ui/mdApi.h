#pragma once
// Window helpers the forms runtime leaves to the program: the mouse wheel routed to the
// active form's MouseWheel, the main window's tray icon, the colour dialog and the
// taskbar's rectangle.
#include <QIcon>
#include <QString>
#include <cstdint>

namespace vb {
class Form;
}

// From a form's activation to its deactivation the wheel reaches its public MouseWheel
// (keys held, distance +120 a notch away from the user, pointer position on the screen)
// whenever no control under the pointer scrolls by itself; the grids never do. One form
// at a time is hooked: hooking another lets the first go.
void HookMouseWheel(vb::Form* form);
// Non-zero when a hook was removed, 0 when there was none.
std::int32_t UnhookMouseWheel();

// The tray icon of the main window's background mode, with the first 63 characters of
// UnitsSummary as its tip. Its mouse messages reach frmStartN as a left-button press
// whose x is the message number in twips and whose y is 0.
void TrayIconAdd();
// The program's own icon: its windows' and the notification area's.
QIcon ProgramIcon();
// Non-zero when an icon was removed.
std::int32_t TrayIconDelete();

// The colour chosen in the colour dialog (&HBBGGRR), -1 when the user cancels.
std::int32_t ColorSelect(vb::Form* form);

// The taskbar's rectangle on the screen, in pixels (Right and Bottom just outside it);
// all 0 when the desktop keeps no part of the screen for one.
struct TaskbarRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};
TaskbarRect GetTaskbarRect();
