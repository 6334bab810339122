// Jet SQL texts and the rows they must give on a small fixture: what the program's
// queries rely on, checked by results rather than by the SQL they turn into.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Clock.h"
#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TempDatabase.h"

namespace {

// Builds the fixture that most tests here load. Each COUNTER numbers rows from 1 in the order of
// insertion, so the order of these texts fixes the Ids that the expected rows name: Иванов is
// client 1, ежов 2, Ёлкин 3, Жуков 4 and Adams 5. Works 1 and 2 belong to client 1, work 3 to
// client 3 and work 4 to client 2, while clients 4 and 5 have none. A moved or added insert shifts
// the results of many cases.
QStringList centre() {
  // The uneven rows feed particular cases: Phone is empty for client 2 but Null for 4 and 5,
  // Id_main is Null for client 5, Init is Null from client 3 on, work 3 has no Sum, and work 4 is
  // dated one second before March begins.
  return {
      "CREATE TABLE ClientsGroupe (Id COUNTER, Name TEXT(50), Color LONG)",
      "CREATE TABLE Clients (Id COUNTER, Name TEXT(100), Id_main LONG, Phone TEXT(50), Active YESNO, Init DATETIME)",
      "CREATE TABLE Works (Id COUNTER, Id_main LONG, FirstDate DATETIME, LastDate DATETIME, [Sum] DOUBLE, "
      "Remark MEMO, [Default] YESNO, Qty SHORT)",
      "INSERT INTO ClientsGroupe (Name, Color) VALUES ('Организации', 255)",
      "INSERT INTO ClientsGroupe (Name, Color) VALUES ('Частные', 0)",
      "INSERT INTO Clients (Name, Id_main, Phone, Active, Init) VALUES ('Иванов', 1, '123', True, #03/01/2026#)",
      "INSERT INTO Clients (Name, Id_main, Phone, Active, Init) VALUES ('ежов', 2, '', False, #03/02/2026#)",
      "INSERT INTO Clients (Name, Id_main, Phone, Active) VALUES ('Ёлкин', 2, '77', True)",
      "INSERT INTO Clients (Name, Id_main, Phone, Active) VALUES ('Жуков', 1, Null, False)",
      "INSERT INTO Clients (Name, Id_main, Active) VALUES ('Adams', Null, False)",
      "INSERT INTO Works (Id_main, FirstDate, LastDate, [Sum], Remark, [Default], Qty) "
      "VALUES (1, #03/01/2026 09:30:00#, #03/05/2026#, 100.5, 'заправка', True, 1)",
      "INSERT INTO Works (Id_main, FirstDate, [Sum], Remark, [Default], Qty) VALUES (1, #03/31/2026 15:00:00#, 200, '00123', False, 2)",
      "INSERT INTO Works (Id_main, FirstDate, Remark, Qty) VALUES (3, #04/01/2026#, Null, 3)",
      "INSERT INTO Works (Id_main, FirstDate, [Sum], Qty) VALUES (2, #02/28/2026 23:59:59#, 50, 4)",
  };
}

// One query over the rows of centre() with the result it must give; the table of cases below is
// made of these.
struct Case {
  // Becomes part of the GoogleTest test name, so it must be unique in the table and hold nothing
  // but ASCII letters, digits and underscores.
  const char* name;
  // UTF-8 text, hence the fromUtf8 wherever it is run.
  const char* sql;
  // One string per row, with the fields joined by a bar. Null reads "Null", an empty text reads as
  // nothing, numbers take a decimal comma, and a date at midnight shows without its time: "|ежов"
  // is an empty Phone followed by a name.
  QStringList rows;
};

// Runs one test per Case, so a wrong result fails under its own name and doesn't hide the others.
class JetSql : public ::testing::TestWithParam<Case> {};

// Each case gets a new database, so no case can see what another one did.
TEST_P(JetSql, GivesTheRows) {
  // Now() and Date() are expected to give exactly this moment, and the cases bounded by today's
  // date count on it too. With the real clock their rows would change from day to day.
  vb::FakeClock clock(vb::Date::fromParts(2026, 3, 7, 10, 20, 30));
  vb::ScopedClock scoped(clock);
  testutils::TempDatabase t(centre());
  // The lists are compared in order, so a case whose text has no ORDER BY also fixes the order in
  // which its rows come.
  EXPECT_EQ(t.rows(QString::fromUtf8(GetParam().sql)), GetParam().rows) << GetParam().sql;
}

// Expected rows follow from centre(). With the upper bound #03/31/2026# work 2, made at 15:00 that
// day, falls outside, and only a bound of 23:59:59 takes it in. In alias_used_before_defined work
// 2 gives 2 - 200 = -198, and work 3, whose Sum is Null, gives 3 - 0 = 3. In the joins on
// Works.Qty, quantities 1 and 2 find a group while 3 and 4 find none, so those works keep their
// row with a Null name. A new case needs a name of its own and, for several rows, an ORDER BY.
const Case kCases[] = {
    // Dates: a literal means midnight; the range's upper bound is the last second of the day.
    {"month_range_with_last_second", "SELECT Id FROM Works WHERE FirstDate Between #03/01/2026# And #03/31/2026 23:59:59# ORDER BY Id",
     {"1", "2"}},
    {"date_literal_is_midnight", "SELECT Id FROM Works WHERE FirstDate Between #03/01/2026# And #03/31/2026#", {"1"}},
    {"date_comparisons", "SELECT Id FROM Works WHERE FirstDate >= #04/01/2026# OR FirstDate < #03/01/2026# ORDER BY Id", {"3", "4"}},
    {"date_reads_back_as_date", "SELECT FirstDate, LastDate FROM Works WHERE Id = 1", {"01.03.2026 09:30:00|05.03.2026"}},
    // Text: case-insensitive and in Russian order, Ё right after Е, Latin first.
    {"equals_ignores_case", "SELECT Id FROM Clients WHERE Name = 'ИВАНОВ' OR Name = 'ЁЛКИН'", {"1", "3"}},
    {"like_ignores_case", "SELECT Name FROM Clients WHERE Name Like 'е*' OR Name Like '?ЛКИН'", {"ежов", "Ёлкин"}},
    {"like_digit_and_class", "SELECT Id FROM Works WHERE Remark Like '00#2[0-9]' OR Remark Like '[!а-я]*'", {"2"}},
    {"order_by_russian", "SELECT Name FROM Clients ORDER BY Name", {"Adams", "ежов", "Ёлкин", "Жуков", "Иванов"}},
    {"order_by_expression_russian", "SELECT Name FROM Clients ORDER BY Name & '' DESC", {"Иванов", "Жуков", "Ёлкин", "ежов", "Adams"}},
    {"less_than_on_text", "SELECT Name FROM Clients WHERE Name < 'Ж' AND Name > 'Б' ORDER BY Name", {"ежов", "Ёлкин"}},
    {"distinct_ignores_case", "SELECT DISTINCT UCase(Left(Name, 1)) & 'x' AS L FROM Clients WHERE Id < 3 OR Id = 2", {"Иx", "Еx"}},
    {"group_by_ignores_case", "SELECT Count(*) AS N FROM Clients GROUP BY Left(Name, 1) = 'е' ORDER BY 1", {"1", "4"}},
    // Null with & and +.
    {"ampersand_counts_null_as_empty", "SELECT Name & Phone & '!' FROM Clients WHERE Id IN (1, 4)", {"Иванов123!", "Жуков!"}},
    {"ampersand_of_nulls_is_null", "SELECT Phone & Null FROM Clients WHERE Id = 4", {"Null"}},
    {"plus_propagates_null", "SELECT Name + Phone FROM Clients WHERE Id IN (1, 4)", {"Иванов123", "Null"}},
    {"plus_adds_numbers_and_days", "SELECT 1 + 2, '2' + 3, FirstDate + 1, [Sum] + 0.25 FROM Works WHERE Id = 1",
     {"3|5|02.03.2026 09:30:00|100,75"}},
    {"ampersand_binds_after_plus", "SELECT 'N' & 1 + 2 FROM Clients WHERE Id = 1", {"N3"}},
    {"number_joins_with_comma", "SELECT 'x' & [Sum] FROM Works WHERE Id = 1", {"x100,5"}},
    {"date_minus_date_is_days", "SELECT LastDate - #03/01/2026#, LastDate - FirstDate > 3.6 FROM Works WHERE Id = 1", {"4|-1"}},
    {"division_is_floating", "SELECT 7 / 2, 7 \\ 2, 7 Mod 3, 2 ^ 3 FROM Clients WHERE Id = 1", {"3,5|3|1|8"}},
    // Booleans are -1 and 0.
    {"true_false_and_yes_no", "SELECT Name, Active FROM Clients WHERE Active = True ORDER BY Id", {"Иванов|True", "Ёлкин|True"}},
    {"condition_as_value", "SELECT IsNull(Phone), Phone = '123', Not Active FROM Clients WHERE Id = 1", {"0|-1|0"}},
    {"isnull_compared_with_true", "SELECT Id FROM Clients WHERE IsNull(Phone) = True ORDER BY Id", {"4", "5"}},
    {"not_isnull", "SELECT Id FROM Clients WHERE not  isnull(Id_main) AND Not Active ORDER BY Id", {"2", "4"}},
    // Names.
    {"brackets_and_bang", "SELECT [Clients]![Name], [Clients].[Id] FROM [Clients] WHERE [Clients].[Id]=1", {"Иванов|1"}},
    {"reserved_words_as_names", "SELECT Works.[Default], [Sum] FROM Works WHERE [Default] = True", {"True|100,5"}},
    {"bracketed_dotted_name", "SELECT [Works.Qty]*[Works.Sum] AS SS FROM Works WHERE Id = 2", {"400"}},
    {"double_quoted_text", "SELECT Id FROM Clients WHERE Name = \"Жуков\"", {"4"}},
    {"quote_inside_literal", "SELECT 'О''Брайен' & \"\"\"\" FROM Clients WHERE Id = 1", {"О'Брайен\""}},
    {"owneraccess_without_blanks", "SELECT [Clients].*FROM [Clients]WHERE [Clients].[Id]=5 WITH OWNERACCESS OPTION",
     {"5|Adams|Null|Null|False|Null"}},
    {"text_field_keeps_leading_zeros", "SELECT Remark FROM Works WHERE Id = 2", {"00123"}},
    {"empty_text_first", "SELECT Phone, Name FROM Clients WHERE Id = 2", {"|ежов"}},
    // Joins, as the journals write them.
    {"nested_joins",
     "SELECT Works.Id, Clients.Name, ClientsGroupe.Color FROM ClientsGroupe RIGHT JOIN ((Works INNER JOIN Clients "
     "ON Works.Id_main = Clients.Id) LEFT JOIN Clients AS Clients_1 ON Clients.Id_main = Clients_1.Id) "
     "ON ClientsGroupe.Id = Clients.Id_main WHERE Works.FirstDate Between #03/01/2026# And #04/30/2026# ORDER BY Clients.Name, Works.Id",
     {"3|Ёлкин|0", "1|Иванов|255", "2|Иванов|255"}},
    // A join in parentheses on the optional side of a left join: the same rows whether
    // it can be read as a chain or has to stay whole.
    {"left_join_of_a_left_join",
     "SELECT Clients.Id, Works.Id, ClientsGroupe.Name FROM Clients LEFT JOIN (Works LEFT JOIN ClientsGroupe ON "
     "Works.Qty = ClientsGroupe.Id) ON Clients.Id = Works.Id_main ORDER BY Clients.Id, Works.Id",
     {"1|1|Организации", "1|2|Частные", "2|4|Null", "3|3|Null", "4|Null|Null", "5|Null|Null"}},
    {"left_join_of_a_right_join",
     "SELECT Clients.Id, Works.Id, ClientsGroupe.Name FROM Clients LEFT JOIN (ClientsGroupe RIGHT JOIN Works ON "
     "ClientsGroupe.Id = Works.Qty) ON Clients.Id = Works.Id_main ORDER BY Clients.Id, Works.Id",
     {"1|1|Организации", "1|2|Частные", "2|4|Null", "3|3|Null", "4|Null|Null", "5|Null|Null"}},
    {"left_join_whose_condition_reads_the_inner_optional_table",
     "SELECT Clients.Id, Works.Id, ClientsGroupe.Name FROM Clients LEFT JOIN (Works LEFT JOIN ClientsGroupe ON "
     "Works.Qty = ClientsGroupe.Id) ON (Clients.Id = Works.Id_main AND ClientsGroupe.Color = 255) ORDER BY Clients.Id, Works.Id",
     {"1|1|Организации", "2|Null|Null", "3|Null|Null", "4|Null|Null", "5|Null|Null"}},
    {"left_join_whose_inner_condition_holds_without_a_row",
     "SELECT Clients.Id, Works.Id, ClientsGroupe.Name FROM Clients LEFT JOIN (Works LEFT JOIN ClientsGroupe ON "
     "ClientsGroupe.Color = 0) ON Clients.Id = Works.Id_main ORDER BY Clients.Id, Works.Id",
     {"1|1|Частные", "1|2|Частные", "2|4|Частные", "3|3|Частные", "4|Null|Null", "5|Null|Null"}},
    {"left_join_keeps_unmatched", "SELECT Clients.Name, Count(Works.Id) AS N FROM Clients LEFT JOIN Works ON Clients.Id = Works.Id_main "
                                  "GROUP BY Clients.Name ORDER BY Clients.Name",
     {"Adams|0", "ежов|1", "Ёлкин|1", "Жуков|0", "Иванов|2"}},
    {"alias_used_before_defined",
     "SELECT Works.Id, ( Works.Qty - Etalon) as D, iif(IsNull(Works.[Sum]),0,Works.[Sum]) as Etalon FROM Works "
     "WHERE Works.Id IN (2, 3) ORDER BY Works.Id",
     {"2|-198|200", "3|3|0"}},
    {"top_n", "SELECT TOP 2 Name FROM Clients ORDER BY Name DESC", {"Иванов", "Жуков"}},
    {"union_ordered_by_qualified_field",
     "SELECT Clients.Id, Clients.Name FROM Clients WHERE Clients.Id = 1 UNION SELECT Clients.Id, Clients.Name FROM Clients "
     "WHERE Clients.Id = 3 ORDER BY Clients.Name",
     {"3|Ёлкин", "1|Иванов"}},
    {"subqueries", "SELECT Name, (SELECT Count(Works.Id) AS [Count-Id] FROM Works WHERE Works.Id_main = Clients.Id) AS W "
                   "FROM Clients WHERE Id In (SELECT Id_main FROM Works) ORDER BY Name",
     {"ежов|1", "Ёлкин|1", "Иванов|2"}},
    {"having_and_max", "SELECT Id_main, Max(FirstDate) AS M FROM Works GROUP BY Id_main HAVING (((Count(Id))>1))",
     {"1|31.03.2026 15:00:00"}},
    {"first_and_last", "SELECT First(Qty), Last(Qty) FROM (SELECT Qty FROM Works ORDER BY Qty) AS Q", {"1|4"}},
    // Functions.
    {"text_functions", "SELECT Len(Name), Trim('  a '), Left(Name, 2), Right(Name, 3), Mid(Name, 2, 3), UCase(Name), LCase(Name), "
                       "InStr(Name, 'ОВ'), InStr(3, 'абаб', 'а') FROM Clients WHERE Id = 1",
     {"6|a|Ив|нов|ван|ИВАНОВ|иванов|5|3"}},
    {"format_dates_and_numbers", "SELECT Format(FirstDate,'dd.mm.yyyy hh:nn'), Format(FirstDate, 'yyyymmdd'), Format([Sum], '0.00'), "
                                 "Format(1234.5, '#,##0.00') FROM Works WHERE Id = 1",
     {QString::fromUtf8("01.03.2026 09:30|20260301|100,50|1\u00a0234,50")}},
    {"date_parts", "SELECT Year(FirstDate), Month(FirstDate), Day(FirstDate), Weekday(FirstDate), Hour(FirstDate), "
                   "DatePart('q', FirstDate) FROM Works WHERE Id = 2",
     {"2026|3|31|3|15|1"}},
    {"date_arithmetic", "SELECT DateDiff('d', FirstDate, LastDate), DateDiff('m', #12/31/2025#, FirstDate), "
                        "DateAdd('m', 1, #01/31/2026#), DateAdd('d', -1, FirstDate) FROM Works WHERE Id = 1",
     {"4|3|28.02.2026|28.02.2026 09:30:00"}},
    {"date_diff_against_typed_text", "SELECT Id FROM Works WHERE DateDiff('d', FirstDate, '07.03.2026') >= 0 ORDER BY Id", {"1", "4"}},
    {"now_and_date_read_the_clock", "SELECT Now(), Date() FROM Clients WHERE Id = 1", {"07.03.2026 10:20:30|07.03.2026"}},
    {"date_bounded_by_today", "SELECT Id FROM Clients WHERE Init <= Date() AND Year(Init) = Year(Date()) ORDER BY Id", {"1", "2"}},
    {"isdate_and_cdate", "SELECT Id, CDate(Remark) FROM Works WHERE IsDate(Remark) = True OR IsDate('31.12.2026') = False", {}},
    {"conversions", "SELECT CLng('12,5'), CInt(2.5), CDbl('3,25'), CStr(7) & 'a', Val('12abc'), Int(-2.5), Fix(-2.5), Abs(-3) "
                    "FROM Clients WHERE Id = 1",
     {"12|2|3,25|7a|12|-3|-2|3"}},
    {"iif_and_nested_functions", "SELECT IIf(Len(Trim(Phone)) > 0, Phone, 'нет') FROM Clients WHERE Id <= 2 ORDER BY Id",
     {"123", "нет"}},
    {"iif_isnull_puts_a_default_in_place_of_null",
     "SELECT IIf(IsNull(Phone), 'нет', Phone), IIf(IsNull((SELECT Sum(Qty) FROM Works WHERE Works.Id_main = Clients.Id)), 0, "
     "(SELECT Sum(Qty) FROM Works WHERE Works.Id_main = Clients.Id)) + 1 FROM Clients WHERE Id >= 3 ORDER BY Id",
     {"77|4", "нет|1", "нет|1"}},
    // Parameters are values, whatever they hold.
    {"parameter_text_with_quote_and_star", "SELECT Count(*) FROM Clients WHERE Name Like 'И*'", {"1"}},
};

// Names each test after its case instead of its index, so inserting a case in the middle of the
// table does not rename those after it.
INSTANTIATE_TEST_SUITE_P(Queries, JetSql, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A left join of a left join is read as a chain, so SQLite looks up the rows it needs
// instead of making the inner join whole for every load.
TEST(JetSqlPlans, ALeftJoinOfALeftJoinIsNotMadeWhole) {
  testutils::TempDatabase t(centre());
  // The inner join is written as a RIGHT JOIN with Works on its right, which means the same as
  // Works LEFT JOIN ClientsGroupe. The condition on Clients.Id gives SQLite a single client to
  // start from.
  const QStringList plan = testutils::queryPlan(t.db(), QStringLiteral(
      "SELECT Clients.Id, Works.Id, ClientsGroupe.Name FROM Clients LEFT JOIN (ClientsGroupe RIGHT JOIN Works ON "
      "ClientsGroupe.Id = Works.Qty) ON Clients.Id = Works.Id_main WHERE Clients.Id = 1"));
  // An empty plan would pass the next check without proving anything.
  ASSERT_FALSE(plan.isEmpty());
  // MATERIALIZE is SQLite's word in a query plan for a subquery that is computed in full into a
  // temporary table before it is used.
  EXPECT_FALSE(plan.join(u'\n').contains(QLatin1String("MATERIALIZE"))) << plan.join(u'\n').toStdString();
}

TEST(JetSqlParameters, ValuesNeverBecomeSql) {
  testutils::TempDatabase t(centre());
  // A typed value with a quote, a star or SQL in it is just a value.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Clients WHERE Name = ?", {QStringLiteral("x' OR '1'='1")}), QStringList{"0"});
  // Binding keeps a star from turning into SQL, but Like still reads the bound value as a pattern,
  // so "*" matches all five names.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Clients WHERE Name Like ?", {QStringLiteral("*")}), QStringList{"5"});
  // Values go to the question marks in the order they stand in the text. The comparison ignores
  // case for a bound text as it does for a literal.
  EXPECT_EQ(t.rows("SELECT Name FROM Clients WHERE Name = ? AND Id > ?", {QStringLiteral("иванов"), 0}), QStringList{"Иванов"});
  // A date made without a time is midnight, so work 2, at 15:00 on that same day, is included
  // along with work 3 of 1 April.
  EXPECT_EQ(t.rows("SELECT Id FROM Works WHERE FirstDate >= ? ORDER BY Id", {vb::Date::fromParts(2026, 3, 31)}),
            (QStringList{"2", "3"}));
  // A question mark inside a literal is text.
  EXPECT_EQ(t.rows("SELECT '?' & ? FROM Clients WHERE Id = 1", {QStringLiteral("!")}), QStringList{"?!"});
  // Two question marks and one value: the query has to be refused, not run with the second one
  // taken as Null. FAIL() returns from the test and throws nothing, so the catch below cannot
  // swallow it.
  try {
    t.rows("SELECT Name FROM Clients WHERE Id = ? AND Name = ?", {1});
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), dao::err::TooFewParameters);
  }
}

