// The stock documents, the cartridge transfer note, the Spec report and the
// price lists, built as the print container builds them from fake windows on a small
// main database.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <algorithm>

#include "DocumentFixture.h"
#include "XlsxProbe.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/CartBillSource.h"
#include "foundation/report_sources/PriceListSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/report_sources/SpecReportSource.h"
#include "foundation/report_sources/StockNoteSource.h"
#include "printing/PageTemplates.h"
#include "reports/ReportDocuments.h"

namespace {

using documenttest::DocumentTest;
using print::operator""_pt;

// A stock document window: its header boxes and its grid's lines.
template <class Kind>
class FakeNote final : public Kind {
 public:
  // The sum is a text of its own, not worked out from the lines, so a test that adds lines must
  // set it to match. As it stands it fits one line of 5 at 2,5.
  QString num = QStringLiteral("17"), rem = QStringLiteral("Для офиса"), sum = QStringLiteral("12,5");
  vb::Variant date{vb::Date::fromParts(2026, 3, 5)};
  // Index 0 and index 1 are the two sides of a transfer: the worker who hands over and the one who
  // receives, the warehouse left and the one reached. The receipt and issue tests expect index 0
  // alone. An index past the end gives an empty string, because value() is used and not at().
  QStringList workers{QStringLiteral("Иванов И.И."), QStringLiteral("Сидоров С.С.")};
  QStringList warehouses{QStringLiteral("Основной"), QStringLiteral("Филиал")};
  std::vector<printing::StockNoteLine> lines;

  QString number() const override { return num; }
  vb::Variant dtDate() const override { return date; }
  QString txtRem() const override { return rem; }
  QString txtSum() const override { return sum; }
  QString cbmWorkers(int i) const override { return workers.value(i); }
  QString cbmWH(int i) const override { return warehouses.value(i); }
  // Counts the grid's caption row as well, so a window without lines answers 1, and the lines are
  // rows 1 to rows() - 1.
  int rows() const override { return static_cast<int>(lines.size()) + 1; }
  // Row 1 is lines[0]. Row 0, the captions, must not be asked for: the cast turns -1 into a huge
  // index and at() throws.
  printing::StockNoteLine line(int row) const override { return lines.at(static_cast<std::size_t>(row - 1)); }
  // A line by its six cells: group, goods, unit, quantity, price, sum.
  void add(const QStringList& c) { lines.push_back({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)}); }
};

// The cartridge note's window. It counts rows as FakeNote does, with the caption row included and
// the first line at row 1, but it keeps each line as a plain list of six texts in the order given
// at the field.
class FakeCartBill final : public printing::CartBillSource {
 public:
  QString num = QStringLiteral("4"), from = QStringLiteral("Петров П.П."), to = QStringLiteral("Сидоров С.С."),
          rem = QStringLiteral("На выезд");
  vb::Variant date{vb::Date::fromParts(2026, 3, 6)};
  std::vector<QStringList> lines;  // barcode, manufacturer, type, model, owner, remark
  QString number() const override { return num; }
  vb::Variant dtDate() const override { return date; }
  QString txtWorkerFrom() const override { return from; }
  QString cbmWorkerTo() const override { return to; }
  QString txtRem() const override { return rem; }
  int rows() const override { return static_cast<int>(lines.size()) + 1; }
  printing::CartBillLine line(int row) const override {
    // at() throws for the caption row or a row past the end, while value() below lets a test push
    // a shorter line and get empty cells for the rest.
    const QStringList& l = lines.at(static_cast<std::size_t>(row - 1));
    return {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5)};
  }
};

// Gives only the two texts of the editor that the report heads itself with or chooses its pricing
// by. Which model's specifications are read is decided by the second argument of build(), so a
// test that changes the model must change both.
class FakeSpecEditor final : public printing::SpecReportSource {
 public:
  QString model = QStringLiteral("HP Q2612A"), method = QStringLiteral("FIFO");
  QString cbmCart() const override { return model; }
  QString costMethod() const override { return method; }
};

// One grid stands in for both price windows. The goods list and the cartridge list read the same
// rows through different column layouts, so a test must refill the grid before it builds the other
// list.
class FakePriceGrid final : public printing::PriceListSource {
 public:
  // Width of a grid row, used by cartridgeRow() alone. It must equal the real cell count, since
  // the last price columns are found by counting back from it; cartridges() sets it for each row
  // it adds.
  int columns = 7;
  std::vector<QStringList> grid;  // row 0 the captions
  int sorted = 0;
  int rows() const override { return static_cast<int>(grid.size()); }
  // The window's layout: the goods' 2 group to 6 last purchase price; the cartridges' 2
  // type, 3 manufacturer, 4 model, a type's price in 4 + 2s, the fund's before the last.
  printing::GoodsPriceRow goodsRow(int row) const override {
    // Unlike the note fakes, this index has no range check, so row must be below rows(). Row 0 is
    // the caption row and is stored in the grid itself.
    const QStringList& g = grid[static_cast<std::size_t>(row)];
    return {g.value(2), g.value(3), g.value(4), g.value(5), g.value(6)};
  }
  printing::CartridgePriceRow cartridgeRow(int row) const override {
    const QStringList& g = grid[static_cast<std::size_t>(row)];
    // With three types and the fund a row has 13 cells: the fund's price is cell 11 and the loop
    // takes 6, 8 and 10. With two types and no fund it has 10 cells: the loop takes 6 and 8, and
    // cell 8, the last type's price, also lands in the fund's field.
    printing::CartridgePriceRow r{g.value(2), g.value(3), g.value(4), {}, g.value(columns - 2)};
    for (int col = 6; col <= columns - 2; col += 2) r.typePrices << g.value(col);
    return r;
  }
  void sortByType() override {
    // Counts the calls, so that a test can tell whether the list was sorted at all.
    ++sorted;
    // Sorting starts behind the caption row, which needs a grid of at least one row and three
    // cells in each row after it. The sort is stable, so rows of one type keep their order: HP
    // entered before Canon stays before it.
    std::stable_sort(grid.begin() + 1, grid.end(), [](const QStringList& a, const QStringList& b) { return a[2] < b[2]; });
  }
};

