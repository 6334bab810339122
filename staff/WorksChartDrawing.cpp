#include "staff/WorksChartDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QStringList>

#include "Clock.h"
#include "Dialogs.h"
#include "VbError.h"

namespace {

constexpr std::uint32_t kRecycling = 0xE0E0E0;
constexpr std::uint32_t kProduction = 0xFF00;
constexpr std::uint32_t kGrid = 0xC0C0C0;
constexpr std::uint32_t kGridResized = 0xE0E0E0;
constexpr std::uint32_t kForecast = 0x8000;

void report(const vb::Error& e, const QString& title) {
  vb::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description() +
                 QStringLiteral("\r\nВызовите системного администратора"),
             vb::vbCritical, title);
}

std::int32_t whole(double x) { return static_cast<std::int32_t>(std::lround(x)); }

long long monthNumber(vb::Date d) { return static_cast<long long>(d.year()) * 12 + d.month() - 1; }

bool sameMonth(vb::Date a, vb::Date b) { return a.month() == b.month() && a.year() == b.year(); }

}  // namespace

int WorksChartDrawing::slotsWithRoom(std::int32_t length, double fontSize) const {
  // A month's two figures and the room of a third between neighbours.
  const std::int32_t least = c_.textWidth(QStringLiteral("000"), fontSize);
  if (least <= 0) return std::numeric_limits<int>::max();
  return std::max(1, length / least);
}

int WorksChartDrawing::loadNext(ChartArray array) {
  const int index = c_.upper(array) + 1;
  c_.load(array, index);
  return index;
}

std::int32_t WorksChartDrawing::axisHeight() const {
  const ChartLine axis = c_.line(1);
  return axis.y1 - axis.y2;
}

void WorksChartDrawing::Init() {
  try {
    init();
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("Init"));
  }
}

void WorksChartDrawing::init() {
  for (ChartArray a : {ChartArray::lnDgr, ChartArray::lbDgr, ChartArray::shDgr, ChartArray::lbYear}) c_.clear(a);
  last_ = {};
  drawn_ = false;
  captionUnit_ = tickHeight_ = 100;
  c_.load(ChartArray::lnDgr, 1);
  layAxes(false);
  const ChartLine axis = c_.line(1);
  originX_ = axis.x1;
  originY_ = axis.y1;
}

void WorksChartDrawing::layAxes(bool again) {
  const QString host = c_.hostName();
  const ChartRect area = c_.area();
  std::int32_t x = area.left, y1 = 0, y2 = 0, end = area.width;
  if (host == QLatin1String("frmCart") || host == QLatin1String("frmPrognoz")) {
    // The baseline half a button above the buttons, the month captions under it: what
    // stands beside the buttons (the card's talon frame) keeps its caption, at the first
    // drawing and after every resize alike.
    const ChartRect button = c_.button();
    if (x <= 0) x = 50;
    y1 = whole(button.top - 1.5 * button.height);
    y2 = area.top + area.height + 100 + c_.captionPatternHeight();
  } else if (host == QLatin1String("rptPassport")) {
    if (again) return;
    y1 = whole(area.top + 1.5 * area.height);
    y2 = area.top;
  } else if (host == QLatin1String("rptDgrm")) {
    if (again) return;
    y1 = c_.hostHeight() - 3 * c_.footerHeight();
    y2 = c_.hostHeight() / 3;
    end = area.width - 500;
  } else {  // the client card
    y1 = area.top + whole(4.0 / 5.0 * area.height);
    y2 = area.top;
  }
  if (c_.exists(ChartArray::lnDgr, 1)) {
    c_.setLine(1, {x, y1, x, y2});
    c_.show(ChartArray::lnDgr, 1);
  }
  if (!again && !c_.exists(ChartArray::lnDgr, 2)) c_.load(ChartArray::lnDgr, 2);
  if (c_.exists(ChartArray::lnDgr, 2)) {
    c_.setLine(2, {x, y1, end, y1});
    c_.show(ChartArray::lnDgr, 2);
  }
}

std::int32_t WorksChartDrawing::DrawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                                            const std::vector<std::int32_t>& inQTYR,
                                            const std::vector<std::int32_t>& inQTYE, std::int16_t fontSize,
                                            bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal) {
  try {
    drawHistory(dtW, inQTY, inQTYR, inQTYE, fontSize, blPrognoz, dtPrognoz, stProgReal);
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("DrawHistory"));
  }
  return 0;
}

