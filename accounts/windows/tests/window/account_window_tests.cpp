// The account window: a new account, its header, and its positions with their prices
// and sums, each checked in the database after the worker's steps.
#include <sys/wait.h>
#include <unistd.h>

#include <QFontMetricsF>
#include <QLineEdit>

#include "AccountWindowFixture.h"
#include "accounts/windows/tests/sales_settings.h"
#include "CheckBox.h"
#include "accounts/AccountCard.h"
#include "accounts/windows/AccountReportSource.h"
#include "clients/OwnOrganisations.h"
#include "testutils.h"

namespace {

using accountwindow::AccountWindowTest;
using accountwindow::F;
using salessettings::SalesSettings;

TEST_F(AccountWindowTest, ANewAccountIsStoredWithTheNextNumberOnItsFirstAddAndShowsItsPrefix) {
  // This year's numbers of organisation 1: 7, and "8a" which is no number; last year's 20.
  run({"INSERT INTO AccountT (Id_organ, [Number], [Date]) VALUES (11, '7', #12/01/2026#)",
       "INSERT INTO AccountT (Id_organ, [Number], [Date]) VALUES (11, '8a', #12/02/2026#)",
       "INSERT INTO AccountT (Id_organ, [Number], [Date]) VALUES (11, '20', #12/02/2025#)",
       "INSERT INTO AccountT (Id_organ, [Number], [Date]) VALUES (12, '30', #12/02/2026#)"});
  F& f = open(-1);
  EXPECT_EQ(f.lbWork[12]->Caption(), QStringLiteral("Номер:АБ"));
  EXPECT_EQ(f.Caption(), QStringLiteral("Счет № АБ  от 11.12.2026"));
  EXPECT_EQ(f.txClient->Text(), QStringLiteral("Иванов"));
  EXPECT_EQ(f.tDisc->Text(), QStringLiteral("5"));
  EXPECT_EQ(f.txWorker->Text(), QStringLiteral("Сидоров"));
  EXPECT_EQ(f.PDV->Text(), QStringLiteral("20"));
  EXPECT_FALSE(f.tbDoc->TabEnabled(1));
  EXPECT_FALSE(f.tbDoc->TabEnabled(2));
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"4"});

  // 200 less 5 % in a group that gives discounts.
  addGoods(f, QStringLiteral("Бумага"), QStringLiteral("A4"), QStringLiteral("2.5"));
  const QString id = f.ID->Text();
  EXPECT_EQ(rows("SELECT [Number], Id_client, Id_organ, Id_worker, [Sum], PDV FROM AccountT WHERE Id = " + id),
            QStringList{"8|1|11|7|475|20"});
  EXPECT_EQ(rows("SELECT Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, Price, [Sum] FROM Account"),
            QStringList{"1|Бумага|1|A4|пач|2,5|190|475"});
  EXPECT_EQ(f.Caption(), QStringLiteral("Счет № АБ 8 от 11.12.2026"));
  EXPECT_EQ(f.txSumwPdv->Text(), QStringLiteral("395,83"));
  EXPECT_TRUE(f.tbDoc->TabEnabled(1));
  EXPECT_TRUE(f.tbDoc->TabEnabled(2));
  // The box stays ticked: the next row waits with its group list open; clearing the box
  // drops it.
  EXPECT_EQ(f.fgrWork->Rows(), 3);
  f.chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(f.fgrWork->Rows(), 2);

  // Reopened, the label has a blank after the colon and the caption is the same.
  f.cmbOk_Click();
  F& again = open(id.toInt());
  EXPECT_EQ(again.lbWork[12]->Caption(), QStringLiteral("Номер: АБ"));
  EXPECT_EQ(again.Caption(), QStringLiteral("Счет № АБ 8 от 11.12.2026"));
  EXPECT_EQ(positions(again, {F::cItem, F::cQty, F::cToIssue, F::cPrice, F::cSum}), QStringList{"A4|2,5|0|190|475"});
  EXPECT_TRUE(again.tbDoc->TabEnabled(1));
}

TEST_F(AccountWindowTest, AddingNeedsAClientAndAnOrganisation) {
  SetPar(4, QStringLiteral("0"));
  F& f = open(-1);
  f.chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), QStringList{"Укажите клиента!"});
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  SetPar(4, QStringLiteral("1"));
  SetPar(71, QStringLiteral("0"));
  F& g = open(-1);
  g.chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages().back(), QStringLiteral("Выберите организацию выставителя счета!"));
  EXPECT_EQ(g.chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"});
  // Closed before its first add, a new account leaves nothing.
  g.cmbDoc_Click(F::kExit);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"});
}

