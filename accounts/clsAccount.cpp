#include "accounts/clsAccount.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

void clsAccount::setInit(std::int32_t accountId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountT.* From AccountT WHERE AccountT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {accountId});
  if (!rs.Eof()) init_ = rs(QStringLiteral("Id")).Value().toLong();
}

bool AccountHasDocumentsOrPayments(std::int32_t accountId) {
  for (const char* sql : {"SELECT TOP 1 AccountActT.Id From AccountActT WHERE AccountActT.Id_main = ?",
                          "SELECT TOP 1 AccountPay.Id From AccountPay WHERE AccountPay.Id_main = ?"}) {
    dao::Recordset rs = MainDb.OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot, 0, {accountId});
    if (!rs.Eof()) return true;
  }
  return false;
}

bool clsAccount::TransactionsPresent() {
  return orErrorBox([&] { return AccountHasDocumentsOrPayments(init_); },
                    [] { return QStringLiteral("clsAccount:TransactionsPresent"); }, false);
}
