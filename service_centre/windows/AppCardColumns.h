#pragma once
// What the card's pages share of their cells: the column widths, fractions of a unit
// taken from the grid's width, each rounded to whole twips with ties to even; a date
// read from a cell; the list of the card's repairs.
#include <QString>
#include <cstdint>
#include <optional>

#include "Variant.h"
#include "foundation/Rounding.h"

inline int pageTwips(double twips) { return static_cast<int>(rounding::halfEven(twips, 0)); }
// The page's unit: the grid's width over n, rounded the same way.
inline double pageUnit(int gridWidth, int n) { return rounding::halfEven(static_cast<double>(gridWidth) / n, 0); }

// A cell's date (and time); none for an empty cell or a text that is no date.
inline std::optional<vb::Date> dateInCell(const QString& text) {
  const vb::Variant v(text);
  if (text.trimmed().isEmpty() || !v.isDateLike()) return std::nullopt;
  return v.toDate();
}

// The list of the "Талон" cells: the card's repairs (Id, Number, DateFirst), the newest
// first.
inline QString repairsOfCardList(std::int32_t cardId) {
  return QStringLiteral("SELECT AppRepair.Id, AppRepair.Number, AppRepair.DateFirst FROM AppRepair WHERE "
                        "AppRepair.Cart = %1 ORDER BY AppRepair.Id DESC")
      .arg(cardId);
}