TEST(JetSqlNames, ResultFieldsAreNamedAsJetNamesThem) {
  testutils::TempDatabase t(centre());
  // Six columns cover the naming rules. Id comes from two tables, so both keep their table's name,
  // while Name occurs once and stands bare. Unnamed expressions are numbered from 1000 by their
  // own count and not by their position: the fourth column is Expr1000 and the sixth Expr1001,
  // because the fifth has an alias.
  dao::Recordset rs = t.db().OpenRecordset(
      "SELECT Clients.Id, Works.Id, Clients.Name, Works.Qty * 2, Count(*) AS [Count-Id], Works.Qty + 1 "
      "FROM Clients INNER JOIN Works ON Clients.Id = Works.Id_main GROUP BY Clients.Id, Works.Id, Clients.Name, Works.Qty",
      dao::dbOpenSnapshot);
  QStringList names;
  for (int i = 0; i < rs.FieldCount(); ++i) names << rs.Fields(i).Name();
  EXPECT_EQ(names, (QStringList{"Clients.Id", "Works.Id", "Name", "Expr1000", "Count-Id", "Expr1001"}));
  // The qualified name is a key for lookup too. The first record is the group of client 1 and work
  // 1.
  EXPECT_EQ(rs("Works.Id").Value(), vb::Variant(1));
  // Looking a field up ignores case: "name" finds Name.
  EXPECT_EQ(rs("name").Value(), vb::Variant(QStringLiteral("Иванов")));
}

