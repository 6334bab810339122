#pragma once
// One cartridge model's properties and the apparatus models it fits (CartModels, CartApp),
// as the model properties dialog reads and writes them. Every change is stored at once,
// one field a change, without touching the model's web-exchange stamps. Values are bound.
// A change is written only while the model is as the dialog read it: a model another
// workstation changed since, or took away, refuses it as a stale edit (3197, 3167),
// nothing written, and the dialog shows the model again as stored.
#include <QString>
#include <cstdint>
#include <optional>

#include "Database.h"
#include "foundation/DataAccess.h"

namespace cartridges::modelprop {

struct Query {
  QString sql;
  dao::Params params;
};

// The fields the dialog writes.
enum class Field { Type, Manuf, Name, Norm, Cycles, Pages, MinZap, WeightEmpty, Weight };
QString FieldName(Field f);

// Id, Init, type, manufacturer, name, norm, Cycles, Pages, MinZap, WeightEmpty, Weight.
Query Properties(std::int32_t model);
// CartApp.Id, manufacturer, apparatus type, apparatus model.
Query Apps(std::int32_t model);
// The apparatus models of one manufacturer and type: Id, Name.
Query AppModels(std::int32_t manuf, std::int32_t type);
// The lists of the dialog: Id, Name by name.
QString ManufList();
QString CartTypeList();
QString AppTypeList();
QString NormList();

// A typed value of a number field: "." and "," are both the decimal comma. The text to
// show (with ",") and the number, or the message that refuses it: not a number at all,
// a negative one, or not a whole number within range for the counts.
struct TypedNumber {
  QString shown;
  double value = 0;
  QString refusal;
};
TypedNumber ReadNumber(Field f, const QString& typed);

// The longest name CartModels holds.
constexpr int kNameSize = 100;
// The refusal of a typed name, or empty.
QString CheckName(const QString& name);

// The model's fields the dialog writes, as stored now: the model as the dialog read it.
FieldValues ModelAsStored(std::int32_t model);

// Stores a list choice (Type, Manuf, Norm; 0 clears the norm), a name or a number into
// the model the dialog read as asRead (ModelAsStored; none: taken as it is stored). A
// count that is not a whole number from 0 up, or a weight that is no number, negative or
// beyond the bound of quantities, raises 5 and writes nothing.
void SetCode(std::int32_t model, Field f, std::int32_t code, const FieldValues& asRead = {});
// The code stored for a list choice (Type, Manuf, Norm), 0 for none.
std::int32_t Code(std::int32_t model, Field f);
void SetName(std::int32_t model, const QString& name, const FieldValues& asRead = {});
void SetNumber(std::int32_t model, Field f, double value, const FieldValues& asRead = {});

// A compatibility of the model with an apparatus model (the same pair may be added
// again); its new CartApp.Id.
std::int32_t AddApp(std::int32_t model, std::int32_t appModel);
void DeleteApp(std::int32_t id);

}  // namespace cartridges::modelprop
