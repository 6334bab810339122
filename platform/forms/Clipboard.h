#pragma once
// VB's Clipboard object (text only) and Screen object.
#include <QRect>
#include <QString>

namespace vb {

class Form;
class Control;

namespace Clipboard {
QString GetText();
void SetText(const QString& text);
void Clear();
}  // namespace Clipboard

namespace Screen {
// Twips per pixel (15 at 96 dpi; fixed, see Twips.h).
int TwipsPerPixelX();
int TwipsPerPixelY();
// The primary screen's size in twips.
int Width();
int Height();
// The primary screen and the part of it that windows may use, in pixels; what lies
// between them is the taskbar (or panel).
QRect geometryPx();
QRect availableGeometryPx();
// Tests: the screen as a workstation of that size reports it, whatever the display the
// tests run on; an empty rectangle gives the real screen back.
void simulate(const QRect& geometryPx, const QRect& availableGeometryPx = {});
Form* ActiveForm();
Control* ActiveControl();
// 0 default, 11 the hourglass.
void setMousePointer(int pointer);
int MousePointer();
}  // namespace Screen

}  // namespace vb
