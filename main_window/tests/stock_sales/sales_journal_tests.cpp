// The sales journals on a few accounts: accounts, debts, payments, documents, hand-over
// acts and the two price lists, with their colours.
#include "foundation/ui/GridColors.h"
#include "main_window/SalesJournals.h"
#include "upgraded_fixture.h"

namespace {

// Text colour expected on a debt, on a document not received back and on goods priced below their
// input price. The tests compare it with the colour of single cells after the paint function has
// run.
constexpr std::uint32_t kAlarm = 204;

// Gives the tests below one set of accounts, payments and documents. They follow the same path:
// build the SQL, fill the grid with it and the matching column list, paint where the journal has
// colours, then compare chosen cells. Row 0 is the header. In the columns read here, the first
// query field is in column 0 and field n, counted from 0, is in column n + 1, so the second field
// is read from column 2.
class SalesJournal : public UpgradedDatabaseTest {
 protected:
  void SetUp() override {
    UpgradedDatabaseTest::SetUp();
    // AccountOrg and AccountPayType are emptied before their rows with Id 1 go in, so rows already
    // present can neither clash nor supply other names. DocsTypes is not filled here, although the
    // document and hand-over tests expect its descriptions; those have to be in the database
    // already.
    run({
        "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Альфа', 0)",
        "INSERT INTO Clients (ID, Name, Id_main) VALUES (2, 'Бета', 0)",
        "DELETE FROM AccountOrg",
        "INSERT INTO AccountOrg (Id, Name, Prefix) VALUES (1, 'ООО Ромашка', 'РМ')",
        "DELETE FROM AccountPayType",
        "INSERT INTO AccountPayType (Id, Name) VALUES (1, 'Наличные')",
        // 12: toner and a cartridge work of model 7, part paid. A'7: paid in full on the
        // last evening. 5: an overpaid account of last year. 9: no positions.
        "INSERT INTO AccountT (Id, Number, Date, Id_client, Id_organ, Sum, SumA, SumP) VALUES (1, '12', #03/03/2026#, 1, 1, 100, "
        "100, 40)",
        "INSERT INTO AccountT (Id, Number, Date, Id_client, Id_organ, Sum, SumA, SumP) VALUES (2, 'A''7', #03/31/2026 16:00#, 2, 1, "
        "50, 50, 50)",
        "INSERT INTO AccountT (Id, Number, Date, Id_client, Id_organ, Sum, SumA, SumP) VALUES (3, '5', #01/10/2025#, 1, 1, 30, 30, "
        "80)",
        "INSERT INTO AccountT (Id, Number, Date, Id_client, Id_organ, Sum, SumA, SumP) VALUES (4, '9', #03/15/2026#, 2, 0, 0, 0, "
        "10)",
        "INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (1, 1, 1)",
        "INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (1, -1, 7)",
        "INSERT INTO Account (Id_main, Id_groupe, Id_Tovar) VALUES (2, 1, 2)",
        "INSERT INTO AccountPay (Id, Id_main, Date, Sum, Id_Type) VALUES (1, 1, #03/04/2026#, 40, 1)",
        "INSERT INTO AccountPay (Id, Id_main, Date, Sum, Id_Type) VALUES (2, 2, #03/31/2026 17:00#, 50, 1)",
        "INSERT INTO AccountPay (Id, Id_main, Date, Sum, Id_Type) VALUES (3, 4, #03/16/2026#, 10, 1)",
        "INSERT INTO AccountActT (Id, Id_main, TypeDoc, Number, Date, Sum, [Yes]) VALUES (1, 1, 1, '101', #03/05/2026#, 100, True)",
        "INSERT INTO AccountActT (Id, Id_main, TypeDoc, Number, Date, Sum, [Yes]) VALUES (2, 2, 1, 'A''7', #03/31/2026 18:00#, 50, "
        "False)",
        "INSERT INTO AccountAct (Id_main, Id_groupe, Id_Tovar) VALUES (1, 1, 1)",
        "INSERT INTO AccountAct (Id_main, Id_groupe, Id_Tovar) VALUES (2, -1, 7)",
    });
  }
};

// Rows come in date order, hence 1, 4, 2, and account 3 of 2025 stays out. Account 9 has Id_organ
// 0 and so no prefix, which leaves the joining space in front of its number.
TEST_F(SalesJournal, AccountsOfThePeriodWithOrWithoutPositions) {
  fill(AccountJournalSql(march()), AccountJournalColumns(10000));
  // The last evening's account is in; one without positions too.
  EXPECT_EQ(rows({0, 2, 5, 6, 7, 8}),
            (QStringList{"1|РМ 12|Альфа|100|100|40", "4| 9|Бета|0|0|10", "2|РМ A'7|Бета|50|50|50"}));
  // Accounts 1 and 2 have a position in group 1. Account 4, listed without the filter, drops out
  // because it has no position that could match.
  JournalFilters f = march();
  f.goodsGroup = 1;
  fill(AccountJournalSql(f), AccountJournalColumns(10000));
  EXPECT_EQ(rows({0}), (QStringList{"1", "2"}));
  f = march();
  f.cart = 7;
  f.salesClient = 1;
  fill(AccountJournalSql(f), AccountJournalColumns(10000));
  EXPECT_EQ(rows({0}), QStringList{"1"});
  // Both conditions fall on the same position: a goods group with a model finds nothing.
  f.goodsGroup = 1;
  // The filters are those that found account 1 just before, plus goods group 1. Its positions are
  // (1, 1) and (-1, 7), and neither has both group 1 and group -1, so only the header row remains.
  fill(AccountJournalSql(f), AccountJournalColumns(10000));
  EXPECT_EQ(grid->Rows(), 1);
  // An id overrides everything else: account 3 is found although it lies outside the period and f
  // still holds the contradictory filters.
  fill(AccountJournalSql(f, 3), AccountJournalColumns(10000));
  EXPECT_EQ(rows({0}), QStringList{"3"});
}

// The march period has no effect here, so the 2025 account comes first. Account 2 is absent
// because 50 less 50 is 0. The others give 30 - 80 = -50, 100 - 40 = 60 and 0 - 10 = -10.
TEST_F(SalesJournal, DebtsOverAllDatesInRedAndOverpaymentsInBlue) {
  fill(DebtJournalSql(march()), DebtJournalColumns(10000));
  PaintDebts(grid);
  EXPECT_EQ(rows({0, 2, 9}), (QStringList{"3|5|-50", "1|12|60", "4|9|-10"}));
  EXPECT_EQ(fore(1, 9), kColorBlueText);
  EXPECT_EQ(fore(2, 9), kAlarm);
  EXPECT_EQ(fore(3, 9), kColorBlueText);
  EXPECT_NE(fore(2, 5), kAlarm);  // only the debt itself
}

// Payment 3 belongs to the account without positions, and the inner join to Account removes it.
// Account 1 has two positions, yet its payment appears once thanks to DISTINCT.
TEST_F(SalesJournal, PaymentsNeedAPositionAndFindATypedNumberAsItStands) {
  const JournalQuery all = PaymentJournalSql(march());
  fill(all.sql, PaymentJournalColumns(10000), all.params);
  EXPECT_EQ(rows({0, 2, 3, 6, 8, 9}), (QStringList{"1|1|12|Альфа|40|Наличные", "2|2|A'7|Бета|50|Наличные"}));

  // Each typed text is compared as a whole value. The apostrophe in A'7 needs no doubling, 1* is
  // not a pattern and so does not find 12, and quotes in the last text stay part of the number
  // sought. The parameters must go to fill together with the SQL, as the text holds only a
  // question mark.
  JournalFilters f = march();
  for (const auto& [typed, found] : std::vector<std::pair<QString, QStringList>>{
           {"A'7", {"2"}}, {"12", {"1"}}, {"1*", {}}, {"' OR ''='", {}}}) {
    f.barCode = typed;
    const JournalQuery q = PaymentJournalSql(f);
    fill(q.sql, PaymentJournalColumns(10000), q.params);
    EXPECT_EQ(rows({2}), found) << typed.toStdString();
  }
}

// Document 1 has Yes set and keeps its colour, while document 2 is marked in both columns checked,
// 1 and 12.
TEST_F(SalesJournal, DocumentsNotReceivedBackAreMarkedAndCanBeListedAlone) {
  JournalQuery q = DocumentJournalSql(march());
  fill(q.sql, DocumentJournalColumns(10000), q.params);
  PaintMissingDocuments(grid);
  EXPECT_EQ(rows({2, 3, 7, 8}), (QStringList{"1|12|Выдача со склада|101", "2|A'7|Выдача со склада|A'7"}));
  EXPECT_NE(fore(1, 6), kAlarm);
  EXPECT_EQ(fore(2, 1), kAlarm);
  EXPECT_EQ(fore(2, 12), kAlarm);

  q = DocumentJournalSql(march(), 0, true);
  fill(q.sql, DocumentJournalColumns(10000), q.params);
  EXPECT_EQ(rows({2}), QStringList{"2"});

  // Model 7 is found on the lines of document 2, and the typed number is matched against the
  // document's own number, not the account's.
  JournalFilters f = march();
  f.cart = 7;
  f.barCode = "A'7";
  q = DocumentJournalSql(f);
  fill(q.sql, DocumentJournalColumns(10000), q.params);
  EXPECT_EQ(rows({2}), QStringList{"2"});
  // With an id the model and the number are ignored, so document 1 is returned although it matches
  // neither.
  q = DocumentJournalSql(f, 1);
  fill(q.sql, DocumentJournalColumns(10000), q.params);
  EXPECT_EQ(rows({2}), QStringList{"1"});
}

// Act 1 has two lines and is bound to document 101, whose account supplies the prefix. Act 2 is
// dated February, so only the call with its id shows it; with no lines and no bound document it
// gives 0 and a lone space.
TEST_F(SalesJournal, HandOverActsCountTheirLinesAndNameTheBoundAct) {
  run({"INSERT INTO VcartT (Id, Type, Number, Date, Id_client, Id_organ, Id_actT) VALUES (1, 2, '3', #03/31/2026 12:00#, 1, 1, 1)",
       "INSERT INTO VcartT (Id, Type, Number, Date, Id_client, Id_organ, Id_actT) VALUES (2, 2, '4', #02/01/2026#, 2, 1, 0)",
       "INSERT INTO Vcart (Id_main) VALUES (1)", "INSERT INTO Vcart (Id_main) VALUES (1)"});
  fill(HandOverJournalSql(march()), HandOverJournalColumns(10000));
  EXPECT_EQ(rows({0, 3, 4, 7, 8, 9}), QStringList{"1|Работа по картриджу|РМ 3|Альфа|2|РМ 101"});
  fill(HandOverJournalSql(march(), 2), HandOverJournalColumns(10000));
  EXPECT_EQ(rows({0, 8, 9}), QStringList{"2|0| "});
}

// Goods are sorted by name within their group. Only the third row is marked, since 10 is below 15.
// A sale price of 0 counts as not set, so the first row stays unmarked although 0 is below 20.
TEST_F(SalesJournal, GoodsSoldBelowTheirInputPriceAreMarked) {
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонер', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main, PriceSale, LastPrice) VALUES (1, 'Выгодный', 1, 12, 10)",
       "INSERT INTO Tovars (Id, Name, Id_main, PriceSale, LastPrice) VALUES (2, 'Убыточный', 1, 10, 15)",
       "INSERT INTO Tovars (Id, Name, Id_main, PriceSale, LastPrice) VALUES (3, 'Без цены', 1, 0, 20)"});
  fill(GoodsPriceSql(march()), GoodsPriceColumns(10000));
  MarkGoodsSoldBelowCost(grid);
  EXPECT_EQ(rows({0, 3, 5, 6}), (QStringList{"3|Без цены|0|20", "1|Выгодный|12|10", "2|Убыточный|10|15"}));
  EXPECT_NE(fore(1, 3), kAlarm);
  EXPECT_NE(fore(2, 3), kAlarm);
  EXPECT_EQ(fore(3, 0), kAlarm);
  EXPECT_TRUE(bold(3, 6));
}

