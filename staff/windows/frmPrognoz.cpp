/*
 * Fills two grids from the main window's filters, one per tab, and drives the chart and the card
 * from the current row. tbDoc_Click shows the chosen tab's controls and loads its list if the
 * loaded_ flag is clear; a load that runs to its end sets the flag. enterCell asks the same flag
 * before it draws, so a partly filled or pressed grid leaves the chart alone. The card number
 * travels in CurrentCartCard and the clicked column in EditCell.Col, so each must be set before
 * the call that depends on it.
 */
#include "staff/windows/frmPrognoz.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Image.h"
#include "Keys.h"
#include "Recordset.h"
#include "SSTab.h"
#include "VbError.h"
#include "cartridges/DrawGrafic.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ReportRequest.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/WorksChartHost.h"
#include "foundation/ui/mdApi.h"
#include "staff/ForecastAnalysis.h"
#include "staff/windows/MainWindowFilters.h"

namespace {

// Rounds to whole twips and drops the sign, so a difference that falls below zero in a small
// window still gives a usable size: -840.4 becomes 840.
int forecastAbsTwips(double v) { return static_cast<int>(std::lround(std::abs(v))); }

// Guards the toInt calls on grid cells: "12" passes, while a blank cell or plain text does not, so
// such a row opens no card and draws no chart.
bool holdsId(const QString& text) { return !text.isEmpty() && vb::Variant(text).isNumeric(); }

// The order is that of the lbAn and txtAn indexes and of the shares written in SetAnalizValues; a
// caption moved here alone would stand over another share's value.
const char* const kShareCaptions[] = {"1 нед", "2 нед", "3 нед", "4 нед", "2 мес", "свыше", "всего месяц"};
constexpr int kShareWidth = 780;
// "всего месяц" takes a wider box than the weeks.
constexpr int kTotalShareWidth = 1200;

}  // namespace

