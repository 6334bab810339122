/*
 * Wraps Qt's clipboard and primary screen for code that measures in twips. Sizes come from two
 * pixel rectangles that answer with the simulated screen while one is set and with the real one
 * otherwise. The pointer value is remembered, so that this code keeps at most one cursor on Qt's
 * override stack.
 */
#include "Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

#include "Control.h"
#include "Form.h"
#include "Twips.h"

namespace vb {

namespace Clipboard {
QString GetText() { return QGuiApplication::clipboard()->text(); }
void SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
void Clear() { QGuiApplication::clipboard()->clear(); }
}  // namespace Clipboard

namespace Screen {
namespace {
int g_pointer = 0;
QRect g_simulated;
QRect g_simulatedAvailable;
}  // namespace

int TwipsPerPixelX() { return kTwipsPerPixel; }
int TwipsPerPixelY() { return kTwipsPerPixel; }

QRect geometryPx() {
  if (!g_simulated.isEmpty()) return g_simulated;
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

QRect availableGeometryPx() {
  // With a simulated screen but no available part given, the whole of it counts as usable.
  if (!g_simulated.isEmpty()) return g_simulatedAvailable.isEmpty() ? g_simulated : g_simulatedAvailable;
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : geometryPx();
}

void simulate(const QRect& geometry, const QRect& available) {
  g_simulated = geometry;
  g_simulatedAvailable = available;
}

int Width() { return twipsFromPx(geometryPx().width()); }
int Height() { return twipsFromPx(geometryPx().height()); }

Form* ActiveForm() { return Forms::activeForm(); }

Control* ActiveControl() {
  // The focus may be on a Qt widget inside a control, so the walk goes up to the nearest Control.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (auto* c = qobject_cast<Control*>(w)) return c->asSeenByForm();
  return nullptr;
}

void setMousePointer(int pointer) {
  if (pointer == g_pointer) return;
  // Qt stacks override cursors, so the one set before comes off first: 11 to 1 swaps hourglass for
  // arrow, 11 to 0 only pops.
  if (g_pointer != 0) QApplication::restoreOverrideCursor();
  g_pointer = pointer;
  if (pointer == 11) QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (pointer != 0) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

int MousePointer() { return g_pointer; }
}  // namespace Screen

}  // namespace vb
