// The administrator's walk through the staff windows with real keys and clicks, run under
// the test script's display (a walk), keeping its pictures as walks do: a month added from the lists and a list left with Esc, a
// month closed elsewhere meanwhile; names typed and left with Tab or dropped with Esc, a
// password typed hidden, letters typed as a rate, a tab switch saving the grades, and a
// worker changed on another workstation meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CloseBox.h"
#include "ComRegistry.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "Walk.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "staff/windows/frmPeriods.h"
#include "staff/windows/frmWorkers.h"
#include "staff/tests/workers/workers_fixture.h"

namespace {

class StaffWalk : public WorkersFixture {
 protected:
  testsupport::WalkPictures pictures;
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmPeriods>();
    vb::Forms::registerForm<frmWorkers>();
    EditCell = {};
    SetPar(25, QStringLiteral("1"));
    setCurrentWorkerSource([] { return QStringLiteral("1"); }, [] { return QStringLiteral("Администратор"); });
    UserStatus = 1;
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    setCurrentWorkerSource(nullptr, nullptr);
    com::setRegistryPath(QString());
  }
  template <class F>
  F& show(F& f) {
    hands.form = &f;
    form = &f;
    f.Show(vb::vbModeless);
    f.Move(0, 0, 11000, 8000);
    testsupport::activate(&f);
    testsupport::settleEvents();
    return f;
  }
  static void press(int key, const QString& text = {}) { testsupport::pressKey(key, text); }
  static void typeKeys(const QString& text) { testsupport::typeKeys(text); }
  void click(vb::Control* c) { testsupport::clickAt(c, c->rect().center()); }
  void edit(int row, int col) {
    hands.click(row, col);
    // The grid's own event, as a double-click fires it: each window answers it in its way.
    form->fgrWork->DblClick();
    testsupport::settleEvents();
  }
  void shoot(const QString& name) { EXPECT_TRUE(testsupport::shoot(*form, name)); }
  QString cell(int row, int col) const { return form->fgrWork->TextMatrix(row, col); }
  static void elsewhere(const QString& sql) {
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    other.Execute(sql, dao::dbFailOnError);
  }

  QTemporaryDir registry;
  testsupport::GridEditorHands hands;
  GridEditorForm* form = nullptr;
};

TEST_F(StaffWalk, TheAdministratorKeepsTheMonths) {
  testsupport::FixedClock clock(vb::Date::fromParts(2026, 3, 10, 9));
  run({"INSERT INTO Periods (ID, [Year], [Month], Closed, Works) VALUES (1, 2026, 1, 0, 0)",
       "INSERT INTO Periods (ID, [Year], [Month], Closed, Works) VALUES (2, 2026, 2, 0, 0)"});
  frmPeriods& f = show(vb::Forms::get<frmPeriods>());
  shoot(QStringLiteral("walk-periods-0-opened.png"));
  // "Добавить": the year's list opens on this year; Esc leaves the row empty.
  click(f.chNew);
  ASSERT_TRUE(f.cbmWork->control()->Visible());
  shoot(QStringLiteral("walk-periods-1-year-list.png"));
  press(Qt::Key_Escape);
  testsupport::settleEvents();
  EXPECT_FALSE(f.cbmWork->control()->Visible());
  const int row = f.fgrWork->Rows() - 1;
  EXPECT_EQ(cell(row, frmPeriods::kYear), "");
  edit(row, frmPeriods::kYear);
  hands.choose(QStringLiteral("2026"));
  hands.choose(QStringLiteral("3"));
  EXPECT_EQ(rows("SELECT Count(*) FROM Periods WHERE [Month] = 3"), QStringList{"1"});
  click(f.chNew);
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  // February closed on another workstation meanwhile; here it is re-dated: "Ok" is
  // stopped with 3197, nothing written, the window stays.
  elsewhere(QStringLiteral("UPDATE Periods SET Closed = -1 WHERE ID = 2"));
  const int february = FlexFindRowById(2, f.fgrWork, 0);
  edit(february, frmPeriods::kMonth);
  hands.choose(QStringLiteral("4"));
  click(f.cmbDoc[GridEditorForm::kOk]);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 ")));
  EXPECT_EQ(rows("SELECT [Month], Closed FROM Periods WHERE ID = 2"), QStringList{"2|-1"});
  shoot(QStringLiteral("walk-periods-2-after-conflict.png"));
  dialogs.answer(vb::vbNo);
  click(f.cmbDoc[GridEditorForm::kExit]);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmPeriods")));
}

