/*
 * Carries out the chart drawing's requests on the host window's control arrays, translating an
 * array name and an index into a real line, label or bar. Element 0 of each array is a pattern
 * that is measured and copied but not unloaded, so drawn elements start at 1. The drawing clears
 * an array, loads elements, then places, captions and shows them; an element must be loaded before
 * it is addressed. Sizes and positions are in twips.
 */
#include "staff/windows/clsDGR.h"

#include <QFontMetrics>

#include "Form.h"
#include "Twips.h"

QString WindowChartCanvas::hostName() const { return h_.form ? h_.form->Name() : QString(); }

ChartRect WindowChartCanvas::area() const {
  const vb::Control* a = h_.fgrWork;
  return {a->Left(), a->Top(), a->Width(), a->Height()};
}

// The button is optional: a host without it gives an empty rectangle, while the grid in area() has
// to be there.
ChartRect WindowChartCanvas::button() const {
  const vb::Control* b = h_.cmbDoc1;
  return b ? ChartRect{b->Left(), b->Top(), b->Width(), b->Height()} : ChartRect{};
}

std::int32_t WindowChartCanvas::footerHeight() const { return h_.fmFooter ? h_.fmFooter->Height() : 0; }
std::int32_t WindowChartCanvas::hostHeight() const { return h_.form ? h_.form->Height() : 0; }
std::int32_t WindowChartCanvas::captionPatternHeight() const { return (*h_.lbDgr)(0)->Height(); }
std::uint32_t WindowChartCanvas::barPatternFill() const { return (*h_.shDgr)(0)->FillColor(); }

// Measures in the pattern label's font turned to Arial of the given size, the face setCaption
// gives the labels, so that the width found here fits the caption shown. Qt measures in pixels,
// hence the conversion.
std::int32_t WindowChartCanvas::textWidth(const QString& text, double fontSize) const {
  QFont font((*h_.lbDgr)(0)->font());
  font.setFamily(QStringLiteral("Arial"));
  font.setPointSizeF(fontSize);
  return vb::twipsFromPx(QFontMetrics(font).horizontalAdvance(text));
}

namespace {

// An unloaded element is deleted once the event loop the drawing runs from gets its
// turn, which for a card opened from a modal window's handler is only after that
// window: hidden at once, an element of the last drawing never stands where the host
// has laid out something else since.
template <class T>
void unloadAllButPattern(vb::ControlArray<T>* array) {
  // A host may lack an array when it is cleared; the other array methods need it set.
  if (!array) return;
  for (int i : array->indexes())
    if (i >= 1) {
      (*array)(i)->hide();
      array->Unload(i);
    }
}

}  // namespace

void WindowChartCanvas::clear(ChartArray array) {
  switch (array) {
    case ChartArray::lnDgr: unloadAllButPattern(h_.lnDgr); break;
    case ChartArray::lbDgr: unloadAllButPattern(h_.lbDgr); break;
    case ChartArray::shDgr: unloadAllButPattern(h_.shDgr); break;
    case ChartArray::lbYear: unloadAllButPattern(h_.lbYear); break;
  }
}

void WindowChartCanvas::load(ChartArray array, int index) {
  switch (array) {
    case ChartArray::lnDgr: h_.lnDgr->Load(index); break;
    case ChartArray::lbDgr: h_.lbDgr->Load(index); break;
    case ChartArray::shDgr: h_.shDgr->Load(index); break;
    case ChartArray::lbYear: h_.lbYear->Load(index); break;
  }
}

bool WindowChartCanvas::exists(ChartArray array, int index) const {
  switch (array) {
    case ChartArray::lnDgr: return h_.lnDgr->exists(index);
    case ChartArray::lbDgr: return h_.lbDgr->exists(index);
    case ChartArray::shDgr: return h_.shDgr->exists(index);
    case ChartArray::lbYear: return h_.lbYear->exists(index);
  }
  return false;
}

int WindowChartCanvas::upper(ChartArray array) const {
  switch (array) {
    case ChartArray::lnDgr: return h_.lnDgr->UBound();
    case ChartArray::lbDgr: return h_.lbDgr->UBound();
    case ChartArray::shDgr: return h_.shDgr->UBound();
    case ChartArray::lbYear: return h_.lbYear->UBound();
  }
  // Reached only by a value outside the four arrays.
  return -1;
}

