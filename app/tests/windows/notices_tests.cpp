// The notice of a repair's new state to a client as the 1C import leaves him, never asked
// whether he refuses notices: his card shows «Да», a state marked for notices sends him
// nothing and the worker is told why, until the worker sets «Нет» on the card. A client
// whose card the worker set to «Да» gets none either.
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
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (102, 'Готов', 0, 1)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (103, 'Выдан', 0, 1)"});
    testsupport::useMailAccount(server);
  }
  void TearDown() override { vb::Forms::destroyAll(); }

  // The client's card as the worker opens it: what it shows of the notices, then, when
  // given, an address typed in and the refusal chosen; "Ok" stores it.
  QString onTheCard(std::int32_t client, const QString& email, const QString& refusal = {}) {
    CurrentClient = client;
    frmClient& card = vb::Forms::get<frmClient>();
    card.Show(vb::vbModeless);
    card.Form_Activate();
    hands.form = &card;
    const QString shown = card.fgrWork->TextMatrix(kPropRefuseEmail, 3);
    if (!email.isEmpty()) {
      hands.click(kPropEmail, 3);
      card.fgrWork_DblClick();
      hands.type(email);
    }
    if (!refusal.isEmpty()) {
      hands.click(kPropRefuseEmail, 3);
      card.fgrWork_DblClick();
      hands.choose(refusal);
    }
    card.cmbDoc[GridEditorForm::kOk]->press();
    return shown;
  }
  // The state chosen for the card's repair on its states page (the dialogs it opens
  // scripted by the caller).
  void setState(std::int32_t cardId, const QString& state) {
    CurrentAppCard = cardId;
    frmAppCard& card = vb::Forms::get<frmAppCard>();
    hands.form = &card;
    card.Show(vb::vbModeless);
    card.tbDoc->setTab(frmAppCard::kStates);
    hands.click(1, 5);
    card.fgrWork_DblClick();
    hands.choose(state);
  }

  // What the worker is told on setting «Готов» for a client who gets no notice.
  static QStringList toldRefused(const QString& client) {
    return {QStringLiteral("Подтверждаете установку состояния ремонта в Готов ?"),
            QStringLiteral("Уведомление о смене состояния ремонта не отослано: в карте клиента «%1» отмечен отказ от "
                           "уведомлений о состоянии ремонта.")
                .arg(client)};
  }

  testutils::SmtpTestServer server{{}};
  testsupport::GridEditorHands hands;
};

TEST_F(StateNotices, AClientAsTheImportLeftHimIsShownARefusalAndGetsNoNoticeUntilTheCardSaysNo) {
  ASSERT_EQ(rows("SELECT RefuseEmail FROM Clients WHERE ID = 15"), QStringList{"Null"});
  EXPECT_EQ(onTheCard(15, QStringLiteral("office@import.by")), QStringLiteral("Да"));
  EXPECT_EQ(rows("SELECT EMail FROM Clients WHERE ID = 15"), QStringList{"office@import.by"});
  dialogs.clear();

  dialogs.answer(vb::vbYes);
  setState(5, QStringLiteral("Готов"));
  EXPECT_EQ(messages(), toldRefused(QStringLiteral("ООО Импорт")));
  EXPECT_TRUE(server.messages().empty());
  dialogs.clear();

  onTheCard(15, {}, QStringLiteral("Нет"));
  EXPECT_EQ(rows("SELECT RefuseEmail FROM Clients WHERE ID = 15"), QStringList{"False"});
  dialogs.clear();

  dialogs.answer(vb::vbYes).answer(vb::vbYes).answerText(QStringLiteral("заберите в пятницу"));
  setState(5, QStringLiteral("Выдан"));
  const QStringList asked = messages();
  ASSERT_GE(asked.size(), 3) << asked.join(u'/').toStdString();
  EXPECT_EQ(asked[0], QStringLiteral("Подтверждаете установку состояния ремонта в Выдан ?"));
  EXPECT_EQ(asked[1], QStringLiteral("Подтверждаете отправку уведомления клиенту о смене статуса ремонта?"));
  EXPECT_EQ(asked.last(), QStringLiteral("Уведомление отослано ООО Импорт\nE-mail: office@import.by"));
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(server.messages()[0].to, QStringLiteral("office@import.by"));
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = 5 AND TextG LIKE 'Выслано*'"),
            QStringList{"Выслано по почте уведомление клиенту о смене состояния ремонта "});
}

TEST_F(StateNotices, AClientWhoseCardRefusesGetsNoneAndTheWorkerIsToldWhy) {
  run({"UPDATE Clients SET RefuseEmail = False WHERE ID = 16"});
  EXPECT_EQ(onTheCard(16, QStringLiteral("office@otkaz.by"), QStringLiteral("Да")), QStringLiteral("Нет"));
  EXPECT_EQ(rows("SELECT RefuseEmail FROM Clients WHERE ID = 16"), QStringList{"True"});
  dialogs.clear();

  dialogs.answer(vb::vbYes);
  setState(6, QStringLiteral("Готов"));
  EXPECT_EQ(messages(), toldRefused(QStringLiteral("ООО Отказ")));
  EXPECT_TRUE(server.messages().empty());
}

}  // namespace
