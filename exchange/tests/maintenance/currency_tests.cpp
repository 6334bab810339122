// The change of the currency: receipts by their period's rate, totals and prices by the
// last, once and all or nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Clock.h"
#include "FailingWrites.h"
#include "MainDatabase.h"
#include "VbError.h"
#include "Worksheet.h"
#include "XlsxWriter.h"
#include "exchange/CurrencyChange.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/clsExcelRead.h"

namespace {

class CurrencyTest : public testsupport::MainDatabaseTest {
 protected:
  CurrencyTest() : clock(vb::Date::fromParts(2026, 6, 1, 9, 0, 0)) {
    run({"INSERT INTO Tovars (Id, Name, LastPrice, PriceSale) VALUES (1, 'Тонер', 10, 20)",
         "INSERT INTO TovarsSpec (Id, Id_main, Price, PriceVK) VALUES (1, 1, 30, 40)",
         "INSERT INTO CartCards (ID, BarCode, TotalSum) VALUES (1, 'TST1', 100)",
         "INSERT INTO WHInputT (Id, Date, WH) VALUES (1, #12/31/1989#, 1)",
         "INSERT INTO WHInputT (Id, Date, WH) VALUES (2, #01/09/2026#, 1)",
         "INSERT INTO WHInputT (Id, Date, WH) VALUES (3, #01/10/2026#, 1)",
         "INSERT INTO WHInputT (Id, Date, WH) VALUES (4, #02/01/2026#, 1)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (1, 1, 1, 2, 10, 20)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (2, 2, 1, 2, 10, 20)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (3, 3, 1, 1, 10.01, 10.01)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (4, 4, 1, 2, 10, 20)"});
  }
  static const std::vector<CurrencyRate>& rates() {
    // Up to the 10th of January at 0.5, then to the 1st of February at 2; a row not
    // later than the one before converts nothing.
    static const std::vector<CurrencyRate> r{
        {QDate(2026, 1, 10), 0.5}, {QDate(2026, 1, 5), 7}, {QDate(2026, 2, 1), 0.5}};
    return r;
  }
  testsupport::FixedClock clock;
};

TEST_F(CurrencyTest, ReceiptsByTheirPeriodTotalsAndPricesByTheLastRate) {
  const Outcome o = ChangeCurrency(rates());
  ASSERT_TRUE(o);
  EXPECT_EQ(rows("SELECT Id, Price, Sum FROM WHInput ORDER BY Id"),
            (QStringList{"1|10|20",   // before 1990: untouched
                         "2|5|10",    // 2 at 10 with 0.5
                         "3|5|5",     // on the row's date: the next period's rate; 5.005 to the even 5.00
                         "4|10|20"}))  // from the last date on: untouched
      << "the row of the 5th converted nothing, and the 10th's period did not start again at the 5th";
  EXPECT_EQ(rows("SELECT TotalSum FROM CartCards"), QStringList{"50"});
  EXPECT_EQ(rows("SELECT LastPrice, PriceSale FROM Tovars"), QStringList{"5|10"});
  EXPECT_EQ(rows("SELECT Price, PriceVK FROM TovarsSpec"), QStringList{"15|20"});
  EXPECT_EQ(rows("SELECT Count(*) FROM Jrn WHERE TextG LIKE 'Смена валюты учета*'"), QStringList{"1"});
  EXPECT_EQ(ReadParTotal(kCurrencyChangedSetting, QString()), QStringLiteral("01.06.2026"));

  // A second run would convert everything again: refused, naming the first.
  const Outcome again = ChangeCurrency(rates());
  EXPECT_FALSE(again);
  EXPECT_TRUE(again.refusal().text.contains(QStringLiteral("01.06.2026")));
  EXPECT_EQ(rows("SELECT TotalSum FROM CartCards"), QStringList{"50"});
}

// A converted batch's sum is its quantity at its new price, and the receipt and the issue
// that hold it follow; a rate that would take a batch or a card's goods past the greatest
// sum converts nothing, naming it.
TEST_F(CurrencyTest, EachConvertedSumIsWhatItsLinesGiveWithinTheGreatestSum) {
  run({"UPDATE WHInput SET QTY = 3, Price = 10.01, Sum = 30.03 WHERE Id = 2",
       "INSERT INTO WHOutputT (Id, [Date], WH, Sum) VALUES (9, #01/09/2026#, 1, 10.01)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (90, 9, 2, 1, 1)"});
  ASSERT_TRUE(ChangeCurrency(rates()));
  // 10,01 × 0,5 is 5,00 to the even kopeck: 3 of them, not 15,015 to the kopeck.
  EXPECT_EQ(rows("SELECT Price, Sum FROM WHInput WHERE Id = 2"), QStringList{"5|15"});
  EXPECT_EQ(rows("SELECT Sum FROM WHInputT WHERE Id = 2"), QStringList{"15"});
  EXPECT_EQ(rows("SELECT Sum FROM WHOutputT WHERE Id = 9"), QStringList{"5"});

  SetParTotal(kCurrencyChangedSetting, QString());
  run({"INSERT INTO WHInputT (Id, Date, WH) VALUES (5, #01/20/2026#, 1)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (5, 5, 1, 1000, 2000000, 2000000000)"});
  const QStringList before = testsupport::wholeMainDatabase();
  int error = 0;
  QString said;
  try {
    ChangeCurrency({{QDate(2026, 3, 1), 999999}});
  } catch (const vb::Error& e) {
    error = e.number();
    said = e.description();
  }
  EXPECT_EQ(error, 5);
  EXPECT_EQ(said, QStringLiteral("Партия «Тонер»: сумма строки (цена × количество) не может быть больше 999 999 999 999,99!"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  // A card's goods at the last rate, likewise.
  run({"DELETE FROM WHInput WHERE Id = 5", "UPDATE CartCards SET TotalSum = 2000000"});
  const QStringList withCard = testsupport::wholeMainDatabase();
  try {
    ChangeCurrency({{QDate(2026, 3, 1), 999999}});
    said.clear();
  } catch (const vb::Error& e) {
    said = e.description();
  }
  EXPECT_EQ(said, QStringLiteral("Картридж «TST1»: сумма товаров картриджа не может быть больше 999 999 999 999,99!"));
  EXPECT_EQ(testsupport::wholeMainDatabase(), withCard);
}

TEST_F(CurrencyTest, EachFailedWriteConvertsNothing) {
  testsupport::failEachWriteInTurn([] { ChangeCurrency(rates()); },
                                   {"WHInput", "CartCards", "Tovars", "TovarsSpec", "Jrn", "CartPar"});
}

TEST_F(CurrencyTest, ARateThatIsNoPositiveNumberIsRefused) {
  for (double bad : {0.0, -1.0, std::nan("")}) {
    const Outcome o = ChangeCurrency({{QDate(2026, 2, 1), bad}});
    EXPECT_FALSE(o);
    EXPECT_TRUE(o.refusal().refused());
  }
  EXPECT_EQ(rows("SELECT Price FROM WHInput WHERE Id = 2"), QStringList{"10"});
}

TEST_F(CurrencyTest, TheRatesAreReadFromTheWorkbookWithACommaOrAPoint) {
  EXPECT_EQ(ReadRate(QStringLiteral("0,5")), 0.5);
  EXPECT_EQ(ReadRate(QStringLiteral(" 2.25 ")), 2.25);
  EXPECT_EQ(ReadRate(QStringLiteral("курс")), std::nullopt);

  QTemporaryDir dir;
  xl::Worksheet sheet;
  sheet.setValue(1, 1, vb::Variant(vb::Date::fromParts(2026, 1, 10)));
  sheet.setValue(1, 2, vb::Variant(QStringLiteral("0,5")));
  sheet.setValue(2, 1, vb::Variant(QStringLiteral("01.02.2026")));
  sheet.setValue(2, 2, vb::Variant(2.0));
  sheet.setValue(3, 1, vb::Variant(QStringLiteral("итого")));
  sheet.setValue(3, 2, vb::Variant(1.0));
  sheet.setValue(4, 1, vb::Variant(QStringLiteral("01.03.2026")));
  sheet.setValue(4, 2, vb::Variant(3.0));
  const QString path = dir.filePath(QStringLiteral("курсы.xlsx"));
  xl::saveXlsx(sheet, path);
  clsExcelRead reader;
  dialogs.answerText(path);
  ASSERT_TRUE(reader.OpenFile(QStringLiteral("Выберите файл с курсами валюты")));
  const std::vector<CurrencyRate> read = ReadRates(reader);
  ASSERT_EQ(read.size(), 2u) << "the list ends at the first row that does not read";
  EXPECT_EQ(read[0].until, QDate(2026, 1, 10));
  EXPECT_EQ(read[0].rate, 0.5);
  EXPECT_EQ(read[1].until, QDate(2026, 2, 1));
  EXPECT_EQ(read[1].rate, 2.0);
}

TEST_F(CurrencyTest, TheCommandAsksFirstAndNoChangesNothing) {
  dialogs.answer(vb::vbNo);
  ValutaChange();
  EXPECT_EQ(messages(), QStringList{"Подтверждаете смену валюты учета?"});
  EXPECT_EQ(rows("SELECT Price FROM WHInput WHERE Id = 2"), QStringList{"10"});
}

}  // namespace