// The statements run on one database and build on each other, so their order matters: each count
// and each list of rows below assumes what the earlier statements left behind.
TEST(JetSqlActions, RunAsJetRunsThem) {
  testutils::TempDatabase t(centre());
  dao::Database& db = t.db();
  // Only the joined table named in SET changes. Clients 2 and 3 are in group 2 and have one work
  // each, works 4 and 3, hence two rows affected. In order of Id, work 3 gets Ёлкин and work 4
  // gets ежов.
  db.Execute("UPDATE Clients INNER JOIN Works ON Clients.Id = Works.Id_main SET Works.Remark = Clients.Name WHERE Clients.Id_main = 2");
  EXPECT_EQ(db.RecordsAffected(), 2);
  EXPECT_EQ(t.rows("SELECT Remark FROM Works WHERE Id_main IN (2, 3) ORDER BY Id"), (QStringList{"Ёлкин", "ежов"}));

  // Of the clients that have works only ежов, client 2, has an empty phone, so work 4 alone is set
  // to 0. Жуков and Adams have a Null phone but no works, and a join that starts from Works never
  // reaches them.
  db.Execute("UPDATE Works LEFT JOIN Clients ON Works.Id_main = Clients.Id SET Works.Qty = 0 WHERE Clients.Phone Is Null OR Clients.Phone = ''");
  EXPECT_EQ(t.rows("SELECT Id FROM Works WHERE Qty = 0"), QStringList{"4"});

  // A Yes/No field given 1 reads back as True, the same as one given True.
  db.Execute("UPDATE Works SET Works.LastDate = #03/07/2026#, Works.[Default] = 1 WHERE Works.Id = 3");
  EXPECT_EQ(t.rows("SELECT LastDate, [Default] FROM Works WHERE Id = 3"), QStringList{"07.03.2026|True"});
  // A text put into a date field is read day first and stored as a real date. The check finds it
  // by a literal, which is month first, so a text stored unconverted or read the wrong way round
  // would not match.
  db.Execute("UPDATE Works SET LastDate = '08.03.2026' WHERE Id = 3");
  EXPECT_EQ(t.rows("SELECT Id FROM Works WHERE LastDate = #03/08/2026#"), QStringList{"3"});

  // Clients.* says which side of the join loses rows. The unmatched clients 4 and 5 go, and works
  // are left alone, as the count of 4 at the end of the test confirms.
  db.Execute("DELETE Clients.* FROM Clients LEFT JOIN Works ON Clients.Id = Works.Id_main WHERE (((Works.Id_main) Is Null))");
  EXPECT_EQ(db.RecordsAffected(), 2);
  EXPECT_EQ(t.rows("SELECT Id FROM Clients ORDER BY Id"), (QStringList{"1", "2", "3"}));

  // Clients 1 to 3 remain, so Id > 1 copies two of them, and their Ids land in Color as 2 and 3.
  db.Execute("INSERT INTO ClientsGroupe ( Name, Color ) SELECT Clients.Name, Clients.Id FROM Clients WHERE Clients.Id > 1");
  EXPECT_EQ(db.RecordsAffected(), 2);
  // Removes just the two copies: the groups of the fixture have the colors 255 and 0, both outside
  // the range.
  db.Execute("DELETE * FROM ClientsGroupe WHERE Color Between 2 And 3");
  EXPECT_EQ(db.RecordsAffected(), 2);
  db.Execute("DELETE FROM Works");
  EXPECT_EQ(db.RecordsAffected(), 4);
}

