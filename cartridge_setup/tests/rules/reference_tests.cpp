// The cartridge reference tables: new rows, saves, web-exchange stamps and the checks
// before a deletion.
#include "cartridge_setup/CartReference.h"
#include "cartridge_setup/CartReferenceDelete.h"
#include "installed_db.h"
#include "testutils.h"

using namespace cartridge_setup::cartref;

namespace {

// Setting 30 is removed before each test because the SynhAdd and SynhUpd stamps are counted from
// it. Without its row the next stamp is 1, so the tests can expect exact stamp numbers whatever
// the installed database held.
struct ReferenceTest : InstalledDbTest {
  void SetUp() override {
    InstalledDbTest::SetUp();
    run({"DELETE FROM CartPar WHERE Doc = 30"});
  }
};

}  // namespace

TEST_F(ReferenceTest, NewRowsTakeTheirDefaultsAndTheFirstStampIsOne) {
  // Type 4 goes in before type 3, so the check of LowestCartType below shows that it picks by Id
  // and not by the order of insertion.
  run({"INSERT INTO CartType (Id, Name) VALUES (4, 'Струйный')", "INSERT INTO CartType (Id, Name) VALUES (3, 'Лазерный')"});
  const std::int32_t byHand = AddNewCartr(QStringLiteral("CE285A"), 7, 0, QString()).value;
  // Setting 30 was missing: it now reads "0", and the stamp is one above it.
  EXPECT_EQ(one("SELECT Proc FROM CartPar WHERE Doc = 30"), "0");
  // The type was given as 0 and is stored as 1, and the empty cycles text is stored as 0.
  EXPECT_EQ(one("SELECT Name, Manuf, Type, Cycles, Norm, SynhAdd FROM CartModels WHERE Id = ?", {byHand}),
            "CE285A|7|1|0|0|1");
  ASSERT_EQ(LowestCartType(), 3);
  // A type other than 0 is kept as given: 3 here.
  const std::int32_t pasted = AddNewCartrBuffer(QStringLiteral("Q2612A"), 7, LowestCartType());
  EXPECT_EQ(one("SELECT Type, Cycles FROM CartModels WHERE Id = ?", {pasted}), "3|0");

  // The blanks around the number must not matter: ' 41 ' is read as 41, so the next stamp is 42.
  run({"UPDATE CartPar SET Proc = ' 41 ' WHERE Doc = 30"});
  const std::int32_t type = AddNewTypeSpec(2, QStringLiteral("Рециклинг"), QStringLiteral("много"));
  // A day limit that is no number ("много") becomes 0 when a specification type is added. The save
  // of cartridge types is stricter and raises a type mismatch for such a text.
  EXPECT_EQ(one("SELECT ClassId, Name, DayLimit, SynhAdd FROM TovarsSpecType WHERE Id = ?", {type}), "2|Рециклинг|0|42");
  // A cartridge type added and never saved keeps the field's default barcode kind.
  const std::int32_t kind = AddNewType(QStringLiteral("Матричный")).value;
  // A later save with an empty barcode cell writes "Произвольная" instead, so "0" marks a type
  // that has not been saved from the list.
  EXPECT_EQ(one("SELECT BarCodeType FROM CartType WHERE Id = ?", {kind}), "0");
  // Norm times may be fractions typed with a decimal comma, unlike a model's cycles, which must be
  // whole.
  const std::int32_t norm = AddNewNorma({0, QStringLiteral("Норма А"), QStringLiteral("1,5"), QStringLiteral("2,25"),
                                         QStringLiteral("3")}).value;
  EXPECT_EQ(one("SELECT Name, TimeZap, TimeRec, TimeMan FROM CartNorm WHERE ID = ?", {norm}), "Норма А|1,5|2,25|3");
}

