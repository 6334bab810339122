/*
 * Prints the Belarusian act of completed works for the document selected in the account window, to
 * the page or to the sheet. The header runs first, because it stores the parties' requisites that
 * the end of the sheet prints again. The lines add up the act's total, the total row splits it
 * into base and VAT, and the sums in words take the VAT from the cell that row left behind. The
 * page can also list the materials spent, read from the database, and ends with the signature
 * frame, while the sheet ends with plain text rows.
 */
#include "printing/ActBel.h"

#include <optional>
#include <vector>

#include "Recordset.h"
#include "Variant.h"
#include "Worksheet.h"
#include "accounts/Captions.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountBel.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/AccountWindowReading.h"
#include "printing/AmountInWords.h"
#include "printing/DocumentAmounts.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceRows.h"

using print::operator""_pt;

namespace {

// Separates the requisites into lines on the page. The sheet's end searches for this same text to
// turn the lines into one, so both uses must keep to this constant.
const QString kActCrLf = QStringLiteral("\r\n");
const QString kBasis = QStringLiteral("Основание отпуска товара (оказания услуги): ");

// The requisite blocks the signatures and the sheet's end carry.
struct ActBelBlocks {
  QString seller, buyer;
};
// One pair of blocks is kept for the whole run of the program, created at the first call. The
// header writes it, and the sheet's closing rows read it.
ActBelBlocks& blocks() {
  static ActBelBlocks b;
  return b;
}

// Takes 0 for a text that is no number, so callers need no check of their own.
double actNumber(const QString& text) { return printing::numberInText(text).value_or(0); }

// Writes the parties as full-width rows and the nine column captions last, so that the table
// follows them. The client may be a record that was not found: its name is taken from the window,
// so the row still has one.
void sheetHeader(print::ReportLayout& L, const printing::PartyRecord& org, const printing::PartyRecord& client,
                 const QString& sNumber, const QString& sDate) {
  const printing::AccountSource& a = printing::accountWindow();
  printing::ExcelTitle(L, QStringLiteral("Акт приема-передачи выполненных работ (оказанных услуг) № ") +
                             org.field("Prefix") + u' ' + sNumber + QStringLiteral(" от ") + sDate,
                       8);
  L.lnExcelRow += 2;
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Исполнитель: ") + org.field("Name"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Код: ") + org.field("OKPO"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Адресс: ") + org.field("Adress"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Телефоны: ") + org.field("Phones"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Банк: ") + org.field("Bank") + QStringLiteral("      МФО: ") +
                                            org.field("MFO"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Р/сч: ") + org.field("Account"));
  ++L.lnExcelRow;
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Заказчик: ") + a.txClient() + QStringLiteral("       факс: ") +
                                            client.field("Fax"));
  ++L.lnExcelRow;
  printing::ExcelColumnCaptions(L,
                                {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Ед.изм"),
                                 QStringLiteral("Кол-во"), QStringLiteral("Цена"), QStringLiteral("Сумма"),
                                 QStringLiteral("Ставка НДС, %"), QStringLiteral("НДС"), QStringLiteral("Сумма с НДС")},
                                printing::kInvoiceCaptionFill, true);
}

// The total row: the act's own total, its base taken out of it half up.
void totalRow(print::ReportLayout& L, bool blExcel, double total, double R) {
  // The quotient first passes through Currency, which keeps four decimals, and is then rounded
  // half up to two. A total of 100 at rate 20 gives 83.3333, so the base is 83.33 and the VAT,
  // taken as the rest, 16.67. Base and VAT therefore add up to the total exactly as printed. At
  // rate 0 the base is 0 and the row shows the total in the sum's place.
  const double base = R != 0 ? rounding::halfUpFixed(vb::Currency::fromDouble(total / (1 + R / 100)), 2) : 0.0;
  PrintBelarusTotalRow(L, blExcel, printing::NumberText(total), R, base, total - base);
  // The space below the total row: two sheet rows, or on the page a third of a data cell's height
  // less 0.85 point.
  if (blExcel)
    L.lnExcelRow += 2;
  else
    L.cyCurrentTop += print::Pt::fromDouble((*L.frmPage)(u"lbData1", 0).Height().toDouble() / 3) - 0.85_pt;
}

// The materials spent on the act's works, by work: a title row with the group's sum,
// the goods and works recorded on the work, then the goods written off for it.
void materialsBlock(print::ReportLayout& L, std::int32_t actId);

}  // namespace