std::vector<int> WindowChartCanvas::indexes(ChartArray array) const {
  switch (array) {
    case ChartArray::lnDgr: return h_.lnDgr->indexes();
    case ChartArray::lbDgr: return h_.lbDgr->indexes();
    case ChartArray::shDgr: return h_.shDgr->indexes();
    case ChartArray::lbYear: return h_.lbYear->indexes();
  }
  return {};
}

// The common base class lets rect, place, moveTo, tag and show serve all four arrays alike.
vb::Control* WindowChartCanvas::control(ChartArray array, int index) const {
  switch (array) {
    case ChartArray::lnDgr: return (*h_.lnDgr)(index);
    case ChartArray::lbDgr: return (*h_.lbDgr)(index);
    case ChartArray::shDgr: return (*h_.shDgr)(index);
    case ChartArray::lbYear: return (*h_.lbYear)(index);
  }
  return nullptr;
}

// Meant for the two label arrays only: any value other than lbYear ends up in lbDgr, bars and
// lines included.
vb::Label* WindowChartCanvas::label(ChartArray array, int index) const {
  return array == ChartArray::lbYear ? (*h_.lbYear)(index) : (*h_.lbDgr)(index);
}

ChartLine WindowChartCanvas::line(int index) const {
  const vb::Line* l = (*h_.lnDgr)(index);
  return {l->X1(), l->Y1(), l->X2(), l->Y2()};
}

void WindowChartCanvas::setLine(int index, const ChartLine& ends) {
  (*h_.lnDgr)(index)->setPoints(ends.x1, ends.y1, ends.x2, ends.y2);
}

void WindowChartCanvas::setLineLook(int index, std::uint32_t color, int width) {
  vb::Line* l = (*h_.lnDgr)(index);
  l->setBorderColor(color);
  // A width of 0 or less keeps the line's present thickness and changes only the colour.
  if (width > 0) l->setBorderWidth(width);
}

ChartRect WindowChartCanvas::rect(ChartArray array, int index) const {
  const vb::Control* c = control(array, index);
  return {c->Left(), c->Top(), c->Width(), c->Height()};
}

void WindowChartCanvas::place(ChartArray array, int index, const ChartRect& r) {
  control(array, index)->Move(r.left, r.top, r.width, r.height);
}

void WindowChartCanvas::moveTo(ChartArray array, int index, std::int32_t left, std::int32_t top) {
  // Only the corner is given, so the element keeps its size, unlike in place().
  control(array, index)->Move(left, top);
}

QString WindowChartCanvas::caption(ChartArray array, int index) const { return label(array, index)->Caption(); }

// The font and the autosizing are set before the text, so that the label sizes itself to the text
// in its final face. Alignment 2 centres it. Opaque and autoSize are only ever switched on here: a
// label reused without them keeps what it had until it is unloaded.
void WindowChartCanvas::setCaption(ChartArray array, int index, const QString& text, const ChartCaptionLook& look) {
  vb::Label* c = label(array, index);
  c->setFontName(QStringLiteral("Arial"));
  c->setFontSize(look.fontSize);
  c->setAlignment(2);
  if (look.opaque) {
    c->setBackStyle(1);
    c->setBackColor(look.backColor);
  }
  if (look.autoSize) c->setAutoSize(true);
  c->setCaption(text);
}

void WindowChartCanvas::setBarFill(int index, std::uint32_t fill) {
  vb::Shape* s = (*h_.shDgr)(index);
  // Fill style 0 is solid; with another style the colour would show only as a hatch or not at all.
  s->setFillStyle(0);
  s->setFillColor(fill);
  s->setBackStyle(1);
}

void WindowChartCanvas::setBarBorder(int index, int width, std::uint32_t color) {
  vb::Shape* s = (*h_.shDgr)(index);
  s->setBorderWidth(width);
  s->setBorderColor(color);
}

QString WindowChartCanvas::tag(ChartArray array, int index) const { return control(array, index)->Tag(); }
void WindowChartCanvas::setTag(ChartArray array, int index, const QString& tag) { control(array, index)->setTag(tag); }

void WindowChartCanvas::show(ChartArray array, int index, int zorder) {
  vb::Control* c = control(array, index);
  // Order 0 brings the element to the front and 1 sends it to the back; a negative one leaves the
  // stacking alone. It is settled before the element becomes visible.
  if (zorder >= 0) c->ZOrder(zorder);
  c->show();
}
