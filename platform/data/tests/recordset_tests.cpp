// Recordsets as the program uses them: reading, editing through dynasets, the new
// counter before Update, Find with criteria, and the FIFO cursor over a join.
#include <gtest/gtest.h>

#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "testutils.h"

namespace {

using vb::Variant;

using testutils::errorOf;

// Rows get counters 1, 2 and 3 in insertion order, and the tests below look records up by these
// numbers. Only the first row fills Price, Weight and Init. In the other two, Price and Weight
// stay Null and Init takes its Now() default, so no test can expect a fixed date there.
QStringList clients() {
  return {"CREATE TABLE Clients (Id COUNTER, Name TEXT(20), Qty SHORT, Price CURRENCY, Active YESNO, Init DATETIME DEFAULT Now(), "
          "Weight DOUBLE, Remark MEMO)",
          "CREATE UNIQUE INDEX Name ON Clients (Name)",
          "INSERT INTO Clients (Name, Qty, Price, Active, Init, Weight) VALUES ('Иванов', 1, 10.5, True, #03/01/2026 10:00:00#, 1.25)",
          "INSERT INTO Clients (Name, Qty, Active) VALUES ('Петров', 2, False)",
          "INSERT INTO Clients (Name, Qty, Active) VALUES ('Сидоров', 3, False)"};
}

TEST(Recordset, SnapshotMovesAndCountsAsDao) {
  testutils::TempDatabase t(clients());
  dao::Recordset rs = t.db().OpenRecordset("SELECT Name FROM Clients ORDER BY Id", dao::dbOpenSnapshot);
  EXPECT_FALSE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 1);  // only the first record has been reached
  rs.MoveNext();
  EXPECT_EQ(rs.RecordCount(), 2);
  rs.MoveLast();
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs("Name").Value(), Variant("Сидоров"));
  // Stepping off the last record is allowed and sets Eof. Only a read or a further MoveNext from
  // there raises the error, and MovePrevious then returns to the last record. Bof mirrors this at
  // the other end.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(errorOf([&] { rs("Name").Value(); }), dao::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), dao::err::NoCurrentRecord);
  rs.MovePrevious();
  EXPECT_EQ(rs(0).Value(), Variant("Сидоров"));
  rs.MoveFirst();
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), dao::err::NoCurrentRecord);

  // An empty result is at Bof and Eof at once, and even MoveFirst and MoveLast raise an error, so
  // a caller has to test Eof before moving.
  dao::Recordset empty = t.db().OpenRecordset("SELECT * FROM Clients WHERE Id = 0", dao::dbOpenSnapshot);
  EXPECT_TRUE(empty.Bof() && empty.Eof());
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(errorOf([&] { empty.MoveFirst(); }), dao::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { empty.MoveLast(); }), dao::err::NoCurrentRecord);
}

TEST(Recordset, FieldsReadBackAsTheirJetTypes) {
  testutils::TempDatabase t(clients());
  t.run({"CREATE TABLE [Справочник] ([Код] COUNTER, [Наименование] TEXT(50))",
         "INSERT INTO [Справочник] ([Наименование]) VALUES ('Тонер')"});
  dao::Recordset rs = t.db().OpenRecordset("SELECT * FROM Clients WHERE Id = 1", dao::dbOpenSnapshot);
  EXPECT_EQ(rs("Id").Value().type(), vb::VarType::Long);
  EXPECT_EQ(rs("Qty").Value(), Variant(static_cast<std::int16_t>(1)));
  // Currency is built from a whole number of ten-thousandths: 10.5 × 10000 = 105000.
  EXPECT_EQ(rs("Price").Value(), Variant(vb::Currency{105000}));
  EXPECT_EQ(rs("Active").Value(), Variant(true));
  EXPECT_EQ(rs("Init").Value(), Variant(vb::Date::fromParts(2026, 3, 1, 10)));
  EXPECT_EQ(rs("Weight").Value(), Variant(1.25));
  EXPECT_TRUE(rs("Remark").Value().isNull());
  EXPECT_EQ(rs("Init").Type(), dao::dbDate);
  // Size is the declared width of the column, not the length of the stored name, which has six
  // letters.
  EXPECT_EQ(rs("Name").Size(), 20);
  EXPECT_EQ(errorOf([&] { rs("Nosuch"); }), dao::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { rs(99); }), dao::err::ItemNotFound);

  // The table and both fields are named in a different letter case than they were created with, so
  // name matching has to fold Cyrillic letters as well as Latin ones.
  dao::Recordset ru = t.db().OpenRecordset("SELECT [Справочник].* FROM [справочник]", dao::dbOpenSnapshot);
  EXPECT_EQ(ru("наименование").Value(), Variant("Тонер"));
  EXPECT_EQ(ru("КОД").Value(), Variant(1));
}

