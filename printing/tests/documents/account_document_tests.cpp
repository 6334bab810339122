// The account's printed documents as a worker gets them from the account window: the
// Russian invoice (24), the invoice of the accounting system's layout (52), the
// delivery note (37) and the act of completed works (25). Pages against golden dumps,
// read back from a PDF, their barcodes read with zbar; the sheets read with openpyxl.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "AccountDocumentFixture.h"
#include "XlsxProbe.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/AccountDocumentBuilders.h"

using namespace documenttest;

namespace {

// The row numbers of column 1 over the pages, blanks (a row's continuation) left out.
QStringList rowNumbers(const printing::ReportContainer& c) {
  QStringList out;
  // The search on a page ends at the first index that does not exist, so the lbData1 cells are
  // taken to run from 0 without a gap.
  for (const auto& p : c.pages())
    for (int i = 0; p->exists(u"lbData1", i); ++i) {
      const print::Ctl cell = (*p)(u"lbData1", i);
      const QString n = cell.Caption().trimmed();
      // toInt gives 0 for text that is no number, so words in the column fall out like the blanks.
      // The numbers are kept in page order and not made unique, so a repeated or lost row shows in
      // the comparison.
      if (cell.shown() && !n.isEmpty() && n.toInt() > 0) out << n;
    }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The Russian invoice.

TEST_F(AccountDocumentTest, TheInvoiceOfThreeLinesPrintsAsDesigned) {
  const auto c = build(24);
  ASSERT_EQ(c->pages().size(), 1u);
  const print::Page& page = *c->pages()[0];
  expectGolden(page, QStringLiteral("invoice_three_lines"));
  EXPECT_TRUE(dialogs.messages().empty());

  // simplified() turns line breaks and runs of spaces into single spaces, so a text is found
  // however the PDF breaks it.
  const QString pdf = pdfTexts().value(0).simplified();
  for (const char* text : {"СЦ 15 от 07.03.2026", "ООО «Ромашка»", "7709876543", "Заправка Картридж HP 12A",
                           "ИТОГО:", "1180", "В том числе НДС:", "180", "Всего выписано позиций: 3 (три)",
                           "На сумму: одна тысяча сто восемьдесят руб 00 коп",
                           "В том числе НДС: сто восемьдесят руб 00 коп", "Иванов И.И.", "Петрова А.А.",
                           "Сидоров С.С.", "Страница 1 из 1"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text;
  // The middle part is account.id (812), not the printed number 15.
  EXPECT_EQ(barcodes(page), QStringList{QStringLiteral("CODE-128:5|812|07.03.2026")});
}

// Only the lines go; account.sum stays 1180. The count of positions therefore comes from the
// lines, and the total row is printed even with none.
TEST_F(AccountDocumentTest, AnInvoiceWithoutLinesGivesItsTotalsAndNoPositions) {
  account.lines.clear();
  const auto c = build(24);
  const QString text = textOf(*c->pages()[0]);
  EXPECT_TRUE(text.contains(QStringLiteral("ИТОГО: ")));
  EXPECT_TRUE(text.contains(QStringLiteral("Всего выписано позиций: 0 (ноль)")));
  EXPECT_TRUE(rowNumbers(*c).isEmpty());
}

// The rate plays no part: account.pdv stays 18 in all four cases. For 100,1 and 83,42 the
// difference is 16,68, while 18 % contained in 100,1 would be 15,27. A difference of zero (1000
// less 1000) or below it (1000 less 1200) prints as "Без НДС". The second case also shows that a
// decimal comma is read.
TEST_F(AccountDocumentTest, TheInvoicesVatIsTheTotalLessTheTotalWithoutVat) {
  struct Case {
    const char* sum;
    const char* without;
    const char* row;
    const char* words;
  };
  const Case cases[] = {
      {"1180", "1000", "180 ", "В том числе НДС: сто восемьдесят руб 00 коп"},
      {"100,1", "83,42", "16,68 ", "В том числе НДС: шестнадцать руб 68 коп"},
      {"1000", "1000", "Без НДС ", "В том числе НДС: Без НДС"},
      {"1000", "1200", "Без НДС ", "В том числе НДС: Без НДС"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sum);
    account.sum = QString::fromUtf8(k.sum);
    account.sumWithoutVat = QString::fromUtf8(k.without);
    const auto c = build(24);
    const print::Page& p = *c->pages().back();
    // The rows after the three lines: the total, then the VAT.
    EXPECT_EQ(caption(p, u"lbData4", 4), QStringLiteral("В том числе НДС: "));
    EXPECT_EQ(caption(p, u"lbData6", 4), QString::fromUtf8(k.row));
    EXPECT_TRUE(textOf(p).contains(QString::fromUtf8(k.words))) << textOf(p).toStdString();
  }
}

TEST_F(AccountDocumentTest, ALongInvoiceNumbersItsRowsOnAndHeadsEveryPage) {
  // With this parameter at 2 the header's label is expected to read "УНП", which is checked on all
  // the pages below.
  WriteParTotal(37, QStringLiteral("2"));
  account.lines = manyLines(60);
  // Row 41 gets a name too long for one line. 44 groups of nine letters become "слово ", with four
  // letters left over, so there are spaces to wrap at. The continuation rows have a blank number,
  // which rowNumbers leaves out, so the numbering must still run from 1 to 60.
  account.lines[40].goods = QString(400, QLatin1Char('x')).replace(QLatin1String("xxxxxxxxx"), QStringLiteral("слово "));
  const auto c = build(24);
  ASSERT_GE(c->pages().size(), 2u);
  QStringList expected;
  for (int i = 1; i <= 60; ++i) expected << QString::number(i);
  EXPECT_EQ(rowNumbers(*c), expected);
  for (const auto& p : c->pages()) {
    SCOPED_TRACE(p->Tag().toStdString());
    EXPECT_EQ(caption(*p, u"lRep", 1), QStringLiteral("УНП"));
    EXPECT_EQ(caption(*p, u"lDat", 7), QStringLiteral("СЦ 15 от 07.03.2026"));
    EXPECT_EQ(barcodes(*p), QStringList{QStringLiteral("CODE-128:5|812|07.03.2026")});
  }
  expectGolden(*c->pages()[1], QStringLiteral("invoice_sixty_lines_page2"));
}

// However the lines fall, the signatures stand whole above the footer on the last page.
TEST_F(AccountDocumentTest, TheSignaturesNeverRunIntoTheFooter) {
  // Set once some case puts the signatures on a page with no line of the account. Without it the
  // test could pass while never reaching the layout it is there for.
  bool moved = false;
  for (const int code : {24, 37, 25}) {
    // Stepping the count by one moves the end of the table through the page a row at a time, so
    // the break falls between lines, totals, words and signatures in turn.
    for (int n = 30; n <= 75; ++n) {
      SCOPED_TRACE(QStringLiteral("code %1, %2 lines").arg(code).arg(n).toStdString());
      account.lines = manyLines(n);
      const auto c = build(code, code == 37 ? 7 : 6, 4410);
      const print::Page& last = *c->pages().back();
      print::Page& p = const_cast<print::Page&>(last);
      const print::Ctl sign = p(u"frSign");
      ASSERT_TRUE(sign.Visible());
      // The frame may touch the footer but not overlap it; both positions are taken on the same
      // page.
      EXPECT_LE(sign.Top() + sign.Height(), p(u"fmFooter").Top());
      // The signatures belong to the last page alone, so on the pages before it the frame must be
      // hidden.
      for (std::size_t i = 0; i + 1 < c->pages().size(); ++i) EXPECT_FALSE((*c->pages()[i])(u"frSign").Visible());
      // A page that holds the signatures alone shows no empty row over them.
      if (rowNumbers(*c).size() == static_cast<qsizetype>(n) && !(p(u"lbData1", 0).Visible())) moved = true;
    }
  }
  // If a change of layout makes this fail, the range of line counts no longer reaches the case and
  // has to be moved or widened.
  EXPECT_TRUE(moved) << "no case moved the signatures to a page of their own";
}

// Where the totals or the lines of words run onto a page of their own, no column
// captions head that page over nothing, and what it holds begins where they stood.
TEST_F(AccountDocumentTest, APageOfTotalsAndWordsHeadsNoColumns) {
  // Counts the pages that were really checked, so that the test cannot pass by finding none.
  int pagesWithoutRows = 0;
  for (const int code : {24, 37, 25}) {
    for (int n = 30; n <= 75; ++n) {
      SCOPED_TRACE(QStringLiteral("code %1, %2 lines").arg(code).arg(n).toStdString());
      account.lines = manyLines(n);
      const auto c = build(code, code == 37 ? 7 : 6, 4410);
      for (const auto& page : c->pages()) {
        print::Page& p = *page;
        bool rows = false;
        // A page counts as holding rows when a shown cell of column 1 has a number above 0. Blank
        // cells and words there do not count, as in rowNumbers.
        for (int i = 0; p.exists(u"lbData1", i); ++i)
          rows = rows || (p(u"lbData1", i).shown() && p(u"lbData1", i).Caption().trimmed().toInt() > 0);
        if (rows) continue;
        ++pagesWithoutRows;
        SCOPED_TRACE(p.Tag().toStdString());
        // The layouts do not all have both of these frames, so each is looked up with exists()
        // before its visibility is asked.
        for (const char16_t* captions : {u"fmHeader", u"frHeaderT"})
          if (p.exists(captions)) {
            EXPECT_FALSE(p(captions).Visible());
          }
        // Nothing shown of the table's designed row stands empty below where the captions were.
        for (int col = 1; p.exists(QStringLiteral("lbData%1").arg(col), 0); ++col) {
          const print::Ctl cell = p(QStringLiteral("lbData%1").arg(col), 0);
          // A shown cell with a border but no text would print as an empty box; a cell without a
          // border leaves no mark and may be blank.
          if (cell.shown() && cell.BorderStyle() != 0) {
            EXPECT_FALSE(cell.Caption().trimmed().isEmpty()) << col;
          }
        }
      }
    }
  }
  EXPECT_GT(pagesWithoutRows, 0) << "no case ran the totals or the words onto a page of their own";
}

// The cells checked lie in columns A to F. Captions stand in row 12, the three lines in 13 to 15,
// the total in 16 and the VAT in 17.
TEST_F(AccountDocumentTest, TheInvoicesSheetHoldsTheSameInColumnsCToCPlusFive) {
  // sheet() takes no container, so the build has to come before it.
  build(24);
  const QJsonObject dump = sheet();
  // "n" asks for a real number and "s" for text: quantities, prices and sums must reach the sheet
  // as numbers. B14 starts with a space because the second line's first field is empty and only
  // the separator before the name is left.
  xltest::expectCells(dump, {{"B1", "s", QStringLiteral("Счет № СЦ 15 от 07.03.2026")},
                             {"A3", "s", QStringLiteral("Поставщик: ООО Картридж-Сервис")},
                             {"A10", "s", QStringLiteral("Плательщик: Ромашка")},
                             {"A12", "s", QStringLiteral("№")},
                             {"F12", "s", QStringLiteral("Сумма")},
                             {"A13", "n", 1},
                             {"B13", "s", QStringLiteral("Заправка Картридж HP 12A")},
                             {"D13", "n", 2},
                             {"E13", "n", 450},
                             {"F13", "n", 900},
                             {"A14", "n", 2},
                             {"B14", "s", QStringLiteral(" Тонер 100 г")},
                             {"C16", "s", QStringLiteral("ИТОГО: ")},
                             {"F16", "n", 1180},
                             {"F17", "n", 180},
                             {"B19", "s", QStringLiteral("Всего выписано позиций: 3 (три)")}});
  const QJsonArray merges = dump.value(QStringLiteral("merges")).toArray();
  for (const char* m : {"B1:F1", "A3:F3", "C16:E16", "B19:F19"})
    EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m;
  const QJsonObject caption = xltest::cell(dump, "A12");
  EXPECT_EQ(caption.value(QStringLiteral("fill")).toString(), QStringLiteral("FF666699"));
  EXPECT_TRUE(sheetTexts(dump).contains(QStringLiteral("Директор              Иванов И.И.              Гл.бухгалтер              "
                                              "Петрова А.А.")));
}

// If either party is missing, the header's captions stay empty for both, while the rows and the
// words below them print as usual.
TEST_F(AccountDocumentTest, AnInvoiceWithoutClientOrOrganisationPrintsWithoutItsHeader) {
  struct Case {
    const char* client;
    const char* organ;
  };
  // The first case lacks only the client. The others lack only the organisation: an empty id, an
  // id no row has, and a text that is no id and carries a second SQL statement.
  for (const Case& k : {Case{"0", "21"}, Case{"25", ""}, Case{"25", "99"}, Case{"25", "21; DROP TABLE AccountOrg"}}) {
    SCOPED_TRACE(k.organ);
    account.clientTag = QString::fromLatin1(k.client);
    account.organTag = QString::fromLatin1(k.organ);
    const auto c = build(24);
    const print::Page& p = *c->pages()[0];
    EXPECT_EQ(caption(p, u"lDat", 7), QString());
    EXPECT_EQ(caption(p, u"lDat", 0), QString());
    EXPECT_EQ(const_cast<print::Page&>(p).Count(u"shBC"), 1);
    EXPECT_EQ(rowNumbers(*c), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(textOf(p).contains(QStringLiteral("Всего выписано позиций: 3 (три)")));
  }
  // A missing party is not reported to the worker: all four builds end without a message.
  EXPECT_TRUE(dialogs.messages().empty());
  // The organisation's row is still there after the last case, so the statement inside organTag
  // was not run.
  EXPECT_EQ(rows(QStringLiteral("SELECT Name FROM AccountOrg WHERE Id = 21")), QStringList{"ООО Картридж-Сервис"});
}

// ---------------------------------------------------------------------------------------
// The invoice of the accounting system's layout.

TEST_F(AccountDocumentTest, TheAccountingLayoutNamesItsTitleAndPayer) {
  auto c = build(52);
  const print::Page& p = *c->pages()[0];
  expectGolden(p, QStringLiteral("invoice_1c"));
  // This title has the bare number 15, without the organisation's prefix "СЦ" that invoice 24
  // prints.
  EXPECT_EQ(caption(p, u"lRep", 7), QStringLiteral("Счет № 15 от 07.03.2026"));
  EXPECT_EQ(caption(p, u"lRep", 17), QStringLiteral(" Плательщик ООО «Ромашка»"));
  const QString pdf = pdfTexts().value(0).simplified();
  for (const char* text : {"Образец заполнения платежного поручения", "ИНН: 7701234567", "Банк получателя ПАО Банк",
                           "Счет № 15 от 07.03.2026", "Руководитель организации", "Иванов И.И."})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text;
  // The currency starts with a capital here, "Руб", though the organisation's Valuta is "руб" and
  // the other documents print it so.
  EXPECT_TRUE(textOf(p).contains(QStringLiteral("На сумму: одна тысяча сто восемьдесят Руб 00 коп")));
  EXPECT_EQ(barcodes(p), QStringList{QStringLiteral("CODE-128:5|812|07.03.2026")});

  // A full name of blanks counts as none, and the payer falls back to "Ромашка". Name, NameBrief
  // and account.client all hold that text, so this check does not tell which of them is used.
  run({"UPDATE Clients SET NameFull = '  ' WHERE ID = 25"});
  c = build(52);
  // Read through c again, because p above belongs to the container built first.
  EXPECT_EQ(caption(*c->pages()[0], u"lRep", 17), QStringLiteral(" Плательщик Ромашка"));

  account.clientTag = QStringLiteral("26");  // a client no row has
  c = build(52);
  EXPECT_EQ(caption(*c->pages()[0], u"lRep", 17), QString());
  // Unlike invoice 24, this layout keeps its title when the client is not found; only the payer's
  // caption is empty.
  EXPECT_EQ(caption(*c->pages()[0], u"lRep", 7), QStringLiteral("Счет № 15 от 07.03.2026"));
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AccountDocumentTest, TheAccountingLayoutsLaterPagesCarryNoHeader) {
  account.lines = manyLines(60);
  const auto c = build(52);
  ASSERT_GE(c->pages().size(), 2u);
  print::Page& second = *c->pages()[1];
  EXPECT_FALSE(second(u"frHeader").Visible());
  EXPECT_FALSE(second(u"frHeaderT").Visible());
  // The hidden header frame keeps its position, and the first row moves up to exactly that place,
  // so the page does not start with a gap.
  EXPECT_EQ(second(u"lbData1", 0).Top(), second(u"frHeader").Top());
  EXPECT_TRUE(c->hasExcelExport() == false);
}

// ---------------------------------------------------------------------------------------
// The delivery note.

TEST_F(AccountDocumentTest, TheDeliveryNotePrintsAsDesigned) {
  // The note's total is added from its lines: it gives 120 although account.sum is still 1180. The
  // VAT is the part contained in that total, 120 × 20 / 120 = 20, and not 24 put on top.
  account.pdv = QStringLiteral("20");
  account.lines = {{QString(), QStringLiteral("Тонер 100 г"), QStringLiteral("шт"), QStringLiteral("2"),
                    QStringLiteral("60"), QStringLiteral("120")}};
  const auto c = build(37, 7, 4410);
  const print::Page& p = *c->pages()[0];
  expectGolden(p, QStringLiteral("delivery_note"));
  // Number and date are those of the act (31, 09.03.2026), not of the account (15, 07.03.2026).
  EXPECT_EQ(caption(p, u"lDat", 3), QStringLiteral("СЦ 31 от 09.03.2026"));
  EXPECT_EQ(caption(p, u"lbData6", 2), QStringLiteral(" 20,00 "));  // 120.00 at 20 %
  const QString pdf = pdfTexts().value(0).simplified();
  // The person after "Через:" comes from the client's RespPerson.
  for (const char* text : {"Расходная накладная №", "Всего выписано позиций: 1 (один)", "сто двадцать руб 00 коп",
                           "двадцать руб 00 коп", "ООО Картридж-Сервис", "Через: Смирнов А.Б."})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text;
  // The first two parts, 7 and 4410, are the same values that build was given.
  EXPECT_EQ(barcodes(p), QStringList{QStringLiteral("CODE-128:7|4410|09.03.2026")});
}

TEST_F(AccountDocumentTest, AnEmptyDeliveryNoteTotalsZeroWithoutVat) {
  account.lines.clear();
  const auto c = build(37, 7, 4410);
  const print::Page& p = *c->pages()[0];
  // With no lines the total takes row 0 and the VAT row 1. Zero is printed without a digit before
  // the comma, and a VAT of zero reads "Без НДС" although the rate is still 18.
  EXPECT_EQ(caption(p, u"lbData6", 0), QStringLiteral(" ,00 "));
  EXPECT_EQ(caption(p, u"lbData6", 1), QStringLiteral("Без НДС "));
  EXPECT_TRUE(textOf(p).contains(QStringLiteral(" 0 (ноль)")));
}

// Hiding the date empties only its place in the printed caption, which then ends in "от ". The
// barcode and the sheet's title still carry 09.03.2026.
TEST_F(AccountDocumentTest, AHiddenDateStaysInTheBarcodeAndTheSheet) {
  account.dateHidden = true;
  auto c = build(37, 7, 4410);
  EXPECT_EQ(caption(*c->pages()[0], u"lDat", 3), QStringLiteral("СЦ 31 от "));
  EXPECT_EQ(barcodes(*c->pages()[0]), QStringList{QStringLiteral("CODE-128:7|4410|09.03.2026")});
  // The sheet is taken before the act is built below, since sheet() is not told which document to
  // export.
  const QJsonObject dump = sheet();
  EXPECT_EQ(xltest::cell(dump, "B1").value(QStringLiteral("value")).toString(),
            QStringLiteral("Расходная накладная № СЦ 31 от 09.03.2026"));
  EXPECT_TRUE(sheetTexts(dump).contains(QStringLiteral("Через: Смирнов А.Б. по доверенности № 77")))
      << QJsonDocument(dump).toJson().toStdString();

  c = build(25, 6, 4410);
  EXPECT_EQ(caption(*c->pages()[0], u"lDat", 7), QStringLiteral("СЦ 31 от "));
  EXPECT_EQ(barcodes(*c->pages()[0]), QStringList{QStringLiteral("CODE-128:6|4410|09.03.2026")});
}

TEST_F(AccountDocumentTest, TheDeliveryNoteSpellsItsSumsInTheDocumentLanguage) {
  account.pdv = QStringLiteral("0");
  // 121 ends in one, where the numeral must agree with the currency: "один руб" but "одна гривня".
  // The sum in words follows this line, not account.sum.
  account.lines = {{QString(), QStringLiteral("Тонер"), QStringLiteral("шт"), QStringLiteral("1"), QStringLiteral("121"),
                    QStringLiteral("121")}};
  const struct {
    std::int16_t language;
    const char* words;
  } cases[] = {{0, "На сумму: сто двадцать один руб 00 коп"}, {1, "На суму: сто двадцять одна гривня 00 коп"}};
  for (const auto& k : cases) {
    // The language alone switches the currency to the hryvnia; the organisation's Valuta stays
    // "руб" in both cases.
    DocLanguage = k.language;
    const auto c = build(37, 7, 4410);
    EXPECT_TRUE(textOf(*c->pages()[0]).contains(QString::fromUtf8(k.words))) << textOf(*c->pages()[0]).toStdString();
  }
}

// An organisation that never set its currency (as the first one of a fresh database
// was made) prints roubles in the sums in words, never "00 коп" alone.
TEST_F(AccountDocumentTest, AnOrganisationWithoutACurrencySpellsItsSumsInRoubles) {
  const struct {
    int code, param, param2;
    const char* words;
  } documents[] = {{24, 0, 0, "На сумму: одна тысяча сто восемьдесят руб 00 коп"},
                   {37, 7, 4410, "На сумму: одна тысяча сто восемьдесят руб 00 коп"},
                   {25, 6, 4410, "Всего оказано услуг на сумму: одна тысяча сто восемьдесят руб 00 коп"}};
  // A missing value, an empty text and a text of blanks must all count as no currency.
  for (const char* currency : {"Null", "''", "'  '"}) {
    // The value goes into the statement as a finished SQL literal, quotes included, so that Null
    // stays a real Null and does not become the text 'Null'.
    run({QStringLiteral("UPDATE AccountOrg SET Valuta = %1 WHERE Id = 21").arg(QLatin1String(currency))});
    for (const auto& d : documents) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(d.code).arg(QLatin1String(currency)).toStdString());
      const QString text = textOf(*build(d.code, d.param, d.param2)->pages()[0]);
      EXPECT_TRUE(text.contains(QString::fromUtf8(d.words))) << text.toStdString();
      // The VAT is 180 in all three documents: as 1180 less 1000 on the invoice, and as 18 %
      // contained in 1180 on the note and the act.
      EXPECT_TRUE(text.contains(QStringLiteral("В том числе НДС: сто восемьдесят руб 00 коп"))) << text.toStdString();
    }
  }
  // A currency of its own stays as it is.
  run({"UPDATE AccountOrg SET Valuta = 'у.е.' WHERE Id = 21"});
  EXPECT_TRUE(textOf(*build(24)->pages()[0]).contains(QStringLiteral("На сумму: одна тысяча сто восемьдесят у.е. 00 коп")));
}

// ---------------------------------------------------------------------------------------
// The act of completed works.

TEST_F(AccountDocumentTest, TheActPrintsAsDesigned) {
  const auto c = build(25, 6, 4410);
  const print::Page& p = *c->pages()[0];
  expectGolden(p, QStringLiteral("act"));
  // Rows 0 to 2 are the lines, row 3 the total and row 4 the VAT, which is contained in the total:
  // 1180 × 18 / 118 = 180.
  EXPECT_EQ(caption(p, u"lbData6", 4), QStringLiteral(" 180,00 "));  // 1180.00 at 18 %
  const QString text = textOf(p);
  EXPECT_TRUE(text.contains(QStringLiteral("В том числе НДС: сто восемьдесят руб 00 коп")));
  EXPECT_TRUE(text.contains(QStringLiteral("представитель ЗАКАЗЧИКА (Ромашка)")));
  const QString pdf = pdfTexts().value(0).simplified();
  for (const char* text : {"Акт №", "СЦ 31 от 09.03.2026", "ИНН:7701234567", "КПП 770901001",
                           "Всего оказано услуг на сумму: одна тысяча сто восемьдесят руб 00 коп", "Исполнитель",
                           "Заказчик", "Кузнецова Е.В.", "Смирнов А.Б."})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text;
  EXPECT_EQ(barcodes(p), QStringList{QStringLiteral("CODE-128:6|4410|09.03.2026")});
}

TEST_F(AccountDocumentTest, EveryPageOfTheActNamesItsWorkers) {
  account.lines = manyLines(70);
  const auto c = build(25, 6, 4410);
  ASSERT_GE(c->pages().size(), 2u);
  for (const auto& p : c->pages()) {
    // This is account.actWorker and the next is workerName. Account.worker holds a third name, so
    // a mix-up of the fields would show.
    EXPECT_EQ(caption(*p, u"lRep", 14), QStringLiteral("Кузнецова Е.В."));
    EXPECT_EQ(caption(*p, u"lRep", 5), QStringLiteral("Петров П.П."));
    EXPECT_EQ(caption(*p, u"lRep", 0), QStringLiteral("Сдал"));
    EXPECT_EQ(caption(*p, u"lRep", 3), QStringLiteral("Принял"));
  }
  const QString last = textOf(*c->pages().back());
  EXPECT_TRUE(last.contains(QStringLiteral("Сдал")) && last.contains(QStringLiteral("Принял")));
}

// The text is printed as it stands and skipped in the total: 900 + 100 = 1 000,00. With an empty
// rate the VAT reads "Без НДС" in the table and in words.
TEST_F(AccountDocumentTest, AnActsSumThatIsNoNumberPrintsAndIsNotAdded) {
  account.pdv = QString();
  account.lines = threeLines();
  account.lines[1].sum = QStringLiteral("договорная");
  const auto c = build(25, 6, 4410);
  const print::Page& p = *c->pages()[0];
  EXPECT_EQ(caption(p, u"lbData6", 1).trimmed(), QStringLiteral("договорная"));
  EXPECT_EQ(caption(p, u"lbData6", 3), QStringLiteral("1 000,00 "));
  EXPECT_EQ(caption(p, u"lbData6", 4), QStringLiteral("Без НДС "));
  EXPECT_TRUE(textOf(p).contains(QStringLiteral("В том числе НДС: Без НДС")));
}

TEST_F(AccountDocumentTest, TheUkrainianActTotalsInUkrainian) {
  // The parameter and DocLanguage are both needed here: one is the country's layout, the other the
  // language of the document.
  WriteParTotal(37, QStringLiteral("3"));
  DocLanguage = 1;
  const auto c = build(25, 6, 4410);
  const print::Page& p = *c->pages()[0];
  EXPECT_EQ(caption(p, u"lbData4", 3), QStringLiteral("ВСЬОГО: "));
  // The hryvnia in Ukrainian words, as the words module spells them.
  EXPECT_TRUE(textOf(p).contains(QStringLiteral("Ціна робіт (послуг) відповідно до документу складає: одна ")));
  // The line break is part of the text: the amount and its VAT stand together, the VAT on a new
  // line. The words between the checked pieces are left open.
  EXPECT_TRUE(textOf(p).contains(QStringLiteral(" гривень 00 коп\nУ тому числі ПДВ: сто ")));
}

TEST_F(AccountDocumentTest, TheActsMaterialsPrintEveryRowOfBothKinds) {
  SetPar(79, QStringLiteral("1"));
  // No materials are stored yet, so their heading must not be printed even with the parameter set.
  auto c = build(25, 6, 4410);
  EXPECT_FALSE(textOf(*c->pages()[0]).contains(QStringLiteral("Материалы")));

  run({"INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
       "INSERT INTO Tovars (Id, Id_main, Name, Id_unit) VALUES (7, 0, 'Тонер HP', 1)",
       "INSERT INTO AccountT (Id, Number) VALUES (812, 15)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc) VALUES (4410, 812, 6)",
       "INSERT INTO AppCards (Id) VALUES (300)",
       "INSERT INTO AccountAct (Id, Id_main, Tovar, QTY, Price, Sum) VALUES (9001, 4410, 'Заправка', 1, 450, 450)",
       "INSERT INTO CartCardsTable (Id, Id_main, Id_actT) VALUES (100, 1, 9001)",
       "INSERT INTO WHInput (Id, Id_Tovar, QTY, Price) VALUES (50, 7, 10, 5)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (60, 100, 50, 2, 2)",
       "INSERT INTO AppRepair (Id, Cart, Id_actT) VALUES (200, 300, 9001)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Tovar, QTY, QTYout, Id_repair) VALUES (70, 1, 7, 2, 2, 200)"});
  const std::vector<printing::ActMaterial> m = printing::ActMaterials(4410);
  // The two equal rows must both remain; a query that drops duplicates, as UNION without ALL does,
  // would give one.
  ASSERT_EQ(m.size(), 2u);
  for (const auto& row : m) {
    EXPECT_EQ(row.name, QStringLiteral("Тонер HP"));
    EXPECT_EQ(row.unit, QStringLiteral("шт"));
    EXPECT_EQ(row.quantity, 2);
  }
  // The act is built anew, as the first container was made before the rows were inserted.
  c = build(25, 6, 4410);
  const QString text = textOf(*c->pages()[0]);
  EXPECT_TRUE(text.contains(QStringLiteral("Материалы,затраченные при оказании услуг")));
  // The account's own toner line reads "Тонер 100 г", so only the two materials match.
  EXPECT_EQ(text.count(QStringLiteral("Тонер HP")), 2);
}

// Every figure of the account's documents stands whole on paper at the largest total the
// program takes, on one line, on two and over several pages, in the Russian and the
// Ukrainian layouts: a figure too wide for its cell is drawn smaller, never cut.
TEST_F(AccountDocumentTest, NoFigureIsCutAtTheLargestSums) {
  account.sum = kLargestSum;
  account.pdv = QStringLiteral("20");
  const struct {
    int code, param;
    const char* country;
  } documents[] = {{24, 0, "1"}, {52, 0, "1"}, {37, 7, "1"}, {25, 6, "1"}, {25, 6, "3"}};
  for (const auto& d : documents) {
    // Set again for each document, so that the last row's country does not carry over to the next
    // one.
    WriteParTotal(37, QString::fromLatin1(d.country));
    for (const int n : {1, 2, 75}) {
      SCOPED_TRACE(QStringLiteral("code %1, country %2, %3 lines").arg(d.code).arg(d.country).arg(n).toStdString());
      account.lines = largestSums(n);
      // The container is not kept: messages() and cutFigures() take no argument and are asked
      // after each build, so a failure is traced to one code, country and count.
      build(d.code, d.param, 4410);
      EXPECT_EQ(messages(), QStringList{});
      EXPECT_EQ(cutFigures(), QStringList{});
    }
  }
}

// The act's amount in words and its VAT in words at the largest total stand whole, every
// line of them, in the Russian and the Ukrainian layouts: none cut at its foot or drawn
// under the line that follows.
TEST_F(AccountDocumentTest, TheActsAmountInWordsStandsWholeAtTheLargestSum) {
  account.sum = kLargestSum;
  account.pdv = QStringLiteral("20");
  account.lines = largestSums(1);
  // Only the country changes; the sums, the rate and the single line are the same in both builds.
  for (const char* country : {"1", "3"}) {
    WriteParTotal(37, QString::fromLatin1(country));
    build(25, 6, 4410);
    EXPECT_EQ(messages(), QStringList{}) << country;
    EXPECT_EQ(cutTexts({QStringLiteral("lbData1")}), QStringList{}) << country;
  }
}

// The act's later pages carry its header and captions as the first does, and their rows
// begin right under the captions: a later page holds as many rows as the first.
TEST_F(AccountDocumentTest, TheActsLaterPagesBeginRightUnderTheCaptions) {
  account.lines = manyLines(100);
  const auto c = build(25, 6, 4410);
  // At least three pages are needed so that the second is a full one. A last page holds only the
  // remaining rows, and its count would not equal the first page's.
  ASSERT_GE(c->pages().size(), 3u);
  const auto rowsOf = [](print::Page& p) {
    int rows = 0;
    for (int i = 0; p.exists(u"lbData1", i); ++i) rows += p(u"lbData1", i).shown() ? 1 : 0;
    return rows;
  };
  print::Page& first = *c->pages()[0];
  print::Page& second = *c->pages()[1];
  EXPECT_TRUE(second(u"fmHeader").Visible());
  EXPECT_EQ(second(u"lbData1", 0).Top(), first(u"lbData1", 0).Top());
  // Works because the names of manyLines are short and a line takes one row: if the first page
  // shows 40 rows, the second must begin with number 41.
  EXPECT_EQ(second(u"lbData1", 0).Caption().trimmed().toInt(), rowsOf(first) + 1);
  EXPECT_EQ(rowsOf(second), rowsOf(first));
}
