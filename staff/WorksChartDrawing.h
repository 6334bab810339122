#pragma once
// The works chart's arithmetic apart from what it is drawn on: a bar chart of works per
// calendar month made of elements loaded into four arrays of a drawing target (lines
// lnDgr, labels lbDgr for month and count captions, shapes shDgr for the bars, labels
// lbYear), whose element 0 is the invisible pattern. A card window lends its control
// arrays (staff/windows/clsDGR), a printed page its own (reports/PageChart); the chart
// lays itself out the same way on both.
//
// Each month gets three bars in its slot: recyclings on the left, refills in the
// middle, production on the right. The last twelve months are shown, or every month
// from the first one charted when that is longer ago, as far as the chart has room: a
// month's slot is never narrower than its caption and a figure's room beside it, so
// that the month numbers stay apart; a long history shows its latest months. Every
// drawing starts from scratch; the numbers of the last drawing stay for Resize, which
// draws the chart again when the host's new size has room for other months. All places
// are in twips.
//
// The axes are laid by the host's name: the card and forecast windows end the chart
// above their button, the client card fills four fifths of its grid, the passport page
// one and a half times its frame, the works diagram page the middle of the page above
// three footer heights. Errors are shown titled with the step's name and the drawing
// stops there: what was loaded stays.
#include <QString>
#include <cstdint>
#include <vector>

#include "VbDate.h"
#include "foundation/WorksChart.h"

enum class ChartArray { lnDgr, lbDgr, shDgr, lbYear };

struct ChartRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

struct ChartLine {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A count, month or year caption's look.
struct ChartCaptionLook {
  double fontSize = 8;
  bool opaque = false;
  std::uint32_t backColor = 0;
  bool autoSize = false;
};

// What the chart is drawn on. Indexes are those of the arrays; element 0 is the pattern
// every loaded element copies, hidden until shown.
class WorksChartCanvas {
 public:
  virtual ~WorksChartCanvas() = default;
  // The host's name ("frmCart", "frmClient", "frmPrognoz", "rptPassport", "rptDgrm").
  virtual QString hostName() const = 0;
  // fgrWork, the chart's area; cmbDoc(1) on the card and forecast windows; the footer
  // frame's height and the host's height on the works diagram page.
  virtual ChartRect area() const = 0;
  virtual ChartRect button() const = 0;
  virtual std::int32_t footerHeight() const = 0;
  virtual std::int32_t hostHeight() const = 0;
  // The month caption pattern's height and the bar pattern's fill (the refills' colour).
  virtual std::int32_t captionPatternHeight() const = 0;
  virtual std::uint32_t barPatternFill() const = 0;
  // How wide the text stands in Arial of that size where the chart is shown.
  virtual std::int32_t textWidth(const QString& text, double fontSize) const = 0;

  // Every element but the pattern unloaded.
  virtual void clear(ChartArray array) = 0;
  virtual void load(ChartArray array, int index) = 0;
  virtual bool exists(ChartArray array, int index) const = 0;
  virtual int upper(ChartArray array) const = 0;
  virtual std::vector<int> indexes(ChartArray array) const = 0;

  virtual ChartLine line(int index) const = 0;
  virtual void setLine(int index, const ChartLine& ends) = 0;
  virtual void setLineLook(int index, std::uint32_t color, int width) = 0;

  // Labels (lbDgr, lbYear) and shapes (shDgr).
  virtual ChartRect rect(ChartArray array, int index) const = 0;
  virtual void place(ChartArray array, int index, const ChartRect& r) = 0;
  virtual void moveTo(ChartArray array, int index, std::int32_t left, std::int32_t top) = 0;
  virtual QString caption(ChartArray array, int index) const = 0;
  // The caption centred in Arial of that look (an auto-sized label takes its text's size).
  virtual void setCaption(ChartArray array, int index, const QString& text, const ChartCaptionLook& look) = 0;
  virtual void setBarFill(int index, std::uint32_t fill) = 0;
  virtual void setBarBorder(int index, int width, std::uint32_t color) = 0;
  virtual QString tag(ChartArray array, int index) const = 0;
  virtual void setTag(ChartArray array, int index, const QString& tag) = 0;

  // Shown; zorder 0 in front of the others, 1 behind them, -1 where it stands.
  virtual void show(ChartArray array, int index, int zorder = 0) = 0;
};

class WorksChartDrawing final : public WorksChart {
 public:
  explicit WorksChartDrawing(WorksChartCanvas& canvas) : c_(canvas) {}

  // Removes the elements of an earlier drawing and lays out the axes.
  void Init() override;
  std::int32_t DrawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                           const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                           std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal) override;
  // Lays a drawn chart out again after the host changed its size.
  void Resize() override;
  // Lays out the ticks, month and year captions and bars for slots of that width.
  void RedrawElements(std::int32_t step, std::int32_t slotCount);

 private:
  void layAxes(bool again);
  void init();
  void drawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                   const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                   std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal);
  void PrintYear(std::int32_t left, std::int32_t width, const QString& year);
  void SetPronozX1(int bar);
  void SetPronozX2(int bar, vb::Date slotDate, vb::Date real);
  std::int32_t axisHeight() const;
  int loadNext(ChartArray array);
  // The month slots a baseline of that length has room for, month captions of that size.
  int slotsWithRoom(std::int32_t length, double fontSize) const;

  WorksChartCanvas& c_;
  std::int16_t maxQty_ = 0;
  std::int32_t unitStep_ = 0;
  std::int32_t originX_ = 0, originY_ = 0;
  std::int32_t slotWidth_ = 0;
  std::int16_t monthSpan_ = 0;
  int lastLineBeforeTicks_ = 0;
  int lastMonthCaption_ = 0;
  std::int32_t yearEdge_ = 0;
  bool drawn_ = false;
  std::int32_t connX1_ = 0, connY1_ = 0, connX2_ = 0, connY2_ = 0;
  std::int32_t captionUnit_ = 100;
  std::int32_t tickHeight_ = 100;
  // The slots drawn, the months the chart would show given room for all, and the size of
  // the month captions.
  int slotCount_ = 0;
  int wantedSlots_ = 0;
  double monthFont_ = 8;
  // What was drawn last, to draw it again for another size.
  struct Drawn {
    std::vector<vb::Date> months;
    std::vector<std::int32_t> refills, recyclings, production;
    std::int16_t fontSize = 7;
    bool marker = false;
    vb::Date forecast;
    QString real;
  } last_;
};
