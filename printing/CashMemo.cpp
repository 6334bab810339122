/*
 * Prints a sales receipt onto report pages; the print functions return at once when a sheet is
 * asked for. PrintCashMemo fills the header, prints a row for each cartridge line and closes with
 * totals, words, signature frame and visit dates. When the document has no cartridge lines it
 * hands over to PrintCashMemoService, which prints repair rows and the same totals but draws no
 * header itself. Position, row counters and the first-row flag live in the shared ReportLayout, so
 * beginLines has to run before the first memoLine and totalsAndSignature after the last.
 */
#include "printing/CashMemo.h"

#include "Dialogs.h"
#include "Recordset.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/AccountWindowReading.h"
#include "printing/ActWithRequisites.h"
#include "printing/AmountInWords.h"
#include "printing/AmountText.h"
#include "printing/DocumentAmounts.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceRows.h"

using print::operator""_pt;

namespace {

// One line of the memo: cells 2 to 7, the price in both price and sum.
void memoLine(print::ReportLayout& L, const QString& work, const QString& inventory, const QString& unit, double price) {
  // Later rows move down and request new controls, the first requests none; beginLines therefore
  // has to set the flag again for each memo.
  if (L.blFirstRow) {
    L.blFirstRow = false;
  } else {
    L.cyCurrentTop += 0.1_pt;
    L.NewDataControlsHasp(7);
  }
  L.stCellText[2] = work;
  L.stCellText[3] = inventory;
  L.stCellText[4] = unit;
  L.stCellText[5] = QStringLiteral("1 ");
  L.stCellText[6] = AmountText(price) + u' ';
  L.stCellText[7] = L.stCellText[6];
  L.PrintSizeAbleCaptions(2, 7, 1.8, true, true);
  ++L.iRowIndex;
  ++L.iRowNumber;
}

// Totals, words, the signature frame and the rule under it.
void totalsAndSignature(print::ReportLayout& L, double sum) {
  const printing::AccountSource& a = printing::accountWindow();
  const double vat = printing::VatOfTotal(sum, a.PDV());
  const print::Pt row = (*L.frmPage)(u"lbData1", 0).Height();
  PrintActRtotal(L, FormText(670), AmountText(sum), false);
  PrintActRtotal(L, FormText(680), vat > 0 ? AmountText(vat) : FormText(690), false);
  L.cyCurrentTop += print::Pt::fromDouble(row.toDouble() / 2);
  // The row number starts at 1 and memoLine raises it after each row, so three rows leave 4 and
  // the count is one less.
  const int n = L.iRowNumber - 1;
  printing::PrintAccountTotal1(L,
                               QStringLiteral("Всего наименований: ") + QString::number(n) + QStringLiteral(" (") +
                                   ЧислоПрописью(n, QString(), QString()) + u')',
                               false, 0, 6, false, 2, true, false, 12);
  printing::PrintAccountTotal1(
      L, QStringLiteral("Итого к оплате по чеку: ") + ЧислоПрописью(sum, QStringLiteral("руб"), QStringLiteral("коп")),
      false, 0, 7, true, 2, true, false, 12);
  // Without VAT this line is left out altogether, while the total row above still prints, with a
  // fixed text in place of the amount.
  if (vat > 0)
    printing::PrintAccountTotal1(
        L, QStringLiteral("В том числе НДС: ") + ЧислоПрописью(vat, QString(), QStringLiteral("коп")), false, 0, 7,
        true, 2, true, false, 12);
  printing::PlaceSignFrame(L);
  // Moves past the signature frame by its full height and half a row, so that the rule comes below
  // it and not across it.
  L.cyCurrentTop += (*L.frmPage)(u"frSign").Height() + print::Pt::fromDouble(row.toDouble() / 2);
  printing::PrintAccountTotal1(L, QString(88, u'_'), false, 0, 7, true, 2, true, true, 12);
}

void beginLines(print::ReportLayout& L) {
  L.iRowIndex = 0;
  L.blFirstRow = true;
  L.sizeCells(7);
  L.sizeColumns(7);
  L.ControlsWriteInit();
  L.iRowNumber = 1;
}

}  // namespace

