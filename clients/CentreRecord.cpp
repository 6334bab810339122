#include "clients/CentreRecord.h"

#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

QString BarCodePrefix;

void LoadBarCodeId() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1  Organization.Id, Organization.IdBarCode") + QStringLiteral(" FROM Organization"),
            dao::dbOpenSnapshot, dao::dbReadOnly);
        if (rs.Eof()) return;
        const vb::Variant prefix = rs(QStringLiteral("IdBarCode")).Value();
        BarCodePrefix = prefix.isNull() ? QStringLiteral("TST") : prefix.toString();
      },
      [] { return QStringLiteral("LoadBarCodeId"); });
}

std::optional<CentreRecord> LoadCentreRecord() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TOP 1  Organization.Name, Organization.Adress, Organization.Phones, Organization.IdBarCode "
                     "FROM Organization"),
      dao::dbOpenSnapshot);
  if (rs.Eof()) return std::nullopt;
  return CentreRecord{textOf(rs(0).Value()), textOf(rs(1).Value()), textOf(rs(2).Value()), textOf(rs(3).Value())};
}

void SaveCentreRecord(const CentreOptions& o) {
  InOneTransactionTold([&] {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT TOP 1 Organization.Id,  Organization.Name, Organization.Adress, Organization.Phones, "
                       "Organization.IdBarCode FROM Organization"),
        dao::dbOpenDynaset, dao::dbSeeChanges);
    if (rs.Eof())
      rs.AddNew();
    else
      rs.Edit();
    rs(QStringLiteral("Name")) = o.record.name;
    rs(QStringLiteral("Adress")) = o.record.adress;
    rs(QStringLiteral("Phones")) = o.record.phones;
    rs(QStringLiteral("IdBarCode")) = o.record.idBarCode;
    rs.Update();
    static constexpr std::int16_t kChecks[] = {24, 25, 35, 56};
    for (std::size_t i = 0; i < o.checks.size(); ++i)
      WriteParTotal(kChecks[i], o.checks[i] ? QStringLiteral("1") : QStringLiteral("0"));
    static constexpr std::int16_t kWebExchange[] = {29, 30, 31};
    for (std::size_t i = 0; i < o.webExchange.size(); ++i) WriteParTotal(kWebExchange[i], o.webExchange[i]);
    return true;
  });
}

void OrganizationInit() {
  doOrErrorBox(
      [] {
        // The old record goes only when the new one is in.
        InOneTransactionTold([&] {
          dao::Recordset rs = MainDb.OpenRecordset(
              QStringLiteral("SELECT TOP 1 Organization.Id FROM Organization ORDER BY Organization.Id"), dao::dbOpenSnapshot);
          if (!rs.Eof())
            MainDb.Execute(QStringLiteral("DELETE FROM Organization WHERE Organization.Id = ?"), dao::dbFailOnError,
                           {rs(0).Value()});
          rs.Close();
          MainDb.Execute(
              QStringLiteral("INSERT INTO Organization (Id, Name, Adress, Phones, IdBarCode) VALUES (1, ?, '', '', 'TST')"),
              dao::dbFailOnError, {vb::Variant(QStringLiteral("Укажите название Вашей организации"))});
          return true;
        });
      },
      [] { return QStringLiteral("OrganizationInit"); });
}