class StockPriceTest : public DocumentTest {
 protected:
  // The base fixture goes first, since the steps below use its clock and its database. Whatever a
  // test changes in the fakes afterwards still counts, because the sources hand out pointers to
  // the fixture's own members and not copies.
  void SetUp() override {
    DocumentTest::SetUp();
    goldenDir = QStringLiteral(GOLDEN_DIR);
    // Status 1 is the worker who sees prices in the specification report;
    // AnotherWorkerSeesNoPricesNorSubtotals switches to 2.
    UserStatus = 1;
    // The price lists print this date, 10.03.2026, so the expected texts do not depend on the day
    // of the run.
    clock.set(vb::Date::fromParts(2026, 3, 10, 9, 30, 0));
    // Each lambda captures this, so a registered source is valid only while this fixture object
    // lives. TearDown takes all six away again.
    printing::setSource<printing::ReceiptNoteSource>([this]() -> printing::ReceiptNoteSource* { return &receipt; });
    printing::setSource<printing::IssueNoteSource>([this]() -> printing::IssueNoteSource* { return &issue; });
    printing::setSource<printing::TransferNoteSource>([this]() -> printing::TransferNoteSource* { return &transfer; });
    printing::setSource<printing::CartBillSource>([this]() -> printing::CartBillSource* { return &cartBill; });
    printing::setSource<printing::SpecReportSource>([this]() -> printing::SpecReportSource* { return &editor; });
    printing::setSource<printing::PriceListSource>([this]() -> printing::PriceListSource* { return &prices; });
    // Organization is emptied and gets one row, which the price lists print as the centre's name
    // and address. AccountOrg is only added to, so rows the database already holds stay beside
    // 301.
    run({"DELETE FROM Organization",
         "INSERT INTO Organization (Id, Name, Adress, Phones) VALUES (1, 'Картридж-Сервис', 'Минск, ул. Мира, 1', "
         "'+375 17 222-33-44')",
         "INSERT INTO AccountOrg (Id, Name, Valuta) VALUES (301, 'ООО Лютик', 'руб')"});
    // Parameter 71 holds the id of the workstation's own organisation, here the row just inserted.
    // The transfer statement takes its currency from it and the cartridge list its title.
    SetPar(71, QStringLiteral("301"));
    RegisterReportDocuments();
  }
  void TearDown() override {
    // The sources are global and point into this object, so leaving one registered would hand the
    // next test a dangling pointer. The plus sign turns each lambda, a type of its own, into a
    // plain function pointer, which gives the braced list one element type to loop over.
    for (auto* reset : {+[] { printing::setSource<printing::ReceiptNoteSource>({}); },
                        +[] { printing::setSource<printing::IssueNoteSource>({}); },
                        +[] { printing::setSource<printing::TransferNoteSource>({}); },
                        +[] { printing::setSource<printing::CartBillSource>({}); },
                        +[] { printing::setSource<printing::SpecReportSource>({}); },
                        +[] { printing::setSource<printing::PriceListSource>({}); }})
      reset();
    // Parameter 37 and UserStatus are put back because single tests set them to 2, and a later
    // test would otherwise print in the Belarusian manner or without prices.
    SetParTotal(37, QStringLiteral("1"));
    UserStatus = 1;
    DocumentTest::TearDown();
  }
  static QJsonObject cellOf(const QJsonObject& dump, const char* ref) { return xltest::cell(dump, ref); }
  // Collects the merged ranges as texts such as "B1:G1", so that a test can ask for one range
  // whatever the order they are stored in.
  static QStringList merges(const QJsonObject& dump) {
    QStringList out;
    for (const QJsonValue& v : dump.value(QStringLiteral("merges")).toArray()) out << v.toString();
    return out;
  }
  // The page whose frame holds the signatures, and whether the frame sits above the footer.
  int signaturePage() {
    // Pages count from 1, which leaves 0 free to mean that no page shows the frame. A caller must
    // rule out 0 before passing the result to page().
    for (int n = 1; n <= pageCount(); ++n)
      if (page(n)(u"frSign").Visible()) return n;
    return 0;
  }

  // GoogleTest makes a new fixture object for each test, so these fakes start from their defaults
  // every time. Only a test that builds several times has to clear them itself.
  FakeNote<printing::ReceiptNoteSource> receipt;
  FakeNote<printing::IssueNoteSource> issue;
  FakeNote<printing::TransferNoteSource> transfer;
  FakeCartBill cartBill;
  FakeSpecEditor editor;
  FakePriceGrid prices;
};

TEST_F(StockPriceTest, EveryControlTheBuildersAddressIsOnItsTemplate) {
  // Walks every template used by every report of the three families. Comparing with an empty list,
  // and not just testing for emptiness, makes a failure print the names of the controls that are
  // missing.
  for (auto forms : {reports::stockNoteReports, reports::specReports, reports::priceListReports})
    for (const printing::ReportDefinition& d : forms())
      for (const printing::TemplateUse& use : printing::templateUses(d))
        EXPECT_EQ(printing::missingControls(use), QStringList()) << use.builder.toStdString() << " on "
                                                             << use.templateName.toStdString();
}

// ---- The stock documents.

TEST_F(StockPriceTest, AReceiptOfOneLinePrintsItAndTheTotalUnderIt) {
  receipt.add({"Тонеры", "Тонер HP 1010", "шт", "5", "2,5", "12,5"});
  build(2);
  ASSERT_EQ(pageCount(), 1);
  expectGolden(1, QStringLiteral("receipt_one_line"));
  EXPECT_EQ(rowTexts(u"lbData3"), (QStringList{"Тонер HP 1010"}));
  EXPECT_EQ(column(1, u"lbData7").last(), QStringLiteral("12,5"));
  // The total is the second copy of the box, index 1. It starts 14.15 pt below the line's box: a
  // step of 15 pt less an overlap of 0.85 pt.
  EXPECT_EQ(page(1)(u"lbData7", 1).Top(), page(1)(u"lbData7", 0).Top() + 15.0_pt - 0.85_pt);
}

// With no lines there is nothing to put the total under, so it takes the first copy of the row.
// The column therefore holds a single text, and the number column holds none.
TEST_F(StockPriceTest, AReceiptWithoutLinesPrintsTheTotalInTheDesignedRow) {
  receipt.sum = QStringLiteral("0");
  build(2);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(column(1, u"lbData7"), QStringList{"0"});
  EXPECT_TRUE(column(1, u"lbData1").isEmpty());
  // Index 0 is the document's number, 3 its date and 7 its warehouse, all read from the window, so
  // the header is filled even when the grid has no lines.
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("17"));
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QStringLiteral("05.03.2026"));
  EXPECT_EQ(caption(page(1), u"lbReport", 7), QStringLiteral("Основной"));
}

