// The hand-over act's printouts (41 the act's cartridges by section, 42 the client's
// exchange-fund cartridges under the act's heading) and the client card's cartridge list
// (46). The acts print on paper only: their sheets stay empty.
#include "Database.h"
#include "Recordset.h"
#include "Worksheet.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/report_sources/ClientCartridgesSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "printing/InvoiceRows.h"
#include "reports/ListReports.h"
#include "reports/SheetCells.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;

namespace {

// The act's heading: its type, number and date, the client and the organisation. An act
// not on file leaves the heading as designed.
void writeActHeading(print::ReportLayout& L) {
  // Columns are read by position below, so the field order is part of the contract: 1 is the date,
  // 2 the type, 6 the client, 8 the organisation, 9 the prefix and 10 the number. The LEFT JOINs
  // keep an act that has no worker, client or organisation; the INNER JOIN drops one whose type is
  // not in DocsTypes, and its heading then stays as designed too.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT VcartT.Id, VcartT.Date, DocsTypes.Description, VcartT.Id_worker, Workers.Name, "
                     "VcartT.Id_client, Clients.Name AS ClientName, VcartT.Id_organ, AccountOrg.Name AS OrganName, "
                     "AccountOrg.Prefix, VcartT.Number, VcartT.Remark FROM (((VcartT LEFT JOIN Workers ON "
                     "VcartT.Id_worker = Workers.Id) LEFT JOIN Clients ON VcartT.Id_client = Clients.ID) LEFT JOIN "
                     "AccountOrg ON VcartT.Id_organ = AccountOrg.Id) INNER JOIN DocsTypes ON VcartT.Type = "
                     "DocsTypes.Id WHERE VcartT.Id = ?"),
      dao::dbOpenSnapshot, 0, {ReportParam});
  if (rs.Eof()) return;
  print::Page& page = *L.frmPage;
  // With type "Обмен", prefix "А" and number 15 the caption reads "Обмен картриджей А 15 от " and
  // then the date. An empty prefix leaves two spaces before the number.
  page(u"lbReport", 2).setCaption(textOf(rs(2).Value()) + QStringLiteral(" картриджей ") + textOf(rs(9).Value()) +
                                  u' ' + textOf(rs(10).Value()) + QStringLiteral(" от ") + textOf(rs(1).Value()));
  page(u"lbReport", 3).setCaption(textOf(rs(6).Value()));
  page(u"lbReport", 4).setCaption(textOf(rs(8).Value()));
}

// One block of the act. The join and condition texts are pasted straight into the SQL of
// sectionRows, so they must stay constants from this source and never carry entered data.
struct Section {
  const char* caption;
  // The Vcart column that holds the work's Id; it decides whether the section follows the
  // cartridge taken in or the one given out.
  const char* join;
  // Appended right after the WHERE test, so it is either empty or starts with " AND ".
  const char* condition;
};

// The act's cartridges: taken in (not defective), defective, given out.
const Section kSections[] = {
    // A work taken in whose defect reason was never set is no defect.
    {"Принятые картриджи", "Vcart.Id_cartIn", " AND (CartCardsTable.DefectReason = 0 OR CartCardsTable.DefectReason Is Null)"},
    {"Брак", "Vcart.Id_cartIn", " AND CartCardsTable.DefectReason > 0"},
    {"Выданные картриджи", "Vcart.Id_cartOut", ""},
};

// Both placeholders are filled in one arg call, while the act's Id goes in as a query parameter.
// The first two sections read the same column and split on DefectReason, 0 or Null against above
// 0, so a cartridge taken in is not listed in both. Ordering by Vcart.Id makes the order of lines
// repeatable.
dao::Recordset sectionRows(const Section& s) {
  return MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCards.BarCode, CartModels.Name FROM ((Vcart INNER JOIN CartModels ON Vcart.Id_model = "
                     "CartModels.Id) INNER JOIN CartCardsTable ON %1 = CartCardsTable.Id) INNER JOIN CartCards ON "
                     "CartCardsTable.Id_main = CartCards.Id WHERE Vcart.Id_main = ?%2 ORDER BY Vcart.Id")
          .arg(QLatin1String(s.join), QString::fromUtf8(s.condition)),
      dao::dbOpenSnapshot, 0, {ReportParam});
}

// The next numbered line of an act: barcode and model.
void actLine(print::ReportLayout& L, int columns, const QString& barCode, const QString& model) {
  // The first line fills the data controls already on the page; only later lines ask for a new
  // set. The flag must therefore be true before the first call, which PrintVcartCaption sees to.
  if (L.blFirstRow)
    L.blFirstRow = false;
  else {
    L.cyCurrentTop += 0.1_pt;
    // The count has to agree with the caller's sizeCells: 3 for the act, 4 for the client's list
    // with its box column.
    L.NewDataControlsHasp(static_cast<std::int16_t>(columns));
  }
  L.stCellText[2] = barCode;
  L.stCellText[3] = model;
}

