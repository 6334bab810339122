/*
 * Works out the money figures of warehouses (received, written off by kind, left in open batches)
 * and counts a model's cards by the state of their latest CartCardsTable row. Each dated figure is
 * a PeriodFigure constant, from which periodFigureSql builds a query for one warehouse or a
 * grouped one for all. The single members run the first form through periodFigure;
 * WHFiguresBetweenDate joins the grouped forms into one statement, so both use the same conditions
 * and rounding. Nothing is kept between calls.
 */
#include "warehouse/clsTovar.h"

#include <iterator>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"

namespace {

double sumOf(const QString& sql, const dao::Params& params) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  if (rs.Eof()) return 0;
  // Sum over no matching rows still returns one row, holding Null, so an empty period comes out as
  // 0 here and not through the Eof test.
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? 0.0 : v.toDouble();
}

// A period of whole days: from the first day's midnight to the last second of the last
// day, so that what happened during the last day is counted too.
dao::Params period(vb::Date first, vb::Date last) { return {first.dateOnly(), last.dateOnly().addSeconds(86399)}; }

// Receipts are rounded half up on the currency value, write-offs and rests to the even
// kopeck.
double roundedCredit(double sum) { return rounding::halfUpFixed(vb::Currency::fromDouble(sum), 2); }
// The two differ only on exact halves: 0.125 becomes 0.13 as a receipt and 0.12 as a write-off or
// rest.
double roundedDebit(double sum) { return rounding::halfEven(sum, 2); }

// A figure of the warehouse dashboard: the value of batch rows of a warehouse (the
// receipt's WHInputT.WH) dated within a period by their document's date field.
struct PeriodFigure {
  // Goes into the error box title only; the query does not use it.
  const char* member;
  QString value;
  QString from;
  QString dated;
  // The write-off type, compared as a value ("+ 0"): through the type's index the
  // lookup would walk every write-off of the type, not the period's few days.
  QString type;
  // kCredit names its own rounding; the write-off figures leave this out and get the even one.
  double (*rounded)(double) = roundedDebit;
};

// Values a write-off at its batch's own price, not at the price logged on the WHOutput row. It
// must stay above the constants that copy it, because they are initialized in the order they are
// written.
const QString kIssuedValue = QStringLiteral("Sum(WHOutput.QTY*WHInput.Price)");
const PeriodFigure kCredit{"WHCreditBetweenDate", QStringLiteral("Sum(WHInput.QTY*[WHInput].[Price])"),
                           QStringLiteral(" FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main "),
                           QStringLiteral("WHInputT.Date"), QString(), roundedCredit};
// WHOutput.Id_main points to a different table for each type, and ids of those tables can
// coincide. Without the type condition a cartridge work row with owner 7 would also join stock
// issue 7 and be counted here.
const PeriodFigure kRash{"WHDebitRashBetweenDate", kIssuedValue,
                         QStringLiteral(" FROM WHInputT INNER JOIN (WHInput INNER JOIN (WHOutput INNER JOIN WHOutputT ON "
                                        "WHOutput.Id_main = WHOutputT.Id) ON WHInput.Id = WHOutput.Id_Input) ON WHInputT.Id = "
                                        "WHInput.Id_main"),
                         QStringLiteral("WHOutputT.Date"), QStringLiteral("1")};
const PeriodFigure kAss{"WHDebitAssBetweenDate", kIssuedValue,
                        QStringLiteral(" FROM (WHInputT INNER JOIN (WHInput INNER JOIN WHOutput ON WHInput.Id = "
                                       "WHOutput.Id_Input) ON WHInputT.Id = WHInput.Id_main) INNER JOIN CartCardsTable ON "
                                       "WHOutput.Id_main = CartCardsTable.Id "),
                        QStringLiteral("CartCardsTable.FirstDate"), QStringLiteral("2")};