TEST_F(StockPriceTest, ALongIssueRepeatsItsHeaderAndNumbersOnAcrossPages) {
  // Seventy lines are more than one page takes. Each costs 1, so the total set below agrees with
  // them.
  for (int i = 1; i <= 70; ++i) issue.add({"Детали", QStringLiteral("Деталь %1").arg(i), "шт", "1", "1", "1"});
  issue.sum = QStringLiteral("70");
  build(3);
  ASSERT_EQ(pageCount(), 2);
  // Captions 2 and 4 are fixed for the kind of document, while 0 and 5 come from the window. Both
  // sorts must be set again on page 2, not only on the page that was filled first.
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(caption(page(n), u"lbReport", 2), QStringLiteral("Расходная накладная № "));
    EXPECT_EQ(caption(page(n), u"lbReport", 4), QStringLiteral("Товар списал"));
    EXPECT_EQ(caption(page(n), u"lbReport", 0), QStringLiteral("17"));
    EXPECT_EQ(caption(page(n), u"lbReport", 5), QStringLiteral("Иванов И.И."));
  }
  EXPECT_EQ(page(2).Caption(), QStringLiteral("Лист 2"));
  QStringList expected;
  // The numbering must run from 1 to 70 across the page break. Starting again on page 2, or losing
  // or doubling a line at the break, would make the lists differ.
  for (int i = 1; i <= 70; ++i) expected << QString::number(i);
  EXPECT_EQ(rowTexts(u"lbData1"), expected);
  EXPECT_EQ(rowTexts(u"lbData7").last(), QStringLiteral("70"));
  // pdfTexts() is a list counted from 0, so element 1 is the page that page() calls 2.
  EXPECT_TRUE(pdfTexts()[1].contains(QStringLiteral("Страница 2 из 2")));
}

TEST_F(StockPriceTest, ATransferStatementNamesItsRouteAndItsSumInWords) {
  // 3 at 4,25 make 12,75. The words are made from the window's sum: the 12 is spelled out and the
  // 75 stays in figures.
  transfer.add({"Тонеры", "Тонер", "шт", "3", "4,25", "12,75"});
  transfer.sum = QStringLiteral("12,75");
  build(14);
  ASSERT_EQ(pageCount(), 1);
  expectGolden(1, QStringLiteral("transfer"));
  EXPECT_EQ(caption(page(1), u"lbReport", 2),
            QStringLiteral("Ведомость выдачи товарно-материальных ценностей № 17 от 05.03.2026"));
  EXPECT_EQ(caption(page(1), u"lbReport", 6), QStringLiteral("Основной - > Филиал"));
  EXPECT_EQ(caption(page(1), u"lDat", 0), QStringLiteral("ТМЦ на сумму двенадцать руб 75 коп"));
  EXPECT_EQ(caption(page(1), u"lDat", 11), QStringLiteral("Иванов И.И."));
  EXPECT_EQ(caption(page(1), u"lDat", 12), QStringLiteral("Сидоров С.С."));
  // The words and the signature caption are looked for in the PDF too, since a caption set on a
  // control does not yet show that it reached the printed page.
  const QString text = pdfTexts().join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("двенадцать руб 75 коп"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Получил")));
}

TEST_F(StockPriceTest, TheBelarusianStatementHasNoRouteAndOnlyWholeRoubles) {
  // Value 2 of parameter 37 switches to the Belarusian manner. The sum in words then ends at the
  // roubles with no kopecks, and the page drops the route caption.
  SetParTotal(37, QStringLiteral("2"));
  transfer.add({"Тонеры", "Тонер", "шт", "1", "1500", "1500"});
  transfer.sum = QStringLiteral("1500");
  build(14);
  EXPECT_EQ(caption(page(1), u"lbReport", 6), QString());
  EXPECT_EQ(caption(page(1), u"lDat", 0), QStringLiteral("ТМЦ на сумму одна тысяча пятьсот руб"));
  // The sheet keeps the route.
  EXPECT_EQ(cellOf(sheet(), "B3").value(QStringLiteral("value")).toString(),
            QStringLiteral("Со склада на склад: Основной - > Филиал"));
}

TEST_F(StockPriceTest, ATransferStatementWithoutCurrencyOfItsOwnOrganisationNamesRoubles) {
  run({"UPDATE AccountOrg SET Valuta = Null"});
  // A null sum counts as zero and is still written out in full, as "ноль руб 00 коп".
  transfer.sum = QString();
  // Two ways to have no currency: 301 is a row whose Valuta was just set to Null, and 999 is an id
  // that SetUp does not insert. Both must fall back to "руб".
  for (const char* own : {"301", "999"}) {
    SetPar(71, QString::fromLatin1(own));
    build(14);
    EXPECT_EQ(caption(page(1), u"lDat", 0), QStringLiteral("ТМЦ на сумму ноль руб 00 коп")) << own;
  }
}

TEST_F(StockPriceTest, SignaturesThatDoNotFitAboveTheFooterGoToTheNextPage) {
  // However many lines, the frame stands whole above the footer of the page it is on.
  for (int lines : {30, 40, 42, 44, 46, 50}) {
    // The same fake serves every round of the loop, so the lines of the round before have to go
    // first.
    transfer.lines.clear();
    for (int i = 1; i <= lines; ++i) transfer.add({"Детали", "Деталь", "шт", "1", "1", "1"});
    build(14);
    const int n = signaturePage();
    // An assertion and not an expectation, because page(0) in the next line would ask for a page
    // that does not exist.
    ASSERT_GT(n, 0) << lines;
    const print::Ctl frame = page(n)(u"frSign");
    // The frame may touch the footer but not reach into it. Its bottom edge is its top plus its
    // height, both measured on the page that shows it.
    EXPECT_LE(frame.Top() + frame.Height(), page(n)(u"fmFooter").Top()) << lines;
    // Moving the signatures to another page must not cost a line: the rows of all pages together
    // still match what was entered.
    EXPECT_EQ(rowTexts(u"lbData1").size(), lines) << lines;
  }
}

TEST_F(StockPriceTest, TheReceiptSheetHoldsTheHeaderCaptionsAndFiguresAsNumbers) {
  receipt.add({"Тонеры", "Тонер HP", "шт", "5", "2,5", "12,5"});
  receipt.add({"Тонеры", "Тонер без цены", "шт", "", "нет", ""});
  // The comma runs build() first and then yields sheet(), so the dump belongs to the document just
  // built.
  const QJsonObject dump = (build(2), sheet());
  // The letter is the cell's type, "s" for text and "n" for a number. Captions stand in row 7 and
  // lines start in row 8. The window's "2,5", with its decimal comma, must arrive as the number
  // 2.5, while "нет" cannot be read as a number and stays text.
  xltest::expectCells(dump, {{"B1", "s", QStringLiteral("Приходная накладная № 17 от 05.03.2026")},
                             {"B3", "s", QStringLiteral("Склад: Основной")},
                             {"E3", "s", QStringLiteral("Сумма: 12,5")},
                             {"B4", "s", QStringLiteral("Товар принял: Иванов И.И.")},
                             {"B5", "s", QStringLiteral("Примечание: Для офиса")},
                             {"A7", "s", QStringLiteral("№")},
                             {"G7", "s", QStringLiteral("Сумма")},
                             {"A8", "n", 1},
                             {"C8", "s", QStringLiteral("Тонер HP")},
                             {"E8", "n", 5},
                             {"F8", "n", 2.5},
                             {"G8", "n", 12.5},
                             {"A9", "n", 2},
                             {"F9", "s", QStringLiteral("нет")}});
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("B1:G1")));
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("B3:D3")));
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("E3:G3")));
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("B4:E4")));
  // From here to the end of the test this variable hides the fixture's caption() helper.
  const QJsonObject caption = cellOf(dump, "D7");
  EXPECT_TRUE(caption.value(QStringLiteral("bold")).toBool());
  EXPECT_EQ(caption.value(QStringLiteral("fill")).toString(), QStringLiteral("FF666699"));
  EXPECT_EQ(caption.value(QStringLiteral("color")).toString(), QStringLiteral("FFFFFFFF"));
  // A quantity that was not entered must not turn into a number, since a 0 there would read as a
  // real figure.
  EXPECT_NE(cellOf(dump, "E9").value(QStringLiteral("type")).toString(), QStringLiteral("n"));
}