// The signatures under the last line: a line's height below it.
void placeSignatures(print::ReportLayout& L) {
  // The step is the height of the first row's control, so it is also defined when not a single
  // line was printed.
  L.cyCurrentTop += (*L.frmPage)(u"lbData1", 0).Height();
  printing::PlaceSignFrame(L);
}

}  // namespace

// Resets the row state and then writes the heading. Both act builders call it before their first
// line, because actLine depends on blFirstRow.
void PrintVcartCaption(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintVcartCaption", [&] {
    L.iRowIndex = 0;
    L.blFirstRow = true;
    if (!blExcel) writeActHeading(L);
  });
}

// A continuation page: the heading again (and for 41 the current section), the lines
// going on where they were.
void PrintVcartNextPage(print::ReportLayout& L) {
  printing::withContainerBox("PrintVcartCaption", [&] {
    // PrintVcart keeps the running section's name in stGroupName. Report 42 shares this function
    // but has no sections, so its group caption is left alone.
    if (L.ReportCode == 41) (*L.frmPage)(u"lbGroup1", 0).setCaption(L.stGroupName);
    writeActHeading(L);
  });
}

// Prints the sections in table order, each with its own query, caption and numbering. Nothing is
// read or drawn for a sheet.
void PrintVcart(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintVcart", [&] {
    PrintVcartCaption(L, false);
    L.sizeCells(3);
    bool firstSection = true;
    for (const Section& section : kSections) {
      dao::Recordset rs = sectionRows(section);
      // An empty section prints no caption and does not use up firstSection. An act with only
      // given-out cartridges thus shows "Выданные картриджи" in the designed caption, index 0.
      if (rs.Eof()) continue;
      const QString caption = QString::fromUtf8(section.caption);
      // Set before NewDataGroupe: if that call starts a new page, PrintVcartNextPage takes the
      // caption from this name and would otherwise show the previous section.
      L.stGroupName = caption;
      int index = 0;
      if (firstSection) {
        firstSection = false;
      } else {
        // The page count tells whether the new group stayed on this page. If it was 1 and still
        // is, the caption goes to the control at iGroupIndex; if it became 2, index stays 0, the
        // caption the new page already has.
        const std::int32_t pages = L.iPageCount;
        L.NewDataGroupe();
        if (L.iPageCount == pages) index = L.iGroupIndex;
      }
      (*L.frmPage)(u"lbGroup1", index).setCaption(caption);
      // Numbering restarts with each section, but iRowIndex does not: three taken in and two given
      // out are numbered 1, 2, 3, 1, 2.
      L.iRowNumber = 1;
      for (; !rs.Eof(); rs.MoveNext()) {
        actLine(L, 3, textOf(rs(0).Value()), textOf(rs(1).Value()));
        L.PrintSizeAbleCaptions(2, 3, 1.8, false, true);
        ++L.iRowIndex;
        ++L.iRowNumber;
      }
    }
    placeSignatures(L);
  });
}

// Uses two parameters: ReportParam is the act for the heading, ReportParam2 the client whose
// cartridges are listed. The latest work is the one with the highest Id, not the latest date, so a
// cartridge whose newest work has no LastDate is left out even if an earlier work was finished.
void PrintVcartClient(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintVcartClient", [&] {
    PrintVcartCaption(L, false);
    L.sizeCells(4);
    L.blFirstRow = true;
    L.iRowNumber = 1;
    // Each exchange-fund cartridge of the client whose latest work is finished and has a
    // specification.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT CartCards.ID, CartCards.BarCode, CartModels.Name FROM (((CartCards LEFT JOIN CartModels "
                       "ON CartCards.Model = CartModels.Id) LEFT JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) "
                       "INNER JOIN CartCardsTable ON CartCards.ID = CartCardsTable.Id_main) LEFT JOIN TovarsSpec ON "
                       "CartCardsTable.Spec = TovarsSpec.ID WHERE CartCards.Client = ? AND CartCards.Eternal = True "
                       "AND CartCardsTable.LastDate Is Not Null AND TovarsSpec.ID Is Not Null AND CartCardsTable.Id = "
                       "(SELECT Max(CartCardsTable_1.Id) FROM CartCardsTable AS CartCardsTable_1 WHERE "
                       "CartCardsTable_1.Id_main = CartCards.ID) ORDER BY CartManuf.Name, CartModels.Name"),
        dao::dbOpenSnapshot, 0, {ReportParam2});
    for (; !rs.Eof(); rs.MoveNext()) {
      actLine(L, 4, textOf(rs(1).Value()), textOf(rs(2).Value()));
      // The page's first line has the page's own box; every later one a box of its own.
      if (L.iRowIndex > 0) {
        print::Page& page = *L.frmPage;
        // A box is loaded only when the page has none at this index yet; an existing one is reused
        // and just moved to the line.
        print::Ctl box = page.exists(u"chRec", L.iRowIndex) ? page(u"chRec", L.iRowIndex) : page.Load(u"chRec", L.iRowIndex);
        box.setTop(L.cyCurrentTop + 2.45_pt);
        box.setVisible(true);
        box.ZOrder();
      }
      L.PrintSizeAbleCaptions(2, 3, 1.8, false, true);
      ++L.iRowIndex;
      ++L.iRowNumber;
    }
    placeSignatures(L);
  });
}