TEST_F(ReferenceTest, SavesRewriteEveryListedRowAndStampEveryModel) {
  // The rows are addressed below by the Ids they get in order of insertion: A, B and C are models
  // 1, 2 and 3, and the cartridge type is 1.
  run({"INSERT INTO CartModels (Name, Manuf, Type, Cycles, SynhUpd) VALUES ('A', 1, 1, 2, 0)",
       "INSERT INTO CartModels (Name, Manuf, Type, Cycles, SynhUpd) VALUES ('B', 1, 1, 2, 0)",
       "INSERT INTO CartModels (Name, Manuf, Type, Cycles, SynhUpd) VALUES ('C', 2, 1, 2, 0)",
       "INSERT INTO CartType (Name, DayLimit, BarCodeType) VALUES ('Лазерный', 5, 'Последовательная')",
       "INSERT INTO CartCardsAdvice (Name) VALUES ('Пятна')"});
  // Only B was edited and is written. Every model of the manufacturer is stamped, A too.
  LoadFromFormCartr(1, {{2, "B2", "1", "", "3", "1", "0", "4"}});
  const QString models = QStringLiteral("SELECT Name, Manuf, Cycles, TotalCards, TotaSpec, MinZap, SynhUpd FROM CartModels ORDER BY Id");
  // B's empty cycles cell overwrites the stored 2 with 0. A gets the stamp 1 but keeps its Null
  // counts, which shows that it was stamped and not rewritten; C, of manufacturer 2, keeps 0.
  EXPECT_EQ(rows(models), (QStringList{"A|1|2|Null|Null|0|1", "B2|1|0|3|1|4|1", "C|2|2|Null|Null|0|0"}));
  // C has moved to manufacturer 2 meanwhile: a change made elsewhere, and the save is
  // refused whole.
  EXPECT_EQ(testutils::errorOf([] { LoadFromFormCartr(1, {{2, "B3", "1", "", "3", "1", "0", "4"}, {3, "C", "1", "9", "", "", "", ""}}); }),
            3197);
  // Row B3 was good in itself, yet B2 is still there, and the stamps are still 1: the stamping is
  // undone together with the rows.
  EXPECT_EQ(rows(models), (QStringList{"A|1|2|Null|Null|0|1", "B2|1|0|3|1|4|1", "C|2|2|Null|Null|0|0"}));
  // A model's cycles and minimum stock are whole counts: a fraction or a negative from a
  // careless caller is refused (5), never cut, and nothing of the list is written.
  for (const auto& c : {std::pair{"2,5", "4"}, std::pair{"2", "1.5"}, std::pair{"-1", "4"}}) {
    // Each pair holds one bad figure beside a good one, so the error can only come from the bad
    // one. A fraction is tried with a comma and with a point.
    const char* cycles = c.first;
    const char* minZap = c.second;
    SCOPED_TRACE(std::string(cycles) + " / " + minZap);
    EXPECT_EQ(testutils::errorOf([&] { LoadFromFormCartr(1, {{2, "B2", "1", cycles, "3", "1", "0", minZap}}); }), 5);
    EXPECT_EQ(rows(models), (QStringList{"A|1|2|Null|Null|0|1", "B2|1|0|3|1|4|1", "C|2|2|Null|Null|0|0"}));
  }
  EXPECT_EQ(testutils::errorOf([] { AddNewCartr(QStringLiteral("Z"), 1, 1, QStringLiteral("3,7")); }), 5);

  LoadFromFormType({{1, "Лазерный", "", ""}});
  // Empty cells are written too and do not leave the old values: the day limit goes from 5 to 0,
  // and the barcode kind from "Последовательная" to "Произвольная".
  EXPECT_EQ(one("SELECT DayLimit, BarCodeType FROM CartType"), "0|Произвольная");
  // The Id is looked up by name, so the test does not depend on which other advice rows the table
  // holds.
  const std::int32_t advice = std::stoi(one("SELECT Id FROM CartCardsAdvice WHERE Name = 'Пятна'").toStdString());
  LoadFromFormRecom({{advice, "Пятна", "", "Да", "Нет"}});
  // The cells arrive as "Да" and "Нет" and are stored as True and False; the empty specification
  // type is stored as 0.
  EXPECT_EQ(one("SELECT [Default], WriteOff, TovarsSpecType FROM CartCardsAdvice WHERE Id = ?", {advice}), "True|False|0");
}

