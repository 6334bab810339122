// The account window's goods search, the payments' month view and the layout of its
// pages for the window's size.
#include "AccountWindowFixture.h"
#include "DTPicker.h"

namespace {

using accountwindow::AccountWindowTest;
using accountwindow::F;

class AccountWindowRemaindersTest : public AccountWindowTest {
 protected:
  void storedAccount() {
    run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 1, 7, '3', #12/01/2026#)"});
  }
  static SeekTovar& search(F& f) {
    auto* st = dynamic_cast<SeekTovar*>(positionsPage(f).stWork);
    EXPECT_NE(st, nullptr);
    return *st;
  }
  // Types words into the goods search and picks the first good found.
  static void pick(F& f, const QString& words) {
    SeekTovar& st = search(f);
    st.txtSeek->setText(words);
    st.FillSeek(false);
    ASSERT_GE(st.fgrSeek->Rows(), 2) << words.toStdString();
    st.fgrSeek->setRow(1);
    st.fgrSeek_Click();
  }
};

TEST_F(AccountWindowRemaindersTest, AGoodFromTheGoodsSearchBecomesOnePositionAndEndsTheAdding) {
  storedAccount();
  run({"INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale) VALUES (3, 'Скрепки', 2, 1, 0)"});
  F& f = open(5);
  SeekTovar& st = search(f);
  ASSERT_TRUE(st.Visible());
  EXPECT_EQ(st.Height(), SeekTovar::InitHeight());

  // Found: the control grows over the grid by the rows it shows; picked: back to its height.
  st.txtSeek->setText(QStringLiteral("A4"));
  st.FillSeek(false);
  // (Twips go to whole pixels.)
  EXPECT_NEAR(st.Height(), (3 + 2) * st.RowHeight() - 50, 15);
  st.fgrSeek->setRow(1);
  st.fgrSeek_Click();
  EXPECT_EQ(st.Height(), SeekTovar::InitHeight());
  // The row takes the good, its group and unit and its price less the client's 5 %, and
  // the quantity is asked; no group list opens.
  EXPECT_EQ(f.chNew->Value(), vb::vbChecked);
  EXPECT_FALSE(f.cbmWork->control()->Visible());
  ASSERT_TRUE(f.txtWork[0]->Visible());
  EXPECT_EQ(f.txtWork[0]->Tag(), QString::number(F::cQty));
  EXPECT_EQ(positions(f, {F::cNo, F::cGroupId, F::cGroup, F::cItemId, F::cItem, F::cUnit, F::cPrice}),
            QStringList{"1|1|Бумага|1|A4|пач|190"});
  hands.type(QStringLiteral("2"));
  // Stored with its quantity; the adding ends with this one row.
  EXPECT_EQ(rows("SELECT Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, Price, [Sum] FROM Account"),
            QStringList{"5|1|Бумага|1|A4|пач|2|190|380"});
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(f.fgrWork->Rows(), 2);
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountT WHERE Id = 5"), QStringList{"380"});

  // A good without a price has its price asked after the quantity.
  pick(f, QStringLiteral("Скреп"));
  hands.type(QStringLiteral("3"));
  ASSERT_TRUE(f.txtWork[0]->Visible());
  EXPECT_EQ(f.txtWork[0]->Tag(), QString::number(F::cPrice));
  hands.type(QStringLiteral("10"));
  EXPECT_EQ(rows("SELECT Tovar, QTY, Price, [Sum] FROM Account ORDER BY Id"),
            (QStringList{"A4|2|190|380", "Скрепки|3|10|30"}));
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);

