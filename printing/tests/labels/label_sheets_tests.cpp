// Barcode label sheets: the series, the layout on the sheets in twips, the checks of the
// panel, the settings, and the print container's label mode as the worker uses it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "ComboBox.h"
#include "CheckBox.h"
#include "CommandButton.h"
#include "FailingWrites.h"
#include "GridEditorHands.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"
#include "MainDatabase.h"
#include "PageRenderer.h"
#include "PdfTools.h"
#include "TextBox.h"
#include "ZbarReader.h"
#include "foundation/Globals.h"
#include "foundation/ui/Printers.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "printing/LabelSheets.h"
#include "printing/ReportContainer.h"
#include "printing/windows/LabelSheetPanel.h"
#include "printing/windows/frmCont.h"

namespace {

using printing::LabelSettings;

// Collects the existing elements of a control array in index order. Counting starts at 1, so an
// element 0 would not be returned, and exists() skips gaps in the numbering, so the result can be
// shorter than UBound.
std::vector<print::Ctl> labelsOf(print::Page& sheet, const char16_t* array = u"lbCode") {
  std::vector<print::Ctl> out;
  for (int i = 1; i <= sheet.UBound(array); ++i)
    if (sheet.exists(array, i)) out.push_back(sheet(array, i));
  return out;
}

// The codes come out in index order, which the series tests rely on when they compare the list
// with the expected sequence.
QStringList codesOf(print::Page& sheet) {
  QStringList out;
  for (const print::Ctl& c : labelsOf(sheet)) out << c.Caption();
  return out;
}

// The baselines of the bar rows on the sheet (the code's text stands on each), in twips.
std::vector<long> rowBottoms(print::Page& sheet) {
  // The set folds the labels of one row into a single value and sorts the rows from top to bottom.
  // Rounding to whole twips first keeps tiny fractions from splitting a row in two.
  std::set<long> rows;
  for (const print::Ctl& c : labelsOf(sheet)) rows.insert(std::lround(c.Top().toTwips()));
  return {rows.begin(), rows.end()};
}

// Turns settings into a run that layOutLabels accepts. A refusal is recorded with EXPECT, because
// ASSERT cannot be used in a function that returns a value; the caller then goes on with a default
// LabelRun.
printing::LabelRun planOf(const LabelSettings& s, bool autoIncrement = true) {
  const printing::LabelCheck check =
      printing::checkLabelSettings(s, autoIncrement, QStringLiteral("Liberation Sans"), 1, 5, false);
  EXPECT_TRUE(check.run) << check.message.toStdString();
  return check.run.value_or(printing::LabelRun{});
}

// Sets just the start code and the size of the grid; margins, gaps, bar height and signature keep
// the defaults of LabelSettings.
LabelSettings grid(const QString& start, int columns, int rows) {
  LabelSettings s;
  s.startCode = start;
  s.columns = QString::number(columns);
  s.rows = QString::number(rows);
  return s;
}

// Each case fills one sheet and checks both the printed codes and the series handed on for the
// next pass. For YEX999999 with two labels the counter outgrows its six digits: the second label
// is YEX1000000 and the next code YEX1000001, with no wrap to zeros.
TEST(LabelSeries, CodesFollowTheStartCodeAndTheCounterIsNeverCut) {
  struct Case {
    const char* start;
    int columns, rows;
    bool autoIncrement;
    QStringList codes;
    const char* next;  // the series after the last label
  };
  const Case cases[] = {
      {"YEX000001", 2, 2, true, {"YEX000001", "YEX000002", "YEX000003", "YEX000004"}, "YEX000005"},
      {"YEX999999", 2, 1, true, {"YEX999999", "YEX1000000"}, "YEX1000001"},
      // A tail of zeros or no tail at all: one code on every label.
      {"YEX000000", 2, 1, true, {"YEX000000", "YEX000000"}, "YEX000000"},
      {"TST", 2, 1, true, {"TST", "TST"}, "TST"},
      {"YEX000007", 2, 1, false, {"YEX000007", "YEX000007"}, "YEX000007"},
  };
  for (const Case& c : cases) {
    const printing::LabelSheets pass = printing::layOutLabels(planOf(grid(c.start, c.columns, c.rows), c.autoIncrement), 1);
    // Stops here if the sheet count is wrong, since the next line dereferences the first sheet.
    ASSERT_EQ(pass.sheets.size(), 1u) << c.start;
    EXPECT_EQ(codesOf(*pass.sheets[0]), c.codes) << c.start;
    EXPECT_EQ(pass.next.code(), QString::fromLatin1(c.next)) << c.start;
  }
  // The width is a minimum: 42 is filled with zeros to six digits, while 1234 keeps its four
  // digits although two were asked for.
  EXPECT_EQ(printing::PadCounter(6, 42), QStringLiteral("000042"));
  EXPECT_EQ(printing::PadCounter(2, 1234), QStringLiteral("1234"));
}

TEST(LabelLayout, DefaultsInPortraitPutThirteenRowsOnASheetAndTheFourteenthOnTheNext) {
  LabelSettings s;  // the stored defaults: 5 columns, margins 10 and 14 mm, bars 9 mm, rows 11.9 mm apart
  s.rows = QStringLiteral("14");
  const printing::LabelSheets pass = printing::layOutLabels(planOf(s), 1);
  ASSERT_EQ(pass.sheets.size(), 2u);
  print::Page& first = *pass.sheets[0];
  EXPECT_EQ(first.Tag(), QStringLiteral("1"));
  EXPECT_EQ(std::lround(first.Width().toTwips()), 11910);
  EXPECT_EQ(std::lround(first.Height().toTwips()), 16470);
  const std::vector<long> bottoms = rowBottoms(first);
  ASSERT_EQ(bottoms.size(), 13u);
  // The first baseline is the top margin plus the bar height, 793 + 510 = 1303 twips. The step of
  // 1184 is the 674 twips of the 11.9 mm gap plus the 510 of the bars, so the gap runs from one
  // baseline to the top of the next bars.
  for (std::size_t r = 0; r < bottoms.size(); ++r) EXPECT_EQ(bottoms[r], 1303 + 1184 * static_cast<long>(r)) << r;
  // 1303 + 12 * 1184 = 15511. A fourteenth row would stand at 16695, below the sheet's height of
  // 16470, and that is why it moves to the second sheet.
  EXPECT_EQ(bottoms.back(), 15511);
  // The row that did not fit starts again at the first baseline of the new sheet; its offset is
  // not carried over.
  EXPECT_EQ(rowBottoms(*pass.sheets[1]), std::vector<long>{1303});
  EXPECT_EQ(pass.sheets[1]->Tag(), QStringLiteral("2"));
  EXPECT_EQ(pass.sheets[1]->Caption(), QStringLiteral("Просмотр штрих-кодов лист 2"));
  // The count covers the whole pass, 14 rows of 5 labels over both sheets, and the series goes on
  // from there at 71.
  EXPECT_EQ(pass.labels, 70);
  EXPECT_EQ(pass.next.code(), QStringLiteral("YEX000071"));

  // A label: the bars stand on the baseline from the left margin, the code's text under
  // them, the signature one signature height below the baseline.
  const print::Ctl code = first(u"lbCode", 1);
  EXPECT_EQ(std::lround(code.Left().toTwips()), 567);
  EXPECT_EQ(code.FontSize(), 7);
  const print::Ctl sign = first(u"lbSign", 1);
  EXPECT_EQ(sign.Caption(), QStringLiteral("Подпись под штрих-кодом"));
  EXPECT_EQ(std::lround(sign.Top().toTwips()), 1303 + 100);
  const print::Ctl firstBar = first(u"shBC", 1);
  EXPECT_EQ(std::lround(firstBar.Left().toTwips()), 567);
  // Bars are placed by their bottom edge: top plus height must give the baseline, whatever the bar
  // height is.
  EXPECT_EQ(std::lround((firstBar.Top() + firstBar.Height()).toTwips()), 1303);
  EXPECT_EQ(std::lround(firstBar.Height().toTwips()), 510);
  // The next label of the row starts one horizontal gap (453 twips) after the last bar.
  const print::Ctl second = first(u"lbCode", 2);
  // The bars of all labels share one control array and nothing ties a bar to its label. The end of
  // the first label is therefore found as the rightmost bar edge that lies left of the second
  // label's start.
  long lastBarRight = 0;
  for (int i = 1; i <= first.UBound(u"shBC"); ++i) {
    const print::Ctl bar = first(u"shBC", i);
    const long right = std::lround((bar.Left() + bar.Width()).toTwips());
    if (right < std::lround(second.Left().toTwips())) lastBarRight = std::max(lastBarRight, right);
  }
  EXPECT_EQ(std::lround(second.Left().toTwips()), lastBarRight + 453);
}

TEST(LabelLayout, TheZoomScalesTheSheetAndTheLengthsButNotTheCodesText) {
  LabelSettings s = grid(QStringLiteral("YEX000001"), 2, 2);
  // The scale is a divisor: 0.5 stands for 200 % and doubles the sheet, 11910 / 0.5 = 23820 twips
  // wide.
  const printing::LabelSheets at200 = printing::layOutLabels(planOf(s), 0.5);
  print::Page& sheet = *at200.sheets[0];
  EXPECT_EQ(std::lround(sheet.Width().toTwips()), 23820);
  EXPECT_EQ(std::lround(sheet.Height().toTwips()), 32940);
  // Both values are twice those at scale 1: 2 * 1303 = 2606, and 2606 + 2 * 1184 = 4974.
  EXPECT_EQ(rowBottoms(sheet), (std::vector<long>{2606, 4974}));
  // The code's text stays at 7 points as at scale 1, unlike the signature checked next, so its
  // size must not be put through the scale.
  EXPECT_EQ(sheet(u"lbCode", 1).FontSize(), 7);
  EXPECT_EQ(sheet(u"lbSign", 1).FontSize(), 10);
  EXPECT_EQ(std::lround(sheet(u"shBC", 1).Width().toTwips()), 2 * std::lround(
      printing::layOutLabels(planOf(s), 1).sheets[0]->operator()(u"shBC", 1).Width().toTwips()));

  // A decimal comma reads as the point does.
  LabelSettings comma = s;
  comma.verticalGap = QStringLiteral("11,9");
  EXPECT_EQ(rowBottoms(*printing::layOutLabels(planOf(comma), 1).sheets[0]),
            rowBottoms(*printing::layOutLabels(planOf(s), 1).sheets[0]));
}

TEST(LabelLayout, ValuesThatCannotBeLaidOutAreRefusedWithAMessage) {
  const QString notNumbers = QStringLiteral("Параметры должны быть цифровыми");
  const QString notPositive =
      QStringLiteral("Количество столбцов и строк, отступы, расстояния и высота штрих-кода должны быть больше нуля.");
  // A pointer to member lets each case spoil one field of otherwise default settings, so the
  // message can come from that field alone. With the default 5 columns, 2001 rows make 10005
  // labels, just over the limit of 10000. A bar height of 0,01 mm is a positive number but less
  // than one twip, and is refused like zero.
  struct Case {
    QString LabelSettings::*field;
    const char* value;
    QString message;
  };
  const Case cases[] = {
      {&LabelSettings::columns, "пять", notNumbers},
      {&LabelSettings::verticalGap, "", notNumbers},
      {&LabelSettings::columns, "0", notPositive},
      {&LabelSettings::rows, "-1", notPositive},
      {&LabelSettings::topMargin, "0", notPositive},
      {&LabelSettings::barHeight, "0,01", notPositive},
      {&LabelSettings::rows, "2001", QStringLiteral("За один раз можно напечатать не больше 10000 штрих-кодов: "
                                                    "уменьшите количество столбцов или строк.")},
      {&LabelSettings::startCode, "", QString()},  // nothing to print, nothing to say
      {&LabelSettings::startCode, "ЯЕХ001", QStringLiteral("Код «ЯЕХ001» нельзя напечатать штрих-кодом Code 128: "
                                                         "допустимы латинские буквы, цифры и знаки.")},
  };
  for (const Case& c : cases) {
    LabelSettings s;
    s.*c.field = QString::fromUtf8(c.value);
    const printing::LabelCheck check = printing::checkLabelSettings(s, true, QString(), 1, 5, false);
    // Whether a run exists is what tells success from refusal. The message cannot serve for that,
    // because an empty start code gives neither a run nor a message.
    EXPECT_FALSE(check.run) << c.value;
    EXPECT_EQ(check.message, c.message) << c.value;
  }
}

TEST(LabelLayout, EveryLabelOfASheetReadsBackWithZbarAndFromAPdf) {
  LabelSettings s;
  s.rows = QStringLiteral("14");
  const printing::LabelSheets pass = printing::layOutLabels(planOf(s), 1);
  // Rendered at 600 dots per inch and read as a whole sheet. The decoder need not return the
  // symbols in label order, hence the sort; with six padded digits the text order equals the
  // number order.
  QStringList decoded = symbols::decodeSymbols(print::renderImage(*pass.sheets[0], 600));
  decoded.sort();
  QStringList expected;
  // 13 rows of 5 labels fill the first sheet, so it must hold exactly the codes 1 to 65.
  for (int n = 1; n <= 65; ++n)
    expected << QStringLiteral("CODE-128:YEX%1").arg(n, 6, 10, QLatin1Char('0'));
  EXPECT_EQ(decoded, expected);

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
  print::writePdf({pass.sheets[0].get(), pass.sheets[1].get()}, pdf);
  const QStringList texts = pdftools::pageTexts(pdf);
  // One PDF page per sheet. The checks after it look at the break between the sheets: 65 is on the
  // first page, 66 on the second, and 65 is not repeated there.
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("YEX000065")));
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Подпись под штрих-кодом")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("YEX000066")));
  EXPECT_FALSE(texts[1].contains(QStringLiteral("YEX000065")));
}

