// The hand-over acts without a window: their numbers, the checks of a linked cartridge
// and what linking changes on its card, deleting a line, the act of completed work made
// from an act; each posting all or nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include "FailingWrites.h"
#include "JetErrors.h"
#include "foundation/InstallDatabase.h"
#include "foundation/RowAsRead.h"
#include "handover_fixture.h"
#include "testutils.h"

namespace {

using namespace handover;

// Type 14 is the exchange-fund act and 15 the issue act; both draw on one series per organisation,
// so organisation 11 goes 1, 2, 3, 4 whatever the kind, while organisation 12 starts again at 1.
TEST_F(HandOverActTest, NumbersRunPerOrganisationAndYearAcrossBothKinds) {
  ActHeader typed = header(ActKind::ExchangeFund);
  typed.number = QStringLiteral("77");
  EXPECT_EQ(numberOf(StoreNewAct(typed)), "1") << "the year's first act; a number typed on a new act is replaced";
  EXPECT_EQ(numberOf(StoreNewAct(header(ActKind::Issue))), "2") << "an issue act follows the exchange-fund act";
  EXPECT_EQ(numberOf(StoreNewAct(header(ActKind::Issue, 1, 12))), "1") << "another organisation counts apart";
  // Decoys for the search of the highest number: reading the leading digits of 99А would give 100
  // next, and counting last year's 40 would give 41.
  run({"INSERT INTO VcartT ([Number], [Date], Id_organ, Type) VALUES ('99А', #03/01/2026#, 11, 14)",
       "INSERT INTO VcartT ([Number], [Date], Id_organ, Type) VALUES ('40', #12/30/2025#, 11, 14)"});
  EXPECT_EQ(numberOf(StoreNewAct(header(ActKind::ExchangeFund))), "3") << "non-numeric and last year's numbers ignored";
  // Dated in last December, open for editing.
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2025, 12, 0)"});
  ActHeader backDated = header(ActKind::ExchangeFund);
  // The year is taken from the clock and not from the act's date: by its own date the act would
  // follow 2025's number 40 and become 41.
  backDated.date = vb::Date::fromParts(2025, 12, 20);
  EXPECT_EQ(numberOf(StoreNewAct(backDated)), "4") << "a back-dated act takes this year's sequence";
  EXPECT_EQ(rows("SELECT Type, [Number] FROM VcartT WHERE Id_organ = 11 AND [Number] <> '99А' AND [Number] <> '40' "
                 "ORDER BY Id"),
            (QStringList{"14|1", "15|2", "14|3", "14|4"}));

  ActHeader noWorker = header(ActKind::Issue);
  noWorker.workerId = 0;
  // A missing worker comes back as a message in the outcome, not as an exception.
  const LinkOutcome refused = StoreNewAct(noWorker);
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(texts(refused), QStringList{"Укажите работника принявшего накладную!"});
}

// Two workstations storing acts of both kinds for one organisation at the same moment.
TEST_F(HandOverActTest, TwoWorkstationsStoringActsAtOnceNeverShareANumber) {
  const QString path = InstalledMainDatabasePath();
  // Closed before fork so that the children do not inherit an open connection; each process opens
  // its own.
  MainDb.Close();
  constexpr int kEach = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < 2; ++w) {
    const pid_t pid = fork();
    // The child must not fall back into the test runner: _exit ends it without running destructors
    // or exit handlers, which would otherwise tear down the fixture the parent still uses. Its
    // failure count travels as the exit status, and at most 25 fits there.
    if (pid == 0) {
      MainDb = dao::OpenDatabase(path);
      int failures = 0;
      for (int i = 0; i < kEach; ++i) {
        try {
          // Alternating the kinds makes the processes compete within a kind as well as across the
          // two.
          if (!StoreNewAct(header(i % 2 ? ActKind::Issue : ActKind::ExchangeFund)).done) ++failures;
        } catch (...) {
          ++failures;
        }
      }
      _exit(failures);
    }
    children.push_back(pid);
  }
  // Both children are waited for before the parent reopens the database, so the numbers are read
  // when all writing is over.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  MainDb = dao::OpenDatabase(path);
  QList<int> numbers;
  for (const QString& n : rows("SELECT [Number] FROM VcartT")) numbers << n.toInt();
  std::sort(numbers.begin(), numbers.end());
  QList<int> expected;
  for (int n = 1; n <= 2 * kEach; ++n) expected << n;
  // Comparing with the full run 1 to 50 catches a repeated number and a gap alike; the sort is
  // needed because the two processes' acts interleave.
  EXPECT_EQ(numbers, expected);
}

