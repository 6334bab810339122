/*
 * Builds the controls for a sheet of barcode labels, loads and stores their settings, previews the
 * sheets and prints them. The constructor creates and wires the controls; start() must then fill
 * the lists before the stored indices can be selected. Preview and printing both pass through
 * checkedRun() and the same layout call, the preview with a zoom factor and the printout at 1.
 * Edits set changed_, which decides whether unload() asks to save, while sheets_ and shown_ hold
 * the preview that the paging methods walk through.
 */
#include "printing/windows/LabelSheetPanel.h"

#include <QFontDatabase>

#include "CheckBox.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "Dialogs.h"
#include "Frame.h"
#include "Label.h"
#include "TextBox.h"
#include "VbError.h"
#include "cartridges/BarCodeFont.h"
#include "foundation/ui/Printers.h"
#include "printing/ReportContainer.h"

namespace {

// The distance between rows: a box is 315 high, which leaves 45 free before the next one.
constexpr int kRow = 360;
constexpr int kBoxLeft = 2500;
// The font of the codes and signatures until one is chosen: a plain text font every
// workstation has.
const QString kDefaultFont = QStringLiteral("Liberation Sans");

int indexOf(vb::ComboBox* combo, const QString& text) {
  for (int i = 0; i < combo->ListCount(); ++i)
    if (combo->List(i) == text) return i;
  return -1;
}

}  // namespace

LabelSheetPanel::LabelSheetPanel(vb::Frame* pcBarCode) {
  // The helpers below capture top by reference, so each places its control in the current row; a
  // new row begins by adding kRow.
  int top = 120;
  auto caption = [&](const char* text, int width = 2400) {
    auto* l = new vb::Label(pcBarCode, QString(), QString::fromUtf8(text));
    l->Move(60, top + 45, width, 255);
  };
  auto unit = [&](const char* text) {
    auto* l = new vb::Label(pcBarCode, QString(), QString::fromUtf8(text));
    l->Move(kBoxLeft + 1050, top + 45, 400, 255);
  };
  auto box = [&](const char* name, int left, int width) {
    auto* t = new vb::TextBox(pcBarCode, QString::fromLatin1(name));
    t->Move(left, top, width, 315);
    // The handlers capture this, so the panel must outlive any event its controls can still raise.
    t->Change = [this] { changed_ = true; };
    return t;
  };
  auto startBox = [&](const char* name, int left, int width) {
    auto* t = new vb::TextBox(pcBarCode, QString::fromLatin1(name));
    t->Move(left, top, width, 315);
    return t;
  };
  auto list = [&](const char* name, int left, int width) {
    auto* c = new vb::ComboBox(pcBarCode, QString::fromLatin1(name), vb::vbComboDropdownList);
    c->Move(left, top, width, 315);
    return c;
  };
  caption("Code 128", 1000);
  // The start code is the printout's to store, not the closing question's.
  ctrP1 = startBox("ctrP1", 1100, 2800);
  top += kRow;
  caption(" Подпись", 1000);
  txtSignature = box("txtSignature", 1100, 2800);
  struct Length {
    // The address of the member pointer, so that the loop can store the new box in the panel
    // itself.
    vb::TextBox** box;
    const char* name;
    const char* caption;
    const char* unit;
  };
  // The rows stand in display order, not in the order of the control names; LoadParamsBarCodes()
  // and values() pair each control with its setting and must agree with the captions here.
  for (const Length& l : {Length{&ctrP2, "ctrP2", " Количество столбцов", "шт"},
                          Length{&ctrP7, "ctrP7", " Количество строк", "шт"},
                          Length{&ctrP6, "ctrP6", " Отступ сверху", "мм"},
                          Length{&ctrP5, "ctrP5", " Отступ слева", "мм"},
                          Length{&ctrP8, "ctrP8", " Высота штрих-кода", "мм"},
                          Length{&ctrP4, "ctrP4", " Расстояние по горизонтали", "мм"},
                          Length{&ctrP3, "ctrP3", " Расстояние по вертикали", "мм"}}) {
    top += kRow;
    caption(l.caption);
    *l.box = box(l.name, kBoxLeft, 1000);
    unit(l.unit);
  }
  top += kRow;
  caption(" Ширина штрих-кода");
  cbW = list("cbW", kBoxLeft, 1000);
  top += kRow;
  caption("Шрифт", 1000);
  cbFonts = list("cbFonts", 1100, 2800);
  top += kRow;
  caption(" Высота подписи ");
  cbFontSize = list("cbFontSize", kBoxLeft, 1000);
  top += kRow;
  caption(" Ориентация");
  cbOrient = list("cbOrient", kBoxLeft, 1400);
  top += kRow;
  caption("Масштаб");
  cbZoom = list("cbZoom", kBoxLeft, 1000);
  top += kRow;
  chbAuto = new vb::CheckBox(pcBarCode, QStringLiteral("chbAuto"), QStringLiteral("Автоинкремент"));
  chbAuto->Move(60, top, 2400, 315);
  top += kRow + 60;
  cmdPreview = new vb::CommandButton(pcBarCode, QStringLiteral("cmdPreview"), QStringLiteral("Штрих-код"));
  cmdPreview->Move(60, top, 1800, 400);
  // The frame is fitted to the last row: top is 5580 here, the button ends at 5980 and the frame
  // is 6180 high.
  pcBarCode->Move(0, pcBarCode->Top(), 4100, top + 600);

  for (vb::ComboBox* c : {cbZoom, cbW, cbFonts, cbFontSize}) c->Click = [this] { listClick(); };
  cbOrient->Click = [this] { cbOrient_Click(); };
  cmdPreview->Click = [this] { cmdPreview_Click(); };
}

