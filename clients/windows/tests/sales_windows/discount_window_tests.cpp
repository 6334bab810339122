#include "CommandButton.h"
#include "Keys.h"
#include "OptionButton.h"
#include "Runtime.h"
#include "clients/windows/frmDiscount.h"
#include "editor_fixture.h"
#include "foundation/ui/myComboBox.h"

namespace {

class DiscountWindowTest : public EditorTest<frmDiscount> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    run({"INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (2, 'Розница')",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')",
         "INSERT INTO Clients (ID, Name, Id_main, PriceColumn) VALUES (7, 'Иванов', 1, 2)",
         "INSERT INTO Discount (Id, Sum, [Percent], Client) VALUES (1, 10000, 10, 0)",
         "INSERT INTO Discount (Id, Sum, [Percent], Client) VALUES (2, 0, 5, 0)",
         "INSERT INTO Discount (Id, Sum, [Percent], Client) VALUES (3, 5000, 7, 7)"});
  }
  void TearDown() override {
    DiscountScaleClient = 0;
    EditorTest::TearDown();
  }
  QStringList steps() { return rows("SELECT Id, Sum, Percent, Client FROM Discount ORDER BY Id"); }
};

}  // namespace

TEST_F(DiscountWindowTest, TheCommonScaleOpensSortedAndItsValuesAreStoredOnEnter) {
  DiscountScaleClient = 0;
  frmDiscount& w = open();
  EXPECT_EQ(column(1), (QStringList{"0", "10000"}));
  EXPECT_EQ(column(2), (QStringList{"5", "10"}));
  EXPECT_EQ(w.cbmPriceColumn->Text(), "");
  EXPECT_TRUE(w.oD[0]->Value());

  const QStringList before = steps();
  const struct {
    const char* typed;
    const char* message;  // "" when stored
    const char* stored;
  } cases[] = {
      {"2.5", "", "2,5"},
      {"-1", "Значение должно быть положительным!", nullptr},
      {"abc", "Значение должно быть цифровым!", nullptr},
  };
  for (const auto& c : cases) {
    dialogs.clear();
    edit(1, 2);
    ASSERT_TRUE(editorOpen()) << c.typed;
    enter(QString::fromUtf8(c.typed));
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(messages(), message.isEmpty() ? QStringList{} : QStringList{message}) << c.typed;
    if (c.stored) { EXPECT_EQ(rows("SELECT Percent FROM Discount WHERE Id = 2"), QStringList{c.stored}) << c.typed; }
    w.txtWork[0]->setVisible(false);
  }
  EXPECT_EQ(steps(), (QStringList{"1|10000|10|0", "2|0|2,5|0", "3|5000|7|7"}));
  EXPECT_NE(steps(), before);

  // A price column chosen for the common scale writes nothing.
  w.cbmPriceColumn->setCode(1);
  w.cbmPriceColumn->Find();
  EXPECT_EQ(rows("SELECT PriceColumn FROM Clients WHERE ID = 7"), QStringList{"2"});
}

TEST_F(DiscountWindowTest, AClientsScaleShowsItsPriceColumnAndClearingItGivesBasePrices) {
  DiscountScaleClient = 7;
  frmDiscount& w = open();
  EXPECT_EQ(column(1), QStringList{"5000"});
  EXPECT_EQ(w.cbmPriceColumn->Text(), "Розница");
  w.cbmPriceColumn->setCode(1);
  w.cbmPriceColumn->Find();
  EXPECT_EQ(rows("SELECT PriceColumn FROM Clients WHERE ID = 7"), QStringList{"1"});
  w.cbmPriceColumn->NotInList();
  EXPECT_EQ(rows("SELECT PriceColumn FROM Clients WHERE ID = 7"), QStringList{"0"});

  // The period chosen here is every client's.
  w.oD[3]->setValue(true);
  EXPECT_EQ(ReadParTotal(36, "?"), "3");
}

