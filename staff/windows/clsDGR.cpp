#include "staff/windows/clsDGR.h"

#include <algorithm>
#include <optional>
#include <cmath>

#include <QStringList>

#include "Clock.h"
#include "Dialogs.h"
#include "Form.h"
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

template <class T>
T* loadNext(vb::ControlArray<T>& array) {
  return array.Load(array.UBound() + 1);
}

template <class T>
void unloadAllButPattern(vb::ControlArray<T>* array) {
  if (!array) return;
  for (int i : array->indexes())
    if (i >= 1) array->Unload(i);
}

template <class T>
void front(T* c) {
  c->ZOrder(0);
  c->show();
}

}  // namespace

QString clsDGR::hostName() const { return h_.form ? h_.form->Name() : QString(); }

std::int32_t clsDGR::axisHeight() const {
  const vb::Line* axis = (*h_.lnDgr)(1);
  return axis->Y1() - axis->Y2();
}

void clsDGR::Init() {
  try {
    init();
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("Init"));
  }
}

void clsDGR::init() {
  unloadAllButPattern(h_.lnDgr);
  unloadAllButPattern(h_.lbDgr);
  unloadAllButPattern(h_.shDgr);
  unloadAllButPattern(h_.lbYear);
  captionUnit_ = tickHeight_ = 100;
  h_.lnDgr->Load(1);
  layAxes(false);
  originX_ = (*h_.lnDgr)(1)->X1();
  originY_ = (*h_.lnDgr)(1)->Y1();
}

void clsDGR::layAxes(bool again) {
  const QString host = hostName();
  vb::Control* area = h_.fgrWork;
  std::int32_t x = area->Left(), y1 = 0, y2 = 0, end = area->Width();
  if (host == QLatin1String("frmCart") || host == QLatin1String("frmPrognoz")) {
    if (again) {
      y1 = h_.cmbDoc1->Top() - h_.cmbDoc1->Height();
      y2 = area->Top() + area->Height() + 100;
    } else {
      if (x <= 0) x = 50;
      y1 = whole(h_.cmbDoc1->Top() - 1.5 * h_.cmbDoc1->Height());
      y2 = area->Top() + area->Height() + 100 + (*h_.lbDgr)(0)->Height();
    }
  } else if (host == QLatin1String("rptPassport")) {
    if (again) return;
    y1 = whole(area->Top() + 1.5 * area->Height());
    y2 = area->Top();
  } else if (host == QLatin1String("rptDgrm")) {
    if (again) return;
    y1 = h_.form->Height() - 3 * h_.fmFooter->Height();
    y2 = h_.form->Height() / 3;
    end = area->Width() - 500;
  } else {  // the client card
    y1 = area->Top() + whole(4.0 / 5.0 * area->Height());
    y2 = area->Top();
  }
  if (h_.lnDgr->exists(1)) {
    vb::Line* axis = (*h_.lnDgr)(1);
    axis->setPoints(x, y1, x, y2);
    front(axis);
  }
  if (!again && !h_.lnDgr->exists(2)) h_.lnDgr->Load(2);
  if (h_.lnDgr->exists(2)) {
    vb::Line* baseline = (*h_.lnDgr)(2);
    baseline->setPoints(x, y1, end, y1);
    front(baseline);
  }
}

std::int32_t clsDGR::DrawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                                 const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                                 std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal) {
  try {
    drawHistory(dtW, inQTY, inQTYR, inQTYE, fontSize, blPrognoz, dtPrognoz, stProgReal);
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("DrawHistory"));
  }
  return 0;
}

