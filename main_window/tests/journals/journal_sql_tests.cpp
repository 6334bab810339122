// The SQL texts of the journals, built without a window: one text per journal against
// the text it is known to run (the pieces below are the program's own, in their order,
// with the period ending at the last second of its last day), and the other views and
// filter sets by the rows they give on an installed main database holding a few cards,
// works, transfers, repairs and tasks.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "VbError.h"
#include "foundation/Globals.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/Dashboards.h"
#include "main_window/ServiceJournals.h"
#include "main_window/SpecJournals.h"
#include "main_window/TaskJournal.h"
#include "MainDatabase.h"
#include "TempDatabase.h"
#include "testutils.h"
#include "../journal_period.h"

namespace {

using journaltest::kEnd;
using journaltest::kStart;
using journaltest::march;

// Starts from the March period and gives each filter its own number, 2 to 8, so that a condition
// in an expected text points back to one filter: "Clients.Id = 3" can only come from client,
// "CartManuf.Id = 5" from manuf. Filters not set here (barCode, specType, goodsGroup, goods, wh,
// module and the exchange fund flags) are added by the tests that need them. A changed number must
// be changed in the expected texts and in the rows the fixture inserts as well.
JournalFilters everyFilter(std::int16_t userStatus = 1) {
  JournalFilters f = march(userStatus);
  f.mark = 4;
  f.clientGroup = 2;
  f.client = 3;
  f.manuf = 5;
  f.type = 6;
  f.cart = 7;
  f.worker = 8;
  return f;
}

// ---- the cartridge journal

const QString kGoodsCost =
    "(SELECT Sum(WHOutput.QTY*WHInput.Price) AS SS FROM WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input WHERE "
    "(((WHOutput.Type)=2) AND ((WHOutput.Id_main)=CartCardsTable.Id)))";
// Like the goods cost above, this is correlated on CartCardsTable.Id, so it is summed per work and
// doesn't depend on the joins of the outer query. Sum over no rows gives Null, not 0, which is why
// the total below wraps both.
const QString kWorksCost = "(SELECT Sum(WorkOutput.Sum) AS [SS] FROM WorkOutput WHERE (WorkOutput.Id_main = CartCardsTable.Id))";
// Each subquery stands twice, once in the ISNULL test and once as the value, so a work with goods
// but no paid works still gets a total: goods of 2 x 10 and no WorkOutput rows give 20 + 0 = 20,
// where a bare addition would give Null. The constants are initialised in the order they are
// written, so this must stay below its two parts.
const QString kCost = " IIF(ISNULL(" + kGoodsCost + "),0 , " + kGoodsCost + ") + IIF(ISNULL(" + kWorksCost + "),0 , " +
                      kWorksCost + ")";

// Builds the 17 fields, numbered 0 to 16, that open the select list. The two parameters fill
// places 0 and 8. The row tests read fields by position: the barcode is 1, the work id 2, and
// whatever follows this list begins at 17, so a field added or moved here shifts those numbers.
QString workFields(const QString& id0, const QString& id8) {
  return id0 + ", CartCards.BarCode, CartCardsTable.Id, CartManuf.Name, CartCardsTable.Id_actT, CartType.Name, CartModels.Id, "
               "CartModels.Name, " + id8 + ", ClientsGroupe.Color, Clients.Name, Format(CartCardsTable.FirstDate,'dd.mm.yyyy "
               "hh:nn'), Workers.Id, Format(CartCardsTable.WorkDate,'dd.mm.yyyy hh:nn') AS DW, TovarsSpecType.Color, "
               "[TovarsSpecType].[Name] & '#'& [TovarsSpec].[Version] AS Spec, Format(CartCardsTable.LastDate,'dd.mm.yyyy hh:nn')";
}

// DISTINCT is needed because the joins below bring in WHOutput, which yields one row per goods
// line: a work with three lines would be listed three times. No selected field comes from WHOutput
// or WHInput directly, so the repeated rows are equal and fold into one.
const QString kAdminSelect = "SELECT DISTINCT " + workFields("CartCards.Id", "Clients.Id") + ", " + kCost +
                             " AS SS, CartCards.Remark, TovarsSpec.Id_type, CartCards.Eternal";
// The outer joins keep a work whose Spec, Worker or Client matches no row, with Null in those
// fields. The card, its model, the type and the manufacturer are inner joins, so a work without
// one of them drops out of the journal.
const QString kAdminFrom =
    "FROM (((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = "
    "CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN (ClientsGroupe RIGHT JOIN (((((CartCardsTable "
    "LEFT JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = "
    "TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN WHOutput ON CartCardsTable.Id = "
    "WHOutput.Id_main) LEFT JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) LEFT JOIN Clients ON CartCardsTable.Client = "
    "Clients.ID) ON ClientsGroupe.Id = Clients.Id_main) ON CartCards.ID = CartCardsTable.Id_main";
// Group, client, manufacturer, type and model in the order they are appended. The filter named
// cart is compared with CartModels.Id, so it selects a model and not a single card.
const QString kCommonFilters = " AND Clients.Id_main = 2 AND Clients.Id = 3 AND CartManuf.Id = 5 AND CartType.Id = 6 AND "
                               "CartModels.Id = 7";

// The comparison is of whole strings, so double spaces and the comma before Clients.Id_main count.
// The mark comes straight after the period, ahead of the common filters, while the worker and the
// exchange fund come after them.
TEST(CartridgeJournalSql, EveryFilterOfTheWorksView) {
  JournalFilters f = everyFilter();
  // Adds the condition CartCards.Eternal = -1 at the end; -1 is how Access SQL writes True as a
  // number.
  f.exchangeFundOnly = true;
  EXPECT_EQ(CartridgeJournalSql(kJournalAll, f),
            kAdminSelect + ",Clients.Id_main " + kAdminFrom + " WHERE CartCardsTable.FirstDate Between " + kStart + " And " +
                kEnd + " AND CartCardsTable.TestMark = 4" + kCommonFilters +
                " AND  Workers.Id = 8 AND CartCards.Eternal = -1 ORDER BY CartCards.BarCode");
}

// ---- the other views and filter sets, by their rows

// A client of group 2 (id 3) and one of group 4 (id 5); HP Q2612A (model 7: manufacturer
// 5, type 6) and Canon CRG-725 (model 8); TovarsSpec rows 1 (type 3, price 10) and 2
// (type 4, price 20) of model 7; workers 8 and 9 beside the administrator.
class JournalFilterRows : public testsupport::MainDatabaseTest {
 protected:
  // gtest makes a new fixture object for each TEST_F, so these rows are inserted anew before every
  // test body. The ids match the numbers of everyFilter: client 3 in group 2 and model 7 of
  // manufacturer 5 and type 6 pass its filters, while client 5 and model 8 are there to be
  // filtered out. Works also refer to worker 1, who is not inserted here and has to come with the
  // installed database.
  JournalFilterRows() {
    run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (8, 'Петров', 2)",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (9, 'Сидоров', 2)",
         "INSERT INTO ClientsGroupe (Id, Name, Color) VALUES (2, 'Постоянные', 0)",
         "INSERT INTO ClientsGroupe (Id, Name, Color) VALUES (4, 'Разовые', 0)",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (3, 'Ромашка', 2)",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (5, 'Лютик', 4)",
         "INSERT INTO CartManuf (Id, Name) VALUES (5, 'HP')", "INSERT INTO CartManuf (Id, Name) VALUES (6, 'Canon')",
         "INSERT INTO CartType (Id, Name) VALUES (6, 'Лазерный')", "INSERT INTO CartType (Id, Name) VALUES (7, 'Струйный')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (7, 'Q2612A', 5, 6)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (8, 'CRG-725', 6, 7)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (3, 'Заправка')",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (4, 'Восстановление')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price) VALUES (1, 7, 3, 1, 1, 10)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price) VALUES (2, 7, 4, 1, 1, 20)"});
  }

  // The client given here belongs to the card, while a work carries a client of its own. The
  // exchange fund text joins Clients through CartCards.Client and the works view through
  // CartCardsTable.Client, so a test row has to set the one its view reads. The barcode is put
  // between quotes unescaped and read as Latin-1: keep it plain ASCII, without quotes.
  static QString card(int id, const char* barCode, int model, int client, bool exchangeFund = false) {
    return QStringLiteral("INSERT INTO CartCards (ID, BarCode, Model, Client, Eternal) VALUES (%1, '%2', %3, %4, %5)")
        .arg(id)
        .arg(QLatin1String(barCode))
        .arg(model)
        .arg(client)
        .arg(exchangeFund ? "True" : "False");
  }
  // One row of CartCardsTable, filled by position in braces, so the order of the members matters
  // to every test. The text members go into the SQL as they are: a date brings its own # signs, a
  // string its own quotes, and "Null" stands for an SQL Null.
  struct Work {
    // A spec of 0 means a work without a TovarsSpec row: the fixture's ids are 1 and 2, so the
    // outer join finds nothing.
    int id, card, spec, worker, client;
    // The date of reception. It has no default, unlike the members below, so leaving it out would
    // pass a null pointer and not the word Null.
    const char* first;
    const char* last = "Null";
    const char* workDate = "Null";
    const char* mark = "0";
    const char* advice = "Null";
    const char* defect = "Null";
  };
  // The numbers are filled in one at a time, each call taking the lowest marker left, and the six
  // texts in a single call, which doesn't look for markers inside the text it has just inserted.
  // The texts are decoded as UTF-8 because the advice is Cyrillic.
  static QString work(const Work& w) {
    return QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, Client, FirstDate, LastDate, WorkDate, "
                          "TestMark, Advice, DefectReason) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
        .arg(w.id)
        .arg(w.card)
        .arg(w.spec)
        .arg(w.worker)
        .arg(w.client)
        .arg(QString::fromUtf8(w.first), QString::fromUtf8(w.last), QString::fromUtf8(w.workDate),
             QString::fromUtf8(w.mark), QString::fromUtf8(w.advice), QString::fromUtf8(w.defect));
  }

  // A view's rows: the key field in the view's order, and the id fields (joined by "|")
  // of each row, sorted (rows that tie in the order may come in any order).
  struct ViewRows {
    // Kept in the order the query returned them, so this half of the comparison checks ORDER BY.
    QStringList keys;
    // Sorted as text, so expected lists must be written in text order too: "10" comes before "9".
    // The ids within one test have the same number of digits, which makes text order and number
    // order agree.
    QStringList ids;
    friend bool operator==(const ViewRows&, const ViewRows&) = default;
    // gtest finds this operator through the type and prints both sides with it when a comparison
    // fails; without it the message would show only bytes.
    friend std::ostream& operator<<(std::ostream& os, const ViewRows& v) {
      return os << "keys " << v.keys.join(u',').toStdString() << ", ids " << v.ids.join(u',').toStdString();
    }
  };
  // Expects rows() to give each record as one string with "|" between the fields, so a value
  // holding that sign would shift the fields after it. With key field 1 and id fields {2, 17}, the
  // row of work 101 adds "B001" to the keys and "101|10" to the ids.
  static ViewRows viewRows(const QString& sql, int keyField, const std::vector<int>& idFields) {
    ViewRows out;
    for (const QString& row : rows(sql)) {
      const QStringList fields = row.split(u'|');
      QStringList id;
      // value() returns an empty string for a field past the end, so a view with too few columns
      // shows up as a failed comparison and not as a crash.
      for (int f : idFields) id << fields.value(f);
      out.keys << fields.value(keyField);
      out.ids << id.join(u'|');
    }
    // Only the ids are sorted; sorting the keys too would hide a wrong order of the view.
    out.ids.sort();
    return out;
  }
};

