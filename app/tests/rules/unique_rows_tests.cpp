// Rows that must not repeat, with two workstations: each lists the same reference, and
// the other stores a name (through the same posting) that this one's list does not show
// yet. This one's posting of the same name, or of a renaming to it, is refused with the
// window's own message, nothing of it written, and the table holds the name once: a
// goods group, a unit, a warehouse, a good of one group, a cartridge manufacturer (the
// apparatus' too), type, model of one manufacturer, norm, recommendation and quality
// mark, a work kind of the accounts, a client group, a task's type, priority and status,
// a worker's grade, an apparatus type, model, accessory and repair state, a
// спецификация's price column.
#include <gtest/gtest.h>

#include <functional>

#include "MainDatabase.h"
#include "cartridge_setup/CartReference.h"
#include "cartridge_setup/SpecPrices.h"
#include "clients/ClientGroups.h"
#include "clients/SalesDictionaries.h"
#include "foundation/Operation.h"
#include "service_centre/AppReference.h"
#include "staff/TaskDictionaries.h"
#include "staff/WorkerOperations.h"
#include "warehouse/GoodsCatalogue.h"

namespace {

namespace cartref = cartridge_setup::cartref;
namespace appref = service_centre::appref;
namespace goods = warehouse::GoodsCatalogue;

// Plays two workstations against one database to see that a name cannot be stored twice. Two
// tables of cases hold the postings as functions: one for adding a row, one for renaming a row
// already there. In each case the other workstation posts first through onAnotherWorkstation, then
// this one posts, and the test compares the outcome, the refusal text and the stored rows. The
// last test covers the opposite side, names that look alike but must be accepted. The rows from
// SetUp are the parents that the postings refer to by id.
class UniqueRowsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // The ids are used as plain numbers in the cases: goods groups 1 and 2, manufacturers 1 and 2,
    // type 1, model 5, its TovarsSpec row 10, and price columns 2 and 3. Changing one here means
    // changing the postings that name it.
    run({"INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Товар', False)",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (2, 'Барабаны', 'Товар', False)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (5, 'CE285A', 1, 1)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 1, 1, 1, 900, 0)",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (2, 'Розница')",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (3, 'Опт')"});
  }

  // Builds a price row as the postings take it, with the price and its second figure as text. An
  // id of 0 is used for a row still to be added, and 50 for the row that is already stored.
  static cartridge_setup::specprice::PriceRow price(std::int32_t id, std::int32_t column, const char* name) {
    return {id, column, QString::fromUtf8(name), QStringLiteral("100"), QStringLiteral("0")};
  }
};

// One adding case. The same function is run by both workstations, so the two postings cannot
// differ by accident.
struct Case {
  // Names the case in the failure output, as all the cases run inside one test.
  const char* what;
  // The posting, run by the other workstation first, then by this one.
  std::function<Outcome()> post;
  // How many rows hold what it stores.
  const char* count;
  // The exact text expected, so a refusal for some other reason does not pass.
  const char* refusal;
};

// Fits the postings that hand back the new row's id through a reference to the plain Outcome()
// form of the table. The id is dropped, because the cases find rows by name.
Outcome added(const std::function<Outcome(std::int32_t&)>& add) {
  std::int32_t id = 0;
  return add(id);
}