void PrintClientsCardsNextPage(print::ReportLayout& L) { (*L.frmPage)(u"lbHeader").setCaption(ReportTitle); }

// Serves both paper and sheet from one loop over the open window's rows. Without a
// ClientCartridgesSource the row count is 0, and only the title and, on a sheet, the column
// captions come out.
void PrintClientsCards(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintClientsCards", [&] {
    const printing::ClientCartridgesSource* src = printing::source<printing::ClientCartridgesSource>();
    // Null on paper, so it may be used only under blExcel.
    xl::Worksheet* ws = blExcel ? &reports::sheetOf(L) : nullptr;
    const int c = L.lnExcelColumn;
    if (blExcel) {
      ws->range(1, c + 1, 1, c + 4).merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true).setValue(ReportTitle);
      // Row 3 is for the column captions. Each data row steps lnExcelRow before writing, so the
      // captions are not overwritten.
      L.lnExcelRow = 3;
      printing::ExcelColumnCaptions(L, {"№", "Штрих - код", "Дата ввода", "Модель", "Кол-во работ"},
                                    printing::kInvoiceCaptionFill, true);
    } else {
      (*L.frmPage)(u"lbHeader").setCaption(ReportTitle);
    }
    L.iRowIndex = 0;
    L.blFirstRow = true;
    L.sizeCells(5);
    L.iRowNumber = 1;
    const int rows = src ? src->rowCount() : 0;
    for (int i = 0; i < rows; ++i) {
      const printing::ClientCartridgeRow row = src->row(i);
      // The order must match the captions after "№". On a sheet the texts go to columns c + 1 to c
      // + 4, on paper to cells 2 to 5.
      const QString cells[4] = {row.barCode, row.entryDate, row.model, row.works};
      if (blExcel) {
        const int r = ++L.lnExcelRow;
        ws->cell(r, c).setValue(i + 1).borderAround(xl::BorderWeight::Thin);
        for (int k = 0; k < 4; ++k) reports::putCell(*ws, r, c + 1 + k, cells[k], false);
      } else {
        if (L.blFirstRow)
          L.blFirstRow = false;
        else {
          L.cyCurrentTop += 0.1_pt;
          L.NewDataControlsHasp(5);
        }
        for (int k = 0; k < 4; ++k) L.stCellText[static_cast<std::size_t>(k + 2)] = cells[k];
        L.PrintSizeAbleCaptions(2, 5, 1.8, false, true);
      }
      ++L.iRowIndex;
      ++L.iRowNumber;
    }
  });
}

std::vector<printing::ReportDefinition> reports::actReports() {
  using namespace reports::form;
  using printing::numberedControls;
  // The controls both act templates share; each adds its own data cells below.
  const QStringList act =
      QStringList{"lbReport(2)", "lbReport(3)", "lbReport(4)", "lbGroup1(0)", "frSign"} + printing::engineControls();
  // The hand-over act's cartridges by section.
  printing::ReportDefinition exchange =
      printing::defineReport(41, "Акт обмена", "rptVcart", "PrintVcart", A, 3, Both, Portrait, "PrintVcartCaption");
  exchange.builder = {&PrintVcart, &PrintVcartNextPage, {}};
  exchange.templates = {{"rptVcart", act + numberedControls("lbData", 3), {}}};
  // The client's exchange-fund cartridges under the act's heading; the export lists the
  // act's cartridges, as the act's own export does.
  printing::ReportDefinition client =
      printing::defineReport(42, "Картриджи клиента с последней спецификацией", "rptVcartClient", "PrintVcartClient", A,
                             3, Both, Portrait, "PrintVcartCaption");
  client.row.excelBuilder = QStringLiteral("PrintVcart");
  client.builder = {&PrintVcartClient, &PrintVcartNextPage, {}};
  // Four data cells to match sizeCells(4), and the one designed box from which the later lines'
  // boxes are loaded.
  client.templates = {{"rptVcartClient", act + numberedControls("lbData", 4) + QStringList{"chRec(0)"}, {}}};
  // The client card's list of his cartridges.
  printing::ReportDefinition cards = printing::defineReport(46, "Картриджи клиента", "rptClientsCards",
                                                            "PrintClientsCards", A, 4, Both, Portrait, "header");
  cards.builder = {&PrintClientsCards, &PrintClientsCardsNextPage, {}};
  cards.templates = {
      {"rptClientsCards", QStringList{"lbHeader"} + numberedControls("lbData", 5) + printing::engineControls(), {}}};
  return {exchange, client, cards};
}
