// The journals that the loaders read set-based give the rows and values of the original
// queries and per-row passes, on a small centre made by the benchmarks' own
// generator (a few thousand works over two years, the same kinds of rows as five busy
// years). Rows that tie in a view's order may come in any order, so each view is
// compared by the sequence of its order keys and by its rows as a whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include "small_centre.h"
#include "Recordset.h"
#include "TableDefs.h"
#include "MainDatabase.h"
#include "foundation/Globals.h"
#include "accounts/WorkCounters.h"
#include "foundation/WorkValues.h"
#include "main_window/Dashboards.h"
#include "main_window/JournalLoading.h"
#include "main_window/SpecJournals.h"
#include "reports/ReportQuery.h"
#include "qt_print.h"
#include "../journal_period.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/clsTovar.h"

namespace {

using journaltest::period;

class JournalEquivalence : public ::testing::Test {
 protected:
  void SetUp() override { folder.openMainCopy(smallCentre()); }

  // The filter sets every comparison runs through: none, then each one that the query
  // of a view may carry, taken from the generated rows.
  static std::vector<std::pair<const char*, JournalFilters>> filterSets(const JournalFilters& base) {
    std::vector<std::pair<const char*, JournalFilters>> sets = {{"no filter", base}};
    auto with = [&](const char* name, auto set) {
      JournalFilters f = base;
      set(f);
      sets.push_back({name, f});
    };
    with("worker", [](JournalFilters& f) { f.worker = 3; });
    with("client group", [](JournalFilters& f) { f.clientGroup = 7; });
    with("client", [](JournalFilters& f) { f.client = 12; });
    with("manufacturer", [](JournalFilters& f) { f.manuf = 2; });
    with("type", [](JournalFilters& f) { f.type = 1; });
    with("model", [](JournalFilters& f) { f.cart = 36; });
    with("mark", [](JournalFilters& f) { f.mark = 2; });
    return sets;
  }

  // The rows in their order's key sequence (the fields named), and all rows sorted.
  struct Rows {
    QStringList keys;
    QStringList all;
    friend bool operator==(const Rows&, const Rows&) = default;
  };
  static Rows rowsOf(const QString& sql, std::initializer_list<int> keyFields) {
    Rows out;
    for (const QString& row : testsupport::mainRows(sql)) {
      const QStringList fields = row.split(u'|');
      QStringList key;
      for (int k : keyFields) key << fields.value(k);
      out.keys << key.join(u'|');
      out.all << row;
    }
    out.all.sort();
    return out;
  }

  testsupport::ProgramFolder folder;
};

}  // namespace

TEST_F(JournalEquivalence, TheGeneratedCentreHasExchangeFundCardsInEveryState) {
  // Without rows of every kind the comparisons below would prove nothing.
  const QStringList counts = testsupport::mainRows(
      "SELECT Count(*) FROM CartCards WHERE Eternal = True UNION ALL SELECT Count(*) FROM CartCardsTable WHERE LastDate Is Null "
      "UNION ALL SELECT Count(*) FROM CartModels WHERE MinZap > 0");
  ASSERT_EQ(counts.size(), 3);
  for (const QString& n : counts) EXPECT_GT(n.toInt(), 10) << counts.join(u',').toStdString();
  // The centre is upgraded as the program's file is: the exchange fund's views are
  // compared over the index of the open works that their plans read.
  EXPECT_NE(dao::TableDefs(MainDb).Item(QStringLiteral("CartCardsTable")).index(u"LastDateOpen"), nullptr);
}

TEST_F(JournalEquivalence, ExchangeFundCardsAreTheGroupedViewsRows) {
  const JournalFilters base = period(vb::Date::fromParts(2024, 1, 1), vb::Date::fromParts(2025, 12, 31));
  int compared = 0;
  for (const ExchangeFundState state :
       {ExchangeFundState::All, ExchangeFundState::Ready, ExchangeFundState::NotReady, ExchangeFundState::AtClient}) {
    for (const auto& [name, f] : filterSets(base)) {
      const Rows original = rowsOf(ExchangeFundSql(state, f), {3, 5, 7});
      const Rows loader = rowsOf(ExchangeFundCardsSql(state, f), {3, 5, 7});
      EXPECT_EQ(loader, original) << "state " << static_cast<int>(state) << ", " << name;
      compared += static_cast<int>(original.all.size());
    }
  }
  EXPECT_GT(compared, 100);
}