// Works of March 2026 and round it on cards B001…B004 (B004 of the exchange fund):
// received, issued, worked on (for the written-off view), with a write-off advice, a
// mark, a defect, by worker 8; and two transfers and web views of the cards.
TEST_F(JournalFilterRows, CartridgeViewsAndFilterSets) {
  // The UPDATE makes one advice count as a write-off. Work 108 carries another advice and must
  // therefore stay out of the written-off view, though its work date lies in March.
  run({card(11, "B001", 7, 3), card(12, "B002", 7, 3), card(13, "B003", 8, 5), card(14, "B004", 7, 3, true),
       "UPDATE CartCardsAdvice SET WriteOff = True WHERE Name = 'Списание'",
       "INSERT INTO CartCardsDefects (ID, Reason) VALUES (1, 'Трещина')"});
  // Most rows differ from a listed one in a single respect. Work 102 comes in at 23:30 on 31 March
  // and would be lost if the period ended at the midnight that begins that day. Works 103 and 113
  // are received in March but issued in April. Work 109 has a write-off advice but an April work
  // date. Work 116 lies a year earlier and is the only one with a defect.
  run({work({101, 11, 1, 1, 3, "#03/05/2026 10:00#", "#03/06/2026 11:00#"}),
       work({102, 12, 1, 1, 3, "#03/31/2026 23:30#"}),
       work({103, 13, 2, 1, 5, "#03/10/2026 09:00#", "#04/02/2026 10:00#"}),
       work({104, 12, 0, 1, 3, "#03/15/2026 09:00#"}),
       work({105, 11, 1, 1, 3, "#02/20/2026 09:00#"}),
       work({106, 13, 1, 1, 5, "#02/25/2026#", "#02/26/2026#", "#03/03/2026#", "Null", "'Списание'"}),
       work({107, 11, 1, 1, 3, "#02/25/2026#", "#02/26/2026#", "#03/04/2026#", "4", "'Списание'"}),
       work({108, 12, 1, 1, 3, "#02/25/2026#", "#02/26/2026#", "#03/04/2026#", "Null", "'Заправка'"}),
       work({109, 12, 1, 1, 3, "#03/04/2026#", "#03/20/2026#", "#04/05/2026#", "0", "'Списание'"}),
       work({110, 14, 1, 1, 3, "#02/20/2026#", "#02/21/2026#", "#03/20/2026#", "0", "'Списание'"}),
       work({111, 11, 1, 8, 3, "#02/27/2026#", "#03/02/2026#"}),
       work({112, 12, 2, 8, 3, "#02/27/2026#", "#03/07/2026#"}),
       work({113, 13, 1, 8, 5, "#03/05/2026#", "#04/03/2026#"}),
       work({114, 13, 0, 1, 5, "#02/10/2026#", "#03/10/2026#"}),
       work({115, 11, 0, 1, 3, "#02/15/2026#"}),
       work({116, 13, 1, 1, 5, "#01/10/2025#", "#01/11/2025#", "Null", "0", "Null", "1"})});
  // Of the three transfers only the first passes every filter: the second has worker 8 as the
  // receiver, and the third is of card 13, whose model and client are filtered out. Of the web
  // views, card 13 fails the same filters and card 12 was viewed in April.
  run({"INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo) VALUES (1, #03/10/2026#, 8, 9)",
       "INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo) VALUES (2, #03/11/2026#, 9, 8)",
       "INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo) VALUES (3, #03/12/2026#, 8, 9)",
       "INSERT INTO CartBill (Id_main, Card) VALUES (1, 11)", "INSERT INTO CartBill (Id_main, Card) VALUES (2, 12)",
       "INSERT INTO CartBill (Id_main, Card) VALUES (3, 13)",
       "INSERT INTO tWWW (Id_main, [Date], IP) VALUES (11, #03/06/2026 08:00#, '10.0.0.1')",
       "INSERT INTO tWWW (Id_main, [Date], IP) VALUES (13, #03/06/2026 08:00#, '10.0.0.2')",
       "INSERT INTO tWWW (Id_main, [Date], IP) VALUES (12, #04/06/2026 08:00#, '10.0.0.3')"});

  // The card id, barcode and work id of a works view; the price or cost after its fields.
  constexpr int kBarCode = 1, kWork = 2, kCostField = 17;
  // One run of CartridgeJournalSql: the view, its filters and the card a barcode led to, then
  // which fields to read from the result and what they must hold. The name is printed when the
  // case fails.
  struct Case {
    const char* name;
    std::int16_t kind;
    JournalFilters filters;
    // The id of the card found by barcode, or 0 when none was looked for or found. Whether the
    // filters hold a barcode tells those two apart.
    std::int32_t card;
    int key;
    std::vector<int> id;
    ViewRows expected;
  };
  std::vector<Case> cases;
  {
    // A work still counts as unissued if it was issued after the period: 103 and 113 went out in
    // April and are listed beside 102, which has no issue date. Work 104 is also open but has spec
    // 0, and appears in the undone view below.
    JournalFilters f = march();
    f.dateBasis = 1;  // the unissued view lists by reception all the same
    f.barCodeDescending = true;
    cases.push_back({"administrator, unissued, issue basis, barcodes descending", kJournalUnissued, f, 0, kBarCode, {kWork},
                     {{"B003", "B003", "B002"}, {"102", "103", "113"}}});
  }
  {
    // With the mark at -1 both a Null mark (106) and a mark of 0 (110) pass, while 107 with mark 4
    // doesn't. Work 106 also shows that the exchange fund flag is ignored here, as its card B003
    // is not of the fund.
    JournalFilters f = march();
    f.dateBasis = 2;
    f.mark = -1;
    f.exchangeFundOnly = true;  // no effect outside the view "Все"
    cases.push_back({"administrator, written off, work basis, works without a mark", kJournalWrittenOff, f, 0, kBarCode,
                     {kWork}, {{"B003", "B004"}, {"106", "110"}}});
  }
  {
    // Built for user status 2, where the other cases use the default or 4. Work 111 was issued on
    // 2 March by worker 8 with a row of type 3. Work 112 differs by its type 4, and 113 by its
    // issue in April.
    JournalFilters f = march(2);
    f.dateBasis = 1;
    f.worker = 8;
    f.specType = 3;
    cases.push_back({"worker, one TovarsSpecType, issue basis", kJournalSpecType, f, 0, kBarCode, {kWork}, {{"B001"}, {"111"}}});
  }
  {
    // Work 114 tells the two bases apart: it has no TovarsSpec row and was received in February
    // but issued on 10 March, so filtering by issue would bring it in. By reception only 104 is
    // left.
    JournalFilters f = march();
    f.dateBasis = 1;
    cases.push_back({"undone, issue basis taken as reception", kJournalUndone, f, 0, kBarCode, {kWork}, {{"B002"}, {"104"}}});
  }
  {
    // The barcode text matches no card of the test; the id 13 passed with it decides. That card
    // has model 8 and client 5 and its defect dates from 2025, so the period or any one of the
    // client and model filters would empty the list.
    JournalFilters f = everyFilter();
    f.barCode = " 000123";
    cases.push_back({"defects of the card a barcode found: no period, no filters", kJournalDefects, f, 13, kBarCode, {kWork},
                     {{"B003"}, {"116"}}});
  }
  // Mark 4 is set here too, and a transfer is still listed, so the view must leave that filter
  // out.
  cases.push_back({"transfers: no mark filter, the worker who handed over", kJournalTransfers, everyFilter(), 0, kBarCode,
                   {0, 15}, {{"B001"}, {"11|1"}}});
  cases.push_back({"web views: neither the mark nor the worker", kJournalWebViews, everyFilter(), 0, kBarCode, {0},
                   {{"B001"}, {"11"}}});
  {
    // A barcode together with card 0 lifts the period and every filter, which is why all 16 works
    // come back, those of February and of 2025 included. B001 to B003 have five works each and
    // B004 has one.
    JournalFilters f = everyFilter(4);
    f.barCode = "XYZ";
    QStringList every;
    for (int id = 101; id <= 116; ++id) every << QString::number(id);
    cases.push_back({"a barcode that found no card lists every card", kJournalAll, f, 0, kBarCode, {kWork},
                     {{"B001", "B001", "B001", "B001", "B001", "B002", "B002", "B002", "B002", "B002", "B003", "B003",
                       "B003", "B003", "B003", "B004"},
                      every}});
  }
  {
    // Field 17 then holds the price of the work's TovarsSpec row in place of the summed cost: 10
    // for spec 1, 20 for spec 2. Work 104 has spec 0, so the outer join leaves its price Null and
    // the row is still listed.
    JournalFilters f = march();
    f.costSums = false;
    cases.push_back({"administrator without cost sums sees the TovarsSpec price", kJournalAll, f, 0, kBarCode,
                     {kWork, kCostField},
                     {{"B001", "B002", "B002", "B002", "B003", "B003"},
                      {"101|10", "102|10", "103|20", "104|Null", "109|10", "113|10"}}});
  }
  // EXPECT and not ASSERT, so one failing view doesn't keep the cases after it from running.
  for (const Case& c : cases) EXPECT_EQ(viewRows(CartridgeJournalSql(c.kind, c.filters, c.card), c.key, c.id), c.expected) << c.name;
}

