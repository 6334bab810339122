// The goods reports of the main window built as the print container builds them, on a
// small stock: two warehouses, two goods groups of goods and one of services, a few
// receipts, issues, transfers and write-offs into cartridge works and apparatus repairs.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "DocumentFixture.h"
#include "Desktop.h"
#include "Worksheet.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/clsExcel.h"
#include "foundation/report_sources/GoodsReportSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "reports/GoodsReports.h"
#include "reports/ReportDocuments.h"

namespace {

using documenttest::DocumentTest;

// Hands the builders the filters that a main window would otherwise supply. goodsFilters() returns
// a copy of f, so a test that changes filters.f changes what the next build reads, while pages
// already built stay as they are.
class FakeFilters final : public printing::GoodsReportSource {
 public:
  printing::GoodsFilters f;
  printing::GoodsFilters goodsFilters() const override { return f; }
};

// A test first stores its rows with the static helpers, which insert straight into the tables, and
// then calls build with a report code and, for some reports, a choice. After that page(),
// caption() and rowTexts() read the printed pages, and sheet() gives the export of the same
// report. Each build replaces what the readers see, so checks must stand between the build they
// belong to and the next one.
class GoodsReportTest : public DocumentTest {
 protected:
  // Runs after the base SetUp because it writes into the database and moves the clock that the
  // base fixture provides. A subclass with its own SetUp has to call this one first for the same
  // reason: its batches refer to the goods and warehouses stored here.
  void SetUp() override {
    DocumentTest::SetUp();
    goldenDir = QStringLiteral(GOLDEN_DIR);
    workerName = QStringLiteral("Петров П.П.");
    // A fixed moment inside the March period keeps the reports that print or count from the
    // present day the same on each run. The test of delivery days moves it again.
    clock.set(vb::Date::fromParts(2026, 3, 10, 9, 30, 0));
    filters.f.begin = vb::Date::fromParts(2026, 3, 1);
    filters.f.end = vb::Date::fromParts(2026, 3, 31);
    // The registered function holds a pointer to this fixture, and the registration is not tied to
    // the fixture's life. TearDown therefore has to withdraw it, or a later lookup would reach a
    // destroyed object.
    printing::setSource<printing::GoodsReportSource>([this]() -> printing::GoodsReportSource* { return &filters; });
    // Parameter 37 picks the layout: "2" gives the Belarusian one in the tests below. It is put
    // back to "1" both here and in TearDown, so that a test which changes it does not pass its
    // layout on to the next.
    SetParTotal(37, QStringLiteral("1"));
    // Goods 10 and 11 belong to group 1, goods 20 to group 2 and the service 30 to group 3; the
    // group's Category tells goods from services. The ids run against the alphabet (Тонеры is 1,
    // Барабаны is 2, Тонер HP is 10, Тонер Canon is 11), so a list ordered by id instead of by
    // name fails the order checks.
    run({"INSERT INTO WH (Id, Name) VALUES (1, 'Основной')", "INSERT INTO WH (Id, Name) VALUES (2, 'Филиал')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Барабаны', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (3, 'Услуги', 'Услуга')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, Code1C) VALUES (10, 'Тонер HP', 1, 1, 'ТН10')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, Code1C) VALUES (11, 'Тонер Canon', 1, 1, 'ТН11')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, Code1C) VALUES (20, 'Барабан', 2, 1, 'БР20')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit) VALUES (30, 'Чистка', 3, 1)"});
    RegisterReportDocuments();
  }
  // Undoes SetUp in reverse: the source is withdrawn and the layout restored while the fixture
  // still stands, and the base class is torn down last.
  void TearDown() override {
    printing::setSource<printing::GoodsReportSource>({});
    SetParTotal(37, QStringLiteral("1"));
    DocumentTest::TearDown();
  }

