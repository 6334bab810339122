// The passports, the recommendation sheet and the works diagram built as the print
// container builds them, the card window and the main window as fake sources.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "DocumentFixture.h"
#include "PageRenderer.h"
#include "ZbarReader.h"
#include "cartridges/BarCodes.h"
#include "clients/CentreRecord.h"
#include "cartridges/CartLife.h"
#include "cartridges/clsGradus.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/LifeScale.h"
#include "foundation/WorksChart.h"
#include "foundation/report_sources/CartCardSource.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "reports/Passport.h"
#include "reports/ReportDocuments.h"

namespace {

using documenttest::DocumentTest;

class CardWindowSource final : public printing::CartCardSource {
 public:
  std::vector<printing::CardWorkRow> rows;
  int row = -1;
  QString text;
  std::vector<printing::CardWorkRow> fgrWork() const override { return rows; }
  int fgrWorkRow() const override { return row; }
  QString txtWork1() const override { return text; }
};

class DiagramPeriodWindow final : public printing::MainWindowSource {
 public:
  vb::Date begin = vb::Date::fromParts(2025, 10, 1);
  vb::Date end = vb::Date::fromParts(2026, 3, 31);
  vb::Date dtBegin() const override { return begin; }
  vb::Date dtEnd() const override { return end; }
  std::int32_t cbmManuf() const override { return 0; }
  std::int32_t cbmType() const override { return 0; }
  std::int32_t cbmCart() const override { return 0; }
};

// The card window's scale: the life table filled, no cell to draw in.
class CardScale final : public LifeScaleHost {
 public:
  QString FormName() const override { return QStringLiteral("frmCart"); }
  bool HasCaption(int) const override { return false; }
  QString Caption(int) const override { return {}; }
  void SetCaption(int, const QString&) override {}
  void ShowCaption(int, bool) override {}
  bool HasCell(int) const override { return false; }
  bool CellVisible(int) const override { return false; }
  void ShowCell(int, bool) override {}
  void SetCellFillStyle(int, int) override {}
  void SetCellFillColor(int, std::uint32_t) override {}
  void SetCellBackStyle(int, int) override {}
};

// Card 7 (TST000123, model HP Q2612A of 20 cycles) of the client Ромашка; card 8 of the
// same client with a barcode that ends in no digit; refills (TovarsSpec 10), recyclings (20)
// and production (30) by the worker Петров П.П.
class CardDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    goldenDir = QStringLiteral(GOLDEN_DIR);
    workerName = QStringLiteral("Петров П.П.");
    ReportTitle.clear();
    BarCodePrefix = QStringLiteral("TST");
    clock.set(vb::Date::fromParts(2026, 3, 10, 9, 30, 0));
    printing::setSource<printing::MainWindowSource>([this]() -> printing::MainWindowSource* { return &mainWindow; });
    printing::setSource<printing::CartCardSource>([this]() -> printing::CartCardSource* { return &cardWindow; });
    run({"DELETE FROM Organization", "DELETE FROM Workers", "DELETE FROM TovarsSpecType", "DELETE FROM TovarsSpec",
         "DELETE FROM WorkTexts",
         "INSERT INTO Organization (Id, Name, Adress, Phones) VALUES (1, 'Картридж-Сервис', 'Минск, ул. Мира, 1', "
         "'+375 17 222-33-44')",
         "INSERT INTO Clients (ID, Name) VALUES (25, 'Ромашка')",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (21, 'Петров П.П.', 2)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (1, 'HP Q2612A', 1, 1, 20)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (1, 'Заправка', 1)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (2, 'Рециклинг', 2)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (3, 'Производство', 3)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (10, 1, 1, 1, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (20, 1, 2, 1, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (30, 1, 3, 1, 1)",
         "INSERT INTO CartCards (ID, Model, Client, BarCode, Init) VALUES (7, 1, 25, 'TST000123', #01/02/2025#)",
         "INSERT INTO CartCards (ID, Model, Client, BarCode, Init) VALUES (8, 1, 25, 'ABC', #01/02/2025#)",
         "INSERT INTO WorkTexts (Id, Lang, TextGarant) VALUES (1, 0, 'Гарантия на заправку 30 дней.')"});
    RegisterReportDocuments();
  }
  void TearDown() override {
    printing::setSource<printing::MainWindowSource>({});
    printing::setSource<printing::CartCardSource>({});
    CurrentCartCard = 0;
    DocumentTest::TearDown();
  }
  // A work of the card by that specification received and issued on that day.
  static void work(int card, int spec, vb::Date at) {
    MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate, Spec, Worker) "
                                  "VALUES (?, ?, ?, ?, 21)"),
                   dao::dbFailOnError, {card, at, at, spec});
  }
  // n monthly refills of card 7, the last on 5 March 2026.
  static void refills(int n) {
    for (int k = n - 1; k >= 0; --k) work(7, 10, vb::Date::fromParts(2026, 3, 5, 10).addMonths(-k));
  }
  void passport(int code, int card) {
    CurrentCartCard = card;
    build(code);
  }
  static int stages() {
    int n = 0;
    while (n < static_cast<int>(GradusCells.size()) && !GradusCells[static_cast<std::size_t>(n)][0].isEmpty()) ++n;
    return n;
  }
  static QString stage(int i) { return GradusCells[static_cast<std::size_t>(i)][0]; }
  static QStringList numbered(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QString::number(i);
    return out;
  }
  // The shown elements of a page's array beyond its pattern.
  static int shown(print::Page& p, const char16_t* array) {
    int n = 0;
    for (int i = 1; i <= p.UBound(array); ++i)
      if (p.exists(array, i) && p(array, i).Visible()) ++n;
    return n;
  }
  // The right edge of the bars drawn on a page, in twips.
  static double barsRight(print::Page& p) {
    double right = 0;
    for (int i = 1; i <= p.UBound(u"shBC"); ++i)
      if (p.exists(u"shBC", i)) right = std::max(right, (p(u"shBC", i).Left() + p(u"shBC", i).Width()).toTwips());
    return right;
  }
  // The box of the bars drawn on a page, in twips.
  static QRectF barsBox(print::Page& p) {
    QRectF box;
    for (int i = 1; i <= p.UBound(u"shBC"); ++i)
      if (p.exists(u"shBC", i)) {
        const print::Ctl b = p(u"shBC", i);
        box |= QRectF(b.Left().toTwips(), b.Top().toTwips(), b.Width().toTwips(), b.Height().toTwips());
      }
    return box;
  }
  // Whether a label's caption fits its width in its font, so that it prints unwrapped.
  static bool onOneLine(const print::Ctl& cell) {
    QImage points(1, 1, QImage::Format_ARGB32);
    points.setDotsPerMeterX(2835);  // 72 to the inch: one dot a point
    points.setDotsPerMeterY(2835);
    QFont font(cell.FontName());
    font.setPointSizeF(cell.FontSize());
    font.setBold(cell.FontBold());
    return QFontMetricsF(font, &points).horizontalAdvance(cell.Caption()) < cell.Width().toDouble();
  }
  // Where the bars stand: "beside" the number, or on a "row" of their own under it; with
  // the fund's mark shown, ", mark in row" at the row's end or ", mark by number" at the
  // end of the number's line.
  static QString layoutOf(print::Page& p) {
    const print::Ctl number = p(u"lbReport", 0);
    const double numberBottom = (number.Top() + number.Height()).toTwips();
    QString where = barsBox(p).top() < numberBottom ? QStringLiteral("beside") : QStringLiteral("row");
    if (!p.exists(u"imVK")) return where;
    const print::Ctl mark = p(u"imVK");
    if (mark.Visible() && where == QStringLiteral("row"))
      where += mark.Top().toTwips() >= numberBottom ? QStringLiteral(", mark in row") : QStringLiteral(", mark by number");
    return where;
  }
  // The bars and spaces whose edges are not on the dots of a 300 dpi printer (from the
  // page's edge), as "shBC(i)".
  static QStringList offTheDots(print::Page& p) {
    constexpr std::int64_t dot = print::Pt::kScale * 72 / 300;
    QStringList off;
    for (int i = 1; i <= p.UBound(u"shBC"); ++i)
      if (p.exists(u"shBC", i)) {
        const print::Ctl b = p(u"shBC", i);
        if (b.pageLeft().scaled() % dot != 0 || b.Width().scaled() % dot != 0) off << QStringLiteral("shBC(%1)").arg(i);
      }
    return off;
  }
  // Codes of the barcode field on the blank (22) or the sticker (31), below.
  void longCodesOn(int report);
  static vb::Variant datePlan(int card) {
    return firstValue(QStringLiteral("SELECT DatePlan FROM CartCards WHERE ID = ?"), {vb::Variant(card)});
  }

  DiagramPeriodWindow mainWindow;
  CardWindowSource cardWindow;
};