// A new account the worker has begun (its remark typed) is stored by "Ok", and by Yes to
// the closing question, as its first "Добавить" stores it, with the same checks: without
// a client the window stays with what was typed.
TEST_F(AccountWindowTest, ANewAccountBegunIsStoredByOkOrByYesToTheClosingQuestion) {
  const QString save = QStringLiteral("Сохранить изменения?");
  struct Case {
    const char* what;
    int client;  // the workstation's last client
    bool ok;     // "Ok", else the close box
    std::vector<int> answers;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"Ok", 1, true, {}, {}, true, true},
      {"close box, Да", 1, false, {vb::vbYes}, {save}, true, true},
      {"close box, Нет", 1, false, {vb::vbNo}, {save}, false, true},
      {"Ok without a client", 0, true, {}, {"Укажите клиента!"}, false, false},
      {"close box, Да without a client", 0, false, {vb::vbYes}, {save, "Укажите клиента!"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM AccountT"});
    SetPar(4, QString::number(c.client));
    F& f = open(-1);
    f.Remark->setText(QStringLiteral("к оплате"));
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    if (c.ok)
      f.cmbOk_Click();
    else
      f.Unload(vb::vbFormControlMenu);
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(rows("SELECT Remark, Id_client FROM AccountT"), c.stored ? QStringList{"к оплате|1"} : QStringList());
    EXPECT_EQ(vb::Forms::find(QStringLiteral("frmAccount")) == nullptr, c.closed);
    if (!c.closed) { EXPECT_EQ(f.Remark->Text(), QStringLiteral("к оплате")); }
  }
}

TEST_F(AccountWindowTest, ExitLosesAnEditedRemarkAndOkKeepsIt) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], Remark) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 'было')"});
  F& f = open(5);
  EXPECT_FALSE(f.HasUnsavedChanges());
  f.Remark->setText(QStringLiteral("стало"));
  EXPECT_TRUE(f.HasUnsavedChanges());
  f.cmbDoc_Click(F::kExit);
  EXPECT_EQ(rows("SELECT Remark FROM AccountT WHERE Id = 5"), QStringList{"было"});
  F& g = open(5);
  g.Remark->setText(QStringLiteral("стало"));
  g.cmbOk_Click();
  EXPECT_EQ(rows("SELECT Remark FROM AccountT WHERE Id = 5"), QStringList{"стало"});
}

// «5000» typed over account № 3, its series' next being 4: the worker is asked before
// «Ok» writes it, No the default. No writes nothing and the window stays with what he
// typed; Yes writes it.
TEST_F(AccountWindowTest, ANumberTypedFarPastTheSeriesNextIsAskedAboutBeforeItIsWritten) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#)"});
  F& f = open(5);
  f.Number->setText(QStringLiteral("5000"));
  for (const int answer : {vb::vbNo, vb::vbYes}) {
    dialogs.clear();
    dialogs.answer(answer);
    f.cmbOk_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].prompt,
              QStringLiteral("Номер 5000 намного больше следующего номера серии 2026 года (4): номера между ними "
                             "останутся пропущенными, а следующий номер серии будет 5001.\r\nПодтверждаете номер 5000?"));
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
    if (answer == vb::vbNo) {
      EXPECT_EQ(rows("SELECT [Number] FROM AccountT WHERE Id = 5"), QStringList{"3"});
      EXPECT_TRUE(f.isLoaded());
      EXPECT_EQ(f.Number->Text(), "5000");
    }
  }
  EXPECT_EQ(rows("SELECT [Number] FROM AccountT WHERE Id = 5"), QStringList{"5000"});
}

// An editor opened and left with Escape changes nothing: closing asks nothing. A cell
// changed is asked about.
TEST_F(AccountWindowTest, AnEditorOpenedAndLeftWithEscapeLeavesNothingToAskAbout) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 1200)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 1, 1200, 1200)"});
  F& f = open(5);
  hands.click(1, F::cWork);
  f.fgrWork_DblClick();
  ASSERT_TRUE(f.cbmWork->control()->Visible());
  f.cbmWork_NoFind();
  hands.click(1, F::cQty);
  f.fgrWork_DblClick();
  ASSERT_TRUE(f.txtWork[0]->Visible());
  hands.type(QString(), vb::vbKeyEscape);
  EXPECT_FALSE(f.HasUnsavedChanges());
  f.Unload(vb::vbFormControlMenu);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(vb::Forms::find(QStringLiteral("frmAccount")), nullptr);

  F& g = open(5);
  hands.click(1, F::cQty);
  g.fgrWork_DblClick();
  hands.type(QStringLiteral("2"));
  EXPECT_TRUE(g.HasUnsavedChanges());
}

// The sums show every figure whole, up to the greatest sum the program holds: a box too
// narrow for it shows it smaller.
TEST_F(AccountWindowTest, TheSumsShowFiguresPastAMilliardWhole) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], SumA, SumP) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 1234567989.62, 999999999999.99)"});
  F& f = open(5);
  for (vb::TextBox* box : {f.SumA, f.SumP, f.txBorg}) {
    auto* line = qobject_cast<QLineEdit*>(box->focusProxy());
    ASSERT_NE(line, nullptr);
    SCOPED_TRACE(box->Name().toStdString() + " " + box->Text().toStdString());
    EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(line->text()), line->width() - 8);
  }
  EXPECT_EQ(f.SumA->Text(), QStringLiteral("1234567989,62"));
  EXPECT_EQ(f.SumP->Text(), QStringLiteral("999999999999,99"));
}

TEST_F(AccountWindowTest, TotalsRoundHalfUpAndVatComesOffTheTotal) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], PDV) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 0)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 1, 10.005, 10.005)"});
  F& f = open(5);
  // The total differs from the stored one and is stored the moment it is computed.
  EXPECT_EQ(f.Sum->Text(), QStringLiteral("10,01"));
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountT WHERE Id = 5"), QStringList{"10,01"});
  EXPECT_EQ(f.txSumwPdv->Text(), QStringLiteral("10,01"));

  // 120 at 20 % is 100 without VAT; letters in the VAT box count as 0.
  hands.click(1, F::cPrice);
  f.fgrWork_DblClick();
  hands.type(QStringLiteral("120"));
  EXPECT_EQ(f.Sum->Text(), QStringLiteral("120"));
  f.PDV->setText(QStringLiteral("20"));
  EXPECT_EQ(f.txSumwPdv->Text(), QStringLiteral("100"));
  f.PDV->setText(QStringLiteral("двадцать"));
  EXPECT_EQ(f.PDV->Text(), QStringLiteral("0"));
  EXPECT_EQ(f.txSumwPdv->Text(), QStringLiteral("120"));
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT [Sum], PDV FROM AccountT WHERE Id = 5"), QStringList{"120|0"});
  EXPECT_EQ(rows("SELECT Price, [Sum] FROM Account"), QStringList{"120|120"});
}

