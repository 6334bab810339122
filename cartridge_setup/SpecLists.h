#pragma once
// What the спецификация editor lists: the спецификации of a model, the lines of one
// спецификация, the models and template models of its choosers, and the model search.
#include <QString>
#include <cstdint>
#include <optional>

#include "cartridge_setup/CartReferenceLists.h"

namespace cartridge_setup::specedit {

// The model's спецификации: Id, type Id and name, Version, status Id and name, Init,
// Price, PriceVK, Remark; by type and status name.
cartridge_setup::cartref::Query SpecList(std::int32_t modelId);
// The спецификация's lines with their item, unit and stock: Id, group Id and name, item
// Id and name, unit, QTY, two places for the input price and the line cost, PriceOut,
// stock, Active, group category; by group and item name.
cartridge_setup::cartref::Query ContentList(std::int32_t specId);
// The combos' lists (their texts are run by the combos themselves).
QString ModelChoice();
QString TemplateModelChoice();
QString TemplateSpecChoice(std::int32_t templateModelId);
QString SpecTypeChoice();
QString StatusChoice();
QString GroupChoice();
QString GoodsChoice(std::int32_t groupId);

// The model search of the Space key: the models whose name holds every typed word, in
// any order; each word is looked for as it stands, quotes and wildcards included. More
// than three words are not searched: `cut` then holds the first three for the box.
struct ModelSeek {
  std::optional<cartridge_setup::cartref::Query> query;
  std::optional<QString> cut;
};
ModelSeek SeekModels(const QString& typed);

}  // namespace cartridge_setup::specedit