  // A receipt (type 3) or the receiving side of a transfer (type 4).
  static void receipt(int id, const char* date, int wh, int type = 3) {
    // The date is written month first between # signs, so "03/02/2026" is 2 March and "04/01/2026"
    // is the first day after the test period. Date stands in brackets because it is also a word of
    // the SQL dialect.
    run({QStringLiteral("INSERT INTO WHInputT (Id, [Date], WH, Type, Id_Worker) VALUES (%1, #%2#, %3, %4, 3)")
             .arg(id)
             .arg(QLatin1String(date))
             .arg(wh)
             .arg(type)});
  }
  // A batch; a quantity or sum of "Null" stays Null.
  static void batch(int id, int receipt, int goods, const char* qty, const char* price, const char* sum,
                    const char* out = "0", int closed = 0) {
    // Quantities and sums arrive as text and go into the statement without quotes, which is what
    // lets "Null" become a real Null and keeps decimals as written. Mind the order: the call takes
    // qty, price, sum, out, while the markers are filled as qty, out, price, sum, following the
    // column list.
    run({QStringLiteral(
             "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (%1, %2, %3, %4, %5, "
             "%6, %7, %8)")
             .arg(id)
             .arg(receipt)
             .arg(goods)
             .arg(QLatin1String(qty), QLatin1String(out), QLatin1String(price), QLatin1String(sum))
             .arg(closed)});
  }
  // An issue document, made for an apparatus card or not.
  static void issueDoc(int id, const char* date, int appCard = 0) {
    // An appCard of 0 marks an issue that belongs to no apparatus. The remark is the same in each
    // document, and the sheet of issues is checked for it.
    run({QStringLiteral("INSERT INTO WHOutputT (Id, [Date], Id_Worker, Id_srvT, Remark) VALUES (%1, #%2#, 3, %3, 'прим')")
             .arg(id)
             .arg(QLatin1String(date))
             .arg(appCard)});
  }
  // A taking from a batch: type 1 an issue, 2 a write-off into a cartridge work, 4 a transfer.
  static void take(int main, int batchId, int type, double qty, const char* init = "03/05/2026") {
    // What main refers to depends on the type: an issue document for 1, a row of CartCardsTable
    // for 2, a row of WHInBills for 4. The batch's QTYout is not touched, so a test that needs a
    // matching rest must also pass the taken quantity to batch().
    run({QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Init) VALUES (%1, %2, %3, %4, #%5#)")
             .arg(main)
             .arg(batchId)
             .arg(type)
             .arg(qty)
             .arg(QLatin1String(init))});
  }
  // A cartridge card with one work.
  static void cartridgeWork(int card, int work, int client, bool exchangeFund, const char* firstDate = "03/02/2026") {
    // The card number fills both places of %1, so card 7 gets the bar code BC7. The client goes
    // into the card and into its work alike, and 0 means none. Eternal holds -1, the database's
    // True, for a card of the exchange fund. Model 1 has to be stored by the test itself.
    run({QStringLiteral("INSERT INTO CartCards (ID, Model, Client, BarCode, Eternal) VALUES (%1, 1, %2, 'BC%1', %3)")
             .arg(card)
             .arg(client)
             .arg(exchangeFund ? -1 : 0),
         QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main, FirstDate, Client, Worker) VALUES (%1, %2, #%3#, %4, 3)")
             .arg(work)
             .arg(card)
             .arg(QLatin1String(firstDate))
             .arg(client)});
  }

  // Looks the page up anew on each call, because the number of pages changes from build to build.
  // A reference kept from an earlier build should not be used after the next one.
  print::Page& last() { return page(pageCount()); }
  // The grand total: the last lbGroupS1 of the last page.
  QString grandTotal() { return caption(last(), u"lbGroupS1", last().UBound(u"lbGroupS1")).trimmed(); }
  // An absent cell reads as an empty object and so ends as an empty text, which means this helper
  // cannot tell a missing cell from an empty one. A number comes back with a decimal point, 0.33,
  // whatever separator the page prints.
  QString cellText(const QJsonObject& dump, const char* ref) {
    return dump.value("cells").toObject().value(QLatin1String(ref)).toObject().value("value").toVariant().toString();
  }
  // The type tells how a value was stored: "n" for a number, "d" for a date. An absent cell gives
  // an empty text here too.
  QString cellType(const QJsonObject& dump, const char* ref) {
    return dump.value("cells").toObject().value(QLatin1String(ref)).toObject().value("type").toString();
  }