TEST(Recordset, DynasetEditIsSeenByANewQuery) {
  testutils::TempDatabase t(clients());
  dao::Recordset rs = t.db().OpenRecordset("SELECT Clients.* FROM Clients WHERE Clients.Id = 2", dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.Edit();
  rs("Name") = QStringLiteral("Петров-Водкин");
  rs("Active") = true;
  // Text assigned to a date field is read day first, so this is 7 March. The query literal below
  // is month first, #03/07/2026#, and finds the record only if both mean the same day.
  rs("Init") = QStringLiteral("07.03.2026");
  rs("Price") = 12.345;
  EXPECT_EQ(rs("Name").Value(), Variant("Петров-Водкин"));  // the edit buffer
  rs.Update();
  EXPECT_EQ(rs.EditMode(), dao::dbEditNone);
  // A separate query reads the table itself, so this proves that Update stored the values, where
  // the check before Update saw only the edit buffer. The price keeps its three decimals because
  // Currency holds four.
  EXPECT_EQ(t.rows("SELECT Name, Active, Init, Price FROM Clients WHERE Id = 2"), QStringList{"Петров-Водкин|True|07.03.2026|12,345"});
  EXPECT_EQ(t.rows("SELECT Id FROM Clients WHERE Active = True AND Init = #03/07/2026#"), QStringList{"2"});

  // CancelUpdate leaves the record as stored.
  rs.Edit();
  rs("Qty") = 9;
  rs.CancelUpdate();
  EXPECT_EQ(t.rows("SELECT Qty FROM Clients WHERE Id = 2"), QStringList{"2"});
}

TEST(Recordset, NewCounterIsReadableBeforeUpdate) {
  testutils::TempDatabase t(clients());
  dao::Recordset rs = t.db().OpenRecordset("SELECT * FROM Clients", dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  // AddNew reserves the counter at once, so code can use the new Id in linked rows before the
  // record is saved. Three rows exist, hence 4.
  const Variant id = rs("Id").Value();
  EXPECT_EQ(id, Variant(4));
  // Another workstation adding a row meanwhile gets the next number, not this one.
  dao::Database other = dao::OpenDatabase(t.path());
  other.Execute("INSERT INTO Clients (Name) VALUES ('Другой')");
  // The second connection has to skip 4 although no row with that number is stored yet. If it were
  // given 4 too, the Update below would collide with it.
  EXPECT_EQ(other.OpenRecordset("SELECT Max(Id) FROM Clients", dao::dbOpenSnapshot)(0).Value(), Variant(5));
  rs("Name") = QStringLiteral("Новый");
  rs.Update();
  // The test goes to the added record through LastModified and does not rely on where Update
  // leaves the position.
  rs.SetBookmark(rs.LastModified());
  EXPECT_EQ(rs("Id").Value(), id);
  EXPECT_EQ(rs("Name").Value(), Variant("Новый"));
  EXPECT_FALSE(rs("Init").Value().isNull());  // the field's default was applied
  EXPECT_EQ(t.rows("SELECT Name FROM Clients WHERE Id = 4"), QStringList{"Новый"});

  // A cancelled new record stores nothing; its number is not given out again.
  rs.AddNew();
  const Variant cancelled = rs("Id").Value();
  rs.CancelUpdate();
  rs.AddNew();
  rs("Name") = QStringLiteral("Последний");
  rs.Update();
  rs.SetBookmark(rs.LastModified());
  EXPECT_GT(rs("Id").Value().toLong(), cancelled.toLong());
  // Three original rows plus the other workstation's, the first new one and the last one make six.
  // The cancelled record is not among them.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Clients"), QStringList{"6"});
}

TEST(Recordset, EditingErrorsCarryJetNumbers) {
  testutils::TempDatabase t(clients());
  dao::Recordset snap = t.db().OpenRecordset("SELECT * FROM Clients", dao::dbOpenSnapshot);
  // A snapshot refuses at Edit and AddNew already, before any field is assigned.
  EXPECT_EQ(errorOf([&] { snap.Edit(); }), dao::err::ReadOnly);
  EXPECT_EQ(errorOf([&] { snap.AddNew(); }), dao::err::ReadOnly);

  dao::Recordset rs = t.db().OpenRecordset("SELECT Clients.*, Qty * 2 AS Twice FROM Clients ORDER BY Id", dao::dbOpenDynaset);
  EXPECT_EQ(errorOf([&] { rs("Name") = QStringLiteral("x"); }), dao::err::UpdateWithoutEdit);
  EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::UpdateWithoutEdit);
  rs.Edit();
  // Twice is computed from Qty and has no column to be written to. This failed assignment and the
  // ones after it leave the edit open, otherwise the later ones would report UpdateWithoutEdit
  // instead of their own errors.
  EXPECT_EQ(errorOf([&] { rs("Twice") = 1; }), dao::err::FieldCannotBeUpdated);
  // Qty is a SHORT, whose largest value is 32767.
  EXPECT_EQ(errorOf([&] { rs("Qty") = 40000; }), dao::err::NumericOverflow);
  EXPECT_EQ(errorOf([&] { rs("Qty") = QStringLiteral("много"); }), vb::err::TypeMismatch);
  // An empty string is not taken as Null or as a zero date: it fails to convert like any other
  // text that is no date.
  EXPECT_EQ(errorOf([&] { rs("Init") = QString(); }), vb::err::TypeMismatch);
  // The text has 27 characters and the column takes 20. It is refused at the assignment, not cut
  // and not left until Update.
  EXPECT_EQ(errorOf([&] { rs("Name") = QStringLiteral("слишком длинное имя клиента"); }), dao::err::FieldTooSmall);
  // Record 1 is being edited, and the new name differs from the name of record 2 only in case. The
  // clash shows up at Update, since the assignment itself checks only the field.
  rs("Name") = QStringLiteral("петров");  // the unique index ignores case
  EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::DuplicateInIndex);
  EXPECT_EQ(rs.EditMode(), dao::dbEditInProgress);  // the edit can be mended or cancelled
  rs.CancelUpdate();

  // A record deleted by another workstation.
  t.db().Execute("DELETE FROM Clients WHERE Id = 1");
  // The recordset still stands on record 1, read before the deletion. Edit has to look at the
  // stored row again to notice that it has gone.
  EXPECT_EQ(errorOf([&] { rs.Edit(); }), dao::err::RecordDeleted);
}

