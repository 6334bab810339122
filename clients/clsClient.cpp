#include "clients/clsClient.h"

#include <optional>

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "Clock.h"
#include "foundation/Settings.h"

void clsClient::setInit(std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Clients.* From Clients WHERE Clients.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {id});
  if (rs.Eof()) return;
  init_ = rs(QStringLiteral("Id")).Value().toLong();
  loaded_ = true;
  name_ = rs(QStringLiteral("Name")).Value().toString();
  const vb::Variant group = rs(QStringLiteral("Id_main")).Value();
  group_ = group.isNull() || group.isEmpty() ? 0 : group.toLong();
  // Older databases may lack the sales fields; such a client has neither.
  if (rs.fieldIndex(QStringLiteral("PriceColumn")) >= 0) {
    const vb::Variant column = rs(QStringLiteral("PriceColumn")).Value();
    priceColumn_ = column.isNull() || column.isEmpty() ? 0 : column.toLong();
  }
  if (rs.fieldIndex(QStringLiteral("Contract")) >= 0) {
    const vb::Variant contract = rs(QStringLiteral("Contract")).Value();
    contract_ = !contract.isNull() && !contract.isEmpty() && contract.toBool();
  }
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

bool clsClient::Contract() { return init_ >= 1 && contract_; }

double clsClient::DiscountClient(std::int32_t clientId, double paid) {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Discount.Id, Discount.Sum, Discount.Percent From Discount WHERE Discount.Client = ?  "
                           "ORDER BY Discount.Sum"),
            dao::dbOpenSnapshot, 0, {clientId});
        double percent = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
          const vb::Variant sum = rs(1).Value();
          if ((sum.isNull() ? 0.0 : sum.toDouble()) > paid) break;
          const vb::Variant p = rs(2).Value();
          percent = p.isNull() ? 0.0 : p.toDouble();
        }
        return percent;
      },
      [] { return QStringLiteral("clsClient:DiscountClient"); }, 0.0);
}

double clsClient::Discount() {
  return orErrorBox(
      [&] {
        const int period = vb::Variant(ReadParTotal(36, vb::Variant("0"))).toInt();
        if (period == 0) return DiscountClient(init_, 0);
        const vb::Date today = vb::Today();
        std::optional<vb::Date> from;
        switch (period) {
          case 1: from = today.addMonths(-1); break;
          case 2: from = today.addMonths(-12); break;
          case 3: from = today.addMonths(-24); break;
          case 4: from = vb::Date::fromParts(2000, 1, 1); break;
          default: break;
        }
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Sum(AccountT.SumP) AS [SS] From AccountT WHERE AccountT.Id_client = ? AND "
                           "AccountT.Date Between ? And ?"),
            dao::dbOpenSnapshot, 0,
            {init_, from ? vb::Variant(*from) : vb::Variant(vb::Date::fromParts(100, 1, 1)), vb::Variant(today)});
        const vb::Variant sum = rs.Eof() ? vb::Variant() : rs(0).Value();
        const double paid = sum.isNull() || sum.isEmpty() ? 0 : sum.toDouble();
        if (paid <= 0) return 0.0;
        const double own = DiscountClient(init_, paid);
        return own != 0 ? own : DiscountClient(0, paid);
      },
      [] { return QStringLiteral("clsClient:Discount"); }, 0.0);
}