// march() leaves specType unset, so this view has no type to filter by and the error has to come
// while the text is built, before any database is touched. An exception of another type is not
// caught here and fails the test as well.
TEST(CartridgeJournalSql, ATovarsSpecTypeViewWithoutATypeFails) {
  try {
    CartridgeJournalSql(kJournalSpecType, march());
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 381);
  }
  // With a barcode and a card id the card alone decides which works are listed, so the same view
  // needs no type.
  JournalFilters byCard = march();
  byCard.barCode = "TST1";
  EXPECT_NO_THROW(CartridgeJournalSql(kJournalSpecType, byCard, 5));  // the list is not read then
}

// ---- TovarsSpec rows, exchange fund and goods spent on cartridges

const QString kModelFilters = " AND CartManuf.Id = 5 AND CartType.Id = 6 AND CartModels.Id = 7";
// Shared by the journals that list models; the names are sorted, not the ids the filters compare.
const QString kByModel = " ORDER BY CartManuf.Name, CartType.Name, CartModels.Name";

// Only the period, taken from TovarsSpec.Init, and the three model filters reach this text. The
// mark, client, group and worker of everyFilter leave no trace in it.
TEST(SpecJournalSql, TovarsSpecRowsOfThePeriodUpToItsLastSecond) {
  EXPECT_EQ(SpecJournalSql(everyFilter()),
            "SELECT TovarsSpec.Id, CartManuf.Id, CartManuf.Name,CartType.Id,  CartType.Name,CartModels.Id, CartModels.Name, "
            "TovarsSpecType.Name, TovarsSpec.Version, TovarSpecStatus.Name, TovarsSpec.Init, TovarsSpec.Remark , "
            "TovarsSpec.Remark,TovarsSpecType.Color  FROM CartType INNER JOIN ((TovarSpecStatus INNER JOIN (TovarsSpecType INNER "
            "JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON TovarSpecStatus.Id = TovarsSpec.Id_status) INNER JOIN "
            "(CartManuf INNER JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON TovarsSpec.Id_main = CartModels.Id) ON "
            "CartType.Id = CartModels.Type  WHERE TovarsSpec.Init Between " + kStart + " And " + kEnd + kModelFilters + kByModel);
}