LabelSheetPanel::~LabelSheetPanel() = default;

// ---------------------------------------------------------------------------------------
// The settings.

void LabelSheetPanel::start() {
  // Entry i means 200 - 25 * i percent, so the default index 4 set below is 100%. The settings
  // store the index, so a changed order or step would change what stored values mean.
  for (int zoom = 200; zoom >= 25; zoom -= 25) {
    cbZoom->AddItem(QString::number(zoom) + QLatin1Char('%'));
    cbZoom->setItemData(cbZoom->NewIndex(), zoom);
  }
  for (int w = 1; w <= 6; ++w) {
    cbW->AddItem(QString::number(w) + QStringLiteral(" п"));
    cbW->setItemData(cbW->NewIndex(), w);
  }
  // The text fonts: the program's own barcode font would print the code as bars.
  for (const QString& family : QFontDatabase::families())
    if (!family.isEmpty() && family != kBarcodeFontFamily) cbFonts->AddItem(family);
  for (int size = 5; size <= 20; ++size) {
    cbFontSize->AddItem(QString::number(size));
    cbFontSize->setItemData(cbFontSize->NewIndex(), size);
  }
  cbOrient->AddItem(QStringLiteral("книжная"));
  cbOrient->setItemData(0, 0);
  cbOrient->AddItem(QStringLiteral("альбомная"));
  cbOrient->setItemData(1, 1);
  // What stays when a stored index is not one of the list's.
  cbZoom->setListIndex(4);
  cbW->setListIndex(0);
  // A missing default font gives -1, which max turns into the first family; with no families at
  // all the list stays without a selection.
  if (cbFonts->ListCount() > 0) cbFonts->setListIndex(std::max(0, indexOf(cbFonts, kDefaultFont)));
  // Sizes begin at 5, so index 3 selects 8.
  cbFontSize->setListIndex(3);
  cbOrient->setListIndex(0);
  chbAuto->setValue(vb::vbChecked);
  LoadParamsBarCodes();
}

void LabelSheetPanel::LoadParamsBarCodes() {
  try {
    // The namespace is needed: the unqualified name would find this method and call it again.
    const printing::LabelSettings s = printing::LoadParamsBarCodes();
    ctrP1->setText(s.startCode);
    txtSignature->setText(s.signature);
    ctrP2->setText(s.columns);
    ctrP3->setText(s.verticalGap);
    ctrP4->setText(s.horizontalGap);
    ctrP5->setText(s.leftMargin);
    ctrP6->setText(s.topMargin);
    ctrP7->setText(s.rows);
    ctrP8->setText(s.barHeight);
    const std::pair<vb::ComboBox*, int> lists[] = {
        {cbZoom, s.zoom}, {cbW, s.moduleWidth}, {cbFonts, s.font}, {cbFontSize, s.fontSize}, {cbOrient, s.orientation}};
    // An index of -1 or one past the end of the list is skipped, which keeps the selection the
    // list already has.
    for (const auto& [combo, index] : lists)
      if (index >= 0 && index < combo->ListCount()) combo->setListIndex(index);
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral("LoadParamsBarCodes"));
  }
  // Filling the controls is not an edit by the user, so whatever mark their handlers left is
  // cleared, after a failed load as well.
  changed_ = false;
}

