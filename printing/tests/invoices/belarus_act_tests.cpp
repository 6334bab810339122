// The Belarusian act of completed works (30).
#include "DocumentFixture.h"

#include "foundation/Settings.h"

namespace {

using doctest::DocumentTest;

class BelarusActTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    WriteParTotal(37, QStringLiteral("2"));
    account.pdv = QStringLiteral("20");
    account.lines = {{"Ремонт", "принтера", "шт", "2", "60", "120"}};
  }
};

TEST_F(BelarusActTest, ALineAtTwentyPerCentLaysOutAsItsGoldenPage) {
  build(30, 6, 55);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty());
  expectGolden(1, QStringLiteral("act_b_30"));
  print::Page& p = page(1);
  QStringList cells;
  for (const char16_t* c : {u"lbData5", u"lbData6", u"lbData7", u"lbData8", u"lbData9"}) cells << p(c, 0).Caption().trimmed();
  EXPECT_EQ(cells, (QStringList{"50", "100", "20", "20", "120"}));
  EXPECT_EQ(p(u"lDat", 7).Caption(), QStringLiteral("А 9 от 07.03.2025"));
  EXPECT_EQ(p(u"lRep", 14).Caption(), QStringLiteral("Петров"));
  EXPECT_EQ(p(u"lRep", 1).Caption(), QStringLiteral("приема-передачи выполненных работ (оказанных услуг)"));
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("Всего оказано услуг на сумму: сто двадцать белорусских рублей"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("В том числе НДС: двадцать белорусских рублей"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Основание отпуска товара (оказания услуги): Счет № 17 от 07.03.2025")));
  EXPECT_TRUE(t.contains(QStringLiteral("Цель приобретения : Для офиса")));
  EXPECT_TRUE(p(u"frSign").Visible());
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:6|55|07.03.2025")});
}

TEST_F(BelarusActTest, ARateTypedAsLettersPrintsTheWholeActWithoutVat) {
  account.pdv = QStringLiteral("двадцать");
  build(30, 6, 55);
  EXPECT_TRUE(dialogs.messages().empty());
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lbData7", 0).Caption().trimmed(), QStringLiteral("Без НДС"));
  EXPECT_EQ(p(u"lbData8", 1).Caption().trimmed(), QStringLiteral("-"));
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("В том числе НДС: Без НДС"))) << t.toStdString();
  EXPECT_TRUE(p(u"frSign").Visible());
}

TEST_F(BelarusActTest, AnActOverTwoPagesCarriesItsNumberOnlyOnTheFirstAndSignsAfterTheLastRow) {
  account.lines.clear();
  for (int i = 1; i <= 45; ++i)
    account.lines.push_back({"Заправка", QStringLiteral("картриджа %1").arg(i), "шт", "1", "12", "12"});
  build(30, 6, 55);
  ASSERT_GE(pageCount(), 2);
  EXPECT_TRUE(page(1)(u"frAct").Visible());
  for (int n = 2; n <= pageCount(); ++n) {
    EXPECT_FALSE(page(n)(u"frAct").Visible()) << n;
    EXPECT_FALSE(page(n)(u"fmHeader").Visible()) << n;
  }
  print::Page& last = page(pageCount());
  const print::Ctl sign = last(u"frSign");
  ASSERT_TRUE(sign.Visible());
  const int lastRow = last.UBound(u"lbData2");
  EXPECT_GE(sign.Top(), last(u"lbData2", lastRow).Top());
  EXPECT_LE(sign.Top() + sign.Height(), last(u"fmFooter").Top());
  // The continuation pages' requisites in the Belarusian order of the act.
  EXPECT_TRUE(last(u"lDat", 0).Caption().endsWith(QStringLiteral("УНП:190000001"))) << last(u"lDat", 0).Caption().toStdString();
}

}  // namespace
