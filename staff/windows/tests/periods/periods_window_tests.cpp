// The editing periods' window driven through its own handlers as the administrator
// drives it: months added from the lists, a month with works kept as it is, closing and
// recounting, saving and dropping, deleting, and a second workstation meanwhile.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "staff/windows/frmPeriods.h"

namespace {

// Today is 10 March 2026. December 2025 is closed with 5 works recorded (one was done);
// January 2026 has its 3 works; February none.
class PeriodsWindowTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmPeriods>();
    EditCell = {};
    vb::setAppTitle(QStringLiteral("Karvo"));
    run({"INSERT INTO CartCards (ID, Model) VALUES (1, 1)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #12/05/2025 10:00:00#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #01/05/2026 10:00:00#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 2, #01/15/2026 10:00:00#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 3, #01/25/2026 10:00:00#)",
         "INSERT INTO Periods (ID, [Year], [Month], Closed, Works) VALUES (1, 2025, 12, -1, 5)",
         "INSERT INTO Periods (ID, [Year], [Month], Closed, Works) VALUES (2, 2026, 1, 0, 3)",
         "INSERT INTO Periods (ID, [Year], [Month], Closed, Works) VALUES (3, 2026, 2, 0, 0)"});
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }

  frmPeriods& open() {
    f = &vb::Forms::get<frmPeriods>();
    hands.form = f;
    f->Show(vb::vbModeless);
    return *f;
  }
  void doubleClick(int row, int col) {
    hands.click(row, col);
    f->fgrWork_DblClick();
  }
  bool listOpen() const { return f->cbmWork->control()->Visible(); }
  QStringList column(int col) const { return hands.column(col); }
  int rowOf(const QString& year, const QString& month) const {
    for (int r = 1; r < f->fgrWork->Rows(); ++r)
      if (f->fgrWork->TextMatrix(r, frmPeriods::kYear) == year && f->fgrWork->TextMatrix(r, frmPeriods::kMonth) == month)
        return r;
    return -1;
  }
  std::uint32_t worksColour(int row) const {
    f->fgrWork->setRow(row);
    f->fgrWork->setCol(frmPeriods::kWorks);
    return f->fgrWork->CellForeColor();
  }
  static QStringList periods() { return rows("SELECT ID, [Year], [Month], Closed, Works FROM Periods ORDER BY ID"); }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 10, 9)};
  QTemporaryDir registry;
  testsupport::GridEditorHands hands;
  frmPeriods* f = nullptr;
};

TEST_F(PeriodsWindowTest, ItListsTheLatestMonthFirstWithItsStateAndWorks) {
  SetPar(26, QStringLiteral("600/900/7200/7200"));  // whole pixels: 15 twips each
  open();
  EXPECT_EQ(f->Caption(), "Периоды  редактирования");
  EXPECT_EQ(column(frmPeriods::kYear), (QStringList{"2026", "2026", "2025"}));
  EXPECT_EQ(column(frmPeriods::kMonth), (QStringList{"2", "1", "12"}));
  EXPECT_EQ(column(frmPeriods::kClosed), (QStringList{"0", "0", "-1"}));
  EXPECT_EQ(column(frmPeriods::kState), (QStringList{"Открыт", "Открыт", "Закрыт"}));
  EXPECT_EQ(column(frmPeriods::kWorks), (QStringList{"0", "3", "5"}));
  EXPECT_EQ(worksColour(3), 0xFF0000u);  // the most works, in blue
  EXPECT_EQ(f->fgrWork->ColWidth(frmPeriods::kClosed), 0);
  EXPECT_EQ(f->Width(), 7200);
  // The narrowest window still shows its three columns and buttons.
  f->Move(300, 450, 5000, 6000);
  f->Form_Resize();
  EXPECT_EQ(f->Width(), 6075);
  EXPECT_EQ(f->Height(), 6720);
  f->cmbDoc_Click(frmPeriods::kExit);
  EXPECT_EQ(ReadPar(26, vb::Variant(QString())), "450/300/6075/6720");
}

