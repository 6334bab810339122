// The e-mail notice of a repair's new state, from the apparatus card's notice through the
// mail job to a real SMTP server the test starts (STARTTLS and a login): what the client
// reads, what the worker is asked, and every way it stops without journalling.
#include <gtest/gtest.h>

#include "MailAccount.h"
#include "MainDatabase.h"
#include "SmtpTestServer.h"
#include "exchange/Mail.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/WindowSide.h"
#include "service_centre/RepairStates.h"

using testutils::SmtpTestServer;

namespace {

// The name is 49 characters long, so the note box's title, cut to 30, ends just after the first
// letter of "обслуживание", while the final box must show it whole.
const QString kLongName = QStringLiteral("Ромашка и партнеры, ремонт и обслуживание техники");
// The same day as the DateFirst of repair 50 in SetUp, written there as #03/01/2026#, month first.
const vb::Date kReceived = vb::Date::fromParts(2026, 3, 1);

// Each test queues its answers in dialogs, calls NotifyClientOfState, and then compares three
// records: the boxes shown, what the SMTP server received, and the rows left in Jrn and
// AppRepairStates. The card picks the path: 5 belongs to a client who accepts mail, 6 to one who
// refuses it, 8 to one with no address.
class MailNoticeTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // Only card 5 gets a repair here, number 50, with state row 40 under it. Row 40 starts without
    // a Remark, so a later Null there means that no note was stored.
    run({"UPDATE Organization SET Name = 'Сервис & Ко'",
         "INSERT INTO Clients (ID, Name, EMail, RefuseEmail) VALUES (1, '" + kLongName +
             "', 'office@romashka.by', False)",
         "INSERT INTO Clients (ID, Name, EMail, RefuseEmail) VALUES (2, 'Отказник', 'no@no.by', True)",
         "INSERT INTO Clients (ID, Name, EMail, RefuseEmail) VALUES (3, 'Без почты', '', False)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'Кэнон')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'MF-3010', 1, 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (5, 1, 'SN-5', 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (6, 1, 'SN-6', 2)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (8, 1, 'SN-8', 3)",
         "INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state) VALUES (50, 5, 0, #03/01/2026#, 102)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (102, 'Готов', 0, 1)",
         "INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start) VALUES (40, 50, 102, #03/10/2026#)"});
    // The registration outlives a single test, so TearDown has to undo it.
    Jobs::registerJob(kStateMailJob, &SendMailFromAppCartJob);
  }
  void TearDown() override { Jobs::unregisterJob(kStateMailJob); }

  // The centre's account at the server.
  static void account(const SmtpTestServer& server) { testsupport::useMailAccount(server); }

  // True means the notice went out. The 40 is the AppRepairStates row whose Remark takes the note;
  // it belongs to card 5's repair, so a test that mails for another card passes its own value.
  static bool notify(std::int32_t card) { return NotifyClientOfState(card, 40, QStringLiteral("Готов"), kReceived).value; }
  // Each row comes back as one string with its fields joined by "|", so a notice for card 5 begins
  // "5|10|".
  static QStringList journal() { return rows("SELECT DocId, DocType, TextG FROM Jrn ORDER BY Id"); }
};

// The space at the end is part of the stored text, and the tests compare the whole string.
const QString kJournalled = QStringLiteral("5|10|Выслано по почте уведомление клиенту о смене состояния ремонта ");

// The client card as the worker uses it: while it is open an address is typed in.
class ClientCardSide : public WindowSide {
 public:
  bool formRegistered(const QString& name) override { return name == QLatin1String("frmClient"); }
  // Records CurrentClient at the moment of opening, which shows that the right client was selected
  // before the form came up.
  vb::Form* showForm(const QString& name, int) override {
    shown << name + u' ' + QString::number(CurrentClient);
    return reinterpret_cast<vb::Form*>(this);  // never used as a form
  }
  void waitWhileLoaded(vb::Form*) override {
    // Only the address changes. Client 3 does not refuse mail, so an address is all that is
    // missing for the notice to go.
    testsupport::runOnMain({"UPDATE Clients SET EMail = 'new@client.by' WHERE ID = 3"});
  }
  QStringList shown;
};

}  // namespace

