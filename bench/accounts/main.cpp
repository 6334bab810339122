// bench_accounts [RUNS] [FILE]
//
// Billing a client's works: the account with its lines, its act with its lines, every
// work bound to its act line and journaled, the totals made, in one posting. This times
// 50 works of one client (the client with the most works, on a copy of the generated
// centre database, see CentreDatabase.h) billed RUNS times (20 unless given) through the
// program's chain, against the same reads and writes as hand-written SQLite statements in
// one transaction. Each run is taken back before the next.
//
// Goals: ≤ 150 ms median and ≤ 1.5× the hand-written posting.
//
// Then the account window, offscreen, on the account with the most positions and
// documents: opened (header, positions, the goods search and the other controls made),
// shown and closed, against the queries it runs (goal ≤ 100 ms and ≤ 1.5×, the ratio
// counting only above a millisecond of raw time); its positions page and its payments
// page loaded again in the open window against their queries (≤ 1.5×). Medians.
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "Clock.h"
#include "Database.h"
#include "Dialogs.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "SSTab.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "Transaction.h"
#include "VbError.h"
#include "accounts/AccPos.h"
#include "accounts/AccountCard.h"
#include "accounts/DocumentsFromWorks.h"
#include "accounts/windows/frmAccount.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

// Must agree with the TOP 50 written out in prepare(): main() stops if fewer works than this come
// back, and it prints this number as the count billed.
constexpr int kWorks = 50;

// One CartCardsTable row to bill: id is its own key, card its Id_main, the CartCards row it hangs
// on. The bindings go by id, the journal rows by card.
struct Work {
  std::int32_t card = 0, id = 0;
  // Held as a Variant so that a null survives the round trip through takeBack();
  // HandWritten::bill() takes a null here as a work not yet issued.
  vb::Variant lastDate;  // as stored, to be put back
};

// First column of the first row as a number. No row and a null both come back as 0, so a caller
// can't tell them from a stored 0.
std::int32_t value(const QString& sql, const dao::Params& params = {}) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  return rs.Eof() || rs(0).Value().isNull() ? 0 : rs(0).Value().toLong();
}

void run(const QString& sql, const dao::Params& params = {}) { MainDb.Execute(sql, dao::dbFailOnError, params); }

// The client with the most works by a TovarsSpec, and fifty of them (the newest), made
// unbilled for the benchmark.
std::vector<Work> prepare(std::int32_t& client) {
  // Sets the out parameter before it is used as the filter of the next query. With no matching
  // works it becomes 0, the list stays empty and main() stops on the count.
  client = value(QStringLiteral("SELECT TOP 1 CartCards.Client FROM CartCardsTable INNER JOIN CartCards ON "
                                "CartCardsTable.Id_main = CartCards.Id WHERE CartCardsTable.Spec > 0 GROUP BY "
                                "CartCards.Client ORDER BY Count(CartCardsTable.Id) DESC"));
  std::vector<Work> works;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TOP 50 CartCardsTable.Id_main, CartCardsTable.Id, CartCardsTable.LastDate FROM CartCardsTable "
                     "INNER JOIN CartCards ON CartCardsTable.Id_main = CartCards.Id WHERE CartCards.Client = ? AND "
                     "CartCardsTable.Spec > 0 ORDER BY CartCardsTable.Id DESC"),
      dao::dbOpenSnapshot, 0, {client});
  for (; !rs.Eof(); rs.MoveNext())
    works.push_back({rs(0).Value().toLong(), rs(1).Value().toLong(), rs(2).Value()});
  dao::Transaction t(MainDb);
  // The same 0 that takeBack() writes, so the first billing and all later ones start with the
  // works in the same state.
  for (const Work& w : works) run(QStringLiteral("UPDATE CartCardsTable SET Id_actT = 0 WHERE Id = ?"), {w.id});
  t.commit();
  return works;
}

