// The apparatus reference tables without a window: new rows and their stamps, the checks
// of a name, page saves of the rows given, moves, recounts, colours and deletions, each
// all or nothing, and a deletion against another workstation's new model.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "service_centre/AppReference.h"
#include "service_centre/AppReferenceDelete.h"

using namespace service_centre::appref;

namespace {

// Drives the postings behind the reference pages, from adding and page saves to moves, recounts
// and deletions, and reads the tables back with SQL. A posting turns a request down in one of two
// ways: an Outcome with done false, usually checked with its message, or a vb::Error whose number
// errorOf returns. Stamps come from the exchange's counter, seeded at 6: a stamped row shows 7,
// and stamping does not advance the counter, so later rows in the same test show 7 too. The tables
// named here are those in which failEachWriteInTurn makes writes fail.
const QStringList kReferenceTables = {"CartManuf", "AppTypes", "AppModels", "AppAccess", "AppState", "AppCards", "CartPar"};

// Makers 1 (HP) and 2 (Canon); types 1 (Принтер) and 2 (МФУ); HP's models 10 and 11,
// Canon's 12; the exchange's counter at 6.
class ReferenceTest : public testsupport::MainDatabaseTest {
 protected:
  // AppState is emptied first so that tests can insert Ids 1 and 2 and count from zero. The models
  // get SynhUpd 0 explicitly, which makes a later stamp visible as a change from 0 to 7.
  void SetUp() override {
    run({"DELETE FROM AppState", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
         "INSERT INTO AppTypes (Id, Name) VALUES (2, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, SynhUpd) VALUES (10, 'LJ 1020', 1, 1, 0, 0)",
         "INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, SynhUpd) VALUES (11, 'LJ M1132', 1, 2, 0, 0)",
         "INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, SynhUpd) VALUES (12, 'MF3010', 2, 2, 0, 0)"});
    SetParTotal(30, QStringLiteral("6"));
  }
  // Gives the first row alone, or an empty string when there is none, so a missing row fails a
  // comparison with expected text instead of stopping the test.
  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }
  // Keeps the texts in their order and drops title and style, which the deletion test checks
  // directly on the message.
  static QStringList texts(const Outcome& o) {
    QStringList out;
    for (const Refusal& m : o.messages) out << m.text;
    return out;
  }
};

TEST_F(ReferenceTest, NewRowsAreStampedWhereTheyArePublishedAndANameTakenIsRefused) {
  std::int32_t id = 0;
  ASSERT_TRUE(AddNewModelApp(QStringLiteral("LJ P2055"), 1, 2, id).done);
  EXPECT_EQ(one("SELECT Name, Manuf, Type, TotalCards, SynhAdd FROM AppModels WHERE Id = ?", {id}), "LJ P2055|1|2|0|7");
  ASSERT_TRUE(AddNewState(QStringLiteral("Диагностика"), id).done);
  EXPECT_EQ(one("SELECT Name, Email, Color, SynhAdd FROM AppState WHERE Id = ?", {id}), "Диагностика|0|0|7");
  ASSERT_TRUE(AddNewType(QStringLiteral("Сканер"), id).done);
  EXPECT_EQ(one("SELECT Name, TotalCards FROM AppTypes WHERE Id = ?", {id}), "Сканер|0");
  ASSERT_TRUE(AddNewAccess(QStringLiteral("Кабель"), id).done);

  // Another workstation typed the same name first; the same letters in other case, or a
  // model's name under another maker, are other names.
  const struct {
    // The new row's Id comes back through the reference. A null text in refused marks a name that
    // must be accepted.
    std::function<Outcome(std::int32_t&)> add;
    const char* refused;
  } cases[] = {
      {[](std::int32_t& i) { return AddNewManuf(QStringLiteral("HP"), i); }, "Название производителя не может повторяться!"},
      {[](std::int32_t& i) { return AddNewManuf(QStringLiteral("hp"), i); }, nullptr},
      {[](std::int32_t& i) { return AddNewType(QStringLiteral("МФУ"), i); }, "Название типа техники не может повторяться!"},
      {[](std::int32_t& i) { return AddNewModelApp(QStringLiteral("LJ 1020"), 1, 1, i); },
       "Название аппарата не может повторяться!"},
      {[](std::int32_t& i) { return AddNewModelApp(QStringLiteral("LJ 1020"), 2, 1, i); }, nullptr},
      {[](std::int32_t& i) { return AddNewAccess(QStringLiteral("Кабель"), i); }, "Название аксессуара не может повторяться!"},
      {[](std::int32_t& i) { return AddNewState(QStringLiteral("Диагностика"), i); },
       "Название состояния ремонта не может повторяться!"},
  };
  // The cases run in order on the same tables, so the total is taken anew for each. It starts at 2
  // makers and 4 models, 6 in all; the refused "HP" leaves 6, and the accepted "hp" makes it 7 for
  // the cases after it.
  for (const auto& c : cases) {
    const int before = one("SELECT Count(*) FROM CartManuf").toInt() + one("SELECT Count(*) FROM AppModels").toInt();
    // Starting from -1 tells a 0 written by the posting from a variable it did not touch: a
    // refusal has to reset the Id to 0, and an accepted name has to give another value.
    std::int32_t newId = -1;
    const Outcome o = c.add(newId);
    EXPECT_EQ(o.done, c.refused == nullptr) << c.refused;
    EXPECT_EQ(texts(o), c.refused ? QStringList{QString::fromUtf8(c.refused)} : QStringList()) << c.refused;
    EXPECT_EQ(newId == 0, c.refused != nullptr);
    if (c.refused) {
      EXPECT_EQ(one("SELECT Count(*) FROM CartManuf").toInt() + one("SELECT Count(*) FROM AppModels").toInt(), before);
    }
  }
  EXPECT_EQ(messages(), QStringList()) << "the window shows the refusals";
}

