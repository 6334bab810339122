// The acts with requisites: per cartridge (48) and per apparatus (54), into which an act
// of repairs only turns.
#include "DocumentFixture.h"

#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

using doctest::DocumentTest;

class ActWithRequisitesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    account.pdv = QStringLiteral("0");
    run({"INSERT INTO AccountT (Id) VALUES (812)", "INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (55, 812, 6)",
         "INSERT INTO AccountWork (Id, Name) VALUES (907, 'Заправка')",
         "INSERT INTO AccountWork (Id, Name) VALUES (908, 'Ремонт')"});
  }
  void cartridgeWorks() {
    // Two works on one cartridge, on two lines of the act.
    run({"INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (501, 55, 907, 'картриджа', 1, 150, 150)",
         "INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (502, 55, 908, 'картриджа', 1, 90, 90)",
         "INSERT INTO CartModels (Id, Name) VALUES (961, 'HP 12A')",
         "INSERT INTO CartCards (ID, BarCode, Model) VALUES (71, '000123', 961)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (81, 71, 501)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (82, 71, 502)"});
  }
  void repairs(int count, const QString& serialOld = QStringLiteral("SN-1")) {
    run({"INSERT INTO AppTypes (Id, Name) VALUES (921, 'Принтер')", "INSERT INTO CartManuf (Id, Name) VALUES (922, 'HP')",
         "INSERT INTO AppModels (Id, Name, Type, Manuf) VALUES (923, 'LJ 1020', 921, 922)"});
    for (int i = 1; i <= count; ++i)
      run({QStringLiteral("INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (%1, 55, 908, 'принтера', 1, 500, 500)")
               .arg(600 + i),
           QStringLiteral("INSERT INTO AppCards (ID, Serial, SerialOld, Model) VALUES (%1, 'A%2', %3, 923)")
               .arg(700 + i)
               .arg(i, 3, 10, QLatin1Char('0'))
               .arg(serialOld.isEmpty() ? QStringLiteral("Null") : u'\'' + serialOld + u'\''),
           QStringLiteral("INSERT INTO AppRepair (Id, Cart, Id_actT) VALUES (%1, %2, %3)").arg(800 + i).arg(700 + i).arg(600 + i)});
  }
};

TEST_F(ActWithRequisitesTest, TwoWorksOnOneCartridgeAreTwoLinesAsTheGoldenPage) {
  cartridgeWorks();
  build(48, 6, 55);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty()) << messages().join(u'|').toStdString();
  expectGolden(1, QStringLiteral("act_r_48"));
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lbHeader", 0).Caption(), QStringLiteral("Акт № 9 от 07.03.2025"));
  EXPECT_FALSE(p(u"lbHeader", 5).Visible());
  for (int row : {0, 1}) {
    EXPECT_EQ(p(u"lbData3", row).Caption().trimmed(), QStringLiteral("000123"));
    EXPECT_EQ(p(u"lbData5", row).Caption().trimmed(), QStringLiteral("1"));
  }
  EXPECT_EQ(p(u"lbData7", 0).Caption().trimmed(), QStringLiteral("150,00"));
  EXPECT_EQ(p(u"lbData7", 1).Caption().trimmed(), QStringLiteral("90,00"));
  EXPECT_EQ(p(u"lbData7", 2).Caption().trimmed(), QStringLiteral("240,00"));
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("Всего оказано услуг на сумму: двести сорок руб 00 коп"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Без НДС")));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:6|55|07.03.2025")});
}

TEST_F(ActWithRequisitesTest, TheContractLineIsHiddenOrNamesTheContract) {
  cartridgeWorks();
  run({"UPDATE Clients SET Contract = True, ContractText = Null WHERE ID = 42"});
  build(48, 6, 55);
  EXPECT_TRUE(page(1)(u"lbHeader", 5).Visible());
  EXPECT_EQ(page(1)(u"lbHeader", 5).Caption(), QStringLiteral("к Договору оказания услуг "));
}

TEST_F(ActWithRequisitesTest, AnActOfRepairsOnlyPrintsAsTheActPerApparatus) {
  repairs(2, QString());
  build(48, 6, 55);
  ASSERT_GE(pageCount(), 1);
  EXPECT_EQ(page(1).templateName(), QStringLiteral("rptActRService"));
  EXPECT_EQ(::ReportCode, 54);
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lbNum", 1).Caption(), QStringLiteral("2"));
  EXPECT_EQ(p(u"lbModel", 0).Caption(), QStringLiteral("Модель: Принтер HP LJ 1020"));
  EXPECT_EQ(p(u"lbSN", 0).Caption(), QStringLiteral("Штрих-код: A001"));
  // No maker's serial number: "SN: " alone.
  EXPECT_EQ(p(u"lbBarCode", 0).Caption(), QStringLiteral("SN: "));
  EXPECT_GT(p(u"frData", 1).Top(), p(u"frData", 0).Top());
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("1 000,00"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Всего оказано услуг на сумму: одна тысяча руб 00 коп"))) << t.toStdString();
}

TEST_F(ActWithRequisitesTest, ABlockPastTheFooterIsTheDesignedBlockOfANewPageWithItsNumber) {
  repairs(20);
  build(48, 6, 55);
  ASSERT_GE(pageCount(), 2);
  print::Page& second = page(2);
  EXPECT_TRUE(second(u"frData", 0).Visible());
  EXPECT_FALSE(second(u"fmHeader").Visible());
  const int onFirst = page(1).Count(u"frData");
  EXPECT_EQ(second(u"lbNum", 0).Caption(), QString::number(onFirst + 1));
  for (int i = 0; i <= page(1).UBound(u"frData"); ++i) {
    const print::Ctl b = page(1)(u"frData", i);
    EXPECT_LE(b.Top() + b.Height(), page(1)(u"fmFooter").Top()) << i;
  }
}

TEST_F(ActWithRequisitesTest, AnActWithNeitherCartridgesNorRepairsSaysSo) {
  build(48, 6, 55);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Отсутствуют позиции с картриджами и ремонтами аппаратов!")});
  EXPECT_EQ(page(1)(u"lbHeader", 0).Caption(), QStringLiteral("Акт № 9 от 07.03.2025"));
}

}  // namespace
