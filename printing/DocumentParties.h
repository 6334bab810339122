#pragma once
// The rows a printed document reads of its parties: the issuing organisation
// (AccountOrg) and the buyer (Clients), by the id the account window keeps in the Tag of
// txOrgan and txClient. Fields read as texts, Null and a missing field as "".
//
// A Tag that is no number names no row: the document prints without that party, as it
// does when the row was deleted meanwhile.
#include <QHash>
#include <QString>
#include <optional>

namespace printing {

class PartyFields {
 public:
  QString operator[](const char* field) const { return values_.value(QString::fromLatin1(field)); }
  void set(const QString& field, const QString& value) { values_.insert(field, value); }

 private:
  QHash<QString, QString> values_;
};

std::optional<PartyFields> organisationRow(const QString& organisationTag);
std::optional<PartyFields> clientRow(const QString& clientTag);

// The id a Tag holds; 0 for "0", an empty or a non-numeric text.
int tagId(const QString& tag);

// A number typed on the account window (a rate, a total): its value, 0 when empty or no
// number. A rate typed as letters prints as no VAT rather than stopping the document.
double numberOrZero(const QString& text);
// A double as the program writes a computed number: up to 15 digits, a decimal comma,
// no grouping, no trailing zeros.
QString numberText(double value);

}  // namespace printing