TEST_F(UniqueRowsTest, ANameTheOtherWorkstationStoredMeanwhileIsRefusedAndStoredOnce) {
  // The names are ones SetUp does not store, so each count is 0 before the first posting and 1
  // after it. The price case counts by TovarsSpec row and column instead, because there the column
  // is what must not repeat. Its message says row № 1, as the other workstation's price is the
  // only one stored.
  const Case cases[] = {
      {"a goods group", [] { return goods::AddGroup("Бумага"); }, "SELECT Count(*) FROM TovarsGroupe WHERE Name = 'Бумага'",
       "Название группы товара не может повторяться!"},
      {"a unit", [] { return goods::AddUnit("пачка"); }, "SELECT Count(*) FROM TovarsUnit WHERE Name = 'пачка'",
       "Название единицы измерения не может повторяться!"},
      {"a warehouse", [] { return goods::AddWarehouse("Выездной склад"); }, "SELECT Count(*) FROM WH WHERE Name = 'Выездной склад'",
       "Название склада не может повторяться!"},
      {"a good of the group", [] { return goods::AddGood(1, "Тонер HP", 0, 0, 0, 0); },
       "SELECT Count(*) FROM Tovars WHERE Name = 'Тонер HP'", "Название комплектующей в рамках группы не может повторяться!"},
      {"a cartridge manufacturer", [] { return cartref::AddNewManuf("Xerox"); },
       "SELECT Count(*) FROM CartManuf WHERE Name = 'Xerox'", "Название производителя не может повторяться!"},
      {"an apparatus manufacturer", [] { return added([](std::int32_t& id) { return appref::AddNewManuf("Kyocera", id); }); },
       "SELECT Count(*) FROM CartManuf WHERE Name = 'Kyocera'", "Название производителя не может повторяться!"},
      {"a cartridge type", [] { return cartref::AddNewType("Струйный"); }, "SELECT Count(*) FROM CartType WHERE Name = 'Струйный'",
       "Название типа картриджа не может повторяться!"},
      {"a model of the manufacturer", [] { return cartref::AddNewCartr("Q2612A", 1, 1, "2"); },
       "SELECT Count(*) FROM CartModels WHERE Name = 'Q2612A'", "Название картриджа не может повторяться!"},
      {"a norm", [] { return cartref::AddNewNorma({0, "Быстрая", "1,5", "0", "0"}); },
       "SELECT Count(*) FROM CartNorm WHERE Name = 'Быстрая'", "Название нормирования не может повторяться!"},
      {"a recommendation", [] { return cartref::AddNewRecom("Заменить вал заряда"); },
       "SELECT Count(*) FROM CartCardsAdvice WHERE Name = 'Заменить вал заряда'", "Рекомендация не может повторяться!"},
      {"a quality mark", [] { return cartref::AddNewQuality("Полосы по краю"); }, "SELECT Count(*) FROM CartQuality WHERE Name = 'Полосы по краю'",
       "Оценка качества не может повторяться!"},
      {"a work kind of the accounts", [] { return AddSalesDictionaryName(1, "Ремонт принтера"); },
       "SELECT Count(*) FROM AccountWork WHERE Name = 'Ремонт принтера'", "Название вида работ не может повторяться!"},
      {"a client group", [] { return AddClientGroup("Аптеки"); }, "SELECT Count(*) FROM ClientsGroupe WHERE Name = 'Аптеки'",
       "Название группы клиентов не может повторяться!"},
      {"a task type", [] { return staff::AddTaskDictionaryRow(staff::kTaskTypes, "Выезд к клиенту"); },
       "SELECT Count(*) FROM tsk_Type WHERE Name = 'Выезд к клиенту'", "Название типа не может повторяться!"},
      {"a task priority", [] { return staff::AddTaskDictionaryRow(staff::kTaskPriorities, "Очень срочно"); },
       "SELECT Count(*) FROM tsk_Priority WHERE Name = 'Очень срочно'", "Название приоритета не может повторяться!"},
      {"a task status", [] { return staff::AddTaskDictionaryRow(staff::kTaskStatuses, "Ждёт клиента"); },
       "SELECT Count(*) FROM tsk_Status WHERE Name = 'Ждёт клиента'", "Название статуса не может повторяться!"},
      {"a worker's grade", [] { return staff::AddGrade("Старший мастер", 100); }, "SELECT Count(*) FROM WorkerClass WHERE Class = 'Старший мастер'",
       "Название тарифа не может повторяться!"},
      {"an apparatus type", [] { return added([](std::int32_t& id) { return appref::AddNewType("Плоттер", id); }); },
       "SELECT Count(*) FROM AppTypes WHERE Name = 'Плоттер'", "Название типа техники не может повторяться!"},
      {"an apparatus model", [] { return added([](std::int32_t& id) { return appref::AddNewModelApp("LJ 1020", 1, 1, id); }); },
       "SELECT Count(*) FROM AppModels WHERE Name = 'LJ 1020'", "Название аппарата не может повторяться!"},
      {"an accessory", [] { return added([](std::int32_t& id) { return appref::AddNewAccess("Кабель USB 3 м", id); }); },
       "SELECT Count(*) FROM AppAccess WHERE Name = 'Кабель USB 3 м'", "Название аксессуара не может повторяться!"},
      {"a repair state", [] { return added([](std::int32_t& id) { return appref::AddNewState("Ждёт запчасть", id); }); },
       "SELECT Count(*) FROM AppState WHERE Name = 'Ждёт запчасть'", "Название состояния ремонта не может повторяться!"},
      {"a price column of the спецификация",
       [] { return cartridge_setup::specprice::AddNewPriceSpec(5, "Заправка #1", 10, price(0, 2, "Розница")); },
       "SELECT Count(*) FROM TovarsSpecPrice WHERE Id_main = 10 AND Id_column = 2",
       "Колонка прайса Розница уже имеется в ряду № 1!"},
  };
  for (const Case& c : cases) {
    // Without this a failed check would not tell which of the cases it belongs to.
    SCOPED_TRACE(c.what);
    // The lambda ignores the Outcome of the posting, so this line only shows that the other
    // workstation ran. The count on the next line shows that its row was really stored; without
    // that, the refusal below would prove nothing.
    ASSERT_TRUE(testsupport::onAnotherWorkstation([&] { c.post(); }));
    ASSERT_EQ(rows(QString::fromUtf8(c.count)), QStringList{"1"});
    // Taken after the other workstation's row is in and before this one posts, so any difference
    // found later comes from the refused posting alone.
    const QStringList before = testsupport::wholeMainDatabase();
    // This is the same call with the same values, now made when the name is already in the table.
    const Outcome mine = c.post();
    EXPECT_FALSE(mine.done);
    EXPECT_EQ(mine.refusal().text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(rows(QString::fromUtf8(c.count)), QStringList{"1"});
    // The count above would miss a change in another table or a half-finished write. Comparing the
    // whole database catches both.
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  }
}

// Here the two workstations do different things: the other adds a new row, while this one saves an
// edit of row 50, which has a different name until then. A check made only when adding would let
// the repeat through.
TEST_F(UniqueRowsTest, ARowRenamedToANameTheOtherWorkstationStoredMeanwhileIsRefused) {
  // Row 50 exists in every table that is renamed in, so the cases can share one id and one old
  // name. The good belongs to group 1 and the model to manufacturer 1, the same parents the other
  // workstation adds to, because those names must be unique only within their parent. The price
  // row has no name and starts in column 3.
  run({"INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (50, 'Старое', 'Товар', False)",
       "INSERT INTO TovarsUnit (Id, Name) VALUES (50, 'Старое')", "INSERT INTO WH (Id, Name) VALUES (50, 'Старое')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (50, 'Старое', 1)", "INSERT INTO CartManuf (Id, Name) VALUES (50, 'Старое')",
       "INSERT INTO CartType (Id, Name) VALUES (50, 'Старое')",
       "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (50, 'Старое', 1, 1)",
       "INSERT INTO CartNorm (Id, Name) VALUES (50, 'Старое')", "INSERT INTO CartCardsAdvice (Id, Name) VALUES (50, 'Старое')",
       "INSERT INTO CartQuality (Id, Name) VALUES (50, 'Старое')", "INSERT INTO AccountWork (Id, Name) VALUES (50, 'Старое')",
       "INSERT INTO ClientsGroupe (Id, Name) VALUES (50, 'Старое')", "INSERT INTO AppTypes (Id, Name) VALUES (50, 'Старое')",
       "INSERT INTO TovarsSpecPrice (Id, Id_main, Id_column, Price, PriceVK) VALUES (50, 10, 3, 100, 0)"});
  // This is what the edited row held when it was read, and it goes along with the new name. It
  // still matches the stored row 50, so the one conflict left is the name added by the other
  // workstation.
  const FieldValues old{{QStringLiteral("Name"), QStringLiteral("Старое")}};
  // A renaming case needs two functions, because the other workstation's adding and this one's
  // saving are different postings.
  struct Rename {
    const char* what;
    std::function<Outcome()> other;
    std::function<Outcome()> mine;
    const char* renamed;  // the row 50 as stored
    const char* refusal;
  };
  // Each case works in a different table, so the same new name can serve them all without one case
  // disturbing the next. In the manufacturer case the name is added through the apparatus
  // reference and the renaming goes through the cartridge reference; it is refused because both
  // store into CartManuf.
  const Rename cases[] = {
      {"a goods group", [] { return goods::AddGroup("Новое"); },
       [&] { return goods::SaveGroups({{50, "Новое", "Товар", std::nullopt, std::nullopt, old}}); },
       "SELECT Name FROM TovarsGroupe WHERE Id = 50", "Название группы товара не может повторяться!"},
      {"a unit", [] { return goods::AddUnit("Новое"); }, [&] { return goods::SaveUnits({{50, "Новое", old}}); },
       "SELECT Name FROM TovarsUnit WHERE Id = 50", "Название единицы измерения не может повторяться!"},
      {"a warehouse", [] { return goods::AddWarehouse("Новое"); }, [&] { return goods::SaveWarehouses({{50, "Новое", old}}); },
       "SELECT Name FROM WH WHERE Id = 50", "Название склада не может повторяться!"},
      {"a good of the group", [] { return goods::AddGood(1, "Новое", 0, 0, 0, 0); },
       [&] { return goods::SaveGoods(1, {{50, "Новое", 0, 0, 0, 0, 0, old}}); }, "SELECT Name FROM Tovars WHERE Id = 50",
       "Название комплектующей в рамках группы не может повторяться!"},
      {"a manufacturer", [] { return added([](std::int32_t& id) { return appref::AddNewManuf("Новое", id); }); },
       [&] { return cartref::LoadFromFormManuf({{50, "Новое", old}}); }, "SELECT Name FROM CartManuf WHERE Id = 50",
       "Название производителя не может повторяться!"},
      {"a cartridge type", [] { return cartref::AddNewType("Новое"); },
       [&] { return cartref::LoadFromFormType({{50, "Новое", "0", "", old}}); }, "SELECT Name FROM CartType WHERE Id = 50",
       "Название типа картриджа не может повторяться!"},
      {"a model of the manufacturer", [] { return cartref::AddNewCartr("Новое", 1, 1, "2"); },
       [&] { return cartref::LoadFromFormCartr(1, {{50, "Новое", "1", "", "", "", "", "", old}}); },
       "SELECT Name FROM CartModels WHERE Id = 50", "Название картриджа не может повторяться!"},
      {"a norm", [] { return cartref::AddNewNorma({0, "Новое", "1", "0", "0"}); },
       [&] { return cartref::LoadFromFormNorma({{50, "Новое", "1", "0", "0", old}}); }, "SELECT Name FROM CartNorm WHERE Id = 50",
       "Название нормирования не может повторяться!"},
      {"a recommendation", [] { return cartref::AddNewRecom("Новое"); },
       [&] { return cartref::LoadFromFormRecom({{50, "Новое", "0", "Нет", "Нет", old}}); },
       "SELECT Name FROM CartCardsAdvice WHERE Id = 50", "Рекомендация не может повторяться!"},
      {"a quality mark", [] { return cartref::AddNewQuality("Новое"); },
       [&] { return cartref::LoadFromFormQuality({{50, "Новое", old}}); }, "SELECT Name FROM CartQuality WHERE Id = 50",
       "Оценка качества не может повторяться!"},
      {"a work kind", [] { return AddSalesDictionaryName(1, "Новое"); },
       [&] { return SaveSalesDictionaryNames(1, {{50, "Новое"}}, {{50, old}}); }, "SELECT Name FROM AccountWork WHERE Id = 50",
       "Название вида работ не может повторяться!"},
      {"a client group", [] { return AddClientGroup("Новое"); },
       [&] { return SaveClientGroups({{50, "Новое", 0, old}}); }, "SELECT Name FROM ClientsGroupe WHERE Id = 50",
       "Название группы клиентов не может повторяться!"},
      {"an apparatus type", [] { return added([](std::int32_t& id) { return appref::AddNewType("Новое", id); }); },
       [&] { return appref::LoadFromFormType({{50, "Новое", "0", old}}); }, "SELECT Name FROM AppTypes WHERE Id = 50",
       "Название типа техники не может повторяться!"},
      {"a price moved to another column",
       [] { return cartridge_setup::specprice::AddNewPriceSpec(5, "Заправка #1", 10, price(0, 2, "Розница")); },
       [] {
         // Row 50 keeps its id and is moved from column 3 to column 2, which the other workstation
         // has just filled for the same TovarsSpec row.
         cartridge_setup::specprice::PriceRow moved = price(50, 2, "Розница");
         // The column takes the place of the name as the value read earlier, and 3 is what the row
         // still holds.
         moved.asRead = {{QStringLiteral("Id_column"), 3}};
         // Only the moved row is passed, as this workstation's list does not show the new price.
         // The repeat can therefore be found only by looking in the table, where row 50 counts as
         // the first and the added price as № 2.
         return cartridge_setup::specprice::LoadFromFormPrices(5, "Заправка #1", 10, {moved});
       },
       "SELECT Id_column FROM TovarsSpecPrice WHERE Id = 50", "Колонка прайса Розница уже имеется в ряду № 2!"},
  };
  for (const Rename& c : cases) {
    SCOPED_TRACE(c.what);
    // Read before either posting, since the expected value differs by case: the old name for most
    // of them, column 3 for the price.
    const QStringList was = rows(QString::fromUtf8(c.renamed));
    // The Outcome is dropped here too. If this posting had failed, the renaming would go through
    // and the checks below would show it.
    ASSERT_TRUE(testsupport::onAnotherWorkstation([&] { c.other(); }));
    const Outcome mine = c.mine();
    EXPECT_FALSE(mine.done);
    EXPECT_EQ(mine.refusal().text, QString::fromUtf8(c.refusal));
    // The refused saving must leave row 50 as it was, neither renamed nor moved.
    EXPECT_EQ(rows(QString::fromUtf8(c.renamed)), was);
  }
}

// Two rows of one saving may swap their names; a name of another group, or of another
// case, is no repeat.
TEST_F(UniqueRowsTest, WhatIsNoRepeatGoesIn) {
  // The two units are there to swap names. The good Тонер stands in group 1, so that the same name
  // can be tried in group 2.
  run({"INSERT INTO TovarsUnit (Id, Name) VALUES (50, 'г')", "INSERT INTO TovarsUnit (Id, Name) VALUES (51, 'кг')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (50, 'Тонер', 1)"});
  // Each row is saved with the name it had before the swap: 50 with г and 51 with кг.
  const FieldValues grams{{QStringLiteral("Name"), QStringLiteral("г")}};
  const FieldValues kilos{{QStringLiteral("Name"), QStringLiteral("кг")}};
  // When row 50 takes кг, row 51 still holds it in the table. Comparing each row with the table as
  // it stands would refuse the first step, so the names have to be judged as they will be after
  // the whole saving.
  EXPECT_TRUE(goods::SaveUnits({{50, "кг", grams}, {51, "г", kilos}}).done);
  // Ordered by id, the result shows that both rows changed: 50 is now кг and 51 is г. A saving
  // that reported success but wrote only one of them would fail here.
  EXPECT_EQ(rows("SELECT Name FROM TovarsUnit WHERE Id IN (50, 51) ORDER BY Id"), (QStringList{"кг", "г"}));
  EXPECT_TRUE(goods::AddGood(2, "Тонер", 0, 0, 0, 0).done);
  // SetUp stores Тонеры with a capital letter, so this passes only while the comparison
  // distinguishes case.
  EXPECT_TRUE(goods::AddGroup("тонеры").done);
  // CE285A is already model 5 of manufacturer 1. Here it is added for manufacturer 2, with the
  // same type, so the manufacturer alone makes the difference.
  EXPECT_TRUE(cartref::AddNewCartr("CE285A", 2, 1, "2").done);
}

}  // namespace
