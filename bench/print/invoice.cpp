// bench_print_invoice [RUNS] [FILE]
//
// The Russian invoice (report 24) of the account with the most lines, as a worker asks
// for it from the account window: the window open offscreen on the account, then the
// print container opened on code 24 until its first page is shown, and closed again.
// The generated centre database (CentreDatabase.h) bills its works through documents
// and holds no account positions: on the benchmark's copy the account with the most
// document lines gets a busy account's 300 positions (copies of the database's first
// document lines), as bench_accounts does.
//   - opening the container up to its first page shown: ≤ 100 ms (median of RUNS, 20
//     unless given);
//   - the builder's queries through the data layer (the organisation and the client of
//     every page's header) against the same queries run raw: ≤ 1.5×.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "Database.h"
#include "Dialogs.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "Transaction.h"
#include "VbError.h"
#include "accounts/windows/frmAccount.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "printing/DocumentParties.h"
#include "printing/windows/frmCont.h"

namespace {

constexpr int kPositions = 300;

std::int32_t value(const QString& sql, const dao::Params& params = {}) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  return rs.Eof() || rs(0).Value().isNull() ? 0 : rs(0).Value().toLong();
}

std::int32_t busiestAccount() {
  const std::int32_t account = value(QStringLiteral(
      "SELECT TOP 1 AccountActT.Id_main FROM (AccountAct INNER JOIN AccountActT ON AccountAct.Id_main = AccountActT.Id) "
      "INNER JOIN AccountT ON AccountActT.Id_main = AccountT.Id WHERE AccountT.Id_client > 0 "
      "GROUP BY AccountActT.Id_main ORDER BY Count(AccountAct.Id) DESC, AccountActT.Id_main"));
  dao::Transaction t(MainDb);
  MainDb.Execute(QStringLiteral("INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, "
                                "Price, [Sum]) SELECT TOP %1 ?, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, "
                                "Price, [Sum] FROM AccountAct ORDER BY Id")
                     .arg(kPositions),
                 dao::dbFailOnError, {account});
  t.commit();
  return account;
}

}  // namespace

constexpr char kUsage[] = "usage: bench_print_invoice [RUNS] [FILE]";

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  ConnectSchemaConversions();
  RegisterProgramParts();
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
  try {
    const QString centre = argc > 2 ? QString::fromLocal8Bit(argv[2]) : bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    SetPar(48, QStringLiteral("1"));
    vb::ScriptedDialogs dialogs;  // a box fails the run
    const QString path = folder.filePath(QStringLiteral("server.yex"));
    if (!QFile::copy(centre, path)) throw vb::Error(3000, QStringLiteral("Cannot copy ") + centre);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    MainDb = dao::OpenDatabase(path);
    NewDatabaseObjects();
    const std::int32_t account = busiestAccount();

    OpenTab = 0;
    CurrentAccount = account;
    frmAccount& window = vb::Forms::get<frmAccount>();
    window.Show(vb::vbModeless);
    const QString organ = window.txOrgan->Tag();
    const QString client = window.txClient->Tag();

    int pages = 0;
    const auto openContainer = [&] {
      ReportMode = 2;
      ReportCode = 24;
      ReportParam = 0;
      ReportParam2 = 0;
      ShowForm(QStringLiteral("frmCont"), vb::vbModeless);
      auto* cont = dynamic_cast<frmCont*>(vb::Forms::find(QStringLiteral("frmCont")));
      if (!cont || !cont->container().shownPage()) throw vb::Error(3000, QStringLiteral("No page shown"));
      pages = cont->container().iPageCount();
      cont->Unload();
    };
    openContainer();
    if (!dialogs.messages().empty()) throw vb::Error(3000, dialogs.messages().front().title + QStringLiteral(": ") + dialogs.messages().front().prompt);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(bench::timeMs(openContainer));
    const double open = bench::medianMs(times);
    std::printf("account %d: %d lines, %d pages\n", account,
                value(QStringLiteral("SELECT Count(*) FROM Account WHERE Id_main = ?"), {account}), pages);
    std::printf("%-44s %8.3f ms   goal ≤ 100 ms: %s\n", "container opened to its first page", open,
                open <= 100 ? "met" : "NOT met");

    // Every page's header reads the organisation and the client.
    std::vector<bench::BoundSql> raw;
    for (int p = 0; p < pages; ++p) {
      raw.push_back({QStringLiteral("SELECT AccountOrg.* FROM AccountOrg WHERE AccountOrg.Id = ?"), {organ.toInt()}});
      raw.push_back({QStringLiteral("SELECT Clients.* FROM Clients WHERE Clients.ID = ?"), {client.toInt()}});
    }
    const bench::Medians m = bench::medians(
        [&] {
          for (int p = 0; p < pages; ++p) {
            printing::OrganisationRow(organ);
            printing::ClientRow(client);
          }
        },
        raw, runs);
    const double ratio = m.code / std::max(m.raw, 0.001);
    std::printf("%-44s code %8.3f ms, raw %8.3f ms, ratio %5.2f   goal ≤ 1.5×: %s\n", "the headers' queries", m.code,
                m.raw, ratio, ratio <= 1.5 ? "met" : "NOT met");
    window.Unload();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  return 0;
}
