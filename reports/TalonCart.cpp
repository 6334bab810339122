/*
 * Prints the cartridge reception talon onto report pages; an Excel request gives no output.
 * PrintTalonCart places the header, then either numbered empty rows or rows read from the
 * database, then the client information and the closing lines. These steps must run in that order,
 * because each hangs its controls below the last one, through L.cyCurrentTop or the position of
 * the information block. The template load steps set the language, logo and status line of a page,
 * and talonCartReports ties the builder to its left and right templates.
 */
#include "reports/TalonCart.h"

#include "Clock.h"
#include "PageRenderer.h"
#include "Recordset.h"
#include "ReportLayout.h"
#include "VbError.h"
#include "accounts/Captions.h"
#include "cartridges/mdBarCode.h"
#include "foundation/CommonWebServer.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "foundation/WorkDates.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "printing/FormLanguage.h"
#include "printing/ReportContainer.h"
#include "printing/TemplateLoadSteps.h"
#include "printing/clsBC128.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportPieces.h"

using print::operator""_pt;

namespace {

// The key for this talon's stored text blocks. The definition at the end of the file repeats it as
// a plain 34, so the two have to stay equal.
constexpr std::int16_t kTalonCartCode = 34;

// The centre's default words to the client, when block 2 is not stored.
QString defaultClientInformation() {
  return QStringLiteral(
      "Заправка картриджа является желанием клиента уменьшить стоимость эксплуатации своего принтера."
      " Производитель делает картридж одноразовым и предупреждает об этом на упаковке картриджа - ДЛЯ "
      "ОДНОКРАТНОГО ИСПОЛЬЗОВАНИЯ, ИЗМЕНЕНИЯ НЕ ДОПУСКАЮТСЯ. То есть после того как в картридже закончились "
      "чернила или краска Вы НЕ ДОЛЖНЫ его использовать. "
      " Картридж, принесенный на заправку является использованным, то есть гарантийный срок эксплуатации данный "
      "производителем картриджа истек и дальнейшая работа картриджа не гарантирована."
      " Сервисные центры могут снять с гарантийного обслуживания свои принтеры, если вы использовали "
      "заправленные картриджи. "
      " Чтобы заправить картридж нужно нарушить целостность корпуса картриджа. "
      " Износ картриджа может вызвать высыпание тонера или разлив чернил внутрь принтера."
      " Восстановление работоспособности картриджа осуществляется за дополнительную плату согласно прайс листа "
      "сервисного обслуживания. "
      " Сервисной службой гарантируется только качество выполнения работы и качество заправляемого материала. "
      " Следуйте рекомендациям данных менеджером при приеме или выдачи картриджа.");
}

// The card's latest work.
const QString kCardRow = QStringLiteral(
    "SELECT TOP 1 CartCardsTable.Advice, CartModels.Name, CartCards.BarCode, CartCards.ID, CartCardsTable.Id "
    "FROM (CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartCardsTable ON "
    "CartCards.ID = CartCardsTable.Id_main WHERE CartCards.ID = ? ORDER BY CartCardsTable.Id DESC");

// Every work of the client's cartridges accepted in the period.
const QString kClientRows = QStringLiteral(
    "SELECT CartCardsTable.Advice, CartModels.Name, CartCards.BarCode "
    "FROM (CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartCardsTable ON "
    "CartCards.ID = CartCardsTable.Id_main WHERE (CartCardsTable.FirstDate BETWEEN ? AND ?) AND CartCards.Client = ?");

// A client wins over a card: ReportParam2 is used just when ReportParam is below 1. Both queries
// return the advice, model name and barcode as their first three columns, which workRows reads by
// position, so that order must be kept in both.
dao::Recordset openRows() {
  if (ReportParam < 1)
    return MainDb.OpenRecordset(kCardRow, dao::dbOpenSnapshot, 0, {vb::Variant(ReportParam2)});
  const printing::MainWindowSource* main = printing::source<printing::MainWindowSource>();
  // Without the main window there is no period: nothing was accepted in it.
  const vb::Date begin = main ? main->dtBegin().dateOnly() : vb::Date();
  // BETWEEN compares the time of day too. The beginning is therefore cut to its date and the end
  // goes through DateLastTimeDay, so that works stamped during the last day still count.
  const vb::Date end = main ? DateLastTimeDay(vb::Variant(main->dtEnd())) : vb::Date();
  // The values follow the order of the question marks: begin, end, client.
  return MainDb.OpenRecordset(kClientRows, dao::dbOpenSnapshot, 0,
                              {vb::Variant(begin), vb::Variant(end), vb::Variant(ReportParam)});
}

// Row 1 is the template's own row at index 0; the loop adds indexes 1 to 7, numbered 2 to 8.
// L.lnRowHeight must be set beforehand, as it gives the step from row to row.
void blankRows(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  p(u"lbData1", 0).setCaption(u"1");
  // The step is 1.2 points less than the row height, so neighbouring rows overlap: rows 20 high
  // start 18.8 apart.
  L.cyCurrentTop += print::Pt(L.lnRowHeight) - 1.2_pt;
  for (int i = 1; i <= 7; ++i) {
    L.iRowIndex = static_cast<std::int16_t>(i);
    L.NewDataControlsHasp(4);
    L.cell(1).setCaption(QString::number(L.iRowIndex + 1));
    L.cyCurrentTop += print::Pt(L.lnRowHeight) - 1.2_pt;
  }
}

void workRows(print::ReportLayout& L) {
  dao::Recordset rs = openRows();
  // With no rows the designed row stays on the page empty, and the cursor moves to just under it,
  // so the information block does not cover it.
  if (rs.Eof()) {
    const print::Ctl first = (*L.frmPage)(u"lbData1", 0);
    L.cyCurrentTop = first.Top() + first.Height() - 0.85_pt;
    return;
  }
  // The Code 128 sets and patterns are prepared once before the loop, and not at all when there is
  // nothing to print.
  InitCode128SetA();
  InitCode128SetB();
  InitCode128SetC();
  InitCode128Patterns();
  clsBC128 bars;
  bars.setHigth(300);
  for (; !rs.Eof(); rs.MoveNext()) {
    // The first work uses the template's own row; each later one needs new controls at the current
    // iRowIndex before its texts are set.
    if (L.blFirstRow)
      L.blFirstRow = false;
    else
      L.NewDataControlsHasp(4);
    L.stCellText[2] = textOf(rs(0).Value());
    L.stCellText[3] = textOf(rs(1).Value());
    L.stCellText[4] = textOf(rs(2).Value());
    L.PrintSizeAbleCaptions(2, 4, 1.8, true, true);
    // The bars come after the captions, once PrintSizeAbleCaptions has laid out the row.
    reports::barsOfRow(L, bars, 4, 2, 4, L.stCellText[4]);
    // Pulls the cursor back a little, so that the next row overlaps the border of this one.
    L.cyCurrentTop -= 0.35_pt;
    ++L.iRowIndex;
    ++L.iRowNumber;
  }
}

// The client information under the rows; on a page of its own when it does not fit.
void informationBlock(print::ReportLayout& L) {
  const QString text = ReportPartText(kTalonCartCode, 2).value_or(defaultClientInformation());
  // Reads L.frmPage at each call, because the second call has to work on the page opened in
  // between. The heading is placed first, as the text hangs from its lower edge.
  const auto place = [&L, &text](print::Pt top) {
    print::Page& p = *L.frmPage;
    print::Ctl heading = p(u"lbRem", 0);
    heading.setTop(top);
    print::Ctl info = p(u"lbRem", 1);
    info.setTop(heading.Top() + heading.Height());
    reports::setGrowingCaption(info, text);
  };
  place(L.cyCurrentTop);
  print::Page* p = L.frmPage;
  const print::Ctl info = (*p)(u"lbRem", 1);
  // The test comes after placing because the text's height is known only once its caption has
  // grown. A text at 500 that is 120 high ends at 620, so with the footer at 600 it goes to a new
  // page.
  if (info.Top() + info.Height() <= L.footerTop()) return;
  L.OpenNewSheet();
  // The new page brings its own designed row. It is shown with empty captions, since no work
  // belongs in it.
  for (int c = 1; c <= 4; ++c) {
    print::Ctl cell = L.cell(c, 0);
    cell.setVisible(true);
    cell.setCaption(u"");
  }
  print::Page& next = *L.frmPage;
  const print::Ctl first = next(u"lbData1", 0);
  // Leaves a gap of one heading height under the empty row: a row at 200 that is 20 high and a
  // heading of 15 put the block at 235.
  place(first.Top() + first.Height() + next(u"lbRem", 0).Height());
}

// Works on the page that is current after informationBlock, so the block and the signatures are
// made visible where the text finally landed.
void closingLines(print::ReportLayout& L, bool blank) {
  print::Page& p = *L.frmPage;
  print::Ctl info = p(u"lbRem", 1);
  print::Ctl note = p(u"lbRem", 2);
  print::Ctl issuer = p(u"lbRem", 3);
  print::Ctl signature = p(u"lbRem", 4);
  p(u"lbRem", 0).setVisible(true);
  info.setVisible(true);
  issuer.setVisible(true);
  const double half = 1.5;
  if (blank) {
    // On a blank talon the issuer line takes the place of the note; the note and the client's
    // signature are not switched on. Underscores leave room for a handwritten name.
    issuer.setTop(info.Top() + info.Height() + print::Pt::fromDouble(half * note.Height().toDouble()));
    issuer.setCaption(FormText(350) + QStringLiteral(" _____________________ "));
    return;
  }
  note.setVisible(true);
  signature.setVisible(true);
  note.setTop(info.Top() + info.Height() + print::Pt::fromDouble(half * note.Height().toDouble()));
  issuer.setTop(note.Top() + print::Pt::fromDouble(half * issuer.Height().toDouble()));
  issuer.setCaption(FormText(350) + QStringLiteral("   ") + CurrentWorkerName() + QString(10, u' ') +
                    QStringLiteral("Дата   ") + vb::Today().toDisplayText());
  signature.setTop(issuer.Top() + print::Pt::fromDouble(half * issuer.Height().toDouble()));
}

void talonCartLoad(print::Page& page, bool left) {
  // The language comes first, because the fitting below has to measure the translated captions.
  FormLanguage(page);
  // A column's caption in the document's language may be wider than the column.
  for (int i = 0; i <= 3; ++i) reports::fitCaptionToWidth(page(u"lbReportF", i));
  PageLogoLoad(page);
  // A stored line stands on every page of the talon, however many its information
  // block takes; without one the right-hand talon keeps its designed line, scheme and all.
  if (const auto line = ReportPartText(kTalonCartCode, 3))
    page(u"lbInfor").setCaption(*line);
  else if (left)
    page(u"lbInfor").setCaption(FormText(380) + u' ' + CommonWebServerHost() + QStringLiteral("/laser/cs.php"));
}

}  // namespace