void WorksChartDrawing::drawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                                    const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                                    std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz,
                                    const QString& stProgReal) {
  Init();
  if (dtW.empty()) return;
  last_ = {dtW, inQTY, inQTYR, inQTYE, fontSize, blPrognoz, dtPrognoz, stProgReal};
  const auto largest = [](const std::vector<std::int32_t>& a) {
    std::int32_t m = 0;
    for (std::int32_t v : a) m = std::max(m, v);
    return m;
  };
  maxQty_ = static_cast<std::int16_t>(std::max({largest(inQTY), largest(inQTYR), largest(inQTYE)}));
  const ChartLine axis = c_.line(1);
  const std::int32_t height = axis.y1 - axis.y2;
  unitStep_ = maxQty_ == 0 ? height : whole(static_cast<double>(height) / maxQty_);
  if (maxQty_ < 50) {
    for (int v = 1; v <= maxQty_; ++v) {
      const int grid = loadNext(ChartArray::lnDgr);
      c_.setLine(grid, {axis.x1, axis.y1 - unitStep_ * v, c_.area().width - 100, axis.y1 - unitStep_ * v});
      c_.setLineLook(grid, kGrid, 0);
      c_.show(ChartArray::lnDgr, grid);
    }
  }

  const vb::Date today = vb::Today();
  monthSpan_ = static_cast<std::int16_t>(monthNumber(today) - monthNumber(dtW[0]));
  lastLineBeforeTicks_ = c_.upper(ChartArray::lnDgr);
  lastMonthCaption_ = c_.upper(ChartArray::lbDgr);
  const ChartLine baseline = c_.line(2);
  const std::int32_t length = baseline.x2 - baseline.x1;
  const bool twelve = monthSpan_ < 12;
  monthFont_ = twelve ? 8.0 : 7.0;
  wantedSlots_ = twelve ? 12 : monthSpan_ + 1;
  const int slotCount = std::min(wantedSlots_, slotsWithRoom(length, monthFont_));
  slotCount_ = slotCount;
  const vb::Date firstMonth = today.addMonths(1 - slotCount);
  slotWidth_ = whole(static_cast<double>(length) / slotCount);
  const std::int32_t x0 = originX_, y0 = originY_, w = slotWidth_;

  yearEdge_ = originX_;
  for (int s = 0; s < slotCount; ++s) {
    const vb::Date month = firstMonth.addMonths(s);
    const int tick = loadNext(ChartArray::lnDgr);
    c_.setLine(tick, {x0 + w * (s + 1), y0 - tickHeight_, x0 + w * (s + 1), y0});
    c_.show(ChartArray::lnDgr, tick);
    const int caption = loadNext(ChartArray::lbDgr);
    c_.place(ChartArray::lbDgr, caption, {x0 + w * s, y0, w, 2 * captionUnit_});
    const QString mm = QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0'));
    c_.setCaption(ChartArray::lbDgr, caption, mm, {monthFont_, false, 0, false});
    c_.show(ChartArray::lbDgr, caption);
    if (mm == QLatin1String("12") || s == slotCount - 1) {
      const ChartRect r = c_.rect(ChartArray::lbDgr, caption);
      const std::int32_t right = r.left + r.width;
      PrintYear(yearEdge_, right - yearEdge_, QString::number(month.year()));
      yearEdge_ = right;
    }
  }

  // The works diagram shows the counts over the bars; the cards the days since the
  // month before.
  const bool counts = c_.hostName() == QLatin1String("rptDgrm");
  const std::optional<vb::Date> real = vb::Date::parse(stProgReal.trimmed());
  const std::int32_t fullHeight = axisHeight();
  const std::uint32_t refillFill = c_.barPatternFill();
  // The months before the first one shown have no slot.
  std::size_t j = 0;
  while (j < dtW.size() && monthNumber(dtW[j]) < monthNumber(firstMonth)) ++j;
  for (int s = 0; s < slotCount && j < dtW.size(); ++s) {
    const vb::Date month = firstMonth.addMonths(s);
    if (!sameMonth(month, dtW[j])) continue;
    const QString days = j == 0 ? QStringLiteral("0")
                                : QString::number(static_cast<long long>(dtW[j].dateOnly().serial() -
                                                                         dtW[j - 1].dateOnly().serial()));
    const auto bar = [&](std::int32_t count, int position, std::int32_t left, std::int32_t width, std::uint32_t fill,
                         bool toFront) {
      const std::int32_t barHeight = maxQty_ == 0 ? 0 : whole(static_cast<double>(count) * fullHeight / maxQty_);
      const bool lifted = maxQty_ == 2 && blPrognoz && barHeight > 15 && count < maxQty_;
      const int shape = loadNext(ChartArray::shDgr);
      c_.place(ChartArray::shDgr, shape, {left, y0 - barHeight + (lifted ? 30 : 15), width, barHeight});
      c_.setBarFill(shape, fill);
      c_.show(ChartArray::shDgr, shape, toFront ? 0 : 1);
      int captionIndex = 0;
      if (count > 0) {
        captionIndex = loadNext(ChartArray::lbDgr);
        const std::int32_t centre = x0 + w * s + position * w / 3 + w / 6;
        const std::int32_t patternWidth = c_.rect(ChartArray::lbDgr, captionIndex).width;
        c_.place(ChartArray::lbDgr, captionIndex, {centre - patternWidth / 2, y0 - barHeight - 200, patternWidth, 200});
        c_.setCaption(ChartArray::lbDgr, captionIndex, counts ? QString::number(count) : days,
                      {static_cast<double>(fontSize), true, fill, true});
        c_.show(ChartArray::lbDgr, captionIndex);
      }
      c_.setTag(ChartArray::shDgr, shape, QStringLiteral("%1/%2/%3/%4").arg(count).arg(s).arg(captionIndex).arg(position));
      if (blPrognoz) {
        if (real) SetPronozX2(shape, dtW[j], *real);
        if (sameMonth(month, dtPrognoz)) SetPronozX1(shape);
      }
    };
    bar(inQTY.at(j), 1, x0 + w * s + w / 3, w / 3 + 20, refillFill, twelve);
    bar(inQTYR.at(j), 0, x0 + w * s, w / 3 + 20, kRecycling, true);
    if (!twelve || inQTYE.at(j) > 0) bar(inQTYE.at(j), 2, x0 + w * s + 2 * w / 3, w / 3, kProduction, true);
    ++j;
  }
  monthSpan_ = static_cast<std::int16_t>(slotCount - 1);
  drawn_ = true;
  if (blPrognoz && real && !sameMonth(*real, dtPrognoz)) {
    const int connector = loadNext(ChartArray::lnDgr);
    c_.setLine(connector, {connX1_, connY1_, connX2_, connY2_});
    c_.setLineLook(connector, kForecast, 2);
    c_.show(ChartArray::lnDgr, connector);
  }
}

