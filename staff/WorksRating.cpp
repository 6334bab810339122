#include "staff/WorksRating.h"

#include <cmath>

#include "foundation/Globals.h"

namespace {

// The whole period: from the first day's midnight up to the midnight after the last day,
// so that a work begun on the last day in the afternoon counts as the journals count it.
void addPeriod(QString& sql, const QString& field, const AnalysisFilters& f, dao::Params& params) {
  sql += QStringLiteral(" WHERE ") + field + QStringLiteral(" >= ? AND ") + field + QStringLiteral(" < ?");
  params.emplace_back(f.begin.dateOnly());
  params.emplace_back(f.end.dateOnly().addDays(1));
}

std::int32_t ratingTwips(double v) { return static_cast<std::int32_t>(std::lround(v)); }

}  // namespace

bool IsRatingKind(std::int16_t kind) { return kind == kRatingCartridges || kind == kRatingApparatus; }

AnalysisQuery CartridgeRatingQuery(const AnalysisFilters& f) {
  AnalysisQuery q;
  // The counts by model and type id alone; the manufacturer is asked of the model only
  // when it filters.
  const QString works = QStringLiteral(
      "(CartCards INNER JOIN CartCardsTable ON CartCards.Id = CartCardsTable.Id_main)"
      " INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id");
  QString counts =
      QStringLiteral("SELECT CartCards.Model AS ModelId, TovarsSpec.Id_type AS TypeId, Count(CartCardsTable.Id) AS Works"
                     " FROM ") +
      (f.manuf != 0 ? QStringLiteral("(") + works + QStringLiteral(") INNER JOIN CartModels AS M ON CartCards.Model = M.Id")
                    : works);
  addPeriod(counts, QStringLiteral("CartCardsTable.FirstDate"), f, q.params);
  counts += QStringLiteral(" AND CartCardsTable.Spec > 0");
  if (f.specType != 0) {
    counts += QStringLiteral(" AND TovarsSpec.Id_type = ?");
    q.params.emplace_back(f.specType);
  }
  if (f.manuf != 0) {
    counts += QStringLiteral(" AND M.Manuf = ?");
    q.params.emplace_back(f.manuf);
  }
  if (f.client != 0) {
    counts += QStringLiteral(" AND CartCards.Client = ?");
    q.params.emplace_back(f.client);
  }
  if (f.worker != 0) {
    counts += QStringLiteral(" AND CartCardsTable.Worker = ?");
    q.params.emplace_back(f.worker);
  }
  counts += QStringLiteral(" GROUP BY CartCards.Model, TovarsSpec.Id_type");
  q.sql = QStringLiteral(
              "SELECT CartModels.Id, CartManuf.Name, CartModels.Name, R.Works AS [Count], TovarsSpecType.Name,"
              " TovarsSpecType.Color, CartManuf.Id FROM ((") +
          counts +
          QStringLiteral(
              ") AS R INNER JOIN TovarsSpecType ON R.TypeId = TovarsSpecType.Id)"
              " INNER JOIN (CartManuf INNER JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON R.ModelId = "
              "CartModels.Id ORDER BY R.Works DESC");
  return q;
}

AnalysisQuery ApparatusRatingQuery(const AnalysisFilters& f) {
  AnalysisQuery q;
  q.sql = QStringLiteral(
      "SELECT AppModels.ID, CartManuf.Name, AppTypes.Name, AppModels.Name, Count(AppRepair.Id) AS [Count]"
      " FROM (((AppRepair INNER JOIN AppCards ON AppRepair.Cart = AppCards.Id) INNER JOIN AppModels ON AppCards.Model "
      "= AppModels.Id) INNER JOIN CartManuf ON AppModels.Manuf = CartManuf.Id) INNER JOIN AppTypes ON AppModels.Type "
      "= AppTypes.Id");
  addPeriod(q.sql, QStringLiteral("AppRepair.DateFirst"), f, q.params);
  if (f.manuf != 0) {
    q.sql += QStringLiteral(" AND CartManuf.Id = ?");
    q.params.emplace_back(f.manuf);
  }
  if (f.appType != 0) {
    q.sql += QStringLiteral(" AND AppTypes.Id = ?");
    q.params.emplace_back(f.appType);
  }
  if (f.worker != 0) {
    // The repairs of the worker who issued the apparatus.
    q.sql += QStringLiteral(" AND AppRepair.WorkerOut = ?");
    q.params.emplace_back(f.worker);
  }
  q.sql += QStringLiteral(
      " GROUP BY AppModels.ID, CartManuf.Name, AppTypes.Name, AppModels.Name, CartManuf.Id, AppTypes.Id"
      " ORDER BY Count(AppRepair.Id) DESC");
  return q;
}

dao::Recordset OpenRating(std::int16_t kind, const AnalysisFilters& f) {
  if (!IsRatingKind(kind)) return {};
  const AnalysisQuery q = kind == kRatingCartridges ? CartridgeRatingQuery(f) : ApparatusRatingQuery(f);
  return MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
}

QString RatingCaption(std::int16_t kind, const AnalysisFilters& f) {
  QString caption;
  if (kind == kRatingCartridges) {
    QString period = AnalysisPeriodText(f);
    if (f.client != 0) period += QStringLiteral(" ") + f.clientName;
    caption = f.specType != 0 ? QStringLiteral("Рейтинг ") + f.specTypeText + QStringLiteral("  ") + period
                              : QStringLiteral("Рейтинг работ ") + period;
  } else {
    caption = QStringLiteral("Рейтинг работ ") + AnalysisPeriodText(f);
  }
  if (f.worker != 0) caption += QStringLiteral(" (") + f.workerName + QStringLiteral(")");
  return caption;
}

std::vector<std::int32_t> RatingWidths(std::int16_t kind, std::int32_t gridWidth) {
  const double a = gridWidth / 4.0;
  if (kind == kRatingApparatus) return {ratingTwips(a / 8), ratingTwips(a - a / 8), ratingTwips(a), ratingTwips(a + a / 3), ratingTwips(2 * a / 3)};
  return {ratingTwips(a / 8), ratingTwips(a - a / 8), ratingTwips(a + 2 * a / 3), ratingTwips(2 * a / 3), ratingTwips(2 * a / 3)};
}

std::vector<GridColSpec> RatingColumns(std::int16_t kind, std::int32_t gridWidth) {
  const std::vector<std::int32_t> w = RatingWidths(kind, gridWidth);
  if (kind == kRatingApparatus)
    return {{0, QStringLiteral("AppModels.Id"), 1},        {w[0], QStringLiteral("#"), 4},
            {w[1], QStringLiteral("Производитель"), 1},    {w[2], QStringLiteral("Тип"), 1},
            {w[3], QStringLiteral("Модель"), 1},           {w[4], QStringLiteral("Количество"), 4}};
  return {{0, QStringLiteral("CartModels.Id"), 1},       {w[0], QStringLiteral("#"), 4},
          {w[1], QStringLiteral("Производитель"), 1},    {w[2], QStringLiteral("Модель"), 1},
          {w[3], QStringLiteral("Количество"), 4},       {w[4], QStringLiteral("Спецификация"), 1},
          {0, QStringLiteral("TovarsSpecType.Color"), 1}};
}