TEST(Recordset, DeleteRemovesTheCurrentRecord) {
  testutils::TempDatabase t(clients());
  dao::Recordset rs = t.db().OpenRecordset("SELECT * FROM Clients ORDER BY Id", dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.MoveNext();
  rs.Delete();
  // Delete does not move on by itself: the position stays on the deleted record, which can't be
  // read until the caller moves.
  EXPECT_EQ(errorOf([&] { rs("Name").Value(); }), dao::err::RecordDeleted);
  rs.MoveNext();
  EXPECT_EQ(rs("Name").Value(), Variant("Сидоров"));
  // Moving back from record 3 passes over the place of the deleted record 2 and lands on record 1.
  rs.MovePrevious();
  EXPECT_EQ(rs("Name").Value(), Variant("Иванов"));
  rs.MoveLast();
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(t.rows("SELECT Name FROM Clients ORDER BY Id"), (QStringList{"Иванов", "Сидоров"}));
}

TEST(Recordset, FindWithJetCriteria) {
  testutils::TempDatabase t(clients());
  dao::Recordset rs = t.db().OpenRecordset("SELECT Clients.Id, Clients.Name, Qty FROM Clients ORDER BY Id", dao::dbOpenSnapshot);
  rs.FindFirst("Name = 'ПЕТРОВ'");
  EXPECT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs("Id").Value(), Variant(2));
  // FindNext starts after the current record, so record 2 is not found again although its name
  // also ends in these letters. The asterisk is the Jet wildcard for any run of characters.
  rs.FindNext("Name Like '*ов' AND Qty > 0");
  EXPECT_EQ(rs("Id").Value(), Variant(3));
  rs.FindNext("Name Like '*ов'");
  EXPECT_TRUE(rs.NoMatch());
  EXPECT_EQ(rs("Id").Value(), Variant(3));  // the position stays
  // Records 1 and 2 have Qty below 3, and searching from the end meets 2 first. FindPrevious then
  // starts before the current record and so reaches 1.
  rs.FindLast("[Clients].[Qty] < 3");
  EXPECT_EQ(rs("Id").Value(), Variant(2));
  rs.FindPrevious("Qty < 3");
  EXPECT_EQ(rs("Id").Value(), Variant(1));
  // The values are bound, not pasted into the criteria. The quotes in the first one stay part of a
  // name that no client has, so only Id = 3 matches. Pasted in, 'a'='a' would hold for every
  // record and the search would stop at record 1.
  rs.FindFirst("Name = ? OR Id = ?", {QStringLiteral("x' OR 'a'='a"), 3});
  EXPECT_EQ(rs("Id").Value(), Variant(3));
  // A well-formed criterion naming an unknown field and one that can't be parsed give different
  // error numbers.
  EXPECT_EQ(errorOf([&] { rs.FindFirst("Nosuch = 1"); }), dao::err::UnknownFieldInCriteria);
  EXPECT_EQ(errorOf([&] { rs.FindFirst("Name = = 1"); }), dao::err::SyntaxInCriteria);
}

