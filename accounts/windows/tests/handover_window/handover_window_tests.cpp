// The hand-over act windows as a worker drives them: scanning and typing codes, the
// lists' popup commands, the header and remarks written or dropped, the organisation
// chosen in the sales settings, a closed period, the act of completed work and printing.
#include <QFile>

#include "GridEditorHands.h"
#include "Keys.h"
#include "Menu.h"
#include "Runtime.h"
#include "accounts/windows/HandOverActForm.h"
#include "accounts/tests/handover/handover_fixture.h"
#include "accounts/windows/tests/sales_settings.h"

namespace {

using namespace handover;

class HandOverWindowTest : public HandOverActTest {
 protected:
  void SetUp() override {
    HandOverActTest::SetUp();
    SetPar(4, QStringLiteral("1"));  // the last client chosen: Иванов
    EditCell = {};
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    HandOverActTest::TearDown();
  }
  template <class Window>
  Window& open(std::int32_t act) {
    vb::Forms::destroyAll();
    CurrentVcart = act;
    Window& f = vb::Forms::get<Window>();
    f.Show(vb::vbModeless);
    hands.form = &f;
    return f;
  }
  static void scan(HandOverActForm& f, const QString& code) {
    f.txtBarCode->setText(code);
    int key = vb::vbKeyReturn;
    f.txtBarCode_KeyDown(key, 0);
  }
  void edit(int row, int col) {
    hands.click(row, col);
    hands.form->fgrWork->DblClick();
  }
  // Types into the open cell editor and presses Enter, as the keyboard reaches it.
  void type(const QString& text) {
    vb::TextBox* box = hands.form->txtWork[0];
    box->setText(text);
    int key = vb::vbKeyReturn;
    box->KeyDown(key, 0);
  }
  testsupport::GridEditorHands hands;
};

TEST_F(HandOverWindowTest, AScannedFundCartridgeIsReceivedIntoANewActThatIsStoredWithIt) {
  frmVcart& f = open<frmVcart>(0);
  EXPECT_EQ(f.Caption(), "Акт приема-передачи картриджей № ");
  EXPECT_EQ(f.txClient->Text(), "Иванов");
  EXPECT_EQ(f.txOrgan->Text(), "Сигма");
  EXPECT_FALSE(f.cmbDoc[HandOverActForm::kDocument]->Visible());
  f.opInp->setValue(true);
  scan(f, QStringLiteral("F10"));
  EXPECT_EQ(messages(), QStringList());
  EXPECT_NE(f.ID->Text(), "0");
  EXPECT_EQ(f.Number->Text(), "1");
  EXPECT_EQ(f.Caption(), "Акт приема-передачи картриджей № 1");
  EXPECT_EQ(hands.column(5), QStringList{"F10"});
  EXPECT_EQ(hands.column(3), QStringList{"Q2612A"});
  EXPECT_EQ(rows("SELECT Advice FROM CartCardsTable WHERE Id_main = 10 AND Id > 100"),
            QStringList{"Акт приема-передачи картриджей № "})
      << "the new work is named after the act as it stood";
  EXPECT_TRUE(f.cmbDoc[HandOverActForm::kDocument]->Visible());

  // A code of another model typed into the issued side of that line.
  edit(1, 7);
  type(QStringLiteral("F17"));
  EXPECT_EQ(messages().back(), "Модели не совпадают!");
  EXPECT_TRUE(f.txtWork[0]->Visible());
  type(QStringLiteral("F11"));
  EXPECT_EQ(hands.column(7), QStringList{"F11"});
  EXPECT_EQ(rows("SELECT Id_cartIn, Id_cartOut FROM Vcart"), QStringList{"100|110"});

  // Codes with quotes and wildcards are codes like any other.
  for (const char* code : {"F1'0", "F1*", "%"}) {
    scan(f, QString::fromLatin1(code));
    EXPECT_EQ(messages().back(), QStringLiteral("Картридж со штрих-кодом %1 не найден в базе!").arg(QLatin1String(code)));
  }
  // A refused scan leaves no row behind.
  scan(f, QStringLiteral("F12"));
  EXPECT_EQ(messages().back(), "Картридж со штрих-кодом F12 не имеет выполненной работы!");
  EXPECT_EQ(f.fgrWork->Rows(), 2);
}

TEST_F(HandOverWindowTest, TheListsHoldWhatCanBeLinkedAndTheirPopupLinksIt) {
  frmVcart& f = open<frmVcart>(0);
  f.tbDoc->setTab(1);
  EXPECT_EQ(hands.column(3), (QStringList{"F17", "F11", "F15"})) << "ready fund cartridges, whoever holds them, by model";
  f.tbDoc->setTab(2);
  EXPECT_EQ(hands.column(3), (QStringList{"F10"})) << "the fund's cartridges Иванов holds";
  EXPECT_TRUE(f.cmbDoc[HandOverActForm::kPrint]->Visible());
  dialogs.answer(vb::vbYes);
  f.fgrWork->setRow(1);
  f.mnuCartInAct->Click();
  EXPECT_EQ(dialogs.messages().front().prompt, "Подтверждаете прием от клиента картриджа F10 ?");
  EXPECT_EQ(f.tbDoc->Tab(), 0);
  EXPECT_EQ(hands.column(5), QStringList{"F10"});

  frmVcartShip& s = open<frmVcartShip>(0);
  s.tbDoc->setTab(1);
  EXPECT_EQ(hands.column(3), (QStringList{"C20"}));
  s.tbDoc->setTab(2);
  EXPECT_EQ(hands.column(3), (QStringList{"C21"})) << "the written-off and the issued are in neither list";
}

TEST_F(HandOverWindowTest, IssueAllMakesALineForEachReadyCartridge) {
  for (int i = 0; i < 4; ++i) card(40 + i, QStringLiteral("C4%1").arg(i).toLatin1().constData(), 1, 1, false, {{400 + i, 1, "Null"}});
  frmVcartShip& f = open<frmVcartShip>(0);
  f.tbDoc->setTab(1);
  ASSERT_EQ(f.fgrWork->Rows(), 6);
  dialogs.answer(vb::vbYes);
  f.mnuCartOutActAll->Click();
  EXPECT_EQ(dialogs.messages().front().prompt, "Подтверждаете выдачу клиенту всех готовых картриджей ?");
  EXPECT_EQ(f.tbDoc->Tab(), 0);
  EXPECT_EQ(hands.column(6), (QStringList{"C20", "C40", "C41", "C42", "C43"}));
  EXPECT_EQ(rows("SELECT Count(*), Min(Type) FROM VcartT"), QStringList{"1|15"});
  EXPECT_EQ(rows("SELECT Count(*) FROM Vcart WHERE Id_cartOut > 0"), QStringList{"5"});
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE LastDate Is Null AND Id IN (200, 400, 401, 402, 403)"),
            QStringList{"0"});

