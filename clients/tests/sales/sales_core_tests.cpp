/*
 * Checks the organisations, the sales dictionaries, the discount scale and the centre's record
 * against a test database. Most tests write rows with run, call the function under test and
 * compare what rows reads back, so the stored text is pinned along with the returned result. The
 * organisation tests share parameter 71, which holds the Id of this workstation's organisation:
 * they set it before a call and read it afterwards. Refusals are checked together with the tables,
 * to show that a refused call wrote nothing.
 */
#include "Clock.h"
#include "clients/CentreRecord.h"
#include "clients/DiscountScale.h"
#include "clients/OwnOrganisations.h"
#include "clients/SalesDictionaries.h"
#include "clients/clsOrgan.h"
#include "clients/tests/clients_fixture.h"
#include "FailingWrites.h"
#include "testutils.h"

namespace {

class SalesCoreTest : public ClientsTest {
 protected:
  // An organisation to edit, as its boxes show it.
  static Organisation named(const QString& name) {
    Organisation o = NewOrganisation();
    o.boxes[kOrganisationNameBox] = name;
    o.status = 1;
    return o;
  }

  // The fixed day is what PriceDate falls back to for a row without a date. Members are built in
  // the order they are declared, so clock has to stand before useClock, which is built from it.
  vb::FakeClock clock{vb::Date::fromParts(2026, 3, 15)};
  vb::ScopedClock useClock{clock};
};

}  // namespace

TEST_F(SalesCoreTest, ThePriceListTextsComeFromTheCurrentOrganisation) {
  // The header is made of spaces only while the footer, number and date are Null. Both kinds count
  // as missing, so the texts expected below are the defaults; the director is filled in and comes
  // back as stored.
  run({"INSERT INTO AccountOrg (Id, Name, Director, PriceHeader, PriceFooter, PriceNumber, PriceDate) "
       "VALUES (5, 'Картридж-Сервис', 'Орлов', '   ', Null, Null, Null)"});
  // Two organisations and none chosen on this workstation.
  SetPar(71, "0");
  {
    // With no current organisation the texts are empty rather than the defaults. The inner block
    // ends this object before the setting changes, so the next clsOrgan is made under the new one.
    clsOrgan none;
    EXPECT_EQ(none.PriceHeader(), "");
    EXPECT_EQ(none.PriceFooter(), "");
    EXPECT_EQ(none.PriceNumber(), "");
    EXPECT_EQ(none.Director(), "");
    EXPECT_EQ(none.PriceDate(), vb::Date());
  }
  SetPar(71, "5");
  clsOrgan current;
  EXPECT_EQ(current.PriceHeader(), "Прейскурант отпускных цен на заправку и рециклинг картриджей периферийных устройств ");
  EXPECT_EQ(current.PriceFooter(), "Прайс составил ____________ (          )");
  EXPECT_EQ(current.PriceNumber(), "1");
  EXPECT_EQ(current.PriceDate(), vb::Date::fromParts(2026, 3, 15));
  EXPECT_EQ(current.Director(), "Орлов");
}

// A workstation that never chose its organisation (or whose organisation was deleted)
// works in the name of the only one there is, which becomes its own; with several to
// choose from it has none until the worker chooses.
TEST_F(SalesCoreTest, AWorkstationWithoutItsOwnOrganisationTakesTheOnlyOneThereIs) {
  const struct {
    const char* what;
    const char* setting;
    QStringList organisations;  // Id and Name
    std::int32_t current;
    // What parameter 71 must hold after the first call, which may differ from the setting the case
    // began with.
    const char* stored;
  } cases[] = {
      {"never chosen, one organisation", "0", {"1, 'Картридж-Сервис'"}, 1, "1"},
      {"its organisation deleted, one left", "7", {"1, 'Картридж-Сервис'"}, 1, "1"},
      {"one without a name does not count", "0", {"1, 'Картридж-Сервис'", "2, ''"}, 1, "1"},
      {"two to choose from", "0", {"1, 'Картридж-Сервис'", "2, 'Второе'"}, 0, "0"},
      {"none at all", "0", {}, 0, "0"},
      {"the one chosen stays", "2", {"1, 'Картридж-Сервис'", "2, 'Второе'"}, 2, "2"},
  };
  for (const auto& c : cases) {
    run({"DELETE FROM AccountOrg"});
    for (const QString& o : c.organisations) run({"INSERT INTO AccountOrg (Id, Name) VALUES (" + o + ")"});
    SetPar(71, QString::fromLatin1(c.setting));
    // The call answers and also stores its choice: with setting 7 and only row 1 left it returns 1
    // and puts "1" in place of "7". With two named rows and setting 0 it returns 0 and the setting
    // stays "0".
    EXPECT_EQ(CurrentOrganisation(), c.current) << c.what;
    EXPECT_EQ(ReadPar(71, "0"), QString::fromLatin1(c.stored)) << c.what;
    // The second call starts from the setting the first one left behind and has to give the same
    // answer.
    EXPECT_EQ(CurrentOrganisation(), c.current) << c.what;
  }
}