  // The function registered in SetUp returns the address of this member, so it must live as long
  // as the registration does.
  FakeFilters filters;
};

// Compares the controls each builder names with those its template holds, without building a
// report. Renaming or deleting a control on one side alone shows up here with the builder's name,
// before it turns into a fault in a printout.
TEST_F(GoodsReportTest, EveryControlTheBuildersAddressIsOnItsTemplate) {
  // The list holds functions, not their results, and it compiles only while the three share one
  // signature. A new family of goods reports has to be added here to be checked.
  for (auto forms : {reports::goodsMovementReports, reports::goodsSpentReports, reports::goodsStockReports})
    for (const printing::ReportDefinition& d : forms())
      for (const printing::TemplateUse& use : printing::templateUses(d))
        EXPECT_EQ(printing::missingControls(use), QStringList()) << use.builder.toStdString();
}

// ---------------------------------------------------------------------------------------
// Receipts, issues and transfers.

TEST_F(GoodsReportTest, AnEmptyPeriodPrintsTheHeadAnEmptyGroupRowAZeroTotalAndTheSignature) {
  // No receipt is stored, so the whole page comes from the template, the filters and the
  // signature.
  build(6);
  ASSERT_EQ(pageCount(), 1);
  // The title is spread over several captions: words in 2, the first day in 0, the last day in 3.
  // Texts are compared character by character, and a Latin c differs from a Cyrillic с, so an
  // expected text is better copied than typed again.
  EXPECT_EQ(caption(page(1), u"lbReport", 2), QStringLiteral("Поставки товара c "));
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("01.03.2026"));
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QStringLiteral("31.03.2026"));
  EXPECT_EQ(grandTotal(), QStringLiteral("0"));
  EXPECT_EQ(caption(page(1), u"lSign", 1), QStringLiteral("Петров П.П."));
  EXPECT_TRUE(page(1)(u"frSign").Visible());
  expectGolden(1, QStringLiteral("goods6_empty"));
  EXPECT_EQ(messages(), QStringList());

  // The sheet has a fixed frame: the title in row 1, the total in row 3, the column captions in
  // row 5 and the first group in row 6. The cell names in the other tests of this fixture count
  // from it.
  const QJsonObject s = sheet();
  EXPECT_EQ(cellText(s, "B1"), QStringLiteral("Поставки товара с 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(cellText(s, "F3"), QStringLiteral("Сумма: 0"));
  EXPECT_EQ(cellText(s, "A5"), QStringLiteral("№"));
  const QJsonObject caption = s.value("cells").toObject().value("H5").toObject();
  EXPECT_EQ(caption.value("value").toString(), QStringLiteral("Сумма"));
  EXPECT_TRUE(caption.value("bold").toBool());
  // The colour is compared by its ending, so that a leading alpha part does not matter.
  EXPECT_TRUE(caption.value("fill").toString().endsWith(QStringLiteral("666699")));
  EXPECT_TRUE(caption.value("color").toString().endsWith(QStringLiteral("FFFFFF")));
  EXPECT_TRUE(s.value("merges").toArray().contains(QStringLiteral("B1:G1")));
}

TEST_F(GoodsReportTest, ReceiptsPrintSumOverQuantityAsPriceAndLeaveOutTransfersAndServices) {
  // Five batches, of which two may print. The others fall out for different reasons: a service, a
  // receipt of type 4, and a date past the end of the period.
  receipt(1, "03/02/2026", 1);
  // The printed price is the sum over the quantity, cut to two places: 0.9999 / 3 = 0.3333, shown
  // as 0,33. The sum itself keeps its four places.
  batch(1, 1, 10, "3", "0.3333", "0.9999");
  batch(2, 1, 20, "Null", "2", "5");       // a quantity left empty: counts 0
  batch(3, 1, 30, "1", "100", "100");      // a service, not goods
  receipt(2, "03/03/2026", 2, 4);          // the receiving side of a transfer
  batch(4, 2, 10, "7", "1", "7");
  receipt(3, "04/01/2026", 1);             // after the period
  batch(5, 3, 10, "1", "1", "1");
  build(6);
  // Groups follow their names: Барабаны before Тонеры.
  EXPECT_EQ(column(1, u"lbGroup1"), (QStringList{"Барабаны", "Тонеры"}));
  EXPECT_EQ(rowTexts(u"lbData4"), (QStringList{"Барабан", "Тонер HP"}));
  EXPECT_EQ(rowTexts(u"lbData6"), (QStringList{"0", "3"}));
  // The drum's stored price is 2, yet it prints 0: with no quantity there is nothing to divide 5
  // by, and the stored price does not take its place.
  EXPECT_EQ(rowTexts(u"lbData7"), (QStringList{"0", "0,33"}));
  EXPECT_EQ(rowTexts(u"lbData8"), (QStringList{"5", "0,9999"}));
  EXPECT_EQ(rowTexts(u"lbData1"), (QStringList{"1", "1"}));  // numbered in each group
  // 5 + 0.9999. The batch without a quantity still adds its sum.
  EXPECT_EQ(grandTotal(), QStringLiteral("5,9999"));
  const QStringList pdf = pdfTexts();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("Отчет составил")));
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("0,33")));

  // Each group takes one row and its goods follow: Барабаны in row 6 with its batch in 7, Тонеры
  // in 8 with its batch in 9.
  const QJsonObject s = sheet();
  EXPECT_EQ(cellText(s, "A6"), QStringLiteral("Барабаны"));
  EXPECT_EQ(cellText(s, "F6"), QStringLiteral("0"));
  EXPECT_EQ(cellText(s, "F7"), QString());  // Null goes in as an empty text
  EXPECT_EQ(cellType(s, "H7"), QStringLiteral("n"));
  EXPECT_EQ(cellType(s, "C9"), QStringLiteral("d"));
  EXPECT_EQ(cellText(s, "G9"), QStringLiteral("0.33"));
  EXPECT_EQ(cellText(s, "F3"), QStringLiteral("Сумма: 5,9999"));
  const QJsonObject rows = s.value("rows").toObject();
  // The group row stays at level 0 and its goods go to level 1, hidden, so the sheet opens folded
  // to the groups.
  EXPECT_EQ(rows.value("6").toObject().value("level").toInt(), 0);
  EXPECT_EQ(rows.value("7").toObject().value("level").toInt(), 1);
  EXPECT_TRUE(rows.value("7").toObject().value("hidden").toBool());
  // The default of true makes a missing key fail the check. The group row stands above its goods,
  // so an outline with summaries below would attach the goods to the wrong row.
  EXPECT_FALSE(s.value("summaryBelow").toBool(true));
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(GoodsReportTest, AGroupOverAPageBreakRepeatsItsNameAndSubtotalExceptInTransfers) {
  // The receipt lies before the period. It only supplies a batch to take from, with 500 pieces for
  // the 60 issues.
  receipt(1, "02/01/2026", 1);
  batch(1, 1, 10, "500", "1", "500");
  for (int i = 1; i <= 60; ++i) {
    issueDoc(i, "03/05/2026");
    take(i, 1, 1, 1);
  }
  build(7);
  ASSERT_EQ(pageCount(), 2);
  EXPECT_EQ(caption(page(2), u"lbGroup1", 0), QStringLiteral("Тонеры"));
  EXPECT_EQ(caption(page(2), u"lbGroupS2", 0), QStringLiteral("60"));
  // Both pages carry the subtotal of the whole group, 60, and not the part that stands on the
  // page.
  EXPECT_EQ(caption(page(1), u"lbGroupS2", 0), QStringLiteral("60"));
  EXPECT_EQ(caption(page(2), u"lbReport", 2), QStringLiteral("Расход товара c"));
  // The row number runs on over the page break instead of starting again.
  EXPECT_EQ(rowTexts(u"lbData1").last(), QStringLiteral("60"));
  EXPECT_EQ(grandTotal(), QStringLiteral("60"));
  const QJsonObject s = sheet();
  EXPECT_EQ(cellText(s, "I5"), QStringLiteral("Примечание"));
  EXPECT_EQ(cellText(s, "I7"), QStringLiteral("прим"));

  // The same over transfers: the repeated row stays without a name.
  run({"INSERT INTO WHInBills (Id, [Date], Id_Worker, WHfrom, WHTo) VALUES (1, #03/06/2026#, 3, 1, 2)"});
  // The issues stay in the table, and the first of them also has Id_main 1. A report that matched
  // transfers by the number alone, without the type, would count 61.
  for (int i = 1; i <= 60; ++i) take(1, 1, 4, 1);
  build(13);
  ASSERT_EQ(pageCount(), 2);
  EXPECT_EQ(caption(page(2), u"lbGroup1", 0).trimmed(), QString());
  EXPECT_EQ(caption(page(2), u"lbGroupS2", 0), QStringLiteral("60"));
}