TEST(SpecJournalSql, ExchangeFundByState) {
  // CartCardsTable is joined twice: the plain name stands for the last work, whose state is
  // tested, and the alias CartCardsTable_1 for all works of the card, which are counted. A card
  // with three works gives 3 x 3 joined rows; grouped by the plain Id they make three groups of
  // three, and HAVING keeps the group with the greatest Id, so the count is 3.
  const QString base =
      "SELECT DISTINCT CartCards.ID, CartManuf.Id, CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, "
      "ClientsGroupe.Color, CartModels.Name,Clients.Name, Count(CartCardsTable_1.Id) AS [Count-Id], "
      "CartCards.Remark,TovarsSpecType.Color,CartCards.Eternal FROM ClientsGroupe RIGHT JOIN ((Clients INNER JOIN ((CartCards LEFT "
      "JOIN (CartType RIGHT JOIN (CartManuf RIGHT JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = "
      "CartModels.Type) ON CartCards.Model = CartModels.Id) LEFT JOIN CartCardsTable AS CartCardsTable_1 ON CartCards.ID = "
      "CartCardsTable_1.Id_main) ON Clients.ID = CartCards.Client) LEFT JOIN (TovarsSpecType RIGHT JOIN (CartCardsTable LEFT JOIN "
      "TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCards.ID = "
      "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
  // Worker and client are tested in Where, before grouping, but the subquery for Max looks at
  // every work of the card. A card whose last work is another worker's therefore drops out; it
  // doesn't fall back to an earlier work of worker 8. GROUP BY names some fields twice, and that
  // repetition is part of the compared text.
  const QString groups =
      " AND Clients.Id_main = 2 AND Clients.Id = 3 AND  CartCardsTable.Worker = 8 GROUP BY CartCards.ID, CartManuf.Id, "
      "CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, ClientsGroupe.Color, CartModels.Name,Clients.Name, "
      "CartCards.Remark, CartCardsTable.Id, CartCards.Eternal,TovarsSpecType.Color,CartCards.Eternal,CartManuf.Id, "
      "CartType.Id,CartModels.Id HAVING (((CartCardsTable.Id) In (SELECT Max(CartCardsTable.Id) AS [Max-Id] From CartCardsTable "
      "Where (((CartCardsTable.ID_main) = CartCards.ID)))) AND ((CartCards.Eternal)=True))" + kModelFilters + kByModel;
  // Each kind of journal is paired with the state it must translate to, so a swapped pair shows
  // here even though the text below is compared for one state only.
  for (const auto& [kind, state] : {std::pair{kJournalFundAll, ExchangeFundState::All},
                                    std::pair{kJournalFundReady, ExchangeFundState::Ready},
                                    std::pair{kJournalFundNotReady, ExchangeFundState::NotReady},
                                    std::pair{kJournalFundAtClient, ExchangeFundState::AtClient}})
    EXPECT_EQ(ExchangeFundStateOfKind(kind), state) << kind;
  // All means the cards now in the fund: their last work has no issue date. A card out at a client
  // is not among them.
  EXPECT_EQ(ExchangeFundSql(ExchangeFundState::All, everyFilter()),
            base + " Where (((CartCardsTable.LastDate) Is  Null))" + groups);
}

