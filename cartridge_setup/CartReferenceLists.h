#pragma once
// What the cartridge reference editor lists: the query of each tab, the models of one
// manufacturer (or the one model whose row is refreshed), and the choices its list
// editors and its manufacturer chooser offer.
#include <QString>
#include <cstdint>

#include "Database.h"

namespace cartridge_setup::cartref {

struct Query {
  QString sql;
  dao::Params params;
};

// Id, Name; by name.
Query ManufList();
// Id, Name, DayLimit, BarCodeType; by name.
Query CartTypeList();
// Id, ClassId, class name, Name, DayLimit, Color; in table order.
Query SpecTypeList();
// ID, Name, TimeZap, TimeRec, TimeMan and the number of models of the norm.
Query NormList();
// Id, Name, спецификация type Id and name, Default, WriteOff, and the type's Id as stored
// (also one that names no type); by name.
Query AdviceList();
// Id, Name; in table order.
Query QualityList();
// The models of the manufacturer, or with `modelId` that model alone: Id, type Id and
// name, Name, Cycles, TotalCards, TotaSpec, norm ID and name, MinZap, and the norm as
// stored (also one that names no norm). A model whose type names no cartridge type is
// not listed.
Query ModelList(std::int32_t manufId, std::int32_t modelId = 0);
// The manufacturers other than the one shown, for moving a model: Id, Name.
Query OtherManufs(std::int32_t manufId);

// The lists of the editors: Id and name.
QString CartTypeChoice();
QString SpecClassChoice();
QString NormChoice();
QString SpecTypeChoice();

}  // namespace cartridge_setup::cartref