// ---------------------------------------------------------------------------------------
// The settings.

class LabelSettingsTest : public testsupport::MainDatabaseTest {};

// The gap is stored as the text that was typed: "11,9" must come back with its comma, not as a
// normalised number.
TEST_F(LabelSettingsTest, SavedAllOrNothingAndReadBackAsTyped) {
  LabelSettings first = grid(QStringLiteral("ABC000010"), 3, 4);
  first.verticalGap = QStringLiteral("11,9");
  first.zoom = 4;
  first.orientation = 1;
  ASSERT_TRUE(printing::SaveParametrsBarCodes(first).done);
  EXPECT_EQ(printing::LoadParamsBarCodes(), first);

  LabelSettings second = grid(QStringLiteral("XYZ000001"), 5, 6);
  second.signature = QStringLiteral("Сервисный центр");
  second.font = 2;
  // The second set differs from the stored first one in several fields, so that a mixture of the
  // two would not equal either. After the run of failed writes to CartPar the complete second set
  // must be readable.
  const int writes = testsupport::failEachWriteInTurn([&] { printing::SaveParametrsBarCodes(second); },
                                                      {QStringLiteral("CartPar")});
  // A lower bound: a save that left out some of its writes would fail here, while additional
  // writes are accepted.
  EXPECT_GE(writes, 14);
  EXPECT_EQ(printing::LoadParamsBarCodes(), second);
}