TEST_F(CardDocumentTest, TheStandardPassportPrintsTheLastTenStagesTheStoredForecastAndTheChart) {
  refills(14);
  passport(1, 7);
  ASSERT_EQ(pageCount(), 1);
  print::Page& p = page(1);
  const int n = stages();
  ASSERT_GE(n, 14);
  EXPECT_EQ(rowTexts(u"lbData1"), numbered(10));
  QStringList lastTen;
  for (int i = n - 10; i < n; ++i) lastTen << stage(i).trimmed();
  EXPECT_EQ(rowTexts(u"lbData2"), lastTen);
  // The dates print as days, each whole on one line of its column; the life table keeps
  // the works' time for the card window.
  const QStringList dates = rowTexts(u"lbData3");
  ASSERT_EQ(dates.size(), 10);
  EXPECT_EQ(dates.last(), QStringLiteral("05.03.2026"));
  EXPECT_EQ(GradusCells[static_cast<std::size_t>(n - 1)][1], QStringLiteral("05.03.2026 10:00:00"));
  for (int row = 0; row < 10; ++row) {
    const print::Ctl cell = p(u"lbData3", row);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(cell.Caption()).hasMatch())
        << cell.Caption().toStdString();
    EXPECT_TRUE(onOneLine(cell)) << cell.Caption().toStdString();
  }
  EXPECT_EQ(caption(p, u"lbReport", 6), QStringLiteral("HP Q2612A"));
  EXPECT_EQ(caption(p, u"lbReport", 8), QStringLiteral("Ромашка"));
  EXPECT_EQ(caption(p, u"lbReport", 14), QStringLiteral("20"));
  EXPECT_TRUE(caption(p, u"lbReport", 1).startsWith(QStringLiteral("Прогнозируемая дата следующего обращения  ")))
      << caption(p, u"lbReport", 1).toStdString();
  EXPECT_TRUE(datePlan(7).isDateLike());
  EXPECT_EQ(caption(p, u"lbFooter"), QStringLiteral("Гарантия на заправку 30 дней."));
  // Fourteen months: a slot a month since the first, three bars in each charted one, the
  // days since the month before over each refill.
  EXPECT_EQ(shown(p, u"shDgr"), 14 * 3);
  EXPECT_EQ(caption(p, u"lbDgr", 15), QStringLiteral("0"));
  EXPECT_EQ(caption(p, u"lbDgr", 16), QStringLiteral("28"));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000123")});
  EXPECT_EQ(messages(), QStringList());
  expectGolden(1, QStringLiteral("passport1"));
}

