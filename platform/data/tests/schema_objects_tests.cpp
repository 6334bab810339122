// Table definitions, fields, indexes and relations over the SQLite file.
#include <gtest/gtest.h>

#include <functional>

#include "Clock.h"
#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TableDefs.h"
#include "TempDatabase.h"
#include "Transaction.h"
#include "testutils.h"

namespace {

using testutils::errorOf;

// A counter is a Long whose fourth member, autoIncrement, is set; the first test reads both back.
dao::FieldDef counter(const char* name) { return {QString::fromUtf8(name), dao::dbLong, 0, true, false, false, {}}; }
// Zero-length text is allowed unless the caller passes false, so a test of that rule has to ask
// for it. The default is kept as text: "1" is a plain value, while "=Now()" is worked out when a
// row is inserted.
dao::FieldDef field(const char* name, dao::DataType type, int size = 0, bool zeroLength = true, const char* def = "") {
  return {QString::fromUtf8(name), type, size, false, false, zeroLength, QString::fromUtf8(def)};
}
dao::IndexDef primaryId() { return {QStringLiteral("Id"), {QStringLiteral("Id")}, true, true}; }

// A master table with a counter key and a few kinds of field.
void makeTable(dao::Database& db, const char* name) {
  // The table takes shape in memory first; the Append to TableDefs at the end puts it into the
  // file. A definition fetched later with Item() works differently: there AppendField and
  // AppendIndex change the stored table directly.
  dao::TableDef t(QString::fromUtf8(name));
  t.AppendField(counter("Id"));
  t.AppendField(field("Name", dao::dbText, 20, false));
  t.AppendField(field("Remark", dao::dbMemo));
  t.AppendField(field("Kind", dao::dbInteger, 0, true, "1"));
  t.AppendField(field("Init", dao::dbDate, 0, true, "=Now()"));
  t.AppendIndex(primaryId());
  dao::TableDefs(db).Append(t);
}

// A detail table pointing to its master through Id_main.
void makeDetail(dao::Database& db, const char* name, const char* master, const char* relation) {
  dao::TableDef t(QString::fromUtf8(name));
  t.AppendField(counter("Id"));
  t.AppendField(field("Id_main", dao::dbLong));
  t.AppendField(field("Name", dao::dbText, 50));
  t.AppendIndex(primaryId());
  dao::TableDefs(db).Append(t);
  // The relation goes in last, since it names fields of both tables, and callers make the master
  // before they call this. Its members run name, master table, detail table, master field, detail
  // field.
  dao::Relations(db).Append({QString::fromUtf8(relation), QString::fromUtf8(master), QString::fromUtf8(name), QStringLiteral("Id"),
                             QStringLiteral("Id_main")});
}

TEST(TableDefs, DefinitionReadsBackAsMadeOnEveryConnection) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Norms");
  // Another workstation opening the file sees the same definition.
  dao::Database other = dao::OpenDatabase(t.path());
  // Item() ignores letter case: "NORMS" finds the table, and Name() gives the spelling it was made
  // with. contains() and field() further down compare exactly, so the two kinds of lookup are not
  // interchangeable.
  const dao::TableDef d = dao::TableDefs(other).Item(QStringLiteral("NORMS"));
  EXPECT_EQ(d.Name(), QStringLiteral("Norms"));
  ASSERT_EQ(d.Fields().size(), 5u);
  const dao::FieldDef& id = d.Fields()[0];
  EXPECT_TRUE(id.autoIncrement);
  EXPECT_EQ(dao::fieldAttributes(id), dao::dbAutoIncrField);
  EXPECT_EQ(id.type, dao::dbLong);
  const dao::FieldDef* name = d.field(u"Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->type, dao::dbText);
  EXPECT_EQ(dao::fieldSize(*name), 20);
  EXPECT_FALSE(name->allowZeroLength);
  EXPECT_TRUE(d.field(u"Remark")->allowZeroLength);
  EXPECT_EQ(d.field(u"Kind")->type, dao::dbInteger);
  EXPECT_EQ(d.field(u"Kind")->defaultValue, QStringLiteral("1"));
  EXPECT_EQ(d.field(u"Init")->defaultValue, QStringLiteral("=Now()"));
  // Found by exact text only, as the program's tests of a name are.
  EXPECT_EQ(d.field(u"name"), nullptr);
  EXPECT_TRUE(dao::TableDefs(other).contains(u"Norms"));
  EXPECT_FALSE(dao::TableDefs(other).contains(u"norms"));
  ASSERT_EQ(d.Indexes().size(), 1u);
  EXPECT_EQ(d.Indexes()[0].name, QStringLiteral("Id"));
  EXPECT_TRUE(d.Indexes()[0].primary);
  EXPECT_TRUE(d.Indexes()[0].unique);
  EXPECT_FALSE(d.Indexes()[0].ignoreNulls);
  EXPECT_EQ(dao::TableDefs(other).Names(), QStringList{QStringLiteral("Norms")});
}

TEST(TableDefs, FieldRulesHoldForEveryWriter) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Norms");
  // Init defaults to "=Now()", so the clock is fixed before the first insert; the row then carries
  // a moment the last check can compare exactly.
  vb::FakeClock clock(vb::Date::fromParts(2024, 3, 5, 10, 20, 30));
  vb::ScopedClock scoped(clock);
  // An error of 0 means the statement must succeed. Several cases sit at a limit: 21 digits
  // against a size of 20, 32768 just past the Integer range and -32768 at its lower end. The last
  // text has 20 characters but 36 bytes in UTF-8, so the size must be counted in characters.
  struct Case {
    const char* sql;
    int error;
  } cases[] = {
      {"INSERT INTO Norms (Name) VALUES ('123456789012345678901')", dao::err::FieldTooSmall},
      {"INSERT INTO Norms (Name) VALUES ('')", dao::err::ZeroLengthString},
      {"INSERT INTO Norms (Name, Kind) VALUES ('a', 32768)", dao::err::NumericOverflow},
      {"INSERT INTO Norms (Name, Kind) VALUES ('a', -32768)", 0},
      {"INSERT INTO Norms (Name) VALUES ('Двадцать символов!!!')", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorOf([&] { t.db().Execute(QString::fromUtf8(c.sql), dao::dbFailOnError); }), c.error) << c.sql;
  // A dynaset refuses a text over the field's size too.
  dao::Recordset rs = t.db().OpenRecordset(QStringLiteral("SELECT * FROM Norms"), dao::dbOpenDynaset);
  rs.AddNew();
  // The text has 24 characters against a size of 20. Assignment and Update() stand in one lambda,
  // so the check holds whichever of them raises the error.
  EXPECT_EQ(errorOf([&] {
              rs("Name") = vb::Variant(QStringLiteral("слишком длинное название"));
              rs.Update();
            }),
            dao::err::FieldTooSmall);
  rs.CancelUpdate();
  // Defaults: the number and the moment of the insert.
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Kind, Init FROM Norms WHERE Name = 'Двадцать символов!!!'")),
            QStringList{QStringLiteral("1|05.03.2024 10:20:30")});
}