TEST_F(ReferenceTest, ANameIsRefusedEmptyOrLongerThanItsField) {
  // Limits are tried on both sides where it matters: 100 characters pass for a maker and 101 do
  // not, 150 pass for a model and 151 do not. The Cyrillic letters show that characters are
  // counted, not UTF-8 bytes. Blanks alone count as empty, while blanks around a name are
  // accepted.
  const struct {
    Page page;
    QString name;
    const char* refused;
  } cases[] = {
      {Page::Manuf, QString(100, u'я'), nullptr},
      {Page::Manuf, QString(101, u'я'), "Название производителя не может быть длиннее 100 символов!"},
      {Page::Models, QString(150, u'x'), nullptr},
      {Page::Models, QString(151, u'x'), "Название аппарата не может быть длиннее 150 символов!"},
      {Page::States, QString(51, u'x'), "Название состояния ремонта не может быть длиннее 50 символов!"},
      {Page::Types, QStringLiteral("   "), "Название типа техники не может быть пустым!"},
      {Page::Access, QStringLiteral(" Кабель "), nullptr},
  };
  for (const auto& c : cases) {
    const Refusal r = NameRefusal(c.page, c.name);
    EXPECT_EQ(r.text, c.refused ? QString::fromUtf8(c.refused) : QString()) << c.name.size();
  }
  // What the check would let through the table refuses whole.
  std::int32_t id = 0;
  // The adding and saving calls do not turn an overlong name into a refusal message; the error is
  // thrown to the caller, so NameRefusal has to be asked beforehand if the worker is to see a
  // text.
  EXPECT_EQ(testutils::errorOf([&] { AddNewState(QString(51, u'x'), id); }), 3163);
  // The first row is valid and comes before the overlong one. HP still reads "HP" afterwards, so
  // the whole page is undone, not just the row that failed.
  EXPECT_EQ(testutils::errorOf([&] { LoadFromFormManuf({{1, QStringLiteral("HP2")}, {2, QString(101, u'я')}}); }), 3163);
  EXPECT_EQ(rows("SELECT Name FROM CartManuf ORDER BY Id"), (QStringList{"HP", "Canon"}));
  EXPECT_EQ(one("SELECT Count(*) FROM AppState"), "0");
}

