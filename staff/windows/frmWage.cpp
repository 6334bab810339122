/*
 * Shows the wages of a period in a grid and passes them on for printing. On loading, the period,
 * worker and section are taken from the main window, the shared settings are added, and the staff
 * core computes a sheet of captions and rows; the window itself decides only fonts, colours,
 * merging and widths. The request and the method derived from it are kept, because the report is
 * chosen by the first and the column widths at each resize by the second. The grid must be cut to
 * eight columns before it is laid out.
 */
#include "staff/windows/frmWage.h"

#include <cmath>

#include "Clock.h"
#include "CommandButton.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ReportRequest.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/mdApi.h"

using staff::Method;
using staff::RowKind;

namespace {

// The grid's own alignment codes, all centred vertically.
constexpr int kLeft = 1, kCentre = 4, kRight = 7;

int twips(double value) { return static_cast<int>(std::lround(value)); }

// The two methods whose sheets are lists of lines: their worker rows are merged, their column 4 is
// text aligned left, and no colouring by kind is done.
bool byLines(Method m) { return m == Method::RecordedWorks || m == Method::Service; }

// The error box's title of each way of computing.
QString loaderName(Method m) {
  switch (m) {
    case Method::TimeNorms:
      return QStringLiteral(" LoadToFormWage");
    case Method::Percent:
      return QStringLiteral(" LoadToFormWagePercent");
    case Method::RecordedWorks:
      return QStringLiteral(" LoadToFormWageWork");
    case Method::Service:
      return QStringLiteral(" LoadToFormWageService");
    case Method::None:
      break;
  }
  return QStringLiteral(" LoadForm");
}

// Today stands in for a missing picker or one without a date, so with neither end given the period
// is the present day.
vb::Date dateIn(const vb::DTPicker* picker) {
  if (!picker) return vb::Today();
  const vb::Variant v = picker->Value();
  return v.isDate() ? v.toDate() : vb::Today();
}

}  // namespace

