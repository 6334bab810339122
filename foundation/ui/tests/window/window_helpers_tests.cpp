// The mouse wheel routed to a form, the tray icon, the colour dialog, the taskbar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
#include "TrayIcon.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/ui/mdApi.h"
#include "foundation/ui/frmUserWH.h"
#include "qt_print.h"

namespace {

// Keeps the wheel and mouse button calls it receives, in order, for the tests to compare; its grid
// is the widget the wheel events are sent to.
class frmStartN : public vb::Form {
 public:
  static constexpr auto FormName = "frmStartN";
  frmStartN() : Form(QString::fromLatin1(FormName)) {
    grid = new vb::FlexGrid(client(), QStringLiteral("fgrWork"));
    grid->setGeometry(0, 0, 300, 200);
    grid->setRows(50);
  }
  void MouseWheel(int keys, int rotation, int, int) override { wheel.emplace_back(keys, rotation); }
  // Button and shift are widened to double so that one vector holds a whole call, e.g. {1, 0,
  // 7740, 0}.
  void Form_MouseDown(int button, int shift, double x, double y) override { downs.push_back({double(button), double(shift), x, y}); }

  vb::FlexGrid* grid;
  std::vector<std::pair<int, int>> wheel;
  std::vector<std::vector<double>> downs;
};

// sendEvent delivers the event before it returns, so a caller can check the form on the very next
// line without running an event loop. A delta of 120 is one notch of an ordinary wheel.
void wheelOver(QWidget* w, int delta, Qt::KeyboardModifiers mods) {
  const QPointF at(10, 10);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
}

struct WindowHelpers : ::testing::Test {
  void TearDown() override {
    // The hook was given a form's address, so it goes before the forms do; a test that has already
    // unhooked loses nothing, as a second call only returns 0.
    UnhookMouseWheel();
    vb::Forms::destroyAll();
  }
};

}  // namespace

TEST_F(WindowHelpers, TheWheelReachesTheHookedFormOnly) {
  auto& f = vb::Forms::get<frmStartN>();
  QWidget* viewport = f.grid->view()->viewport();
  wheelOver(viewport, -120, Qt::NoModifier);
  EXPECT_TRUE(f.wheel.empty());

  HookMouseWheel(&f);
  wheelOver(viewport, -120, Qt::NoModifier);
  wheelOver(viewport, 120, Qt::ControlModifier);
  ASSERT_EQ(f.wheel.size(), 2u);
  EXPECT_EQ(f.wheel[0], std::make_pair(0, -120));  // towards the user
  EXPECT_EQ(f.wheel[1], std::make_pair(8, 120));   // away, with Ctrl held
  EXPECT_EQ(f.grid->TopRow(), 1);                  // the grid leaves scrolling to the form

  // The result tells whether there was a hook to remove: nonzero the first time, 0 after that. The
  // wheel turned afterwards must leave the count at 2.
  EXPECT_NE(UnhookMouseWheel(), 0);
  EXPECT_EQ(UnhookMouseWheel(), 0);  // nothing hooked: harmless
  wheelOver(viewport, -120, Qt::NoModifier);
  EXPECT_EQ(f.wheel.size(), 2u);
}

TEST_F(WindowHelpers, TheTrayTipIsCutTo63CharactersAndItsMessagesReachTheMainWindow) {
  vb::FakeTray tray;
  auto& f = vb::Forms::get<frmStartN>();
  // 89 characters in all: 49 of text, each line break counting as two, and 40 of filling. The cut
  // at 63 therefore falls among the x's and leaves both counts whole.
  UnitsSummary = QStringLiteral("07.03.2026 10:15:00\r\nКартриджей: 12\r\nАппаратов: 3") + QString(40, QLatin1Char('x'));
  TrayIconAdd();
  EXPECT_TRUE(tray.iconShown()) << "the program's own picture, never an empty icon";
  EXPECT_EQ(tray.tip(), UnitsSummary.left(63));
  EXPECT_TRUE(tray.tip().contains(QStringLiteral("\r\nКартриджей: 12\r\n")));
  tray.send(vb::WM_RBUTTONDOWN);
  ASSERT_EQ(f.downs.size(), 1u);
  // The tray message arrives as a mouse press whose x is the message number in twips:
  // WM_RBUTTONDOWN is 516, at 15 twips to a pixel 7740. The button is 1 whichever one was pressed
  // on the icon, so a handler has to tell them apart by x.
  EXPECT_EQ(f.downs[0], (std::vector<double>{1, 0, 516.0 * 15, 0}));
  EXPECT_NE(TrayIconDelete(), 0);
  EXPECT_EQ(TrayIconDelete(), 0);
}

TEST_F(WindowHelpers, ColourDialogAnswers) {
  vb::ScriptedDialogs dialogs;
  // The answers are used up in this order, one for each call. No choice gives -1, which keeps it
  // apart from black, a valid colour of 0.
  dialogs.answerColor(std::nullopt).answerColor(0u).answerColor(0x9C5542u);
  EXPECT_EQ(ColorSelect(nullptr), -1);
  EXPECT_EQ(ColorSelect(nullptr), 0);
  EXPECT_EQ(ColorSelect(nullptr), 0x9C5542);
}

