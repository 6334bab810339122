#include "reports/TalonTape.h"

#include <QFont>
#include <QImage>
#include <cmath>

#include "Clock.h"
#include "Figures.h"
#include "PageRenderer.h"
#include "Recordset.h"
#include "ReportLayout.h"
#include "Variant.h"
#include "VbError.h"
#include "accounts/Captions.h"
#include "cartridges/BarCodeFont.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/WorkDates.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "printing/ReportContainer.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportPieces.h"

using print::operator""_pt;

namespace {

constexpr std::int16_t kTapeCode = 47;

// What a frame repeats of the designed one, in the order they are loaded.
constexpr const char16_t* kFrameParts[] = {
    u"shCanva",      u"lbCart",         u"lbBarCode",          u"lbCartCanv",   u"lbBarCodeCanv", u"lbCartHeader",
    u"lbCartHeaderIns", u"lbBarCodeHeader", u"lbBarCodeHeaderIns", u"shWage",     u"lbPrice",       u"lbPriceValue",
    u"lbPriceCaption", u"lbPriceCaptionIns", u"lbWightInp",        u"lbWightOut",   u"Line1",         u"Line2"};

const QString kTapeColumns = QStringLiteral(
    "SELECT TovarsSpecType.Name, TovarsSpec.Price, CartModels.Name, CartCards.BarCode "
    "FROM ((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartCardsTable ON "
    "CartCards.ID = CartCardsTable.Id_main) LEFT JOIN (TovarsSpec LEFT JOIN TovarsSpecType ON TovarsSpecType.Id = "
    "TovarsSpec.Id_type) ON CartCardsTable.Spec = TovarsSpec.Id ");

dao::Recordset openTapeRows() {
  if (ReportParam > 0) {
    const printing::MainWindowSource* main = printing::source<printing::MainWindowSource>();
    const vb::Date begin = main ? main->dtBegin().dateOnly() : vb::Date();
    const vb::Date end = main ? DateLastTimeDay(vb::Variant(main->dtEnd())) : vb::Date();
    return MainDb.OpenRecordset(
        kTapeColumns + QStringLiteral("WHERE (CartCardsTable.FirstDate BETWEEN ? AND ?) AND CartCards.Client = ?"),
        dao::dbOpenSnapshot, 0, {vb::Variant(begin), vb::Variant(end), vb::Variant(ReportParam)});
  }
  return MainDb.OpenRecordset(QStringLiteral("SELECT TOP 1 ") + kTapeColumns.mid(7) +
                                  QStringLiteral("WHERE CartCards.ID = ? ORDER BY CartCardsTable.Id DESC"),
                              dao::dbOpenSnapshot, 0, {vb::Variant(ReportParam2)});
}

// "## ##0": whole units, thousands apart by a blank.
QString groupedPrice(double price) {
  const QString digits = QString::number(std::llround(std::fabs(price)));
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u' ';
    out += digits[i];
  }
  return price < 0 && out != u"0" ? u'-' + out : out;
}

// The modules of a Code 128 symbol set in the barcode font: "0" to "?" a bar and a space
// of 1 to 4 modules each, a start letter 11, the stop "@" 13.
int modulesOf(const QString& bars) {
  int modules = 0;
  for (const QChar c : bars) {
    const int v = c.unicode() - u'0';
    modules += c == u'@' ? 13 : v >= 0 && v < 16 ? v % 4 + v / 4 + 2 : 11;
  }
  return modules;
}

// The price's bars whole on the tape, with the quiet zone of ten modules a scanner needs
// beside them: a price with kopecks is a longer symbol, set smaller where the designed
// size would run it off the paper.
void fitBars(print::Ctl bars, print::Pt designed) {
  bars.setFontSize(designed);
  const QString text = bars.Caption();
  const int modules = modulesOf(text);
  if (modules == 0) return;
  // Measured at a printer's resolution, in its dots.
  constexpr double kDpi = 1200;
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(static_cast<int>(std::lround(kDpi / 0.0254)));
  device.setDotsPerMeterY(static_cast<int>(std::lround(kDpi / 0.0254)));
  QFont font(kBarcodeFontFamily);
  font.setPointSizeF(designed.toDouble());
  const double room = bars.Width().toDouble() * kDpi / 72 * modules / (modules + 20);
  const QFont fitted = print::fittedFont(QFont(font, &device), text, room, 0.25, 6, &device);
  if (fitted.pointSizeF() != designed.toDouble()) bars.setFontSize(print::Pt::fromDouble(fitted.pointSizeF()));
}