TEST_F(ReferenceTest, APageSaveWritesTheRowsGivenAndStampsThemOnly) {
  // Model 11 edited on the page; model 12 shown as HP's but moved to Canon meanwhile,
  // a change made elsewhere: the save is refused whole. Model 10 not edited.
  const QString models = QStringLiteral("SELECT Id, Name, Manuf, Type, TotalCards, Remark, SynhUpd FROM AppModels ORDER BY Id");
  // The first argument is the maker whose page is saved. Row 12 belongs to maker 2, so the save
  // throws, and row 11, listed before it, keeps both its old name and its stamp of 0.
  EXPECT_EQ(testutils::errorOf([] { LoadFromFormModelApp(1, {{11, "LJ M1132 MFP", "1", "", ""}, {12, "Чужой", "1", "5", "x"}}); }),
            3197);
  EXPECT_EQ(rows(models), (QStringList{"10|LJ 1020|1|1|0|Null|0", "11|LJ M1132|1|2|0|Null|0", "12|MF3010|2|2|0|Null|0"}));
  // The same edit without the stray row goes through. The type changes from 2 to 1, the blank
  // total is stored as 0 and the blank remark as Null. Models 10 and 12 were not given and keep
  // stamp 0.
  ASSERT_TRUE(LoadFromFormModelApp(1, {{11, "LJ M1132 MFP", "1", "", ""}}).done);
  EXPECT_EQ(rows(models), (QStringList{"10|LJ 1020|1|1|0|Null|0", "11|LJ M1132 MFP|1|1|0|Null|7", "12|MF3010|2|2|0|Null|0"}));
  // Without a maker the save is answered with done false, not with an error, and model 10 keeps
  // its name.
  EXPECT_FALSE(LoadFromFormModelApp(0, {{10, "Без производителя", "1", "", ""}}).done);
  EXPECT_EQ(one("SELECT Name FROM AppModels WHERE Id = 10"), "LJ 1020");

  run({"INSERT INTO AppState (Id, Name, Email, SynhUpd) VALUES (1, 'Ремонт', 0, 0)",
       "INSERT INTO AppState (Id, Name, Email, SynhUpd) VALUES (2, 'Готов', 0, 0)"});
  // The page passes the mail flag as its displayed word, and "Да" is stored as 1. State 1 was not
  // given and stays unstamped.
  ASSERT_TRUE(LoadFromFormSate({{2, "Готов к выдаче", "Да"}}).done);
  EXPECT_EQ(rows("SELECT Name, Email, SynhUpd FROM AppState ORDER BY Id"), (QStringList{"Ремонт|0|0", "Готов к выдаче|1|7"}));
  // Rows are matched by Id, not by position: type 2 is given first, yet each name lands on its own
  // row. The blank total again becomes 0.
  ASSERT_TRUE(LoadFromFormType({{2, "МФУ", ""}, {1, "Принтеры", "3"}}).done);
  EXPECT_EQ(rows("SELECT Name, TotalCards FROM AppTypes ORDER BY Id"), (QStringList{"Принтеры|3", "МФУ|0"}));
  // A row another workstation deleted meanwhile is refused as gone.
  EXPECT_EQ(testutils::errorOf([] { LoadFromFormAccess({{99, "Лоток"}}); }), 3167);
  // The edit of a row that is gone must not bring it back as a new one.
  EXPECT_EQ(one("SELECT Count(*) FROM AppAccess"), "0");
}

TEST_F(ReferenceTest, AMoveIsNotStampedARecountIs) {
  run({"INSERT INTO AppCards (Model, Serial) VALUES (10, 'A')", "INSERT INTO AppCards (Model, Serial) VALUES (10, 'B')",
       "INSERT INTO AppCards (Model, Serial) VALUES (12, 'C')"});
  // The second argument is the new maker: model 11 goes from maker 1 to 2 while its SynhUpd stays
  // 0.
  ASSERT_TRUE(MoveModel(11, 2, 1).done);
  EXPECT_EQ(one("SELECT Manuf, SynhUpd FROM AppModels WHERE Id = 11"), "2|0");
  EXPECT_FALSE(MoveModel(99, 2, 1).done);
  std::vector<std::int32_t> counts;
  // The counts come back in the order of the Ids asked for: two cards for model 10, none for 11.
  // Model 11 is stamped although its total stays 0, while model 12 was not asked for and keeps a
  // total of 0 despite its one card.
  ASSERT_TRUE(RecountModelCards({10, 11}, counts).done);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(rows("SELECT TotalCards, SynhUpd FROM AppModels ORDER BY Id"), (QStringList{"2|7", "0|7", "0|0"}));
  run({"INSERT INTO AppState (Id, Name, SynhUpd) VALUES (1, 'Ремонт', 0)"});
  // A colour is stored as a plain number, 0x3399FF reading back as 3381759, and like a move it
  // leaves the stamp at 0.
  ASSERT_TRUE(SetStateColor(1, 0x3399FF).done);
  EXPECT_EQ(one("SELECT Color, SynhUpd FROM AppState"), QString::number(0x3399FF) + "|0");
}

