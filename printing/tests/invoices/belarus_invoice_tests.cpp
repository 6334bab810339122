// The Belarusian invoice-contract (29) and the invoice of a contract client (38).
#include <QJsonArray>

#include "RegionalDocumentFixture.h"
#include "XlsxProbe.h"

#include "foundation/Settings.h"
#include "printing/AccountBel.h"
#include "printing/clsReportsParts.h"

namespace {

using doctest::RegionalDocumentTest;

// Builds the two Belarusian layouts, codes 29 and 38, from one small two-line account and compares
// the result as page captions, PDF text, barcodes and spreadsheet cells. SetUp fills the shared
// account; a test may then change that account or the database rows, calls build with the layout
// code, and afterwards reads the page, the PDF or the sheet of that build. The arithmetic of a
// single line is checked apart from the pages, by calling belarusLine directly, and the page tests
// look for the same figures in the printed rows.
class BelarusInvoiceTest : public RegionalDocumentTest {
 protected:
  // The base set-up runs first, so the values written here are the ones the tests start from. The
  // totals agree with the lines: 10 + 120 = 130, and 130 / 1.2 = 108.33, which is also 8.33 + 100.
  void SetUp() override {
    RegionalDocumentTest::SetUp();
    WriteParTotal(37, QStringLiteral("2"));
    account.pdv = QStringLiteral("20");
    account.sum = QStringLiteral("130");
    account.sumWithoutVat = QStringLiteral("108,33");
    // The fields after the unit are quantity, price and sum. Three at 3.33 make 9.99, not the 10
    // given as the sum, so the expected figures show which of the two the layout starts from.
    account.lines = {{"Заправка", "картриджа HP 12A", "шт", "3", "3,33", "10"},
                     {"Продажа", "тонера 1 кг", "шт", "2", "60", "120"}};
  }
};

// Needs no fixture, as belarusLine works on strings alone. With a rate, the line's sum is divided
// first and rounded, the price is that rounded sum over the quantity, and the VAT is what remains:
// 10 − 8.33 = 1.67. Dividing the unrounded 8.3333 by 3 would give 2.778 instead of 2.777.
TEST(BelarusLine, TakesTheVatOutOfEachLineWithTiesToEven) {
  struct Case {
    // Price comes before quantity here, as in the arguments of belarusLine; a line of the account
    // holds them the other way round.
    const char *price, *quantity, *sum, *rate;
    BelarusLine expected;
  };
  // The blanks at the end of the expected strings are part of the result: figures end in one, the
  // dash in two, and the rate in none.
  const Case cases[] = {
      // 10 at 20 %: 8.333 → 8.33 and the price 2.7767 → 2.777.
      {"3,33", "3", "10", "20", {"2,777 ", "8,33 ", "20", "1,67 ", "10 "}},
      // 0.15 at 20 %: 0.125 is a tie, to the even 0.12.
      {"0,15", "1", "0,15", "20", {"0,12 ", "0,12 ", "20", "0,03 ", "0,15 "}},
      // No quantity: the price is the line's own price taken back by the rate.
      {"12", "0", "0", "20", {"10 ", "0 ", "20", "0 ", "0 "}},
      // No rate, or a rate typed as letters: the line's own figures, "Без НДС".
      {"5", "2", "10", "0", {"5 ", "10 ", "Без НДС", "-  ", "10 "}},
      {"5", "2", "10", "двадцать", {"5 ", "10 ", "Без НДС", "-  ", "10 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum);
    const BelarusLine l = belarusLine(c.price, c.quantity, c.sum, c.rate);
    // Comparing the five strings as one list keeps the blanks in the comparison and shows the
    // whole line when a single figure differs.
    EXPECT_EQ(QStringList({l.price, l.sum, l.rate, l.vat, l.sumWithVat}),
              QStringList({c.expected.price, c.expected.sum, c.expected.rate, c.expected.vat, c.expected.sumWithVat}));
  }
}

TEST_F(BelarusInvoiceTest, TheInvoiceContractLaysOutAsItsGoldenPage) {
  build(29);
  // Stops the test here on a wrong page count, since everything below reads page 1.
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty());
  expectGolden(1, QStringLiteral("account_b_29"));
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lRep", 1).Caption(), QStringLiteral("Счет - договор № А 17 от 07.03.2025"));
  EXPECT_EQ(p(u"lDat", 7).Caption(), QStringLiteral("ЧУП Иванов и партнеры"));
  EXPECT_EQ(p(u"lDat", 8).Caption(),
            QStringLiteral("УНП  590000002 р/с 3012111111111 в Приорбанк код банка 153002"));
  EXPECT_TRUE(p(u"lbHeader").Caption().startsWith(QStringLiteral("1. Исполнитель поставляет")));
  // The first line: price, sum, rate, VAT and sum with VAT; the total row under them.
  EXPECT_EQ(p(u"lbData5", 0).Caption().trimmed(), QStringLiteral("2,777"));
  EXPECT_EQ(p(u"lbData6", 0).Caption().trimmed(), QStringLiteral("8,33"));
  EXPECT_EQ(p(u"lbData8", 0).Caption().trimmed(), QStringLiteral("1,67"));
  EXPECT_EQ(p(u"lbData9", 0).Caption().trimmed(), QStringLiteral("10"));
  // Rows count from 0, so with two lines the total row has index 2; adding a line to the account
  // moves it down.
  EXPECT_EQ(p(u"lbData1", 2).Caption().trimmed(), QStringLiteral("Итого на сумму (белорусских рублей):"));
  EXPECT_EQ(p(u"lbData6", 2).Caption().trimmed(), QStringLiteral("108,33"));
  // The total VAT is 130 − 108.33 = 21.67, equal to the two lines' 1.67 + 20.
  EXPECT_EQ(p(u"lbData8", 2).Caption().trimmed(), QStringLiteral("21,67"));
  EXPECT_FALSE(p(u"lbData7", 2).Visible());
}

TEST_F(BelarusInvoiceTest, PrintsToAPdfWithItsWordsWithoutKopecksAndItsBarcode) {
  build(29);
  const QStringList texts = pdfTexts();
  ASSERT_EQ(texts.size(), 1);
  const QString t = texts[0];
  EXPECT_TRUE(t.contains(QStringLiteral("Всего выписано позиций: 2 (два)"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("На сумму: сто тридцать белорусских рублей"))) << t.toStdString();
  // The search covers the whole page text, so a default text that contained these letters would
  // fail it too.
  EXPECT_FALSE(t.contains(QStringLiteral("коп")));
  EXPECT_TRUE(t.contains(QStringLiteral("Счет выписал")));
  EXPECT_TRUE(t.contains(QStringLiteral("Козлов К.К.")));
  // The symbol is read back as its symbology and a payload of three parts joined by bars, the last
  // being the date in the title.
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:5|812|07.03.2025")});
}

TEST_F(BelarusInvoiceTest, RateZeroPrintsWithoutVatInEveryLineAndTheTotals) {
  account.pdv = QStringLiteral("0");
  // Both sums have to agree when there is no VAT, or the account would contradict its own rate of
  // zero.
  account.sumWithoutVat = account.sum;
  for (const int code : {29, 38}) {
    SCOPED_TRACE(code);
    build(static_cast<std::int16_t>(code));
    print::Page& p = page(1);
    EXPECT_EQ(p(u"lbData7", 0).Caption().trimmed(), QStringLiteral("Без НДС"));
    EXPECT_EQ(p(u"lbData8", 0).Caption().trimmed(), QStringLiteral("-"));
    EXPECT_EQ(p(u"lbData9", 0).Caption().trimmed(), QStringLiteral("10"));
    // Row 2 is the total row in both layouts, which lets one loop check them with the same
    // indexes.
    EXPECT_EQ(p(u"lbData8", 2).Caption().trimmed(), QStringLiteral("-"));
    EXPECT_TRUE(pdfTexts()[0].contains(QStringLiteral("В том числе НДС: Без НДС")));
  }
}

// The cases drop the tax number, the account number and the bank in turn. Without an account
// number the bank is left out even when it is known; without a bank its code goes as well, and the
// part with the account number keeps its leading blank.
TEST_F(BelarusInvoiceTest, TheBuyersLineCarriesTheBankOnlyWithAnAccountNumber) {
  struct Case {
    const char *indCode, *accountNo, *bank, *expected;
  };
  const Case cases[] = {
      {"590000002", "3012111111111", "Приорбанк", "УНП  590000002 р/с 3012111111111 в Приорбанк код банка 153002"},
      {"590000002", "", "Приорбанк", "УНП  590000002"},
      {"", "3012111111111", "", " р/с 3012111111111"},
      {"", "", "Приорбанк", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The buyer's details are changed in the Clients row, not in the account, so each case needs
    // its own build after the update.
    run({QStringLiteral("UPDATE Clients SET IndCode = '%1', Account = '%2', Bank = '%3' WHERE ID = 42")
             .arg(QString::fromUtf8(c.indCode), QString::fromUtf8(c.accountNo), QString::fromUtf8(c.bank))});
    build(29);
    EXPECT_EQ(page(1)(u"lDat", 8).Caption(), QString::fromUtf8(c.expected));
  }
}

TEST_F(BelarusInvoiceTest, ALineOfNoQuantityAtARatePrintsAndTheBuildGoesOn) {
  // Inserted between the two lines, so a failure on it would also show in the line that follows,
  // now in row 2.
  account.lines.insert(account.lines.begin() + 1, documenttest::Line{"Доставка", "", "шт", "0", "12", "0"});
  build(29);
  EXPECT_EQ(messages(), QStringList());
  print::Page& p = page(1);
  // With no quantity to divide by, the price is 12 / 1.2 = 10.
  EXPECT_EQ(p(u"lbData5", 1).Caption().trimmed(), QStringLiteral("10"));
  EXPECT_EQ(p(u"lbData9", 2).Caption().trimmed(), QStringLiteral("120"));
  // The line without a quantity still counts as a position.
  EXPECT_TRUE(pdfTexts()[0].contains(QStringLiteral("Всего выписано позиций: 3")));
}

TEST_F(BelarusInvoiceTest, TheContractInvoiceLaysOutItsProtocolWithTheSamePrices) {
  build(38);
  ASSERT_GE(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty());
  expectGolden(1, QStringLiteral("account_b1c_38"));
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lRep", 1).Caption(), QStringLiteral("Счет № А 17 от 07.03.2025"));
  EXPECT_TRUE(p(u"lbHeader").Visible());
  EXPECT_EQ(p(u"lbHeader").Caption(),
            QStringLiteral(" Цены установлены прейскурантом № 12 от 01.01.2025 и сформированы первым продавцом "
                           "(производителем) РБ ООО Тонер на основании действующего законодательства"));
  // The protocol's rows repeat the invoice's prices without VAT, markup "0" and the rate.
  const QStringList prices = column(1, u"lbData5");
  ASSERT_GE(prices.size(), 2);
  // Stays −1 when no row matches, which the assertion after the loop turns into a failure before
  // the value is used as an index.
  int protocolRow = -1;
  // The protocol shares its control arrays with the invoice table above it. In the invoice rows
  // this column holds the VAT, here 1,67, 20 and 21,67, so the first visible cell reading exactly
  // "0" is the markup of the first protocol row. A test line with zero VAT would break this
  // search.
  for (int i = 0; i <= p.UBound(u"lbData8"); ++i)
    if (p(u"lbData8", i).Visible() && p(u"lbData8", i).Caption().trimmed() == QLatin1String("0")) {
      protocolRow = i;
      break;
    }
  ASSERT_GT(protocolRow, 0);
  EXPECT_EQ(p(u"lbData5", protocolRow).Caption().trimmed(), QStringLiteral("2,777"));
  // In the protocol this column holds the rate, while in the invoice rows it holds the sum with
  // VAT.
  EXPECT_EQ(p(u"lbData9", protocolRow).Caption().trimmed(), QStringLiteral("20"));
  // The second line's price is 120 / 1.2 / 2 = 50.
  EXPECT_EQ(p(u"lbData5", protocolRow + 1).Caption().trimmed(), QStringLiteral("50"));
  const QString t = pdfTexts()[0];
  // The protocol's number goes without the letter that the invoice title has before it.
  EXPECT_TRUE(t.contains(QStringLiteral("Протокол № 17 от 07.03.2025"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Цель приобретения : Для офиса")));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:5|812|07.03.2025")});
}

TEST_F(BelarusInvoiceTest, AStoredBlockReplacesTheDefaultTextWhole) {
  // Both texts are stored before the first build, so the test also shows that each layout takes
  // its own: block 1 for code 29, block 2 for code 38. Equality, not a search, proves that nothing
  // of the default text is left.
  clsReportsParts parts;
  ASSERT_TRUE(parts.WritePart(29, 1, QStringLiteral("Наши условия")));
  ASSERT_TRUE(parts.WritePart(38, 2, QStringLiteral("Цены свободные")));
  build(29);
  EXPECT_EQ(page(1)(u"lbHeader").Caption(), QStringLiteral("Наши условия"));
  build(38);
  EXPECT_EQ(page(1)(u"lbHeader").Caption(), QStringLiteral("Цены свободные"));
}

// The sheets of both layouts: the title over the nine columns, the parties, the
// captions, each line's figures as numbers, and the total row with the sums without and
// with VAT and no VAT cell. The contract invoice's price note names its price list, and
// its protocol stays on the page.
TEST_F(BelarusInvoiceTest, TheSheetsHoldTheLinesAndTotalsAsNumbers) {
  struct Case {
    int code;
    const char *title, *seller, *payer;
  };
  // The two layouts name the parties differently: 29 prints the buyer's short name after
  // "Плательщик", 38 the full one.
  const Case cases[] = {
      {29, "Счет - договор № А 17 от 07.03.2025", "Поставщик: ООО Тонер", "Плательщик: Иванов И.И."},
      {38, "Счет № А 17 от 07.03.2025", "Исполнитель: ООО Тонер", "Плательщик: ЧУП Иванов и партнеры"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    build(c.code);
    ASSERT_TRUE(container->hasExcelExport());
    const QJsonObject dump = sheet();
    // Each entry is a cell, its kind and its value: "s" for text, "n" for a number, nullptr for a
    // cell that must hold nothing. Row 13 has the captions, 14 and 15 the lines, 16 the totals.
    // Text in place of a number would fail even if it looked the same.
    xltest::expectCells(dump, {{"B1", "s", QString::fromUtf8(c.title)},
                               {"A3", "s", QString::fromUtf8(c.seller)},
                               {"A10", "s", QString::fromUtf8(c.payer)},
                               {"A11", "s", QStringLiteral("УНП  590000002 р/с 3012111111111 в Приорбанк код банка 153002")},
                               {"A13", "s", QStringLiteral("№")},
                               {"I13", "s", QStringLiteral("Сумма с НДС")},
                               {"A14", "n", 1},
                               {"B14", "s", QStringLiteral("Заправка картриджа HP 12A")},
                               {"D14", "n", 3},
                               {"E14", "n", 2.777},
                               {"F14", "n", 8.33},
                               {"G14", "n", 20},
                               {"H14", "n", 1.67},
                               {"I14", "n", 10},
                               {"E15", "n", 50},
                               {"I15", "n", 120},
                               {"A16", "s", QStringLiteral("Итого на сумму (белорусских рублей):")},
                               {"F16", "n", 108.33},
                               {"H16", nullptr, {}},
                               {"I16", "n", 130},
                               {"B17", "s", QStringLiteral("Всего выписано позиций: 2 (два)")}});
    const QJsonArray merges = dump.value(QStringLiteral("merges")).toArray();
    for (const char* m : {"B1:I1", "A3:I3", "A16:E16", "B17:I17"})
      EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m;
    EXPECT_EQ(xltest::cell(dump, "A13").value(QStringLiteral("fill")).toString(), QStringLiteral("FF666699"));
    const QString all = sheetTexts(dump).join(u'\n');
    // Ignores case, so neither a heading in capitals nor one in ordinary spelling can slip into
    // the sheet.
    EXPECT_FALSE(all.contains(QStringLiteral("ПРОТОКОЛ"), Qt::CaseInsensitive));
    if (c.code == 38) {
      EXPECT_TRUE(all.contains(QStringLiteral(" Цены установлены прейскурантом № 12 от 01.01.2025 и сформированы первым "
                                              "продавцом (производителем) РБ ООО Тонер на основании")))
          << all.toStdString();
    }
  }
}

}  // namespace
