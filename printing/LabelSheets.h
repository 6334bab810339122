#pragma once
// Barcode label sheets: a series of codes laid out as a grid of Code 128 labels over as
// many sheets as the rows need, for self-adhesive label stock stuck on cartridges.
//
// A label is the code's bars standing on its baseline y, the code in 7 points under
// them (top at y) and the signature, when it is longer than 3 characters, one signature
// height (size × 20 twips) below y, both from the bars' left. The bars are fitted as on
// every form that prints a card's code (printing/CodeBars.h): the code's shortest symbol
// at a module of whole 300 dpi dots up to the width set, narrower only where the sheet's
// right edge leaves less room for it and ten modules of white after it; they stand at
// the label's x, or further right where the margin or the gap leaves them less than ten
// modules of white before them, so that every code the card's field holds scans from its
// label. The label ends with its bars or its code's text, whichever reaches further; the
// next label of the row starts one horizontal gap after it, and a code that would not
// scan in the room left to the sheet's edge ends the row. The code of a label is the start code's letters
// followed by a counter that grows by one from label to label, filled with zeros to the
// width of the start code's digits and never cut ("YEX999999" is followed by
// "YEX1000000"). A start code without digits, or whose digits are all zeros, is printed
// as it stands on every label.
//
// Units: the panel's lengths are millimetres as typed ("11.9" and "11,9" alike) and
// become whole twips as Int(mm × 56.7); a module-width step is 15 twips (printed as the
// whole dots within it). A pass lays out
// with a scale divisor k (1 on the printer, 100 / zoom in the preview): every length and
// the sheet are divided by k, the code's text stays at 7 points.
//
// A sheet is a page of the print engine (print::Page): the bars are elements of its
// shape array shBC, the code of label n is lbCode(n), its signature lbSign(n), all in
// twips from the sheet's corner. Sheet n has Tag n; the first keeps the canvas's caption
// "Просмотр отчета в лист 1", the others are "Просмотр штрих-кодов лист n".
//
// The layout is kept in shared settings 4 to 16, so that every workstation prints the
// same sheets; they are saved together in one write transaction. Shared setting 3 is the
// next free code: a printout spends its codes at once (TakeLabelSeries), so that no
// series is printed twice, whichever workstation prints next.
//
// The code's line is 7 points high (its box 1.5 lines, 210 twips); the signature stands
// one signature height below the baseline, but never on the code's line.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Page.h"
#include "foundation/Operation.h"

namespace printing {

// The panel as typed and chosen: the texts as typed, the lists by their index.
struct LabelSettings {
  QString startCode = QStringLiteral("YEX000001");              // shared setting 3
  QString signature = QStringLiteral("Подпись под штрих-кодом");  // 4
  QString columns = QStringLiteral("5");                          // 5
  QString verticalGap = QStringLiteral("11.9");                   // 6, mm
  QString horizontalGap = QStringLiteral("8");                    // 7, mm
  QString leftMargin = QStringLiteral("10");                      // 8, mm
  QString topMargin = QStringLiteral("14");                       // 9, mm
  QString rows = QStringLiteral("13");                            // 10
  QString barHeight = QStringLiteral("9");                        // 11, mm
  int zoom = 0;        // 12: 200 % down to 25 % in steps of 25
  int moduleWidth = 0; // 13: 1 to 6
  int font = -1;       // 14: the installed text fonts; -1 the default text font
  int fontSize = 0;    // 15: 5 to 20 points
  int orientation = 0; // 16: portrait, landscape
  friend bool operator==(const LabelSettings&, const LabelSettings&) = default;
};

// Shared settings 3 to 16 with the defaults above (a list index that does not read as a
// whole number keeps its default; the window applies one only when its list has it).
LabelSettings LoadParamsBarCodes();
// Stores the layout all or nothing, settings 4 to 16: the texts as typed, the lists'
// indexes. The start code is not among them: only a printout moves it on.
Outcome SaveParametrsBarCodes(const LabelSettings& settings);

// The start code split into its letters and its numeric tail (the longest run of digits
// at its end): the counter is the tail's value, digits its length.
struct CodeSeries {
  QString prefix;
  double counter = 0;
  int digits = 0;
  // The code of the present label: the prefix and the counter filled to `digits`.
  QString code() const;
  // The same letters and width: codes of one series.
  bool sameSeries(const CodeSeries& other) const { return prefix == other.prefix && digits == other.digits; }
};
CodeSeries splitStartCode(const QString& startCode);
// The counter in decimal digits, zeros put in front until it has `width` of them; a
// longer number is never cut.
QString PadCounter(int width, double counter);

// A typed length or count: a number with a point or a comma; nullopt otherwise.
std::optional<double> typedNumber(const QString& text);
// Millimetres to whole twips, Int(mm × 56.7).
std::int32_t mmToTwips(double mm);

// The sheet size in twips.
constexpr std::int32_t kSheetShort = 11910;
constexpr std::int32_t kSheetLong = 16470;
// The most labels one pass lays out.
constexpr std::int64_t kMaxLabelsPerPass = 10000;

// One pass's plan, checked.
struct LabelRun {
  CodeSeries series;
  bool autoIncrement = true;
  int columns = 0, rows = 0;
  std::int32_t left = 0, gap = 0, top = 0, barHeight = 0, rowGap = 0;  // twips
  int moduleWidth = 1;                                                  // modules of 15 twips
  QString fontName;
  int signaturePoints = 5;
  QString signature;
  std::int32_t sheetWidth = kSheetShort, sheetHeight = kSheetLong;     // twips at 100 %
  int labelLimit = 0;  // the most labels to lay out, 0 as many as the sheets' grid holds
};

// The panel's values checked and turned into a plan, or the message that stops the
// pass. An empty start code stops it with an empty message (nothing to say).
struct LabelCheck {
  std::optional<LabelRun> run;
  QString message;
};
LabelCheck checkLabelSettings(const LabelSettings& panel, bool autoIncrement, const QString& fontName,
                              int moduleWidth, int signaturePoints, bool landscape);

// A pass laid out: its sheets in order and the series after the last label drawn.
struct LabelSheets {
  std::vector<std::unique_ptr<print::Page>> sheets;
  CodeSeries next;
  int labels = 0;
};
// Lays the whole series out with the scale divisor k.
LabelSheets layOutLabels(const LabelRun& run, double k);

// The code's text box under the bars, in twips, and where the signature's starts below
// the baseline: one signature height, but not before the code's box ends.
constexpr std::int32_t kCodePoints = 7;
constexpr std::int32_t codeLineTwips() { return kCodePoints * 20 * 3 / 2; }
std::int32_t signatureOffset(int signaturePoints);

// A printout's codes, taken: `labels` codes from `first` on, and the code after them,
// now the stored next free code.
struct LabelSeriesTaken {
  CodeSeries first;
  CodeSeries next;
  bool moved = false;  // the start code lay among codes printed before and was moved past them
};
// Spends `labels` codes of the series for a printout, in one posting: a start code that
// lies before the stored next free code of its own series (the codes up to it were
// printed, here or at another workstation) is moved to that code, told to the worker;
// the code after the series becomes the next free code. Refused, naming the code, when a
// code of the series is already on a cartridge card. An unnumbered start code spends
// nothing.
Result<LabelSeriesTaken> TakeLabelSeries(const CodeSeries& start, int labels);

}  // namespace printing