// The FIFO write-off walks the open batches of a warehouse, oldest receipt first,
// through a dynaset over a join, and edits each batch as it takes from it.
TEST(Recordset, DynasetOverAJoinEditsOneTable) {
  // Batch 2 came on 1 February and batch 1 on 1 March, so the counter order is the reverse of the
  // receipt order. Batch 3 lies in warehouse 2 and batch 4 is already closed, so the query must
  // leave out both.
  testutils::TempDatabase t({"CREATE TABLE WHInputT (Id COUNTER, [Date] DATETIME, WH LONG)",
                             "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, Id_Tovar LONG, QTY DOUBLE, QTYout DOUBLE, "
                             "Closed YESNO, DateClosed DATETIME)",
                             "INSERT INTO WHInputT ([Date], WH) VALUES (#03/01/2026#, 1)",  // 1
                             "INSERT INTO WHInputT ([Date], WH) VALUES (#02/01/2026#, 1)",  // 2
                             "INSERT INTO WHInputT ([Date], WH) VALUES (#01/01/2026#, 2)",  // 3: another warehouse
                             "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (1, 7, 5, 0, False)",
                             "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (2, 7, 3, 1, False)",
                             "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (3, 7, 9, 0, False)",
                             "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (2, 7, 4, 4, True)"});
  // Only the fields of WHInput are selected, so the edits go to that table. WHInputT serves just
  // to filter by warehouse and to order by date.
  dao::Recordset rs = t.db().OpenRecordset(
      "SELECT WHInput.* FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main Where WHInput.Id_Tovar = 7  "
      "And WHInput.Closed = False  And WHInputT.WH = 1 ORDER BY WHInputT.Date,WHInputT.Id ",
      dao::dbOpenDynaset, dao::dbSeeChanges);
  double rest = 4;
  QStringList taken;
  // With 4 to write off, batch 2 has 3 - 1 = 2 free and gives 2, then batch 1 has 5 free and gives
  // the other 2. The exact test against zero works because the last batch gives q equal to rest.
  for (; !rs.Eof() && rest != 0; rs.MoveNext()) {
    const double free = rs("QTY").Value().toDouble() - rs("QTYout").Value().toDouble();
    const double q = std::min(free, rest);
    rs.Edit();
    rs("QTYout") = rs("QTYout").Value().toDouble() + q;
    // This reads the edit buffer, so it already sees the increased QTYout. Batch 2 reaches 3 of 3
    // and is closed, after which it no longer meets the query's own condition, yet MoveNext must
    // still go on to batch 1.
    if (rs("QTYout").Value().toDouble() == rs("QTY").Value().toDouble()) {
      rs("Closed") = true;
      rs("DateClosed") = vb::Date::fromParts(2026, 3, 7);
    }
    rs.Update();
    taken << rs("Id").Value().toString() + u':' + vb::formatNumber(q);
    rest -= q;
  }
  EXPECT_EQ(taken, (QStringList{"2:2", "1:2"}));
  EXPECT_EQ(t.rows("SELECT Id, QTYout, Closed, DateClosed FROM WHInput ORDER BY Id"),
            (QStringList{"1|2|False|Null", "2|3|True|07.03.2026", "3|0|False|Null", "4|4|True|Null"}));
  EXPECT_EQ(t.rows("SELECT Count(*) FROM WHInputT"), QStringList{"3"});
}

}  // namespace

