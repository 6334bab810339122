#pragma once
// The service centre's own record (the first row of Organization): its name, address
// and telephones head reports and introduce it to the web server and in e-mails, and
// its barcode prefix starts the centre's sequential cartridge barcodes. Also its logo.
#include <QString>
#include <array>
#include <optional>

struct CentreRecord {
  QString name;
  QString adress;
  QString phones;
  QString idBarCode;
};

// The first Organization row; nullopt when there is none. Errors go to the caller.
std::optional<CentreRecord> LoadCentreRecord();

// What the options store when "Ok" is pressed after the record was changed: the record
// (the row is added when there is none), the four check boxes as shared settings 24, 25,
// 35 and 56, and the web exchange's password, counter and hours as shared settings 29,
// 30 and 31. All of it or nothing; errors go to the caller.
struct CentreOptions {
  CentreRecord record;
  std::array<bool, 4> checks{};
  std::array<QString, 3> webExchange;
};
void SaveCentreRecord(const CentreOptions& options);

enum class LogoChange { Installed, NotAPicture };
// Makes the picture file the centre's logo, in place of the one there was. A file that
// is not a picture leaves the logo as it was. Errors (the logo folder cannot be written)
// go to the caller as error 75, the old logo kept.
LogoChange InstallLogo(const QString& file);
// Deletes the logo file; false when there was none.
bool DeleteLogo();
