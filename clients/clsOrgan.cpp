/*
 * Opens the current organisation's AccountOrg row once, in the constructor, and answers the price
 * list's texts and date from that recordset. Each getter asks holdsRow() before it reads a field,
 * so without a row it returns an empty value.
 */
#include "clients/clsOrgan.h"

#include "Clock.h"
#include "clients/OwnOrganisations.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

namespace {

// A text that is empty or only blanks, or Null: the usual text stands in for it.
QString orUsual(const vb::Variant& v, const QString& usual) {
  const QString text = textOf(v);
  // Blanks are trimmed only for the test; a text that has content keeps its own.
  return text.trimmed().isEmpty() ? usual : text;
}

}  // namespace

clsOrgan::clsOrgan() {
  id_ = CurrentOrganisation();
  row_ = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.* From AccountOrg WHERE (((AccountOrg.Id)=?))"),
                              dao::dbOpenDynaset, dao::dbSeeChanges, {id_});
  if (holdsRow()) id_ = row_(QStringLiteral("ID")).Value().toLong();
}

bool clsOrgan::holdsRow() const { return id_ != 0 && row_.isOpen() && !row_.Eof(); }

vb::Variant clsOrgan::field(const char* name) { return row_(QString::fromLatin1(name)).Value(); }

QString clsOrgan::Director() { return holdsRow() ? textOf(field("Director")) : QString(); }

QString clsOrgan::PriceHeader() {
  if (!holdsRow()) return QString();
  return orUsual(field("PriceHeader"),
                 QStringLiteral("Прейскурант отпускных цен на заправку и рециклинг картриджей периферийных устройств "));
}

QString clsOrgan::PriceFooter() {
  if (!holdsRow()) return QString();
  return orUsual(field("PriceFooter"), QStringLiteral("Прайс составил ____________ (          )"));
}

QString clsOrgan::PriceNumber() {
  if (!holdsRow()) return QString();
  // Only Null gives "1": a stored empty text comes back empty, unlike the header and footer.
  const vb::Variant number = field("PriceNumber");
  return number.isNull() ? QStringLiteral("1") : textOf(number);
}

vb::Date clsOrgan::PriceDate() {
  if (!holdsRow()) return vb::Date();
  const vb::Variant date = field("PriceDate");
  // The usual date is taken at each call, so it moves on with the clock.
  return date.isNull() || date.isEmpty() ? vb::Today() : date.toDate();
}
