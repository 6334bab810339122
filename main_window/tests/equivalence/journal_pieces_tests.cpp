// The cartridge journal as the loader reads it: its statement gives the rows the journal
// has always listed, in the same order, without the joins that only repeated a work; read
// in pieces it gives the very rows of that one statement; the grid fills from the pieces
// and Esc stops the load; and a second workstation saving meanwhile waits for one piece
// at most, never for the whole reading. On the small generated centre.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <string_view>
#include <chrono>
#include <thread>

#include "Database.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Label.h"
#include "MainDatabase.h"
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/JournalPieces.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/frmStartN.h"
#include "qt_print.h"
#include "small_centre.h"
#include "../journal_period.h"

namespace {

using journaltest::period;

const std::int16_t kEveryKind[] = {kJournalAll,      kJournalDefects,    kJournalUnissued,  kJournalUndone,
                                   kJournalSpecType, kJournalWrittenOff, kJournalTransfers, kJournalWebViews};

// A year of the centre, with the filters of one case.
struct Case {
  const char* name;
  void (*set)(JournalFilters&);
};
const Case kCases[] = {
    {"the year", [](JournalFilters&) {}},
    {"a month", [](JournalFilters& f) {
       f.begin = vb::Date::fromParts(2025, 3, 1);
       f.end = vb::Date::fromParts(2025, 3, 31);
     }},
    {"by issue date", [](JournalFilters& f) { f.dateBasis = 1; }},
    {"by work date", [](JournalFilters& f) { f.dateBasis = 2; }},
    {"barcodes descending", [](JournalFilters& f) { f.barCodeDescending = true; }},
    {"client group and worker", [](JournalFilters& f) {
       f.clientGroup = 7;
       f.worker = 3;
     }},
    {"without a mark, one manufacturer", [](JournalFilters& f) {
       f.mark = -1;
       f.manuf = 2;
     }},
    {"exchange fund only", [](JournalFilters& f) { f.exchangeFundOnly = true; }},
    {"every card (a barcode that found none)", [](JournalFilters& f) { f.barCode = QStringLiteral("nothing"); }},
};

// The cases each status runs: the administrator every one; the other workers, whose
// statements differ only in their fields and joins, the periods and "every card".
bool runs(std::int16_t status, const Case& c) {
  return status == 1 || c.name == std::string_view("the year") || c.name == std::string_view("a month") ||
         std::string_view(c.name).starts_with("every card");
}

JournalFilters filtersOf(std::int16_t kind, std::int16_t status, const Case& c) {
  JournalFilters f = period(vb::Date::fromParts(2025, 1, 1), vb::Date::fromParts(2025, 12, 31), status);
  if (kind == kJournalSpecType) f.specType = 1;
  c.set(f);
  return f;
}

// A view's rows: the sequence of its order's key (the barcode; the date for transfers and
// web views) and all its rows, sorted.
struct Rows {
  QStringList keys;
  QStringList all;
  friend bool operator==(const Rows&, const Rows&) = default;
};
Rows rowsOf(std::int16_t kind, const QString& sql) {
  const int key = kind == kJournalTransfers || kind == kJournalWebViews ? 11 : 1;
  Rows out;
  for (const QString& row : testsupport::mainRows(sql)) {
    out.keys << row.section(u'|', key, key);
    out.all << row;
  }
  out.all.sort();
  return out;
}

QStringList rowsOf(dao::Recordset& rs) {
  QStringList out;
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const vb::Variant v = rs.Fields(i).Value();
      cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
    }
    out << cells.join(u'|');
  }
  return out;
}

class JournalPiecesTest : public ::testing::Test {
 protected:
  // The centre is made before the case's program folder is: making it opens and closes
  // databases of its own.
  static void SetUpTestSuite() { smallCentre(); }
  void SetUp() override { folder.openMainCopy(smallCentre()); }
  testsupport::ProgramFolder folder;
};

}  // namespace

TEST_F(JournalPiecesTest, TheLoadersStatementGivesTheJournalsRowsInItsOrder) {
  int compared = 0;
  for (const std::int16_t status : {1, 2})
    for (const std::int16_t kind : kEveryKind)
      for (const Case& c : kCases) {
        if (!runs(status, c)) continue;
        const JournalFilters f = filtersOf(kind, status, c);
        const Rows journal = rowsOf(kind, CartridgeJournalSql(kind, f));
        EXPECT_EQ(rowsOf(kind, CartridgeJournalRowsSql(kind, f)), journal)
            << "view " << kind << ", status " << status << ", " << c.name;
        compared += static_cast<int>(journal.all.size());
      }
  EXPECT_GT(compared, 50000);
}

