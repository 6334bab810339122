// The writes of the apparatus card: a new card with its first repair, a repair added,
// the properties and repairs written back, and the deletions, each all or nothing.
#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "Clock.h"
#include "FailingWrites.h"
#include "MainDatabase.h"
#include "VbError.h"
#include "testutils.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "service_centre/AppCardOperations.h"

namespace {

using service_centre::appcard::CardFields;
using service_centre::appcard::RepairEdit;

// The tables handed to failEachWriteInTurn. AppModels belongs here because one case saves the
// model's characteristics together with the card.
const QStringList kCardTables{"AppCards", "AppRepair", "AppRepaireTovars", "AppRepaireAccs", "AppCounters",
                              "DocsDelete", "Jrn", "AppModels"};

// Client 1, model 3 (maker 5, type 2); card 7 "CN123" with repair 11 (received 1 March,
// talon 5) and repair 12 (received 2 March, issued 4 March, one goods line 21 of which
// stock was issued); card 8 "FREE" without repairs; accessory line 31 and counter 41 of
// card 7; the exchange counter at 40.
class AppCardTest : public testsupport::MainDatabaseTest {
 protected:
  // Rows go in after the rows they point at: maker and type before the model, the model before the
  // cards, the cards before their repairs. Keep that order when adding to the fixture.
  void SetUp() override {
    run({"INSERT INTO Workers (Id, Name) VALUES (4, 'Приёмщик')", "INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')",
         "INSERT INTO CartManuf (Id, Name) VALUES (5, 'HP')",
         "INSERT INTO AppTypes (Id, Name) VALUES (2, 'Принтер')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (3, 'LaserJet 1020', 5, 2)",
         "INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (7, 3, 'CN123', 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (8, 3, 'FREE', 1)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (11, 7, 5, #03/01/2026#)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, DateLast, [Out]) VALUES (12, 7, 6, #03/02/2026#, #03/04/2026#, True)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, QTY, Price, QTYout) VALUES (21, 7, 12, 1, 40, 1)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, QTY, Price, QTYout) VALUES (22, 7, 12, 2, 5, 0)",
         "INSERT INTO AppRepaireAccs (Id, ID_main, Access, QTY) VALUES (31, 11, 1, 1)",
         "INSERT INTO AppCounters (Id, Id_main, Counter) VALUES (41, 7, '1200')"});
    // Rows that an operation adds, changes or records as deleted are expected with the stamp 41,
    // one above this value. Two saves in a row still expect 41.
    SetParTotal(30, QStringLiteral("40"));
  }
  // Valid properties for model 3 and client 1, with the old identifier "A-1" and the remark "нет";
  // tests vary the serial alone or change single fields afterwards.
  static CardFields fields(const QString& serial) { return {3, 1, serial, QStringLiteral("A-1"), QStringLiteral("нет")}; }
  // The journal lines of a card in the order they were written. Lines about a repair are found
  // under the card's id too, not under the repair's.
  static QStringList journal(std::int32_t card) {
    return rows(QStringLiteral("SELECT Jrn.TextG FROM Jrn WHERE Jrn.DocType = 10 AND Jrn.DocId = ? ORDER BY Jrn.Id"), {card});
  }
  // Pins the time to 20 March 2026, so that no expected value hangs on the day the tests run.
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 20, 11, 0, 0)};
};

TEST_F(AppCardTest, ANewCardComesWithItsFirstRepairStampedAndJournalled) {
  service_centre::appcard::NewApp made;
  // The blanks around the serial are deliberate: the row below must hold "SN-1" without them.
  const Outcome out = service_centre::appcard::AddNewApp(fields(QStringLiteral(" SN-1 ")), 4, vb::Date::fromParts(2026, 3, 20), made);
  ASSERT_TRUE(out.done);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(rows(QStringLiteral("SELECT Model, Client, Serial, SerialOld, Remark, SynhAdd FROM AppCards WHERE Id = ?"),
                 {made.cardId}),
            QStringList{"3|1|SN-1|A-1|нет|41"});
  // The first repair takes the date and worker passed in, starts with talon number 0 and carries
  // the same stamp as its card.
  EXPECT_EQ(rows(QStringLiteral("SELECT Id, Cart, [Number], Format(DateFirst, 'yyyy-mm-dd'), WorkerIn, SynhAdd FROM AppRepair "
                                "WHERE Cart = ?"),
                 {made.cardId}),
            QStringList{QString::number(made.repairId) + "|" + QString::number(made.cardId) + "|0|2026-03-20|4|41"});
  // The repair's line comes before the card's own, so the order of the two journal writes is
  // checked as well.
  EXPECT_EQ(journal(made.cardId), (QStringList{"Ремонт 1: добавление ", "Создание "}));
}

