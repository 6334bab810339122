#pragma once
// The queries of the main window's order for payment (20) and works detail (58) as their
// builders run them: the SQL and its bound values for a period and a client filter.
// Kept apart from the builders so that their cost can be measured alone.
#include <QString>
#include <cstdint>
#include <vector>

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

// The works detail as the report reads it: a period of at most a month as its one
// statement; a longer one as the same statement over each calendar month in turn (the
// first and the last may be parts of one), each reading its works along their date's
// index and giving its first row at once, where the whole period's statement sorts every
// row before its first. One after another they give that statement's rows in its order:
// the work's date leads the order, and each line is one work's (grouped by the work and
// its date, and the union's equal lines carry the same work), so no line belongs to two
// months.
std::vector<ReportQuery> worksDetailPieces(vb::Date begin, vb::Date end, std::int32_t client);

}  // namespace reports