TEST_F(PeriodsWindowTest, NewMonthsAreChosenYearThenMonthAndStoredAtOnce) {
  open();
  f->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(f->cbmWork->Text(), "2026");  // this year offered
  hands.choose("2026");
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(f->cbmWork->Text(), "3");  // this month offered
  // A month the list holds already: refused, nothing written, the row left for another.
  hands.choose("1");
  EXPECT_EQ(messages(), QStringList{"Период уже существует!"});
  EXPECT_EQ(dialogs.messages().back().style, vb::vbExclamation);
  EXPECT_FALSE(listOpen());
  const int row = f->fgrWork->Rows() - 1;
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmPeriods::kMonth), "");
  // A month another workstation has made meanwhile is refused the same way.
  run({"INSERT INTO Periods ([Year], [Month], Closed, Works) VALUES (2026, 4, 0, 0)"});
  dialogs.clear();
  doubleClick(row, frmPeriods::kMonth);
  hands.choose("4");
  EXPECT_EQ(messages(), QStringList{"Период уже существует!"});
  doubleClick(row, frmPeriods::kMonth);
  hands.choose("3");
  // Stored open, with its works, and the next new month begun.
  EXPECT_EQ(rows("SELECT [Year], [Month], Closed, Works FROM Periods WHERE [Month] = 3"), QStringList{"2026|3|0|0"});
  EXPECT_NE(f->fgrWork->TextMatrix(row, frmPeriods::kId), "");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmPeriods::kState), "Открыт");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmPeriods::kWorks), "0");
  EXPECT_EQ(f->fgrWork->Rows(), row + 2);
  EXPECT_TRUE(listOpen());
  f->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(f->fgrWork->Rows(), row + 1);
  f->cmbDoc_Click(frmPeriods::kOk);
  EXPECT_EQ(rows("SELECT Count(*) FROM Periods"), QStringList{"5"});
}

// A month refused as a repeat changes nothing: closing with the close box then asks
// nothing, whether the refused month was a stored one re-dated or a new one begun.
TEST_F(PeriodsWindowTest, AMonthRefusedAsARepeatLeavesNothingToAskAboutOnClosing) {
  open();
  doubleClick(rowOf("2026", "2"), frmPeriods::kMonth);
  hands.choose("1");
  f->chNew->setValue(vb::vbChecked);
  hands.choose("2026");
  hands.choose("2");
  EXPECT_EQ(messages(), (QStringList{"Период уже существует!", "Период уже существует!"}));
  dialogs.clear();
  f->Unload(vb::vbFormControlMenu);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmPeriods")));
  EXPECT_EQ(periods(), (QStringList{"1|2025|12|-1|5", "2|2026|1|0|3", "3|2026|2|0|0"}));

  // A month really changed is asked about.
  open();
  doubleClick(rowOf("2026", "2"), frmPeriods::kMonth);
  hands.choose("4");
  dialogs.answer(vb::vbCancel);
  f->Unload(vb::vbFormControlMenu);
  EXPECT_EQ(messages(), QStringList{"Сохранить изменения?"});
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmPeriods")));
}

TEST_F(PeriodsWindowTest, AMonthWithWorksKeepsItsYearAndMonthButChangesState) {
  run({"UPDATE Periods SET Works = 99 WHERE ID = 2"});
  open();
  const int january = rowOf("2026", "1");
  for (int col : {frmPeriods::kYear, frmPeriods::kMonth}) {
    doubleClick(january, col);
    EXPECT_FALSE(listOpen()) << col;
  }
  f->mnuDelete_Click();
  EXPECT_EQ(messages(), QStringList{"Запрещено удалять период в котором были произведены работы!"});
  bool deleteShown = true, editShown = true;
  vb::Menu::setPopupRunner([&](vb::Menu&) {
    deleteShown = f->mnuDelete->Visible();
    editShown = f->mnuEdit->Visible();
  });
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  EXPECT_FALSE(deleteShown);
  EXPECT_FALSE(editShown);

  // Closed from the list: its works are counted and stored at once; the closing waits
  // for "Ok", so leaving without saving keeps the month open.
  doubleClick(january, frmPeriods::kState);
  ASSERT_TRUE(listOpen());
  hands.choose("Закрыт");
  EXPECT_EQ(f->fgrWork->TextMatrix(january, frmPeriods::kClosed), "-1");
  EXPECT_EQ(f->fgrWork->TextMatrix(january, frmPeriods::kWorks), "3");
  EXPECT_EQ(rows("SELECT Closed, Works FROM Periods WHERE ID = 2"), QStringList{"0|3"});
  dialogs.answer(vb::vbNo);
  f->cmbDoc_Click(frmPeriods::kExit);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmPeriods")));
  EXPECT_EQ(rows("SELECT Closed, Works FROM Periods WHERE ID = 2"), QStringList{"0|3"});

  // Closed again and saved with "Ok".
  open();
  doubleClick(rowOf("2026", "1"), frmPeriods::kState);
  hands.choose("Закрыт");
  f->cmbDoc_Click(frmPeriods::kOk);
  EXPECT_EQ(rows("SELECT Closed, Works FROM Periods WHERE ID = 2"), QStringList{"-1|3"});
}