// The exchange fund's cards by the state of their last work, with every filter: cards of
// model 7 and client 3 whose last work is worker 8's, beside one of another model and
// one whose last work is another worker's.
TEST_F(JournalFilterRows, ExchangeFundCardsByTheStateOfTheirLastWork) {
  // F006 differs by its model, and F008 has the model and client of the others but is not of the
  // fund.
  run({card(21, "F001", 7, 3, true), card(22, "F002", 7, 3, true), card(23, "F003", 7, 3, true),
       card(24, "F004", 7, 3, true), card(25, "F005", 7, 3, true), card(26, "F006", 8, 3, true),
       card(27, "F007", 7, 3, true), card(28, "F008", 7, 3)});
  // Card 25 tests the choice of the last work: 125 is open with mark 4 and would make the card
  // ready, but 126 has the greater id and is issued, so the card counts as at the client.
  run({work({121, 21, 1, 8, 3, "#03/01/2026#", "Null", "Null", "4"}),   // ready
       work({122, 22, 0, 8, 3, "#03/01/2026#"}),                        // not ready: no TovarsSpec row
       work({123, 23, 1, 8, 3, "#03/01/2026#", "#03/10/2026#", "Null", "4"}),  // at the client
       work({124, 24, 1, 8, 3, "#03/01/2026#", "Null", "Null", "2"}),   // in the fund, not marked ready
       work({125, 25, 1, 8, 3, "#02/01/2026#", "Null", "Null", "4"}),   // open, but not the last work
       work({126, 25, 1, 8, 3, "#03/01/2026#", "#03/15/2026#", "Null", "4"}),
       work({127, 26, 1, 8, 3, "#03/01/2026#", "Null", "Null", "4"}),   // another model
       work({128, 27, 1, 9, 3, "#03/01/2026#", "Null", "Null", "4"}),   // another worker
       work({129, 28, 1, 8, 3, "#03/01/2026#", "Null", "Null", "4"})});  // not of the fund
  // Card 24 appears under All but under neither Ready nor NotReady: it has a TovarsSpec row, so it
  // isn't unready, and its mark is 2, not 4. The two states therefore don't add up to All.
  const struct {
    ExchangeFundState state;
    QStringList cards;
  } cases[] = {
      {ExchangeFundState::All, {"21", "22", "24"}},
      {ExchangeFundState::Ready, {"21"}},
      {ExchangeFundState::NotReady, {"22"}},
      {ExchangeFundState::AtClient, {"23", "25"}},
  };
  // Only the ids are compared, as nearly all these cards share one model and the order by names
  // leaves them tied. The state is cast to int so that it can be printed.
  for (const auto& c : cases)
    EXPECT_EQ(viewRows(ExchangeFundSql(c.state, everyFilter()), 0, {0}).ids, c.cards) << static_cast<int>(c.state);
}

// Each card's works are counted, every one of them, along the narrow index of the works
// by card: the wider one of card and issue date made the count of a centre of several
// years read the file for many of its cards.
TEST_F(JournalFilterRows, TheExchangeFundCountsACardsWorksAlongTheNarrowCardIndex) {
  run({card(21, "F001", 7, 3, true), card(22, "F002", 7, 3, true)});
  // The ids of card 21 go from 1 to 2147483647, the greatest 32-bit signed value. The plan checked
  // below reads the index with a bound on the rowid, and the count must still take in both ends of
  // that range. The last work of each card is issued, which puts both under AtClient.
  run({work({1, 21, 1, 8, 3, "#01/01/2026#", "#01/05/2026#"}), work({2, 21, 1, 8, 3, "#02/01/2026#", "#02/05/2026#"}),
       work({2147483647, 21, 1, 8, 3, "#03/01/2026#", "#03/05/2026#", "Null", "4"}),
       work({5, 22, 1, 8, 3, "#03/01/2026#", "#03/05/2026#", "Null", "4"})});
  const QString sql = ExchangeFundCardsSql(ExchangeFundState::AtClient, JournalFilters{});
  QStringList counts;
  // Section 0 is the card id and section 9 the count of works. The list is sorted before the
  // comparison because both cards have the same manufacturer, type and model and may come in
  // either order.
  for (const QString& row : rows(sql)) counts << row.section(u'|', 0, 0) + u':' + row.section(u'|', 9, 9);
  counts.sort();
  EXPECT_EQ(counts, (QStringList{"21:3", "22:1"}));

  // COVERING means that SQLite answers from the index alone and never opens the table's own rows,
  // which is what keeps the count cheap. The line is matched whole, so renaming the index or the
  // alias Works in the SQL fails the test even if the plan is as good; the full plan is then
  // printed.
  const QStringList plan = testutils::queryPlan(MainDb, sql);
  EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH Works USING COVERING INDEX CartCardsTable.Id_main (Id_main=? AND rowid>?)")))
      << plan.join(u'\n').toStdString();
}

// The minimum view lists only models with MinZap above 0 and selects a literal 0 for RD, PROD and
// RD_NO, so these figures don't come from this query.
TEST(SpecJournalSql, ExchangeFundMinimumAndGoodsSpentOnCartridges) {
  EXPECT_EQ(ExchangeFundMinimumSql(everyFilter()),
            "SELECT CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, CartModels.Name, 0 AS "
            "RD,CartModels.MinZap, 0 AS PROD,0 AS RD_NO FROM CartType INNER JOIN (CartManuf INNER JOIN CartModels ON CartManuf.Id = "
            "CartModels.Manuf) ON CartType.Id = CartModels.Type  Where (((CartModels.MinZap) > 0))" + kModelFilters + kByModel);

  // Goods, their group and the warehouse take 11 to 13, clear of the numbers in everyFilter. The
  // client, group, model and mark filters stay set but don't appear in the text. WHOutput.Type = 2
  // goes with the join of WHOutput.Id_main to CartCardsTable.Id.
  JournalFilters f = everyFilter();
  f.goodsGroup = 11;
  f.goods = 12;
  f.wh = 13;
  f.exchangeFundSpendOnly = true;
  EXPECT_EQ(CartridgeGoodsSql(f),
            "SELECT WHOutput.Id, WHOutput.Init, CartModels.Name, CartCards.BarCode, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name "
            "AS GroupeN, Tovars.Id AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHOutput.QTY, WHInput.Price, "
            "WHOutput.QTY*WHInput.Price AS SS,Clients.Name, Workers.Id, Workers.Name AS WorkerN, WHOutput.Id_main, "
            "TovarsSpecType.Color, WHInputT.WH FROM ((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER "
            "JOIN ((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
            "Tovars.Id_unit) INNER JOIN ((WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main) INNER JOIN (TovarsSpecType "
            "RIGHT JOIN (((CartCardsTable LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) INNER JOIN WHOutput ON "
            "CartCardsTable.Id = WHOutput.Id_main) LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON "
            "TovarsSpecType.Id = TovarsSpec.Id_type) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar) ON "
            "CartCards.ID = CartCardsTable.Id_main) LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID WHERE WHOutput.Init "
            "Between " + kStart + " And " + kEnd + " AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 AND  Workers.Id = 8 AND  "
            "WHInputT.WH = 13 AND ((WHOutput.Type)=2) AND ((CartCards.Eternal)= -1) ORDER BY WHOutput.Id_main");
}