TEST_F(GoodsReportTest, ATransferIsListedOnceForAWarehouseAtEitherEnd) {
  receipt(1, "02/01/2026", 1);
  batch(1, 1, 10, "5", "2", "10");
  run({"INSERT INTO WHInBills (Id, [Date], Id_Worker, WHfrom, WHTo) VALUES (7, #03/06/2026#, 3, 1, 2)"});
  take(7, 1, 4, 2);
  run({"INSERT INTO AccountOrg (Id, Name, Adress) VALUES (0, 'Картридж-Сервис', 'Минск, ул. Мира, 1')"});
  // 0 leaves the warehouse open, 1 is the sending end and 2 the receiving one. The transfer has to
  // appear in each pass, and once, not once for each end. The pass is added to the message of the
  // first check.
  for (int wh : {0, 1, 2}) {
    filters.f.wh = wh;
    filters.f.whText = wh == 1 ? QStringLiteral("Основной") : QStringLiteral("Филиал");
    build(13);
    EXPECT_EQ(rowTexts(u"lbData4"), QStringList{QStringLiteral("Тонер HP  Основной - > Филиал")}) << wh;
    EXPECT_EQ(rowTexts(u"lbData2"), QStringList{QStringLiteral("7")});
  }
  // These checks read the last pass, the one for warehouse 2. The organisation's name in the
  // signature comes from the AccountOrg row with Id 0.
  EXPECT_EQ(caption(page(1), u"lbReport", 4), QStringLiteral("Склад: Филиал"));
  EXPECT_EQ(caption(page(1), u"lSign", 2), QStringLiteral("Картридж-Сервис"));
  EXPECT_TRUE(page(1)(u"lSign", 3).Visible());
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(GoodsReportTest, TheBelarusianLayoutRoundsGroupSumsAndTheTotalToWholeUnits) {
  // Has to be set before build, because the builder picks the layout while it works.
  SetParTotal(37, QStringLiteral("2"));
  receipt(1, "03/02/2026", 1);
  batch(1, 1, 10, "1", "10.5", "10.5");
  batch(2, 1, 20, "1", "2.4", "2.4");
  build(6);
  // 2.4 becomes 2 and 10.5 becomes 11, a half up and not to the even 10. The grand total is itself
  // the last lbGroupS1, so mid() keeps it out of the comparison.
  EXPECT_EQ(column(1, u"lbGroupS1").mid(0, 2), (QStringList{"2", "11"}));
  EXPECT_EQ(rowTexts(u"lbData8"), (QStringList{"2,4", "10,5"}));
  // 2.4 + 10.5 = 12.9, printed as 13. The goods rows above keep their decimals.
  EXPECT_EQ(grandTotal(), QStringLiteral("13"));
  EXPECT_FALSE(page(1)(u"lbReport", 0).Visible());
  EXPECT_TRUE(caption(page(1), u"lbReport", 2).startsWith(QStringLiteral("Отчет о передаче материалов")));
}

TEST_F(GoodsReportTest, TheWriteOffActTotalsInWordsAndMovesItsFooterToANewPage) {
  SetParTotal(37, QStringLiteral("2"));
  run({"INSERT INTO AccountOrg (Id, Name, Adress, Director, GlBuh, Programmer, Valuta) VALUES (0, 'Картридж-Сервис', "
       "'Минск', 'Иванов', 'Сидорова', 'Козлов', 'руб.')"});
  receipt(1, "02/01/2026", 1);
  batch(1, 1, 10, "500", "2", "1000");
  // Lines up to where the act's footer no longer fits under them.
  for (int i = 1; i <= 40; ++i) {
    // Each issue takes one piece at the batch price of 2, so 40 of them make the 80 that the act
    // states in figures before the words in brackets.
    issueDoc(i, "03/05/2026");
    take(i, 1, 1, 1);
  }
  build(7);
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QStringLiteral("Иванов"));
  EXPECT_TRUE(caption(page(1), u"lbReport", 4).startsWith(QStringLiteral("Комиссия представляющая Картридж-Сервис, Г.л. бухгалтер Сидорова")));
  print::Page& end = last();
  EXPECT_TRUE(end(u"frSign").Visible());
  EXPECT_TRUE(caption(end, u"lSign", 4).startsWith(QStringLiteral("Всего использовано материалов на сумму 80(")));
  EXPECT_TRUE(caption(end, u"lSign", 4).endsWith(QStringLiteral(")руб.")));
  EXPECT_EQ(caption(end, u"lSign", 1), QStringLiteral("Сидорова"));
  EXPECT_EQ(caption(end, u"lSign", 5), QStringLiteral("Козлов"));
  // Every page's footer stands above the page's own footer, and a page holding only the
  // act's footer shows no empty captions.
  for (int n = 1; n <= pageCount(); ++n) {
    print::Page& p = page(n);
    if (p(u"frSign").Visible()) {
      // Top plus height is the lower edge of the signature frame. It may touch the page's footer
      // but not pass it.
      EXPECT_LE((p(u"frSign").Top() + p(u"frSign").Height()).toDouble(), p(u"fmFooter").Top().toDouble()) << n;
    }
  }
  if (pageCount() > 1) {
    EXPECT_FALSE(page(2)(u"frHeaderMain").Visible());
  }
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(GoodsReportTest, TheSignatureGoesToANewPageWhenItDoesNotFit) {
  receipt(1, "03/02/2026", 1);
  // The counts step across the point where the signature no longer fits under the rows, so both
  // the last count that fits and the first that does not are likely to be met after a change of
  // row height.
  for (int lines : {38, 40, 42, 44, 46}) {
    // The receipt stays and its batches go, which lets each pass number its batches from 1 again.
    run({"DELETE FROM WHInput"});
    for (int i = 1; i <= lines; ++i) batch(i, 1, 10, "1", "1", "1");
    build(6);
    print::Page& end = last();
    ASSERT_TRUE(end(u"frSign").Visible()) << lines;
    EXPECT_LE((end(u"frSign").Top() + end(u"frSign").Height()).toDouble(), end(u"fmFooter").Top().toDouble())
        << lines;
    // Moving the signature must not cost or repeat a row.
    EXPECT_EQ(rowTexts(u"lbData1").size(), lines);
  }
}

// ---------------------------------------------------------------------------------------
// Materials spent on cartridges and apparatus.

class SpentTest : public GoodsReportTest {
 protected:
  // Each work is numbered ten times its card: card 7 has work 70. Cards 6 and 7 have clients and
  // are outside the fund, 8 belongs to the fund and 9 has no client. Card 6's client has no group,
  // which matters to the flat export.
  void SetUp() override {
    GoodsReportTest::SetUp();
    run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (5, 'Школы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (25, 'Ромашка', 5)",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (26, 'Без группы', 0)",
         "INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'HP Q2612A', 1)"});
    receipt(1, "02/01/2026", 1);
    batch(1, 1, 10, "100", "2", "200");
    batch(2, 1, 30, "100", "1", "100");  // a service: written off whatever its category
    cartridgeWork(7, 70, 25, false);
    cartridgeWork(8, 80, 25, true);
    cartridgeWork(9, 90, 0, false);  // no client
    cartridgeWork(6, 60, 26, false);
    // Two takings at one moment from one batch, one at 18:00 on the end day, one after.
    take(70, 1, 2, 1, "03/05/2026 10:00:00");
    take(70, 1, 2, 2, "03/05/2026 10:00:00");
    // The filter's end is a date without a time. A plain comparison with it would drop this
    // taking, while midnight of 1 April in the next line must stay out.
    take(80, 1, 2, 1, "03/31/2026 18:00:00");
    take(80, 1, 2, 1, "04/01/2026 00:00:00");
    take(90, 2, 2, 1, "03/06/2026 10:00:00");
    take(60, 1, 2, 4, "03/07/2026 10:00:00");
  }
};