TEST(TableDefs, AFieldAddedLaterLeavesExistingRowsNull) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Norms");
  t.run({"INSERT INTO Norms (Name) VALUES ('old')"});
  dao::TableDef d = dao::TableDefs(t.db()).Item(QStringLiteral("Norms"));
  // Code and Stamp carry defaults, yet the row inserted before them must read Null: a default
  // works at insertion and is not applied backwards.
  d.AppendField(field("Code", dao::dbLong, 0, true, "0"));
  d.AppendField(field("Stamp", dao::dbDate, 0, true, "=Date()"));
  d.AppendField(field("Note", dao::dbText, 10));
  EXPECT_EQ(d.field(u"Code")->defaultValue, QStringLiteral("0"));
  EXPECT_EQ(d.field(u"Stamp")->defaultValue, QStringLiteral("=Date()"));
  t.run({"INSERT INTO Norms (Name) VALUES ('new')"});
  // Stamp is tested through IsNull() because its value depends on the day the test runs. IsNull()
  // yields -1 for true and 0 for false, so "old" shows -1 and "new" shows 0. Note has no default
  // and is Null in both rows.
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Name, Code, IsNull(Stamp), Note FROM Norms ORDER BY Id")),
            (QStringList{QStringLiteral("old|Null|-1|Null"), QStringLiteral("new|0|0|Null")}));
  // A second field of the same name, in whatever letter case, is refused.
  EXPECT_EQ(errorOf([&] { d.AppendField(field("CODE", dao::dbLong)); }), dao::err::DuplicateFieldName);
  // Cyrillic names are tried separately because SQLite's built-in case folding covers ASCII
  // letters alone; "ЦЕНА" and "СТРОКИ" clash with the stored names only if the comparison folds
  // Cyrillic too.
  makeDetail(t.db(), "Строки", "Norms", "NormsLines");
  dao::TableDef lines = dao::TableDefs(t.db()).Item(QStringLiteral("Строки"));
  lines.AppendField(field("Цена", dao::dbDouble));
  EXPECT_EQ(errorOf([&] { lines.AppendField(field("ЦЕНА", dao::dbDouble)); }), dao::err::DuplicateFieldName);
  EXPECT_EQ(errorOf([&] { dao::TableDef again(QStringLiteral("СТРОКИ")); again.AppendField(counter("Id")); dao::TableDefs(t.db()).Append(again); }),
            dao::err::TableExists);
}