// ---------------------------------------------------------------------------------------
// The container's label mode.

struct Job {
  // One entry for each page handed to the print job sink, so a pass of several sheets gives
  // several entries.
  QString printer;
  int orientation = 0;
  QStringList codes;
};

class LabelModeTest : public testsupport::MainDatabaseTest {
 protected:
  // Replaces the printers and the print output before a window exists, so that a test reads its
  // print jobs from the jobs vector.
  void SetUp() override {
    vb::setAppTitle(QStringLiteral("Karvo"));
    setInstalledPrintersForTests(QStringList{QStringLiteral("Kyocera FS-1020"), QStringLiteral("Zebra")},
                                 QStringLiteral("Zebra"));
    printing::setPrintJobSink([this](const QString& printer, const print::Page& page, int orientation, const QString&) {
      // The const_cast is needed because codesOf takes a non-const page; it does no more than read
      // captions.
      jobs.push_back({printer, orientation, codesOf(const_cast<print::Page&>(page))});
    });
    frmCont::Register();
    // The centre's stored layout: two labels a row, two rows.
    printing::SaveParametrsBarCodes(grid(QStringLiteral("YEX000001"), 2, 2));
    // A global that has to be set before open() shows the form. TearDown sets it to 2, so the
    // value does not leak into later tests.
    ReportMode = 1;
  }
  void TearDown() override {
    // The forms go first, while the sink and the printer list they may use are still in place. The
    // sink is cleared afterwards because its lambda holds a pointer to this fixture.
    vb::Forms::destroyAll();
    setFormCheck(QStringLiteral("frmCont"), {});
    Jobs::unregisterJob(QStringLiteral("frmCont.PrintWithoutPreview"));
    printing::setPrintJobSink({});
    setInstalledPrintersForTests(std::nullopt);
    ReportMode = 2;
  }

