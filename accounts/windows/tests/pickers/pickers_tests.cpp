// The pickers of a document line's works: the client's unbound works of the model,
// oldest first; each press binds the chosen one; the picker closes when the line is
// complete.
#include <gtest/gtest.h>

#include "Form.h"
#include "GridEditorHands.h"
#include "MainDatabase.h"
#include "accounts/windows/WorkPickerForm.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "warehouse/DeliveredQuantities.h"

namespace {

// Runs the cartridge and repair pickers against a small database and checks both the grid and the
// stored bindings. Client and model reach a picker through the globals PartyClient and PartyModel,
// the document line through the form's tag, and the quantity still lacking through txtQTY;
// Form_Activate then fills the grid. Each cmdAdd_Click binds the row held in the shared EditCell
// by writing the line's id into the work's Id_actT, then lowers the quantity. At zero the picker
// unloads itself, so a form reference must not be used after the last binding.
class PickersTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // Rows are stored out of date order on purpose, so a list that came back in insertion order
    // would fail: work 13 is inserted before 11 and 12. Works 14, 15 and 16 are dated earlier than
    // all three, so each would head the list if its filter (already bound, model, client) were
    // lost.
    run({"INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'Q2612A', 1)",
         "INSERT INTO CartModels (Id, Name, Type) VALUES (2, 'CE285A', 1)",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (1, 1, 1, 'TST1')",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (2, 1, 1, 'TST2')",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (3, 2, 1, 'TST3')",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (4, 1, 2, 'TST4')",
         "INSERT INTO TovarsSpecType (Id, Name, Color) VALUES (101, 'Заправка', 255)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status) VALUES (1, 1, 101, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status) VALUES (2, 2, 101, 1)",
         // Client 1's works of model 1: 11 (oldest, issued), 12, 13 (newest); 14 already
         // billed; 15 of another model; 16 of another client.
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Id_actT) VALUES (13, 2, 1, #03/05/2025#, Null, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Id_actT) VALUES (11, 1, 1, #03/01/2025#, "
         "#03/02/2025 12:00:00#, Null)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Id_actT) VALUES (12, 2, 1, #03/03/2025#, Null, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Id_actT) VALUES (14, 1, 1, #02/01/2025#, Null, 9)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Id_actT) VALUES (15, 3, 2, #02/01/2025#, Null, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Id_actT) VALUES (16, 4, 1, #02/01/2025#, Null, 0)",
         "INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #03/10/2025#, 1, '1')",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (1, 1, 6, #03/10/2025#, '1')",
         // The line of quantity 3 with one work (14) bound already.
         "INSERT INTO AccountAct (Id, Id_main, Id_groupe, Id_Tovar, QTY, QTYout) VALUES (9, 1, -1, 1, 3, 1)",
         // Client 1's repairs of apparatus model 1, and the line they go to.
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ 1010', 1, 1)",
         "INSERT INTO AppCards (ID, Model, Serial, Client) VALUES (1, 1, 'SN1', 1)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, DateLast, Remark, Id_actT) VALUES (1, 1, 1, #03/02/2025#, "
         "#03/04/2025#, 'барабан', 0)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, Remark, Id_actT) VALUES (2, 1, 2, #03/01/2025#, 'ролик', 0)",
         "INSERT INTO AccountAct (Id, Id_main, Id_groupe, Id_Tovar, QTY, QTYout) VALUES (10, 1, -2, 1, 2, 0)"});
    // A global that outlives the test, so it is set for each one; with 2 here the cartridge list
    // would be drawn from card TST4 instead.
    PartyClient = 1;
  }
  // A test may end with its picker still loaded, and the next one must start from a fresh form.
  void TearDown() override { vb::Forms::destroyAll(); }

  // Opens the picker for the line as the account window does.
  template <class F>
  F& open(std::int32_t model, const QString& line, const QString& lacking) {
    // Everything the picker depends on is put in place before Form_Activate, which is called
    // directly because the form is not shown here.
    PartyModel = model;
    F& f = vb::Forms::get<F>();
    f.setTag(line);
    f.txtQTY->setText(lacking);
    f.Form_Activate();
    return f;
  }
  // Reads from row 1 because row 0 holds the headings; a grid without works gives an empty list.
  static QStringList column(vb::FlexGrid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
    return out;
  }

  // Bindings made today are stamped from this clock; the expected values show 10.03.2025 with no
  // time, so the 14:30 is dropped.
  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30)};
};

