/*
 * Loads, saves, chooses and deletes the organisations in AccountOrg, and keeps the current one in
 * parameter 71. An organisation travels as an array of box texts whose positions match
 * OrganisationFields, together with the field values as last read. SaveOrganisation checks the
 * boxes, then either adds a row or writes the changed fields, and refreshes those values for the
 * next save. The `where` text is set along the way so that, when an error is raised, the caller
 * can name the field concerned.
 */
#include "clients/OwnOrganisations.h"

#include <cmath>

#include "JetErrors.h"
#include "Recordset.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "foundation/WorkText.h"

namespace {

QString fieldName(int box) { return QString::fromLatin1(OrganisationFields()[static_cast<std::size_t>(box)]); }

QString valueText(const vb::Variant& v) { return v.isNull() ? QStringLiteral("NULL") : textOf(v); }

// The VAT rate as typed ("20", "20,5" or "20.5"); an empty box is 0.
std::optional<double> vatRate(const QString& text) {
  // An empty box and a text that is no number must stay apart: the first gives 0, the second no
  // value, which SaveOrganisation answers with VatNotNumber.
  if (text.trimmed().isEmpty()) return 0.0;
  const vb::Variant typed(DotToComma(text));
  if (!typed.isNumeric()) return std::nullopt;
  const double rate = typed.toDouble();
  if (!std::isfinite(rate)) return std::nullopt;
  return rate;
}

// The fields an organisation's saving compares and writes: every box's but the Id's,
// its status and its price-list date.
QStringList savedFields() {
  // Starts at 1 because box 0 is the Id. The order must stay that of typedFields, since
  // requireFieldSizes pairs the two lists by position.
  QStringList fields;
  for (int box = 1; box < kOrganisationBoxes; ++box) fields << fieldName(box);
  return fields << QStringLiteral("Status") << QStringLiteral("PriceDate");
}

// The values of those fields as the boxes hold them.
FieldValues typedFields(const Organisation& o, double vat) {
  FieldValues now;
  for (int box = 1; box < kOrganisationBoxes; ++box) {
    const QString& text = o.boxes[static_cast<std::size_t>(box)];
    // A bank text of 60 characters is stored as its first 50.
    if (box == kOrganisationBankBox)
      now.emplace_back(fieldName(box), text.left(50));
    else if (box == kOrganisationVatBox)
      now.emplace_back(fieldName(box), vat);
    else
      now.emplace_back(fieldName(box), text);
  }
  now.emplace_back(QStringLiteral("Status"), o.status);
  now.emplace_back(QStringLiteral("PriceDate"), dateOrNull(o.priceDate));
  return now;
}

// A changed text longer than its field is named in `where` before anything is written.
void requireFieldSizes(const FieldValues& now, const FieldValues& asRead, QString& where) {
  // Opened for the field definitions only; no row is needed to ask for a size.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.* FROM AccountOrg WHERE AccountOrg.Id = 0"),
                                           dao::dbOpenSnapshot);
  for (std::size_t i = 0; i < now.size(); ++i) {
    const auto& [field, value] = now[i];
    // Only changed texts are measured, so an untouched value cannot block a save. A field beyond
    // the end of asRead counts as changed.
    if (!value.isString() || (i < asRead.size() && SameFieldValue(value, asRead[i].second))) continue;
    const int size = rs(field).Size();
    // A size of 0 means the field states no limit, as with memo fields.
    if (size > 0 && value.stringRef().size() > size) {
      where = QStringLiteral("Поле ") + field + QStringLiteral(" значение ") + value.stringRef();
      dao::err::raise(dao::err::FieldTooSmall);
    }
  }
}

}  // namespace

const std::array<const char*, kOrganisationBoxes>& OrganisationFields() {
  // The position of a name is its box number. Moving one would send the text of a box to another
  // field, unless the box constants move with it.
  static const std::array<const char*, kOrganisationBoxes> fields = {
      "Id",          "Name",      "Adress",     "Phones",     "Director",    "GlBuh",     "Bank",
      "Account",     "OKPO",      "MFO",        "Prefix",     "PDV",         "Remark",    "Valuta",
      "Programmer",  "AccountCorr", "PriceHeader", "PriceNumber", "PriceFooter", "OKPO1", "SvidNumber",
      "SvidIssued",  "KPP",       "ORGN",       "EMail",      "WWW",         "SvidPDV"};
  return fields;
}

