#include "reports/Passport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QImage>
#include <QPainter>

#include "Clock.h"
#include "PageRenderer.h"
#include "Recordset.h"
#include "VbError.h"
#include "ReportLayout.h"
#include "accounts/Captions.h"
#include "cartridges/CartLife.h"
#include "cartridges/DrawGrafic.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsGradus.h"
#include "cartridges/mdBarCode.h"
#include "foundation/DataAccess.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "foundation/LifeScale.h"
#include "foundation/report_sources/CartCardSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "printing/FormLanguage.h"
#include "printing/PageTemplates.h"
#include "reports/ReportDocuments.h"
#include "printing/ReportContainer.h"
#include "printing/TemplateLoadSteps.h"
#include "printing/CodeBars.h"
#include "printing/clsBC128.h"
#include "reports/PageChart.h"
#include "reports/ReportPieces.h"

namespace {

constexpr std::int16_t kPassportCode = 1;

// The print container as the life-cycle scale's host: the life table is filled and
// nothing drawn.
class ContainerScale final : public LifeScaleHost {
 public:
  QString FormName() const override { return QStringLiteral("frmCont"); }
  bool HasCaption(int) const override { return false; }
  QString Caption(int) const override { return {}; }
  void SetCaption(int, const QString&) override {}
  void ShowCaption(int, bool) override {}
  bool HasCell(int) const override { return false; }
  bool CellVisible(int) const override { return false; }
  void ShowCell(int, bool) override {}
  void SetCellFillStyle(int, int) override {}
  void SetCellFillColor(int, std::uint32_t) override {}
  void SetCellBackStyle(int, int) override {}
};

// The exchange-fund mark: the letters "ВК" in a ring.
QImage exchangeFundMark() {
  QImage mark(96, 96, QImage::Format_ARGB32);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 6));
  painter.drawEllipse(6, 6, 84, 84);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(36);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(mark.rect(), Qt::AlignCenter, QStringLiteral("ВК"));
  return mark;
}

bool cardExists(std::int32_t card) {
  return card > 0 && CountOf(QStringLiteral("SELECT Count(*) FROM CartCards WHERE CartCards.ID = ?"),
                             {vb::Variant(card)}) > 0;
}

// The counts the scale starts from, read from the card itself: a passport printed from
// the client card must not use the life of the card a window showed last.
void loadLifeInfo(std::int32_t card) {
  CartLifeInfo = CartLifeRecord{};
  CartLifeInfo.CardId = card;
  CartLifeInfo.Cycles = 1;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCards.CountDo, CartCards.CountRemDo, CartModels.Cycles, CartCards.Init FROM "
                     "CartModels RIGHT JOIN CartCards ON CartModels.Id = CartCards.Model WHERE CartCards.ID = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(card)});
  if (rs.Eof()) return;
  // The life record keeps its counts in 16 bits: a stored count beyond them reads as the
  // largest it can hold, never as a negative one.
  auto sixteenBits = [](std::int32_t n) { return static_cast<std::int16_t>(std::clamp<std::int32_t>(n, 0, 32767)); };
  const std::int32_t countDo = longOf(rs(0).Value());
  const std::int32_t countRemDo = longOf(rs(1).Value());
  CartLifeInfo.CountDo = sixteenBits(countDo);
  CartLifeInfo.CountRemDo = sixteenBits(countRemDo);
  const std::int32_t cycles = longOf(rs(2).Value());
  CartLifeInfo.Cycles = static_cast<std::int16_t>(cycles > 0 ? cycles : 1);
  if (rs(3).Value().isDateLike()) CartLifeInfo.Init = rs(3).Value().toDate();
}

int stageCount() {
  int n = 0;
  while (n < static_cast<int>(GradusCells.size()) && !GradusCells[static_cast<std::size_t>(n)][0].isEmpty()) ++n;
  return n;
}

void prepareBars() {
  InitCode128SetA();
  InitCode128SetB();
  InitCode128SetC();
  InitCode128Patterns();
}

// The forecast line; the forecast is stored on the card on the way.
QString forecastLine(clsCart& card) {
  const QString forecast = card.PrognozNextWork(true, QString());
  if (!vb::Date::parse(forecast.trimmed())) return {};
  return FormText(300) + QStringLiteral("  ") + forecast;
}

