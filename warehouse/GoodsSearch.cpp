/*
 * Builds the search SQL and its bound values without running it. Both searches share one SELECT
 * and one ordering and differ only in the WHERE between them; blank input gives no query at all.
 */
#include "warehouse/GoodsSearch.h"

#include <QStringList>

#include "foundation/LikePattern.h"

namespace {

// The unit is left-joined, so a good without one is still found; closed batches don't count
// towards the rest.
const QString kSelect = QStringLiteral(
    "SELECT Tovars.Id, Tovars.Name, Tovars.Id_main, TovarsGroupe.Name, TovarsUnit.Name,Tovars.LastPrice,"
    "(SELECT Sum([QTY]-[QTYout]) AS WH From WHInput WHERE (((WHInput.Id_Tovar)=Tovars.Id) AND ((WHInput.Closed)=0))) "
    "as WH"
    " FROM (Tovars INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) LEFT JOIN TovarsUnit ON Tovars.Id_unit = "
    "TovarsUnit.Id ");
const QString kOrder = QStringLiteral(" ORDER BY Tovars.Name");

// Nothing but blanks (the empty text too).
bool blank(const QString& text) { return text.count(u' ') == text.size(); }

}  // namespace

std::optional<GoodsSearchQuery> GoodsSearchByWords(const QString& typed) {
  if (blank(typed)) return std::nullopt;
  GoodsSearchQuery q{kSelect, {}};
  const QStringList words = typed.split(u' ');
  // Placeholders and values grow together, keeping their order: two words give "WHERE … Like ? AND
  // … Like ?" with two patterns.
  for (qsizetype i = 0; i < words.size(); ++i) {
    q.sql += i == 0 ? QStringLiteral(" WHERE Tovars.Name Like ?") : QStringLiteral(" AND Tovars.Name Like ?");
    q.params.emplace_back(LikeContains(words[i]));
  }
  q.sql += kOrder;
  return q;
}

std::optional<GoodsSearchQuery> GoodsSearchByBarCode(const QString& barCode) {
  if (blank(barCode)) return std::nullopt;
  // The barcode is compared untrimmed.
  GoodsSearchQuery q{kSelect + QStringLiteral(" WHERE Tovars.BarCode = ?") + kOrder, {}};
  q.params.emplace_back(barCode);
  return q;
}