Organisation NewOrganisation() {
  Organisation o;
  // The Id "0" is what makes SaveOrganisation add a row instead of looking for one.
  o.boxes[kOrganisationIdBox] = QStringLiteral("0");
  o.boxes[kOrganisationVatBox] = QStringLiteral("0");
  return o;
}

QString OrganisationName(std::int32_t id) {
  // An id without a row gives an empty name, as does a row whose name is empty.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.Name FROM AccountOrg WHERE AccountOrg.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  return rs.Eof() ? QString() : textOf(rs(0).Value());
}

std::optional<Organisation> LoadOrganisation(std::int32_t id, QString& where) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.* From AccountOrg WHERE (((AccountOrg.Id)=?))"),
                                           dao::dbOpenSnapshot, 0, {id});
  if (rs.Eof()) return std::nullopt;
  Organisation o;
  // The field is named in `where` before it is read and its value added afterwards, so a failing
  // read still tells which field it was.
  for (int box = 0; box < kOrganisationBoxes; ++box) {
    where = QStringLiteral("Поле ") + fieldName(box);
    const vb::Variant value = rs(fieldName(box)).Value();
    where += QStringLiteral(" значение ") + valueText(value);
    o.boxes[static_cast<std::size_t>(box)] = textOf(value);
  }
  const vb::Variant status = rs(QStringLiteral("Status")).Value();
  // A row without a status is taken as status 1.
  o.status = status.isNull() || status.isEmpty() ? 1 : status.toLong();
  const vb::Variant date = rs(QStringLiteral("PriceDate")).Value();
  if (date.isDateLike()) o.priceDate = date.toDate();
  // These are the raw field values, not the box texts, so Null stays Null for the later
  // comparison.
  for (const QString& field : savedFields()) o.asRead.emplace_back(field, rs(field).Value());
  return o;
}

namespace {

// A new organisation from its boxes; its Id.
std::int32_t addOrganisation(const Organisation& o, double vat, QString& where) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.* From AccountOrg WHERE AccountOrg.Id = 0"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  try {
    // As in loading, `where` is set before the assignment that may fail, and so names the field at
    // fault.
    for (const auto& [field, value] : typedFields(o, vat)) {
      where = QStringLiteral("Поле ") + field + QStringLiteral(" значение ") + textOf(value);
      rs(field) = value;
    }
    rs.Update();
  } catch (...) {
    // Nothing of a failed save is written; the next save tries again.
    rs.CancelUpdate();
    throw;
  }
  // The added row has to be made current before its Id can be read.
  rs.SetBookmark(rs.LastModified());
  return rs(QStringLiteral("Id")).Value().toLong();
}

}  // namespace

OrganisationSave SaveOrganisation(Organisation& o, QString& where) {
  // A reference into the boxes: the "0" put in for an empty code, and later the new Id, show up in
  // the caller's organisation.
  QString& code = o.boxes[kOrganisationIdBox];
  if (code.trimmed().isEmpty()) code = QStringLiteral("0");
  const vb::Variant id(code);
  // A box holding something else than an Id finds no organisation.
  if (!id.isNumeric()) return OrganisationSave::NotFound;
  // "0" or an empty box adds a row; "12" edits row 12.
  const bool adding = id.toDouble() == 0;
  // An organisation without a name would never be offered in the list, and documents
  // issued in its name would carry none.
  if (adding && o.boxes[kOrganisationNameBox].trimmed().isEmpty()) return OrganisationSave::NoName;
  // Checked before either branch, so a wrong rate stops the save with nothing written.
  const std::optional<double> vat = vatRate(o.boxes[kOrganisationVatBox]);
  if (!vat) return OrganisationSave::VatNotNumber;

  std::int32_t saved = 0;
  if (adding) {
    saved = addOrganisation(o, *vat, where);
  } else {
    saved = id.toLong();
    const FieldValues now = typedFields(o, *vat);
    // Runs before the transaction, so a text that is too long raises its error with no field
    // changed.
    requireFieldSizes(now, o.asRead, where);
    InOneTransactionTold([&] {
      // A box nobody changed is not written: what another workstation typed into it since
      // stays, and a row it changed at all is refused whole (3197) for the worker to see.
      WriteChangedFields(QStringLiteral("AccountOrg"), saved, o.asRead, now);
      return true;
    });
    // A row that is gone although no error was raised ends here, before parameter 71 is set to an
    // Id that does not exist.
    if (!bounds::rowExists(QStringLiteral("AccountOrg"), saved)) return OrganisationSave::NotFound;
  }
  // Reads back what is now stored. With the old values, a second save from the same card would
  // take its own first save for a change made elsewhere.
  o.asRead = StoredFields(QStringLiteral("AccountOrg"), saved, savedFields());
  code = QString::number(saved);
  // Adding counts as a choice and raises the counter; saving an existing organisation sets the
  // parameter without raising it.
  if (adding)
    ChooseOrganisation(saved);
  else
    SetPar(71, code);
  return OrganisationSave::Saved;
}