frmWage::frmWage() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Зарплата"));
  Move(0, 0, 11880, 7800);
  QWidget* c = client();
  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->setFixedCols(0);
  fgrWork->setRows(1);
  cmbDoc.add(kReport, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Отчет")));
  cmbDoc.add(kExit, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Выход")));
  cmbDoc.onEach([this](int i, vb::CommandButton* b) {
    b->Move(0, 0, 1215, 375);
    b->Click = [this, i] { cmbDoc_Click(i); };
  });
  // A list to read and print: Escape closes it as "Выход" does.
  setKeyPreview(true);
  layoutControls();
}

void frmWage::Form_Load() {
  try {
    // The size is restored first, under the same setting that Form_Unload saves it to, so the list
    // is laid out in the final window.
    SetSize(this, kGeometrySetting);
    LoadForm();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmWage::Form_Activate() { HookMouseWheel(this); }
void frmWage::Form_Deactivate() { UnhookMouseWheel(); }

void frmWage::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != vb::vbKeyEscape) return;
  // A zeroed code tells the caller that the key is used up.
  KeyCode = 0;
  Unload();
}

void frmWage::MouseWheel(int, int Rotation, int, int) { FlexWheelScroll(fgrWork, Rotation); }

void frmWage::Form_Unload(int&) {
  // Released here as well as on deactivation, so that the wheel is not left hooked to a window
  // that is closing.
  UnhookMouseWheel();
  SaveSize(this, kGeometrySetting);
}

void frmWage::LoadForm() {
  try {
    const MainWindowParts& main = mainWindowParts();
    staff::WageRequest r;
    r.begin = dateIn(main.dtBegin);
    r.end = dateIn(main.dtEnd);
    // A worker is chosen when the box shows a name.
    if (main.cbmWorker && !main.cbmWorker->Text().isEmpty()) {
      r.worker = main.cbmWorker->Code();
      r.workerName = main.cbmWorker->Text();
    }
    r.serviceSection = ActiveModule == 3;
    // A period that ends before it begins holds no work: the worker is told why the list
    // is empty rather than left to guess.
    if (r.end.dateOnly() < r.begin.dateOnly())
      vb::MsgBox(QStringLiteral("Конец периода (%1) раньше его начала (%2): за такой период работ нет. Задайте "
                                "период в главном окне.")
                     .arg(r.end.dateOnly().toDisplayText(), r.begin.dateOnly().toDisplayText()),
                 vb::vbInformation, vb::appTitle());
    // Also reached after the message about a reversed period: the message explains the result and
    // does not stop the loading.
    LoadWages(staff::WithSharedSettings(r));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadForm"));
  }
}

void frmWage::LoadWages(const staff::WageRequest& request) {
  request_ = request;
  // Set before the reading starts, because the title of an error and the column widths both depend
  // on it.
  method_ = staff::MethodOf(request);
  staff::WageSheet sheet;
  try {
    // Five years take seconds to read: Esc gives the reading up, and a sheet is shown
    // whole or not at all.
    if (!LoadStoppable(this, fgrWork, [&] { sheet = staff::CalculateWages(request); }, true)) return;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + loaderName(method_));
    return;
  }
  const bool lines = byLines(method_);
  // A sheet without captions still gets eight columns, with blank headings. A wider sheet keeps
  // all its columns until the colouring below is done.
  const int cols = sheet.captions.isEmpty() ? 8 : static_cast<int>(sheet.captions.size());
  fgrWork->setRedraw(false);
  fgrWork->setRows(1);
  fgrWork->setCols(cols);
  fgrWork->setFixedRows(1);
  fgrWork->setMergeCells(lines ? 1 : 0);
  for (int col = 0; col < cols; ++col) {
    fgrWork->setTextMatrix(0, col, col < sheet.captions.size() ? sheet.captions[col] : QString());
    // Column 1 is centred, columns 0, 2 and 3 are left and the rest right, except that sheets of
    // lines have column 4 on the left too. So column 4 is left for Service but right for Percent;
    // the next line then centres column 3 for RecordedWorks alone.
    int a = col == 1 ? kCentre : col < 4 || (lines && col == 4) ? kLeft : kRight;
    if (method_ == Method::RecordedWorks && col == 3) a = kCentre;
    fgrWork->setColAlignment(col, a);
  }
  fgrWork->setRows(static_cast<int>(sheet.rows.size()) + 1);
  for (int i = 0; i < static_cast<int>(sheet.rows.size()); ++i) {
    const staff::WageRow& row = sheet.rows[static_cast<std::size_t>(i)];
    const int r = i + 1;
    // A row with fewer cells than the heading leaves the remaining ones blank.
    for (int col = 0; col < cols && col < row.cells.size(); ++col) fgrWork->setTextMatrix(r, col, row.cells[col]);
    switch (row.kind) {
      case RowKind::Worker:
        fgrWork->setRowFont(r, staff::kWorkerColour, true);
        // Merging joins neighbouring cells of equal text, and works only because setMergeCells was
        // given 1 for these sheets.
        if (lines) fgrWork->setMergeRow(r, true);
        break;
      case RowKind::Detail:
        if (row.zeroSum) fgrWork->setRowFont(r, staff::kDefectColour, false);
        break;
      case RowKind::Defect:
        for (int col : {static_cast<int>(staff::kNumber), static_cast<int>(staff::kSum)}) {
          // Cell colour and font apply to the current cell, so it has to be moved there first; the
          // cursor returns to the first row after the loop.
          fgrWork->setRow(r);
          fgrWork->setCol(col);
          fgrWork->setCellForeColor(staff::kDefectColour);
          fgrWork->setCellFontBold(true);
        }
        break;
      case RowKind::Line:
        // Stripes by grid row: row 1 is white, row 2 grey, row 3 white again.
        fgrWork->setRowBackColor(r, r % 2 == 1 ? 0xFFFFFFu : 0xEBEBEBu);
        break;
    }
  }
  // The kind of each work colours its number; the column of kinds is not shown.
  if (!lines && fgrWork->Rows() > 1) SetIdColor(fgrWork, staff::kType, 0, 0);
  // Only after SetIdColor, which reads the kind from its column, and before layoutControls, since
  // columnWidths does nothing while there are more than eight columns.
  fgrWork->setCols(8);
  if (fgrWork->Rows() > 1) {
    fgrWork->setRow(1);
    fgrWork->setCol(0);
  }
  layoutControls();
  fgrWork->setRedraw(true);
  // The tail reaches the printed report as well, which takes its title from the caption.
  if (!sheet.captionTail.isEmpty()) setCaption(Caption() + sheet.captionTail);
}