TEST_F(SpentTest, EachChoiceOfCartridgesTakesItsCards) {
  struct Case {
    int choice;
    QStringList cards;
    QString type;
  };
  // Choice 3 takes the cards of both kinds, 1 the exchange fund and 2 the rest. The expected card
  // lists of 1 and 2 together make the list of 3.
  for (const Case& c : {Case{3, {"6", "7", "8", "9"}, ""}, Case{1, {"8"}, "Обменный фонд"},
                        Case{2, {"6", "7", "9"}, "Без обменного фонда"}}) {
    build(8, c.choice);
    QStringList cards = rowTexts(u"lbData2");
    // The report orders its rows by goods and moment, not by card, so the cards are sorted before
    // comparing. Card 7 appears once because its two takings are merged.
    cards.sort();
    EXPECT_EQ(cards, c.cards) << c.choice;
    EXPECT_EQ(caption(page(1), u"lbType"), c.type);
  }
  build(8, 3);
  // Тонер HP: cards 7 (3 merged), 8 (18:00 on the end day) and 6; Чистка: card 9.
  EXPECT_EQ(column(1, u"lbGroup1"), (QStringList{"Тонер HP", "Чистка"}));
  // Read by moment within the goods: card 7 with 1 + 2 on 5 March, card 6 with 4 on 7 March, card
  // 8 with 1 on 31 March; then the service with 1.
  EXPECT_EQ(rowTexts(u"lbData6"), (QStringList{"3", "4", "1", "1"}));
  // simplified() turns whatever white space divides date and time in the cell into one blank.
  EXPECT_EQ(rowTexts(u"lbData3").at(2).simplified(), QStringLiteral("31.03.2026 18:00:00"));
  EXPECT_EQ(rowTexts(u"lbData4").first(), QStringLiteral("BC7 HP Q2612A"));
  // (3 + 4 + 1) × 2 for the toner and 1 × 1 for the service.
  EXPECT_EQ(grandTotal(), QStringLiteral("17"));
  const QJsonObject s = sheet();
  EXPECT_EQ(cellText(s, "I5"), QStringLiteral("Клиент"));
  EXPECT_EQ(cellText(s, "I7"), QStringLiteral("Ромашка"));
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(SpentTest, TheBelarusianSheetHasNoClientColumn) {
  SetParTotal(37, QStringLiteral("2"));
  build(8, 3);
  EXPECT_TRUE(caption(page(1), u"lbReport", 2).startsWith(QStringLiteral("затраченных  на рециклинг")));
  const QJsonObject s = sheet();
  EXPECT_EQ(cellText(s, "H5"), QStringLiteral("Сумма"));
  // Asks for the key itself, since cellText would return an empty text for a column that is there
  // but blank.
  EXPECT_FALSE(s.value("cells").toObject().contains(QStringLiteral("I5")));
}

TEST_F(SpentTest, TheFlatExportLeavesOutWorksWithoutAClientOrItsGroup) {
  // This export is called directly and not through build, so the choice of cartridges has to be
  // put into the global by hand; 3 takes both kinds.
  ReportParam = 3;
  // Declared outside the inner block so that it outlives the workbook and still records an opening
  // that happens while excel is being closed.
  xl::RecordingDesktop desktop;
  QString written;
  {
    clsExcel excel;
    PrintGRNOutToCartridge_tavik(excel);
    const xl::Worksheet& ws = excel.sheet();
    EXPECT_EQ(ws.value(2, 2).toString(), QStringLiteral("Расход в картриджи c 01.03.2026 по 31.03.2026"));
    EXPECT_EQ(ws.value(4, 3).toString(), QStringLiteral("Группа клиетов"));
    // Only Ромашка's two cards: the work without a client and the client without a group
    // are left out.
    EXPECT_EQ(ws.value(5, 1).toString(), QStringLiteral("1"));
    EXPECT_EQ(ws.value(5, 2).toString(), QStringLiteral("ТН10"));
    EXPECT_EQ(ws.value(5, 3).toString(), QStringLiteral("Школы"));
    EXPECT_EQ(ws.value(5, 4).toString(), QStringLiteral("Ромашка"));
    // The two takings of card 7 arrive as one row of 1 + 2 here as well.
    EXPECT_EQ(ws.value(5, 8).toDouble(), 3.0);
    EXPECT_EQ(ws.value(6, 6).toString(), QStringLiteral("BC8 HP Q2612A"));
    EXPECT_EQ(ws.value(7, 1).toString(), QString());
  }
  // Read after excel has gone out of scope: the finished export is to be opened once.
  EXPECT_EQ(desktop.opened().size(), 1u);
}

TEST_F(SpentTest, ApparatusRepairsListOnlyIssuesMadeForAnApparatus) {
  run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LaserJet 1020', 1, 1)",
       "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (3, 1, 'SN1', 25)"});
  // Issue 1 is made for apparatus card 3, issue 2 for none. The 5 pieces of the second, worth 10,
  // must not reach the total, and neither must the cartridge takings that SetUp stored.
  issueDoc(1, "03/05/2026", 3);
  take(1, 1, 1, 2);
  issueDoc(2, "03/05/2026", 0);
  take(2, 1, 1, 5);
  build(35);
  EXPECT_EQ(rowTexts(u"lbData4"), QStringList{QStringLiteral("SN1 Ромашка LaserJet 1020")});
  // 2 pieces at the batch price of 2.
  EXPECT_EQ(rowTexts(u"lbData8"), QStringList{QStringLiteral("4")});
  EXPECT_FALSE(page(1)(u"lbReport", 4).Visible());
  const QJsonObject s = sheet();
  EXPECT_EQ(cellText(s, "B1"), QStringLiteral("Расход на ремонт аппаратов c 01.03.2026 по 31.03.2026"));
  EXPECT_EQ(cellText(s, "F3"), QStringLiteral("Сумма: 4"));
}

