#pragma once
// The wages of the period: what each worker earned by his cartridge works or by his
// apparatus repairs, as the rows of the wage window's grid (and so of the wage
// printouts, which print that grid unchanged). Nothing is written.
//
// Four methods. In the service-centre section always the apparatus repairs (Service);
// elsewhere shared setting 32: "1" by the time norms of the models (TimeNorms), "2" by
// a percent (shared setting 33) of the specification's selling price (Percent), "3" by
// the works recorded on the cartridge works (RecordedWorks); any other value computes
// nothing and the grid keeps its header only.
//
// Shared setting 34 places a work in the period: 1 its start date, 2 its end date, 3 its
// work date; any other value counts as 1. The percent method knows two cases: 1 the start
// date, otherwise the end date. Defects are always placed by their end date. The period
// runs from midnight of the first day to the last second of the last day, in every method
// (a repair issued on the last day is paid with the others).
//
// Rows, grouped by worker in the order of the workers' names: his worker row first (empty
// "#"), then his detail rows or lines numbered from 1, then (time norms and percent) his
// defect rows numbered from 1. Money:
// - time norms: unit price = norm minutes of the work's class × the grade's hourly rate
//   / 60, rounded; a detail row's sum is the count times that rounded unit price, not
//   rounded again; a model without a norm, a worker without a grade, a work of a class
//   other than 1 to 3 earn 0;
// - percent: a detail row's sum is count × the specification's price; accrued is that
//   percent of it, rounded; the worker's accrued pay is the percent of his rounded total;
// - defects (works with defect reason 2): the materials written off to them at the
//   batches' prices, summed per model, barcode and specification type before rounding,
//   and taken off the worker's total; a worker with defects alone is not listed;
// - recorded works and service: quantity × price of each line, the total rounded.
// "Rounded" is always to the kopeck with a half to the even digit (rounding::halfEven).
// A Null norm, rate, price or quantity counts 0.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "VbDate.h"

namespace staff {

enum class Method { None, TimeNorms, Percent, RecordedWorks, Service };

// What the calculation reads of the main window and the shared settings, as values.
struct WageRequest {
  vb::Date begin;  // dtBegin
  vb::Date end;    // dtEnd
  // cbmWorker: a worker chosen (his Id and the name the box shows), or 0 for all.
  std::int32_t worker = 0;
  QString workerName;
  bool serviceSection = false;  // the main window's service-centre section
  QString method = QStringLiteral("1");     // shared setting 32
  QString percent = QStringLiteral("0");    // shared setting 33
  QString dateBasis = QStringLiteral("1");  // shared setting 34
};

// The request with the three shared settings read (with their defaults).
WageRequest WithSharedSettings(WageRequest request);

Method MethodOf(const WageRequest& request);
// 1 start date, 2 end date, 3 work date; a value other than those counts as 1.
int DateBasisOf(const QString& setting);

// Grid columns of the time-norm and percent methods (0 to 8, 8 hidden), and of the
// recorded-works and service methods (0 to 7).
enum Col { kWorkerId = 0, kNumber = 1, kModel = 2, kSpec = 3, kCount = 4, kPrice = 5, kSum = 6, kTime = 7, kType = 8 };
enum LineCol { kLineBarCode = 3, kLineWork = 4, kLineQty = 5, kLinePrice = 6, kLineSum = 7 };

enum class RowKind { Worker, Detail, Defect, Line };

// Colours as the grid takes them (blue-green-red).
constexpr std::uint32_t kWorkerColour = 0x3399;  // brown: worker rows, bold
constexpr std::uint32_t kDefectColour = 0xCC;    // dark red: defect "#" and sum (bold), zero-sum details

struct WageRow {
  RowKind kind = RowKind::Detail;
  QStringList cells;    // the grid's columns (9 for time norms and percent, else 8)
  bool zeroSum = false;  // a detail row whose sum reads "0": the whole row dark red
};

struct WageSheet {
  Method method = Method::None;
  QStringList captions;  // the header row
  std::vector<WageRow> rows;
  // What follows the window's caption once rows were found: " Иванов ( c 01.03.2026 по
  // 31.03.2026)", and for the percent "процент от продажной цены - 10%" after it. Empty
  // when nothing was found (the caption stays as it was).
  QString captionTail;
};

// The grid's rows for the request. The main window's meter shows "Загрузка данных" while
// the rows are built. Errors of the queries go to the caller.
WageSheet CalculateWages(const WageRequest& request);

// The print code of the wage printout: 28 (lines) in the service section or by recorded
// works, else 19.
std::int16_t WageReportCode(const WageRequest& request);

// One line of the percent wage's worksheet: a worker's works for one client, model,
// specification type and price, with the count of the works.
struct PercentLine {
  QString worker, client, model, specType;
  double count = 0, price = 0;
};

// The percent method's works of the request, client by client, in the order of the
// workers' names (and ids), then the clients' names (and ids), the largest count first.
// The same works as the wage window pays: placed by shared setting 34 as the percent
// method places them, the whole last day, the worker filter, no defects, a specification.
std::vector<PercentLine> PercentLinesByClient(const WageRequest& request);

}  // namespace staff
