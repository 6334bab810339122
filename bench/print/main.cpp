// bench_print [--check] [FILE]
//
// A journal-like printout of the five-year centre database (CentreDatabase.h) laid out
// by the print engine and rendered, 100 and then 1,000 pages: the works of a period
// with their client, group, date, model and kind of work, grouped by client group, the
// client and work cells wrapped, a footer on every page, built by the test report's
// builder (printing/tests/support) from a recordset of the data layer.
//   - laid out, its query included: at least 500 pages a second (best of three);
//   - to PDF end to end (query, layout, PDF file): at least 50 pages a second;
//   - memory flat: from 100 to 1,000 pages the printout's peak memory (the peak of the
//     runs to layout and PDF above the peak of their query alone, whose sort holds the
//     period's rows) and the heap the laid-out pages hold each grow by at most 25 KB a
//     page.
// Each page count runs in a process of its own (the same program with --pages N), so
// that one run's freed memory does not hide the next one's peak; both first read the
// period of the largest run once, so that the database's page cache (bounded) holds the
// same in both and its growth does not count as the printout's, then give freed memory
// back and start the peak from there.
// --check exits 1 when a goal is missed (by hand only: a busy machine's figures wander).
#include <malloc.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "ProcessMemory.h"
#include "Database.h"
#include "Dialogs.h"
#include "PageRenderer.h"
#include "Recordset.h"
#include "ReportLayout.h"
#include "Stopwatch.h"
#include "TestReport.h"
#include "VbError.h"

namespace {

constexpr double kLayoutGoal = 500;  // pages a second
constexpr double kPdfGoal = 50;
constexpr double kMemoryGoalKb = 25;  // a page
constexpr int kLargest = 1000;

// The works of the period, grouped by the client's group.
const char* const kJournalSql =
    "SELECT ClientsGroupe.Name, CartCardsTable.FirstDate, Clients.Name, Clients.Adress, CartModels.Name, "
    "TovarsSpecType.Name, TovarsSpec.Price, CartCardsTable.Remark "
    "FROM (((((CartCardsTable INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.ID) "
    "INNER JOIN Clients ON CartCards.Client = Clients.ID) "
    "INNER JOIN ClientsGroupe ON Clients.Id_main = ClientsGroupe.Id) "
    "INNER JOIN CartModels ON CartCards.Model = CartModels.Id) "
    "INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) "
    "INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id "
    "WHERE CartCardsTable.FirstDate >= ? AND CartCardsTable.FirstDate < ? "
    "ORDER BY ClientsGroupe.Name, CartCardsTable.FirstDate";

long long heapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

struct Build {
  int pages = 0;
  long long rows = 0;
};

// Lays the journal of the period out until the page count passes `pages`.
Build layOut(dao::Database& db, vb::Date from, vb::Date to, int pages, print::ReportLayout& L) {
  dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kJournalSql), dao::dbOpenSnapshot, 0, {from, to});
  rs.releasePassedRecords();
  Build b;
  const auto text = [&rs](int i) {
    const vb::Variant v = rs(i).Value();
    return v.isNull() ? QString() : v.toString();
  };
  testreport::RowSource next = [&](testreport::Row& r) {
    if (rs.Eof() || L.iPageCount > pages) return false;
    r.group = text(0);
    r.date = rs(1).Value().toDate().toDisplayText().left(10);
    r.client = text(2) + QStringLiteral(", ") + text(3);
    r.work = text(4) + QStringLiteral(" — ") + text(5);
    const QString remark = text(7);
    if (!remark.isEmpty()) r.work += QStringLiteral("\r\n") + remark;
    r.sum = rs(6).Value().toDouble();
    r.continuation = false;
    ++b.rows;
    rs.MoveNext();
    return true;
  };
  testreport::buildTestReport(L, next);
  b.pages = static_cast<int>(L.pages().size());
  return b;
}

struct Figures {
  int pages = 0;
  long long rows = 0;
  double layoutMs = 0;
  double pdfMs = 0;
  long long pagesHeap = 0;  // bytes the laid-out pages hold
  long queryPeakKb = 0;  // the query alone
  long peakKb = 0;       // query, layout and PDF
  long long pdfKb = 0;
  int engineErrors = 0;
};

