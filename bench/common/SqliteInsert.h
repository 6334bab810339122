#pragma once
// One prepared INSERT of a benchmark generator, bound and run row by row straight
// through SQLite: generating a million rows through the data layer would take minutes.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include "VbDate.h"

namespace bench {

class Insert {
 public:
  Insert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Insert() { sqlite3_finalize(st_); }
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  Insert& text(int i, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st_, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Insert& num(int i, long long v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  Insert& real(int i, double v) {
    sqlite3_bind_double(st_, i, v);
    return *this;
  }
  // A date as the data layer stores it.
  Insert& date(int i, vb::Date d) { return text(i, d.toStorageText()); }
  Insert& null(int i) {
    sqlite3_bind_null(st_, i);
    return *this;
  }
  // Runs the statement; false (with the reason in errmsg of the connection) on failure.
  bool run() {
    const int rc = sqlite3_step(st_);
    sqlite3_reset(st_);
    return rc == SQLITE_DONE;
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};

}  // namespace bench