void PrintTalonHeaderCart(print::ReportLayout& L) {
  try {
    print::Page& p = *L.frmPage;
    // The requisites may take several lines, so the heading grows first and everything under it is
    // placed from its real height.
    reports::setGrowingCaption(p(u"lbHeader"), ReportCaptionOrg(kTalonCartCode, true));
    const print::Ctl header = p(u"lbHeader");
    print::Ctl title = p(u"lbTitle", 0);
    title.setTop(header.Top() + header.Height());
    const print::Pt customerTop = title.Top() + title.Height();
    p(u"lbTitle", 1).setTop(customerTop);
    p(u"lbTitle", 2).setTop(customerTop);
    p(u"lbTitle", 2).setCaption(ReportTitle);
    print::Ctl columns = p(u"fmHeader");
    columns.setTop(customerTop + p(u"lbTitle", 1).Height());
    const print::Pt y = columns.Top() + columns.Height();
    // Stacked example: a heading at 10 that is 40 high puts the title at 50; a title of 15 puts
    // the customer at 65; a customer line of 12 puts the column heads at 77; heads of 20 give y as
    // 97. The cells start at 96.65, overlapping the heads slightly.
    for (int c = 1; c <= 4; ++c) L.cell(c, 0).setTop(y - 0.35_pt);
    L.cyCurrentTop = y;
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral(" PrintTalonHeaderCart"));
  }
}

