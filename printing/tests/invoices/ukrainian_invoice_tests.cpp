// The Ukrainian invoice (39) on A4 and on the two A5 halves, in both document languages.
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "RegionalDocumentFixture.h"
#include "XlsxProbe.h"
#include "PageRenderer.h"
#include "PdfTools.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

using doctest::RegionalDocumentTest;

// Builds the Ukrainian invoice, code 39, and checks its captions, PDF text, page breaks, barcodes
// and sheet in both document languages. The second argument of build picks the paper, 0 for A4 and
// 1 for A5, while DocLanguage, a global, picks the texts: 0 for Russian, 1 for Ukrainian. A test
// sets the language, the settings and the account first, then builds and reads the pages. Expected
// captions often come from FormText, which follows the same global, so the language must not
// change between the build and the comparison.
class UkrainianInvoiceTest : public RegionalDocumentTest {
 protected:
  // The figures belong together: 180 + 1000 = 1180, and 1180 / 1.2 = 983.33, which leaves 196.67
  // of VAT. The language is set here as well, so a test does not depend on the one before it.
  void SetUp() override {
    RegionalDocumentTest::SetUp();
    WriteParTotal(37, QStringLiteral("3"));
    DocLanguage = 0;
    account.pdv = QStringLiteral("20");
    account.sum = QStringLiteral("1180");
    account.sumWithoutVat = QStringLiteral("983,33");
    account.lines = {{"Заправка", "картриджа HP 12A", "шт", "2", "90", "180"},
                     {"Продажа", "принтера HP 1020", "шт", "1", "1000", "1000"}};
    run({"UPDATE Clients SET SvidNumber = 'С-77', OKPO1 = '40001' WHERE ID = 42"});
  }
  // DocLanguage outlives the fixture, so it goes back to 0 here, or a test that ended in Ukrainian
  // would pass that on to other documents' tests.
  void TearDown() override {
    DocLanguage = 0;
    RegionalDocumentTest::TearDown();
  }
  // Replaces the lines with n of 10 each but leaves the account's sums alone; a test that needs
  // matching totals sets them itself, as with 70 lines and 700.
  void manyLines(int n) {
    account.lines.clear();
    for (int i = 1; i <= n; ++i)
      account.lines.push_back({"Заправка", QStringLiteral("картриджа %1").arg(i), "шт", "1", "10", "10"});
  }
};

TEST_F(UkrainianInvoiceTest, TheA4InvoiceLaysOutAsItsGoldenPage) {
  build(39, 0);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty());
  expectGolden(1, QStringLiteral("account_u_39"));
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lDat", 1).Caption(), QStringLiteral("190000001 № свид. о регистр. СВ-12 ЕГРПОУ 30001"));
  EXPECT_EQ(p(u"lDat", 7).Caption(), QStringLiteral("А 17  от 07.03.2025"));
  // The buyer's certificate and register code come from the Clients row updated in SetUp.
  EXPECT_EQ(p(u"lDat", 5).Caption(), QStringLiteral("590000002 № свид. о регистр. С-77 ЕГРПОУ 40001"));
  EXPECT_EQ(p(u"lDat", 10).Caption(), QStringLiteral("ПДВ-7"));
  EXPECT_TRUE(p(u"lRep", 16).Visible());
  EXPECT_EQ(p(u"lbData5", 0).Caption().trimmed(), QStringLiteral("90,00"));
  EXPECT_EQ(p(u"lbData6", 1).Caption().trimmed(), QStringLiteral("1 000,00"));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:5|812|07.03.2025")});
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("На сумму: одна тысяча сто восемьдесят гривен 00 коп"))) << t.toStdString();
  // Accepts either gender of the numeral, so the test fixes the count and not the form of the
  // word.
  EXPECT_TRUE(t.contains(QStringLiteral("Всего выписано позиций: 2 (две)")) ||
              t.contains(QStringLiteral("Всего выписано позиций: 2 (два)")))
      << t.toStdString();
  // The VAT is the difference of the two sums: 1180 − 983.33.
  EXPECT_TRUE(t.contains(QStringLiteral("196,67")));
}

TEST_F(UkrainianInvoiceTest, EveryPageCarriesItsCaptionsInTheDocumentLanguage) {
  // Seventy lines are too many for one page, which gives the loop a continuation page to check.
  manyLines(70);
  account.sum = account.sumWithoutVat = QStringLiteral("700");
  for (const std::int16_t language : {std::int16_t(0), std::int16_t(1)}) {
    SCOPED_TRACE(language);
    DocLanguage = language;
    build(39, 0);
    ASSERT_GE(pageCount(), 2);
    for (int n = 1; n <= pageCount(); ++n) {
      EXPECT_EQ(page(n)(u"lbReportF", 22).Caption(), FormText(510)) << n;
      EXPECT_EQ(page(n)(u"lbReportF", 0).Caption(), FormText(620)) << n;
      EXPECT_TRUE(page(n)(u"fmHeader").Visible()) << n;
    }
    // A continuation page carries no parties; its rows start under the captions.
    EXPECT_FALSE(page(2)(u"frHeader").Visible());
    // Control indexes start again on each page, so index 0 is the first row of page 2 and not of
    // the document.
    EXPECT_GT(page(2)(u"lbData1", 0).Top(), page(2)(u"fmHeader").Top());
    const QStringList texts = pdfTexts();
    // The totals stand after the last line, hence on the last page.
    EXPECT_TRUE(texts.last().contains(FormText(680) + u' ' + FormText(690))) << texts.last().toStdString();
  }
}

