// The reception talons and the other documents of the cartridge and client cards, built
// as the print container builds them on a small main database.
#include <gtest/gtest.h>

#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "DocumentFixture.h"
#include "PageRenderer.h"
#include "ZbarReader.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/report_sources/TaskRouteSource.h"
#include "printing/BarcodeFontFile.h"
#include "printing/PageTemplates.h"
#include "reports/ReportDocuments.h"

namespace {

using documenttest::DocumentTest;

// Takes the list by value, so the caller's list keeps its order. Expected lists compared with the
// result must be written in ascending order, as TST000123 before TST000124; the order in which the
// symbols are read off a page then does not matter.
QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

// The main window's period as the talons read it.
class FakeMainWindow final : public printing::MainWindowSource {
 public:
  // The two dates are days without an hour, yet the last day counts whole:
  // AClientsWorksOfThePeriodEachMakeARow expects a work of 31 March 23:59 to be printed and one of
  // 28 February to be left out.
  vb::Date begin = vb::Date::fromParts(2026, 3, 1);
  vb::Date end = vb::Date::fromParts(2026, 3, 31);
  vb::Date dtBegin() const override { return begin; }
  // Zero means no filter. A test sets one of these between two builds to narrow a client's works,
  // so model = 2 drops card 7, whose model is 1, and keeps card 8.
  std::int32_t manuf = 0, type = 0, model = 0;
  vb::Date dtEnd() const override { return end; }
  std::int32_t cbmManuf() const override { return manuf; }
  std::int32_t cbmType() const override { return type; }
  std::int32_t cbmCart() const override { return model; }
};

// Base of the fixtures below, each of which calls this SetUp first and then adds rows of its own.
// The rows they share are client 25, models 1 and 2, and cards 7, 8 and 9 without a work, so that
// each test inserts just the works it is about.
class ReportDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    goldenDir = QStringLiteral(GOLDEN_DIR);
    workerName = QStringLiteral("Петров П.П.");
    // Builders read the request's title; a case that ran before in this process may have
    // left one.
    ReportTitle.clear();
    // The talons print the current day, so it is fixed: texts such as "Дата   10.03.2026" and the
    // stored golden pages hold only while the clock stands here.
    clock.set(vb::Date::fromParts(2026, 3, 10, 9, 30, 0));
    // The source hands out the address of a member of this fixture, and gtest makes a new fixture
    // for each test. The source must therefore be taken back in TearDown, or a later build would
    // read a destroyed object.
    printing::setSource<printing::MainWindowSource>([this]() -> printing::MainWindowSource* { return &mainWindow; });
    // Card 7 has model 1 while cards 8 and 9 share model 2; the filter tests rely on that split.
    // The phones are printed by the tape talon where no stored text replaces them.
    run({"DELETE FROM Organization",
         "INSERT INTO Organization (Id, Name, Adress, Phones) VALUES (1, 'Картридж-Сервис', 'Минск, ул. Мира, 1', "
         "'+375 17 222-33-44')",
         "INSERT INTO Clients (ID, Name) VALUES (25, 'Ромашка')",
         "INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'HP Q2612A', 1)",
         "INSERT INTO CartModels (Id, Name, Type) VALUES (2, 'Canon 725', 1)",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (7, 1, 25, 'TST000123')",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (8, 2, 25, 'TST000124')",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (9, 2, 25, 'TST000125')"});
    RegisterReportDocuments();
  }
  // Takes back what outlives the fixture object: the window source, which points into it, and
  // parameter 78, the half of the sheet that talon 34 prints on. "1" is the left half, with which
  // the next test is to start.
  void TearDown() override {
    printing::setSource<printing::MainWindowSource>({});
    SetPar(78, QStringLiteral("1"));
    DocumentTest::TearDown();
  }
  // The date goes into a # literal, month first: "03/05/2026" is 5 March. A null advice is stored
  // as Null and not as an empty text. The date and the advice are put in by one arg() call, so a
  // percent sign with a digit inside the advice would not be taken for a place to fill.
  static void work(int card, const char* firstDate, const char* advice) {
    run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Advice) VALUES (%1, #%2#, %3)")
             .arg(card)
             .arg(QLatin1String(firstDate), advice ? QStringLiteral("'%1'").arg(QString::fromUtf8(advice))
                                                   : QStringLiteral("Null"))});
  }
  // Stores a text that replaces a designed one on the report of that code. What a part stands for
  // depends on the report: part 2 is the long remark on 34, the status line on 36 and the phones
  // on 47. The text is passed as a parameter, so line breaks and thousands of characters arrive
  // unchanged.
  static void storeBlock(int code, int part, const QString& text) {
    MainDb.Execute(QStringLiteral("INSERT INTO ReportsParts (Id_main, PartNumber, PartText) VALUES (?, ?, ?)"),
                   dao::dbFailOnError, {vb::Variant(code), vb::Variant(part), vb::Variant(text)});
  }
  // The arguments choose the kind of talon: 0 and 0 give the blank one, a client with card 0 gives
  // the client's works of the period, and client 0 with a card gives that card's latest work. The
  // title must be set before build(), as the builders read it while they run.
  void talon(int client, int card, const QString& title = QString()) {
    ReportTitle = title;
    build(34, client, card);
  }
  // The row numbers of all pages in one list, so a numbering that runs on over a page break reads
  // as 1, 2, 3 and so on without a gap. The route sheet's tests use it too, because that sheet
  // keeps its numbers in the same array.
  QStringList numbers() { return rowTexts(u"lbData1"); }

  // Made anew with the fixture, so a filter that one test sets does not reach the next.
  FakeMainWindow mainWindow;
};

// Builds no page: it compares the controls that each builder names with those of the template it
// is used on, and so also finds a wrong name in a branch that no other test runs. The list is
// written by hand; a new group of reports is covered only once its function is added here.
TEST_F(ReportDocumentTest, EveryControlTheBuildersAddressIsOnItsTemplate) {
  for (auto forms : {reports::passportReports, reports::recommendationReports, reports::worksDiagramReports,
                     reports::repairTalonReports, reports::talonCartReports, reports::talonCartA4Reports,
                     reports::talonTapeReports, reports::barCodeDictionaryReports, reports::routeSheetReports})
    for (const printing::ReportDefinition& d : forms())
      for (const printing::TemplateUse& use : printing::templateUses(d))
        EXPECT_EQ(printing::missingControls(use), QStringList()) << use.builder.toStdString() << " on "
                                                             << use.templateName.toStdString();
}