TEST_F(DiscountWindowTest, AStepIsStoredWhenItsThresholdIsEnteredAndDeletedOnYes) {
  DiscountScaleClient = 7;
  frmDiscount& w = open();
  // «Добавить» shows the new step, 0 and 0 %, and stores nothing the worker did not give:
  // Escape on its threshold takes it back.
  w.cmbDoc[0]->press();
  EXPECT_EQ(column(1), (QStringList{"5000", "0"}));
  ASSERT_TRUE(editorOpen()) << "the new step's sum opens for typing";
  int escape = vb::vbKeyEscape;
  w.txtWork[0]->KeyDown(escape, 0);
  EXPECT_FALSE(editorOpen());
  EXPECT_EQ(column(1), QStringList{"5000"});
  EXPECT_EQ(rows("SELECT Sum, Percent FROM Discount WHERE Client = 7 ORDER BY Id"), QStringList{"5000|7"});
  EXPECT_FALSE(w.HasUnsavedChanges());

  w.cmbDoc[0]->press();
  EXPECT_EQ(rows("SELECT Sum, Percent FROM Discount WHERE Client = 7 ORDER BY Id"), QStringList{"5000|7"});
  ASSERT_TRUE(editorOpen());
  enter("15000");
  EXPECT_EQ(rows("SELECT Sum, Percent FROM Discount WHERE Client = 7 ORDER BY Id"), (QStringList{"5000|7", "15000|0"}));
  // Enter leads on to the new step's percent, which cannot be above 100.
  ASSERT_TRUE(editorOpen()) << "the new step's percent opens next";
  EXPECT_EQ(w.txtWork[0]->Tag(), "2");
  enter("150");
  EXPECT_EQ(messages(), QStringList{"Процент не может быть больше 100!"});
  enter("12.5");
  EXPECT_FALSE(editorOpen());
  EXPECT_EQ(rows("SELECT Sum, Percent FROM Discount WHERE Client = 7 ORDER BY Id"), (QStringList{"5000|7", "15000|12,5"}));
  dialogs.clear();

  click(2, 1);
  dialogs.answer(vb::vbNo).answer(vb::vbYes);
  w.cmbDoc[4]->press();
  EXPECT_EQ(rows("SELECT Count(*) FROM Discount WHERE Client = 7"), QStringList{"2"});
  w.cmbDoc[4]->press();
  EXPECT_EQ(rows("SELECT Sum FROM Discount WHERE Client = 7"), QStringList{"5000"});
  EXPECT_EQ(column(1), QStringList{"5000"});
  EXPECT_EQ(messages(), (QStringList{"Подтверждаете удаление скидки ?", "Подтверждаете удаление скидки ?"}));

  // "Выход" closes without a question: everything is stored already.
  dialogs.clear();
  w.cmbDoc[1]->press();
  EXPECT_FALSE(vb::Forms::IsFormLoaded("frmDiscount"));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DiscountWindowTest, ScreenshotForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  DiscountScaleClient = 7;
  run({"INSERT INTO Discount (Sum, [Percent], Client) VALUES (20000, 12.5, 7)"});
  frmDiscount& w = open();
  for (int i = 0; i < 20; ++i) vb::DoEvents();
  EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/discount.png")));
}

// Another workstation raises the first step's discount from 5 to 7 % while this window,
// open since before, changes the step's threshold: nothing is written, the worker is
// told (3197) and the scale shows the steps as stored; typed again, the threshold goes in
// beside the other's 7 %.
TEST_F(DiscountWindowTest, AStepChangedOnAnotherWorkstationIsNotWrittenBack) {
  DiscountScaleClient = 0;
  open();
  ASSERT_EQ(column(2), (QStringList{"5", "10"}));
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE Discount SET [Percent] = 7 WHERE Id = 2"}));
  dialogs.clear();
  edit(1, 1);
  enter("100");
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_EQ(steps(), (QStringList{"1|10000|10|0", "2|0|7|0", "3|5000|7|7"}));
  EXPECT_EQ(column(1), (QStringList{"0", "10000"}));
  EXPECT_EQ(column(2), (QStringList{"7", "10"}));

  dialogs.clear();
  edit(1, 1);
  enter("100");
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
  EXPECT_EQ(steps(), (QStringList{"1|10000|10|0", "2|100|7|0", "3|5000|7|7"}));
}

// The other workstation gives Иванов the column «Опт» and every client the period «Год»
// after this window read them: what is chosen here meanwhile is refused (3197), nothing
// written, and the window shows the other's choices; chosen again, it goes in.
TEST_F(DiscountWindowTest, APriceColumnOrPeriodChosenOnAnotherWorkstationMeanwhileIsShownNotOverwritten) {
  DiscountScaleClient = 7;
  SetParTotal(36, "1");
  frmDiscount& w = open();
  ASSERT_TRUE(w.oD[1]->Value());
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
      {"UPDATE Clients SET PriceColumn = 1 WHERE ID = 7", "UPDATE CartPar SET Proc = '2' WHERE Doc = 36"}));
  dialogs.clear();
  w.cbmPriceColumn->NotInList();
  w.oD[3]->setValue(true);
  QStringList refusals;
  for (const auto& m : dialogs.messages()) refusals << m.prompt.left(5);
  EXPECT_EQ(refusals, (QStringList{"3197 ", "3197 "}));
  EXPECT_EQ(rows("SELECT PriceColumn FROM Clients WHERE ID = 7"), QStringList{"1"});
  EXPECT_EQ(ReadParTotal(36, "?"), "2");
  EXPECT_EQ(w.cbmPriceColumn->Text(), "Опт");
  EXPECT_TRUE(w.oD[2]->Value());

  dialogs.clear();
  w.cbmPriceColumn->NotInList();
  w.oD[3]->setValue(true);
  EXPECT_TRUE(dialogs.messages().empty()) << messages().join(u'/').toStdString();
  EXPECT_EQ(rows("SELECT PriceColumn FROM Clients WHERE ID = 7"), QStringList{"0"});
  EXPECT_EQ(ReadParTotal(36, "?"), "3");
}