TEST_F(JournalPiecesTest, AWorkIsListedOnceWhenTwoRecommendationsShareItsName) {
  // The other workers' journal joined the recommendations by their name: a name written
  // twice in the list of recommendations listed each of its works twice.
  MainDb.Execute(QStringLiteral("INSERT INTO CartCardsAdvice (Name, WriteOff) SELECT TOP 1 Name, WriteOff FROM CartCardsAdvice "
                                "WHERE WriteOff = True"),
                 dao::dbFailOnError);
  MainDb.Execute(QStringLiteral("INSERT INTO CartCardsAdvice (Name, WriteOff) VALUES ('Заправка', False)"), dao::dbFailOnError);
  for (const std::int16_t status : {1, 2})
    for (const std::int16_t kind : {kJournalAll, kJournalWrittenOff}) {
      const JournalFilters f = filtersOf(kind, status, kCases[0]);
      QStringList journal = rowsOf(kind, CartridgeJournalSql(kind, f)).all;
      const QStringList rows = rowsOf(kind, CartridgeJournalRowsSql(kind, f)).all;
      ASSERT_FALSE(rows.isEmpty());
      // The administrator's statement folded the repeats with its DISTINCT.
      if (status != 1) {
        EXPECT_GT(journal.size(), rows.size()) << "view " << kind;
      }
      journal.removeDuplicates();
      EXPECT_EQ(rows, journal) << "view " << kind << ", status " << status;
      QStringList once = rows;
      once.removeDuplicates();
      EXPECT_EQ(once.size(), rows.size()) << "view " << kind << ", status " << status;
    }
}

TEST_F(JournalPiecesTest, PiecesGiveTheRowsOfTheOneStatementInItsOrder) {
  // Small stretches and pieces, so that a card's works and equal dates fall on both sides
  // of their bounds.
  const PieceBudget tiny{.targetMs = 40,
                         .firstStretch = 97,
                         .firstPiece = 50,
                         .maxStretch = 97,
                         .maxPiece = 50,
                         .adapt = false,
                         .oneStatementDays = 0};
  int rows = 0;
  for (const std::int16_t status : {1, 2})
    for (const std::int16_t kind : kEveryKind)
      for (const Case& c : kCases) {
        if (!runs(status, c)) continue;
        const JournalFilters f = filtersOf(kind, status, c);
        const std::optional<PieceQuery> q = CartridgeJournalPieces(kind, f);
        ASSERT_TRUE(q) << c.name;
        const QStringList whole = testsupport::mainRows(q->oneStatement());
        EXPECT_EQ(whole, testsupport::mainRows(CartridgeJournalRowsSql(kind, f)));
        JournalPieces pieces(MainDb, *q, tiny);
        QStringList read;
        int steps = 0;
        for (JournalPieces::Step s; (s = pieces.next()) != JournalPieces::Step::Done; ++steps)
          if (s == JournalPieces::Step::Piece) read += rowsOf(pieces.piece());
        EXPECT_EQ(read, whole) << "view " << kind << ", status " << status << ", " << c.name;
        EXPECT_EQ(pieces.rowsFound(), whole.size());
        if (whole.size() > 200) {
          EXPECT_GT(steps, 4) << c.name;
        }
        rows += static_cast<int>(whole.size());
      }
  EXPECT_GT(rows, 20000);
  // One card found by its barcode is one statement.
  JournalFilters one = filtersOf(kJournalAll, 1, kCases[0]);
  one.barCode = QStringLiteral("TST0000005");
  EXPECT_FALSE(CartridgeJournalPieces(kJournalAll, one, 5));
}

TEST_F(JournalPiecesTest, AMonthIsReadByItsOneStatementAndALongerPeriodInPieces) {
  for (const std::int16_t kind : kEveryKind) {
    JournalFilters f = filtersOf(kind, 1, kCases[1]);  // March: 31 days
    for (const auto& [end, whole] : {std::pair{vb::Date::fromParts(2025, 3, 31), true},
                                     std::pair{vb::Date::fromParts(2025, 4, 1), false}}) {
      f.end = end;
      const std::optional<PieceQuery> q = CartridgeJournalPieces(kind, f);
      ASSERT_TRUE(q);
      JournalPieces pieces(MainDb, *q);
      QStringList read;
      int pieceCount = 0;
      for (JournalPieces::Step st; (st = pieces.next()) != JournalPieces::Step::Done;)
        if (st == JournalPieces::Step::Piece) {
          read += rowsOf(pieces.piece());
          ++pieceCount;
        }
      const QStringList expected = testsupport::mainRows(q->oneStatement());
      EXPECT_EQ(read, expected) << "view " << kind << (whole ? ", a month" : ", a month and a day");
      EXPECT_EQ(pieces.rowsFound(), expected.size());
      EXPECT_EQ(pieces.rowsRead(), expected.size());
      if (whole) {
        EXPECT_EQ(pieces.statements(), 1) << "view " << kind;
        EXPECT_EQ(pieceCount, 1) << "view " << kind;
      } else {
        EXPECT_GT(pieces.statements(), 1) << "view " << kind;
      }
    }
  }
}

