/*
 * Carries out the works chart's drawing calls on the controls of one printed page. Each call names
 * an array and an index; nameOf turns the array into the page's name for it and ctl finds the
 * control, while twips and pt convert lengths on the way out and in. No geometry is kept here, so
 * what the chart reads back is what stands on the page. Looks are changed by taking a copy of a
 * control's style, altering it and setting it back.
 */
#include "reports/PageChart.h"

#include <algorithm>
#include <cmath>

#include "PageRenderer.h"

namespace reports {

namespace {

QStringView nameOf(ChartArray array) {
  switch (array) {
    case ChartArray::lnDgr: return u"lnDgr";
    case ChartArray::lbDgr: return u"lbDgr";
    case ChartArray::shDgr: return u"shDgr";
    case ChartArray::lbYear: return u"lbYear";
  }
  // A value that matches no case falls back to the line array, so that a name is returned on every
  // path.
  return u"lnDgr";
}

// Rounds to the nearest whole twip: 10.03 points are 200.6 twips and give 201.
std::int32_t twips(print::Pt v) { return static_cast<std::int32_t>(std::lround(v.toTwips())); }
print::Pt pt(std::int32_t twips) { return print::Pt::fromTwips(twips); }

}  // namespace

print::Ctl PageChartCanvas::ctl(ChartArray array, int index) const { return p_(nameOf(array), index); }

QString PageChartCanvas::hostName() const { return p_.templateName(); }

ChartRect PageChartCanvas::area() const {
  // The corner is read through pageLeft and pageTop, while rect reads a control's own Left and
  // Top.
  const print::Ctl a = p_(u"fgrWork");
  return {twips(a.pageLeft()), twips(a.pageTop()), twips(a.Width()), twips(a.Height())};
}

std::int32_t PageChartCanvas::footerHeight() const {
  // A template without fmFooter counts as having a footer of height 0; the control is looked up
  // only once it is known to exist.
  return p_.exists(u"fmFooter") ? twips(p_(u"fmFooter").Height()) : 0;
}

std::int32_t PageChartCanvas::hostHeight() const { return twips(p_.Height()); }
std::int32_t PageChartCanvas::captionPatternHeight() const { return twips(p_(u"lbDgr", 0).Height()); }
std::uint32_t PageChartCanvas::barPatternFill() const { return p_(u"shDgr", 0).style().fillColor; }

std::int32_t PageChartCanvas::textWidth(const QString& text, double fontSize) const {
  // Works on a copy of the pattern's style that is never set back, so measuring leaves the pattern
  // as it was.
  print::Style st = p_(u"lbDgr", 0).style();
  st.fontName = QStringLiteral("Arial");
  st.fontSize = print::Pt::fromDouble(fontSize);
  return twips(print::textWidth(text, st));
}

void PageChartCanvas::clear(ChartArray array) {
  const QStringView name = nameOf(array);
  // Stops at 1 to keep the pattern, element 0. Going downwards, the loop does not depend on the
  // upper bound staying put while elements go.
  for (int i = p_.UBound(name); i >= 1; --i)
    if (p_.exists(name, i)) p_.Unload(name, i);
}

void PageChartCanvas::load(ChartArray array, int index) { p_.Load(nameOf(array), index); }
bool PageChartCanvas::exists(ChartArray array, int index) const { return p_.exists(nameOf(array), index); }
int PageChartCanvas::upper(ChartArray array) const { return p_.UBound(nameOf(array)); }

std::vector<int> PageChartCanvas::indexes(ChartArray array) const {
  std::vector<int> out;
  const QStringView name = nameOf(array);
  // Starts at 0, so the pattern's index is in the list too; gaps are skipped and the order is
  // ascending.
  for (int i = 0; i <= p_.UBound(name); ++i)
    if (p_.exists(name, i)) out.push_back(i);
  return out;
}

ChartLine PageChartCanvas::line(int index) const {
  const print::Ctl l = ctl(ChartArray::lnDgr, index);
  return {twips(l.X1()), twips(l.Y1()), twips(l.X2()), twips(l.Y2())};
}

void PageChartCanvas::setLine(int index, const ChartLine& ends) {
  // For a line Move takes its two ends, not a corner and a size as in place.
  ctl(ChartArray::lnDgr, index).Move(pt(ends.x1), pt(ends.y1), pt(ends.x2), pt(ends.y2));
}

void PageChartCanvas::setLineLook(int index, std::uint32_t color, int width) {
  print::Ctl l = ctl(ChartArray::lnDgr, index);
  print::Style s = l.style();
  s.borderColor = color;
  s.borderStyle = 1;
  // A width of 0 or less leaves the line the width it has.
  if (width > 0) s.borderWidth = static_cast<std::uint8_t>(width);
  l.setStyle(s);
}

ChartRect PageChartCanvas::rect(ChartArray array, int index) const {
  const print::Ctl c = ctl(array, index);
  return {twips(c.Left()), twips(c.Top()), twips(c.Width()), twips(c.Height())};
}

void PageChartCanvas::place(ChartArray array, int index, const ChartRect& r) {
  ctl(array, index).Move(pt(r.left), pt(r.top), pt(r.width), pt(r.height));
}

void PageChartCanvas::moveTo(ChartArray array, int index, std::int32_t left, std::int32_t top) {
  print::Ctl c = ctl(array, index);
  c.setLeft(pt(left));
  c.setTop(pt(top));
}

QString PageChartCanvas::caption(ChartArray array, int index) const { return ctl(array, index).Caption(); }

void PageChartCanvas::setCaption(ChartArray array, int index, const QString& text, const ChartCaptionLook& look) {
  print::Ctl c = ctl(array, index);
  print::Style s = c.style();
  s.fontName = QStringLiteral("Arial");
  s.fontSize = print::Pt::fromDouble(look.fontSize);
  s.alignment = 2;
  if (look.opaque) {
    s.backStyle = 1;
    s.backColor = look.backColor;
  }
  c.setStyle(s);
  c.setCaption(text);
  // Worked out after the font is set, with the corner left in place: three figures at size 8 give
  // 0.6 * 8 * 3 + 2 = 16.4 points of width and at least 10 of height. The height is never lowered.
  if (look.autoSize) {
    // About three fifths of the font size a figure, and a little room at each side.
    const double width = 0.6 * look.fontSize * static_cast<double>(text.size()) + 2.0;
    const double height = 1.25 * look.fontSize;
    c.setWidth(print::Pt::fromDouble(width));
    c.setHeight(print::Pt::fromDouble(std::max(height, c.Height().toDouble())));
  }
}

void PageChartCanvas::setBarFill(int index, std::uint32_t fill) {
  print::Ctl c = ctl(ChartArray::shDgr, index);
  print::Style s = c.style();
  s.fillStyle = 0;
  s.fillColor = fill;
  s.backStyle = 1;
  c.setStyle(s);
}

void PageChartCanvas::setBarBorder(int index, int width, std::uint32_t color) {
  print::Ctl c = ctl(ChartArray::shDgr, index);
  print::Style s = c.style();
  // Unlike setLineLook, a width of 0 is written as well.
  s.borderWidth = static_cast<std::uint8_t>(width);
  s.borderColor = color;
  c.setStyle(s);
}

QString PageChartCanvas::tag(ChartArray array, int index) const { return ctl(array, index).Tag(); }
void PageChartCanvas::setTag(ChartArray array, int index, const QString& tag) { ctl(array, index).setTag(tag); }

void PageChartCanvas::show(ChartArray array, int index, int zorder) {
  print::Ctl c = ctl(array, index);
  if (zorder == 0) c.ZOrder();
  c.setVisible(true);
}

}  // namespace reports
