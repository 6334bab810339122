#include "clients/clsClient.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

void clsClient::setInit(std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Clients.* From Clients WHERE Clients.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {id});
  if (!rs.Eof()) init_ = rs(QStringLiteral("Id")).Value().toLong();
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