// A loaded part stays in the designed frame's coordinates: its place there is its
// designed place moved down by the new frame's distance from the designed one.
void fillFrame(print::Page& p, int index, const QString& kind, const QString& model, const QString& barcode,
               const vb::Variant& price, print::Pt barsSize) {
  p(u"lbCartHeaderIns", index).setCaption(QStringLiteral("Картридж (") + kind + u')');
  p(u"lbCart", index).setCaption(model);
  p(u"lbBarCode", index).setCaption(barcode);
  QString text = textOf(price).trimmed();
  if (text == u"0") text.clear();
  // The price as the program writes it, kopecks after a comma ("249,5"): read as the
  // program reads its numbers, not as C reads them.
  const vb::Variant typed(text);
  print::Ctl priceValue = p(u"lbPriceValue", index);
  print::Ctl priceBars = p(u"lbBarCodePrice", index);
  if (!text.isEmpty() && typed.isNumeric()) {
    priceValue.setCaption(groupedPrice(typed.toDouble()) + QStringLiteral("р."));
    priceBars.setCaption(EncodeCode128Font(text));
    fitBars(priceBars, barsSize);
  } else {
    priceValue.setCaption(u"");
    priceBars.setCaption(u"");
  }
}

void closingLines(print::ReportLayout& L, int last) {
  print::Page& p = *L.frmPage;
  const print::Ctl frame = p(u"frCart", 0);
  p.setHeight(p.Height() + print::Pt::fromDouble(2.25 * frame.Height().toDouble()));
  const print::Ctl bars = p(u"lbBarCodePrice", last);
  const print::Pt y = bars.Top() + bars.Height() + print::Pt(10);
  print::Ctl ready = p(u"lbReady");
  ready.setTop(y);
  ready.setVisible(true);
  print::Ctl time = p(u"lbReadyTime");
  const QString readyTime = ReadPar(94, vb::Variant(vb::Today().toDisplayText()));
  time.setCaption(readyTime);
  if (print::textWidth(readyTime, time.style()) <= time.Width()) {
    time.setTop(y - 2.25_pt);
    time.setVisible(true);
  } else {
    // A time wider than the blank (a date and an hour) would run into the words round
    // it and off the tape: the line is written whole with the time in the blank's place,
    // on as many lines as it takes, and the tape grows by what it adds.
    const print::Pt designed = ready.Height();
    reports::setGrowingCaption(ready, QStringLiteral("Ваш заказ будет готов в ") + readyTime + QStringLiteral(" часов"));
    p.setHeight(p.Height() + (ready.Height() - designed));
  }
  print::Ctl line = p.Load(u"lbDelimiter", 3);
  line.setTop(ready.Top() + ready.Height() + print::Pt(5));
  line.setVisible(true);
  print::Ctl warranty = p(u"lbGarant");
  warranty.setTop(line.Top() + line.Height() + print::Pt(5));
  warranty.setVisible(true);
  print::Ctl thanks = p(u"lbThanks", 0);
  thanks.setTop(warranty.Top() + warranty.Height() + print::Pt(5));
  thanks.setVisible(true);
  print::Ctl phones = p(u"lbPhones");
  phones.setTop(thanks.Top() + thanks.Height() + print::Pt(5));
  phones.setVisible(true);
  // The phones close the tape: it grows by what they need beyond their designed room.
  const print::Pt designed = phones.Height();
  reports::setGrowingCaption(phones, phones.Caption());
  p.setHeight(p.Height() + (phones.Height() - designed));
}

}  // namespace