TEST_F(AppCardTest, ANewCardIsRefusedInTheWorkersWordsAndWritesNothing) {
  // Each case spoils one field and leaves the others valid, so its message can come from that
  // field alone. The serial of 101 characters is one above the limit of 100.
  const struct {
    CardFields f;
    const char* message;
  } cases[] = {
      {{0, 1, "X1", "", ""}, "Укажите модель аппарата!"},
      {{99, 1, "X1", "", ""}, "Укажите модель аппарата!"},  // a model deleted meanwhile
      {{3, 0, "X1", "", ""}, "Укажите владельца аппарата!"},
      {{3, 1, "   ", "", ""}, "Укажите идентификатор аппарата!"},
      {{3, 1, QString(101, 'x'), "", ""}, "Идентификатор аппарата не может быть длиннее 100 символов!"},
      {{3, 1, "CN123", "", ""}, nullptr},  // another card's: its card is offered instead
  };
  // Taken once before all cases and compared once after them, so a write by any refused case shows
  // up at the end.
  const QStringList before = testsupport::wholeMainDatabase();
  for (const auto& c : cases) {
    // A fresh result for each case, so that an id left by an earlier one cannot satisfy the
    // checks.
    service_centre::appcard::NewApp made;
    const Outcome out = service_centre::appcard::AddNewApp(c.f, 4, vb::Date::fromParts(2026, 3, 20), made);
    EXPECT_FALSE(out.done) << c.f.serial.toStdString();
    EXPECT_EQ(made.cardId, 0);
    if (c.message) {
      ASSERT_EQ(out.messages.size(), 1u);
      EXPECT_EQ(out.messages[0].text, QString::fromUtf8(c.message));
    } else {
      // A serial already in use gives no message; the id of the card that has it, here 7, comes
      // back in existingCard for the caller to offer.
      EXPECT_TRUE(out.messages.empty());
      EXPECT_EQ(made.existingCard, 7);
    }
  }
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(AppCardTest, TwoWorkstationsEnteringOneIdentifierMakeOneCard) {
  const QString path = MainDb.Name();
  // Closed before the fork so that the children do not inherit an open connection; each opens its
  // own on the same path.
  MainDb.Close();
  pid_t children[2];
  for (pid_t& child : children) {
    child = fork();
    if (child == 0) {
      MainDb = dao::OpenDatabase(path);
      // Both processes write to one database, so the later one needs time to wait for the lock
      // instead of failing at once.
      MainDb.setBusyTimeout(10000);
      service_centre::appcard::NewApp made;
      const Outcome out = service_centre::appcard::AddNewApp(fields(QStringLiteral("TWIN")), 4, vb::Date::fromParts(2026, 3, 20), made);
      // _exit ends the child without running the test framework's cleanup, which belongs to the
      // parent. The code is 0 for a card made, 1 for an existing card found and 2 for neither.
      _exit(out.done ? 0 : made.existingCard != 0 ? 1 : 2);
    }
  }
  int codes = 0;
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit code 0 adds 1, code 1 adds 4 and code 2 adds 16. Of two children only one of each of
    // the first two kinds makes 5; two cards made would give 2, and two found would give 8. Which
    // child came first does not matter.
    codes += 1 << (2 * WEXITSTATUS(status));  // one made it (1), one found it (4)
  }
  EXPECT_EQ(codes, 5);
  // The parent has had no connection since before the fork and needs one to count the cards.
  MainDb = dao::OpenDatabase(path);
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM AppCards WHERE Serial = 'TWIN'")), QStringList{"1"});
}

