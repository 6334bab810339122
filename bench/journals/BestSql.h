#pragma once
// The best SQL a developer writes by hand for a journal view's rows, straight for SQLite:
// the rows of the loader's statement, in its order (bench_journals --same-rows checks it
// by a hash of every row), with the joins, the plan and the native functions a person
// would choose. The period comes as ?1 and ?2, its first and last moments as the file
// stores dates. Without a figure for the view: none.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

namespace bench {

struct BestSqlAsked {
  std::string view;      // as bench_journals names it ("cartridges: all")
  std::int16_t status;   // the worker's status
  bool wholePeriod;      // the five years: a plan that reads the table through pays
};

std::optional<QByteArray> bestSql(const BestSqlAsked& asked);

}  // namespace bench
