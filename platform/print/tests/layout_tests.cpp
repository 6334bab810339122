// The layout engine on a small template (footer at 360 points; column 2 holds 10
// characters a line, column 4 less than one): wrapping, row heights, numbering, the split
// of a row over a page break, merged cells, group rows, footers and the errors the
// engine shows itself.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <optional>

#include "Clock.h"
#include "Dialogs.h"
#include "EngineTemplate.h"
#include "PageRenderer.h"
#include "ReportLayout.h"
#include "TemplateCatalogue.h"
#include "Template.h"
#include "VbError.h"
#include "testutils.h"

using namespace print;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// n words of nine letters: n lines in column 2.
QString linesOfNine(int n) {
  QStringList words;
  for (int i = 0; i < n; ++i) words << QString(9, QChar(u'а' + i));
  return words.join(QLatin1Char(' '));
}

class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    L.begin(enginetest::newEnginePage(), TableStart::A);
    L.sizeCells(4);
    L.iRowIndex = 0;
    L.iRowNumber = 1;
    L.blFirstRow = true;
  }

  // One data row as the builders add it: the designed row first, then rows loaded
  // below, each written with PrintSizeAbleCaptions.
  void row(const QStringList& texts, bool Test_i = false, bool bPrintNumber = true, double KF = 1.8) {
    if (L.blFirstRow)
      L.blFirstRow = false;
    else
      L.NewDataControlsHasp(4);
    for (int k = 1; k <= 4; ++k) L.stCellText[k] = k <= texts.size() ? texts[k - 1] : QString();
    L.PrintSizeAbleCaptions(1, 4, KF, Test_i, bPrintNumber);
    ++L.iRowIndex;
  }

  vb::ScriptedDialogs dialogs;
  ReportLayout L;
};

