// Filling a 100,000-row journal grid through RefreshFGridTotal from a recordset,
// against reading the same rows from the recordset alone. Goal: the fill costs no
// more than twice the reading. Prints the ratio and the peak memory.
//
//   build/bin/grid_fill_bench [rows]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "DaoConstants.h"
#include "Database.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "Transaction.h"
#include "foundation/GridFill.h"
#include "foundation/MainWindowParts.h"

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

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

  QTemporaryDir dir;
  dao::Database db = dao::CreateDatabase(dir.filePath(QStringLiteral("bench.yex")));
  makeDatabase(db, rows);
  const long beforeKb = peakKb();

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

  // The best of several runs: the machine's other work only ever adds time.
  double bestRead = 1e18, bestFill = 1e18;
  for (int i = 0; i < 7; ++i) {
    bestRead = std::min(bestRead, readOnly(db));
    // A journal is refilled in place: the old rows go as the new ones come.
    bestFill = std::min(bestFill, fill(db, grid));
    QCoreApplication::processEvents();
  }
  const double ratio = bestFill / bestRead;
  std::printf("rows %d, grid rows %d\n", rows, grid->Rows() - 1);
  std::printf("read through the recordset alone: %8.1f ms\n", bestRead);
  std::printf("RefreshFGridTotal into the grid:  %8.1f ms\n", bestFill);
  std::printf("ratio fill / read: %.2f (goal at most 2.00) %s\n", ratio, ratio <= 2.0 ? "ok" : "OVER");
  std::printf("peak memory: %.1f MB (%.1f MB before the grid)\n", peakKb() / 1024.0, beforeKb / 1024.0);
  return ratio <= 2.0 ? 0 : 1;
}