TEST_F(StaffWalk, TheAdministratorKeepsTheWorkersAndTheirGrades) {
  frmWorkers& f = show(vb::Forms::get<frmWorkers>());
  shoot(QStringLiteral("walk-workers-0-opened.png"));
  const int petrov = FlexFindRow(f.fgrWork, 2, QStringLiteral("Петров"));
  const int ivanov = FlexFindRow(f.fgrWork, 2, QStringLiteral("Иванов"));
  // A name typed and left with Tab is kept; one begun and dropped with Esc is not.
  edit(petrov, frmWorkers::kWName);
  ASSERT_TRUE(f.txtWork[0]->Visible());
  f.txtWork[0]->setSelStart(0);
  f.txtWork[0]->setSelLength(static_cast<int>(f.txtWork[0]->Text().size()));
  typeKeys(QStringLiteral("Петров П."));
  press(Qt::Key_Tab);
  EXPECT_EQ(cell(petrov, frmWorkers::kWName), "Петров П.");
  edit(ivanov, frmWorkers::kWName);
  typeKeys(QStringLiteral("не то"));
  press(Qt::Key_Escape);
  EXPECT_EQ(cell(ivanov, frmWorkers::kWName), "Иванов");
  // A password typed hidden.
  edit(petrov, frmWorkers::kWPassword);
  typeKeys(QStringLiteral("выезд"));
  shoot(QStringLiteral("walk-workers-1-password-typed.png"));
  press(Qt::Key_Return);
  EXPECT_EQ(cell(petrov, frmWorkers::kWPassword), frmWorkers::kPasswordMask);

  // The grades: the workers' edits are stored as the tab is left; letters as a rate are
  // refused, a rate with a point is taken.
  testsupport::clickTab(f.tbDoc, frmWorkers::kGrades);
  ASSERT_EQ(f.tbDoc->Tab(), frmWorkers::kGrades);
  EXPECT_EQ(one("SELECT Name FROM Workers WHERE Id = 3"), "Петров П.");
  EXPECT_TRUE(VerifyPassword(storedPassword(3), QStringLiteral("выезд")));
  const int apprentice = FlexFindRow(f.fgrWork, 2, QStringLiteral("Ученик"));
  edit(apprentice, frmWorkers::kGWage);
  f.txtWork[0]->setText(QString());
  typeKeys(QStringLiteral("семь"));
  press(Qt::Key_Return);
  EXPECT_EQ(messages(), QStringList{"Тарифная ставка должна иметь числовое значение!"});
  shoot(QStringLiteral("walk-workers-2-grades-letters.png"));
  typeKeys(QStringLiteral("7.5"));
  press(Qt::Key_Return);
  EXPECT_EQ(cell(apprentice, frmWorkers::kGWage), "7,5");

  // Back to the workers (the grades stored); Иванов is moved on another workstation
  // meanwhile, and his rename here is stopped with 3197 on "Ok".
  testsupport::clickTab(f.tbDoc, frmWorkers::kWorkers);
  EXPECT_EQ(one("SELECT Wage FROM WorkerClass WHERE Id = 2"), "7,5");
  elsewhere(QStringLiteral("UPDATE Workers SET WH = 2 WHERE Id = 2"));
  const int ivanovAgain = FlexFindRow(f.fgrWork, 2, QStringLiteral("Иванов"));
  edit(ivanovAgain, frmWorkers::kWName);
  f.txtWork[0]->setSelStart(static_cast<int>(f.txtWork[0]->Text().size()));
  typeKeys(QStringLiteral(" И."));
  press(Qt::Key_Return);
  dialogs.clear();
  click(f.cmbDoc[GridEditorForm::kOk]);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 ")));
  EXPECT_EQ(one("SELECT Name, WH FROM Workers WHERE Id = 2"), "Иванов|2");
  shoot(QStringLiteral("walk-workers-3-after-conflict.png"));
}

// A User opens a worker's name and leaves it with Enter as it was, and chooses the
// warehouse the worker has: nothing is changed, and the window's close box closes it
// without "Сохранить изменения?". A warehouse changed and changed back asks nothing
// either; one left changed asks.
TEST_F(StaffWalk, AUserWhoChangedNothingIsNotAskedOnClosing) {
  UserStatus = 2;
  struct Case {
    const char* what;
    QStringList warehouses;  // chosen in turn in the worker's warehouse list
    QStringList asked;
  } cases[] = {
      {"the same name and warehouse", {"Выездной"}, {}},
      {"a warehouse changed back", {"Основной", "Выездной"}, {}},
      {"a warehouse changed", {"Основной"}, {"Сохранить изменения?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmWorkers& f = show(vb::Forms::get<frmWorkers>());
    const int petrov = FlexFindRow(f.fgrWork, frmWorkers::kWName, QStringLiteral("Петров"));
    ASSERT_GT(petrov, 0);
    edit(petrov, frmWorkers::kWName);
    ASSERT_TRUE(f.txtWork[0]->Visible());
    press(Qt::Key_Return);
    EXPECT_FALSE(f.txtWork[0]->Visible());
    for (const QString& wh : c.warehouses) {
      edit(petrov, frmWorkers::kWWH);
      ASSERT_TRUE(f.cbmWork->control()->Visible());
      hands.choose(wh);
    }
    dialogs.clear();
    dialogs.answer(vb::vbNo);
    testsupport::pressCloseBox(&f);
    EXPECT_EQ(messages(), c.asked);
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmWorkers")));
    EXPECT_EQ(one("SELECT Name, WH FROM Workers WHERE Id = 3"), "Петров|2");
    vb::Forms::destroyAll();
  }
}

}  // namespace