TEST_F(HandOverActTest, ALinkIsRefusedForTheseCartridgesAndNothingOfItStays) {
  // The similar messages tell two states apart: F14 and C24 have no work at all, while F12 and C21
  // have one whose Spec is 0. F13 is not a fund cartridge either, yet its refusal names the
  // write-off, so that check comes before the fund check.
  struct Case {
    ActKind kind;
    ActSide side;
    int card;
    const char16_t* message;
  } cases[] = {
      {ActKind::ExchangeFund, ActSide::Issue, 13, u"Картридж списан!"},
      {ActKind::ExchangeFund, ActSide::Reception, 20, u"Картридж со штрих-кодом C20 не принадлежит обменному фонду!"},
      {ActKind::ExchangeFund, ActSide::Issue, 14, u"Картридж со штрих-кодом F14 не имеет выполненных работ!"},
      {ActKind::ExchangeFund, ActSide::Reception, 16, u"Картридж со штрих-кодом F16 не принадлежит клиенту Иванов!"},
      {ActKind::ExchangeFund, ActSide::Reception, 15, u"Картридж со штрих-кодом F15 не имеет даты выдачи!"},
      {ActKind::ExchangeFund, ActSide::Issue, 12, u"Картридж со штрих-кодом F12 не имеет выполненной работы!"},
      {ActKind::Issue, ActSide::Issue, 22, u"Картридж со штрих-кодом C22 не принадлежит клиенту Иванов!"},
      {ActKind::Issue, ActSide::Issue, 24, u"Картридж со штрих-кодом C24 не имеет выполненных работ!"},
      {ActKind::Issue, ActSide::Issue, 21, u"Картридж со штрих-кодом C21 не имеет выполненной работы!"},
  };
  // The fixture already holds works, so the count is compared before and after instead of with
  // zero.
  const QString before = rows("SELECT Count(*) FROM CartCardsTable").join(u',');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // Each header is new, so a successful link would store the act too; the id still being 0
    // afterwards shows that a refused link does not leave an empty act behind.
    const LinkOutcome o = LinkCartridge(header(c.kind), ActLine{}, c.card, c.side, QStringLiteral("Иванов"), QStringLiteral("Акт"));
    EXPECT_FALSE(o.done);
    EXPECT_EQ(texts(o), QStringList{QString::fromUtf16(c.message)});
    EXPECT_EQ(o.value.header.id, 0);
  }
  const LinkOutcome noClient =
      LinkCartridge(header(ActKind::ExchangeFund, 0), ActLine{}, 11, ActSide::Issue, QString(), QStringLiteral("Акт"));
  EXPECT_FALSE(noClient.done);
  EXPECT_EQ(texts(noClient), QStringList()) << "an act without a client refuses silently";
  EXPECT_EQ(rows("SELECT Count(*) FROM VcartT"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable").join(u','), before);
  // A refusal must not leave a journal entry either.
  EXPECT_EQ(rows("SELECT Count(*) FROM Jrn"), QStringList{"0"});
}

TEST_F(HandOverActTest, ReceptionOpensAWorkNamedAfterTheActAndStoresTheNewActWithItsLine) {
  const QString caption = QStringLiteral("Акт приема-передачи картриджей № ");
  LinkOutcome o;
  // The act, its line, the card's new work and the journal belong to one posting. After the
  // failing runs the last one succeeds, and the checks below find a single act numbered 1, so the
  // failed attempts left no act and used up no number.
  testsupport::failEachWriteInTurn(
      [&] { o = LinkCartridge(header(ActKind::ExchangeFund), ActLine{}, 10, ActSide::Reception, QStringLiteral("Иванов"), caption); },
      kCardTables);
  ASSERT_TRUE(o.done);
  // The line's received side points at work 100, the one the cartridge was issued with, and not at
  // the work the reception opens.
  EXPECT_EQ(o.value.cartridge.workId, 100);
  EXPECT_EQ(o.value.cartridge.barCode, "F10");
  EXPECT_EQ(o.value.cartridge.modelName, "Q2612A");
  EXPECT_EQ(rows("SELECT Id, [Number], Type, Id_client FROM VcartT"), QStringList{QString::number(o.value.header.id) + "|1|14|1"});
  EXPECT_EQ(rows("SELECT Id_main, Id_model, Id_cartIn, Id_cartOut FROM Vcart"),
            QStringList{QString::number(o.value.header.id) + "|1|100|0"});
  // Ids above 100 leave out the seeded work. The new one has Spec 0 and no issue date, so it is
  // still to be done; it carries the caption as its Advice and the act's client and worker.
  EXPECT_EQ(rows("SELECT Advice, Spec, Client, Worker, LastDate FROM CartCardsTable WHERE Id_main = 10 AND Id > 100"),
            QStringList{caption + "|0|1|3|Null"});

  // The issued side of the same line: another client's ready fund cartridge comes to
  // this client, issued on the act's date.
  const LinkOutcome out =
      LinkCartridge(o.value.header, o.value.line, 11, ActSide::Issue, QStringLiteral("Иванов"), caption);
  ASSERT_TRUE(out.done);
  // Passing the stored line back fills its empty side instead of adding a second line: Vcart still
  // has one row, now with 100 received and 110 issued.
  EXPECT_EQ(out.value.line.id, o.value.line.id);
  EXPECT_EQ(rows("SELECT Id_cartIn, Id_cartOut FROM Vcart"), QStringList{"100|110"});
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = 11"), QStringList{"1"});
  // The issue date is the act's 11:00, not the clock's 14:30. The client changes on the work as
  // well as on the card, since both held Петров before.
  EXPECT_EQ(rows("SELECT Client, LastDate FROM CartCardsTable WHERE Id = 110"), QStringList{"1|10.03.2026 11:00:00"});
  // DocId here is the card's id, not the act's; the change of client is journalled ahead of the
  // date.
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = 11 ORDER BY Id"),
            (QStringList{"Установка клиента в Иванов", "Установка даты выдачи 10.03.2026 11:00:00.Работа 110"}));

  // A fund cartridge issued before keeps its issue date.
  LinkCartridge(o.value.header, ActLine{}, 10, ActSide::Issue, QStringLiteral("Иванов"), caption);
  EXPECT_EQ(rows("SELECT LastDate FROM CartCardsTable WHERE Id = 100"), QStringList{"01.02.2026"});
}

