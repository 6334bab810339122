// bench_clientcard [FILE]
//
// The client card's lists on the generated centre database (see CentreDatabase.h), each
// through the card's own loader (the query through the data layer, the grid filled)
// against raw SQLite running the very SQL the data layer translates it to, with the
// same bound values, every row stepped and every column read:
//   - the search by parts of the name with one, two and three words: at most 1.5 times
//     the raw query and under 100 ms;
//   - the cartridge cards, web views and apparatus of the client with the most cards:
//     at most 1.5 times (where the raw query takes a millisecond or more) and under
//     100 ms;
//   - the properties of that client (the query, and the two counts the card takes
//     afresh and stores) and the groups tab (each group's clients counted): under 100 ms.
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "DatabaseImpl.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "RawRead.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "TextBox.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "clients/ClientCard.h"
#include "clients/ClientCardLists.h"
#include "clients/ClientGroups.h"
#include "clients/ClientSearch.h"
#include "clients/windows/frmClient.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

using bench::BoundSql;
using bench::measure;
using Result = bench::LoaderVsRaw;

int failures = 0;

void report(const QString& what, const Result& r, double goalMs, double goalRatio) {
  const double ratio = r.loader / std::max(r.raw, 0.001);
  // Below a millisecond the ratio says nothing: only the time counts there.
  const bool ok = r.loader < goalMs && (goalRatio <= 0 || r.raw < 1 || ratio <= goalRatio);
  if (!ok) ++failures;
  std::printf("%-52s %8lld %10.2f %10.2f %7.2f  %s\n", qPrintable(what), r.rows, r.loader, r.raw, ratio,
              ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

void searches(frmClient& card, const QStringList& words) {
  for (int n = 1; n <= words.size(); ++n) {
    const QString typed = QStringList(words.mid(0, n)).join(u' ');
    const ClientSearchQuery q = ClientSearchByWords(SeekSpacePressed(typed).words);
    const Result r = measure(
        [&] {
          card.txtSeek->setText(typed);
          int space = u' ';
          card.txtSeek_KeyPress(space);
        },
        {q.sql, q.params});
    report(QStringLiteral("search, %1 word(s) (%2)").arg(n).arg(typed), r, 100, 1.5);
  }
}

void lists(frmClient& card, std::int32_t client) {
  CurrentClient = client;
  const struct {
    const char* what;
    QString sql;
    std::function<void()> load;
  } tabs[] = {{"cartridge cards", ClientCartridgesSql(), [&] { card.LoadToFormWorks(); }},
              {"web views", ClientWebViewsSql(), [&] { card.LoadToFormWWW(); }},
              {"apparatus", ClientApparatusSql(), [&] { card.LoadToFormApparatus(); }}};
  for (const auto& t : tabs)
    report(QStringLiteral("client %1: %2").arg(client).arg(QString::fromUtf8(t.what)), measure(t.load, {t.sql, {client}}),
           100, 1.5);
  // The properties recount the client's cards and works and store them; the groups count
  // each group's clients.
  report(QStringLiteral("client %1: properties with the counts").arg(client),
         measure([&] { card.LoadToFormProperty(); }, {ClientPropertiesSql(), {client}}), 100, 0);
  report(QStringLiteral("groups tab"), measure([&] { card.LoadToFormClientsGroups(); }, {ClientGroupsListSql(), {}}), 100, 0);
}

}  // namespace

constexpr char kUsage[] = "usage: bench_clientcard [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  bench::registerProgram();
  QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  try {
    path = bench::centreFile(path);

    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;
    std::printf("%-52s %8s %10s %10s %7s\n", "list", "rows", "loader ms", "raw ms", "ratio");

    bench::openMainDatabase(path);
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT Client, Count(*) FROM CartCards GROUP BY Client ORDER BY Count(*) DESC"), dao::dbOpenSnapshot);
    const std::int32_t busiest = rs(0).Value().toLong();
    rs.Close();
    CurrentClient = busiest;
    frmClient& card = vb::Forms::get<frmClient>();
    searches(card, {QStringLiteral("партнёры"), QStringLiteral("ооо"), QStringLiteral("12")});
    searches(card, {QStringLiteral("иванов"), QStringLiteral("«ёлкин"), QStringLiteral("999")});
    lists(card, busiest);
    card.Unload();
    MainDb.Close();
    MainDb = dao::Database();
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "box: %s %s\n", qPrintable(m.title), qPrintable(m.prompt));
    vb::Forms::destroyAll();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