TEST_F(AccountWindowTest, TheStoredTotalGoesOnlyWithTheLinesItCounts) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 1200)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 1, 1200, 1200)"});
  const auto stored = [] {
    return rows("SELECT AccountT.[Sum], Account.QTY FROM AccountT INNER JOIN Account ON Account.Id_main = AccountT.Id");
  };
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "Ok" : "Выход");
    F& f = open(5);
    hands.click(1, F::cQty);
    f.fgrWork_DblClick();
    hands.type(QStringLiteral("2"));
    // The window shows the new total at once; the database keeps the total of its lines.
    EXPECT_EQ(f.Sum->Text(), QStringLiteral("2400"));
    EXPECT_EQ(stored(), QStringList{"1200|1"});
    if (ok)
      f.cmbOk_Click();
    else
      f.cmbDoc_Click(F::kExit);
    EXPECT_EQ(stored(), QStringList{ok ? "2400|2" : "1200|1"});
  }
}

// An account of a closed month, or of a year without a period, whose stored totals its
// rows do not give (as accounts of an older program's years come) is only looked at:
// opened and closed, it keeps them, and nothing is told.
TEST_F(AccountWindowTest, AnAccountOfAClosedPeriodIsOnlyLookedAt) {
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 11, -1)",
       "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum], SumA, SumP) VALUES "
       "(5, 11, 1, 7, '3', #11/20/2026#, 1200, 0, 1200)",
       "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum], SumA, SumP) VALUES "
       "(6, 11, 1, 7, '4', #03/02/2025#, 1200, 0, 1200)"});
  const QStringList before = rows("SELECT Id, [Sum], SumA, SumP, [Date] FROM AccountT ORDER BY Id");
  for (const int id : {5, 6}) {
    SCOPED_TRACE(id);
    F& f = open(id);
    f.cmbDoc_Click(F::kExit);
  }
  EXPECT_EQ(rows("SELECT Id, [Sum], SumA, SumP, [Date] FROM AccountT ORDER BY Id"), before);
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(AccountWindowTest, TypedNumbersAreCheckedAndAPriceIsRememberedOnlyWithoutDiscount) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, QTYout, Price, [Sum]) VALUES "
       "(5, 2, 'Тонер', 2, 'Тонер HP', 4, 2, 200, 800)"});
  SetPar(80, QStringLiteral("1"));
  F& f = open(5);
  struct Case {
    int col;
    QString typed;
    QString message;  // empty: accepted
    int icon = 0;
  } cases[] = {
      {F::cQty, "два", "Значение должно быть цифровым!", vb::vbExclamation},
      {F::cQty, "-1", "Значение должно быть положительным!", vb::vbExclamation},
      {F::cQty, "99999999999", "Количество не может быть больше 999 999 999!", vb::vbExclamation},
      {F::cToIssue, "1e20", "Количество не может быть больше 999 999 999!", vb::vbExclamation},
      {F::cPrice, "1000000000000", "Сумма не может быть больше 999 999 999 999,99!", vb::vbExclamation},
      {F::cQty, "1", "Нельзя выписать меньше выданного!", vb::vbInformation},
      {F::cToIssue, "3", "Нельзя выдать больше чем выписано в счете!", vb::vbInformation},
      {F::cToIssue, "2", ""},
      {F::cQty, "3.5", ""},
  };
  for (const Case& c : cases) {
    const int shown = static_cast<int>(messages().size());
    hands.click(1, c.col);
    f.fgrWork_DblClick();
    ASSERT_TRUE(f.txtWork[0]->Visible()) << c.typed.toStdString();
    hands.type(c.typed);
    if (c.message.isEmpty()) {
      EXPECT_EQ(static_cast<int>(messages().size()), shown) << c.typed.toStdString();
    } else {
      EXPECT_EQ(messages().back(), c.message) << c.typed.toStdString();
      EXPECT_EQ(dialogs.messages().back().style & 0x70, c.icon) << c.typed.toStdString();
      f.txtWork[0]->setVisible(false);
    }
  }
  EXPECT_EQ(positions(f, {F::cQty, F::cToIssue, F::cSum}), QStringList{"3,5|2|700"});
  // With the client's discount shown a typed price stays the row's own.
  hands.click(1, F::cPrice);
  f.fgrWork_DblClick();
  hands.type(QStringLiteral("150"));
  EXPECT_EQ(rows("SELECT PriceSale FROM Tovars WHERE Id = 2"), QStringList{"200"});
  f.tDisc->setText(QStringLiteral("0"));
  f.fgrWork_DblClick();
  hands.type(QStringLiteral("180"));
  EXPECT_EQ(rows("SELECT PriceSale FROM Tovars WHERE Id = 2"), QStringList{"180"});
  // A group without the discount flag keeps the full price.
  f.tDisc->setText(QStringLiteral("5"));
  addGoods(f, QStringLiteral("Тонер"), QStringLiteral("Тонер HP"), QStringLiteral("1"));
  // The new row is stored at once; the edited one waits for "Ok".
  EXPECT_EQ(rows("SELECT QTY, Price, [Sum] FROM Account WHERE Id_main = 5 ORDER BY Id"),
            (QStringList{"4|200|800", "1|180|180"}));
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT QTY, Price, [Sum] FROM Account WHERE Id_main = 5 ORDER BY Id"),
            (QStringList{"3,5|180|630", "1|180|180"}));
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountT WHERE Id = 5"), QStringList{"810"});
}

