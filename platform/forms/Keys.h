#pragma once
// VB's key codes, shift masks and mouse buttons, and their translation from Qt events.
#include <Qt>

class QKeyEvent;
class QInputEvent;

namespace vb {

enum KeyCode : int {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyShift = 16,
  vbKeyControl = 17,
  vbKeyMenu = 18,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKey0 = 48,
  vbKeyA = 65,
  vbKeyNumpad0 = 96,
  vbKeyMultiply = 106,
  vbKeyAdd = 107,
  vbKeySubtract = 109,
  vbKeyDecimal = 110,
  vbKeyDivide = 111,
  vbKeyF1 = 112,
};

// Shift argument of key and mouse events (added together).
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// Button argument of mouse events.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The VB key code of a key press (0 for keys VB has no code for).
int keyCodeFromQt(const QKeyEvent& e);
// The Qt key for a VB key code (used when a handler changes the code).
int qtKeyFromKeyCode(int keyCode);
int shiftFromQt(Qt::KeyboardModifiers m);
int buttonFromQt(Qt::MouseButton b);
int buttonsFromQt(Qt::MouseButtons b);
// The character code a key press gives to KeyPress (Enter 13, Escape 27, Backspace 8),
// or 0 when the key types nothing.
int keyAsciiFromQt(const QKeyEvent& e);

}  // namespace vb