// With neither client nor card the issuer's line keeps its underscores instead of the worker's
// name, and the notes on handing out and on acknowledgement are absent. The eight rows carry
// numbers although they are empty, unlike the single row of a card without works.
TEST_F(ReportDocumentTest, TheBlankTalonHasEightNumberedRowsAndOnlyTheIssuerLine) {
  talon(0, 0);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(numbers(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(barcodes(), QStringList());
  EXPECT_EQ(caption(page(1), u"lbRem", 3), QStringLiteral("Талон выдал  _____________________ "));
  const QString text = textOf(page(1));
  EXPECT_FALSE(text.contains(QStringLiteral("КАРТРИДЖИ ВЫДАЮТСЯ")));
  EXPECT_FALSE(text.contains(QStringLiteral("С информацией ознакомлен")));
  EXPECT_TRUE(text.contains(QStringLiteral("Информация о состоянии картриджа www.karvo.example/laser/cs.php")));
  expectGolden(1, QStringLiteral("talon34_blank"));
}

TEST_F(ReportDocumentTest, ACardWithoutWorksPrintsOneEmptyUnnumberedRow) {
  for (int card : {9, 4711}) {  // a card without works, and one that does not exist
    talon(0, card, QStringLiteral("Ромашка"));
    ASSERT_EQ(pageCount(), 1);
    // The number cell holds one space rather than nothing, so the column's own text is compared.
    EXPECT_EQ(column(1, u"lbData1"), QStringList{QStringLiteral(" ")});
    EXPECT_EQ(barcodes(), QStringList());
    // Here the worker and the day are filled in even for card 4711, which has no row: a card
    // number other than 0 is enough to make it a filled talon.
    EXPECT_EQ(caption(page(1), u"lbRem", 3),
              QStringLiteral("Талон выдал    Петров П.П.          Дата   10.03.2026"));
    EXPECT_TRUE(textOf(page(1)).contains(QStringLiteral("С информацией ознакомлен")));
    EXPECT_EQ(messages(), QStringList());
  }
}

// Two works are stored and one row is expected: the work of 5 March wins over that of 1 February.
TEST_F(ReportDocumentTest, ACardPrintsItsLatestWorkWithItsBars) {
  work(7, "02/01/2026", "Заменить фотобарабан");
  work(7, "03/05/2026", "Замена ракеля");
  talon(0, 7, QStringLiteral("Ромашка"));
  EXPECT_EQ(rowTexts(u"lbData2"), QStringList{QStringLiteral("Замена ракеля")});
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000123")});
  expectGolden(1, QStringLiteral("talon34_card"));
}

// Four works are stored, three fall in the period. The hours matter at its end: 31 March 23:59
// still belongs to it.
TEST_F(ReportDocumentTest, AClientsWorksOfThePeriodEachMakeARow) {
  work(7, "03/02/2026", "Заменить ракель");
  work(7, "03/09/2026 18:00:00", nullptr);  // a Null recommendation prints empty
  work(8, "03/31/2026 23:59:00", "Очистка");
  work(8, "02/28/2026", "Вне периода");
  talon(25, 0, QStringLiteral("Ромашка"));
  EXPECT_EQ(numbers(), (QStringList{"1", "2", "3"}));
  // Each work keeps a row of its own, so card 7 stands here twice. The A4 talon differs: there,
  // equal works of one card are merged.
  EXPECT_EQ(rowTexts(u"lbData4"), (QStringList{"TST000123", "TST000123", "TST000124"}));
  const QStringList advice = rowTexts(u"lbData2");
  ASSERT_EQ(advice.size(), 3);
  EXPECT_TRUE(advice[0].startsWith(QStringLiteral("Заменить")));
  EXPECT_EQ(advice[1], QString());
  EXPECT_EQ(advice[2], QStringLiteral("Очистка"));
  EXPECT_EQ(page(1).Count(u"lbData4"), 3);
  EXPECT_EQ(sorted(barcodes()), (QStringList{"CODE-128:TST000123", "CODE-128:TST000124"}));
  EXPECT_EQ(caption(page(1), u"lbTitle", 2), QStringLiteral("Ромашка"));
  const QStringList pdf = pdfTexts();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("Талон на приём картриджей")));
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("TST000124")));
}

TEST_F(ReportDocumentTest, ManyCartridgesGoOnToASecondSheetWithItsHeader) {
  // The works alternate between cards 7 and 8, seven each, so both codes are expected on the first
  // sheet. The count of 14 is chosen to be more than one sheet holds.
  for (int i = 0; i < 14; ++i) work(7 + i % 2, "03/03/2026", "Заправка");
  talon(25, 0, QStringLiteral("Ромашка"));
  ASSERT_EQ(pageCount(), 2);
  EXPECT_EQ(page(2).Caption(), QStringLiteral("Лист 2"));
  EXPECT_EQ(caption(page(2), u"lbTitle", 2), QStringLiteral("Ромашка"));
  QStringList expected;
  for (int i = 1; i <= 14; ++i) expected << QString::number(i);
  EXPECT_EQ(numbers(), expected);
  EXPECT_FALSE(barcodes(page(2)).isEmpty());
  EXPECT_EQ(sorted(barcodes(page(1))), (QStringList{"CODE-128:TST000123", "CODE-128:TST000124"}));
  // The closing text follows the last row, so it is looked for on the second sheet.
  EXPECT_TRUE(textOf(page(2)).contains(QStringLiteral("С информацией ознакомлен")));
}

TEST_F(ReportDocumentTest, TheRightHalfKeepsItsDesignedStatusLineAndStoredBlocksReplaceTheTexts) {
  work(7, "03/02/2026", "Заправка");
  SetPar(78, QStringLiteral("2"));
  talon(0, 7, QStringLiteral("Ромашка"));
  EXPECT_EQ(page(1).templateName(), QStringLiteral("rptTalonCartR"));
  EXPECT_EQ(caption(page(1), u"lbInfor"),
            QStringLiteral("Информация о состоянии картриджа http://www.karvo.example/laser/cs.php"));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000123")}) << "the narrow column still scans";
  storeBlock(34, 1, QStringLiteral("Наш сервис\r\nтел. 1"));
  // The text mixes a lone CR and a lone LF with 3000 letters. The length is what forces a further
  // page, which the count below depends on; a short text would leave the page break untested.
  storeBlock(34, 2, QStringLiteral("Строка без пары\rи ещё\n") + QString(3000, u'ж'));
  storeBlock(34, 3, QStringLiteral("Свой адрес страницы"));
  for (const char* side : {"1", "2"}) {
    SetPar(78, QString::fromLatin1(side));
    talon(0, 7, QStringLiteral("Ромашка"));
    // The long block takes a page of its own; the stored line stands on each.
    EXPECT_GT(pageCount(), 1) << side;
    for (int n = 1; n <= pageCount(); ++n)
      EXPECT_EQ(caption(page(n), u"lbInfor"), QStringLiteral("Свой адрес страницы")) << side << " page " << n;
    EXPECT_EQ(caption(page(1), u"lbHeader"), QStringLiteral("Наш сервис\r\nтел. 1")) << side;
    // The long block ends up on the last page. Only the words before the lone CR are compared, so
    // the test does not fix how that break is printed.
    EXPECT_TRUE(caption(page(pageCount()), u"lbRem", 1).startsWith(QStringLiteral("Строка без пары"))) << side;
  }
}

// The column captions stand whole between their column's lines on either half of the
// sheet and in either language, as printed: a caption wider than its column is set
// smaller.
TEST_F(ReportDocumentTest, TheColumnCaptionsStandWholeInTheirColumns) {
  work(7, "03/02/2026", "Заправка");
  for (const char* side : {"1", "2"})
    for (const int language : {0, 1}) {
      // Parameter 78 and the language are both read when the talon is built, so each of the four
      // combinations needs a build of its own.
      SetPar(78, QString::fromLatin1(side));
      DocLanguage = static_cast<std::int16_t>(language);
      talon(0, 7, QStringLiteral("Ромашка"));
      EXPECT_EQ(cutTexts({QStringLiteral("lbReportF")}), QStringList()) << side << " " << language;
    }
}