void PrintTalonCart(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintTalonCart", [&] {
    L.sizeCells(4);
    L.iRowIndex = 0;
    L.iRowNumber = 1;
    L.blFirstRow = true;
    // The four cells are sized before this call, since the header moves cells 1 to 4 of row 0. It
    // also sets the cursor from which the rows start.
    PrintTalonHeaderCart(L);
    const bool blank = ReportParam < 1 && ReportParam2 < 1;
    // Rounded to a whole number, as lnRowHeight is an integer: 17.6 becomes 18. blankRows steps by
    // it.
    L.lnRowHeight = static_cast<std::int32_t>(std::lround((*L.frmPage)(u"lbData1", 0).Height().toDouble()));
    if (blank)
      blankRows(L);
    else
      workRows(L);
    informationBlock(L);
    closingLines(L, blank);
  });
}

// The two load steps differ in the flag alone, which decides whether the computed status line is
// written when none is stored.
void rptTalonCartLoad(print::Page& page) { talonCartLoad(page, true); }
void rptTalonCartRLoad(print::Page& page) { talonCartLoad(page, false); }

std::vector<printing::ReportDefinition> reports::talonCartReports() {
  using namespace reports::form;
  // The cartridge reception talon on the left or right half of the sheet, by setting 78.
  printing::ReportDefinition d = printing::defineReport(34, "Талон на картридж", "rptTalonCart", "PrintTalonCart",
                                                        NoTable, 0, NoFooter, Landscape, "PrintTalonHeaderCart");
  d.builder = {&PrintTalonCart, &PrintTalonHeaderCart, {}};
  // The template is chosen for each request, so a changed half of the sheet needs no new
  // registration.
  d.row.templateVariant = [](const printing::ReportRequest& r) {
    return printing::rightHalf(r.leftOrRight) ? QStringLiteral("rptTalonCartR") : QStringLiteral("rptTalonCart");
  };
  // One list serves both halves, so a control the builder addresses has to exist on both
  // templates.
  const QStringList controls =
      QStringList{"imLogo", "lbHeader", "lbTitle(0)", "lbTitle(1)", "lbTitle(2)", "fmHeader", "lbReportF(1)",
                  "lbData1(0)", "lbData2(0)", "lbData3(0)", "lbData4(0)", "shBC(0)", "fmFooter", "lbInfor"} +
      printing::arrayControls("lbRem", {0, 1, 2, 3, 4});
  d.templates = {{"rptTalonCart", controls, &rptTalonCartLoad}, {"rptTalonCartR", controls, &rptTalonCartRLoad}};
  return {d};
}
