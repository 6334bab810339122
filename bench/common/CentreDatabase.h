#pragma once
// The main database of a busy service centre after about five years, for benchmarks of
// the program's own code: the installed database brought up to date by the schema
// upgrade, as a workstation finds it, then filled with clients and their groups with
// Cyrillic names, cartridge cards and their works (received, worked on, issued, billed,
// some with defects, written off or never issued), goods with receipts, write-offs on
// works, stock issues and transfers, accounts with their acts and lines, transfers of
// cartridges between workers, web views, apparatus with repairs, goods and accessories,
// and staff tasks. The rows come from a fixed seed, so every run sees the same data.
//
// Generating takes a while, so the file is kept (with a mark of its size beside it) and
// reused while the size asked for stays the same.
#include <QString>

namespace bench {

struct CentreSize {
  int clients = 50000;
  int cards = 200000;
  int works = 1000000;
  int accounts = 100000;
  int stockMovements = 500000;
  int firstYear = 2021;  // works run from 1 January of this year
  int years = 5;
  int months = 0;  // when set, the works run this many months instead of `years`
  // Batches, apparatus and their repairs, web views, transfers of cartridges and tasks,
  // in percent of a busy centre's (a small database for tests takes a few).
  int others = 100;

  // One month of the same busy centre: each kind of row in the share a month has of the
  // five years, for tests that walk through the windows on real-looking data (made in
  // seconds).
  static CentreSize busyMonth() {
    CentreSize month;
    month.clients = 1000;
    month.cards = 8000;
    month.works = 17000;
    month.accounts = 1700;
    month.stockMovements = 8500;
    month.firstYear = 2026;
    month.years = 0;
    month.months = 1;
    month.others = 2;
    return month;
  }
};

// Makes the file when it is missing or was made for another size; returns its path.
// Uses the program folder and the settings file of a scratch folder while it upgrades.
QString ensureCentreDatabase(const QString& path, const CentreSize& size = {});

// The generator's cache file under the build tree, beside the benchmarks.
QString defaultCentreDatabasePath();

// The busy centre over `years` years (each year with the five-year centre's rows of a
// year, the last one 2025), made once beside the benchmarks as karvo_centre_Ny.yex; for
// five years the default centre itself. A cost that follows its rows is the same share
// of its rows on each.
QString centreOfYears(int years);

}  // namespace bench
