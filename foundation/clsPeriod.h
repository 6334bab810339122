#pragma once
// One month of the editing periods (table Periods): documents may be written only on
// dates of an open month. The object holds the month's row open as a dynaset once Init
// or SetPeriod has found (or made) it.
#include <QString>
#include <cstdint>

#include "Recordset.h"

class clsPeriod {
 public:
  clsPeriod() = default;
  clsPeriod(const clsPeriod&) = delete;
  clsPeriod& operator=(const clsPeriod&) = delete;

  // Whether the loaded month is closed; read only after Init or SetPeriod found it.
  bool ClosePeriod();
  // Closes or reopens the loaded month (nothing when no month is loaded).
  void setClosePeriod(bool closed);
  // Opens the month; when it has no row yet, makes it, but only for the current month
  // and the month before it within the current year: other months exist only when the
  // administrator made them. False when the month has no row and may not get one.
  bool SetPeriod(std::int16_t month, std::int16_t year);
  // Deletes the loaded month.
  void DeletePer();
  // Opens the month's row when there is one; makes nothing.
  void Init(std::int16_t month, std::int16_t year);
  // True when the last Init or SetPeriod found or made the month.
  bool Exist() const;
  // Counts the cartridge works with a TovarsSpec row started in the loaded month,
  // stores the count in the month's row and returns it; 0 when no month is loaded.
  std::int32_t TotalWorks();
  // The cartridge works with a TovarsSpec row started in the month, wherever it has a row.
  static std::int32_t CountWorks(std::int16_t month, std::int16_t year);
  // Whether SetPeriod may make the month today: the current month, or the one before it
  // in the same year.
  static bool MayComeIntoBeing(std::int16_t month, std::int16_t year);

  // The loaded row's ID; 0 for a new object.
  std::int32_t Id() const { return id_; }

 private:
  void openMonth(std::int16_t month, std::int16_t year);

  dao::Recordset rs_;
  dao::Recordset rsCount_;
  QString sql_;
  std::int32_t id_ = 0;
  bool exist_ = false;
};
