#pragma once
// The three dictionaries of the sales settings, one a tab: the kinds of work named on
// account and act lines (AccountWork, tab 1), the kinds of payment (AccountPayType,
// tab 2) and the purchase goals of accounts (AccountGoal, tab 4). Each row is an Id and
// a Name.
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/UniqueRows.h"

// The dictionary's table on that tab; "" for a tab without one.
QString SalesDictionaryTable(int tab);
// The tab's list: Id, name and, on tabs 1 and 2, how many act lines or payments use the row.
QString SalesDictionaryListSql(int tab);
// Work kinds 1 to 3 stand for the centre's own works and are never deleted.
bool IsProtectedWorkKind(std::int32_t id);

// No two work kinds share a name (foundation/UniqueRows.h): "Название вида работ не может
// повторяться!". A payment kind or a goal may repeat.
const UniqueKey& WorkKindName();

// Adds a row of that name; its Id. A work kind whose name another row holds is refused
// with the key's message, nothing written.
Result<std::int32_t> AddSalesDictionaryName(int tab, const QString& name);
// Writes the names back, all of them or none: every row of the table whose Id the list
// holds takes the name listed first for it, an empty name as "0". asRead: the rows'
// names as the list read them, by Id; a row renamed on another workstation since is
// refused (3197), nothing written, and a name as read is not written again
// (foundation/RowAsRead.h); a work kind renamed to a name another row holds is refused so,
// nothing written. Errors go to the caller.
Outcome SaveSalesDictionaryNames(int tab, const std::vector<std::pair<std::int32_t, QString>>& names,
                              const std::map<std::int32_t, FieldValues>& asRead = {});
// How many rows use the dictionary's row: act and account lines the work kind (tab 1),
// payments the payment kind (tab 2), accounts the purchase goal (tab 4); what the
// settings test before deleting it. 0 on a tab without a dictionary. Errors go to the
// caller.
std::int32_t SalesDictionaryRowUses(int tab, std::int32_t id);
// Deletes the row; callers test first that nothing uses it.
void DeleteSalesDictionaryRow(int tab, std::int32_t id);