  // A cartridge issued before is refused at the barcode field with its date.
  scan(f, QStringLiteral("C23"));
  EXPECT_EQ(messages().back(),
            "Повторная выдача картриджа со штрих-кодом C23 запрещена!\r\nКартридж выдан 20.02.2026 10:15:00");
  EXPECT_EQ(f.fgrWork->Rows(), 6);

  // Taking a line off the act takes back its issue date, not its client.
  dialogs.answer(vb::vbYes);
  f.fgrWork->setRow(1);
  f.cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(dialogs.messages().back().prompt, "Подтверждаете удаление записи ?");
  EXPECT_EQ(hands.column(6), (QStringList{"C40", "C41", "C42", "C43"}));
  EXPECT_EQ(rows("SELECT LastDate, Client FROM CartCardsTable WHERE Id = 200"), QStringList{"Null|1"});
}

// A new act the worker has begun (its remark typed) is stored by "Ok", and by Yes to the
// closing question, as its first "Добавить" stores it, with the same checks: without a
// client the window stays with what was typed.
TEST_F(HandOverWindowTest, ANewActBegunIsStoredByOkOrByYesToTheClosingQuestion) {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM VcartT"});
    SetPar(4, QString::number(c.client));
    frmVcart& f = open<frmVcart>(0);
    f.Remark->setText(QStringLiteral("срочно"));
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    if (c.ok)
      f.cmbDoc[GridEditorForm::kOk]->press();
    else
      f.Unload(vb::vbFormControlMenu);
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(rows("SELECT Remark FROM VcartT"), c.stored ? QStringList{"срочно"} : QStringList());
    EXPECT_EQ(vb::Forms::find(QStringLiteral("frmVcart")) == nullptr, c.closed);
    if (!c.closed) { EXPECT_EQ(f.Remark->Text(), QStringLiteral("срочно")); }
  }
}

