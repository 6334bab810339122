#pragma once
// The test report: a journal of works built by a builder that follows the program's
// builder protocol (platform/print/ReportLayout.h), on the template rptTestReport of this
// folder. Group rows per client group, wrapped client and work texts, continuation rows
// that carry the number of the row above, the document barcode on the first page, a
// refilled header on continuation pages and footers; in Excel mode the same rows into a
// sheet. The printing tests (engine, container, Excel export) and the print benchmark
// build it.
#include <QString>
#include <functional>
#include <vector>

#include "ReportLayout.h"

namespace testreport {

inline const QString kTemplate = QStringLiteral("rptTestReport");
// No report code of the program: the engine's default rules apply.
constexpr std::int16_t kCode = 90;
inline const QString kBarcodeText = QStringLiteral("5|812|07.03.2025");
inline const QString kPeriod = QStringLiteral("с 01.01.2025 по 31.03.2025");

struct Row {
  QString group;
  QString date;
  QString client;
  QString work;
  double sum = 0;
  bool continuation = false;  // a further line of the work above: the same number
};

// The rows one after another; false once there are no more.
using RowSource = std::function<bool(Row&)>;
RowSource fromRows(std::vector<Row> rows);

// Rows that fill three pages: groups, long texts, paragraphs, a long word, a
// continuation row, and a row split over the first page break.
std::vector<Row> threePageRows();

// Puts this folder's templates into the program's catalogue.
void useTestTemplates();

// The header: title and period; on the first page the document barcode; on continuation
// pages (the page break's refill) the running group's caption in the designed group row.
void PrintTestReportHeader(print::ReportLayout& L, bool firstPage);
// The builder.
void PrintTestReport(print::ReportLayout& L, bool blExcel, const RowSource& next);
// A whole build as the container makes one: the first page, table start A, the engine's
// rules with the header as refill, the builder, then every page's footer.
void buildTestReport(print::ReportLayout& L, const RowSource& next);

}  // namespace testreport
