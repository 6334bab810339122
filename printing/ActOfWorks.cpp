// The act of completed works (report 25) of the document selected in the account
// window, in the Russian and the Ukrainian layout; its header also heads the Belarusian
// act's continuation pages.
#include <QStringList>

#include "Page.h"
#include "Recordset.h"
#include "Worksheet.h"
#include "foundation/DataAccess.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/AccountWindowReading.h"
#include "printing/AmountInWords.h"
#include "printing/AmountText.h"
#include "printing/DocumentAmounts.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceBody.h"
#include "printing/InvoiceRows.h"

namespace printing {

using print::operator""_pt;

namespace {

// Separates the lines inside one label's caption; the requisites of a party are one multi-line
// text, not one label per line.
const QString kActCrLf = QStringLiteral("\r\n");

// The buyer as the act names it.
struct ActBuyer {
  // Stays default-constructed when the client tag is "0", so its fields must not be relied on; the
  // name member still gets the client text of the account window.
  PartyRecord record;
  QString shortName;  // NameBrief, else Name
  QString name;       // NameFull, else the account window's client
};

// Tag "0" stands for no client, and then no row is looked up. The short name goes into the
// introductory sentence of the act and the full name into the requisites, so the two fall back
// separately: NameBrief gives way to Name, the full name to the window's text.
ActBuyer actBuyer(print::ReportLayout& L, const AccountSource& a) {
  ActBuyer b;
  if (a.txClientTag().trimmed() != u"0") {
    b.record = ClientRow(a.txClientTag());
    b.shortName = b.record.field("NameBrief");
    if (b.shortName.isEmpty()) b.shortName = b.record.field("Name");
    // Written just for a client row that was found, otherwise L keeps the value it had.
    // PrintAccountHeaderAct shows it later in lRep 8, so this function has to run before that
    // label is filled.
    if (b.record.found()) L.stBuyerPerson = b.record.field("RespPerson");
  }
  b.name = b.record.fullNameOr(a.txClient());
  return b;
}

// "label value" for each value that is not blank, one a line.
QString filledLines(std::initializer_list<std::pair<QString, QString>> items) {
  // The blank test trims, but the value itself is printed untrimmed. An item with an empty label
  // gives the bare value: the pairs ("", "Main street 1"), ("Tel", "  "), ("Acc", "77") become two
  // lines, "Main street 1" and "Acc 77".
  QStringList lines;
  for (const auto& [label, value] : items)
    if (!value.trimmed().isEmpty()) lines << (label.isEmpty() ? value : label + u' ' + value);
  return lines.join(kActCrLf);
}

void actRequisites(print::Page& p, bool bBelarus, bool ukraine, const PartyRecord& org, const ActBuyer& buyer) {
  const PartyRecord& c = buyer.record;
  QString seller;
  QString client;
  // The Belarusian order is tested first and wins over the Ukrainian one. It joins fixed lines, so
  // a blank field still leaves its label or an empty line, whereas the Ukrainian branch drops
  // blank items through filledLines.
  if (bBelarus) {
    seller = QStringList{org.field("Name"), org.field("Adress"), QStringLiteral("р/с ") + org.field("Account"),
                         org.field("Bank"), QStringLiteral("УНП:") + org.field("OKPO")}
                 .join(kActCrLf);
    client = QStringList{buyer.name, c.field("Adress"), QStringLiteral("р/с ") + c.field("Account"), c.field("Bank"),
                         QStringLiteral("УНП:") + c.field("IndCode")}
                 .join(kActCrLf);
  } else if (ukraine) {
    // The bank and its МФО form one item, built just when the bank is not blank. Joined without
    // that test, the text " МФО " would make the item non-blank and a line without a bank would
    // print.
    seller = org.field("Name") + kActCrLf +
             filledLines({{QString(), org.field("Adress")},
                          {QString(), org.field("Phones")},
                          {FormText(580), org.field("Account")},
                          {QString(), org.field("Bank").trimmed().isEmpty()
                                          ? QString()
                                          : org.field("Bank") + QStringLiteral(" МФО ") + org.field("MFO")},
                          {FormText(590), org.field("OKPO")},
                          {FormText(660), org.field("SvidNumber")},
                          {FormText(880), org.field("OKPO1")},
                          {FormText(890), org.field("SvidPDV")}});
    client = buyer.name + kActCrLf + u' ' +
             filledLines({{QString(), c.field("Adress")},
                          {FormText(580), c.field("Account")},
                          {QString(), c.field("Bank")},
                          {FormText(590), c.field("IndCode")},
                          {FormText(660), c.field("SvidNumber")},
                          {FormText(880), c.field("OKPO1")}});
  } else {
    seller = org.field("Name") + kActCrLf + QStringLiteral("ИНН:") + org.field("OKPO");
    client = buyer.name + kActCrLf + QStringLiteral("ИНН:") + c.field("IndCode") + QStringLiteral("     КПП ") +
             c.field("KPP") + kActCrLf + QStringLiteral(" Л/с № ") + c.field("LS");
    // Reached in the layout that is neither Belarusian nor Ukrainian, and even there the sentence
    // is set for document language 0 alone; for other languages lRep 2 keeps the caption the page
    // already has.
    if (DocLanguage == 0)
      p(u"lRep", 2).setCaption(QStringLiteral(" Мы, нижеподписавшиеся, представитель ИСПОЛНИТЕЛЯ (") + org.field("Name") +
                               QStringLiteral("), с одной стороны и представитель ЗАКАЗЧИКА (") + buyer.shortName +
                               QStringLiteral(") с другой стороны, составили настоящий акт в том , что ИСПОЛНИТЕЛЬ "
                                              "выполнил ,а ЗАКАЗЧИК принял следующие работы "));
  }
  p(u"lDat", 0).setCaption(seller);
  p(u"lDat", 9).setCaption(client);
}

void actSheetHeader(print::ReportLayout& L, const AccountSource& a, const PartyRecord& org, const ActBuyer& buyer,
                    const QString& sNumber, const QString& sDate) {
  // The sheet has no labels to fill, so the header goes out as text lines in a fixed order, with
  // L.lnExcelRow moved on between the groups. Each line added or removed here shifts the captions
  // and the table below it.
  ExcelTitle(L, FormText(780) + org.field("Prefix") + u' ' + sNumber + u' ' + FormText(440) + u' ' + sDate);
  L.lnExcelRow += 2;
  PrintAccountHeaderExOne(L, FormText(250) + QStringLiteral(": ") + org.field("Name"));
  PrintAccountHeaderExOne(L, QStringLiteral("Код: ") + org.field("OKPO"));
  PrintAccountHeaderExOne(L, FormText(430) + QStringLiteral(": ") + org.field("Adress"));
  PrintAccountHeaderExOne(L, FormText(870) + QStringLiteral(": ") + org.field("Phones"));
  PrintAccountHeaderExOne(L, QStringLiteral("Банк: ") + org.field("Bank") + QStringLiteral("      МФО: ") + org.field("MFO"));
  PrintAccountHeaderExOne(L, FormText(580) + QStringLiteral(": ") + org.field("Account"));
  ++L.lnExcelRow;
  // The sheet names the client by the text of the account window, not by buyer.name, so the full
  // name from the client row does not appear here.
  PrintAccountHeaderExOne(L, FormText(370) + QStringLiteral(": ") + a.txClient() + QStringLiteral("       факс: ") +
                                 buyer.record.field("Fax"));
  ++L.lnExcelRow;
  ExcelColumnCaptions(L,
                      {QStringLiteral("№"), FormText(510), FormText(610), FormText(480), FormText(620), FormText(630)},
                      kGreyCaptionFill, false);
}

// The hryvnia words of the Ukrainian layout: Russian or Ukrainian by the document language.
void materialsBlock(print::ReportLayout& L, std::int32_t actId) {
  // An act without materials leaves before the title is printed, so neither a lone heading nor a
  // gap appears and L.cyCurrentTop stays where the words ended.
  const std::vector<ActMaterial> rows = ActMaterials(actId);
  if (rows.empty()) return;
  PrintAccountTotal1(L, FormText(860), false, 0, 6, true, 2, true, false, 12);
  L.NewDataControlsHasp(6);
  L.ControlsInit();
  // The row is made with six cells, but the materials table has four columns; the last two are
  // hidden here and again for each goods row, because each row gets its own new controls.
  L.cell(5).setVisible(false);
  L.cell(6).setVisible(false);
  const QString captions[] = {QStringLiteral("№ п/п"), QStringLiteral("Наименование"), QStringLiteral("Ед.изм"),
                              QStringLiteral("Кол-во")};
  for (int c = 1; c <= 4; ++c) {
    L.cell(c).setAlignment(2);
    L.stCellText[static_cast<std::size_t>(c)] = captions[c - 1];
  }
  L.PrintSizeAbleCaptions(1, 4, 1.8, false, false);
  ++L.iRowIndex;
  // The numbering starts again at 1, as the priced lines of the act have used the same counter.
  // The goods rows below fill columns 2 to 4 and step the counter once a row.
  L.iRowNumber = 1;
  for (const ActMaterial& m : rows) {
    L.cyCurrentTop += 0.1_pt;
    L.NewDataControlsHasp(6);
    L.ControlsInit();
    L.cell(5).setVisible(false);
    L.cell(6).setVisible(false);
    L.stCellText[2] = m.name;
    L.stCellText[3] = m.unit;
    L.stCellText[4] = NumberText(m.quantity) + u' ';
    L.PrintSizeAbleCaptions(2, 4, 1.8, false, true);
    ++L.iRowIndex;
    ++L.iRowNumber;
  }
  L.cyCurrentTop += print::Pt(11);
}

}  // namespace

// One statement reads both kinds of goods, and the caller gets them in one list. Grouping by
// Tovars.Id as well as by name keeps two items of the same name apart. In the repair half a sum of
// zero or less is dropped by HAVING; the cartridge half has no such filter.
std::vector<ActMaterial> ActMaterials(std::int32_t actId) {
  // Every row of both kinds prints: a cartridge's goods and an apparatus's goods of the
  // same item and quantity are two rows, not one. Goods without a unit print with an
  // empty one.
  static const QString sql = QStringLiteral(
      "SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name AS UnitName, Sum(WHOutput.QTY) AS SS "
      "FROM ((((CartCardsTable INNER JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id) "
      "INNER JOIN WHOutput ON WHOutput.Id_main = CartCardsTable.Id) "
      "INNER JOIN WHInput ON WHInput.Id = WHOutput.Id_Input) "
      "INNER JOIN Tovars ON Tovars.Id = WHInput.Id_Tovar) "
      "LEFT JOIN TovarsUnit ON TovarsUnit.Id = Tovars.Id_unit "
      "WHERE AccountAct.ID_main = ? AND +WHOutput.Type = 2 "
      "GROUP BY Tovars.Id, Tovars.Name, TovarsUnit.Name "
      "UNION ALL "
      "SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name AS UnitName, Sum(AppRepaireTovars.QTYout) AS SS "
      "FROM (((AppRepair INNER JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id) "
      "INNER JOIN AppRepaireTovars ON AppRepaireTovars.Id_repair = AppRepair.Id) "
      "INNER JOIN Tovars ON Tovars.Id = AppRepaireTovars.Tovar) "
      "LEFT JOIN TovarsUnit ON TovarsUnit.Id = Tovars.Id_unit "
      "WHERE AccountAct.ID_main = ? "
      "GROUP BY Tovars.Id, Tovars.Name, TovarsUnit.Name "
      "HAVING Sum(AppRepaireTovars.QTYout) > 0");
  std::vector<ActMaterial> out;
  // Each half of the union has its own placeholder, so the act id is bound twice. With a single
  // value the second half would have no parameter.
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(actId), vb::Variant(actId)});
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant q = rs(3).Value();
    // Fields are taken by position: 1 is the name, 2 the unit, 3 the sum. A Sum over nothing but
    // nulls is null in SQL and becomes 0 here.
    out.push_back({textOf(rs(1).Value()), textOf(rs(2).Value()), q.isNull() || q.isEmpty() ? 0.0 : q.toDouble()});
  }
  return out;
}