// ---- the service centre

const QString kRepairsSelect =
    "SELECT AppCards.ID, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, AppRepair.DateFirst, "
    "AppRepair.DateLast, AppState.Name, AppRepair.Remark, AppRepair.Ready, AppRepair.Id, AppRepair.Id_actT, Clients.ID, "
    "ClientsGroupe.Color AS ColorGroupe, AppState.Color AS ColorState FROM ((AppTypes INNER JOIN (CartManuf INNER JOIN (AppModels "
    "INNER JOIN (AppCards INNER JOIN AppRepair ON AppCards.ID = AppRepair.Cart) ON AppModels.Id = AppCards.Model) ON "
    "CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = AppModels.Type) INNER JOIN (ClientsGroupe INNER JOIN Clients ON "
    "ClientsGroupe.Id = Clients.Id_main) ON AppCards.Client = Clients.ID) LEFT JOIN AppState ON AppRepair.Id_state = "
    "AppState.Id ";
// The type and model filters are compared here with AppTypes and AppModels, not with the cartridge
// tables, though the filter fields are the same. The client conditions come after the model, the
// reverse of the cartridge journal.
const QString kApparatusFilters =
    " AND CartManuf.Id = 5 AND AppTypes.Id = 6 AND AppModels.Id = 7 AND Clients.Id_main = 2 AND Clients.Id = 3";

// In repair means neither given out nor ready, hence the two zero conditions at the end. The
// worker is matched with WorkerOut alone, and the mark is not used.
TEST(ServiceJournalSql, RepairsInRepairWithEveryFilter) {
  JournalFilters f = everyFilter();
  f.serviceOption = kServiceInRepair;
  EXPECT_EQ(ServiceJournalSql(f), kRepairsSelect + " Where (((AppRepair.DateFirst) between " + kStart + " AND " + kEnd + "))" +
                                      kApparatusFilters +
                                      " AND  (AppRepair.WorkerOut = 8) AND  AppRepair.Out = 0  AND  AppRepair.Ready = 0 ORDER "
                                      "BY AppRepair.DateFirst DESC");
}

// Repairs of two apparatus cards: SN-1 of client 5 (group 4), SN-2 of client 3.
TEST_F(JournalFilterRows, RepairsByDateBasisPaymentAndCard) {
  // The type and model have id 1, which everyFilter (type 6, model 7) would reject, so the serial
  // number searches below can return rows only if those filters are dropped.
  run({"INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ1100', 5, 1)",
       "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (9, 1, 'SN-1', 5)",
       "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (10, 1, 'SN-2', 3)"});
  // No state is set, which the view allows because it joins AppState with a left join. Repairs 1
  // and 3 were received in February and issued in March; 2 was received in March and issued in
  // April; 4 is not issued at all.
  run({"INSERT INTO AppRepair (Id, Cart, DateFirst, DateLast, Pay) VALUES (1, 9, #02/20/2026#, #03/05/2026#, False)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, DateLast, Pay) VALUES (2, 9, #03/02/2026#, #04/02/2026#, False)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, DateLast, Pay) VALUES (3, 10, #02/20/2026#, #03/06/2026#, True)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, DateLast, Pay) VALUES (4, 10, #03/01/2026#, Null, False)"});
  constexpr int kRepair = 11;
  // By day of issue only repairs 1 and 3 fall in March, and 3 is paid, which leaves 1. By day of
  // reception the answer would have been 2 and 4.
  JournalFilters unpaid = march();
  unpaid.serviceDateBasis = 1;
  unpaid.serviceOption = kServiceUnpaid;
  EXPECT_EQ(viewRows(ServiceJournalSql(unpaid), kRepair, {kRepair}).ids, QStringList{"1"}) << "unpaid, by the day of issue";
  // A serial number found lists its card's repairs, whatever the period, view and filters.
  JournalFilters bySerial = everyFilter();
  bySerial.serviceOption = kServiceReadyNotIssued;
  bySerial.barCode = "SN-1";
  // The card id picks the card and the serial text only signals that a search was made. With 0 in
  // its place, as in the next check, the search found nothing and the repairs of every card are
  // listed.
  EXPECT_EQ(viewRows(ServiceJournalSql(bySerial, 9), kRepair, {kRepair}).ids, (QStringList{"1", "2"})) << "the card found";
  EXPECT_EQ(viewRows(ServiceJournalSql(bySerial, 0), kRepair, {kRepair}).ids, (QStringList{"1", "2", "3", "4"}))
      << "no card found";
}

