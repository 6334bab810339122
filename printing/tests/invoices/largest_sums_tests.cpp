// Every figure of the Belarusian and Ukrainian documents, the acts with requisites and
// the cash memo stands whole on paper at the largest total the program takes, on one
// line, on two and over several pages: a figure too wide for its cell is drawn smaller,
// never cut at the cell's edge.
#include "RegionalDocumentFixture.h"

#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

using doctest::RegionalDocumentTest;
using documenttest::kLargestSum;
using documenttest::largestSums;

constexpr int kLineCounts[] = {1, 2, 75};

class LargestSumsTest : public RegionalDocumentTest {
 protected:
  void SetUp() override {
    RegionalDocumentTest::SetUp();
    account.sum = kLargestSum;
    account.pdv = QStringLiteral("20");
    run({"INSERT INTO AccountT (Id) VALUES (812)", "INSERT INTO AccountWork (Id, Name) VALUES (907, 'Заправка')",
         "INSERT INTO AccountWork (Id, Name) VALUES (908, 'Ремонт')",
         "INSERT INTO CartModels (Id, Name) VALUES (961, 'HP 12A')", "INSERT INTO AppTypes (Id, Name) VALUES (921, 'Принтер')",
         "INSERT INTO CartManuf (Id, Name) VALUES (922, 'HP')",
         "INSERT INTO AppModels (Id, Name, Type, Manuf) VALUES (923, 'LJ 1020', 921, 922)"});
  }

  // A document of the account (its id `act`, of that type) billing n lines at the largest
  // total: a cartridge work each, or an apparatus repair each.
  void storeDocument(int act, int type, int n, bool repairs) {
    run({QStringLiteral("INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (%1, 812, %2)").arg(act).arg(type)});
    const std::vector<documenttest::Line> lines = largestSums(n);
    for (int i = 1; i <= n; ++i) {
      const int id = act * 1000 + i;
      const QString sum = QString(lines[static_cast<std::size_t>(i - 1)].sum).replace(u',', u'.');
      run({QStringLiteral("INSERT INTO AccountAct (Id, Id_main, Id_work, Tovar, QTY, Price, Sum) VALUES (%1, %2, %3, "
                          "'картриджа', 1, %4, %4)")
               .arg(id)
               .arg(act)
               .arg(repairs ? 908 : 907)
               .arg(sum)});
      if (repairs)
        run({QStringLiteral("INSERT INTO AppCards (ID, Serial, SerialOld, Model) VALUES (%1, 'A%1', 'SN-1', 923)").arg(id),
             QStringLiteral("INSERT INTO AppRepair (Id, Cart, Id_actT) VALUES (%1, %1, %1)").arg(id)});
      else
        run({QStringLiteral("INSERT INTO CartCards (ID, BarCode, Model) VALUES (%1, '%1', 961)").arg(id),
             QStringLiteral("INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (%1, %1, %1)").arg(id)});
    }
  }

  void expectWhole(int code, int param, int param2) {
    build(code, param, param2);
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(cutFigures(), QStringList{});
  }
};

// The invoices and the act of the account window's lines, in both countries' layouts and
// the Ukrainian one on A4 and on A5, in both document languages.
TEST_F(LargestSumsTest, TheInvoicesAndTheBelarusianActShowEveryFigureWhole) {
  const struct {
    int code, param;
    const char* country;
    int language;
  } documents[] = {{29, 0, "2", 0}, {38, 0, "2", 0}, {30, 6, "2", 0}, {39, 0, "3", 0}, {39, 0, "3", 1},
                   {39, 1, "3", 0}};
  for (const auto& d : documents) {
    WriteParTotal(37, QString::fromLatin1(d.country));
    DocLanguage = d.language;
    for (const int n : kLineCounts) {
      SCOPED_TRACE(QStringLiteral("code %1 (%2), language %3, %4 lines").arg(d.code).arg(d.param).arg(d.language).arg(n).toStdString());
      account.lines = largestSums(n);
      expectWhole(d.code, d.param, 55);
    }
  }
  DocLanguage = 0;
}

// The sum in words is written out at the largest total too: the invoice-contract's
// "На сумму:" line names its milliards.
TEST_F(LargestSumsTest, TheSumInWordsIsWrittenAtTheLargestTotal) {
  WriteParTotal(37, QStringLiteral("2"));
  account.lines = largestSums(1);
  build(29, 0, 55);
  EXPECT_TRUE(textOf(page(pageCount())).contains(
      QStringLiteral("На сумму: девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов "
                     "девятьсот девяносто девять тысяч девятьсот девяносто девять белорусских рублей")))
      << textOf(page(pageCount())).toStdString();
}

// The documents that read their lines from the database: the acts with requisites per
// cartridge and per apparatus, and the cash memo.
TEST_F(LargestSumsTest, TheActsWithRequisitesAndTheCashMemoShowEveryFigureWhole) {
  int act = 60;
  for (const int n : kLineCounts) {
    SCOPED_TRACE(QStringLiteral("%1 lines").arg(n).toStdString());
    for (const bool repairs : {false, true}) {
      storeDocument(++act, 6, n, repairs);
      account.actId = QString::number(act);
      account.actType = QStringLiteral("6");
      expectWhole(48, 6, act);
    }
    storeDocument(++act, 17, n, false);
    account.actId = QString::number(act);
    account.actType = QStringLiteral("17");
    expectWhole(49, 17, act);
  }
}

}  // namespace
