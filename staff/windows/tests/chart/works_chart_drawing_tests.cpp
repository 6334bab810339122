// The works chart drawn on a card window: the axes, a slot per month with its ticks and
// captions, three bars per charted month, the forecast marker, and a redrawing after
// the window changed its size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPixmap>

#include "Clock.h"
#include "CommandButton.h"
#include "Form.h"
#include "staff/windows/clsDGR.h"

namespace {

// A card window as the chart sees it: the works grid's area, the button row below it and
// the four arrays with their design-time patterns.
class ChartWindow : public vb::Form {
 public:
  ChartWindow() : vb::Form(QStringLiteral("frmCart")) {
    setCaption(QStringLiteral("Карта картриджа"));
    resize(900, 600);
    area = new vb::CommandButton(client(), QStringLiteral("fgrWork"));
    area->Move(120, 120, 12000, 3000);
    area->hide();
    button = new vb::CommandButton(client(), QStringLiteral("cmbDoc"), QStringLiteral("Выход"));
    button->Move(120, 7800, 1500, 450);
    lnDgr.add(0, new vb::Line(client(), QStringLiteral("lnDgr")))->hide();
    auto* caption = new vb::Label(client(), QStringLiteral("lbDgr"), QStringLiteral("L"));
    caption->Move(0, 0, 300, 200);
    lbDgr.add(0, caption)->hide();
    auto* bar = new vb::Shape(client(), QStringLiteral("shDgr"));
    bar->Move(0, 0, 195, 255);
    bar->setBackStyle(1);
    bar->setFillStyle(0);
    bar->setFillColor(0xE1FFFF);
    shDgr.add(0, bar)->hide();
    auto* year = new vb::Label(client(), QStringLiteral("lbYear"), QStringLiteral("2002"));
    year->Move(0, 0, 500, 250);
    lbYear.add(0, year)->hide();
  }
  WorksChartHost host() { return {this, &lnDgr, &lbDgr, &shDgr, &lbYear, area, button, nullptr}; }