// Client tag "0" does not stop this header: the buyer is then the name in the window, and the
// other buyer fields come from an unfilled record. Only a missing organisation ends it early, and
// by then the buyer's person has already been stored in the layout.
void PrintAccountHeaderActBel(print::ReportLayout& L, const QString& kodId, const QString& sNumber,
                              const QString& sDate, bool blExcel, bool /*bBelarus*/) {
  printing::withContainerBox("PrintAccountHeaderActBel", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    printing::PartyRecord client;
    if (a.txClientTag().trimmed() != QLatin1String("0")) {
      client = printing::ClientRow(a.txClientTag());
      if (client.found()) L.stBuyerPerson = client.field("RespPerson");
    }
    const printing::PartyRecord org = printing::OrganisationRow(a.txOrganTag());
    if (!org.found()) return;
    const QString buyer = client.fullNameOr(a.txClient());
    // The five parts are joined even when one is empty, so a missing address leaves a blank line
    // and the lines below keep their places.
    blocks().seller = QStringList{org.field("Name"), QStringLiteral("УНП:") + org.field("OKPO"), org.field("Adress"),
                                  QStringLiteral("р/с ") + org.field("Account"), org.field("Bank")}
                          .join(kActCrLf);
    blocks().buyer = QStringList{buyer, QStringLiteral("УНП:") + client.field("IndCode"), client.field("Adress"),
                                 QStringLiteral("р/с ") + client.field("Account"), client.field("Bank")}
                         .join(kActCrLf);
    L.stCurrencyWord = CurrencyWord(org.field("Valuta"));
    // The sheet branches off only here because its closing rows need the two blocks filled above.
    // It gets no barcode and none of the page's captions.
    if (blExcel) return sheetHeader(L, org, client, sNumber, sDate);
    print::Page& p = *L.frmPage;
    p(u"lDat", 7).setCaption(org.field("Prefix") + u' ' + sNumber + QStringLiteral(" от ") + sDate);
    p(u"lDat", 0).setCaption(blocks().seller);
    p(u"lDat", 9).setCaption(blocks().buyer);
    p(u"lRep", 8).setCaption(L.stBuyerPerson);
    p(u"lRep", 14).setCaption(printing::selectedDocument(a).worker);
    const print::Ctl subtitle = p(u"lRep", 1);
    // The barcode goes directly under the subtitle and holds key and date, for example
    // "6|45|07.03.2025" for document 45.
    printing::DrawDocumentBarcode(p, p(u"shBC", 0).Left(), subtitle.Top() + subtitle.Height(), kodId + u'|' + sDate);
  });
}

// Hides the act's own frames and has the other act's header drawn in their place, with bBelarus
// set. The row position is set before the window is looked for, so the rows have their start even
// when no header can be drawn.
void RefillActBel(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  p(u"frAct").setVisible(false);
  p(u"fmHeader").setVisible(false);
  L.cyCurrentTop = p(u"frAct").Top();
  // The source is asked for directly, not through accountWindow(), so a closed window ends the
  // refill quietly and raises no error 424.
  const printing::AccountSource* a = printing::source<printing::AccountSource>();
  if (!a) return;
  const printing::SelectedDocument doc = printing::selectedDocument(*a);
  printing::PrintAccountHeaderAct(L, QStringLiteral("6|") + doc.id, doc.number, doc.date, false, true);
}

