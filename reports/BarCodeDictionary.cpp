/*
 * Prints names from a reference table, each with the Code 128 bars of its service code, on paper
 * only. ReportTitle picks the query in dictionaryQuery; PrintBarCodes sets up the code tables,
 * takes its measures from the designed first row and then, record by record, prints the name
 * before drawing the bars beside it. The position passes from row to row in the layout's current
 * top and row index. Pages that follow get their title from PrintBarCodesNextPage, and
 * barCodeDictionaryReports ties both functions to report 45.
 */
#include "reports/BarCodeDictionary.h"

#include <cmath>

#include "Recordset.h"
#include "ReportLayout.h"
#include "cartridges/mdBarCode.h"
#include "foundation/Globals.h"
#include "foundation/WorkText.h"
#include "printing/AccountWindowReading.h"
#include "printing/clsBC128.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportPieces.h"

using print::operator""_pt;

namespace {

// The list of a title; an unknown title lists nothing.
QString dictionaryQuery(const QString& title) {
  // Column 0 is the code to draw and column 1 the name in all three queries; worker 7 gives
  // "7$Workers".
  if (title == u"Работники")
    return QStringLiteral("SELECT Workers.Id & '$Workers', Workers.Name FROM Workers WHERE Workers.StatusId <> 3 "
                          "ORDER BY Workers.Name");
  if (title == u"Рекомендации")
    return QStringLiteral("SELECT CartCardsAdvice.Id & '$CartCardsAdvice', CartCardsAdvice.Name, TovarsSpecType.Name AS "
                          "Spec FROM CartCardsAdvice LEFT JOIN TovarsSpecType ON CartCardsAdvice.TovarsSpecType = "
                          "TovarsSpecType.Id ORDER BY CartCardsAdvice.Name");
  if (title == u"Типы спецификаций")
    return QStringLiteral("SELECT TovarsSpecType.Id & '$TovarsSpecType', TovarsSpecType.Name FROM TovarsSpecType "
                          "ORDER BY TovarsSpecType.Name");
  return {};
}

}  // namespace

void PrintBarCodesNextPage(print::ReportLayout& L) { (*L.frmPage)(u"lbReport").setCaption(ReportTitle); }

void PrintBarCodes(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintBarCodes", [&] {
    print::Page& first = *L.frmPage;
    first(u"lbReport").setCaption(ReportTitle);
    const QString sql = dictionaryQuery(ReportTitle);
    InitCode128SetA();
    InitCode128SetB();
    InitCode128SetC();
    InitCode128Patterns();
    clsBC128 bars;
    bars.setHigth(800);
    const print::Ctl designed = first(u"lbData1", 0);
    L.lnRowHeight = static_cast<std::int32_t>(designed.Height().toDouble());
    L.sizeCells(3);
    L.cyCurrentTop = designed.Top() - 0.35_pt;
    L.iRowNumber = 1;
    L.iRowIndex = 0;
    if (sql.isEmpty()) {
      // With no rows the current top is still moved to just above the designed row's bottom edge,
      // so the layout is left at a defined height.
      L.cyCurrentTop = designed.Top() + designed.Height() - 0.85_pt;
      return;
    }
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
    if (rs.Eof()) {
      L.cyCurrentTop = designed.Top() + designed.Height() - 0.85_pt;
      return;
    }
    // Only this query has a third column, so rs(2) may be read for no other title.
    const bool advice = ReportTitle == u"Рекомендации";
    for (bool firstRow = true; !rs.Eof(); rs.MoveNext()) {
      QString name = textOf(rs(1).Value());
      if (advice) {
        const QString spec = textOf(rs(2).Value());
        if (LenTrim(spec) > 0) name += QStringLiteral(" (") + spec + u')';
      }
      L.stCellText[2] = name;
      if (firstRow)
        firstRow = false;
      else
        L.NewDataControlsHasp(3);
      L.PrintSizeAbleCaptions(2, 2, 1.8, true, true);
      // Taken after the name is printed, when the row has its place. The bars are drawn on the
      // page itself, so the cell's corner is turned into twips and shifted 520 right and 280 down.
      print::Ctl code = L.cell(3);
      bars.PrintBarCodeInShapes(*L.frmPage, std::lround(code.pageLeft().toTwips()) + 520,
                                std::lround(code.pageTop().toTwips()) + 280, textOf(rs(0).Value()));
      L.cyCurrentTop -= 0.35_pt;
      // A name that wraps makes its cell taller; the bar cell follows so that the row keeps one
      // height.
      code.setHeight(L.cell(2).Height());
      ++L.iRowIndex;
      ++L.iRowNumber;
    }
  });
}

std::vector<printing::ReportDefinition> reports::barCodeDictionaryReports() {
  using namespace reports::form;
  // The barcode dictionary of workers, recommendations or specification types.
  printing::ReportDefinition d = printing::defineReport(45, "Словарь штрих-кодов", "rptDictBarCodes", "PrintBarCodes",
                                                        D, 0, Both, Portrait, "header");
  d.builder = {&PrintBarCodes, &PrintBarCodesNextPage, {}};
  d.templates = {{"rptDictBarCodes",
                  {"lbReport", "lbData1(0)", "lbData2(0)", "lbData3(0)", "shBC(0)", "fmFooter", "lbFooterF(0)",
                   "lbFooterF(1)"},
                  {}}};
  return {d};
}
