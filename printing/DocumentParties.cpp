/*
 * Looks up the organisation and the client of a document by the ids held in window Tags. The row
 * is copied into a PartyRecord as texts, so callers can read fields after the recordset is gone,
 * and a failed lookup gives an empty record.
 */
#include "printing/DocumentParties.h"

#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

namespace printing {

std::optional<std::int32_t> idOfTag(const QString& tag) {
  bool ok = false;
  const qlonglong id = tag.trimmed().toLongLong(&ok);
  // Parsing in 64 bits first lets an id that is too large be refused; 4294967297 would otherwise
  // be cut down to 1 and find a wrong row.
  if (!ok || id < INT32_MIN || id > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(id);
}

QString PartyRecord::field(const char* name) const {
  const QLatin1StringView wanted(name);
  // Names are compared without regard to case, and the first match wins if a query returns a name
  // twice.
  for (const auto& [fieldName, text] : fields_)
    if (fieldName.compare(wanted, Qt::CaseInsensitive) == 0) return text;
  return QString();
}

QString PartyRecord::fullNameOr(const QString& fallback) const {
  const QString full = field("NameFull");
  return full.trimmed().isEmpty() ? fallback : full;
}

PartyRecord PartyRecord::fromQuery(const QString& sql, std::int32_t id) {
  PartyRecord r;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof()) return r;
  // Set only once a row exists, which lets callers tell a missing row from one whose fields are
  // all blank.
  r.found_ = true;
  const int n = rs.FieldCount();
  r.fields_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    dao::Field f = rs.Fields(i);
    r.fields_.emplace_back(f.Name(), textOf(f.Value()));
  }
  return r;
}

PartyRecord OrganisationRow(const QString& organTag) {
  const std::optional<std::int32_t> id = idOfTag(organTag);
  if (!id) return {};
  return PartyRecord::fromQuery(QStringLiteral("SELECT AccountOrg.* FROM AccountOrg WHERE AccountOrg.Id = ?"), *id);
}

PartyRecord ClientRow(const QString& clientTag) {
  const std::optional<std::int32_t> id = idOfTag(clientTag);
  // Zero means no client and saves the query; OrganisationRow makes no such exception.
  if (!id || *id == 0) return {};
  return PartyRecord::fromQuery(QStringLiteral("SELECT Clients.* FROM Clients WHERE Clients.ID = ?"), *id);
}

ClientContract ContractOf(const QString& clientTag) {
  const std::optional<std::int32_t> id = idOfTag(clientTag);
  if (!id || *id == 0) return {};
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Contract, ContractText FROM Clients WHERE ID = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(*id)});
  if (rs.Eof()) return {};
  // Null is tested before the conversion, so an unset flag counts as no contract.
  const vb::Variant contract = rs("Contract").Value();
  return {!contract.isNull() && contract.toBool(), textOf(rs("ContractText").Value())};
}

}  // namespace printing
