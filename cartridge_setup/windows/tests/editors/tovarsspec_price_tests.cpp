// The price columns dialog: the columns first when there are none, a column refused when
// the TovarsSpec has it already, prices with a point, the journal of every stored
// price, deleting a column or a TovarsSpec and what becomes of their prices.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "cartridge_setup/SpecPrices.h"
#include "cartridge_setup/SpecStore.h"
#include "cartridge_setup/windows/frmCartSpecPrice.h"
#include "cartridges/clsModel.h"

namespace {

// Drives frmCartSpecPrice through its own event handlers on a seeded database, then checks the
// stored rows, the journal and the messages. SetUp gives every test the same model and TovarsSpec;
// a test adds its columns and prices before open(), so that the dialog finds them when it is
// activated. The helpers work through p, which only open() sets, so open() has to come before any
// click or typing. Answers to message boxes are queued before the call that asks.
class frmCartSpecPriceTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    vb::Forms::registerForm<frmCartSpecPrice>();
    // These ids recur in the expectations: journal lines start with 5, the model's id, and name
    // the type "Заправка", while price rows carry Id_main 10.
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (5, 'CE285A', 1, 1)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 1, 1, 1, 100, 150)"});
  }
  frmCartSpecPrice& open(std::int32_t tovarsSpec = 10) {
    p = &vb::Forms::get<frmCartSpecPrice>();
    // Both ids have to be set before Form_Activate, which is called by hand here.
    p->m_IdCartModel = 5;
    p->m_IdSpec = tovarsSpec;
    p->Form_Activate();
    return *p;
  }
  // Any grid other than fgrPrices is taken for fgrWork. The mouse press carries only an x inside
  // the column and a y of 0, so the row must be set first.
  void clickIn(vb::FlexGrid* grid, int row, int col) {
    grid->setRow(row);
    const double x = testsupport::cellX(grid, col);
    if (grid == p->fgrPrices) {
      p->fgrPrices_MouseDown(vb::vbLeftButton, 0, x, 0);
      p->fgrPrices_Click();
    } else {
      p->fgrWork_MouseDown(vb::vbLeftButton, 0, x, 0);
      p->fgrWork_Click();
    }
  }
  // Replaces the editor's whole text and sends the key, Return by default, which is what hands the
  // value to the dialog.
  void typeIn(const QString& text, int key = vb::vbKeyReturn) {
    p->txtWork->setText(text);
    p->txtWork_KeyDown(key, 0);
  }
  void chooseColumn(const QString& name) { testsupport::chooseInList(p->cbmWork->core(), name); }
  // Starts at row 1 to leave out the header, so a grid without data rows gives an empty list.
  static QStringList cells(vb::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, col);
    return out;
  }
  QStringList journal() { return rows("SELECT DocId, DocType, TextG FROM Jrn ORDER BY Id"); }

  frmCartSpecPrice* p = nullptr;
};

TEST_F(frmCartSpecPriceTest, WithoutColumnsTheColumnGridIsActiveAndAddingStartsAColumn) {
  open();
  EXPECT_EQ(p->m_ActiveGrid, "PriceColumns");
  // There is no column to delete yet; the button is expected back at the end, once two are stored.
  EXPECT_FALSE(p->cmbDoc[frmCartSpecPrice::kDelete]->Visible());
  p->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(p->txtWork->Visible());
  // One tick of chNew serves both names: Return stores the first and leaves the editor ready for
  // the second. Unticking ends the adding without a blank row in the grid.
  typeIn("Опт");
  typeIn("Договор");
  p->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(rows("SELECT Name FROM TovarsSpecPriceColumn ORDER BY Id"), (QStringList{"Опт", "Договор"}));
  EXPECT_EQ(cells(p->fgrWork, 2), (QStringList{"Опт", "Договор"}));
  EXPECT_TRUE(p->cmbDoc[frmCartSpecPrice::kDelete]->Visible());
}

