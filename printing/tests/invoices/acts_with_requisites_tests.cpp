// The acts with requisites: per cartridge (48) and per apparatus (54), into which an act
// of repairs only turns.
#include "RegionalDocumentFixture.h"

#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

using doctest::RegionalDocumentTest;

// These acts take their lines from AccountAct in the database, not from account.lines, so a test
// inserts the lines before it calls build; without them the act has nothing to list.
class ActWithRequisitesTest : public RegionalDocumentTest {
 protected:
  void SetUp() override {
    // The base set-up fills the account with id 812 and act 55; the rows below repeat these
    // numbers, and TypeDoc 6 is the second argument of build, so the database and the account
    // describe one act.
    RegionalDocumentTest::SetUp();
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
  void repairs(int count, const QString& serialOld = QStringLiteral("SN-1")) { addRepairs(55, count, serialOld); }
};

// One cartridge must not be merged into one line: its code 000123 stands on both rows with
// quantity 1. The total follows the last line in the same column, so with two lines it is at index
// 2: 150 + 90 = 240.
TEST_F(ActWithRequisitesTest, TwoWorksOnOneCartridgeAreTwoLinesAsTheGoldenPage) {
  cartridgeWorks();
  build(48, 6, 55);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty()) << messages().join(u'|').toStdString();
  expectGolden(1, QStringLiteral("act_r_48"));
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lbHeader", 0).Caption(), QStringLiteral("Акт № 9 от 07.03.2025"));
  // The fixture's client has Contract = False, which hides this heading.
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
  // The code joins the document type, the act's number in the database and its date with bars; it
  // does not hold the printed number 9.
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:6|55|07.03.2025")});
}

// Contract = True alone shows the line. With ContractText Null the caption is the fixed wording
// and its trailing space, not an empty string.
TEST_F(ActWithRequisitesTest, TheContractLineIsHiddenOrNamesTheContract) {
  cartridgeWorks();
  run({"UPDATE Clients SET Contract = True, ContractText = Null WHERE ID = 42"});
  build(48, 6, 55);
  EXPECT_TRUE(page(1)(u"lbHeader", 5).Visible());
  EXPECT_EQ(page(1)(u"lbHeader", 5).Caption(), QStringLiteral("к Договору оказания услуг "));
}

