// A click goes where the worker clicks, as the mouse gives it (the focus moved by the
// press itself, before the control hears of it): the first click after a cell's editor
// or list closes reaches its control and keeps the focus there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "CheckBox.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "SystemClick.h"
#include "TextBox.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "program_windows_fixture.h"

namespace {

class ClickFocus : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    OpenTab = 0;
    OpenRowId = 0;
    const QString worker = loginAdministrator();
    run({"INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Товар', False)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (1, 'Тонер', 1, 1, 10, 0, 0, 15)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 0)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 1, " + worker + ", '3', #12/01/2026#)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
         "(1, 5, 1, 'Тонеры', 1, 'Тонер', 'шт', 2, 0, 15, 30)"});
    SetPar(71, QStringLiteral("11"));
    SetPar(80, QStringLiteral("0"));
  }
  // The window shown and active, as the worker has it in front of him.
  static void bringUp(vb::Form& f) {
    f.Show(vb::vbModeless);
    QApplication::setActiveWindow(&f);
    testsupport::settleEvents();
  }
  static void click(QWidget* w) { testsupport::systemClick(w); }
  static QWidget* inputOf(vb::TextBox* box) { return box->focusProxy() ? box->focusProxy() : box; }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 11, 10, 0)};
};

TEST_F(ClickFocus, TheFirstClickAfterACellEditorKeepsTheFocusWhereItWasClicked) {
  CurrentAccount = 5;
  auto& f = vb::Forms::get<frmAccount>();
  bringUp(f);
  const testsupport::GridEditorHands hands{&f};
  // The price typed, then a click into the remark and a note typed there.
  hands.click(1, frmAccount::cPrice);
  f.fgrWork_DblClick();
  ASSERT_TRUE(f.txtWork[0]->isVisible());
  QTest::keyClicks(inputOf(f.txtWork[0]), QStringLiteral("20"));
  click(inputOf(f.Remark));
  EXPECT_FALSE(f.txtWork[0]->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), inputOf(f.Remark));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("urgent"));
  EXPECT_EQ(f.Remark->Text(), QStringLiteral("urgent"));
  EXPECT_TRUE(f.fgrWork->TextMatrix(1, frmAccount::cPrice).startsWith(QStringLiteral("20")));
  // The group's list opened and closed with Esc: the grid has the focus back, and the
  // first click on "Добавить" begins a new row.
  hands.click(1, frmAccount::cGroup);
  f.fgrWork_DblClick();
  ASSERT_TRUE(f.cbmWork->control()->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  testsupport::settleEvents();
  EXPECT_FALSE(f.cbmWork->control()->isVisible());
  EXPECT_TRUE(f.fgrWork->isAncestorOf(QApplication::focusWidget()));
  click(f.chNew);
  EXPECT_EQ(f.chNew->Value(), vb::vbChecked);
  EXPECT_EQ(f.fgrWork->Rows(), 3) << "a new row begins";
}

}  // namespace