void clsDGR::drawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                         const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                         std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal) {
  Init();
  if (dtW.empty()) return;
  const auto largest = [](const std::vector<std::int32_t>& a) {
    std::int32_t m = 0;
    for (std::int32_t v : a) m = std::max(m, v);
    return m;
  };
  maxQty_ = static_cast<std::int16_t>(std::max({largest(inQTY), largest(inQTYR), largest(inQTYE)}));
  const vb::Line* axis = (*h_.lnDgr)(1);
  const std::int32_t height = axis->Y1() - axis->Y2();
  unitStep_ = maxQty_ == 0 ? height : whole(static_cast<double>(height) / maxQty_);
  if (maxQty_ < 50) {
    for (int v = 1; v <= maxQty_; ++v) {
      vb::Line* grid = loadNext(*h_.lnDgr);
      grid->setPoints(axis->X1(), axis->Y1() - unitStep_ * v, h_.fgrWork->Width() - 100, axis->Y1() - unitStep_ * v);
      grid->setBorderColor(kGrid);
      front(grid);
    }
  }

  const vb::Date today = vb::Today();
  monthSpan_ = static_cast<std::int16_t>(monthNumber(today) - monthNumber(dtW[0]));
  lastLineBeforeTicks_ = h_.lnDgr->UBound();
  lastMonthCaption_ = h_.lbDgr->UBound();
  const vb::Line* baseline = (*h_.lnDgr)(2);
  const std::int32_t length = baseline->X2() - baseline->X1();
  const bool twelve = monthSpan_ < 12;
  const int slotCount = twelve ? 12 : monthSpan_ + 1;
  const vb::Date firstMonth = twelve ? today.addMonths(-11) : dtW[0];
  slotWidth_ = whole(static_cast<double>(length) / slotCount);
  const std::int32_t x0 = originX_, y0 = originY_, w = slotWidth_;

  yearEdge_ = originX_;
  for (int s = 0; s < slotCount; ++s) {
    const vb::Date month = firstMonth.addMonths(s);
    vb::Line* tick = loadNext(*h_.lnDgr);
    tick->setPoints(x0 + w * (s + 1), y0 - tickHeight_, x0 + w * (s + 1), y0);
    front(tick);
    vb::Label* caption = loadNext(*h_.lbDgr);
    caption->Move(x0 + w * s, y0, w, 2 * captionUnit_);
    caption->setCaption(QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0')));
    caption->setAlignment(2);
    caption->setFontName(QStringLiteral("Arial"));
    caption->setFontSize(twelve ? 8 : 7);
    front(caption);
    if (caption->Caption() == QLatin1String("12") || s == slotCount - 1) {
      const std::int32_t right = caption->Left() + caption->Width();
      PrintYear(yearEdge_, right - yearEdge_, QString::number(month.year()));
      yearEdge_ = right;
    }
  }

  const bool counts = hostName() == QLatin1String("rptDgrm");
  const std::optional<vb::Date> real = vb::Date::parse(stProgReal.trimmed());
  const std::int32_t fullHeight = axisHeight();
  std::size_t j = 0;
  for (int s = 0; s < slotCount && j < dtW.size(); ++s) {
    const vb::Date month = firstMonth.addMonths(s);
    if (!sameMonth(month, dtW[j])) continue;
    const QString days =
        j == 0 ? QStringLiteral("0") : QString::number(static_cast<long long>(dtW[j].dateOnly().serial() - dtW[j - 1].dateOnly().serial()));
    const auto bar = [&](std::int32_t count, int position, std::int32_t left, std::int32_t width, std::uint32_t fill,
                         bool toFront) {
      const std::int32_t barHeight = maxQty_ == 0 ? 0 : whole(static_cast<double>(count) * fullHeight / maxQty_);
      const bool lifted = maxQty_ == 2 && blPrognoz && barHeight > 15 && count < maxQty_;
      vb::Shape* shape = loadNext(*h_.shDgr);
      shape->Move(left, y0 - barHeight + (lifted ? 30 : 15), width, barHeight);
      shape->setFillStyle(0);
      shape->setFillColor(fill);
      shape->setBackStyle(1);
      shape->show();
      shape->ZOrder(toFront ? 0 : 1);
      int captionIndex = 0;
      if (count > 0) {
        vb::Label* c = loadNext(*h_.lbDgr);
        captionIndex = h_.lbDgr->UBound();
        const std::int32_t centre = x0 + w * s + position * w / 3 + w / 6;
        c->Move(centre - c->Width() / 2, y0 - barHeight - 200, c->Width(), 200);
        c->setFontName(QStringLiteral("Arial"));
        c->setFontSize(fontSize);
        c->setBackStyle(1);
        c->setBackColor(fill);
        c->setAlignment(2);
        c->setAutoSize(true);
        c->setCaption(counts ? QString::number(count) : days);
        front(c);
      }
      shape->setTag(QStringLiteral("%1/%2/%3/%4").arg(count).arg(s).arg(captionIndex).arg(position));
      if (blPrognoz) {
        if (real) SetPronozX2(shape, dtW[j], *real);
        if (sameMonth(month, dtPrognoz)) SetPronozX1(shape);
      }
    };
    const std::uint32_t refillFill = (*h_.shDgr)(0)->FillColor();
    bar(inQTY.at(j), 1, x0 + w * s + w / 3, w / 3 + 20, refillFill, twelve);
    bar(inQTYR.at(j), 0, x0 + w * s, w / 3 + 20, kRecycling, true);
    if (!twelve || inQTYE.at(j) > 0) bar(inQTYE.at(j), 2, x0 + w * s + 2 * w / 3, w / 3, kProduction, true);
    ++j;
  }
  if (twelve) monthSpan_ = 11;
  drawn_ = true;
  if (blPrognoz && real && !sameMonth(*real, dtPrognoz)) {
    vb::Line* connector = loadNext(*h_.lnDgr);
    connector->setPoints(connX1_, connY1_, connX2_, connY2_);
    connector->setBorderWidth(2);
    connector->setBorderColor(kForecast);
    front(connector);
  }
}

void clsDGR::PrintYear(std::int32_t left, std::int32_t width, const QString& year) {
  try {
    vb::Label* caption = loadNext(*h_.lbYear);
    caption->setFontName(QStringLiteral("Arial"));
    caption->setFontSize(8);
    caption->setAlignment(2);
    caption->setCaption(year);
    caption->Move(left, originY_ + 2 * captionUnit_, std::max(width, caption->Width()), whole(2.5 * captionUnit_));
    caption->show();
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("PrintYear"));
  }
}

