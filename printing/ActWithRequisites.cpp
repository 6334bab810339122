/*
 * Prints the act in two page layouts: a seven-column table of cartridge works, and a page of one
 * framed block per repaired apparatus. The first layout checks for cartridge lines and, finding
 * none, sets report code 54 and leaves. Both then fill the same header labels, add up the prices,
 * derive the VAT from the total and go on to the words, the message and the signature frame;
 * setting 79 "1" adds materials afterwards. They share the state of ReportLayout: cyCurrentTop is
 * the running height on the page, iRowIndex the next row and iRowNumber the printed number, so
 * helpers must run in page order and leave all three advanced.
 */
#include "printing/ActWithRequisites.h"

#include "Dialogs.h"
#include "Recordset.h"
#include "Variant.h"
#include "accounts/Captions.h"
#include "foundation/DataAccess.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/AmountInWords.h"
#include "printing/AmountText.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/AccountWindowReading.h"
#include "printing/DocumentAmounts.h"
#include "printing/InvoiceRows.h"

using print::operator""_pt;

namespace {

// A goods row of the seven-column table: the name over columns 2 to 5, the unit
// centred, the quantity.
void goodsRow7(print::ReportLayout& L, const QString& name, const QString& unit, const QString& quantity) {
  // The texts of columns 3 to 5 are emptied because the name spans them and stCellText lives in L
  // from row to row; a text left there by an earlier row would still be in the array. The caller
  // sets iRowNumber before its first row, and this function steps it.
  L.NewDataControlsHasp(7);
  L.ControlsInit();
  L.cell(6).setAlignment(2);
  L.ControlsMarge(2, 5);
  L.stCellText[2] = name;
  for (int c = 3; c <= 5; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
  L.stCellText[6] = unit;
  L.stCellText[7] = quantity;
  L.PrintSizeAbleCaptions(2, 7, 1.8, false, true);
  ++L.iRowIndex;
  ++L.iRowNumber;
}

// DISTINCT matters: a cartridge that stands in several lines of the act joins to each of them, yet
// gets a single row in the table of next visits.
const QString kDocumentCartridges = QStringLiteral(
    "SELECT DISTINCT CartCards.ID, CartCards.BarCode, CartModels.Name FROM (CartCards INNER JOIN (CartCardsTable "
    "INNER JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id) ON CartCards.ID = CartCardsTable.Id_main) "
    "INNER JOIN CartModels ON CartCards.Model = CartModels.Id WHERE AccountAct.Id_main = ?");

// The left join keeps a cartridge whose next work type is not set; its date still prints and the
// work name comes back null.
const QString kForecast = QStringLiteral(
    "SELECT CartCards.DatePlan, TovarsSpecClass.Name FROM CartCards LEFT JOIN TovarsSpecClass ON "
    "CartCards.NextWorkType = TovarsSpecClass.Id WHERE CartCards.ID = ?");

// The goods written off for one cartridge work.
const QString kGoodsOfCartridgeWork = QStringLiteral(
    "SELECT Tovars.Name AS TN, TovarsUnit.Name AS TU, Sum(WHOutput.QTY) AS [Sum-QTY] "
    "FROM ((WHOutput INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) "
    "INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id) "
    "LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id "
    "WHERE WHOutput.Type = 2 AND WHOutput.Id_main = ? GROUP BY Tovars.Name, TovarsUnit.Name");

dao::Recordset openById(const QString& sql, const vb::Variant& id) {
  return MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {id});
}

// The caption row of a materials table: number, name, unit and quantity; in seven
// columns the name stands over columns 2 to 5.
void materialsCaptionRow(print::ReportLayout& L, int iCols) {
  // The unit and the quantity are addressed from the right edge, so one function serves both
  // widths: with 4 columns they are cells 3 and 4, with 7 they are 6 and 7. In the wide table the
  // merge of 2 to 5 must match the one in goodsRow7, or captions and rows would not line up.
  L.NewDataControlsHasp(static_cast<std::int16_t>(iCols));
  L.ControlsInit();
  if (iCols == 7) L.ControlsMarge(2, 5);
  for (int c = 1; c <= iCols; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
  L.stCellText[1] = QStringLiteral("№");
  L.stCellText[2] = QStringLiteral("Наименование");
  L.stCellText[static_cast<std::size_t>(iCols - 1)] = QStringLiteral("Ед.изм");
  L.stCellText[static_cast<std::size_t>(iCols)] = QStringLiteral("Кол-во");
  L.PrintSizeAbleCaptions(1, static_cast<std::int16_t>(iCols), 1.8, false, false);
  L.ControlsAligne(2);
  ++L.iRowIndex;
}

// The goods written off for each cartridge work of the act, each work under a line of
// its cartridge; the goods are numbered through the whole table.
void cartridgeMaterials(print::ReportLayout& L, dao::Recordset& works) {
  // Set once before the loop and not per work, which is what numbers the goods through the whole
  // table.
  L.iRowNumber = 1;
  printing::PrintAccountTotal1(
      L, QStringLiteral("Для выполнения указанных в Акте работ Исполнителем были израсходованы следующие материалы:"),
      false, 0, 7, false, 1, true, false, 12);
  materialsCaptionRow(L, 7);
  // PrintActR has already walked this recordset to its end, hence the rewind. MoveFirst needs at
  // least one row; PrintActR returns earlier when there is none.
  for (works.MoveFirst(); !works.Eof(); works.MoveNext()) {
    // A work with bar code 00123, name Refill and model M1 gives the line "00123 Refill:M1". The
    // line prints before the goods are looked up, so a work without goods still shows its heading.
    printing::PrintAccountTotal1(L,
                                 textOf(works("BC").Value()) + u' ' + textOf(works("Name").Value()) + u':' +
                                     textOf(works("N").Value()),
                                 false, 0, 7, false, 1, false, true, 9);
    // ID is the id of the cartridge work, which WHOutput.Id_main refers to for type 2, and not the
    // id of the cartridge, which the same query returns as CID.
    for (dao::Recordset goods = openById(kGoodsOfCartridgeWork, works("ID").Value()); !goods.Eof(); goods.MoveNext()) {
      goodsRow7(L, textOf(goods("TN").Value()), textOf(goods("TU").Value()),
                printing::NumberText(::numberOf(goods("Sum-QTY").Value())) + u' ');
    }
  }
}

}  // namespace

// The caller chooses the cells through columns. With date 3, lastDate 5 and works 6 the row is
// number, cartridge, date over 3 to 5 and works over 6 to 7. A works value of 0 or less leaves out
// the last column together with its caption and texts.
void PrintNextVisitDates(print::ReportLayout& L, std::int32_t documentId, const QString& title,
                         NextVisitColumns columns) {
  const auto date = static_cast<std::int16_t>(columns.date);
  const auto works = static_cast<std::int16_t>(columns.works);
  // Every row of the table, its caption row too, merges the same cells.
  const auto row = [&] {
    L.NewDataControlsHasp(7);
    L.ControlsInit();
    // Columns between the cartridge and the date are joined to the cartridge cell. With date 3
    // there is none, since 3 - 1 is not above 2; with date 5 cells 2 to 4 become one.
    if (date - 1 > 2) L.ControlsMarge(2, static_cast<std::int16_t>(date - 1));
    L.ControlsMarge(date, static_cast<std::int16_t>(columns.lastDate));
    if (works > 0) L.ControlsMarge(works, 7);
    for (int c = 1; c <= 7; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
  };
  L.iRowNumber = 1;
  // The gap is half a designed data row, so it keeps in proportion with the table. The title and
  // captions print before the cartridges are read and therefore appear even when no row follows.
  L.cyCurrentTop += print::Pt::fromDouble((*L.frmPage)(u"lbData1", 0).Height().toDouble() / 2);
  printing::PrintAccountTotal1(L, title, false, 0, 7, false, 1, true, false, 12);
  row();
  L.stCellText[1] = QStringLiteral("№");
  L.stCellText[2] = QStringLiteral("Номер картриджа по базе компании");
  L.stCellText[static_cast<std::size_t>(date)] = QStringLiteral("Дата следующего обращения");
  if (works > 0) L.stCellText[static_cast<std::size_t>(works)] = QStringLiteral("Предполагаемые работы");
  L.PrintSizeAbleCaptions(1, 7, 1.8, false, false);
  L.ControlsAligne(2);
  ++L.iRowIndex;
  for (dao::Recordset cards = openById(kDocumentCartridges, vb::Variant(documentId)); !cards.Eof();
       cards.MoveNext()) {
    dao::Recordset forecast = openById(kForecast, cards("ID").Value());
    // A cartridge without a forecast row is passed over before row() is called, so it makes no
    // controls and uses up no number.
    if (forecast.Eof()) continue;
    row();
    L.cell(2).setAlignment(0);
    L.cell(date).setAlignment(2);
    L.stCellText[2] = textOf(cards("BarCode").Value()) + u',' + textOf(cards("Name").Value());
    L.stCellText[static_cast<std::size_t>(date)] = printing::dateTextOf(forecast("DatePlan").Value());
    if (works > 0) {
      L.cell(works).setAlignment(0);
      // Read by position: field 1 is the name of the work, the second column of kForecast.
      L.stCellText[static_cast<std::size_t>(works)] = textOf(forecast(1).Value());
    }
    L.PrintSizeAbleCaptions(2, 7, 1.8, false, true);
    ++L.iRowIndex;
    ++L.iRowNumber;
  }
}

// Prints works and goods for each apparatus. The recordset must hold at least one row and supply
// RepairId, as the one of OpenDocumentRepairLines does; it is rewound because PrintActRService has
// already read it to the end.
void PrintRepairMaterials(print::ReportLayout& L, dao::Recordset& repairs, int iCols) {
  const auto columns = static_cast<std::int16_t>(iCols);
  L.iRowNumber = 1;
  printing::PrintAccountTotal1(L,
                               QStringLiteral("Для выполнения ремонта оргтехники, указанной в Акте  Исполнителем, были "
                                              "выполнены перечисленные работы и израсходованы следующие материалы:"),
                               false, 0, columns, false, 2, true, true, 12);
  materialsCaptionRow(L, iCols);
  for (repairs.MoveFirst(); !repairs.Eof(); repairs.MoveNext()) {
    const std::int32_t repair = repairs("RepairId").Value().toLong();
    // Both calls run in test mode, where the block returns before printing and the column count
    // plays no part. The heading of an apparatus is thus skipped when it has neither works nor
    // goods; with just one kind, the empty call below prints nothing.
    if (!PrintActServiceOneBlock(L, repair, QStringLiteral("Работы"), true, 4) &&
        !PrintActServiceOneBlock(L, repair, QStringLiteral("Товары"), true, 4))
      continue;
    printing::PrintAccountTotal1(L,
                                 textOf(repairs("Serial").Value()) + u' ' + textOf(repairs("TN").Value()) + u' ' +
                                     textOf(repairs("MN").Value()) + u' ' + textOf(repairs("Model").Value()),
                                 false, 0, columns, false, 1, false, true, 9);
    PrintActServiceOneBlock(L, repair, QStringLiteral("Работы"), false, iCols);
    // The block compares its name with "Работы" only, so "Материалы" here and "Товары" in the test
    // above select the same goods; the word passed is otherwise just the printed title.
    PrintActServiceOneBlock(L, repair, QStringLiteral("Материалы"), false, iCols);
  }
}

void PrintActRtotal(print::ReportLayout& L, const QString& sSign, const QString& sDigit, bool bExcel) {
  if (bExcel) return;
  printing::withContainerBox("PrintActRtotal", [&] {
    L.NewDataControlsHasp(7);
    // Of the seven cells just the fifth, as the label, and the seventh, as the amount, stay
    // visible in a total row.
    for (const int c : {1, 2, 3, 4, 6}) L.cell(c).setVisible(false);
    print::Ctl label = L.cell(5);
    label.setCaption(sSign);
    // The label is moved to the left edge of the hidden fourth cell and takes that cell's width
    // plus 47.8 points (48.5 - 0.7). The hidden cells still serve as measures here and for the row
    // height.
    label.setWidth(L.cell(4).Width() + 48.5_pt - 0.7_pt);
    label.setLeft(L.cell(4).Left());
    L.cell(7).setCaption(sDigit + u' ');
    // The step is 0.85 points short of the row height so that the next row overlaps this one's
    // border: a row 15 points high moves the top by 14.15.
    L.cyCurrentTop += L.cell(1).Height() - 0.85_pt;
    ++L.iRowIndex;
  });
}

// Answers whether the repair has rows of the kind and, unless bTestIfExist is set, prints them
// under sBlockName. The name also selects the query, so changing the word "Работы" in a caller
// changes what is read and not just the title.
bool PrintActServiceOneBlock(print::ReportLayout& L, std::int32_t ID_Repare, const QString& sBlockName,
                             bool bTestIfExist, int iCols) {
  const bool works = sBlockName == QStringLiteral("Работы");
  // Works are summed from QTY and goods from QTYout, and goods with a sum of zero or less are left
  // out. The inner join to TovarsGroupe means an item without a group appears in neither block.
  const QString sql =
      QStringLiteral("SELECT Tovars.Name AS TN, TovarsUnit.Name AS TU, Sum(AppRepaireTovars.%1) AS [Sum-QTY] "
                     "FROM (((AppRepaireTovars INNER JOIN AppRepair ON AppRepaireTovars.Id_repair = AppRepair.ID) "
                     "INNER JOIN Tovars ON AppRepaireTovars.Tovar = Tovars.Id) "
                     "LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) "
                     "INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id "
                     "WHERE AppRepair.ID = ? AND TovarsGroupe.Category = ? "
                     "GROUP BY Tovars.Name, TovarsUnit.Name%2")
          .arg(works ? QStringLiteral("QTY") : QStringLiteral("QTYout"),
               works ? QString() : QStringLiteral(" HAVING Sum(AppRepaireTovars.QTYout) > 0"));
  dao::Recordset rs = MainDb.OpenRecordset(
      sql, dao::dbOpenSnapshot, 0,
      {vb::Variant(ID_Repare), vb::Variant(works ? QStringLiteral("Работа") : QStringLiteral("Товар"))});
  // The empty test comes first, so in both modes false means no rows and nothing printed.
  if (rs.Eof()) return false;
  if (bTestIfExist) return true;
  printing::PrintAccountTotal1(L, sBlockName, false, 0, iCols, false, 1, false, true, 9);
  // The title row is the row just written.
  L.cell(1, L.iRowIndex - 1).setAlignment(2);
  // Numbering restarts for each block, so the works and the goods of one apparatus both begin at
  // 1.
  L.iRowNumber = 1;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString quantity = printing::NumberText(::numberOf(rs("Sum-QTY").Value())) + u' ';
    // Any width other than 4 takes the seven-column row, with the name merged over cells 2 to 5; a
    // third width would need a branch of its own.
    if (iCols != 4) {
      goodsRow7(L, textOf(rs("TN").Value()), textOf(rs("TU").Value()), quantity);
      continue;
    }
    L.NewDataControlsHasp(4);
    L.ControlsInit();
    L.cell(3).setAlignment(2);
    L.stCellText[2] = textOf(rs("TN").Value());
    L.stCellText[3] = textOf(rs("TU").Value());
    L.stCellText[4] = quantity;
    L.PrintSizeAbleCaptions(2, 4, 1.8, false, true);
    ++L.iRowIndex;
    ++L.iRowNumber;
  }
  return true;
}

namespace {

// ID is the cartridge work and CID the cartridge itself; the materials query depends on the first.
// The left join keeps a line whose work is not found, with a null name. The unit is a constant, as
// each row is one cartridge.
const QString kDocumentCartridgeLines = QStringLiteral(
    "SELECT CartCardsTable.Id AS ID, AccountWork.Name, CartCards.BarCode AS BC, CartModels.Name AS N, 'шт' AS U, "
    "AccountAct.Price, AccountAct.Sum,CartCards.Id as CID FROM ((CartCards INNER JOIN CartModels ON CartCards.Model = "
    "CartModels.Id) INNER JOIN (CartCardsTable INNER JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id) ON "
    "CartCards.ID = CartCardsTable.Id_main) LEFT JOIN AccountWork ON AccountAct.Id_work = AccountWork.Id "
    "WHERE AccountAct.Id_main = ? ORDER BY CartCards.BarCode");

// ID and CID are both the apparatus, while the repair is RepairId, which PrintRepairMaterials
// needs. The right join to AppTypes and the left joins keep lines that lack a type, a maker or a
// work.
const QString kDocumentRepairLines = QStringLiteral(
    "SELECT AppCards.ID,AppRepair.Id as RepairId, AccountWork.Name AS [Work], AppCards.Serial, AppCards.SerialOld, "
    "AppModels.Name AS Model, AppTypes.Name AS TN, CartManuf.Name AS MN, 'шт' AS U, AccountAct.Price, AccountAct.Sum, "
    "AppCards.ID AS CID FROM (AppTypes RIGHT JOIN (((AccountAct LEFT JOIN AccountWork ON AccountAct.Id_work = "
    "AccountWork.Id) INNER JOIN (AppCards INNER JOIN AppRepair ON AppCards.ID = AppRepair.Cart) ON AccountAct.Id = "
    "AppRepair.Id_actT) INNER JOIN AppModels ON AppCards.Model = AppModels.Id) ON AppTypes.Id = AppModels.Type) "
    "LEFT JOIN CartManuf ON AppModels.Manuf = CartManuf.Id WHERE AccountAct.Id_main = ? ORDER BY AppCards.Serial");

// Printed when report 48 has no text for block 3; the blanks are meant to be filled in by hand.
const QString kActRMessage = QStringLiteral(
    "Согласно уведомлению № ____ от __________ ИФНС по ________________,  ИП ____________ применяет УСН «Доходы» и ее "
    "деятельность  НДС не облагается.");


print::Pt halfRowOf(print::ReportLayout& L) {
  return print::Pt::fromDouble((*L.frmPage)(u"lbData1", 0).Height().toDouble() / 2);
}

// The words, the message (block 3 of report 48), the signature frame and the rule.
void actRWordsAndSignature(print::ReportLayout& L, int columns, double sum, double vat) {
  // Expects cyCurrentTop just below the total rows. The columns argument must equal the number of
  // cells of the table above, 7 for the cartridge act and 4 for the apparatus act.
  L.cyCurrentTop += halfRowOf(L);
  printing::PrintAccountTotal1(L,
                               QStringLiteral("Всего оказано услуг на сумму: ") +
                                   ЧислоПрописью(sum, QStringLiteral("руб"), QStringLiteral("коп")),
                               false, 0, columns, true, 2, true, false, 12);
  printing::PrintAccountTotal1(L,
                               vat > 0 ? QStringLiteral("В том числе НДС: ") +
                                             ЧислоПрописью(vat, QStringLiteral("руб"), QStringLiteral("коп"))
                                       : FormText(680) + u' ' + FormText(690),
                               false, 0, columns, true, 2, true, false, 12);
  // Label 8 is one designed label that is moved into place and shown, not a new row, so its height
  // has to be added to cyCurrentTop by hand. The height is read after the caption is set.
  print::Ctl message = (*L.frmPage)(u"lbHeader", 8);
  message.setCaption(ReportPartText(48, 3).value_or(kActRMessage));
  message.setTop(L.cyCurrentTop);
  message.setVisible(true);
  L.cyCurrentTop += message.Height();
  printing::PlaceSignFrame(L);
  // Moves past the signature frame by its height and half a row, so that the rule of 88
  // underscores stands below the frame; materials, if printed, follow under that rule.
  L.cyCurrentTop += (*L.frmPage)(u"frSign").Height() + halfRowOf(L);
  printing::PrintAccountTotal1(L, QString(88, u'_'), false, 0, columns, true, 2, true, true, 12);
}

// The next apparatus block: a copy of the designed one under the previous block, or
// the designed block of a new page when it would run into the footer.
void PrintActRServiceNewFrame(print::ReportLayout& L, int& iFrameIndex) {
  print::Page* p = L.frmPage;
  // iFrameIndex must be at least 1 on entry, as the block before it is the model for place and
  // height. PrintActRService ensures this by using the designed block for the first line and
  // calling here from the second on.
  const print::Ctl previous = (*p)(u"frData", iFrameIndex - 1);
  // The previous block's height stands in for the new one's. With the top at 700, a height of 60
  // and the footer at 750 the block would end at 760 and opens a new page; ending exactly at the
  // footer still fits.
  if (L.cyCurrentTop + previous.Height() > L.footerTop()) {
    L.OpenNewSheet();
    print::Ctl designed = (*L.frmPage)(u"frData", 0);
    designed.setTop(L.cyCurrentTop);
    designed.setVisible(true);
    // The new page has just the designed block, so counting restarts and the caller fills index 0.
    // The caller's increment then makes the next block number 1 of this page.
    iFrameIndex = 0;
    return;
  }
  print::Ctl block = p->Load(u"frData", iFrameIndex);
  // Blocks overlap by half a point so that their borders meet as one line. A previous block at 200
  // with a height of 60 puts the new one at 259.5.
  const print::Pt top = previous.Top() + previous.Height() - 0.5_pt;
  block.setLeft((*p)(u"frData", 0).Left());
  block.setTop(top);
  block.setVisible(true);
  // The frame is raised first and its labels after it; in the reverse order the frame would lie
  // over its own texts.
  block.ZOrder();
  // The block's labels are copies of the designed block's, moved down with it.
  const print::Pt shift = top - (*p)(u"frData", 0).Top();
  // Labels are separate controls, so a label added to the designed block must be named here too,
  // or it will be missing from the second block on. With the designed frame at 140 and the new one
  // at 259.5 each copy moves down by 119.5.
  for (const char16_t* name : {u"lbDataF1", u"lbDataF2", u"lbDataF3", u"lbDataF4", u"lbDataF5", u"lbDataF6", u"lbNum",
                               u"lbWork", u"lbModel", u"lbSN", u"lbBarCode", u"lbPrice", u"lbSum", u"lbQty",
                               u"lbUnit"}) {
    const print::Ctl designed = (*p)(name, 0);
    print::Ctl copy = p->Load(name, iFrameIndex);
    copy.setTop(designed.Top() + shift);
    // The caller then overwrites the number, work, model, SN, bar code, price and sum. The fixed
    // captions, the quantity and the unit keep the designed text copied here.
    copy.setCaption(designed.Caption());
    copy.setVisible(true);
    copy.ZOrder();
  }
}

void PrintActRServiceTotal(print::ReportLayout& L, const QString& sSign, const QString& sDigit, bool bNewControls) {
  // The first total passes false and uses the row of cells already present, the second passes true
  // and gets a row of its own. The tops are set explicitly because those cells have to follow the
  // last block.
  if (bNewControls) L.NewDataControlsHasp(4);
  for (const int c : {3, 4}) {
    print::Ctl cell = L.cell(c);
    cell.setTop(L.cyCurrentTop);
    cell.setVisible(true);
  }
  L.cell(1).setVisible(false);
  L.cell(2).setVisible(false);
  print::Ctl label = L.cell(3);
  // Narrows the label to 100.5 points while keeping its right edge against the amount: left 300
  // and width 150 give a new left of 349.5. The left must be set before the width, since it is
  // worked out from the old width.
  label.setLeft(label.Left() + label.Width() - 100.5_pt);
  label.setWidth(100.5_pt);
  label.setAlignment(1);
  label.setCaption(sSign);
  L.cell(4).setCaption(sDigit + u' ');
  L.cyCurrentTop += L.cell(1).Height() - 0.85_pt;
  ++L.iRowIndex;
}

}  // namespace

// The result is read twice by PrintActR, first for the table and then, after a rewind, for the
// materials.
dao::Recordset OpenDocumentCartridgeLines(std::int32_t documentId) {
  return MainDb.OpenRecordset(kDocumentCartridgeLines, dao::dbOpenSnapshot, 0, {vb::Variant(documentId)});
}

dao::Recordset OpenDocumentRepairLines(std::int32_t documentId) {
  return MainDb.OpenRecordset(kDocumentRepairLines, dao::dbOpenSnapshot, 0, {vb::Variant(documentId)});
}

// Fills labels only and leaves cyCurrentTop alone. It also sets L.stBuyerPerson, which the
// introductory sentence uses further down, so the client has to be read before that label is
// built.
void PrintHeaderActR(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                     bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintHeaderActR", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    printing::PartyRecord client;
    bool contract = false;
    QString contractText;
    // Tag "0" means no client is chosen: no contract is looked up, the contract line is hidden
    // below and L.stBuyerPerson keeps its earlier value.
    if (a.txClientTag().trimmed() != QLatin1String("0")) {
      client = printing::ClientRow(a.txClientTag());
      L.stBuyerPerson = client.field("RespPerson");
      const printing::ClientContract k = printing::ContractOf(a.txClientTag());
      contract = k.contract;
      contractText = k.text;
    }
    const printing::PartyRecord org = printing::OrganisationRow(a.txOrganTag());
    // Without an organisation row no label is changed and no barcode is drawn; the callers
    // continue with the table all the same.
    if (!org.found()) return;
    print::Page& p = *L.frmPage;
    p(u"lbHeader", 0).setCaption(QStringLiteral("Акт № ") + sNumber + QStringLiteral(" от ") + sDate);
    if (contract)
      p(u"lbHeader", 5).setCaption(QStringLiteral("к Договору оказания услуг ") + contractText);
    else
      p(u"lbHeader", 5).setVisible(false);
    p(u"lbHeader", 2).setCaption(org.field("Name"));
    // The full name counts as missing when it is blank after trimming, and the plain name is used
    // then.
    p(u"lbHeader", 3).setCaption(client.field("NameFull").trimmed().isEmpty() ? client.field("Name")
                                                                               : client.field("NameFull"));
    // A text stored for block 1 of report 48 replaces the whole sentence, including both names;
    // the built wording is just the fallback.
    p(u"lbHeader", 4).setCaption(ReportPartText(48, 1).value_or(
        QStringLiteral("Мы, нижеподписавшиеся, представитель Исполнителя предприниматель ") + org.field("Name") +
        QStringLiteral(", с одной стороны и представитель Заказчика,") + L.stBuyerPerson +
        QStringLiteral(" , составили настоящий Акт в том, что Исполнитель выполнил, а Заказчик принял следующие "
                       "работы:")));
    const print::Ctl anchor = p(u"shBC", 0);
    printing::DrawDocumentBarcode(p, anchor.Left(), anchor.Top() + anchor.Height(), kodId + u'|' + sDate);
  });
}