  // Shows the container and returns its label panel, or null on failure, which is why the tests
  // assert the result. It also sets cont, so shownCodes() and direct uses of cont are valid only
  // after a successful open().
  LabelSheetPanel* open() {
    auto* f = dynamic_cast<frmCont*>(ShowForm(QStringLiteral("frmCont"), vb::vbModeless));
    EXPECT_TRUE(f);
    if (!f) return nullptr;
    cont = f;
    return f->labels;
  }
  // Gives an empty list when no sheet is shown, so a missing preview appears as a failed
  // comparison and not as a crash.
  QStringList shownCodes() const {
    print::Page* p = cont->labels->shownSheet();
    return p ? codesOf(*p) : QStringList{};
  }

  frmCont* cont = nullptr;
  std::vector<Job> jobs;
};

const QStringList kFirstFour{QStringLiteral("YEX000001"), QStringLiteral("YEX000002"), QStringLiteral("YEX000003"),
                             QStringLiteral("YEX000004")};

TEST_F(LabelModeTest, APreviewAdvancesNothingAndLeavesOtherWindowsOpen) {
  // A card window with unsaved edits stays as it is.
  vb::Form card(QStringLiteral("frmCart"));
  // The card lives on the stack of the test. It is therefore unloaded at the end of the body,
  // before it goes out of scope and before TearDown destroys the remaining forms.
  vb::Forms::load(&card);
  card.Show();
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  EXPECT_EQ(cont->Caption(), QStringLiteral("Печать штрих-кодов"));
  EXPECT_TRUE(cont->pcBarCode->isVisible());
  EXPECT_FALSE(cont->cmbExcel->isVisible());
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));
  // Filling the boxes from the stored settings must not count as a change; otherwise closing would
  // ask about saving.
  EXPECT_FALSE(p->blBarParamsChanged());

  p->cmdPreview->Click();
  EXPECT_EQ(shownCodes(), kFirstFour);
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
  EXPECT_TRUE(card.isVisible());
  cont->Unload();
  EXPECT_TRUE(dialogs.messages().empty());  // nothing changed: nothing asked
  card.Unload();
}