// The counterpart of LoadParamsBarCodes(): texts go out as typed, unchecked, and lists as
// positions, with -1 for no selection. checkedRun() passes the real font name, bar width and size
// separately, since positions alone do not give them.
printing::LabelSettings LabelSheetPanel::values() const {
  printing::LabelSettings s;
  s.startCode = ctrP1->Text();
  s.signature = txtSignature->Text();
  s.columns = ctrP2->Text();
  s.verticalGap = ctrP3->Text();
  s.horizontalGap = ctrP4->Text();
  s.leftMargin = ctrP5->Text();
  s.topMargin = ctrP6->Text();
  s.rows = ctrP7->Text();
  s.barHeight = ctrP8->Text();
  s.zoom = cbZoom->ListIndex();
  s.moduleWidth = cbW->ListIndex();
  s.font = cbFonts->ListIndex();
  s.fontSize = cbFontSize->ListIndex();
  s.orientation = cbOrient->ListIndex();
  return s;
}

void LabelSheetPanel::SaveParametrsBarCodes() {
  // No is the default button, so pressing Enter at once leaves the stored settings as they were.
  if (vb::MsgBox(QStringLiteral("Подтверждаете сохранение установок штрих-кодов?"),
                 vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
    return;
  try {
    printing::SaveParametrsBarCodes(values());
    // Reached only when saving did not throw; after an error or a No the mark stays, and the next
    // unload() asks again.
    changed_ = false;
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral("SaveParametrsBarCodes"));
  }
}

void LabelSheetPanel::unload() {
  if (changed_) SaveParametrsBarCodes();
}

// ---------------------------------------------------------------------------------------
// The panel's events.

void LabelSheetPanel::listClick() {
  // Until the first preview has been asked for, a choice in a list only marks the settings as
  // changed; afterwards it redraws the sheets at once.
  if (previewDrawn_) Redraw();
  changed_ = true;
}

void LabelSheetPanel::cbOrient_Click() {
  const bool landscape = cbOrient->ListIndex() >= 0 && cbOrient->ItemData(cbOrient->ListIndex()) == 1;
  // The page size must be set before listClick(), because the redraw there derives the orientation
  // from width and height.
  pageWidth_ = landscape ? printing::kSheetLong : printing::kSheetShort;
  pageHeight_ = landscape ? printing::kSheetShort : printing::kSheetLong;
  listClick();
}

void LabelSheetPanel::cmdPreview_Click() {
  Redraw();
  // Set even if the settings were refused, so a later choice in a list tries the drawing again.
  previewDrawn_ = true;
}

void LabelSheetPanel::Redraw() {
  const int zoom = cbZoom->ListIndex() >= 0 ? cbZoom->ItemData(cbZoom->ListIndex()) : 100;
  // The factor is the inverse of the zoom: 200% gives 0.5 and 50% gives 2. Without a selection 100
  // is used, which gives 1.
  std::optional<printing::LabelSheets> pass = PrintImage(100.0 / zoom);
  // A refused or failed pass leaves the earlier preview and its position untouched.
  if (!pass) return;
  // Only the sheets of the earlier preview go; the last sheet is in front, as the pass
  // left it.
  sheets_ = std::move(pass->sheets);
  // shown_ counts from 1, so the count itself is the last sheet. It is set before the callback,
  // which may ask for shownSheet().
  shown_ = iSheetCount();
  if (onSheetsChanged) onSheetsChanged();
}

std::optional<printing::LabelRun> LabelSheetPanel::checkedRun() {
  // Checked first because ItemData() below needs a valid index for the size.
  if (cbFontSize->ListIndex() < 0) {
    vb::MsgBox(QStringLiteral("Укажите высоту подписи!"), vb::vbInformation, vb::appTitle());
    return std::nullopt;
  }
  const printing::LabelCheck check = printing::checkLabelSettings(
      values(), chbAuto->Value() == vb::vbChecked, cbFonts->ListIndex() >= 0 ? cbFonts->Text() : QString(),
      cbW->ListIndex() >= 0 ? cbW->ItemData(cbW->ListIndex()) : 1, cbFontSize->ItemData(cbFontSize->ListIndex()),
      pageWidth_ > pageHeight_);
  if (!check.run) {
    // A refusal may come without a text; the run then ends with no message box.
    if (!check.message.isEmpty()) vb::MsgBox(check.message);
    return std::nullopt;
  }
  // A missing font is only reported; the run goes on with the empty font name passed above.
  if (cbFonts->ListIndex() < 0) vb::MsgBox(QStringLiteral("Укажите шрифт для подписи под штрих-кодом"));
  // A series with a zero counter cannot be counted on, so the box is cleared to show it.
  if (check.run->series.counter == 0) chbAuto->setValue(vb::vbUnchecked);
  return check.run;
}

std::optional<printing::LabelSheets> LabelSheetPanel::PrintImage(double k) {
  try {
    const std::optional<printing::LabelRun> run = checkedRun();
    if (!run) return std::nullopt;
    return printing::layOutLabels(*run, k);
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral("frmCont PrintImage"));
    return std::nullopt;
  }
}

