// A new record a worker begins in a card is never lost by how he closes the card: "Ok",
// the close box answered "Да" and "Выход" answered "Да" store it through the card's own
// "Добавить" path, with its checks and its questions; a refusal keeps the card open with
// what he entered; a card he has not touched, or whose record is stored, closes without
// "Сохранить изменения?". Driven with the worker's keys and clicks under a real display,
// the close box pressed as the window manager reports it (WM_DELETE_WINDOW).
#include "NewRecordsWalk.h"
#include "accounts/windows/HandOverActForm.h"
#include "accounts/windows/frmAccount.h"
#include "clients/ClientCard.h"

namespace {

using newrecords::kSave;
using newrecords::NewRecordsWalk;
using newrecords::Way;

// Every card that makes a new record, each way of closing it.
TEST_F(NewRecordsWalk, ANewRecordIsStoredByOkAndByYesToTheClosingQuestionAsAddStoresIt) {
  const QString enterApparatus = QStringLiteral("Подтверждаете ввод в базу аппарата с идентифифкатором'NR-1'?");
  const QString enterClient = QStringLiteral("Подтверждаете ввод в базу клиента ООО Новый?");
  struct Case {
    const char* what;
    const char* window;
    Way way;
    std::vector<int> answers;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"apparatus, Ok", "frmAppCard", Way::Ok, {vb::vbYes}, {enterApparatus}, true, true},
      {"apparatus, Ok declined", "frmAppCard", Way::Ok, {vb::vbNo}, {enterApparatus}, false, false},
      {"apparatus, close box, Да", "frmAppCard", Way::CloseBox, {vb::vbYes, vb::vbYes}, {kSave, enterApparatus}, true,
       true},
      {"apparatus, close box, Да declined", "frmAppCard", Way::CloseBox, {vb::vbYes, vb::vbNo}, {kSave, enterApparatus},
       false, false},
      {"apparatus, close box, Нет", "frmAppCard", Way::CloseBox, {vb::vbNo}, {kSave}, false, true},
      {"apparatus, Выход, Да", "frmAppCard", Way::Exit, {vb::vbYes, vb::vbYes}, {kSave, enterApparatus}, true, true},
      // The client's name and group entered, the question declined once: the card keeps
      // him unwritten until it closes.
      {"client, Ok", "frmClient", Way::Ok, {vb::vbYes}, {enterClient}, true, true},
      {"client, Ok declined", "frmClient", Way::Ok, {vb::vbNo}, {enterClient}, false, false},
      {"client, close box, Да", "frmClient", Way::CloseBox, {vb::vbYes, vb::vbYes}, {kSave, enterClient}, true, true},
      {"client, Выход, Да", "frmClient", Way::Exit, {vb::vbYes, vb::vbYes}, {kSave, enterClient}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GridEditorForm* window = nullptr;
    if (QLatin1String(c.window) == QLatin1String("frmAppCard")) {
      frmAppCard* card = openApparatus();
      window = card;
      ASSERT_TRUE(card->txtWork[0]->Visible());
      typeKeys(QStringLiteral("NR-1"));
    } else {
      frmClient* card = openNewClient();
      window = card;
      ASSERT_TRUE(card->txtWork[0]->Visible());
      typeKeys(QStringLiteral("ООО Новый"));
      testsupport::pressKey(Qt::Key_Return);
      // The name leads to the group's list; the group to the question, declined.
      settle();
      ASSERT_TRUE(card->cbmWork->control()->Visible());
      dialogs.answer(vb::vbNo);
      testsupport::chooseInList(card->cbmWork->core(), QStringLiteral("Обходная группа"));
      focusOn(card);
      ASSERT_EQ(messages(), QStringList{enterClient});
    }
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    close(window, c.way);
    settle();
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(!vb::Forms::IsFormLoaded(QString::fromLatin1(c.window)), c.closed);
    if (QLatin1String(c.window) == QLatin1String("frmAppCard")) {
      EXPECT_EQ(rows("SELECT Serial, Client FROM AppCards"), c.stored ? QStringList{"NR-1|" + client} : QStringList());
      if (!c.closed) { EXPECT_EQ(window->fgrWork->TextMatrix(7, 3), "NR-1"); }
    } else {
      EXPECT_EQ(rows("SELECT Count(*) FROM Clients WHERE Name = 'ООО Новый'"), QStringList{c.stored ? "1" : "0"});
      if (!c.closed) { EXPECT_EQ(window->fgrWork->TextMatrix(kPropName, 3), "ООО Новый"); }
    }
    vb::Forms::destroyAll();
    run({"DELETE FROM AppRepair", "DELETE FROM AppCards", "DELETE FROM Clients WHERE Name = 'ООО Новый'"});
    dialogs.clear();
  }
}

// A new account and a new hand-over act, begun by a remark typed into them, are stored
// by «Ok» and by «Да» to the closing question as their first «Добавить» stores them, with
// its checks: refused (no client), the window stays with the remark; «Нет» leaves
// nothing; one left as it opened closes without a question.
TEST_F(NewRecordsWalk, ANewAccountAndANewActAreStoredByOkAndByYesToTheClosingQuestion) {
  run({"INSERT INTO AccountOrg (Name, Prefix, PDV) VALUES ('Обходная организация', '', 0)"});
  SetPar(71, one("SELECT Max(Id) FROM AccountOrg"));
  SetPar(80, QStringLiteral("0"));
  const QString noClient = QStringLiteral("Укажите клиента!");
  struct Case {
    const char* what;
    const char* window;
    bool typed;
    bool withClient;
    Way way;
    std::vector<int> answers;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"account, Ok", "frmAccount", true, true, Way::Ok, {}, {}, true, true},
      {"account, close box, Да", "frmAccount", true, true, Way::CloseBox, {vb::vbYes}, {kSave}, true, true},
      {"account, Выход, Да", "frmAccount", true, true, Way::Exit, {vb::vbYes}, {kSave}, true, true},
      {"account, close box, Нет", "frmAccount", true, true, Way::CloseBox, {vb::vbNo}, {kSave}, false, true},
      {"account without a client, Ok", "frmAccount", true, false, Way::Ok, {}, {noClient}, false, false},
      {"account without a client, close box, Да", "frmAccount", true, false, Way::CloseBox, {vb::vbYes},
       {kSave, noClient}, false, false},
      {"account untouched, close box", "frmAccount", false, true, Way::CloseBox, {}, {}, false, true},
      {"act, Ok", "frmVcart", true, true, Way::Ok, {}, {}, true, true},
      {"act, close box, Да", "frmVcart", true, true, Way::CloseBox, {vb::vbYes}, {kSave}, true, true},
      {"act, Выход, Да", "frmVcart", true, true, Way::Exit, {vb::vbYes}, {kSave}, true, true},
      {"act, close box, Нет", "frmVcart", true, true, Way::CloseBox, {vb::vbNo}, {kSave}, false, true},
      {"act without a client, Ok", "frmVcart", true, false, Way::Ok, {}, {noClient}, false, false},
      {"act without a client, close box, Да", "frmVcart", true, false, Way::CloseBox, {vb::vbYes}, {kSave, noClient},
       false, false},
      {"act untouched, close box", "frmVcart", false, true, Way::CloseBox, {}, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool account = QLatin1String(c.window) == QLatin1String("frmAccount");
    const QString table = account ? QStringLiteral("AccountT") : QStringLiteral("VcartT");
    const QString before = one("SELECT Count(*) FROM " + table);
    SetPar(4, c.withClient ? client : QStringLiteral("0"));
    CurrentAccount = -1;
    CurrentVcart = 0;
    GridEditorForm* window = nullptr;
    vb::TextBox* remark = nullptr;
    if (account) {
      auto* f = &vb::Forms::get<frmAccount>();
      window = f;
      remark = f->Remark;
    } else {
      auto* f = &vb::Forms::get<frmVcart>();
      window = f;
      remark = f->Remark;
    }
    window->Show(vb::vbModeless);
    focusOn(window);
    if (c.typed) {
      // Through the window system, so that the focus follows the click into the box.
      testsupport::systemClick(remark);
      typeKeys(QStringLiteral("обходной"));
      ASSERT_EQ(remark->Text(), QStringLiteral("обходной"));
    }
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    close(window, c.way);
    settle();
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(!vb::Forms::IsFormLoaded(QString::fromLatin1(c.window)), c.closed);
    if (!c.closed) { EXPECT_EQ(remark->Text(), QStringLiteral("обходной")); }
    EXPECT_EQ(rows("SELECT Count(*) FROM " + table + " WHERE Remark = 'обходной'"),
              QStringList{c.stored ? "1" : "0"});
    EXPECT_EQ(one("SELECT Count(*) FROM " + table), QString::number(before.toInt() + (c.stored ? 1 : 0)));
    vb::Forms::destroyAll();
    run({"DELETE FROM " + table + " WHERE Remark = 'обходной'"});
    dialogs.clear();
  }
}

// A sum typed into the open cell of a new payment, not confirmed by Enter, is taken in by
// «Ok» clicked with the mouse as Enter takes it, and by the close box's «Да» the same way;
// «Нет» leaves no payment.
TEST_F(NewRecordsWalk, APaymentLeftInItsOpenCellIsTakenInByOkAndByYes) {
  run({"INSERT INTO AccountOrg (Name, Prefix, PDV) VALUES ('Обходная организация', '', 0)",
       "INSERT INTO AccountPayType (Name) VALUES ('Обходная оплата')"});
  const QString organ = one("SELECT Max(Id) FROM AccountOrg");
  SetPar(71, organ);
  SetPar(80, QStringLiteral("0"));
  run({QStringLiteral("INSERT INTO AccountT (Id_organ, Id_client, Id_worker, [Number], [Date], SumA) "
                      "VALUES (%1, %2, %3, '1', Date(), 500)")
           .arg(organ, client, worker)});
  const QString account = one("SELECT Max(Id) FROM AccountT");
  const struct {
    const char* what;
    Way way;
    std::vector<int> answers;
    QStringList asked;
    QStringList stored;
  } cases[] = {
      {"Ok", Way::Ok, {}, {}, {"250"}},
      {"close box, Да", Way::CloseBox, {vb::vbYes}, {kSave}, {"250"}},
      {"close box, Нет", Way::CloseBox, {vb::vbNo}, {kSave}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentAccount = account.toInt();
    auto* f = &vb::Forms::get<frmAccount>();
    f->Show(vb::vbModeless);
    f->Move(0, 0, 15000, 9000);
    focusOn(f);
    testsupport::clickTab(f->tbDoc, frmAccount::kPayments);
    settle();
    click(f->chNew);
    settle();
    ASSERT_TRUE(f->cbmWork->control()->Visible()) << "the payment type's list";
    testsupport::chooseInList(f->cbmWork->core(), QStringLiteral("Обходная оплата"));
    settle();
    ASSERT_TRUE(f->txtWork[0]->Visible()) << "the sum's editor";
    typeKeys(QStringLiteral("250"));
    ASSERT_EQ(f->txtWork[0]->Text(), QStringLiteral("250"));
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    close(f, c.way);
    settle();
    EXPECT_EQ(messages(), c.asked);
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmAccount")));
    EXPECT_EQ(rows("SELECT [Sum] FROM AccountPay WHERE Id_main = " + account), c.stored);
    vb::Forms::destroyAll();
    run({"DELETE FROM AccountPay", "UPDATE AccountT SET SumP = 0"});
    dialogs.clear();
  }
}

// Refused by the card's own check, the card stays with what was entered: a client
// without a group, an apparatus without an owner.
TEST_F(NewRecordsWalk, ANewRecordRefusedByItsCheckKeepsTheCardOpenWithItsValues) {
  frmClient* clientCard = openNewClient();
  typeKeys(QStringLiteral("ООО Без группы"));
  dialogs.clear();
  click(clientCard->cmbDoc[GridEditorForm::kOk]);
  settle();
  EXPECT_EQ(messages(), QStringList{"Укажите группу клиента!"});
  ASSERT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmClient")));
  EXPECT_EQ(clientCard->fgrWork->TextMatrix(kPropName, 3), "ООО Без группы");
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  testsupport::pressCloseBox(clientCard);
  EXPECT_EQ(messages(), (QStringList{kSave, "Укажите группу клиента!"}));
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmClient")));
  EXPECT_EQ(rows("SELECT Count(*) FROM Clients WHERE Name = 'ООО Без группы'"), QStringList{"0"});
  vb::Forms::destroyAll();

  SetPar(4, QStringLiteral("0"));
  frmAppCard* card = openApparatus();
  typeKeys(QStringLiteral("NR-2"));
  dialogs.clear();
  click(card->cmbDoc[GridEditorForm::kOk]);
  settle();
  EXPECT_EQ(messages(), QStringList{"Укажите клиента!"});
  ASSERT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
  EXPECT_EQ(card->fgrWork->TextMatrix(7, 3), "NR-2");
  EXPECT_EQ(rows("SELECT Count(*) FROM AppCards"), QStringList{"0"});
}

// Nothing to save, nothing asked: a new apparatus card as it opened, a client card whose
// new client was stored.
TEST_F(NewRecordsWalk, ACardWithNothingUnsavedClosesWithoutAQuestion) {
  struct Case {
    const char* what;
    std::function<GridEditorForm*()> open;
    const char* window;
  } cases[] = {
      {"an untouched new apparatus card", [this] { return static_cast<GridEditorForm*>(openApparatus()); },
       "frmAppCard"},
      {"a client card whose new client was stored",
       [this] {
         frmClient* card = openNewClient();
         typeKeys(QStringLiteral("ООО Записан"));
         testsupport::pressKey(Qt::Key_Return);
         settle();
         dialogs.answer(vb::vbYes);
         testsupport::chooseInList(card->cbmWork->core(), QStringLiteral("Обходная группа"));
         focusOn(card);
         EXPECT_EQ(rows("SELECT Count(*) FROM Clients WHERE Name = 'ООО Записан'"), QStringList{"1"});
         return static_cast<GridEditorForm*>(card);
       },
       "frmClient"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GridEditorForm* window = c.open();
    dialogs.clear();
    testsupport::pressCloseBox(window);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QString::fromLatin1(c.window)));
    vb::Forms::destroyAll();
    dialogs.clear();
  }
}

}  // namespace