TEST_F(LabelModeTest, ThePrintoutCarriesTheCodesThePreviewShowedAndMovesTheStartCodeOn) {
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  p->cmdPreview->Click();
  p->cbZoom->setListIndex(0);  // 200 %: drawn again at once
  EXPECT_EQ(std::lround(p->shownSheet()->Width().toTwips()), 23820);
  // A second preview after the redraw starts from the same code again. If a preview moved the
  // series on, this one would begin at YEX000005.
  p->cmdPreview->Click();
  EXPECT_EQ(shownCodes(), kFirstFour);
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));

  // The worker says no: nothing goes to the printer.
  dialogs.answer(vb::vbNo);
  // The answer is queued before the click, because the question is asked and answered inside
  // Click().
  cont->cmbPrint->Click();
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));
  // A value that is no number stops the pass before anything is asked.
  dialogs.clear();
  p->ctrP3->setText(QStringLiteral("11.9 мм"));
  cont->cmbPrint->Click();
  // Exactly one message means that the check came before the confirmation and the question was
  // never put.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Параметры должны быть цифровыми"));
  EXPECT_TRUE(jobs.empty());

  p->ctrP3->setText(QStringLiteral("11,9"));
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  cont->cmbPrint->Click();
  // Four labels fit on one sheet, so one job is expected, with the codes of the preview although
  // the preview is zoomed to 200 %.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].printer, CurrentPrinterName());
  EXPECT_EQ(jobs[0].orientation, print::kPortrait);
  EXPECT_EQ(jobs[0].codes, kFirstFour);
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Подтверждаете печать штрих-кодов?"));
  // Only the confirmed printout moves the start code: four labels from YEX000001 leave YEX000005
  // in the box.
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000005"));

  // Closing asks whether to keep the settings; Yes stores the next start code.
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  cont->Unload();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Подтверждаете сохранение установок штрих-кодов?"));
  // The empty default makes a value that was not stored differ from the expected text. Number 3
  // holds the start code, 6 the vertical gap as typed and 12 the list index of the zoom, where 0
  // is 200 %.
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QStringLiteral("YEX000005"));
  EXPECT_EQ(ReadParTotal(6, vb::Variant(QString())), QStringLiteral("11,9"));
  EXPECT_EQ(ReadParTotal(12, vb::Variant(QString())), QStringLiteral("0"));
}