TEST(Recordset, StoredValuesReadAsTheirValuesShow) {
  // What a grid filler writes without a Variant must be what the Variant would show:
  // the stored text, the digits of a whole number, the date; money, fractions and flags
  // are left to the Variant.
  testutils::TempDatabase t(clients());
  // The columns cover each kind, including two computed ones. Id * 1000000000000000 is whole but
  // far beyond a Long, and is expected as Other, so its display is left to the Variant. Format
  // yields plain text.
  dao::Recordset rs = t.db().OpenRecordset(
      "SELECT Name, Qty, Price, Active, Init, Weight, Remark, Id * 1000000000000000, Format(Init, 'yyyy') FROM Clients ORDER BY Id",
      dao::dbOpenSnapshot);
  const struct {
    int field;
    dao::StoredValue::Kind kind;
  } first[] = {{0, dao::StoredValue::Text},  {1, dao::StoredValue::Whole}, {2, dao::StoredValue::Other},
               {3, dao::StoredValue::Other}, {4, dao::StoredValue::Date},  {5, dao::StoredValue::Other},
               {6, dao::StoredValue::Null},  {7, dao::StoredValue::Other}, {8, dao::StoredValue::Text}};
  for (const auto& f : first) {
    const dao::StoredValue v = rs.storedValue(f.field);
    EXPECT_EQ(v.kind, f.kind) << f.field;
    // A Null is compared as an empty string, which is what the grid is to show for it.
    const QString shown = rs(f.field).Value().isNull() ? QString() : rs(f.field).Value().toString();
    switch (v.kind) {
      case dao::StoredValue::Text: EXPECT_EQ(QString::fromUtf8(v.text, v.length), shown) << f.field; break;
      case dao::StoredValue::Whole: EXPECT_EQ(QString::number(v.whole), shown) << f.field; break;
      case dao::StoredValue::Date:
        EXPECT_EQ(v.date().toDisplayText(), shown) << f.field;
        EXPECT_EQ(v.day(), std::optional<long long>(static_cast<long long>(v.date().dateOnly().serial()))) << f.field;
        break;
      case dao::StoredValue::Null: EXPECT_EQ(shown, QString()) << f.field; break;
      case dao::StoredValue::Other: break;
    }
  }
  // A whole row at once reads as each field alone; a field past the last is Other.
  auto sameRow = [&] {
    // Nine fields are selected and the row has eleven places, so the last two check what storedRow
    // leaves beyond the final field.
    std::vector<dao::StoredValue> row(11);
    rs.storedRow(row);
    for (int f = 0; f < 11; ++f) {
      const dao::StoredValue one = f < 9 ? rs.storedValue(f) : dao::StoredValue{};
      const dao::StoredValue& v = row[static_cast<std::size_t>(f)];
      EXPECT_EQ(v.kind, one.kind) << f;
      // The text is compared by content and length, since the two calls need not return the same
      // pointer. A null pointer is replaced by an empty literal because std::string can't be built
      // from one.
      EXPECT_EQ(std::string(v.text ? v.text : "", static_cast<std::size_t>(v.length)),
                std::string(one.text ? one.text : "", static_cast<std::size_t>(one.length)))
          << f;
      EXPECT_EQ(v.whole, one.whole) << f;
      EXPECT_EQ(v.date(), one.date()) << f;
    }
  };
  sameRow();
  // The last client has no price or weight, so fields that held values in the first row are Null
  // here.
  rs.MoveLast();
  sameRow();
  rs.MoveNext();
  EXPECT_EQ(rs.storedValue(0).kind, dao::StoredValue::Other);  // no current record: the Variant tells
  sameRow();
}

