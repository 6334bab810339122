#include "printing/LabelSheets.h"

#include <cmath>

#include "PageRenderer.h"
#include "Recordset.h"
#include "Template.h"
#include "Variant.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/CodeBars.h"
#include "printing/clsBC128.h"

namespace printing {

namespace {

using vb::Variant;

// The shared settings of the panel's texts, in the order of LabelSettings.
constexpr std::int16_t kFirstText = 3;
constexpr std::int16_t kFirstIndex = 12;

std::vector<QString*> texts(LabelSettings& s) {
  return {&s.startCode, &s.signature,  &s.columns, &s.verticalGap, &s.horizontalGap,
          &s.leftMargin, &s.topMargin, &s.rows,    &s.barHeight};
}

std::vector<int*> indexes(LabelSettings& s) { return {&s.zoom, &s.moduleWidth, &s.font, &s.fontSize, &s.orientation}; }

// A sheet of the given size in twips; its shapes and texts are loaded as labels come.
std::unique_ptr<print::Page> newSheet(std::int32_t width, std::int32_t height, int number) {
  const QString design =
      QStringLiteral("Page frmPrint Width=%1 Height=%2 Orientation=%3 Caption=\"Просмотр отчета в лист 1\" Tag=\"1\"\n"
                     "Shape shBC(0) Left=0 Top=0 Width=1 Height=1 Visible=False\n"
                     "Label lbCode(0) Left=0 Top=0 Width=1 Height=1 Caption=\"\" Visible=False\n"
                     "Label lbSign(0) Left=0 Top=0 Width=1 Height=1 Caption=\"\" Visible=False\n")
          .arg(width / 20.0, 0, 'f', 2)
          .arg(height / 20.0, 0, 'f', 2)
          .arg(width > height ? print::kLandscape : print::kPortrait);
  auto sheet = std::make_unique<print::Page>(print::Template::parse(design, QStringLiteral("frmPrint")));
  if (number > 1) {
    sheet->setCaption(QStringLiteral("Просмотр штрих-кодов лист ") + QString::number(number));
    sheet->setTag(QString::number(number));
  }
  return sheet;
}

// A line of text at (x, y) in twips, as Print leaves it: from there to the sheet's edge.
void printText(print::Page& sheet, const char16_t* array, int n, std::int32_t x, std::int32_t y, const QString& text,
               const QString& fontName, int points) {
  print::Ctl t = sheet.Load(array, n);
  const std::int32_t width = std::max<std::int32_t>(1, std::lround(sheet.Width().toTwips()) - x);
  t.Move(print::Pt::fromTwips(x), print::Pt::fromTwips(y), print::Pt::fromTwips(width),
         print::Pt::fromTwips(points * 20 * 3 / 2));
  if (!fontName.isEmpty()) t.setFontName(fontName);
  t.setFontSize(points);
  t.setFontBold(false);
  t.setCaption(text);
  t.setVisible(true);
}

std::int32_t whole(double twips) { return static_cast<std::int32_t>(vb::roundHalfEven(twips)); }

}  // namespace

LabelSettings LoadParamsBarCodes() {
  LabelSettings s;
  std::vector<Setting> wanted;
  std::int16_t n = kFirstText;
  for (QString* t : texts(s)) wanted.push_back({n++, Variant(*t)});
  n = kFirstIndex;
  for (int* i : indexes(s)) wanted.push_back({n++, Variant(*i)});
  const std::vector<QString> stored = ReadParsTotal(wanted);
  std::size_t k = 0;
  for (QString* t : texts(s)) *t = stored[k++];
  for (int* i : indexes(s)) {
    double v = 0;
    if (vb::parseNumber(stored[k++], v) && v >= 0 && v == std::floor(v) && v < 1000) *i = static_cast<int>(v);
  }
  return s;
}

Outcome SaveParametrsBarCodes(const LabelSettings& settings) {
  LabelSettings s = settings;
  return InOneTransaction([&] {
    std::int16_t n = kFirstText;
    // The start code (the first text) is the next free code, moved only by a printout.
    for (QString* t : texts(s))
      if (const std::int16_t number = n++; number != kFirstText) WriteParTotal(number, *t);
    n = kFirstIndex;
    for (int* i : indexes(s)) WriteParTotal(n++, QString::number(*i));
    return true;
  });
}

QString PadCounter(int width, double counter) {
  QString digits = QString::number(counter, 'f', 0);
  if (digits.size() < width) digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
  return digits;
}

QString CodeSeries::code() const { return digits == 0 ? prefix : prefix + PadCounter(digits, counter); }

CodeSeries splitStartCode(const QString& startCode) {
  qsizetype tail = startCode.size();
  while (tail > 0 && startCode[tail - 1] >= u'0' && startCode[tail - 1] <= u'9') --tail;
  CodeSeries s;
  s.prefix = startCode.left(tail);
  s.digits = static_cast<int>(startCode.size() - tail);
  if (s.digits > 0) s.counter = startCode.mid(tail).toDouble();
  return s;
}

std::optional<double> typedNumber(const QString& text) {
  double v = 0;
  if (!vb::parseNumber(text, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::int32_t mmToTwips(double mm) { return static_cast<std::int32_t>(std::floor(mm * 56.7)); }

std::int32_t signatureOffset(int signaturePoints) { return std::max(signaturePoints * 20, codeLineTwips()); }

LabelCheck checkLabelSettings(const LabelSettings& panel, bool autoIncrement, const QString& fontName,
                              int moduleWidth, int signaturePoints, bool landscape) {
  LabelCheck check;
  if (panel.startCode.isEmpty()) return check;
  std::vector<double> v;
  for (const QString* t : {&panel.columns, &panel.verticalGap, &panel.horizontalGap, &panel.leftMargin,
                           &panel.topMargin, &panel.rows, &panel.barHeight}) {
    const std::optional<double> n = typedNumber(*t);
    if (!n) {
      check.message = QStringLiteral("Параметры должны быть цифровыми");
      return check;
    }
    v.push_back(*n);
  }
  LabelRun run;
  run.columns = static_cast<int>(std::min(std::floor(v[0]), 1e9));
  run.rows = static_cast<int>(std::min(std::floor(v[5]), 1e9));
  // A length past a few metres is no label stock; kept within the sheet's own range.
  auto twips = [](double mm) { return mmToTwips(std::min(mm, 100000.0)); };
  run.rowGap = twips(v[1]);
  run.gap = twips(v[2]);
  run.left = twips(v[3]);
  run.top = twips(v[4]);
  run.barHeight = twips(v[6]);
  if (run.columns <= 0 || run.rows <= 0 || run.rowGap <= 0 || run.gap <= 0 || run.left <= 0 || run.top <= 0 ||
      run.barHeight <= 0) {
    check.message = QStringLiteral(
        "Количество столбцов и строк, отступы, расстояния и высота штрих-кода должны быть больше нуля.");
    return check;
  }
  if (static_cast<std::int64_t>(run.columns) * run.rows > kMaxLabelsPerPass) {
    check.message = QStringLiteral("За один раз можно напечатать не больше %1 штрих-кодов: уменьшите количество "
                                   "столбцов или строк.")
                        .arg(kMaxLabelsPerPass);
    return check;
  }
  run.series = splitStartCode(panel.startCode);
  // Every label's code must be one Code 128 can carry: told once, before anything is drawn.
  try {
    clsBC128().BarCodeOpt(run.series.code());
  } catch (const vb::Error&) {
    check.message = QStringLiteral("Код «%1» нельзя напечатать штрих-кодом Code 128: допустимы латинские буквы, "
                                   "цифры и знаки.")
                        .arg(panel.startCode);
    return check;
  }
  run.autoIncrement = autoIncrement && run.series.counter > 0;
  run.moduleWidth = moduleWidth;
  run.fontName = fontName;
  run.signaturePoints = signaturePoints;
  run.signature = panel.signature;
  run.sheetWidth = landscape ? kSheetLong : kSheetShort;
  run.sheetHeight = landscape ? kSheetShort : kSheetLong;
  check.run = run;
  return check;
}

LabelSheets layOutLabels(const LabelRun& run, double k) {
  LabelSheets out;
  const std::int32_t width = whole(run.sheetWidth / k);
  const std::int32_t height = whole(run.sheetHeight / k);
  out.sheets.push_back(newSheet(width, height, 1));
  print::Page* sheet = out.sheets.back().get();

  clsBC128 bc;
  bc.setWidth(run.moduleWidth * 15);  // on paper: the fitting scales it with the page
  bc.setHigth(whole(run.barHeight / k));
  const int signaturePoints = static_cast<int>(vb::roundHalfEven(run.signaturePoints / k));
  const bool signed_ = run.signature.size() > 3;
  const double rowStep = (run.barHeight + run.rowGap) / k;
  const double firstBottom = (run.top + run.barHeight) / k;

  CodeSeries series = run.series;
  double lastRight = 0;  // the right edge of the label drawn last
  int r0 = 0;
  for (int r = 0; r < run.rows; ++r) {
    if (run.labelLimit > 0 && out.labels >= run.labelLimit) break;
    const std::int32_t y = whole(firstBottom + (r - r0) * rowStep);
    double x = run.left / k;
    double whiteFrom = 0;  // where the white before the next label's bars begins
    for (int c = 1; c <= run.columns; ++c) {
      if (run.labelLimit > 0 && out.labels >= run.labelLimit) break;
      const std::int32_t left = whole(x);
      const QString code = series.code();
      // The bars at the module set or, where the sheet's edge leaves less room, at the
      // widest that lets them in with their white after them; they stand at the label's
      // left, or further right where the white before them (the margin, the gap) is less
      // than their own.
      const double dots = barsDotsWithin(bc, code, width - left, k);
      // A code that would not scan in the room left ends the row (the first of a row is
      // drawn in any case, as narrow as the sheet makes it).
      if (c > 1 && dots < kBarsLeastDots) break;
      const double dot = kBarsDotTwips / k;
      const double quiet = kBarsQuietModules * dots * dot;
      const double barsLeft = std::max<double>(left, whiteFrom + quiet);
      const double roomLeft = barsLeft - quiet - dot;
      const int firstBar = sheet->UBound(u"shBC") + 1;
      drawBarsWithin(bc, *sheet, roomLeft, roomLeft + barsRoom(bc, code, dots, k), y - bc.Higth(), code, k);
      double barsRight = left;
      std::int32_t textLeft = left;
      if (sheet->exists(u"shBC", firstBar)) {
        // The texts stand under the bars, from their first.
        textLeft = whole((*sheet)(u"shBC", firstBar).Left().toTwips());
        const print::Ctl lastBar = (*sheet)(u"shBC", sheet->UBound(u"shBC"));
        barsRight = (lastBar.Left() + lastBar.Width()).toTwips();
      }
      ++out.labels;
      printText(*sheet, u"lbCode", out.labels, textLeft, y, code, run.fontName, kCodePoints);
      if (signed_)
        printText(*sheet, u"lbSign", out.labels, textLeft, y + signatureOffset(signaturePoints), run.signature,
                  run.fontName, signaturePoints);
      // The label ends with its bars or with its code's text (at its size on paper),
      // whichever reaches further.
      const print::Pt codeWidth = print::textWidth(code, (*sheet)(u"lbCode", out.labels).style());
      const double right = std::max(barsRight, textLeft + codeWidth.toTwips() / k);
      whiteFrom = barsRight;
      if (run.autoIncrement) series.counter += 1;
      // The next label, as wide as this step, would pass the sheet's right edge.
      if (right + (right - lastRight) + run.gap / k > width) break;
      lastRight = right;
      x = right + run.gap / k;
    }
    if (r < run.rows - 1 && firstBottom + (r - r0 + 1) * rowStep > height) {
      r0 = r + 1;
      out.sheets.push_back(newSheet(width, height, static_cast<int>(out.sheets.size()) + 1));
      sheet = out.sheets.back().get();
    }
  }
  out.next = series;
  return out;
}

namespace {

// The first code of the series [from, from + count) that a cartridge card carries; empty
// when none. The codes of one width follow each other in the order of the texts, so each
// width is one range of the barcode index.
QString codeOnCartridgeCard(const CodeSeries& from, int count) {
  const double end = from.counter + count;
  for (double counter = from.counter; counter < end;) {
    CodeSeries low = from;
    low.counter = counter;
    const auto width = low.code().size();
    // The last code as wide as this one: the counter's digits run out at a power of ten.
    CodeSeries high = from;
    high.counter = std::min(end - 1, std::pow(10.0, static_cast<double>(width - from.prefix.size())) - 1);
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT CartCards.BarCode FROM CartCards WHERE CartCards.BarCode >= ? AND CartCards.BarCode <= ? "
                       "ORDER BY CartCards.BarCode"),
        dao::dbOpenSnapshot, 0, {low.code(), high.code()});
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString code = rs(0).Value().isNull() ? QString() : rs(0).Value().toString();
      if (code.size() != width) continue;
      const CodeSeries found = splitStartCode(code);
      if (found.prefix.compare(from.prefix, Qt::CaseInsensitive) == 0 && found.counter >= low.counter &&
          found.counter <= high.counter)
        return code;
    }
    counter = high.counter + 1;
  }
  return {};
}

}  // namespace

Result<LabelSeriesTaken> TakeLabelSeries(const CodeSeries& start, int labels) {
  Result<LabelSeriesTaken> result;
  result.value.first = start;
  result.value.next = start;
  if (start.digits == 0 || start.counter <= 0 || labels <= 0) {
    result.done = true;
    return result;
  }
  result = InOneTransaction([&] {
    CodeSeries first = start;
    const CodeSeries stored = splitStartCode(ReadParTotal(kFirstText, Variant(QStringLiteral("YEX000001"))).trimmed());
    // Read here: another workstation may have printed since this one loaded the panel.
    if (stored.sameSeries(start) && stored.counter > start.counter) {
      first.counter = stored.counter;
      result.value.moved = true;
    }
    const QString onCard = codeOnCartridgeCard(first, labels);
    if (!onCard.isEmpty())
      return refuse(Refusal{QStringLiteral("Штрих-код ") + onCard +
                                QStringLiteral(" уже есть на карте картриджа: укажите другой начальный код."),
                            vb::vbExclamation, vb::appTitle()});
    CodeSeries next = first;
    next.counter += labels;
    WriteParTotal(kFirstText, next.code());
    if (result.value.moved) {
      CodeSeries printed = stored;
      printed.counter -= 1;
      CodeSeries last = next;
      last.counter -= 1;
      tell(Refusal{QStringLiteral("Штрих-коды по ") + printed.code() +
                       QStringLiteral(" уже напечатаны: печатаются коды с ") + first.code() + QStringLiteral(" по ") +
                       last.code() + u'.',
                   vb::vbInformation, vb::appTitle()});
    }
    result.value.first = first;
    result.value.next = next;
    return true;
  });
  return result;
}

}  // namespace printing
