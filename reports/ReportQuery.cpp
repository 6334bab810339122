#include "reports/ReportQuery.h"

#include <algorithm>
#include <utility>

#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/WorkDates.h"

namespace reports {

namespace {

// Over a long period the works are read through the table rather than one by one along
// their date's index (the journals' rule): the same rows, in the order the statement asks.
QString periodTerm(vb::Date begin, vb::Date end, const char16_t* date) {
  return (ReadsPeriodThrough(begin, end) ? QStringLiteral("+") : QString()) + QString::fromUtf16(date) +
         QStringLiteral(" Between ? And ?");
}

// One half of the detail: the period's works first (their date is indexed), then what was
// booked on them. `booked` joins the booking table and its goods; the half's quantity and
// price come from `table`; `period` the works' period term.
QString detailHalf(const QString& table, const QString& booked, const QString& period, const QString& condition,
                   bool byClient) {
  return QStringLiteral(
             "SELECT CartCardsTable.Id AS CID, Format(CartCardsTable.WorkDate,'dd.mm.yyyy') AS WD, CartCards.BarCode, "
             "CartModels.Name AS CN, TovarsSpecType.Name AS TN, Tovars.Name AS GN, TovarsUnit.Name AS UN, Sum(%1.QTY) "
             "AS [Sum-QTY], %1.PriceOut AS Price, CartCardsTable.WorkDate FROM ((((((CartCardsTable INNER JOIN "
             "CartCards ON CartCardsTable.Id_main = CartCards.Id) INNER JOIN CartModels ON CartCards.Model = "
             "CartModels.Id) LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN TovarsSpecType ON "
             "TovarsSpec.Id_type = TovarsSpecType.Id) %2) LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) "
             "WHERE %3%4%5 GROUP BY CartCardsTable.Id, CartCardsTable.WorkDate, "
             "Format(CartCardsTable.WorkDate,'dd.mm.yyyy'), CartCards.BarCode, CartModels.Name, TovarsSpecType.Name, "
             "Tovars.Name, TovarsUnit.Name, %1.PriceOut, CartCards.Client")
      .arg(table, booked, period, condition, byClient ? QStringLiteral(" AND CartCards.Client = ?") : QString());
}

// The order for payment's statement with `names`, a further condition on the clients'
// names and its values, put after the client filter.
ReportQuery orderForPay(vb::Date begin, vb::Date end, std::int32_t client, const QString& names = {},
                        const dao::Params& nameParams = {}) {
  // The works of the whole period, its last day to the last second.
  ReportQuery q{QStringLiteral(
                    "SELECT Clients.Name, CartCardsTable.FirstDate, CartModels.Name AS Model, CartCardsTable.Advice, "
                    "Count(CartCardsTable.Id) AS [Count], Clients.ContPerson, Clients.Phone, Clients.Fax, "
                    "CartNorm.TimeZap, CartNorm.TimeRec FROM (((CartCardsTable INNER JOIN CartCards ON "
                    "CartCardsTable.Id_main = CartCards.Id) INNER JOIN CartModels ON CartCards.Model = CartModels.Id) "
                    "INNER JOIN Clients ON CartCards.Client = Clients.ID) LEFT JOIN CartNorm ON CartModels.Norm = "
                    "CartNorm.Id WHERE Len(CartCardsTable.Advice) > 0 AND ") +
                    periodTerm(begin, end, u"CartCardsTable.FirstDate"),
                {begin.dateOnly(), DateLastTimeDay(vb::Variant(end))}};
  if (client != 0) {
    q.sql += QStringLiteral(" AND Clients.Id = ?");
    q.params.push_back(client);
  }
  q.sql += names;
  q.params.insert(q.params.end(), nameParams.begin(), nameParams.end());
  q.sql += QStringLiteral(
      " GROUP BY Clients.Name, CartCardsTable.FirstDate, CartModels.Name, CartCardsTable.Advice, Clients.ContPerson, "
      "Clients.Phone, Clients.Fax, CartNorm.TimeZap, CartNorm.TimeRec ORDER BY Clients.Name, Count(CartCardsTable.Id) "
      "DESC");
  return q;
}

// A period of at most a month is read as one statement: its sort is over at once.
constexpr double kOneStatementDays = 31;

bool readsAsOneStatement(vb::Date begin, vb::Date end) {
  return end.dateOnly().serial() - begin.dateOnly().serial() + 1 <= kOneStatementDays;
}

}  // namespace

ReportQuery orderForPayQuery(vb::Date begin, vb::Date end, std::int32_t client) {
  return orderForPay(begin, end, client);
}

std::vector<ReportQuery> orderForPayPieces(vb::Date begin, vb::Date end, std::int32_t client, int firstClients) {
  if (readsAsOneStatement(begin, end)) return {orderForPayQuery(begin, end, client)};
  // The statement sorts the whole period before its first row (a year's takes seconds).
  // The first clients by name are found through the names' index instead, which takes a
  // fraction of a second however long the period, and the rest read as before. Pieces
  // split between names, never inside one: clients of one name stay grouped together.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Min(Name), Max(Name) FROM (SELECT TOP %1 Name FROM Clients WHERE Name Is Not Null "
                     "ORDER BY Name)")
          .arg(std::max(firstClients, 1)),
      dao::dbOpenSnapshot);
  const vb::Variant first = rs.Eof() ? vb::Variant() : rs(0).Value();
  const vb::Variant last = rs.Eof() ? vb::Variant() : rs(1).Value();
  if (last.isNull()) return {orderForPayQuery(begin, end, client)};
  // The names' order is the statement's: clients without a name first. The plus keeps
  // the rest off the names' index (it would read their works one by one).
  return {orderForPay(begin, end, client, QStringLiteral(" AND Clients.Name Is Null")),
          orderForPay(begin, end, client, QStringLiteral(" AND Clients.Name Between ? And ?"), {first, last}),
          orderForPay(begin, end, client, QStringLiteral(" AND +Clients.Name > ?"), {last})};
}