TEST_F(AccountWindowTest, APositionWithSomethingIssuedStaysAndAnotherGoesWithItsSum) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 300)",
       "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, QTYout, Price, [Sum]) VALUES "
       "(1, 5, 2, 'Тонер', 2, 'Тонер HP', 1, 1, 200, 200)",
       "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, QTYout, Price, [Sum]) VALUES "
       "(2, 5, 1, 'Бумага', 1, 'A4', 1, 0, 100, 100)"});
  F& f = open(5);
  hands.click(1, F::cItem);
  f.cmbDoc_Click(F::kDelete);
  EXPECT_EQ(messages(), QStringList{"Позция присутсвует в расходных документах!"});
  dialogs.answer(vb::vbNo);
  hands.click(2, F::cItem);
  f.cmbDoc_Click(F::kDelete);
  EXPECT_EQ(messages().back(), QStringLiteral("Подтверждаете удаление записи ?"));
  EXPECT_EQ(rows("SELECT Count(*) FROM Account"), QStringList{"2"});
  dialogs.answer(vb::vbYes);
  f.cmbDoc_Click(F::kDelete);
  EXPECT_EQ(rows("SELECT Id FROM Account"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountT WHERE Id = 5"), QStringList{"200"});
  EXPECT_EQ(f.Sum->Text(), QStringLiteral("200"));
}

TEST_F(AccountWindowTest, PaymentsAreTypedOneAfterAnotherAndTheirTotalIsRoundedOnceAndStored) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], SumA) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 50)",
       // Entered by a worker since deleted: listed and counted all the same.
       "INSERT INTO AccountPay (Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (5, 1, #12/02/2026#, 10.004, 99)"});
  F& f = open(5);
  f.tbDoc->setTab(2);
  EXPECT_EQ(f.fgrWork->Rows(), 2);
  f.chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(f.cbmWork->control()->Visible());
  hands.choose(QStringLiteral("Нал"));
  hands.type(QStringLiteral("abc"));
  EXPECT_EQ(messages().back(), QStringLiteral("Значение должно быть цифровым!"));
  hands.type(QStringLiteral("10.004"));
  hands.choose(QStringLiteral("Безнал"));
  hands.type(QStringLiteral("10,004"));
  f.chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(rows("SELECT Id_Type, [Date], [Sum], Id_worker FROM AccountPay WHERE Id_worker = 7 ORDER BY Id"),
            (QStringList{"1|11.12.2026|10,004|7", "2|11.12.2026|10,004|7"}));
  EXPECT_EQ(f.SumP->Text(), QStringLiteral("30,01"));
  EXPECT_EQ(f.txBorg->Text(), QStringLiteral("19,99"));
  EXPECT_EQ(rows("SELECT SumP FROM AccountT WHERE Id = 5"), QStringList{"30,01"});

  // A negative payment gives money back; deleting every payment leaves nothing paid.
  hands.click(1, F::pSum);
  f.fgrWork_DblClick();
  hands.type(QStringLiteral("-5"));
  EXPECT_EQ(f.SumP->Text(), QStringLiteral("15,01"));
  dialogs.answer(vb::vbYes);
  dialogs.answer(vb::vbYes);
  dialogs.answer(vb::vbYes);
  for (int i = 0; i < 3; ++i) {
    hands.click(1, F::pType);
    f.cmbDoc_Click(F::kDelete);
  }
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountPay"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT SumP FROM AccountT WHERE Id = 5"), QStringList{"0"});
  EXPECT_EQ(f.txBorg->Text(), QStringLiteral("50"));
}

// «Ok» takes in what the open cell holds, typed and not confirmed by Enter, as Enter
// takes it: a new payment's sum, a stored payment's sum retyped.
TEST_F(AccountWindowTest, OkTakesInWhatTheOpenCellHolds) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], SumA) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 500)"});
  F& f = open(5);
  f.tbDoc->setTab(F::kPayments);
  f.chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Нал"));
  ASSERT_TRUE(f.txtWork[0]->Visible());
  f.txtWork[0]->setText(QStringLiteral("250"));
  f.cmbDoc[F::kOk]->press();
  EXPECT_EQ(messages(), QStringList());
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountPay WHERE Id_main = 5"), QStringList{"250"});
  EXPECT_EQ(rows("SELECT SumP FROM AccountT WHERE Id = 5"), QStringList{"250"});

  F& g = open(5);
  g.tbDoc->setTab(F::kPayments);
  hands.click(1, F::pSum);
  g.fgrWork_DblClick();
  ASSERT_TRUE(g.txtWork[0]->Visible());
  g.txtWork[0]->setText(QStringLiteral("300"));
  g.cmbDoc[F::kOk]->press();
  EXPECT_FALSE(g.isLoaded());
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountPay WHERE Id_main = 5"), QStringList{"300"});
  EXPECT_EQ(rows("SELECT SumP FROM AccountT WHERE Id = 5"), QStringList{"300"});
}

