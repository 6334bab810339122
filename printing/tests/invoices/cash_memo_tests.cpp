// The cash memo (49) of a document of type 17: its cartridges, totals and words, the
// seller's signature by status, the buyer by local setting 98, the next visit dates.
#include "RegionalDocumentFixture.h"

#include "foundation/Settings.h"

namespace {

using doctest::RegionalDocumentTest;

// Builds the cash memo, code 49, for documents of type 17 stored in the database, and checks its
// rows, totals, words, signature, barcode and messages. SetUp stores document 55 with its
// cartridges and an empty document 56; a test picks one by setting account.actId and passing the
// same id as the last argument of build, and the two have to agree. Rows come from the stored
// document and not from account.lines, so tests change them through SQL before building.
class CashMemoTest : public RegionalDocumentTest {
 protected:
  void SetUp() override {
    RegionalDocumentTest::SetUp();
    account.actId = QStringLiteral("55");
    account.actType = QStringLiteral("17");
    account.pdv = QStringLiteral("20");
    // One line of the document billing two cartridges at 150.00; its stored sum is off.
    run({"INSERT INTO AccountT (Id) VALUES (812)",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (55, 812, 17)",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (56, 812, 17)",
         "INSERT INTO AccountWork (Id, Name) VALUES (907, 'Заправка')",
         "INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (501, 55, 907, 'картриджа', 2, 150, 1000)",
         "INSERT INTO CartModels (Id, Name) VALUES (961, 'HP 12A')",
         "INSERT INTO TovarsSpecClass (Id, Name) VALUES (903, 'Заправка')",
         "INSERT INTO CartCards (ID, BarCode, Model, DatePlan, NextWorkType) VALUES (71, '000123', 961, #04/07/2025#, 903)",
         "INSERT INTO CartCards (ID, BarCode, Model) VALUES (72, '000124', 961)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (81, 71, 501)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (82, 72, 501)"});
  }
};

TEST_F(CashMemoTest, TwoCartridgesPrintAtTheirPriceWithVatAndWordsAsTheGoldenPage) {
  build(49, 17, 55);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty());
  expectGolden(1, QStringLiteral("cash_memo_49"));
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lbHeader", 0).Caption(), QStringLiteral("Товарный чек № 9 от 07.03.2025"));
  // One billed line with quantity 2 prints as two rows, one for each card, told apart by barcode.
  EXPECT_EQ(p(u"lbData3", 0).Caption().trimmed(), QStringLiteral("000123"));
  EXPECT_EQ(p(u"lbData3", 1).Caption().trimmed(), QStringLiteral("000124"));
  EXPECT_EQ(p(u"lbData7", 0).Caption().trimmed(), QStringLiteral("150,00"));
  EXPECT_EQ(p(u"lbData7", 1).Caption().trimmed(), QStringLiteral("150,00"));
  // The total is 2 × 150 = 300, built from the price and not from the stored sum of 1000. The VAT
  // row below takes the tax out of it: 300 × 20 / 120 = 50.
  EXPECT_EQ(p(u"lbData7", 2).Caption().trimmed(), QStringLiteral("300,00"));
  EXPECT_EQ(p(u"lbData7", 3).Caption().trimmed(), QStringLiteral("50,00"));
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("Всего наименований: 2 (два)"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Итого к оплате по чеку: триста руб 00 коп"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("В том числе НДС: пятьдесят 00 коп"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Предприниматель")));
  // The next visit: the forecast's date, and an empty cell for a card without one.
  EXPECT_TRUE(t.contains(QStringLiteral("000123,HP 12A")));
  EXPECT_TRUE(t.contains(QStringLiteral("07.04.2025")));
  EXPECT_TRUE(t.contains(QStringLiteral("000124,HP 12A")));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:17|55|07.03.2025")});
}

// A document of the seventh digit makes a wide symbol: it still stands whole on the
// paper, inside its margin, and reads back.
TEST_F(CashMemoTest, ALongDocumentNumbersBarcodeStaysOnThePaper) {
  run({"INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (2147483, 812, 17)",
       "UPDATE AccountAct SET Id_main = 2147483 WHERE Id = 501"});
  account.actId = QStringLiteral("2147483");
  build(49, 17, 2147483);
  print::Page& p = page(1);
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:17|2147483|07.03.2025")});
  // Without this the loop below could run zero times and pass with no bar checked.
  ASSERT_TRUE(p.exists(u"shBC", 1));
  for (int i = 1; p.exists(u"shBC", i); ++i) {
    // The right edge of each bar control has to stay at least 20 points inside the page width.
    const print::Ctl bar = p(u"shBC", i);
    EXPECT_LE((bar.pageLeft() + bar.Width()).toDouble(), (p.Width() - print::Pt(20)).toDouble()) << i;
  }
}

