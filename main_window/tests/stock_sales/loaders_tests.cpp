// The main window's components and sales loaders on a database of the current schema:
// every view loads without an error box into its grid, the sales client and the number
// field filter, and the cartridge price list without TovarsSpecType rows only says so.
#include "Form.h"
#include "Runtime.h"
#include "TextBox.h"
#include "foundation/Settings.h"
#include "main_window/GoodsJournals.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/frmStartN.h"
#include "upgraded_fixture.h"

namespace {

class Loaders : public UpgradedDatabaseTest {
 protected:
  void SetUp() override {
    UpgradedDatabaseTest::SetUp();
    administratorLoggedIn();
    run({
        "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
        "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонер', 'Товар')",
        "INSERT INTO WH (Id, Name) VALUES (1, 'Основной')",
        "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, MinZap, TimeDeliv, LastPrice, PriceSale) VALUES (1, 'Тонер A', 1, 1, 5, 3, "
        "10, 8)",
        "INSERT INTO WHInputT (Id, Date, Type, WH, Id_Worker) VALUES (1, #03/31/2026 19:00#, 3, 1, 1)",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (1, 1, 1, 2, 0, 10, 20)",
        "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Альфа', 0)",
        "INSERT INTO Clients (ID, Name, Id_main) VALUES (2, 'Бета', 0)",
        "INSERT INTO AccountT (Id, Number, Date, Id_client, Sum, SumA, SumP) VALUES (1, '12', #03/03/2026#, 1, 100, 100, 40)",
        "INSERT INTO AccountT (Id, Number, Date, Id_client, Sum, SumA, SumP) VALUES (2, '13', #03/04/2026#, 2, 10, 10, 10)",
        "INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (1, 1, 1)",
        "INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (2, 1, 1)",
        "INSERT INTO AccountPay (Id, Id_main, Date, Sum) VALUES (1, 1, #03/04/2026#, 40)",
        "INSERT INTO AccountPay (Id, Id_main, Date, Sum) VALUES (2, 2, #03/05/2026#, 10)",
    });
    vb::Forms::registerForm<frmStartN>();
    w = &vb::Forms::get<frmStartN>();
    w->dtBegin->setValue(vb::Date::fromParts(2026, 3, 1));
    w->dtEnd->setValue(vb::Date::fromParts(2026, 3, 31));
    dialogs.clear();
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    UpgradedDatabaseTest::TearDown();
  }
  QStringList boxes() const {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.title + QStringLiteral(": ") + m.prompt;
    return out;
  }
  frmStartN* w = nullptr;
};

TEST_F(Loaders, EveryComponentsViewLoadsWithItsWidthSetting) {
  // Each loader is called through a plain function: GCC's vptr check misreads a call
  // through a pointer to a member function of the window and crashes the sanitized run.
  const struct {
    void (*load)(frmStartN&);
    std::int16_t widths;
    int rows;
  } views[] = {
      {[](frmStartN& f) { f.components.LoadToFormParty(); }, 56, 2},   {[](frmStartN& f) { f.components.LoadToFormDebit(); }, 53, 1},
      {[](frmStartN& f) { f.components.LoadToFormWH(); }, 61, 2},      {[](frmStartN& f) { f.components.LoadToFormWHOrder(); }, 62, 2},
      {[](frmStartN& f) { f.components.LoadToFormInBill(); }, 55, 1},  {[](frmStartN& f) { f.components.LoadToFormWHParty(); }, 74, 2},
      {[](frmStartN& f) { f.components.LoadToFormWHpresence(); }, 61, 2},
  };
  for (const auto& v : views) {
    v.load(*w);
    EXPECT_EQ(boxes(), QStringList()) << v.widths;
    EXPECT_EQ(w->JournalWidthSetting, v.widths);
    EXPECT_EQ(w->fgrWork[1]->Rows(), v.rows) << v.widths;
  }
  // The reorder list: minimum 5 less a stock of 2, no use of the goods in the last month.
  w->components.LoadToFormWHOrder();
  EXPECT_EQ(w->fgrWork[1]->TextMatrix(1, 9), "3");
  EXPECT_EQ(w->fgrWork[1]->TextMatrix(0, 10), "Cумма");
}

TEST_F(Loaders, SalesViewsFollowTheClientAndTheNumberField) {
  w->txSeekClient->setTag(QStringLiteral("2"));
  w->sales.LoadToFormAccount(0);
  EXPECT_EQ(w->fgrWork[3]->Rows(), 2);
  EXPECT_EQ(w->fgrWork[3]->TextMatrix(1, 0), "2");
  w->txSeekClient->setTag(QStringLiteral("0"));
  w->txtBarCode->setText(QStringLiteral("12"));
  w->sales.LoadToFormPayMent();
  EXPECT_EQ(w->fgrWork[3]->Rows(), 2);
  EXPECT_EQ(w->fgrWork[3]->TextMatrix(1, 3), "12");
  w->txtBarCode->setText(QString());
  w->sales.LoadToFormAccountBorg(0);
  EXPECT_EQ(w->fgrWork[3]->TextMatrix(1, 9), "60");
  for (auto load : {+[](frmStartN& f) { f.sales.LoadToFormAct(0, false); }, +[](frmStartN& f) { f.sales.LoadToFormAct(0, true); },
                    +[](frmStartN& f) { f.sales.LoadToFormVcart(0); }, +[](frmStartN& f) { f.sales.LoadToFormPriceGoods(); }})
    load(*w);
  EXPECT_EQ(boxes(), QStringList());
  EXPECT_EQ(w->fgrWork[3]->Rows(), 2);  // the goods price list
}

TEST_F(Loaders, TheCartridgePriceListWithoutTovarsSpecTypesKeepsTheGrid) {
  w->sales.LoadToFormAccount(0);
  run({"DELETE FROM TovarsSpecType"});
  w->sales.LoadToFormPriceCart();
  EXPECT_EQ(boxes(), QStringList{"Karvo: Введите в систему типы спецификаций для работы с картриджами!"});
  EXPECT_EQ(w->fgrWork[3]->TextMatrix(0, 2), "Номер счета");
  EXPECT_EQ(w->fgrWork[3]->Rows(), 3);
}

}  // namespace

namespace {
// Pictures of the components and sales journals for a person to look at: run under a real
// display with KARVO_SCREENSHOT_DIR set (xvfb-run), otherwise skipped.
TEST_F(Loaders, ScreenshotsForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  QDir().mkpath(dir);
  w->setWindowState(vb::vbMaximized);
  w->Show();
  auto shoot = [&](const QString& name) {
    for (int i = 0; i < 20; ++i) vb::DoEvents();
    EXPECT_TRUE(w->grab().save(dir + u'/' + name)) << name.toStdString();
  };
  w->vmMain->clickGroup(2);
  w->components.LoadToFormWH();
  shoot(QStringLiteral("stock.png"));
  w->components.LoadToFormWHOrder();
  shoot(QStringLiteral("reorder.png"));
  w->vmMain->clickGroup(4);
  w->dtBegin->setValue(vb::Date::fromParts(2026, 3, 1));
  w->dtEnd->setValue(vb::Date::fromParts(2026, 3, 31));
  w->sales.LoadToFormAccountBorg(0);
  shoot(QStringLiteral("debts.png"));
  w->sales.LoadToFormAccount(0);
  shoot(QStringLiteral("accounts.png"));
}
}  // namespace