// CN123 belongs to card 7, so card 8 may not take it. The check must leave out the card being
// saved, or saving card 8 with its unchanged "FREE" would be refused too.
TEST_F(AppCardTest, ASavedCardCannotTakeAnotherCardsIdentifier) {
  Outcome out = service_centre::appcard::SaveProperties(8, fields(QStringLiteral("CN123")));
  EXPECT_FALSE(out.done);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, "Аппарат с идентификатором CN123 уже присутсвует в базе!");
  // Its own identifier, and a new one, are written with the stamp.
  EXPECT_TRUE(service_centre::appcard::SaveProperties(8, fields(QStringLiteral("FREE"))).done);
  EXPECT_TRUE(service_centre::appcard::SaveProperties(8, fields(QStringLiteral("FREE-2"))).done);
  EXPECT_EQ(rows(QStringLiteral("SELECT Serial, SerialOld, SynhUpd FROM AppCards WHERE Id = 8")), QStringList{"FREE-2|A-1|41"});
  // A model cleared on the page is not stored.
  out = service_centre::appcard::SaveProperties(8, {0, 1, QStringLiteral("FREE-2"), {}, {}});
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, "Укажите модель аппарата!");
  // The refused save leaves the stored model 3 in place rather than writing 0.
  EXPECT_EQ(rows(QStringLiteral("SELECT Model FROM AppCards WHERE Id = 8")), QStringList{"3"});
}

// The cases run in order on repair 11, each starting from what the one before left. The issue set
// to 1 March is what makes the receipt of 5 March refused, and once the issue is cleared the same
// receipt is accepted. Moving or removing a case changes the rows expected after it.
TEST_F(AppCardTest, RepairEditsWriteOnlyWhatWasEditedWithTheDatesChecked) {
  const vb::Date d1 = vb::Date::fromParts(2026, 3, 1), d5 = vb::Date::fromParts(2026, 3, 5);
  // A date left unset in the edit is not touched, while one assigned an empty optional is cleared
  // to Null. The expected row reads receipt, issue, Out and talon number; Out becomes True with an
  // issue date and False when the date is cleared.
  const struct {
    const char* what;
    RepairEdit edit;
    bool done;
    const char* row11;
  } cases[] = {
      {"an issue before the receipt", [&] { RepairEdit e; e.id = 11; e.dateLast = vb::Date::fromParts(2026, 2, 28); return e; }(),
       false, "2026-03-01|Null|Null|5"},
      {"the issue on the day of the receipt", [&] { RepairEdit e; e.id = 11; e.dateLast = d1; return e; }(), true,
       "2026-03-01|2026-03-01|True|5"},
      {"a receipt after the issue", [&] { RepairEdit e; e.id = 11; e.dateFirst = d5; return e; }(), false,
       "2026-03-01|2026-03-01|True|5"},
      {"the issue cleared", [&] { RepairEdit e; e.id = 11; e.dateLast = std::optional<vb::Date>(); return e; }(), true,
       "2026-03-01|Null|False|5"},
      {"the talon and the receipt", [&] { RepairEdit e; e.id = 11; e.number = 9; e.dateFirst = d5; return e; }(), true,
       "2026-03-05|Null|False|9"},
  };
  for (const auto& c : cases) {
    const Outcome out = service_centre::appcard::SaveRepairs(7, {c.edit});
    EXPECT_EQ(out.done, c.done) << c.what;
    if (!c.done) {
      ASSERT_EQ(out.messages.size(), 1u) << c.what;
      EXPECT_EQ(out.messages[0].text, service_centre::appcard::kReceiptAfterIssue);
    }
    // Read back after refused cases too, where the row must be the same as after the previous
    // case.
    EXPECT_EQ(rows(QStringLiteral("SELECT Format(DateFirst, 'yyyy-mm-dd'), Format(DateLast, 'yyyy-mm-dd'), [Out], [Number] "
                                  "FROM AppRepair WHERE Id = 11")),
              QStringList{c.row11})
        << c.what;
  }
}

TEST_F(AppCardTest, AnIssueDateSetByBillingMeanwhileSurvivesTheRepairsSave) {
  // Billing dates the issue of repair 11 while the card shows it without one; the worker
  // then edits the repair's description and readiness.
  run({"UPDATE AppRepair SET DateLast = #03/19/2026#, [Out] = True, Id_actT = 77 WHERE Id = 11"});
  // The edit leaves dateLast unset, as the worker did not touch it. Writing back the empty date
  // the card had shown would wipe out the one billing set.
  RepairEdit e;
  e.id = 11;
  e.remark = QStringLiteral("не печатает");
  e.ready = true;
  ASSERT_TRUE(service_centre::appcard::SaveRepairs(7, {e}).done);
  EXPECT_EQ(rows(QStringLiteral("SELECT Format(DateLast, 'yyyy-mm-dd'), [Out], Id_actT, Remark, Ready, SynhUpd FROM AppRepair "
                                "WHERE Id = 11")),
            QStringList{"2026-03-19|True|77|не печатает|True|41"});
  // Another card's repair is not this card's to write.
  e.id = 11;
  // Naming a repair of another card is not treated as a refusal: the outcome is still done.
  ASSERT_TRUE(service_centre::appcard::SaveRepairs(8, {e}).done);
}