TEST_F(JournalEquivalence, TheMinimumStockCountsAreTheCountsOfEachModel) {
  // The original statement counts each model's cards afterwards, by two queries of the
  // stock figures a model; the loader reads every count with the rows.
  const JournalFilters base = period(vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31));
  clsTovar tovar;
  int counted = 0;
  for (const auto& [name, f] : filterSets(base)) {
    const QStringList models = testsupport::mainRows(ExchangeFundMinimumSql(f));
    const QStringList stock = testsupport::mainRows(ExchangeFundMinimumStockSql(f));
    ASSERT_EQ(stock.size(), models.size()) << name;
    for (int i = 0; i < models.size(); ++i) {
      QStringList expected = models[i].split(u'|');
      const std::int32_t model = expected[4].toInt();
      expected[6] = QString::number(tovar.ОбменФондГотовСклад(model));
      expected[9] = QString::number(tovar.ОбменФондНеГотовСклад(model));
      counted += expected[6].toInt() + expected[9].toInt();
      EXPECT_EQ(stock[i], expected.join(u'|')) << name;
    }
  }
  EXPECT_GT(counted, 0);
}

namespace {
std::vector<std::int32_t> everySpecification() {
  std::vector<std::int32_t> ids;
  for (const QString& id : testsupport::mainRows("SELECT Id FROM TovarsSpec ORDER BY Id")) ids.push_back(id.toInt());
  return ids;
}
QStringList storedSpecPrices() { return testsupport::mainRows("SELECT Id, Price FROM TovarsSpec ORDER BY Id"); }
}  // namespace

TEST_F(JournalEquivalence, SpecificationPricesOfOnePassAreThoseWorkedOutOneByOne) {
  const std::vector<std::int32_t> ids = everySpecification();
  ASSERT_GT(ids.size(), 50u);
  clsTovar tovar;
  const QStringList storedBefore = storedSpecPrices();
  const std::vector<double> prices = tovar.SpecPrices(ids, false);
  ASSERT_EQ(prices.size(), ids.size());
  int priced = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(prices[i], tovar.SpecPrice(ids[i], false)) << "TovarsSpec " << ids[i];
    priced += prices[i] > 0;
  }
  EXPECT_GT(priced, 50);
  EXPECT_EQ(storedSpecPrices(), storedBefore) << "without Belarusian rounding nothing is stored";
}

TEST_F(JournalEquivalence, BelarusianSpecificationPricesAreStoredAsWhenWorkedOutOneByOne) {
  // Stored once, then again after batches have closed (the oldest open batch of a good
  // changes) and a good's last price has moved: each time the stored prices are those
  // of pricing every specification one by one.
  const std::vector<std::int32_t> ids = everySpecification();
  clsTovar tovar;
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      MainDb.Execute(QStringLiteral("UPDATE WHInput SET Closed = True WHERE Id IN (SELECT TOP 200 Id FROM WHInput WHERE Closed = "
                                    "False ORDER BY Id)"));
      MainDb.Execute(QStringLiteral("UPDATE Tovars SET LastPrice = LastPrice + 7"));
    }
    const QStringList before = storedSpecPrices();
    const std::vector<double> prices = tovar.SpecPrices(ids, true);
    const QStringList onePass = storedSpecPrices();
    EXPECT_NE(onePass, before) << "round " << round;
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(prices[i], tovar.SpecPrice(ids[i], true)) << "TovarsSpec " << ids[i];
    EXPECT_EQ(storedSpecPrices(), onePass) << "round " << round;
  }
}