void PrintAccountHeaderAct(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool bBelarus) {
  withContainerBox("PrintAccountHeaderAct", [&] {
    const AccountSource& a = accountWindow();
    const ActBuyer buyer = actBuyer(L, a);
    const PartyRecord org = OrganisationRow(a.txOrganTag());
    // Without an organisation row the header ends here with no label or sheet line written. This
    // leaves just the lambda, so PrintAct still goes on to print the lines and the words.
    if (!org.found()) return;
    // PrintAct spells its sums with this currency word, therefore the header has to run before the
    // words are built.
    L.stCurrencyWord = CurrencyWord(org.field("Valuta"));
    if (blExcel) return actSheetHeader(L, a, org, buyer, sNumber, sDate);
    print::Page& p = *L.frmPage;
    // The setting hides the date in the visible title only. The barcode below still carries sDate,
    // so a reader of the code gets the date even when the page does not show it.
    const QString shownDate = a.chDateDontPrintInAct() ? QString() : sDate;
    p(u"lDat", 7).setCaption(org.field("Prefix") + u' ' + sNumber + u' ' + FormText(440) + u' ' + shownDate);
    actRequisites(p, bBelarus, !bBelarus && L.blUkraine, org, buyer);
    p(u"lRep", 8).setCaption(L.stBuyerPerson);
    p(u"lRep", 14).setCaption(selectedDocument(a).worker);
    const print::Ctl subtitle = p(u"lRep", 1);
    // The payload is kodId, a bar and the date, and PrintAct builds kodId from ReportParam and the
    // document id. With 25 and 140 the code holds "25|140|" followed by the date.
    DrawDocumentBarcode(p, p(u"shBC", 0).Left(), subtitle.Top() + subtitle.Height(), kodId + u'|' + sDate);
  });
}