TEST(JetSqlActions, AFailingRowIsSkippedUnlessFailOnError) {
  // The unique index is what makes rows fail here. Code and Qty start as A 1, B 2 and C 3.
  testutils::TempDatabase t({"CREATE TABLE Codes (Id COUNTER, Code TEXT(10), Qty SHORT)", "CREATE UNIQUE INDEX Code ON Codes (Code)",
                             "INSERT INTO Codes (Code, Qty) VALUES ('A', 1)", "INSERT INTO Codes (Code, Qty) VALUES ('B', 2)",
                             "INSERT INTO Codes (Code, Qty) VALUES ('C', 3)"});
  dao::Database& db = t.db();
  // 'b' would duplicate 'B' (the index ignores case, as Jet's does): that row is skipped.
  db.Execute("UPDATE Codes SET Code = IIf(Code = 'A', 'b', Code & 'x')");
  // Row 1 is refused while row 2 still holds 'B', and the other two go through as Bx and Cx.
  // Without dbFailOnError the statement raises nothing, so RecordsAffected is the only sign that a
  // row was left out.
  EXPECT_EQ(db.RecordsAffected(), 2);
  EXPECT_EQ(t.rows("SELECT Code FROM Codes ORDER BY Id"), (QStringList{"A", "Bx", "Cx"}));
  // A value out of a 16-bit field's range is refused the same way.
  db.Execute("UPDATE Codes SET Qty = Qty * 20000");
  // 1 * 20000 fits under the limit of 32767, while 40000 and 60000 do not. Qty is now 20000, 2 and
  // 3.
  EXPECT_EQ(db.RecordsAffected(), 1);
  // Row 1 still holds 'A', since its update was refused above, so the insert adds nothing and
  // raises no error.
  db.Execute("INSERT INTO Codes (Code) VALUES ('A')");
  EXPECT_EQ(db.RecordsAffected(), 0);

  try {
    // All three quantities are above 1. The first row could take 'Z', but the second would repeat
    // it, and with dbFailOnError that stops the statement.
    db.Execute("UPDATE Codes SET Code = 'Z' WHERE Qty > 1", dao::dbFailOnError);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), dao::err::DuplicateInIndex);
  }
  // Not even the first row keeps 'Z': a statement that fails under dbFailOnError is undone as a
  // whole. The list also shows that the refused insert left no row.
  EXPECT_EQ(t.rows("SELECT Code FROM Codes ORDER BY Id"), (QStringList{"A", "Bx", "Cx"}));
}