// ---------------------------------------------------------------------------------------
// The present stock.

TEST_F(GoodsReportTest, TheWarehouseStateCountsClosedBatchesOnlyInTheWholeView) {
  receipt(1, "02/01/2026", 1);
  receipt(2, "02/02/2026", 2);
  batch(1, 1, 10, "5", "2", "10", "5", 1);  // used up and closed
  batch(2, 1, 10, "4", "3", "12", "1");
  batch(3, 2, 10, "2", "4", "8");
  // The second argument is the view: 0 counts closed batches too, 1 leaves them out.
  build(9, 0);
  // One line per warehouse: 2 batches (one closed) rest 3 at 3, and 1 batch rest 2 at 4.
  EXPECT_EQ(rowTexts(u"lbData6"), (QStringList{"3", "2"}));
  EXPECT_EQ(rowTexts(u"lbData7"), (QStringList{"2", "1"}));
  // Rest times price: (4 - 1) × 3 = 9 and 2 × 4 = 8. The closed batch has a rest of 0, so it
  // raises the number of batches but adds nothing to quantity or sum.
  EXPECT_EQ(rowTexts(u"lbData8"), (QStringList{"9", "8"}));
  EXPECT_EQ(caption(page(1), u"lbReportF", 0), QStringLiteral("Партий"));
  build(9, 1);
  EXPECT_EQ(rowTexts(u"lbData7"), (QStringList{"1", "1"}));
  const QJsonObject s = sheet();
  EXPECT_EQ(cellText(s, "I5"), QStringLiteral("Цена вых"));
  // The first 20 characters end right before the moment of printing, which is left out of the
  // comparison.
  EXPECT_EQ(cellText(s, "B1").left(20), QStringLiteral("Состояние склада на "));
}