TEST_F(PickersTest, TwoBindingsCompleteTheLineAndCloseThePicker) {
  frmPartyCart& f = open<frmPartyCart>(1, QStringLiteral("9"), QStringLiteral("2"));
  EXPECT_EQ(column(f.fgrWork, 0), (QStringList{"11", "12", "13"}));
  // TST2 stands twice because works 12 and 13 belong to the same card: the grid has a row for each
  // work, not for each cartridge.
  EXPECT_EQ(column(f.fgrWork, 2), (QStringList{"TST1", "TST2", "TST2"}));
  EXPECT_EQ(column(f.fgrWork, 5), QStringList(3, QStringLiteral("Заправка")));
  EXPECT_EQ(column(f.fgrWork, 6), QStringList(3, QStringLiteral("0")));  // not an administrator
  // Activation already chooses the first row, so the presses below bind the oldest work without a
  // click.
  EXPECT_EQ(EditCell.Row, 1);
  f.cmdAdd_Click();
  EXPECT_EQ(f.txtQTY->Text(), QStringLiteral("1"));
  EXPECT_EQ(column(f.fgrWork, 0), (QStringList{"12", "13"}));
  EXPECT_TRUE(f.isLoaded());
  f.cmdAdd_Click();
  // The second press took the quantity from 1 to 0, which closed the picker; f is dangling from
  // here on.
  EXPECT_FALSE(vb::Forms::find(QStringLiteral("frmPartyCart")));
  EXPECT_EQ(OpenTab, -1);
  // The work that was issued keeps its day; the other is issued today.
  EXPECT_EQ(rows("SELECT Id, Id_actT, LastDate FROM CartCardsTable WHERE Id_actT = 9 ORDER BY Id"),
            (QStringList{"11|9|02.03.2025 12:00:00", "12|9|10.03.2025", "14|9|Null"}));
  // Works 11, 12 and 14 now carry the line's id, which makes up its full quantity of 3.
  EXPECT_DOUBLE_EQ(UpdateActVid(9), 3);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_actT = 0 OR Id_actT Is Null"),
            (QStringList{"3"}));  // 13, 15 and 16
}

TEST_F(PickersTest, BindingTheLastRowSelectsTheNewLastAndNoChoiceIsAsked) {
  frmPartyCart& f = open<frmPartyCart>(1, QStringLiteral("9"), QStringLiteral("2"));
  f.fgrWork->setRow(3);
  // The click handler carries the choice to row 3, work 13. Had the choice stayed on row 1, work
  // 11 would be bound and the list would read 12, 13.
  f.fgrWork_Click();
  f.cmdAdd_Click();
  EXPECT_EQ(column(f.fgrWork, 0), (QStringList{"11", "12"}));
  // Two works remain, so row 3 no longer exists; the choice must move back to row 2 in both
  // EditCell and the grid, or the next press would point past the end.
  EXPECT_EQ(EditCell.Row, 2);
  EXPECT_EQ(f.fgrWork->Row(), 2);
  // Only the shared cell is reset, while the grid still stands on row 2. The message that follows
  // shows that the picker goes by EditCell, with 0 meaning nothing chosen.
  EditCell.Row = 0;
  f.cmdAdd_Click();
  EXPECT_EQ(messages(), QStringList{"Выберите картридж!"});
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbInformation);
}

TEST_F(PickersTest, RepairsArePickedTheSameWay) {
  frmPartyApp& f = open<frmPartyApp>(1, QStringLiteral("10"), QStringLiteral("2"));
  EXPECT_EQ(f.lbGood[0]->Caption(), QStringLiteral("Аппарат"));
  // Repair 2 began on 1 March and repair 1 on 2 March, so this order can only come from the dates,
  // not from the ids.
  EXPECT_EQ(column(f.fgrWork, 0), (QStringList{"2", "1"}));
  EXPECT_EQ(column(f.fgrWork, 5), (QStringList{"ролик", "барабан"}));
  f.cmdAdd_Click();
  f.cmdAdd_Click();
  EXPECT_FALSE(vb::Forms::find(QStringLiteral("frmPartyApp")));
  // Repair 1 was already finished and keeps 4 March; repair 2 had no end date and gets the clock's
  // day.
  EXPECT_EQ(rows("SELECT Id, Id_actT, DateLast FROM AppRepair ORDER BY Id"),
            (QStringList{"1|10|04.03.2025", "2|10|10.03.2025"}));
  // With nothing left to pick the choice is asked for.
  PartyModel = 1;
  // The first picker has unloaded, so this is a new form, and both repairs are bound, so its list
  // is empty. The quantity of 1 leaves it a work to ask for.
  frmPartyApp& empty = vb::Forms::get<frmPartyApp>();
  empty.txtQTY->setText(QStringLiteral("1"));
  empty.Form_Activate();
  empty.cmdAdd_Click();
  EXPECT_EQ(messages(), QStringList{"Выберите аппарат!"});
}

// The picker as a worker sees it.
TEST_F(PickersTest, ScreenshotsForReview) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  frmPartyCart& f = open<frmPartyCart>(1, QStringLiteral("9"), QStringLiteral("2"));
  // open() passes only the model, line and quantity, so the client and goods captions are filled
  // in by hand for the picture.
  f.lbWH[1]->setCaption(QStringLiteral("ООО «Ромашка»"));
  f.lbGood[1]->setCaption(QStringLiteral("HP Q2612A"));
  f.Show();
  // A second activation, after the one in open(); nothing was bound in between, so the same works
  // are listed again.
  f.Form_Activate();
  EXPECT_TRUE(testsupport::shoot(f, QStringLiteral("picker-cart.png")));
  frmPartyApp& a = open<frmPartyApp>(1, QStringLiteral("10"), QStringLiteral("2"));
  a.lbWH[1]->setCaption(QStringLiteral("ООО «Ромашка»"));
  a.lbGood[1]->setCaption(QStringLiteral("Принтер HP LJ 1010"));
  a.Show();
  a.Form_Activate();
  EXPECT_TRUE(testsupport::shoot(a, QStringLiteral("picker-app.png")));
}

}  // namespace