TEST_F(ReferenceTest, ADeletionIsRefusedWhileRowsReferToIt) {
  run({"INSERT INTO CartManuf (Id, Name) VALUES (3, 'Никто')", "INSERT INTO CartModels (Name, Manuf, Type) VALUES ('CE285A', 1, 1)",
       "INSERT INTO CartModels (Name, Manuf, Type) VALUES ('Q2612A', 1, 1)",
       "INSERT INTO AppCards (Id, Model, Serial) VALUES (5, 12, 'C')", "INSERT INTO AppRepair (Id, Cart) VALUES (8, 5)",
       "INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')", "INSERT INTO AppAccess (Id, Name) VALUES (2, 'Лоток')",
       "INSERT INTO AppRepaireAccs (ID_main, Access) VALUES (8, 1)",
       "INSERT INTO AppState (Id, Name) VALUES (1, 'Ремонт')", "INSERT INTO AppState (Id, Name) VALUES (2, 'Готов')",
       "UPDATE AppRepair SET Id_state = 1 WHERE Id = 8",
       // State 2 is only in the repair's history.
       "INSERT INTO AppRepairStates (Id_main, Id_state) VALUES (8, 2)"});
  // A refusal names the kinds of reference that exist and leaves out those with a count of 0.
  // Maker 1 has two cartridge models and two apparatus models and gets two lines; maker 2 has only
  // model 12 and gets one.
  const struct {
    Page page;
    std::int32_t id;
    const char* refused;
  } cases[] = {
      {Page::Manuf, 1, "Количество ссылок в моделях картриджей - 2\r\nКоличество ссылок в моделях аппаратов - 2"},
      {Page::Manuf, 2, "Количество ссылок в моделях аппаратов - 1"},
      {Page::Types, 2, "Количество ссылок в моделях аппаратов - 2"},
      {Page::Models, 12, "Количество ссылок в картах аппаратов - 1"},
      {Page::Access, 1, "Количество ссылок в ремонтах - 1"},
      {Page::States, 1, "Количество ссылок в ремонтах - 1"},
  };
  for (const auto& c : cases) {
    const Outcome o = DeleteReference(c.page, c.id);
    EXPECT_FALSE(o.done) << c.refused;
    // Several kinds of reference are joined into one message, so the count is 1 even for maker 1.
    // It is an ASSERT because the lines below index the first message.
    ASSERT_EQ(o.messages.size(), 1u) << c.refused;
    EXPECT_EQ(o.messages[0].text, QString::fromUtf8(c.refused));
    EXPECT_EQ(o.messages[0].title, "Удаление невозможно!");
    EXPECT_EQ(o.messages[0].style, vb::vbExclamation);
  }
  // Rows without a reference that blocks deletion. State 2 is among them: it is no repair's
  // current state, and an entry in a repair's history does not hold it back.
  const struct {
    Page page;
    std::int32_t id;
    const char* table;
  } free[] = {{Page::Manuf, 3, "CartManuf"}, {Page::Models, 10, "AppModels"}, {Page::Access, 2, "AppAccess"},
              {Page::States, 2, "AppState"}};
  for (const auto& f : free) {
    testsupport::failEachWriteInTurn([&] { DeleteReference(f.page, f.id); }, kReferenceTables);
    EXPECT_EQ(one(QStringLiteral("SELECT Count(*) FROM %1 WHERE Id = ?").arg(QLatin1String(f.table)), {f.id}), "0")
        << f.table;
  }
  // The history row outlives the state it points to, so code that reads AppRepairStates must cope
  // with an Id_state that has no row in AppState.
  EXPECT_EQ(rows("SELECT Id_main, Id_state FROM AppRepairStates"), QStringList{"8|2"});
  EXPECT_TRUE(DeleteReference(Page::Types, 99).done) << "a row deleted meanwhile is no failure";
  // The texts are compared to the letter, including the two spaces before the quoted name for a
  // maker and the single one for a state.
  EXPECT_EQ(DeleteQuestion(Page::Manuf, QStringLiteral("HP")), "Подтверждаете удаление производителя  \"HP\" ?");
  EXPECT_EQ(DeleteQuestion(Page::States, QStringLiteral("Ремонт")), "Подтверждаете удаление состояние ремонта \"Ремонт\" ?");
}

