#pragma once
// clsOrgan: the workstation's own organisation (the AccountOrg row of local setting 71,
// or the only one there is: CurrentOrganisation) as the price list shows it: its title, number, date and signature line.
#include <QString>
#include <cstdint>

#include "Recordset.h"
#include "VbDate.h"

class clsOrgan {
 public:
  // Opens the current organisation's row; errors go to the caller.
  clsOrgan();
  clsOrgan(const clsOrgan&) = delete;
  clsOrgan& operator=(const clsOrgan&) = delete;

  // Without a current organisation the texts are empty and the date is the zero date.
  QString Director();
  // The price list's title; a blank one gives the usual title.
  QString PriceHeader();
  // The signature line under the price list; a blank one gives the usual line.
  QString PriceFooter();
  // "1" when none was set.
  QString PriceNumber();
  // Today when none was set.
  vb::Date PriceDate();

  // Values of the object only.
  QString Adres() const { return adres_; }
  void setAdres(const QString& text) { adres_ = text; }
  QString Phone() const { return phone_; }
  void setPhone(const QString& text) { phone_ = text; }
  QString Email() const { return email_; }
  void setEmail(const QString& text) { email_ = text; }

 private:
  bool holdsRow() const;
  vb::Variant field(const char* name);

  std::int32_t id_ = 0;
  dao::Recordset row_;
  QString adres_;
  QString phone_;
  QString email_;
};