TEST_F(CashMemoTest, RateZeroPrintsWithoutVatAndNoVatWords) {
  account.pdv = QStringLiteral("0");
  build(49, 17, 55);
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("Без НДС")));
  // The colon and the blank belong to the searched text, so it matches the line that would give
  // the VAT in words.
  EXPECT_FALSE(t.contains(QStringLiteral("В том числе НДС: ")));
}

TEST_F(CashMemoTest, TheSignatureFollowsTheStatusAndTheBuyerSetting98) {
  struct Case {
    const char *status, *buyer;
    bool director, buyerShown;
  };
  // Only status 2 gives the director's signature; status 1 and a missing status do not. The buyer
  // setting changes along with the status, so one build checks both.
  const Case cases[] = {{"2", "1", true, true}, {"1", "0", false, false}, {"Null", "0", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The status is put in without quotes, so "Null" reaches the database as a real Null and not
    // as a word.
    run({QStringLiteral("UPDATE AccountOrg SET Status = %1 WHERE Id = 41").arg(QString::fromLatin1(c.status))});
    SetPar(98, QString::fromLatin1(c.buyer));
    build(49, 17, 55);
    print::Page& p = page(1);
    EXPECT_EQ(p(u"lRep", 0).Caption().startsWith(QStringLiteral("Директор")), c.director) << p(u"lRep", 0).Caption().toStdString();
    EXPECT_EQ(p(u"lbHeader", 22).Visible(), c.buyerShown);
    if (c.buyerShown) { EXPECT_EQ(p(u"lbHeader", 22).Caption(), account.client); }
  }
}

TEST_F(CashMemoTest, ADocumentWithoutCartridgesOrRepairsSaysSoAndKeepsItsHeader) {
  account.actId = QStringLiteral("56");
  build(49, 17, 56);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Отсутствуют позиции с картриджами!")});
  // The seller is still on the page after the message, so the header does not depend on the
  // document having rows.
  EXPECT_EQ(page(1)(u"lbHeader", 2).Caption(), QStringLiteral("ООО Тонер"));
}

TEST_F(CashMemoTest, AnApparatusMemoListsTheWorksAndGoodsOfItsRepairsOnlyWithSetting79) {
  // Document 56 bills three repairs and no cartridge.
  account.actId = QStringLiteral("56");
  addRepairs(56, 3);
  addRepairGoods();
  for (const char* setting : {"0", "1"}) {
    SCOPED_TRACE(setting);
    SetPar(79, QString::fromLatin1(setting));
    build(49, 17, 56);
    EXPECT_TRUE(dialogs.messages().empty()) << messages().join(u'|').toStdString();
    // Only the first three entries are compared, since the same column may go on with other rows
    // below the repairs.
    EXPECT_EQ(rowTexts(u"lbData3").mid(0, 3), (QStringList{"A001", "A002", "A003"}));
    const QStringList first = rowTexts(u"lbData1");
    if (QLatin1String(setting) == QLatin1String("0")) {
      EXPECT_FALSE(pdfTexts().join(u'\n').contains(QStringLiteral("следующие материалы:")));
      EXPECT_FALSE(first.contains(QStringLiteral("Работы")));
      // With the setting off there are no blocks, so the checks below apply only to "1".
      continue;
    }
    // Only the repairs with works or goods still issued, each with its blocks.
    EXPECT_EQ(first.filter(QStringLiteral("Принтер HP LJ 1020")),
              (QStringList{"A001 Принтер HP LJ 1020", "A003 Принтер HP LJ 1020"}));
    // Counts entries equal to the whole word: a works block for each of the two repairs, but goods
    // for only one.
    EXPECT_EQ(first.count(QStringLiteral("Работы")), 2);
    EXPECT_EQ(first.count(QStringLiteral("Материалы")), 1);
    const QStringList names = rowTexts(u"lbData2");
    EXPECT_EQ(names.count(QStringLiteral("Ролик")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Диагностика")), 2);
  }
}

}  // namespace