void WorksChartDrawing::PrintYear(std::int32_t left, std::int32_t width, const QString& year) {
  try {
    const int caption = loadNext(ChartArray::lbYear);
    c_.setCaption(ChartArray::lbYear, caption, year, {8, false, 0, false});
    const std::int32_t own = c_.rect(ChartArray::lbYear, caption).width;
    c_.place(ChartArray::lbYear, caption, {left, originY_ + 2 * captionUnit_, std::max(width, own), whole(2.5 * captionUnit_)});
    c_.show(ChartArray::lbYear, caption, -1);
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("PrintYear"));
  }
}

void WorksChartDrawing::SetPronozX1(int bar) {
  const ChartRect r = c_.rect(ChartArray::shDgr, bar);
  if (r.height <= 20) return;
  c_.setBarBorder(bar, 2, kForecast);
  connX1_ = r.left + r.width / 2;
  connY1_ = connY2_ = r.top + r.height / 2;
}

void WorksChartDrawing::SetPronozX2(int bar, vb::Date slotDate, vb::Date real) {
  const ChartRect r = c_.rect(ChartArray::shDgr, bar);
  if (sameMonth(slotDate, real) && r.height > 20) connX2_ = r.left + r.width / 2;
}

void WorksChartDrawing::Resize() {
  try {
    if (!drawn_) {
      // Only the axes stand (no month of the chart holds a work of a class): they follow
      // the host's new size as a fresh drawing lays them.
      if (c_.exists(ChartArray::lnDgr, 1)) layAxes(false);
      return;
    }
    layAxes(true);
    // A size with room for other months than those drawn gets them drawn afresh first.
    const ChartLine before = c_.line(2);
    const std::int32_t room = slotsWithRoom(before.x2 - before.x1, monthFont_);
    if (!last_.months.empty() && std::min(wantedSlots_, room) != slotCount_) {
      const Drawn d = last_;
      drawHistory(d.months, d.refills, d.recyclings, d.production, d.fontSize, d.marker, d.forecast, d.real);
    }
    captionUnit_ = tickHeight_ = 100;
    layAxes(true);
    const ChartLine axis = c_.line(1);
    originX_ = axis.x1;
    originY_ = axis.y1;
    if (maxQty_ < 50) {
      for (int v = 1; v <= maxQty_; ++v) {
        if (!c_.exists(ChartArray::lnDgr, 2 + v)) continue;
        c_.setLine(2 + v, {originX_, axis.y1 - unitStep_ * v, c_.area().width - 100, axis.y1 - unitStep_ * v});
        c_.setLineLook(2 + v, kGridResized, 0);
        c_.show(ChartArray::lnDgr, 2 + v);
      }
    }
    yearEdge_ = originX_;
    const ChartLine baseline = c_.line(2);
    const std::int32_t length = baseline.x2 - baseline.x1;
    RedrawElements(whole(static_cast<double>(length) / slotCount_), slotCount_);
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("Resize"));
  }
}