TEST_F(StockPriceTest, TheIssueAndTransferSheetsTitleTheirKind) {
  // Both windows are filled before either build. Each document reads only its own source, and
  // sheet() gives the one built last, so it has to be read before the next build().
  issue.add({"Тонеры", "Тонер", "шт", "1", "2", "2"});
  transfer.add({"Тонеры", "Тонер", "шт", "1", "2", "2"});
  build(3);
  xltest::expectCells(sheet(), {{"B1", "s", QStringLiteral("Расходная накладная № 17 от 05.03.2026")},
                                {"B4", "s", QStringLiteral("Товар списал: Иванов И.И.")},
                                {"D8", "s", QStringLiteral("шт")}});
  build(14);
  // The sheet calls the transfer "Перемещение", while the printed page heads the same document
  // "Ведомость выдачи товарно-материальных ценностей". The two titles are set apart and must be
  // changed apart.
  xltest::expectCells(sheet(), {{"B1", "s", QStringLiteral("Перемещение № 17 от 05.03.2026")},
                                {"B4", "s", QStringLiteral("Товар передал: Иванов И.И.")},
                                {"G8", "n", 2}});
}

// ---- The cartridge transfer note.

TEST_F(StockPriceTest, ALongCartridgeNoteRepeatsItsHeaderOnEveryPage) {
  for (int i = 1; i <= 60; ++i)
    cartBill.lines.push_back({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), "HP", "Лазерный", "Q2612A", "Ромашка", ""});
  build(21);
  ASSERT_EQ(pageCount(), 2);
  expectGolden(1, QStringLiteral("cartbill_page1"));
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(caption(page(n), u"lbReport", 2), QStringLiteral("Внутреннее пермещение №"));
    EXPECT_EQ(caption(page(n), u"lbReport", 0), QStringLiteral("4"));
    EXPECT_EQ(caption(page(n), u"lbReport", 5), QStringLiteral("Петров П.П."));
    EXPECT_EQ(caption(page(n), u"lbReport", 8), QStringLiteral("Сидоров С.С."));
    EXPECT_EQ(caption(page(n), u"lbReport", 6), QStringLiteral("На выезд"));
  }
  // Sixty rows with the last numbered 60 show that the lines go on over the page break and that no
  // total row follows them, unlike on the stock documents.
  EXPECT_EQ(rowTexts(u"lbData1").size(), 60);
  EXPECT_EQ(rowTexts(u"lbData1").last(), QStringLiteral("60"));
}

TEST_F(StockPriceTest, ACartridgeNoteWithoutLinesIsItsHeaderAlone) {
  build(21);
  ASSERT_EQ(pageCount(), 1);
  // The designed row stays on the page with a single space in its number box, so this column has
  // one text where the empty receipt has none.
  EXPECT_EQ(column(1, u"lbData1"), QStringList{" "});
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QStringLiteral("06.03.2026"));
}

TEST_F(StockPriceTest, TheCartridgeNoteSheetHandsEveryCellOverAsText) {
  // Both values look like numbers. As a number the barcode would lose its leading zeros and become
  // 123, so the sheet must take it as text, and the remark "5" likewise. The line's own number in
  // A8 is a true number.
  cartBill.lines.push_back({"000123", "HP", "Лазерный", "Q2612A", "Ромашка", "5"});
  const QJsonObject dump = (build(21), sheet());
  xltest::expectCells(dump, {{"B1", "s", QStringLiteral("Внутреннее перемещение № 4 от 06.03.2026")},
                             {"B3", "s", QStringLiteral("Товар передал: Петров П.П.")},
                             {"E3", "s", QStringLiteral("Товар принял: Сидоров С.С.")},
                             {"B5", "s", QStringLiteral("Примечание: На выезд")},
                             {"B7", "s", QStringLiteral("Штрих-код")},
                             {"A8", "n", 1},
                             {"B8", "s", QStringLiteral("000123")},
                             {"F8", "s", QStringLiteral("Ромашка")},
                             {"G8", "s", QStringLiteral("5")}});
}

// ---- The specification report.

class SpecReportTest : public StockPriceTest {
 protected:
  void SetUp() override {
    StockPriceTest::SetUp();
    // Toner 951 has two open batches of 10, at 2 and later at 4. Chip 952 has one closed batch at
    // 6 and a last price of 3. Job 953 has a sale price of 100. Model 20 has specification 5,
    // active, and 6, whose status 7 has no row. Model 21 has 7, active, and 8, inactive. Model 22
    // has none.
    run({"DELETE FROM TovarSpecStatus", "DELETE FROM TovarsSpecType", "DELETE FROM TovarsSpec",
         "INSERT INTO CartManuf (Id, Name) VALUES (901, 'HP')",
         "INSERT INTO CartManuf (Id, Name) VALUES (902, 'Canon')",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (20, 'HP Q2612A', 901)",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (21, 'Canon 725', 902)",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (22, 'Canon 728', 902)",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (931, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (941, 'Тонеры', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (942, 'Работы', 'Работа')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice) VALUES (951, 'Тонер', 941, 931, 5)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice) VALUES (952, 'Чип', 941, 931, 3)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale) VALUES (953, 'Заправка', 942, 931, 100)",
         "INSERT INTO WHInputT (Id, [Date]) VALUES (961, #2026-01-10#)",
         "INSERT INTO WHInputT (Id, [Date]) VALUES (962, #2026-02-10#)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (971, 961, 951, 10, 0, 2, False)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (972, 962, 951, 10, 0, 4, False)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (973, 961, 952, 1, 1, 6, True)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (2, 'Восстановление')",
         "INSERT INTO TovarSpecStatus (Id, Name) VALUES (1, 'АКТИВНА')",
         "INSERT INTO TovarSpecStatus (Id, Name) VALUES (2, 'НЕАКТИВНА')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (5, 20, 1, '1', 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (6, 20, 2, '2', 7)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (7, 21, 1, '3', 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (8, 21, 2, '1', 2)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (5, 951, 2)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (5, 952, 1)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (5, 953, 1)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (6, 951, Null)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (7, 951, 3)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (8, 952, 1)"});
  }
  // Each line as "number|group|goods|unit|quantity|price|sum".
  QStringList lines() {
    QStringList out;
    // The first five columns are indexed directly and must be as long as the number column. Prices
    // and sums go through value(), so a report that leaves them out yields empty fields and not an
    // index error.
    const QStringList n = rowTexts(u"lbData1"), g = rowTexts(u"lbData2"), i = rowTexts(u"lbData3"),
                      u = rowTexts(u"lbData4"), q = rowTexts(u"lbData5"), p = rowTexts(u"lbData6"),
                      s = rowTexts(u"lbData7");
    for (qsizetype k = 0; k < n.size(); ++k)
      out << QStringList{n[k], g[k], i[k], u[k], q[k], p.value(k), s.value(k)}.join(u'|');
    return out;
  }
};