// The centre's requisites with an address of one long word stand whole on every talon
// and the standard passport: the word broken where it reaches the block's edge, the
// phones under it, and the block grown over nothing printed under it (or, where two
// copies stand side by side, set smaller in its line).
TEST_F(ReportDocumentTest, TheCentresRequisitesWithALongWordStandWholeOnEveryTalonAndThePassport) {
  // The forms below print different things, so each needs its own rows: the apparatus and its
  // repair 40 are for talons 17 and 50, the cartridge type is for the cartridge talons, and the
  // work added below gives card 7 a row.
  run({"INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
       "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LaserJet 1010', 1, 1)",
       "INSERT INTO AppCards (ID, Model, Serial, Client) VALUES (1, 1, 'CNB123456', 25)",
       "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (40, 1, 17, #03/05/2026#)"});
  MainDb.Execute(QStringLiteral("UPDATE Organization SET Adress = ?"), dao::dbFailOnError,
                 {vb::Variant(documenttest::kLongWordAddress)});
  work(7, "03/05/2026", "Заправка");
  // Talon 36 takes its customer from TalonClient and the passport its card from CurrentCartCard,
  // not from the arguments of build(). That is why the passport's row in the table has two zeros.
  TalonClient = 25;
  CurrentCartCard = 7;
  const struct {
    int code, param, param2;
    QStringList labels;  // the requisites and what stands under them
  } forms[] = {
      {34, 0, 7, {"lbHeader", "lbTitle(0)"}},
      {36, 0, 7, {"lbHeader", "lbReport(4)", "lbCastomer(0)"}},
      {47, 0, 7, {"lbHeader", "lbDelimiter(1)", "lbCustomer", "lbPhones"}},
      {1, 0, 0, {"lbHeader", "lbReport(3)", "lbReport(5)"}},
      {17, 40, 0, {"lbOrgan", "txPhones", "lbAdress"}},
      {50, 40, 0, {"lbOrgan", "lbPhone", "lbAdress"}},
  };
  // The fourteen letters repeated six times make 84, cut to 82. This must stay the same as the
  // long word inside kLongWordAddress, or the search in the printed text finds nothing.
  const QString word = QStringLiteral("КАРТРИДЖСЕРВИС").repeated(6).left(82);
  for (const auto& form : forms) {
    build(form.code, form.param, form.param2);
    EXPECT_EQ(cutLetters(form.labels), QStringList()) << form.code;
    // The word is broken over lines, so it is whole in the text only after all white space is
    // removed. The phones lose their spaces as well, hence the expected "+37517222-33-44".
    const QString printed = pdfTexts().join(QString()).remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(printed.contains(word)) << form.code;
    EXPECT_TRUE(printed.contains(QStringLiteral("+37517222-33-44"))) << form.code;
  }
  // Both are globals that the fixture's own TearDown does not reset, so they are cleared here for
  // the tests that follow.
  TalonClient = 0;
  CurrentCartCard = 0;
}

// ---- The cartridge talon on A4 (36).

class TalonA4Test : public ReportDocumentTest {
 protected:
  // The base set-up must come first: the UPDATE changes client 25, whom it inserts. TalonClient
  // supplies the customer's line, and layout 1 puts the three blocks on one sheet while 2 gives
  // each block a page.
  void SetUp() override {
    ReportDocumentTest::SetUp();
    run({"INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
         "UPDATE Clients SET IndCode = '190123456', Phone = '222-33-44' WHERE ID = 25"});
    TalonClient = 25;
    TalonA4Layout = 1;
  }
  void TearDown() override {
    TalonClient = 0;
    TalonA4Layout = 1;
    ReportDocumentTest::TearDown();
  }
  // The texts of the borderless lines and the caption rows, over every page.
  QStringList lines() {
    // Cells of up to three characters are dropped, so a row number such as 12 is not taken for a
    // line of text.
    QStringList out;
    for (int n = 1; n <= pageCount(); ++n)
      for (const QString& t : column(n, u"lbData1"))
        if (t.trimmed().size() > 3) out << t.trimmed();
    return out;
  }
};

TEST_F(TalonA4Test, OneSheetHoldsTheThreeBlocksEachWithTheCardsBars) {
  work(7, "02/01/2026", "Старая");
  work(7, "03/05/2026", "Замена ракеля");
  build(36, 0, 7);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(caption(page(1), u"lbCastomer", 0), QStringLiteral("Ромашка ИНН:190123456 тел:222-33-44"));
  EXPECT_EQ(caption(page(1), u"lbCaption"), QStringLiteral("Талон на получение картриджей № 7 от 10.03.2026"));
  // The filter leaves only the recommendation among the cells of this column. Three copies mean
  // one row in each block, all of the later work.
  EXPECT_EQ(rowTexts(u"lbData4").filter(QStringLiteral("ракел")), QStringList(3, QStringLiteral("Замена ракеля")));
  // barcodes() gives a single entry here although every block has its bars, so it cannot tell one
  // symbol from three. The count can: nine characters take at most 11 symbol characters of six
  // bars and spaces and a stop of seven, 73 in all, so more than 100 need a second symbol.
  EXPECT_EQ(page(1).Count(u"shBC") > 100, true);
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000123")});
  const QStringList l = lines();
  EXPECT_TRUE(l.contains(QStringLiteral("ТАЛОН ГОТОВНОСТИ 7 от 10.03.2026")));
  EXPECT_TRUE(l.contains(QStringLiteral("ЗАКАЗ - НАРЯД № 7 от 10.03.2026")));
  EXPECT_TRUE(l.contains(QStringLiteral("Талон выдал: _______________ Петров П.П.")));
  expectGolden(1, QStringLiteral("talon36_one_sheet"));
}

// In this layout the head frame is hidden from the second page on and the block's title becomes
// the first row there, in bold. The third page must carry its own bars, as it is handed over apart
// from the others.
TEST_F(TalonA4Test, SplitLayoutPutsTheSecondAndThirdBlockOnPagesWithoutTheHead) {
  work(7, "03/05/2026", "Заправка");
  TalonA4Layout = 2;
  build(36, 0, 7);
  ASSERT_EQ(pageCount(), 3);
  for (int n = 2; n <= 3; ++n) EXPECT_FALSE(page(n)(u"frStart").Visible()) << n;
  EXPECT_EQ(column(2, u"lbData1").value(0).trimmed(), QStringLiteral("ТАЛОН ГОТОВНОСТИ 7 от 10.03.2026"));
  EXPECT_TRUE(page(2)(u"lbData1", 0).FontBold());
  EXPECT_FALSE(page(2)(u"lbData1", 1).FontBold()) << "the customer line under the title";
  EXPECT_EQ(barcodes(page(3)), QStringList{QStringLiteral("CODE-128:TST000123")});
  const QStringList pdf = pdfTexts();
  ASSERT_EQ(pdf.size(), 3);
  EXPECT_TRUE(pdf[2].contains(QStringLiteral("Страница 3 из 3")));
}