  // Nothing found: the control keeps three rows' height.
  st.txtSeek->setText(QStringLiteral("нет такого"));
  st.FillSeek(false);
  EXPECT_NEAR(st.Height(), 3 * st.RowHeight() - 50, 15);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

TEST_F(AccountWindowRemaindersTest, AGoodsPickWithoutAClientAddsNothing) {
  SetPar(4, QStringLiteral("0"));
  F& f = open(-1);
  pick(f, QStringLiteral("A4"));
  EXPECT_EQ(messages(), QStringList{"Укажите клиента!"});
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  EXPECT_FALSE(f.txtWork[0]->Visible());
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"});
}

TEST_F(AccountWindowRemaindersTest, APaymentsDateIsChosenInTheMonthViewUnlessTheWorkerIsHeldToCash) {
  storedAccount();
  run({"INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (1, 5, 1, #12/02/2026#, 10, 7)",
       "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (2, 5, 1, #12/20/2025#, 5, 7)"});
  SetParTotal(46, QStringLiteral("1"));
  UserStatus = 1;
  F& f = open(5);
  f.tbDoc->setTab(2);
  ASSERT_EQ(f.fgrWork->TextMatrix(2, F::pDate), QStringLiteral("02.12.2026"));
  hands.click(2, F::pDate);
  f.fgrWork_DblClick();
  ASSERT_TRUE(f.ocxCalendar->Visible());
  EXPECT_EQ(f.ocxCalendar->Value(), vb::Date::fromParts(2026, 12, 2));
  // Below the row it edits.
  EXPECT_GT(f.ocxCalendar->Top(), f.fgrWork->Top() + f.fgrWork->CellTop());
  f.ocxCalendar->DateClick(vb::Date::fromParts(2026, 12, 9));
  EXPECT_FALSE(f.ocxCalendar->Visible());
  EXPECT_EQ(f.fgrWork->TextMatrix(2, F::pDate), QStringLiteral("09.12.2026"));
  EXPECT_TRUE(f.HasUnsavedChanges());

  // A payment of a closed month keeps its date.
  hands.click(1, F::pDate);
  f.fgrWork_DblClick();
  EXPECT_FALSE(f.ocxCalendar->Visible());
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages().back().startsWith(QStringLiteral("Дата 20.12.2025 выходит за"))) << messages().back().toStdString();

  // While adding, the chosen day leads on to the sum, which stores the payment.
  f.chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Безнал"));
  ASSERT_TRUE(f.txtWork[0]->Visible());
  const int added = f.fgrWork->Rows() - 1;
  f.txtWork[0]->setVisible(false);
  hands.click(added, F::pDate);
  f.fgrWork_DblClick();
  ASSERT_TRUE(f.ocxCalendar->Visible());
  EXPECT_EQ(f.ocxCalendar->Value(), vb::Date::fromParts(2026, 12, 11));
  f.ocxCalendar->DateClick(vb::Date::fromParts(2026, 12, 10));
  ASSERT_TRUE(f.txtWork[0]->Visible());
  EXPECT_EQ(f.txtWork[0]->Tag(), QString::number(F::pSum));
  hands.type(QStringLiteral("7"));
  f.chNew->setValue(vb::vbUnchecked);
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT Id_Type, [Date], [Sum] FROM AccountPay ORDER BY Id"),
            (QStringList{"1|09.12.2026|10", "1|20.12.2025|5", "2|10.12.2026|7"}));

  // A worker of status 2 held to cash payments cannot change a payment's date.
  UserStatus = 2;
  F& g = open(5);
  g.tbDoc->setTab(2);
  hands.click(1, F::pDate);
  g.fgrWork_DblClick();
  EXPECT_TRUE(!g.ocxCalendar || !g.ocxCalendar->Visible());
  EXPECT_EQ(messages().size(), 1u);
  UserStatus = 0;
}

