/*
 * Reads and writes the centre's row in Organization together with the shared settings kept beside
 * it. LoadCentreRecord returns the texts along with the raw values as read; the caller changes the
 * texts and hands both back to SaveCentreRecord, which compares them inside one transaction.
 * StoreCentreSetting does the same for a single setting, and OrganizationInit replaces the row.
 * BarCodePrefix is filled only by LoadBarCodeId; the functions here that write the record do not
 * refresh it.
 */
#include "clients/CentreRecord.h"

#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"

QString BarCodePrefix;

void LoadBarCodeId() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1  Organization.Id, Organization.IdBarCode") + QStringLiteral(" FROM Organization"),
            dao::dbOpenSnapshot, dao::dbReadOnly);
        // Leaves the lambda with the prefix untouched. Below, only Null turns into "TST"; an empty
        // text stored in the field is taken as it is.
        if (rs.Eof()) return;
        const vb::Variant prefix = rs(QStringLiteral("IdBarCode")).Value();
        BarCodePrefix = prefix.isNull() ? QStringLiteral("TST") : prefix.toString();
      },
      [] { return QStringLiteral("LoadBarCodeId"); });
}

namespace {
// The check boxes and web exchange settings the record's saving writes, with their
// defaults, in the order of CentreOptions.
const std::pair<std::int16_t, const char*> kCentreSettings[] = {{24, "1"}, {25, "0"}, {35, "0"}, {56, "0"},
                                                                {29, ""},  {30, ""},  {31, ""}};
// The order is shared: LoadCentreRecord pairs these names with its columns 0 to 3, and
// SaveCentreRecord with the new texts. A name moved here has to move in both.
const QString kRecordFields[] = {QStringLiteral("Name"), QStringLiteral("Adress"), QStringLiteral("Phones"),
                                 QStringLiteral("IdBarCode")};

// The centre's first record.
void addRecord(const FieldValues& fields) {
  // The recordset serves only for adding, so the condition is not meant to find a row. Id is not
  // among the fields set.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Organization.* FROM Organization WHERE Organization.Id = 0"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  for (const auto& [field, value] : fields) rs(field) = value;
  rs.Update();
}

}  // namespace

std::optional<CentreRecord> LoadCentreRecord() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TOP 1  Organization.Name, Organization.Adress, Organization.Phones, Organization.IdBarCode, "
                     "Organization.Id FROM Organization"),
      dao::dbOpenSnapshot);
  if (rs.Eof()) return std::nullopt;
  CentreRecord record{textOf(rs(0).Value()), textOf(rs(1).Value()), textOf(rs(2).Value()), textOf(rs(3).Value()),
                      longOf(rs(4).Value())};
  // Keeps the raw values, not the texts above, so that a Null is not confused with an empty string
  // when the row is compared at saving.
  for (int i = 0; i < 4; ++i) record.asRead.emplace_back(kRecordFields[i], rs(i).Value());
  return record;
}

void SaveCentreRecord(const CentreOptions& o) {
  InOneTransactionTold([&] {
    const FieldValues now{{kRecordFields[0], o.record.name},
                          {kRecordFields[1], o.record.adress},
                          {kRecordFields[2], o.record.phones},
                          {kRecordFields[3], o.record.idBarCode}};
    // A record never read is the first one there (all of it written), or a new one.
    const std::int32_t id = !o.record.asRead.empty() ? o.record.id
                                                      : CountOf(QStringLiteral("SELECT TOP 1 Organization.Id FROM Organization "
                                                                               "ORDER BY Organization.Id"));
    // A record that was read goes this way even if its row has since been deleted, so the deletion
    // is reported and the row is not quietly created again. Only a record never read, with no row
    // in the table, is added.
    if (id != 0 || !o.record.asRead.empty())
      WriteChangedFields(QStringLiteral("Organization"), id, o.record.asRead, now);
    else
      addRecord(now);
    // Checks fill places 0 to 3 and the web exchange 4 to 6, matching kCentreSettings. For
    // example, webExchange[1] lands in settings[5], which is setting 30.
    std::array<QString, 7> settings;
    for (std::size_t i = 0; i < o.checks.size(); ++i) settings[i] = o.checks[i] ? QStringLiteral("1") : QStringLiteral("0");
    for (std::size_t i = 0; i < o.webExchange.size(); ++i) settings[o.checks.size() + i] = o.webExchange[i];
    for (std::size_t i = 0; i < settings.size(); ++i) {
      const auto& [number, defaultValue] = kCentreSettings[i];
      // Stays null when no settings were read or this number is not among them; the value is then
      // written without a comparison.
      const QString* read = nullptr;
      if (o.settingsAsRead)
        if (const auto it = o.settingsAsRead->find(number); it != o.settingsAsRead->end()) read = &it->second;
      // What the worker changed, and only while it holds what the window read.
      if (read)
        WriteChangedParTotal(number, QString::fromLatin1(defaultValue), *read, settings[i]);
      else
        WriteParTotal(number, settings[i]);
    }
    return true;
  });
}

void StoreCentreSetting(std::int16_t number, const QString& defaultValue, const QString& asRead, const QString& value) {
  InOneTransactionTold([&] {
    WriteChangedParTotal(number, defaultValue, asRead, value);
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
          // Removes only the row with the lowest Id. It comes before the insert because that row
          // may itself have Id 1, which the new one takes.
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
