#include "warehouse/windows/frmHistory.h"

#include "Dialogs.h"
#include "Runtime.h"
#include "VbError.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/mdApi.h"
#include "warehouse/BatchHistory.h"

namespace {

constexpr int kColumns = 10;
// Column 0 shows the row's kind by its colour; the other columns of a batch and of a
// transfer are bold.
constexpr std::uint32_t kBatchColour = 0xFFFF00;
constexpr std::uint32_t kWriteOffColour = 0xDBFDFB;
constexpr std::uint32_t kTransferColour = 0xFF0000;
constexpr int kPumpEveryMs = 40;

bool holdsNumber(const QString& text) { return !text.isEmpty() && vb::Variant(text).isNumeric(); }

}  // namespace

frmHistory::frmHistory() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("История партии"));
  fgrWork = new vb::FlexGrid(client(), QStringLiteral("fgrWork"));
  fgrWork->Move(0, 0, 11900, 6200);
  fgrWork->setSelectionMode(1);
  setWidth(12000);
  setHeight(6720);
}

std::vector<vb::Variant> frmHistory::columnWidths() const {
  const int w = static_cast<int>(vb::roundHalfEven(fgrWork->Width() / 8.0));
  const int half = static_cast<int>(vb::roundHalfEven(w / 2.0));
  return {vb::Variant(static_cast<std::int32_t>(vb::roundHalfEven(w / 4.0))),
          vb::Variant(0),
          vb::Variant(w),
          // A work's date carries its time: the date takes a quarter more, the owner's
          // column a quarter less.
          vb::Variant(static_cast<std::int32_t>(vb::roundHalfEven(w * 1.25))),
          vb::Variant(static_cast<std::int32_t>(vb::roundHalfEven(w * 1.5))),
          vb::Variant(static_cast<std::int32_t>(vb::roundHalfEven(w * 1.25))),
          vb::Variant(half),
          vb::Variant(half),
          vb::Variant(half),
          vb::Variant(w)};
}

void frmHistory::Form_Load() {
  try {
    SetSize(this, kGeometrySetting);
    FlexFormat();
    LoadParty(HistoryParty, 1);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmHistory::Form_Activate() { HookMouseWheel(this); }

void frmHistory::Form_Unload(int&) {
  UnhookMouseWheel();
  SaveSize(this, kGeometrySetting);
}

void frmHistory::Form_Resize() {
  try {
    if (WindowState() == vb::vbMinimized) return;
    RestrictFormSize(this, 0, 0);
    fgrWork->Move(0, 0, std::max(0, Width() - 100), std::max(0, Height() - 500));
    FlexMSColWidth(fgrWork, columnWidths());
    FlexKeepFiguresWhole(fgrWork);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Resize"));
  }
}

void frmHistory::MouseWheel(int, int Rotation, int, int) { FlexWheelScroll(fgrWork, Rotation); }

void frmHistory::FlexFormat() {
  try {
    FlexFormatStandart(fgrWork,
                       QStringLiteral("^*|<|^Идентификатор|^Дата|<Наименование|<Принадлежность|>Кол-во|>Остаток|>Цена|<Работник"),
                       columnWidths());
    // The header and the batch's own row head the grid; the tree follows.
    fgrWork->setRows(3);
    fgrWork->setFixedRows(2);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" FlexFormat"));
  }
}

void frmHistory::SetTovarToCaption() {
  try {
    setCaption(BatchHistory::Caption(HistoryParty));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetTovarToCaption"));
  }
}

void frmHistory::LoadParty(std::int32_t batch, int level) {
  try {
    if (level == 1) SetTovarToCaption();
    BatchHistory::Walk(batch, [this](const BatchHistoryRow& row) { return LoadPartyChildToGrid(row); });
  } catch (const vb::Error& e) {
    // What was loaded so far stays shown.
    vb::showError(e, Name() + QStringLiteral(" LoadParty"));
  }
  if (!isLoaded()) return;
  // The spare last row goes.
  const int last = fgrWork->Rows() - 1;
  if (last > 1 && !holdsNumber(fgrWork->TextMatrix(last, 0))) fgrWork->setRows(last);
  FlexKeepFiguresWhole(fgrWork);
}

bool frmHistory::LoadPartyChildToGrid(const BatchHistoryRow& row) {
  if (!isLoaded()) return false;
  int r = 1;
  if (row.kind != BatchHistoryRow::Batch) {
    r = fgrWork->Rows() - 1;
    if (holdsNumber(fgrWork->TextMatrix(r, 0))) {
      fgrWork->setRows(fgrWork->Rows() + 1);
      r = fgrWork->Rows() - 1;
    }
  }
  for (int c = 0; c < kColumns; ++c) fgrWork->setTextMatrix(r, c, row.cells[static_cast<std::size_t>(c)]);
  const std::uint32_t colour = row.kind == BatchHistoryRow::Batch      ? kBatchColour
                               : row.kind == BatchHistoryRow::Transfer ? kTransferColour
                                                                       : kWriteOffColour;
  fgrWork->setRow(r);
  fgrWork->setCol(0);
  fgrWork->setCellBackColor(colour);
  if (row.kind != BatchHistoryRow::WriteOff) {
    fgrWork->setCol(1);
    fgrWork->setColSel(kColumns - 1);
    fgrWork->setFillStyle(1);
    fgrWork->setCellFontBold(true);
    fgrWork->setFillStyle(0);
    fgrWork->setCol(0);
  }
  // The window answers while a long tree fills (the messages run every few hundredths of
  // a second, not after every row, which would take longer than the rows themselves);
  // one closed meanwhile takes no more rows.
  if (!pumped_.isValid() || pumped_.elapsed() >= kPumpEveryMs) {
    vb::DoEvents();
    pumped_.start();
  }
  return isLoaded();
}