TEST_F(frmCartSpecPriceTest, APriceRowAsksColumnAndPricesAndARepeatedColumnIsRefusedWithItsRow) {
  run({"INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
       "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (2, 'Договор')"});
  open();
  EXPECT_EQ(p->m_ActiveGrid, "PriceSpec");
  p->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(p->cbmWork->control()->Visible());
  // The choice moves the entry on to the first price, and each accepted Return moves it to the
  // next cell: "12.5" lands in Price, so "abc" is tried in PriceVK.
  chooseColumn("Опт");
  typeIn("12.5");
  typeIn("abc");
  EXPECT_EQ(messages(), QStringList{"Цена должна быть числовой!"});
  // A refused value becomes 0 and the editor stays on the same cell, so the next typeIn tries
  // PriceVK again.
  EXPECT_EQ(p->txtWork->Text(), "0");
  // A selling price below 0 is refused as well.
  dialogs.clear();
  typeIn("-1100");
  EXPECT_EQ(messages(), QStringList{"Значение должно быть положительным!"});
  EXPECT_EQ(p->txtWork->Text(), "0");
  typeIn("20");
  // The price typed with a point reads back with a comma, here and in the journal.
  EXPECT_EQ(rows("SELECT Id_main, Id_column, Price, PriceVK FROM TovarsSpecPrice"), QStringList{"10|1|12,5|20"});
  // The next row is open: the column the TovarsSpec has is refused with its row.
  ASSERT_TRUE(p->cbmWork->control()->Visible());
  dialogs.clear();
  chooseColumn("Опт");
  EXPECT_EQ(messages(), QStringList{"Колонка прайса Опт уже имеется в ряду № 1!"});
  p->chNew->setValue(vb::vbUnchecked);
  // The header and the one stored row: unticking drops the row whose column was refused, and the
  // journal has no line for it.
  EXPECT_EQ(p->fgrPrices->Rows(), 2);
  EXPECT_EQ(journal(), QStringList{"5|16|Заправка #1 доб колонка Опт цена 12,5 цена ВК 20"});
}

TEST_F(frmCartSpecPriceTest, StoringRewritesEveryPriceRowAndJournalsEachExitDropsTheEdits) {
  run({"INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
       "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (2, 'Договор')",
       "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (10, 1, 90, 120)",
       "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (10, 2, 80, 110)"});
  open();
  // "Договор" comes first although "Опт" has the lower Id, so grid row 2 below is "Опт".
  ASSERT_EQ(cells(p->fgrPrices, 3), (QStringList{"Договор", "Опт"}));
  clickIn(p->fgrPrices, 2, 4);
  p->EditRecord();
  typeIn("95.5");
  // «Выход» asks before the edit goes; "Нет" drops it.
  dialogs.answer(vb::vbNo);
  p->cmbDoc_Click(frmCartSpecPrice::kExit);
  EXPECT_EQ(messages(), QStringList{"Сохранить изменения?"});
  // Ordered by Id, unlike the grid, so "Опт" is first. Its 90 shows that the typed 95.5 had not
  // reached the table before the exit.
  EXPECT_EQ(rows("SELECT Price FROM TovarsSpecPrice ORDER BY Id"), (QStringList{"90", "80"}));
  open();
  clickIn(p->fgrPrices, 2, 4);
  p->EditRecord();
  typeIn("95.5");
  p->cmbDoc_Click(frmCartSpecPrice::kOk);
  EXPECT_EQ(rows("SELECT Price FROM TovarsSpecPrice ORDER BY Id"), (QStringList{"95,5", "80"}));
  // Only "Опт" was edited, yet both rows are journaled, in grid order: "Договор" with its
  // unchanged 80 and 110, then "Опт" with 95,5.
  EXPECT_EQ(journal(), (QStringList{"5|16|Заправка #1 ред колонка Договор цена 80 цена ВК 110",
                                    "5|16|Заправка #1 ред колонка Опт цена 95,5 цена ВК 120"}));
}

