// The right-button menus of the journals: which menu opens, which items it shows,
// checks and enables, by grid, view and row.
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableView>

#include "rows_fixture.h"

namespace {

// One right press and the menu expected from it. The item lists need not be complete: an item that
// a case does not name is not checked, so a new rule needs its item added to the cases it affects.
struct MenuCase {
  const char* what;
  int grid;
  int view;  // journal kind for grid 0, else the view option
  // 1 logs in as administrator, 2 as worker.
  int status;
  // Column number to text, for the cells that matter to the case.
  std::map<int, QString> cells;
  const char* menu;  // "" none
  QStringList shown;
  QStringList hidden;
  QStringList disabled = {};
  QStringList enabled = {};
};

}  // namespace

// Runs the table in one window. Menu items keep their state from one press to the next, so the
// handler must set visibility and enabling afresh each time; the changing order of grids, views
// and users exercises that.
TEST_F(RowsTest, TheRowMenuShowsTheItemsOfItsGridViewAndRow) {
  // Neighbouring cases mostly differ in one cell or setting, which shows what decides. For a
  // receipt, column 10 is the quantity written off and column 16 the warehouse: "0" and "1" allow
  // deletion, "2" written off or warehouse "2" hides it. In the first grid column 5 holds the act
  // and column 9 the client.
  const MenuCase cases[] = {
      {"a work on an act", 0, 1, 2, {{0, "1"}, {5, "8"}, {9, "1"}}, "mnuRight",
       {"mnuDoc", "mnuDocView", "mnuFilterClient", "mnuFilterInp", "mnuFilterOut", "mnuView", "mnuFilterColumn"},
       {"mnuDocAdd", "mnuDocNew", "mnuDelete", "mnuDeleteAll", "mnuCartIssue", "mnuHistory", "mnuFilterColumnDelete"}},
      {"a work without an act, client without accounts", 0, 1, 2, {{0, "1"}, {9, "5"}}, "mnuRight",
       {"mnuDoc", "mnuDocNew", "mnuDocAdd"}, {"mnuDocView"}, {"mnuDocAdd"}},
      {"a client with an account", 0, 1, 2, {{0, "1"}, {9, "6"}}, "mnuRight", {"mnuDocAdd"}, {}, {}, {"mnuDocAdd"}},
      {"issue view", 0, 6, 2, {{0, "1"}}, "mnuRight", {"mnuCartIssue", "mnuDoc"}, {}},
      {"other kinds have no documents", 0, 5, 2, {{0, "1"}}, "mnuRight", {"mnuWidthSet"}, {"mnuDoc", "mnuFilterClient"}},
      {"minimum stock view", 0, 16, 2, {{0, "1"}}, "mnuRight", {},
       {"mnuWidthSet", "mnuWidthDefault", "mnuFilterColumn", "mnuFilterInp", "mnuFilterOut"}},
      {"a cartridge row without an id", 0, 1, 2, {{0, "итого"}}, "mnuRight", {"mnuWidthDefault"},
       {"mnuView", "mnuDelete", "mnuDeleteAll", "mnuFilterInp", "mnuDoc"}},
      {"receipt of the administrator's warehouse", 1, 0, 1, {{0, "10"}, {10, "0"}, {16, "1"}}, "mnuRight",
       {"mnuDelete", "mnuDeleteAll", "mnuHistory"}, {"mnuFilterInp"}},
      {"receipt partly written off", 1, 0, 1, {{0, "10"}, {10, "2"}, {16, "1"}}, "mnuRight", {"mnuHistory"},
       {"mnuDelete", "mnuDeleteAll"}},
      {"receipt of another warehouse", 1, 0, 1, {{0, "10"}, {10, "0"}, {16, "2"}}, "mnuRight", {},
       {"mnuDelete", "mnuDeleteAll"}},
      {"receipt, worker", 1, 0, 2, {{0, "10"}, {10, "0"}, {16, "1"}}, "mnuRight", {},
       {"mnuDelete", "mnuDeleteAll", "mnuHistory"}},
      {"transfer from the administrator's warehouse", 1, 5, 1, {{0, "10"}, {15, "0"}, {17, "1"}}, "mnuRight",
       {"mnuDelete", "mnuDeleteAll", "mnuHistory"}, {}},
      {"stock issue of the worker's warehouse", 1, 1, 2, {{0, "10"}, {16, "1"}}, "mnuRight", {"mnuDelete", "mnuDeleteAll"},
       {"mnuHistory"}},
      {"batches", 1, 6, 1, {{0, "10"}, {2, "4"}}, "mnuRight", {"mnuHistory"}, {"mnuDelete", "mnuView"}},
      {"goods spent on cartridges", 1, 3, 2, {{0, "10"}}, "mnuRight", {"mnuFilterVK", "mnuFilterInp", "mnuFilterOut"},
       {"mnuHistory", "mnuDelete"}},
      {"repairs", 2, 0, 2, {{0, "3"}, {13, "0"}, {14, "5"}}, "mnuRight", {"mnuDoc", "mnuFilterClient", "mnuWidthDefault"},
       {"mnuView", "mnuDelete", "mnuFilterInp"}},
      {"repair parts view", 2, 4, 2, {{0, "3"}}, "mnuRight", {}, {"mnuDoc", "mnuFilterClient"}},
      {"issues from stock, administrator", 2, 7, 1, {{0, "3"}, {14, "9"}}, "mnuRight", {"mnuHistory"}, {"mnuDoc"}},
      {"account with a payment", 3, 0, 2, {{0, "7"}}, "mnuRightAcc", {}, {}, {"mnuDeleteAcc"}},
      {"account without documents", 3, 0, 2, {{0, "8"}}, "mnuRightAcc", {}, {}, {}, {"mnuDeleteAcc"}},
      {"act", 3, 7, 2, {{0, "2"}}, "mnuRightAcc", {"mnuDeleteAcc"}, {}},
      {"debts", 3, 6, 2, {{0, "7"}}, "", {}, {}},
      {"documents", 3, 1, 2, {{0, "7"}}, "", {}, {}},
      {"tasks", 4, 0, 2, {{0, "1"}}, "mnuRightTask", {"mnuDeleteTask", "mnuViewTask"}, {}},
  };
  // Client 6 has accounts 7 and 8 while client 5 has none, which decides whether mnuDocAdd is
  // enabled. Account 7 has a payment and so cannot be deleted; account 8 can.
  main.run({"INSERT INTO AccountT (Id, Id_client) VALUES (7, 6)", "INSERT INTO AccountT (Id, Id_client) VALUES (8, 6)",
            "INSERT INTO AccountPay (Id_main) VALUES (7)",
            "INSERT INTO WHOutput (Id, Id_Input, Type, QTY, Id_InputNew) VALUES (10, 4, 4, 1, 11)"});
  frmStartN& w = loadMainWindow();
  w.cmbDoc->setVisible(false);
  // Makes warehouse 1 the user's own for administrator and worker alike; the warehouse cells of
  // the cases are compared with it.
  UserWH = 1;
  QString popped;
  // Stands in for opening the menu, which would otherwise wait for the user, and records which one
  // was asked for.
  vb::Menu::setPopupRunner([&](vb::Menu& m) { popped = m.Name(); });
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.what);
    loginAs(c.status);
    showRow(w, c.grid, c.view, 18, c.cells);
    // Without this a case that expects no menu would still see the name left by the previous one.
    popped.clear();
    // Starts each case without the batch found for an earlier row.
    HistoryParty = 0;
    // Arguments are the grid index, the button (2 is the right one), the shift state and the
    // pointer position.
    w.grids.fgrWork_MouseDown(c.grid, 2, 0, 300, 400);
    EXPECT_EQ(popped, QString::fromLatin1(c.menu));
    for (const QString& name : c.shown) EXPECT_TRUE(w.item(name)->Visible()) << name.toStdString() << " shown";
    for (const QString& name : c.hidden) EXPECT_FALSE(w.item(name)->Visible()) << name.toStdString() << " hidden";
    for (const QString& name : c.disabled) EXPECT_FALSE(w.item(name)->Enabled()) << name.toStdString() << " disabled";
    for (const QString& name : c.enabled) EXPECT_TRUE(w.item(name)->Enabled()) << name.toStdString() << " enabled";
  }
  // The messages are not cleared between cases, so this covers the whole table: building a menu
  // must not open a dialog.
  EXPECT_EQ(messages(dialogs), QStringList());
}