TEST_F(HandOverWindowTest, ExitLosesARemarkThatATabChangeWouldHaveKept) {
  const std::int32_t act = StoreNewAct(header(ActKind::ExchangeFund)).value.header.id;
  LinkCartridge(StoreNewAct(header(ActKind::ExchangeFund)).value.header, ActLine{}, 11, ActSide::Issue, QStringLiteral("Иванов"), QString());
  const std::int32_t withLine = act + 1;
  frmVcart& f = open<frmVcart>(withLine);
  edit(1, 8);
  type(QStringLiteral("без коробки"));
  f.Remark->setText(QStringLiteral("срочно"));
  EXPECT_TRUE(f.HasUnsavedChanges());
  f.cmbDoc_Click(GridEditorForm::kExit);
  EXPECT_EQ(rows("SELECT Remark FROM Vcart"), QStringList{""});
  EXPECT_EQ(rows(QStringLiteral("SELECT Remark FROM VcartT WHERE Id = %1").arg(withLine)), QStringList{""});

  frmVcart& g = open<frmVcart>(withLine);
  EXPECT_FALSE(g.HasUnsavedChanges());
  edit(1, 8);
  type(QStringLiteral("без коробки"));
  g.Remark->setText(QStringLiteral("срочно"));
  g.tbDoc->setTab(1);
  EXPECT_EQ(rows("SELECT Remark FROM Vcart"), QStringList{"без коробки"});
  EXPECT_EQ(rows(QStringLiteral("SELECT Remark FROM VcartT WHERE Id = %1").arg(withLine)), QStringList{"срочно"});
}

// «Ok» takes in what the open cell holds, typed and not confirmed by Enter, as Enter
// takes it: a line's remark.
TEST_F(HandOverWindowTest, OkTakesInWhatTheOpenCellHolds) {
  LinkCartridge(StoreNewAct(header(ActKind::ExchangeFund)).value.header, ActLine{}, 11, ActSide::Issue,
                QStringLiteral("Иванов"), QString());
  const QString act = rows("SELECT Max(Id) FROM VcartT").value(0);
  frmVcart& f = open<frmVcart>(act.toInt());
  edit(1, 8);
  ASSERT_TRUE(f.txtWork[0]->Visible());
  f.txtWork[0]->setText(QStringLiteral("без коробки"));
  f.cmbDoc[GridEditorForm::kOk]->press();
  EXPECT_EQ(messages(), QStringList());
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(rows("SELECT Remark FROM Vcart WHERE Id_main = " + act), QStringList{"без коробки"});
}

// An act of organisation 11 («Вектор», prefix ВК), № 7, at a workstation whose own
// organisation is 12 («Сигма»). The sales settings opened by «...» and closed without a
// choice, however they are closed, leave the act as it is and nothing to ask on closing.
// An organisation chosen there is the act's, written with the header; the act keeps its
// number. A new act takes the organisation chosen and is numbered in its series.
TEST_F(HandOverWindowTest, TheActTakesAnotherOrganisationOnlyWhenOneIsChosenInTheSettings) {
  using salessettings::SalesSettings;
  run({"INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
       "(5, '7', #03/02/2026#, 3, 1, 11, 14, 0)",
       "INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
       "(6, '4', #03/03/2026#, 3, 1, 11, 15, 0)"});
  const QString stored = QStringLiteral("SELECT Id_organ, [Number] FROM VcartT WHERE Id = 5");
  SalesSettings settings;
  for (const SalesSettings::Closing closing :
       {SalesSettings::Closing::CloseBox, SalesSettings::Closing::Exit, SalesSettings::Closing::Ok}) {
    SCOPED_TRACE(static_cast<int>(closing));
    settings.closing = closing;
    frmVcart& f = open<frmVcart>(5);
    f.cmbDoc_Click(HandOverActForm::kOrgan);
    EXPECT_EQ(f.txOrgan->Text(), "Вектор");
    EXPECT_EQ(f.Caption(), "Акт приема-передачи картриджей № ВК 7");
    EXPECT_FALSE(f.HasUnsavedChanges());
    f.Unload(vb::vbFormControlMenu);
    EXPECT_EQ(dialogs.messages().size(), 0u) << "nothing asked on closing";
    EXPECT_EQ(rows(stored), QStringList{"11|7"});
  }
  EXPECT_EQ(settings.shown, 3);

  settings.closing = SalesSettings::Closing::Ok;
  settings.chosen = 12;
  frmVcart& f = open<frmVcart>(5);
  f.cmbDoc_Click(HandOverActForm::kOrgan);
  EXPECT_EQ(f.txOrgan->Text(), "Сигма");
  EXPECT_EQ(f.Caption(), "Акт приема-передачи картриджей № 7");
  f.cmbDoc[GridEditorForm::kOk]->press();
  EXPECT_EQ(rows(stored), QStringList{"12|7"});
  EXPECT_EQ(messages(), QStringList());

  // A new issue act, its organisation chosen before its first line.
  settings.chosen = 11;
  frmVcartShip& s = open<frmVcartShip>(0);
  EXPECT_EQ(s.txOrgan->Text(), "Сигма");
  s.cmbDoc_Click(HandOverActForm::kOrgan);
  EXPECT_EQ(s.txOrgan->Text(), "Вектор");
  scan(s, QStringLiteral("C20"));
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_organ, [Number], Type FROM VcartT WHERE Id = %1").arg(s.ID->Text())),
            QStringList{"11|5|15"});
}

