// bench_print_journal [--check] [--rows N] [--pdf-pages N] [--grid-only] [FILE]
//
// The main window's journal "Картриджи: все" as the administrator prints it (report 5,
// view 1) from its grid: the grid made in memory from the works of the five-year centre
// database (CentreDatabase.h; FILE, read only, never made here), as the window shows
// them (barcode, reception, model, client, work and issue dates, specification, sum,
// remark), then handed to the print container as the window's journal source.
//   - laid out (every page) as the window lays it out: at least 1,000 pages a second, its
//     first page within 2 s;
//   - the peak memory of the layout above the grid: at most 400 MB, whatever the pages
//     (the figure a page is shown too);
//   - the first N pages (300 unless given, 0 every page) to PDF a page at a time, as a
//     printing sends them: at least 100 pages a second, the peak of preview and printing
//     above the grid at most 400 MB;
//   - the Excel export and its save: at least 100,000 rows a second, and a peak above
//     the grid of at most 200 bytes a row;
//   - a month (the latest 31 days): its works read, its grid made and its printout laid
//     out until the first page shows, within 2 s.
//   - the journal's grid itself, fgrWork(0) as the main window fills it with the
//     administrator's «все» over the whole period (read in pieces, every column): at
//     most 400 bytes a row of the process's memory.
// --rows N takes the first N works only; --grid-only measures the grid alone; --check
// exits 1 when a goal is missed (by hand only: a busy machine's figures wander).
#include <malloc.h>

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "ProcessMemory.h"
#include "Database.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "PageRenderer.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "WatchedReport.h"
#include "Worksheet.h"
#include "XlsxWriter.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/JournalPieces.h"
#include "foundation/report_sources/JournalSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/ReportCodes.h"
#include "printing/ReportContainer.h"
#include "reports/ReportDocuments.h"

namespace {

constexpr double kLayoutGoal = 1000;      // pages a second
constexpr double kPeakGoalMb = 400;       // above the grid, whatever the pages
constexpr double kFirstPageGoalMs = 2000;
constexpr double kPdfGoal = 100;          // pages a second
constexpr double kExcelGoal = 100000;     // rows a second
constexpr double kRowMemoryGoal = 200;    // bytes a row
constexpr double kMonthGoalMs = 2000;
constexpr double kGridRowGoal = 400;      // bytes a row of the journal's grid

// The works as the journal's grid lists them, oldest reception first.
const char* const kWorksSql =
    "SELECT CartCards.BarCode, CartCardsTable.FirstDate, CartModels.Name, Clients.Name, CartCardsTable.WorkDate, "
    "TovarsSpecType.Name, TovarsSpec.Version, CartCardsTable.LastDate, TovarsSpec.Price, CartCardsTable.Remark "
    "FROM ((((CartCardsTable INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.ID) "
    "INNER JOIN Clients ON CartCards.Client = Clients.ID) "
    "INNER JOIN CartModels ON CartCards.Model = CartModels.Id) "
    "INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) "
    "INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id "
    "WHERE CartCardsTable.FirstDate >= ? ORDER BY CartCardsTable.FirstDate, CartCardsTable.Id";

// A row keeps the fields of printing::CartridgeWorkRow, in its order, joined in one
// string.
constexpr int kFields = 9;
constexpr QChar kSeparator = QChar(0x1F);

// fgrWork(0) held compactly: a row's texts joined in one string.
class GridSource final : public printing::JournalSource {
 public:
  std::vector<QString> rows;
  QString begin, end;