TEST_F(HandOverActTest, IssuingAClientsCartridgeDatesItAndEveryWriteIsAllOrNothing) {
  // Stored beforehand, so the failing writes below hit the link alone and the act is there
  // throughout.
  const ActHeader act = StoreNewAct(header(ActKind::Issue)).value.header;
  LinkOutcome o;
  testsupport::failEachWriteInTurn(
      [&] { o = LinkCartridge(act, ActLine{}, 20, ActSide::Issue, QStringLiteral("Иванов"), QStringLiteral("Акт выдачи")); },
      kCardTables);
  ASSERT_TRUE(o.done);
  EXPECT_EQ(o.value.cartridge.manufName, "HP");
  // An issue act leaves the received side Null, where an exchange-fund line with one side filled
  // has 0. Code reading Id_cartIn has to cope with both.
  EXPECT_EQ(rows("SELECT Id_main, Id_model, Id_cartIn, Id_cartOut FROM Vcart"),
            QStringList{QString::number(act.id) + "|1|Null|200"});
  EXPECT_EQ(rows("SELECT LastDate FROM CartCardsTable WHERE Id = 200"), QStringList{"10.03.2026 11:00:00"});
}

TEST_F(HandOverActTest, TheIssueActsCodeChecksComeBeforeAnyLine) {
  // A nullptr stands for no refusal, except in the row of card 13, where the typed check is not
  // called at all. Card 23 is refused by both checks in different words: the scan tells when the
  // cartridge was issued, the typed check does not.
  struct Case {
    int card;
    const char16_t* scanned;  // the barcode field's refusal
    const char16_t* typed;    // the editor's
  } cases[] = {
      {13, u"Картридж списан!", nullptr},
      {22, u"Картридж со штрих-кодом X не принадлежит клиенту Иванов!",
       u"Картридж со штрих-кодом X не принадлежит клиенту Иванов!"},
      {23, u"Повторная выдача картриджа со штрих-кодом X запрещена!\r\nКартридж выдан 20.02.2026 10:15:00",
       u"Картридж со штрих-кодом X не подлежит выдаче!"},
      {15, u"Картридж со штрих-кодом X принадлежит обменному фонду!", u"Картридж со штрих-кодом X принадлежит обменному фонду!"},
      {20, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // X is no card's barcode: the messages quote the code they are given, while the card itself is
    // found by its id.
    const QString x = QStringLiteral("X"), client = QStringLiteral("Иванов");
    EXPECT_EQ(IssueScanRefusal(c.card, x, 1, client).text, c.scanned ? QString::fromUtf16(c.scanned) : QString());
    if (c.card != 13) {
      EXPECT_EQ(IssueTypedRefusal(c.card, x, 1, client).text, c.typed ? QString::fromUtf16(c.typed) : QString());
    }
  }
  // Card 17 is of model 2, so it clashes with 1; card 11 is of model 1 and fits. A line with model
  // 0 has none set yet and accepts a cartridge of whatever model.
  EXPECT_EQ(ModelMismatchRefusal(17, 1).text, "Модели не совпадают!");
  EXPECT_FALSE(ModelMismatchRefusal(11, 1).refused());
  EXPECT_FALSE(ModelMismatchRefusal(17, 0).refused());
}

TEST_F(HandOverActTest, DeletingAnIssueLineClearsTheIssueDateAndKeepsTheClient) {
  const ActHeader act = StoreNewAct(header(ActKind::Issue)).value.header;
  const LinkOutcome o = LinkCartridge(act, ActLine{}, 20, ActSide::Issue, QStringLiteral("Иванов"), QString());
  // Deleting touches the line and the work's issue date, and the two must go together: a line gone
  // with the date left would keep the cartridge marked as issued.
  testsupport::failEachWriteInTurn([&] { DeleteActLine(ActKind::Issue, o.value.line.id, 200); }, kCardTables);
  EXPECT_EQ(rows("SELECT Count(*) FROM Vcart"), QStringList{"0"});
  // Work 200 is back at the Null date it was seeded with, so the cartridge can be issued again.
  EXPECT_EQ(rows("SELECT LastDate, Client FROM CartCardsTable WHERE Id = 200"), QStringList{"Null|1"});
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = 20"), QStringList{"1"});

  // On an exchange-fund act the cartridges stay as linking left them.
  const LinkOutcome fund = LinkCartridge(header(ActKind::ExchangeFund), ActLine{}, 11, ActSide::Issue, QStringLiteral("Иванов"), QString());
  // The kind passed in decides whether the issue date is cleared: work 110 keeps the date that
  // linking gave it although its line is gone.
  DeleteActLine(ActKind::ExchangeFund, fund.value.line.id, 110);
  EXPECT_EQ(rows("SELECT LastDate FROM CartCardsTable WHERE Id = 110"), QStringList{"10.03.2026 11:00:00"});
}

TEST_F(HandOverActTest, HeaderAndStoredLinesAreWrittenFromTheWindow) {
  ActHeader act = StoreNewAct(header(ActKind::ExchangeFund)).value.header;
  const LinkOutcome o = LinkCartridge(act, ActLine{}, 11, ActSide::Issue, QStringLiteral("Иванов"), QString());
  // A typed number is replaced when the act is created but kept on a stored act, as long as the
  // series does not hold it already.
  act.number = QStringLiteral("5");
  act.remark = QStringLiteral("срочно");
  act.clientId = 2;
  // The second argument is the header as it was read; it is what the save compares with the
  // database to notice a change made elsewhere.
  SaveActHeader(act, ActHeaderAsStored(act.id));
  ActLine line = o.value.line;
  line.remark = QStringLiteral("без коробки");
  SaveActLines(act.id, {line, ActLine{999, 1, 0, 0, QStringLiteral("чужая")}});
  EXPECT_EQ(rows("SELECT [Number], Remark, Id_client FROM VcartT"), QStringList{"5|срочно|2"});
  EXPECT_EQ(rows("SELECT Id_model, Id_cartOut, Remark FROM Vcart"), QStringList{"1|110|без коробки"});
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = 11"), QStringList{"1"}) << "the cartridges keep their client";
}

// A stored line of act № 1, its issued side filled (F11's work), read by the window; the
// worker then scans F10 into its received side. Another workstation that changed the
// line since makes the link a stale edit: 3197 (3167 for the line gone), and nothing of
// it is written, neither the line nor F10's card. Read as stored, the link fills the
// received side alone and leaves the other's remark and issued side as they are.
TEST_F(HandOverActTest, ALinkIntoALineChangedElsewhereSinceItWasReadWritesNothing) {
  const struct {
    const char* what;
    const char* other;  // what the other workstation does to the line
    int error;
  } cases[] = {
      {"its issued side taken off", "UPDATE Vcart SET Id_cartOut = 0", dao::err::WriteConflict},
      {"its remark", "UPDATE Vcart SET Remark = 'хрупкий'", dao::err::WriteConflict},
      {"deleted", "DELETE FROM Vcart", dao::err::RecordDeleted},
      {"not changed", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM VcartT", "DELETE FROM Vcart", "DELETE FROM CartCardsTable WHERE Id_main = 10 AND Id <> 100",
         "INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type, Id_actT) VALUES "
         "(5, '1', #03/10/2026#, 3, 1, 11, 14, 0)",
         "INSERT INTO Vcart (Id, Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (50, 5, 1, 0, 110)"});
    ActHeader act = header(ActKind::ExchangeFund);
    act.id = 5;
    act.number = QStringLiteral("1");
    ActLine line{50, 1, 0, 110, QString()};
    // Taken before the other workstation writes, as a window would hold it. All four fields count:
    // a changed remark conflicts although the link does not touch remarks.
    line.asRead = StoredFields(QStringLiteral("Vcart"), 50, {"Id_model", "Id_cartIn", "Id_cartOut", "Remark"});
    if (*c.other) {
      ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    }
    // Taken after the other workstation's change, so a difference later can come from the refused
    // link alone.
    const QStringList before = testsupport::wholeMainDatabase();
    const int error = testutils::errorOf(
        [&] { LinkCartridge(act, line, 10, ActSide::Reception, QStringLiteral("Иванов"), QStringLiteral("Акт")); });
    EXPECT_EQ(error, c.error);
    if (c.error != 0) {
      EXPECT_EQ(testsupport::wholeMainDatabase(), before);
    } else {
      // Only the received side has changed, from 0 to 100.
      EXPECT_EQ(rows("SELECT Id_model, Id_cartIn, Id_cartOut, Remark FROM Vcart"), QStringList{"1|100|110|Null"});
      EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_main = 10"), QStringList{"2"})
          << "the reception opens F10's next work";
    }
  }
}