TEST_F(JournalPiecesTest, ALongPeriodReadThroughTheTableGivesTheJournalsRows) {
  // Over two years the loader reads the works through the table (a plus before the
  // period's date and the work's id in the order): the rows are still the journal's, in
  // its order, whole and in pieces.
  const PieceBudget small{.targetMs = 40,
                          .firstStretch = 500,
                          .firstPiece = 200,
                          .maxStretch = 500,
                          .maxPiece = 200,
                          .adapt = false,
                          .oneStatementDays = 0};
  for (const std::int16_t status : {1, 2})
    for (const std::int16_t kind : kEveryKind)
      for (const std::int16_t basis : {0, 1}) {
        JournalFilters f = period(vb::Date::fromParts(2024, 1, 1), vb::Date::fromParts(2025, 12, 31), status);
        if (kind == kJournalSpecType) f.specType = 1;
        f.dateBasis = basis;
        const QString rowsSql = CartridgeJournalRowsSql(kind, f);
        if (kind != kJournalTransfers && kind != kJournalWebViews) {
          EXPECT_TRUE(rowsSql.contains(QLatin1String("+CartCardsTable.Id")) && rowsSql.contains(QLatin1String("+CartCardsTable.")))
              << "view " << kind;
        }
        EXPECT_EQ(rowsOf(kind, rowsSql), rowsOf(kind, CartridgeJournalSql(kind, f))) << "view " << kind << ", status " << status;
        const std::optional<PieceQuery> q = CartridgeJournalPieces(kind, f);
        ASSERT_TRUE(q);
        JournalPieces pieces(MainDb, *q, small);
        QStringList read;
        for (JournalPieces::Step st; (st = pieces.next()) != JournalPieces::Step::Done;)
          if (st == JournalPieces::Step::Piece) read += rowsOf(pieces.piece());
        EXPECT_EQ(read, testsupport::mainRows(rowsSql)) << "view " << kind << ", status " << status;
      }
}

namespace {

class JournalWindowTest : public JournalPiecesTest {
 protected:
  void SetUp() override {
    JournalPiecesTest::SetUp();
    SetPar(25, QStringLiteral("1"));
    UserStatus = 1;
    ActiveModule = 0;
    vb::Forms::registerForm<frmStartN>();
  }
  void TearDown() override { vb::Forms::destroyAll(); }