TEST_F(JournalEquivalence, ProfitRowsAndCostsAreThoseOfTheGroupedQueryAndOfCostingEachRow) {
  // The loader's rows carry the cost of a billed work or repair where the grouped query
  // has 0 (its rows were costed afterwards, a query per row): with those two fields put
  // back to 0 the rows are the grouped query's, and the costs are those of costing each
  // row.
  auto groupedShape = [](const QString& sql) {
    Rows rows;
    for (const QString& row : testsupport::mainRows(sql)) {
      QStringList fields = row.split(u'|');
      if (fields[1] == QLatin1String("-1") || fields[1] == QLatin1String("-2")) fields[8] = fields[9] = QStringLiteral("0");
      rows.keys << fields[3];
      rows.all << fields.join(u'|');
    }
    rows.all.sort();
    return rows;
  };
  clsCartApp app;
  int costed = 0;
  for (const bool belarus : {false, true}) {
    JournalFilters base = period(vb::Date::fromParts(2024, 1, 1), vb::Date::fromParts(2025, 12, 31));
    base.belarus = belarus;
    for (const auto& [name, f] : filterSets(base)) EXPECT_EQ(groupedShape(ProfitRowsSql(f)), rowsOf(ProfitSql(f), {3})) << name;
    dao::Recordset rs = MainDb.OpenRecordset(ProfitRowsSql(base), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::int32_t id = rs(0).Value().toLong(), type = rs(1).Value().toLong();
      if (type != -1 && type != -2) continue;
      double expected = 0;
      if (type == -1) {
        const vb::Variant sum = CardTableSum(id);
        expected = sum.isEmpty() || sum.isNull() ? 0 : sum.toDouble();
        if (belarus) expected = RoundBelarus(expected);
      } else {
        expected = app.PriceRepare(id);
      }
      EXPECT_EQ(ProfitRowCost(type, rs(8).Value(), rs(9).Value(), belarus), expected)
          << "type " << type << ", id " << id << (belarus ? ", Belarusian" : "");
      costed += expected != 0;
    }
  }
  EXPECT_GT(costed, 100);
}

TEST_F(JournalEquivalence, TheWriteOffsOfALongPeriodReadThroughAreThoseFoundByTheirIndex) {
  // Over two years the components' write-offs are read through the table (a plus before
  // their date and kind); the rows and their order are those of the same text without.
  const JournalFilters month = period(vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31));
  EXPECT_FALSE(CartridgeGoodsSql(month).contains(u'+'));
  int rows = 0;
  for (const auto& [name, f] : filterSets(period(vb::Date::fromParts(2024, 1, 1), vb::Date::fromParts(2025, 12, 31)))) {
    const QString through = CartridgeGoodsSql(f);
    ASSERT_TRUE(through.contains(QLatin1String("+WHOutput.Init Between"))) << name;
    const Rows read = rowsOf(through, {15});
    EXPECT_EQ(read, rowsOf(QString(through).replace(QLatin1String("+WHOutput"), QLatin1String("WHOutput")), {15})) << name;
    rows += static_cast<int>(read.all.size());
  }
  EXPECT_GT(rows, 1000);
}

TEST_F(JournalEquivalence, ReportsOfALongPeriodReadThroughGiveTheRowsOfTheirStatementInItsOrder) {
  // The order for payment and the works detail over two years read their works through
  // the table (a plus before the period's date): the rows and their order are those of
  // the same statement without it, for every client and for one; a month stays on the
  // index.
  const vb::Date monthStart = vb::Date::fromParts(2025, 3, 1), monthEnd = vb::Date::fromParts(2025, 3, 31);
  const vb::Date from = vb::Date::fromParts(2024, 1, 1), to = vb::Date::fromParts(2025, 12, 31);
  using Query = reports::ReportQuery (*)(vb::Date, vb::Date, std::int32_t);
  struct Case {
    const char* name;
    Query query;
    const char* through;
  };
  for (const Case& c : {Case{"order for payment", &reports::orderForPayQuery, "+CartCardsTable.FirstDate Between"},
                        Case{"works detail", &reports::worksDetailQuery, "+CartCardsTable.WorkDate Between"}}) {
    EXPECT_FALSE(c.query(monthStart, monthEnd, 0).sql.contains(QLatin1String(c.through))) << c.name;
    for (const std::int32_t client : {0, 12}) {
      const reports::ReportQuery q = c.query(from, to, client);
      ASSERT_TRUE(q.sql.contains(QLatin1String(c.through))) << c.name;
      const QStringList read = testsupport::mainRows(q.sql, q.params);
      const QString byIndex = QString(q.sql).replace(QLatin1String(c.through), QLatin1String(c.through).mid(1));
      EXPECT_EQ(read, testsupport::mainRows(byIndex, q.params)) << c.name << ", client " << client;
      EXPECT_GT(read.size(), client == 0 ? 1000 : 0) << c.name << ", client " << client;
    }
  }
}