TEST_F(SpecReportTest, EachCostMethodPricesTheGoodsOfAModel) {
  struct Case {
    const char* method;
    const char* toner;  // the unit price of the toner (two in the specification)
    const char* chip;   // no open batch: its last purchase price, but AVG takes the closed one
    const char* subtotal;
  };
  // The toner costs 2 from the older batch, 4 from the newer, or (10 x 2 + 10 x 4) / 20 = 3 on
  // average. With the job at 100 the subtotals are 2 x 2 + 3 + 100 = 107, 2 x 4 + 3 + 100 = 111
  // and 2 x 3 + 6 + 100 = 112.
  for (const Case& c : {Case{"FIFO", "2", "3", "107"}, Case{"LIFO", "4", "3", "111"}, Case{"AVG", "3", "6", "112"}}) {
    editor.method = QString::fromLatin1(c.method);
    build(4, 20);
    ASSERT_EQ(pageCount(), 1) << c.method;
    EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("HP Q2612A"));
    EXPECT_EQ(caption(page(1), u"lbReport", 1), QString::fromLatin1(c.method));
    // "Восстановление" sorts before "Заправка"; its status row is missing; a Null quantity counts 0.
    EXPECT_EQ(column(1, u"lbGroup1"), (QStringList{"Восстановление - 2()", "Заправка - 1(АКТИВНА)"})) << c.method;
    const QString toner = QString::fromLatin1(c.toner), chip = QString::fromLatin1(c.chip);
    // The first line belongs to the specification with the Null quantity, so it keeps its unit
    // price but sums to 0. Numbering starts again at 1 under each specification. In the chip's
    // line both %1 marks are filled by one arg() call, as price and sum are equal at quantity 1.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("1|Тонеры|Тонер|шт|0|%1|0").arg(toner),
                                    QStringLiteral("1|Тонеры|Тонер|шт|2|%1|%2").arg(toner).arg(toner.toInt() * 2),
                                    QStringLiteral("2|Тонеры|Чип|шт|1|%1|%1").arg(chip),
                                    QStringLiteral("3|Работы|Заправка|шт|1|100|100")}))
        << c.method;
    EXPECT_EQ(column(1, u"lbGroupS1"), (QStringList{"0", QString::fromLatin1(c.subtotal)})) << c.method;
  }
  // Stands behind the loop, so the page compared is the one from the last case, AVG.
  expectGolden(1, QStringLiteral("spec_avg"));
}

TEST_F(SpecReportTest, AnotherWorkerSeesNoPricesNorSubtotals) {
  // Must be set before build(). TearDown puts it back to 1.
  UserStatus = 2;
  build(4, 20);
  EXPECT_EQ(lines().first(), QStringLiteral("1|Тонеры|Тонер|шт|0||"));
  EXPECT_TRUE(rowTexts(u"lbData6").join(QString()).isEmpty());
  EXPECT_TRUE(rowTexts(u"lbGroupS1").join(QString()).isEmpty());
  EXPECT_TRUE(page(1)(u"lbReportF", 0).Visible());
  const QJsonObject dump = sheet();
  // Without prices the table ends at the quantity in column E, and the price column is left out of
  // the sheet altogether, its caption included.
  EXPECT_EQ(cellOf(dump, "E4").value(QStringLiteral("value")).toString(), QStringLiteral("Кол-во"));
  EXPECT_TRUE(cellOf(dump, "F4").isEmpty());
}

TEST_F(SpecReportTest, AModelWithoutSpecificationsPrintsItsHeaderAlone) {
  // The header prints the name the window shows, while 22 below selects the specifications. They
  // are set together so that both mean the same model.
  editor.model = QStringLiteral("Canon 728");
  build(4, 22);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("Canon 728"));
  EXPECT_TRUE(column(1, u"lbData1").isEmpty());
  QStringList texts = DocumentTest::sheetTexts(sheet());
  // Blank cells are dropped before comparing. What remains is the model and the method, so not
  // even the table's captions are written when there are no specifications.
  texts.removeAll(QString());
  EXPECT_EQ(texts, (QStringList{"Canon 728", "Метод подсчета: FIFO"}));
}

TEST_F(SpecReportTest, AllActiveSpecificationsArePricedFifoUnderTheirModels) {
  editor.method = QStringLiteral("LIFO");  // not asked in this mode
  // A second argument of 0 asks for the active specifications of all models. Only 5 and 7 have
  // status 1; 6 and 8 must stay out.
  build(4, 0);
  EXPECT_EQ(caption(page(1), u"lbReport", 2), QStringLiteral("Содержание активных спецификаций картриджей"));
  EXPECT_FALSE(page(1)(u"lbReport", 0).Visible());
  EXPECT_EQ(column(1, u"lbGroup1"), (QStringList{"Canon Canon 725: Заправка - 3", "HP HP Q2612A: Заправка - 1"}));
  // Three toners at the older batch's price of 2 make 6. Priced by the window's LIFO they would
  // make 12, so this figure proves that the window's method is ignored.
  EXPECT_EQ(column(1, u"lbGroupS1"), (QStringList{"6", "107"}));
  const QJsonObject dump = sheet();
  // A specification's row carries its subtotal in column G, above the lines it sums: row 3 is the
  // heading, row 4 its only line and row 5 the next heading. That is why the heading is merged
  // from A to F and no further.
  xltest::expectCells(dump, {{"B1", "s", QStringLiteral("Содержание активных спецификаций картриджей")},
                             {"A2", "s", QStringLiteral("№")},
                             {"G2", "s", QStringLiteral("Сумма")},
                             {"A3", "s", QStringLiteral("Canon Canon 725: Заправка - 3")},
                             {"G3", "n", 6},
                             {"A4", "n", 1},
                             {"E4", "n", 3},
                             {"F4", "n", 2},
                             {"A5", "s", QStringLiteral("HP HP Q2612A: Заправка - 1")},
                             {"G5", "n", 107}});
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("A3:F3")));
  EXPECT_TRUE(cellOf(dump, "G5").value(QStringLiteral("bold")).toBool());
}