// Five years of monthly refills on the standard passport: the chart shows the latest
// months its frame has room for, up to the current one, each month's number and each
// year printed whole in its place, apart from its neighbours'.
TEST_F(CardDocumentTest, AFiveYearHistoryChartsTheMonthsThePassportHasRoomFor) {
  refills(60);
  passport(1, 7);
  print::Page& p = page(1);
  QStringList months;
  for (int i = 1; i <= p.UBound(u"lbDgr"); ++i)
    if (p.exists(u"lbDgr", i) && p(u"lbDgr", i).Visible() && p(u"lbDgr", i).style().backStyle == 0)
      months << QStringLiteral("lbDgr(%1)").arg(i);
  ASSERT_GE(months.size(), 13);
  EXPECT_LT(months.size(), 61);
  EXPECT_EQ(caption(p, u"lbDgr", static_cast<int>(months.size())), QStringLiteral("03"));
  EXPECT_EQ(shown(p, u"shDgr"), 3 * static_cast<int>(months.size()));
  EXPECT_EQ(cutTexts(months << QStringLiteral("lbYear")), QStringList());
}

TEST_F(CardDocumentTest, AWrittenOffCardHasNoForecastOnTheStandardPassportButHasOneOnTheBlank) {
  refills(3);
  run({"INSERT INTO CartCardsAdvice (Id, Name, WriteOff) VALUES (10, 'Списать', True)",
       "UPDATE CartCardsTable SET Advice = 'Списать' WHERE Id_main = 7"});
  passport(1, 7);
  EXPECT_EQ(caption(page(1), u"lbReport", 1), QString());
  EXPECT_TRUE(rowTexts(u"lbData2").contains(QStringLiteral("Списание")));
  passport(22, 7);
  EXPECT_TRUE(caption(page(1), u"lbReport", 1).startsWith(QStringLiteral("Прогнозируемая дата")));
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(CardDocumentTest, TheBlankPassportPrintsEveryStageTheNumberedBarsAndTheWorkText) {
  refills(14);
  CurrentCartCard = 7;
  CartLifeInfo = CartLifeRecord{7, 0, 0, 20, vb::Date::fromParts(2025, 1, 2)};
  CardScale window;
  clsGradus scale;
  scale.Determinate(window);
  const int n = stages();
  cardWindow.text = QStringLiteral("Не ронять.");
  passport(22, 7);
  ASSERT_EQ(pageCount(), 1);
  EXPECT_EQ(rowTexts(u"lbData1"), numbered(n));
  EXPECT_EQ(rowTexts(u"lbData2").last(), stage(n - 1).trimmed());
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("TST000123"));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000123")});
  EXPECT_EQ(caption(page(1), u"txtRemark"), QStringLiteral("Не ронять."));
  EXPECT_FALSE(page(1)(u"imVK").Visible());
  EXPECT_TRUE(datePlan(7).isDateLike());
  expectGolden(1, QStringLiteral("passport22"));

  // No work text: the warranty text; a barcode without a number.
  cardWindow.text = QStringLiteral("  ");
  run({"UPDATE CartCards SET Eternal = True WHERE ID = 8"});
  passport(22, 8);
  EXPECT_EQ(caption(page(1), u"txtRemark"), QStringLiteral("Гарантия на заправку 30 дней."));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:ABC")});
  EXPECT_TRUE(page(1)(u"imVK").Visible());
  EXPECT_EQ(messages(), QStringList());
}

