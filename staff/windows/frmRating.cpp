/*
 * Fills one grid with a ranking of works and keeps it fitted to the window. Form_Load settles the
 * kind first; the loader for that kind then takes the filters, sets the caption and GridCols,
 * opens the query and fills the grid. Form_Resize relies on the stored kind to share out the width
 * again. The wheel hook taken on activation is released on unload, when the window's size is saved
 * as well.
 */
#include "staff/windows/frmRating.h"

#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ReportRequest.h"
#include "foundation/Settings.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/mdApi.h"
#include "staff/WorksRating.h"
#include "staff/windows/MainWindowFilters.h"

namespace {
// The columns the grid keeps once filled: the colour column is needed only to paint "#".
constexpr int kShownColumns = 6;
}  // namespace

frmRating::frmRating() : Form(QString::fromLatin1(FormName)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setCaption(QStringLiteral("Рейтинг работ"));
  fgrWork = new vb::FlexGrid(client(), QStringLiteral("fgrWork"));
  fgrWork->Move(50, 50, 9160, 5400);
  fgrWork->setSelectionMode(1);
  cmbDoc.add(kReport, new vb::CommandButton(client(), QStringLiteral("cmbDoc"), QStringLiteral("Отчет")));
  cmbDoc.add(kExit, new vb::CommandButton(client(), QStringLiteral("cmbDoc"), QStringLiteral("Выход")));
  // The indices are 0 and 2, so the loop names them rather than counting. Each handler captures i
  // by value and so passes its own button's index.
  for (int i : {kReport, kExit}) {
    cmbDoc[i]->setWidth(1100);
    cmbDoc[i]->Click = [this, i] { cmbDoc_Click(i); };
  }
  setWidth(9360);
  setHeight(6720);
}

void frmRating::Form_Load() {
  try {
    SetSize(this, kGeometrySetting);
    // Copied from the global so that a later change of RatingKind can't alter the layout of a grid
    // already filled: Form_Resize looks at kind_ alone.
    kind_ = RatingKind;
    if (kind_ == kRatingCartridges)
      LoadToFormRating();
    else if (kind_ == kRatingApparatus)
      LoadToFormRatingApparats();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

// The wheel over the window scrolls the rating while it is the active window.
void frmRating::Form_Activate() { HookMouseWheel(this); }

void frmRating::Form_Unload(int&) {
  UnhookMouseWheel();
  SaveSize(this, kGeometrySetting);
}

void frmRating::LoadToFormRating() {
  try {
    // Read once, so the caption and the query describe the same selection.
    const AnalysisFilters f = MainWindowFilters();
    setCaption(RatingCaption(kRatingCartridges, f));
    GridCols = RatingColumns(kRatingCartridges, fgrWork->ClientWidth());
    LoadStoppable(this, fgrWork, [&] {
      dao::Recordset rs = OpenRating(kRatingCartridges, f);
      RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
    });
    // Each "#" in its specification type's colour (white without one).
    SetIdColorNew(fgrWork, kRatingColour, 0, 0, 0, 0);
    // Cut only after the painting, which needs the colour column; that column is not among the six
    // kept.
    fgrWork->setCols(kShownColumns);
  } catch (const vb::Error& e) {
    // What was filled so far stays shown.
    vb::showError(e, Name() + QStringLiteral(" LoadToFormRating"));
  }
}

void frmRating::LoadToFormRatingApparats() {
  try {
    const AnalysisFilters f = MainWindowFilters();
    setCaption(RatingCaption(kRatingApparatus, f));
    GridCols = RatingColumns(kRatingApparatus, fgrWork->ClientWidth());
    LoadStoppable(this, fgrWork, [&] {
      dao::Recordset rs = OpenRating(kRatingApparatus, f);
      RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
    });
    fgrWork->setCols(kShownColumns);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormRatingApparats"));
  }
}

void frmRating::Form_Resize() {
  try {
    if (WindowState() == vb::vbMinimized) return;
    RestrictFormSize(this, 0, 0);
    const int buttonHeight = cmbDoc[kExit]->Height();
    // Three button heights stay free for the button row. With a height of 6720 and buttons of 400
    // the grid spans 50 to 5570 and the buttons start at 6720 - 920 = 5800. max stops a tiny
    // window from giving a negative size.
    fgrWork->Move(50, 50, std::max(0, Width() - 100), std::max(0, Height() - 3 * buttonHeight));
    if (fgrWork->Cols() > kShownColumns) fgrWork->setCols(kShownColumns);
    // A grid that doesn't have its six columns yet keeps its widths, since the loop below
    // addresses columns 1 to 5.
    if (IsRatingKind(kind_) && fgrWork->Cols() == kShownColumns) {
      // The quarters of the width the columns can fill without a horizontal scroll bar.
      const std::vector<std::int32_t> w = RatingWidths(kind_, fgrWork->ClientWidth());
      fgrWork->setColWidth(0, 0);
      // Column 0 is hidden, so the widths start with column 1: w[0] is for it and w[4] for column
      // 5.
      for (int c = 1; c < kShownColumns; ++c) fgrWork->setColWidth(c, w[static_cast<std::size_t>(c - 1)]);
    }
    const int top = static_cast<int>(std::lround(std::abs(Height() - 2.3 * buttonHeight)));
    vb::Control* exit = cmbDoc[kExit];
    exit->Move(Width() - exit->Width() - 300, top);
    cmbDoc[kReport]->Move(exit->Left() - cmbDoc[kReport]->Width() - 50, top);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Resize"));
  }
}

void frmRating::MouseWheel(int, int Rotation, int, int) { FlexWheelScroll(fgrWork, Rotation); }

void frmRating::cmbDoc_Click(int index) {
  try {
    if (index == kExit) {
      Unload();
      return;
    }
    if (index != kReport) return;
    // The window steps aside for the print container; the main window shows it again
    // when the preview closes.
    RequestReport(ReportRequest(15).titled(Caption()), [this] { Hide(); });
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cmbDoc_Click"));
  }
}
