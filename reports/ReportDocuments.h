#pragma once
// The printed forms of the reports core: the talons, passports, dictionaries, journal,
// goods, list, stock and price printouts. Each form's definition (its code, title,
// templates and their variants, builder, load steps, the controls it addresses, footer,
// orientation: printing/ReportDefinition.h) is declared beside its builder, in the file
// named below; RegisterReportDocuments adds them all at start, with the templates of
// reports/templates (built in as :/reports/templates). RegisterReportsParts
// (reports/windows/ReportsParts.cpp) calls it, and the tests of the forms do.
#include <QStringList>
#include <vector>

#include "printing/ReportDefinition.h"

namespace reports {

// The folder of the built-in templates of these reports.
inline const QString kTemplateFolder = QStringLiteral(":/reports/templates");

// The words a definition is written in.
namespace form {
constexpr auto A = print::TableStart::A, C = print::TableStart::C, D = print::TableStart::D,
               NoTable = print::TableStart::None;
constexpr auto Both = printing::FooterKind::TimeAndPage, TimeOnly = printing::FooterKind::Time,
               NoFooter = printing::FooterKind::None;
constexpr auto Portrait = printing::Orientation::Portrait, Landscape = printing::Orientation::Landscape;
}  // namespace form

// The definitions, by the file of their builders.
std::vector<printing::ReportDefinition> passportReports();          // Passport.cpp: 1, 22, 51
std::vector<printing::ReportDefinition> recommendationReports();    // Recommendation.cpp: 31
std::vector<printing::ReportDefinition> worksDiagramReports();      // WorksDiagram.cpp: 11
std::vector<printing::ReportDefinition> repairTalonReports();       // RepairTalon.cpp: 17, 50
std::vector<printing::ReportDefinition> talonCartReports();         // TalonCart.cpp: 34
std::vector<printing::ReportDefinition> talonCartA4Reports();       // TalonCartA4.cpp: 36
std::vector<printing::ReportDefinition> talonTapeReports();         // TalonTape.cpp: 47
std::vector<printing::ReportDefinition> barCodeDictionaryReports(); // BarCodeDictionary.cpp: 45
std::vector<printing::ReportDefinition> routeSheetReports();        // RouteSheet.cpp: 56
std::vector<printing::ReportDefinition> cartridgeJournalReports();  // CartridgeJournalPrintouts.cpp: 5, 12, 18
std::vector<printing::ReportDefinition> salesJournalReports();      // SalesJournalPrintouts.cpp: 23, 26, 40, 43, 44, 53
std::vector<printing::ReportDefinition> goodsMovementReports();     // GoodsMovement.cpp: 6, 7, 13
std::vector<printing::ReportDefinition> goodsSpentReports();        // GoodsSpent.cpp: 8, 35
std::vector<printing::ReportDefinition> goodsStockReports();        // GoodsStock.cpp: 9, 10, 33
std::vector<printing::ReportDefinition> wageReports();              // WageReports.cpp: 19, 28
std::vector<printing::ReportDefinition> ratingReports();            // RatingReports.cpp: 15, 16
std::vector<printing::ReportDefinition> orderForPayReports();       // OrderForPay.cpp: 20
std::vector<printing::ReportDefinition> actReports();               // ActReports.cpp: 41, 42, 46
std::vector<printing::ReportDefinition> worksDetailReports();       // WorksDetail.cpp: 58
std::vector<printing::ReportDefinition> stockNoteReports();         // StockNotes.cpp: 2, 3, 14, 21
std::vector<printing::ReportDefinition> specReports();              // SpecReport.cpp: 4
std::vector<printing::ReportDefinition> priceListReports();         // PriceLists.cpp: 27, 32

// Every form of the folder.
std::vector<printing::ReportDefinition> definitions();

// What the works chart addresses on a page (the passport's and the works diagram's).
QStringList worksChartControls();

}  // namespace reports

void RegisterReportDocuments();