// Takes the newest account back: its lines, its act and the act's lines, the journal
// rows of the billing, and the works unbilled with their old issue dates.
void takeBack(const std::vector<Work>& works) {
  // Takes the highest Id for the account just billed, so this must run exactly once after each
  // billing and before another account is added. Called without a billing before it, it would
  // delete an account that belongs to the database.
  const std::int32_t account = value(QStringLiteral("SELECT Max(Id) FROM AccountT"));
  dao::Transaction t(MainDb);
  // The act's lines go first: they are found through AccountActT, and once its rows are deleted
  // the subquery would match nothing and the lines would stay behind.
  run(QStringLiteral("DELETE FROM AccountAct WHERE Id_main IN (SELECT Id FROM AccountActT WHERE Id_main = ?)"), {account});
  run(QStringLiteral("DELETE FROM AccountActT WHERE Id_main = ?"), {account});
  run(QStringLiteral("DELETE FROM Account WHERE Id_main = ?"), {account});
  run(QStringLiteral("DELETE FROM AccountT WHERE Id = ?"), {account});
  // Journal rows are found by the opening words of their text, not by account. HandWritten::bill()
  // writes the same words; if they differed, its rows would pile up from run to run.
  run(QStringLiteral("DELETE FROM Jrn WHERE TextG LIKE 'Автодобавление в акт код *'"));
  for (const Work& w : works)
    run(QStringLiteral("UPDATE CartCardsTable SET Id_actT = 0, LastDate = ? WHERE Id = ?"),
        {w.lastDate, w.id});
  t.commit();
}

// The same reads and writes by hand: the numbers, the account, per work its card, model,
// TovarsSpec and price, the merge into the account's and the act's lines, the binding
// and the journal row, then the totals.
class HandWritten {
 public:
  // All statements are prepared once here, so a timed bill() pays for binding and stepping but not
  // for parsing SQL. The tables must exist by now, since preparing against a missing one fails and
  // throws.
  HandWritten(sqlite3* h, std::int32_t client, const std::vector<Work>& works) : h_(h), client_(client), works_(works) {
    prepare(&number_, "SELECT Number FROM AccountT WHERE Id_organ = ?1 AND Date >= ?2 AND Date < ?3");
    prepare(&docNumber_,
            "SELECT d.Number FROM AccountActT d JOIN AccountT a ON d.Id_main = a.Id WHERE a.Id_organ = ?1 AND d.Date >= ?2 AND "
            "d.Date < ?3");
    prepare(&organ_, "SELECT PDV FROM AccountOrg WHERE Id = ?1");
    prepare(&account_, "INSERT INTO AccountT (Number, Date, Id_worker, Id_client, Id_organ, Remark, PDV) VALUES (?1, ?2, 1, ?3, ?4, 'Замер', 0)");
    prepare(&act_, "INSERT INTO AccountActT (Id_main, TypeDoc, Id_worker, Date, Number) VALUES (?1, 6, 1, ?2, ?3)");
    prepare(&work_,
            "SELECT c.Model, m.Name, s.Id_type, t.Name, t.CodeWork, w.LastDate, c.BarCode, a.Id FROM CartCardsTable w JOIN "
            "CartCards c ON w.Id_main = c.Id JOIN CartModels m ON c.Model = m.Id JOIN TovarsSpec s ON w.Spec = s.Id JOIN "
            "TovarsSpecType t ON s.Id_type = t.Id LEFT JOIN AccountAct a ON w.Id_actT = a.Id WHERE w.Id = ?1");
    prepare(&client_st_, "SELECT PriceColumn, Contract FROM Clients WHERE Id = ?1");
    prepare(&price_, "SELECT Price FROM TovarsSpec WHERE Id_main = ?1 AND Id_type = ?2 AND Id_status = 1");
    prepare(&sameLine_, "SELECT Id FROM Account WHERE Id_work = ?1 AND Id_Tovar = ?2 AND Price = ?3 AND Id_main = ?4");
    prepare(&sameActLine_, "SELECT Id FROM AccountAct WHERE Id_work = ?1 AND Id_Tovar = ?2 AND Price = ?3 AND Id_main = ?4");
    prepare(&addLine_,
            "INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, Sum) VALUES "
            "(?1, ?2, -1, 'Картриджи', ?3, ?4, 'шт', 1, 1, ?5, ?5)");
    prepare(&addActLine_,
            "INSERT INTO AccountAct (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, Sum, "
            "Id_account) VALUES (?1, ?2, -1, 'Картриджи', ?3, ?4, 'шт', 1, 1, ?5, ?5, ?6)");
    // An UPDATE reads the old row on its right-hand sides, so QTY + 1 in the Sum is the new
    // quantity. A line with QTY 2 and Price 100 becomes QTY 3 and Sum 300.
    prepare(&moreLine_, "UPDATE Account SET QTY = QTY + 1, QTYout = QTYout + 1, Sum = Price * (QTY + 1) WHERE Id = ?1");
    prepare(&moreActLine_, "UPDATE AccountAct SET QTY = QTY + 1, QTYout = QTYout + 1, Sum = Price * (QTY + 1) WHERE Id = ?1");
    prepare(&bind_, "UPDATE CartCardsTable SET Id_actT = ?1 WHERE Id = ?2");
    prepare(&issue_, "UPDATE CartCardsTable SET LastDate = ?1 WHERE Id = ?2");
    prepare(&journal_, "INSERT INTO Jrn (DocId, DocType, Worker, Computer, TextG) VALUES (?1, 9, 'Замер', 'Замер', ?2)");
    prepare(&sumAct_, "UPDATE AccountActT SET Sum = round((SELECT total(Sum) FROM AccountAct WHERE Id_main = ?1), 2) WHERE Id = ?1");
    // SumA adds up the Sum column of the account's acts, so sumAct_ has to run before this one or
    // the act would enter with its old sum. total() gives 0 for no rows, where sum() would give
    // null.
    prepare(&sumAccount_,
            "UPDATE AccountT SET Sum = round((SELECT total(Sum) FROM Account WHERE Id_main = ?1), 2), SumA = round((SELECT "
            "total(Sum) FROM AccountActT WHERE Id_main = ?1), 2) WHERE Id = ?1");
  }
  // Finalizes each statement but leaves the connection open, as it belongs to MainDb. Finalizing a
  // null pointer does nothing.
  ~HandWritten() {
    for (sqlite3_stmt* st : {number_, docNumber_, organ_, account_, act_, work_, client_st_, price_, sameLine_, sameActLine_, addLine_,
                             addActLine_, moreLine_, moreActLine_, bind_, issue_, journal_, sumAct_, sumAccount_})
      sqlite3_finalize(st);
  }

