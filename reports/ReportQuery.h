#pragma once
// The queries of the main window's order for payment (20) and works detail (58) as their
// builders run them: the SQL and its bound values for a period and a client filter.
// Kept apart from the builders so that their cost can be measured alone.
#include <QString>
#include <cstdint>

#include "Database.h"
#include "VbDate.h"

namespace reports {

struct ReportQuery {
  QString sql;
  dao::Params params;
};

// The period's works with a recommendation, grouped by client, reception date, model and
// recommendation; client 0 for every client. The last day counts whole.
ReportQuery orderForPayQuery(vb::Date begin, vb::Date end, std::int32_t client);

// The goods written off to the period's works and the works booked on them, a line each,
// in the order of the printout; client 0 for every client. The last day counts whole.
ReportQuery worksDetailQuery(vb::Date begin, vb::Date end, std::int32_t client);

}  // namespace reports
