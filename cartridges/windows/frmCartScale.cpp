// The card's life-cycle scale and works chart: the controls the window lends them, and
// their drawing after every change of the works.
#include "Label.h"
#include "Shape.h"
#include "FlexGrid.h"
#include "SSTab.h"
#include "cartridges/CartLife.h"
#include "cartridges/DrawGrafic.h"
#include "cartridges/clsGradus.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/LifeScale.h"
#include "foundation/WorksChartHost.h"

namespace {

constexpr int kCells = 8;
constexpr int kCellHeight = 330;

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
  lbGrad.add(0, new vb::Label(c, QStringLiteral("lbGrad")))->setVisible(false);
  for (int i = 1; i <= kCells; ++i) {
    auto* cell = shGrad.add(i, new vb::Shape(c, QStringLiteral("shGrad")));
    cell->setVisible(false);
    auto* caption = lbGrad.add(i, new vb::Label(c, QStringLiteral("lbGrad")));
    caption->setBackStyle(0);
    caption->setAlignment(2);
    caption->setVisible(false);
  }
  scaleHost_ = std::make_unique<CardScale>(*this);

  lnDgr.add(0, new vb::Line(c, QStringLiteral("lnDgr")))->setVisible(false);
  auto* caption = new vb::Label(c, QStringLiteral("lbDgr"), QStringLiteral("L"));
  caption->Move(0, 0, 300, 200);
  lbDgr.add(0, caption)->setVisible(false);
  auto* bar = new vb::Shape(c, QStringLiteral("shDgr"));
  bar->Move(0, 0, 195, 255);
  bar->setBackStyle(1);
  bar->setFillStyle(0);
  bar->setFillColor(0xE1FFFF);
  shDgr.add(0, bar)->setVisible(false);
  auto* year = new vb::Label(c, QStringLiteral("lbYear"), QStringLiteral("2002"));
  year->Move(0, 0, 500, 250);
  lbYear.add(0, year)->setVisible(false);
  chart_ = NewWorksChart({this, &lnDgr, &lbDgr, &shDgr, &lbYear, fgrWork, cmbDoc[kOk], nullptr});
}

void frmCart::layoutScale() {
  // The scale stands right of the tabs, its cycle on top and the cells below it.
  const int left = tbDoc->Left() + tbDoc->Width() + 60;
  const int width = std::max(300, ScaleWidth() - left - 60);
  int top = fgrWork->Top();
  lbGrad[0]->Move(left, top, width, kCellHeight);
  for (int i = 1; i <= kCells; ++i) {
    top += kCellHeight + 30;
    shGrad[i]->Move(left, top, width, kCellHeight);
    lbGrad[i]->Move(left, top + 60, width, kCellHeight - 60);
  }
  if (chart_) chart_->Resize();
}

void frmCart::SetGradus() {
  clsGradus scale;
  scale.Clear(*scaleHost_);
  CartLifeInfo.CardId = CurrentCartCard;
  verdict_ = scale.Determinate(*scaleHost_);
  if (verdict_ == QLatin1String("END")) {
    readOnly_ = true;
    SetControls();
  }
}

void frmCart::drawChart() {
  if (!chart_ || CurrentCartCard == 0) return;
  QString noForecast;
  DrawGrafic(*chart_, vb::Date(), vb::Date(), noForecast, QString(), 0);
}

void frmCart::DrawGraficGradusCart() {
  SetGradus();
  drawChart();
}
