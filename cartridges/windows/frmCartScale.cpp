// The card's life-cycle scale and works chart: the controls the window lends them, and
// their drawing after every change of the works.
#include <algorithm>

#include "Label.h"
#include "Shape.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "SSTab.h"
#include "cartridges/CartLife.h"
#include "cartridges/DrawGrafic.h"
#include "cartridges/clsGradus.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/LifeScale.h"
#include "foundation/ui/WorksChartHost.h"

namespace {

constexpr int kCells = 8;
// The ruler's width as drawn; the grid and the tabs leave room for it.
constexpr int kRulerWidth = 1000;
// The smallest step of the ruler: the cycle's caption and each cell take one.
constexpr int kMinStep = 300;
// A tick of the ruler and the number beside it.
constexpr int kTickLength = 120;
constexpr int kNumberWidth = 240;

// The scale on the card's own label and shape arrays.
class CardScale final : public LifeScaleHost {
 public:
  explicit CardScale(frmCart& w) : w_(w) {}
  QString FormName() const override { return w_.Name(); }
  bool HasCaption(int i) const override { return w_.lbGrad.exists(i); }
  QString Caption(int i) const override { return w_.lbGrad[i]->Caption(); }
  void SetCaption(int i, const QString& text) override { w_.lbGrad[i]->setCaption(text); }
  void ShowCaption(int i, bool visible) override { w_.lbGrad[i]->setVisible(visible); }
  bool HasCell(int i) const override { return w_.shGrad.exists(i); }
  bool CellVisible(int i) const override { return w_.shGrad[i]->Visible(); }
  void ShowCell(int i, bool visible) override { w_.shGrad[i]->setVisible(visible); }
  void SetCellFillStyle(int i, int fillStyle) override { w_.shGrad[i]->setFillStyle(fillStyle); }
  void SetCellFillColor(int i, std::uint32_t bgr) override { w_.shGrad[i]->setFillColor(bgr); }
  void SetCellBackStyle(int i, int backStyle) override { w_.shGrad[i]->setBackStyle(backStyle); }

 private:
  frmCart& w_;
};

}  // namespace

void frmCart::buildScaleAndChart(QWidget* c) {
  // The ruler first, so that the cells are drawn over it: a white column with a tick
  // and a number at every refill of the cycle.
  shWrap = new vb::Shape(c, QStringLiteral("shWrap"));
  shWrap->Move(0, 0, kRulerWidth, (kCells + 1) * kMinStep);
  shWrap->setBackStyle(1);
  shWrap->setBackColor(0xFFFFFF);
  shWrap->setBorderColor(0x808080);
  for (int i = 0; i <= kCells; ++i) {
    auto* tick = lnWrap.add(i, new vb::Line(c, QStringLiteral("lnWrap")));
    tick->setPoints(0, 0, kTickLength, 0);
    tick->setBorderColor(0x808080);
  }
  for (int i = 1; i <= kCells; ++i) {
    auto* number = lbWrap.add(i, new vb::Label(c, QStringLiteral("lbWrap"), QString::number(i)));
    number->setBackStyle(0);
    number->setAlignment(1);
  }
  // The cycle's caption ("OEM"/"REM") stays shown; the cells show as the scale says.
  auto* cycle = lbGrad.add(0, new vb::Label(c, QStringLiteral("lbGrad")));
  cycle->setBackStyle(0);
  cycle->setAlignment(2);
  for (int i = 1; i <= kCells; ++i) {
    auto* cell = shGrad.add(i, new vb::Shape(c, QStringLiteral("shGrad")));
    cell->setVisible(false);
    auto* caption = lbGrad.add(i, new vb::Label(c, QStringLiteral("lbGrad")));
    caption->setBackStyle(0);
    caption->setAlignment(2);
    caption->setVisible(false);
  }
  scaleHost_ = std::make_unique<CardScale>(*this);

  AddWorksChartPatterns(c, lnDgr, lbDgr, shDgr, lbYear);
  chart_ = NewWorksChart({this, &lnDgr, &lbDgr, &shDgr, &lbYear, fgrWork, cmbDoc[kOk], nullptr});
}

void frmCart::layoutScale() {
  // The ruler stands 1.2 of its width from the right edge, as tall as the grid: the
  // cycle's caption on top, the cells 1 to 8 under it, 40 twips inside the ruler; the
  // ticks end at its left side with their length, the numbers stand left of it.
  const int width = shWrap->Width();
  const int left = ScaleWidth() - static_cast<int>(1.2 * width);
  const int top = fgrWork->Top();
  const int step = std::max(kMinStep, fgrWork->Height() / (kCells + 1));
  shWrap->Move(left, top, width, step * (kCells + 1));
  const int inner = left + 40;
  const int innerWidth = std::max(0, width - 80);
  const int captionHeight = std::min(step, 240);
  lbGrad[0]->Move(inner, top + (step - captionHeight) / 2, innerWidth, captionHeight);
  for (int i = 0; i <= kCells; ++i) {
    vb::Line* tick = lnWrap[i];
    const int length = tick->X2() - tick->X1();
    // Under the caption and every cell; the last one on the ruler's foot.
    const int y = top + (i + 1) * step - (i == kCells ? 1 : 0);
    tick->setPoints(left - length, y, left, y);
  }
  for (int i = 1; i <= kCells; ++i) {
    const int cellTop = top + i * step;
    shGrad[i]->Move(inner, cellTop + 30, innerWidth, step - 60);
    lbGrad[i]->Move(inner, cellTop + (step - captionHeight) / 2, innerWidth, captionHeight);
    lbWrap[i]->Move(left - kNumberWidth - 30, cellTop + (step - captionHeight) / 2, kNumberWidth, captionHeight);
  }
  if (chart_) chart_->Resize();
  raiseBandControls();
}

void frmCart::SetGradus() {
  clsGradus scale;
  scale.Clear(*scaleHost_);
  CartLifeInfo.CardId = CurrentCartCard;
  verdict_ = scale.Determinate(*scaleHost_);
  if (verdict_ == QLatin1String("END")) {
    header_.readOnly = true;
    SetControls();
  }
}

void frmCart::drawChart() {
  if (!chart_ || CurrentCartCard == 0) return;
  QString noForecast;
  DrawGrafic(*chart_, vb::Date(), vb::Date(), noForecast, QString(), 0);
  raiseBandControls();
}

void frmCart::raiseBandControls() {
  // The chart brings its bars, ticks and captions to the front as it draws and lays them
  // out again: the talon frame beside the buttons goes back over its year captions, and
  // the goods search and the weight frame that share its band on their tabs over both.
  frTalon->ZOrder(0);
  for (int t = 0; t < pageCount(); ++t)
    page(t)->raiseBand();
}

void frmCart::DrawGraficGradusCart() {
  SetGradus();
  drawChart();
}