// Two workstations add a payment each to an account paid 450: the window that stores its
// header last must not put back the paid total it read before the other's payment.
TEST_F(AccountWindowTest, APaymentAddedAtAnotherWorkstationStaysInThePaidTotal) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], SumA, SumP) VALUES "
       "(1, 11, 1, 7, '1', #12/01/2026#, 500, 450)",
       "INSERT INTO AccountPay (Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (1, 1, #12/02/2026#, 450, 7)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Number], [Date], [Sum]) VALUES (1, 1, 6, '1', #12/01/2026#, 500)"});
  const QString path = MainDb.Name();
  MainDb.Close();
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t other = fork();
  if (other == 0) {
    // The second workstation: its own connection, its payment once the first has added one.
    close(go[1]);
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) _exit(2);
    MainDb = dao::OpenDatabase(path);
    MainDb.setBusyTimeout(10000);
    accounts::accountcard::Payment p;
    p.typeId = 1;
    p.date = vb::Date::fromParts(2026, 12, 11);
    p.sum = 20;
    p.workerId = 7;
    _exit(accounts::accountcard::insertPayment(1, p) > 0 ? 0 : 1);
  }
  close(go[0]);
  MainDb = dao::OpenDatabase(path);
  F& f = open(1);
  f.tbDoc->setTab(2);
  f.chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Нал"));
  hands.type(QStringLiteral("10"));
  f.chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(f.SumP->Text(), QStringLiteral("460"));
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The first window still shows 460; its header goes in with "Ok".
  f.Remark->setText(QStringLiteral("оплачено"));
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT SumP, Remark FROM AccountT WHERE Id = 1"), QStringList{"480|оплачено"});
  EXPECT_EQ(rows("SELECT Sum([Sum]) FROM AccountPay WHERE Id_main = 1"), QStringList{"480"});
  F& again = open(1);
  EXPECT_EQ(again.txBorg->Text(), QStringLiteral("20"));
}

TEST_F(AccountWindowTest, ADiscountOver100PercentIsRefusedAndARefusedRowLeavesTheWindow) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], PDV) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 0)"});
  F& f = open(5);
  f.tDisc->setText(QStringLiteral("150"));
  EXPECT_EQ(messages(), QStringList{"Процент не может быть больше 100!"});
  EXPECT_EQ(f.tDisc->Text(), QStringLiteral("0"));
  f.tDisc->setText(QStringLiteral("100"));
  EXPECT_EQ(f.tDisc->Text(), QStringLiteral("100"));

  // A price whose row sum is beyond what an account keeps is refused naming it: the row
  // keeps its price, nothing is stored, and the total shows only what is stored.
  run({"INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale) VALUES (3, 'Барабан', 2, 1, 0)"});
  f.tDisc->setText(QStringLiteral("0"));
  dialogs.clear();
  addGoods(f, QStringLiteral("Тонер"), QStringLiteral("Барабан"), QStringLiteral("999999999"));
  hands.type(QStringLiteral("10000"));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0],
            QStringLiteral("Цена 10000: сумма строки (цена × количество) не может быть больше 999 999 999 999,99!"));
  EXPECT_EQ(rows("SELECT Count(*) FROM Account"), QStringList{"0"});
  EXPECT_NE(f.fgrWork->TextMatrix(f.fgrWork->Rows() - 1, F::cPrice), QStringLiteral("10000"));
  EXPECT_EQ(f.Sum->Text(), QStringLiteral("0"));
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountT WHERE Id = 5"), QStringList{"0"});
}

TEST_F(AccountWindowTest, AnOrdinaryWorkerMayBeHeldToCashPayments) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#)"});
  SetParTotal(46, QStringLiteral("1"));
  for (const auto& [status, kinds] : {std::pair{std::int16_t{2}, QStringList{"Нал"}},
                                      std::pair{std::int16_t{1}, QStringList{"Безнал", "Нал"}}}) {
    UserStatus = status;
    F& f = open(5);
    f.tbDoc->setTab(2);
    f.chNew->setValue(vb::vbChecked);
    QStringList listed;
    vb::FlexGrid* list = f.cbmWork->core()->fgrSeek();
    for (int r = 0; r < list->Rows(); ++r)
      if (!list->TextMatrix(r, 1).isEmpty()) listed << list->TextMatrix(r, 1);
    EXPECT_EQ(listed, kinds) << status;
  }
  UserStatus = 0;
}

TEST_F(AccountWindowTest, ACartridgeRowTakesTheModelsPriceLessTheDiscount) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#)",
       "INSERT INTO AccountWork (Id, Name) VALUES (1, 'Заправка')",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
       "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
       "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (1, 'Q2612A', 1, 1)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Id_status, Price) VALUES (1, 1, 1, 200)"});
  F& f = open(5);
  f.chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Картриджи"));
  EXPECT_EQ(f.fgrWork->TextMatrix(0, F::cItem), QStringLiteral("Производитель картриджа"));
  hands.choose(QStringLiteral("HP"));
  EXPECT_EQ(f.fgrWork->TextMatrix(0, F::cItem), QStringLiteral("Товар"));
  hands.choose(QStringLiteral("Q2612A"));
  ASSERT_TRUE(f.txtWork[0]->Visible()) << messages().join(u'/').toStdString();
  hands.type(QStringLiteral("2"));
  EXPECT_EQ(rows("SELECT Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, Price, [Sum] FROM Account"),
            QStringList{"1|-1|Картриджи|1|Q2612A|шт|2|190|380"});
  EXPECT_EQ(positions(f, {F::cWork}).first(), QStringLiteral("Заправка"));
}

TEST_F(AccountWindowTest, PrintingAsksForTheLayoutsFormAndStaysWithoutAPrintContainer) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 1, 10, 10)"});
  SetPar(48, QStringLiteral("2"));
  F& f = open(5);
  f.Remark->setText(QStringLiteral("к печати"));
  ReportCode = 0;
  f.cmbDoc_Click(F::kPrint);
  EXPECT_EQ(ReportCode, 52);
  EXPECT_EQ(OpenTab, 0);
  EXPECT_EQ(CurrentAccount, 5);
  // What was pending is stored first; without the print container the window stays.
  EXPECT_EQ(rows("SELECT Remark FROM AccountT WHERE Id = 5"), QStringList{"к печати"});
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_TRUE(f.Visible());
}

// The sales settings as the account window opens them: the worker chooses the
// organisation there (nothing, when `chosen` is 0) and closes them.
class OrganisationChoice : public vb::Form {
 public:
  OrganisationChoice() : vb::Form(QStringLiteral("frmSetupMarket")) {}
  void Form_Load() override {
    if (chosen != 0) ChooseOrganisation(chosen);
  }
  static inline std::int32_t chosen = 0;
};

