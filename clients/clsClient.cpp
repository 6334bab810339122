#include "clients/clsClient.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

void clsClient::setInit(std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Clients.* From Clients WHERE Clients.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {id});
  if (rs.Eof()) return;
  init_ = rs(QStringLiteral("Id")).Value().toLong();
  loaded_ = true;
  name_ = rs(QStringLiteral("Name")).Value().toString();
  const vb::Variant group = rs(QStringLiteral("Id_main")).Value();
  group_ = group.isNull() || group.isEmpty() ? 0 : group.toLong();
}

QString clsClient::Name() const {
  if (!loaded_) {
    CurrentClient = 0;
    return QStringLiteral("Клиент не выбран");
  }
  return name_;
}

std::int32_t clsClient::GroupeCode() const { return init_ < 1 ? 0 : group_; }

QString clsClient::GroupeName() const {
  if (init_ < 1) return QString();
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT ClientsGroupe.Name From ClientsGroupe WHERE ClientsGroupe.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {GroupeCode()});
  if (rs.Eof()) return QStringLiteral("No");
  const vb::Variant name = rs(0).Value();
  return name.isNull() ? QStringLiteral("No") : name.toString();
}

std::int32_t clsClient::AccountLast(std::int32_t clientId) {
  return orErrorBox(
      [&]() -> std::int32_t {
        const std::int32_t id = clientId == 0 ? init_ : clientId;
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Max(AccountT.Id) AS [Max-Id] From AccountT WHERE (((AccountT.Id_client)=?))"),
            dao::dbOpenSnapshot, 0, {id});
        if (rs.Eof()) return -1;
        const vb::Variant last = rs(0).Value();
        return last.isNull() ? -1 : last.toLong();
      },
      [] { return QStringLiteral("clsClient:AccountLast"); }, std::int32_t{0});
}
