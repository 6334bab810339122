#pragma once
// The forecast window's lists over the main window's period and its client filter:
// the cartridges expected back for their next work in the period (by the card's stored
// forecast CartCards.DatePlan), and the works whose forecast (CartCardsTable.DatePlan)
// fell in the period with how many days the cartridge came after it (negative: before
// it), gathered into accuracy shares. The forecasts are stored as texts ("dd.mm.yyyy");
// a text that does not read as a date takes no part. Nothing is written.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Recordset.h"
#include "foundation/GridColumns.h"
#include "staff/AnalysisFilters.h"

// Both grids have nine columns; 0 the card and 8 the work's class (1 refill, 2
// recycling, 3 production), which paints "#".
enum ForecastColumn : std::int16_t {
  kForecastCard = 0,
  kForecastNumber = 1,
  kForecastBarCode = 2,
  kForecastDate = 3,  // the forecast day ("Дата" / "Прогноз")
  kForecastModel = 4,
  kForecastClient = 5,
  kForecastEMail = 6,    // the forecast list: the client's e-mail
  kForecastMailing = 7,  // the forecast list: "Да" when the client refuses e-mail
  kForecastWork = 8,
  kForecastColumns = 9,
};
enum AnalizColumn : std::int16_t { kAnalizFact = 6, kAnalizDifference = 7 };

// The cards whose next work is forecast within the period, earliest first. Fields: card,
// barcode, forecast day, model, client, e-mail, refusal of e-mail, next work's class.
AnalysisQuery ForecastQuery(const AnalysisFilters& f);
// The works whose forecast lay within the period, earliest forecast first. Fields: card,
// barcode, forecast day, model, client, day the work began, days from the forecast to
// it (Null for a work not begun), the work's class.
AnalysisQuery AnalizQuery(const AnalysisFilters& f);
dao::Recordset OpenForecast(const AnalysisFilters& f);
dao::Recordset OpenAnaliz(const AnalysisFilters& f);

// "Прогноз работ  c 01.03.2026 по 31.03.2026", or "Прогноз работ по клиенту " and the
// client's name before the period.
QString ForecastCaption(const AnalysisFilters& f);

// The mailing cell from the client's refusal as the grid shows it: only "0" or False
// reads "Нет"; a refusal never answered (empty) reads "Да", as the client's card shows
// it and as the notices go (RefusesNotices, clients/clsClient.h).
QString MailingText(const QString& refusal);

// The columns of either grid (analysis: "Прогноз", "Факт", "Разница") for a grid of that
// width (twips).
std::vector<GridColSpec> ForecastColumns(bool analysis, std::int32_t gridWidth);
std::array<std::int32_t, kForecastColumns> ForecastWidths(std::int32_t gridWidth);

// The accuracy bucket of a miss of so many days, early or late alike: 0 up to a week,
// 1 two weeks, 2 three, 3 up to 30 days, 4 up to 60, 5 beyond.
int AnalizBucket(long long days);
// The seven boxes "1 нед" … "свыше" and "всего месяц" (the share missed by at most 30
// days), each a whole percentage with ties to even, "67%". Only the works that began
// count (n); none when there is none.
std::optional<std::array<QString, 7>> AnalizShares(const std::vector<std::optional<long long>>& differences);
