#pragma once
// The queries of the cartridge card window: the card's properties, its works list and
// the lists its in-place editors open. The card's id is a `?` parameter; the lists take
// the ids of rows the worker chose (whole numbers the database gave), since the combo
// box runs its list from a text alone.
#include <QString>
#include <cstdint>
#include <vector>

#include "Database.h"
#include "foundation/RowAsRead.h"

namespace cartridges::cardlists {

// The card's properties, one parameter: the card's id. Fields in the order of the
// properties rows 1 to 13, then the maker's, type's, model's and owner's ids and the
// forecast text.
QString propertiesSql();
// The card's works by reception, one parameter: the card's id. Fields in the order of
// the works grid's columns 0 and 2 to 14, then the reception, issue and defect reason as
// stored, past the columns.
QString worksSql();
// The fields of a work the works list writes back, and the list's fields they are read
// from.
std::vector<FieldRead> worksFieldsAsRead();

// A list of an in-place editor: its SQL text, or a fixed "code;name;…" list when
// database is false.
struct List {
  bool database = true;
  QString source;
};
// "Workers", "Recom", "Spec" (the model's active спецификации), "Defect", "Mark",
// "TrueFalse", "Manuf" (makers that have a model), "Type" (the maker's types), "Model"
// (the maker's models of the type). An unknown name gives an empty list.
List editorList(const QString& name, std::int32_t manufId, std::int32_t typeId, std::int32_t modelId);

}  // namespace cartridges::cardlists
