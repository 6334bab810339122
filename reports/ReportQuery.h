#pragma once
// The queries of the main window's order for payment (20) and works detail (58) as their
// builders run them: the SQL and its bound values for a period and a client filter.
// Kept apart from the builders so that their cost can be measured alone.
#include <QString>
#include <cstdint>
#include <vector>

#include "Database.h"
#include "Recordset.h"
#include "VbDate.h"

namespace reports {

struct ReportQuery {
  QString sql;
  dao::Params params;
};

// The period's works with a recommendation, grouped by client, reception date, model and
// recommendation; client 0 for every client. The last day counts whole.
ReportQuery orderForPayQuery(vb::Date begin, vb::Date end, std::int32_t client);

// The same rows as statements read one after another, for the first page to come before
// a long period is sorted: at most 31 days are the one statement; a longer period reads the
// clients without a name, then the first `firstClients` clients by name (through the
// names' index), then the rest. Reads the clients' names from the main database.
std::vector<ReportQuery> orderForPayPieces(vb::Date begin, vb::Date end, std::int32_t client,
                                           int firstClients = 1000);

// The goods written off to the period's works and the works booked on them, a line each,
// in the order of the printout; client 0 for every client. The last day counts whole.
ReportQuery worksDetailQuery(vb::Date begin, vb::Date end, std::int32_t client);

// The works detail as the report reads it: a period of at most 31 days as its one
// statement; a longer one as the same statement over its first 31 days, then over the
// rest, so that the first page is laid out from the first month's rows, where the whole
// period's statement sorts every row before its first. One after the other they give
// that statement's rows in its order: the work's date leads the order, and each line is
// one work's (grouped by the work and its date, and the union's equal lines carry the
// same work), so no line belongs to both.
std::vector<ReportQuery> worksDetailPieces(vb::Date begin, vb::Date end, std::int32_t client);

// Statements read one after another as one run of rows, the next opened only once the
// one before has given its last row. The first is opened at once.
class PieceRows {
 public:
  explicit PieceRows(std::vector<ReportQuery> pieces);
  // True once the last statement is read; moves on to the next statement first.
  bool Eof();
  void MoveNext() { rs_.MoveNext(); }
  // The current statement's recordset; the same object as the statements follow.
  dao::Recordset& rows() { return rs_; }

 private:
  void open(std::size_t piece);
  std::vector<ReportQuery> pieces_;
  std::size_t next_ = 0;
  dao::Recordset rs_;
};

}  // namespace reports
