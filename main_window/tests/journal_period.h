#pragma once
// The period the journal tests run over, as the journals' filters take it and as their
// SQL texts write it: March 2026, the end at the last second of its last day.
#include <QString>

#include "VbDate.h"
#include "main_window/JournalLoading.h"

namespace journaltest {

inline const QString kStart = QStringLiteral("#03/01/2026#");
inline const QString kEnd = QStringLiteral("#03/31/2026 23:59:59#");

// A period's filters with the user's status (0: none chosen) and no other filter.
inline JournalFilters period(vb::Date begin, vb::Date end, std::int16_t userStatus = 1) {
  JournalFilters f;
  f.begin = begin;
  f.end = end;
  f.userStatus = userStatus;
  return f;
}
inline JournalFilters march(std::int16_t userStatus = 1) {
  return period(vb::Date::fromParts(2026, 3, 1), vb::Date::fromParts(2026, 3, 31), userStatus);
}

}  // namespace journaltest