// A number typed over that the organisation's acts of the year hold is refused naming
// that act, nothing written. An act given an organisation whose series holds its number
// takes that series' next one, journalled, and only while it is still free: another
// workstation taking it meanwhile makes the change a stale edit (3197), nothing written.
TEST_F(HandOverActTest, AnActIsNeverGivenANumberItsSeriesHoldsAlready) {
  StoreNewAct(header(ActKind::ExchangeFund));                                  // 11: № 1
  ActHeader typed = StoreNewAct(header(ActKind::Issue)).value.header;          // 11: № 2
  ActHeader moved = StoreNewAct(header(ActKind::Issue, 1, 12)).value.header;  // 12: № 1
  typed.number = QStringLiteral("1");
  const QStringList before = testsupport::wholeMainDatabase();
  // Unlike a refused link, this is raised as an error, whose number 5 stands before the text. The
  // message quotes the act that holds the number, with its date, so the worker can find it.
  EXPECT_EQ(testutils::errorTextOf([&] { SaveActHeader(typed, ActHeaderAsStored(typed.id)); }),
            QStringLiteral("5 Номер 1 уже занят: Акт приема-передачи картриджей № 1 от 10.03.2026"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  // Read while the act is still under organisation 12. Both saves below can use it, because the
  // one that fails leaves the stored header as it was.
  const FieldValues movedAsRead = ActHeaderAsStored(moved.id);
  moved.organId = 11;
  const auto asked = PlannedActNumber(moved);
  ASSERT_TRUE(asked.has_value());
  // Organisation 11 holds 1 and 2, so the act would become 3. Planning writes nothing and does not
  // reserve the number.
  EXPECT_EQ(QStringList({asked->kind, asked->oldNumber, asked->newNumber}), QStringList({"Акт выдачи картриджей", "1", "3"}));
  // This new act takes number 3 between the question and the save.
  ASSERT_TRUE(testsupport::onAnotherWorkstation([] { StoreNewAct(header(ActKind::ExchangeFund)); }));
  const QStringList taken = testsupport::wholeMainDatabase();
  // The save does not quietly move on to 4: the worker agreed to 3, so a different number has to
  // be planned and asked about again.
  EXPECT_EQ(testutils::errorOf([&] { SaveActHeader(moved, movedAsRead, asked); }), dao::err::WriteConflict);
  EXPECT_EQ(testsupport::wholeMainDatabase(), taken);
  // Planned afresh, with 3 now taken, the number is 4.
  SaveActHeader(moved, movedAsRead, PlannedActNumber(moved));
  EXPECT_EQ(rows("SELECT Id_organ, [Number] FROM VcartT WHERE Id = ?", {moved.id}), QStringList{"11|4"});
  // Filtered by DocType as well, because DocId repeats across kinds of document; cards are
  // journalled under their own ids.
  EXPECT_EQ(rows("SELECT DocType, TextG FROM Jrn WHERE DocId = ? AND DocType = 15", {moved.id}),
            QStringList{"15|Смена организации: № 1 → № 4"});
}

// An act dated into another year whose series there holds its number is asked about with
// the old number named with the date it was given with and the new one with the new date,
// and journalled; dated into a year where its number is free it keeps it: nothing asked,
// nothing journalled.
TEST_F(HandOverActTest, AnActDatedIntoAnotherYearNamesItsOldNumberWithItsOldDate) {
  // The administrator opened the earlier Decembers for editing.
  run({"INSERT INTO VcartT ([Number], [Date], Id_organ, Type) VALUES ('1', #12/01/2025#, 11, 14)",
       "INSERT INTO Periods ([Year], [Month], Closed) VALUES (2025, 12, 0)",
       "INSERT INTO Periods ([Year], [Month], Closed) VALUES (2024, 12, 0)"});
  // The 2025 series holds 1, so an act moved there becomes 2. Nothing is stored for 2024, so there
  // the act keeps its 1.
  const struct {
    const char* what;
    vb::Date date;
    QString asked;  // the question's line for the act, "" for none
    QStringList stored;
    QStringList journal;
  } cases[] = {
      {"into a year that holds its number", vb::Date::fromParts(2025, 12, 20),
       "Акт выдачи картриджей № 1 от 10.03.2026 → № 2 от 20.12.2025", {"2|20.12.2025"}, {"Смена года: № 1 → № 2"}},
      {"into a year where its number is free", vb::Date::fromParts(2024, 12, 20), "", {"1|20.12.2024"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes this year's acts so that the next one is numbered 1 again. The act that the first
    // case moved into 2025 stays and does not matter to the second.
    run({"DELETE FROM VcartT WHERE [Date] > #01/01/2026#"});
    ActHeader act = StoreNewAct(header(ActKind::Issue)).value.header;
    // The expected texts all start from number 1, so the rest of the case would mean nothing
    // without it.
    ASSERT_EQ(act.number, QStringLiteral("1"));
    const FieldValues asRead = ActHeaderAsStored(act.id);
    act.date = c.date;
    const auto asked = PlannedActNumber(act);
    EXPECT_EQ(asked.has_value(), !c.asked.isEmpty());
    if (asked) {
      // The question's first line is the heading passed in; the act's own line follows it, hence
      // index 1.
      EXPECT_EQ(accounts::accountcard::renumberingQuestion(QStringLiteral("Номер изменится:"), {*asked}, QStringLiteral("номера"))
                    .split(QStringLiteral("\r\n"))[1],
                c.asked);
    }
    // With nothing planned, asked is empty and the save leaves the number alone.
    SaveActHeader(act, asRead, asked);
    EXPECT_EQ(rows("SELECT [Number], [Date] FROM VcartT WHERE Id = ?", {act.id}), c.stored);
    EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = ? AND TextG LIKE 'Смена*'", {act.id}), c.journal);
  }
}

class BillActTest : public HandOverActTest {
 protected:
  // An act of Иванов under organisation 11 issuing the cards, stored line by line.
  ActHeader issueAct(std::initializer_list<int> cards) {
    ActHeader act = StoreNewAct(header(ActKind::Issue)).value.header;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    for (int c : cards) EXPECT_TRUE(LinkCartridge(act, ActLine{}, c, ActSide::Issue, QStringLiteral("Иванов"), QString()).done);
    return act;
  }
};

TEST_F(BillActTest, IssuedLinesMakeOneAccountAndOneDocumentUnderTheActsOrganisation) {
  // C25 has the same model and kind of work as C20, C26 another model, so that one pair can merge
  // and one work cannot.
  card(25, "C25", 1, 1, false, {{250, 1, "Null"}});
  card(26, "C26", 2, 1, false, {{260, 2, "Null"}});
  const ActHeader act = issueAct({20, 25, 26});
  EXPECT_EQ(IssuedLines(act.id), 3);
  BillOutcome billed;
  // The account, the document, its lines and the marks on the works and on the act form one
  // posting, so a failure at one of them must undo the others.
  testsupport::failEachWriteInTurn([&] { billed = BillAct(act.id, QStringLiteral("Акт выдачи картриджей № 1")); }, kBillTables);
  ASSERT_TRUE(billed.done);
  EXPECT_EQ(rows("SELECT Id_client, Id_organ, Remark FROM AccountT"),
            QStringList{"1|11|Автосоздание из Акт выдачи картриджей № 1"});
  EXPECT_EQ(rows("SELECT Id, [Number] FROM AccountActT"), QStringList{QString::number(billed.value.document) + "|1"});
  // Works 200 and 250, both at 120.5, become one line of quantity 2; work 260 at 90 stays apart.
  EXPECT_EQ(rows("SELECT Id_Tovar, QTY, Price FROM AccountAct ORDER BY Id_Tovar"), (QStringList{"1|2|120,5", "2|1|90"}))
      << "equal works merge into one line";
  // Id_actT on a work holds the id of a document line.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id IN (200, 250, 260) AND Id_actT IN (SELECT Id FROM AccountAct)"),
            QStringList{"3"});
  // Id_actT on the hand-over act, by contrast, holds the id of the whole document.
  EXPECT_EQ(rows("SELECT Id_actT FROM VcartT"), QStringList{QString::number(billed.value.document)});
}

TEST_F(BillActTest, AWorkBilledElsewhereIsLeftOutAndNamed) {
  card(25, "C25", 1, 1, false, {{250, 1, "Null"}});
  const ActHeader act = issueAct({20, 25});
  run({"INSERT INTO AccountT (Id, Id_client) VALUES (50, 1)", "INSERT INTO AccountActT (Id, Id_main) VALUES (50, 50)",
       "INSERT INTO AccountAct (Id, Id_main, QTY) VALUES (500, 50, 1)", "UPDATE CartCardsTable SET Id_actT = 500 WHERE Id = 250"});
  const BillOutcome billed = BillAct(act.id, QStringLiteral("Акт"));
  // One billed work does not stop the rest: the outcome is done and still carries a message, so
  // callers have to show messages after a success too.
  ASSERT_TRUE(billed.done);
  EXPECT_EQ(texts(billed), QStringList{"Картриджи уже включены в другие документы и в акт не вошли: C25"});
  EXPECT_EQ(rows("SELECT Id_actT FROM CartCardsTable WHERE Id = 250"), QStringList{"500"});
  // Quantity 1 is work 200 alone.
  EXPECT_EQ(rows("SELECT Sum(QTY) FROM AccountAct WHERE Id <> 500"), QStringList{"1"});

  // With every work billed, nothing is made.
  run({"UPDATE CartCardsTable SET Id_actT = 500 WHERE Id = 200", "UPDATE VcartT SET Id_actT = 0"});
  // The act's own Id_actT was reset to 0 above, so the refusal comes from its works being billed
  // and not from the act being marked already.
  const BillOutcome none = BillAct(act.id, QStringLiteral("Акт"));
  EXPECT_FALSE(none.done);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"2"}) << "the other account and the one made before";
}

TEST_F(BillActTest, AnActWithoutIssuedCartridgesOrWithoutAClientMakesNothing) {
  const LinkOutcome in = LinkCartridge(header(ActKind::ExchangeFund), ActLine{}, 10, ActSide::Reception, QStringLiteral("Иванов"), QString());
  // The act does have a line, but with only the received side filled, and such a line does not
  // count as issued.
  EXPECT_EQ(IssuedLines(in.value.header.id), 0);
  EXPECT_EQ(texts(BillAct(in.value.header.id, QString())), QStringList{"Нет выданных картриджей!"});
  run({"UPDATE VcartT SET Id_client = 0"});
  // The act still has no issued cartridges, yet the message is now about the client, so the client
  // is checked first.
  EXPECT_EQ(texts(BillAct(in.value.header.id, QString())), QStringList{"Укажите клиента!"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"});
}

TEST_F(BillActTest, AnActWithoutOrganisationBillsUnderTheWorkstations) {
  ActHeader h = header(ActKind::Issue, 1, 0);
  const ActHeader act = StoreNewAct(h).value.header;
  LinkCartridge(act, ActLine{}, 20, ActSide::Issue, QStringLiteral("Иванов"), QString());
  ASSERT_TRUE(BillAct(act.id, QString()).done);
  // With organisation 0 on the act, the account gets the 12 that the fixture's SetUp stores
  // through SetPar.
  EXPECT_EQ(rows("SELECT Id_organ FROM AccountT"), QStringList{"12"});
}

}  // namespace
