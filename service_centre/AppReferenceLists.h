#pragma once
// What the apparatus reference editor lists: the query of each page, and the choices of
// its type list, its manufacturer chooser and its "Поменять производителя" menu.
#include <QString>
#include <cstdint>

#include "Database.h"
#include "service_centre/AppReference.h"

namespace service_centre::appref {

struct Query {
  QString sql;
  dao::Params params;
};

// The rows of a page, in the order of its columns after the hidden Id:
//   manufacturers, accessories: Id, Name; by name;
//   types: Id, Name, TotalCards; by name;
//   models of the manufacturer: Id, type Id, type name, Name, TotalCards, Remark; by type
//   name, then name (a model whose type is gone is not listed);
//   states: Id, Name, Email, Color; by name.
Query PageList(Page page, std::int32_t manufId = 0);
// The manufacturers (Id, Name), by name.
QString ManufChoice();
// The apparatus types (Id, Name), by name.
QString TypeChoice();
// The manufacturers other than the one shown, for moving a model: Id, Name.
Query OtherManufs(std::int32_t manufId);

}  // namespace service_centre::appref