TEST_F(ReferenceTest, EveryWriteIsAllOrNothing) {
  run({"INSERT INTO AppState (Id, Name, Email) VALUES (1, 'Ремонт', 0)", "INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')",
       "INSERT INTO AppCards (Model, Serial) VALUES (10, 'A')"});
  std::int32_t id = 0;
  std::vector<std::int32_t> counts;
  // The operations share one database and their effects stay, so the order matters. Model 11 is
  // saved on maker 1's page before it is moved to maker 2; the other way round that save would be
  // refused as a row of another maker.
  const std::function<void()> operations[] = {
      [&] { AddNewManuf(QStringLiteral("Xerox"), id); },
      [&] { AddNewType(QStringLiteral("Сканер"), id); },
      [&] { AddNewModelApp(QStringLiteral("LJ P2055"), 1, 1, id); },
      [&] { AddNewAccess(QStringLiteral("Лоток"), id); },
      [&] { AddNewState(QStringLiteral("Готов"), id); },
      [] { LoadFromFormManuf({{1, "HP Inc"}, {2, "Canon Inc"}}); },
      [] { LoadFromFormType({{1, "Принтеры", "1"}, {2, "МФУ", "2"}}); },
      [] { LoadFromFormModelApp(1, {{10, "A", "2", "1", "r"}, {11, "B", "1", "0", ""}}); },
      [] { LoadFromFormAccess({{1, "Кабель USB"}}); },
      [] { LoadFromFormSate({{1, "Ремонт", "Да"}}); },
      [] { MoveModel(11, 2, 1); },
      [&] { RecountModelCards({10, 11}, counts); },
      [] { SetStateColor(1, 255); },
  };
  // The helper returns how many writes it made fail. A result of 0 would mean that the operation
  // wrote to none of the listed tables and that nothing had been proved about it.
  for (const auto& op : operations) EXPECT_GT(testsupport::failEachWriteInTurn(op, kReferenceTables), 0);
  // Xerox appears once although adding it was attempted repeatedly: the failed attempts left no
  // row behind.
  EXPECT_EQ(rows("SELECT Name FROM CartManuf ORDER BY Id"), (QStringList{"HP Inc", "Canon Inc", "Xerox"}));
  EXPECT_EQ(rows("SELECT Name, Manuf, TotalCards FROM AppModels ORDER BY Id"),
            (QStringList{"A|1|1", "B|2|0", "MF3010|2|0", "LJ P2055|1|0"}));
}

// Another workstation adds a model of the manufacturer between the check that let the
// deletion be asked and the deletion: the deletion counts again and refuses, and the
// model stays. A model added after the manufacturer went is refused.
TEST_F(ReferenceTest, AModelAddedByAnotherWorkstationIsNeverTakenByADeletion) {
  run({"INSERT INTO CartManuf (Id, Name) VALUES (3, 'Xerox')", "INSERT INTO CartManuf (Id, Name) VALUES (4, 'Ricoh')"});
  const QString path = folder.filePath(QStringLiteral("Server/server.yex"));
  // Adds a model from a separate process and returns its exit code: 0 for added, 2 for refused
  // with a message, 3 for a manufacturer that is gone, 4 for another vb::Error. MainDb is closed
  // before the fork so that parent and child do not share a connection, and the child opens its
  // own.
  const auto elsewhere = [&](std::int32_t manuf) {
    MainDb.Close();
    const pid_t pid = fork();
    if (pid == 0) {
      MainDb = dao::OpenDatabase(path);
      std::int32_t id = 0;
      int code = 0;
      try {
        code = AddNewModelApp(QStringLiteral("Phaser 3020"), manuf, 1, id).done ? 0 : 2;
      } catch (const vb::Error& e) {
        // 5: the posting found the manufacturer gone; 3201: the database refused the row.
        code = e.number() == 5 || e.number() == 3201 ? 3 : 4;
      }
      // _exit ends the child at once, without running the parent's exit handlers or going on with
      // the remaining tests in a second copy of the program.
      _exit(code);
    }
    int status = 0;
    // Waiting for the child fixes the order: its model is in the table before the deletion is
    // tried, so the outcome does not depend on timing. A child that ended abnormally gives -1,
    // which matches no expected code.
    waitpid(pid, &status, 0);
    MainDb = dao::OpenDatabase(path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_FALSE(DeleteRefusal(Page::Manuf, 3).refused());  // the worker is asked now
  // This has to be an ASSERT: if the model had not been added, the deletion below would rightly
  // succeed and the later checks would mean nothing.
  ASSERT_EQ(elsewhere(3), 0);
  const Outcome refused = DeleteReference(Page::Manuf, 3);
  EXPECT_EQ(texts(refused), QStringList{"Количество ссылок в моделях аппаратов - 1"});
  EXPECT_EQ(rows("SELECT AppModels.Name FROM AppModels WHERE Manuf = 3"), QStringList{"Phaser 3020"});

  ASSERT_TRUE(DeleteReference(Page::Manuf, 4).done);
  // The reverse order: manufacturer 4 is already deleted, so the other process gets 3 and no model
  // is left pointing to a missing manufacturer.
  EXPECT_EQ(elsewhere(4), 3);
  EXPECT_EQ(one("SELECT Count(*) FROM AppModels WHERE Manuf = 4"), "0");
}

}  // namespace