TEST_F(LabelModeTest, ThePageButtonsGoThroughTheSheetsOfThePreview) {
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  // 14 rows in one column make 13 labels on the first sheet and one on the second.
  p->ctrP7->setText(QStringLiteral("14"));
  p->ctrP2->setText(QStringLiteral("1"));
  p->cmdPreview->Click();
  ASSERT_EQ(p->iSheetCount(), 2);
  // The pass leaves its last sheet in front.
  EXPECT_EQ(cont->lbMain[2]->Caption(), QStringLiteral("2"));
  EXPECT_EQ(cont->lbMain[3]->Caption(), QStringLiteral("2"));
  EXPECT_EQ(shownCodes(), QStringList{QStringLiteral("YEX000014")});
  cont->cmbLeft->Click();
  // The second click comes when the first sheet is already in front; it must stay there and not
  // wrap round or go to sheet 0.
  cont->cmbLeft->Click();
  EXPECT_EQ(cont->lbMain[2]->Caption(), QStringLiteral("1"));
  EXPECT_EQ(shownCodes().size(), 13);
  cont->cmbRight->Click();
  EXPECT_EQ(cont->lbMain[2]->Caption(), QStringLiteral("2"));
  dialogs.answer(vb::vbNo);  // the rows changed: closing asks; No keeps the stored ones
  cont->Unload();
  // Still the two rows that SetUp stored, not the 14 typed into the panel.
  EXPECT_EQ(ReadParTotal(10, vb::Variant(QString())), QStringLiteral("2"));
}

TEST_F(LabelModeTest, TheLabelModeAsAWorkerSeesIt) {
  // Skips before a window is opened when no screenshot folder is set, so an ordinary run does
  // nothing here.
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  p->ctrP2->setText(QStringLiteral("5"));
  p->ctrP7->setText(QStringLiteral("13"));
  p->cmdPreview->Click();
  cont->Move(0, 0, 15000, 11000);
  EXPECT_TRUE(testsupport::shoot(*cont, QStringLiteral("frmCont_labels.png")));
  // The typed grid differs from the stored one, so closing the form in TearDown can ask about
  // saving; the queued No is there for that question.
  dialogs.answer(vb::vbNo);
}

}  // namespace