// The order of the steps matters: the header fills the requisite blocks, the lines build the
// total, and the total row leaves the VAT for the words. An error stops the act at that point, and
// what has been printed stays.
void PrintActBel(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintActBel", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    L.iRowIndex = 0;
    L.blFirstRow = true;
    L.blBelarus = true;
    // With no row selected the texts are all empty, and the key becomes "6|" with nothing after
    // it.
    const printing::SelectedDocument doc = printing::selectedDocument(a);
    PrintAccountHeaderActBel(L, QStringLiteral("6|") + doc.id, doc.number, doc.date, blExcel, true);
    // The lines and the total row use cells up to number 9, so the arrays are sized before the
    // first of them.
    L.sizeCells(9);
    L.sizeColumns(9);
    if (!blExcel) L.ControlsWriteInit();
    L.iRowNumber = 1;
    // A rate typed as letters is no VAT, as on the other acts.
    const QString rateText = a.PDV();
    // The lines get the rate as typed, while the total is worked out with this number.
    const double R = actNumber(rateText);
    double total = 0;
    for (int i = 1; i < a.fgrWorkRows(); ++i) {
      const printing::AccountLine l = a.fgrWorkLine(i);
      if (!blExcel) printing::BeginTableRow(L, 9);
      PrintBelarusLine(L, a, i, rateText, blExcel);
      // A line whose sum is no number is still printed but adds nothing. The total is built from
      // sums with VAT, so its VAT can differ from the sum of the line VATs: three lines of 1.00 at
      // rate 20 show 0.17 each, 0.51 together, while the total of 3.00 has a base of 2.50 and a
      // VAT of 0.50.
      if (const auto s = printing::numberInText(l.sum)) total += *s;
      ++L.iRowNumber;
    }
    // Must run before the sums in words: the VAT is read back from cell 8, where this row leaves
    // it. At rate 0 that cell holds a dash, so it is not read and the VAT is taken as 0.
    totalRow(L, blExcel, total, R);
    // The VAT of the total row: the total less its base.
    const double vat = R != 0 ? actNumber(L.stCellText[8]) : 0;
    PrintAccountTotalBel(L,
                         QStringLiteral("Всего оказано услуг на сумму: ") +
                             ЧислоПрописью(total, L.stCurrencyWord, QStringLiteral("коп")),
                         blExcel, 0, true, 2, true);
    // A VAT of 0 or less prints the words for "without VAT" in place of an amount.
    PrintAccountTotalBel(L,
                         vat > 0 ? QStringLiteral("В том числе НДС: ") +
                                       ЧислоПрописью(vat, L.stCurrencyWord, QStringLiteral("коп"))
                                 : QStringLiteral("В том числе НДС: Без НДС"),
                         blExcel, 0, true, 2, true);
    // Half the height of a data cell, taken back after the purpose and basis rows to draw the
    // following text closer. It is 0 for the sheet, so the subtractions below change nothing
    // there.
    const print::Pt halfRow = print::Pt::fromDouble(
        blExcel ? 0.0 : (*L.frmPage)(u"lbData1", 0).Height().toDouble() / 2);
    if (blExcel) {
      PrintAccountTotalBel(L, ReportMessage(30, QStringLiteral("(Согласно Положения об упрощенной системе "
                                                               "налогообложения от 03.01.09.  г. П 8)")),
                           true, 0, true, 2, true);
    } else {
      // On the page the message is a control that already exists: it is moved to the current
      // position and shown. Its height is then added, so that the next row starts below it.
      print::Ctl message = (*L.frmPage)(u"lbMessage");
      message.setCaption(ReportMessage(30, message.Caption()));
      message.setTop(L.cyCurrentTop);
      message.setVisible(true);
      L.cyCurrentTop += message.Height();
      // Only the value "1" of setting 79 brings the list of materials; it is printed on the page
      // and never in the sheet.
      if (ReadPar(79, vb::Variant(QStringLiteral("0"))) == QLatin1String("1"))
        materialsBlock(L, doc.idNumber());
    }
    PrintAccountTotalBel(L, QStringLiteral(" Цель приобретения : ") + a.cbmGoal(), blExcel, 0, false, 2, true);
    L.cyCurrentTop -= halfRow;
    if (a.txClientTag().trimmed() != QLatin1String("0")) {
      const auto [contract, contractText] = printing::ContractOf(a.txClientTag());
      // Names the contract if the client has one, otherwise the account itself, for example "Счет
      // № 15 от 07.03.2025". Without a client there is no basis row, and so no second step back by
      // half a row.
      PrintAccountTotalBel(L,
                           contract ? kBasis + contractText
                                    : kBasis + QStringLiteral("Счет № ") + a.Number() + QStringLiteral(" от ") +
                                          printing::dateTextOf(a.dpDate()),
                           blExcel, 0, false, 2, true);
      L.cyCurrentTop -= halfRow;
    }
    // The sheet has no signature frame: its closing statement and both parties' requisites are
    // written as text rows, and the return skips the page's own ending.
    if (blExcel) {
      L.lnExcelRow += 2;
      PrintAccountTotalBel(L, QStringLiteral("Работы выполнены в полном объеме , в установленные сроки и с надлежащим "
                                             "качеством. Стороны претензий друг к другу не имеют."),
                           true, 1, false, 1, true);
      L.lnExcelRow += 3;
      PrintAccountTotalBel(L, QStringLiteral("Исполнитель"), true, 0, true, 1, true);
      // The line ends are replaced in a copy, so the stored block keeps its lines. The requisites
      // get one extra merged row because they are long once put on one line.
      PrintAccountTotalBel(L, QString(blocks().seller).replace(kActCrLf, QStringLiteral(" ")), true, 1, false, 1, true);
      L.lnExcelRow += 3;
      PrintAccountTotalBel(L, QStringLiteral("Заказчик"), true, 0, true, 1, true);
      PrintAccountTotalBel(L, QString(blocks().buyer).replace(kActCrLf, QStringLiteral(" ")), true, 1, false, 1, true);
      return;
    }
    printing::PlaceSignFrame(L);
    // With the row index still at 0, the nine cells of index 0 are hidden so that they do not show
    // as an empty row.
    if (L.iRowIndex == 0)
      for (int c = 1; c <= 9; ++c) L.cell(c, 0).setVisible(false);
  });
}

