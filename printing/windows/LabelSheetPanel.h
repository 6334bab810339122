#pragma once
// pcBarCode: the print container's panel of barcode label sheets (ReportMode 1). The
// worker types the start code and the layout, previews the sheets and prints them on
// the printer chosen in the container's list; the layout is kept in the shared settings
// (printing/LabelSheets.h), asked about when the container closes after a change.
//
// The preview shows the series from the start code and advances nothing, however often
// it is redrawn (zoom, module width, font, size, orientation): only a printout moves the
// start code on, to the code after the last label printed, so the printout carries the
// codes the preview showed. The printout spends its codes before anything is sent
// (printing::TakeLabelSeries): the next free code is stored at once, and a start code
// among codes printed meanwhile at another workstation moves past them, told. A preview
// replaces only its own earlier sheets. A pass that stops (bad values, no printer, the
// worker says no, a code already on a cartridge card) sends nothing to the printer.
//
// The question on closing covers the layout only: the start code is stored by the
// printout, and a start code typed and not printed is not kept.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "Page.h"
#include "printing/LabelSheets.h"

namespace vb {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class TextBox;
}  // namespace vb

class LabelSheetPanel {
 public:
  // Lays its controls into the container's pcBarCode frame.
  explicit LabelSheetPanel(vb::Frame* pcBarCode);
  ~LabelSheetPanel();

  vb::TextBox* ctrP1 = nullptr;  // the start code
  vb::TextBox* txtSignature = nullptr;
  vb::TextBox* ctrP2 = nullptr;  // columns
  vb::TextBox* ctrP3 = nullptr;  // vertical gap, mm
  vb::TextBox* ctrP4 = nullptr;  // horizontal gap, mm
  vb::TextBox* ctrP5 = nullptr;  // left margin, mm
  vb::TextBox* ctrP6 = nullptr;  // top margin, mm
  vb::TextBox* ctrP7 = nullptr;  // rows
  vb::TextBox* ctrP8 = nullptr;  // bar height, mm
  vb::ComboBox* cbZoom = nullptr;
  vb::ComboBox* cbW = nullptr;
  vb::ComboBox* cbFonts = nullptr;
  vb::ComboBox* cbFontSize = nullptr;
  vb::ComboBox* cbOrient = nullptr;
  vb::CheckBox* chbAuto = nullptr;
  vb::CommandButton* cmdPreview = nullptr;

  // The container's load in this mode: the lists and their first choices, then the
  // stored settings; nothing counts as changed afterwards.
  void start();
  void LoadParamsBarCodes();
  // Asks, and on Yes stores the panel as the shared settings.
  void SaveParametrsBarCodes();
  // The container closes: the settings are offered for saving when they changed.
  void unload();

  void cmdPreview_Click();
  void Redraw();
  // The print button and menu: the whole series on the printer that choosePrinter makes
  // current (the one chosen in the container's list; false: none), as one job.
  void print(const std::function<bool()>& choosePrinter);

  // The previous and the next sheet of the last preview; false at either end.
  bool previousSheet();
  bool nextSheet();

  const std::vector<std::unique_ptr<print::Page>>& sheets() const { return sheets_; }
  print::Page* shownSheet() const;
  int iSheetCount() const { return static_cast<int>(sheets_.size()); }
  int shownNumber() const { return shown_; }
  bool blBarParamsChanged() const { return changed_; }
  bool blPreviewDrawn() const { return previewDrawn_; }
  std::int32_t lnPageWidth() const { return pageWidth_; }
  std::int32_t lnPageHeight() const { return pageHeight_; }

  // Told whenever the sheet shown or the number of sheets changes.
  std::function<void()> onSheetsChanged;

 private:
  printing::LabelSettings values() const;
  // The panel's values checked for a pass; nullopt when it stopped (the worker has been
  // told why).
  std::optional<printing::LabelRun> checkedRun();
  // One pass, laid out with the scale divisor k; nullopt when it stopped.
  std::optional<printing::LabelSheets> PrintImage(double k);
  void listClick();
  void cbOrient_Click();

  std::vector<std::unique_ptr<print::Page>> sheets_;
  int shown_ = 1;
  std::int32_t pageWidth_ = printing::kSheetShort;
  std::int32_t pageHeight_ = printing::kSheetLong;
  bool changed_ = false;
  bool previewDrawn_ = false;
};