TEST_F(TalonA4Test, AClientsEqualWorksMakeOneRowAndTheMainWindowsFiltersApply) {
  // The works of 2 and 4 March are equal but for their day and make one row. With card 8 that is
  // two rows a block, and over three blocks the six cells counted below.
  work(7, "03/02/2026", "Заправка");
  work(7, "03/04/2026", "Заправка");
  work(8, "03/04/2026", "Очистка");
  build(36, 25, 0);
  EXPECT_EQ(rowTexts(u"lbData5").filter(QStringLiteral("TST")).size(), 6) << "two cartridges in each of three blocks";
  EXPECT_EQ(sorted(barcodes()), (QStringList{"CODE-128:TST000123", "CODE-128:TST000124"}));
  mainWindow.model = 2;
  build(36, 25, 0);
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000124")});
  // The model filter is lifted first, so that the empty result comes from manufacturer 99 alone,
  // which no model has. A print that finds nothing tells the user so in a box.
  mainWindow.model = 0;
  mainWindow.manuf = 99;
  build(36, 25, 0);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Нет данных для печати!")});
  EXPECT_EQ(barcodes(), QStringList());
}

TEST_F(TalonA4Test, ACardPrintedFromItsWindowIgnoresTheMainWindowsFilters) {
  work(7, "03/05/2026", "Заправка");
  // In the client's print above the same filter removes card 7. A card given by its own number
  // must print all the same, and without the box about missing data.
  mainWindow.model = 2;  // the main window shows only another model
  build(36, 0, 7);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000123")});
}

TEST_F(TalonA4Test, WithoutAClientTheCustomerIsNotChosenAndStoredLinesReplaceBoth) {
  work(7, "03/05/2026", "Заправка");
  // Card 7 still belongs to client 25, so this shows that the customer is taken from TalonClient
  // and not from the card's owner.
  TalonClient = 0;
  storeBlock(36, 2, QStringLiteral("Статус: наш сайт"));
  build(36, 0, 7);
  EXPECT_EQ(caption(page(1), u"lbCastomer", 0), QStringLiteral("Клиент не выбран"));
  EXPECT_TRUE(lines().contains(QStringLiteral("Заказчик:Клиент не выбран")));
  // One stored part fills both status lines of the sheet.
  EXPECT_EQ(caption(page(1), u"lbInfor", 0), QStringLiteral("Статус: наш сайт"));
  EXPECT_EQ(caption(page(1), u"lbInfor", 1), QStringLiteral("Статус: наш сайт"));
}

// ---- The tape talon (47).

class TalonTapeTest : public ReportDocumentTest {
 protected:
  void SetUp() override {
    ReportDocumentTest::SetUp();
    // A fatal failure inside SetUp keeps gtest from running the test body, so without the font a
    // test stops here and does not go on to compare pages drawn with another one.
    ASSERT_TRUE(LoadBarcodeFont(QStringLiteral(BARCODE_FONT_FILE)));
    // Specification 1 has a price and specification 2 a price of 0. A work points to one of them
    // by its Spec, and both the price and the name in brackets on the talon come from there.
    run({"INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (101, 'Заправка', 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Price) VALUES (1, 1, 101, 1, 1500)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Price) VALUES (2, 2, 101, 1, 0)"});
    // Set before each test, because TheReadyTimeStandsWholeOnTheTape leaves another value behind.
    SetPar(94, QStringLiteral("16:00 ПН"));
    // The card window asks for the tape talon with its owner's line as the title.
    ReportTitle = QStringLiteral("Клиент не выбран");
  }
  // Stores a work with a specification and no recommendation. A spec of 0 matches no row of
  // TovarsSpec, which gives a work without a price or a type name.
  static void pricedWork(int card, const char* date, int spec) {
    run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (%1, #%2#, %3)")
             .arg(card)
             .arg(QLatin1String(date))
             .arg(spec)});
  }
  // A point is 20 twips. Dividing by 20.0 keeps the fraction: 1590 twips are 79.5 points, not 79.
  static double points(int twips) { return twips / 20.0; }
};

TEST_F(TalonTapeTest, APriceIsPrintedGroupedAndAsItsBarcode) {
  pricedWork(7, "03/05/2026", 1);
  build(47, 0, 7);
  ASSERT_EQ(pageCount(), 1);
  // The printed price is grouped by thousands, while the bars carry plain digits, 1500, for the
  // scanner.
  EXPECT_EQ(caption(page(1), u"lbPriceValue", 0), QStringLiteral("1 500р."));
  EXPECT_EQ(caption(page(1), u"lbCartHeaderIns", 0), QStringLiteral("Картридж (Заправка)"));
  EXPECT_EQ(caption(page(1), u"lbReadyTime"), QStringLiteral("16:00 ПН"));
  EXPECT_EQ(caption(page(1), u"lbPhones"), QStringLiteral("+375 17 222-33-44"));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:1500")});
  expectGolden(1, QStringLiteral("talon47_priced"));
}

// A price with kopecks prints in whole roubles, a half up, and its bars carry the price
// as the program writes it.
TEST_F(TalonTapeTest, APriceWithKopecksIsPrintedRoundedAndItsBarsReadBack) {
  const struct {
    const char* price;
    const char* printed;
    const char* bars;
  } cases[] = {{"249.5", "250р.", "249,5"}, {"12345.25", "12 345р.", "12345,25"}};
  // The price is written into the SQL with a point but comes back in the bars with a comma. 249.5
  // is the half that goes up to 250, and 12345.25 goes down to 12 345; the bars keep the fraction
  // in both cases.
  for (const auto& c : cases) {
    run({QStringLiteral("UPDATE TovarsSpec SET Price = %1 WHERE Id = 1").arg(QLatin1String(c.price))});
    // Without this the work of the case before would remain on card 7 with the same date, and two
    // works would compete for the card's latest.
    run({"DELETE FROM CartCardsTable"});
    pricedWork(7, "03/05/2026", 1);
    build(47, 0, 7);
    EXPECT_EQ(caption(page(1), u"lbPriceValue", 0), QString::fromUtf8(c.printed)) << c.price;
    EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:") + QString::fromUtf8(c.bars)}) << c.price;
  }
}

// Two different causes must look the same: a specification priced 0 and no specification at all.
// Only the second also loses the type's name, which leaves the empty brackets of the caption
// checked below.
TEST_F(TalonTapeTest, APriceOfNothingPrintsNoPriceNorBars) {
  pricedWork(7, "03/05/2026", 2);  // priced 0
  pricedWork(8, "03/05/2026", 0);  // no specification
  build(47, 25, 0);
  for (int frame : {0, 1}) {
    EXPECT_EQ(caption(page(1), u"lbPriceValue", frame), QString()) << frame;
    EXPECT_EQ(caption(page(1), u"lbBarCodePrice", frame), QString()) << frame;
  }
  EXPECT_EQ(caption(page(1), u"lbCartHeaderIns", 1), QStringLiteral("Картридж ()"));
  EXPECT_EQ(barcodes(), QStringList());
}