TEST_F(SalesCoreTest, ASavedOrganisationBecomesTheCurrentOne) {
  Organisation o = named("Картридж-Сервис");
  // Sixty letters go into a field that keeps 50. The bank's name is cut to fit, unlike the prefix
  // in the next test, which is refused when it is too long.
  o.boxes[kOrganisationBankBox] = QString(60, u'Б');
  o.boxes[kOrganisationVatBox] = "";
  o.priceDate = vb::Date::fromParts(2026, 1, 1);
  QString where;
  ASSERT_EQ(SaveOrganisation(o, where), OrganisationSave::Saved);
  // The save puts the new row's Id into the object it was given, so the Id can be read from the
  // box afterwards.
  const QString id = o.boxes[kOrganisationIdBox];
  EXPECT_NE(id, "0");
  EXPECT_EQ(ReadPar(71, "0"), id);
  // The emptied VAT box is stored as 0, and Len(Bank) shows the cut to 50 letters.
  EXPECT_EQ(rows("SELECT Name, Len(Bank), PDV, Status, PriceDate FROM AccountOrg WHERE Id = ?", {id.toInt()}),
            QStringList{"Картридж-Сервис|50|0|1|01.01.2026"});

  // Loaded again it shows what was saved; edited, the same row changes.
  std::optional<Organisation> loaded = LoadOrganisation(id.toInt(), where);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->boxes[kOrganisationBankBox], QString(50, u'Б'));
  loaded->boxes[kOrganisationVatBox] = "20.5";
  ASSERT_EQ(SaveOrganisation(*loaded, where), OrganisationSave::Saved);
  // The VAT typed with a point is stored as a number; reading the row back writes it with a comma.
  EXPECT_EQ(rows("SELECT PDV FROM AccountOrg WHERE Id = ?", {id.toInt()}), QStringList{"20,5"});

  // One deleted meanwhile is not written again.
  run({"DELETE FROM AccountOrg WHERE Id = " + id});
  // The loaded object still carries the Id of the deleted row. The save reports NotFound and does
  // not insert the organisation afresh under that Id.
  EXPECT_EQ(SaveOrganisation(*loaded, where), OrganisationSave::NotFound);
  EXPECT_TRUE(rows("SELECT Id FROM AccountOrg WHERE Id = ?", {id.toInt()}).isEmpty());
}

TEST_F(SalesCoreTest, AnOrganisationThatCannotBeSavedLeavesNothingWritten) {
  SetPar(71, "7");
  // The whole table is kept for comparison, so a changed field would show at the end as well as an
  // added row.
  const QStringList before = rows("SELECT * FROM AccountOrg");
  QString where;

  // A name of spaces only counts as no name.
  Organisation nameless = named("  ");
  EXPECT_EQ(SaveOrganisation(nameless, where), OrganisationSave::NoName);

  Organisation badVat = named("Вектор");
  badVat.boxes[kOrganisationVatBox] = "abc";
  EXPECT_EQ(SaveOrganisation(badVat, where), OrganisationSave::VatNotNumber);

  Organisation longPrefix = named("Вектор");
  longPrefix.boxes[10] = "ПРЕФИКС-ДЛИННЫЙ";
  // A text too long for its field is raised as error 3163 instead of being returned as an
  // OrganisationSave value. By then the second argument names the field and the value at fault.
  EXPECT_EQ(testutils::errorOf([&] { SaveOrganisation(longPrefix, where); }), 3163);
  EXPECT_EQ(where, "Поле Prefix значение ПРЕФИКС-ДЛИННЫЙ");

  EXPECT_EQ(rows("SELECT * FROM AccountOrg"), before);
  // A refused save must not make its organisation the current one either.
  EXPECT_EQ(ReadPar(71, "0"), "7");
}

TEST_F(SalesCoreTest, DictionaryNamesAreWrittenBackAnEmptiedOneAsZero) {
  const std::int32_t cash = AddSalesDictionaryName(2, "Карта").value;
  const std::int32_t goal = AddSalesDictionaryName(4, "Для офиса").value;
  // The list holds one Id twice and one Id of 0. The first entry for cash wins, so its emptied
  // name is stored as "0" and "второй раз" is dropped; the entry with Id 0 adds no row.
  SaveSalesDictionaryNames(2, {{1, "Наличные"}, {cash, ""}, {cash, "второй раз"}, {0, "новая"}});
  EXPECT_EQ(rows("SELECT Id, Name FROM AccountPayType ORDER BY Id"),
            (QStringList{"1|Наличные", "2|Безнал", QString::number(cash) + "|0"}));
  // Tab 4 keeps its names in another table, which a save of tab 2 must leave alone.
  EXPECT_EQ(rows("SELECT Name FROM AccountGoal WHERE Id = ?", {goal}), QStringList{"Для офиса"});

  // A name longer than its field stops the whole save.
  EXPECT_EQ(testutils::errorOf([&] { SaveSalesDictionaryNames(2, {{1, "Нал"}, {cash, QString(300, u'x')}}); }), 3163);
  // Row 1 stands before the failing row in the list and yet keeps its old name: the names are
  // written together or not at all.
  EXPECT_EQ(rows("SELECT Name FROM AccountPayType WHERE Id = 1"), QStringList{"Наличные"});
}