void PrintTalonCartTapesNewFrame(print::ReportLayout& L, int index) {
  try {
    print::Page& p = *L.frmPage;
    const print::Ctl first = p(u"frCart", 0);
    const print::Ctl above = p(u"lbBarCodePrice", index - 1);
    print::Ctl frame = p.Load(u"frCart", index);
    frame.setLeft(first.Left());
    frame.setTop(above.Top() + above.Height() + print::Pt(1));
    frame.setVisible(true);
    frame.ZOrder();
    const print::Pt shift = frame.Top() - first.Top();
    for (const char16_t* part : kFrameParts) {
      print::Ctl c = p.Load(part, index);
      const print::Ctl designed = p(part, 0);
      c.setTop(designed.Top() + shift);
      // A line keeps its second end in Height: both ends move.
      if (c.kind() == print::Kind::Line) c.setHeight(designed.Height() + shift);
      c.setVisible(true);
    }
    for (const char16_t* front : {u"lbCartHeaderIns", u"lbBarCodeHeaderIns", u"lbPriceCaptionIns"}) p(front, index).ZOrder();
    p.setHeight(p.Height() + first.Height());
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral("frmCont PrintTalonCartTapesNewFrame"));
  }
}

void PrintTalonCartTapes(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintTalonCartTapes", [&] {
    print::Page& p = *L.frmPage;
    QString phones;
    // The centre's name and address grow with their text, and the tape with them.
    p.setHeight(p.Height() + reports::growBlock(p(u"lbHeader"), ReportCaptionOrg(kTapeCode, false, &phones)));
    p(u"lbCustomer").setCaption(QStringLiteral("Заказчик - ") + ReportTitle + QStringLiteral("\r\n") +
                                vb::Today().toDisplayText());
    const std::optional<QString> stored = ReportPartText(kTapeCode, 2);
    p(u"lbPhones").setCaption(stored && !stored->isEmpty() ? *stored : phones);
    // The weights' headings stand on one line each between the column's lines: the
    // frames loaded for further cartridges take their size from the designed one.
    for (const char16_t* heading : {u"lbWightInp", u"lbWightOut"}) reports::fitCaptionToWidth(p(heading, 0), 5);
    int index = 0;
    const print::Pt barsSize = print::Pt::fromDouble(p(u"lbBarCodePrice", 0).FontSize());
    dao::Recordset rs = openTapeRows();
    if (rs.Eof()) fillFrame(p, 0, QString(), QString(), QString(), vb::Variant(), barsSize);
    for (; !rs.Eof(); rs.MoveNext(), ++index) {
      if (index > 0) {
        PrintTalonCartTapesNewFrame(L, index);
        print::Ctl bars = p.Load(u"lbBarCodePrice", index);
        const print::Ctl frame = p(u"frCart", index);
        bars.setTop(frame.Top() + frame.Height());
        bars.setVisible(true);
      }
      fillFrame(p, index, textOf(rs(0).Value()), textOf(rs(2).Value()),
                textOf(rs(3).Value()), rs(1).Value(), barsSize);
    }
    closingLines(L, std::max(0, index - 1));
  });
}

std::vector<printing::ReportDefinition> reports::talonTapeReports() {
  using namespace reports::form;
  // The tape talon: one page that grows.
  printing::ReportDefinition d = printing::defineReport(47, "Талоны для ленточного принтера", "rptTalonCartTape",
                                                        "PrintTalonCartTapes", NoTable, 0, NoFooter, Portrait, "");
  d.builder = {&PrintTalonCartTapes, {}, {}};
  QStringList controls{"lbHeader", "lbCustomer", "frCart(0)", "lbBarCodePrice(0)", "lbReady", "lbReadyTime",
                       "lbDelimiter(0)", "lbGarant", "lbThanks(0)", "lbPhones"};
  for (const char* part : {"shCanva", "lbCart", "lbBarCode", "lbCartCanv", "lbBarCodeCanv", "lbCartHeader",
                           "lbCartHeaderIns", "lbBarCodeHeader", "lbBarCodeHeaderIns", "shWage", "lbPrice",
                           "lbPriceValue", "lbPriceCaption", "lbPriceCaptionIns", "lbWightInp", "lbWightOut", "Line1",
                           "Line2"})
    controls << QStringLiteral("%1(0)").arg(QLatin1String(part));
  d.templates = {{"rptTalonCartTape", controls, {}}};
  return {d};
}