// One page count, in this process: the figures on one line for the parent.
int runPages(const QString& path, int pages) {
  vb::ScriptedDialogs dialogs;  // an engine error box is counted, not shown
  dao::Database db = dao::OpenDatabase(path, false, true);
  dao::Recordset last = db.OpenRecordset(QStringLiteral("SELECT Max(FirstDate) FROM CartCardsTable"), dao::dbOpenSnapshot);
  const vb::Date end(last(0).Value().toDate().serial() + 1);
  last.Close();
  dao::Recordset year = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE FirstDate >= ?"),
                                         dao::dbOpenSnapshot, 0, {vb::Date(end.serial() - 365)});
  const double perDay = std::max(1.0, year(0).Value().toDouble() / 365.0);
  year.Close();
  // Forty rows a page at most, and room to spare.
  const auto periodStart = [&](int n) { return vb::Date(end.serial() - std::ceil(n * 40 * 1.5 / perDay)); };
  {
    dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kJournalSql), dao::dbOpenSnapshot, 0, {periodStart(kLargest), end});
    rs.releasePassedRecords();
    while (!rs.Eof()) rs.MoveNext();
  }

  const vb::Date from = periodStart(pages);
  Figures f;
  // The query alone first: what its sort and rows take at their peak.
  long baseKb = testutils::startPeakKb();
  {
    dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kJournalSql), dao::dbOpenSnapshot, 0, {from, end});
    rs.releasePassedRecords();
    QString row;
    for (int n = 0; !rs.Eof() && n < pages * 40; ++n, rs.MoveNext()) row = rs(2).Value().toString();
  }
  f.queryPeakKb = testutils::statusKb("VmHWM:") - baseKb;
  baseKb = testutils::startPeakKb();
  f.layoutMs = 1e300;
  for (int run = 0; run < 3; ++run) {
    print::ReportLayout L;
    Build b;
    const long long before = heapInUse();
    f.layoutMs = std::min(f.layoutMs, bench::timeMs([&] { b = layOut(db, from, end, pages, L); }));
    f.pagesHeap = heapInUse() - before;
    f.pages = b.pages;
    f.rows = b.rows;
  }
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("journal.pdf"));
  f.pdfMs = bench::timeMs([&] {
    print::ReportLayout L;
    layOut(db, from, end, pages, L);
    std::vector<const print::Page*> all;
    for (const auto& p : L.pages()) all.push_back(p.get());
    print::writePdf(all, pdf);
  });
  f.peakKb = testutils::statusKb("VmHWM:") - baseKb;
  f.pdfKb = QFileInfo(pdf).size() / 1024;
  f.engineErrors = static_cast<int>(dialogs.messages().size());
  std::printf("FIGURES %d %lld %.3f %.3f %lld %ld %ld %lld %d\n", f.pages, f.rows, f.layoutMs, f.pdfMs, f.pagesHeap,
              f.queryPeakKb, f.peakKb, f.pdfKb, f.engineErrors);
  return 0;
}

bool readFigures(const QString& self, const QString& path, int pages, Figures& f) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(self, {QStringLiteral("--pages"), QString::number(pages), path});
  if (!child.waitForFinished(-1) || child.exitCode() != 0) return false;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (!line.startsWith("FIGURES ")) continue;
    const QList<QByteArray> v = line.mid(8).split(' ');
    if (v.size() != 9) return false;
    f = Figures{v[0].toInt(), v[1].toLongLong(), v[2].toDouble(), v[3].toDouble(), v[4].toLongLong(), v[5].toLong(),
                v[6].toLong(), v[7].toLongLong(), v[8].toInt()};
    return true;
  }
  return false;
}

}  // namespace

constexpr char kUsage[] = "usage: bench_print [--check] [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QGuiApplication app(argc, argv);
  // --pages N: one page count laid out in a process of its own.
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage, {{"--check"}, {"--pages", true}})) return *end;
  bool check = false;
  int childPages = 0;
  QString path;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0)
      check = true;
    else if (std::strcmp(argv[i], "--pages") == 0 && i + 1 < argc)
      childPages = std::atoi(argv[++i]);
    else
      path = QString::fromLocal8Bit(argv[i]);
  }
  try {
    if (path.isEmpty()) path = bench::defaultCentreDatabasePath();
    if (childPages > 0) return runPages(path, childPages);
    bench::ensureCentreDatabase(path);
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
    return 2;
  }

  std::printf("database %s\n", qPrintable(path));
  std::printf("%6s %7s %12s %10s %12s %10s %12s %11s %11s %9s\n", "pages", "rows", "layout ms", "pages/s", "to PDF ms",
              "pages/s", "pages' heap", "query peak", "print peak", "PDF KB");
  int failures = 0;
  Figures small;
  for (int pages : {100, kLargest}) {
    Figures f;
    if (!readFigures(QCoreApplication::applicationFilePath(), path, pages, f)) {
      std::printf("the run of %d pages failed\n", pages);
      return 2;
    }
    const double layoutRate = f.pages / (f.layoutMs / 1000.0);
    const double pdfRate = f.pages / (f.pdfMs / 1000.0);
    const bool ok = layoutRate >= kLayoutGoal && pdfRate >= kPdfGoal && f.engineErrors == 0;
    failures += ok ? 0 : 1;
    std::printf("%6d %7lld %12.1f %10.1f %12.1f %10.1f %9.1f KB %8ld KB %8ld KB %9lld  %s\n", f.pages, f.rows,
                f.layoutMs, layoutRate, f.pdfMs, pdfRate, f.pagesHeap / 1024.0 / f.pages, f.queryPeakKb,
                f.peakKb - f.queryPeakKb, f.pdfKb,
                ok ? "ok" : (f.engineErrors ? "ENGINE ERRORS" : "BELOW GOAL"));
    if (pages == 100) {
      small = f;
      continue;
    }
    const double span = f.pages - small.pages;
    const double peakGrowth = ((f.peakKb - f.queryPeakKb) - (small.peakKb - small.queryPeakKb)) / span;
    const double heapGrowth = (f.pagesHeap - small.pagesHeap) / 1024.0 / span;
    const bool flat = peakGrowth <= kMemoryGoalKb && heapGrowth <= kMemoryGoalKb;
    failures += flat ? 0 : 1;
    std::printf("from %d to %d pages: the printout's peak %+.1f KB a page, pages' heap %+.1f KB a page  %s\n", small.pages, f.pages,
                peakGrowth, heapGrowth, flat ? "ok" : "ABOVE GOAL");
  }
  return check && failures > 0 ? 1 : 0;
}