TEST_F(TalonTapeTest, ThreeCartridgesGrowThePageByTheirFramesAndTheClosingLines) {
  for (int card : {7, 8, 9}) pricedWork(card, "03/05/2026", 1);
  build(47, 25, 0);
  print::Page& p = page(1);
  ASSERT_EQ(p.Count(u"frCart"), 3);
  // The first block stays where the template has it; each further one hangs from the block above.
  // Its frame starts one point under the price bars of that block, and its own price bars start
  // exactly at the frame's bottom.
  for (int i = 1; i <= 2; ++i) {
    const print::Ctl above = p(u"lbBarCodePrice", i - 1);
    EXPECT_EQ(p(u"frCart", i).Top(), above.Top() + above.Height() + print::Pt(1)) << i;
    EXPECT_EQ(p(u"lbBarCodePrice", i).Top(), p(u"frCart", i).Top() + p(u"frCart", i).Height()) << i;
    // Measured from the page's edge, a copied label must stand as far below its frame's top as the
    // designed one does below its own.
    EXPECT_EQ(p(u"lbCart", i).pageTop() - p(u"frCart", i).pageTop(), p(u"lbCart", 0).pageTop() - p(u"frCart", 0).pageTop());
  }
  // In twips: the designed page of 6570, 1590 for each of the two added cartridges, and 2.25 times
  // 1590 for the closing lines. That is 6570 + 3180 + 3577.5 = 13327.5 twips, or 666.375 points.
  // Changing a frame's height in the template changes these numbers.
  EXPECT_EQ(p.Height(), print::Pt::fromDouble(points(6570) + 2 * points(1590) + 2.25 * points(1590)));
  EXPECT_GT(p(u"lbReady").Top(), p(u"lbBarCodePrice", 2).Top());
  EXPECT_LE(p(u"lbPhones").Top() + p(u"lbPhones").Height(), p.Height());
  const QStringList pdf = pdfTexts();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_EQ(pdf[0].count(QStringLiteral("1 500р.")), 3);
  EXPECT_TRUE(pdf[0].contains(QStringLiteral("СПАСИБО!")));
}

// The weights' headings of every cartridge's block stand whole on one line each, the
// second within its column: nothing of «вес при приеме» or «/ вес при выдаче» is cut, and
// neither runs over the column's line into the barcode's column.
TEST_F(TalonTapeTest, TheWeightHeadingsStandWholeWithinTheirColumn) {
  for (int card : {7, 8}) pricedWork(card, "03/05/2026", 1);
  build(47, 25, 0);
  print::Page& p = page(1);
  ASSERT_EQ(p.Count(u"frCart"), 2);
  // This looks at the text and the check in the loop at the label's box: a box can reach into the
  // next column while its text is still whole.
  EXPECT_EQ(cutTexts({QStringLiteral("lbWightInp"), QStringLiteral("lbWightOut")}), QStringList());
  for (int i = 0; i <= 1; ++i) {
    const print::Ctl out = p(u"lbWightOut", i);
    EXPECT_LE(out.Left() + out.Width(), p(u"lbBarCodeCanv", i).Left()) << i;
    EXPECT_EQ(caption(p, u"lbWightOut", i), QStringLiteral("/ вес при выдаче"));
  }
  const QString pdf = pdfTexts().join(u'\n');
  EXPECT_EQ(pdf.count(QStringLiteral("вес при приеме")), 2);
  EXPECT_EQ(pdf.count(QStringLiteral("/ вес при выдаче")), 2);
}

// The ready time stands whole on the tape: a short one over the blank of its line; one
// wider than the blank (the card's default, a date with its hour) in the blank's place
// within the line, which takes a second line and grows the tape by it, the lines under
// it following.
TEST_F(TalonTapeTest, TheReadyTimeStandsWholeOnTheTape) {
  pricedWork(7, "03/05/2026", 1);
  for (const char* time : {"16:00 ПН", "10.03.2026 9:30:00"}) {
    SCOPED_TRACE(time);
    SetPar(94, QString::fromUtf8(time));
    build(47, 0, 7);
    print::Page& p = page(1);
    EXPECT_EQ(cutTexts({QStringLiteral("lbReady"), QStringLiteral("lbReadyTime")}), QStringList());
    const QStringList pdf = pdfTexts();
    ASSERT_EQ(pdf.size(), 1);
    // simplified() turns line breaks and runs of spaces into one space, so the time is found also
    // where it is broken over two lines.
    EXPECT_TRUE(pdf[0].simplified().contains(QString::fromUtf8(time))) << pdf[0].toStdString();
    // The delimiter under the line has to move down when the line grows; if it stayed, it would
    // cross the second row of text.
    EXPECT_GE(p(u"lbDelimiter", 3).Top(), p(u"lbReady").Top() + p(u"lbReady").Height());
    EXPECT_LE(p(u"lbPhones").Top() + p(u"lbPhones").Height(), p.Height());
  }
  // The page is still the one built last, with the long time. There the time stands inside the
  // sentence itself and not in a label laid over its blank.
  EXPECT_TRUE(caption(page(1), u"lbReady").contains(QStringLiteral("готов в 10.03.2026 9:30:00 часов")));
}

// Card 9 exists but has no work. The result is one designed block with an empty caption and the
// usual ending, not a message.
TEST_F(TalonTapeTest, WithoutAWorkTheTalonKeepsOneEmptyBlockAndItsClosingLines) {
  storeBlock(47, 2, QString());  // an empty stored block prints the centre's phones
  build(47, 0, 9);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(page(1).Count(u"frCart"), 1);
  EXPECT_EQ(caption(page(1), u"lbCart", 0), QString());
  EXPECT_TRUE(page(1)(u"lbThanks", 0).Visible());
  EXPECT_EQ(caption(page(1), u"lbPhones"), QStringLiteral("+375 17 222-33-44"));
}

// ---- The apparatus repair talons (17, 50).

