#include "warehouse/GoodsCatalogue.h"

#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"

namespace warehouse::GoodsCatalogue {

namespace {

// A new row through an empty dynaset of its table, as the catalogue's inserters store
// one; its Id.
std::int32_t insert(const QString& emptySelect, const std::vector<std::pair<const char*, vb::Variant>>& values) {
  dao::Recordset rs = MainDb.OpenRecordset(emptySelect, dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  for (const auto& [field, value] : values) rs(field) = value;
  rs.Update();
  rs.SetBookmark(rs.LastModified());
  const std::int32_t id = rs("Id").Value().toLong();
  rs.Close();
  return id;
}

// A good's figures as the catalogue keeps them: numbers, none negative, none beyond its
// bound; its group is there.
void requireGood(std::int32_t group, double minZap, double timeDeliv, double lastPrice, double priceSale) {
  bounds::requireRow(QStringLiteral("TovarsGroupe"), group, QStringLiteral("Группа товара № %1 не найдена"));
  bounds::requireQuantity(minZap, QStringLiteral("Минимальный запас"), bounds::Sign::NotNegative);
  // Days of delivery are whole (the field is a Long, which would cut a fraction).
  bounds::requireWhole(timeDeliv, QStringLiteral("Срок поставки"));
  bounds::requireMoney(lastPrice, QStringLiteral("Последняя цена"));
  bounds::requireMoney(priceSale, QStringLiteral("Цена продажи"));
}

std::int32_t insertGood(std::int32_t group, const QString& name, std::int32_t unit, double minZap, double timeDeliv,
                        double lastPrice) {
  requireGood(group, minZap, timeDeliv, lastPrice, 0);
  return insert(QStringLiteral("SELECT Tovars.Id, Tovars.Id_main, Tovars.Name, Tovars.Id_unit, Tovars.MinZap, Tovars.TimeDeliv, "
                               "Tovars.LastPrice From Tovars WHERE Tovars.Id =0"),
                {{"Name", vb::Variant(name)},
                 {"Id_main", vb::Variant(group)},
                 {"Id_unit", vb::Variant(unit)},
                 {"MinZap", vb::Variant(minZap)},
                 {"TimeDeliv", vb::Variant(timeDeliv)},
                 {"LastPrice", vb::Variant(lastPrice)}});
}

// One posting that writes the changed fields of each row into the key's table, refusing
// a row changed elsewhere since it was read, and a name that another row holds once all
// are written.
template <class Row, class Values>
Outcome saveRows(const UniqueKey& key, const std::vector<Row>& rows, Values values) {
  if (rows.empty()) return Outcome{true, {}};
  return InOneTransaction([&] {
    for (const Row& row : rows) WriteChangedFields(key.table, row.id, row.asRead, values(row));
    for (const Row& row : rows)
      if (RewriteRepeats(key, row.id, row.asRead, values(row))) return refuse(RepeatedRowRefusal(key));
    return true;
  });
}

// An insertion as one posting: `insertRow` stores the row; refused when its key repeats.
template <class Insert>
Result<std::int32_t> addUnique(const UniqueKey& key, Insert insertRow) {
  Result<std::int32_t> result;
  result = InOneTransaction([&] {
    const std::int32_t id = insertRow();
    if (RowRepeated(key, id)) return refuse(RepeatedRowRefusal(key));
    result.value = id;
    return true;
  });
  return result;
}

}  // namespace

const UniqueKey& GroupName() {
  static const UniqueKey key{QStringLiteral("TovarsGroupe"), {QStringLiteral("Name")},
                             QStringLiteral("Название группы товара не может повторяться!")};
  return key;
}
const UniqueKey& UnitName() {
  static const UniqueKey key{QStringLiteral("TovarsUnit"), {QStringLiteral("Name")},
                             QStringLiteral("Название единицы измерения не может повторяться!")};
  return key;
}
const UniqueKey& WarehouseName() {
  static const UniqueKey key{QStringLiteral("WH"), {QStringLiteral("Name")}, QStringLiteral("Название склада не может повторяться!")};
  return key;
}
const UniqueKey& GoodName() {
  static const UniqueKey key{QStringLiteral("Tovars"), {QStringLiteral("Id_main"), QStringLiteral("Name")},
                             QStringLiteral("Название комплектующей в рамках группы не может повторяться!")};
  return key;
}

Query Groups() {
  return {QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name, TovarsGroupe.Category, TovarsGroupe.Discount, "
                         "TovarsGroupe.PriceOneWH  From TovarsGroupe ORDER BY TovarsGroupe.Name "),
          {}};
}

Query Units() { return {QStringLiteral("SELECT TovarsUnit.Id, TovarsUnit.Name From TovarsUnit ORDER BY TovarsUnit.Name"), {}}; }

Query Goods(std::int32_t group) {
  return {QStringLiteral("SELECT Tovars.Id, Tovars.Name, Tovars.Id_unit, TovarsUnit.Name, Tovars.MinZap, Tovars.TimeDeliv,"
                         "Tovars.LastPrice,Tovars.PriceSale, Sum([WHInput]![QTY]-[WHInput]![QTYout]) AS Rest"
                         " FROM (TovarsUnit RIGHT JOIN Tovars ON TovarsUnit.Id = Tovars.Id_unit) LEFT JOIN WHInput ON Tovars.Id "
                         "= WHInput.Id_Tovar "
                         " Where Tovars.Id_main = ?"
                         " GROUP BY Tovars.Id, Tovars.Name, Tovars.Id_unit, TovarsUnit.Name, Tovars.MinZap, "
                         "Tovars.TimeDeliv,Tovars.LastPrice,Tovars.PriceSale "
                         " ORDER BY Tovars.Name"),
          {vb::Variant(group)}};
}

Query GoodCodes(std::int32_t group) {
  return {QStringLiteral("SELECT Tovars.Id, Tovars.Name, Tovars.Id_unit, TovarsUnit.Name, Tovars.Code1C, Tovars.BarCode"
                         " FROM TovarsUnit RIGHT JOIN Tovars ON TovarsUnit.Id = Tovars.Id_unit "
                         " Where Tovars.Id_main = ? ORDER BY Tovars.Name"),
          {vb::Variant(group)}};
}

Query Warehouses() {
  // The value is summed apart for each warehouse, so that one whose batches are all
  // closed is still listed (with no value).
  return {QStringLiteral("SELECT WH.Id, WH.Name, (SELECT Sum(([WHInput].[QTY]-[WHInput].[QTYout])*[WHInput].[Price])"
                         " FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main"
                         " WHERE WHInputT.WH = WH.Id AND WHInput.Closed = 0) AS Rest"
                         " FROM WH ORDER BY WH.Name "),
          {}};
}

Query OtherGroups(std::int32_t group) {
  return {QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name From TovarsGroupe  WHERE TovarsGroupe.Id <> ? ORDER BY "
                         "TovarsGroupe.Name"),
          {vb::Variant(group)}};
}