// A stage's date as the passport prints it: the day alone, so that it stays on one line
// of its column; the life table itself keeps the work's time for the card window.
QString stageDate(const QString& text) {
  const std::optional<vb::Date> day = vb::Date::parse(text);
  return day ? day->dateOnly().toDisplayText() : text;
}

// The stage rows from `first` on, one under the other from the designed row; columns
// lbData1 to lbData<columns>. The running Y ends at the last row's.
void stageRows(print::ReportLayout& L, int first, int columns) {
  print::Page& p = *L.frmPage;
  const print::Pt rowStep = p(u"lbData1", 0).Height() - print::Pt::fromTwips(11);
  const int count = stageCount();
  static const char16_t* const kColumns[] = {u"lbData1", u"lbData2", u"lbData3", u"lbData4", u"lbData5", u"lbData6"};
  for (int s = first, row = 0; s < count; ++s, ++row) {
    if (row > 0) {
      L.cyCurrentTop += rowStep;
      for (int c = 0; c < columns; ++c) {
        print::Ctl cell = p.Load(QStringView(kColumns[c]), row);
        cell.setTop(L.cyCurrentTop);
        cell.setVisible(true);
        cell.setCaption(u"");
      }
    }
    const GradusRow& stage = GradusCells[static_cast<std::size_t>(s)];
    p(u"lbData1", row).setCaption(QString::number(row + 1));
    for (int c = 0; c < 4; ++c) {
      const QString& text = stage[static_cast<std::size_t>(c)];
      p(QStringView(kColumns[c + 1]), row).setCaption(c == 1 ? stageDate(text) : text);
    }
  }
}

void startRows(print::ReportLayout& L) {
  L.cyCurrentTop = (*L.frmPage)(u"lbData1", 0).Top() - print::Pt::fromTwips(11);
}

// The room, in twips, that a page's bars keep within: the pre-printed blank's width,
// the sticker's, the standard passport's printed area between its margins.
struct BarsEdges {
  std::int32_t left, right;
};
BarsEdges barsEdges(const print::Page& p) {
  if (p.templateName() == QLatin1String("rptPassportBlank")) return {0, 5655};
  if (p.templateName() == QLatin1String("rptRecom")) return {0, 6400};
  return {540, 11085};
}

// Whether the number stands on one line of its label, set smaller where it needs (to
// no less than `floor` points).
bool numberFits(print::Ctl number, double floor = 6) {
  reports::fitCaptionToWidth(number, floor);
  return print::textWidth(number.Caption(), number.style()) <= number.Width() - print::Pt(1);
}

// The bars within the page's room and the number whole. As designed beside the number
// while the code with its quiet zones stands there at a module a scanner reads and the
// number stands in its label; a longer code gets a row of its own under the number,
// centred across the room, what stood under the number moving down by it, and the number
// takes the room the bars left, up to the edge. The exchange-fund mark, when shown, goes
// to the end of the bars' row where the code stands readably beside it, else to the end
// of the number's line.
void barsWithinEdge(print::Page& p, clsBC128& drawer, const QString& bars, std::int32_t gap, BarsEdges room) {
  print::Ctl number = p(u"lbReport", 0);
  const std::int32_t top = std::lround(number.Top().toTwips());
  const std::int32_t beside = std::lround((number.Left() + number.Width()).toTwips()) + gap;
  const std::int32_t edge = room.right;
  if (printing::barsModules(drawer, bars) == 0) {  // refused by the drawing, which says why
    drawer.PrintBarCodeInShapes(p, beside, top, bars);
    return;
  }
  if (printing::barsFitReadably(drawer, bars, edge - beside) && numberFits(number)) {
    printing::drawBarsWithin(drawer, p, beside, edge, top, bars);
    return;
  }
  // The standard passport has no mark.
  std::optional<print::Ctl> mark = p.exists(u"imVK") ? std::optional(p(u"imVK")) : std::nullopt;
  const bool marked = mark && mark->Visible();
  const std::int32_t markLeft = mark ? edge - std::lround(mark->Width().toTwips()) : edge;
  const bool markInRow = marked && printing::barsFitReadably(drawer, bars, markLeft - 60 - room.left);
  const std::int32_t numberRight = marked && !markInRow ? markLeft - 60 : edge;
  number.setWidth(print::Pt::fromTwips(numberRight) - number.Left());
  numberFits(number, 5);
  const std::int32_t rowTop = top + std::max<std::int32_t>(std::lround(number.Height().toTwips()), drawer.Higth()) + 20;
  reports::openRow(p, print::Pt::fromTwips(rowTop), print::Pt::fromTwips(drawer.Higth() + 60));
  if (mark) {
    mark->setLeft(print::Pt::fromTwips(markLeft));
    mark->setTop(print::Pt::fromTwips(markInRow ? rowTop + 30 : top));
  }
  printing::drawBarsWithin(drawer, p, room.left, markInRow ? markLeft - 60 : edge, rowTop + 30, bars);
}