  // One whole posting in one transaction: numbers, account, act, then per work the lines, binding
  // and journal row, and the sums last. It runs on MainDb's own connection, so no transaction may
  // be open there when it starts: SQLite refuses a BEGIN inside another.
  void bill() {
    exec("BEGIN IMMEDIATE");
    const int year = vb::Today().toQDate().year();
    // Numbers are sought within the current year, from 1 January inclusive to the next 1 January
    // exclusive, so numbering starts again at 1 each year.
    const QByteArray from = vb::Date::fromParts(year, 1, 1).toStorageText().toUtf8(),
                     to = vb::Date::fromParts(year + 1, 1, 1).toStorageText().toUtf8(),
                     today = vb::Today().toStorageText().toUtf8(), now = vb::Now().toStorageText().toUtf8();
    // With 41 as the year's highest number the account gets 42; with no accounts yet, highest()
    // gives 0 and the account gets 1.
    const int accountNumber = highest(number_, from, to) + 1;
    // Only the read itself counts here: the value is not used, and account_ writes a literal 0 as
    // PDV.
    sqlite3_bind_int(organ_, 1, 1);
    sqlite3_step(organ_);
    sqlite3_reset(organ_);
    const QByteArray n = QByteArray::number(accountNumber);
    text(account_, 1, n);
    text(account_, 2, today);
    sqlite3_bind_int(account_, 3, client_);
    sqlite3_bind_int(account_, 4, 1);
    done(account_);
    // Must be read before the next insert on this connection, because the act's insert below
    // replaces the last row id.
    const sqlite3_int64 account = sqlite3_last_insert_rowid(h_);
    const QByteArray d = QByteArray::number(highest(docNumber_, from, to) + 1);
    sqlite3_bind_int64(act_, 1, account);
    text(act_, 2, today);
    text(act_, 3, d);
    done(act_);
    const sqlite3_int64 act = sqlite3_last_insert_rowid(h_);
    for (const Work& w : works_) {
      sqlite3_bind_int(work_, 1, w.id);
      sqlite3_step(work_);
      const int model = sqlite3_column_int(work_, 0);
      // The name is copied into a QByteArray because SQLite's text pointer is no longer valid
      // after the reset below. The other columns are likewise read before it.
      const QByteArray modelName(reinterpret_cast<const char*>(sqlite3_column_text(work_, 1)));
      const int type = sqlite3_column_int(work_, 2);
      const int kind = sqlite3_column_int(work_, 4);
      const bool issued = sqlite3_column_type(work_, 5) != SQLITE_NULL;
      sqlite3_reset(work_);
      // Stepped for the cost of the read, once per work; neither column is used.
      sqlite3_bind_int(client_st_, 1, client_);
      sqlite3_step(client_st_);
      sqlite3_reset(client_st_);
      sqlite3_bind_int(price_, 1, model);
      sqlite3_bind_int(price_, 2, type);
      // A model without a matching price row is billed at 0, not skipped.
      const double price = sqlite3_step(price_) == SQLITE_ROW ? sqlite3_column_double(price_, 0) : 0;
      sqlite3_reset(price_);
      // The account's line comes first because its id goes into the act line as Id_account. Two
      // works with the same kind, model and price 100 share one line: the first adds it with QTY 1
      // and Sum 100, the second raises it to QTY 2 and Sum 200 and gets the same id back.
      const sqlite3_int64 line = merge(sameLine_, addLine_, moreLine_, account, kind, model, modelName, price, 0);
      const sqlite3_int64 actLine = merge(sameActLine_, addActLine_, moreActLine_, act, kind, model, modelName, price, line);
      sqlite3_bind_int64(bind_, 1, actLine);
      sqlite3_bind_int(bind_, 2, w.id);
      done(bind_);
      // A work that already has a date keeps it. Since takeBack() restores the nulls, each run
      // makes the same number of these updates.
      if (!issued) {
        text(issue_, 1, now);
        sqlite3_bind_int(issue_, 2, w.id);
        done(issue_);
      }
      sqlite3_bind_int(journal_, 1, w.card);
      text(journal_, 2, QStringLiteral("Автодобавление в акт код %1 счет код %2").arg(act).arg(account).toUtf8());
      done(journal_);
    }
    sqlite3_bind_int64(sumAct_, 1, act);
    done(sumAct_);
    sqlite3_bind_int64(sumAccount_, 1, account);
    done(sumAccount_);
    exec("COMMIT");
  }

