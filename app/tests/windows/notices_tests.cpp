// The notice of a repair's new state to a client as the 1C import leaves him, never asked
// whether he refuses notices: his card shows «Нет», and a state marked for notices offers
// the notice and sends it. A client whose card the worker set to «Да» gets none, and the
// worker is told why.
#include <gtest/gtest.h>

#include "GridEditorHands.h"
#include "MailAccount.h"
#include "SSTab.h"
#include "SmtpTestServer.h"
#include "clients/ClientCard.h"
#include "clients/windows/frmClient.h"
#include "exchange/Import1C.h"
#include "program_windows_fixture.h"
#include "service_centre/windows/frmAppCard.h"

namespace {

class StateNotices : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    startAsAdministrator();
    ASSERT_TRUE(LoadClients1C({{QStringLiteral("001"), QStringLiteral("Организации"), true},
                               {QStringLiteral("00015"), QStringLiteral("ООО Импорт"), false},
                               {QStringLiteral("00016"), QStringLiteral("ООО Отказ"), false}},
                              false)
                    .done);
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'Кэнон')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'MF-3010', 1, 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (5, 1, 'SN-5', 15)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (6, 1, 'SN-6', 16)",
         "INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state) VALUES (50, 5, 0, #03/01/2026#, 0)",
         "INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state) VALUES (60, 6, 0, #03/01/2026#, 0)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (102, 'Готов', 0, 1)"});
    testsupport::useMailAccount(server);
  }
  void TearDown() override { vb::Forms::destroyAll(); }

  // The client's card as the worker opens it: what it shows of the notices, then an
  // address typed in and, when given, the refusal chosen; "Ok" stores it.
  QString onTheCard(std::int32_t client, const QString& email, const QString& refusal = {}) {
    CurrentClient = client;
    frmClient& card = vb::Forms::get<frmClient>();
    card.Show(vb::vbModeless);
    card.Form_Activate();
    hands.form = &card;
    const QString shown = card.fgrWork->TextMatrix(kPropRefuseEmail, 3);
    hands.click(kPropEmail, 3);
    card.fgrWork_DblClick();
    hands.type(email);
    if (!refusal.isEmpty()) {
      hands.click(kPropRefuseEmail, 3);
      card.fgrWork_DblClick();
      hands.choose(refusal);
    }
    card.cmbDoc[GridEditorForm::kOk]->press();
    return shown;
  }
  // The state «Готов» chosen for the card's repair on its states page (the dialogs it
  // opens scripted by the caller).
  void setReady(std::int32_t cardId) {
    CurrentAppCard = cardId;
    frmAppCard& card = vb::Forms::get<frmAppCard>();
    hands.form = &card;
    card.Show(vb::vbModeless);
    card.tbDoc->setTab(frmAppCard::kStates);
    hands.click(1, 5);
    card.fgrWork_DblClick();
    hands.choose(QStringLiteral("Готов"));
  }

  testutils::SmtpTestServer server{{}};
  testsupport::GridEditorHands hands;
};

TEST_F(StateNotices, AClientAsTheImportLeftHimIsShownNoRefusalAndGetsTheNotice) {
  ASSERT_EQ(rows("SELECT RefuseEmail FROM Clients WHERE ID = 15"), QStringList{"Null"});
  EXPECT_EQ(onTheCard(15, QStringLiteral("office@import.by")), QStringLiteral("Нет"));
  EXPECT_EQ(rows("SELECT EMail, RefuseEmail FROM Clients WHERE ID = 15"), QStringList{"office@import.by|Null"});
  dialogs.clear();

  dialogs.answer(vb::vbYes).answer(vb::vbYes).answerText(QStringLiteral("заберите в пятницу"));
  setReady(5);
  const QStringList asked = messages();
  ASSERT_GE(asked.size(), 3) << asked.join(u'/').toStdString();
  EXPECT_EQ(asked[1], QStringLiteral("Подтверждаете отправку уведомления клиенту о смене статуса ремонта?"));
  EXPECT_EQ(asked.last(), QStringLiteral("Уведомление отослано ООО Импорт\nE-mail: office@import.by"));
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(server.messages()[0].to, QStringLiteral("office@import.by"));
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = 5 AND TextG LIKE 'Выслано*'"),
            QStringList{"Выслано по почте уведомление клиенту о смене состояния ремонта "});
}

TEST_F(StateNotices, AClientWhoseCardRefusesGetsNoneAndTheWorkerIsToldWhy) {
  EXPECT_EQ(onTheCard(16, QStringLiteral("office@otkaz.by"), QStringLiteral("Да")), QStringLiteral("Нет"));
  EXPECT_EQ(rows("SELECT RefuseEmail FROM Clients WHERE ID = 16"), QStringList{"True"});
  dialogs.clear();

  dialogs.answer(vb::vbYes);
  setReady(6);
  EXPECT_EQ(messages(), (QStringList{"Подтверждаете установку состояния ремонта в Готов ?",
                                     "Уведомление о смене состояния ремонта не отослано: в карте клиента «ООО Отказ» "
                                     "отмечен отказ от уведомлений о состоянии ремонта."}));
  EXPECT_TRUE(server.messages().empty());
}

}  // namespace