// A page's edit of a card or repair that another workstation changed (3197) or deleted
// (3167) since the page read it is refused whole, with no journal line of it; read again,
// the saving writes the edit with its lines.
TEST_F(AppCardTest, AnEditOfARowChangedOrDeletedElsewhereIsRefusedWithoutItsJournalLine) {
  // Reads from repair 11 the same list of fields that the saving compares, as a page would have
  // when it opened.
  auto repairAsRead = [] {
    QStringList names;
    for (const FieldRead& f : service_centre::appcard::repairFieldsAsRead()) names << f.name;
    return StoredFields(QStringLiteral("AppRepair"), 11, names);
  };
  auto saveProperties = [](const FieldValues& asRead, const RowJournal& lines) {
    CardFields f = fields(QStringLiteral("FREE"));
    f.serialOld = QStringLiteral("ART-B");
    f.asRead = asRead;
    const Outcome out = service_centre::appcard::SaveProperties(8, f, std::nullopt, lines);
    // Turns a refusal given in words into an error number of its own, so it cannot pass for the
    // expected 3197 or 3167, and it also makes the repeated save fail visibly.
    if (!out.done) vb::raise(vb::err::InvalidProcedureCall);
  };
  auto saveRepair = [](const FieldValues& asRead, const RowJournal& lines) {
    RepairEdit e;
    e.id = 11;
    e.workerOut = 4;
    e.asRead = asRead;
    const Outcome out = service_centre::appcard::SaveRepairs(7, {e}, lines);
    if (!out.done) vb::raise(vb::err::InvalidProcedureCall);
  };
  const struct {
    const char* what;
    const char* other;
    int error;
    std::int32_t card;
    // A function rather than a value, because the row is read twice: before the other
    // workstation's change, and again for the save that must succeed.
    std::function<FieldValues()> asRead;
    std::function<void(const FieldValues&, const RowJournal&)> save;
    RowJournal lines;
  } cases[] = {
      {"a card's article, the card changed", "UPDATE AppCards SET Remark = 'чужое' WHERE Id = 8", 3197, 8,
       [] { return service_centre::appcard::CardAsStored(8); }, saveProperties, {QStringLiteral("Установка Артикул  в ART-B")}},
      {"a card's article, the card deleted", "DELETE FROM AppCards WHERE Id = 8", 3167, 8,
       [] { return service_centre::appcard::CardAsStored(8); }, saveProperties, {QStringLiteral("Установка Артикул  в ART-B")}},
      {"who did a repair, the repair changed", "UPDATE AppRepair SET Remark = 'чужое' WHERE Id = 11", 3197, 7, repairAsRead,
       saveRepair, {{11, QStringLiteral("Ремонт 1: Установка  выполнил в Приёмщик")}}},
      {"who did a repair, the repair deleted", "DELETE FROM AppRepair WHERE Id = 11", 3167, 7, repairAsRead, saveRepair,
       {{11, QStringLiteral("Ремонт 1: Установка  выполнил в Приёмщик")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: read first, let the other workstation change the row, then save with the
    // values that are now out of date.
    const FieldValues stale = c.asRead();
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    // Taken after the other workstation's change, so the comparison below shows only what the
    // refused save might have written.
    const QStringList changed = testsupport::wholeMainDatabase();
    EXPECT_EQ(testutils::errorOf([&] { c.save(stale, c.lines); }), c.error);
    EXPECT_EQ(testsupport::wholeMainDatabase(), changed) << "nothing written, no journal line";
    // Only a changed row can be read again and saved; a deleted one has nothing left to edit. The
    // journal must then hold the line once, with nothing from the refused attempt.
    if (c.error == 3197) {
      c.save(c.asRead(), c.lines);
      EXPECT_EQ(journal(c.card), QStringList{c.lines[0].text});
    }
    // The next case starts from the fixture again.
    run({"DELETE FROM Jrn", "DELETE FROM AppCards", "DELETE FROM AppRepair"});
    // Puts back the cards and repairs only. A new case cannot count on goods lines, accessories or
    // counters being there unless it inserts them.
    run({"INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (7, 3, 'CN123', 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (8, 3, 'FREE', 1)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (11, 7, 5, #03/01/2026#)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, DateLast, [Out]) VALUES (12, 7, 6, #03/02/2026#, "
         "#03/04/2026#, True)"});
  }
}

TEST_F(AppCardTest, DeletionsAreRefusedWhileSomethingHangsOnTheRow) {
  const QStringList before = testsupport::wholeMainDatabase();
  const struct {
    const char* what;
    std::function<Outcome()> deletion;
    const char* message;
    const char* title;
  } cases[] = {
      {"a card with repairs and lines", [] { return service_centre::appcard::DeleteAppCard(7); },
       "Над аппаратом выполнено ремонтов: 2\r\nКоличество позиций деталей/работ: 2",
       "Удаление возможно после очистки карты "},
      {"a repair with lines", [] { return service_centre::appcard::DeleteRepair(7, 12, 2, "6"); }, "Количество позиций деталей/работ: 2",
       "Удаление возможно после очистки списаний "},
      {"a line whose stock was issued", [] { return service_centre::appcard::DeleteGoodsLine(7, 21, "Тонер", "1", "40"); },
       "Удалите списанный материал!", nullptr},
  };
  for (const auto& c : cases) {
    const Outcome out = c.deletion();
    EXPECT_FALSE(out.done) << c.what;
    ASSERT_EQ(out.messages.size(), 1u) << c.what;
    EXPECT_EQ(out.messages[0].text, QString::fromUtf8(c.message)) << c.what;
    // A case with a null title does not check the title.
    if (c.title) { EXPECT_EQ(out.messages[0].title, QString::fromUtf8(c.title)) << c.what; }
  }
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(AppCardTest, EachWriteFailingInTurnLeavesNothingOfTheOperation) {
  const struct {
    const char* what;
    std::function<void()> operation;
  } cases[] = {
      {"new card", [] { service_centre::appcard::NewApp m; service_centre::appcard::AddNewApp(fields(QStringLiteral("NEW")), 4, vb::Date::fromParts(2026, 3, 20), m); }},
      {"new repair", [] { std::int32_t id = 0; service_centre::appcard::AddNewWork(7, vb::Date::fromParts(2026, 3, 20), 4, 3, id); }},
      {"repairs saved", [] {
         // Two repairs in one save, so that a failure at the second must also undo the first.
         RepairEdit a, b;
         a.id = 11; a.remark = QStringLiteral("x");
         b.id = 12; b.pay = true;
         service_centre::appcard::SaveRepairs(7, {a, b});
       }},
      {"properties with the model's characteristics",
       [] { service_centre::appcard::SaveProperties(8, fields(QStringLiteral("FREE")), QStringLiteral("A3, дуплекс")); }},
      {"accessory deleted", [] { service_centre::appcard::DeleteAccessory(7, 31, "Кабель"); }},
      {"repair deleted", [] { service_centre::appcard::DeleteRepair(7, 11, 1, "5"); }},
      {"card deleted", [] { service_centre::appcard::DeleteAppCard(8); }},
      {"goods line deleted", [] { service_centre::appcard::DeleteGoodsLine(7, 22, "Бумага", "2", "5"); }},
      {"counter deleted", [] { service_centre::appcard::DeleteCounter(7, 41, "1200"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // At least two are required, because an operation with a single write could not be left half
    // done and the case would prove nothing.
    EXPECT_GE(testsupport::failEachWriteInTurn(c.operation, kCardTables), 2);
  }
}

TEST_F(AppCardTest, ADeletedRepairIsJournalledAndLeftForTheWebServer) {
  ASSERT_TRUE(service_centre::appcard::DeleteRepair(7, 11, 1, "5").done);
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM AppRepair WHERE Id = 11")), QStringList{"0"});
  // The row left for the exchange names the repair by its id 11 with type 18, whereas the journal
  // line below calls it repair 1.
  EXPECT_EQ(rows(QStringLiteral("SELECT DocId, DocType, SynhDel FROM DocsDelete")), QStringList{"11|18|41"});
  EXPECT_EQ(journal(7), QStringList{"Ремонт 1: Удаление.Талон № 5"});
  ASSERT_TRUE(service_centre::appcard::DeleteGoodsLine(7, 22, "Бумага", "2", "5").done);
  ASSERT_TRUE(service_centre::appcard::DeleteCounter(7, 41, "1200").done);
  // Skips the repair's line checked above, leaving the two later deletions in the order they were
  // made.
  EXPECT_EQ(journal(7).mid(1), (QStringList{"Удаление Бумага кол: 2 цена: 5", "Удаление показания счетчика 1200"}));
}

}  // namespace
