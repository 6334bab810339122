// The due tasks a worker is told about when he logs in.
#include <gtest/gtest.h>

#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "staff/clsTask.h"
#include "staff/windows/frmTaskBorgs.h"

namespace {

// The tests run on a small database of their own, put in place of the global MainDb, with the time
// fixed and the messages recorded. The login is global state too, so each test sets it through
// logIn().
class TaskDebtTest : public ::testing::Test {
 protected:
  void SetUp() override { MainDb = db.db(); }
  // These globals outlive the fixture and would leak into the next test. MainDb lets go of the
  // database here, while the db member still exists, since members are destroyed after TearDown.
  void TearDown() override {
    setCurrentWorkerSource(nullptr, nullptr);
    UserStatus = 0;
    MainDb = dao::Database();
    vb::Forms::destroyAll();
  }
  void logIn(const QString& id, std::int16_t status) {
    // The id is captured by value because the source is called after logIn() has returned.
    setCurrentWorkerSource([id] { return id; }, [] { return QString(); });
    UserStatus = status;
  }

  // The counters number the rows in the order of insertion: workers 1 to 3, tasks 1 to 6. The
  // cases and expected lists below rely on these numbers, so a new row belongs at the end.
  testutils::TempDatabase db{{
      QStringLiteral("CREATE TABLE Workers (Id COUNTER, Name TEXT(50))"),
      QStringLiteral("CREATE TABLE Clients (ID COUNTER, Name TEXT(100))"),
      QStringLiteral("CREATE TABLE tsk_Main (Id COUNTER, DateTask DATETIME, Worker LONG, Client LONG, "
                     "Content TEXT(255), DateExecute DATETIME, Execute SHORT)"),
      QStringLiteral("INSERT INTO Workers (Name) VALUES ('Иванов')"),
      QStringLiteral("INSERT INTO Workers (Name) VALUES ('Петров')"),
      QStringLiteral("INSERT INTO Workers (Name) VALUES ('Сидоров')"),
      QStringLiteral("INSERT INTO Clients (Name) VALUES ('Ромашка')"),
      // Due today (late in the day), yesterday, tomorrow, never; one done; one without
      // executor or client.
      QStringLiteral("INSERT INTO tsk_Main (DateTask, Worker, Client, Content, DateExecute, Execute) "
                     "VALUES (#03/01/2026#, 1, 1, 'Заправить', #03/07/2026 18:00:00#, 0)"),
      QStringLiteral("INSERT INTO tsk_Main (DateTask, Worker, Client, Content, DateExecute, Execute) "
                     "VALUES (#03/01/2026#, 2, 1, 'Отвезти', #03/06/2026#, 0)"),
      QStringLiteral("INSERT INTO tsk_Main (DateTask, Worker, Client, Content, DateExecute, Execute) "
                     "VALUES (#03/01/2026#, 1, 1, 'Позвонить', #03/08/2026#, 0)"),
      QStringLiteral("INSERT INTO tsk_Main (DateTask, Worker, Client, Content, DateExecute, Execute) "
                     "VALUES (#03/01/2026#, 1, 1, 'Когда-нибудь', Null, 0)"),
      QStringLiteral("INSERT INTO tsk_Main (DateTask, Worker, Client, Content, DateExecute, Execute) "
                     "VALUES (#03/01/2026#, 3, 1, 'Сделано', #03/02/2026#, 1)"),
      QStringLiteral("INSERT INTO tsk_Main (DateTask, Worker, Client, Content, DateExecute, Execute) "
                     "VALUES (#02/20/2026#, Null, Null, 'Ничье', #03/01/2026#, 0)"),
  }};
  vb::ScriptedDialogs dialogs;
  // At 9:15 the task due at 18:00 today must already count and the one due at midnight tomorrow
  // must not, so the day decides and not the hour.
  vb::FakeClock clock{vb::Date::fromParts(2026, 3, 7, 9, 15)};
  // Declared after the clock it refers to, and so destroyed before it.
  vb::ScopedClock useClock{clock};
};

TEST_F(TaskDebtTest, DueTasksCountForTheirExecutorAndForAnAdministrator) {
  struct Case {
    const char* worker;
    // Worker 3 gets false with status 2 and true with status 1, so the answer depends on the
    // status as well as the worker.
    std::int16_t status;
    bool due;
  } cases[] = {
      {"1", 2, true},   // due today
      {"2", 4, true},   // due yesterday
      {"3", 2, false},  // his only task is done
      {"3", 1, true},   // an administrator sees everybody's
      {"", 1, false},   // nobody logged in
  };
  for (const Case& c : cases) {
    logIn(QString::fromLatin1(c.worker), c.status);
    EXPECT_EQ(clsTask().IsExistTaskDebt(), c.due) << c.worker << " " << c.status;
  }
  // A failed query also answers false, as shown below; no message here means the false answers
  // came from the data.
  EXPECT_TRUE(dialogs.messages().empty());

  // Nobody logged in: not even a broken database is asked.
  db.run({QStringLiteral("DROP TABLE tsk_Main")});
  logIn(QString(), 1);
  EXPECT_FALSE(clsTask().IsExistTaskDebt());
  EXPECT_TRUE(dialogs.messages().empty());
  // With somebody logged in the missing table is queried: the answer is false and a critical
  // message appears.
  logIn(QStringLiteral("1"), 2);
  EXPECT_FALSE(clsTask().IsExistTaskDebt());
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_EQ(dialogs.messages().back().style, vb::vbCritical);
}

TEST_F(TaskDebtTest, TheListShowsTheSameTasksLatestDueFirst) {
  auto list = [](vb::FlexGrid* g) {
    QStringList rows;
    // Row 0 holds the headings. Column 1 is left out of the comparison.
    for (int r = 1; r < g->Rows(); ++r)
      rows << g->TextMatrix(r, 0) + u'|' + g->TextMatrix(r, 2) + u'|' + g->TextMatrix(r, 3) + u'|' + g->TextMatrix(r, 4);
    return rows;
  };
  logIn(QStringLiteral("1"), 1);
  frmTaskBorgs& all = vb::Forms::get<frmTaskBorgs>();
  EXPECT_EQ(all.fgrWork->TextMatrix(0, 4), QStringLiteral("Содержание"));
  // Due on 7, 6 and 1 March, in that order. Task 6 has neither executor nor client and must still
  // be listed with both cells blank; tasks 3, 4 and 5 are due tomorrow, undated and done.
  EXPECT_EQ(list(all.fgrWork),
            (QStringList{"1|Иванов|Ромашка|Заправить", "2|Петров|Ромашка|Отвезти", "6|||Ничье"}));
  // Unloaded so that the next get() fills the list for the new login.
  all.Unload();

  logIn(QStringLiteral("2"), 2);
  // Without status 1 the worker sees his own task, and the one without an executor is left out.
  EXPECT_EQ(list(vb::Forms::get<frmTaskBorgs>().fgrWork), QStringList{"2|Петров|Ромашка|Отвезти"});
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