TEST_F(WindowHelpers, NoTaskbarOnAScreenThatKeepsNoStripForOne) {
  const TaskbarRect r = GetTaskbarRect();
  EXPECT_EQ(r.Left + r.Top + r.Right + r.Bottom, 0);
}

namespace {

class frmDocument : public vb::Form {
 public:
  static constexpr auto FormName = "frmDocument";
  frmDocument() : Form(QString::fromLatin1(FormName)) {}
  // What the window stores as it opens (a new document's header), when asked to.
  void Form_Load() override {
    if (writesOnLoad) MainDb.Execute(QStringLiteral("INSERT INTO Docs (Name) VALUES ('новый')"));
  }
  // Static because ShowFormRefreshing opens the form by its name: the test holds no instance on
  // which to set this before Form_Load runs.
  static inline bool writesOnLoad = false;
};

}  // namespace

TEST_F(WindowHelpers, AJournalIsRefreshedAfterItsWindowClosesHavingWrittenAndOnlyThen) {
  testutils::TempDatabase db({QStringLiteral("CREATE TABLE Docs (Id COUNTER, Name TEXT(50))")});
  MainDb = db.db();
  vb::Forms::registerForm<frmDocument>();
  std::vector<std::pair<MainView, std::int32_t>> refreshed;
  // The callback writes to a local vector by reference, so it has to be replaced before this test
  // returns.
  setMainViewRefresher([&](MainView view, std::int32_t row) { refreshed.emplace_back(view, row); });
  const struct {
    const char* what;
    bool onLoad;
    bool meanwhile;
    // The row passed in, 12, is expected with GoodsJournal, while Dashboards gets 0.
    std::vector<std::pair<MainView, std::int32_t>> expected;
  } cases[] = {
      {"nothing written: nothing refreshed", false, false, {}},
      {"a row stored while open", false, true, {{MainView::GoodsJournal, 12}, {MainView::Dashboards, 0}}},
      {"a header made as it opened", true, false, {{MainView::GoodsJournal, 12}, {MainView::Dashboards, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    refreshed.clear();
    frmDocument::writesOnLoad = c.onLoad;
    vb::Form* w = ShowFormRefreshing(QStringLiteral("frmDocument"), vb::vbModeless,
                                     {MainView::GoodsJournal, MainView::Dashboards}, 12);
    ASSERT_NE(w, nullptr);
    if (c.meanwhile) MainDb.Execute(QStringLiteral("INSERT INTO Docs (Name) VALUES ('строка')"));
    EXPECT_TRUE(refreshed.empty()) << "not while it is open";
    w->Unload();
    // Once the handler that closed it has returned.
    EXPECT_TRUE(refreshed.empty());
    // Closing the window only leaves the refresh waiting; this call carries it out, which is why
    // the list is checked on both sides of it.
    runWaitingRefreshes();
    EXPECT_EQ(refreshed, c.expected);
  }
  // No main window: nothing to refresh, and nothing fails.
  setMainViewRefresher({});
  // writesOnLoad is still true from the last case, so this window writes as it loads and the
  // DELETE writes again: a refresh is due, with no callback to take it.
  vb::Form* w = ShowFormRefreshing(QStringLiteral("frmDocument"), vb::vbModeless, {MainView::CartridgeJournal});
  MainDb.Execute(QStringLiteral("DELETE FROM Docs"));
  w->Unload();
  runWaitingRefreshes();
  // MainDb is global and would otherwise go on referring to the temporary database after `db` is
  // gone.
  MainDb = dao::Database();
}

// The question to a worker without a warehouse: the centre's warehouses listed by name,
// the first offered; "Ok" gives the one chosen, "Выход" none.
TEST(UserWarehouseDialog, OkGivesTheWarehouseChosenAndExitNone) {
  // The ids run against the list order, so an index returned in place of an id would show: index 1
  // must give 3.
  const std::vector<WarehouseChoice> offered{{7, QStringLiteral("Выездной")}, {3, QStringLiteral("Главный")}};
  // Has to be called before Ask: the zero timer fires only once an event loop runs, and by then
  // the dialog can be found by name and answered.
  auto answerWith = [](int index, bool ok) {
    QTimer::singleShot(0, [index, ok] {
      auto* dialog = dynamic_cast<frmUserWH*>(vb::Forms::find(QStringLiteral("frmUserWH")));
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->cbWH->ListCount(), 2);
      EXPECT_EQ(dialog->cbWH->Text(), QStringLiteral("Выездной"));
      dialog->cbWH->setListIndex(index);
      (ok ? dialog->cmbOK : dialog->cmbExit)->Click();
    });
  };
  answerWith(1, true);
  EXPECT_EQ(vb::Forms::get<frmUserWH>().Ask(offered), std::optional<std::int32_t>(3));
  // The same row is picked as before, so the empty result comes from the exit button and not from
  // a missing choice.
  answerWith(1, false);
  EXPECT_EQ(vb::Forms::get<frmUserWH>().Ask(offered), std::nullopt);
  // This test does not use the WindowHelpers fixture, so it destroys its forms itself.
  vb::Forms::destroyAll();
}
