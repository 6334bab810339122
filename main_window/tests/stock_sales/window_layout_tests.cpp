// The main window on a database of the current schema as a worker meets it: each section
// lists the view its options name whenever it is entered, the view "Спецификация" names a
// TovarsSpecType from the start, and on the screens the centre uses every caption of
// every section, of its journal's and its dashboard's columns included, is whole.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include "Clipboard.h"
#include "Form.h"
#include "Label.h"
#include "OptionButton.h"
#include "Recordset.h"
#include "Twips.h"
#include "app/Catalogue.h"
#include "Runtime.h"
#include "caption_fit.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/frmStartN.h"
#include "upgraded_fixture.h"

namespace {

class WindowOnCurrentSchema : public UpgradedDatabaseTest {
 protected:
  void SetUp() override {
    UpgradedDatabaseTest::SetUp();
    administratorLoggedIn();
    run({"INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Общество с ограниченной ответственностью «Альфа-Сервис»', 0)",
         "INSERT INTO AccountT (Id, Number, Date, Id_client, Sum, SumA, SumP) VALUES (1, '12', #03/03/2026#, 1, 100, 100, 40)",
         "INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (1, 1, 1)"});
    vb::Forms::registerForm<frmStartN>();
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    vb::Screen::simulate({});
    UpgradedDatabaseTest::TearDown();
  }
  // The window loaded, its period March 2026.
  frmStartN& window() {
    frmStartN& w = vb::Forms::get<frmStartN>();
    w.dtBegin->setValue(vb::Date::fromParts(2026, 3, 1));
    w.dtEnd->setValue(vb::Date::fromParts(2026, 3, 31));
    dialogs.clear();
    return w;
  }
  QStringList boxes() const {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.title + QStringLiteral(": ") + m.prompt;
    return out;
  }
  // A row in every dashboard, with long names.
  static void rowsInEveryDashboard() {
    run({"INSERT INTO CartType (Name, DayLimit) VALUES ('Струйный картридж повышенной ёмкости', 40)",
         "INSERT INTO WH (Name) VALUES ('Основной склад на Заводской')",
         "INSERT INTO AppTypes (Name) VALUES ('Многофункциональное устройство')",
         "INSERT INTO tsk_Main (DateTask, Worker, Client, Content, DateExecute, Execute) VALUES (#03/01/2026 10:30:00#, 1, "
         "1, 'Забрать картриджи', #03/02/2026#, 0)"});
  }
  static void addAccount(int id) {
    run({QStringLiteral("INSERT INTO AccountT (Id, Number, Date, Id_client, Sum, SumA, SumP) VALUES (%1, '%1', #03/10/2026#, 1, "
                        "10, 10, 0)")
             .arg(id),
         QStringLiteral("INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (%1, 1, 1)").arg(id)});
  }
};

TEST_F(WindowOnCurrentSchema, SalesAndServiceListTheViewTheirOptionsNameWheneverEntered) {
  frmStartN& w = window();
  EXPECT_TRUE(w.opTypeM[0]->Value());   // "Счета"
  EXPECT_TRUE(w.opTypeSr[0]->Value());  // "Все"
  w.vmMain_BClick(4);
  EXPECT_TRUE(w.opTypeM[0]->Value());
  EXPECT_EQ(w.fgrWork[3]->Rows(), 2);
  // An account made meanwhile shows at the journal command and at the next entry.
  addAccount(2);
  w.vmMain_MenuItemClick(4, 1);
  EXPECT_EQ(w.fgrWork[3]->Rows(), 3);
  addAccount(3);
  w.vmMain_BClick(4);
  EXPECT_EQ(w.fgrWork[3]->Rows(), 4);
  w.vmMain_BClick(3);
  EXPECT_TRUE(w.opTypeSr[0]->Value());
  EXPECT_EQ(w.JournalWidthSetting, 57);
  EXPECT_EQ(boxes(), QStringList());
}

TEST_F(WindowOnCurrentSchema, TheSpecificationViewNamesTheFirstTovarsSpecTypeFromTheStart) {
  run({"DELETE FROM TovarsSpecType", "INSERT INTO TovarsSpecType (Name) VALUES ('Рециклинг')",
       "INSERT INTO TovarsSpecType (Name) VALUES ('Заправка')"});
  frmStartN& w = window();
  EXPECT_EQ(w.cbTypeS[2]->ListIndex(), 0);
  EXPECT_EQ(w.cbTypeS[2]->Text(), QStringLiteral("Заправка"));
  w.opTypeS[1]->setValue(true);
  EXPECT_EQ(JournalKind, 17);
  w.vmMain_MenuItemClick(1, 1);
  EXPECT_EQ(boxes(), QStringList());
}

}  // namespace