TEST_F(MailNoticeTest, TheClientReadsTheNoticeAndItIsJournalledOnce) {
  SmtpTestServer server({});
  account(server);
  // Answers are used up in the order asked: Yes to the confirmation, then the note. The note holds
  // <, > and & to show that it is escaped in the letter but stored raw in Remark.
  dialogs.answer(vb::vbYes).answerText(QStringLiteral("заберите <до> пятницы & позвоните"));
  EXPECT_TRUE(notify(5));
  const auto got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].tls);
  EXPECT_EQ(got[0].from, QStringLiteral("service@centre.by"));
  EXPECT_EQ(got[0].to, QStringLiteral("office@romashka.by"));
  // The subject is plain text, so the & of the centre's name stays as it is, unlike the one in the
  // HTML body.
  EXPECT_EQ(got[0].subject, QStringLiteral("Сервис & Ко.Смена состояния ремонта"));
  EXPECT_EQ(got[0].charset, QStringLiteral("windows-1251"));
  EXPECT_TRUE(got[0].html.contains(QStringLiteral("SN-5")));
  EXPECT_TRUE(got[0].html.contains(QStringLiteral("<b>Смена состояния ремонта на:</b>\tГотов<br>")));
  EXPECT_TRUE(got[0].html.contains(
      QStringLiteral("<br><b>Примечание:</b>\tзаберите &lt;до&gt; пятницы &amp; позвоните<br>")))
      << got[0].html.toStdString();
  ASSERT_EQ(server.logins().size(), 1u);
  EXPECT_TRUE(server.logins()[0].tls);

  const auto& asked = dialogs.asked();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].prompt, QStringLiteral("Подтверждаете отправку уведомления клиенту о смене статуса ремонта?"));
  EXPECT_EQ(asked[1].prompt, QStringLiteral("Примечание к уведомлению"));
  // The title takes only the first 30 characters of the client's name.
  EXPECT_EQ(asked[1].title, kLongName.left(30));
  EXPECT_EQ(asked[2].prompt, QStringLiteral("Уведомление отослано ") + kLongName + QStringLiteral("\nE-mail: office@romashka.by"));
  EXPECT_EQ(journal(), QStringList{kJournalled});
  EXPECT_EQ(rows("SELECT Remark FROM AppRepairStates WHERE Id = 40"),
            QStringList{"заберите <до> пятницы & позвоните"});
}

TEST_F(MailNoticeTest, ABlankNoteAndANamelessCentre) {
  SmtpTestServer server({});
  account(server);
  // With an empty name the subject falls back to a fixed text, whose two spaces before the hyphen
  // are expected exactly.
  run({"UPDATE Organization SET Name = ''"});
  // A note of spaces alone counts as no note: the letter has no such line and Remark stays Null,
  // but the notice is still sent and journalled.
  dialogs.answer(vb::vbYes).answerText(QStringLiteral("   "));
  EXPECT_TRUE(notify(5));
  const auto got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].subject, QStringLiteral("Сервис  -центр.Смена состояния ремонта"));
  EXPECT_FALSE(got[0].html.contains(QStringLiteral("Примечание")));
  EXPECT_EQ(journal(), QStringList{kJournalled});
  EXPECT_EQ(rows("SELECT Remark FROM AppRepairStates WHERE Id = 40"), QStringList{"Null"});
}

TEST_F(MailNoticeTest, ARefusingClientIsNotAskedAboutAndNoSendsNothing) {
  SmtpTestServer server({});
  account(server);
  EXPECT_FALSE(notify(6));
  // No answer has been queued yet: the refusal must end the call before the first question.
  EXPECT_TRUE(dialogs.asked().empty());
  dialogs.answer(vb::vbNo);
  EXPECT_FALSE(notify(5));
  // After No the note is not asked for, so the confirmation is the only box.
  EXPECT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(server.messages().empty());
  EXPECT_TRUE(journal().isEmpty());
}

TEST_F(MailNoticeTest, AClientWithoutAddressIsOfferedTheCardAndMailedAfterIt) {
  SmtpTestServer server({});
  account(server);
  // SetUp gives card 8 no repair, so the test adds one.
  run({"INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state) VALUES (80, 8, 0, #03/01/2026#, 102)"});
  ClientCardSide side;
  setWindowSide(&side);
  // The first Yes confirms the notice, the second agrees to open the client card, and the empty
  // text is the note.
  dialogs.answer(vb::vbYes).answer(vb::vbYes).answerText(QString());
  // Called directly rather than through notify, with 0 for the state row, because row 40 belongs
  // to card 5's repair.
  const bool sent = NotifyClientOfState(8, 0, QStringLiteral("Готов"), kReceived).value;
  // Reset before the checks, since side is a local object and a failing ASSERT would leave the
  // test at once.
  setWindowSide(nullptr);
  EXPECT_TRUE(sent);
  EXPECT_EQ(side.shown, QStringList{"frmClient 3"});
  EXPECT_EQ(dialogs.asked()[1].prompt,
            QStringLiteral("Открыть карту клиента для ввода настроек для отправки почты?\n1.Введите E-mail адрес\n"
                           "2.Деактивируйте отказ от уведомлений о состоянии ремонта"));
  ASSERT_EQ(server.messages().size(), 1u);
  // The address typed while the card was open is used, so the client is read again after it
  // closes.
  EXPECT_EQ(server.messages()[0].to, QStringLiteral("new@client.by"));
}

