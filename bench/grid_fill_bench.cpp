// Filling a 100,000-row journal grid through RefreshFGridTotal from a recordset,
// against reading the same rows from the recordset alone. Goals: the fill costs at most
// 1.5 times the reading (medians of seven runs), and the first fill into an empty grid
// raises the process's peak memory by at most 500 bytes a row (the recordset and the
// grid together). Prints both, and the fill's cost per row above the reading, which
// stays flat from 10,000 rows to a million.
//
//   build/bin/grid_fill_bench [rows]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "CommandLine.h"
#include "DaoConstants.h"
#include "Database.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "Transaction.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/MainWindowParts.h"
#include "Stopwatch.h"

namespace {

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

const char* kJournal =
    "SELECT Works.Id, Works.Client, Works.Model, Works.DateIn, Works.DateOut, Works.Price, Works.Docs, "
    "Works.Colour, Works.Worker, Works.Note, Works.Eternal FROM Works ORDER BY Works.Id";

void makeDatabase(dao::Database& db, int rows) {
  db.Execute(QStringLiteral(
      "CREATE TABLE Works (Id COUNTER, Client TEXT(100), Model TEXT(50), DateIn DATETIME, DateOut DATETIME, "
      "Price CURRENCY, Docs LONG, Colour LONG, Worker TEXT(50), Note TEXT(255), Eternal YESNO)"));
  const QStringList clients = {QStringLiteral("ООО «Альфа-Сервис»"), QStringLiteral("ИП Иванов И. И."),
                               QStringLiteral("Городская больница №2"), QStringLiteral("Школа-гимназия №14")};
  const QStringList models = {QStringLiteral("HP CE285A"), QStringLiteral("Canon 725"), QStringLiteral("Samsung MLT-D111S")};
  dao::Transaction tx(db);
  const QString insert = QStringLiteral(
      "INSERT INTO Works (Client, Model, DateIn, DateOut, Price, Docs, Colour, Worker, Note, Eternal) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (int i = 0; i < rows; ++i) {
    const vb::Date in = vb::Date::fromParts(2025, 1 + i % 12, 1 + i % 28, 9 + i % 8, i % 60, 0);
    db.Execute(insert, 0,
               {vb::Variant(clients[i % clients.size()]), vb::Variant(models[i % models.size()]), vb::Variant(in),
                i % 3 ? vb::Variant(in.addDays(2)) : vb::Null, vb::Variant(vb::Currency::fromDouble(12.5 + i % 90)),
                vb::Variant(i % 4), vb::Variant(i % 5 ? 0 : 65535), vb::Variant(QStringLiteral("Петров")),
                i % 7 ? vb::Null : vb::Variant(QStringLiteral("срочно")), vb::Variant(i % 9 == 0)});
  }
  tx.commit();
}

// Reading alone: every record, every field's value.
double readOnly(dao::Database& db) {
  QElapsedTimer t;
  t.start();
  dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kJournal), dao::dbOpenSnapshot);
  const int fields = rs.FieldCount();
  long long cells = 0;
  while (!rs.Eof()) {
    for (int f = 0; f < fields; ++f)
      if (!rs.Fields(f).Value().isNull()) ++cells;
    rs.MoveNext();
  }
  rs.Close();
  if (cells == 0) std::puts("no cells read");
  return t.nsecsElapsed() / 1e6;
}

double fill(dao::Database& db, vb::FlexGrid* grid) {
  // The cartridge journal's shape: id hidden, a counter, the fields, a colour column
  // painting the client, a document count with its picture, the flag with its picture.
  GridCols = {{0, "ID", 1},          {500, "#", 7},        {2500, "Клиент", 1},  {1500, "Модель", 1},
              {1200, "Прием", 4},    {1200, "Выдача", 4},  {900, "Цена", 7},     {500, "Док", 4},
              {0, "Color", 1},       {1200, "Работник", 1}, {1500, "Примечание", 1}, {300, "ВК", 4}};
  QElapsedTimer t;
  t.start();
  dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kJournal), dao::dbOpenSnapshot);
  RefreshFGridTotal(grid, rs, 0, 0, false, true, vb::Variant(0), 8, 2, 7, 7, 10, 11, 0, 0);
  return t.nsecsElapsed() / 1e6;
}

}  // namespace

constexpr char kUsage[] = "usage: grid_fill_bench [ROWS]";

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

  QTemporaryDir dir;
  dao::Database db = dao::CreateDatabase(dir.filePath(QStringLiteral("bench.yex")));
  makeDatabase(db, rows);

  QWidget window;
  window.resize(1400, 800);
  auto* grid = new vb::FlexGrid(&window, QStringLiteral("fgrWork"));
  grid->setGeometry(0, 0, 1400, 800);
  auto* imDoc = new vb::Image(&window);
  auto* imVK = new vb::Image(&window);
  QPixmap pic(12, 12);
  pic.fill(Qt::darkBlue);
  imDoc->setPicture(pic);
  imVK->setPicture(pic);
  MainWindowParts parts;
  parts.imDoc = imDoc;
  parts.imVK = imVK;
  setMainWindowParts(parts);
  window.show();
  QCoreApplication::processEvents();

  // The first fill, into the empty grid, alone raises the peak: the reading is timed
  // only afterwards, when the grid holds its rows.
  const long beforeKb = peakKb();
  fill(db, grid);
  QCoreApplication::processEvents();
  const double bytesPerRow = (peakKb() - beforeKb) * 1024.0 / rows;

  // Medians of several runs, reading and filling in turn so that a busy machine slows
  // both alike. A journal is refilled in place: the old rows go as the new ones come.
  std::vector<double> reads, fills;
  for (int i = 0; i < 7; ++i) {
    reads.push_back(readOnly(db));
    fills.push_back(fill(db, grid));
    QCoreApplication::processEvents();
  }
  const double read = bench::medianMs(reads), filled = bench::medianMs(fills);
  const double ratio = filled / read;
  const bool ok = ratio <= 1.5 && bytesPerRow <= 500;
  std::printf("rows %d, grid rows %d\n", rows, grid->Rows() - 1);
  std::printf("read through the recordset alone: %8.1f ms\n", read);
  std::printf("RefreshFGridTotal into the grid:  %8.1f ms (%.2f µs a row above the reading)\n", filled,
              1000.0 * (filled - read) / rows);
  std::printf("ratio fill / read: %.2f (goal at most 1.50)\n", ratio);
  std::printf("peak memory of the first fill: %.0f bytes a row (goal at most 500)\n", bytesPerRow);
  std::printf("%s\n", ok ? "ok" : "OVER");
  return ok ? 0 : 1;
}
