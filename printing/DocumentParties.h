#pragma once
// The two parties of an invoice, delivery note or act: the issuing organisation (a row
// of AccountOrg) and the buyer (a row of Clients), found by the id that the account
// window keeps in the Tag of txOrgan and txClient.
//
// A Tag that is empty or not a whole number finds no row: the document then prints
// without that party, as for an id that no row has, rather than failing on the query.
// Fields are read as the documents print them: Null, a missing field or no row at all
// give "".
#include <utility>
#include <vector>
#include <QString>
#include <cstdint>
#include <optional>

namespace printing {

class PartyRecord {
 public:
  bool found() const { return found_; }
  // The field's text; "" for Null, for a field the table lacks and when no row was found.
  QString field(const char* name) const;
  // NameFull, or `fallback` when it is blank: the buyer as the documents name it.
  QString fullNameOr(const QString& fallback) const;

  static PartyRecord fromQuery(const QString& sql, std::int32_t id);

 private:
  bool found_ = false;
  std::vector<std::pair<QString, QString>> fields_;  // name and text, in the row's order
};

// The id a Tag holds; nullopt for "" and for what is no whole number.
std::optional<std::int32_t> idOfTag(const QString& tag);

// The issuing organisation of that Tag (AccountOrg.Id).
PartyRecord OrganisationRow(const QString& organTag);
// The client of that Tag (Clients.ID); "0" is no client.
PartyRecord ClientRow(const QString& clientTag);

// Whether the client of that Tag works under a contract (Null is not), and the
// contract's reference ("" for Null); no contract for no client.
struct ClientContract {
  bool contract = false;
  QString text;
};
ClientContract ContractOf(const QString& clientTag);

}  // namespace printing