// Act № 7 of «Вектор» given «Сигма», whose acts of 2026 hold a № 7 already: the worker is
// asked about «Сигма»'s next number, No the default. No keeps the act as it was, nothing
// to ask on closing; Yes writes it at once as «Сигма»'s № 8, journalled.
TEST_F(HandOverWindowTest, AnActGivenAnOrganisationThatHoldsItsNumberTakesItsNextOnceAgreed) {
  run({"INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
       "(5, '7', #03/02/2026#, 3, 1, 11, 14, 0)",
       "INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
       "(6, '7', #03/03/2026#, 3, 1, 12, 15, 0)"});
  const QString stored = QStringLiteral("SELECT Id_organ, [Number] FROM VcartT WHERE Id = 5");
  salessettings::SalesSettings settings;
  settings.chosen = 12;
  frmVcart& f = open<frmVcart>(5);
  for (const int answer : {vb::vbNo, vb::vbYes}) {
    dialogs.clear();
    dialogs.answer(answer);
    f.cmbDoc_Click(HandOverActForm::kOrgan);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].prompt,
              QStringLiteral("Номер 7 уже занят в организации «Сигма» за 2026 год. Номер изменится:\r\n"
                             "Акт приема-передачи картриджей № 7 от 02.03.2026 → № 8\r\n"
                             "Документы с прежними номерами могли быть уже выданы клиенту. Подтверждаете смену номера?"));
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
    EXPECT_FALSE(f.HasUnsavedChanges());
    if (answer == vb::vbNo) {
      EXPECT_EQ(f.txOrgan->Text(), "Вектор");
      EXPECT_EQ(rows(stored), QStringList{"11|7"});
    }
  }
  EXPECT_EQ(rows(stored), QStringList{"12|8"});
  EXPECT_EQ(f.txOrgan->Text(), "Сигма");
  EXPECT_EQ(f.Caption(), "Акт приема-передачи картриджей № 8");
  EXPECT_EQ(rows("SELECT DocType, TextG FROM Jrn WHERE DocId = 5 AND DocType = 14"),
            QStringList{"14|Смена организации: № 7 → № 8"});
}

// «999999999» typed over act № 7 of «Вектор», whose series' next is 8: the worker is
// asked before «Ok» writes it, No the default. No writes nothing and the window stays
// with what he typed; Yes writes it.
TEST_F(HandOverWindowTest, ANumberTypedFarPastTheSeriesNextIsAskedAboutBeforeItIsWritten) {
  run({"INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
       "(5, '7', #03/02/2026#, 3, 1, 11, 14, 0)"});
  const QString stored = QStringLiteral("SELECT [Number] FROM VcartT WHERE Id = 5");
  frmVcart& f = open<frmVcart>(5);
  f.Number->setText(QStringLiteral("999999999"));
  for (const int answer : {vb::vbNo, vb::vbYes}) {
    dialogs.clear();
    dialogs.answer(answer);
    f.cmbDoc[GridEditorForm::kOk]->press();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].prompt,
              QStringLiteral("Номер 999999999 намного больше следующего номера серии 2026 года (8): номера между ними "
                             "останутся пропущенными, а новых номеров в серии 2026 года больше не будет.\r\n"
                             "Подтверждаете номер 999999999?"));
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
    if (answer == vb::vbNo) {
      EXPECT_EQ(rows(stored), QStringList{"7"});
      EXPECT_TRUE(f.isLoaded());
      EXPECT_EQ(f.Number->Text(), "999999999");
    }
  }
  EXPECT_EQ(rows(stored), QStringList{"999999999"});
}

