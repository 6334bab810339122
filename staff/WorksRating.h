#pragma once
// The works rating: the models ranked by the number of works done on them in the main
// window's period, with its filters. Cartridges (kind 1) count the works with a
// specification by the day they began (CartCardsTable.FirstDate), one row per model and
// specification type; apparatus (kind 2) count the repairs by the day the apparatus was
// received (AppRepair.DateFirst), whatever their state, one row per model. The period
// takes its last day whole, as the journals do. The most worked model comes first.
// Nothing is written; any other kind has no rating.
#include <QString>
#include <cstdint>
#include <vector>

#include "Recordset.h"
#include "foundation/GridColumns.h"
#include "staff/AnalysisFilters.h"

enum RatingKinds : std::int16_t { kRatingCartridges = 1, kRatingApparatus = 2 };

// The columns of the cartridge rating's grid.
enum RatingCartridgeColumn : std::int16_t {
  kRatingModelId = 0,
  kRatingNumber = 1,
  kRatingManuf = 2,
  kRatingModel = 3,
  kRatingCount = 4,
  kRatingSpecType = 5,
  kRatingColour = 6,  // the type's colour number, painted into "#" and then dropped
};
// The apparatus rating: 0 id, 1 "#", 2 manufacturer, 3 type, 4 model, 5 count.
enum RatingApparatusColumn : std::int16_t { kRatingAppType = 3, kRatingAppModel = 4, kRatingAppCount = 5 };

bool IsRatingKind(std::int16_t kind);

// The cartridge rating's query. Fields: model id, manufacturer, model, count, type name,
// type colour, manufacturer id. The works are counted by model and type first and the
// names joined to the counts afterwards, so that only the few result rows are sorted by
// their names' collation.
AnalysisQuery CartridgeRatingQuery(const AnalysisFilters& f);
// The apparatus rating's query. Fields: model id, manufacturer, type, model, count.
AnalysisQuery ApparatusRatingQuery(const AnalysisFilters& f);
// The rows of the kind's rating, as a snapshot; a closed recordset for another kind.
dao::Recordset OpenRating(std::int16_t kind, const AnalysisFilters& f);

// "Рейтинг работ  c 01.03.2026 по 31.03.2026 Клиент (Иванов)": the window's caption. A
// cartridge rating of one specification type names the type instead of "работ".
QString RatingCaption(std::int16_t kind, const AnalysisFilters& f);

// The columns for a grid of that width (twips); the cartridge rating has the colour
// column 6 too, needed while the grid is filled.
std::vector<GridColSpec> RatingColumns(std::int16_t kind, std::int32_t gridWidth);
// The visible widths of columns 1 to 5 for a grid of that width.
std::vector<std::int32_t> RatingWidths(std::int16_t kind, std::int32_t gridWidth);
