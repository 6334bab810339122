#pragma once
// The main window's period and journal filters as the rating and the forecast windows
// take them: plain values, read once when a list is filled. A filter of a search combo
// counts as set when its text is not blank; its id is then the combo's code.
#include <QString>
#include <cstdint>

#include "Database.h"
#include "VbDate.h"

struct AnalysisFilters {
  vb::Date begin;  // dtBegin: the first day of the period
  vb::Date end;    // dtEnd: the last day, taken whole

  std::int32_t manuf = 0;   // cbmManuf
  std::int32_t worker = 0;  // cbmWorker
  QString workerName;
  std::int32_t client = 0;  // cbmGoods(0)
  QString clientName;
  std::int32_t appType = 0;  // cbmType, the apparatus type (apparatus rating only)
  // cbTypeS(2): the specification type counted when the cartridge journal shows the
  // view of one type (JournalKind 17); 0 otherwise.
  std::int32_t specType = 0;
  QString specTypeText;
};

// A query in Jet SQL with its values, bound in order.
struct AnalysisQuery {
  QString sql;
  dao::Params params;
};

// " c 01.03.2026 по 31.03.2026": the period as the captions show it (the "c" is the
// Latin letter, as the printouts have always read it).
QString AnalysisPeriodText(const AnalysisFilters& f);
