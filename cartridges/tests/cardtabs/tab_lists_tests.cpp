// The lists of the goods, quality, exchange-fund and web-views tabs: what their queries
// give, their columns, the deviation's look, and what their saves write, all or nothing.
#include <functional>

#include "FailingWrites.h"
#include "QueryHook.h"
#include "TempDatabase.h"
#include "VbError.h"
#include "card_tabs_fixture.h"
#include "cartridges/CardLists.h"
#include "cartridges/CardPostings.h"
#include "cartridges/CardTabs.h"
#include "cartridges/HandGoods.h"
#include "cartridges/clsCart.h"

namespace {

// Checks the card's tab lists from both ends: a test puts rows into the main database, compares
// what a list query returns with pipe-joined text, then saves edited rows and reads the tables and
// the journal back. The base fixture supplies card 1 with its works 21 and 22 and the helpers that
// run statements and read rows. Rules that need no database, such as column widths, the
// deviation's look and the tester permission, are called directly with tables of cases. The last
// test looks at query plans instead of results, so a list that is right but reads too many rows
// also fails.
class CardTabListsTest : public CardTabsTest {};

// Stock lines and recorded works come from two tables, yet the list is ordered by work: 601 of
// work 21 stands between 501 of work 21 and 502 of work 22. The second field tells the kinds
// apart, 1 for stock and 2 for a recorded work.
TEST_F(CardTabListsTest, TheGoodsListShowsStockLinesAndRecordedWorksAndItsSaveCountsTheCardsSpending) {
  taken(501, 21, 11, 2);
  taken(502, 22, 12, 1);
  recorded(601, 21, 1);
  EXPECT_EQ(rows(cartridges::cardtabs::goodsSql(), {1, 1}),
            (QStringList{"501|1|05.03.2026|101|Тонер|шт|2|10|50|20|11|255|21",
                         "601|2|05.03.2026|201|Чистка|шт|1|30|30|30|0|255|21",
                         "502|1|05.03.2026|101|Тонер|шт|1|12|50|12|12|Null|22"}));
  // Recorded works do not count; a changed date is stored and journaled.
  run({"UPDATE CartCards SET TotalSum = 999"});
  // The flag true sends the date to WorkOutput. The date value is what gets stored in Init, while
  // the journal line names the work and the date.
  const cartridges::cardtabs::DatedLine dated{601, true, vb::Date::fromParts(2026, 3, 7), QStringLiteral("07.03.2026"),
                                  QStringLiteral("Чистка")};
  EXPECT_TRUE(cartridges::cardtabs::saveGoods(1, {dated}).done);
  // The wrong 999 is replaced by a total counted from the write-offs at batch price: 2 x 10 + 1 x
  // 12 = 32. The recorded work's 30 stays out, and so do the sale prices of 50.
  EXPECT_EQ(rows("SELECT TotalSum FROM CartCards WHERE ID = 1"), QStringList{"32"});
  EXPECT_EQ(rows("SELECT Init FROM WorkOutput WHERE Id = 601"), QStringList{"07.03.2026"});
  EXPECT_EQ(journal(), QStringList{"1|9|Установка даты работы для Чистка в 07.03.2026"});
  // A card without goods: the total is 0.
  run({"DELETE FROM WHOutput", "UPDATE WHInput SET QTYout = 0"});
  // With no dated line passed the save still recounts the total. An empty sum has to end as 0, not
  // as Null or the former 32.
  EXPECT_TRUE(cartridges::cardtabs::saveGoods(1, {}).done);
  EXPECT_EQ(rows("SELECT TotalSum FROM CartCards WHERE ID = 1"), QStringList{"0"});
}

// Prices are hidden by a zero width, not by leaving the columns out, so the column numbers stay
// the same for both kinds of worker.
TEST_F(CardTabListsTest, PricesAndSumsAreHiddenFromWorkersOtherThanAdministrators) {
  const auto admin = cartridges::cardtabs::goodsColumns(9000, true), worker = cartridges::cardtabs::goodsColumns(9000, false);
  ASSERT_EQ(admin.size(), 14u);
  for (int col : {cartridges::cardtabs::kGoodsPrice, cartridges::cardtabs::kGoodsPriceOut, cartridges::cardtabs::kGoodsSum}) {
    EXPECT_GT(admin[col].Width, 0) << col;
    EXPECT_EQ(worker[col].Width, 0) << col;
  }
  // The name takes what the prices left (each width rounded to whole twips on its own).
  EXPECT_NEAR(worker[cartridges::cardtabs::kGoodsName].Width - admin[cartridges::cardtabs::kGoodsName].Width,
              admin[cartridges::cardtabs::kGoodsPrice].Width + admin[cartridges::cardtabs::kGoodsPriceOut].Width + admin[cartridges::cardtabs::kGoodsSum].Width, 2);
  EXPECT_EQ(admin[cartridges::cardtabs::kGoodsNumber].Caption, QStringLiteral("#"));
}

// A loss is bold and keeps its minus, a gain gets a plus sign and is not bold. Zero and an empty
// cell both report no change and give an empty text, so the colour 0 there is not a colour to
// paint.
TEST_F(CardTabListsTest, TheDeviationFromTheReferenceWeightShowsByItsSign) {
  const struct {
    const char* cell;
    bool changed;
    std::uint32_t colour;
    bool bold;
    const char* text;
  } cases[] = {{"-5", true, 9411825u, true, "-5"},
               {"2", true, 4227072u, false, "+2"},
               {"0", false, 0, false, ""},
               {"", false, 0, false, ""}};
  for (const auto& c : cases) {
    const cartridges::cardtabs::DeltaLook look = cartridges::cardtabs::deltaLook(QString::fromUtf8(c.cell));
    EXPECT_EQ(look.changed, c.changed) << c.cell;
    EXPECT_EQ(look.colour, c.colour) << c.cell;
    EXPECT_EQ(look.bold, c.bold) << c.cell;
    EXPECT_EQ(look.text, QString::fromUtf8(c.text)) << c.cell;
  }
  // The deviation is the weight minus the reference: 95 - 100 = -5. An empty reference counts as
  // 0, so 102,5 comes back whole, and the decimal comma is kept.
  EXPECT_EQ(cartridges::cardtabs::deltaText(QStringLiteral("95"), QStringLiteral("100")), QStringLiteral("-5"));
  EXPECT_EQ(cartridges::cardtabs::deltaText(QStringLiteral("102,5"), QString()), QStringLiteral("102,5"));
}

TEST_F(CardTabListsTest, TheQualityListAndItsSaveWhichStampsEveryWork) {
  run({"INSERT INTO Workers (Id, Name) VALUES (30, 'Тестер')", "INSERT INTO CartQuality (Id, Name) VALUES (20, 'Хорошо')",
       "UPDATE CartCardsTable SET WorkDate = #03/02/2026 11:30:00#, WeightInp = 90, Weight = 95, TestWorker = 30, "
       "TestMark = 20 WHERE Id = 21"});
  const QStringList list = rows(cartridges::cardtabs::qualitySql(), {1});
  ASSERT_EQ(list.size(), 2);
  // The fifth field is the deviation, 95 - 100 = -5. The work date appears twice, to the minute
  // for the cell and with its seconds further on.
  EXPECT_EQ(list[0], QStringLiteral("21|02.03.2026 11:30|90|95|-5|30|Тестер|Null|20|Хорошо|255|100|02.03.2026 11:30:00|30"));
  // A model without a reference weight counts it as 0.
  run({"UPDATE CartModels SET Weight = Null"});
  EXPECT_EQ(rows(cartridges::cardtabs::qualitySql(), {1})[0].section('|', 4, 4), QStringLiteral("95"));

  // The fields run in the order of the columns read back below: work date, incoming weight,
  // weight, test date, tester, mark. The mark is left empty to show that the 20 stored above is
  // cleared to 0.
  cartridges::cardtabs::QualityRow edited{21, QStringLiteral("03.03.2026 10:00"), QStringLiteral("91,5"), QStringLiteral("96"),
                              QStringLiteral("04.03.2026"), QStringLiteral("30"), QString()};
  // A row of empty cells is still saved: its dates stay Null, its weights, tester and mark are 0,
  // and SynhUpd becomes 6 as on the edited row.
  cartridges::cardtabs::QualityRow unchanged{22, QString(), QString(), QString(), QString(), QString(), QString()};
  EXPECT_TRUE(cartridges::cardtabs::saveQuality(1, {edited, unchanged}).done);
  EXPECT_EQ(rows("SELECT Id, WorkDate, WeightInp, Weight, TestDate, TestWorker, TestMark, SynhUpd FROM CartCardsTable "
                 "ORDER BY Id"),
            (QStringList{"21|03.03.2026 10:00:00|91,5|96|04.03.2026|30|0|6", "22|Null|0|0|Null|0|0|6"}));

  const QStringList tables{"CartCardsTable"};
  const int writes = testsupport::failEachWriteInTurn(
      [&] {
        // A save that comes back not done is raised as an error, so a refusal cannot pass for a
        // completed save.
        if (!cartridges::cardtabs::saveQuality(1, {unchanged, edited}).done) vb::raise(vb::err::InvalidProcedureCall);
      },
      tables);
  // One write for each of the two rows. The count would change if the save skipped the unchanged
  // row or wrote a row twice.
  EXPECT_EQ(writes, 2);
}

// The quality, exchange-fund and works lists show their work dates to the minute. A date
// the worker left as shown keeps the seconds it was stored with: the saving writes it
// neither back nor into the journal. A date moved to another minute is written.
TEST_F(CardTabListsTest, ADateShownToTheMinuteKeepsItsSecondsUnlessTheWorkerChangedIt) {
  using namespace cartridges;
  // Reads the named fields of work 21 at the moment of the call. It has to run anew for each save,
  // because the second save follows the first and must carry the values stored by then.
  const auto asRead = [](const std::vector<FieldRead>& fields) {
    QStringList names;
    for (const FieldRead& f : fields) names << f.name;
    return StoredFields(QStringLiteral("CartCardsTable"), 21, names);
  };
  // Only the first date varies. The issue date is given as 16:20 although 16:20:15 is stored, so
  // this case also passes a second date cut to the minute while the other one changes.
  const auto works = [&](const QString& firstDate) {
    cardpost::WorkCells cells;
    cells.row = 1;
    cells.id = QStringLiteral("21");
    cells.firstDate = firstDate;
    cells.worker = QStringLiteral("1");
    cells.spec = QStringLiteral("7");
    cells.lastDate = QStringLiteral("04.03.2026 16:20");
    cells.asRead = asRead(cardlists::worksFieldsAsRead());
    cardpost::saveWorks(1, {cells});
  };
  const struct Case {
    const char* list;
    const char* field;
    std::function<void(const QString&)> save;
  } cases[] = {
      {"quality", "WorkDate",
       [&](const QString& text) {
         ASSERT_TRUE(cardtabs::saveQuality(1, {{21, text, {}, {}, {}, {}, {}, asRead(cardtabs::qualityFieldsAsRead())}}).done);
       }},
      {"exchange fund", "LastDate",
       [&](const QString& text) {
         ASSERT_TRUE(cardtabs::saveFund(1, {{21, text, QStringLiteral("1"), {}, {}, asRead(cardtabs::fundFieldsAsRead())}}).done);
       }},
      {"works", "FirstDate", works},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // Both times have seconds other than zero, otherwise a date written back from its shortened
    // text would look untouched. The journal is emptied because the previous list's second save
    // may have left lines in it.
    run({"DELETE FROM Jrn", "UPDATE CartCardsTable SET WorkDate = #03/02/2026 11:30:45#, FirstDate = #03/02/2026 11:30:45#, "
                            "LastDate = #03/04/2026 16:20:15# WHERE Id = 21"});
    const QString probe = QStringLiteral("SELECT %1 FROM CartCardsTable WHERE Id = 21").arg(QString::fromLatin1(c.field));
    const QString stored = rows(probe).value(0);
    // The first 16 characters are the date to the minute: 02.03.2026 11:30:45 becomes 02.03.2026
    // 11:30, the text a worker sees in the list.
    c.save(stored.left(16));
    EXPECT_EQ(rows(probe), QStringList{stored});
    EXPECT_EQ(journal(), QStringList());
    // The first 14 characters end after the hour's colon, so 02.03.2026 11:30:45 becomes
    // 02.03.2026 11:31. This is a real change, and it is stored with zero seconds.
    c.save(stored.left(14) + QStringLiteral("31"));
    EXPECT_EQ(rows(probe), QStringList{stored.left(14) + QStringLiteral("31:00")});
  }
}

// Any one of the three grounds is enough: status 1, a card being added, or the setting on. An
// empty setting and a zero with spaces around it both count as off.
TEST_F(CardTabListsTest, TheTesterListIsForAdministratorsWhileAddingOrWithSetting35) {
  const struct {
    std::int16_t status;
    bool adding;
    const char* setting35;
    bool may;
  } cases[] = {{1, false, "0", true}, {2, false, "0", false}, {2, true, "0", true}, {2, false, "1", true},
               {4, false, "", false}, {2, false, " 0 ", false}};
  for (const auto& c : cases)
    EXPECT_EQ(cartridges::cardtabs::mayChooseTester(c.status, c.adding, QString::fromUtf8(c.setting35)), c.may)
        << c.status << c.adding << c.setting35;
}

TEST_F(CardTabListsTest, OnlyTheLatestExchangeFundWorkMovesTheCardAndNothingIsStamped) {
  // Sets a known value that differs from the 6 the quality save leaves, so a stamp made by this
  // save would show.
  run({"UPDATE CartCardsTable SET SynhUpd = 1"});
  EXPECT_EQ(rows(cartridges::cardtabs::fundSql(), {1}),
            (QStringList{"21|02.03.2026 10:00|Null|1|Иванов|Null|Null|255|Null",
                         "22|05.03.2026 09:00|Null|1|Иванов|Null|Null|Null|Null"}));
  // An older work to another client: the owner stays.
  EXPECT_TRUE(cartridges::cardtabs::saveFund(1, {{21, QStringLiteral("04.03.2026"), QStringLiteral("2"), QStringLiteral("B-1"),
                                      QStringLiteral("к клиенту")},
                                     {22, QString(), QStringLiteral("1"), QString(), QString()}})
                  .done);
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = 1"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT Id, LastDate, Client, BarCode, Remark, SynhUpd FROM CartCardsTable ORDER BY Id"),
            (QStringList{"21|04.03.2026|2|B-1|к клиенту|1", "22|Null|1|||1"}));
  // The latest one: the card goes with it.
  EXPECT_TRUE(cartridges::cardtabs::saveFund(1, {{21, QString(), QStringLiteral("2"), QString(), QString()},
                                     {22, QString(), QStringLiteral("2"), QString(), QString()}})
                  .done);
  // Work 22 is the latest, and its client becomes the card's owner. In the save before, work 21
  // alone went to client 2 and the owner remained 1.
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = 1"), QStringList{"2"});
  EXPECT_EQ(rows("SELECT DISTINCT SynhUpd FROM CartCardsTable"), QStringList{"1"});

  // An issue date before the reception day is refused; the same day is not.
  EXPECT_TRUE(cartridges::cardtabs::issueBeforeReception(QStringLiteral("05.03.2026 09:00"), vb::Date::fromParts(2026, 3, 4)));
  // Midnight of 05.03 is earlier than 09:00 of that day, so only the days may be compared. With
  // the times included, an issue on the reception day would be refused.
  EXPECT_FALSE(cartridges::cardtabs::issueBeforeReception(QStringLiteral("05.03.2026 09:00"), vb::Date::fromParts(2026, 3, 5)));
  // With no reception date there is nothing to compare with, and the issue date is accepted.
  EXPECT_FALSE(cartridges::cardtabs::issueBeforeReception(QString(), vb::Date::fromParts(2026, 3, 1)));
}