TEST_F(SpecReportTest, BelarusianSubtotalsGoToWholeTensWhileLinesStay) {
  SetParTotal(37, QStringLiteral("2"));
  // Leaves each of the two specifications with a single line, so a subtotal differs from its line
  // by the rounding alone.
  run({"UPDATE Tovars SET PriceSale = 4.9 WHERE Id = 953",
       "DELETE FROM TovarSpecContent WHERE Id_main IN (5, 6)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (5, 953, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY) VALUES (6, 951, 3.5)"});
  build(4, 20);
  // 3.5 toners at 2 make 7; the work at 4.9.
  EXPECT_EQ(rowTexts(u"lbData7"), (QStringList{"7", "4,9"}));
  // 7 goes up to 10 and 4,9 goes down to 0. Rounding is done on the subtotal only, which is why
  // the lines above still read 7 and 4,9.
  EXPECT_EQ(column(1, u"lbGroupS1"), (QStringList{"10", "0"}));
}

// ---- The price lists.

class PriceListTest : public StockPriceTest {
 protected:
  // Takes each row from the group to the last purchase price. The two cells put before them move
  // the group to column 2, where goodsRow() starts reading.
  void goods(const QList<QStringList>& rows) {
    prices.grid = {QStringList{"", "№", "Группа", "Наименование", "Ед.", "Цена", "Цена вх."}};
    for (const QStringList& r : rows) prices.grid.push_back(QStringList{"", ""} + r);
  }
  // The cartridge grid: type, manufacturer, model, then a spare and a price column a
  // type, and the exchange-fund price before the last column.
  void cartridges(int types, const QList<QStringList>& rows, bool fund) {
    prices.grid = {QStringList()};
    for (const QStringList& r : rows) {
      // The first three values must be given, as they are indexed directly. Prices are read with
      // value(), so a missing one becomes an empty cell.
      QStringList row{"", "", r[0], r[1], r[2]};
      // Each type adds two cells with its price in the second, so type s lands in column 4 + 2s:
      // type 1 in 6, type 2 in 8.
      for (int s = 1; s <= types; ++s) row << "" << r.value(2 + s);
      // The fund's price follows the prices of all types in the test's row, at index 3 + types.
      // With seven types that is index 10, behind 3 names and 7 prices.
      if (fund) row << r.value(3 + types);
      row << "";
      // Taken after the closing cell is added, since cartridgeRow() counts back from the full
      // width. All rows of one call have equal width, so setting it for each row does no harm.
      prices.columns = static_cast<int>(row.size());
      prices.grid.push_back(row);
    }
  }
  // Names the types "Тип 1" to "Тип n" and clears the specifications as well. A test that wants
  // the exchange fund must therefore call exchangeFund() after this, or its specification is
  // deleted again.
  void specTypes(int n) {
    run({"DELETE FROM TovarsSpecType", "DELETE FROM TovarsSpec"});
    for (int i = 1; i <= n; ++i)
      run({QStringLiteral("INSERT INTO TovarsSpecType (Id, Name) VALUES (%1, 'Тип %1')").arg(i)});
  }
  // Adds a specification with an exchange-fund price, which makes the cartridge list show the
  // "Вечный картридж" column. The prices printed there come from the grid, not from this 900.
  // Model 20 is deleted first so that the insert can be repeated.
  void exchangeFund() {
    run({"DELETE FROM CartModels WHERE Id = 20", "INSERT INTO CartModels (Id, Name) VALUES (20, 'HP Q2612A')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, PriceVK) VALUES (5, 20, 1, '1', 1, 900)"});
  }
};

TEST_F(PriceListTest, TheGoodsListGroupsAndNumbersItsRowsAndPrintsNoPurchasePrice) {
  goods({{"Тонеры", "Тонер HP", "кг", "1200", "800"},
         {"Тонеры", "Тонер Canon", "кг", "1300", "850"},
         {"Чипы", "Чип HP", "шт", "150", "90"}});
  build(27);
  ASSERT_EQ(pageCount(), 1);
  expectGolden(1, QStringLiteral("price_goods"));
  EXPECT_EQ(caption(page(1), u"lbOrgan"), QStringLiteral("Картридж-Сервис"));
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("10.03.2026"));
  EXPECT_EQ(column(1, u"lbGroup1"), (QStringList{"Тонеры", "Чипы"}));
  // Numbers start again in each group: two toners, then one chip.
  EXPECT_EQ(rowTexts(u"lbData1"), (QStringList{"1", "2", "1"}));
  // The purchase price is kept off the printed page only. The sheet checked below does show it, in
  // column E.
  EXPECT_FALSE(pdfTexts().join(u'\n').contains(QStringLiteral("800")));
  const QJsonObject dump = sheet();
  xltest::expectCells(dump, {{"B2", "s", QStringLiteral("ПРАЙС-ЛИСТ")},
                             {"E4", "s", QStringLiteral("Цена вх.посл.")},
                             {"A5", "s", QStringLiteral("Тонеры")},
                             {"A6", "n", 1},
                             {"B6", "s", QStringLiteral("Тонер HP")},
                             {"D6", "n", 1200},
                             {"E6", "n", 800},
                             {"A8", "s", QStringLiteral("Чипы")},
                             {"A9", "n", 1}});
  EXPECT_EQ(cellOf(dump, "A8").value(QStringLiteral("color")).toString(), QStringLiteral("FFFFFFFF"));
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("A8:E8")));
}