void LabelSheetPanel::print(const std::function<bool()>& choosePrinter) {
  try {
    // The settings are checked before the printer is chosen, and both questions come before any
    // code is taken, so cancelling up to there uses up no numbers.
    std::optional<printing::LabelRun> run = checkedRun();
    if (!run) return;
    if (!choosePrinter()) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете печать штрих-кодов?"), vb::vbYesNo | vb::vbQuestion, vb::appTitle()) !=
        vb::vbYes)
      return;
    // Laid out before the codes are taken, because pass.labels tells how many the series needs.
    printing::LabelSheets pass = printing::layOutLabels(*run, 1);
    if (run->autoIncrement) {
      // The codes are spent before anything goes to the printer: a printer that fails
      // leaves a gap in the numbers, never a series printed twice.
      const Result<printing::LabelSeriesTaken> taken = printing::TakeLabelSeries(run->series, pass.labels);
      // Messages are shown even when the codes were taken; only done decides whether printing goes
      // on.
      for (const ::Refusal& m : taken.messages) m.show();
      if (!taken.done) return;
      // The box moves on to the next code as soon as the series is taken, even if the print job
      // then fails. It has no Change handler, so this does not make unload() ask to save.
      ctrP1->setText(taken.value.next.code());
      if (taken.value.moved) {
        // From the next free code on, and no more codes than were taken.
        run->series = taken.value.first;
        // The sheets laid out above carry the old codes and must be made anew. If 24 codes were
        // taken, the limit keeps the second layout to 24 labels.
        run->labelLimit = pass.labels;
        pass = printing::layOutLabels(*run, 1);
      }
    }
    const int orientation = pageWidth_ > pageHeight_ ? print::kLandscape : print::kPortrait;
    // The series is one job: its sheets come out together and in order.
    std::vector<const print::Page*> sheets;
    // These pointers are borrowed from pass, so they are gathered only after a possible second
    // layout, and pass must live until the job is sent.
    for (const auto& sheet : pass.sheets) sheets.push_back(sheet.get());
    printing::sendPrintJob(CurrentPrinterName(), sheets, orientation, QStringLiteral("Штрих-коды"));
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral("frmCont PrintImage"));
  }
}

// ---------------------------------------------------------------------------------------
// The sheets of the preview.

print::Page* LabelSheetPanel::shownSheet() const {
  // With no sheets shown_ is 0 and the result is null; otherwise sheet 1 is element 0. The pointer
  // is good only until the next redraw replaces sheets_.
  return shown_ >= 1 && shown_ <= iSheetCount() ? sheets_[static_cast<std::size_t>(shown_ - 1)].get() : nullptr;
}

bool LabelSheetPanel::previousSheet() {
  // Covers the empty preview too, where shown_ is 0; at either end the paging methods return false
  // and leave the callback uncalled.
  if (shown_ <= 1) return false;
  --shown_;
  if (onSheetsChanged) onSheetsChanged();
  return true;
}

bool LabelSheetPanel::nextSheet() {
  if (shown_ >= iSheetCount()) return false;
  ++shown_;
  if (onSheetsChanged) onSheetsChanged();
  return true;
}