TEST(ServiceJournalSql, GoodsStockIssuesAndAccessories) {
  // One set of filters for three texts, to show which filters each of them takes: the worker
  // appears in the accessories alone, the mark in none.
  const JournalFilters f = everyFilter();
  EXPECT_EQ(ServiceGoodsSql(f),
            "SELECT AppCards.Id, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
            "AppRepaireTovars.Init, TovarsGroupe.Name, Tovars.Name FROM (((AppTypes INNER JOIN (CartManuf INNER JOIN (AppModels "
            "INNER JOIN AppCards ON AppModels.Id = AppCards.Model) ON CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = "
            "AppModels.Type) INNER JOIN (ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = Clients.Id_main) ON "
            "AppCards.Client = Clients.Id) INNER JOIN AppRepaireTovars ON AppCards.Id = AppRepaireTovars.ID_main) INNER JOIN "
            "(Tovars INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) ON AppRepaireTovars.Tovar = Tovars.Id Where "
            "(((AppRepaireTovars.Init) between " + kStart + " AND " + kEnd + "))" + kApparatusFilters +
                " ORDER BY AppRepaireTovars.Init DESC");
  // Manufacturer and type are compared through AppModels because this text joins neither CartManuf
  // nor AppTypes. WHOutput.Id_main is joined to WHOutputT here, so the condition on Type 1 is
  // needed: rows of Type 2 keep a cartridge work's id in the same field, and an equal number would
  // match by chance.
  EXPECT_EQ(ServiceStockIssuesSql(f),
            "SELECT AppCards.ID, WHOutputT.Date, Clients.Name, AppModels.Name, AppCards.Serial, TovarsGroupe.Name, Tovars.Id, "
            "Tovars.Name, TovarsUnit.Name, WHOutput.QTY, WHInput.Price, [WHoutput.QTY]*[WHInput.Price] AS SS, "
            "WHOutputT.Id_Worker,WHInput.ID, Workers.Name FROM Workers INNER JOIN (TovarsUnit RIGHT JOIN ((TovarsGroupe INNER "
            "JOIN (Clients INNER JOIN (AppCards INNER JOIN (Tovars INNER JOIN (WHInput INNER JOIN (WHOutputT INNER JOIN WHOutput "
            "ON WHOutputT.Id = WHOutput.Id_main) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar) ON "
            "AppCards.ID = WHOutputT.Id_srvT) ON Clients.ID = AppCards.Client) ON TovarsGroupe.Id = Tovars.Id_main) INNER JOIN "
            "AppModels ON AppCards.Model = AppModels.Id) ON TovarsUnit.Id = Tovars.Id_unit) ON Workers.Id = WHOutputT.Id_Worker  "
            "Where (((WHOutputT.Date) between " + kStart + " AND " + kEnd + ") AND (WHOutput.Type) = 1) AND AppModels.Manuf = 5 "
            "AND AppModels.Type = 6 AND AppModels.Id = 7 AND Clients.Id_main = 2 AND Clients.Id = 3 ORDER BY WHOutputT.Date DESC");
  // The worker matches whoever received the apparatus or gave it out, wider than the repairs view,
  // which looks at WorkerOut only.
  EXPECT_EQ(ServiceAccessoriesSql(f),
            "SELECT AppCards.Id, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
            "AppRepair.DateFirst, AppRepair.DateLast, AppAccess.Name, AppRepair.Ready FROM (((AppTypes INNER JOIN (CartManuf "
            "INNER JOIN (AppModels INNER JOIN (AppCards INNER JOIN AppRepair ON AppCards.Id = AppRepair.Cart) ON AppModels.Id = "
            "AppCards.Model) ON CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = AppModels.Type) INNER JOIN (ClientsGroupe INNER "
            "JOIN Clients ON ClientsGroupe.Id = Clients.Id_main) ON AppCards.Client = Clients.Id) INNER JOIN AppRepaireAccs ON "
            "AppRepair.Id = AppRepaireAccs.ID_main) INNER JOIN AppAccess ON AppRepaireAccs.Access = AppAccess.Id  Where "
            "(((AppRepair.DateFirst) between " + kStart + " AND " + kEnd + "))" + kApparatusFilters +
                " AND  (AppRepair.WorkerIn = 8 OR AppRepair.WorkerOut = 8) ORDER BY AppRepair.DateFirst DESC");
}

// ---- tasks, dashboards and profit

TEST(TaskJournalSql, TheJournalOfThePeriodWithItsFilters) {
  // Workers is joined twice, as the task's User and, under the alias Workers_1, as its Worker. The
  // second join and that of Clients are left joins, so a task with no worker or client is still
  // listed. A task whose module, type, priority or status has no row is not.
  const QString select =
      "SELECT tsk_Main.Id,tsk_Main.Id,  Modules.Name, tsk_Main.DateTask, tsk_Type.Name, tsk_Priority.Name, tsk_Status.Name, "
      "Clients.Name, tsk_Main.Content,Workers.Id, Workers.Name, Workers_1.Name, tsk_Main.DateExecute, "
      "tsk_Main.Execute,tsk_Status.Color FROM ((((((tsk_Main INNER JOIN Modules ON tsk_Main.Module = Modules.Code) INNER JOIN "
      "tsk_Type ON tsk_Main.Type = tsk_Type.Id) INNER JOIN tsk_Priority ON tsk_Main.Priority = tsk_Priority.Id) INNER JOIN "
      "tsk_Status ON tsk_Main.Status = tsk_Status.Id) INNER JOIN Workers ON tsk_Main.User = Workers.Id) LEFT JOIN Workers AS "
      "Workers_1 ON tsk_Main.Worker = Workers_1.Id) LEFT JOIN Clients ON tsk_Main.Client = Clients.ID";
  JournalFilters f = everyFilter();
  // Here -1 is an ordinary value that ends up in the condition, unlike a mark of -1, which asks
  // for works without a mark.
  f.module = -1;
  EXPECT_EQ(TaskJournalSql(f), select + " WHERE (((tsk_Main.DateTask) between " + kStart + " AND " + kEnd +
                                   ")) AND tsk_Main.Module = -1 AND tsk_Main.Client = 3 AND tsk_Main.Worker = 8 ORDER BY "
                                   "tsk_Main.DateTask DESC");
}

TEST_F(JournalFilterRows, OneTaskWhateverThePeriodAndFilters) {
  // Task 17 fails the period, client, worker and module filters, while 18 passes all but the
  // module. The journal uses inner joins for module, type, status, priority and user, so the rows
  // with id or code 1 must already be in the installed database.
  run({"INSERT INTO tsk_Main (Id, DateTask, Module, Type, Status, Priority, Client, [User], Worker) VALUES (17, "
       "#05/01/2025#, 1, 1, 1, 1, 5, 1, 9)",
       "INSERT INTO tsk_Main (Id, DateTask, Module, Type, Status, Priority, Client, [User], Worker) VALUES (18, "
       "#03/10/2026#, 1, 1, 1, 1, 3, 1, 8)"});
  JournalFilters f = everyFilter();
  f.module = -1;
  // The id replaces all other conditions: only 17 may come back, though it is the task the filters
  // would reject.
  EXPECT_EQ(viewRows(TaskJournalSql(f, 17), 0, {0}).ids, QStringList{"17"});
}

