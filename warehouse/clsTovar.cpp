#include "warehouse/clsTovar.h"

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
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? 0.0 : v.toDouble();
}

// A period of whole days: from the first day's midnight to the last second of the last
// day, so that what happened during the last day is counted too.
dao::Params period(std::int32_t wh, vb::Date first, vb::Date last) {
  return {first.dateOnly(), last.dateOnly().addSeconds(86399), wh};
}

double periodFigure(const char* member, const QString& sql, std::int32_t wh, vb::Date first, vb::Date last) {
  return orErrorBox([&] { return rounding::halfEven(sumOf(sql, period(wh, first, last)), 2); },
                    [&] {
                      return QString::fromLatin1(member) + u' ' + QString::number(wh) + u' ' + first.toDisplayText() +
                             u' ' + last.toDisplayText();
                    },
                    0.0);
}

const QString kIssuedValue = QStringLiteral("SELECT Sum(WHOutput.QTY*WHInput.Price) AS SS");

}  // namespace

double clsTovar::WHCreditBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return orErrorBox(
      [&] {
        const double sum = sumOf(QStringLiteral(" SELECT Sum(WHInput.QTY*[WHInput].[Price]) AS [Sum-QTY]") +
                                     QStringLiteral(" FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main ") +
                                     QStringLiteral(" WHERE (((WHInputT.Date) Between ? And ?) AND ((WHInputT.WH)=?))"),
                                 period(wh, first, last));
        return rounding::halfUpFixed(vb::Currency::fromDouble(sum), 2);
      },
      [&] {
        return QStringLiteral("WHCreditBetweenDate ") + QString::number(wh) + u' ' + first.toDisplayText() + u' ' +
               last.toDisplayText();
      },
      0.0);
}

double clsTovar::WHDebitRashBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return periodFigure(
      "WHDebitRashBetweenDate",
      kIssuedValue +
          QStringLiteral(" FROM WHInputT INNER JOIN (WHInput INNER JOIN (WHOutput INNER JOIN WHOutputT ON "
                         "WHOutput.Id_main = WHOutputT.Id) ON WHInput.Id = WHOutput.Id_Input) ON WHInputT.Id = "
                         "WHInput.Id_main") +
          QStringLiteral(" WHERE (((WHOutputT.Date) Between ? And ?) AND ((WHInputT.WH)=?) AND ((WHOutput.Type)=1))"),
      wh, first, last);
}

double clsTovar::WHDebitAssBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return periodFigure(
      "WHDebitAssBetweenDate",
      kIssuedValue +
          QStringLiteral(" FROM (WHInputT INNER JOIN (WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input) "
                         "ON WHInputT.Id = WHInput.Id_main) INNER JOIN CartCardsTable ON WHOutput.Id_main = "
                         "CartCardsTable.Id ") +
          QStringLiteral(" WHERE (((CartCardsTable.FirstDate) Between ? And ?) AND ((WHInputT.WH)=?) AND "
                         "((WHOutput.Type)=2))"),
      wh, first, last);
}

double clsTovar::WHDebitInBillBetweenDate(std::int32_t wh, vb::Date first, vb::Date last) {
  return periodFigure(
      "WHDebitInBillBetweenDate",
      kIssuedValue +
          QStringLiteral(" FROM (WHInputT INNER JOIN (WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input) "
                         "ON WHInputT.Id = WHInput.Id_main) INNER JOIN WHInBills ON WHOutput.Id_main = WHInBills.Id ") +
          QStringLiteral(" WHERE (((WHInBills.Date) Between ? And ?) AND ((WHInputT.WH)=?) AND ((WHOutput.Type)=4))"),
      wh, first, last);
}

double clsTovar::WHRest(std::int32_t wh) {
  return orErrorBox(
      [&] {
        return rounding::halfEven(
            sumOf(QStringLiteral("SELECT Sum(([WHInput].[QTY]-[WHInput].[QTYout])*[WHInput]![Price]) AS SS") +
                      QStringLiteral(" FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main ") +
                      QStringLiteral(" WHERE (((WHInput.Closed)=0) AND ((WHInputT.WH)=?))"),
                  {wh}),
            2);
      },
      [&] { return QStringLiteral("WHRest ") + QString::number(wh); }, 0.0);
}

namespace {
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

std::int32_t clsTovar::ОбменФондНеГотовСклад(std::int32_t modelId) {
  return exchangeFund(modelId, "=0", "clsTovar:ОбменФондНеГотовСклад");
}