TEST_F(RowsTest, TheRowMenuHandsOverTheFirstBatchOfTheRowsTransferChain) {
  // Batch 4 was received; a transfer made batch 11 of it; line 12 was written off batch 11.
  main.run({"INSERT INTO WHOutput (Id, Id_Input, Type, QTY, Id_InputNew) VALUES (10, 4, 4, 1, 11)",
            "INSERT INTO WHOutput (Id, Id_Input, Type, QTY) VALUES (12, 11, 1, 1)"});
  frmStartN& w = loadMainWindow();
  loginAs(1);
  // The menu itself is of no interest here; HistoryParty is set on the way to it.
  vb::Menu::setPopupRunner([](vb::Menu&) {});
  chooseView(w.opType, 1);
  fill(w.fgrWork[1], 18, {{"12"}});
  w.grids.fgrWork_MouseDown(1, 2, 0, 300, 400);
  EXPECT_EQ(HistoryParty, 4);
  chooseView(w.opType, 6);
  // In the batches view the batch number is in column 2, not reached through an issue line: 11
  // leads to 4 by the same transfer.
  fill(w.fgrWork[1], 18, {{"1", "1", "11"}});
  w.grids.fgrWork_MouseDown(1, 2, 0, 300, 400);
  EXPECT_EQ(HistoryParty, 4);
}

