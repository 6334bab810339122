#pragma once
// The baseline of the benchmarks: a prepared statement run straight through SQLite,
// every row stepped and every column read, then reset for the next run.
#include <sqlite3.h>

#include <vector>

namespace bench {

// The number of rows; with `firstColumn`, the first column's values as whole numbers too.
inline long long readRaw(sqlite3_stmt* st, std::vector<sqlite3_int64>* firstColumn = nullptr) {
  long long n = 0;
  const int columns = sqlite3_column_count(st);
  if (firstColumn) firstColumn->clear();
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++n;
    if (firstColumn) firstColumn->push_back(sqlite3_column_int64(st, 0));
    for (int i = 0; i < columns; ++i) {
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: sqlite3_column_int64(st, i); break;
        case SQLITE_FLOAT: sqlite3_column_double(st, i); break;
        case SQLITE_TEXT: sqlite3_column_text(st, i); break;
        default: break;
      }
    }
  }
  sqlite3_reset(st);
  return n;
}

}  // namespace bench
