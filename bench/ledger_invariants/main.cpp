// Checks the stock ledger of the five-year centre database against the ledger's rules
// (tests/support/LedgerInvariants.h) and prints every breach; exits 1 when there is one.
//
//   build/bin/bench_ledger_invariants [database]
#include <QCoreApplication>
#include <QTextStream>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "LedgerInvariants.h"
#include "Stopwatch.h"

constexpr char kUsage[] = "usage: bench_ledger_invariants [FILE]";

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
  dao::Database db = dao::OpenDatabase(path);
  QStringList breaches;
  const double ms = bench::bestOfMs(1, [&] { breaches = testutils::ledgerBreaches(db); });
  QTextStream out(stdout);
  for (const QString& b : breaches.mid(0, 50)) out << b << '\n';
  out << path << ": " << breaches.size() << " breaches of the ledger's rules, checked in " << ms << " ms\n";
  return breaches.isEmpty() ? 0 : 1;
}