// The order matters: the header sets the currency word, the lines return the total, and the VAT,
// the total row and the words are derived from that one total. Page and sheet share the steps up
// to the words and part after them.
void PrintAct(print::ReportLayout& L, bool blExcel) {
  withContainerBox("PrintAct", [&] {
    const AccountSource& a = accountWindow();
    L.iRowIndex = 0;
    L.blFirstRow = true;
    const SelectedDocument doc = selectedDocument(a);
    PrintAccountHeaderAct(L, QString::number(ReportParam) + u'|' + doc.id, doc.number, doc.date, blExcel, false);

    L.sizeColumns(6);
    if (!blExcel) L.ControlsWriteInit();
    const double total = PrintPricedLines(L, a, blExcel, true);
    const double vat = VatOfTotal(total, a.PDV());
    PrintTotalWithVat(L, total, vat, blExcel);

    // A sheet moves on by rows and a page by height, here half the height of the first cell of the
    // table's first row, so the gap follows the row size.
    if (blExcel)
      L.lnExcelRow += 2;
    else
      L.cyCurrentTop = L.cyCurrentTop + print::Pt::fromDouble(L.cell(1, 0).Height().toDouble() / 2);

    const bool ukraine = L.blUkraine;
    WordsLine(L,
              ukraine ? FormText(770) + u' ' + HryvniaInWords(total)
                      : QStringLiteral("Всего оказано услуг на сумму: ") +
                            ЧислоПрописью(total, L.stCurrencyWord, QStringLiteral("коп")),
              blExcel);
    // The default text is the one for no VAT and is replaced when the VAT is above zero. A VAT of
    // 0 therefore prints as this phrase and not as a sum of zero in words.
    QString vatLine = FormText(680) + u' ' + FormText(690);
    if (vat > 0)
      vatLine = ukraine ? FormText(680) + u' ' + HryvniaInWords(vat)
                        : QStringLiteral("В том числе НДС: ") + ЧислоПрописью(vat, L.stCurrencyWord, QStringLiteral("коп"));
    WordsLine(L, vatLine, blExcel);

    // A sheet ends with the two party captions on one line, held apart by 62 spaces, and returns;
    // the materials and the signature frame belong to the page path alone.
    if (blExcel) {
      L.lnExcelRow += 2;
      PrintAccountTotal1(L, FormText(760), true, 2, 6, true, 2, true, false, 12);
      L.lnExcelRow += 3;
      WordsLine(L, FormText(250) + QString(62, QLatin1Char(' ')) + FormText(370), true);
      return;
    }
    // A missing setting reads as "0", so materials print only where it was switched on. The block
    // comes before PlaceSignFrame because it moves L.cyCurrentTop down.
    if (ReadPar(79, vb::Variant(QStringLiteral("0"))).trimmed() == u"1") materialsBlock(L, ReportParam2);
    PlaceSignFrame(L);
  });
}

}  // namespace printing
