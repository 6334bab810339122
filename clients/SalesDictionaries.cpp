/*
 * Turns a tab number of the sales settings into a table and the SQL that lists, counts, adds,
 * renames and deletes its rows. Adding and renaming write first and test the unique name
 * afterwards, inside one transaction, so a refusal undoes what was written. Deleting tests nothing
 * itself: the caller asks IsProtectedWorkKind and SalesDictionaryRowUses beforehand.
 */
#include "clients/SalesDictionaries.h"

#include <QHash>

#include "Recordset.h"
#include "foundation/RowAsRead.h"
#include "foundation/UniqueRows.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/Globals.h"

// The name is pasted into SQL text, where a parameter cannot stand for a table, so it comes from
// this fixed list. Adding, saving and deleting need tab 1, 2 or 4.
QString SalesDictionaryTable(int tab) {
  switch (tab) {
    case 1: return QStringLiteral("AccountWork");
    case 2: return QStringLiteral("AccountPayType");
    case 4: return QStringLiteral("AccountGoal");
    default: return QString();
  }
}

// The LEFT JOIN keeps unused rows, and counting a joined column gives them 0. On tab 1 the count
// covers act lines only; SalesDictionaryRowUses adds the account lines, so the two figures can
// differ.
QString SalesDictionaryListSql(int tab) {
  switch (tab) {
    case 1:
      return QStringLiteral(
          "SELECT AccountWork.Id, AccountWork.Name, Count(AccountAct.Id) AS [Count] FROM AccountWork LEFT JOIN AccountAct "
          "ON AccountWork.Id = AccountAct.Id_work  GROUP BY AccountWork.Id, AccountWork.Name ");
    case 2:
      return QStringLiteral(
          "SELECT AccountPayType.Id, AccountPayType.Name, Count(AccountPay.Id_Type) AS [Count] FROM AccountPayType LEFT "
          "JOIN AccountPay ON AccountPayType.Id = AccountPay.Id_Type  GROUP BY AccountPayType.Id, AccountPayType.Name");
    case 4:
      return QStringLiteral("SELECT AccountGoal.Id, AccountGoal.Name From AccountGoal  ORDER BY AccountGoal.Name");
    default: return QString();
  }
}

bool IsProtectedWorkKind(std::int32_t id) { return id >= 1 && id <= 3; }

std::int32_t SalesDictionaryRowUses(int tab, std::int32_t id) {
  switch (tab) {
    case 1:
      return CountOf(QStringLiteral("SELECT Count(Account.Id) AS [Count] FROM Account WHERE Account.Id_work = ?"), {id}) +
             CountOf(QStringLiteral("SELECT Count(AccountAct.Id) AS [Count] FROM AccountAct WHERE AccountAct.Id_work = ?"),
                     {id});
    case 2:
      return CountOf(QStringLiteral("SELECT Count(AccountPay.Id) AS [Count] FROM AccountPay WHERE AccountPay.Id_Type = ?"),
                     {id});
    case 4:
      return CountOf(QStringLiteral("SELECT Count(AccountT.Id) AS [Count] FROM AccountT WHERE AccountT.Goal = ?"),
                     {id});
    default: return 0;
  }
}

// Built at the first call and kept until the program ends, so the pointer keyOf takes to it stays
// valid.
const UniqueKey& WorkKindName() {
  static const UniqueKey key{QStringLiteral("AccountWork"), {QStringLiteral("Name")},
                             QStringLiteral("Название вида работ не может повторяться!")};
  return key;
}

namespace {
// The tab's key: the work kinds' names do not repeat; a payment kind or a goal may.
const UniqueKey* keyOf(int tab) { return tab == 1 ? &WorkKindName() : nullptr; }
}  // namespace

Result<std::int32_t> AddSalesDictionaryName(int tab, const QString& name) {
  const QString table = SalesDictionaryTable(tab);
  Result<std::int32_t> result;
  result = InOneTransaction([&] {
    // Opened only to add a row; the condition spares reading the whole dictionary.
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT ") + table + QStringLiteral(".* FROM ") + table +
                                                 QStringLiteral(" Where Id=0"),
                                             dao::dbOpenDynaset, dao::dbSeeChanges);
    rs.AddNew();
    rs(QStringLiteral("Name")) = name;
    rs.Update();
    // After Update the recordset does not stand on the added row; the bookmark moves it there so
    // that the new Id can be read.
    rs.SetBookmark(rs.LastModified());
    const std::int32_t id = rs(QStringLiteral("Id")).Value().toLong();
    rs.Close();
    if (const UniqueKey* key = keyOf(tab); key && RowRepeated(*key, id)) return refuse(RepeatedRowRefusal(*key));
    // Set before the transaction's outcome is assigned to result, so that assignment has to leave
    // value alone.
    result.value = id;
    return true;
  });
  return result;
}

Outcome SaveSalesDictionaryNames(int tab, const std::vector<std::pair<std::int32_t, QString>>& names,
                                 const std::map<std::int32_t, FieldValues>& asRead) {
  QHash<std::int32_t, QString> byId;
  // The first name listed for an Id wins: (5, "A") followed by (5, "B") saves "A".
  for (const auto& [id, name] : names)
    if (!byId.contains(id)) byId.insert(id, name);
  const QString table = SalesDictionaryTable(tab);
  return InOneTransaction([&] {
    struct Written {
      std::int32_t id;
      FieldValues was, now;
    };
    // Swapping rows 4 "A" and 5 "B" makes both "B" after the first write; testing the key then
    // would refuse a valid save, so the rows are gathered for a test at the end.
    std::vector<Written> written;
    // The walk goes over the table's rows, not the list, so a listed Id that is no longer stored
    // is passed over without an error.
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT ") + table + QStringLiteral(".Id FROM ") + table,
                                             dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::int32_t id = rs(0).Value().toLong();
      const auto it = byId.constFind(id);
      if (it == byId.constEnd()) continue;
      const auto read = asRead.find(id);
      const FieldValues was = read == asRead.end() ? FieldValues{} : read->second;
      const FieldValues now{{QStringLiteral("Name"), it->isEmpty() ? QStringLiteral("0") : *it}};
      WriteChangedFields(table, id, was, now);
      written.push_back({id, was, now});
    }
    rs.Close();
    // Asked once all are written, so that two rows may swap their names.
    if (const UniqueKey* key = keyOf(tab))
      for (const Written& w : written)
        if (RewriteRepeats(*key, w.id, w.was, w.now)) return refuse(RepeatedRowRefusal(*key));
    return true;
  });
}

void DeleteSalesDictionaryRow(int tab, std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE * FROM ") + SalesDictionaryTable(tab) + QStringLiteral(" WHERE ID = ?"), 0, {id});
}