 private:
  // Steps through all numbers of organisation 1 in the date range and compares them as integers,
  // since they are read as text: of "9" and "17" it returns 17, where text order would put "9"
  // higher. Text that isn't a number counts as 0, as does an empty result.
  int highest(sqlite3_stmt* st, const QByteArray& from, const QByteArray& to) {
    sqlite3_bind_int(st, 1, 1);
    text(st, 2, from);
    text(st, 3, to);
    int top = 0;
    while (sqlite3_step(st) == SQLITE_ROW) top = std::max(top, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toInt());
    sqlite3_reset(st);
    return top;
  }
  // Finds the owner's line with the same kind, model and price and raises its quantity, or adds a
  // new line; returns the line's id in both cases. The same code serves account and act: only the
  // statements and the owner differ, and accountLine is 0 for the account.
  sqlite3_int64 merge(sqlite3_stmt* same, sqlite3_stmt* add, sqlite3_stmt* more, sqlite3_int64 owner, int kind, int model,
                      const QByteArray& modelName, double price, sqlite3_int64 accountLine) {
    sqlite3_bind_int(same, 1, kind);
    sqlite3_bind_int(same, 2, model);
    sqlite3_bind_double(same, 3, price);
    sqlite3_bind_int64(same, 4, owner);
    const bool found = sqlite3_step(same) == SQLITE_ROW;
    const sqlite3_int64 id = found ? sqlite3_column_int64(same, 0) : 0;
    // The id is taken out before this reset, which ends the read so that the lookup doesn't stay
    // open during the write that follows.
    sqlite3_reset(same);
    if (found) {
      sqlite3_bind_int64(more, 1, id);
      done(more);
      return id;
    }
    sqlite3_bind_int64(add, 1, owner);
    sqlite3_bind_int(add, 2, kind);
    sqlite3_bind_int(add, 3, model);
    text(add, 4, modelName);
    sqlite3_bind_double(add, 5, price);
    // addLine_ has only five parameters, so the sixth is bound for act lines alone; row ids from
    // the merge into the account are what make this non-zero.
    if (accountLine) sqlite3_bind_int64(add, 6, accountLine);
    done(add);
    return sqlite3_last_insert_rowid(h_);
  }
  // SQLITE_TRANSIENT makes SQLite take its own copy. bill() passes temporaries, such as the
  // journal text, that are gone before the statement is stepped.
  static void text(sqlite3_stmt* st, int i, const QByteArray& v) { sqlite3_bind_text(st, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
  void prepare(sqlite3_stmt** st, const char* sql) {
    if (sqlite3_prepare_v2(h_, sql, -1, st, nullptr) != SQLITE_OK) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h_)));
  }
  void exec(const char* sql) {
    if (sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h_)));
  }
  // Runs a write that returns no rows; a row would count as a failure too. Reset and clearing come
  // before the check, so the statement is ready for reuse even when this throws, and a parameter
  // left unbound next time is null instead of the previous value.
  void done(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h_)));
  }

  // Borrowed from MainDb, which must stay open for as long as this object lives.
  sqlite3* h_;
  std::int32_t client_;
  std::vector<Work> works_;
  sqlite3_stmt *number_ = nullptr, *docNumber_ = nullptr, *organ_ = nullptr, *account_ = nullptr, *act_ = nullptr, *work_ = nullptr,
               *client_st_ = nullptr, *price_ = nullptr, *sameLine_ = nullptr, *sameActLine_ = nullptr, *addLine_ = nullptr,
               *addActLine_ = nullptr, *moreLine_ = nullptr, *moreActLine_ = nullptr, *bind_ = nullptr, *issue_ = nullptr,
               *journal_ = nullptr, *sumAct_ = nullptr, *sumAccount_ = nullptr;
};