TEST(TableDefs, ZeroLengthRuleChangesInPlace) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Norms");
  t.run({"INSERT INTO Norms (Name) VALUES ('a')"});
  dao::TableDef d = dao::TableDefs(t.db()).Item(QStringLiteral("Norms"));
  d.SetAllowZeroLength(QStringLiteral("Name"), true);
  EXPECT_TRUE(d.field(u"Name")->allowZeroLength);
  t.run({"INSERT INTO Norms (Name) VALUES ('')"});
  // The text size stays as it was.
  EXPECT_EQ(errorOf([&] { t.db().Execute(QStringLiteral("INSERT INTO Norms (Name) VALUES ('123456789012345678901')"), dao::dbFailOnError); }),
            dao::err::FieldTooSmall);
  // Forbidding empty text is refused while a row still holds one, here the row inserted above.
  // That row has to be deleted before the same call succeeds.
  EXPECT_EQ(errorOf([&] { d.SetAllowZeroLength(QStringLiteral("Name"), false); }), dao::err::ZeroLengthString);
  t.run({"DELETE FROM Norms WHERE Name = ''"});
  d.SetAllowZeroLength(QStringLiteral("Name"), false);
  EXPECT_EQ(errorOf([&] { t.db().Execute(QStringLiteral("INSERT INTO Norms (Name) VALUES ('')"), dao::dbFailOnError); }),
            dao::err::ZeroLengthString);
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Name FROM Norms")), QStringList{QStringLiteral("a")});
}

TEST(TableDefs, Indexes) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Cards");
  dao::TableDef d = dao::TableDefs(t.db()).Item(QStringLiteral("Cards"));
  // The three flags are primary, unique and ignoreNulls.
  d.AppendIndex({QStringLiteral("Name"), {QStringLiteral("Name")}, false, true, true});
  // The field is given as "kind", but the index must record the table's own spelling, "Kind".
  d.AppendIndex({QStringLiteral("Kind"), {QStringLiteral("kind")}, false, false, false});
  const dao::IndexDef* name = d.index(u"Name");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->unique);
  EXPECT_TRUE(name->ignoreNulls);
  EXPECT_EQ(d.index(u"Kind")->fields, std::vector<QString>{QStringLiteral("Kind")});
  EXPECT_EQ(d.Indexes().size(), 3u);
  t.run({"INSERT INTO Cards (Name) VALUES ('A1')"});
  EXPECT_EQ(errorOf([&] { t.db().Execute(QStringLiteral("INSERT INTO Cards (Name) VALUES ('A1')"), dao::dbFailOnError); }),
            dao::err::DuplicateInIndex);
  // Index names clash regardless of letter case. The next call uses a free name, so what stops it
  // is the primary key the table already has.
  EXPECT_EQ(errorOf([&] { d.AppendIndex({QStringLiteral("KIND"), {QStringLiteral("Kind")}}); }), dao::err::IndexExists);
  EXPECT_EQ(errorOf([&] { d.AppendIndex({QStringLiteral("Other"), {QStringLiteral("Name")}, true}); }), dao::err::PrimaryKeyExists);
  // Kind belongs to the index added above and cannot go while that index exists; Remark is in none
  // and can.
  EXPECT_EQ(errorOf([&] { d.DeleteField(QStringLiteral("Kind")); }), dao::err::FieldInIndex);
  d.DeleteField(QStringLiteral("Remark"));
  EXPECT_EQ(d.field(u"Remark"), nullptr);
}

