#include "clients/CentreRecord.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <filesystem>

#include "Recordset.h"
#include "Transaction.h"
#include "VbError.h"
#include "accounts/Logo.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

[[noreturn]] void cannotWrite(const QString& path) {
  throw vb::Error(75, QStringLiteral("Ошибка доступа к пути/файлу: ") + QDir::toNativeSeparators(path));
}

}  // namespace

std::optional<CentreRecord> LoadCentreRecord() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TOP 1  Organization.Name, Organization.Adress, Organization.Phones, Organization.IdBarCode "
                     "FROM Organization"),
      dao::dbOpenSnapshot);
  if (rs.Eof()) return std::nullopt;
  return CentreRecord{textOf(rs(0).Value()), textOf(rs(1).Value()), textOf(rs(2).Value()), textOf(rs(3).Value())};
}

void SaveCentreRecord(const CentreOptions& o) {
  dao::Transaction saving(MainDb);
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
  saving.commit();
}

LogoChange InstallLogo(const QString& file) {
  // Tried before anything is replaced: a file that is no picture never becomes the logo.
  QImageReader reader(file);
  if (reader.read().isNull()) return LogoChange::NotAPicture;
  const QString folder = LogoPath();
  if (!QDir().mkpath(folder)) cannotWrite(folder);
  // The copy is made beside the logo and put in its place only when it is whole.
  const QString logo = LogoFileName();
  const QString copy = logo + QStringLiteral(".new");
  QFile::remove(copy);
  if (!QFile::copy(file, copy)) cannotWrite(copy);
  std::error_code failed;
  std::filesystem::rename(QFile::encodeName(copy).constData(), QFile::encodeName(logo).constData(), failed);
  if (failed) {
    QFile::remove(copy);
    cannotWrite(logo);
  }
  return LogoChange::Installed;
}

bool DeleteLogo() {
  const QString logo = LogoFileName();
  if (!QFile::exists(logo)) return false;
  if (!QFile::remove(logo)) cannotWrite(logo);
  return true;
}
