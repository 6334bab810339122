#pragma once
// The rules of the main window's filter strip that need no window: the quick periods, the
// cartridge journal's views chosen from their lists, the date bases and the lists that
// the combos load when they take the focus.
#include <QString>
#include <cstdint>
#include <optional>

#include "VbDate.h"

// The period of a quick option: 0 today, 1 the week (Monday to Sunday), 2 the month,
// 3 the year, each holding today.
struct QuickPeriod {
  vb::Date begin;
  vb::Date end;
};
QuickPeriod QuickPeriodOf(int option, vb::Date today);

// The cartridge journal's view chosen in the list beside "Другие" (list 0), "Обменный
// фонд" (list 1) or "Спецификация" (list 2); nothing chosen (-1) counts as the first item.
std::int16_t CartridgeViewOfList(int list, int listIndex);
// The view "Списанные картриджи!", the one that also empties the batch list.
inline constexpr std::int16_t kWrittenOffView = 19;

// The date basis of a section's journals: its code;name list and the local setting it is
// kept in. Sections other than 1 and 3 have none.
struct DateBasis {
  const char16_t* list;
  int setting;
};
std::optional<DateBasis> DateBasisOf(int activeModule);
// The name a date-basis code is shown with: 0 "прием", 1 "выдача", 2 "работа"; other codes none.
std::optional<QString> DateBasisText(int code);

// The lists loaded when a combo takes the focus. Codes go in as decimal numbers, 0
// included, so a list that depends on an empty filter stays empty. None for a section
// whose combo keeps the list it has.
std::optional<QString> TypeListSql(int activeModule);
std::optional<QString> ModelListSql(int activeModule, std::int32_t manuf, std::int32_t type);
// The clients of a client group (sections 1, 3 and 7) or the goods of a goods group
// (sections 2 and 6); the group code 0 lists only those without a group.
QString ClientListSql(std::int32_t group);
QString GoodsListSql(std::int32_t group);
inline const QString kMarkListSql = QStringLiteral("SELECT CartQuality.Id, CartQuality.Name FROM CartQuality");

// Sections (ActiveModule) whose combos cbmGroupe(0)/cbmGoods(0) filter by client.
inline bool FiltersByClient(int activeModule) { return activeModule == 1 || activeModule == 3 || activeModule == 7; }