QString GroupList() { return QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name From TovarsGroupe ORDER BY TovarsGroupe.Name "); }
QString UnitList() { return QStringLiteral(" SELECT TovarsUnit.Id, TovarsUnit.Name From TovarsUnit ORDER BY TovarsUnit.Name "); }

Outcome SaveGroups(const std::vector<GroupRow>& rows) {
  return saveRows(GroupName(), rows, [](const GroupRow& r) {
    FieldValues now{{QStringLiteral("Name"), r.name}, {QStringLiteral("Category"), r.category}};
    // A flag that reads neither "Да" nor "Нет" keeps its stored value.
    if (r.discount) now.emplace_back(QStringLiteral("Discount"), *r.discount);
    if (r.priceOneWH) now.emplace_back(QStringLiteral("PriceOneWH"), *r.priceOneWH);
    return now;
  });
}

Outcome SaveUnits(const std::vector<NamedRow>& rows) {
  return saveRows(UnitName(), rows, [](const NamedRow& r) { return FieldValues{{QStringLiteral("Name"), r.name}}; });
}

Outcome SaveGoods(std::int32_t group, const std::vector<GoodRow>& rows) {
  for (const GoodRow& r : rows) requireGood(group, r.minZap, r.timeDeliv, r.lastPrice, r.priceSale);
  std::vector<GoodRow> inGroup = rows;
  for (GoodRow& r : inGroup) r.asRead.emplace_back(QStringLiteral("Id_main"), group);
  return saveRows(GoodName(), inGroup, [](const GoodRow& r) {
    return FieldValues{{QStringLiteral("Name"), r.name},       {QStringLiteral("Id_unit"), r.unit},
                       {QStringLiteral("MinZap"), r.minZap},   {QStringLiteral("TimeDeliv"), r.timeDeliv},
                       {QStringLiteral("LastPrice"), r.lastPrice}, {QStringLiteral("PriceSale"), r.priceSale}};
  });
}

void SaveGoodCodes(std::int32_t group, const std::vector<GoodCodeRow>& rows) {
  std::vector<GoodCodeRow> inGroup = rows;
  for (GoodCodeRow& r : inGroup) r.asRead.emplace_back(QStringLiteral("Id_main"), group);
  // The codes are no key: the names stay as they are.
  saveRows(GoodName(), inGroup, [](const GoodCodeRow& r) {
    return FieldValues{{QStringLiteral("Code1C"), r.code1C.left(50)}, {QStringLiteral("BarCode"), r.barCode.left(50)}};
  });
}

Outcome SaveWarehouses(const std::vector<NamedRow>& rows) {
  return saveRows(WarehouseName(), rows, [](const NamedRow& r) { return FieldValues{{QStringLiteral("Name"), r.name}}; });
}

Result<std::int32_t> AddGroup(const QString& name) {
  return addUnique(GroupName(), [&] {
    return insert(QStringLiteral("SELECT TovarsGroupe.* From TovarsGroupe WHERE TovarsGroupe.Id = 0"),
                  {{"Name", vb::Variant(name)}, {"Category", vb::Variant(QStringLiteral("Товар"))}, {"Discount", vb::Variant(false)}});
  });
}

Result<std::int32_t> AddUnit(const QString& name) {
  return addUnique(UnitName(), [&] {
    return insert(QStringLiteral("SELECT TovarsUnit.Id, TovarsUnit.Name From TovarsUnit WHERE TovarsUnit.Id=0"),
                  {{"Name", vb::Variant(name)}});
  });
}

Result<std::int32_t> AddWarehouse(const QString& name) {
  return addUnique(WarehouseName(), [&] {
    const std::int32_t id =
        insert(QStringLiteral("SELECT WH.Id, WH.Name From WH WHERE WH.Id =0 ORDER BY WH.Name "), {{"Name", vb::Variant(name)}});
    // The centre's first warehouse is the warehouse of every worker who has none yet (on a
    // fresh installation the administrator), so that stock can be issued at once.
    if (CountOf(QStringLiteral("SELECT Count(*) FROM WH")) == 1)
      MainDb.Execute(QStringLiteral("UPDATE Workers SET WH = ? WHERE WH Is Null OR WH NOT IN (SELECT WH.Id FROM WH)"),
                     dao::dbFailOnError, {vb::Variant(id)});
    return id;
  });
}

Result<std::int32_t> AddGood(std::int32_t group, const QString& name, std::int32_t unit, double minZap, double timeDeliv,
                             double lastPrice) {
  return addUnique(GoodName(), [&] { return insertGood(group, name, unit, minZap, timeDeliv, lastPrice); });
}

std::vector<std::int32_t> AddGoods(std::int32_t group, const QStringList& names, std::int32_t unit) {
  // A pasted list goes in as it stands, a name the group holds already too: the worker
  // sorts it out in the list afterwards.
  std::vector<std::int32_t> ids;
  InOneTransactionTold([&] {
    for (const QString& name : names) ids.push_back(insertGood(group, name, unit, 0, 0, 0));
    return true;
  });
  return ids;
}

void DeleteGroup(std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE FROM TovarsGroupe WHERE TovarsGroupe.Id = ?"), dao::dbFailOnError, {vb::Variant(id)});
}

void DeleteUnit(std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE FROM TovarsUnit WHERE TovarsUnit.Id = ?"), dao::dbFailOnError, {vb::Variant(id)});
}

void DeleteWarehouse(std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE FROM WH WHERE WH.Id = ?"), dao::dbFailOnError, {vb::Variant(id)});
}

void DeleteGood(std::int32_t id) {
  InOneTransactionTold([&] {
    // A link left behind would make a missing good another's analog.
    MainDb.Execute(QStringLiteral("DELETE FROM TovarAnalogs WHERE Id_tovar = ? OR Id_tovar_an = ?"), dao::dbFailOnError,
                   {vb::Variant(id), vb::Variant(id)});
    MainDb.Execute(QStringLiteral("DELETE FROM Tovars WHERE Tovars.Id = ?"), dao::dbFailOnError, {vb::Variant(id)});
    return true;
  });
}

}  // namespace warehouse::GoodsCatalogue