TEST_F(GoodsReportTest, OpenBatchesCarryTheRestAtTheBatchPrice) {
  receipt(1, "02/01/2026", 1);
  batch(1, 1, 10, "10", "1.5", "15", "6");
  batch(2, 1, 10, "3", "1", "3", "3");  // used up
  batch(3, 1, 30, "3", "1", "3");       // a service
  build(33);
  // One batch of three is left. The rest is 10 - 6 = 4, and at the price of 1.5 it is worth 6, not
  // the 15 of the whole batch.
  EXPECT_EQ(rowTexts(u"lbData2"), QStringList{QStringLiteral("1")});
  EXPECT_EQ(rowTexts(u"lbData6"), QStringList{QStringLiteral("4")});
  EXPECT_EQ(rowTexts(u"lbData7"), QStringList{QStringLiteral("1,5")});
  EXPECT_EQ(rowTexts(u"lbData8"), QStringList{QStringLiteral("6")});
  EXPECT_EQ(caption(page(1), u"lbReport", 2), QStringLiteral("Партии комплектующих на "));
}

// The quantity to order is whole, a half up, before it is judged: a shortfall of half a
// piece orders one, and one that rounds to nothing is no line.
TEST_F(GoodsReportTest, TheOrderRoundsAHalfUpBeforeItListsALine) {
  // With no delivery days the order is simply the minimum stock less the rest, so each case
  // depends on its fraction alone.
  run({"UPDATE Tovars SET MinZap = 5, TimeDeliv = 0, LastPrice = 2 WHERE Id = 10",
       "UPDATE Tovars SET MinZap = 1, TimeDeliv = 0, LastPrice = 4 WHERE Id = 11",
       "UPDATE Tovars SET MinZap = 1, TimeDeliv = 0, LastPrice = 8 WHERE Id = 20"});
  receipt(1, "01/10/2026", 1);
  batch(1, 1, 10, "2.5", "2", "5");    // short by 2.5
  batch(2, 1, 11, "0.5", "4", "2");    // short by 0.5
  batch(3, 1, 20, "0.6", "8", "4.8");  // short by 0.4
  build(10);
  EXPECT_EQ(rowTexts(u"lbData4"), (QStringList{"Тонер Canon", "Тонер HP"}));
  // 5 - 2.5 = 2.5 becomes 3, and 1 - 0.5 = 0.5 becomes 1. The drum's 1 - 0.6 = 0.4 becomes 0, and
  // its group disappears together with its line.
  EXPECT_EQ(rowTexts(u"lbData6"), (QStringList{"1", "3"}));
  // The sum uses the rounded quantity: 1 × 4 and 3 × 2.
  EXPECT_EQ(rowTexts(u"lbData8"), (QStringList{"4", "6"}));
  EXPECT_EQ(column(1, u"lbGroup1"), QStringList{QStringLiteral("Тонеры")});
  EXPECT_EQ(grandTotal(), QStringLiteral("10"));
}