// An account made at a workstation that had no organisation is printed by nobody until it
// is given one, and then takes that organisation's next number, its documents theirs: no
// two accounts of one organisation and year are "Счет № 2".
TEST_F(AccountWindowTest, AnAccountGivenItsOrganisationAfterwardsTakesThatOrganisationsNextNumbers) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES (4, 11, 1, 7, '2', #12/01/2026#)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (40, 4, 6, #12/01/2026#, '1')",
       "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES (5, 0, 1, 7, '2', #12/10/2026#)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 1, 10, 10)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (50, 5, 6, #12/10/2026#, '1')",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (51, 5, 7, #12/10/2026#, '2')"});
  // Several organisations and none chosen on this workstation.
  SetPar(71, QStringLiteral("0"));
  struct StandIn {
    StandIn() {
      vb::Forms::registerFactory(QStringLiteral("frmSetupMarket"),
                                 [] { return static_cast<vb::Form*>(new OrganisationChoice); });
      vb::Forms::setModalRunner([](vb::Form& w) { w.Unload(); });
    }
    ~StandIn() {
      vb::Forms::setModalRunner(nullptr);
      vb::Forms::registerFactory(QStringLiteral("frmSetupMarket"), nullptr);
    }
  } standIn;
  F& f = open(5);
  ReportCode = 0;
  f.cmbDoc_Click(F::kPrint);
  EXPECT_EQ(messages(), QStringList{"Выберите организацию выставителя счета!"});
  EXPECT_EQ(ReportCode, 0);

  // Closed without a choice, the settings leave the account as it was.
  OrganisationChoice::chosen = 0;
  f.cmbDoc_Click(F::kOrgan);
  EXPECT_EQ(f.txOrgan->Tag(), QStringLiteral("0"));
  OrganisationChoice::chosen = 11;
  dialogs.answer(vb::vbYes);  // the new numbers agreed
  f.cmbDoc_Click(F::kOrgan);
  EXPECT_EQ(f.txOrgan->Text(), QStringLiteral("Картридж-Сервис"));
  f.tbDoc->setTab(2);
  EXPECT_EQ(rows("SELECT Id_organ, [Number] FROM AccountT ORDER BY Id"), (QStringList{"11|2", "11|3"}));
  EXPECT_EQ(rows("SELECT [Number] FROM AccountActT ORDER BY Id"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(f.Number->Text(), QStringLiteral("3"));
  EXPECT_EQ(f.Caption(), QStringLiteral("Счет № АБ 3 от 10.12.2026"));
  EXPECT_FALSE(f.headerChanged());
  // Saved again, it keeps its number.
  f.Remark->setText(QStringLiteral("после выбора"));
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT Id_organ, [Number], Remark FROM AccountT WHERE Id = 5"), QStringList{"11|3|после выбора"});
}

// An account of organisation 12, № 30 with its act № 7, at a workstation whose own
// organisation is 11. The sales settings opened by «...» and closed without a choice
// leave it as it is and nothing to ask on closing. An organisation chosen there moves it
// only once the worker agrees to the new numbers he is shown, and then at once; No (the
// default) keeps it as it was.
TEST_F(AccountWindowTest, TheAccountTakesAnotherOrganisationOnlyWhenOneIsChosenAndItsNumbersAgreed) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], PDV) VALUES "
       "(5, 12, 1, 7, '30', #12/01/2026#, 0)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (50, 5, 6, #12/02/2026#, '7')"});
  const QString stored = QStringLiteral("SELECT AccountT.Id_organ, AccountT.[Number], AccountActT.[Number] FROM AccountT "
                                        "INNER JOIN AccountActT ON AccountActT.Id_main = AccountT.Id");
  SalesSettings settings;
  F& f = open(5);
  f.cmbDoc_Click(F::kOrgan);
  EXPECT_EQ(f.txOrgan->Text(), QStringLiteral("Второе"));
  EXPECT_FALSE(f.HasUnsavedChanges());
  f.cmbOk_Click();
  EXPECT_EQ(rows(stored), QStringList{"12|30|7"});
  EXPECT_EQ(messages(), QStringList());

  F& g = open(5);
  settings.chosen = 11;
  dialogs.answer(vb::vbNo);
  g.cmbDoc_Click(F::kOrgan);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt,
            QStringLiteral("Счет перейдет в организацию «Картридж-Сервис». Номера изменятся:\r\n"
                           "Счет № 30 от 01.12.2026 → № 1\r\nАкт выполненных работ № 7 от 02.12.2026 → № 1\r\n"
                           "Документы с прежними номерами могли быть уже выданы клиенту. Подтверждаете смену организации?"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_EQ(g.txOrgan->Text(), QStringLiteral("Второе"));
  EXPECT_FALSE(g.HasUnsavedChanges());
  EXPECT_EQ(rows(stored), QStringList{"12|30|7"});

  dialogs.answer(vb::vbYes);
  g.cmbDoc_Click(F::kOrgan);
  EXPECT_EQ(rows(stored), QStringList{"11|1|1"});
  EXPECT_EQ(g.txOrgan->Text(), QStringLiteral("Картридж-Сервис"));
  EXPECT_EQ(g.Caption(), QStringLiteral("Счет № АБ 1 от 01.12.2026"));
  EXPECT_EQ(g.PDV->Text(), QStringLiteral("20"));
  EXPECT_FALSE(g.HasUnsavedChanges());
  g.Remark->setText(QStringLiteral("в новой организации"));
  g.cmbOk_Click();
  EXPECT_EQ(rows("SELECT Id_organ, [Number], PDV, Remark FROM AccountT"), QStringList{"11|1|20|в новой организации"});
}