TEST_F(RowsTest, WithTwoOrganisationsTheDocumentMenuNamesEachInsteadOfCreate) {
  main.run({"INSERT INTO AccountOrg (Name) VALUES ('ООО Лютик')"});
  frmStartN& w = loadMainWindow();
  // Builds one menu item for each organisation, so the second one has to be in AccountOrg before
  // this call.
  w.documents.CreateDocNewOrgan();
  vb::Menu::setPopupRunner([](vb::Menu&) {});
  JournalKind = 1;
  fill(w.fgrWork[0], 18, {{"1"}});
  w.grids.fgrWork_MouseDown(0, 2, 0, 300, 400);
  EXPECT_FALSE(w.item("mnuDocNew")->Visible());
  QStringList organisations;
  // Hidden elements of the menu array are skipped, as the user does not see them.
  w.mnuDocNewOrgan.onEach([&](int, vb::Menu* m) {
    if (m->Visible()) organisations << m->Caption();
  });
  EXPECT_EQ(organisations, (QStringList{"Организация: ООО Ромашка", "Организация: ООО Лютик"}));
}

// With no data row there is nothing for the menu to act on. All five grids are tried, since each
// has its own branch of cases above.
TEST_F(RowsTest, AGridWithOnlyItsHeaderOpensNoMenu) {
  frmStartN& w = loadMainWindow();
  int popups = 0;
  vb::Menu::setPopupRunner([&](vb::Menu&) { ++popups; });
  for (int grid = 0; grid < 5; ++grid) {
    fill(w.fgrWork[grid], 18, {});
    w.grids.fgrWork_MouseDown(grid, 2, 0, 300, 400);
  }
  EXPECT_EQ(popups, 0);
}

// The menu is for the row under the pointer: a right press makes it current first, also
// when no row was chosen before, so that "Удалить" never reaches another row. A press
// below the last row changes nothing.
TEST_F(RowsTest, ARightPressOpensTheMenuOfTheRowUnderThePointer) {
  frmStartN& w = loadMainWindow();
  w.vmMain_BClick(5);
  vb::FlexGrid* g = w.fgrWork[4];
  fill(g, 5, {{"11", "a"}, {"12", "b"}, {"13", "c"}});
  // Leaves room for three rows and free space under them, which the last press needs.
  g->Move(0, 0, 6000, 3000);
  // -1 stands for "no menu opened". The row is read inside the runner, at the moment of opening,
  // so making the row current afterwards would be too late.
  int rowAtPopup = -1;
  vb::Menu::setPopupRunner([&](vb::Menu& m) {
    if (m.Name() == QLatin1String("mnuRightTask")) rowAtPopup = g->Row();
  });
  // An item view receives its mouse events through the viewport, and visualRect() uses the
  // viewport's coordinates too.
  QWidget* vp = g->view()->viewport();
  // sendEvent() delivers at once, so the menu has been asked for and rowAtPopup set when this
  // returns.
  auto rightPress = [&](QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &release);
  };
  // Grid row 0 is the header, which the model does not count: grid row 3 is model row 2.
  auto rowCentre = [&](int row) { return g->view()->visualRect(g->view()->model()->index(row - 1, 1)).center(); };

  rightPress(rowCentre(3));
  EXPECT_EQ(rowAtPopup, 3);
  EXPECT_EQ(g->TextMatrix(g->Row(), 0), QStringLiteral("13"));

  g->setRow(0);  // nothing chosen yet, as after a load
  rowAtPopup = -1;
  rightPress(rowCentre(2));
  EXPECT_EQ(rowAtPopup, 2);

  rowAtPopup = -1;
  // Two pixels above the lower edge lies below row 3. The menu still opens, as the reset to -1
  // shows, and row 2 from the previous press stays current.
  rightPress(QPoint(rowCentre(3).x(), vp->height() - 2));
  EXPECT_EQ(rowAtPopup, 2);
}