// The bars of the blank passport and of the sticker, decoded from the printed page and
// scanned into the main window, name the card they were printed for: its barcode as
// stored, whatever the centre's prefix (a card labelled from the program's own label
// sheet carries another), the zeros after the prefix kept, under either barcode kind of
// the cartridge type, with another card whose code ends in the same number; the centre's
// own codes within the blank's and the sticker's width.
TEST_F(CardDocumentTest, TheBlankPassportsAndTheStickersBarsScanToTheirOwnCard) {
  run({"INSERT INTO Clients (ID, Name) VALUES (26, 'Лютик')",
       "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (9, 1, 26, 'TST0011000')"});
  refills(2);
  work(9, 10, vb::Date::fromParts(2026, 3, 5, 11));
  const char* const stored[] = {"TST0001000", "YEX000001", "TST000000", "Q2612A-00047110"};
  // The bars print the same under either kind: each page is decoded once, and what it
  // scans to is looked up under both.
  for (const char* code : stored) {
    run({QStringLiteral("UPDATE CartCards SET BarCode = '%1' WHERE ID = 7").arg(QString::fromUtf8(code))});
    for (int report : {22, 31}) {
      passport(report, 7);
      const QStringList bars = barcodes();
      ASSERT_EQ(bars.size(), 1) << report << ' ' << code;
      const QString scanned = bars[0].section(u':', 1);
      EXPECT_EQ(scanned, QString::fromUtf8(code)) << report;
      for (const char* kind : {"Произвольная", "Последовательная"}) {
        run({QStringLiteral("UPDATE CartType SET BarCodeType = '%1'").arg(QString::fromUtf8(kind))});
        EXPECT_EQ(cartridges::cardOfScan(scanned), 7) << report << ' ' << code << ' ' << kind;
      }
      // The centre's own codes keep within the blank and the sticker.
      if (std::strlen(code) <= 10) {
        EXPECT_LE(barsRight(page(1)), report == 22 ? 5655 : 6400) << report << ' ' << code;
      }
    }
  }
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards"), QStringList{"3"});
  EXPECT_EQ(messages(), QStringList());
}