// The account window on the account with the most documents and positions. The
// generated database's accounts hold a few document lines and no positions or payments:
// on the benchmark's copy that account gets a busy account's positions (copies of the
// database's first document lines) and payments.
constexpr int kPositions = 300;
constexpr int kPayments = 40;

// Fills one account, then times its window. The added rows are committed and not removed, so this
// is meant for the working copy only. Each timing is set against the queries listed with it.
void timeAccountWindow(int runs) {
  const std::int32_t account = value(QStringLiteral(
      "SELECT TOP 1 AccountActT.Id_main FROM AccountAct INNER JOIN AccountActT ON AccountAct.Id_main = AccountActT.Id "
      "GROUP BY AccountActT.Id_main ORDER BY Count(AccountAct.Id) DESC, AccountActT.Id_main"));
  {
    dao::Transaction t(MainDb);
    // The subquery's rows all get the chosen account as Id_main. TOP is an upper limit: a database
    // with fewer act lines gives fewer positions, which is why the real counts are printed below.
    run(QStringLiteral("INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, "
                       "[Sum]) SELECT TOP %1 ?, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum] "
                       "FROM AccountAct ORDER BY Id")
            .arg(kPositions),
        {account});
    // One payment a day going back from today, with sums from 100 to 139, so that no two rows are
    // alike.
    for (int i = 0; i < kPayments; ++i)
      run(QStringLiteral("INSERT INTO AccountPay (Id_main, Id_Type, [Date], [Sum], Id_worker, Remark) VALUES (?, 1, ?, ?, 1, "
                         "'Замер')"),
          {account, vb::Today().addDays(-i), 100 + i});
    t.commit();
  }
  const std::int32_t client = value(QStringLiteral("SELECT Id_client FROM AccountT WHERE Id = ?"), {account});
  std::printf("account %d: %d positions, %d documents, %d payments\n", account,
              value(QStringLiteral("SELECT Count(*) FROM Account WHERE Id_main = ?"), {account}),
              value(QStringLiteral("SELECT Count(*) FROM AccountActT WHERE Id_main = ?"), {account}),
              value(QStringLiteral("SELECT Count(*) FROM AccountPay WHERE Id_main = ?"), {account}));
  const bench::BoundSql header{accounts::accountcard::headerQuery(), {account}};
  const bench::BoundSql positions{accounts::accountcard::positionsQuery(), {account}};
  const bench::BoundSql payments{accounts::accountcard::paymentsQuery(), {account}};
  const bench::BoundSql clientRow{QStringLiteral("SELECT Clients.* From Clients WHERE Clients.Id = ?"), {client}};
  const bench::BoundSql discount{
      QStringLiteral("SELECT Discount.Id, Discount.Sum, Discount.Percent From Discount WHERE Discount.Client = ?  ORDER BY "
                     "Discount.Sum"),
      {client}};
  // A goalMs of 0 means no time limit. The ratio is judged only from 1 ms of raw time: raw 0.4 ms
  // and code 2 ms is a ratio of 5 but still met under a 100 ms goal, while raw 10 ms and code 16
  // ms gives 1.6 and is not met. The 0.001 floor keeps the division from hitting zero.
  const auto report = [&](const char* what, const bench::Medians& m, double goalMs) {
    const double ratio = m.code / std::max(m.raw, 0.001);
    const bool ok = (goalMs <= 0 || m.code <= goalMs) && (m.raw < 1 || ratio <= 1.5);
    std::printf("%-40s code %8.3f ms, raw %8.3f ms, ratio %7.2f  %s\n", what, m.code, m.raw, ratio, ok ? "met" : "NOT met");
  };
  OpenTab = 0;
  report("opened, shown and closed",
         bench::medians(
             [&] {
               // The account is handed over through this global, as neither fetching the window
               // nor showing it takes an account. It is set inside the timed part so that every
               // opening starts from the same value.
               CurrentAccount = account;
               frmAccount& window = vb::Forms::get<frmAccount>();
               window.Show(vb::vbModeless);
               window.Unload();
             },
             {header, clientRow, discount, positions}, runs),
         100);
  CurrentAccount = account;
  // Fetched again after the unloads above, then kept open through both page timings, so these
  // measure loading without the cost of making the window.
  frmAccount& window = vb::Forms::get<frmAccount>();
  window.Show(vb::vbModeless);
  report("positions page loaded again", bench::medians([&] { window.LoadToForm(); }, {header, clientRow, discount, positions}, runs),
         0);
  // Switched outside the timed part. The next timing compares LoadToForm() with the payments query
  // alone, so this page has to be the current one by then.
  window.tbDoc->setTab(2);
  report("payments page loaded again", bench::medians([&] { window.LoadToForm(); }, {payments}, runs), 0);
  window.Unload();
}

}  // namespace