// Asks for report 48 but inserts no CartCardsTable row, so the builder has only repairs to print
// and changes to 54, both in the template of the page and in the global ReportCode. The empty
// serial passed here becomes Null in AppCards.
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
  // Blocks are copies of one frame, so a copy left at the designed position would cover the first;
  // the second must lie lower.
  EXPECT_GT(p(u"frData", 1).Top(), p(u"frData", 0).Top());
  const QString t = pdfTexts()[0];
  // Two repairs at 500 make the total of 1000, in figures and in words.
  EXPECT_TRUE(t.contains(QStringLiteral("1 000,00"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Всего оказано услуг на сумму: одна тысяча руб 00 коп"))) << t.toStdString();
}

// Twenty blocks are enough to need a second page. There the numbering goes on while the control
// index starts again at 0: if the first page held six blocks, block 0 of the second would be
// number 7.
TEST_F(ActWithRequisitesTest, ABlockPastTheFooterIsTheDesignedBlockOfANewPageWithItsNumber) {
  repairs(20);
  build(48, 6, 55);
  ASSERT_GE(pageCount(), 2);
  print::Page& second = page(2);
  EXPECT_TRUE(second(u"frData", 0).Visible());
  EXPECT_FALSE(second(u"fmHeader").Visible());
  const int onFirst = page(1).Count(u"frData");
  EXPECT_EQ(second(u"lbNum", 0).Caption(), QString::number(onFirst + 1));
  // A block may touch the footer but not reach into it, so its bottom edge is compared, not its
  // top.
  for (int i = 0; i <= page(1).UBound(u"frData"); ++i) {
    const print::Ctl b = page(1)(u"frData", i);
    EXPECT_LE(b.Top() + b.Height(), page(1)(u"fmFooter").Top()) << i;
  }
}

// SetUp leaves act 55 without lines. The builder reports this in a single message and still lays
// out the page with its heading, so the message does not stop the document.
TEST_F(ActWithRequisitesTest, AnActWithNeitherCartridgesNorRepairsSaysSo) {
  build(48, 6, 55);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Отсутствуют позиции с картриджами и ремонтами аппаратов!")});
  EXPECT_EQ(page(1)(u"lbHeader", 0).Caption(), QStringLiteral("Акт № 9 от 07.03.2025"));
}

TEST_F(ActWithRequisitesTest, Setting79AddsTheGoodsOfEachCartridgeWorkAndTheNextVisitDates) {
  cartridgeWorks();
  // A second cartridge on a third line, without a forecast; toner and a chip written off
  // for the first work, toner for the third, nothing for the second.
  run({"INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (503, 55, 907, 'картриджа', 1, 150, 150)",
       "INSERT INTO CartCards (ID, BarCode, Model) VALUES (72, '000124', 961)",
       "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (83, 72, 503)",
       "INSERT INTO TovarsSpecClass (Id, Name) VALUES (903, 'Восстановление')",
       "UPDATE CartCards SET DatePlan = #04/07/2025#, NextWorkType = 903 WHERE ID = 71",
       "INSERT INTO TovarsUnit (Id, Name) VALUES (931, 'г')",
       "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (941, 'Тонер', 931)",
       "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (942, 'Чип', 931)",
       "INSERT INTO WHInputT (Id) VALUES (951)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price) VALUES (952, 951, 941, 1000, 0.1)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price) VALUES (953, 951, 942, 10, 7)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (954, 81, 952, 2, 40)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (955, 81, 952, 2, 20)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (956, 81, 953, 2, 1)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (957, 83, 952, 2, 35)"});
  // The same data is built twice. With 0 neither the materials nor the visit dates may appear,
  // which shows that the setting brings them and not the mere presence of write-offs in the
  // database.
  for (const char* setting : {"0", "1"}) {
    SCOPED_TRACE(setting);
    SetPar(79, QString::fromLatin1(setting));
    build(48, 6, 55);
    EXPECT_TRUE(dialogs.messages().empty()) << messages().join(u'|').toStdString();
    // The pages are joined because the added tables may run past the first one.
    const QString t = pdfTexts().join(u'\n');
    const bool shown = QLatin1String(setting) == QLatin1String("1");
    EXPECT_EQ(t.contains(QStringLiteral("Исполнителем были израсходованы следующие материалы:")), shown);
    EXPECT_EQ(t.contains(QStringLiteral("Даты рекомендованного следующего обращения:")), shown);
    if (!shown) continue;
    const QStringList first = rowTexts(u"lbData1");
    const QStringList names = rowTexts(u"lbData2");
    // Each work under its cartridge's line, the goods numbered through the table and
    // summed per item.
    const int work1 = first.indexOf(QStringLiteral("000123 Заправка:HP 12A"));
    const int work2 = first.indexOf(QStringLiteral("000123 Ремонт:HP 12A"));
    const int work3 = first.indexOf(QStringLiteral("000124 Заправка:HP 12A"));
    ASSERT_TRUE(work1 >= 0 && work2 > work1 && work3 > work2) << first.join(u'|').toStdString();
    QStringList goods;
    for (const QString& n : names)
      if (n == QStringLiteral("Тонер") || n == QStringLiteral("Чип")) goods << n;
    // Toner appears twice since goods are summed within one work only: the two write-offs of work
    // 81 become one row, while work 83 keeps its own.
    EXPECT_EQ(goods, (QStringList{"Тонер", "Чип", "Тонер"}));
    QStringList quantities;
    for (int n = 1; n <= pageCount(); ++n) {
      print::Page& p = page(n);
      // lbData1, lbData2, lbData6 and lbData7 with one index form a row, so the name found in the
      // second column picks the number, unit and quantity beside it. The index may have gaps,
      // hence exists before the caption is read. Work 81 gives 40 + 20 = 60 of toner and 1 chip,
      // work 83 gives 35.
      for (int i = 0; i <= p.UBound(u"lbData2"); ++i)
        if (p.exists(u"lbData2", i) && QStringList{"Тонер", "Чип"}.contains(p(u"lbData2", i).Caption().trimmed()))
          quantities << p(u"lbData1", i).Caption().trimmed() + u':' + p(u"lbData6", i).Caption().trimmed() + u':' +
                            p(u"lbData7", i).Caption().trimmed();
    }
    EXPECT_EQ(quantities, (QStringList{"1:г:60", "2:г:1", "3:г:35"}));
    // The next visit: the forecast and its work, numbered from 1; a card without a
    // forecast date prints an empty date beside the work its card plans (a new card's
    // default, a refill).
    QStringList visits;
    for (int n = 1; n <= pageCount(); ++n) {
      print::Page& p = page(n);
      // Visit rows are known by the comma between the code and the model, as in 000123,HP 12A; the
      // rows of works put the model after a colon and the goods here have no comma.
      for (int i = 0; i <= p.UBound(u"lbData2"); ++i)
        if (p.exists(u"lbData2", i) && p(u"lbData2", i).Caption().contains(u','))
          visits << p(u"lbData1", i).Caption().trimmed() + u'|' + p(u"lbData2", i).Caption().trimmed() + u'|' +
                        p(u"lbData3", i).Caption().trimmed() + u'|' + p(u"lbData6", i).Caption().trimmed();
    }
    // The literal #04/07/2025# has the month first, so it prints as 07.04.2025, the seventh of
    // April.
    EXPECT_EQ(visits, (QStringList{"1|000123,HP 12A|07.04.2025|Восстановление", "2|000124,HP 12A||Заправка"}));
  }
}

// Both settings give report 54, as the act has repairs only; the setting decides just whether the
// lists of works and goods are added.
TEST_F(ActWithRequisitesTest, Setting79ListsTheWorksAndGoodsOfEachRepairThatHasAny) {
  repairs(3);
  addRepairGoods();
  for (const char* setting : {"0", "1"}) {
    SCOPED_TRACE(setting);
    SetPar(79, QString::fromLatin1(setting));
    build(48, 6, 55);
    ASSERT_EQ(::ReportCode, 54);
    const QStringList first = rowTexts(u"lbData1");
    if (QLatin1String(setting) == QLatin1String("0")) {
      EXPECT_FALSE(first.contains(QStringLiteral("Работы"))) << first.join(u'|').toStdString();
      continue;
    }
    // 801: its works and the rollers issued; 802: its roller came back, so no line at
    // all; 803: works and no "Материалы".
    EXPECT_EQ(first.filter(QStringLiteral("Принтер HP LJ 1020")),
              (QStringList{"A001 Принтер HP LJ 1020", "A003 Принтер HP LJ 1020"}));
    // Headings are counted over the document: works for 801 and 803, materials for 801 alone.
    EXPECT_EQ(first.count(QStringLiteral("Работы")), 2);
    EXPECT_EQ(first.count(QStringLiteral("Материалы")), 1);
    const int a1 = first.indexOf(QStringLiteral("A001 Принтер HP LJ 1020"));
    // Three texts in a row from the first column show the nesting: the repair, the heading of its
    // works, then row number 1.
    EXPECT_EQ(first.mid(a1, 3).join(u'|'), QStringLiteral("A001 Принтер HP LJ 1020|Работы|1"));
    const QStringList names = rowTexts(u"lbData2");
    // One roller row, because the two issued for 801 are one row with a quantity and the one of
    // 802 has QTYout 0.
    EXPECT_EQ(names.count(QStringLiteral("Ролик")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Диагностика")), 2);
  }
}

// A repair numbered past 32767, as every repair of a few years' work is: its works and
// materials are listed like any other's.
TEST_F(ActWithRequisitesTest, TheMaterialsOfARepairWithALargeIdAreListed) {
  // Written out instead of using addRepairs, which numbers repairs from 801: here the number has
  // to be 50720, above the 16-bit limit, in AppRepair and in both goods rows. The goods have no
  // Id_unit either, and they must be listed without it.
  run({"INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (601, 55, 908, 'принтера', 1, 500, 500)",
       "INSERT INTO AppTypes (Id, Name) VALUES (921, 'Принтер')", "INSERT INTO CartManuf (Id, Name) VALUES (922, 'HP')",
       "INSERT INTO AppModels (Id, Name, Type, Manuf) VALUES (923, 'LJ 1020', 921, 922)",
       "INSERT INTO AppCards (ID, Serial, Model) VALUES (701, 'A001', 923)",
       "INSERT INTO AppRepair (Id, Cart, Id_actT) VALUES (50720, 701, 601)",
       "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (971, 'Услуги', 'Работа')",
       "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (972, 'Запчасти', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (976, 'Диагностика', 971)",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (977, 'Ролик', 972)",
       "INSERT INTO AppRepaireTovars (ID_main, Id_repair, Tovar, QTY, QTYout) VALUES (701, 50720, 976, 1, 0)",
       "INSERT INTO AppRepaireTovars (ID_main, Id_repair, Tovar, QTY, QTYout) VALUES (701, 50720, 977, 2, 2)"});
  SetPar(79, QStringLiteral("1"));
  build(48, 6, 55);
  // Checked before the lists, so that an error reported by the builder shows its own text and not
  // only as missing rows.
  EXPECT_EQ(messages(), QStringList());
  ASSERT_EQ(::ReportCode, 54);
  const QStringList first = rowTexts(u"lbData1");
  EXPECT_EQ(first.count(QStringLiteral("Работы")), 1) << first.join(u'|').toStdString();
  EXPECT_EQ(first.count(QStringLiteral("Материалы")), 1);
  const QStringList names = rowTexts(u"lbData2");
  EXPECT_TRUE(names.contains(QStringLiteral("Диагностика")));
  EXPECT_TRUE(names.contains(QStringLiteral("Ролик")));
}

}  // namespace