TEST_F(MailNoticeTest, EveryStopIsToldAndNothingIsJournalled) {
  using Tls = SmtpTestServer::Tls;
  using Auth = SmtpTestServer::Auth;
  struct Case {
    const char* name;
    Tls tls;
    Auth auth;
    int setting;  // a shared setting changed after the account is set (0: none)
    const char* value;
    bool stopServer;
    const char* box;
    const char* title;
  };
  // The first two cases stop at a blank setting, before any connection; the others fail in the
  // transport and share one title. An empty title here means that the title is not compared.
  const Case cases[] = {
      {"no server", Tls::StartTls, Auth::Required, 50, "", false, "Укажите в установках организации SMTP Server!", ""},
      {"no port", Tls::StartTls, Auth::Required, 53, "", false, "Укажите в установках организации порт SMTP Server!",
       ""},
      {"a wrong password", Tls::StartTls, Auth::Required, 52, "wrong", false,
       "SMTP сервер отклонил логин или пароль 535", "Post:PostSendOut "},
      {"a stopped server", Tls::StartTls, Auth::Required, 0, "", true,
       "The transport failed to connect to the server -2147220973", "Post:PostSendOut "},
      {"TLS required, none offered", Tls::None, Auth::None, 55, "1", false,
       "SMTP сервер не поддерживает защищенное соединение (SSL), а оно требуется в установках организации 64",
       "Post:PostSendOut "},
      {"a login asked without TLS", Tls::None, Auth::Required, 0, "", false,
       "SMTP сервер требует пароль, но не поддерживает защищенное соединение (SSL): пароль не отправлен 530",
       "Post:PostSendOut "},
      {"a sender without @", Tls::StartTls, Auth::Required, 54, "centre", false, "Недопустимый E-mail адрес: centre",
       "Post:PostSendOut "},
      {"a Cyrillic sender, no SMTPUTF8 offered", Tls::StartTls, Auth::Required, 54, "сервис@центр.бел", false,
       "SMTP сервер не принимает адреса с нелатинскими буквами (SMTPUTF8), письмо не отправлено: сервис@центр.бел",
       "Post:PostSendOut "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer server({c.tls, c.auth});
    account(server);
    if (c.setting) SetParTotal(static_cast<std::int16_t>(c.setting), QString::fromUtf8(c.value));
    // Stopped only after the account is set, so the settings name a port where nothing listens any
    // more.
    if (c.stopServer) server.stop();
    // Drops the previous case's boxes, so that the count below covers this case alone.
    dialogs.clear();
    dialogs.answer(vb::vbYes).answerText(QStringLiteral("примечание"));
    EXPECT_FALSE(notify(5));
    const auto boxes = dialogs.messages();
    // The confirmation and the reason for the stop; the note prompt is not among messages().
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].prompt, QString::fromUtf8(c.box));
    if (*c.title) {
      EXPECT_EQ(boxes[1].title, QString::fromUtf8(c.title));
    }
    EXPECT_TRUE(server.messages().empty());
    // Passes with no logins at all; what it rules out is a password sent in the clear, as in the
    // case with a login but no TLS.
    for (const auto& l : server.logins()) EXPECT_TRUE(l.tls) << "the password went unencrypted";
    EXPECT_TRUE(journal().isEmpty());
    // The cases share one database, so a row written by any of them would show here and in those
    // after it.
    EXPECT_EQ(rows("SELECT Remark FROM AppRepairStates WHERE Id = 40"), QStringList{"Null"});
  }
}

// Told as maybe sent, and journalled on the card with the address and the time, so that a
// colleague does not send it again unasked.
TEST_F(MailNoticeTest, ANoticeTheServerConfirmsTooLateIsToldAndJournalledAsMaybeSent) {
  SmtpTestServer::Setup setup;
  // The delay of 30 stands against the limit of 1 set below, so the worker gives up long before
  // the reply is due.
  setup.dataReplyDelay = 30;  // far beyond the limit
  SmtpTestServer server(setup);
  account(server);
  dialogs.answer(vb::vbYes).answerText(QStringLiteral("примечание"));
  // Starts as true so that the check below can pass only on what notify returned.
  bool sent = true;
  {
    testutils::ShortTransferLimit limit(1);
    // The journal line carries the time, so the clock is fixed: 14:05:31 on 12 March becomes
    // "12.03.2026 14:05:31".
    testsupport::FixedClock clock(vb::Date::fromParts(2026, 3, 12, 14, 5, 31));
    sent = notify(5);
  }
  EXPECT_FALSE(sent);
  EXPECT_EQ(server.messages().size(), 1u) << "the server has the notice";
  EXPECT_EQ(server.answered(), 0u) << "the worker waited for the server's late reply";
  const auto boxes = dialogs.messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral(
      "SMTP сервер получил письмо для office@romashka.by, но не подтвердил его прием: возможно, оно отправлено. "
      "Не отправляйте его повторно, не уточнив у получателя.")))
      << boxes[1].prompt.toStdString();
  EXPECT_EQ(boxes[1].style, vb::vbExclamation);
  EXPECT_EQ(boxes[1].title, QStringLiteral("Post:PostSendOut "));
  EXPECT_EQ(journal(), QStringList{"5|10|Уведомление клиенту о смене состояния ремонта возможно отправлено: "
                                   "office@romashka.by, 12.03.2026 14:05:31"});
  // The doubtful notice is journalled, yet its note is not stored, just as after a plain failure.
  EXPECT_EQ(rows("SELECT Remark FROM AppRepairStates WHERE Id = 40"), QStringList{"Null"});
}