TEST_F(frmCartSpecPriceTest, ADeletedColumnLeavesItsPricesADeletedTovarsSpecTakesItsOwn) {
  run({"INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
       "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (10, 1, 90, 120)"});
  open();
  // The click in the column grid makes kDelete ask about the column and not about the price row,
  // which is also on show.
  clickIn(p->fgrWork, 1, 2);
  dialogs.answer(vb::vbYes);
  p->cmbDoc_Click(frmCartSpecPrice::kDelete);
  EXPECT_EQ(messages(), QStringList{"Потверждаете удаление колонки прайса Опт?"});
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpecPriceColumn"), QStringList{"0"});
  // The column's price stays and still prices a client who keeps the column.
  EXPECT_EQ(rows("SELECT Price FROM TovarsSpecPrice"), QStringList{"90"});
  clsModel model;
  model.setInit(5);
  // 90 is the row's Price, not its PriceVK of 120, and it is found although TovarsSpecPriceColumn
  // is now empty.
  EXPECT_EQ(model.PriceForSpec(1, 1), 90);
  // A TovarsSpec row deleted in the editor takes its prices with it.
  cartridge_setup::specedit::SpecRow row;
  row.id = 10;
  row.typeName = QStringLiteral("Заправка");
  row.version = QStringLiteral("1");
  EXPECT_TRUE(cartridge_setup::specedit::DeleteSpecification(5, row).done);
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpecPrice"), QStringList{"0"});
}

}  // namespace

namespace {

// A picture of the dialog for a person to look at.
TEST_F(frmCartSpecPriceTest, ScreenshotForReview) {
  // Skipped on ordinary runs; a picture is made only when a screenshot directory is given.
  if (screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  run({"INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
       "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (2, 'Договор')",
       "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (3, 'Бюджет')",
       "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (10, 1, 90, 120)",
       "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (10, 2, 80, 110)"});
  frmCartSpecPrice& w = open();
  w.setCaption(QStringLiteral("CE285A"));
  w.Show();
  // Several rounds of event handling let pending layout and painting finish before the picture is
  // taken.
  for (int k = 0; k < 20; ++k) vb::DoEvents();
  EXPECT_TRUE(shoot(w, QStringLiteral("cartspecprice.png")));
}

}  // namespace

// Another workstation changes a price row or a column after this dialog read them; this
// dialog's change of the same row writes nothing on "Ok": the worker is told (3197), the
// dialog stays and shows the rows as stored.
TEST_F(frmCartSpecPriceTest, ARowChangedOnAnotherWorkstationIsNotWrittenBack) {
  // The price row gets a fixed Id of 30 because the statements in the cases address it by that Id.
  run({"INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
       "INSERT INTO TovarsSpecPrice (Id, Id_main, Id_column, Price, PriceVK) VALUES (30, 10, 1, 90, 120)"});
  // One conflict per entry: column picks the grid to edit, other is the statement run elsewhere,
  // check reads the row back and stored is what must still be there after "Ok".
  struct Case {
    const char* what;
    bool column;
    const char* other;
    const char* check;
    const char* stored;
  } cases[] = {
      {"the price here, the price ВК there", false, "UPDATE TovarsSpecPrice SET PriceVK = 125 WHERE Id = 30",
       "SELECT Price, PriceVK FROM TovarsSpecPrice WHERE Id = 30", "90|125"},
      {"the column's name on both", true, "UPDATE TovarsSpecPriceColumn SET Name = 'Оптовая' WHERE Id = 1",
       "SELECT Name FROM TovarsSpecPriceColumn WHERE Id = 1", "Оптовая"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new form, free of the previous case's edits. This leaves p dangling until
    // open() sets it again. The database is not reset, but the second case reads only the column's
    // name.
    vb::Forms::destroyAll();
    open();
    vb::FlexGrid* grid = c.column ? p->fgrWork : p->fgrPrices;
    clickIn(grid, 1, c.column ? 2 : 4);
    p->EditRecord();
    typeIn(c.column ? QStringLiteral("Опт-2") : QStringLiteral("95"));
    // Has to fall between open(), which read the old row, and "Ok", or there would be no conflict.
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    p->cmbDoc_Click(frmCartSpecPrice::kOk);
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
    EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmCartSpecPrice")));
    EXPECT_EQ(rows(QString::fromUtf8(c.check)), QStringList{QString::fromUtf8(c.stored)});
    // The grid has dropped the typed value: 90 in place of 95, or "Оптовая" in place of "Опт-2".
    EXPECT_EQ(c.column ? cells(p->fgrWork, 2) : cells(p->fgrPrices, 4), QStringList{c.column ? "Оптовая" : "90"});
  }
}