frmPrognoz::frmPrognoz() : Form(QString::fromLatin1(FormName)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setCaption(QStringLiteral("Прогноз работ"));
  QWidget* c = client();
  tbDoc = new vb::SSTab(c, QStringLiteral("tbDoc"), 2);
  tbDoc->setTabCaption(kForecastTab, QStringLiteral("Прогноз"));
  tbDoc->setTabCaption(kAnalysisTab, QStringLiteral("Анализ"));
  tbDoc->Move(50, 50, 8920, 3800);
  tbDoc->Click = [this](int previous) { tbDoc_Click(previous); };

  for (int tab : {kForecastTab, kAnalysisTab}) {
    // The grids are children of the client area, not of the tab control, so changing the tab does
    // not hide them by itself; SetControls has to.
    auto* grid = new vb::FlexGrid(c, tab == kForecastTab ? QStringLiteral("fgrWork") : QStringLiteral("fgrAdd"));
    grid->Move(100, 425, 8820, 3300);
    grid->setSelectionMode(1);
    grid->ZOrder(0);
    grid->MouseDown = [this, tab](int button, int, double x, double y) { grid_MouseDown(tab, button, x, y); };
    grid->MouseUp = [this, tab](int, int, double, double) { grid_MouseUp(tab); };
    grid->DblClick = [this, tab] { grid_DblClick(tab); };
    grid->KeyDown = [this, tab, grid](int& key, int) {
      // The row is noted before the key is handled, because KeyUp compares it with the row current
      // by then and redraws the chart if they differ.
      rowBeforeKey_[static_cast<std::size_t>(tab)] = grid->Row();
      grid_KeyDown(tab, key);
    };
    // The grid moves its current row after KeyDown; the row it moved to is entered.
    grid->KeyUp = [this, tab, grid](int&, int) {
      if (grid->Row() != rowBeforeKey_[static_cast<std::size_t>(tab)]) enterCell(tab);
    };
    (tab == kForecastTab ? fgrWork : fgrAdd) = grid;
  }

  frAn = new vb::Frame(c, QStringLiteral("frAn"));
  // Six boxes of 780, one of 1200 and 100 to spare make 5980. Each box is 40 narrower than its
  // step, so the last starts at 50 + 6 * 780 = 4730, is 1160 wide and ends at 5890, inside the
  // frame.
  frAn->Move(100, 4000, 6 * kShareWidth + kTotalShareWidth + 100, 620);
  for (int i = 0; i < 7; ++i) {
    const int width = (i == 6 ? kTotalShareWidth : kShareWidth) - 40;
    auto* caption = lbAn.add(i, new vb::Label(frAn, QStringLiteral("lbAn"), QString::fromUtf8(kShareCaptions[i])));
    caption->Move(50 + i * kShareWidth, 60, width, 220);
    caption->setAlignment(2);
    auto* box = txtAn.add(i, new vb::TextBox(frAn, QStringLiteral("txtAn")));
    box->Move(50 + i * kShareWidth, 290, width, 285);
    box->setAlignment(2);
    box->setText(QStringLiteral("0"));
  }

  cmbDoc.add(kReport, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Отчет")));
  cmbDoc.add(kHidden, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QString()));
  cmbDoc.add(kExit, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Выход")));
  for (int i : {kReport, kHidden, kExit}) {
    cmbDoc[i]->setWidth(1100);
    cmbDoc[i]->Click = [this, i] { cmbDoc_Click(i); };
  }
  cmbDoc[kHidden]->setVisible(false);

  const QStyle* st = QApplication::style();
  // These two boxes stay hidden and just hold the arrow pictures that SetSortOrder copies into the
  // header cell of the sorted column.
  pcAU = new vb::PictureBox(c, QStringLiteral("pcAU"));
  pcAD = new vb::PictureBox(c, QStringLiteral("pcAD"));
  pcAU->setPicture(st->standardIcon(QStyle::SP_ArrowUp).pixmap(12, 12));
  pcAD->setPicture(st->standardIcon(QStyle::SP_ArrowDown).pixmap(12, 12));
  pcAU->setVisible(false);
  pcAD->setVisible(false);

  AddWorksChartPatterns(c, lnDgr, lbDgr, shDgr, lbYear);
  // The size is set after all the controls exist, since Form_Resize uses the tabs, grids, buttons
  // and frame without checking them for null.
  setWidth(9120);
  setHeight(6105);
}

frmPrognoz::~frmPrognoz() = default;

// ---------------------------------------------------------------------------------------
// Opening, activation, closing and layout.

void frmPrognoz::Form_Load() {
  try {
    // Set before the tab logic runs, so that tbDoc_Click fills the list but leaves the focus and
    // the first chart to Form_Activate.
    firstActivation_ = true;
    InitAdds();
    SetSize(this, kGeometrySetting);
    if (tbDoc->Tab() != kForecastTab)
      tbDoc->setTab(kForecastTab);  // its Click runs the tab's logic
    else
      tbDoc_Click(kForecastTab);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmPrognoz::Form_Activate() {
  HookMouseWheel(this);
  try {
    // The first activation with at least one data row under the header draws the chart of the
    // selected row. With an empty list the flag stays set, and the grid merely takes the focus.
    if (firstActivation_ && tbDoc->Tab() == kForecastTab && fgrWork->Rows() > 1) {
      fgrWork->SetFocus();
      enterCell(kForecastTab);
      firstActivation_ = false;
      return;
    }
    gridOf(tbDoc->Tab())->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Activate"));
  }
}

void frmPrognoz::Form_Deactivate() { UnhookMouseWheel(); }

void frmPrognoz::Form_Unload(int&) {
  // The hook is released here as well as on deactivation, so closing does not rely on a Deactivate
  // having come first.
  UnhookMouseWheel();
  SaveSize(this, kGeometrySetting);
  // The chart holds pointers to this window and its control arrays, so it is dropped while they
  // still exist. drawChartFor makes a new one if it is called again.
  chart_.reset();
}

void frmPrognoz::layoutColumns(vb::FlexGrid* grid) {
  // Extra columns are cut off. A grid with fewer columns, as before its first fill, is left alone,
  // because the loop below sets a width for every one of kForecastColumns.
  if (grid->Cols() > kForecastColumns) grid->setCols(kForecastColumns);
  if (grid->Cols() < kForecastColumns) return;
  // The quarters of the width the columns can fill without a horizontal scroll bar.
  const auto widths = ForecastWidths(grid->ClientWidth());
  for (int col = 0; col < kForecastColumns; ++col) grid->setColWidth(col, widths[static_cast<std::size_t>(col)]);
}

void frmPrognoz::Form_Resize() {
  try {
    if (WindowState() == vb::vbMinimized) return;
    RestrictFormSize(this, 0, 0);
    const int w = Width(), h = Height();
    const int bh = cmbDoc[kExit]->Height();
    tbDoc->setWidth(std::abs(w - 200));
    tbDoc->setHeight(std::abs(h - 6 * bh));
    for (vb::FlexGrid* grid : {fgrWork, fgrAdd}) {
      // Both grids get the same rectangle, so changing tabs moves nothing. With a window 6105 high
      // and buttons 400 high, the tabs are 6105 - 2400 = 3705 high and the grids 6105 - 2840 =
      // 3265.
      grid->Move(tbDoc->Left() + 50, tbDoc->Top() + bh, std::max(0, tbDoc->Width() - 100), forecastAbsTwips(h - 7.1 * bh));
      layoutColumns(grid);
    }
    // In the same example the buttons stand at 6105 - 920 = 5185, and the shares frame 267 higher,
    // at 4918.
    const int top = forecastAbsTwips(h - 2.3 * bh);
    vb::Control* exit = cmbDoc[kExit];
    exit->Move(w - exit->Width() - 300, top);
    cmbDoc[kReport]->Move(exit->Left() - cmbDoc[kReport]->Width() - 50, top);
    cmbDoc[kHidden]->Move(cmbDoc[kReport]->Left() - cmbDoc[kHidden]->Width() - 50, top);
    frAn->Move(tbDoc->Left() + 50, top - forecastAbsTwips(2.0 * bh / 3));
    // There is no chart until a row has first been entered. It is resized last, when the grid and
    // the button it was given are in their new places.
    if (chart_) chart_->Resize();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Resize"));
  }
}

void frmPrognoz::MouseWheel(int, int Rotation, int, int) { FlexWheelScroll(gridOf(tbDoc->Tab()), Rotation); }

// ---------------------------------------------------------------------------------------
// The tabs and the buttons.

void frmPrognoz::SetControls() {
  const bool forecast = tbDoc->Tab() == kForecastTab;
  fgrWork->setVisible(forecast);
  cmbDoc[kReport]->setVisible(forecast);
  frAn->setVisible(!forecast);
  fgrAdd->setVisible(!forecast);
}

// Clearing both flags makes each tab read its data afresh the next time it is shown.
void frmPrognoz::InitAdds() { loaded_ = {false, false}; }

void frmPrognoz::tbDoc_Click(int) {
  try {
    SetControls();
    if (tbDoc->Tab() == kForecastTab) {
      if (!loaded_[kForecastTab]) LoadToFormPrognoz();
      if (!firstActivation_) {
        fgrWork->SetFocus();
        enterCell(kForecastTab);
      }
    } else {
      // Painting is off during the fill. LoadToFormAnaliz reports its own errors and returns, so
      // the lines after it still turn painting on; the handler below does so for an error raised
      // elsewhere.
      fgrAdd->setRedraw(false);
      if (!loaded_[kAnalysisTab]) LoadToFormAnaliz();
      fgrAdd->setVisible(true);
      fgrAdd->SetFocus();
      fgrAdd->setRedraw(true);
    }
    SetControls();
  } catch (const vb::Error& e) {
    fgrAdd->setRedraw(true);
    vb::showError(e, Name() + QStringLiteral(" tbDoc_Click"));
  }
}

void frmPrognoz::cmbDoc_Click(int index) {
  try {
    if (index == kExit) {
      Unload();
      return;
    }
    if (index != kReport) return;
    // The window steps aside for the print container; the main window shows it again,
    // its lists as they were, when the preview closes.
    RequestReport(ReportRequest(16).titled(Caption()), [this] { Hide(); });
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cmbDoc_Click"));
  }
}

// ---------------------------------------------------------------------------------------
// The lists.

void frmPrognoz::selectFirstRow(vb::FlexGrid* grid) {
  if (grid->Rows() < 2) return;
  grid->setRow(1);
  grid->setRowSel(1);
  grid->setCol(0);
  grid->setColSel(grid->Cols() - 1);
}

void frmPrognoz::LoadToFormPrognoz() {
  try {
    // The filters are read at each load, so the two tabs follow the main window as it stood when
    // each was filled.
    const AnalysisFilters f = MainWindowFilters();
    GridCols = ForecastColumns(false, fgrWork->ClientWidth());
    // Over a long period the list takes seconds: Esc stops it with what it has, and the
    // tab loads afresh when it is chosen again.
    const bool whole = LoadStoppable(this, fgrWork, [&] {
      dao::Recordset rs = OpenForecast(f);
      RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
    });
    // Runs after a stopped load too, so the rows that did arrive show the mailing as text like
    // those of a full list.
    for (int r = 1; r < fgrWork->Rows(); ++r)
      fgrWork->setCellText(r, kForecastMailing, MailingText(fgrWork->TextMatrix(r, kForecastMailing)));
    setCaption(ForecastCaption(f));
    SetIdColor(fgrWork, kForecastWork, 0, 0);
    layoutColumns(fgrWork);
    selectFirstRow(fgrWork);
    // Set last and only for a complete list: after Esc the rows can be seen and their cards
    // opened, but enterCell draws no chart for them.
    loaded_[kForecastTab] = whole;
  } catch (const vb::Error& e) {
    // The window stays open with what was filled.
    vb::showError(e, Name() + QStringLiteral(" LoadToFormPrognoz"));
  }
}

void frmPrognoz::LoadToFormAnaliz() {
  try {
    const AnalysisFilters f = MainWindowFilters();
    GridCols = ForecastColumns(true, fgrAdd->ClientWidth());
    const bool whole = LoadStoppable(this, fgrAdd, [&] {
      dao::Recordset rs = OpenAnaliz(f);
      RefreshFGridTotal(fgrAdd, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
    });
    SetIdColor(fgrAdd, kForecastWork, 0, 0);
    layoutColumns(fgrAdd);
    // The shares are those of the whole period or none.
    if (whole)
      SetAnalizValues();
    else
      for (int i = 0; i < 7; ++i) txtAn[i]->setText(QString());
    selectFirstRow(fgrAdd);
    loaded_[kAnalysisTab] = whole;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormAnaliz"));
  }
}

void frmPrognoz::SetAnalizValues() {
  // With no data rows the boxes keep what they hold, which is "0" from the constructor if nothing
  // was written since.
  if (fgrAdd->Rows() < 2) return;
  std::vector<std::optional<long long>> differences;
  differences.reserve(static_cast<std::size_t>(fgrAdd->Rows() - 1));
  for (int r = 1; r < fgrAdd->Rows(); ++r) {
    const QString cell = fgrAdd->TextMatrix(r, kAnalizDifference).trimmed();
    bool ok = false;
    const long long days = cell.toLongLong(&ok);
    // A cell that is not a whole number goes in as an empty value instead of being skipped, so
    // there is one entry per row: "5", "" and "-3" give 5, none and -3.
    differences.push_back(ok ? std::optional<long long>(days) : std::nullopt);
  }
  const auto shares = AnalizShares(differences);
  if (!shares) return;
  for (int i = 0; i < 7; ++i) txtAn[i]->setText((*shares)[static_cast<std::size_t>(i)]);
}

// ---------------------------------------------------------------------------------------
// The chart of the current row, and the card.

void frmPrognoz::enterCell(int tab) {
  vb::FlexGrid* grid = gridOf(tab);
  if (!loaded_[static_cast<std::size_t>(tab)]) return;
  const int row = grid->Row();
  if (row < 1 || row >= grid->Rows() || !holdsId(grid->TextMatrix(row, kForecastCard))) return;
  // Set before drawing, since the call that draws is given dates and a class but no card number.
  CurrentCartCard = grid->TextMatrix(row, kForecastCard).toInt();
  drawChartFor(tab);
}

void frmPrognoz::drawChartFor(int tab) {
  vb::FlexGrid* grid = gridOf(tab);
  const int row = grid->Row();
  const QString today = vb::Today().toDisplayText();
  // A blank date cell counts as today, so a work with no date yet still has a place on the chart.
  const auto orToday = [&](int col) {
    const QString text = grid->TextMatrix(row, col);
    return text.isEmpty() ? today : text;
  };
  QString forecast = orToday(kForecastDate);
  const QString real = tab == kAnalysisTab ? orToday(kAnalizFact) : QString();
  const QString work = grid->TextMatrix(row, kForecastWork);
  // The class of the next work, 1 to 3; anything else charts no forecast.
  const int cls = holdsId(work) ? work.toInt() : 0;
  const std::int16_t workClass = cls == 1 ? 1 : cls == 2 ? 2 : cls == 3 ? 3 : 0;
  // Made on the first draw and kept for both tabs. It is given fgrWork even when the analysis tab
  // is open, which works because Form_Resize puts both grids in the same place.
  if (!chart_) chart_ = NewWorksChart({this, &lnDgr, &lbDgr, &shDgr, &lbYear, fgrWork, cmbDoc[kHidden], nullptr});
  DrawGrafic(*chart_, vb::Date(), vb::Date(), forecast, real, workClass);
}

// Unlike enterCell this does not ask loaded_, so a card also opens from a list that Esc cut short.
void frmPrognoz::openCard(int tab) {
  vb::FlexGrid* grid = gridOf(tab);
  const int row = grid->Row();
  if (row < 1 || row >= grid->Rows() || !holdsId(grid->TextMatrix(row, kForecastCard))) return;
  CurrentCartCard = grid->TextMatrix(row, kForecastCard).toInt();
  if (!FormAvailable(QStringLiteral("frmCart"))) return;
  ShowForm(QStringLiteral("frmCart"), vb::vbModal);
}

void frmPrognoz::grid_DblClick(int tab) {
  try {
    openCard(tab);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" DblClick"));
  }
}

void frmPrognoz::grid_KeyDown(int tab, int& keyCode) {
  if (keyCode != vb::vbKeyReturn) return;
  // Zeroing the code uses up the Enter key, so the grid does not act on it as well.
  keyCode = 0;
  try {
    openCard(tab);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" KeyDown"));
  }
}