// Codes the barcode field holds, of letters and digits, up to its full 50 characters, on
// a card of the exchange fund too: on the blank passport and on the sticker the bars
// decode to the code from a page printed at 300 dpi (a laser printer's coarsest), each bar
// and space a whole number of its dots, and lie inside the blank's or the sticker's width
// with no printed word nor the fund's mark under them, and the number is printed whole on
// one line. The cases show every layout the field's codes reach on both: the bars beside
// the number; on a row of their own under it, the fund's mark at the row's end; the
// longest symbol at a module of one dot, the mark still beside it.
void CardDocumentTest::longCodesOn(int report) {
  refills(2);
  const QString longest = QStringLiteral("A12").repeated(17).left(50);  // a digit pair between letters throughout
  const QString fifty = QStringLiteral("Q7553XC-AB12Z").repeated(4).left(50);
  const struct {
    QString code;
    bool fund;
    int report;
    const char* layout;
  } cases[] = {
      {QStringLiteral("HPQ7553X12345"), false, 22, "row"},
      {QStringLiteral("HPQ7553X12345"), true, 31, "beside"},
      {QStringLiteral("CE285A-0123456789AB"), true, 22, "row, mark in row"},
      {QStringLiteral("12345678901234567890123456"), true, 31, "row, mark in row"},
      {fifty, true, 22, "row, mark by number"},
      {fifty, false, 31, "row"},
      {longest, true, 22, "row, mark by number"},
      {longest, true, 31, "row, mark in row"},
      {QStringLiteral("CE285A-0123456789AB"), false, 1, "beside"},
      {longest, false, 1, "row"},
  };
  const auto edge = [](int report) { return report == 22 ? 5655 : report == 31 ? 6400 : 11085; };
  for (const auto& c : cases) {
    if (c.report != report) continue;
    SCOPED_TRACE(QStringLiteral("%1 %2%3").arg(c.report).arg(c.code, c.fund ? QStringLiteral(" fund") : QString()).toStdString());
    MainDb.Execute(QStringLiteral("UPDATE CartCards SET BarCode = ?, Eternal = ? WHERE ID = 7"), dao::dbFailOnError,
                   {vb::Variant(c.code), vb::Variant(c.fund)});
    passport(c.report, 7);
    print::Page& p = page(1);
    EXPECT_EQ(layoutOf(p), QString::fromUtf8(c.layout));
    // At a laser printer's 300 dpi, and at 400 where the blank leaves the bars a module
    // of whole dots (the longest codes on it take the blank's share, under two dots).
    for (int dpi : {300, 400}) {
      if (dpi == 400 && c.report == 22 && c.code.size() == 50) continue;
      EXPECT_EQ(symbols::decodeSymbols(symbols::withQuietZones(print::renderImage(p, dpi), 40)).filter(u"CODE-128:"),
                QStringList{QStringLiteral("CODE-128:") + c.code})
          << dpi << " dpi";
    }
    EXPECT_EQ(offTheDots(p), QStringList());
    const QRectF bars = barsBox(p);
    EXPECT_GE(bars.left(), 0);
    EXPECT_LE(bars.right(), edge(c.report));
    EXPECT_EQ(wordsOver(1, QRectF(bars.topLeft() / 20, bars.size() / 20)), QStringList());
    if (c.report != 1) {  // the standard passport has no mark
      const print::Ctl mark = p(u"imVK");
      EXPECT_EQ(mark.Visible(), c.fund);
      EXPECT_FALSE(c.fund && bars.intersects(QRectF(mark.Left().toTwips(), mark.Top().toTwips(), mark.Width().toTwips(),
                                                    mark.Height().toTwips())));
    }
    EXPECT_EQ(cutLetters({QStringLiteral("lbReport(0)")}), QStringList());
    // On one line: a number broken over two would read as two words.
    EXPECT_TRUE(pdfTexts().join(u'\n').contains(c.code));
  }
  EXPECT_EQ(messages(), QStringList());
}