TEST_F(SalesCoreTest, NamesAndTheCentresRecordAreSavedWholeOrNotAtAll) {
  // The expected number agrees with one write for each of the two names.
  EXPECT_EQ(testsupport::failEachWriteInTurn([] { SaveSalesDictionaryNames(2, {{1, "Наличные"}, {2, "Карта"}}); },
                                             {"AccountPayType"}),
            2);
  // The 8 agrees with one write to Organization and seven to CartPar, the seven parameters that
  // the last test of the file reads back.
  EXPECT_EQ(testsupport::failEachWriteInTurn(
                [] { SaveCentreRecord({{"Сервис", "Минск", "1", "KRV"}, {true, true, true, true}, {"п", "1", "2"}}); },
                {"Organization", "CartPar"}),
            8);
}

TEST_F(SalesCoreTest, UsesOfOrganisationsAndDictionaryRowsAreCounted) {
  // Two account headers name organisation 3, one of them with goal 2. Work 4 stands in one account
  // line and in two act lines, and payment type 2 in one payment.
  run({"INSERT INTO AccountT (Id, Id_organ, Goal) VALUES (1, 3, 2)", "INSERT INTO AccountT (Id, Id_organ, Goal) VALUES (2, 3, 0)",
       "INSERT INTO Account (Id_main, Id_work) VALUES (1, 4)", "INSERT INTO AccountActT (Id, Id_main) VALUES (1, 1)",
       "INSERT INTO AccountAct (Id_main, Id_work) VALUES (1, 4)", "INSERT INTO AccountAct (Id_main, Id_work) VALUES (1, 4)",
       "INSERT INTO AccountPay (Id_main, Id_Type) VALUES (1, 2)"});
  EXPECT_EQ(OrganisationDocuments(3), 2);
  EXPECT_EQ(OrganisationDocuments(4), 0);
  // The uses are added up over both tables of lines: 1 in Account and 2 in AccountAct make 3.
  EXPECT_EQ(SalesDictionaryRowUses(1, 4), 3);
  EXPECT_EQ(SalesDictionaryRowUses(2, 2), 1);
  EXPECT_EQ(SalesDictionaryRowUses(2, 1), 0);
  EXPECT_EQ(SalesDictionaryRowUses(4, 2), 1);
  EXPECT_EQ(SalesDictionaryRowUses(3, 2), 0) << "tab 3 has no dictionary";
  // No organisation with Id 3 was inserted, so its name is empty although documents refer to it.
  EXPECT_EQ(OrganisationName(3), "");
}

// The sales settings count an organisation's documents before they ask whether to delete
// it. Meanwhile another workstation bills an account in its name, or makes an exchange
// fund's act: the deletion counts again as it deletes, is refused with the window's
// message and deletes nothing. Named by nothing, the organisation goes.
TEST_F(SalesCoreTest, AnOrganisationIsDeletedOnlyWhileNoDocumentNamesItAsItIsDeleted) {
  run({"INSERT INTO AccountOrg (Id, Name) VALUES (3, 'Третья')"});
  const char* const madeMeanwhile[] = {
      "INSERT INTO AccountT (Id_organ, [Number], [Date]) VALUES (3, '1', #03/15/2026#)",
      "INSERT INTO VcartT (Id_organ, [Number], [Date]) VALUES (3, '1', #03/15/2026#)",
  };
  for (const char* made : madeMeanwhile) {
    SCOPED_TRACE(made);
    ASSERT_EQ(OrganisationDocuments(3), 0);  // what the window counted before its question
    // The path is taken while the database is still open. MainDb is closed before the other
    // process opens the same file and opened again once that process has finished.
    const QString path = MainDb.Name();
    MainDb.Close();
    const auto other = testutils::inProcesses(1, [&](int) {
      MainDb = dao::OpenDatabase(path);
      MainDb.Execute(QString::fromUtf8(made), dao::dbFailOnError);
      return std::vector<int>{1};
    });
    MainDb = dao::OpenDatabase(path);
    // The 1 comes back only if the insert went through, as dbFailOnError turns a failed one into
    // an error. Without that document the deletion below would prove nothing.
    ASSERT_EQ(other, (std::vector<std::vector<int>>{{1}}));
    const Outcome deleted = DeleteOrganisation(3);
    EXPECT_FALSE(deleted.done);
    // An exchange fund's act is counted and worded like an account, so both passes expect the same
    // text with the number 1.
    EXPECT_EQ(deleted.refusal().text, QStringLiteral("Удаление невозможно!На организацию выставлено 1 счетов!"));
    EXPECT_EQ(rows("SELECT Name FROM AccountOrg WHERE Id = 3"), QStringList{"Третья"});
    // Both tables are emptied so that the next pass starts from a count of 0, and so that the
    // deletion after the loop meets no document.
    run({"DELETE FROM AccountT", "DELETE FROM VcartT"});
  }
  EXPECT_TRUE(DeleteOrganisation(3).done);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountOrg WHERE Id = 3"), QStringList{"0"});
}