  int fgrWorkRows(int index) const override { return index == 0 ? static_cast<int>(rows.size()) + 1 : 0; }
  // The row's field `field` (0 the barcode … 8 the remark); "" outside the grid.
  QString field(int row, int field) const {
    if (row < 1 || row > static_cast<int>(rows.size()) || field < 0 || field >= kFields) return {};
    const QString& r = rows[static_cast<std::size_t>(row - 1)];
    qsizetype from = 0;
    for (int i = 0; i < field; ++i) from = r.indexOf(kSeparator, from) + 1;
    const qsizetype to = r.indexOf(kSeparator, from);
    return r.mid(from, (to < 0 ? r.size() : to) - from);
  }
  printing::CartridgeWorkRow cartridgeRow(int row) const override {
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    const QStringList f = rows[static_cast<std::size_t>(row - 1)].split(kSeparator);
    if (f.size() != kFields) return {};
    return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
  }
  printing::SpecificationRow specificationRow(int) const override { return {}; }
  printing::ExchangeFundRow exchangeFundRow(int) const override { return {}; }
  printing::FundMinimumRow fundMinimumRow(int) const override { return {}; }
  printing::ServiceRow serviceRow(int) const override { return {}; }
  printing::SalesRow salesRow(int) const override { return {}; }
  printing::ProfitRow profitRow(int) const override { return {}; }
  printing::TaskRow taskRow(int) const override { return {}; }
  QString dtBegin() const override { return begin; }
  QString dtEnd() const override { return end; }
  QString cbmGroupe() const override { return {}; }
  QString cbmGoods() const override { return {}; }
  QString cbmManuf() const override { return {}; }
  QString cbmType() const override { return {}; }
  QString cbTypeS2() const override { return {}; }
  int opTypeSr() const override { return -1; }
  int opTypeM() const override { return -1; }
};

QString dateText(const vb::Variant& v, bool time) {
  if (!v.isDateLike()) return {};
  const QString t = v.toDate().toDisplayText();
  return time ? t.left(16) : t.left(10);
}

// The works received from `from` on, `limit` at most (0 all), into the grid.
void fillGrid(dao::Database& db, vb::Date from, long long limit, GridSource& grid) {
  grid.rows.clear();
  dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kWorksSql), dao::dbOpenSnapshot, 0, {from});
  rs.releasePassedRecords();
  const auto text = [&rs](int i) {
    const vb::Variant v = rs(i).Value();
    return v.isNull() ? QString() : v.toString();
  };
  for (; !rs.Eof() && (limit == 0 || static_cast<long long>(grid.rows.size()) < limit); rs.MoveNext()) {
    const QStringList cells{text(0),
                            dateText(rs(1).Value(), true),
                            text(2),
                            text(3),
                            dateText(rs(4).Value(), false),
                            text(5) + QStringLiteral(" # ") + text(6),
                            dateText(rs(7).Value(), false),
                            text(8),
                            text(9)};
    grid.rows.push_back(cells.join(kSeparator));
    grid.rows.back().squeeze();
  }
  if (!grid.rows.empty()) {
    grid.begin = grid.field(1, 1).left(10);
    grid.end = grid.field(static_cast<int>(grid.rows.size()), 1).left(10);
  }
}

printing::ReportRequest journalRequest() {
  ReportMode = 2;
  ReportCode = 5;
  ReportParam = 0;
  ReportParam2 = 0;
  return printing::ReportRequest::fromGlobals();
}

std::unique_ptr<printing::ReportContainer> buildJournal() {
  auto container = std::make_unique<printing::ReportContainer>(journalRequest());
  container->MakeReport();
  return container;
}

bool report(const char* what, double value, const char* unit, double goal, bool atLeast) {
  const bool met = atLeast ? value >= goal : value <= goal;
  std::printf("%-46s %12.1f %-10s goal %s %g: %s\n", what, value, unit, atLeast ? "≥" : "≤", goal,
              met ? "met" : "NOT met");
  return met;
}