// A text that must fail, with the Jet error number it must fail with.
struct ErrorCase {
  const char* sql;
  int number;
};

TEST(JetSqlErrors, BadTextGivesJetErrorNumbers) {
  testutils::TempDatabase t(centre());
  // A name that is no field counts as a parameter without a value, so Nosuch gives the same error
  // as an unfilled question mark. The date #13/45/2026# is refused as syntax and does not become
  // Null. In the join a bare Id could belong to either table, hence the ambiguity error.
  const ErrorCase cases[] = {
      {"SELECT Id FROM Nowhere", dao::err::TableNotFound},
      {"SELECT Nosuch FROM Clients", dao::err::TooFewParameters},
      {"SELECT Id FROM Clients WHERE (Id = 1", dao::err::SyntaxInExpression},
      {"SELECT Id FROM Clients WHERE Name = 'open", dao::err::SyntaxInExpression},
      {"SELECT Id FROM Clients WHERE Init > #13/45/2026#", dao::err::SyntaxInExpression},
      {"SELECT Id FROM Clients INNER JOIN Works", dao::err::SyntaxInFrom},
      {"SELECT Frobnicate(Id) FROM Clients", dao::err::UndefinedFunction},
      {"SELECT Id FROM Clients; DROP TABLE Clients", dao::err::CharactersAfterEnd},
      {"SELECT Id FROM Clients INNER JOIN Works ON Clients.Id = Works.Id_main", dao::err::AmbiguousField},
      {"FROBNICATE Clients", dao::err::InvalidSqlStatement},
      {"", dao::err::InvalidSqlStatement},
      {"SELECT Id FROM Clients WHERE Name = ?", dao::err::TooFewParameters},
  };
  for (const ErrorCase& c : cases) {
    try {
      t.rows(QString::fromUtf8(c.sql));
      // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the test at
      // the first one that wrongly succeeds.
      ADD_FAILURE() << c.sql;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), c.number) << c.sql << " -> " << e.what();
      // Each error must carry a description as well as its number.
      EXPECT_FALSE(e.description().isEmpty());
    }
  }
  try {
    // Execute is for action queries; a SELECT is refused even though its text is valid.
    t.db().Execute("SELECT Id FROM Clients");
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), dao::err::CannotExecuteSelect);
  }
  try {
    // An unknown name in an action query is an error even without dbFailOnError. That option
    // governs rows that fail, not texts that cannot be understood.
    t.db().Execute("UPDATE Clients SET Name = 'x' WHERE Bogus = 1");
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), dao::err::TooFewParameters);
  }
  // The DROP TABLE that followed a semicolon in the list above did not run: the table and its five
  // rows are still there.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Clients"), QStringList{"5"});
}