// ---------------------------------------------------------------------------------------
// Sorting by a header click.

void frmPrognoz::grid_MouseDown(int tab, int, double x, double y) {
  vb::FlexGrid* grid = gridOf(tab);
  const auto t = static_cast<std::size_t>(tab);
  // While the button is down the chart stays: a click selects a row and nothing more.
  pressedOnLoaded_[t] = loaded_[t];
  loaded_[t] = false;
  if (tab == kForecastTab && grid->Rows() < 2) return;
  // A click right of the last column is on no column: it sorts nothing (the column
  // clicked before would be sorted again).
  if (FlexColumnUnder(grid, x) < 0) return;
  FlexColumnAtX(x, 0, grid);
  // Just the header row sorts: with a header 300 high, a click at y = 120 sorts and one at y = 450
  // merely selects a row.
  if (y < grid->RowHeight(0) && EditCell.Col >= 0) Sort(grid);
}

void frmPrognoz::grid_MouseUp(int tab) {
  const auto t = static_cast<std::size_t>(tab);
  if (pressedOnLoaded_[t]) loaded_[t] = true;
  pressedOnLoaded_[t] = false;
}

void frmPrognoz::Sort(vb::FlexGrid* grid) {
  // The header and a single data row leave nothing to reorder.
  if (grid->Rows() < 3) return;
  try {
    grid->setRedraw(false);
    StatSetInfor(QStringLiteral("Идет сортировка данных"));
    // Five years' rows take seconds: Esc stops the sort with the list as it was.
    const bool sorted = SortStoppable(this, grid, [&](const vb::SortWatch& watch) {
      for (int col = 0; col < grid->Cols(); ++col) grid->setCellPictureAt(0, col, QPixmap());
      return SetSortOrder(grid, watch);
    });
    if (!sorted) {
      grid->setRedraw(true);
      return;
    }
    // Other sorts scatter the row numbers and stripes, so both are laid again from the top. After
    // a sort by the number itself this would undo the result: 3, 2, 1 would be rewritten as 1, 2,
    // 3.
    if (EditCell.Col != kForecastNumber) {
      const int rows = grid->Rows();
      StatInitMeter(QStringLiteral("Форматирование"), rows - 1);
      for (int r = 1; r < rows; ++r) {
        grid->setCellText(r, kForecastNumber, QString::number(r));
        grid->setRowBackColor(r, zebraColor(r));
        StatUpdateMeter(r);
      }
    }
    SetIdColor(grid, kForecastWork, 0, 0);
    StatClearMeter();
    selectFirstRow(grid);
    grid->setRedraw(true);
    StatSetInfor(QString());
  } catch (const vb::Error& e) {
    grid->setRedraw(true);
    StatClearMeter();
    StatSetInfor(QString());
    vb::showError(e, Name() + QStringLiteral(" Sort"));
  }
}

