#pragma once
// The analogs of a good: goods that may be written off in its place. A link is one
// TovarAnalogs row, stored once but belonging to both goods: the analogs of X are the
// other side of every row that names X on either side, ordered by rank (Rang), the
// smallest first, as the stock ledger walks them.
//
// A good is never its own analog, and two goods are linked once at most: a link to
// itself, or a second link between the same two goods, would count the same stock
// twice when a write-off reaches for analogs.
#include <QString>
#include <cstdint>
#include <optional>

#include "Database.h"
#include "foundation/Operation.h"

struct AnalogsQuery {
  QString sql;
  dao::Params params;
};

class GoodsAnalogs {
 public:
  // The analogs of the good: TovarAnalogs.Id, the analog's Id, name, unit name (empty
  // when it has none) and the link's rank, by rank.
  static AnalogsQuery List(std::int32_t good);

  // Why the analog may not be linked to the good (the good itself, or already linked
  // either way); nothing when it may.
  static std::optional<QString> Refusal(std::int32_t good, std::int32_t analog);
  // Stores the link good → analog with the rank; its Id when done. The caller asks
  // Refusal first; a link refused by then (another workstation linked them meanwhile)
  // comes back refused, a good that is not there raises vb::Error 5, and either way
  // nothing is stored.
  static Result<std::int32_t> Add(std::int32_t good, std::int32_t analog, std::int16_t rank);
  // The link's rank, while it still is the rank the window read (`asRead`), else error
  // 3197 (3167 for a link gone), nothing written.
  static void SetRank(std::int32_t link, std::int16_t rank, std::int16_t asRead);
  // Removes the link for both goods; nothing when it is already gone.
  static void Delete(std::int32_t link);

  // A rank as typed: a whole number of the rank's range; nothing for a text that is no
  // number, a fraction (2,7 is never cut to 2) or a number out of the range.
  static std::optional<std::int16_t> RankOf(const QString& typed);
};