// Prepares a page that carries no header: the header labels are hidden and the writing position
// goes up to where the title stood, so rows take over that space. Label 8, the message, is not in
// the loop; actRWordsAndSignature shows it where it is needed.
void RefillActR(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  L.cyCurrentTop = p(u"lbHeader", 0).Top();
  for (int i = 0; i <= 7; ++i) p(u"lbHeader", i).setVisible(false);
  p(u"fmHeader").setVisible(false);
  // The test for existence lets the same function serve a page designed without apparatus blocks.
  // Where the block exists it is hidden, and PrintActRServiceNewFrame shows it again when it
  // places one.
  if (p.exists(u"frData", 0)) p(u"frData", 0).setVisible(false);
}

void PrintActR(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintActR", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    L.iRowIndex = 0;
    L.blFirstRow = true;
    const printing::SelectedDocument doc = printing::selectedDocument(a);
    const std::int32_t actId = doc.idNumber();
    dao::Recordset rs = OpenDocumentCartridgeLines(actId);
    // Checked before the header and the cells are touched, so nothing has been written when the
    // report code changes.
    if (rs.Eof()) {
      // An act of repairs only is the act per apparatus.
      L.ReportCode = 54;
      return;
    }
    PrintHeaderActR(L, QString::number(ReportParam) + u'|' + doc.id, doc.number, doc.date, false);
    // Cell and column storage for seven columns has to be in place before ControlsWriteInit and
    // the first row use it.
    L.sizeCells(7);
    L.sizeColumns(7);
    L.ControlsWriteInit();
    L.iRowNumber = 1;
    double sum = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      printing::BeginTableRow(L, 7);
      const double price = ::numberOf(rs("Price").Value());
      L.stCellText[2] = textOf(rs("Name").Value());
      L.stCellText[3] = textOf(rs("BC").Value());
      L.stCellText[4] = textOf(rs("U").Value());
      L.stCellText[5] = QStringLiteral("1 ");
      L.stCellText[6] = AmountText(price) + u' ';
      // The quantity is fixed at 1, so the sum column repeats the price text, and the total below
      // is the sum of the prices. The trailing space holds the figure off the cell border.
      L.stCellText[7] = L.stCellText[6];
      sum += price;
      L.PrintSizeAbleCaptions(2, 7, 1.8, true, true);
      ++L.iRowIndex;
      ++L.iRowNumber;
    }
    // Taken once from the whole total and not added up from lines, so the total row and the words
    // show the same VAT without rounding differences between lines.
    const double vat = printing::VatOfTotal(sum, a.PDV());
    PrintActRtotal(L, FormText(670), AmountText(sum), false);
    PrintActRtotal(L, FormText(680), vat > 0 ? AmountText(vat) : FormText(690), false);
    actRWordsAndSignature(L, 7, sum, vat);
    // Materials and next visit dates hang on the same setting; a missing one reads as "0" and the
    // act ends with the signatures.
    if (ReadPar(79, vb::Variant(QStringLiteral("0"))) != QLatin1String("1")) return;
    cartridgeMaterials(L, rs);
    PrintNextVisitDates(L, actId, QStringLiteral("Даты рекомендованного следующего обращения:"), {3, 5, 6});
  });
}