void clsDGR::SetPronozX1(vb::Shape* bar) {
  if (bar->Height() <= 20) return;
  bar->setBorderWidth(2);
  bar->setBorderColor(kForecast);
  connX1_ = bar->Left() + bar->Width() / 2;
  connY1_ = connY2_ = bar->Top() + bar->Height() / 2;
}

void clsDGR::SetPronozX2(vb::Shape* bar, vb::Date slotDate, vb::Date real) {
  if (sameMonth(slotDate, real) && bar->Height() > 20) connX2_ = bar->Left() + bar->Width() / 2;
}

void clsDGR::Resize() {
  if (!drawn_ || maxQty_ == 0) return;
  try {
    captionUnit_ = tickHeight_ = 100;
    layAxes(true);
    const vb::Line* axis = (*h_.lnDgr)(1);
    originX_ = axis->X1();
    originY_ = axis->Y1();
    if (maxQty_ < 50) {
      for (int v = 1; v <= maxQty_; ++v) {
        if (!h_.lnDgr->exists(2 + v)) continue;
        vb::Line* grid = (*h_.lnDgr)(2 + v);
        grid->setPoints(originX_, axis->Y1() - unitStep_ * v, h_.fgrWork->Width() - 100, axis->Y1() - unitStep_ * v);
        grid->setBorderColor(kGridResized);
        front(grid);
      }
    }
    yearEdge_ = originX_;
    const vb::Line* baseline = (*h_.lnDgr)(2);
    const std::int32_t length = baseline->X2() - baseline->X1();
    const int slotCount = monthSpan_ > 11 ? monthSpan_ + 1 : 12;
    RedrawElements(whole(static_cast<double>(length) / slotCount), slotCount);
  } catch (const vb::Error& e) {
    report(e, QStringLiteral("Resize"));
  }
}

void clsDGR::RedrawElements(std::int32_t step, std::int32_t slotCount) {
  try {
    int year = 1;
    for (int s = 1; s <= slotCount; ++s) {
      if (h_.lnDgr->exists(lastLineBeforeTicks_ + s)) {
        vb::Line* tick = (*h_.lnDgr)(lastLineBeforeTicks_ + s);
        tick->setPoints(originX_ + step * s, originY_ - tickHeight_, originX_ + step * s, originY_);
        front(tick);
      }
      if (!h_.lbDgr->exists(lastMonthCaption_ + s)) continue;
      vb::Label* caption = (*h_.lbDgr)(lastMonthCaption_ + s);
      caption->Move(originX_ + step * (s - 1), originY_, step, 2 * captionUnit_);
      if (s == monthSpan_ + 1 || caption->Caption() == QLatin1String("12")) {
        if (h_.lbYear->exists(year)) {
          vb::Label* y = (*h_.lbYear)(year);
          y->Move(yearEdge_, originY_ + 2 * captionUnit_);
        }
        ++year;
        yearEdge_ = caption->Left() + caption->Width();
      }
    }
    const std::int32_t fullHeight = axisHeight();
    for (int i : h_.shDgr->indexes()) {
      vb::Shape* shape = (*h_.shDgr)(i);
      const QStringList parts = shape->Tag().split(u'/');
      if (shape->Tag().isEmpty() || parts.size() != 4) continue;
      const std::int32_t count = parts[0].toInt(), slot = parts[1].toInt(), caption = parts[2].toInt(),
                         position = parts[3].toInt();
      const std::int32_t height = maxQty_ == 0 ? 0 : whole(static_cast<double>(fullHeight) * count / maxQty_);
      shape->Move(originX_ + step * slot + position * step / 3, originY_ - height + 10, step / 3 + 20, height);
      if (caption > 0 && h_.lbDgr->exists(caption))
        (*h_.lbDgr)(caption)->Move(originX_ + step * slot + step / 3 + shape->Width(), originY_ - height + 10);
    }
    unitStep_ = maxQty_ == 0 ? fullHeight : whole(static_cast<double>(fullHeight) / maxQty_);
    if (maxQty_ < 50) {
      for (int v = 1; v <= maxQty_; ++v) {
        if (!h_.lnDgr->exists(2 + v)) continue;
        vb::Line* grid = (*h_.lnDgr)(2 + v);
        grid->setPoints(grid->X1(), originY_ - unitStep_ * v, grid->X2(), originY_ - unitStep_ * v);
      }
    }
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral(" ") + e.description(), vb::vbCritical,
               QStringLiteral("RedrawElements"));
  }
}