namespace {

// Each section of the main window as an administrator sees it, on a workstation of that
// screen size, with a few rows in every dashboard: the captions cut anywhere.
QStringList cutInEverySection(frmStartN& w, int screenWidth) {
  QStringList cut;
  for (int group = 1; group <= 5; ++group) {
    w.vmMain_BClick(group);
    for (const QString& c : testutils::cutCaptions(&w)) cut << QStringLiteral("section %1 %2").arg(group).arg(c);
    // Nothing stands beyond the screen's right edge.
    for (vb::Control* c : w.client()->findChildren<vb::Control*>(QString(), Qt::FindDirectChildrenOnly))
      if (c->isVisibleTo(&w) && c->geometry().right() >= screenWidth)
        cut << QStringLiteral("section %1 %2 ends at %3").arg(group).arg(c->Name()).arg(c->geometry().right());
    // No filter list runs under the caption of the next: each stands as wide as it was laid out.
    const auto controls = w.client()->findChildren<vb::Control*>(QString(), Qt::FindDirectChildrenOnly);
    for (vb::Control* l : controls) {
      if (!qobject_cast<vb::Label*>(l) || !l->isVisibleTo(&w)) continue;
      for (vb::Control* c : controls)
        if (c != l && c->isVisibleTo(&w) && !qobject_cast<vb::Label*>(c) && c->geometry().intersects(l->geometry()))
          cut << QStringLiteral("section %1 %2 under %3(%4)").arg(group).arg(c->Name(), l->Name()).arg(l->Index());
    }
  }
  return cut;
}

TEST_F(WindowOnCurrentSchema, EveryCaptionOfEverySectionIsWholeOnTheCentresScreens) {
  rowsInEveryDashboard();
  for (QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    vb::Screen::simulate(QRect(QPoint(0, 0), screen), QRect(0, 0, screen.width(), screen.height() - 40));
    frmStartN& w = window();
    // The works indicator and the warehouses' state fill in once the window is up and
    // the program free (the event loop's turn, not a job's pumping of events).
    w.Form_Activate();
    for (int i = 0; i < 100 && w.IndicatorsPending(); ++i) {
      QEventLoop turn;
      QTimer::singleShot(20, &turn, &QEventLoop::quit);
      turn.exec();
    }
    ASSERT_FALSE(w.IndicatorsPending());
    EXPECT_EQ(cutInEverySection(w, screen.width()), QStringList());
    for (vb::FlexGrid* board : {w.fgrLimits, w.fgrWH, w.fgrService, w.fgrBorg, w.fgrTask}) {
      EXPECT_GT(board->Rows(), 1) << board->Name().toStdString();
      // Its columns fill it without a horizontal scroll bar, which would take a row.
      EXPECT_LE(board->view()->horizontalHeader()->length(), vb::pxFromTwips(board->ClientWidth()))
          << board->Name().toStdString();
      EXPECT_EQ(testutils::cutFigures(board), QStringList());
    }
    EXPECT_EQ(boxes(), QStringList());
    vb::Forms::destroyAll();
  }
}

}  // namespace

// Pictures of every section and of the overdue-task list for a person to look at, at the
// display's own size: run under xvfb-run -s "-screen 0 1366x768x24" (and 1920x1080x24)
// with KARVO_SCREENSHOT_DIR set, otherwise skipped. KARVO_REVIEW_DATABASE names a main
// database to show instead of this test's few rows (the five-year database of
// bench/common, say); its last month of works is shown.
TEST_F(WindowOnCurrentSchema, SectionsForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  QDir().mkpath(dir);
  const QString review = qEnvironmentVariable("KARVO_REVIEW_DATABASE");
  if (!review.isEmpty()) {
    MainDb.Close();
    QFile::remove(InstalledMainDatabasePath());
    folder.openMainCopy(review);
  } else {
    rowsInEveryDashboard();
  }
  const QSize screen = vb::Screen::geometryPx().size();
  const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
  auto pump = [] {
    for (int i = 0; i < 20; ++i) vb::DoEvents();
  };
  QStringList modal;  // each window shown modally, in order
  vb::Forms::setModalRunner([&](vb::Form& f) {
    modal << f.Name();
    f.show();
    pump();
    f.grab().save(dir + u'/' + f.Name() + u'-' + size + QStringLiteral(".png"));
    f.Unload();
  });
  RegisterProgramParts();  // the overdue-task list among them
  frmStartN& w = vb::Forms::get<frmStartN>();
  w.mnuWorker->setCaption(QStringLiteral("Администратор"));
  w.mnuWorker->setTag(QStringLiteral("1"));
  vb::Date last = vb::Date::fromParts(2026, 3, 31);
  if (!review.isEmpty()) {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Max(FirstDate) FROM CartCardsTable"), dao::dbOpenSnapshot);
    if (rs(0).Value().isDate()) last = rs(0).Value().toDate().dateOnly();
  }
  w.setWindowState(vb::vbMaximized);
  w.Show();
  pump();
  for (int group : {1, 2, 3, 4, 5}) {
    w.vmMain->clickGroup(group);
    w.dtBegin->setValue(last.addDays(-30));
    w.dtEnd->setValue(last);
    w.vmMain_MenuItemClick(group, 1);
    pump();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/section%1-%2.png").arg(group).arg(size)));
  }
  // The overdue tasks were listed once, at the first activation, whatever the sections did.
  EXPECT_EQ(modal, QStringList{QStringLiteral("frmTaskBorgs")});
  vb::Forms::setModalRunner(nullptr);
}