bool frmPrognoz::SetSortOrder(vb::FlexGrid* grid, const vb::SortWatch& watch) {
  const int col = EditCell.Col;
  // A column outside the grid counts as finished, not stopped, and leaves the direction as it was.
  if (col < 0 || col >= grid->Cols()) return true;
  grid->setCellPictureAt(0, col, ascending_ ? pcAD->Picture() : pcAU->Picture());
  const bool analysis = grid == fgrAdd;
  // The difference and fact columns are tested for the analysis grid alone, as the same index in
  // the other grid is a different column. Numbers need their own order: as text, "10" would come
  // before "9".
  const bool numeric = col == kForecastNumber || (analysis && col == kAnalizDifference);
  const bool date = col == kForecastDate || (analysis && col == kAnalizFact);
  grid->setRow(1);
  // grid->Sort is passed no column and goes by the current cell, so the clicked column must be
  // made current first.
  grid->setCol(col);
  bool sorted = true;
  if (date)
    sorted = FlexSortByDate(grid, static_cast<std::int16_t>(col),
                            ascending_ ? vb::flexSortNumericAscending : vb::flexSortNumericDescending, watch);
  else if (numeric)
    sorted = grid->Sort(ascending_ ? vb::flexSortNumericAscending : vb::flexSortNumericDescending, watch);
  else
    sorted = grid->Sort(ascending_ ? vb::flexSortGenericAscending : vb::flexSortGenericDescending, watch);
  // A stopped sort keeps the direction, so the next click tries the same order again.
  if (!sorted) return false;
  // Whatever the column or the grid, the next sort goes the other way.
  ascending_ = !ascending_;
  return true;
}