// Another workstation moved the account to the second organisation while this window was
// open: the remark edited here neither writes the first organisation's number back nor
// moves the account back. It is refused as a stale edit (3197), nothing written, and the
// window, which stays, shows the account as it is now; its next edit is written.
TEST_F(AccountWindowTest, AWindowOpenedBeforeAnotherWorkstationMovedTheAccountWritesNothing) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], Remark) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 'было')"});
  F& f = open(5);
  const QString path = MainDb.Name();
  const auto other = testutils::inProcesses(1, [&](int) {
    dao::Database elsewhere = dao::OpenDatabase(path);
    elsewhere.Execute(QStringLiteral("UPDATE AccountT SET Id_organ = 12, [Number] = '1' WHERE Id = 5"), dao::dbFailOnError);
    return std::vector<int>{1};
  });
  ASSERT_EQ(other, (std::vector<std::vector<int>>{{1}}));
  f.Remark->setText(QStringLiteral("только примечание"));
  f.cmbOk_Click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
  EXPECT_EQ(rows("SELECT Id_organ, [Number], Remark FROM AccountT WHERE Id = 5"), QStringList{"12|1|было"});
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(QStringList({f.txOrgan->Text(), f.Number->Text(), f.Remark->Text()}), QStringList({"Второе", "1", "было"}));
  EXPECT_FALSE(f.HasUnsavedChanges());
  f.Remark->setText(QStringLiteral("после"));
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT Id_organ, [Number], Remark FROM AccountT WHERE Id = 5"), QStringList{"12|1|после"});
}

// Another workstation dated the account anew within its year while this window was
// open: the remark edited here does not write the old date back. It is refused as a stale
// edit (3197), nothing written, and the window shows the account as it is now; its next
// edit writes the remark alone, the other's date kept.
TEST_F(AccountWindowTest, AWindowOpenedBeforeAnotherWorkstationRedatedTheAccountKeepsTheNewDate) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], Remark) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 'было')"});
  F& f = open(5);
  const QString path = MainDb.Name();
  const auto other = testutils::inProcesses(1, [&](int) {
    dao::Database elsewhere = dao::OpenDatabase(path);
    elsewhere.Execute(QStringLiteral("UPDATE AccountT SET [Date] = #12/05/2026# WHERE Id = 5"), dao::dbFailOnError);
    return std::vector<int>{1};
  });
  ASSERT_EQ(other, (std::vector<std::vector<int>>{{1}}));
  f.Remark->setText(QStringLiteral("только примечание"));
  f.cmbOk_Click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
  EXPECT_EQ(rows("SELECT [Date], Remark FROM AccountT WHERE Id = 5"), QStringList{"05.12.2026|было"});
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(f.dpDate->Value().toDate().dateOnly(), vb::Date::fromParts(2026, 12, 5));
  EXPECT_FALSE(f.HasUnsavedChanges());
  f.Remark->setText(QStringLiteral("после"));
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT [Date], Remark FROM AccountT WHERE Id = 5"), QStringList{"05.12.2026|после"});
}

// Each page of the account read before another workstation changed one of its rows: the
// edit typed here on that row is refused as a stale edit (3197; 3167 for a row deleted),
// nothing written (the header's remark typed with it neither), and the window shows the
// account as stored, leaving nothing to ask on closing; the edit typed again is written
// beside the other's change.
TEST_F(AccountWindowTest, APageReadBeforeAnotherWorkstationChangedItsRowWritesNothing) {
  struct Case {
    const char* what;
    int tab;
    const char* elsewhere;  // what the other workstation does meanwhile
    int col;                // the cell edited here, on the first row
    const char* typed;
    const char* stored;
    QStringList refused;  // the row as stored once the saving was refused
    QStringList again;    // and once the edit typed again went in
    int error;
    bool header = false;  // the header's remark typed first
  } cases[] = {
      {"a position priced anew", F::kPositions, "UPDATE Account SET Price = 120, [Sum] = 120 WHERE Id = 1", F::cQty, "3",
       "SELECT QTY, Price, [Sum] FROM Account", {"1|120|120"}, {"3|120|360"}, 3197},
      {"a payment's sum changed", F::kPayments, "UPDATE AccountPay SET [Sum] = 45 WHERE Id = 1", F::pPayRemark, "остаток",
       "SELECT [Sum], Remark, [Date] FROM AccountPay", {"45|было|02.12.2026 10:30:00"},
       {"45|остаток|02.12.2026 10:30:00"}, 3197},
      {"a payment deleted", F::kPayments, "DELETE FROM AccountPay WHERE Id = 1", F::pPayRemark, "остаток",
       "SELECT [Sum], Remark FROM AccountPay", {}, {}, 3167},
      {"a position priced anew, the header edited", F::kPositions, "UPDATE Account SET Price = 120, [Sum] = 120 WHERE Id = 1",
       F::cQty, "3", "SELECT QTY, Price, [Sum] FROM Account", {"1|120|120"}, {"3|120|360"}, 3197, true},
      {"a payment deleted, the header edited", F::kPayments, "DELETE FROM AccountPay WHERE Id = 1", F::pPayRemark,
       "остаток", "SELECT [Sum], Remark FROM AccountPay", {}, {}, 3167, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM AccountAct", "DELETE FROM AccountActT", "DELETE FROM AccountPay", "DELETE FROM Account",
         "DELETE FROM AccountT",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES (5, 11, 1, 7, '3', #12/01/2026#)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
         "(1, 5, 2, 'Тонер', 2, 'Тонер HP', 'пач', 1, 0, 100, 100)",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (20, 5, 6, #12/02/2026#, '1')",
         "INSERT INTO AccountAct (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum], "
         "Id_account) VALUES (30, 20, 2, 'Тонер', 2, 'Тонер HP', 'пач', 1, 0, 100, 100, 0)",
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker, Remark) VALUES "
         "(1, 5, 1, #12/02/2026 10:30#, 40, 7, 'было')"});
    OpenTab = static_cast<std::int16_t>(c.tab);
    F& f = open(5);
    ASSERT_EQ(f.tbDoc->Tab(), c.tab);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.elsewhere)}));
    const auto edit = [&] {
      hands.click(1, c.col);
      f.fgrWork_DblClick();
      ASSERT_TRUE(f.txtWork[0]->Visible());
      hands.type(QString::fromUtf8(c.typed));
    };
    dialogs.clear();
    if (c.header) f.Remark->setText(QStringLiteral("к оплате"));
    edit();
    f.cmbOk_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].startsWith(QString::number(c.error) + u' ')) << messages()[0].toStdString();
    EXPECT_EQ(rows(c.stored), c.refused);
    EXPECT_EQ(rows("SELECT Remark FROM AccountT"), QStringList{"Null"});
    EXPECT_EQ(f.Remark->Text(), QString());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.HasUnsavedChanges());
    EXPECT_EQ(f.fgrWork->Rows(), c.refused.size() + 1);
    if (c.again.isEmpty()) continue;
    // The row shown as stored: the other's change, not the edit refused.
    EXPECT_NE(f.fgrWork->TextMatrix(1, c.col), QString::fromUtf8(c.typed));
    edit();
    f.cmbOk_Click();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(rows(c.stored), c.again);
  }
}