TEST_F(CardTabListsTest, TheWebViewsListShowsTheCardsOwnViews) {
  EXPECT_TRUE(rows(cartridges::cardtabs::webViewsSql(), {1}).isEmpty());
  // Only the first row belongs in the list: the second has another TypeDoc, and the third has the
  // right type but another Id_main.
  run({"INSERT INTO tWWW (Id, Id_main, TypeDoc, [Date], IP) VALUES (1, 1, 9, #03/06/2026 08:00:00#, '10.0.0.1')",
       "INSERT INTO tWWW (Id, Id_main, TypeDoc, [Date], IP) VALUES (2, 1, 10, #03/06/2026 08:00:00#, '10.0.0.2')",
       "INSERT INTO tWWW (Id, Id_main, TypeDoc, [Date], IP) VALUES (3, 2, 9, #03/06/2026 08:00:00#, '10.0.0.3')"});
  EXPECT_EQ(rows(cartridges::cardtabs::webViewsSql(), {1}), QStringList{"1|06.03.2026 08:00:00|10.0.0.1"});
  EXPECT_EQ(cartridges::cardtabs::webViewsColumns(2400).size(), 4u);
}

// The lists a card's tabs read are read from the card's own works: the write-offs by the
// works of the card, a спецификация's weights by the спецификация and the period. Read by
// the index of the write-offs' type, or by the period alone, they read what every work of
// every year wrote off or weighed, on a centre of several years for seconds.
TEST_F(CardTabListsTest, TheTabsListsReadTheCardsOwnWorksNotEveryWorksRows) {
  // Runs the code under a query hook and collects the plan of each reading query on the main
  // database. Writes and queries on other databases are passed over. The hook ends with the call,
  // so one case's plans do not reach the next.
  const auto plansOf = [](const std::function<void()>& code) {
    QStringList plans;
    dao::ScopedQueryHook hook([&](const dao::Database& db, const QString& sql, const dao::Params&, bool action) {
      if (db.handle() == MainDb.handle() && !action) plans << testutils::queryPlan(MainDb, sql).join(QStringLiteral("; "));
    });
    code();
    return plans;
  };
  // Opened before any hook is set, so the queries that load the card are not among the plans
  // judged below.
  clsCart opened;
  opened.setInit(1);
  const struct {
    const char* what;
    std::function<void()> code;
    const char* read;  // how its rows are reached
  } cases[] = {
      {"goods list", [] { rows(cartridges::cardtabs::goodsSql(), {1, 1}); }, "(Id_main=?)"},
      {"the card's spent total", [] { cartridges::cardtabs::goodsTotal(1); }, "(Id_main=?)"},
      {"a спецификация's average weights",
       [] {
         double in = 0, out = 0;
         clsCart card;
         card.CalcAvgWeight(7, in, out, vb::Date::fromParts(2021, 1, 1), vb::Date::fromParts(2026, 3, 10));
       },
       "(Spec=? AND WorkDate>? AND WorkDate<?)"},
      {"whether the card's works hold lines", [] { cartridges::handgoods::cardHasLines(1); }, "(Id_main=?)"},
      {"the card's write-offs counted", [&] { opened.CountDebitTransactions(); }, "(Id_main=?)"},
  };
  for (const auto& c : cases) {
    const QStringList plans = plansOf(c.code);
    // Without this check, code that ran no query would pass, since the loop below would have
    // nothing to look at.
    ASSERT_FALSE(plans.isEmpty()) << c.what;
    for (const QString& plan : plans) {
      // The plan must enter the works by an index on the condition given, for example Id_main=?,
      // not merely mention the table.
      EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH CartCardsTable USING ")) && plan.contains(QLatin1String(c.read)))
          << c.what << ": " << plan.toStdString();
      // A good search of the works does not rule out a full read of a joined table, so the
      // whole-table scans and the write-offs' type index are excluded by name.
      for (const char* whole : {"INDEX WHOutput.Type", "SCAN CartCardsTable", "SCAN WHOutput", "SCAN WorkOutput"})
        EXPECT_FALSE(plan.contains(QLatin1String(whole))) << c.what << ": " << plan.toStdString();
    }
  }
}

}  // namespace