// The blank's cases and the sticker's, each a case of its own.
TEST_F(CardDocumentTest, LongCodesKeepTheirBarsInsideTheBlankAndTheirNumberWhole) { longCodesOn(22); }
TEST_F(CardDocumentTest, LongCodesKeepTheirBarsInsideTheStickerAndTheirNumberWhole) { longCodesOn(31); }
TEST_F(CardDocumentTest, LongCodesKeepTheirBarsInsideTheStandardPassportAndTheirNumberWhole) { longCodesOn(1); }

TEST_F(CardDocumentTest, TheA6LabelNamesTheOwnerTheModelAndToday) {
  passport(51, 7);
  EXPECT_EQ(caption(page(1), u"lbReport", 0), QStringLiteral("Ромашка"));
  EXPECT_EQ(caption(page(1), u"lbReport", 1), QStringLiteral("HP Q2612A"));
  EXPECT_EQ(caption(page(1), u"lbReport", 2), QStringLiteral("10.03.2026"));
}

TEST_F(CardDocumentTest, ACardOfNoRowPrintsEmptyFieldsWithoutABox) {
  for (int code : {1, 22, 51, 31}) {
    passport(code, 4711);
    ASSERT_EQ(pageCount(), 1) << code;
    if (code != 51) {
      EXPECT_EQ(caption(page(1), u"lbReport", 6).trimmed(), QString()) << code;
    }
    EXPECT_EQ(barcodes(), QStringList()) << code;
    EXPECT_EQ(messages(), QStringList()) << code;
  }
}

TEST_F(CardDocumentTest, TheRecommendationSheetOfOneWorkIsAnOemCycle) {
  work(7, 10, vb::Date::fromParts(2026, 3, 5, 10));
  cardWindow.rows = {{"05.03.2026 10:00", "Петров П.П.", "Заменить ракель", "Заправка # 1", ""}};
  passport(31, 7);
  print::Page& p = page(1);
  EXPECT_EQ(caption(p, u"lbData1", 0), QStringLiteral("OEM"));
  EXPECT_EQ(caption(p, u"lbData2", 0), QStringLiteral("05.03.2026 10:00"));
  EXPECT_EQ(caption(p, u"lbData3", 0), QStringLiteral("Заменить ракель"));
  EXPECT_EQ(caption(p, u"lbData4", 0), QStringLiteral("Петров П.П."));
  EXPECT_EQ(caption(p, u"lbReport", 13), QStringLiteral("1"));
  EXPECT_EQ(barcodes(), QStringList{QStringLiteral("CODE-128:TST000123")});
  expectGolden(1, QStringLiteral("recom31"));
  const QString pdf = pdfTexts().join(u'\n');
  EXPECT_TRUE(pdf.contains(QStringLiteral("OEM"))) << pdf.toStdString();
}