void WorksChartDrawing::RedrawElements(std::int32_t step, std::int32_t slotCount) {
  try {
    int year = 1;
    for (int s = 1; s <= slotCount; ++s) {
      const int tick = lastLineBeforeTicks_ + s;
      if (c_.exists(ChartArray::lnDgr, tick)) {
        c_.setLine(tick, {originX_ + step * s, originY_ - tickHeight_, originX_ + step * s, originY_});
        c_.show(ChartArray::lnDgr, tick);
      }
      const int caption = lastMonthCaption_ + s;
      if (!c_.exists(ChartArray::lbDgr, caption)) continue;
      c_.place(ChartArray::lbDgr, caption, {originX_ + step * (s - 1), originY_, step, 2 * captionUnit_});
      if (s == monthSpan_ + 1 || c_.caption(ChartArray::lbDgr, caption) == QLatin1String("12")) {
        if (c_.exists(ChartArray::lbYear, year)) c_.moveTo(ChartArray::lbYear, year, yearEdge_, originY_ + 2 * captionUnit_);
        ++year;
        const ChartRect r = c_.rect(ChartArray::lbDgr, caption);
        yearEdge_ = r.left + r.width;
      }
    }
    const std::int32_t fullHeight = axisHeight();
    for (int i : c_.indexes(ChartArray::shDgr)) {
      const QString tag = c_.tag(ChartArray::shDgr, i);
      const QStringList parts = tag.split(u'/');
      if (tag.isEmpty() || parts.size() != 4) continue;
      const std::int32_t count = parts[0].toInt(), slot = parts[1].toInt(), caption = parts[2].toInt(),
                         position = parts[3].toInt();
      const std::int32_t height = maxQty_ == 0 ? 0 : whole(static_cast<double>(fullHeight) * count / maxQty_);
      c_.place(ChartArray::shDgr, i, {originX_ + step * slot + position * step / 3, originY_ - height + 10, step / 3 + 20, height});
      if (caption > 0 && c_.exists(ChartArray::lbDgr, caption))
        c_.moveTo(ChartArray::lbDgr, caption, originX_ + step * slot + step / 3 + step / 3 + 20, originY_ - height + 10);
    }
    unitStep_ = maxQty_ == 0 ? fullHeight : whole(static_cast<double>(fullHeight) / maxQty_);
    if (maxQty_ < 50) {
      for (int v = 1; v <= maxQty_; ++v) {
        if (!c_.exists(ChartArray::lnDgr, 2 + v)) continue;
        const ChartLine grid = c_.line(2 + v);
        c_.setLine(2 + v, {grid.x1, originY_ - unitStep_ * v, grid.x2, originY_ - unitStep_ * v});
      }
    }
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral(" ") + e.description(), vb::vbCritical,
               QStringLiteral("RedrawElements"));
  }
}