// The card fields both passports print, and the bars beside the barcode's text: the
// barcode as the card stores it, so that a scan of a passport or a sticker finds its card.
void cardFields(print::Page& p, clsCart& card, std::int32_t barHeight, std::int32_t gap) {
  p(u"lbReport", 6).setCaption(card.Model());
  p(u"lbReport", 8).setCaption(card.OwnerName());
  p(u"lbReport", 14).setCaption(card.Resource());
  print::Ctl code = p(u"lbReport", 0);
  const QString bars = card.BarCode();
  code.setCaption(bars);
  if (bars.isEmpty()) return;
  prepareBars();
  clsBC128 drawer;
  drawer.setHigth(barHeight);
  barsWithinEdge(p, drawer, bars, gap, barsEdges(p));
}

}  // namespace

void PrintPassportHeader(print::ReportLayout& L) {
  try {
    print::Page& p = *L.frmPage;
    // The requisites grow with their text, and the passport under them.
    reports::growBlock(p(u"lbHeader"), ReportCaptionOrg(kPassportCode, true));
    if (!cardExists(CurrentCartCard)) return;
    clsCart card;
    card.setInit(CurrentCartCard);
    cardFields(p, card, 500, 0);
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral("frmCont PrintPassportHeader"));
  }
}

void PrintPassport(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintPassport", [&] {
    print::Page& p = *L.frmPage;
    PrintPassportHeader(L);
    startRows(L);
    const std::int32_t id = CurrentCartCard;
    const bool present = cardExists(id);
    clsCart card;
    if (present) card.setInit(id);
    // The life table of this card, worked out here.
    loadLifeInfo(present ? id : 0);
    GradusCells.assign(kGradusRows, GradusRow{});
    if (present) {
      ContainerScale host;
      clsGradus scale;
      scale.Determinate(host);
    }
    p.setVisible(false);
    const int count = stageCount();
    stageRows(L, count >= 11 ? count - 10 : 0, 6);
    const print::Pt h = p(u"lbData1", 0).Height();
    const print::Pt eleven = print::Pt::fromTwips(11);
    L.cyCurrentTop += print::Pt::fromDouble(1.5 * h.toDouble()) - eleven;
    p(u"lbReport", 1).setTop(L.cyCurrentTop);
    p(u"lbReport", 1).setCaption(present && !card.WriteOff() ? forecastLine(card) : QString());
    L.cyCurrentTop += h - eleven;
    p(u"lbReport", 13).setTop(L.cyCurrentTop);
    L.cyCurrentTop += h - eleven;
    print::Ctl memo = p(u"lbFooter");
    memo.setTop(L.cyCurrentTop);
    memo.setHeight(p(u"fmFooter").Top() - L.cyCurrentTop - print::Pt::fromTwips(100));
    memo.setCaption(ReportFooter(kPassportCode, ReadTextGarant()));
    p(u"lbFooterF", 0).setCaption(vb::Today().toDisplayText());
    p.setTag(QStringLiteral("1"));
    if (present) {
      reports::PageChart chart(p);
      QString noForecast;
      DrawGrafic(chart, vb::Date(), vb::Date(), noForecast, QString(), 0);
    }
    p.setVisible(true);
  });
}

void PrintPassportHeaderBlank(print::ReportLayout& L, bool bTotalWork) {
  try {
    print::Page& p = *L.frmPage;
    p(u"imVK").setVisible(false);
    if (!cardExists(CurrentCartCard)) {
      // No card: none of the designed sample texts is printed as the card's.
      for (int i : {0, 6, 8, 14}) p(u"lbReport", i).setCaption(u"");
      if (bTotalWork) p(u"lbReport", 13).setCaption(u"");
      return;
    }
    clsCart card;
    card.setInit(CurrentCartCard);
    // The mark first: the bars keep clear of it.
    if (card.ExchangeFond()) {
      p(u"imVK").setPicture(exchangeFundMark());
      p(u"imVK").setVisible(true);
    }
    cardFields(p, card, 400, 800);
    if (bTotalWork) p(u"lbReport", 13).setCaption(QString::number(card.TotalWork()));
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral("frmCont PrintPassportHeaderBlank"));
  }
}

