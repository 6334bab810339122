#include "clients/SalesDictionaries.h"

#include <QHash>

#include "Recordset.h"
#include "foundation/RowAsRead.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/Globals.h"

QString SalesDictionaryTable(int tab) {
  switch (tab) {
    case 1: return QStringLiteral("AccountWork");
    case 2: return QStringLiteral("AccountPayType");
    case 4: return QStringLiteral("AccountGoal");
    default: return QString();
  }
}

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

std::int32_t AddSalesDictionaryName(int tab, const QString& name) {
  const QString table = SalesDictionaryTable(tab);
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT ") + table + QStringLiteral(".* FROM ") + table +
                                               QStringLiteral(" Where Id=0"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  rs(QStringLiteral("Name")) = name;
  rs.Update();
  rs.SetBookmark(rs.LastModified());
  return rs(QStringLiteral("Id")).Value().toLong();
}

void SaveSalesDictionaryNames(int tab, const std::vector<std::pair<std::int32_t, QString>>& names,
                              const std::map<std::int32_t, FieldValues>& asRead) {
  QHash<std::int32_t, QString> byId;
  for (const auto& [id, name] : names)
    if (!byId.contains(id)) byId.insert(id, name);
  const QString table = SalesDictionaryTable(tab);
  InOneTransactionTold([&] {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT ") + table + QStringLiteral(".Id FROM ") + table,
                                             dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::int32_t id = rs(0).Value().toLong();
      const auto it = byId.constFind(id);
      if (it == byId.constEnd()) continue;
      const auto read = asRead.find(id);
      WriteChangedFields(table, id, read == asRead.end() ? FieldValues{} : read->second,
                         {{QStringLiteral("Name"), it->isEmpty() ? QStringLiteral("0") : *it}});
    }
    return true;
  });
}

void DeleteSalesDictionaryRow(int tab, std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE * FROM ") + SalesDictionaryTable(tab) + QStringLiteral(" WHERE ID = ?"), 0, {id});
}
