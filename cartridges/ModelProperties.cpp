/*
 * Reads and writes a cartridge model one field at a time, and keeps the list of apparatus models
 * linked to it. The query builders only return SQL with its parameters; running them is left to
 * the caller. Typed text goes through ReadNumber or CheckName, which answer with a message, while
 * the setters test the values again and throw error 5. The setters meet in one update step, which
 * compares against the snapshot taken earlier by ModelAsStored. Links to apparatus models bypass
 * that step and are inserted or deleted directly.
 */
#include "cartridges/ModelProperties.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "foundation/WorkText.h"

namespace cartridges::modelprop {

// The text becomes a column name inside SQL, so it must match the CartModels column exactly.
QString FieldName(Field f) {
  switch (f) {
    case Field::Type: return QStringLiteral("Type");
    case Field::Manuf: return QStringLiteral("Manuf");
    case Field::Name: return QStringLiteral("Name");
    case Field::Norm: return QStringLiteral("Norm");
    case Field::Cycles: return QStringLiteral("Cycles");
    case Field::Pages: return QStringLiteral("Pages");
    case Field::MinZap: return QStringLiteral("MinZap");
    case Field::WeightEmpty: return QStringLiteral("WeightEmpty");
    case Field::Weight: return QStringLiteral("Weight");
  }
  return {};
}

// The norm is joined with LEFT JOIN, so a model without one still gives its row, with a Null norm
// name. Type and maker are inner joins: a code matching no row there leaves the result empty.
Query Properties(std::int32_t model) {
  return {QStringLiteral(
              "SELECT CartModels.Id, CartModels.Init, CartType.Name, CartManuf.Name, CartModels.Name,CartNorm.Name, "
              "CartModels.Cycles, CartModels.Pages, CartModels.MinZap, CartModels.WeightEmpty, CartModels.Weight"
              " FROM (CartManuf INNER JOIN (CartType INNER JOIN CartModels ON CartType.Id = CartModels.Type) ON "
              "CartManuf.Id = CartModels.Manuf) LEFT JOIN CartNorm ON CartModels.Norm = CartNorm.Id "
              " WHERE (((CartModels.Id)=?)) "),
          {model}};
}

// CartManuf is joined to AppModels here, so the maker shown is the apparatus model's, not the
// cartridge's.
Query Apps(std::int32_t model) {
  return {QStringLiteral("SELECT CartApp.Id, CartManuf.Name, AppTypes.Name, AppModels.Name"
                         " FROM CartApp INNER JOIN (AppTypes INNER JOIN (CartManuf INNER JOIN AppModels ON "
                         "CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = AppModels.Type) ON CartApp.Id_app = "
                         "AppModels.Id "
                         " WHERE (((CartApp.Id_cart)=?))"),
          {model}};
}

Query AppModels(std::int32_t manuf, std::int32_t type) {
  return {QStringLiteral("SELECT AppModels.Id, AppModels.Name From AppModels Where (((AppModels.Manuf) = ?) And "
                         "((AppModels.Type) = ?)) ORDER BY AppModels.Name"),
          {manuf, type}};
}

QString ManufList() { return QStringLiteral("SELECT CartManuf.Id, CartManuf.Name FROM CartManuf  ORDER BY CartManuf.Name "); }
QString CartTypeList() { return QStringLiteral("SELECT CartType.Id, CartType.Name FROM CartType  ORDER BY CartType.Name "); }
QString AppTypeList() { return QStringLiteral("SELECT AppTypes.Id, AppTypes.Name From AppTypes ORDER BY AppTypes.Name"); }
QString NormList() { return QStringLiteral("SELECT CartNorm.Id, CartNorm.Name From CartNorm ORDER BY CartNorm.Name"); }

// Typed " 2.5 " is shown as "2,5"; a weight takes it as 2.5, while Pages refuses it as not whole.
// The value stays filled in after a refused sign or fraction, so refusal has to be looked at
// first.
TypedNumber ReadNumber(Field f, const QString& typed) {
  TypedNumber n;
  n.shown = DotToComma(typed.trimmed());
  if (!vb::parseNumber(n.shown, n.value) || !std::isfinite(n.value)) {
    n.refusal = QStringLiteral("Значение должно быть цифровым!");
    return n;
  }
  // No count, stock or weight of a model is below 0.
  if (n.value < 0) {
    n.refusal = QStringLiteral("Значение должно быть положительным!");
    return n;
  }
  // The counts are whole numbers of a 32-bit field.
  const bool whole = f == Field::Cycles || f == Field::Pages || f == Field::MinZap;
  // The upper bound matters for whole values too: 2147483648 has no fraction but would not fit the
  // field.
  if (whole && (n.value != std::floor(n.value) || n.value < std::numeric_limits<std::int32_t>::min() ||
                n.value > std::numeric_limits<std::int32_t>::max()))
    n.refusal = QStringLiteral("Значение должно быть целым числом!");
  return n;
}

// A name of exactly kNameSize characters passes, and so does an empty one.
QString CheckName(const QString& name) {
  if (name.size() > kNameSize)
    return QStringLiteral("Название модели не может быть длиннее ") + QString::number(kNameSize) +
           QStringLiteral(" символов!");
  return {};
}

namespace {

// ModelAsStored reads these columns, so a field given a setter must also stand here to be part of
// the snapshot.
const Field kWritten[] = {Field::Type,   Field::Manuf,  Field::Name,        Field::Norm,  Field::Cycles,
                          Field::Pages,  Field::MinZap, Field::WeightEmpty, Field::Weight};

// The existence check and the write share one transaction. With an empty asRead a missing model
// ends quietly; with a snapshot the write itself has to deal with it.
void update(std::int32_t model, Field f, const vb::Variant& value, const FieldValues& asRead) {
  InOneTransactionTold([&] {
    // A model never read that is not there takes nothing, as before.
    if (asRead.empty() && CountOf(QStringLiteral("SELECT Count(*) FROM CartModels WHERE Id = ?"), {model}) == 0) return true;
    // The field comes from the fixed list above, never from what was typed.
    WriteChangedFields(QStringLiteral("CartModels"), model, asRead, {{FieldName(f), value}});
    return true;
  });
}

}  // namespace

FieldValues ModelAsStored(std::int32_t model) {
  QStringList fields;
  for (Field f : kWritten) fields << FieldName(f);
  return StoredFields(QStringLiteral("CartModels"), model, fields);
}

// The field is tested before the transaction starts, so a wrong one raises 5 with nothing touched.
void SetCode(std::int32_t model, Field f, std::int32_t code, const FieldValues& asRead) {
  if (f != Field::Type && f != Field::Manuf && f != Field::Norm) throw vb::Error(5, QStringLiteral("Invalid field"));
  update(model, f, code, asRead);
}

// CountOf serves here to fetch a single number: the query selects the code itself, not a count.
std::int32_t Code(std::int32_t model, Field f) {
  if (f != Field::Type && f != Field::Manuf && f != Field::Norm) throw vb::Error(5, QStringLiteral("Invalid field"));
  return CountOf(QStringLiteral("SELECT CartModels.") + FieldName(f) + QStringLiteral(" FROM CartModels WHERE CartModels.Id = ?"),
                 {model});
}

void SetName(std::int32_t model, const QString& name, const FieldValues& asRead) {
  if (const QString refusal = CheckName(name); !refusal.isEmpty()) throw vb::Error(5, refusal);
  update(model, Field::Name, name, asRead);
}

void SetNumber(std::int32_t model, Field f, double value, const FieldValues& asRead) {
  const bool whole = f == Field::Cycles || f == Field::Pages || f == Field::MinZap;
  // The condition is negated as a whole so that NaN, for which each comparison is false, is
  // refused before the cast.
  if (whole) {
    // A count the field holds: a whole number from 0 up.
    if (!(value >= 0 && value <= 2147483647.0 && value == std::floor(value)))
      throw vb::Error(5, QStringLiteral("Значение должно быть целым числом!"));
    // The cast loses nothing, as the value is already known to be whole and between 0 and
    // 2147483647.
    update(model, f, static_cast<std::int32_t>(value), asRead);
  } else if (f == Field::WeightEmpty || f == Field::Weight) {
    bounds::requireQuantity(value, QStringLiteral("Вес"), bounds::Sign::NotNegative);
    update(model, f, value, asRead);
  } else {
    // Name and the list choices end here, since they have setters of their own.
    throw vb::Error(5, QStringLiteral("Invalid field"));
  }
}

// The identity is read straight after the insert; another insert through MainDb in between could
// change the id returned.
std::int32_t AddApp(std::int32_t model, std::int32_t appModel) {
  MainDb.Execute(QStringLiteral("INSERT INTO CartApp ( Id_cart, Id_app ) VALUES (?, ?)"), dao::dbFailOnError,
                 {model, appModel});
  return static_cast<std::int32_t>(MainDb.LastIdentity());
}

// Takes the link's own id, not a model's, so one of several equal pairs can be removed alone.
void DeleteApp(std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE * FROM CartApp WHERE ID = ?"), dao::dbFailOnError, {id});
}

}  // namespace cartridges::modelprop