TEST_F(AccountWindowRemaindersTest, ThePagesHeaderSumsAndButtonsFollowTheWindowsSize) {
  storedAccount();
  run({"INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 'пач', 3, 190, 570)"});
  F& f = open(5);
  // Twips go to whole pixels: a place may be off by one pixel's twips.
  constexpr int px = 15;
  for (const auto& [width, height] : {std::pair{11505, 7800}, std::pair{15000, 9000}}) {
    f.Move(0, 0, width, height);
    f.Form_Resize();
    const int W = f.Width();
    const int H = f.Height();
    SCOPED_TRACE(W);
    EXPECT_NEAR(f.tbDoc->Width(), W - 200, px);
    EXPECT_NEAR(f.tbDoc->Height(), H - 7 * f.chNew->Height(), px);
    EXPECT_NEAR(f.fgrWork->Width(), W - 300, px);
    EXPECT_NEAR(f.frSum->Left(), (W - f.frSum->Width()) / 2 - 50, px);
    EXPECT_NEAR(f.frSum->Top(), f.tbDoc->Top() + f.tbDoc->Height() + 20 + f.lbWork[2]->Height() + 20, 2 * px);
    // The bottom row from the right: "Ok", "Выход", "Удалить", "Добавить", "Печать",
    // then the document button.
    vb::Control* row[] = {f.cmbDoc[F::kOk], f.cmbDoc[F::kExit], f.cmbDoc[F::kDelete], f.chNew, f.cmbDoc[F::kPrint]};
    EXPECT_NEAR(row[0]->Left(), W - row[0]->Width() - 300, px);
    for (int i = 1; i < 5; ++i) {
      EXPECT_NEAR(row[i]->Top(), H - 2.3 * row[i]->Height(), px);
      EXPECT_NEAR(row[i]->Left(), row[i - 1]->Left() - row[i - 1]->Width() - 50, 2 * px);
    }
    vb::Control* document = f.cmbDoc[F::kDocument];
    EXPECT_NEAR(document->Left(), f.cmbDoc[F::kPrint]->Left() - document->Width() - 50, 2 * px);
    // The positions: under the header, the goods search in the header as wide as the grid.
    EXPECT_NEAR(f.fgrWork->Top(), f.frHeader->Top() + f.frHeader->Height() + 80, px);
    EXPECT_NEAR(f.fgrWork->Height(), f.tbDoc->Height() - f.fgrWork->Top() - 100, px);
    vb::Control* st = positionsPage(f).stWork->box();
    EXPECT_NEAR(st->Width(), f.fgrWork->Width() - st->Left() - 20, px);
    EXPECT_LE(st->Top() + st->Height(), f.frHeader->Top() + f.frHeader->Height());
    // The columns fill the grid inside its scroll bar, and no horizontal scroll bar
    // shows (the filler after them lies beyond the grid's edge). Their widths come to a
    // two-hundredth of the grid more than its width, less 50 twips: the last pixels of
    // "Сумма" may be cut.
    int columns = 0;
    for (int c = 0; c <= F::cSum; ++c) columns += f.fgrWork->ColWidth(c);
    EXPECT_LE(columns, f.fgrWork->ClientWidth() + f.fgrWork->ClientWidth() / 200);
    EXPECT_GE(columns, f.fgrWork->ClientWidth() - 10 * px);
    EXPECT_EQ(f.fgrWork->ScrollBars(), 2);
  }
  // The payments: the grid under the tabs, the goods search and the print buttons hidden.
  f.tbDoc->setTab(2);
  EXPECT_NEAR(f.fgrWork->Top(), f.tbDoc->Top() + 375 + 50, 15);
  EXPECT_FALSE(positionsPage(f).stWork->box()->Visible());
  EXPECT_FALSE(f.frHeader->Visible());
  EXPECT_FALSE(f.cmbDoc[F::kPrint]->Visible());
  int columns = 0;
  for (int c = 0; c <= F::pPayRemark; ++c) columns += f.fgrWork->ColWidth(c);
  EXPECT_LE(columns, f.fgrWork->ClientWidth() + 15);
  EXPECT_GE(columns, f.fgrWork->ClientWidth() - 150);
  // Narrower than the document editors' least width, the window widens again.
  f.Move(0, 0, 9000, 7800);
  f.Form_Resize();
  EXPECT_EQ(f.Width(), 11505);
}

// A picture of the payments page with a payment's month view open, for a person to look
// at (only under a real display).
TEST_F(AccountWindowRemaindersTest, PaymentsScreenshotForReview) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], PDV, SumA, SumP) VALUES "
       "(5, 11, 1, 7, '15', #12/11/2026#, 20, 300, 150)",
       "INSERT INTO AccountPay (Id_main, Id_Type, [Date], [Sum], Id_worker, Remark) VALUES (5, 1, #12/02/2026#, 100, 7, "
       "'аванс')",
       "INSERT INTO AccountPay (Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (5, 2, #12/10/2026#, 50, 7)"});
  F& f = open(5);
  f.Move(0, 0, 11505, 7800);
  f.tbDoc->setTab(2);
  hands.click(2, F::pDate);
  f.fgrWork_DblClick();
  EXPECT_TRUE(testsupport::shoot(f, QStringLiteral("account_payments.png")));
}

}  // namespace