TEST_F(UkrainianInvoiceTest, AnAccountWithoutLinesCountsZeroInTheDocumentLanguage) {
  account.lines.clear();
  struct Case {
    std::int16_t language;
    const char* count;
  };
  // Zero is written in words too, and differs between the languages, so the expected strings are
  // spelled out in full.
  for (const Case& c : {Case{0, "Всего выписано позиций: 0 (ноль)"}, Case{1, "Всього виписано позицій: 0 (нуль)"}}) {
    DocLanguage = c.language;
    build(39, 0);
    const QString t = pdfTexts()[0];
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.count))) << t.toStdString();
    EXPECT_TRUE(t.contains(FormText(710))) << t.toStdString();
  }
}

TEST_F(UkrainianInvoiceTest, NoVatPrintsWithoutVatInBothLanguages) {
  // The rate stays at 20; equal sums with and without VAT are enough to make the invoice one
  // without VAT.
  account.sumWithoutVat = account.sum;
  for (const std::int16_t language : {std::int16_t(0), std::int16_t(1)}) {
    DocLanguage = language;
    build(39, 0);
    const QString t = pdfTexts()[0];
    const QString without = language == 0 ? QStringLiteral("Без НДС") : QStringLiteral("Без ПДВ");
    // An exact count: the words must stand in two places, and a third one would fail as well.
    EXPECT_EQ(t.count(without), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(FormText(680) + u' ' + without)) << t.toStdString();
  }
}

TEST_F(UkrainianInvoiceTest, TheVatCertificateShowsOnlyOnA4AndOnlyWhenThereIsOne) {
  build(39, 1);
  EXPECT_EQ(page(1).templateName(), QStringLiteral("rptAccountUA5"));
  // The A5 template has no such control at all, so the test asks whether it exists; on A4 the
  // label exists and is merely hidden.
  EXPECT_FALSE(page(1).exists(u"lDat", 10));
  EXPECT_FALSE(pdfTexts()[0].contains(QStringLiteral("ПДВ-7")));
  // A certificate made of blanks counts as none.
  run({"UPDATE AccountOrg SET SvidPDV = '  ' WHERE Id = 41"});
  build(39, 0);
  EXPECT_FALSE(page(1)(u"lRep", 16).Visible());
}

TEST_F(UkrainianInvoiceTest, ABuyerWithoutCertificateAndRegisterCodeGetsItsTaxNumberAlone) {
  // Null and an empty string are both used, so each kind of missing value is covered. With the
  // full name empty, the buyer's line falls back to the short name.
  run({"UPDATE Clients SET SvidNumber = Null, OKPO1 = '', NameFull = '' WHERE ID = 42"});
  build(39, 0);
  // The two blanks at the end are where the certificate and the register code would have followed.
  EXPECT_EQ(page(1)(u"lDat", 5).Caption(), QStringLiteral("590000002  "));
  EXPECT_EQ(page(1)(u"lDat", 9).Caption(), QStringLiteral("Иванов И.И."));
}

TEST_F(UkrainianInvoiceTest, ATotalBelowOnePrintsWithoutALeadingZero) {
  account.lines = {{"Скрепка", "", "шт", "1", "0,5", "0,5"}};
  account.sum = account.sumWithoutVat = QStringLiteral("0,5");
  build(39, 0);
  // Row 0 is the line and row 1 the total; both drop the zero before the comma.
  EXPECT_EQ(page(1)(u"lbData6", 0).Caption().trimmed(), QStringLiteral(",50"));
  EXPECT_EQ(page(1)(u"lbData6", 1).Caption().trimmed(), QStringLiteral(",50"));
}