// Money as the other printed forms print it: two decimals on the page, the sheet's
// numbers shown so; a price of 0 on the cartridge list is no price and stays empty.
TEST_F(PriceListTest, PricesPrintWithTwoDecimals) {
  // 350,5 must be filled up to 350,50, and 1200 also gets its thousands set apart. In the sheet
  // the value stays the number 350.5 and only the cell's format shows two places.
  goods({{"Тонеры", "Тонер HP", "кг", "350,5", "300"},
         {"Тонеры", "Тонер Canon", "кг", "1200", "800"},
         {"Тонеры", "Тонер без цены", "кг", "", ""}});
  build(27);
  EXPECT_EQ(rowTexts(u"lbData5"), (QStringList{"350,50", "1 200,00", ""}));
  const QJsonObject dump = sheet();
  xltest::expectCells(dump, {{"D6", "n", 350.5}, {"E6", "n", 300}});
  EXPECT_EQ(cellOf(dump, "D6").value(QStringLiteral("format")).toString(), QStringLiteral("0.00"));

  specTypes(2);
  cartridges(2, {{"Лазерный", "HP", "Q2612A", "300", "0"}}, false);
  build(32);
  // Price columns fill from the right, so two types take lbData7 and lbData8. The first text of
  // each is the type's name, read from the database and not from the grid.
  EXPECT_EQ(rowTexts(u"lbData7"), (QStringList{"Тип 1", "300,00"}));
  EXPECT_EQ(rowTexts(u"lbData8"), (QStringList{"Тип 2", ""}));
}

TEST_F(PriceListTest, FurtherPagesOfTheGoodsListCarryTheDateAndCaptionsButNoRequisites) {
  QList<QStringList> rows;
  for (int i = 1; i <= 80; ++i) rows << QStringList{i <= 40 ? "Тонеры" : "Чипы", QStringLiteral("Товар %1").arg(i), "шт", "10", "5"};
  goods(rows);
  build(27);
  ASSERT_EQ(pageCount(), 2);
  // The name and phone belong to the first page alone, while the date and the column captions are
  // repeated so that page 2 can be read by itself.
  EXPECT_FALSE(page(2)(u"lbOrgan").Visible());
  EXPECT_FALSE(page(2)(u"lbPhone").Visible());
  EXPECT_EQ(caption(page(2), u"lbReport", 0), QStringLiteral("10.03.2026"));
  EXPECT_EQ(caption(page(2), u"lbReportF", 23), QStringLiteral("Цена"));
  EXPECT_FALSE(page(2)(u"lbReportF", 2).Visible());
  EXPECT_EQ(caption(page(2), u"lbGroup1", 0), QStringLiteral("Чипы"));
  EXPECT_EQ(rowTexts(u"lbData1").size(), 80);
}

TEST_F(PriceListTest, ThreeTypesAndTheExchangeFundMakeFourPriceColumnsOnTheRight) {
  specTypes(3);
  exchangeFund();
  // The laser rows are entered apart, with an inkjet row between them, so the expected order below
  // can only come from sorting. HP stays before Canon within the laser type because the sort is
  // stable.
  cartridges(3,
             {{"Лазерный", "HP", "Q2612A", "300", "0", "450", "900"},
              {"Струйный", "Canon", "PG-40", "200", "250", "0", "0"},
              {"Лазерный", "Canon", "725", "310", "400", "470", "950"}},
             true);
  build(32);
  ASSERT_EQ(pageCount(), 1);
  expectGolden(1, QStringLiteral("price_cartridges"));
  EXPECT_EQ(prices.sorted, 1);
  // Three types and the fund make four columns, lbData5 to lbData8, with the fund last. The two
  // price columns to their left are not needed and must be hidden.
  EXPECT_EQ(caption(page(1), u"lbData5", 0), QStringLiteral("Тип 1"));
  EXPECT_EQ(caption(page(1), u"lbData8", 0), QStringLiteral("Вечный картридж"));
  EXPECT_FALSE(page(1)(u"lbData3", 0).Visible());
  EXPECT_FALSE(page(1)(u"lbData4", 0).Visible());
  // Types sorted, each manufacturer under its type, numbered from 1.
  EXPECT_EQ(column(1, u"lbGroup1"), (QStringList{"Лазерный", "HP", "Canon", "Струйный", "Canon"}));
  EXPECT_EQ(rowTexts(u"lbData2"), (QStringList{"Модель картриджа", "Q2612A", "725", "PG-40"}));
  // The caption row is the first text. Each manufacturer here has one model, and numbering
  // restarts under each, so every model is number 1.
  EXPECT_EQ(rowTexts(u"lbData1"), (QStringList{"№", "1", "1", "1"}));
  EXPECT_EQ(rowTexts(u"lbData6"), (QStringList{"Тип 2", "", "400,00", "250,00"}));
  EXPECT_EQ(caption(page(1), u"lbReport", 4), QStringLiteral("Прайс составил ____________ (          )"));
  // With no approval block stored for this list, the header is put together from the Organization
  // row.
  EXPECT_TRUE(caption(page(1), u"lbHeader").startsWith(QStringLiteral("Организация: Картридж-Сервис\r\nАдрес: ")));
  const QJsonObject dump = sheet();
  // Unlike the goods list, this sheet takes its prices as text, so the expected type is "s" even
  // for 300 and 900.
  xltest::expectCells(dump, {{"A4", "s", QStringLiteral("№")},
                             {"B4", "s", QStringLiteral("Наименование")},
                             {"F4", "s", QStringLiteral("Вечный картридж")},
                             {"A5", "s", QStringLiteral("Лазерный")},
                             {"A6", "s", QStringLiteral("HP")},
                             {"A7", "n", 1},
                             {"C7", "s", QStringLiteral("300")},
                             {"F7", "s", QStringLiteral("900")}});
  EXPECT_EQ(cellOf(dump, "A5").value(QStringLiteral("fill")).toString(), QStringLiteral("FFC7FECF"));
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("A2:G2")));
  EXPECT_TRUE(merges(dump).contains(QStringLiteral("A5:F5")));
  EXPECT_TRUE(cellOf(dump, "D7").value(QStringLiteral("value")).toString().isEmpty());
}

// An address of one long word stands whole in its line over either price list, set
// smaller where the line has no room for it.
TEST_F(PriceListTest, TheCentresRequisitesWithALongWordStandWholeOverBothLists) {
  // The address is bound as a parameter, which spares quoting it inside the SQL text.
  MainDb.Execute(QStringLiteral("UPDATE Organization SET Adress = ?"), dao::dbFailOnError,
                 {vb::Variant(documenttest::kLongWordAddress)});
  goods({{"Тонеры", "Тонер HP", "кг", "1200", "800"}});
  build(27);
  EXPECT_EQ(cutLetters({"lbOrgan", "lbAdress", "lbPhone", "lbReport(2)"}), QStringList());
  // The cartridge list needs at least one type, or it stops with a message and there is no header
  // to measure.
  specTypes(1);
  cartridges(1, {{"Лазерный", "HP", "Q2612A", "300"}}, false);
  build(32);
  EXPECT_EQ(cutLetters({"lbHeader"}), QStringList());
}