TEST(Relations, CascadesGoThroughThreeLevels) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Accounts");
  makeDetail(t.db(), "Acts", "Accounts", "ActsOfAccount");
  makeDetail(t.db(), "ActLines", "Acts", "LinesOfAct");
  makeDetail(t.db(), "Payments", "Accounts", "PaymentsOfAccount");
  // Counters give 1, 2 and so on in order of insertion, so account 1 owns act 1, that act's two
  // lines and one payment. Account 2 owns act 2 with one line, and the last payment belongs to
  // nobody.
  t.run({"INSERT INTO Accounts (Name) VALUES ('A')", "INSERT INTO Accounts (Name) VALUES ('B')",
         "INSERT INTO Acts (Id_main) VALUES (1)", "INSERT INTO Acts (Id_main) VALUES (2)",
         "INSERT INTO ActLines (Id_main) VALUES (1)", "INSERT INTO ActLines (Id_main) VALUES (1)",
         "INSERT INTO ActLines (Id_main) VALUES (2)", "INSERT INTO Payments (Id_main) VALUES (1)",
         "INSERT INTO Payments (Id_main) VALUES (Null)"});
  // A detail row must point to a master row that exists (or to none).
  EXPECT_EQ(errorOf([&] { t.db().Execute(QStringLiteral("INSERT INTO Acts (Id_main) VALUES (9)"), dao::dbFailOnError); }),
            dao::err::RelatedRecordRequired);
  dao::Recordset rs = t.db().OpenRecordset(QStringLiteral("SELECT * FROM Accounts WHERE Id = 1"), dao::dbOpenDynaset);
  // Deleting through a dynaset must cascade too. Account 1 takes act 1 with it, and act 1 its two
  // lines; payment 1 goes as well. What remains hangs on account 2, on act 2 or on Null.
  rs.Delete();
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Id_main FROM Acts")), QStringList{QStringLiteral("2")});
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Id_main FROM ActLines")), QStringList{QStringLiteral("2")});
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Id_main FROM Payments")), QStringList{QStringLiteral("Null")});
  // A changed key goes down as well.
  t.run({"UPDATE Acts SET Id = 20 WHERE Id = 2"});
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Id_main FROM ActLines")), QStringList{QStringLiteral("20")});
}