void frmWage::Form_Resize() {
  try {
    // A minimized window has no useful size to lay the controls out in.
    if (WindowState() == vb::vbMinimized) return;
    RestrictFormSize(this, 0, 0);
    layoutControls();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Resize"));
  }
}

void frmWage::layoutControls() {
  vb::CommandButton* exit = cmbDoc[kExit];
  vb::CommandButton* report = cmbDoc[kReport];
  // The absolute value keeps the size from going negative in a very small window. At the
  // constructor's 11880 by 7800 with buttons 375 high, the grid is 11780 by 6675 and "Выход"
  // stands at 10365, 6938; "Отчет" is placed from it, at 9100.
  fgrWork->Move(0, 0, std::abs(Width() - 100), std::abs(Height() - 3 * exit->Height()));
  exit->Move(Width() - exit->Width() - 300, twips(Height() - 2.3 * exit->Height()));
  report->Move(exit->Left() - report->Width() - 50, twips(Height() - 2.3 * report->Height()));
  columnWidths();
}

void frmWage::columnWidths() {
  if (fgrWork->Cols() > 8) return;  // still loading
  if (fgrWork->Cols() < 8) fgrWork->setCols(8);
  const double c = fgrWork->Width() / 5.0;
  // Column 0 is hidden. With a grid 10500 wide c is 2100, and the others get 350, 3850, 1800 and
  // four times 1050: 10200 in all, leaving c / 7 = 300 free.
  double w[8] = {0, c / 6, 2 * c - c / 6, 6 * c / 7, c / 2, c / 2, c / 2, c / 2};
  if (method_ == Method::Service) {
    // These widths add up to 5c - 300, and so do those of RecordedWorks: the 300 taken from column
    // 5 is what stays free.
    const double v[8] = {0, c / 6, c, c, 2 * c - c / 6 - c / 2, c / 2 - 300, c / 2, c / 2};
    std::copy(std::begin(v), std::end(v), w);
  } else if (method_ == Method::RecordedWorks) {
    const double v[8] = {0, c / 6, c + c / 3, 2 * c / 3, 2 * c - c / 6 - c / 2, c / 2 - 300, c / 2, c / 2};
    std::copy(std::begin(v), std::end(v), w);
  }
  // Column 5 of the sheets of lines, c / 2 - 300, would fall below zero in a grid narrower than
  // 3000.
  for (int col = 0; col < 8; ++col) fgrWork->setColWidth(col, std::max(0, twips(w[col])));
  FlexKeepFiguresWhole(fgrWork);
}

void frmWage::cmbDoc_Click(int Index) {
  try {
    if (Index == kExit) {
      Unload();
      return;
    }
    // The report's code comes from the request LoadWages kept, not from the main window's
    // controls, which may have been changed since.
    if (Index != kReport) return;
    // The window steps aside for the print container; without one it stays.
    RequestReport(ReportRequest(staff::WageReportCode(request_)).titled(Caption()), [this] { Hide(); });
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cmbDoc_Click"));
  }
}
