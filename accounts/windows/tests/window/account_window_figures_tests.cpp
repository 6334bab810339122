// The widest figures the positions hold stand whole inside the grid, "Сумма" too: the
// text columns give the room the figures take, on load, after a row's sum grows, after
// a resize and after reopening.
#include <gtest/gtest.h>

#include "AccountWindowFixture.h"

namespace accountwindow {
namespace {

class AccountWindowFiguresTest : public AccountWindowTest {
 protected:
  // Quantities, prices and sums as wide as their fields hold them.
  void widestPositions() {
    run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 1, 7, '15', #12/11/2026#)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
         "(1, 5, 1, 'Бумага', 1, 'A4', 'пач', 1, 0, 1234567890.12, 1234567890.12)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
         "(2, 5, 1, 'Бумага', 1, 'A4', 'пач', 999999999, 999999998, 0.01, 9999999.99)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
         // The greatest price; its quantity 0, so that the account's total stays within the
         // greatest sum when the first row grows to it.
         "(3, 5, 2, 'Тонер', 2, 'Тонер HP', 'пач', 0, 0, 999999999999.99, 0)"});
  }
  static void expectInside(F& f, const char* when) {
    SCOPED_TRACE(when);
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::columnsBeyondViewport(f.fgrWork), QStringList());
  }
};

TEST_F(AccountWindowFiguresTest, EveryColumnStaysInsideTheGridWithTheWidestFigures) {
  widestPositions();
  F& f = open(5);
  ASSERT_EQ(f.fgrWork->Rows(), 4);
  expectInside(f, "on load");
  // The first row's sum grows to nearly a trillion, as wide as the greatest sum.
  hands.click(1, F::cQty);
  f.fgrWork_DblClick();
  ASSERT_TRUE(f.txtWork[0]->Visible()) << messages().join(u'/').toStdString();
  hands.type(QStringLiteral("801"));
  ASSERT_EQ(f.fgrWork->TextMatrix(1, F::cSum), QStringLiteral("988888879986,12")) << messages().join(u'/').toStdString();
  expectInside(f, "after the sum changed");
  // The window made as narrow as it goes, then wide again.
  f.Move(0, 0, 11505, 7800);
  f.Form_Resize();
  expectInside(f, "narrow");
  f.Move(0, 0, 15000, 9000);
  f.Form_Resize();
  expectInside(f, "wide again");
  f.cmbOk_Click();
  F& again = open(5);
  expectInside(again, "reopened");
}

}  // namespace
}  // namespace accountwindow