namespace {
// Counts the calls of ChooseOrganisation since the program started. Comparing two readings shows
// whether a choice was made in between.
std::uint64_t g_choices = 0;
}  // namespace

void ChooseOrganisation(std::int32_t id) {
  SetPar(71, QString::number(id));
  ++g_choices;
}

std::uint64_t OrganisationChoices() { return g_choices; }

std::int32_t CurrentOrganisation() {
  const vb::Variant stored(ReadPar(71, vb::Variant(0)));
  const std::int32_t id = stored.isNumeric() ? stored.toLong() : 0;
  // The stored Id counts only while its row exists; a deleted organisation falls through to the
  // search below.
  if (id != 0 && bounds::rowExists(QStringLiteral("AccountOrg"), id)) return id;
  // Two rows are enough to tell a single organisation from several. If only 4 has a name, 4 is
  // stored and returned; with 4 and 9 the answer is 0 and nothing is stored.
  dao::Recordset named = MainDb.OpenRecordset(
      QStringLiteral("SELECT TOP 2 AccountOrg.Id FROM AccountOrg WHERE Len(AccountOrg.Name) > 0 ORDER BY AccountOrg.Id"),
      dao::dbOpenSnapshot);
  if (named.Eof()) return 0;
  // The Id must be taken before MoveNext leaves the row.
  const std::int32_t only = named(0).Value().toLong();
  named.MoveNext();
  if (!named.Eof()) return 0;
  SetPar(71, QString::number(only));
  return only;
}

// Adds the counts of two tables: 3 rows in AccountT and 2 in VcartT give 5, the number shown in
// the refusal.
std::int32_t OrganisationDocuments(std::int32_t id) {
  return CountOf(QStringLiteral("SELECT Count(AccountT.Id) FROM AccountT WHERE AccountT.Id_organ = ?"), {id}) +
         CountOf(QStringLiteral("SELECT Count(VcartT.Id) FROM VcartT WHERE VcartT.Id_organ = ?"), {id});
}

Refusal OrganisationInUse(std::int32_t documents) {
  return {QStringLiteral("Удаление невозможно!На организацию выставлено %1 счетов!").arg(documents), vb::vbInformation,
          vb::appTitle()};
}

Outcome DeleteOrganisation(std::int32_t id) {
  return InOneTransaction([&] {
    // A document of the organisation would print without its seller, and every save of
    // its account would fail for the organisation it names.
    if (const std::int32_t documents = OrganisationDocuments(id)) return refuse(OrganisationInUse(documents));
    // With dbFailOnError a delete that the database rejects raises an error instead of passing
    // unnoticed.
    MainDb.Execute(QStringLiteral("DELETE * FROM AccountOrg WHERE ID = ?"), dao::dbFailOnError, {id});
    return true;
  });
}

// The length test drops Null names as well as empty ones, because the length of Null is Null and
// the comparison then fails.
QString OrganisationListSql() {
  return QStringLiteral("SELECT AccountOrg.Id, AccountOrg.Name From AccountOrg WHERE len(AccountOrg.Name)>0  "
                        "ORDER BY AccountOrg.Name ");
}

QString OrganisationStatusSql() {
  return QStringLiteral(
      "SELECT  AccountOrgStatus.Id, AccountOrgStatus.Name From AccountOrgStatus ORDER BY AccountOrgStatus.Name");
}