// A price and a quantity each within its bound whose row sum is not: the value typed
// that would give it is refused naming it, and the row keeps its quantity, price and sum,
// also in the database after Ok.
TEST_F(AccountWindowTest, AValueWhoseRowSumLeavesTheBoundIsRefusedAndTheRowStays) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, QTYout, Price, [Sum]) VALUES "
       "(5, 2, 'Тонер', 2, 'Тонер HP', 1, 0, 999999999999.99, 999999999999.99)"});
  F& f = open(5);
  const struct {
    int col;
    const char* typed;
    const char* message;
  } cases[] = {
      {F::cQty, "999999999", "Количество 999999999: сумма строки (цена × количество) не может быть больше 999 999 999 999,99!"},
      {F::cQty, "1,5", "Количество 1,5: сумма строки (цена × количество) не может быть больше 999 999 999 999,99!"},
  };
  for (const auto& c : cases) {
    hands.click(1, c.col);
    f.fgrWork_DblClick();
    ASSERT_TRUE(f.txtWork[0]->Visible()) << c.typed;
    hands.type(QString::fromUtf8(c.typed));
    EXPECT_EQ(messages().back(), QString::fromUtf8(c.message)) << c.typed;
    f.txtWork[0]->setVisible(false);
  }
  EXPECT_EQ(positions(f, {F::cQty, F::cPrice, F::cSum}), QStringList{"1|999999999999,99|999999999999,99"});
  // The price lowered first, the quantity then fits.
  hands.click(1, F::cPrice);
  f.fgrWork_DblClick();
  hands.type(QStringLiteral("1000"));
  hands.click(1, F::cQty);
  f.fgrWork_DblClick();
  hands.type(QStringLiteral("999999999"));
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT QTY, Price, [Sum] FROM Account WHERE Id_main = 5"), QStringList{"999999999|1000|999999999000"});
}

// The printed invoices read the window through its source, as it stands at each build.
TEST_F(AccountWindowTest, ThePrintedFormsReadTheWindowThroughItsSource) {
  EXPECT_EQ(AccountReportSource::find(), nullptr);
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], PDV) VALUES "
       "(5, 11, 1, 7, '3', #12/01/2026#, 20)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 'пач', 2, 10, 20)"});
  F& f = open(5);
  const printing::AccountSource* source = AccountReportSource::find();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(QStringList({source->ID(), source->Number(), source->txClient(), source->txClientTag(), source->txOrganTag(),
                         source->txWorker(), source->PDV(), source->Sum()}),
            QStringList({"5", "3", "Иванов", "1", "11", "Сидоров", "20", f.Sum->Text()}));
  EXPECT_EQ(source->dpDate().toDate(), vb::Date::fromParts(2026, 12, 1));
  ASSERT_EQ(source->fgrWorkRows(), f.fgrWork->Rows());
  const printing::AccountLine line = source->fgrWorkLine(1);
  EXPECT_EQ(QStringList({line.goods, line.unit, line.quantity, line.price, line.sum}),
            QStringList({"A4", "пач", "2", "10", "20"}));
  documentsPage(f).chMater->setValue(vb::vbChecked);
  EXPECT_TRUE(source->chMater());
  f.cmbDoc_Click(F::kExit);
  EXPECT_EQ(AccountReportSource::find(), nullptr);
}

// A picture of the window with two positions, for a person to look at (only under a
// real display).
TEST_F(AccountWindowTest, ScreenshotForReview) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], PDV, SumA, SumP, Remark) VALUES "
       "(5, 11, 1, 7, '15', #12/11/2026#, 20, 300, 100, 'Оплата по факту')",
       "INSERT INTO Account (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
       "(5, 1, -1, 'Картриджи', 1, 'Q2612A', 'шт', 2, 1, 150, 300)",
       "INSERT INTO Account (Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, Price, [Sum]) VALUES "
       "(5, 1, 'Бумага', 1, 'A4', 'пач', 3, 190, 570)"});
  F& f = open(5);
  f.Move(0, 0, 11505, 7800);
  EXPECT_TRUE(testsupport::shoot(f, QStringLiteral("account.png")));
}

}  // namespace