// December is closed with 5 works recorded and 1 done; February is open with a work
// done since its last recount. Only the closed month's changed count turns dark red.
TEST_F(PeriodsWindowTest, RecountingAllPaintsAClosedMonthsChangedCount) {
  run({"INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #02/03/2026 10:00:00#)"});
  open();
  dialogs.answer(vb::vbYes);
  f->mnuRecalcTotal_Click();
  EXPECT_EQ(dialogs.messages().front().prompt, "Подтверждаете пересчет количества работ за все периоды?");
  const int december = rowOf("2025", "12"), january = rowOf("2026", "1"), february = rowOf("2026", "2");
  EXPECT_EQ(column(frmPeriods::kWorks), (QStringList{"1", "3", "1"}));
  EXPECT_EQ(worksColour(december), 0x0000CCu);
  EXPECT_NE(worksColour(february), 0x0000CCu);
  EXPECT_NE(worksColour(january), 0x0000CCu);
  EXPECT_EQ(periods(), (QStringList{"1|2025|12|-1|1", "2|2026|1|0|3", "3|2026|2|0|1"}));

  // "No" recounts nothing.
  run({"UPDATE Periods SET Works = 7"});
  dialogs.answer(vb::vbNo);
  f->mnuRecalcTotal_Click();
  EXPECT_EQ(rows("SELECT DISTINCT Works FROM Periods"), QStringList{"7"});
}

// Another workstation closed February while the window was open: saving the window's
// re-dating of it stops with 3197, nothing of the save stays, the window keeps its edits.
TEST_F(PeriodsWindowTest, ARowChangedOnAnotherWorkstationIsNotOverwritten) {
  open();
  const int february = rowOf("2026", "2");
  doubleClick(february, frmPeriods::kMonth);
  hands.choose("5");
  doubleClick(rowOf("2025", "12"), frmPeriods::kState);
  hands.choose("Открыт");
  {
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    other.Execute(QStringLiteral("UPDATE Periods SET Closed = -1 WHERE ID = 3"), 0);
  }
  const QStringList before = periods();
  f->cmbDoc_Click(frmPeriods::kOk);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 ")));
  EXPECT_EQ(periods(), before);
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmPeriods")));
  EXPECT_EQ(f->fgrWork->TextMatrix(february, frmPeriods::kMonth), "5");
}

TEST_F(PeriodsWindowTest, AnEmptyMonthIsDeletedAfterTheQuestion) {
  open();
  const int february = rowOf("2026", "2");
  hands.click(february, frmPeriods::kState);
  dialogs.answer(vb::vbNo);
  f->cmbDoc_Click(frmPeriods::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление периода '2.2026'?"});
  EXPECT_EQ(dialogs.messages().back().style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_EQ(rows("SELECT Count(*) FROM Periods"), QStringList{"3"});
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(frmPeriods::kDelete);
  EXPECT_EQ(rows("SELECT ID FROM Periods ORDER BY ID"), (QStringList{"1", "2"}));
  EXPECT_EQ(column(frmPeriods::kMonth), (QStringList{"1", "12"}));
}

// What the administrator sees, under a display (KARVO_SCREENSHOT_DIR set).
TEST_F(PeriodsWindowTest, Picture) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "no display to look at";
  open();
  f->resize(520, 500);
  doubleClick(rowOf("2026", "2"), frmPeriods::kState);
  ASSERT_TRUE(testsupport::shoot(*f, QStringLiteral("periods.png")));
}

}  // namespace
