#pragma once
// The service centre's own record (the first row of Organization): its name, address
// and telephones head reports and introduce it to the web server and in e-mails, and
// its barcode prefix starts the centre's sequential cartridge barcodes.
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "foundation/DataAccess.h"

struct CentreRecord {
  QString name;
  QString adress;
  QString phones;
  QString idBarCode;
  // The row read and its Name, Adress, Phones and IdBarCode as stored then; none for a
  // record not read.
  std::int32_t id = 0;
  FieldValues asRead = {};
};

// The prefix of the centre's sequential barcodes, the record's: empty until the main
// window loads; the options window replaces it when it saves a new prefix.
extern QString BarCodePrefix;

// Reads the prefix of the centre's record ("TST" when it has none); without a record the
// prefix stays as it was. An error shows its box.
void LoadBarCodeId();

// The first Organization row; nullopt when there is none. Errors go to the caller.
std::optional<CentreRecord> LoadCentreRecord();

// What the options store when "Ok" is pressed after the record was changed: what the
// worker changed of the record read (the row is added when there is none; a record another
// workstation changed since it was read refuses the whole saving, 3197, 3167 for one
// deleted, nothing written), the four check boxes as shared settings 24, 25,
// 35 and 56, and the web exchange's password, counter and hours as shared settings 29,
// 30 and 31: of these, when read (settingsAsRead), only those the worker changed, and a
// changed one another workstation changed since refuses the saving (3197), nothing
// written; read none, all of them are written. All of it or nothing; errors go to the
// caller.
struct CentreOptions {
  CentreRecord record;
  std::array<bool, 4> checks{};
  std::array<QString, 3> webExchange;
  // The shared settings as the window read them (or last stored them), by number, each
  // as ReadParTotal reads it; a setting not among them is written as given.
  std::optional<std::map<std::int16_t, QString>> settingsAsRead{};
};
void SaveCentreRecord(const CentreOptions& options);
// A shared setting of the options window stored the moment the worker changes it, in a
// posting of its own: only while it still holds what the window read (asRead, as
// ReadParTotal reads it with the default); one another workstation changed since is error
// 3197, nothing written. Errors go to the caller.
void StoreCentreSetting(std::int16_t number, const QString& defaultValue, const QString& asRead, const QString& value);

// The centre's record as a cleared database starts: the first Organization row gives way
// to one that asks for the centre's name, with the default barcode prefix "TST". Both
// in one transaction; an error shows its box and keeps the old record.
void OrganizationInit();