  // The main window on the two years, the view of every work.
  frmStartN& window() {
    frmStartN& w = vb::Forms::get<frmStartN>();
    dialogs.clear();
    w.dtBegin->setValue(vb::Date::fromParts(2024, 1, 1));
    w.dtEnd->setValue(vb::Date::fromParts(2025, 12, 31));
    JournalKind = kJournalAll;
    return w;
  }
  static QStringList column(vb::FlexGrid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
    return out;
  }
  // The same column as the grid's view shows it: the rows its header knows of.
  static QStringList shown(vb::FlexGrid* g, int col) {
    const QAbstractItemModel* m = g->view()->model();
    QStringList out;
    for (int r = 0; r < g->view()->verticalHeader()->count(); ++r) out << m->index(r, col).data().toString();
    return out;
  }
  vb::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(JournalWindowTest, TheGridFillsFromThePiecesAndEscStopsTheLoad) {
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[0];
  w.cartridges.LoadToFormGournal();
  for (const auto& m : dialogs.messages()) ADD_FAILURE() << m.title.toStdString() << ": " << m.prompt.toStdString();
  QStringList works;
  for (const QString& row : testsupport::mainRows(CartridgeJournalRowsSql(kJournalAll, w.journalFilters())))
    works << row.section(u'|', 2, 2);
  ASSERT_GT(works.size(), 5000);
  EXPECT_EQ(column(g, 3), works) << "the works in the journal's order";
  EXPECT_EQ(column(g, 1).last(), QString::number(works.size())) << "numbered on from piece to piece";
  EXPECT_EQ(shown(g, 3), works) << "every piece reached the view";

  // Esc pressed once the first rows show: the load stops between two pieces with what it
  // has.
  QTimer esc;
  esc.setInterval(0);
  QObject::connect(&esc, &QTimer::timeout, [&] {
    if (g->Rows() < 2) return;
    QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    esc.stop();
  });
  esc.start();
  w.cartridges.LoadToFormGournal();
  ASSERT_GT(g->Rows() - 1, 0);
  EXPECT_LT(g->Rows() - 1, works.size());
  EXPECT_EQ(column(g, 3), works.mid(0, g->Rows() - 1));
  EXPECT_EQ(shown(g, 3), works.mid(0, g->Rows() - 1));
  EXPECT_TRUE(w.lbInfor[0]->Caption().startsWith(QStringLiteral("Загрузка журнала остановлена: ")))
      << w.lbInfor[0]->Caption().toStdString();

  // The next load reads the journal whole again.
  w.cartridges.LoadToFormGournal();
  EXPECT_EQ(column(g, 3), works);
}

namespace {

// The second workstation's saves: the longest wait the data layer told of (it tells of a
// wait once it has lasted a third of a second), and how many saves it told of.
int g_longestToldWait = 0;
int g_toldSaves = 0;
int g_lastTold = -1;
void toldWait(int waitedMs) {
  if (g_lastTold < 0) ++g_toldSaves;
  g_lastTold = waitedMs;
  g_longestToldWait = std::max(g_longestToldWait, waitedMs);
}

// Every statement of this connection runs slowly, as over a slow network: sleeps of a
// fraction of a millisecond while it runs.
int slowly(void*) {
  std::this_thread::sleep_for(std::chrono::microseconds(400));
  return 0;
}

// A second workstation, in a process of its own, made before this one opens the file (a
// process must not inherit another's open database): once told to go, `saves` one-row
// saves of card remarks one after another. Its figures: the saves made, the saves told of
// as waiting, the longest wait told of.
struct Saver {
  pid_t pid = -1;
  int go = -1;
  int results = -1;
};

Saver makeSaver(const QString& path, int saves) {
  int go[2], results[2];
  if (pipe(go) != 0 || pipe(results) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(go[1]);
    close(results[0]);
    char start = 0;
    int figures[3] = {0, 0, 0};
    if (read(go[0], &start, 1) == 1) {
      try {
        dao::Database db = dao::OpenDatabase(path);
        dao::setLockWaitHook(&toldWait);
        for (int i = 0; i < saves; ++i) {
          g_lastTold = -1;
          db.Execute(QStringLiteral("UPDATE CartCards SET Remark = ? WHERE ID = ?"), dao::dbFailOnError,
                     {vb::Variant(QStringLiteral("Звонок %1").arg(i)), vb::Variant(1 + i * 7)});
          ++figures[0];
        }
      } catch (...) {
      }
    }
    figures[1] = g_toldSaves;
    figures[2] = g_longestToldWait;
    (void)!write(results[1], figures, sizeof figures);
    _exit(0);
  }
  close(go[0]);
  close(results[1]);
  return Saver{pid, go[1], results[0]};
}

void letGo(Saver& s) {
  (void)!write(s.go, "g", 1);
  close(s.go);
  s.go = -1;
}

std::vector<int> figuresOf(const Saver& s) {
  std::vector<int> figures(3, -1);
  (void)!read(s.results, figures.data(), sizeof(int) * 3);
  close(s.results);
  waitpid(s.pid, nullptr, 0);
  return figures;
}

bool finished(const Saver& s) {
  int status = 0;
  return waitpid(s.pid, &status, WNOHANG) == s.pid;
}

}  // namespace

TEST_F(JournalWindowTest, ASaveOnAnotherWorkstationWaitsForOnePieceNotForTheWholeReading) {
  const QString path = MainDb.Name();
  MainDb.Close();
  Saver one = makeSaver(path, 1);
  Saver hundred = makeSaver(path, 100);
  MainDb = dao::OpenDatabase(path);
  frmStartN& w = window();
  sqlite3_progress_handler(MainDb.handle(), 1000, &slowly, nullptr);

  // The whole journal read by one statement holds the file until its last row is read:
  // its rows read as a grid takes them, a save meanwhile is told to wait (the figures
  // below would prove nothing without it).
  {
    dao::Recordset rs = MainDb.OpenRecordset(CartridgeJournalRowsSql(kJournalAll, w.journalFilters()), dao::dbOpenSnapshot);
    letGo(one);
    for (; !rs.Eof(); rs.MoveNext()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const std::vector<int> figures = figuresOf(one);
    ASSERT_EQ(figures[0], 1);
    ASSERT_EQ(figures[1], 1) << "one statement's reading did not hold the save up";
  }

  // Read in pieces, the journal holds the file for a few tens of milliseconds at a time:
  // of a hundred saves meanwhile hardly any is told to wait (the data layer tells of a
  // wait once it has lasted a third of a second). The longest wait is shown, not judged:
  // on a loaded machine a save can be descheduled for longer than any lock holds it.
  letGo(hundred);
  int loads = 0;
  do {
    w.cartridges.LoadToFormGournal();
    ++loads;
  } while (!finished(hundred) && loads < 50);
  const std::vector<int> figures = figuresOf(hundred);
  EXPECT_EQ(figures[0], 100);
  EXPECT_LE(figures[1], 10) << "the longest wait " << figures[2] << " ms";
  EXPECT_GT(w.fgrWork[0]->Rows(), 5000);
}