// fgrWork(0) as the main window holds the administrator's «все» over the whole period
// (limit > 0: its first `limit` rows): read in pieces and filled as the window fills it,
// with the columns, colours and icons of the view. Its bytes a row are what the process
// holds once the grid is full above what it held before, the connection's page cache
// filled first.
bool journalGrid(const QString& path, long long limit) {
  dao::Database db = dao::OpenDatabase(path, false, true);
  JournalFilters f;
  dao::Recordset ends = db.OpenRecordset(QStringLiteral("SELECT Min(FirstDate), Max(FirstDate) FROM CartCardsTable"),
                                         dao::dbOpenSnapshot);
  f.begin = ends(0).Value().toDate().dateOnly();
  f.end = ends(1).Value().toDate().dateOnly();
  ends.Close();
  f.userStatus = 1;
  const std::optional<PieceQuery> q = CartridgeJournalPieces(kJournalAll, f);
  dao::Recordset warm = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM (") + q->oneStatement() + u')',
                                         dao::dbOpenSnapshot);
  warm.Close();
  QWidget window;
  window.resize(1400, 800);
  auto* grid = new vb::FlexGrid(&window, QStringLiteral("fgrWork"));
  grid->setGeometry(0, 0, 1400, 800);
  const std::vector<GridColSpec> columns = CartridgeJournalColumns(kJournalAll, 1, grid->Width());
  const long before = testutils::startPeakKb();
  const double ms = bench::timeMs([&] {
    JournalPieces pieces(db, *q);
    GridCols = columns;
    RefreshFGridTotalCaption(grid, 0);
    grid->setRows(1);
    for (JournalPieces::Step step; (step = pieces.next()) != JournalPieces::Step::Done;) {
      if (step != JournalPieces::Step::Piece) continue;
      fillJournal(grid, pieces.piece(), columns, CartridgeJournalFill(kJournalAll), 0, {}, true);
      if (limit > 0 && grid->Rows() - 1 >= limit) break;
    }
  });
  const long after = testutils::startPeakKb();
  const double rows = std::max(1, grid->Rows() - 1);
  std::printf("the journal's grid: %.0f rows of «все» in %.1f s, %.1f MB\n", rows, ms / 1000, (after - before) / 1024.0);
  // A header click's sort of these rows as the window sorts them (no goal: the meter
  // moves and Esc stops it): by the barcode, by the date.
  grid->setRow(1);
  grid->setCol(2);
  const double byBarcode = bench::timeMs([&] { grid->Sort(vb::flexSortGenericAscending); });
  const double byDate = bench::timeMs([&] { FlexSortByDate(grid, 12, vb::flexSortNumericDescending); });
  // Then the window numbers the rows again and paints their zebra.
  const double renumbered = bench::timeMs([&] {
    for (int r = 1; r < grid->Rows(); ++r) {
      grid->setTextMatrix(r, 1, QString::number(r));
      grid->setRow(r);
      FlexZebraRow(grid);
    }
  });
  std::printf("sorted by a header click: the barcode %.1f s, the date %.1f s; the rows numbered and painted again %.1f s\n",
              byBarcode / 1000, byDate / 1000, renumbered / 1000);
  return report("the journal's grid", double(after - before) * 1024 / rows, "bytes/row", kGridRowGoal, false);
}

}  // namespace