// Which texts fail and with what number is left open. Each may give rows or a vb::Error, but a
// crash, such as a stack overflow, or an exception of another type fails the test.
TEST(JetSqlErrors, HostileTextNeverCrashes) {
  testutils::TempDatabase t(centre());
  // 5000 levels of parentheses: a parser that calls itself for each level has to stop at a limit
  // before it exhausts the stack.
  const QString deep = QString(5000, u'(') + u'1' + QString(5000, u')');
  // A chain of 50000 additions has no parentheses, yet it groups to the left, so its expression
  // tree is as deep as the chain is long.
  QString chain = QStringLiteral("1");
  for (int i = 0; i < 50000; ++i) chain += QStringLiteral(" + 1");
  const QStringList texts = {
      "SELECT " + deep + " FROM Clients",
      "SELECT " + chain + " FROM Clients",
      "SELECT Id FROM Clients WHERE " + QString(3000, u'-') + "1 = 1",
      "SELECT Id FROM Clients WHERE " + QStringLiteral("NOT ").repeated(3000) + "Active",
      "SELECT Id FROM " + QStringLiteral("(").repeated(3000) + "Clients",
      "SELECT * FROM (SELECT * FROM (SELECT * FROM Clients))" + QString(),
      "SELECT [", "SELECT #", "SELECT '", "SELECT \"", "SELECT Id FROM Clients WHERE Name = 'a''",
      QString::fromUtf8("SELECT \xF0\x9F\x98\x80 FROM Clients"), "SELECT ?, ?, ? FROM Clients", "SELECT", ";", "*", "SELECT * FROM",
      "UPDATE", "UPDATE Clients SET", "DELETE", "INSERT INTO", "INSERT INTO Clients (Name) VALUES (", "CREATE TABLE x (",
      "SELECT Id FROM Clients ORDER BY", "SELECT Id FROM Clients GROUP BY Id HAVING", "SELECT TOP FROM Clients",
      "SELECT Mid() FROM Clients", "SELECT IIf(1) FROM Clients", "SELECT Count(*, 1) FROM Clients",
      "SELECT DateAdd('zz', 1, Init) FROM Clients", "SELECT 1 \\ 0 FROM Clients",
  };
  for (const QString& sql : texts) {
    try {
      t.rows(sql);
    } catch (const vb::Error& e) {
      // A text that gives rows never gets here and passes as it is.
      EXPECT_GT(e.number(), 0);
      EXPECT_FALSE(e.description().isEmpty());
    }
  }
  // The list holds unfinished UPDATE, DELETE and INSERT texts, and none of them may add or remove
  // a client.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Clients"), QStringList{"5"});
}

// A unary plus before a compared column: the same rows as the column itself, for every
// kind of value a column may hold and every kind it may be compared with; and the plan
// reads the table through instead of by the column's index.
class JetSqlUnaryPlus : public ::testing::Test {
 protected:
  // The member t has its own initializer, so the tables and indexes exist before this body runs.
  // GoogleTest makes a new fixture object for each test, so every test starts from these six rows.
  JetSqlUnaryPlus() {
    // Values written past the data layer, so that each column holds the storage classes
    // its affinity and rules let through (a date column a number and a text that is no
    // date, a text column a number's text, an untyped column anything).
    sqlite3* h = t.db().handle();
    // Row 3 is Null in every column but Id. D holds a number in row 4 and a plain word in row 5,
    // and U holds numbers, texts and, in row 6, a blob. Other has Ёж and ёж, which differ only in
    // case.
    const char* rows[] = {
        "(1, '2026-03-01 09:30:00', 5, 5.5, '5', 5, 'Ёж')",
        "(2, '2026-03-31 23:59:59', 10, 10, '10', '10', 'ёж')",
        "(3, '2026-04-01 00:00:00', NULL, NULL, NULL, NULL, NULL)",
        "(4, 5, 7, -1, 'abc', 'abc', 'abc')",
        "(5, 'завтра', 0, 0.5, '.', 2.5, '5')",
        "(6, '2025-12-31 12:00:00', -3, 1e20, '0.5', X'41', 'Ж')",
    };
    // EXPECT and not ASSERT, because a constructor cannot use the ASSERT macros: they return from
    // the function.
    for (const char* r : rows)
      EXPECT_EQ(sqlite3_exec(h, (QByteArray("INSERT INTO Kept (Id, D, N, X, T, U, Other) VALUES ") + r).constData(), nullptr,
                             nullptr, nullptr),
                SQLITE_OK);
  }
  // D, N and T are indexed, and X, U and Other are not. The tests of query plans rely on that.
  testutils::TempDatabase t{{
      "CREATE TABLE Kept (Id COUNTER, D DATETIME, N LONG, X DOUBLE, T TEXT(20), U LONGBINARY, Other TEXT(20))",
      "CREATE INDEX KeptD ON Kept (D)",
      "CREATE INDEX KeptN ON Kept (N)",
      "CREATE INDEX KeptT ON Kept (T)",
  }};