TEST_F(ReferenceTest, ASaveThatFailsOnOneRowWritesNoneOfThem) {
  run({"INSERT INTO CartType (Name, DayLimit) VALUES ('A', 1)", "INSERT INTO CartType (Name, DayLimit) VALUES ('B', 2)"});
  // The good row stands first on purpose: a save that wrote row by row without one transaction
  // around it would leave "A2|7" behind.
  EXPECT_EQ(testutils::errorOf([] { LoadFromFormType({{1, "A2", "7", ""}, {2, "B", "десять", ""}}); }), vb::err::TypeMismatch);
  EXPECT_EQ(rows("SELECT Name, DayLimit FROM CartType ORDER BY Id"), (QStringList{"A|1", "B|2"}));
}

TEST_F(ReferenceTest, DeletionIsRefusedWhileRowsReferToIt) {
  // The expected counts rely on Ids given in order of insertion: CE285A is model 1 with two cards
  // and norm 1, Q2612A is model 2 without either.
  run({"INSERT INTO CartManuf (Name) VALUES ('HP')",                 // 1: cartridge and apparatus models
       "INSERT INTO CartManuf (Name) VALUES ('Canon')",              // 2: apparatus models only
       "INSERT INTO CartManuf (Name) VALUES ('Никто')",              // 3: free
       "INSERT INTO CartModels (Name, Manuf, Type, Norm) VALUES ('CE285A', 1, 1, 1)",
       "INSERT INTO CartModels (Name, Manuf, Type, Norm) VALUES ('Q2612A', 1, 1, 0)",
       "INSERT INTO AppModels (Name, Manuf) VALUES ('LBP', 1)", "INSERT INTO AppModels (Name, Manuf) VALUES ('MF', 2)",
       "INSERT INTO AppModels (Name, Manuf) VALUES ('MF2', 2)",
       "INSERT INTO CartCards (Model) VALUES (1)", "INSERT INTO CartCards (Model) VALUES (1)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, 4, 1, 1)",
       "INSERT INTO CartNorm (Name) VALUES ('Норма')"});
  // The types start at 5, so the "three first" ones are those with the lowest Ids present (5, 6
  // and 7), not the Ids 1 to 3.
  for (int id : {5, 6, 7, 8, 9}) run({QStringLiteral("INSERT INTO TovarsSpecType (Id, Name) VALUES (%1, 'Тип')").arg(id)});
  // The update has no condition and must run while only one TovarsSpec exists. That one, used by
  // the work, moves to type 9; the TovarsSpec inserted next keeps type 8 and has no work.
  run({"INSERT INTO CartCardsTable (Id_main, Spec) VALUES (1, 1)", "UPDATE TovarsSpec SET Id_type = 9"});
  run({"INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (2, 8, 1, 1)"});

  // An empty text stands for a deletion that is allowed; title and icon are then not compared.
  struct Case {
    RefTable table;
    int id;
    const char* text;
    const char* title;
    int icon;
  };
  // A refusal has one line for each kind of reference that was found, and a count of 0 gives no
  // line. HP has 2 cartridge models and 1 apparatus model, so two lines; Canon has 0 and 2, so one
  // line.
  const Case cases[] = {
      {RefTable::Manuf, 1, "Количество ссылок в моделях картриджей - 2\r\nКоличество ссылок в моделях аппаратов - 1",
       "Удаление невозможно!", vb::vbExclamation},
      {RefTable::Manuf, 2, "Количество ссылок в моделях аппаратов - 2", "Удаление невозможно!", vb::vbExclamation},
      {RefTable::Manuf, 3, "", "", 0},
      {RefTable::CartType, 1, "Количество ссылок в картриджах - 2", "Удаление невозможно!", vb::vbExclamation},
      {RefTable::Model, 1, "Количество ссылок в картах картриджей - 2\r\nКоличество ссылок в спецификациях - 1",
       "Удалите существующие ссылки!", vb::vbExclamation},
      {RefTable::Model, 2, "Количество ссылок в спецификациях - 1", "Удалите существующие ссылки!", vb::vbExclamation},
      // The three oldest types are fixed; the fourth goes though a TovarsSpec of it
      // exists, as long as no work used one; the fifth was used by a work.
      {RefTable::SpecType, 7, "Три первых типа спецификаций фиксированы и не подлежат удалению!", "Karvo 3.1",
       vb::vbInformation},
      {RefTable::SpecType, 8, "", "", 0},
      {RefTable::SpecType, 9, "Количество ссылок в картриджах - 1", "Удаление невозможно!", vb::vbExclamation},
      {RefTable::Norm, 1, "Количество нормированных картриджей - 1", "Удаление невозможно!", vb::vbExclamation},
      {RefTable::Advice, 1, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Refusal r = DeleteRefusal(c.table, c.id);
    EXPECT_EQ(r.text, QString::fromUtf8(c.text));
    if (!r.refused()) continue;
    EXPECT_EQ(r.title, QString::fromUtf8(c.title));
    EXPECT_EQ(r.style, c.icon);
  }
  // DeleteReference makes the same check itself, so a caller that never asked DeleteRefusal is
  // refused as well.
  const Outcome refused = DeleteReference(RefTable::Manuf, 1);
  EXPECT_FALSE(refused.done);
  ASSERT_EQ(refused.messages.size(), 1u);
  EXPECT_EQ(refused.messages[0].title, "Удаление невозможно!");
  EXPECT_TRUE(DeleteReference(RefTable::SpecType, 8).done);
  EXPECT_TRUE(DeleteReference(RefTable::Manuf, 3).done);
  // HP is still there after its refused deletion; only the manufacturer without references is
  // gone.
  EXPECT_EQ(rows("SELECT Id FROM CartManuf ORDER BY Id"), (QStringList{"1", "2"}));
  EXPECT_EQ(rows("SELECT Id FROM TovarsSpecType ORDER BY Id"), (QStringList{"5", "6", "7", "9"}));
  EXPECT_EQ(one("SELECT Count(*) FROM TovarsSpec"), "2");  // nothing that referred to the type changes
}

TEST_F(ReferenceTest, ANormIsCountedAgainWhenItIsDeleted) {
  run({"INSERT INTO CartNorm (Name) VALUES ('Норма')"});
  // This is the state the worker saw before confirming. The model inserted next makes that answer
  // stale, so DeleteReference must count again at the moment of deletion rather than rely on it.
  ASSERT_FALSE(DeleteRefusal(RefTable::Norm, 1).refused());  // the list showed 0 models
  run({"INSERT INTO CartModels (Name, Manuf, Type, Norm) VALUES ('A', 1, 1, 1)"});  // another workstation
  const Outcome outcome = DeleteReference(RefTable::Norm, 1);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].text, "Количество нормированных картриджей - 1");
  EXPECT_EQ(one("SELECT Count(*) FROM CartNorm"), "1");
}