// The warehouse is that of the batch taken from, so a transfer counts as a write-off of the giving
// side.
const PeriodFigure kInBill{"WHDebitInBillBetweenDate", kIssuedValue,
                           QStringLiteral(" FROM (WHInputT INNER JOIN (WHInput INNER JOIN WHOutput ON WHInput.Id = "
                                          "WHOutput.Id_Input) ON WHInputT.Id = WHInput.Id_main) INNER JOIN WHInBills ON "
                                          "WHOutput.Id_main = WHInBills.Id "),
                           QStringLiteral("WHInBills.Date"), QStringLiteral("4")};
// What is left in the open batches, whatever the period.
const QString kRestValue = QStringLiteral("Sum(([WHInput].[QTY]-[WHInput].[QTYout])*[WHInput]![Price])");
const QString kRestFrom = QStringLiteral(" FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main ");
const QString kRestOpen = QStringLiteral("(WHInput.Closed)=0");

// The figure of one warehouse (its id the last parameter), or of every warehouse at
// once, grouped by its id.
QString periodFigureSql(const PeriodFigure& f, bool byWarehouse) {
  // For kRash and one warehouse this ends as WHERE (((WHOutputT.Date) Between ? And ?) AND
  // ((WHInputT.WH)=?) AND ((WHOutput.Type + 0)=1)). The type is written in as text, so the
  // parameters are the same for each figure: two dates, then the warehouse.
  QString where = QStringLiteral(" WHERE (((") + f.dated + QStringLiteral(") Between ? And ?)");
  if (!byWarehouse) where += QStringLiteral(" AND ((WHInputT.WH)=?)");
  if (!f.type.isEmpty()) where += QStringLiteral(" AND ((WHOutput.Type + 0)=") + f.type + u')';
  where += u')';
  return byWarehouse ? QStringLiteral("SELECT WHInputT.WH, ") + f.value + QStringLiteral(" AS SS") + f.from + where +
                           QStringLiteral(" GROUP BY WHInputT.WH")
                     : QStringLiteral("SELECT ") + f.value + QStringLiteral(" AS SS") + f.from + where;
}

double periodFigure(const PeriodFigure& f, std::int32_t wh, vb::Date first, vb::Date last) {
  return orErrorBox(
      [&] {
        dao::Params params = period(first, last);
        // Has to follow the dates, since parameters are matched to the question marks by position.
        params.push_back(wh);
        const double sum = sumOf(periodFigureSql(f, false), params);
        return f.rounded(sum);
      },
      [&] {
        return QString::fromLatin1(f.member) + u' ' + QString::number(wh) + u' ' + first.toDisplayText() + u' ' +
               last.toDisplayText();
      },
      0.0);
}

}  // namespace

double clsTovar::WHCreditBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return periodFigure(kCredit, wh, first, last);
}

double clsTovar::WHDebitRashBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return periodFigure(kRash, wh, first, last);
}

double clsTovar::WHDebitAssBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return periodFigure(kAss, wh, first, last);
}

double clsTovar::WHDebitInBillBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return periodFigure(kInBill, wh, first, last);
}

double clsTovar::WHRest(std::int32_t wh) {
  return orErrorBox(
      [&] {
        // Takes no dates: it is the value left at the moment of the call, with closed batches left
        // out.
        return roundedDebit(sumOf(QStringLiteral("SELECT ") + kRestValue + QStringLiteral(" AS SS") + kRestFrom +
                                      QStringLiteral(" WHERE ((") + kRestOpen + QStringLiteral(") AND ((WHInputT.WH)=?))"),
                                  {wh}));
      },
      [&] { return QStringLiteral("WHRest ") + QString::number(wh); }, 0.0);
}

