/*
 * Stateless translation between Qt's input events and VB's numbers. A key press yields two
 * separate values: keyCodeFromQt tells which key went down, keyAsciiFromQt which character it
 * types, and either may be 0. qtKeyFromKeyCode goes back from a code to a Qt key, though for fewer
 * keys than the forward direction covers. The remaining functions turn modifiers and mouse buttons
 * into VB's bit values.
 */
#include "Keys.h"

#include <QKeyEvent>

namespace vb {

int keyCodeFromQt(const QKeyEvent& e) {
  const int k = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  // Both ranges run in step, so the offset carries over: 5 in the top row gives 48 + 5 = 53, on
  // the keypad 96 + 5 = 101.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? vbKeyNumpad0 : vbKey0) + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return vbKeyA + (k - Qt::Key_A);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
  // Cyrillic letters sit on the same keys as the Latin ones; VB reports the key, not
  // the letter, so map the key code through the native virtual key when Qt has one.
  if (k >= 0x0410 && k <= 0x044F) {
    const quint32 vk = e.nativeVirtualKey();
    if (vk >= 'A' && vk <= 'Z') return static_cast<int>(vk);
    // Lower-case values are folded to the capital, whose character value is the VB code: 'q' gives
    // 113 - 97 + 65 = 81.
    if (vk >= 'a' && vk <= 'z') return static_cast<int>(vk - 'a' + 'A');
    return 0;
  }
  switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Asterisk: return vbKeyMultiply;
    case Qt::Key_Plus: return vbKeyAdd;
    case Qt::Key_Minus: return vbKeySubtract;
    case Qt::Key_Slash: return vbKeyDivide;
    default: return 0;
  }
}

int qtKeyFromKeyCode(int c) {
  if (c >= vbKey0 && c <= vbKey0 + 9) return Qt::Key_0 + (c - vbKey0);
  // Keypad digits come back as plain digit keys, since Qt tells them apart by a modifier and not
  // by the key: 101 gives Key_5.
  if (c >= vbKeyNumpad0 && c <= vbKeyNumpad0 + 9) return Qt::Key_0 + (c - vbKeyNumpad0);
  if (c >= vbKeyA && c <= vbKeyA + 25) return Qt::Key_A + (c - vbKeyA);
  if (c >= vbKeyF1 && c < vbKeyF1 + 24) return Qt::Key_F1 + (c - vbKeyF1);
  switch (c) {
    case vbKeyBack: return Qt::Key_Backspace;
    case vbKeyTab: return Qt::Key_Tab;
    case vbKeyReturn: return Qt::Key_Return;
    case vbKeyEscape: return Qt::Key_Escape;
    case vbKeySpace: return Qt::Key_Space;
    case vbKeyPageUp: return Qt::Key_PageUp;
    case vbKeyPageDown: return Qt::Key_PageDown;
    case vbKeyEnd: return Qt::Key_End;
    case vbKeyHome: return Qt::Key_Home;
    case vbKeyLeft: return Qt::Key_Left;
    case vbKeyUp: return Qt::Key_Up;
    case vbKeyRight: return Qt::Key_Right;
    case vbKeyDown: return Qt::Key_Down;
    case vbKeyInsert: return Qt::Key_Insert;
    case vbKeyDelete: return Qt::Key_Delete;
    default: return 0;
  }
}

int shiftFromQt(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= vbShiftMask;
  if (m & Qt::ControlModifier) s |= vbCtrlMask;
  if (m & Qt::AltModifier) s |= vbAltMask;
  return s;
}

int buttonFromQt(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}

// Takes a whole set of buttons, where buttonFromQt takes a single one. Each has its own bit, so
// left and right together give 1 | 2 = 3.
int buttonsFromQt(Qt::MouseButtons b) {
  int r = 0;
  if (b & Qt::LeftButton) r |= vbLeftButton;
  if (b & Qt::RightButton) r |= vbRightButton;
  if (b & Qt::MiddleButton) r |= vbMiddleButton;
  return r;
}

int keyAsciiFromQt(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  // Stands after the switch, so Ctrl+Enter still gives 13 while Ctrl+A gives 0.
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  const QString t = e.text();
  // The size test drops empty text and characters that need two UTF-16 units; isPrint drops
  // control characters. The result is the Unicode value, so a Cyrillic capital A gives 1040.
  if (t.size() == 1 && t.at(0).isPrint()) return t.at(0).unicode();
  return 0;
}

}  // namespace vb
