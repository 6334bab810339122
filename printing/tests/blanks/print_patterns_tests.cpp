/*
 * Prints invoices, acts and tax invoices into Excel workbooks and checks what ends up in the
 * files, on the desktop and in the message boxes. A test builds its document from the helpers,
 * prints it into the fixture's own program folder, reads the copy back with xltest::dump and
 * compares single cells. Scripted dialogs give the worker's answers and a recording desktop notes
 * what was opened, so no window is needed. The expected row numbers depend on the count of lines:
 * each line beyond the rows of the blank pushes the totals down by one. File names and the pattern
 * of amounts are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include "Desktop.h"
#include "Dialogs.h"
#include "MainDatabase.h"
#include "ProgramFolder.h"
#include "XlsxProbe.h"
#include "printing/AmountText.h"
#include "printing/PrintPatterns.h"

using xltest::expectCells;

namespace {

const QString kAccountBlank = QStringLiteral("Patterns/Accounts/Account.xlsx");
const QString kActBlank = QStringLiteral("Patterns/Acts/Act.xlsx");
const QString kTaxBlank = QStringLiteral("PDV/PDV.xlsx");

// Sums in words as "<amount> <currency> <cents>", enough to see what was spelt where.
QString words(double amount, const QString& currency, const QString& cents) {
  return QStringLiteral("%1 %2 %3").arg(vb::formatNumber(amount), currency, cents);
}

// Numbers are passed as text with a decimal comma and are read only when the document is printed,
// which lets a test put in a text that is no number.
BlankLine line(const char* work, const char* goods, const char* quantity, const char* price, const char* sum) {
  return BlankLine{QString::fromUtf8(work), QString::fromUtf8(goods), QStringLiteral("шт"), QString::fromUtf8(quantity),
                   QString::fromUtf8(price), QString::fromUtf8(sum)};
}

// Four lines of 2900,50 in all, 483,42 of it VAT at 20 %.
std::vector<BlankLine> fourLines() {
  // The third line has no goods name, which shows that the blank between work and goods stays in
  // the cell. The first line alone serves the documents of one line.
  return {line("Заправка", "HP 12A", "2", "350", "700"), line("Восстановление", "Canon 725", "1", "1250,5", "1250,5"),
          line("Замена барабана", "", "1", "800", "800"), line("Тонер", "Тонер 80 г", "1,5", "100", "150")};
}

// The lengths matter to the tax invoice: twelve digits of tax number, ten of telephone, nine of
// certificate, and a contract text of exactly five words, the third its number and the fifth its
// date.
BlankClient client() {
  BlankClient c;
  c.name = QStringLiteral("ООО «Ромашка»");
  c.nameBrief = QStringLiteral("Ромашка");
  c.address = QStringLiteral("Киев, ул. Садовая, 5");
  c.kpp = QStringLiteral("770101001");
  c.account = QStringLiteral("40702810000000000001");
  c.bank = QStringLiteral("Банк «Восток»");
  c.accountCorr = QStringLiteral("30101810000000000002");
  c.mfo = QStringLiteral("044525000");
  c.okpo1 = QStringLiteral("12345678");
  c.indCode = QStringLiteral("123456789012");
  c.phone = QStringLiteral("0441234567");
  c.svidNumber = QStringLiteral("987654321");
  c.contractText = QStringLiteral("Договор поставки 15/3 от 01.02.2024");
  return c;
}

// The true is clientKnown; a rate of 0 makes an invoice without VAT.
ExcelAccount invoice(std::vector<BlankLine> lines, double rate = 20) {
  return ExcelAccount{QStringLiteral("15"), QStringLiteral("12.03.2024"), rate, true, client(), std::move(lines)};
}

ExcelDocument document(std::vector<BlankLine> lines, const QString& number = QStringLiteral("45")) {
  return ExcelDocument{number, QStringLiteral("14.03.2024"), QStringLiteral("15"), QStringLiteral("12.03.2024"), 20,
                       client(), std::move(lines)};
}

QStringList strings(const QJsonValue& array) {
  QStringList out;
  for (const QJsonValue& v : array.toArray()) out << v.toString();
  return out;
}

// A program folder with the blanks the build writes.
class ExcelBlanks : public ::testing::Test {
 protected:
  // Each test gets fresh blanks, so it may delete or replace them. The folders come first because
  // QFile::copy makes none, and a failed assertion here keeps the test body from running.
  void SetUp() override {
    for (const QString& blank : {kAccountBlank, kActBlank, kTaxBlank}) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(folder_.filePath(blank)).path()));
      ASSERT_TRUE(QFile::copy(QStringLiteral(KARVO_PROGRAM_FOLDER "/") + blank, folder_.filePath(blank))) << blank.toStdString();
    }
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : dialogs_.messages()) out << m.prompt;
    return out;
  }
  // The files of a folder under the program folder.
  QStringList files(const QString& folder) const {
    // Subfolders are left out, so an empty list means no stray file there, whatever folders it
    // holds.
    return QDir(folder_.filePath(folder)).entryList(QDir::Files, QDir::Name);
  }

  testsupport::ProgramFolder folder_{testsupport::ProgramFolder::Settings::Leave};
  vb::ScriptedDialogs dialogs_;
  xl::RecordingDesktop desktop_;
  testsupport::FixedClock clock_{vb::Date::fromParts(2024, 3, 14, 10, 30, 0)};
};

}  // namespace

// With one line nothing is inserted: the line stays in row 27 and the totals in rows 28 to 30. The
// VAT is taken out of the sum, not added to it: 700 * 20 / 120 = 116.67.
TEST_F(ExcelBlanks, InvoiceOfOneLineFillsTheLineRowOnly) {
  const QString copy = PrintExcelAccount(invoice({fourLines()[0]}), words);
  EXPECT_EQ(copy, folder_.filePath("Patterns/Accounts/15.xlsx"));
  EXPECT_EQ(desktop_.opened(), std::vector<QString>{copy});
  EXPECT_TRUE(messages().isEmpty());
  const QJsonObject d = xltest::dump(copy);
  // The second field is the kind of cell: n a number, s a text or a formula with its equals sign,
  // d a date, nullptr a cell that must be empty.
  expectCells(d, {
      {"B19", "s", "СЧЕТ № 15 от 12.03.2024"},
      {"B21", "s", "Заказчик: ООО «Ромашка»"},
      {"B22", "s", "Плательщик: ООО «Ромашка»"},
      {"B27", "n", 1},
      {"C27", "s", "Заправка HP 12A"},
      {"K27", "s", "шт"},
      {"L27", "n", 2},
      {"M27", "n", 350},
      {"N27", "n", 700},
      {"N28", "n", 700},
      {"N29", "n", 116.67},
      {"N30", "n", 700},  // to pay: the total, which holds the VAT
      {"B31", "s", "=\"Всего наименований \"&COUNT(B27:B27)&\", на сумму \"&FIXED(N30,2)&\" руб.\""},
      {"B32", "s", "К оплате: 700 руб коп в т.ч. НДС: 116,67 руб коп"},
      {"B28", nullptr, {}},
  });
}

// Three rows go in under row 27, so the total moves from N28 to N31 and the amount to pay from N30
// to N33. The range in the counting formula must widen to B27:B30 as well, or only the first line
// would be counted.
TEST_F(ExcelBlanks, InvoiceOfFourLinesInsertsThreeRowsAndItsTotalsFollow) {
  const QString copy = PrintExcelAccount(invoice(fourLines()), words);
  const QJsonObject d = xltest::dump(copy);
  expectCells(d, {
      {"B30", "n", 4},
      {"C30", "s", "Тонер Тонер 80 г"},
      {"C29", "s", "Замена барабана "},
      {"L30", "n", 1.5},
      {"M28", "n", 1250.5},
      {"N31", "n", 2900.5},
      {"N32", "n", 483.42},
      {"N33", "n", 2900.5},
      {"K31", "s", "Итого:"},
      {"K33", "s", "Всего к оплате:"},
      {"B34", "s", "=\"Всего наименований \"&COUNT(B27:B30)&\", на сумму \"&FIXED(N33,2)&\" руб.\""},
      {"B35", "s", "К оплате: 2900,5 руб коп в т.ч. НДС: 483,42 руб коп"},
  });
  // Each inserted row needs its own merge from C to J, and the merges of the totals must move down
  // with their cells.
  const QStringList merges = strings(d["merges"]);
  for (const char* m : {"C27:J27", "C28:J28", "C29:J29", "C30:J30", "K31:M31", "B34:N34", "B35:N35"})
    EXPECT_TRUE(merges.contains(m)) << m;
  // The print area has to reach past the inserted rows, or the foot of the form would be cut off
  // on paper.
  EXPECT_EQ(d["printArea"].toString(), "$A$1:$P$42");
  // Every line has the line row's look.
  EXPECT_EQ(xltest::cell(d, "N30")["format"].toString(), "# ##0.00");
  EXPECT_EQ(xltest::cell(d, "C30")["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
}

// At rate 0 the VAT cell stays empty rather than holding 0, while the text below still names a VAT
// of 0. The total does not change, since the sums of the lines are taken as they are.
TEST_F(ExcelBlanks, InvoiceWithoutVatLeavesTheVatCellAndSaysZero) {
  const QJsonObject d = xltest::dump(PrintExcelAccount(invoice(fourLines(), 0), words));
  expectCells(d, {
      {"N31", "n", 2900.5},
      {"N32", nullptr, {}},
      {"N33", "n", 2900.5},
      {"B35", "s", "К оплате: 2900,5 руб коп в т.ч. НДС: 0 руб коп"},
  });
}

// The copy is made and opened all the same, without inserted rows: the caption of the total is
// still in row 28. The unreadable quantity would stop a document whose client is known.
TEST_F(ExcelBlanks, InvoiceWithoutAClientIsOpenedWithNothingWritten) {
  ExcelAccount doc = invoice(fourLines());
  doc.clientKnown = false;
  doc.lines[0].quantity = QStringLiteral("не читается");  // nor are the lines read
  const QString copy = PrintExcelAccount(doc, words);
  EXPECT_EQ(desktop_.opened(), std::vector<QString>{copy});
  const QJsonObject d = xltest::dump(copy);
  expectCells(d, {{"B19", nullptr, {}}, {"B21", nullptr, {}}, {"B27", nullptr, {}}, {"N28", nullptr, {}}});
  EXPECT_EQ(xltest::cell(d, "K28")["value"].toString(), "Итого:");
}

// A blank made elsewhere, with merged areas and formulas under its line row.
TEST_F(ExcelBlanks, InvoiceOnABlankMadeElsewhere) {
  QFile::remove(folder_.filePath(kAccountBlank));
  xltest::make("invoice", folder_.filePath(kAccountBlank));
  const QJsonObject d = xltest::dump(PrintExcelAccount(invoice(fourLines()), words));
  // The blank's own formulas must follow the rows too: a sum over the line row widens to L27:L30,
  // and a difference of two totals moves with them and becomes N33-N32.
  expectCells(d, {
      {"C30", "s", "Тонер Тонер 80 г"},
      {"N31", "n", 2900.5},
      {"P31", "s", "=SUM(L27:L30)"},
      {"P33", "s", "=N33-N32"},
      {"B34", "s", "=\"Позиций: \"&COUNTA(C27:C30)"},
      {"B35", "s", "К оплате: 2900,5 руб коп в т.ч. НДС: 483,42 руб коп"},
      {"K31", "s", "Итого:"},
  });
  EXPECT_EQ(xltest::cell(d, "L29")["format"].toString(), "0.000");
  // Compared as a whole list, so a lost, doubled or leftover merge fails the test.
  EXPECT_EQ(strings(d["merges"]),
            (QStringList{"B34:N34", "B35:N35", "C26:J26", "C27:J27", "C28:J28", "C29:J29", "C30:J30", "K31:M31"}));
  EXPECT_EQ(d["printArea"].toString(), "$A$1:$P$43");
}

// The act takes the short name where the invoice takes the full one. Its lines start at row 29, so
// four of them end at 32 and the totals follow from 33. P35 stays a formula, 2900.5 - 483.42 =
// 2417.08, and B50 must be a true date, not a text.
TEST_F(ExcelBlanks, ActNamesTheClientTheLinesAndTheInvoice) {
  const QString copy = PrintExcelAct(document(fourLines(), QStringLiteral("7")), words);
  EXPECT_EQ(copy, folder_.filePath("Patterns/Acts/7.xlsx"));
  const QJsonObject d = xltest::dump(copy);
  expectCells(d, {
      {"J21", "s", "Акт № 7 от 14.03.2024"},
      {"K9", "s", "Ромашка"},
      {"L11", "s", "Киев, ул. Садовая, 5"},
      {"L12", "s", "770101001"},
      {"L14", "s", "Банк «Восток»"},
      {"L16", "s", "044525000"},
      {"L18", "s", "123456789012"},
      {"L19", "s", "0441234567"},
      {"B29", "n", 1},
      {"C32", "s", "Тонер Тонер 80 г"},
      {"M32", "s", "шт"},
      {"N32", "n", 1.5},
      {"P32", "n", 150},
      {"P33", "n", 2900.5},
      {"P34", "n", 483.42},
      {"P35", "s", "=P33-P34"},
      {"B36", "s",
       "Согласно Счёту № 15 от 12.03.2024. Общая стоимость работ составляет: 2 900,50 руб. /2900,5 руб коп/"},
      {"B49", "s", "Дата составления акта:"},
      {"B50", "d", "2024-03-14T00:00:00"},
  });
}

// One character goes in each box. The certificate is set from the right: its nine digits run from
// CS22 to DI22 and leave CQ22 empty, while the ten of the telephone fill CQ19 to DI19. Prices are
// net of VAT here, unlike on the invoice: 350 / 1.2 = 291.67 and 1250.5 / 1.2 = 1042.08. The
// totals are formulas, and their sum must span all four line rows.
TEST_F(ExcelBlanks, TaxInvoiceFillsItsBoxesAndLinesAndItsTotalsSpanThem) {
  const QString copy = PrintExcelPDV(document(fourLines(), QStringLiteral("N 12345678")));
  EXPECT_EQ(copy, folder_.filePath("PDV/N 12345678.xlsx"));
  const QJsonObject d = xltest::dump(copy);
  expectCells(d, {
      // 14032024, two columns apart from AI on
      {"AI9", "s", "1"}, {"AK9", "s", "4"}, {"AU9", "s", "2"}, {"AW9", "s", "4"},
      // the last seven characters of the number, ending at CY
      {"CY9", "s", "8"}, {"CM9", "s", "2"}, {"CK9", nullptr, {}},
      {"CE12", "s", "ООО «Ромашка»"},
      {"CQ17", "s", "Киев, ул. Садовая, 5"},
      {"CC15", "s", "1"}, {"CG15", "s", "2"}, {"CK15", "s", "3"}, {"CN15", "s", "4"}, {"DL15", "s", "2"},
      {"CQ19", "s", "0"}, {"DI19", "s", "7"},
      {"DI22", "s", "1"}, {"CS22", "s", "9"}, {"CQ22", nullptr, {}},
      {"CY25", "s", "1"}, {"DE25", "s", "3"}, {"DG25", nullptr, {}},
      {"CE25", "s", "0"}, {"CS25", "s", "4"},
      // the lines: rows 34 and 35 of the blank and two copies of 35
      {"F34", "s", "14.03.2024"},
      {"W34", "s", "Заправка HP 12A"},
      {"AV34", "s", "шт"},
      {"BD34", "n", 2},
      {"BK34", "n", 291.67},
      {"BK35", "n", 1042.08},
      {"BK37", "n", 83.33},
      {"BD37", "n", 1.5},
      {"B37", "s", "=ROW()-33"},
      {"BR37", "s", "=IF(BK37=\"\",\"\",BD37*BK37)"},
      {"BR38", "s", "=SUM(BR34:BR37)"},
      {"BR39", "s", "=ROUND(BR38*BK39/100,2)"},
      {"BR40", "s", "=BR38+BR39"},
  });
}

// Each case spoils one field of a client that is otherwise whole. The blanks around the ten digits
// make the raw text twelve characters long, so that case also shows that it is trimmed before its
// length is judged. Without a telephone the certificate's boxes stay empty too, though its number
// is known. A contract of four or six words is not read at all; with 31 February as its date the
// number is still written.
TEST_F(ExcelBlanks, TaxInvoiceWritesTheClientsNumbersOnlyWhenTheyAreWhole) {
  struct Case {
    const char* what;
    void (*change)(BlankClient&);
    xltest::ExpectedCell cells[3];
  } cases[] = {
      {"a tax number of ten characters", [](BlankClient& c) { c.indCode = QStringLiteral(" 1234567890 "); },
       {{"CC15", nullptr, {}}, {"CN15", nullptr, {}}, {"DL15", nullptr, {}}}},
      {"a certificate without a telephone", [](BlankClient& c) { c.phone = QStringLiteral("  "); },
       {{"CQ19", nullptr, {}}, {"DI22", nullptr, {}}, {"CS22", nullptr, {}}}},
      {"a contract of four words", [](BlankClient& c) { c.contractText = QStringLiteral("Договор 15/3 от 01.02.2024"); },
       {{"CY25", nullptr, {}}, {"CE25", nullptr, {}}, {"CS25", nullptr, {}}}},
      {"a contract of six words",
       [](BlankClient& c) { c.contractText = QStringLiteral("Договор поставки № 15/3 от 01.02.2024"); },
       {{"CY25", nullptr, {}}, {"CE25", nullptr, {}}, {"CS25", nullptr, {}}}},
      {"a contract whose date is none",
       [](BlankClient& c) { c.contractText = QStringLiteral("Договор поставки 15/3 от 31.02.2024"); },
       {{"CY25", "s", "1"}, {"CE25", nullptr, {}}, {"CS25", nullptr, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A number of its own for each case, so that no copy is asked to replace another.
    ExcelDocument doc = document({fourLines()[0]}, QStringLiteral("45-%1").arg(&c - cases));
    // The pointer difference above is the index of the case: the documents are 45-0 to 45-4.
    c.change(doc.client);
    const QJsonObject d = xltest::dump(PrintExcelPDV(doc));
    expectCells(d, {c.cells[0], c.cells[1], c.cells[2]});
    // One line: the blank's second line row stays empty.
    expectCells(d, {{"W34", "s", "Заправка HP 12A"}, {"W35", nullptr, {}}, {"BR36", "s", "=SUM(BR34:BR35)"}});
  }
}

TEST_F(ExcelBlanks, ANumberThatIsNoNumberStopsTheDocumentBeforeAnyCopy) {
  struct Case {
    const char* what;
    std::function<QString()> print;
    const char* message;
  } cases[] = {
      {"invoice quantity",
       [] {
         auto lines = fourLines();
         lines[1].quantity = QStringLiteral("два");
         return PrintExcelAccount(invoice(lines), words);
       },
       "В строке 2 документа количество «два» не является числом."},
      {"act sum",
       [] {
         auto lines = fourLines();
         lines[3].sum = QString();
         return PrintExcelAct(document(lines), words);
       },
       "В строке 4 документа сумма «» не является числом."},
      {"tax invoice price",
       [] {
         auto lines = fourLines();
         lines[0].price = QStringLiteral("1O0");
         return PrintExcelPDV(document(lines));
       },
       "В строке 1 документа цена «1O0» не является числом."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.clear();
    EXPECT_TRUE(c.print().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QString::fromUtf8(c.message))) << messages()[0].toStdString();
  }
  // Only the blanks are left: the numbers are read before the copy is made, so a refused document
  // leaves no half-filled file behind.
  EXPECT_EQ(files("Patterns/Accounts"), QStringList{"Account.xlsx"});
  EXPECT_EQ(files("Patterns/Acts"), QStringList{"Act.xlsx"});
  EXPECT_EQ(files("PDV"), QStringList{"PDV.xlsx"});
  EXPECT_TRUE(desktop_.opened().empty());
  // The tax invoice takes the quantity as it is shown: it may be any text.
  auto lines = fourLines();
  lines[0].quantity = QStringLiteral("2 кор.");
  const QString copy = PrintExcelPDV(document(lines));
  ASSERT_FALSE(copy.isEmpty());
  expectCells(xltest::dump(copy), {{"BD34", "s", "2 кор."}});
}

// Dots, slashes, colons and the like each become one underscore, so "../x" can name neither a
// parent folder nor a hidden file. Blanks at the ends are trimmed while inner ones stay, and a
// number with nothing left becomes 0.
TEST(SafeFileName, KeepsLettersDigitsBlanksAndDashes) {
  struct Case {
    const char* number;
    const char* name;
  } cases[] = {{"../x", "___x"},      {"1/2", "1_2"},         {"", "0"},       {"  ", "0"},
               {".hidden", "_hidden"}, {" А-12_б 3 ", "А-12_б 3"}, {"C:\\a*b?", "C__a_b_"}, {"№5", "_5"}};
  for (const Case& c : cases) EXPECT_EQ(SafeFileName(QString::fromUtf8(c.number)), QString::fromUtf8(c.name)) << c.number;
}

TEST_F(ExcelBlanks, TheCopyStaysInItsFolderWhateverTheNumber) {
  struct Case {
    const char* number;
    const char* copy;
  } cases[] = {{"../x", "Patterns/Acts/___x.xlsx"}, {"1/2", "Patterns/Acts/1_2.xlsx"}, {"", "Patterns/Acts/0.xlsx"}};
  for (const Case& c : cases)
    EXPECT_EQ(PrintExcelAct(document(fourLines(), QString::fromUtf8(c.number)), words), folder_.filePath(c.copy));
  EXPECT_EQ(files("Patterns/Acts"), (QStringList{"0.xlsx", "1_2.xlsx", "Act.xlsx", "___x.xlsx"}));
  // The copy of "../x" would have landed here had its dots and slash survived.
  EXPECT_EQ(files("Patterns"), QStringList{});
  // A copy never takes its blank's place.
  EXPECT_TRUE(PrintExcelPDV(document(fourLines(), QStringLiteral("pdv"))).isEmpty());
  // The number differs from the blank's name only in case, and that is enough to be refused: on a
  // file system that ignores case the copy would overwrite the blank.
  EXPECT_EQ(files("PDV"), QStringList{"PDV.xlsx"});
  EXPECT_TRUE(messages().last().contains("PDV.xlsx"));
}

// Numbers that differ only in what a file name cannot hold give one file: a copy already
// there is replaced only when the worker says Yes, and No keeps it and makes nothing.
TEST_F(ExcelBlanks, ACopyOfTheSameNameIsReplacedOnlyWhenTheWorkerSaysSo) {
  // 12/34, 12 and 34 with a null character between them, and 12.34 all become 12_34, so each later
  // act meets the file of the first.
  const QString copy = PrintExcelAct(document(fourLines(), QStringLiteral("12/34")), words);
  ASSERT_EQ(copy, folder_.filePath("Patterns/Acts/12_34.xlsx"));
  EXPECT_TRUE(messages().isEmpty());
  // The file is closed when f goes out of scope, so reading it does not hinder the replacement
  // below.
  const auto contents = [&] {
    QFile f(copy);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray first = contents();
  const QString question = QStringLiteral("Файл ") + QDir::toNativeSeparators(copy) +
                           QStringLiteral(" уже существует.\nЗаменить его копией документа № ");

  dialogs_.answer(vb::vbNo);
  const QString nul = QStringLiteral("12") + QChar(u'\0') + QStringLiteral("34");
  EXPECT_TRUE(PrintExcelAct(document({fourLines()[0]}, nul), words).isEmpty());
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  // The question shows the number as given, not as the file name spells it, so the worker sees
  // which document is meant.
  EXPECT_EQ(dialogs_.messages()[0].prompt, question + nul + u'?');
  // No is the default button, so a careless Enter keeps the file.
  EXPECT_EQ(dialogs_.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_EQ(contents(), first);
  EXPECT_EQ(desktop_.opened().size(), 1u);

  dialogs_.clear();
  dialogs_.answer(vb::vbYes);
  EXPECT_EQ(PrintExcelAct(document({fourLines()[0]}, QStringLiteral("12.34")), words), copy);
  EXPECT_EQ(messages(), QStringList{question + QStringLiteral("12.34?")});
  expectCells(xltest::dump(copy), {{"J21", "s", "Акт № 12.34 от 14.03.2024"}});
  EXPECT_EQ(files("Patterns/Acts"), (QStringList{"12_34.xlsx", "Act.xlsx"}));
}

// The cases run on one folder and in this order: Patterns/Acts has to be removed first, since
// removing Patterns takes it along. After each print the folder is there again but empty, ready
// for the blank to be put in.
TEST_F(ExcelBlanks, AMissingBlankIsReportedAndItsFoldersAreMade) {
  struct Case {
    const char* remove;  // a folder or a file under the program folder
    std::function<QString()> print;
    const char* message;
    const char* madeFolder;
  } cases[] = {
      {"Patterns/Acts", [] { return PrintExcelAct(document(fourLines()), words); }, "Отсутствует бланк документа!",
       "Patterns/Acts"},
      {"Patterns", [] { return PrintExcelAccount(invoice(fourLines()), words); }, "Отсутствует бланк документа!",
       "Patterns/Accounts"},
      {"PDV", [] { return PrintExcelPDV(document(fourLines())); }, "Отсутствует бланк налоговой!", "PDV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    const QString path = folder_.filePath(QString::fromUtf8(c.remove));
    if (QFileInfo(path).isDir()) ASSERT_TRUE(QDir(path).removeRecursively());
    else ASSERT_TRUE(QFile::remove(path));
    dialogs_.clear();
    EXPECT_TRUE(c.print().isEmpty());
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].prompt, QString::fromUtf8(c.message));
    EXPECT_EQ(dialogs_.messages()[0].style, vb::vbInformation);
    EXPECT_TRUE(QFileInfo(folder_.filePath(c.madeFolder)).isDir());
    EXPECT_TRUE(files(c.madeFolder).isEmpty());
  }
  // The folder is there now, the blank not; one kept in the old binary format is named.
  QFile old(folder_.filePath("PDV/PDV.xls"));
  // An empty file will do: it is the name PDV.xls that is noticed, not its content.
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  PrintExcelPDV(document(fourLines()));
  EXPECT_EQ(messages().last(), "Отсутствует бланк налоговой!\nБланк PDV.xls старого формата Excel не читается: "
                               "сохраните его в формате .xlsx под именем PDV.xlsx.");
}

TEST_F(ExcelBlanks, ACopyNoProgramOpensIsShownWhereItLies) {
  // With no program to open it, the copy is kept all the same and the message gives its path in
  // the platform's own separators.
  desktop_.setHasApplication(false);
  const QString copy = PrintExcelAct(document(fourLines()), words);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0], "Книга Excel сохранена в файле\n" + QDir::toNativeSeparators(copy) +
                               "\nПрограмма для её просмотра не найдена: откройте файл сами.");
}

// One blank stands before the last three whole digits and none further left, so 1234567.8 reads
// "1234 567,80". It stays when there are fewer digits, and a whole part of zero shows none. As a
// double 2.675 lies slightly below that value yet must give 2,68, and a negative amount rounds
// away from zero.
TEST(AmountText, ThePatternOfPrintedAmounts) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{2900.5, "2 900,50"}, {123.4, " 123,40"}, {0.5, " ,50"},         {1005, "1 005,00"},
               {1234567.8, "1234 567,80"}, {2.675, " 2,68"}, {-1500.255, "-1 500,26"}, {0, " ,00"}};
  for (const Case& c : cases) EXPECT_EQ(AmountText(c.value), QString::fromUtf8(c.text)) << c.value;
}
