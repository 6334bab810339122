#pragma once
// The own organisations (AccountOrg) in whose name the centre issues accounts, acts,
// waybills and cash memos, as the sales settings show and save them. The workstation
// works in the name of one of them, the current one of local setting 71: choosing one
// and saving one make it current.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"

// The organisation's boxes, one a field, in the order the form shows them.
inline constexpr int kOrganisationBoxes = 27;
inline constexpr int kOrganisationIdBox = 0;
inline constexpr int kOrganisationNameBox = 1;
inline constexpr int kOrganisationBankBox = 6;
inline constexpr int kOrganisationVatBox = 11;
inline constexpr int kOrganisationCurrencyBox = 13;
// The AccountOrg field shown in each box.
const std::array<const char*, kOrganisationBoxes>& OrganisationFields();

struct Organisation {
  // The boxes' texts; box 0 holds the Id ("0" for a new organisation).
  std::array<QString, kOrganisationBoxes> boxes;
  // The legal status chosen (AccountOrgStatus.Id), 0 for none.
  std::int32_t status = 0;
  std::optional<vb::Date> priceDate;
  // The fields of a stored organisation as they were read (every box's field, Status and
  // PriceDate); none for a new one.
  FieldValues asRead = {};
};

// The boxes of a new organisation: Id and VAT rate "0", every other box empty.
Organisation NewOrganisation();

// The workstation's own organisation, in whose name it makes its accounts, acts and
// price lists: the one local setting 71 names, when that organisation is there. A
// workstation that never chose one (a second workstation on the same main database) or
// whose organisation was deleted takes the only organisation with a name, which then
// becomes its own; with none, or with several to choose from, 0: the worker has to
// choose one in the sales settings first. Errors go to the caller.
std::int32_t CurrentOrganisation();

// The worker's choice of the organisation the workstation works in, in the sales
// settings (a row chosen in their list, or a new organisation added there): it becomes
// the workstation's own. The choices are counted, so that a window that opens the
// settings for an organisation to be chosen tells a choice, of whatever organisation,
// from the settings closed without one.
void ChooseOrganisation(std::int32_t id);
// How many times an organisation was chosen since the program started.
std::uint64_t OrganisationChoices();

// The name of the organisation with that Id; "" when there is none or it has no name.
// Errors go to the caller.
QString OrganisationName(std::int32_t id);

// The organisation with that Id, nullopt when there is none. `where` follows the fields
// as they are read ("Поле Name значение …"), so that an error can name the one it
// stopped at. Errors go to the caller.
std::optional<Organisation> LoadOrganisation(std::int32_t id, QString& where);

enum class OrganisationSave {
  Saved,         // written; box 0 holds its Id and it is the current organisation now
  NotFound,      // no organisation has the Id of box 0 (deleted meanwhile): nothing written
  NoName,        // a new organisation without a name is not added
  VatNotNumber,  // the VAT rate is not a number: nothing written
};
// Adds the organisation (Id "0" or empty) or writes into the one with that Id the fields
// the worker changed since it was read (asRead), and makes it the current one (an
// organisation added is chosen: ChooseOrganisation). Another workstation may have
// changed the organisation meanwhile (its phones, its bank): then nothing is written,
// error 3197 (3167 for one deleted since), and the window reads it again. The bank keeps
// its first 50 characters, an empty VAT rate is 0. An error (a text longer than its
// field) leaves the row as it was, with `where` naming the field; errors go to the
// caller. Saved, asRead holds the organisation as stored now.
OrganisationSave SaveOrganisation(Organisation& organisation, QString& where);

// The documents issued in the organisation's name: its accounts (their acts, waybills
// and cash memos are numbered in their series and go with them) and its hand-over acts.
std::int32_t OrganisationDocuments(std::int32_t id);
// The refusal of deleting an organisation that `documents` documents name.
Refusal OrganisationInUse(std::int32_t documents);
// Deletes the organisation's row. Its documents are counted again inside the deleting
// transaction: an account or act made in its name on another workstation after the
// window counted them refuses the deletion (OrganisationInUse), nothing deleted, for
// the window to show once the transaction has ended.
Outcome DeleteOrganisation(std::int32_t id);

// The list of organisations the worker chooses from: those with a name.
QString OrganisationListSql();
// The legal statuses, by name.
QString OrganisationStatusSql();