// The wording differs by table and is compared to the character, spaces included. No database is
// needed, hence the plain TEST.
TEST(DeleteQuestion, NamesTheRowInQuotes) {
  EXPECT_EQ(DeleteQuestion(RefTable::Manuf, QStringLiteral("HP")), "Подтверждаете удаление производителя  \"HP\" ?");
  EXPECT_EQ(DeleteQuestion(RefTable::Quality, QStringLiteral("Плохо")),
            "Подтверждаете удаление оценки качества отпечатка \"Плохо\" ?");
}

TEST(SetDefaultRecom, KeepsAtMostOneDefault) {
  // `row` counts from 0 and is the cell the worker sets to `choice`; `before` and `after` are the
  // whole column, since one choice can change other cells too.
  struct Case {
    std::vector<QString> before;
    std::size_t row;
    const char* choice;
    std::vector<QString> after;
  };
  const QString y = QStringLiteral("Да"), n = QStringLiteral("Нет");
  const Case cases[] = {
      {{y, n, n}, 2, "Да", {n, n, y}},
      {{n, y, n}, 1, "Нет", {y, n, n}},  // the default falls back to the first row
      {{y, n, n}, 0, "Нет", {n, n, n}},  // the first row itself leaves no default
      {{n, n, n}, 2, "Нет", {n, n, n}},  // it was not the default
      {{y}, 0, "Нет", {n}},
  };
  for (const Case& c : cases) {
    // SetDefaultRecom changes the cells in place, so it works on a copy of the constant case.
    std::vector<QString> cells = c.before;
    SetDefaultRecom(cells, c.row, QString::fromUtf8(c.choice));
    EXPECT_EQ(cells, c.after);
  }
}