TEST(DashboardSql, FixedTextsAndTodayAsADate) {
  // These texts take no filters. D1 to D3 repeat DayLimit and serve as columns of the right number
  // and type; the query computes nothing for them.
  EXPECT_EQ(LimitsCartTypesSql(), "SELECT CartType.Id, CartType.Name, CartType.DayLimit,CartType.DayLimit as D1, CartType.DayLimit "
                                  "as D2,  CartType.DayLimit as D3 From CartType  ORDER BY CartType.Name ");
  EXPECT_EQ(LimitsSpecTypesSql(), "SELECT  TovarsSpecType.Id, TovarsSpecType.Name, TovarsSpecType.DayLimit,  "
                                  "TovarsSpecType.DayLimit as D1, TovarsSpecType.DayLimit as D2,TovarsSpecType.DayLimit as D3 "
                                  "FROM TovarsSpecType");
  EXPECT_EQ(MovingSql(), "SELECT WH.Id, WH.Name, '0' as D1, '0' as D2, '0' as D3  From WH ORDER BY WH.Name ");
  // The debt is the invoiced sum less the paid one, and the test is for a difference from 0, so an
  // overpaid account is listed as well, with a negative amount.
  EXPECT_EQ(BorgsSql(), "SELECT AccountT.Id, Clients.Name, AccountT.Number,AccountT.Date,  [suma]-[sump] AS Borg FROM AccountT "
                        "INNER JOIN Clients ON AccountT.Id_client = Clients.ID  Where ((([SumA] - [SumP]) <> 0)) ORDER BY "
                        "Clients.Name");
  // The argument has a time of 15:30 to show that only its day reaches the text. The literal is
  // month first: #03/07/2026# is 7 March. A task due that day gives a DateDiff of 0 and is listed;
  // one due on 8 March gives -1 and is not.
  EXPECT_EQ(TaskBorgsSql(vb::Date::fromParts(2026, 3, 7, 15, 30)),
            "SELECT tsk_Main.Id, tsk_Main.DateTask, Workers.Name, Clients.Name, tsk_Main.Content FROM (tsk_Main LEFT JOIN "
            "Workers ON tsk_Main.Worker = Workers.Id) LEFT JOIN Clients ON tsk_Main.Client = Clients.ID  WHERE "
            "((tsk_Main.Execute)=0) AND DateDiff('d',DateExecute,#03/07/2026#)>= 0");
}

TEST(DashboardSql, ProfitOfThreePartsWithTheirFilters) {
  // Every filter is on at once, so each part shows how it treats filters it has no column for.
  // Client, group, worker and mark appear in none of the three.
  JournalFilters f = everyFilter();
  f.goodsGroup = 11;
  f.goods = 12;
  // The profit in percent is taken from the cost: 2 pieces at 10 sold for 30 give PROF 10 and REN
  // 50. The IIf returns 0 for goods that cost nothing, where the division would fail. The closing
  // WHOutput.Id = 0 keeps this part in the union, with its columns, while narrowing it to that one
  // id.
  const QString goods =
      "SELECT WHOutput.Id, Tovars.Id_main AS Type, AccountActT.Number AS IDD, WHOutputT.Date AS D, TovarsGroupe.Name AS BC, "
      "Tovars.Name AS N, TovarsUnit.Name AS U, WHOutput.QTY AS Q, WHInput.Price AS PriceIn, [WHOutput].[QTY]*[WHInput].[Price] AS "
      "SumIn, AccountAct.Price AS PriceOut, AccountAct.Sum AS SumOut, AccountAct.Sum-[WHOutput].[QTY]*[WHInput].[Price] AS PROF, "
      "IIf(([WHOutput].[QTY]*[WHInput].[Price])=0,0,(AccountAct.Sum-[WHOutput].[QTY]*[WHInput].[Price])/([WHOutput].[QTY]*"
      "[WHInput].[Price])*100) AS REN, AccountActT.Id_main FROM (TovarsGroupe INNER JOIN (Tovars LEFT JOIN TovarsUnit ON "
      "Tovars.Id_unit = TovarsUnit.Id) ON TovarsGroupe.Id = Tovars.Id_main) INNER JOIN (WHInput INNER JOIN (AccountActT INNER JOIN "
      "((WHOutputT INNER JOIN WHOutput ON WHOutputT.Id = WHOutput.Id_main) INNER JOIN AccountAct ON WHOutput.Id_act = "
      "AccountAct.Id) ON AccountActT.Id = AccountAct.Id_main) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = "
      "WHInput.Id_Tovar  WHERE (((WHOutput.Type)=1)) AND (WHOutputT.Date) Between " + kStart + " And " + kEnd +
      " AND  WHOutput.Id_srv=0 AND TovarsGroupe.Id = 11 AND Tovars.Id = 12 AND WHOutput.Id = 0";
  // UNION matches columns by position, so this part has the same 15 as the goods, with constants
  // where a work has no value. The Type of -1 marks a cartridge work and -2 below a repair, where
  // goods carry the id of their group. The goods filters don't touch this part.
  const QString works =
      " SELECT CartCardsTable.Id,-1 AS Type,AccountActT.Number AS IDD,   CartCardsTable.LastDate AS D, CartCards.BarCode AS BC, "
      "CartModels.Name AS N, 'шт' AS U, 1 AS Q, 0 AS PriceIn, 0 AS SumIn, AccountAct.Price AS PriceOut, AccountAct.Price AS "
      "SumOut, 0 AS PROF, 0 AS REN,AccountActT.Id_main FROM AccountActT INNER JOIN ((CartCards INNER JOIN CartModels ON "
      "CartCards.Model = CartModels.Id) INNER JOIN (CartCardsTable INNER JOIN AccountAct ON CartCardsTable.Id_actT = "
      "AccountAct.Id) ON CartCards.ID = CartCardsTable.Id_main) ON AccountActT.Id = AccountAct.Id_main WHERE "
      "(CartCardsTable.LastDate) Between " + kStart + " And " + kEnd +
      " AND CartModels.Manuf = 5 AND CartModels.Type = 6 AND CartModels.Id = 7";
  // Of the model filters only the manufacturer is applied to repairs; in place of the type and
  // model comes AppRepair.Id = 0, which narrows the part to that id just as in the goods.
  const QString repairs =
      " SELECT AppRepair.Id, -2 AS Type,AccountActT.Number AS IDD,   AppRepair.DateLast AS D, AppCards.Serial AS "
      "BC,AppTypes.Name + '  '  + CartManuf.Name + ' ' + AppModels.Name AS N, 'шт' AS U, 1 AS Q, 0 AS PriceIn, 0 AS SumIn, "
      "AccountAct.Price AS PriceOut, AccountAct.Price AS SumOut, 0 AS PROF, 0 AS REN,AccountActT.Id_main FROM CartManuf RIGHT "
      "JOIN (AppTypes RIGHT JOIN (AccountActT INNER JOIN (((AppCards INNER JOIN AppRepair ON AppCards.ID = AppRepair.Cart) INNER "
      "JOIN AppModels ON AppCards.Model = AppModels.Id) INNER JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id) ON "
      "AccountActT.Id = AccountAct.Id_main) ON AppTypes.Id = AppModels.Type) ON CartManuf.Id = AppModels.Manuf WHERE "
      "(AppRepair.DateLast) Between " + kStart + " And " + kEnd + " AND AppModels.Manuf = 5 AND AppRepair.Id = 0";
  // The closing ORDER BY sorts the whole union by D, the alias each part gives to its date, so
  // goods, works and repairs come mixed by day.
  EXPECT_EQ(ProfitSql(f), goods + " UNION " + works + " UNION " + repairs + " ORDER BY D");
}

}  // namespace
