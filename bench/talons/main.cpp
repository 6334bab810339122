// bench_talons [RUNS] [FILE]
//
// The talons of the five-year centre database (CentreDatabase.h) built as the print
// container builds them, without a window: the reception talon (34), the A4 talon (36)
// and the tape talon (47) for the client with the most works overall, and
// the barcode dictionary of the workers (45). Each the median of RUNS builds (20 unless
// given); goals: each talon ≤ 50 ms, the dictionary ≤ 20 ms.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "Database.h"
#include "Dialogs.h"
#include "MainWindowPeriod.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/ReportContainer.h"

namespace {

// Runs the query as a snapshot, with params passed for its ? marks in order, and gives the first
// column of the first row, or an empty Variant when there are no rows. It reads MainDb, so main
// must have opened that first.
vb::Variant first(const QString& sql, const dao::Params& params = {}) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  return rs.Eof() ? vb::Variant() : rs(0).Value();
}

}  // namespace

constexpr char kUsage[] = "usage: bench_talons [RUNS] [FILE]";

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while QApplication is constructed, so this has to come before
  // it. A platform already set in the environment is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  ConnectSchemaConversions();
  RegisterProgramParts();
  // toInt gives 0 for text that is not a number, and max lifts 0 and negatives to 1: "abc" or "-5"
  // means one run, "50" means fifty. The median therefore has at least one time to work on.
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
  try {
    const QString centre = argc > 2 ? QString::fromLocal8Bit(argv[2]) : bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    vb::ScriptedDialogs dialogs;  // a box fails the run
    const QString path = folder.filePath(QStringLiteral("server.yex"));
    if (!QFile::copy(centre, path)) throw vb::Error(3000, QStringLiteral("Cannot copy ") + centre);
    // QFile::copy carries the permissions over, so a read-only centre file would leave a copy that
    // cannot be written to.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    MainDb = dao::OpenDatabase(path);
    NewDatabaseObjects();

    bench::MainWindowPeriod period;
    // The client with the most works, the main window's period over the whole history.
    const std::int32_t client = first(QStringLiteral(
        "SELECT TOP 1 CartCards.Client FROM CartCards INNER JOIN CartCardsTable ON CartCards.ID = CartCardsTable.Id_main "
        "GROUP BY CartCards.Client ORDER BY Count(CartCardsTable.Id) DESC")).toLong();
    period.begin = first(QStringLiteral("SELECT Min(FirstDate) FROM CartCardsTable")).toDate().dateOnly();
    period.end = first(QStringLiteral("SELECT Max(FirstDate) FROM CartCardsTable")).toDate().dateOnly();
    // The source hands out the address of this local, so period must outlive every container built
    // below.
    printing::setSource<printing::MainWindowSource>([&period]() -> printing::MainWindowSource* { return &period; });
    // The count only goes into the printed line, to show how much work the talons cover. The
    // values follow the order of the ? marks: begin, end, client.
    const std::int32_t works = first(QStringLiteral(
        "SELECT Count(*) FROM CartCards INNER JOIN CartCardsTable ON CartCards.ID = CartCardsTable.Id_main "
        "WHERE CartCardsTable.FirstDate BETWEEN ? AND ? AND CartCards.Client = ?"),
                                   {vb::Variant(period.begin), vb::Variant(period.end), vb::Variant(client)}).toLong();
    std::printf("client %d: %d works in %s to %s\n", client, works, qPrintable(period.begin.toDisplayText()),
                qPrintable(period.end.toDisplayText()));
    TalonClient = client;
    struct Case {
      const char* name;
      int code;
      std::int32_t param;
      const char* title;
      double goal;
    };
    const Case cases[] = {{"34 reception talon of the client", 34, client, "", 50},
                          {"36 A4 talon of the client", 36, client, "", 50},
                          {"47 tape talon of the client", 47, client, "", 50},
                          {"45 barcode dictionary of the workers", 45, 0, "Работники", 20}};
    for (const Case& c : cases) {
      int pages = 0;
      // The request is read from the Report globals, so they are all set before fromGlobals on
      // every build. The container is created and destroyed in here, so a timed build includes
      // both as well as MakeReport.
      const auto buildOnce = [&] {
        ReportMode = 2;
        ReportCode = static_cast<std::int16_t>(c.code);
        ReportParam = c.param;
        ReportParam2 = 0;
        ReportTitle = QString::fromUtf8(c.title);
        printing::ReportContainer container(printing::ReportRequest::fromGlobals());
        container.MakeReport();
        pages = static_cast<int>(container.pages().size());
      };
      // One build outside the timing, so that costs paid only on first use stay out of the median.
      buildOnce();
      std::vector<double> times;
      for (int i = 0; i < runs; ++i) times.push_back(bench::timeMs(buildOnce));
      const double ms = bench::medianMs(times);
      // The goal is compared with the unrounded median, so 50.004 ms prints as 50.00 and still
      // counts as not met.
      std::printf("%-40s %8.2f ms (%d pages)   goal ≤ %.0f ms: %s\n", c.name, ms, pages, c.goal,
                  ms <= c.goal ? "met" : "NOT met");
    }
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  // A missed goal shows only in the printed line; the exit code is still 0. A vb::Error ends the
  // run with 1.
  return 0;
}