  vb::Control* area;
  vb::CommandButton* button;
  vb::ControlArray<vb::Line> lnDgr;
  vb::ControlArray<vb::Label> lbDgr;
  vb::ControlArray<vb::Shape> shDgr;
  vb::ControlArray<vb::Label> lbYear;
};

vb::Date month(int m, int y = 2025) { return vb::Date::fromParts(y, m, 5, 12); }

class ChartDrawing : public ::testing::Test {
 protected:
  vb::FakeClock clock{vb::Date::fromParts(2025, 6, 20, 9)};
  vb::ScopedClock use{clock};
  ChartWindow window;
};

TEST_F(ChartDrawing, TwelveMonthSlotsAndThreeBarsPerChartedMonth) {
  clsDGR chart(window.host());
  // January 2, February a recycling, March 3 and one made here; the extra empty slot.
  chart.DrawHistory({month(1), month(2), month(3), vb::Date()}, {2, 0, 3, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, 7, false,
                    vb::Date(), QString());
  // Two axes, a grid line per unit up to 3, a tick per slot of the last twelve months.
  EXPECT_EQ(window.lnDgr.Count(), 1 + 2 + 3 + 12);
  // Refill and recycling bars for each month, production only where there is some.
  EXPECT_EQ(window.shDgr.Count(), 1 + 3 * 2 + 1);
  // Month captions, then one count caption per bar above 0 (2, 1, 3, 1).
  EXPECT_EQ(window.lbDgr.Count(), 1 + 12 + 4);
  EXPECT_EQ(window.lbDgr(1)->Caption(), QStringLiteral("07"));  // July 2024 first
  EXPECT_EQ(window.lbDgr(12)->Caption(), QStringLiteral("06"));
  EXPECT_EQ(window.lbYear.Count(), 1 + 2);
  EXPECT_EQ(window.lbYear(1)->Caption(), QStringLiteral("2024"));
  EXPECT_EQ(window.lbYear(2)->Caption(), QStringLiteral("2025"));
  // March's refill bar stands the full height of the axis, January's two thirds of it.
  const vb::Line* axis = window.lnDgr(1);
  const int height = axis->Y1() - axis->Y2();
  int tallest = 0;
  for (int i : window.shDgr.indexes())
    if (i > 0) tallest = std::max(tallest, window.shDgr(i)->Height());
  EXPECT_NEAR(tallest, height, 15);  // a pixel
  EXPECT_EQ(window.shDgr(1)->Tag(), QStringLiteral("2/6/13/1"));  // count, slot, caption, position
  // A count caption shows the days since the month charted before.
  EXPECT_EQ(window.lbDgr(13)->Caption(), QStringLiteral("0"));
  EXPECT_EQ(window.lbDgr(14)->Caption(), QStringLiteral("31"));

  // A second drawing starts afresh, and a resized window gets its chart laid out again.
  chart.DrawHistory({month(5), vb::Date()}, {1, 0}, {0, 0}, {0, 0}, 7, false, vb::Date(), QString());
  EXPECT_EQ(window.shDgr.Count(), 1 + 2);
  window.area->setWidth(6000);
  window.button->setTop(6000);
  chart.Resize();
  // The baseline half a button above the buttons, where the first drawing puts it.
  EXPECT_EQ(window.lnDgr(1)->Y1(), 6000 - 675);
  EXPECT_EQ(window.lnDgr(2)->X2(), 6000);
}

TEST_F(ChartDrawing, ALongHistoryGetsASlotPerMonthAndTheForecastItsMarker) {
  clsDGR chart(window.host());
  chart.DrawHistory({month(1, 2024), month(3, 2025), month(5, 2025), vb::Date()}, {1, 2, 1, 0}, {0, 0, 0, 0},
                    {0, 0, 0, 0}, 7, true, vb::Date::fromParts(2025, 3, 10), QStringLiteral("12.05.2025"));
  // January 2024 to June 2025: 18 slots; production bars are drawn even when empty.
  EXPECT_EQ(window.lbDgr(18)->Caption(), QStringLiteral("06"));
  EXPECT_EQ(window.shDgr.Count(), 1 + 3 * 3);
  // The forecast month's bar is marked and joined to the month the work really came.
  const vb::Line* connector = window.lnDgr(window.lnDgr.UBound());
  EXPECT_EQ(connector->BorderWidth(), 2);
  EXPECT_EQ(connector->BorderColor(), 0x8000u);
  EXPECT_LT(connector->X1(), connector->X2());

  if (qEnvironmentVariableIsSet("KARVO_SCREENSHOT")) {
    window.show();
    QApplication::processEvents();
    window.grab().save(qEnvironmentVariable("KARVO_SCREENSHOT"));
  }
}

// Five years of monthly works on a chart a card's width: it shows the latest months it
// has room for, each month's number apart from its neighbours', the bars of those months
// in their slots; widened, it shows more of them, narrowed fewer, the last month still
// the current one.
TEST_F(ChartDrawing, ALongHistoryShowsTheLatestMonthsItHasRoomFor) {
  std::vector<vb::Date> months;
  std::vector<std::int32_t> refills, none;
  for (int k = 59; k >= 0; --k) {
    months.push_back(month(6).addMonths(-k));
    refills.push_back(1 + k % 3);
  }
  months.push_back(vb::Date());
  refills.push_back(0);
  none.assign(refills.size(), 0);
  clsDGR chart(window.host());
  window.area->setWidth(6000);
  chart.DrawHistory(months, refills, none, none, 7, false, vb::Date(), QString());
  const auto monthsShown = [this] {
    QStringList out;
    for (int i = 1; i <= window.lbDgr.UBound(); ++i)
      if (window.lbDgr.exists(i) && !window.lbDgr(i)->AutoSize()) out << window.lbDgr(i)->Caption();
    return out;
  };
  const auto crowded = [this] {
    QStringList out;
    for (int i = 1; i <= window.lbDgr.UBound(); ++i) {
      const vb::Label* l = window.lbDgr(i);
      if (l->AutoSize()) continue;
      const QFontMetrics m(l->font());
      if (m.horizontalAdvance(l->Caption() + u'0') > l->width()) out << l->Caption();
    }
    return out;
  };
  for (const int width : {6000, 9000, 3000}) {
    SCOPED_TRACE(width);
    window.area->setWidth(width);
    chart.Resize();
    const QStringList shown = monthsShown();
    ASSERT_GE(shown.size(), 2);
    EXPECT_LT(shown.size(), 61);
    EXPECT_EQ(shown.last(), QStringLiteral("06"));
    EXPECT_EQ(crowded(), QStringList());
    // A refill bar for every month shown, in its slot.
    int bars = 0;
    for (int i : window.shDgr.indexes())
      if (i > 0 && window.shDgr(i)->Tag().endsWith(QStringLiteral("/1"))) ++bars;
    EXPECT_EQ(bars, shown.size());
  }
}

TEST_F(ChartDrawing, NothingToDrawLeavesTheAxesAlone) {
  clsDGR chart(window.host());
  chart.Init();
  EXPECT_EQ(window.lnDgr.Count(), 3);
  EXPECT_EQ(window.shDgr.Count(), 1);
  chart.Resize();  // nothing drawn yet: nothing moves
  EXPECT_EQ(window.lnDgr.Count(), 3);
}

}  // namespace
