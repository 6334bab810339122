#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"
#include "main_db_fixture.h"
#include "testutils.h"
#include "VbError.h"

using vb::Variant;

TEST_F(MainDbTest, SingleValuesAndCounts) {
  EXPECT_EQ(ReturnValueFromRecordset(QStringLiteral("SELECT Qty FROM Items WHERE Id = 1"), QStringLiteral("x")),
            Variant(5));
  // A record holding Null gives 0, no record gives the default exactly as passed.
  EXPECT_EQ(ReturnValueFromRecordset(QStringLiteral("SELECT Qty FROM Items WHERE Id = 2"), QStringLiteral("x")),
            Variant(std::int16_t{0}));
  EXPECT_EQ(ReturnValueFromRecordset(QStringLiteral("SELECT Qty FROM Items WHERE Id = 99"), QStringLiteral("x")),
            Variant(QStringLiteral("x")));
  EXPECT_EQ(ReturnValueFromRecordset(QStringLiteral("SELECT Id FROM Items WHERE Name = ?"), QStringLiteral("0"),
                                     {Variant(QStringLiteral("o'brien"))}),
            Variant(3));

  EXPECT_EQ(ReturnValueRecordsCount(QStringLiteral("SELECT * FROM Items WHERE Code = 'ABC'"), 0), 2);
  EXPECT_EQ(ReturnValueRecordsCount(QStringLiteral("SELECT * FROM Items WHERE Code = 'none'"), -1), -1);

  SetValueToRecordset(QStringLiteral("SELECT Qty FROM Items WHERE Code = ? ORDER BY Id"), Variant(9),
                      {Variant(QStringLiteral("ABC"))});
  SetValueToRecordset(QStringLiteral("SELECT Qty FROM Items WHERE Id = 99"), Variant(9));
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Qty FROM Items ORDER BY Id")),
            (QStringList{QStringLiteral("9"), QStringLiteral("Null"), QStringLiteral("7")}));
  EXPECT_TRUE(dialogs.messages().empty());

  EXPECT_TRUE(ReturnValueFromRecordset(QStringLiteral("SELECT Qty FROM Nowhere"), QStringLiteral("x")).isEmpty());
  EXPECT_EQ(ReturnValueRecordsCount(QStringLiteral("SELECT * FROM Nowhere"), 5), 0);
  SetValueToRecordset(QStringLiteral("SELECT Qty FROM Nowhere"), Variant(1));
  const auto m = dialogs.messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].title, QStringLiteral("Work:ReturnValueFromRecordset "));
  EXPECT_EQ(m[1].title, QStringLiteral("Work:ReturnValueRecordsCount "));
  EXPECT_EQ(m[2].title, QStringLiteral("Work:SetValueToRecordset "));
  EXPECT_EQ(m[0].style, vb::vbCritical);
}

// The readers of a field's or a cell's value: nothing there, or a value that is not a
// number, reads as 0 rather than raising 13; a fraction rounds as CLng rounds.
TEST(ValueReaders, NumbersAndIdsFromFieldsAndTexts) {
  struct Case {
    Variant value;
    double number;
    std::int32_t whole;
  };
  const Case cases[] = {
      {Variant(), 0, 0},
      {Variant::null(), 0, 0},
      {Variant(7), 7, 7},
      {Variant(2.5), 2.5, 2},
      {Variant(3.5), 3.5, 4},
      {Variant(true), -1, -1},
      {Variant(QStringLiteral(" 12,5 ")), 12.5, 12},
      {Variant(QStringLiteral("1.5e1")), 15, 15},
      {Variant(QStringLiteral("")), 0, 0},
      {Variant(QStringLiteral("  ")), 0, 0},
      {Variant(QStringLiteral("12a")), 0, 0},
      {Variant(vb::Date::fromParts(2026, 3, 7)), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.value.isString() ? c.value.stringRef() : QString::number(static_cast<int>(c.value.type()))).toStdString());
    EXPECT_DOUBLE_EQ(numberOf(c.value), c.number);
    EXPECT_EQ(longOf(c.value), c.whole);
    if (c.value.isString()) {
      EXPECT_DOUBLE_EQ(numberOf(c.value.stringRef()), c.number);
      EXPECT_EQ(longOf(c.value.stringRef()), c.whole);
    }
  }
  EXPECT_THROW(longOf(Variant(3e10)), vb::Error);
}