TEST_F(UkrainianInvoiceTest, TheA5InvoiceIsALandscapeHalfSheetOnTheSideOfSetting78) {
  for (const char* side : {"1", "2"}) {
    SCOPED_TRACE(side);
    SetPar(78, QString::fromLatin1(side));
    build(39, 1);
    EXPECT_EQ(page(1).templateName(),
              QLatin1String(side) == QLatin1String("1") ? QStringLiteral("rptAccountUA5") : QStringLiteral("rptAccountUA5R"));
    EXPECT_EQ(container->PrinterOrientation(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a5.pdf"));
    print::writePdf({&page(1)}, pdf);
    const QString info = pdftools::run(QStringLiteral("pdfinfo"), {pdf});
    // The size is in points: 842 by 595 is a whole A4 sheet lying on its side, of which the
    // invoice takes one half. The pattern allows 841 or 842 with a fraction, as the width is not a
    // whole number of points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595")))) << info.toStdString();
    EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:5|812|07.03.2025")});
  }
}

// The sheet in both document languages: the title over the six columns, the parties,
// the grey captions, the quantities and amounts as numbers (amounts as "0.00"), and the
// total rows with their labels over the quantity and price columns.
TEST_F(UkrainianInvoiceTest, TheSheetHoldsTheLinesAndTotalsInTheDocumentLanguage) {
  struct Case {
    int language;
    const char *title, *seller, *name, *total;
  };
  const Case cases[] = {{0, "Счет № А 17 от 07.03.2025", "Продавец: ООО Тонер", "Название", "ИТОГО:  "},
                        {1, "Рахунок № А 17 від 07.03.2025", "Продавець: ООО Тонер", "Назва", "ВСЬОГО:  "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    DocLanguage = static_cast<std::int16_t>(c.language);
    build(39, 0);
    ASSERT_TRUE(container->hasExcelExport());
    const QJsonObject dump = sheet();
    // Row 12 has the captions, 13 and 14 the lines, 15 the total and 16 the VAT. The label of the
    // total stands in C15, the first cell of the merged C15:E15.
    xltest::expectCells(dump, {{"B1", "s", QString::fromUtf8(c.title)},
                               {"A3", "s", QString::fromUtf8(c.seller)},
                               {"A12", "s", QStringLiteral("№")},
                               {"B12", "s", QString::fromUtf8(c.name)},
                               {"A13", "n", 1},
                               {"B13", "s", QStringLiteral("Заправка картриджа HP 12A")},
                               {"D13", "n", 2},
                               {"E13", "n", 90},
                               {"F13", "n", 180},
                               {"F14", "n", 1000},
                               {"C15", "s", QString::fromUtf8(c.total)},
                               {"F15", "n", 1180},
                               {"F16", "n", 196.67}});
    // The cell holds the bare number 90, so its two decimals depend on the format, which the value
    // check above does not see.
    for (const char* ref : {"E13", "F13", "F15"})
      EXPECT_EQ(xltest::cell(dump, ref).value(QStringLiteral("format")).toString(), QStringLiteral("0.00")) << ref;
    EXPECT_EQ(xltest::cell(dump, "A12").value(QStringLiteral("fill")).toString(), QStringLiteral("FFC0C0C0"));
    const QJsonArray merges = dump.value(QStringLiteral("merges")).toArray();
    for (const char* m : {"B1:F1", "A3:F3", "C15:E15"}) EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m;
  }
}

TEST_F(UkrainianInvoiceTest, TheTotalLabelsCoverTheQuantityAndPriceColumnsOfTheirOwnTable) {
  struct Case {
    std::int32_t paper;
    const char* side;
  };
  // The side matters only for paper 1, so A4 is tried once and A5 with both templates.
  for (const Case c : {Case{0, "1"}, Case{1, "1"}, Case{1, "2"}}) {
    SCOPED_TRACE(c.paper);
    SCOPED_TRACE(c.side);
    SetPar(78, QString::fromLatin1(c.side));
    build(39, c.paper);
    print::Page& p = page(1);
    // The first line's cells give the column edges of this template, so no positions are written
    // into the test.
    const print::Ctl quantity = p(u"lbData4", 0), price = p(u"lbData5", 0), sum = p(u"lbData6", 0);
    int totals = 0;
    for (int i = 1; i <= p.UBound(u"lbData4"); ++i) {
      const print::Ctl label = p(u"lbData4", i);
      // Quantities share this column with the labels; the colon tells a label from a quantity.
      if (!label.Visible() || !label.Caption().contains(u':')) continue;
      ++totals;
      EXPECT_EQ(label.Left(), quantity.Left()) << label.Caption().toStdString();
      // Its right edge is the price column's, short of the value in the sum column.
      EXPECT_EQ(label.Left() + label.Width(), price.Left() + price.Width()) << label.Caption().toStdString();
      EXPECT_LT(label.Left() + label.Width(), sum.Left() + sum.Width()) << label.Caption().toStdString();
    }
    // Makes sure the loop found both labels, the total's and the VAT's; with none found, the
    // checks inside it would pass unseen.
    EXPECT_EQ(totals, 2);
  }
}

TEST_F(UkrainianInvoiceTest, TheSignatureFrameGoesToANewPageWhenItDoesNotFit) {
  // Enough lines that the words end just above the footer.
  for (int n = 30; n <= 60; ++n) {
    manyLines(n);
    build(39, 0);
    // The frame is looked for on the last page, whichever that is, as it may have moved there
    // alone.
    print::Page& last = page(pageCount());
    const print::Ctl sign = last(u"frSign");
    ASSERT_TRUE(sign.Visible()) << n;
    // The bottom edge of the frame may touch the top of the footer but not pass it.
    EXPECT_LE(sign.Top() + sign.Height(), last(u"fmFooter").Top()) << n << " lines";
  }
}

}  // namespace
