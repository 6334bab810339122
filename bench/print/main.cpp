// bench_print [--check] [FILE]
//
// A journal-like printout of the five-year centre database (CentreDatabase.h) laid out
// by the print engine and rendered, 100 and then 1,000 pages: the works of a period
// with their client, group, date, model and kind of work, grouped by client group, the
// client and work cells wrapped, a footer on every page, built by the test report's
// builder (printing/tests/support) from a recordset of the data layer.
//   - laid out, its query included: at least 500 pages a second (best of three);
//   - to PDF end to end (query, layout, PDF file): at least 50 pages a second;
//   - memory flat: the process's peak memory at 100 and at 1,000 pages (after the PDF),
//     and what the page models hold, each at most 25 KB a page more.
// --check exits 1 when a goal is missed (by hand only: a busy machine's figures wander).
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "CentreDatabase.h"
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

// The works of the period from its first day, grouped by the client's group.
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

// The process's peak resident memory so far, in kilobytes.
long peakKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

struct Build {
  int pages = 0;
  long long rows = 0;
  std::size_t modelBytes = 0;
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
  for (const auto& p : L.pages()) b.modelBytes += p->bytes();
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  bool check = false;
  QString path;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0)
      check = true;
    else
      path = QString::fromLocal8Bit(argv[i]);
  }
  int failures = 0;
  try {
    if (path.isEmpty()) path = bench::defaultCentreDatabasePath();
    bench::ensureCentreDatabase(path);
    vb::ScriptedDialogs dialogs;  // an engine error box would be counted, not shown
    dao::Database db = dao::OpenDatabase(path, false, true);

    // Works a day over the last year, so that a period holds enough rows for the pages.
    dao::Recordset last = db.OpenRecordset(QStringLiteral("SELECT Max(FirstDate) FROM CartCardsTable"), dao::dbOpenSnapshot);
    const vb::Date end(last(0).Value().toDate().serial() + 1);
    last.Close();
    dao::Recordset year = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE FirstDate >= ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Date(end.serial() - 365)});
    const double perDay = std::max(1.0, year(0).Value().toDouble() / 365.0);
    year.Close();
    std::printf("database %s, %.0f works a day\n", qPrintable(path), perDay);
    std::printf("%-34s %8s %8s %10s %10s %12s %s\n", "run", "pages", "rows", "ms", "pages/s", "peak KB", "");

    QTemporaryDir dir;
    long peakAt100 = 0;
    int pagesAt100 = 0;
    std::size_t modelAt100 = 0;
    for (int pages : {100, 1000}) {
      // Forty rows a page at most, and room to spare.
      const vb::Date from(end.serial() - std::ceil(pages * 40 * 1.5 / perDay));
      double best = 1e300;
      Build b;
      for (int run = 0; run < 3; ++run) {
        print::ReportLayout L;
        best = std::min(best, bench::timeMs([&] { b = layOut(db, from, end, pages, L); }));
      }
      const double layoutRate = b.pages / (best / 1000.0);
      const bool layoutOk = layoutRate >= kLayoutGoal;
      failures += layoutOk ? 0 : 1;
      std::printf("%-34s %8d %8lld %10.1f %10.1f %12ld %s\n", qPrintable(QStringLiteral("laid out, query included")),
                  b.pages, b.rows, best, layoutRate, peakKb(), layoutOk ? "ok" : "BELOW GOAL");

      const QString pdf = dir.filePath(QStringLiteral("journal%1.pdf").arg(pages));
      double pdfMs = 0;
      {
        print::ReportLayout L;
        pdfMs = bench::timeMs([&] {
          b = layOut(db, from, end, pages, L);
          std::vector<const print::Page*> all;
          for (const auto& p : L.pages()) all.push_back(p.get());
          print::writePdf(all, pdf);
        });
      }
      const double pdfRate = b.pages / (pdfMs / 1000.0);
      const bool pdfOk = pdfRate >= kPdfGoal;
      failures += pdfOk ? 0 : 1;
      const long peak = peakKb();
      std::printf("%-34s %8d %8lld %10.1f %10.1f %12ld %s\n", qPrintable(QStringLiteral("to PDF end to end")), b.pages,
                  b.rows, pdfMs, pdfRate, peak, pdfOk ? "ok" : "BELOW GOAL");
      std::printf("  PDF %lld KB; page models %.1f KB a page\n", QFileInfo(pdf).size() / 1024,
                  static_cast<double>(b.modelBytes) / 1024.0 / b.pages);
      if (!dialogs.messages().empty()) {
        std::printf("  engine errors: %zu, the first: %s\n", dialogs.messages().size(),
                    qPrintable(dialogs.messages().front().prompt));
        ++failures;
      }
      if (pages == 100) {
        peakAt100 = peak;
        pagesAt100 = b.pages;
        modelAt100 = b.modelBytes;
        continue;
      }
      const double growth = static_cast<double>(peak - peakAt100) / (b.pages - pagesAt100);
      const double modelGrowth = static_cast<double>(b.modelBytes - modelAt100) / 1024.0 / (b.pages - pagesAt100);
      const bool memoryOk = growth <= kMemoryGoalKb && modelGrowth <= kMemoryGoalKb;
      failures += memoryOk ? 0 : 1;
      std::printf("memory from %d to %d pages: peak %+.1f KB a page, page models %.1f KB a page  %s\n", pagesAt100,
                  b.pages, growth, modelGrowth, memoryOk ? "ok" : "ABOVE GOAL");
    }
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
    return 2;
  }
  return check && failures > 0 ? 1 : 0;
}