TEST_F(CardDocumentTest, TheRecommendationSheetOfSeveralWorksTakesTheCurrentOrTheLastOne) {
  cardWindow.rows = {{"05.01.2026 10:00", "Иванов И.И.", "Почистить", "Заправка # 1", "06.01.2026 12:00"},
                     {"05.02.2026 10:00", "Сидоров С.С.", "Заменить вал", "Рециклинг # 1", "07.02.2026 12:00"},
                     {"05.03.2026 10:00", "Петров П.П.", "Заменить ракель", "Заправка # 2", ""}};
  const struct {
    int row;
    const char* spec;
    const char* date;
  } cases[] = {{1, "Рециклинг # 1", "07.02.2026 12:00"}, {-1, "Заправка # 2", ""}, {0, "Заправка # 1", "06.01.2026 12:00"}};
  for (const auto& c : cases) {
    cardWindow.row = c.row;
    passport(31, 7);
    EXPECT_EQ(caption(page(1), u"lbData1", 0), QString::fromUtf8(c.spec)) << c.row;
    EXPECT_EQ(caption(page(1), u"lbData2", 0), QString::fromUtf8(c.date)) << c.row;
    EXPECT_EQ(caption(page(1), u"lbData3", 0), QStringLiteral("Заменить ракель")) << c.row;
    EXPECT_EQ(caption(page(1), u"lbData4", 0), QStringLiteral("Петров П.П.")) << c.row;
  }
}

TEST_F(CardDocumentTest, TheWorksDiagramChartsThePeriodWithItsCountsAndStatistics) {
  work(7, 10, vb::Date::fromParts(2025, 11, 3, 10));
  work(7, 10, vb::Date::fromParts(2025, 11, 20, 10));
  work(8, 10, vb::Date::fromParts(2025, 11, 21, 10));
  work(8, 20, vb::Date::fromParts(2025, 12, 2, 10));
  work(7, 10, vb::Date::fromParts(2026, 2, 2, 10));
  work(7, 30, vb::Date::fromParts(2026, 2, 3, 10));
  work(7, 10, vb::Date::fromParts(2025, 9, 30, 10));  // before the period
  CurrentCartCard = 7;
  build(11);
  EXPECT_EQ(CurrentCartCard, 7);
  print::Page& p = page(1);
  EXPECT_EQ(caption(p, u"lbReport", 3), QStringLiteral("01.10.2025"));
  EXPECT_EQ(caption(p, u"lbReport", 0), QStringLiteral("31.03.2026"));
  const auto row = [&p](const char16_t* name) {
    QStringList out;
    for (int i = 0; i <= 5; ++i) out << caption(p, name, i);
    return out;
  };
  EXPECT_EQ(row(u"lbZapr").mid(0, 2), (QStringList{"3", "11 2025"}));
  EXPECT_EQ(row(u"lbZapr").at(4), QString::number(WorkStats[0].AvgQty));
  EXPECT_EQ(row(u"lbZapr").at(5), QStringLiteral("4"));
  EXPECT_EQ(row(u"lbRec").at(0), QStringLiteral("1"));
  EXPECT_EQ(row(u"lbRec").at(5), QStringLiteral("1"));
  EXPECT_EQ(row(u"lbMan").at(1), QStringLiteral("02 2026"));
  EXPECT_EQ(caption(p, u"lbTotal", 1), QStringLiteral("6"));
  EXPECT_EQ(p(u"lbType", 2).style().backColor, 0xFF00u);
  // On this page the captions over the bars are the counts.
  QStringList counts;
  for (int i = 1; i <= p.UBound(u"lbDgr"); ++i)
    if (p.exists(u"lbDgr", i) && p(u"lbDgr", i).style().backStyle == 1) counts << p(u"lbDgr", i).Caption();
  EXPECT_EQ(counts, (QStringList{"3", "1", "1", "1"}));
  EXPECT_EQ(messages(), QStringList());
  expectGolden(1, QStringLiteral("diagram11"));
}

TEST_F(CardDocumentTest, TheWorksDiagramOfAnEmptyPeriodShowsZerosAndNoMonths) {
  build(11);
  print::Page& p = page(1);
  for (const char16_t* name : {u"lbZapr", u"lbRec", u"lbMan"}) {
    EXPECT_EQ(caption(p, name, 0), QStringLiteral("0"));
    EXPECT_EQ(caption(p, name, 1), QString());
    EXPECT_EQ(caption(p, name, 3), QString());
    EXPECT_EQ(caption(p, name, 5), QStringLiteral("0"));
  }
  EXPECT_EQ(shown(p, u"shDgr"), 0);
  EXPECT_EQ(caption(p, u"lbTotal", 1), QStringLiteral("0"));
  EXPECT_EQ(messages(), QStringList());
}

}  // namespace
