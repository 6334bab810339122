#include "printing/DocumentParties.h"

#include "Recordset.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

namespace printing {

namespace {

std::optional<PartyFields> readRow(const QString& sql, int id) {
  if (id == 0) return std::nullopt;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof()) return std::nullopt;
  PartyFields row;
  for (int i = 0; i < rs.FieldCount(); ++i) row.set(rs.Fields(i).Name(), textOf(rs.Fields(i).Value()));
  return row;
}

}  // namespace

int tagId(const QString& tag) {
  bool ok = false;
  const int id = tag.trimmed().toInt(&ok);
  return ok ? id : 0;
}

std::optional<PartyFields> organisationRow(const QString& organisationTag) {
  return readRow(QStringLiteral("SELECT AccountOrg.* FROM AccountOrg WHERE AccountOrg.Id = ?"), tagId(organisationTag));
}

std::optional<PartyFields> clientRow(const QString& clientTag) {
  return readRow(QStringLiteral("SELECT Clients.* FROM Clients WHERE Clients.ID = ?"), tagId(clientTag));
}

double numberOrZero(const QString& text) {
  const vb::Variant v(text.trimmed());
  if (text.trimmed().isEmpty() || !v.isNumeric()) return 0;
  return v.toDouble();
}

QString numberText(double value) { return vb::Variant(value).toString(); }

}  // namespace printing