constexpr char kUsage[] = "usage: bench_print_journal [--check] [--rows N] [--pdf-pages N] [--grid-only] [FILE]";

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (const auto end =
          commandline::helpOrRefusal(argc, argv, kUsage, {{"--check"}, {"--rows", true}, {"--pdf-pages", true}, {"--grid-only"}}))
    return *end;
  bool check = false;
  bool gridOnly = false;
  long long limit = 0;
  int pdfPages = 300;
  QString path;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == u"--check") check = true;
    else if (args[i] == u"--grid-only") gridOnly = true;
    else if (args[i] == u"--rows" && i + 1 < args.size()) limit = args[++i].toLongLong();
    else if (args[i] == u"--pdf-pages" && i + 1 < args.size()) pdfPages = std::max(0, args[++i].toInt());
    else path = args[i];
  }
  if (path.isEmpty()) path = bench::defaultCentreDatabasePath();
  if (!QFileInfo::exists(path)) {
    std::fprintf(stderr, "no database %s (this benchmark never makes one)\n", qPrintable(path));
    return 1;
  }
  try {
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    vb::ScriptedDialogs dialogs;  // a box is counted, not shown
    GridSource grid;
    printing::setSource<printing::JournalSource>([&grid]() -> printing::JournalSource* { return &grid; });
    RegisterReportDocuments();
    UserStatus = 1;
    JournalKind = 1;
    // The printout reads the centre's settings; the works are read on their own.
    MainDb = dao::OpenDatabase(path, false, true);
    dao::Database db = dao::OpenDatabase(path, false, true);

    bool met = journalGrid(path, limit);
    if (gridOnly) {
      MainDb = dao::Database();
      return check && !met ? 1 : 0;
    }
    // A month first, while nothing else is in memory: from its query to its first page.
    dao::Recordset last = db.OpenRecordset(QStringLiteral("SELECT Max(FirstDate) FROM CartCardsTable"), dao::dbOpenSnapshot);
    const vb::Date monthStart(std::floor(last(0).Value().toDate().serial()) - 30);
    last.Close();
    std::int32_t monthPages = 0;
    const double monthMs = bench::timeMs([&] {
      fillGrid(db, monthStart, 0, grid);
      monthPages = buildJournal()->iPageCount();
    });
    std::printf("a month: %zu works, %d pages\n", grid.rows.size(), monthPages);

    const double gridMs = bench::timeMs([&] { fillGrid(db, vb::Date(0.0), limit, grid); });
    const auto rows = static_cast<double>(grid.rows.size());
    std::printf("grid: %.0f works read in %.1f s\n", rows, gridMs / 1000);

    long base = testutils::startPeakKb();
    auto container = std::make_unique<printing::ReportContainer>(journalRequest());
    const bench::WatchedBuild built = bench::watchBuild(*container, base);
    const double pages = built.pages;
    std::printf("laid out: %.0f pages in %.1f s (%.1f KB a page above the grid)\n", pages, built.ms / 1000,
                built.peakMb * 1024 / std::max(pages, 1.0));
    met &= report("laid out", pages * 1000 / built.ms, "pages/s", kLayoutGoal, true);
    met &= report("its first page", built.firstPageMs, "ms", kFirstPageGoalMs, false);
    met &= report("peak above the grid", built.peakMb, "MB", kPeakGoalMb, false);

    const bench::PdfRun pdf =
        bench::printToPdf(*container, folder.filePath(QStringLiteral("journal.pdf")), pdfPages, base);
    met &= report(qPrintable(QStringLiteral("PDF, %1 pages").arg(pdf.pages)), pdf.pages * 1000 / pdf.ms, "pages/s",
                  kPdfGoal, true);
    met &= report("peak of preview and PDF above the grid", pdf.peakMb, "MB", kPeakGoalMb, false);

    container.reset();
    container = std::make_unique<printing::ReportContainer>(journalRequest());
    base = testutils::startPeakKb();
    std::int32_t sheetRows = 0;
    const QString xlsx = folder.filePath(QStringLiteral("journal.xlsx"));
    double saveMs = 0;
    const double excelMs = bench::timeMs([&] {
      xl::Worksheet sheet;
      sheetRows = container->ExportToExcel(sheet);
      saveMs = bench::timeMs([&] { xl::saveXlsx(sheet, xlsx); });
    });
    const double rowBytes = double(testutils::statusKb("VmHWM:") - base) * 1024 / std::max(rows, 1.0);
    std::printf("Excel: %d sheet rows in %.1f s (the save %.1f s), %.1f MB\n", sheetRows, excelMs / 1000,
                saveMs / 1000, double(QFileInfo(xlsx).size()) / 1048576);
    met &= report("Excel", rows * 1000 / excelMs, "rows/s", kExcelGoal, true);
    met &= report("Excel's peak above the grid", rowBytes, "bytes/row", kRowMemoryGoal, false);
    met &= report("a month's first page", monthMs, "ms", kMonthGoalMs, false);
    if (!dialogs.messages().empty()) {
      std::printf("boxes shown: %zu, the first: %s\n", dialogs.messages().size(),
                  qPrintable(dialogs.messages().front().prompt));
      met = false;
    }
    printing::setSource<printing::JournalSource>({});
    container.reset();
    MainDb = dao::Database();
    return check && !met ? 1 : 0;
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
}