void PrintPassportBlank(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintPassportBlank", [&] {
    print::Page& p = *L.frmPage;
    PrintPassportHeaderBlank(L, false);
    startRows(L);
    const bool present = cardExists(CurrentCartCard);
    // The life table as the card window last worked it out.
    stageRows(L, 0, 5);
    const print::Pt eleven = print::Pt::fromTwips(11);
    L.cyCurrentTop += p(u"lbData1", 0).Height() - eleven;
    print::Ctl forecast = p(u"lbReport", 1);
    forecast.setTop(L.cyCurrentTop);
    if (present) {
      clsCart card;
      card.setInit(CurrentCartCard);
      forecast.setCaption(forecastLine(card));
    } else {
      forecast.setCaption(u"");
    }
    L.cyCurrentTop += forecast.Height() - eleven;
    print::Ctl heading = p(u"lbReport", 13);
    heading.setTop(L.cyCurrentTop);
    L.cyCurrentTop += heading.Height() - eleven;
    print::Ctl remark = p(u"txtRemark");
    remark.setTop(L.cyCurrentTop);
    const printing::CartCardSource* window = printing::source<printing::CartCardSource>();
    const QString text = window ? window->txtWork1() : QString();
    reports::setGrowingCaption(remark, text.trimmed().isEmpty() ? ReadTextGarant() : text);
    p.setTag(QStringLiteral("1"));
  });
}

void PrintPassportBlankA6(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintPassportBlankA6", [&] {
    print::Page& p = *L.frmPage;
    QString owner, model;
    if (cardExists(CurrentCartCard)) {
      clsCart card;
      card.setInit(CurrentCartCard);
      owner = card.ClientName();
      model = card.ModelName();
    }
    p(u"lbReport", 0).setCaption(owner);
    p(u"lbReport", 1).setCaption(model);
    p(u"lbReport", 2).setCaption(vb::Today().toDisplayText());
  });
}

void rptPassportLoad(print::Page& page) {
  FormLanguage(page);
  PageLogoLoad(page);
}

QStringList reports::worksChartControls() {
  return {"fgrWork", "lnDgr(0)", "lbDgr(0)", "shDgr(0)", "lbYear(0)", "fmFooter"};
}

std::vector<printing::ReportDefinition> reports::passportReports() {
  using namespace reports::form;
  using printing::arrayControls;
  using printing::numberedControls;
  // The card's passport: its works, the chart of its life and the centre's logo.
  printing::ReportDefinition passport =
      printing::defineReport(1, "Паспорт картриджа", "rptPassport", "PrintPassport", C, 0, Both, Portrait, "");
  passport.builder = {&PrintPassport, {}, {}};
  passport.templates = {{"rptPassport",
                         QStringList{"lbHeader", "imLogo", "txHeader", "lbFooter", "fmFooter", "lbFooterF(0)",
                                     "lbFooterF(1)", "shBC(0)"} +
                             arrayControls("lbReport", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) +
                             numberedControls("lbData", 6) + worksChartControls(),
                         &rptPassportLoad}};
  // The blank passport filled in by hand.
  printing::ReportDefinition blank = printing::defineReport(22, "Бланк паспорта", "rptPassportBlank",
                                                            "PrintPassportBlank", C, 0, NoFooter, Portrait, "");
  blank.builder = {&PrintPassportBlank, {}, {}};
  blank.templates = {{"rptPassportBlank",
                      QStringList{"imVK", "txtRemark", "shBC(0)"} +
                          arrayControls("lbReport", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}) +
                          numberedControls("lbData", 5),
                      {}}};
  // The small passport label.
  printing::ReportDefinition a6 = printing::defineReport(51, "Паспорт картриджа A6", "rptPassportBlankA6",
                                                         "PrintPassportBlankA6", NoTable, 0, NoFooter, Portrait, "");
  a6.builder = {&PrintPassportBlankA6, {}, {}};
  a6.templates = {{"rptPassportBlankA6", arrayControls("lbReport", {0, 1, 2}), {}}};
  return {passport, blank, a6};
}
