#pragma once
// What the goods search control asks the database: the goods whose name holds every
// typed word, in any order and at any place, or whose barcode is exactly the scanned
// one, each with its group, unit, last purchase price and the rest of its open batches
// in all warehouses. Goods whose group is missing are never found.
//
// The typed words and the barcode reach the query only as bound values, each word as a
// pattern that finds it as it stands: an apostrophe, "*", "?", "#" or "[" in a name is
// looked for as itself.
#include <QString>
#include <optional>

#include "Database.h"

struct GoodsSearchQuery {
  QString sql;
  dao::Params params;
};

// Fields in order: Tovars.Id, Tovars.Name, Tovars.Id_main, the group's name, the unit's
// name, Tovars.LastPrice, the rest (Null without open batches); ordered by name.
// The words are split at every single blank (two blanks in a row give an empty word,
// which every name holds); nothing for a text of blanks only.
std::optional<GoodsSearchQuery> GoodsSearchByWords(const QString& typed);
// Nothing for a barcode of blanks only.
std::optional<GoodsSearchQuery> GoodsSearchByBarCode(const QString& barCode);