TEST(ValueReaders, DatesOrNull) {
  const vb::Date day = vb::Date::fromParts(2026, 3, 7);
  EXPECT_EQ(dateOrNull(std::optional<vb::Date>(day)), Variant(day));
  EXPECT_TRUE(dateOrNull(std::optional<vb::Date>()).isNull());
  EXPECT_EQ(dateOrNull(QStringLiteral(" 07.03.2026 ")), Variant(day));
  for (const QString& text : {QString(), QStringLiteral("  "), QStringLiteral("31.02.2026"), QStringLiteral("завтра")})
    EXPECT_TRUE(dateOrNull(text).isNull()) << text.toStdString();
}

TEST_F(MainDbTest, FirstValueFallsBackOnNoRecordAndOnNull) {
  EXPECT_EQ(firstValue(QStringLiteral("SELECT Qty FROM Items WHERE Id = ?"), {Variant(1)}), Variant(5));
  EXPECT_TRUE(firstValue(QStringLiteral("SELECT Qty FROM Items WHERE Id = 2")).isNull());
  EXPECT_EQ(firstValue(QStringLiteral("SELECT Qty FROM Items WHERE Id = 2"), {}, Variant(0)), Variant(0));
  EXPECT_EQ(firstValue(QStringLiteral("SELECT Qty FROM Items WHERE Id = 99"), {}, Variant(-1)), Variant(-1));
  EXPECT_THROW(firstValue(QStringLiteral("SELECT Qty FROM Nowhere")), vb::Error);
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainDbTest, DeleteRecordTakesTheFirstMatchOnly) {
  struct Case {
    Variant table, field, value;
    bool deleted;
    const char* remaining;  // ids left, in order
  } cases[] = {
      {Variant(QStringLiteral("Items")), Variant(QStringLiteral("Code")), Variant(QStringLiteral("ABC")), true, "2,3"},
      {Variant(QStringLiteral("Items")), Variant(QStringLiteral("Code")), Variant(QStringLiteral("ABC")), true, "2"},
      {Variant(QStringLiteral("Items")), Variant(QStringLiteral("Id")), Variant(QStringLiteral("2")), true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeleteRecord(c.table, c.field, c.value), c.deleted);
    EXPECT_EQ(t.rows(QStringLiteral("SELECT Id FROM Items ORDER BY Id")).join(u','), QString::fromUtf8(c.remaining));
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainDbTest, DeleteRecordBindsItsValue) {
  // A quote in the value is only a character to match, and a text of digits is a number.
  EXPECT_TRUE(DeleteRecord(QStringLiteral("Items"), QStringLiteral("Name"), QStringLiteral("O'Brien")));
  EXPECT_FALSE(DeleteRecord(QStringLiteral("Items"), QStringLiteral("Name"), QStringLiteral("x' OR 'a'='a")));
  EXPECT_TRUE(DeleteRecord(QStringLiteral("Items"), QStringLiteral("Code"), Variant(15)));
  EXPECT_TRUE(DeleteRecord(QStringLiteral("Items"), QStringLiteral("Id"), Variant(1.0)));
  EXPECT_TRUE(t.rows(QStringLiteral("SELECT Id FROM Items")).isEmpty());
  EXPECT_TRUE(dialogs.messages().empty());

  EXPECT_FALSE(DeleteRecord(QString(), QStringLiteral("Id"), Variant(1)));
  EXPECT_FALSE(DeleteRecord(QStringLiteral("Items"), QStringLiteral("Id"), vb::Null));
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(DeleteRecord(QStringLiteral("Nowhere"), QStringLiteral("Id"), Variant(1)));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Удалене записи Nowhere"));
}

TEST_F(MainDbTest, ClearRecordsetAndComboList) {
  {
    dao::Recordset none = MainDb.OpenRecordset(QStringLiteral("SELECT * FROM Items WHERE Id = 99"));
    ClearRecordset(none);
    dao::Recordset abc = MainDb.OpenRecordset(QStringLiteral("SELECT * FROM Items WHERE Code = 'ABC'"));
    abc.MoveLast();
    ClearRecordset(abc);
  }
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Id FROM Items")), QStringList{QStringLiteral("2")});

  MainDb.Execute(QStringLiteral("INSERT INTO Items (Name, Code) VALUES (Null, 'X')"));
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, Name FROM Items ORDER BY Id"), dao::dbOpenSnapshot);
  EXPECT_EQ(BuildComboList(rs), QStringLiteral(";2;Барабан;4;"));  // a Null name adds nothing
  EXPECT_FALSE(rs.isOpen());
  dao::Recordset empty = MainDb.OpenRecordset(QStringLiteral("SELECT Id, Name FROM Items WHERE Id = 0"));
  EXPECT_EQ(BuildComboList(empty), QString());
  EXPECT_FALSE(empty.isOpen());
  EXPECT_TRUE(dialogs.messages().empty());
}

// A record class's kept record changed meanwhile (here by an action query; another
// workstation's change is the same): the edit reads it again and keeps that change, where
// a plain Edit refuses.
TEST_F(MainDbTest, AKeptRecordChangedMeanwhileIsReadAgainBeforeItIsEdited) {
  dao::Recordset kept = t.db().OpenRecordset(QStringLiteral("SELECT Name, Qty FROM Items WHERE Id = 1"), dao::dbOpenDynaset);
  t.db().Execute(QStringLiteral("UPDATE Items SET Qty = 6 WHERE Id = 1"));
  EditAsStored(kept);
  kept(QStringLiteral("Name")) = QStringLiteral("Тонер черный");
  kept.Update();
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Name, Qty FROM Items WHERE Id = 1")), QStringList{QStringLiteral("Тонер черный|6")});
  t.db().Execute(QStringLiteral("DELETE FROM Items WHERE Id = 1"));
  EXPECT_EQ(testutils::errorOf([&] { EditAsStored(kept); }), 3167);
}

// A value the worker cannot tell from the one read is no change: Null, Empty and ""
// alike, Null beside a number as 0, a flag by its truth, a text exactly.
TEST(RowAsRead, ValuesTheWorkerCannotTellApartAreTheSame) {
  const vb::Variant null = vb::Variant::null();
  struct Case {
    vb::Variant a, b;
    bool same;
  } cases[] = {
      {null, vb::Variant(), true},           {null, QString(), true},          {null, 0, true},
      {null, 0.5, false},                    {350.5, 350.5, true},             {360, 350.5, false},
      {std::int16_t{3}, 3.0, true},          {true, 1, true},                  {false, null, true},
      {true, false, false},                  {QStringLiteral("шт"), QStringLiteral("шт "), false},
      {QStringLiteral("5"), 5, true},        {QStringLiteral("12,5"), 12.5, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameFieldValue(c.a, c.b), c.same) << textOf(c.a).toStdString() << " / " << textOf(c.b).toStdString();
    EXPECT_EQ(SameFieldValue(c.b, c.a), c.same) << textOf(c.a).toStdString() << " / " << textOf(c.b).toStdString();
  }
}

// Only the fields that changed since the row was read are written, what another writer
// put into the others stays; a row changed in a field read since is refused whole, and
// one deleted too; a row as read is not touched.
TEST_F(MainDbTest, OnlyChangedFieldsAreWrittenAndARowChangedSinceItWasReadIsRefused) {
  const QStringList fields{QStringLiteral("Name"), QStringLiteral("Qty")};
  const FieldValues read = StoredFields(QStringLiteral("Items"), 1, fields);
  ASSERT_EQ(read.size(), 2u);
  t.db().Execute(QStringLiteral("UPDATE Items SET Code = 'XYZ' WHERE Id = 1"));
  EXPECT_TRUE(WriteChangedFields(QStringLiteral("Items"), 1, read, {{QStringLiteral("Name"), QStringLiteral("Тонер")}, {QStringLiteral("Qty"), 6}}));
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Name, Code, Qty FROM Items WHERE Id = 1")), QStringList{QStringLiteral("Тонер|XYZ|6")});
  // Read before the 6 went in: refused, nothing written.
  EXPECT_EQ(testutils::errorOf([&] { WriteChangedFields(QStringLiteral("Items"), 1, read, {{QStringLiteral("Name"), QStringLiteral("Тонер А")}}); }),
            3197);
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Name, Qty FROM Items WHERE Id = 1")), QStringList{QStringLiteral("Тонер|6")});
  // Nothing changed: nothing read, nothing written, even of a row gone.
  t.db().Execute(QStringLiteral("DELETE FROM Items WHERE Id = 1"));
  EXPECT_FALSE(WriteChangedFields(QStringLiteral("Items"), 1, read, {{QStringLiteral("Qty"), 5}}));
  EXPECT_EQ(testutils::errorOf([&] { WriteChangedFields(QStringLiteral("Items"), 1, read, {{QStringLiteral("Qty"), 7}}); }), 3167);
}