TEST_F(GoodsReportTest, TheOrderAddsWhatTheDeliveryDaysWillUse) {
  // On 1 March the month just ended is February, which in 2026 has exactly four weeks and so 20
  // days from Monday to Friday.
  clock.set(vb::Date::fromParts(2026, 3, 1, 9, 0, 0));  // February: 20 work days
  run({"UPDATE Tovars SET MinZap = 5, TimeDeliv = 10, LastPrice = 2 WHERE Id = 10",
       "UPDATE Tovars SET MinZap = 2, TimeDeliv = 0, LastPrice = 7 WHERE Id = 11",
       "INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'HP Q2612A', 1)"});
  receipt(1, "01/10/2026", 1);
  batch(1, 1, 10, "11", "2", "22", "8");  // rest 3
  cartridgeWork(7, 70, 0, false, "02/10/2026");
  // Eight pieces used in February make 8 / 20 = 0.4 a day, or 4 over the ten delivery days. The
  // batch above states the same 8 as taken, since take() does not do that itself.
  for (int i = 0; i < 8; ++i) take(70, 1, 2, 1, "02/10/2026");
  build(10);
  // Тонер HP: 5 + 8 / 20 × 10 − 3 = 6; Тонер Canon without any receipt: 2.
  EXPECT_EQ(rowTexts(u"lbData4"), (QStringList{"Тонер Canon", "Тонер HP"}));
  EXPECT_EQ(rowTexts(u"lbData6"), (QStringList{"2", "6"}));
  // Goods that were never received have no batch to name a warehouse, so the first line leaves it
  // blank.
  EXPECT_EQ(rowTexts(u"lbData3"), (QStringList{"", "Основной"}));
  EXPECT_EQ(rowTexts(u"lbData8"), (QStringList{"14", "12"}));
  EXPECT_EQ(grandTotal(), QStringLiteral("26"));
  expectGolden(1, QStringLiteral("goods10_order"));
  const QJsonObject s = sheet();
  // Row 6 is the group, 7 Тонер Canon and 8 Тонер HP.
  EXPECT_EQ(cellText(s, "F8"), QStringLiteral("6"));
  EXPECT_TRUE(s.value("rows").toObject().isEmpty());  // no outline

  // Nothing to order: the first group's name with zero subtotals.
  run({"UPDATE Tovars SET MinZap = 1, TimeDeliv = 0 WHERE Id IN (10, 11)", "INSERT INTO WHInput (Id, Id_main, Id_Tovar, "
       "QTY, QTYout, Price, Sum) VALUES (9, 1, 11, 5, 0, 1, 5)"});
  // Тонер HP now has 3 against a minimum of 1, and Тонер Canon 5 from the new batch against 1.
  build(10);
  EXPECT_EQ(column(1, u"lbGroup1"), QStringList{QStringLiteral("Тонеры")});
  EXPECT_EQ(caption(page(1), u"lbGroupS1", 0), QStringLiteral("0"));
  EXPECT_EQ(grandTotal(), QStringLiteral("0"));
}

}  // namespace
