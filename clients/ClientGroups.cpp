/*
 * Supplies the queries for client groups and carries out their adding, editing, colouring and
 * deleting. Adding, saving and colouring run inside a transaction, so a refusal found after a
 * write still takes that write back. Edits pass the values read earlier to WriteChangedFields, and
 * names are checked against the one key from ClientGroupName.
 */
#include "clients/ClientGroups.h"

#include "foundation/Bounds.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "foundation/UniqueRows.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"

// The left join keeps a group that has no warehouse.
QString ClientGroupsListSql() {
  return QStringLiteral(
      "SELECT ClientsGroupe.Id, ClientsGroupe.Name, WH.Id, WH.Name, ClientsGroupe.Id as CNT, ClientsGroupe.Color FROM "
      "ClientsGroupe LEFT JOIN WH ON ClientsGroupe.WH = WH.Id  ORDER BY ClientsGroupe.Name ");
}

QString ClientGroupChoiceSql() {
  return QStringLiteral("SELECT ClientsGroupe.Id, ClientsGroupe.Name From ClientsGroupe ORDER BY ClientsGroupe.Name ");
}

// The join yields a row per client; DISTINCT brings a group with five clients back to one row.
QString ClientGroupsWithClientsSql() {
  return QStringLiteral(
      "SELECT DISTINCT ClientsGroupe.Id, ClientsGroupe.Name FROM ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = "
      "Clients.Id_main ORDER BY ClientsGroupe.Name");
}

QString ClientGroupWarehousesSql() { return QStringLiteral("SELECT WH.Id, WH.Name From WH ORDER BY WH.Name "); }

const UniqueKey& ClientGroupName() {
  static const UniqueKey key{QStringLiteral("ClientsGroupe"), {QStringLiteral("Name")},
                             QStringLiteral("Название группы клиентов не может повторяться!")};
  return key;
}

Result<std::int32_t> AddClientGroup(const QString& name) {
  Result<std::int32_t> result;
  result = InOneTransaction([&] {
    const std::int32_t id = AddRecord(QStringLiteral("ClientsGroupe"), {{QStringLiteral("Name"), name}});
    // The row is inserted first and tested afterwards, its own id telling it from the others; a
    // repeated name rolls the insert back.
    if (RowRepeated(ClientGroupName(), id)) return refuse(RepeatedRowRefusal(ClientGroupName()));
    result.value = id;
    return true;
  });
  return result;
}

Outcome SaveClientGroups(const std::vector<ClientGroupEdit>& groups, std::int32_t journalClient, const QStringList& journal) {
  return InOneTransaction([&] {
    // Holds pointers into the caller's groups, which stay unchanged throughout; skipped groups are
    // left out of the name test below.
    std::vector<const ClientGroupEdit*> written;
    for (const ClientGroupEdit& g : groups) {
      if (g.name.trimmed().isEmpty()) continue;
      if (g.asRead.empty() && !bounds::rowExists(QStringLiteral("ClientsGroupe"), g.id)) continue;
      WriteChangedFields(QStringLiteral("ClientsGroupe"), g.id, g.asRead,
                         {{QStringLiteral("Name"), g.name}, {QStringLiteral("WH"), g.warehouse}});
      written.push_back(&g);
    }
    // Asked once all are written, so that two groups may swap their names.
    for (const ClientGroupEdit* g : written)
      if (RewriteRepeats(ClientGroupName(), g->id, g->asRead, {{QStringLiteral("Name"), g->name}}))
        return refuse(RepeatedRowRefusal(ClientGroupName()));
    // The lines are added after the last possible refusal and in the same transaction, so the
    // journal tells of no edit that was not stored.
    if (journalClient > 0)
      for (const QString& line : journal) AppendJournalRow(journalClient, 11, line);
    return true;
  });
}

void DeleteClientGroup(std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE * FROM ClientsGroupe WHERE ClientsGroupe.Id = ?"), dao::dbSeeChanges, {id});
}

void SetClientGroupColor(std::int32_t id, std::int32_t color, const FieldValues& asRead) {
  InOneTransactionTold([&] {
    RequireRowStillThere(QStringLiteral("ClientsGroupe"), id, asRead);
    // Without earlier values there is nothing to compare, so a missing group is caught here and
    // nothing is written.
    if (asRead.empty() && !bounds::rowExists(QStringLiteral("ClientsGroupe"), id)) return false;
    WriteChangedFields(QStringLiteral("ClientsGroupe"), id, asRead, {{QStringLiteral("Color"), color}});
    return true;
  });
}
