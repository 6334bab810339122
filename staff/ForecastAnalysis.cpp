/*
 * Prepares the forecast window's data in two modes: works planned for a period, and how far past
 * plans missed the actual start. Both queries share one period and client condition, and their
 * values travel with the SQL in the order of its question marks. The same columns serve both modes
 * with different headings. Day differences are sorted into six ranges and turned into percentages.
 */
#include "staff/ForecastAnalysis.h"

#include <cmath>
#include <cstdlib>

#include "Variant.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"

namespace {

// The forecast texts that read as dates and fall within the period, its last day whole.
void addForecastPeriod(QString& sql, const QString& field, const AnalysisFilters& f, dao::Params& params) {
  // The end is exclusive and one day later: for a period up to 31.03 the bound is 01.04, so a time
  // on the 31st still counts. The values are added in the order of the marks, with the client
  // last.
  sql += QStringLiteral(" WHERE IsDate(") + field + QStringLiteral(") = True AND CDate(") + field +
         QStringLiteral(") >= ? AND CDate(") + field + QStringLiteral(") < ?");
  params.emplace_back(f.begin.dateOnly());
  params.emplace_back(f.end.dateOnly().addDays(1));
  if (f.client != 0) {
    sql += QStringLiteral(" AND Clients.Id = ?");
    params.emplace_back(f.client);
  }
}

std::int32_t forecastTwips(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// n must not be zero; AnalizShares returns before calling this when nothing was counted.
QString share(int count, int n) {
  return QString::number(rounding::halfEven(count * 100.0 / n, 0), 'f', 0) + QStringLiteral("%");
}

}  // namespace

AnalysisQuery ForecastQuery(const AnalysisFilters& f) {
  AnalysisQuery q;
  q.sql = QStringLiteral(
      "SELECT CartCards.Id, CartCards.BarCode, CDate(CartCards.DatePlan) AS DD, CartModels.Name, Clients.Name,"
      " Clients.EMail, Clients.RefuseEmail, CartCards.NextWorkType"
      " FROM CartModels INNER JOIN (CartCards INNER JOIN Clients ON CartCards.Client = Clients.Id) ON CartModels.Id "
      "= CartCards.Model");
  addForecastPeriod(q.sql, QStringLiteral("CartCards.DatePlan"), f, q.params);
  // By the forecast day alone: a second key would have the database walk the cards along
  // an index instead of reading them in one pass.
  q.sql += QStringLiteral(" ORDER BY CDate(CartCards.DatePlan)");
  return q;
}

// Only cards with a work entry and its specification appear, because the joins are inner. DF is
// positive when the work began after the planned day: planned on the 1st and begun on the 8th
// gives 7.
AnalysisQuery AnalizQuery(const AnalysisFilters& f) {
  AnalysisQuery q;
  q.sql = QStringLiteral(
      "SELECT CartCards.Id, CartCards.BarCode, CDate(CartCardsTable.DatePlan) AS DD, CartModels.Name, Clients.Name,"
      " CartCardsTable.FirstDate, DateDiff('d', CDate(CartCardsTable.DatePlan), CartCardsTable.FirstDate) AS DF,"
      " TovarsSpec.Id_type"
      " FROM ((CartModels INNER JOIN (CartCards INNER JOIN Clients ON CartCards.Client = Clients.Id) ON CartModels.Id "
      "= CartCards.Model) INNER JOIN CartCardsTable ON CartCards.Id = CartCardsTable.Id_main) INNER JOIN TovarsSpec ON "
      "CartCardsTable.Spec = TovarsSpec.Id");
  addForecastPeriod(q.sql, QStringLiteral("CartCardsTable.DatePlan"), f, q.params);
  q.sql += QStringLiteral(" ORDER BY CDate(CartCardsTable.DatePlan)");
  return q;
}

dao::Recordset OpenForecast(const AnalysisFilters& f) {
  const AnalysisQuery q = ForecastQuery(f);
  return MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
}

dao::Recordset OpenAnaliz(const AnalysisFilters& f) {
  const AnalysisQuery q = AnalizQuery(f);
  return MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
}

QString ForecastCaption(const AnalysisFilters& f) {
  const QString head = f.client != 0 ? QStringLiteral("Прогноз работ по клиенту ") + f.clientName
                                     : QStringLiteral("Прогноз работ ");
  return head + AnalysisPeriodText(f);
}

QString MailingText(const QString& refusal) {
  // A refusal stored as zero or false means that mail is sent. Any other text, a blank one
  // included, reads as "Да".
  const bool no = refusal == QLatin1String("0") || refusal == vb::Variant(false).toString();
  return no ? QStringLiteral("Нет") : QStringLiteral("Да");
}

std::array<std::int32_t, kForecastColumns> ForecastWidths(std::int32_t gridWidth) {
  // The visible columns share the whole width: for 8000 they are 250, 875, 875, 2000, 2000, 1000
  // and 1000. The first and last have width 0.
  const double u = gridWidth / 4.0;
  return {0,          forecastTwips(u / 8), forecastTwips(u / 2 - u / 16), forecastTwips(u / 2 - u / 16), forecastTwips(u),
          forecastTwips(u),   forecastTwips(u / 2), forecastTwips(u / 2),          0};
}

std::vector<GridColSpec> ForecastColumns(bool analysis, std::int32_t gridWidth) {
  const auto w = ForecastWidths(gridWidth);
  std::vector<GridColSpec> cols = {
      {w[0], QStringLiteral("CartCards.Id"), 1},
      {w[1], QStringLiteral("#"), 4},
      {w[2], QStringLiteral("Штрих-код"), 4},
      {w[3], analysis ? QStringLiteral("Прогноз") : QStringLiteral("Дата"), 4},
      {w[4], QStringLiteral("Модель"), 1},
      {w[5], QStringLiteral("Клиент"), 1},
      {w[6], analysis ? QStringLiteral("Факт") : QStringLiteral("E-mail"), static_cast<std::int16_t>(analysis ? 4 : 1)},
      {w[7], analysis ? QStringLiteral("Разница") : QStringLiteral("Разсылка"),
       static_cast<std::int16_t>(analysis ? 4 : 1)},
      {w[8], QStringLiteral("Работа"), 1}};
  return cols;
}

// Early and late count alike, and each limit belongs to the lower range: 7 gives 0, -8 gives 1, 30
// gives 3 and 61 gives 5.
int AnalizBucket(long long days) {
  const long long d = std::llabs(days);
  if (d <= 7) return 0;
  if (d <= 14) return 1;
  if (d <= 21) return 2;
  if (d <= 30) return 3;
  if (d <= 60) return 4;
  return 5;
}

// Gives nothing when no work has begun, which also avoids a division by zero.
std::optional<std::array<QString, 7>> AnalizShares(const std::vector<std::optional<long long>>& differences) {
  std::array<int, 6> buckets{};
  int n = 0;
  for (const auto& d : differences) {
    // A work not yet begun has no miss to count: it stays in the list but not in n.
    if (!d) continue;
    ++buckets[static_cast<std::size_t>(AnalizBucket(*d))];
    ++n;
  }
  if (n == 0) return std::nullopt;
  std::array<QString, 7> texts;
  for (std::size_t i = 0; i < 6; ++i) texts[i] = share(buckets[i], n);
  // The share within 30 days is taken from the counts, not from the rounded texts: one work in
  // each of the first three ranges shows 33% three times, yet 100% here.
  texts[6] = share(buckets[0] + buckets[1] + buckets[2] + buckets[3], n);
  return texts;
}