TEST(Relations, MadeAndDeletedByName) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Cards");
  makeDetail(t.db(), "Repairs", "Cards", "CardRepairs");
  dao::Relations relations(t.db());
  ASSERT_EQ(relations.List().size(), 1u);
  const dao::RelationDef r = relations.List()[0];
  EXPECT_EQ(r.name, QStringLiteral("CardRepairs"));
  EXPECT_EQ(r.table, QStringLiteral("Cards"));
  EXPECT_EQ(r.foreignTable, QStringLiteral("Repairs"));
  EXPECT_EQ(r.field, QStringLiteral("Id"));
  EXPECT_EQ(r.foreignField, QStringLiteral("Id_main"));
  EXPECT_EQ(r.attributes, 4352);
  // The detail keeps an index under the relation's name.
  const dao::TableDef repairs = dao::TableDefs(t.db()).Item(QStringLiteral("Repairs"));
  const dao::IndexDef* ix = repairs.index(u"CardRepairs");
  ASSERT_NE(ix, nullptr);
  EXPECT_TRUE(ix->foreign);
  // The field pair differs from the existing relation's, so what clashes is the name, compared
  // without regard to letter case.
  EXPECT_EQ(errorOf([&] { relations.Append({QStringLiteral("cardrepairs"), QStringLiteral("Cards"), QStringLiteral("Repairs"),
                                            QStringLiteral("Id"), QStringLiteral("Name")}); }),
            dao::err::ObjectExists);
  // Id_main carries the relation, so the field cannot be deleted before the relation is.
  EXPECT_EQ(errorOf([&] { dao::TableDefs(t.db()).Item(QStringLiteral("Repairs")).DeleteField(QStringLiteral("Id_main")); }),
            dao::err::PartOfRelationship);

  // Deleting the relation removes its index from the detail table and lifts the check: Id_main = 7
  // is then accepted though Cards is empty.
  relations.Delete(QStringLiteral("CardRepairs"));
  EXPECT_TRUE(relations.List().empty());
  EXPECT_EQ(dao::TableDefs(t.db()).Item(QStringLiteral("Repairs")).index(u"CardRepairs"), nullptr);
  t.run({"INSERT INTO Repairs (Id_main) VALUES (7)"});
  EXPECT_EQ(errorOf([&] { relations.Delete(QStringLiteral("CardRepairs")); }), dao::err::ItemNotFound);
  // A detail row without its master keeps the relation from being made again.
  EXPECT_EQ(errorOf([&] { relations.Append({QStringLiteral("CardRepairs"), QStringLiteral("Cards"), QStringLiteral("Repairs"),
                                            QStringLiteral("Id"), QStringLiteral("Id_main")}); }),
            dao::err::RelatedRecordRequired);
  t.run({"DELETE FROM Repairs"});
  relations.Append({QStringLiteral("CardRepairs"), QStringLiteral("Cards"), QStringLiteral("Repairs"), QStringLiteral("Id"),
                    QStringLiteral("Id_main")});
  EXPECT_EQ(relations.List().size(), 1u);
}

TEST(Relations, ARolledBackChangeLeavesNoTrace) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Cards");
  makeDetail(t.db(), "Repairs", "Cards", "CardRepairs");
  {
    // Nothing commits tx, so leaving the block rolls back both the deleted relation and the new
    // field. Inside the block the deletion is already visible on the same connection.
    dao::Transaction tx(t.db());
    dao::Relations(t.db()).Delete(QStringLiteral("CardRepairs"));
    dao::TableDefs(t.db()).Item(QStringLiteral("Cards")).AppendField(field("Extra", dao::dbDate, 0, true, "=Now()"));
    EXPECT_TRUE(dao::Relations(t.db()).List().empty());
  }
  EXPECT_EQ(dao::Relations(t.db()).List().size(), 1u);
  EXPECT_EQ(dao::TableDefs(t.db()).Item(QStringLiteral("Cards")).field(u"Extra"), nullptr);
  // The restored relation must also be enforced, not just listed: Cards has no rows, so a detail
  // pointing to 3 is refused.
  EXPECT_EQ(errorOf([&] { t.db().Execute(QStringLiteral("INSERT INTO Repairs (Id_main) VALUES (3)"), dao::dbFailOnError); }),
            dao::err::RelatedRecordRequired);
}

TEST(TableDefs, ReadOnlyDatabaseIsNotUpdatable) {
  testutils::TempDatabase t;
  makeTable(t.db(), "Cards");
  dao::Database ro = dao::OpenDatabase(t.path(), false, true);
  dao::TableDef d = dao::TableDefs(ro).Item(QStringLiteral("Cards"));
  EXPECT_FALSE(d.Updatable());
  EXPECT_EQ(errorOf([&] { d.AppendField(field("X", dao::dbLong)); }), dao::err::ReadOnly);
  // Updatable() depends on the connection, not the file: the first connection can still change the
  // table that the read-only one cannot.
  EXPECT_TRUE(dao::TableDefs(t.db()).Item(QStringLiteral("Cards")).Updatable());
}

}  // namespace
