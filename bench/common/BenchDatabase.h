#pragma once
// A generated database of a service centre for benchmarks: about a million rows in
// the tables the cartridge journal reads (client groups, clients with Cyrillic names,
// manufacturers, types, models, workers, TovarsSpecType rows and TovarsSpec rows,
// cartridge cards, and works spread over three years with reception, work and issue
// dates). The rows come from a fixed seed, so every run sees the same data. Tables are
// made through the data layer (Jet types), rows are written straight through SQLite.
#include <QString>

namespace bench {

struct BenchSize {
  int clients = 20000;
  int models = 500;
  int cards = 100000;
  int works = 850000;
  int firstYear = 2023;  // works run from 1 January of this year for three years
};

// Makes the file when it does not exist yet (or holds another size) and returns its path.
QString ensureBenchDatabase(const QString& path, const BenchSize& size = {});

}  // namespace bench
