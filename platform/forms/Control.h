#pragma once
// The base of every control of the forms: what VB gives all of them (Name, Index, Tag,
// Left/Top/Width/Height in twips, Visible, Enabled, fonts and colours, SetFocus,
// ZOrder) and the key, mouse and focus events in VB's shape. A control is a QWidget
// that holds the Qt widget doing the work (its "inner" widget) over its whole area.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "Event.h"

namespace vb {

class Form;

class Control : public QWidget {
  Q_OBJECT
 public:
  explicit Control(QWidget* container, const QString& name = {});

  QString Name() const { return objectName(); }
  // The index in a control array, -1 for a control that is not in one.
  int Index() const { return index_; }
  void setIndex(int i) { index_ = i; }

  // Geometry in twips, relative to the container (form, frame, tab page, picture box).
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void setLeft(int twips);
  void setTop(int twips);
  void setWidth(int twips);
  void setHeight(int twips);
  // VB's Move Left, Top, Width, Height: a negative width or height keeps the present one.
  void Move(int left, int top, int width = -1, int height = -1);

  // The control's own Visible and Enabled, whatever its container shows.
  bool Visible() const { return !isHidden(); }
  bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }
  QString ToolTipText() const { return toolTip(); }
  void setToolTipText(const QString& t) { setToolTip(t); }

  // Colours as &HBBGGRR.
  std::uint32_t BackColor() const;
  void setBackColor(std::uint32_t bgr);
  std::uint32_t ForeColor() const;
  void setForeColor(std::uint32_t bgr);

  QString FontName() const { return font().family(); }
  void setFontName(const QString& n);
  double FontSize() const { return font().pointSizeF(); }
  void setFontSize(double pt);
  bool FontBold() const { return font().bold(); }
  void setFontBold(bool b);

  void SetFocus();
  // 0 brings the control to the front of its container, 1 sends it to the back.
  void ZOrder(int position = 0);
  // Repaints at once (VB's Refresh).
  void Refresh();

  // The form that holds the control (nullptr while it stands on no form).
  Form* parentForm() const;

  // The user control this control is a part of (nullptr for a control of the form).
  Control* userControl() const { return userControl_; }
  // The control as its form sees it: the outermost user control it is a part of, or
  // itself. The form's Controls and ActiveControl show user controls, not their parts.
  Control* asSeenByForm();
  // Whether the widget is this control, stands in it, or stands in one of its parts.
  bool holds(const QWidget* w) const;

  // A new element for a control array (VB's Load): same kind, container, size, font
  // and tag, not visible. nullptr for kinds that are never loaded at run time.
  Control* cloneElement() const;

  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  Event<int&, int> KeyDown;  // KeyCode (set it to 0 to swallow the key), Shift
  Event<int&, int> KeyUp;
  Event<int&> KeyPress;      // KeyAscii (0 swallows it; another value replaces the character)
  Event<int, int, double, double> MouseDown;  // Button, Shift, X, Y (twips in the control)
  Event<int, int, double, double> MouseUp;
  Event<int, int, double, double> MouseMove;

 protected:
  // Puts the working Qt widget over the whole control and routes its events here.
  void setInner(QWidget* w);
  QWidget* inner() const { return inner_; }
  // Routes the key, mouse and focus events of another part of the control here.
  void watch(QWidget* w);
  // Stops watching (before the watched widget goes while this control lives on).
  void unwatch(QWidget* w);
  // A user control (a control made of other controls) declares each of its parts.
  void addPart(Control* part) { part->userControl_ = this; }
  // A user control is one control to its form: from now on the focus coming into any of
  // its parts from another control of the same window raises its GotFocus, and going
  // out of all of them its LostFocus (after the control's own onLeave). Moves between
  // its own parts, and switching windows, raise nothing.
  void reportFocusAsOne(std::function<void()> onLeave = nullptr);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

  // Kinds that raise Click from a mouse release themselves (labels, images) say so.
  virtual bool clickOnMouseUp() const { return false; }
  // Enter in this control presses the form's default button (not in buttons, grids and
  // multi-line text boxes, which use Enter themselves).
  virtual bool enterGoesToDefaultButton() const { return true; }
  // A bare new control of the same kind for cloneElement.
  virtual Control* makeSibling(QWidget* container) const { return nullptr; }
  // Mouse positions of the watched parts, in the control's own pixels.
  QPoint toControl(QWidget* from, const QPoint& p) const;

 private:
  bool raiseEvent(QWidget* w, QEvent* event);
  bool handleKey(QWidget* target, QKeyEvent* e, bool press);

  QWidget* inner_ = nullptr;
  Control* userControl_ = nullptr;
  QString tag_;
  int index_ = -1;
  bool replaying_ = false;
  bool pressedInside_ = false;
};

}  // namespace vb