namespace {

// The act's materials, fields by position: 0 the group (a cartridge or an act line), 1 its
// title, 2 goods, 3 unit, 4 quantity, 5 price, 6 sum, 7 goods id, 8 the act line's
// quantity, 9 the work the group belongs to, 10 the kind (1 a cartridge work, 2 a repair's
// issue from stock, 3 a repair's work), 11 the row. A repair's goods are those issued for
// its own lines (WHOutput.Id_srv), not everything ever issued for its apparatus. The
// write-offs' type is kept off its index: the act's own works and repairs name the few
// write-offs to read.
const QString kActMaterials = QStringLiteral(
    "SELECT CartCards.Id AS K, AccountWork.Name & ' ' & AccountAct.Tovar & ' ' & CartCards.BarCode AS TT, "
    "Tovars.Name AS TN, TovarsUnit.Name AS UN, WHOutput.QTY AS Q, WHInput.Price AS P, "
    "WHOutput.QTY * WHInput.Price AS SS, Tovars.Id AS TI, AccountAct.QTY AS AQ, CartCardsTable.Id AS S, 1 AS TP, "
    "WHOutput.Id AS RI "
    "FROM ((((((CartCardsTable INNER JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id) "
    "INNER JOIN CartCards ON CartCards.ID = CartCardsTable.Id_main) "
    "INNER JOIN WHOutput ON WHOutput.Id_main = CartCardsTable.Id) "
    "INNER JOIN WHInput ON WHInput.Id = WHOutput.Id_Input) "
    "INNER JOIN Tovars ON Tovars.Id = WHInput.Id_Tovar) "
    "LEFT JOIN TovarsUnit ON TovarsUnit.Id = Tovars.Id_unit) "
    "LEFT JOIN AccountWork ON AccountAct.Id_work = AccountWork.Id "
    "WHERE AccountAct.Id_main = ? AND +WHOutput.Type = 2 "
    "UNION ALL "
    "SELECT AccountAct.Id AS K, AccountWork.Name & ' ' & AccountAct.Tovar & ' ' & AppCards.Serial AS TT, "
    "Tovars.Name AS TN, TovarsUnit.Name AS UN, WHOutput.QTY AS Q, WHInput.Price AS P, "
    "WHOutput.QTY * WHInput.Price AS SS, Tovars.Id AS TI, AccountAct.QTY AS AQ, AppRepair.Id AS S, 2 AS TP, "
    "WHOutput.Id AS RI "
    "FROM (((((((((AppRepair INNER JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id) "
    "INNER JOIN AppCards ON AppCards.ID = AppRepair.Cart) "
    "INNER JOIN AppRepaireTovars ON AppRepaireTovars.Id_repair = AppRepair.Id) "
    "INNER JOIN WHOutput ON WHOutput.Id_srv = AppRepaireTovars.ID) "
    "INNER JOIN WHOutputT ON WHOutputT.Id = WHOutput.Id_main) "
    "INNER JOIN WHInput ON WHInput.Id = WHOutput.Id_Input) "
    "INNER JOIN Tovars ON Tovars.Id = WHInput.Id_Tovar) "
    "LEFT JOIN TovarsUnit ON TovarsUnit.Id = Tovars.Id_unit) "
    "LEFT JOIN AccountWork ON AccountAct.Id_work = AccountWork.Id) "
    "WHERE AccountAct.Id_main = ? AND +WHOutput.Type = 1 AND WHOutputT.Id_srvT = AppRepair.Cart "
    "UNION ALL "
    "SELECT AccountAct.Id AS K, '' AS TT, Tovars.Name AS TN, TovarsUnit.Name AS UN, AppRepaireTovars.QTY AS Q, "
    "AppRepaireTovars.Price AS P, AppRepaireTovars.Price * AppRepaireTovars.QTY AS SS, Tovars.Id AS TI, "
    "AccountAct.QTY AS AQ, AppRepair.Id AS S, 3 AS TP, AppRepaireTovars.Id AS RI "
    "FROM ((((AppRepaireTovars INNER JOIN AppRepair ON AppRepaireTovars.Id_repair = AppRepair.Id) "
    "INNER JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id) "
    "INNER JOIN Tovars ON Tovars.Id = AppRepaireTovars.Tovar) "
    "INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) "
    "LEFT JOIN TovarsUnit ON TovarsUnit.Id = Tovars.Id_unit "
    "WHERE AccountAct.Id_main = ? AND TovarsGroupe.Category = 'Работа'");

// Takes the id of a cartridge work as its parameter. The unit is joined from the left, so goods
// without a unit are still listed.
const QString kRecordedOnWork = QStringLiteral(
    "SELECT Tovars.Name AS TN, TovarsUnit.Name AS UN, WorkOutput.QTY, WorkOutput.Price "
    "FROM (WorkOutput INNER JOIN Tovars ON WorkOutput.Id_Tovar = Tovars.Id) "
    "LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id WHERE WorkOutput.Id_main = ?");

// A goods or work row of the block: cells 2 to 5 merged, the unit centred.
double materialRow(print::ReportLayout& L, const QString& name, const QString& unit, double quantity, double price,
                   double sum) {
  L.cyCurrentTop += 0.1_pt;
  L.NewDataControlsHasp(9);
  L.ControlsInit();
  // The name takes the width of cells 2 to 5, so the texts of cells 3 to 5 must stay empty.
  L.ControlsMarge(2, 5);
  L.cell(6).setAlignment(2);
  L.cell(7).setAlignment(1);
  // The cell texts live in the layout and outlast a row; without clearing them, cells 3 to 5 would
  // still hold what an earlier row put there.
  for (int c = 2; c <= 9; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
  // A half goes to the even neighbour: 0.125 becomes 0.12 and 0.375 becomes 0.38. The rounded
  // value is also returned, so a group's sum is the sum of the figures printed in its rows.
  const double rounded = rounding::halfEven(sum, 2);
  L.stCellText[2] = name;
  L.stCellText[6] = unit;
  L.stCellText[7] = printing::NumberText(quantity) + u' ';
  L.stCellText[8] = printing::NumberText(price) + u' ';
  L.stCellText[9] = printing::NumberText(rounded) + u' ';
  L.PrintSizeAbleCaptions(2, 9, 1.8, false, true);
  // iRowIndex runs on through the whole document, while iRowNumber starts again at 1 with each
  // group.
  ++L.iRowIndex;
  ++L.iRowNumber;
  return rounded;
}

// Goes through the materials once and opens a group whenever the key differs from the row before.
// A group is therefore a run of neighbouring rows: a key that returns later gets a new title and a
// sum of its own.
void materialsBlock(print::ReportLayout& L, std::int32_t actId) {
  // The query is a union of three parts, each with its own parameter, so the act's id is passed
  // three times.
  dao::Recordset rs = MainDb.OpenRecordset(kActMaterials, dao::dbOpenSnapshot, 0,
                                           {vb::Variant(actId), vb::Variant(actId), vb::Variant(actId)});
  // An act without materials prints nothing of the block, not even its introduction.
  if (rs.Eof()) return;
  PrintAccountTotalBel(L,
                       QStringLiteral("Настоящим актом сторону удостоверяют, что для выполнения указанных в акте работ "
                                      "Исполнителем были израсходованы следующие материалы:"),
                       false, 0, false, 2, true);
  L.NewDataControlsHasp(9);
  L.ControlsAligne(2);
  L.ControlsInit();
  L.ControlsMarge(2, 5);
  // The three empty captions belong to cells 3 to 5, merged under the name. They keep the list in
  // step with the cells, so that cell 6 gets the unit's caption.
  const QStringList captions{QStringLiteral("№"), QStringLiteral("Наименование"), QString(), QString(), QString(),
                             QStringLiteral("Ед.изм"), QStringLiteral("Кол-во"), QStringLiteral("Цена"),
                             QStringLiteral("Сумма")};
  for (int c = 1; c <= 9; ++c) L.stCellText[static_cast<std::size_t>(c)] = captions[c - 1];
  L.PrintSizeAbleCaptions(1, 9, 1.8, false, false);
  ++L.iRowIndex;
  // Each group's title row gets the group's sum once the group is over.
  std::optional<print::Ctl> titleSum;
  double groupSum = 0;
  QString key;
  bool first = true;
  // Writes the sum into the title row of the group that has just ended. Before the first group
  // there is no such row, and the call does nothing.
  const auto closeGroup = [&] {
    if (titleSum) titleSum->setCaption(printing::NumberText(groupSum) + u' ');
  };
  for (; !rs.Eof(); rs.MoveNext()) {
    // A cartridge's number and an act line's may be equal: the kind keeps their groups apart.
    const bool cartridgeWork = ::numberOf(rs(10).Value()) == 1;
    const QString rowKey = (cartridgeWork ? QStringLiteral("c") : QStringLiteral("r")) + textOf(rs(0).Value());
    if (first || rowKey != key) {
      // The old group must be closed before groupSum is reset and titleSum is replaced, or its sum
      // would be lost.
      closeGroup();
      first = false;
      key = rowKey;
      L.iRowNumber = 1;
      groupSum = 0;
      L.cyCurrentTop += 0.1_pt;
      L.NewDataControlsHasp(9);
      L.ControlsInit();
      // The title spans cells 1 to 8 and leaves cell 9 for the group's sum, which is printed empty
      // until the group is closed.
      L.ControlsMarge(1, 8);
      L.cell(1).setAlignment(0);
      for (int c = 1; c <= 9; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
      L.stCellText[1] = textOf(rs(1).Value());
      L.PrintSizeAbleCaptions(1, 9, 1.8, false, false);
      // The control is kept now, while cell 9 still belongs to the title row; the next material
      // row brings its own cell 9.
      titleSum = L.cell(9);
      ++L.iRowIndex;
      // Goods recorded on a work belong to cartridge works only: a repair's number is no
      // cartridge work's, though the two may be equal.
      if (cartridgeWork) {
        // Looks up by field 9, the cartridge work, not by field 0, the cartridge that forms the
        // key. It runs once as the group opens, so these goods stand above the write-offs and are
        // not repeated for each of them.
        dao::Recordset recorded = MainDb.OpenRecordset(kRecordedOnWork, dao::dbOpenSnapshot, 0, {rs(9).Value()});
        for (; !recorded.Eof(); recorded.MoveNext()) {
          const double q = ::numberOf(recorded("QTY").Value()), p = ::numberOf(recorded("Price").Value());
          // This query returns no sum, so it is worked out here: 2 pieces at 15.50 give 31.00.
          groupSum += materialRow(L, textOf(recorded("TN").Value()), textOf(recorded("UN").Value()), q, p, p * q);
        }
      }
    }
    groupSum += materialRow(L, textOf(rs(2).Value()), textOf(rs(3).Value()), ::numberOf(rs(4).Value()),
                            ::numberOf(rs(5).Value()), ::numberOf(rs(6).Value()));
  }
  // The last group has no following key to close it, so its sum is written after the loop.
  closeGroup();
  L.cyCurrentTop += print::Pt(11);
}

}  // namespace
