// The Belarusian act of completed works (30).
#include <QJsonArray>

#include <functional>
#include <vector>

#include "QueryHook.h"
#include "RegionalDocumentFixture.h"
#include "TempDatabase.h"
#include "printing/AccountDocumentBuilders.h"
#include "XlsxProbe.h"

#include "foundation/Settings.h"

namespace {

using doctest::RegionalDocumentTest;

// The act's main table is laid out from account.lines, so tests of the page or the sheet insert no
// act rows. Only the materials tests need rows in the database, and their works are found through
// the lines of act 55 there.
class BelarusActTest : public RegionalDocumentTest {
 protected:
  void SetUp() override {
    RegionalDocumentTest::SetUp();
    WriteParTotal(37, QStringLiteral("2"));
    account.pdv = QStringLiteral("20");
    // Work, object, unit, quantity, price and sum. The price and the sum include VAT at the rate
    // above, so the builder has to take the tax out of 120, not add it.
    account.lines = {{"Ремонт", "принтера", "шт", "2", "60", "120"}};
  }
};

// From 2 at 60 with 20 % inside: the tax is 120 × 20 / 120 = 20, the net sum 100 and the net price
// 100 / 2 = 50. The cells checked are net price, net sum, rate, tax and gross sum, in this order.
TEST_F(BelarusActTest, ALineAtTwentyPerCentLaysOutAsItsGoldenPage) {
  build(30, 6, 55);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_TRUE(dialogs.messages().empty());
  expectGolden(1, QStringLiteral("act_b_30"));
  print::Page& p = page(1);
  QStringList cells;
  for (const char16_t* c : {u"lbData5", u"lbData6", u"lbData7", u"lbData8", u"lbData9"}) cells << p(c, 0).Caption().trimmed();
  EXPECT_EQ(cells, (QStringList{"50", "100", "20", "20", "120"}));
  // The letter before the number is the organisation's Prefix from its AccountOrg row, the number
  // and the date come from the account.
  EXPECT_EQ(p(u"lDat", 7).Caption(), QStringLiteral("А 9 от 07.03.2025"));
  EXPECT_EQ(p(u"lRep", 14).Caption(), QStringLiteral("Петров"));
  EXPECT_EQ(p(u"lRep", 1).Caption(), QStringLiteral("приема-передачи выполненных работ (оказанных услуг)"));
  const QString t = pdfTexts()[0];
  // The words name Belarusian roubles although the organisation's Valuta is plain рублей.
  EXPECT_TRUE(t.contains(QStringLiteral("Всего оказано услуг на сумму: сто двадцать белорусских рублей"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("В том числе НДС: двадцать белорусских рублей"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Основание отпуска товара (оказания услуги): Счет № 17 от 07.03.2025")));
  EXPECT_TRUE(t.contains(QStringLiteral("Цель приобретения : Для офиса")));
  EXPECT_TRUE(p(u"frSign").Visible());
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:6|55|07.03.2025")});
}

// The rate is text in the account and may hold something that is not a number. Such a rate must
// neither raise a message nor count as some percentage: the words for no VAT take its place in the
// line and in the summary, and the signatures are still laid out.
TEST_F(BelarusActTest, ARateTypedAsLettersPrintsTheWholeActWithoutVat) {
  account.pdv = QStringLiteral("двадцать");
  build(30, 6, 55);
  EXPECT_TRUE(dialogs.messages().empty());
  print::Page& p = page(1);
  EXPECT_EQ(p(u"lbData7", 0).Caption().trimmed(), QStringLiteral("Без НДС"));
  // Index 1 is the total row, directly after the only line; its tax cell holds a dash.
  EXPECT_EQ(p(u"lbData8", 1).Caption().trimmed(), QStringLiteral("-"));
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("В том числе НДС: Без НДС"))) << t.toStdString();
  EXPECT_TRUE(p(u"frSign").Visible());
}

// The account's own line is cleared first, so that the 45 lines added are the whole act. They have
// to be enough for a second page, which the assertion on the page count guards; otherwise the loop
// over later pages would check nothing.
TEST_F(BelarusActTest, AnActOverTwoPagesCarriesItsNumberOnlyOnTheFirstAndSignsAfterTheLastRow) {
  account.lines.clear();
  for (int i = 1; i <= 45; ++i)
    account.lines.push_back({"Заправка", QStringLiteral("картриджа %1").arg(i), "шт", "1", "12", "12"});
  build(30, 6, 55);
  ASSERT_GE(pageCount(), 2);
  EXPECT_TRUE(page(1)(u"frAct").Visible());
  // Pages count from 1, so the continuation pages start at 2.
  for (int n = 2; n <= pageCount(); ++n) {
    EXPECT_FALSE(page(n)(u"frAct").Visible()) << n;
    EXPECT_FALSE(page(n)(u"fmHeader").Visible()) << n;
  }
  print::Page& last = page(pageCount());
  const print::Ctl sign = last(u"frSign");
  ASSERT_TRUE(sign.Visible());
  // The last index on the last page is taken as the lowest row. The signatures must start no
  // higher than it and end above the footer, which fails if their frame stays at its designed
  // place or runs off the page.
  const int lastRow = last.UBound(u"lbData2");
  EXPECT_GE(sign.Top(), last(u"lbData2", lastRow).Top());
  EXPECT_LE(sign.Top() + sign.Height(), last(u"fmFooter").Top());
  // The continuation pages' requisites in the Belarusian order of the act.
  EXPECT_TRUE(last(u"lDat", 0).Caption().endsWith(QStringLiteral("УНП:190000001"))) << last(u"lDat", 0).Caption().toStdString();
}

}  // namespace

namespace {

// The unnamed namespace is opened a second time, but within one source file it is the same
// namespace, so the fixture class above is still visible. The materials come from two tables, both
// keyed by the CartCardsTable row 81: WHOutput for goods taken from stock, priced by their WHInput
// receipt, and WorkOutput for work recorded with its own price.
TEST_F(BelarusActTest, MaterialsListAWorksGoodsAndRecordedWorkUnderItsTitledGroup) {
  run({"INSERT INTO AccountT (Id) VALUES (812)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (55, 812, 6)",
       "INSERT INTO AccountWork (Id, Name) VALUES (907, 'Заправка')",
       "INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (501, 55, 907, 'картриджа', 1, 120, 120)",
       "INSERT INTO CartModels (Id, Name) VALUES (961, 'HP 12A')",
       "INSERT INTO CartCards (ID, BarCode, Model) VALUES (71, '000123', 961)",
       "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (81, 71, 501)",
       "INSERT INTO TovarsUnit (Id, Name) VALUES (931, 'г')",
       "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (941, 'Тонер', 931)",
       "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (942, 'Чип', 931)",
       "INSERT INTO Tovars (Id, Name, Id_unit) VALUES (943, 'Чистка', 931)",
       "INSERT INTO WHInputT (Id) VALUES (951)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price) VALUES (952, 951, 941, 1000, 0.125)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price) VALUES (953, 951, 942, 10, 7)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (954, 81, 952, 2, 60)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (955, 81, 953, 2, 1)",
       "INSERT INTO WorkOutput (Id_main, Id_Tovar, QTY, Price) VALUES (81, 943, 1, 5)"});
  SetPar(79, QStringLiteral("1"));
  build(30, 6, 55);
  EXPECT_TRUE(dialogs.messages().empty()) << messages().join(u'|').toStdString();
  // Just the first page is read, here and in the loops below, so the act's one line and its
  // materials have to fit on it.
  const QString t = pdfTexts()[0];
  EXPECT_TRUE(t.contains(QStringLiteral("следующие материалы:"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Заправка картриджа 000123"))) << t.toStdString();
  print::Page& p = page(1);
  // The group's title carries its sum: the recorded work 5, the toner 7.5, the chip 7.
  QStringList names, numbers, sums;
  // The columns are shared with the act's own table, whose row stands on the same page; matching
  // by the three names leaves that row and the headings out.
  for (int i = 0; i <= p.UBound(u"lbData2"); ++i) {
    const QString name = p(u"lbData2", i).Caption().trimmed();
    if (QStringList{"Чистка", "Тонер", "Чип"}.contains(name)) {
      names << name;
      numbers << p(u"lbData1", i).Caption().trimmed();
      sums << p(u"lbData9", i).Caption().trimmed();
    }
  }
  // Recorded work comes before the goods from stock, and the numbering runs through both.
  EXPECT_EQ(names, (QStringList{"Чистка", "Тонер", "Чип"}));
  EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
  // Quantity times price: 1 × 5, 60 × 0.125 = 7.5 and 1 × 7, printed with a decimal comma and
  // without trailing zeros.
  EXPECT_EQ(sums, (QStringList{"5", "7,5", "7"}));
  // Stays false when no title is found, so a missing group fails just as a wrong sum does. The
  // account's own line is Ремонт принтера, so this title can only come from the database; 5 + 7.5
  // + 7 = 19.5.
  bool titled = false;
  for (int i = 0; i <= p.UBound(u"lbData1"); ++i)
    if (p(u"lbData1", i).Caption().contains(QStringLiteral("Заправка картриджа 000123")))
      titled = p(u"lbData9", i).Caption().trimmed() == QStringLiteral("19,5");
  EXPECT_TRUE(titled);
}

// A repair and a cartridge work of the same numbers on one act: the repair lists the
// goods issued for its own lines and its works, never a cartridge work's recorded goods
// nor what was issued for another repair of the same apparatus, and the cartridge's group
// stays apart from the repair's though the cartridge's number is the repair line's.
TEST_F(BelarusActTest, EachWorkListsOnlyItsOwnMaterials) {
  run({"INSERT INTO AccountT (Id) VALUES (812)", "INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (55, 812, 6)"});
  addRepairs(55, 1);  // act line 601: repair 801 of apparatus 701 (A001)
  // The numbers collide on purpose. Card 601 has the number of the repair's act line, and
  // CartCardsTable row 801 that of the repair, so a lookup by number alone in the wrong table
  // would bring in the good at 99. Both stock issues for repairs carry apparatus 701 in
  // WHOutputT.Id_srvT; only WHOutput.Id_srv, which names the AppRepaireTovars row (961 or 963),
  // tells repair 801 from 809.
  run({
       "INSERT INTO AccountWork (Id, Name) VALUES (907, 'Заправка')",
       "INSERT INTO AccountWork (Id, Name) VALUES (908, 'Ремонт')",
       "INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (502, 55, 907, 'картриджа', 1, 120, 120)",
       "INSERT INTO CartModels (Id, Name) VALUES (961, 'HP 12A')",
       "INSERT INTO CartCards (ID, BarCode, Model) VALUES (601, '000123', 961)",
       "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (81, 601, 502)",
       // A cartridge work of another act whose number is the repair's, with a recorded good.
       "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (801, 601, 0)",
       "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (971, 'Услуги', 'Работа')",
       "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (972, 'Запчасти', 'Товар')",
       "INSERT INTO TovarsUnit (Id, Name) VALUES (931, 'шт')",
       "INSERT INTO Tovars (Id, Name, Id_unit, Id_main) VALUES (941, 'Тонер', 931, 972)",
       "INSERT INTO Tovars (Id, Name, Id_unit, Id_main) VALUES (942, 'Чужой тонер', 931, 972)",
       "INSERT INTO Tovars (Id, Name, Id_unit, Id_main) VALUES (943, 'Ролик', 931, 972)",
       "INSERT INTO Tovars (Id, Name, Id_unit, Id_main) VALUES (944, 'Чужой ролик', 931, 972)",
       "INSERT INTO Tovars (Id, Name, Id_unit, Id_main) VALUES (945, 'Диагностика', 931, 971)",
       "INSERT INTO WorkOutput (Id_main, Id_Tovar, QTY, Price) VALUES (801, 942, 1, 99)",
       "INSERT INTO WHInputT (Id) VALUES (951)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price) VALUES (952, 951, 941, 1000, 0.125)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price) VALUES (953, 951, 943, 10, 4)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price) VALUES (954, 951, 944, 10, 50)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (955, 81, 952, 2, 60)",
       // The repair's own lines: a roller issued from stock and the diagnostics.
       "INSERT INTO AppRepaireTovars (ID, ID_main, Id_repair, Tovar, QTY, QTYout, Price) VALUES (961, 701, 801, 943, 2, 2, 6)",
       "INSERT INTO AppRepaireTovars (ID, ID_main, Id_repair, Tovar, QTY, QTYout, Price) VALUES (962, 701, 801, 945, 1, 0, 10)",
       "INSERT INTO WHOutputT (Id, Id_srvT) VALUES (971, 701)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_srv) VALUES (972, 971, 953, 1, 2, 961)",
       // Another repair of the same apparatus, billed elsewhere, with its own issue.
       "INSERT INTO AppRepair (Id, Cart, Id_actT) VALUES (809, 701, 0)",
       "INSERT INTO AppRepaireTovars (ID, ID_main, Id_repair, Tovar, QTY, QTYout, Price) VALUES (963, 701, 809, 944, 1, 1, 60)",
       "INSERT INTO WHOutputT (Id, Id_srvT) VALUES (973, 701)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_srv) VALUES (974, 973, 954, 1, 1, 963)"});
  SetPar(79, QStringLiteral("1"));
  build(30, 6, 55);
  EXPECT_TRUE(dialogs.messages().empty()) << messages().join(u'|').toStdString();
  // The block's rows in order: a group's title with its sum, then its goods and works.
  QStringList rows;
  for (int n = 1; n <= pageCount(); ++n) {
    print::Page& p = page(n);
    // Finds where the materials start: the row after the one whose second column is the heading
    // Наименование. On a page without that heading the result is one past the last index, so the
    // loop below adds nothing from it.
    const int materials = [&] {
      for (int i = 0; i <= p.UBound(u"lbData1"); ++i)
        if (p(u"lbData2", i).Caption().trimmed() == QStringLiteral("Наименование")) return i + 1;
      return p.UBound(u"lbData1") + 1;
    }();
    for (int i = materials; i <= p.UBound(u"lbData1"); ++i) {
      // Hidden controls can keep a caption, so they are passed over before their text is read.
      if (!p(u"lbData1", i).Visible()) continue;
      // The block ends where the purpose of the purchase follows it.
      if (p(u"lbData1", i).Caption().trimmed().startsWith(QStringLiteral("Цель приобретения"))) break;
      // A group's title has its name cell hidden. It is read as empty, which gives the two bars
      // together in the expected titles and tells them from the numbered rows.
      const QString name = p(u"lbData2", i).Visible() ? p(u"lbData2", i).Caption().trimmed() : QString();
      rows << (p(u"lbData1", i).Caption().trimmed() + u'|' + name + u'|' + p(u"lbData9", i).Caption().trimmed());
    }
  }
  // The numbering starts again in the repair's group. Its roller is valued at the receipt's price,
  // 2 × 4 = 8, and not at the 6 on the repair's own row, which would give 12; the diagnostics have
  // no stock issue and take their own price, 10. Together they make 18, and neither foreign good
  // appears.
  EXPECT_EQ(rows, (QStringList{"Заправка картриджа 000123||7,5", "1|Тонер|7,5", "Ремонт принтера A001||18", "1|Ролик|8",
                               "2|Диагностика|10"}))
      << rows.join(u'\n').toStdString();
}

// The acts' materials are read from the act's own works and repairs: by the index of the
// write-offs' type they would read every write-off into every work of every year, and
// without the repairs' index of their document line every repair and its goods.
TEST_F(BelarusActTest, TheActsMaterialsAreReadFromTheActsOwnWorks) {
  run({"INSERT INTO AccountT (Id) VALUES (812)", "INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (55, 812, 6)",
       "INSERT INTO AccountAct (Id, Id_main, Tovar, QTY, Price, Sum) VALUES (502, 55, 'картриджа', 1, 120, 120)",
       "INSERT INTO CartCards (ID, BarCode) VALUES (601, '000123')",
       "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (81, 601, 502)",
       "INSERT INTO Tovars (Id, Name) VALUES (941, 'Тонер')",
       "INSERT INTO WHInput (Id, Id_Tovar, QTY, Price) VALUES (952, 941, 1000, 0.125)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (955, 81, 952, 2, 60)"});
  SetPar(79, QStringLiteral("1"));
  // Two builders are held to the same rule. The act of works is called directly, without building
  // a page, and its list has no Id_srv search, as that one is asked of the Belarusian act alone.
  const struct {
    const char* what;
    std::function<void()> code;
    std::vector<const char*> searches;  // beside the cartridge works' write-offs by the act's works
  } cases[] = {{"the Belarusian act",
                [&] { build(30, 6, 55); },
                {"AppRepair.Id_actT (Id_actT=?)", "AppRepaireTovars.Id_repair (Id_repair=?)",
                 "WHOutput.Id_srv (Id_srv=?)"}},
               {"the act of works",
                [] { printing::ActMaterials(55); },
                {"AppRepair.Id_actT (Id_actT=?)", "AppRepaireTovars.Id_repair (Id_repair=?)"}}};
  for (const auto& c : cases) {
    QStringList plans;
    {
      // Keeps the plans of reading queries on the main database that mention WHOutput.Type;
      // actions, other databases and unrelated queries are passed by. The hook lives in its own
      // block, so it is gone before the plans are examined and before the next case starts.
      dao::ScopedQueryHook hook([&](const dao::Database& db, const QString& sql, const dao::Params&, bool action) {
        if (db.handle() == MainDb.handle() && !action && sql.contains(QLatin1String("WHOutput.Type")))
          plans << testutils::queryPlan(MainDb, sql).join(QStringLiteral("; "));
      });
      c.code();
    }
    // Without this, a builder whose queries no longer match the filter would leave the list empty
    // and the loops below would pass without checking anything.
    ASSERT_FALSE(plans.isEmpty()) << c.what;
    // The cartridge works' write-offs: by the act's works, never by the type's index; a
    // repair's goods by the repairs of the act's lines, never by reading them all.
    for (const QString& plan : plans) {
      // The demand is on each collected plan by itself, so a builder that split cartridges and
      // repairs into separate queries mentioning WHOutput.Type would fail here and the test would
      // have to change with it.
      for (const char* search : c.searches)
        EXPECT_TRUE(plan.contains(QLatin1String(search))) << c.what << ": " << search << " in " << plan.toStdString();
      EXPECT_TRUE(plan.contains(QLatin1String("CartCardsTable.Id_actT (Id_actT=?)")) &&
                  plan.contains(QLatin1String("WHOutput.Id_main (Id_main=?)")))
          << c.what << ": " << plan.toStdString();
      // Both are matched as parts of the plan's text. SCAN AppRepair is also the beginning of SCAN
      // AppRepaireTovars, so reading the whole table of repair goods is refused by the same
      // string.
      for (const char* whole : {"INDEX WHOutput.Type", "SCAN AppRepair"})
        EXPECT_FALSE(plan.contains(QLatin1String(whole))) << c.what << ": " << plan.toStdString();
    }
  }
}

// The sheet: the title over the nine columns, the parties, the line's figures as numbers,
// the total row without a VAT cell, then the words, the basis and both requisite blocks
// on one line each.

TEST_F(BelarusActTest, TheSheetHoldsTheLineTheTotalAndBothParties) {
  build(30, 6, 55);
  // The sheet can be read only if the build left an Excel export, so the test stops here when
  // there is none.
  ASSERT_TRUE(container->hasExcelExport());
  const QJsonObject dump = sheet();
  // Row 12 is the heading, 13 the line and 14 the total. The figures must be of numeric type, not
  // text that looks alike: 2 × 50 = 100 net, 20 of tax, 120 in all. A nullptr type is for the cell
  // that must hold nothing.
  xltest::expectCells(dump, {{"B1", "s", QStringLiteral("Акт приема-передачи выполненных работ (оказанных услуг) № А 9 от 07.03.2025")},
                             {"A3", "s", QStringLiteral("Исполнитель: ООО Тонер")},
                             {"A4", "s", QStringLiteral("Код: 190000001")},
                             {"A10", "s", QStringLiteral("Заказчик: Иванов И.И.       факс: ")},
                             {"A12", "s", QStringLiteral("№")},
                             {"G12", "s", QStringLiteral("Ставка НДС, %")},
                             {"A13", "n", 1},
                             {"B13", "s", QStringLiteral("Ремонт принтера")},
                             {"D13", "n", 2},
                             {"E13", "n", 50},
                             {"F13", "n", 100},
                             {"G13", "n", 20},
                             {"H13", "n", 20},
                             {"I13", "n", 120},
                             {"A14", "s", QStringLiteral("Итого на сумму (белорусских рублей):")},
                             {"F14", "n", 100},
                             {"H14", nullptr, {}},
                             {"I14", "n", 120}});
  // The merged ranges are compared as text, so they must match exactly: the title starts at column
  // B, the parties at A, and the total's label covers A to E, up to the net sum in F.
  const QJsonArray merges = dump.value(QStringLiteral("merges")).toArray();
  for (const char* m : {"B1:I1", "A3:I3", "A14:E14"}) EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m;
  EXPECT_EQ(xltest::cell(dump, "A12").value(QStringLiteral("fill")).toString(), QStringLiteral("FF666699"));
  // These texts are looked for anywhere on the sheet, as their rows depend on what stands above
  // them. The customer appears here under NameFull from the Clients row, while cell A10 shows the
  // account's client; the УНП values are the organisation's OKPO and the client's IndCode.
  const QStringList texts = sheetTexts(dump);
  for (const char* text : {"Всего оказано услуг на сумму: сто двадцать белорусских рублей",
                           "В том числе НДС: двадцать белорусских рублей",
                           "Основание отпуска товара (оказания услуги): Счет № 17 от 07.03.2025",
                           "ООО Тонер УНП:190000001 г. Минск, ул. Лесная, 1 р/с 3012000000001 Беларусбанк",
                           "ЧУП Иванов и партнеры УНП:590000002 г. Гомель, ул. Мира, 5 р/с 3012111111111 Приорбанк"})
    EXPECT_TRUE(texts.join(u'\n').contains(QString::fromUtf8(text))) << text << "\n" << texts.join(u'\n').toStdString();
}

}  // namespace