TEST_F(Engine, WordsAreSplitAtEachBlankAndLongOnesCut) {
  const struct {
    QString text;
    int max;
    QStringList words;
  } cases[] = {
      {"один два", 5, {"один", "два"}},
      {"a  b", 5, {"a", "", "b"}},
      {"abcdefg", 3, {"abc", "def", "g"}},
      {"abcdef", 3, {"abc", "def"}},
      {"", 3, {}},
      {"abc", 0, {"a", "b", "c"}},
      {"abc", -5, {"a", "b", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(L.GetStringGoodLench(c.text, c.max), c.words) << c.text.toStdString();
}

TEST_F(Engine, CellTextsWrapByCountingCharacters) {
  const struct {
    QString text;
    int column;
    std::vector<QString> lines;
  } cases[] = {
      {"aaa bbb", 2, {" aaa bbb"}},
      // The line is stored when it and the next word reach the line length.
      {"first line", 2, {" first line"}},
      {"first lines", 2, {" first", "  lines"}},
      // Paragraphs at CR LF; an empty or blank one leaves no line.
      {"first line\r\n\r\n   \r\nsecond", 2, {" first line", " second"}},
      // A word longer than the line: pieces of exactly the line length.
      {"abcdefghijklmnopqrstuvwxy", 2, {"  abcdefghij", "  klmnopqrst", "  uvwxy"}},
      {"", 2, {}},
      {QString(), 2, {}},
      // A column too narrow for one character: one character a line.
      {"abc", 4, {"  a", "  b", "  c"}},
      // Lone CR and LF are characters of their words.
      {"ab\rcd\nef", 3, {" ab\rcd\nef"}},
      // One word a character short of the line stays as it is; one of the line's length
      // starts a line of its own. Blanks inside a line stay, leading ones go.
      {"abcdefghi", 2, {" abcdefghi"}},
      {"abcdefghij", 2, {"  abcdefghij"}},
      {"a  b c ", 2, {" a  b c "}},
      {"  lead", 2, {" lead"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(L.GetCapturesString(c.text, static_cast<std::int16_t>(c.column), 1.8), c.lines) << c.text.toStdString();
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Engine, RowHeightFollowsTheLinesOfItsTallestCell) {
  const struct {
    int lines;
    Pt height;
  } cases[] = {{0, Pt(15)}, {1, Pt(15)}, {2, Pt(24)}, {3, Pt(33)}, {8, Pt(78)}, {9, Pt(96)}, {10, Pt(105)}};
  for (const auto& c : cases) {
    SetUp();
    row({"", linesOfNine(c.lines), "x"});
    EXPECT_EQ(L.cell(1, 0).Height(), c.height) << c.lines;
    EXPECT_EQ(L.cell(4, 0).Height(), c.height) << c.lines;
    EXPECT_EQ(L.cyCurrentTop, Pt(50) + c.height - 0.85_pt) << c.lines;
  }
  EXPECT_EQ(L.cell(2, 0).Caption().count(kCrLf), 10);
}

TEST_F(Engine, RowsStartTheirOverlapBelowTheRowAboveAndTheFirstIsTheDesignedRow) {
  row({"", "один"});
  row({"", linesOfNine(2)});
  row({"", "три"});
  EXPECT_EQ(L.frmPage->Count(u"lbData1"), 3);
  EXPECT_EQ(L.cell(1, 0).slot(), (*L.frmPage)(u"lbData1", 0).slot());
  EXPECT_EQ(L.cell(2, 0).Top(), Pt(50));
  EXPECT_EQ(L.cell(2, 1).Top(), Pt(50) + Pt(15) - 0.85_pt);
  EXPECT_EQ(L.cell(2, 2).Top(), Pt(50) + Pt(15) + Pt(24) - 0.85_pt * 2);
  EXPECT_TRUE(L.cell(3, 2).Visible());
  EXPECT_EQ(L.cell(3, 2).Height(), Pt(15));
  EXPECT_EQ(L.cell(2, 2).Caption(), QStringLiteral(" три\r\n"));
}

TEST_F(Engine, NumbersRunAndAContinuationRowShowsABlank) {
  // With Test_i a row that carries the number of the row above shows a blank.
  row({"", "работа"}, true, true);
  row({"", "вторая строка той же работы"}, true, true);
  ++L.iRowNumber;
  row({"", "следующая"}, true, true);
  EXPECT_EQ(L.cell(1, 0).Caption(), QStringLiteral(" 1"));
  EXPECT_EQ(L.cell(1, 1).Caption(), QStringLiteral(" "));
  EXPECT_EQ(L.cell(1, 2).Caption(), QStringLiteral(" 2"));
  EXPECT_EQ(L.cell(1, 2).Tag(), QStringLiteral("2"));
  // Without numbering column 1 keeps its own text.
  row({"свой", "текст"}, false, false);
  EXPECT_EQ(L.cell(1, 3).Caption(), QStringLiteral(" свой\r\n"));
}

TEST_F(Engine, ARowNearTheFooterStartsANewPageOnItsDesignedRow) {
  row({"", "первая"});
  // 300 + four rows (60) reach the footer's top exactly: still on this page.
  L.cyCurrentTop = Pt(300);
  row({"", "вторая"});
  EXPECT_EQ(L.iPageCount, 1);
  EXPECT_EQ(L.cell(2, 1).Top(), Pt(300));
  L.cyCurrentTop = Pt(300) + Pt::fromScaled(1);
  row({"", "третья"});
  ASSERT_EQ(L.iPageCount, 2);
  EXPECT_EQ(L.pages().size(), 2u);
  EXPECT_FALSE(L.pages()[0]->Visible());
  EXPECT_EQ(L.frmPage, L.pages()[1].get());
  EXPECT_EQ(L.frmPage->Count(u"lbData1"), 1);
  EXPECT_EQ(L.cell(2, 0).Top(), Pt(50));
  EXPECT_EQ(L.cell(2, 0).Caption(), QStringLiteral(" третья\r\n"));
  EXPECT_EQ(L.frmPage->Caption(), QStringLiteral("Лист 2"));
  EXPECT_EQ(L.frmPage->Tag(), QStringLiteral("2"));
}

TEST_F(Engine, ARowThatDoesNotFitIsSplitOnceAndBothPiecesAreNumbered) {
  row({"", "первая"});
  ++L.iRowNumber;
  // 70 points above the footer: R = CInt((70 - 30) / 15) = 3.
  L.cyCurrentTop = Pt(290);
  row({"", linesOfNine(5), "коротко"}, false, true);
  ASSERT_EQ(L.pages().size(), 2u);
  Page& first = *L.pages()[0];
  Page& second = *L.pages()[1];
  EXPECT_EQ(first(u"lbData2", 1).Caption(), QStringLiteral(" ааааааааа\r\n  ббббббббб\r\n  ввввввввв\r\n"));
  EXPECT_EQ(first(u"lbData2", 1).Height(), Pt(45));
  EXPECT_EQ(first(u"lbData3", 1).Caption(), QStringLiteral(" коротко\r\n"));
  EXPECT_EQ(first(u"lbData3", 1).Height(), Pt(45));
  EXPECT_EQ(first(u"lbData1", 1).Caption(), QStringLiteral(" 2"));
  EXPECT_EQ(second(u"lbData2", 0).Caption(), QStringLiteral("  ггггггггг\r\n  ддддддддд\r\n"));
  EXPECT_EQ(second(u"lbData2", 0).Height(), Pt(30));
  EXPECT_EQ(second(u"lbData2", 0).Top(), Pt(50));
  EXPECT_EQ(second(u"lbData3", 0).Caption(), QString());
  EXPECT_EQ(second(u"lbData1", 0).Caption(), QStringLiteral(" 2"));
  EXPECT_EQ(L.iRowIndex, 1);
  EXPECT_EQ(L.cyCurrentTop, Pt(50) + Pt(30) - 0.85_pt);
}

TEST_F(Engine, ASplitContinuationOfTheSameNumberShowsABlankOnItsFirstPiece) {
  row({"", "первая"}, true, true);
  L.cyCurrentTop = Pt(290);
  row({"", linesOfNine(5)}, true, false);
  EXPECT_EQ((*L.pages()[0])(u"lbData1", 1).Caption(), QStringLiteral(" "));
  EXPECT_EQ((*L.pages()[1])(u"lbData1", 0).Caption(), QStringLiteral(" 1"));
}

TEST_F(Engine, MergedCellsJoinTheirWidthsAndTheNextRowHasThemBack) {
  L.sizeColumns(4);
  L.ControlsWriteInit();
  EXPECT_DOUBLE_EQ(L.dbColumnWidth[2], 55);
  EXPECT_DOUBLE_EQ(L.dbColumnLeft[2], 59.3);
  EXPECT_EQ(L.iColumnFontSize[2], 9);
  L.blFirstRow = false;
  L.ControlsMarge(1, 4);
  L.ControlsAligne(2);
  EXPECT_EQ(L.cell(1).Width(), Pt(40 + 55 + 120 + 2) - 0.7_pt * 3);
  for (int c = 2; c <= 4; ++c) EXPECT_FALSE(L.cell(c).Visible()) << c;
  EXPECT_EQ(L.cell(3).Alignment(), 2);
  L.cell(2).setFontBold(true);

  L.iRowIndex = 1;
  L.NewDataControlsHasp(4);
  EXPECT_EQ(L.cell(1).Width(), L.cell(1, 0).Width());  // a loaded row starts as the designed one is now
  L.ControlsInit();
  EXPECT_EQ(L.cell(1).Width(), Pt(40));
  EXPECT_EQ(L.cell(4).Width(), Pt(2));
  EXPECT_EQ(L.cell(2).Left(), 59.3_pt);
  EXPECT_DOUBLE_EQ(L.cell(2).FontSize(), 9);
  EXPECT_FALSE(L.cell(2).FontBold());
  for (int c = 1; c <= 4; ++c) EXPECT_TRUE(L.cell(c).Visible()) << c;
  EXPECT_EQ(L.cell(1).BorderStyle(), 1);
}

TEST_F(Engine, SetMaxHeightGivesTheTallestInWholePoints) {
  L.cell(1).setHeight(20.5_pt);
  L.cell(3).setHeight(33.5_pt);
  L.cell(4).setHeight(Pt(50));
  L.SetMaxHeight(3);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(L.cell(c).Height(), Pt(34)) << c;  // 33.5 to the even 34
  EXPECT_EQ(L.cell(4).Height(), Pt(50));
}

TEST_F(Engine, GroupRowsLoadTheReportsArraysHalfAPointCloser) {
  L.rules.groupArrays = {QStringLiteral("lbGroup1"), QStringLiteral("lbGroupS1")};
  L.cyCurrentTop = Pt(100);
  L.NewDataGroupe();
  EXPECT_EQ(L.iGroupIndex, 1);
  Ctl g = (*L.frmPage)(u"lbGroup1", 1);
  EXPECT_TRUE(g.Visible());
  EXPECT_EQ(g.Top(), Pt(100));
  EXPECT_EQ(g.Left(), Pt(20));
  EXPECT_EQ(g.Caption(), QString());
  EXPECT_EQ((*L.frmPage)(u"lbGroupS1", 1).Left(), Pt(360));
  L.NewDataGroupe();
  EXPECT_EQ(L.iGroupIndex, 2);
  EXPECT_EQ((*L.frmPage)(u"lbGroup1", 2).Top(), Pt(100) + Pt(14) - 0.5_pt);
  EXPECT_EQ(L.cyCurrentTop, Pt(100) + (Pt(14) - 0.5_pt) * 2);
}

TEST_F(Engine, AGroupRowPastTheFooterIsTheNextPagesDesignedOne) {
  L.rules.groupIndexAfterBreak = 1;
  L.cyCurrentTop = Pt(350);
  L.NewDataGroupe();
  EXPECT_EQ(L.iPageCount, 2);
  EXPECT_EQ(L.frmPage->Count(u"lbGroup1"), 1);
  EXPECT_EQ(L.iGroupIndex, 1);
  EXPECT_EQ(L.cyCurrentTop, Pt(50) + Pt(14));
}

TEST_F(Engine, ANewSheetIsRefilledNumberedAndComesFromTheFirstPagesTemplate) {
  int loadSteps = 0;
  templates().setLoadStep(enginetest::kTemplate, [&loadSteps](Page&) { ++loadSteps; });
  std::vector<Page*> refilled;
  L.rules.refill = [&] {
    refilled.push_back(L.frmPage);
    (*L.frmPage)(u"lbReport", 0).setCaption(u"Продолжение");
  };
  L.rules.groupIndexAfterBreak = 1;
  L.cyCurrentTop = Pt(300);
  L.iRowIndex = 5;
  L.OpenNewSheet();
  L.OpenNewSheet();
  templates().setLoadStep(enginetest::kTemplate, {});
  EXPECT_EQ(loadSteps, 2);
  ASSERT_EQ(refilled.size(), 2u);
  EXPECT_EQ(refilled[1], L.frmPage);
  EXPECT_EQ(L.frmPage->templateName(), enginetest::kTemplate);
  EXPECT_EQ(L.frmPage->Caption(), QStringLiteral("Лист 3"));
  EXPECT_EQ(L.frmPage->Tag(), QStringLiteral("3"));
  EXPECT_EQ((*L.frmPage)(u"lbReport", 0).Caption(), QStringLiteral("Продолжение"));
  EXPECT_EQ(L.iPageCount, 3);
  EXPECT_EQ(L.iPageNumber, 3);
  EXPECT_EQ(L.iRowIndex, 0);
  EXPECT_EQ(L.iGroupIndex, 1);
  EXPECT_EQ(L.cyCurrentTop, Pt(50));
  EXPECT_EQ((*L.pages()[0])(u"lbReport", 0).Caption(), QStringLiteral("Проверка разметки"));
}

TEST_F(Engine, FootersCarryThePrintTimeAndThePageOfThePages) {
  vb::FakeClock clock(vb::Date::fromParts(2025, 3, 7, 14, 5, 9));
  vb::ScopedClock use(clock);
  L.OpenNewSheet();
  L.OpenNewSheet();
  std::vector<QString> told;
  L.onFooter = [&told](const QString& page, std::int32_t count) { told.push_back(page + QLatin1Char('/') + QString::number(count)); };
  for (const auto& p : L.pages()) {
    L.frmPage = p.get();
    L.Footer();
  }
  Page& second = *L.pages()[1];
  EXPECT_EQ(second(u"lbFooterF", 0).Caption(), QStringLiteral("07.03.2025 14:05:09"));
  EXPECT_EQ(second(u"lbFooterF", 1).Caption(), QStringLiteral("Страница 2 из 3"));
  EXPECT_EQ(told, std::vector<QString>({"1/3", "2/3", "3/3"}));

  // The print time only (no page text), and the time left empty.
  L.rules.footerPageText = false;
  L.rules.footerTime = false;
  auto page = enginetest::newEnginePage();
  L.frmPage = page.get();
  L.Footer();
  EXPECT_EQ((*page)(u"lbFooterF", 0).Caption(), QString());
  EXPECT_EQ((*page)(u"lbFooterF", 1).Caption(), QStringLiteral("Pages"));
}

// A long report holds its finished pages packed: only the page being filled and the one
// before it stay unpacked. What a packed page holds reads back as written, and a handle
// kept on it from before writes into it still (it unpacks, and packs again later).
TEST_F(Engine, FinishedPagesArePackedAndReadAndWriteAsBefore) {
  QStringList written;
  std::optional<Ctl> firstRow;
  for (int i = 0; i < 200; ++i) {
    written << QStringLiteral("работа %1").arg(i);
    row({"", i % 7 == 0 ? linesOfNine(3) : QString(), written.back()});
    if (i == 1) firstRow = L.cell(3, 1);
    ++L.iRowNumber;
  }
  ASSERT_GT(L.pages().size(), 10u);
  const auto unpacked = [this] {
    return std::count_if(L.pages().begin(), L.pages().end(), [](const auto& p) { return !p->packed(); });
  };
  EXPECT_EQ(unpacked(), 2);
  EXPECT_FALSE(L.frmPage->packed());
  Page& first = *L.pages()[0];
  const std::size_t packedBytes = first.bytes();
  // Every row is where it was written, in order.
  QStringList read;
  for (const auto& p : L.pages())
    for (int r = 0; r <= p->UBound(u"lbData3"); ++r) read << (*p)(u"lbData3", r).Caption().trimmed();
  EXPECT_EQ(read, written);
  EXPECT_GT(first.bytes(), 2 * packedBytes);
  const QString dump = dumpPage(first);
  first.pack();
  EXPECT_EQ(dumpPage(first), dump);

  L.packIdlePages();
  ASSERT_TRUE(first.packed());
  firstRow->setCaption(u"исправлено");
  EXPECT_FALSE(first.packed());
  const std::size_t pages = L.pages().size();
  while (L.pages().size() == pages) row({"", "", "ещё"});
  EXPECT_TRUE(first.packed());
  EXPECT_EQ(first(u"lbData3", 1).Caption(), QStringLiteral("исправлено"));
  EXPECT_TRUE(dialogs.messages().empty());
}

// The build is told between rows, never between the two pieces of a split row; a stop
// raised there ends the build with the rows laid out so far, each whole.
TEST_F(Engine, StepsComeBetweenRowsAndAStopKeepsTheRowsSoFar) {
  int steps = 0;
  L.onStep = [&] {
    if (++steps == 30) throw vb::Stopped();
  };
  int rows = 0;
  try {
    for (int i = 0; i < 100; ++i) {
      // Every fourth row is split over a page break.
      if (i % 4 == 3) L.cyCurrentTop = Pt(290);
      row({"", i % 4 == 3 ? linesOfNine(5) : QStringLiteral("строка")});
      ++L.iRowNumber;
      ++rows;
    }
  } catch (const vb::Stopped&) {
  }
  EXPECT_EQ(steps, 30);
  EXPECT_EQ(rows, 30);  // the first row is the designed one: no step before it
  // The last row written is whole: its lines on the last page end the row.
  QStringList numbers;
  for (const auto& p : L.pages())
    for (int r = 0; r <= p->UBound(u"lbData1"); ++r) numbers << (*p)(u"lbData1", r).Caption().trimmed();
  EXPECT_EQ(numbers.last(), QStringLiteral("30"));
  EXPECT_EQ(numbers.count(QStringLiteral("28")), 2);  // a split row numbered on both pieces
}

TEST_F(Engine, TableStartsByKind) {
  const struct {
    TableStart kind;
    Pt table;
    Pt current;
  } cases[] = {
      {TableStart::A, Pt(50), Pt(50)},
      {TableStart::B, Pt(65), Pt(50)},
      {TableStart::C, Pt(50), Pt(39)},
      {TableStart::D, Pt(50) - 0.85_pt, Pt(7)},
      {TableStart::None, Pt(9), Pt(7)},
  };
  for (const auto& c : cases) {
    ReportLayout layout;
    layout.cyTableTop = Pt(9);
    layout.cyCurrentTop = Pt(7);
    layout.begin(enginetest::newEnginePage(), c.kind);
    EXPECT_EQ(layout.cyTableTop, c.table);
    EXPECT_EQ(layout.cyCurrentTop, c.current);
    EXPECT_EQ(layout.iPageCount, 1);
    EXPECT_EQ(layout.lnRowHeight, 15);
  }
}

TEST_F(Engine, BadInputWrapsInBoundedTimeAndNeverLoops) {
  QElapsedTimer timer;
  timer.start();
  const QString huge(100000, u'ж');
  row({"", huge, QString(50000, u'\n') + QString(50000, u'\r'), huge});
  // Column 4 holds one character a line: 100,000 lines, split once over the footer.
  EXPECT_EQ(L.pages().size(), 2u);
  EXPECT_EQ((*L.pages()[1])(u"lbData4", 0).Caption().count(kCrLf), 100000 - 19);
  EXPECT_EQ((*L.pages()[1])(u"lbData4", 0).Height(), Pt(200000));
  row({"", "после"});
  EXPECT_EQ(L.pages().size(), 3u);
  EXPECT_LT(timer.elapsed(), 20000);
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Engine, EngineErrorsAreShownAndTheBuildGoesOn) {
  auto t = Template::parse(QStringLiteral("Page rptNoFooter\nLabel lbData1(0) Left=0 Top=10 Width=40 Height=15\n"),
                           QStringLiteral("n.tpl"));
  L.begin(std::make_unique<Page>(t), TableStart::A);
  L.sizeCells(1);
  L.stCellText[1] = QStringLiteral("текст");
  L.PrintSizeAbleCaptions(1, 1, 1.8, false, true);
  L.NewDataControlsHasp(2);
  L.Footer();
  const auto boxes = dialogs.messages();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("frmCont PrintSizeAbleCaptions"));
  EXPECT_EQ(boxes[0].prompt, QStringLiteral("Элемент управления 'fmFooter' не найден 730"));
  EXPECT_EQ(boxes[0].style, vb::vbCritical);
  EXPECT_EQ(boxes[1].title, QStringLiteral("frmCont NewDataControlsHasp"));
  EXPECT_EQ(boxes[2].title, QStringLiteral("frmCont Footer"));
  // An index past the row's texts is the builder's fault, shown the same way.
  dialogs.clear();
  L.frmPage = nullptr;
  L.begin(enginetest::newEnginePage(), TableStart::A);
  L.sizeCells(2);
  L.PrintSizeAbleCaptions(1, 3, 1.8, false, false);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages()[0].prompt.endsWith(QStringLiteral(" 9")));
}

}  // namespace