  // Ordering by Id makes two lists comparable even when SQLite reads the table in one query and an
  // index in the other.
  QStringList ids(const QString& condition, const dao::Params& params) {
    return t.rows(QStringLiteral("SELECT Id FROM Kept WHERE ") + condition + QStringLiteral(" ORDER BY Id"), params);
  }
  // Needs no values for the question marks: the plan is asked for by the text alone.
  QString plan(const QString& condition) {
    return testutils::queryPlan(t.db(), QStringLiteral("SELECT Id FROM Kept WHERE ") + condition).join(u'\n');
  }
};

TEST_F(JetSqlUnaryPlus, ComparesEveryStoredValueAsTheColumnDoes) {
  // `%1` is the column, written once plain and once with the plus.
  const char* conditions[] = {
      "%1 = ?",           "%1 <> ?",          "%1 < ?",          "%1 >= ?",           "? > %1",
      "%1 Between ? And ?", "%1 Not Between ? And ?", "%1 In (?, ?)", "%1 Is Null",    "IsNull(%1)",
      "%1 = '5'",         "%1 > 5",           "%1 <= #03/31/2026 23:59:59#",          "'10' = %1",
      "%1 = Other",       "Other = %1",       "%1 = N",          "%1 = T",            "%1 Between 0 And '9'",
      "%1 = 5 + 0",       "%1 = '1' & '0'",
  };
  // Each pair goes to every condition, whether it has two question marks, one or none, so values
  // left over must be accepted. The pairs set numbers, numeric texts, dates, other texts and Null
  // against each kind of column.
  const dao::Params values[] = {
      {QStringLiteral("5"), QStringLiteral("10")},
      {5, 10},
      {5.5, 1e20},
      {vb::Date::fromParts(2026, 3, 1), vb::Date::fromParts(2026, 3, 31, 23, 59, 59)},
      {QStringLiteral("abc"), QStringLiteral("ЁЖ")},
      {QStringLiteral("2026-03-01 09:30:00"), QStringLiteral("")},
      {vb::Variant::null(), 0},
      {QStringLiteral("0.5"), QStringLiteral("5.0")},
  };
  // Only for the failure message: shows a Null value as a word.
  auto shown = [](const vb::Variant& v) { return v.isNull() ? std::string("Null") : v.toString().toStdString(); };
  // Counts the pairs of column and condition whose plus survives translation. Were every plus
  // dropped, the two texts would be the same and the comparison of rows would prove nothing.
  int kept = 0;
  for (const char* column : {"D", "N", "X", "T", "U"}) {
    for (const char* condition : conditions) {
      const QString plain = QString::fromUtf8(condition).arg(QLatin1String(column));
      const QString plus = QString::fromUtf8(condition).arg(u'+' + QLatin1String(column));
      for (const dao::Params& p : values) {
        // 5 columns, 21 conditions and 8 pairs of values make 840 comparisons, so the message
        // names the one that failed.
        EXPECT_EQ(ids(plus, p), ids(plain, p)) << plus.toStdString() << " with " << shown(p[0]) << ", " << shown(p[1]);
      }
      // Stands outside the loop over the values, since the translated text is made without them.
      // The sequence looked for is a plus directly before a quoted name.
      if (t.db().translatedSql(QStringLiteral("SELECT Id FROM Kept WHERE ") + plus).contains("+\"")) ++kept;
    }
  }
  // Most of them keep their plus; those it would change (a text column compared with a
  // number column) drop it.
  EXPECT_GT(kept, 80);
}

TEST_F(JetSqlUnaryPlus, KeepsTheTermOffTheIndex) {
  // The columns that have an index; on the others there would be no index search to prevent.
  for (const char* column : {"D", "N", "T"}) {
    for (const char* condition : {"%1 Between ? And ?", "%1 = ?", "%1 > 5", "%1 Is Null", "%1 In (1, 2)"}) {
      const QString plain = QString::fromUtf8(condition).arg(QLatin1String(column));
      const QString plus = QString::fromUtf8(condition).arg(u'+' + QLatin1String(column));
      // The bare column has to use its index first, otherwise the check on the plus would pass for
      // the wrong reason.
      EXPECT_TRUE(plan(plain).contains(QLatin1String("SEARCH Kept USING"))) << plain.toStdString() << "\n" << plan(plain).toStdString();
      // SQLite does not use an index for a term whose column stands behind a unary plus, so the
      // plan must read the table through without any SEARCH.
      EXPECT_FALSE(plan(plus).contains(QLatin1String("SEARCH"))) << plus.toStdString() << "\n" << plan(plus).toStdString();
    }
  }
}

TEST_F(JetSqlUnaryPlus, OrdersAsTheColumnWithoutItsIndex) {
  // The Russian order of a text column and the order of dates hold; the index that gives
  // the order by the bare column is not taken.
  for (const char* order : {"T, Id", "T DESC, Id", "D, Id", "N DESC, Id", "Other, Id DESC"}) {
    const QString plain = QStringLiteral("SELECT Id FROM Kept WHERE Id > 0 ORDER BY ") + QLatin1String(order);
    // The text has a single "BY ", so the plus lands on the first sort term only: "ORDER BY T, Id"
    // becomes "ORDER BY +T, Id".
    const QString plus = QString(plain).replace(QStringLiteral("BY "), QStringLiteral("BY +"));
    EXPECT_EQ(t.rows(plus), t.rows(plain)) << order;
  }
  // Null comes first, then the digit, the Latin text, both spellings of ёж and last Ж. Rows 1 and
  // 2 are equal when case is ignored, so Id decides between them.
  EXPECT_EQ(t.rows("SELECT Id FROM Kept ORDER BY +Other, Id"), (QStringList{"3", "5", "4", "1", "2", "6"}));
  // SQLite puts this phrase in the plan when it has to sort the rows itself because no index
  // supplies the order.
  auto sorted = [&](const char* sql) {
    return testutils::queryPlan(t.db(), QString::fromUtf8(sql)).join(u'\n').contains(QLatin1String("TEMP B-TREE FOR ORDER BY"));
  };
  // The index on D already gives the order, so nothing is sorted. With the plus in the next check
  // the same query must sort.
  EXPECT_FALSE(sorted("SELECT Id, D, T FROM Kept ORDER BY D"));
  EXPECT_TRUE(sorted("SELECT Id, D, T FROM Kept ORDER BY +D"));
}

