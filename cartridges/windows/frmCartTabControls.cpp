// The controls of the cartridge card under its tabs, which the pages show: the quality
// page's weight frame and the goods page's search control.
#include <QPixmap>
#include <algorithm>

#include "CheckBox.h"
#include "Clock.h"
#include "CommandButton.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Label.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/ui/GoodsSearchBox.h"

// ---------------------------------------------------------------------------------------
// The controls only these tabs show: the quality tab's weight frame and the goods tab's
// search control, both in the band under the tabs (over the works chart).

void frmCart::buildTabControls(QWidget* c) {
  frWeight = new vb::Frame(c, QStringLiteral("frWeight"), QStringLiteral("Среднее значение веса по спецификации"));
  frWeight->setVisible(false);
  QWidget* f = frWeight;
  auto label = [f](const char* name, const char* caption, int left, int top, int width) {
    auto* l = new vb::Label(f, QString::fromLatin1(name), QString::fromUtf8(caption));
    l->Move(left, top, width, 255);
    return l;
  };
  label("lbBeginW", "Начало периода", 120, 270, 1800);
  label("lbEndW", "Окончание периода", 120, 660, 1800);
  dtBeginW = new vb::DTPicker(f, QStringLiteral("dtBeginW"));
  dtBeginW->Move(2000, 240, 1400, 315);
  dtEndW = new vb::DTPicker(f, QStringLiteral("dtEndW"));
  dtEndW->Move(2000, 630, 1400, 315);
  label("lbWeightInp", "Средний входной вес", 3650, 270, 2000);
  label("lbWeightOut", "Средний выходной вес", 3650, 660, 2000);
  txWeightInp = new vb::TextBox(f, QStringLiteral("txWeightInp"));
  txWeightInp->Move(5700, 240, 900, 315);
  txWeightInp->setLocked(true);
  txWeightOut = new vb::TextBox(f, QStringLiteral("txWeightOut"));
  txWeightOut->Move(5700, 630, 900, 315);
  txWeightOut->setLocked(true);
  lbSpecName = label("lbSpecName", "", 6850, 270, 2300);
  label("lbSpecQTYCaption", "Всего", 6850, 660, 600);
  lbSpecQTY = label("lbSpecQTY", "", 7500, 660, 900);
  cmbWeight = new vb::CommandButton(f, QStringLiteral("cmbWeight"), QString());
  cmbWeight->setToolTipText(QStringLiteral("Подсчитать значения"));
  cmbWeight->Move(9300, 240, 375, 375);

  fgrWork->Click = [this] { fgrWork_Click(); };

  stWork = MakeGoodsSearch(c, QStringLiteral("stWork"));
  if (stWork) stWork->box()->setVisible(false);
}

void frmCart::layoutTabControls() {
  // Under the tabs down to the talon frame, the search control 20 twips further.
  const int top = tbDoc->Top() + tbDoc->Height() + 10;
  const int bottom = frTalon->Top();
  const int height = std::max(700, bottom - top);
  frWeight->Move(tbDoc->Left(), top, tbDoc->Width(), std::min(height, 1100));
  if (stWork) {
    const int boxHeight = std::max(GoodsSearchBox::InitHeight(), height + 20);
    stWork->box()->Move(tbDoc->Left(), top, tbDoc->Width(), boxHeight);
    // The list under the search boxes, header included, shows as many rows as the
    // control's height holds below them.
    const int row = std::max<int>(1, stWork->RowHeight());
    stWork->setRowsVisible((boxHeight - GoodsSearchBox::InitHeight()) / row);
  }
}

// ---------------------------------------------------------------------------------------
// What the pages of these tabs ask of their controls.

bool frmCart::sumsShown() const { return chSum->Value() == vb::vbChecked; }

void frmCart::clearSums() { chSum->setValue(vb::vbUnchecked); }

frmCart::FoundGoods frmCart::foundGoods() const {
  if (!stWork) return {};
  return {stWork->CodeGrp(), stWork->CodeTovar(), stWork->NameTovar(), stWork->NameUnit()};
}

void frmCart::setWeightPeriod(vb::Date from, vb::Date to) {
  dtBeginW->setValue(from);
  dtEndW->setValue(to);
}

std::pair<vb::Date, vb::Date> frmCart::weightPeriod() const {
  const vb::Variant from = dtBeginW->Value(), to = dtEndW->Value();
  return {from.isNull() ? vb::Today() : from.toDate(), to.isNull() ? vb::Today() : to.toDate()};
}

void frmCart::showWeightAverages(const WeightAverages& averages) {
  lbSpecName->setTag(QString::number(averages.specId));
  lbSpecName->setCaption(averages.specName);
  txWeightInp->setText(vb::formatNumber(averages.in));
  txWeightOut->setText(vb::formatNumber(averages.out));
  lbSpecQTY->setCaption(QString::number(averages.count));
}

// ---------------------------------------------------------------------------------------
// A click on the grid.

void frmCart::fgrWork_Click() {
  GridEditorForm::fgrWork_Click();
  // A row clicked on the quality tab shows its спецификация's averages.
  if (CartPage* p = page(tbDoc->Tab())) p->clicked();
}