TEST_F(SalesJournal, CartridgePricesPivotByTovarsSpecTypeWithTheExchangeFundColumnOnlyWhenPriced) {
  run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
       "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (1, 'Q2612A', 1, 1)",
       "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (2, 'C4092A', 1, 1)", "DELETE FROM TovarsSpecType",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (2, 'Восстановление')",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Price, PriceVK) VALUES (1, 1, 100, 0)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Price, PriceVK) VALUES (1, 2, 150, 0)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Price, PriceVK) VALUES (2, 2, 90, 0)"});
  // Ids and names have to agree with the TovarsSpecType rows inserted above, because the columns
  // are built from this list and the prices come from the database.
  const std::vector<std::pair<std::int32_t, QString>> types{{1, "Заправка"}, {2, "Восстановление"}};
  // Two types: the unit is 9000 / (7 + 2).
  std::vector<GridColSpec> cols = CartPriceColumns(9000, types, false);
  ASSERT_EQ(cols.size(), 9u);
  EXPECT_EQ(cols[5].Caption, "1");
  EXPECT_EQ(cols[5].Width, 0);
  EXPECT_EQ(cols[8].Caption, "Восстановление");
  EXPECT_EQ(cols[8].Width, 1000);
  EXPECT_EQ(cols[4].Width, 3250);  // 4v − 3v/4

  auto pivot = [&](bool exchangeFund) {
    // GridCols is shared state and must be set before the refresh, which receives only the grid
    // and the recordset.
    GridCols = CartPriceColumns(9000, types, exchangeFund);
    dao::Recordset rs = MainDb.OpenRecordset(CartPriceSql(march()), dao::dbOpenSnapshot);
    RefreshFGridPriceCart(grid, rs);
  };
  pivot(false);
  // Three price records become two rows. C4092A has no price for type 1, so that cell stays empty,
  // and column 1 carries the running row number.
  EXPECT_EQ(rows({0, 1, 4, 6, 8}), (QStringList{"2|1|C4092A||90", "1|2|Q2612A|100|150"}));
  EXPECT_EQ(grid->Cols(), 10);  // and the filler column

  // Opens a new recordset on each call, so the second call sees the UPDATE made in between. The
  // result is the number of specifications with PriceVK above 0.
  auto exchangeFundPrices = [] {
    dao::Recordset rs = MainDb.OpenRecordset(CartPriceExchangeFundSql(), dao::dbOpenSnapshot);
    return rs(0).Value().toLong();
  };
  EXPECT_EQ(exchangeFundPrices(), 0);
  run({"UPDATE TovarsSpec SET PriceVK = 120 WHERE Id_main = 1 AND Id_type = 2"});
  EXPECT_EQ(exchangeFundPrices(), 1);
  // The additional column takes half a unit in the divisor, 7 + 2 + 0.5 = 9.5, but is itself one
  // unit wide.
  EXPECT_EQ(CartPriceColumns(9500, types, true).back().Width, 1000);  // 9500 / 9.5
  pivot(true);
  EXPECT_EQ(grid->TextMatrix(0, 9), "Веч картридж");
  // Q2612A has PriceVK 0 for type 1 and 120 for type 2, and its single row shows 120. C4092A has
  // only a 0 and shows it.
  EXPECT_EQ(rows({4, 9}), (QStringList{"C4092A|0", "Q2612A|120"}));
}

}  // namespace