class RepairTalonTest : public ReportDocumentTest {
 protected:
  // Repair 40 is of the apparatus with the serial CNB123456 and repair 41 of the one with the
  // short AB12. Repair 40 also has the Number 17, which is the code of one of the talons as well;
  // in the tests build(17, 40) names the report and the row, while the expected "17" is the
  // Number.
  void SetUp() override {
    ReportDocumentTest::SetUp();
    run({"INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LaserJet 1010', 1, 1)",
         "UPDATE Clients SET Phone = '222-33-44', Adress = 'Минск, ул. Победы, 10' WHERE ID = 25",
         "INSERT INTO AppCards (ID, Model, Serial, SerialOld, Client) VALUES (1, 1, 'CNB123456', 'OLD77', 25)",
         "INSERT INTO AppCards (ID, Model, Serial, Client) VALUES (2, 1, 'AB12', 25)",
         "INSERT INTO Workers (Id, Name) VALUES (3, 'Сидоров')",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, Remark, WorkerIn) VALUES (40, 1, 17, #03/05/2026#, "
         "'Не захватывает бумагу', 3)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (41, 2, 18, #03/06/2026#)",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Работы', 'Работа')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Запчасти', 'Товар')"});
  }
  // Adds n accessories to repair 40. The marker %1 stands twice in the first statement and one
  // arg() fills both, so accessory 3 is named "Кабель 3".
  static void accessories(int n) {
    for (int i = 1; i <= n; ++i)
      run({QStringLiteral("INSERT INTO AppAccess (Id, Name) VALUES (%1, 'Кабель %1')").arg(i),
           QStringLiteral("INSERT INTO AppRepaireAccs (ID_main, Access, QTY) VALUES (40, %1, 1)").arg(i)});
  }
  // Adds n rows to repair 40 with IDs from first to first + n - 1. The group decides where they
  // print: group 1 has the category of works, group 2 that of parts. Two calls in one test need
  // ranges that do not meet, as 100 to 110 and 200 to 202.
  static void goods(int group, int n, int first) {
    for (int i = 0; i < n; ++i)
      run({QStringLiteral("INSERT INTO Tovars (Id, Name, Id_main) VALUES (%1, '%2 %1', %3)")
               .arg(first + i)
               .arg(group == 1 ? QStringLiteral("Работа") : QStringLiteral("Деталь"))
               .arg(group),
           QStringLiteral("INSERT INTO AppRepaireTovars (ID_main, Id_repair, Tovar, QTY) VALUES (40, 40, %1, 1)")
               .arg(first + i)});
  }
  QStringList texts(const char16_t* array) { return column(1, array); }
};

TEST_F(RepairTalonTest, TheBlankTalonHasItsEmptyNumberedRows) {
  build(17, 0);
  EXPECT_EQ(page(1).Count(u"lbAccess1"), 4);
  EXPECT_EQ(texts(u"lbWork1"), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(texts(u"lbGoods1"), (QStringList{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(barcodes(), QStringList());
}

TEST_F(RepairTalonTest, BothCopiesCarryTheRepairAndSixAccessoriesPrintFive) {
  accessories(6);
  goods(1, 3, 100);
  build(17, 40);
  print::Page& p = page(1);
  // The talon has two copies on one page, each with its own labels: the number stands in elements
  // 1 and 18, the date in 3 and 14.
  for (int number : {1, 18}) EXPECT_EQ(caption(p, u"lbReport", number), QStringLiteral("17")) << number;
  for (int date : {3, 14}) EXPECT_EQ(caption(p, u"lbReport", date), QStringLiteral("05.03.2026")) << date;
  EXPECT_EQ(caption(p, u"lbData2", 0), QStringLiteral("LaserJet 1010"));
  EXPECT_EQ(caption(p, u"lbData2", 14), QStringLiteral("Ромашка"));
  EXPECT_EQ(caption(p, u"lbData3", 4), QStringLiteral("Не захватывает бумагу"));
  EXPECT_EQ(caption(p, u"lbReport", 29), QStringLiteral("Сидоров"));
  EXPECT_EQ(caption(p, u"lbReport", 32), QStringLiteral("OLD77"));
  EXPECT_EQ(p.Count(u"lbAccess1"), 5);
  // Three works are stored and six numbered rows expected: the rows left over stay empty for
  // writing by hand.
  EXPECT_EQ(texts(u"lbWork1"), (QStringList{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(texts(u"lbWork2").mid(0, 3), (QStringList{"Работа 100", "Работа 101", "Работа 102"}));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:CNB123456")});
  expectGolden(1, QStringLiteral("talon17_repair"));
}

// Works are placed first and parts take what room is left. After eleven works only two of the
// three parts fit, "Деталь 202" is not printed, and no empty numbered rows are added.
TEST_F(RepairTalonTest, ElevenWorksLeaveRoomForTwoPartsAndNoEmptyPartsRows) {
  goods(1, 11, 100);
  goods(2, 3, 200);
  build(17, 40);
  EXPECT_EQ(page(1).Count(u"lbWork1"), 11);
  EXPECT_EQ(texts(u"lbGoods2"), (QStringList{"Деталь 200", "Деталь 201"}));
}

TEST_F(RepairTalonTest, AShortSerialPrintsNeitherTextNorBarsOnAnyLayout) {
  for (int code : {17, 50}) {
    build(code, 41);
    EXPECT_EQ(caption(page(1), u"lbReport", 0), QString()) << code;
    EXPECT_EQ(barcodes(), QStringList()) << code;
    // The repair's number is there, so the empty serial above is a choice about its length and not
    // a repair that was not found.
    EXPECT_EQ(caption(page(1), u"lbReport", 1), QStringLiteral("18")) << code;
  }
  build(17, 4711);  // a repair of no row: the centre only
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(caption(page(1), u"lbOrgan", 0), QStringLiteral("Картридж-Сервис"));
  // Padding an empty string to one character gives a single space, which is what the number's
  // label holds when there is no repair.
  EXPECT_EQ(caption(page(1), u"lbReport", 1), QString().leftJustified(1));
}

// A serial with a letter Code 128 has not (the worker was told so when he typed it):
// its text on every copy and layout, no bars, and no error box.
TEST_F(RepairTalonTest, ASerialTheBarsCannotCarryPrintsAsTextAlone) {
  run({"UPDATE AppCards SET Serial = 'VKX-7781-ЖТ' WHERE ID = 1"});
  // Each layout is paired with the lbReport elements that show the serial: two on talon 17, one
  // for each copy, and one on talon 50.
  for (const auto& [code, serials] : {std::pair{17, std::vector<int>{0, 27}}, std::pair{50, std::vector<int>{0}}}) {
    build(code, 40);
    EXPECT_EQ(messages(), QStringList()) << code;
    for (int serial : serials) EXPECT_EQ(caption(page(1), u"lbReport", serial), QStringLiteral("VKX-7781-ЖТ")) << code;
    EXPECT_EQ(barcodes(), QStringList()) << code;
  }
}

// Parameter 99 chooses the half for talon 50, as 78 does for talon 34, and each half has a
// template of its own. The texts and the bars must be the same on both.
TEST_F(RepairTalonTest, TheHalfSheetTalonPrintsOnTheChosenHalf) {
  for (const char* side : {"1", "2"}) {
    SetPar(99, QString::fromLatin1(side));
    build(50, 40);
    EXPECT_EQ(page(1).templateName(), side[0] == '1' ? QStringLiteral("rptTalonSA5L") : QStringLiteral("rptTalonSA5R"));
    EXPECT_EQ(caption(page(1), u"lbData2", 3), QStringLiteral("Не захватывает бумагу")) << side;
    EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:CNB123456")}) << side;
    EXPECT_TRUE(caption(page(1), u"lbRem", 0).startsWith(QStringLiteral("Внимание!"))) << side;
  }
  // Goes back to the left half, which the golden page shows and which the tests after this one
  // find.
  SetPar(99, QStringLiteral("1"));
  storeBlock(50, 2, QStringLiteral("Храним месяц."));
  build(50, 40);
  EXPECT_EQ(caption(page(1), u"lbRem", 0), QStringLiteral("Храним месяц."));
  expectGolden(1, QStringLiteral("talon50_left"));
}

// Every code the fields hold, up to their limit (the card's 50 characters, the
// longest symbol a digit pair between letters throughout), on every talon that prints
// one: the bars decode from the page printed at 300 and 400 dpi; on the reception
// talons they stand inside a cell of the table with ten modules of white to its borders
// on each side, no word drawn over them; the code's text is whole on its talon.
TEST_F(RepairTalonTest, EveryCodeOfTheFieldScansAndStandsWholeOnEveryTalon) {
  run({"INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')"});
  ReportDocumentTest::work(7, "03/05/2026", "Замена ракеля");
  // Seventeen times three characters are 51, cut to 50. Digits standing in pairs between letters
  // are the costly case for Code 128: they gain nothing from its packed digit set and take a
  // symbol character each.
  const QString longest = QStringLiteral("A12").repeated(17).left(50);
  const QString thirty = QStringLiteral("JPBCD7X0QWERTYUIOPASDFGHJKLZXC");
  const QString nineteen = QStringLiteral("CE285A-0123456789AB");
  struct Case {
    int report;
    QString code;
  };
  std::vector<Case> cases;
  for (const QString& code : {nineteen, thirty, longest})
    for (int report : {34, 36, 17, 50}) cases.push_back({report, code});
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.report).arg(c.code).toStdString());
    // The reception talons 34 and 36 print the card's barcode and the repair talons 17 and 50 the
    // apparatus's serial, which takes 30 characters. The longest code is therefore cut to 30 for
    // the latter, both when it is stored and when it is expected.
    const bool talon = c.report == 34 || c.report == 36;
    if (talon)
      MainDb.Execute(QStringLiteral("UPDATE CartCards SET BarCode = ? WHERE ID = 7"), dao::dbFailOnError,
                     {vb::Variant(c.code)});
    else
      MainDb.Execute(QStringLiteral("UPDATE AppCards SET Serial = ? WHERE ID = 1"), dao::dbFailOnError,
                     {vb::Variant(c.code.left(30))});
    const QString code = talon ? c.code : c.code.left(30);
    TalonClient = c.report == 36 ? 25 : 0;
    ReportTitle = QStringLiteral("Ромашка");
    // Talons 34 and 36 get client 0 and card 7, talons 17 and 50 get repair 40 and no card.
    build(c.report, c.report == 34 ? 0 : (talon ? 0 : 40), talon ? 7 : 0);
    TalonClient = 0;
    print::Page& p = page(1);
    for (int dpi : {300, 400})
      EXPECT_EQ(symbols::decodeSymbols(symbols::withQuietZones(print::renderImage(p, dpi), 40)),
                QStringList{QStringLiteral("CODE-128:") + code})
          << dpi << " dpi";
    // Each symbol's bars (its elements drawn one after the other), and its narrowest
    // element (a module), in twips of the page.
    struct Symbol {
      QRectF box;
      // Starts above any real width, so the first element drawn sets it.
      double module = 1e9;
    };
    std::vector<Symbol> symbolsDrawn;
    for (int i = 1; i <= p.UBound(u"shBC"); ++i) {
      if (!p.exists(u"shBC", i)) continue;
      const print::Ctl b = p(u"shBC", i);
      const QRectF box(b.pageLeft().toTwips(), b.pageTop().toTwips(), b.Width().toTwips(), b.Height().toTwips());
      // Elements of one symbol touch, because the spaces are drawn as elements too. A new symbol
      // starts where the next element is more than a twip away from the right edge so far, or at
      // another height; the twip allows for rounding. This relies on the elements of a symbol
      // having neighbouring indexes.
      if (symbolsDrawn.empty() || std::abs(symbolsDrawn.back().box.right() - box.left()) > 1 ||
          symbolsDrawn.back().box.top() != box.top())
        symbolsDrawn.push_back({});
      symbolsDrawn.back().box |= box;
      // Code 128 has elements one module wide in every symbol, so the narrowest one found is the
      // module.
      symbolsDrawn.back().module = std::min(symbolsDrawn.back().module, box.width());
    }
    ASSERT_FALSE(symbolsDrawn.empty());
    for (const Symbol& bars : symbolsDrawn) {
      // The boxes are in twips and are divided by 20 to give points.
      EXPECT_EQ(wordsOver(1, QRectF(bars.box.topLeft() / 20, bars.box.size() / 20)), QStringList());
      if (!talon) continue;
      // The cell of the table the bars stand in, and their white to its borders.
      QString inside;
      // The bars may stand in any of these three columns, depending on the talon and the code's
      // length, so each visible cell is tried and the one that holds them is remembered.
      for (const char16_t* column : {u"lbData2", u"lbData4", u"lbData5"})
        for (int i = 0; i <= p.UBound(column); ++i) {
          if (!p.exists(column, i) || !p(column, i).Visible()) continue;
          const print::Ctl cell = p(column, i);
          // The cell is taken 15 twips smaller on each side, so that its border lines do not count
          // as white.
          const QRectF box(cell.pageLeft().toTwips() + 15, cell.pageTop().toTwips() + 15,
                           cell.Width().toTwips() - 30, cell.Height().toTwips() - 30);
          // The cell is narrowed by ten modules left and right, the quiet zone that Code 128 asks
          // for. With a module of 20 twips, for example, the bars must keep 200 twips from either
          // border.
          if (box.adjusted(10 * bars.module, 0, -10 * bars.module, 0).contains(bars.box))
            inside = QStringLiteral("%1(%2)").arg(QString::fromUtf16(column)).arg(i);
        }
      EXPECT_NE(inside, QString()) << "bars at " << bars.box.left() << ".." << bars.box.right() << " module "
                                   << bars.module;
    }
    if (talon)
      EXPECT_TRUE(pdfTexts().join(QString()).remove(u'\n').contains(code));
    else
      EXPECT_EQ(cutLetters({QStringLiteral("lbReport(0)")}), QStringList());
  }
  EXPECT_EQ(messages(), QStringList());
}

// ---- The barcode dictionary (45).

TEST_F(ReportDocumentTest, TheWorkersDictionaryLeavesOutStatusThreeAndGoesOnToASecondPage) {
  QStringList workers{"DELETE FROM Workers"};
  for (int i = 1; i <= 8; ++i)
    workers << QStringLiteral("INSERT INTO Workers (Id, Name, StatusId) VALUES (%1, 'Работник %1', 2)").arg(i);
  workers << QStringLiteral("INSERT INTO Workers (Id, Name, StatusId) VALUES (9, 'Скрытый', 3)");
  run(workers);
  // The title tells the builder which dictionary to print: this one gives the workers,
  // "Рекомендации" in the next test the recommendations.
  ReportTitle = QStringLiteral("Работники");
  build(45);
  ASSERT_EQ(pageCount(), 2);
  // A page holds seven entries, so eight workers are the fewest that reach a second page. The
  // ninth, of status 3, must not show up there.
  EXPECT_EQ(column(1, u"lbData2").size(), 7);
  EXPECT_EQ(column(2, u"lbData2").value(0).trimmed(), QStringLiteral("Работник 8"));
  EXPECT_EQ(caption(page(2), u"lbReport"), QStringLiteral("Работники"));
  EXPECT_FALSE(rowTexts(u"lbData2").contains(QStringLiteral("Скрытый")));
  // The bars carry the row's ID, a dollar sign and the table's name, so that a scan tells a worker
  // from a recommendation with the same ID.
  EXPECT_EQ(barcodes(page(2)), QStringList{QStringLiteral("CODE-128:8$Workers")});
  EXPECT_EQ(barcodes(page(1)).size(), 7);
  expectGolden(2, QStringLiteral("dict45_workers_page2"));
}

TEST_F(ReportDocumentTest, ARecommendationNamesItsSpecificationTypeAndALongNameGrowsItsRow) {
  run({"DELETE FROM CartCardsAdvice", "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (101, 'Заправка', 1)",
       "INSERT INTO CartCardsAdvice (ID, Name, TovarsSpecType) VALUES (1, 'Заменить ракель', 101)",
       "INSERT INTO CartCardsAdvice (ID, Name) VALUES (2, 'Почистить')",
       "INSERT INTO CartCardsAdvice (ID, Name) VALUES (3, 'Заменить фотобарабан и лезвие, очистить бункер')"});
  ReportTitle = QStringLiteral("Рекомендации");
  build(45);
  const QStringList names = rowTexts(u"lbData2");
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(names[0].simplified(), QStringLiteral("Заменить ракель (Заправка)"));
  // The rows come in the order of the names and not of the IDs: the long name has ID 3 but stands
  // second, between "Заменить ракель" and "Почистить".
  EXPECT_GT(page(1)(u"lbData2", 1).Height(), page(1)(u"lbData2", 2).Height()) << "the long name wraps";
  EXPECT_EQ(names[2], QStringLiteral("Почистить"));
  // The neighbouring cell must grow with the name, or the row's borders would no longer meet.
  EXPECT_EQ(page(1)(u"lbData3", 1).Height(), page(1)(u"lbData2", 1).Height());
  QStringList codes = barcodes();
  codes.sort();
  EXPECT_EQ(codes, (QStringList{"CODE-128:1$CartCardsAdvice", "CODE-128:2$CartCardsAdvice", "CODE-128:3$CartCardsAdvice"}));
}

}  // namespace

// ---- The route sheet of a staff task (56).

namespace {

class FakeTaskCard final : public printing::TaskRouteSource {
 public:
  // The date carries an hour on purpose: the title is expected to show the day alone.
  QString id = QStringLiteral("5"), date = QStringLiteral("01.03.2026 10:15:00");
  std::vector<printing::RoutePointRow> points;
  QString txId() const override { return id; }
  QString txDateTask() const override { return date; }
  std::vector<printing::RoutePointRow> routePoints() const override { return points; }
};

class RouteSheetTest : public ReportDocumentTest {
 protected:
  // As with the main window, the source points at a member of this fixture, so TearDown takes it
  // back before the fixture goes.
  void SetUp() override {
    ReportDocumentTest::SetUp();
    printing::setSource<printing::TaskRouteSource>([this]() -> printing::TaskRouteSource* { return &card; });
  }
  void TearDown() override {
    printing::setSource<printing::TaskRouteSource>({});
    ReportDocumentTest::TearDown();
  }
  FakeTaskCard card;
};

// Follows from the default id and date of FakeTaskCard; changing either there means changing this
// text.
const QString kRouteTitle = QStringLiteral("Маршрутный лист № 5 от 01.03.2026");

TEST_F(RouteSheetTest, WithoutPointsTheTitleStandsOverTheEmptyDesignedRow) {
  build(56);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(caption(page(1), u"lbHeader", 0), kRouteTitle);
  EXPECT_EQ(column(1, u"lbData1").join(QString()).trimmed(), QString());
  const QJsonObject dump = sheet();
  // The exported sheet holds the title and nothing else, so the empty designed row of the page
  // does not turn into cells.
  EXPECT_EQ(sheetTexts(dump), QStringList{kRouteTitle});
}

TEST_F(RouteSheetTest, PointsAreNumberedInTheCardsOrderAndALongRemarkGrowsItsRow) {
  // The clients are not in alphabetical order, so a sheet that sorted them by name would fail. The
  // second address consists of digits only, for the check of the exported cell's type.
  card.points = {{QStringLiteral("Ромашка"), QStringLiteral("Минск, ул. Мира, 1"), QStringLiteral("10:30"),
                  QStringLiteral("Забрать два картриджа HP и привезти заправленные Canon, позвонить за час до приезда")},
                 {QStringLiteral("Лютик"), QStringLiteral("12"), QStringLiteral("14:00"), QString()}};
  build(56);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(numbers(), (QStringList{"1", "2"}));
  EXPECT_EQ(rowTexts(u"lbData2"), (QStringList{"Ромашка", "Лютик"}));
  EXPECT_EQ(rowTexts(u"lbData4"), (QStringList{"10:30", "14:00"}));
  EXPECT_GT(page(1)(u"lbData5", 0).Height(), page(1)(u"lbData5", 1).Height()) << "the long remark wraps";
  EXPECT_TRUE(pdfTexts().join(u'\n').contains(kRouteTitle));
  expectGolden(1, QStringLiteral("route56_points"));
  // The sheet: the title over B-E of row 2, the points from row 4, digits kept as text.
  const QJsonObject cells = sheet().value(QStringLiteral("cells")).toObject();
  // An address that is not in the sheet gives an invalid value rather than an error, so a missing
  // cell shows up as a failed comparison.
  const auto value = [&cells](const char* address) {
    return cells.value(QLatin1String(address)).toObject().value(QStringLiteral("value")).toVariant();
  };
  EXPECT_EQ(value("B2").toString(), kRouteTitle);
  EXPECT_FALSE(cells.contains(QStringLiteral("A3")));
  EXPECT_EQ(value("A4").toInt(), 1);
  // The first point is in row 4, so the second is in row 5; the columns from A on are the number,
  // the client, the address and the time.
  EXPECT_EQ(value("B5").toString(), QStringLiteral("Лютик"));
  EXPECT_EQ(value("C5").typeId(), QMetaType::QString) << "an address of digits stays text";
  EXPECT_EQ(value("D4").toString(), QStringLiteral("10:30"));
}

TEST_F(RouteSheetTest, ALongRouteGoesOnToASecondPageWithTheTitleAndTheNumberingCarriedOn) {
  // Seventy rows are more than one page holds. The numbers are then compared over both pages in
  // one list, so a numbering that began again on the second page would fail.
  for (int i = 1; i <= 70; ++i)
    card.points.push_back({QStringLiteral("Клиент %1").arg(i), QStringLiteral("ул. Садовая, %1").arg(i),
                           QStringLiteral("09:00"), QString()});
  build(56);
  ASSERT_GE(pageCount(), 2);
  EXPECT_EQ(caption(page(2), u"lbHeader", 0), kRouteTitle);
  QStringList expected;
  for (int i = 1; i <= 70; ++i) expected << QString::number(i);
  EXPECT_EQ(numbers(), expected);
  EXPECT_FALSE(column(2, u"lbData2").isEmpty());
}

// Only a text that can be read as a date is shortened to its day; any other goes into the title
// unchanged.
TEST_F(RouteSheetTest, ADateThatDoesNotReadAsADateIsPrintedAsItStands) {
  card.date = QStringLiteral("завтра");
  build(56);
  EXPECT_EQ(caption(page(1), u"lbHeader", 0), QStringLiteral("Маршрутный лист № 5 от завтра"));
}

TEST_F(RouteSheetTest, WithoutALoadedCardTheTemplateStaysAsDesigned) {
  // An empty source stands for no open task card. The title then stays the template's own, without
  // a number or a date, and the page is still made.
  printing::setSource<printing::TaskRouteSource>({});
  build(56);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(caption(page(1), u"lbHeader", 0), QStringLiteral("Маршрутный лист"));
}

}  // namespace