// Act № 7 of «Вектор» with one line, open at this workstation; another workstation then
// changes what the window read: it moves the act to «Сигма» as № 2, or writes the line's
// remark. The remark this window then saves (on the header, the line, or both) is refused
// as a stale edit (3197): the other's change stays, nothing of this window's is written
// (the header's remark neither when the line is refused), and the window shows the act as
// it is now, with nothing left to ask on closing; its next edit is written.
TEST_F(HandOverWindowTest, AnActReadBeforeAnotherWorkstationChangedItWritesNothing) {
  enum Typed { kHeader = 1, kLine = 2 };
  struct Case {
    const char* name;
    QStringList other;    // what the other workstation does
    int typed;            // where the remark is typed: kHeader, kLine or both
    const char* stored;   // the act and its line after the refusal
    const char* shown;    // the organisation, number and line remark the window shows
  };
  const Case cases[] = {
      {"moved", {"UPDATE VcartT SET Id_organ = 12, [Number] = '2' WHERE Id = 5"}, kHeader, "12|2|Null|Null", "Сигма|2|"},
      {"line remark", {"UPDATE Vcart SET Remark = 'хрупкий' WHERE Id_main = 5"}, kLine, "11|7|Null|хрупкий",
       "Вектор|7|хрупкий"},
      {"line remark, both typed", {"UPDATE Vcart SET Remark = 'хрупкий' WHERE Id_main = 5"}, kHeader | kLine,
       "11|7|Null|хрупкий", "Вектор|7|хрупкий"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run({"DELETE FROM VcartT", "DELETE FROM Vcart",
         "INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
         "(5, '7', #03/02/2026#, 3, 1, 11, 14, 0)",
         "INSERT INTO Vcart (Id, Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (50, 5, 1, 0, 110)"});
    const QString stored = QStringLiteral(
        "SELECT VcartT.Id_organ, VcartT.[Number], VcartT.Remark, Vcart.Remark FROM VcartT INNER JOIN Vcart ON "
        "Vcart.Id_main = VcartT.Id WHERE VcartT.Id = 5");
    auto remark = [&](frmVcart& f, const QString& text) {
      if (c.typed & kLine) {
        edit(1, 8);
        type(text);
      }
      if (c.typed & kHeader) f.Remark->setText(text);
    };
    frmVcart& f = open<frmVcart>(5);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation(c.other));
    dialogs.clear();
    remark(f, QStringLiteral("срочно"));
    f.cmbDoc[GridEditorForm::kOk]->press();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
    EXPECT_EQ(rows(stored), QStringList{QString::fromUtf8(c.stored)});
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(QStringList({f.txOrgan->Text(), f.Number->Text(), f.fgrWork->TextMatrix(1, 8)}).join(u'|'),
              QString::fromUtf8(c.shown));
    EXPECT_FALSE(f.HasUnsavedChanges());
    dialogs.clear();
    remark(f, QStringLiteral("после"));
    f.cmbDoc[GridEditorForm::kOk]->press();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(rows(stored).value(0).contains(QStringLiteral("после")));
  }
}

// Act № 7 with one line, F11 issued on it, open at this workstation; another workstation
// takes the issued cartridge off the line. F10 typed into the line's received side is
// then refused as a stale edit (3197): nothing written, F10's card as it was, and the
// window shows the line as it is now; typed again, it is linked.
TEST_F(HandOverWindowTest, ACodeTypedIntoALineChangedElsewhereIsRefusedAndTheLinesShownAsStored) {
  run({"INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
       "(5, '7', #03/02/2026#, 3, 1, 11, 14, 0)",
       "INSERT INTO Vcart (Id, Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (50, 5, 1, 0, 110)"});
  const QString stored = QStringLiteral("SELECT Id_cartIn, Id_cartOut FROM Vcart WHERE Id = 50");
  frmVcart& f = open<frmVcart>(5);
  ASSERT_EQ(f.fgrWork->TextMatrix(1, 7), QStringLiteral("F11"));
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE Vcart SET Id_cartOut = 0 WHERE Id = 50"}));
  const QStringList works = rows("SELECT Id FROM CartCardsTable WHERE Id_main = 10");
  dialogs.clear();
  edit(1, 5);
  type(QStringLiteral("F10"));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
  EXPECT_EQ(rows(stored), QStringList{"0|0"});
  EXPECT_EQ(rows("SELECT Id FROM CartCardsTable WHERE Id_main = 10"), works);
  EXPECT_FALSE(f.txtWork[0]->Visible());
  EXPECT_EQ(QStringList({f.fgrWork->TextMatrix(1, 5), f.fgrWork->TextMatrix(1, 7)}), QStringList({"", ""}));
  dialogs.clear();
  edit(1, 5);
  type(QStringLiteral("F10"));
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(rows(stored), QStringList{"100|0"});
}