TEST(Recordset, RecordsPassedAndLetGoCannotBeReachedAgain) {
  // Enough rows for several blocks and text chunks to go while the rest stay readable.
  QStringList sql = {"CREATE TABLE T (Id COUNTER, Name TEXT(255))"};
  testutils::TempDatabase t(sql);
  for (int i = 1; i <= 3000; ++i)
    t.db().Execute("INSERT INTO T (Name) VALUES (?)", 0, {Variant(QStringLiteral("клиент %1 ").arg(i).repeated(6))});
  dao::Recordset rs = t.db().OpenRecordset("SELECT Id, Name FROM T ORDER BY Id", dao::dbOpenSnapshot);
  // Going to the end and back first reaches all the records, and it has to happen before anything
  // is released, because MoveFirst is refused afterwards.
  rs.MoveLast();
  rs.MoveFirst();
  dao::Bookmark early;
  for (int i = 1; i <= 3000; ++i) {
    ASSERT_EQ(rs(0).Value().toLong(), i);
    ASSERT_EQ(rs(1).Value().toString(), QStringLiteral("клиент %1 ").arg(i).repeated(6));
    if (i == 10) early = rs.GetBookmark();
    rs.MoveNext();
    // Release is skipped at Eof, so the last call is made while record 3000 is current. That is
    // why this one record can still be reached after the loop.
    if (!rs.Eof()) rs.releasePassedRecords();
  }
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 3000);
  // Each of these would need a released record, so they fail with an error and do not land on some
  // other one. The count still includes the released records.
  EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), dao::err::OperationNotSupported);
  EXPECT_EQ(errorOf([&] { rs.SetBookmark(early); }), dao::err::OperationNotSupported);
  EXPECT_EQ(errorOf([&] { rs.FindFirst("Id = 5"); }), dao::err::OperationNotSupported);
  rs.MovePrevious();  // the last record was current when the others went: it stays
  EXPECT_EQ(rs(0).Value().toLong(), 3000);
  EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), dao::err::OperationNotSupported);
}