void PrintHeaderCashMemo(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                         bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintHeaderCashMemo", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    const printing::PartyRecord org = printing::OrganisationRow(a.txOrganTag());
    // Leaves only the lambda: without an organisation row the captions, buyer and barcode are
    // skipped, yet PrintCashMemo still goes on to the rows.
    if (!org.found()) return;
    print::Page& p = *L.frmPage;
    p(u"lbHeader", 0).setCaption(QStringLiteral("Товарный чек № ") + sNumber + QStringLiteral(" от ") + sDate);
    // Pairs an index of lbHeader with a column of the organisation's row. The indexes have gaps,
    // so a new entry needs the number of an existing label.
    const std::pair<int, const char*> fields[] = {{2, "Name"},   {4, "Adress"}, {6, "Phones"},      {9, "EMail"},
                                                  {11, "WWW"},   {13, "OKPO"},  {14, "KPP"},        {16, "ORGN"},
                                                  {18, "SvidNumber"}, {20, "SvidIssued"}};
    for (const auto& [label, field] : fields) p(u"lbHeader", label).setCaption(org.field(field));
    // A blank status counts as "1", with one signature; "2" gives two. Any other value leaves the
    // caption of lRep as it was.
    const QString status = org.field("Status").trimmed();
    if (status.isEmpty() || status == QLatin1String("1"))
      p(u"lRep", 0).setCaption(QStringLiteral("Предприниматель ") + QString(35, u'_'));
    else if (status == QLatin1String("2"))
      p(u"lRep", 0).setCaption(QStringLiteral("Директор ") + QString(17, u'_') + QString(35, u' ') +
                               QStringLiteral("Гл.Бухгалтер ") + QString(18, u'_'));
    // Only the exact text "0" hides the buyer.
    const bool buyer = ReadPar(98, vb::Variant(QStringLiteral("0"))) != QLatin1String("0");
    p(u"lbHeader", 21).setVisible(buyer);
    p(u"lbHeader", 22).setVisible(buyer);
    if (buyer) p(u"lbHeader", 22).setCaption(a.txClient());
    // The code hangs from the lower edge of shBC(0). PrintCashMemo passes the type and id already
    // joined, so "17|512" gets only the date appended here.
    const print::Ctl anchor = p(u"shBC", 0);
    printing::DrawDocumentBarcode(p, anchor.Left(), anchor.Top() + anchor.Height(), kodId + u'|' + sDate);
  });
}

void RefillCashMemo(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  L.cyCurrentTop = p(u"lbHeader", 1).Top();
  // UBound gives the highest index, not a promise that every lower one exists, hence the check
  // before each label is touched.
  for (int i = 0; i <= p.UBound(u"lbHeader"); ++i)
    if (p.exists(u"lbHeader", i)) p(u"lbHeader", i).setVisible(false);
  p(u"fmHeader").setVisible(false);
  p(u"lnHeader").setVisible(false);
}

void PrintCashMemo(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintCashMemo", [&] {
    const printing::SelectedDocument doc = printing::selectedDocument(printing::accountWindow());
    PrintHeaderCashMemo(L, QStringLiteral("17|") + doc.id, doc.number, doc.date, false);
    beginLines(L);
    const std::int32_t document = doc.idNumber();
    dao::Recordset rs = OpenDocumentCartridgeLines(document);
    // The header is already drawn at this point, so the repair memo appears under it. Returning
    // here keeps the totals from being printed twice and leaves out the visit dates, which belong
    // to cartridges.
    if (rs.Eof()) {
      PrintCashMemoService(L, false);
      return;
    }
    double sum = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      // Each line is one cartridge at its line's price, whatever the line's quantity.
      const double price = ::numberOf(rs("Price").Value());
      memoLine(L, textOf(rs("Name").Value()), textOf(rs("BC").Value()), textOf(rs("U").Value()), price);
      sum += price;
    }
    totalsAndSignature(L, sum);
    PrintNextVisitDates(L, document, QStringLiteral("Предполагаемая дата следующего обращения:"), {5, 7, 0});
  });
}

void PrintCashMemoService(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintCashMemoService", [&] {
    beginLines(L);
    dao::Recordset rs = OpenDocumentRepairLines(printing::selectedDocument(printing::accountWindow()).idNumber());
    // Reached when the document has no repair lines either; the message replaces the totals, so no
    // empty memo with zero sums is finished.
    if (rs.Eof()) {
      vb::MsgBox(QStringLiteral("Отсутствуют позиции с картриджами!"), vb::vbInformation, vb::appTitle());
      return;
    }
    double sum = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      const double price = ::numberOf(rs("Price").Value());
      // The device's type, maker, model and old serial number are folded into the work text,
      // because the row has one cell for the description; the Serial field goes to the inventory
      // cell.
      memoLine(L,
               textOf(rs("Work").Value()) + QStringLiteral(" Модель: ") + textOf(rs("TN").Value()) + u' ' +
                   textOf(rs("MN").Value()) + u' ' + textOf(rs("Model").Value()) + QStringLiteral(" SN: ") +
                   textOf(rs("SerialOld").Value()),
               textOf(rs("Serial").Value()), textOf(rs("U").Value()), price);
      sum += price;
    }
    totalsAndSignature(L, sum);
    // The loop has left the recordset at its end, and that is the state in which it is handed on.
    if (ReadPar(79, vb::Variant(0)) == QLatin1String("1")) PrintRepairMaterials(L, rs, 7);
  });
}