// Each line fills one framed block in place of a table row. iFrameIndex counts the blocks of the
// current page, while L.iRowNumber counts lines through the whole act and is what gets printed.
void PrintActRService(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintActRService", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    L.iRowIndex = 0;
    int iFrameIndex = 0;
    L.blFirstRow = true;
    L.sizeCells(4);
    L.sizeColumns(4);
    L.ControlsWriteInit();
    const printing::SelectedDocument doc = printing::selectedDocument(a);
    PrintHeaderActR(L, QString::number(ReportParam) + u'|' + doc.id, doc.number, doc.date, false);
    const std::int32_t actId = doc.idNumber();
    // Publishes the act id in the global that PrintAct reads for its materials; it is set before
    // the lines are read, even if the act turns out to have none.
    ReportParam2 = actId;
    dao::Recordset rs = OpenDocumentRepairLines(actId);
    L.iRowNumber = 1;
    if (rs.Eof()) {
      vb::MsgBox(QStringLiteral("Отсутствуют позиции с картриджами и ремонтами аппаратов!"), vb::vbInformation,
                 vb::appTitle());
      return;
    }
    double sum = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      // The first line goes into the block designed on the page, later ones ask for a new block.
      // The flag must be true on entry to the loop, which the start of this function sees to.
      if (L.blFirstRow)
        L.blFirstRow = false;
      else
        PrintActRServiceNewFrame(L, iFrameIndex);
      // Fetched anew for each line, because PrintActRServiceNewFrame may just have opened another
      // page and reset the index.
      print::Page& p = *L.frmPage;
      const double price = ::numberOf(rs("Price").Value());
      p(u"lbNum", iFrameIndex).setCaption(QString::number(L.iRowNumber));
      p(u"lbWork", iFrameIndex).setCaption(textOf(rs("Work").Value()));
      p(u"lbModel", iFrameIndex)
          .setCaption(QStringLiteral("Модель: ") + textOf(rs("TN").Value()) + u' ' + textOf(rs("MN").Value()) + u' ' +
                      textOf(rs("Model").Value()));
      // The label names and their contents cross over: lbSN shows Serial under the bar code
      // caption and lbBarCode shows SerialOld under the SN caption.
      p(u"lbSN", iFrameIndex).setCaption(QStringLiteral("Штрих-код: ") + textOf(rs("Serial").Value()));
      p(u"lbBarCode", iFrameIndex).setCaption(QStringLiteral("SN: ") + textOf(rs("SerialOld").Value()));
      p(u"lbPrice", iFrameIndex).setCaption(AmountText(price) + u' ');
      p(u"lbSum", iFrameIndex).setCaption(AmountText(price) + u' ');
      const print::Ctl block = p(u"frData", iFrameIndex);
      // Kept at the foot of the latest block, since both the page test for the next block and the
      // place of the total row start from it.
      L.cyCurrentTop = block.Top() + block.Height() - 0.5_pt;
      sum += price;
      ++iFrameIndex;
      ++L.iRowNumber;
    }
    const double vat = printing::VatOfTotal(sum, a.PDV());
    // The first total reuses the existing cells and the second needs new ones; passing false twice
    // would write the VAT over the total.
    PrintActRServiceTotal(L, FormText(670), AmountText(sum), false);
    PrintActRServiceTotal(L, FormText(680), vat > 0 ? AmountText(vat) : FormText(690), true);
    actRWordsAndSignature(L, 4, sum, vat);
    // The recordset stands at its end here and PrintRepairMaterials rewinds it. The width 4
    // matches the cells sized at the start of this function.
    if (ReadPar(79, vb::Variant(QStringLiteral("0"))) == QLatin1String("1")) PrintRepairMaterials(L, rs, 4);
  });
}