// Six types leave each price column narrow: a type's long name is set smaller, never
// broken inside a word, and the prices under it keep their size.
TEST_F(PriceListTest, ALongTypeNameInANarrowColumnStandsWholeAndItsPricesKeepTheirSize) {
  run({"DELETE FROM TovarsSpecType", "DELETE FROM TovarsSpec"});
  const char* names[] = {"Восстановление", "Заправка", "Регенерация", "Перепрошивка", "Чистка", "Замена чипа"};
  for (int i = 0; i < 6; ++i)
    run({QStringLiteral("INSERT INTO TovarsSpecType (Id, Name) VALUES (%1, '%2')").arg(i + 1).arg(QString::fromUtf8(names[i]))});
  cartridges(6, {{"Лазерный", "HP", "Q2612A", "1500,8", "2", "3", "4", "5", "6"}}, false);
  build(32);
  // Makes sure the longest name really is in the first of the six narrow columns; otherwise the
  // check for cut texts would prove nothing.
  ASSERT_EQ(caption(page(1), u"lbData3", 0), QStringLiteral("Восстановление"));
  EXPECT_EQ(cutTexts({"lbData3(0)", "lbData4(0)", "lbData5(0)", "lbData6(0)", "lbData7(0)", "lbData8(0)"}), QStringList());
  // Index 0 is the caption and 1 the first model's row. The price is compared with the row's
  // number, which has no reason to shrink, so shrinking the caption must not spread to the figures
  // below it.
  EXPECT_EQ(page(1)(u"lbData3", 1).FontSize(), page(1)(u"lbData1", 1).FontSize());
  EXPECT_EQ(cutTexts({"lbData3(1)"}), QStringList());
}

TEST_F(PriceListTest, OnlySixTypesArePrintedAndTheExchangeFundTakesTheSixth) {
  for (bool fund : {false, true}) {
    // Runs in each round and clears the specifications, so the round without the fund really has
    // none.
    specTypes(7);
    if (fund) exchangeFund();
    // The row always lists the fund's 900 as its last value, but cartridges() puts it into the
    // grid only when fund is true. Without the fund the sixth column shows type 6 at 6,00 and type
    // 7 is dropped. With it, type 6 gives way too.
    cartridges(7, {{"Лазерный", "HP", "Q2612A", "1", "2", "3", "4", "5", "6", "7", "900"}}, fund);
    build(32);
    EXPECT_EQ(caption(page(1), u"lbData3", 0), QStringLiteral("Тип 1")) << fund;
    EXPECT_EQ(caption(page(1), u"lbData8", 0), fund ? QStringLiteral("Вечный картридж") : QStringLiteral("Тип 6")) << fund;
    EXPECT_EQ(caption(page(1), u"lbData8", 1).trimmed(), fund ? QStringLiteral("900,00") : QStringLiteral("6,00"))
        << fund;
  }
}

TEST_F(PriceListTest, WithoutSpecificationTypesTheWorkerIsToldAndNothingIsPrinted) {
  specTypes(0);
  cartridges(0, {{"Лазерный", "HP", "Q2612A"}}, false);
  // The answer has to be ready before build(), because the message comes up while the document is
  // being made.
  dialogs.answer(vb::vbOK);
  build(32);
  EXPECT_EQ(messages(), QStringList{"Введите в систему типы спецификаций для работы с картриджами!"});
  EXPECT_FALSE(page(1)(u"lbReport", 4).Visible());
  // The check for types comes before the window is asked to sort, so a list that is not printed
  // leaves the grid's order alone.
  EXPECT_EQ(prices.sorted, 0);
}

// The title is the workstation's own organisation's: on a workstation that never chose
// one, the only organisation's, else none; never a number and a date of nothing.
TEST_F(PriceListTest, TheTitleIsTheOwnOrganisationsOrNone) {
  specTypes(1);
  cartridges(1, {{"Лазерный", "HP", "Q2612A", "300"}}, false);
  // A date between # signs is read month first, so this is 1 February, printed as 01.02.2026.
  run({"UPDATE AccountOrg SET PriceHeader = 'Прейскурант Лютика', PriceNumber = '5', PriceDate = #02/01/2026# "
       "WHERE Id = 301"});
  SetPar(71, QStringLiteral("0"));
  build(32);
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QString()) << "two organisations, none chosen";
  // An empty date in the VB manner is day zero, 30.12.1899. Finding 1899 on the page would mean a
  // missing date had been printed.
  EXPECT_FALSE(pdfTexts().join(u'\n').contains(QStringLiteral("1899")));
  EXPECT_TRUE(cellOf(sheet(), "A2").value(QStringLiteral("value")).toString().isEmpty());

  // With 301 the only organisation left, it is taken as the own one although parameter 71 still
  // says 0.
  run({"DELETE FROM AccountOrg WHERE Id <> 301"});
  build(32);
  EXPECT_EQ(caption(page(1), u"lbReport", 3), QStringLiteral("Прейскурант Лютика № 5 от 01.02.2026"));
  EXPECT_EQ(cellOf(sheet(), "A2").value(QStringLiteral("value")).toString(),
            QStringLiteral("Прейскурант Лютика № 5 от 01.02.2026"));
  // Building the list also stores the organisation it settled on, so the workstation counts as
  // having chosen it from then on.
  EXPECT_EQ(ReadPar(71, vb::Variant(0)), QStringLiteral("301"));
}

TEST_F(PriceListTest, TheStoredApprovalBlockHeadsTheListAndFurtherPagesCarryRowsAlone) {
  specTypes(2);
  // Id_main 32 is the number the cartridge list is built by. A stored part replaces the header
  // otherwise made from the organisation's name and address.
  run({"INSERT INTO ReportsParts (Id_main, PartNumber, PartText) VALUES (32, 1, 'УТВЕРЖДАЮ Директор')"});
  QList<QStringList> rows;
  for (int i = 1; i <= 60; ++i) rows << QStringList{"Лазерный", i <= 30 ? "HP" : "Canon", QStringLiteral("M%1").arg(i), "10", "20"};
  cartridges(2, rows, false);
  build(32);
  ASSERT_EQ(pageCount(), 2);
  EXPECT_EQ(caption(page(1), u"lbHeader"), QStringLiteral("УТВЕРЖДАЮ Директор"));
  EXPECT_FALSE(page(2)(u"lbHeader").Visible());
  EXPECT_FALSE(page(2)(u"lbReport", 3).Visible());
  EXPECT_NE(caption(page(2), u"lbData1", 0), QStringLiteral("№"));
  // 61 is one caption row and 60 models over both pages, so the captions are printed once and no
  // model is lost at the break.
  EXPECT_EQ(rowTexts(u"lbData2").size(), 61);
  // The line for the person who drew up the list stands on the last page, after the final row.
  EXPECT_TRUE(page(2)(u"lbReport", 4).Visible());
}

}  // namespace