constexpr char kUsage[] = "usage: bench_accounts [RUNS] [FILE]";

int main(int argc, char** argv) {
  // Has to come before QApplication, because Qt picks its platform plugin while that object is
  // being constructed.
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  bench::registerProgram();
  // Text that toInt() can't read gives 0, and the lower bound turns that and negative numbers into
  // 1, so the medians below have at least one run to work on.
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
  try {
    const QString centre = argc > 2 ? QString::fromLocal8Bit(argv[2]) : bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
    const bench::BenchFolder folder;
    SetPar(71, QStringLiteral("1"));
    vb::ScriptedDialogs dialogs;  // billing asks nothing; a question fails the run
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    std::int32_t client = 0;
    const std::vector<Work> works = prepare(client);
    // Stops before any billing, since medians over a shorter list would be printed as if they
    // covered kWorks works.
    if (works.size() < kWorks) throw vb::Error(3000, QStringLiteral("Too few works"));
    std::vector<WorkToBill> toBill;
    for (const Work& w : works) toBill.push_back({BilledWork::Cartridge, w.card, w.id, 0});
    // Made only after the database is open and the works are chosen: the constructor prepares its
    // statements on this handle and copies the list.
    HandWritten hand(MainDb.handle(), client, works);
    // Once each before timing: the first billing links the work kinds, and the pages
    // come into the cache for both.
    BillWorks(client, QStringLiteral("Замер"), 0, toBill);
    takeBack(works);
    hand.bill();
    takeBack(works);
    std::vector<double> program, raw;
    // Program and hand-written posting take turns, so a drift in the machine or the file during
    // the run touches both alike. Only the billing is inside timeMs(); takeBack() stays outside,
    // yet must follow each billing, as it removes just one account.
    for (int i = 0; i < runs; ++i) {
      program.push_back(bench::timeMs([&] { BillWorks(client, QStringLiteral("Замер"), 0, toBill); }));
      takeBack(works);
      raw.push_back(bench::timeMs([&] { hand.bill(); }));
      takeBack(works);
    }
    const double p = bench::medianMs(program), r = bench::medianMs(raw);
    std::printf("billing %d works of client %d, %d runs (medians)\n", kWorks, client, runs);
    // Both limits must hold: 120 ms against 70 ms by hand is under 150 ms, but its ratio of 1.71
    // still prints NOT met.
    std::printf("program %.2f ms, by hand %.2f ms, ratio %.2f   goal ≤ 150 ms, ≤ 1.5×: %s\n", p, r, p / r,
                p <= 150 && p <= 1.5 * r ? "met" : "NOT met");
    timeAccountWindow(runs);
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  // A missed goal shows only in the printed text. The exit code is 0 once the measurements finish,
  // and 1 when a vb::Error was caught, so a script has to read the output to learn the verdict.
  return 0;
}