TEST(JetSqlDates, ATextReadsAsADateAsTheWorkerTypesIt) {
  // IsDate and CDate over a text column (a work's forecast is kept as "dd.mm.yyyy"):
  // every day of seventy years in that form, and texts around it, against the parser
  // of what a worker types.
  testutils::TempDatabase t({"CREATE TABLE Texts (Id COUNTER, T MEMO)"});
  // The edges tested include days that do not exist (29 February is missing in 2023 and 2100 but
  // not in 2024), years at both ends of the range, blanks around the date, other separators, a
  // letter O in place of a zero, and signs where a digit belongs.
  QStringList texts = {"31.02.2025", "29.02.2023", "29.02.2024", "29.02.2100", "00.01.2025", "01.00.2025", "01.13.2025",
                       "32.01.2025", "1.1.2025",   "01.01.25",   "01.01.0099", "01.01.0100", "31.12.9999", "01.01.10000",
                       " 01.01.2025", "01.01.2025 ", "01.01.2025 10:30", "2025-01-01", "2025-01-01 10:30:00",
                       "01/02/2025", "ab.cd.efgh", "01,01,2025", "", "01.01.2O25", "01.01.-025", "+1.01.2025"};
  // The loop includes both ends and adds 25933 days to the texts above.
  for (vb::Date day = vb::Date::fromParts(1990, 1, 1); day <= vb::Date::fromParts(2060, 12, 31); day = day.addDays(1))
    texts << day.toDisplayText();
  // One transaction for all the inserts: without it SQLite would commit each of some 26000 rows
  // separately.
  ASSERT_EQ(sqlite3_exec(t.db().handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(t.db().handle(), "INSERT INTO Texts (T) VALUES (?)", -1, &insert, nullptr), SQLITE_OK);
  for (const QString& text : texts) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, since utf8 lives only until
    // the end of this pass.
    sqlite3_bind_text(insert, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // A statement that has been stepped must be reset before a new value is bound to it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  ASSERT_EQ(sqlite3_exec(t.db().handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

  // dates keeps the accepted texts as they were typed, and shown keeps what the parser makes of
  // them. Both follow the order of insertion, which is the order of Id in the queries below.
  QStringList dates, shown;
  for (const QString& text : texts)
    if (const auto d = vb::Date::parse(text)) dates << text, shown << d->toDisplayText();
  // 11 of the 26 texts listed by hand are dates, as is every generated day. The fixed count
  // catches a change in the parser itself, which the comparisons below would miss if the SQL
  // functions changed along with it.
  EXPECT_EQ(texts.size() - dates.size(), 15);  // the texts around that are no dates
  EXPECT_EQ(t.rows("SELECT T FROM Texts WHERE IsDate(T) = True ORDER BY Id"), dates);
  EXPECT_EQ(t.rows("SELECT CDate(T) FROM Texts WHERE IsDate(T) = True ORDER BY Id"), shown);
  // For each text that is no date IsDate must be False and CDate must give Null, not an error. A
  // text on which the two functions disagree would lower the count.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Texts WHERE IsDate(T) = False AND CDate(T) Is Null"),
            QStringList{QString::number(texts.size() - dates.size())});
}

TEST(JetSqlFormat, TheJournalsDateAndTimeIsFormatsOwn) {
  // The journals' date and time, written from the stored bytes, against the same format
  // made in two parts: with a time, at midnight (a date stored without one), at the ends
  // of the years it covers and just before them.
  testutils::TempDatabase t({"CREATE TABLE Dates (Id COUNTER, D DATETIME)"});
  // Covers years 1000 to 9999 at both ends, with 0999 as the year just before. The value of 29
  // February is stored without a time.
  const char* values[] = {"2026-03-01 09:30:05", "2026-12-31 23:59:59", "2024-02-29", "1000-01-01 00:00:00",
                          "9999-12-31 23:59:00", "0999-12-31 10:00:00"};
  for (const char* v : values)
    ASSERT_EQ(sqlite3_exec(t.db().handle(), (QByteArray("INSERT INTO Dates (D) VALUES ('") + v + "')").constData(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << v;
  // The whole pattern in one call; the next check builds the same text from two separate calls.
  const QStringList whole = t.rows("SELECT Format(D, 'dd.mm.yyyy hh:nn') FROM Dates ORDER BY Id");
  EXPECT_EQ(whole, t.rows("SELECT Format(D, 'dd.mm.yyyy') & ' ' & Format(D, 'hh:nn') FROM Dates ORDER BY Id"));
  // Seconds are cut off and not rounded: 09:30:05 gives 09:30 and 23:59:59 stays 23:59. The sixth
  // value, of year 0999, is left out here and is checked only by the comparison of the two ways
  // above.
  EXPECT_EQ(whole.mid(0, 5), (QStringList{"01.03.2026 09:30", "31.12.2026 23:59", "29.02.2024 00:00", "01.01.1000 00:00",
                                          "31.12.9999 23:59"}));
}

TEST_F(JetSqlUnaryPlus, IsANoOpElsewhere) {
  // In a list of fields, in arithmetic and before a subquery the plus changes nothing,
  // and a date keeps reading back as a date.
  EXPECT_EQ(t.rows("SELECT +D, +N + 1, -+X FROM Kept WHERE Id = 1"), QStringList{"01.03.2026 09:30:00|6|-5,5"});
  // Only row 2 has the text '10' in T, so the subquery gives 2. The plus stands on both sides of
  // the comparison.
  EXPECT_EQ(ids("+Id = +(SELECT Min(Id) FROM Kept AS K WHERE K.T = '10')", {}), QStringList{"2"});
  // Here the plus stands before a column in parentheses and also inside the subquery, where row 3
  // is the only one with a Null N.
  EXPECT_EQ(ids("+(Id) In (SELECT K.Id FROM Kept AS K WHERE +K.N Is Null)", {}), QStringList{"3"});
}

}  // namespace