TEST_F(SalesCoreTest, AStepValueMustBeANumberNotNegativeAndAPercentAtMost100) {
  // The pairs around a limit matter: 150 is accepted as a sum and refused as a percent, and 100
  // passes as a percent where 100.01 does not. "1e999" is too large for a double and gets the same
  // answer as letters.
  const struct {
    const char* typed;
    bool percent;
    double value;
    const char* refusal;
  } cases[] = {
      {"2.5", true, 2.5, ""},
      {"2,5", true, 2.5, ""},
      {"0", true, 0, ""},
      {"100", true, 100, ""},
      {"150", false, 150, ""},
      {"150", true, 0, "Процент не может быть больше 100!"},
      {"100.01", true, 0, "Процент не может быть больше 100!"},
      {"1000000000000", false, 0, "Сумма не может быть больше 999 999 999 999,99!"},
      {"-1", true, 0, "Значение должно быть положительным!"},
      {"-1", false, 0, "Значение должно быть положительным!"},
      {"abc", false, 0, "Значение должно быть цифровым!"},
      {"1e999", true, 0, "Значение должно быть цифровым!"},
      {"1.2.3", false, 0, "Значение должно быть цифровым!"},
  };
  for (const auto& c : cases) {
    const StepValue v = ReadStepValue(QString::fromUtf8(c.typed), c.percent);
    EXPECT_EQ(v.refusal, QString::fromUtf8(c.refusal)) << c.typed << (c.percent ? " %" : " sum");
    // A refused entry is judged by its text; the 0 in its row only fills the column.
    if (v.value) { EXPECT_DOUBLE_EQ(*v.value, c.value) << c.typed; }
  }
  // The step itself never takes what the window refuses.
  EXPECT_EQ(testutils::errorOf([&] { AddDiscountStep(0, 100, 150); }), 5);
  // Error 5 is Visual Basic's invalid argument. The percent of 150 was refused above, and here it
  // is the sum of -1.
  EXPECT_EQ(testutils::errorOf([&] { AddDiscountStep(0, -1, 5); }), 5);
  EXPECT_EQ(rows("SELECT Count(*) FROM Discount"), QStringList{"0"});
  // Zero for both is the lowest step allowed, and it gives SetDiscountStep a row whose values must
  // survive the two refusals below.
  const std::int32_t step = AddDiscountStep(0, 0, 0);
  EXPECT_EQ(testutils::errorOf([&] { SetDiscountStep(step, {}, 100, 150); }), 5);
  EXPECT_EQ(testutils::errorOf([&] { SetDiscountStep(step, {}, -1, 5); }), 5);
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum, Percent FROM Discount WHERE Id = %1").arg(step)), QStringList{"0|0"});
}

TEST_F(SalesCoreTest, TheCentresRecordIsAddedWhenThereIsNone) {
  run({"DELETE FROM Organization"});
  EXPECT_FALSE(LoadCentreRecord());
  SaveCentreRecord({{"Картридж-Сервис", "Минск", "123", "KRV"}, {true, false, true, false}, {"пароль", "7", "3"}});
  const std::optional<CentreRecord> saved = LoadCentreRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, "Картридж-Сервис");
  EXPECT_EQ(saved->idBarCode, "KRV");
  EXPECT_EQ(rows("SELECT Count(*) FROM Organization"), QStringList{"1"});
  // The first four numbers are the flags in the order they were passed, stored as 1 or 0; the
  // other three are the texts. The "?" default would show up in the list for a parameter that was
  // never written.
  const std::int16_t numbers[] = {24, 25, 35, 56, 29, 30, 31};
  QStringList stored;
  for (std::int16_t n : numbers) stored << ReadParTotal(n, "?");
  EXPECT_EQ(stored, (QStringList{"1", "0", "1", "0", "пароль", "7", "3"}));
}
