#pragma once
// The client groups (ClientsGroupe): every client belongs to one; a group may name the
// warehouse whose client-supplied materials its clients' works take, and a colour in
// which its clients are painted in the journals and lists.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/UniqueRows.h"

// Fields: ClientsGroupe.Id, its name, WH.Id and WH.Name of its warehouse (Null without
// one), ClientsGroupe.Id again as CNT (the place of the client count), Color; in name
// order.
QString ClientGroupsListSql();
// Every group, for the group list of a client: Id, Name, in name order.
QString ClientGroupChoiceSql();
// The groups that have clients: Id, Name, in name order.
QString ClientGroupsWithClientsSql();
// The warehouses: Id, Name, in name order.
QString ClientGroupWarehousesSql();

// No two groups share a name (foundation/UniqueRows.h): "Название группы клиентов не может
// повторяться!".
const UniqueKey& ClientGroupName();

// Adds a group of that name, without warehouse or colour; its Id. A name another group
// holds is refused with the key's message, nothing written.
Result<std::int32_t> AddClientGroup(const QString& name);

struct ClientGroupEdit {
  std::int32_t id = 0;
  QString name;
  std::int32_t warehouse = 0;
  // Name and WH as the list read them.
  FieldValues asRead = {};
};
// Writes what the worker changed of the name and warehouse of every listed group; a blank
// name leaves that group as it is. A group another workstation changed since the list read
// it refuses the whole saving, 3197 (3167 for one deleted), nothing written; a group never
// read and gone is passed over; a group renamed to a name another holds refuses the saving.
// The journal lines of the edits go in with them, on the client journalClient (none: 0).
// All or nothing; errors go to the caller.
Outcome SaveClientGroups(const std::vector<ClientGroupEdit>& groups, std::int32_t journalClient = 0,
                         const QStringList& journal = {});
// Deletes the group; callers test first that it has no clients.
void DeleteClientGroup(std::int32_t id);
// The group's colour (&HBBGGRR; 0 none), written at once. The group as the list read it
// (asRead): one another workstation changed since refuses the colour, 3197 (3167 for one
// deleted), nothing written.
void SetClientGroupColor(std::int32_t id, std::int32_t color, const FieldValues& asRead = {});