std::map<std::int32_t, clsTovar::WarehouseFigures> clsTovar::WHFiguresBetweenDate(vb::Date first, vb::Date last) {
  // One statement: each figure grouped by warehouse, told apart by its place in the list.
  const PeriodFigure* const dated[] = {&kCredit, &kAss, &kRash, &kInBill};
  QString sql;
  dao::Params params;
  for (std::size_t i = 0; i < std::size(dated); ++i) {
    // Cuts the leading SELECT off the grouped query to put the Kind column in front, giving SELECT
    // 0 AS Kind, WHInputT.WH, and so on for kCredit. The columns are then Kind, warehouse and sum
    // in every part, as the reading loop expects.
    sql += QStringLiteral("SELECT ") + QString::number(i) + QStringLiteral(" AS Kind, ") +
           periodFigureSql(*dated[i], true).mid(QStringLiteral("SELECT ").size()) + QStringLiteral(" UNION ALL ");
    const dao::Params within = period(first, last);
    // Every dated part has its own pair of question marks, so the same two dates are added four
    // times, eight values in all.
    params.insert(params.end(), within.begin(), within.end());
  }
  // The rest gets the next free Kind, 4, and takes no parameters. It must come last, because each
  // part before it ends in UNION ALL.
  sql += QStringLiteral("SELECT ") + QString::number(std::size(dated)) + QStringLiteral(" AS Kind, WHInputT.WH, ") +
         kRestValue + QStringLiteral(" AS SS") + kRestFrom + QStringLiteral(" WHERE (") + kRestOpen +
         QStringLiteral(") GROUP BY WHInputT.WH");
  std::map<std::int32_t, WarehouseFigures> figures;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    // A warehouse without a single usable sum gets no entry in the map, so a caller has to take a
    // missing key as no figures.
    if (rs(1).Value().isNull() || rs(2).Value().isNull()) continue;
    const std::size_t kind = static_cast<std::size_t>(rs(0).Value().toLong());
    WarehouseFigures& wh = figures[rs(1).Value().toLong()];
    const double sum = rs(2).Value().toDouble();
    // Kind is the index in dated, so kCredit must stay first there and the write-offs after it.
    // Rounding before adding matters: two write-off sums of 0.125 give 0.12 + 0.12 = 0.24, not
    // 0.25.
    if (kind == 0)
      wh.credit = kCredit.rounded(sum);
    else if (kind < std::size(dated))
      wh.debit += dated[kind]->rounded(sum);  // the write-offs add up as one warehouse's do, each rounded first
    else
      wh.rest = roundedDebit(sum);
  }
  return figures;
}

namespace {
// Counts the model's cards marked Eternal whose newest CartCardsTable row, the one with the
// highest Id, has no LastDate and a Spec that meets the condition. Older rows are ignored, so a
// card counts at most once. A card with no such row drops out despite the LEFT JOIN, as its Null
// Id is in no list. The condition is pasted in as SQL text and must be a fixed literal.
std::int32_t exchangeFund(std::int32_t modelId, const char* specCondition, const char* title) {
  return orErrorBox(
      [&] {
        return ReturnValueRecordsCount(
            QStringLiteral("SELECT CartCards.ID AS CNT") +
                QStringLiteral(" FROM CartCards LEFT JOIN CartCardsTable ON CartCards.ID = CartCardsTable.Id_main ") +
                QStringLiteral(" WHERE (((CartCards.Eternal)=True) AND ((CartCardsTable.Id) In (SELECT "
                               "Max(CartCardsTable.Id) AS [Max-Id] From CartCardsTable Where "
                               "(((CartCardsTable.ID_main) = CartCards.ID))))") +
                QStringLiteral(" AND ((CartCardsTable.LastDate) Is Null) AND ((CartCardsTable.Spec)") +
                QString::fromLatin1(specCondition) + QStringLiteral(") AND ((CartCards.Model)=?))"),
            0, {modelId});
      },
      [&] { return QString::fromUtf8(title); }, std::int32_t{0});
}
}  // namespace

std::int32_t clsTovar::ОбменФондГотовСклад(std::int32_t modelId) {
  return exchangeFund(modelId, ">0", "clsTovar:ОбменФондГотовСклад");
}

// Together with the member above this does not cover every open card: a Null Spec meets neither >0
// nor =0 and is counted by neither.
std::int32_t clsTovar::ОбменФондНеГотовСклад(std::int32_t modelId) {
  return exchangeFund(modelId, "=0", "clsTovar:ОбменФондНеГотовСклад");
}