ReportQuery worksDetailQuery(vb::Date begin, vb::Date end, std::int32_t client) {
  // The goods written off to a work (type 2); "+ 0" keeps the type's index from steering
  // the plan away from the works' dates.
  const QString inPeriod = periodTerm(begin, end, u"CartCardsTable.WorkDate");
  const QString goods = detailHalf(QStringLiteral("WHOutput"),
                                   QStringLiteral("INNER JOIN (WHOutput INNER JOIN (WHInput INNER JOIN Tovars ON "
                                                  "WHInput.Id_Tovar = Tovars.Id) ON WHOutput.Id_Input = WHInput.Id) ON "
                                                  "CartCardsTable.Id = WHOutput.Id_main"),
                                   inPeriod, QStringLiteral(" AND WHOutput.Type + 0 = 2"), client != 0);
  const QString works = detailHalf(QStringLiteral("WorkOutput"),
                                   QStringLiteral("INNER JOIN (WorkOutput INNER JOIN Tovars ON WorkOutput.Id_Tovar = "
                                                  "Tovars.Id) ON CartCardsTable.Id = WorkOutput.Id_main"),
                                   inPeriod, QString(), client != 0);
  // The whole last day, to its last second.
  const dao::Params period{begin.dateOnly(), DateLastTimeDay(vb::Variant(end))};
  ReportQuery q{goods + QStringLiteral(" UNION ") + works + QStringLiteral(" ORDER BY WorkDate, BarCode, TN, GN"),
                period};
  if (client != 0) q.params.push_back(client);
  q.params.insert(q.params.end(), period.begin(), period.end());
  if (client != 0) q.params.push_back(client);
  return q;
}

std::vector<ReportQuery> worksDetailPieces(vb::Date begin, vb::Date end, std::int32_t client) {
  if (readsAsOneStatement(begin, end)) return {worksDetailQuery(begin, end, client)};
  const vb::Date first = begin.dateOnly();
  // The rest as one statement again: a month a statement costs about 1.6 times the
  // period's one statement in all (each month's works looked up along the index one by
  // one), while the rest's sort runs behind the first page shown.
  const vb::Date rest = first.addDays(kOneStatementDays);
  return {worksDetailQuery(first, rest.addDays(-1), client), worksDetailQuery(rest, end, client)};
}

PieceRows::PieceRows(std::vector<ReportQuery> pieces) : pieces_(std::move(pieces)) {
  if (!pieces_.empty()) open(0);
}

void PieceRows::open(std::size_t piece) {
  rs_.Close();
  rs_ = MainDb.OpenRecordset(pieces_[piece].sql, dao::dbOpenSnapshot, 0, pieces_[piece].params);
  next_ = piece + 1;
}

bool PieceRows::Eof() {
  if (next_ == 0) return true;
  while (rs_.Eof() && next_ < pieces_.size()) open(next_);
  return rs_.Eof();
}

}  // namespace reports
