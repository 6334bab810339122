#pragma once
// The goods catalogue as its editor reads and writes it: goods groups, units of
// measure, the goods (components and works) of one group with their 1C codes and
// barcodes, and the warehouses.
//
// The lists come as SQL with bound values. Every write is one posting: a saving writes
// the rows the worker edited since the list was loaded, all of them or none, and of
// each row only the fields the worker changed, so that what another workstation changed
// in the other rows stays. A row carries its fields as the list read them (asRead): one
// that another workstation changed (or deleted) since is refused, error 3197 (3167) and
// nothing of the saving written, as foundation/RowAsRead.h says. An insertion stores
// one new row; a paste stores all its goods or none; a deletion takes a good's analog
// links with it.
//
// No two groups, units or warehouses share a name, nor two goods of one group
// (foundation/UniqueRows.h): an insertion or a renaming that would repeat one is refused
// with the key's message, nothing of it written. A pasted list is taken as it stands.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "Database.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/UniqueRows.h"

namespace warehouse::GoodsCatalogue {

struct Query {
  QString sql;
  dao::Params params;
};

// Id, Name, Category, Discount, PriceOneWH; by name.
Query Groups();
// Id, Name; by name.
Query Units();
// Id, Name, Id_unit, the unit's name, MinZap, TimeDeliv, LastPrice, PriceSale and the
// rest of all the good's batches; the goods of the group, by name.
Query Goods(std::int32_t group);
// Id, Name, Id_unit, the unit's name, Code1C, BarCode; the goods of the group, by name.
Query GoodCodes(std::int32_t group);
// Id, Name and the value of the open batches (Null without one); every warehouse, also
// one whose batches are all closed; by name.
Query Warehouses();
// The groups other than the given one, for moving a good: Id, Name; by name.
Query OtherGroups(std::int32_t group);
// The list of the group chooser and of the unit editor: Id, Name; by name.
QString GroupList();
QString UnitList();

// An edited row of each list, with the fields the list read of it (by field name:
// a group's Name, Category, Discount, PriceOneWH; a unit's or a warehouse's Name; a
// good's Name, Id_unit, MinZap, TimeDeliv, LastPrice, PriceSale, or its Code1C and
// BarCode). A group's flags are written only when they read "Да" or "Нет" (nullopt:
// left as they are).
struct GroupRow {
  std::int32_t id = 0;
  QString name;
  QString category;
  std::optional<bool> discount;
  std::optional<bool> priceOneWH;
  FieldValues asRead = {};
};
struct NamedRow {
  std::int32_t id = 0;
  QString name;
  FieldValues asRead = {};
};
struct GoodRow {
  std::int32_t id = 0;
  QString name;
  std::int32_t unit = 0;
  double minZap = 0;
  double timeDeliv = 0;
  double lastPrice = 0;
  double priceSale = 0;
  FieldValues asRead = {};
};
struct GoodCodeRow {
  std::int32_t id = 0;
  QString code1C;
  QString barCode;
  FieldValues asRead = {};
};

// The names that do not repeat, with their messages.
const UniqueKey& GroupName();      // "Название группы товара не может повторяться!"
const UniqueKey& UnitName();       // "Название единицы измерения не может повторяться!"
const UniqueKey& WarehouseName();  // "Название склада не может повторяться!"
const UniqueKey& GoodName();       // "Название комплектующей в рамках группы не может повторяться!"

// The savings. A good is written only while it still belongs to the group (one moved
// to another meanwhile counts as changed elsewhere: 3197). A good's
// minimum stock, delivery time and prices are numbers, not negative and within their
// bounds (foundation/Bounds.h), and its group is there, or error 5 and nothing written;
// so for AddGood and AddGoods.
Outcome SaveGroups(const std::vector<GroupRow>& rows);
Outcome SaveUnits(const std::vector<NamedRow>& rows);
Outcome SaveGoods(std::int32_t group, const std::vector<GoodRow>& rows);
// The codes are kept to their first 50 characters.
void SaveGoodCodes(std::int32_t group, const std::vector<GoodCodeRow>& rows);
Outcome SaveWarehouses(const std::vector<NamedRow>& rows);

// The insertions; each gives the new row's Id (0 when refused). A new group is of components, without
// discounts; a new good takes no selling price (its row's next saving brings it). The
// centre's first warehouse becomes the warehouse of every worker who has none.
Result<std::int32_t> AddGroup(const QString& name);
Result<std::int32_t> AddUnit(const QString& name);
Result<std::int32_t> AddWarehouse(const QString& name);
Result<std::int32_t> AddGood(std::int32_t group, const QString& name, std::int32_t unit, double minZap, double timeDeliv,
                     double lastPrice);
// Goods pasted as a list of names, all with the same unit; their Ids in order.
std::vector<std::int32_t> AddGoods(std::int32_t group, const QStringList& names, std::int32_t unit);

// The deletions, without checks (the editor asks first). A good's analog links go with
// it.
void DeleteGroup(std::int32_t id);
void DeleteUnit(std::int32_t id);
void DeleteWarehouse(std::int32_t id);
void DeleteGood(std::int32_t id);

}  // namespace warehouse::GoodsCatalogue
