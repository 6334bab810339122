/*
 * Turns choices made in the filter strip into plain values: a date range, a view code, a date
 * basis or the text of a query. The functions keep no state and touch neither the window nor the
 * database, so the caller runs the SQL and puts the results on screen. Sections with nothing to
 * offer get an empty optional, which the caller has to test before use.
 */
#include "main_window/FilterStrip.h"

QuickPeriod QuickPeriodOf(int option, vb::Date today) {
  const vb::Date day = today.dateOnly();
  switch (option) {
    case 1: {
      // The week runs from Monday: step back to it (Sunday counts as day 1 of VB's week).
      vb::Date monday = day;
      while (monday.weekday() != 2) monday = monday.addDays(-1);
      // A Sunday steps back six days, so it closes the week instead of opening the next.
      return {monday, monday.addDays(6)};
    }
    case 2: {
      const vb::Date first = vb::Date::fromParts(day.year(), day.month(), 1);
      // Going to the next month's first day and back one finds the month's length: 10 February
      // 2024 gives 1 to 29 February.
      return {first, first.addMonths(1).addDays(-1)};
    }
    case 3: {
      const vb::Date first = vb::Date::fromParts(day.year(), 1, 1);
      return {first, first.addMonths(12).addDays(-1)};
    }
    // Option 0 lands here, and so does an unknown number.
    default: return {day, day};
  }
}

std::int16_t CartridgeViewOfList(int list, int listIndex) {
  switch (list) {
    case 0: {
      static constexpr std::int16_t kinds[] = {5, 6, 7, 8, 9, 10, kWrittenOffView};
      // The upper bound is the array's last index and must move with it; -1 or an index past the
      // end gives 5.
      return listIndex >= 1 && listIndex <= 6 ? kinds[listIndex] : kinds[0];
    }
    case 1: {
      static constexpr std::int16_t kinds[] = {13, 11, 14, 15, 16};
      return listIndex >= 1 && listIndex <= 4 ? kinds[listIndex] : kinds[0];
    }
    default: return 17;
  }
}

std::optional<DateBasis> DateBasisOf(int activeModule) {
  // The list is not in code order: 2 stands before 1. Its names must match those in DateBasisText.
  if (activeModule == 1) return DateBasis{u"0;прием;2;работа;1;выдача", 40};
  if (activeModule == 3) return DateBasis{u"0;прием;1;выдача", 85};
  return std::nullopt;
}

std::optional<QString> DateBasisText(int code) {
  switch (code) {
    case 0: return QStringLiteral("прием");
    case 1: return QStringLiteral("выдача");
    case 2: return QStringLiteral("работа");
    default: return std::nullopt;
  }
}

std::optional<QString> TypeListSql(int activeModule) {
  if (activeModule == 1 || activeModule == 6)
    return QStringLiteral("SELECT CartType.Id, CartType.Name") + QStringLiteral(" FROM CartType  ORDER BY CartType.Name ");
  if (activeModule == 3)
    return QStringLiteral("SELECT AppTypes.Id, AppTypes.Name") + QStringLiteral(" FROM  AppTypes ") +
           QStringLiteral(" ORDER BY AppTypes.Name");
  return std::nullopt;
}

std::optional<QString> ModelListSql(int activeModule, std::int32_t manuf, std::int32_t type) {
  if (activeModule == 1 || activeModule == 6)
    return QStringLiteral("SELECT CartModels.Id, CartModels.Name From CartModels ") +
           QStringLiteral(" Where CartModels.Manuf = ") + QString::number(manuf) +
           QStringLiteral(" And CartModels.Type = ") + QString::number(type) + QStringLiteral(" ORDER BY CartModels.Name ");
  if (activeModule == 3)
    return QStringLiteral("SELECT Id, Name From AppModels") + QStringLiteral(" WHERE     (Manuf = ") +
           QString::number(manuf) + QStringLiteral(") AND (Type = ") + QString::number(type) + QStringLiteral(")") +
           QStringLiteral(" ORDER BY Name");
  return std::nullopt;
}

// Blank names are left out here; a Null name fails the length test as well.
QString ClientListSql(std::int32_t group) {
  return QStringLiteral(" SELECT Clients.Id, Clients.Name From Clients ") + QStringLiteral(" Where Clients.Id_main = ") +
         QString::number(group) + QStringLiteral(" AND len(trim(Clients.Name))>0") +
         QStringLiteral(" ORDER BY Clients.Name ");
}

QString GoodsListSql(std::int32_t group) {
  return QStringLiteral(" SELECT Tovars.Id, Tovars.Name ") + QStringLiteral(" FROM  Tovars ") +
         QStringLiteral(" Where Tovars.Id_main = ") + QString::number(group) + QStringLiteral(" ORDER BY Tovars.Name ");
}