TEST_F(HandOverWindowTest, AClosedPeriodRefusesEditing) {
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 2, 1)",
       "INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
       "(5, '1', #02/10/2026#, 3, 1, 11, 14, 0)",
       "INSERT INTO Vcart (Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (5, 1, 0, 110)"});
  frmVcart& f = open<frmVcart>(5);
  EXPECT_EQ(f.Caption(), "Акт приема-передачи картриджей № ВК 1");
  edit(1, 8);
  EXPECT_EQ(messages().back(), "На 10.02.2026 период редактирования документов закрыт!");
  EXPECT_FALSE(f.txtWork[0]->Visible());
  f.chNew->setValue(vb::vbChecked);
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  f.tbDoc->setTab(1);
  const int before = messages().size();
  edit(1, 3);
  EXPECT_EQ(messages().size(), before + 1);
  f.tbDoc->setTab(0);
  f.fgrWork->setRow(1);
  f.mnuDelete_Click();
  EXPECT_EQ(rows("SELECT Count(*) FROM Vcart"), QStringList{"1"});
}

TEST_F(HandOverWindowTest, TheActOfCompletedWorkIsMadeFromTheIssuedLinesAndShownInTheHeader) {
  card(25, "C25", 1, 1, false, {{250, 1, "Null"}});
  card(26, "C26", 2, 1, false, {{260, 2, "Null"}});
  frmVcartShip& f = open<frmVcartShip>(0);
  for (const char* code : {"C20", "C25", "C26"}) scan(f, QString::fromLatin1(code));
  ASSERT_EQ(f.fgrWork->Rows(), 4);
  dialogs.answer(vb::vbYes);
  f.cmbDoc_Click(HandOverActForm::kDocument);
  EXPECT_EQ(dialogs.messages().back().prompt, "Подтверждаете создание акта выполненных работ?");
  EXPECT_EQ(rows("SELECT Id_organ FROM AccountT"), QStringList{"12"});
  EXPECT_EQ(f.lbAct->Caption(), "Акт выполенных работ № 1");
  EXPECT_TRUE(f.frDoc->Visible());
  EXPECT_FALSE(f.cmbDoc[HandOverActForm::kDocument]->Visible());
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_actT > 0"), QStringList{"3"});

  frmVcart& g = open<frmVcart>(0);
  g.opInp->setValue(true);
  scan(g, QStringLiteral("F10"));
  g.cmbDoc_Click(HandOverActForm::kDocument);
  EXPECT_EQ(messages().back(), "Нет выданных картриджей!");
}

TEST_F(HandOverWindowTest, PrintingAsksForTheContainerAndStaysWithoutIt) {
  frmVcartShip& f = open<frmVcartShip>(0);
  scan(f, QStringLiteral("C20"));
  f.cmbDoc_Click(HandOverActForm::kPrint);
  EXPECT_EQ(ReportMode, 2);
  EXPECT_EQ(ReportCode, 41);
  EXPECT_EQ(ReportParam, f.ID->Text().toInt());
  EXPECT_TRUE(f.isVisible()) << "no print container in this version: the window stays";

  frmVcart& g = open<frmVcart>(0);
  g.tbDoc->setTab(2);
  g.cmbDoc_Click(HandOverActForm::kPrint);
  EXPECT_EQ(ReportCode, 42);
  EXPECT_EQ(ReportParam2, 1);
}

TEST_F(HandOverWindowTest, Screenshots) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display";
  frmVcart& f = open<frmVcart>(0);
  f.opInp->setValue(true);
  scan(f, QStringLiteral("F10"));
  edit(1, 7);
  type(QStringLiteral("F11"));
  EXPECT_TRUE(testsupport::shoot(f, QStringLiteral("frmVcart.png")));
  frmVcartShip& s = open<frmVcartShip>(0);
  s.tbDoc->setTab(1);
  EXPECT_TRUE(testsupport::shoot(s, QStringLiteral("frmVcartShip.png")));
}

}  // namespace
