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
#include "testutils.h"
#include "ZbarReader.h"
#include "cartridges/BarCodeFont.h"
#include "foundation/Globals.h"
#include "foundation/ui/Printers.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "printing/BarcodeFontFile.h"
#include "printing/LabelSheets.h"
#include "printing/ReportContainer.h"
#include "printing/windows/LabelSheetPanel.h"
#include "printing/windows/frmCont.h"

namespace {

using printing::LabelSettings;

std::vector<print::Ctl> labelsOf(print::Page& sheet, const char16_t* array = u"lbCode") {
  std::vector<print::Ctl> out;
  for (int i = 1; i <= sheet.UBound(array); ++i)
    if (sheet.exists(array, i)) out.push_back(sheet(array, i));
  return out;
}

QStringList codesOf(print::Page& sheet) {
  QStringList out;
  for (const print::Ctl& c : labelsOf(sheet)) out << c.Caption();
  return out;
}

// The baselines of the bar rows on the sheet (the code's text stands on each), in twips.
std::vector<long> rowBottoms(print::Page& sheet) {
  std::set<long> rows;
  for (const print::Ctl& c : labelsOf(sheet)) rows.insert(std::lround(c.Top().toTwips()));
  return {rows.begin(), rows.end()};
}

printing::LabelRun planOf(const LabelSettings& s, bool autoIncrement = true) {
  const printing::LabelCheck check =
      printing::checkLabelSettings(s, autoIncrement, QStringLiteral("Liberation Sans"), 1, 5, false);
  EXPECT_TRUE(check.run) << check.message.toStdString();
  return check.run.value_or(printing::LabelRun{});
}

LabelSettings grid(const QString& start, int columns, int rows) {
  LabelSettings s;
  s.startCode = start;
  s.columns = QString::number(columns);
  s.rows = QString::number(rows);
  return s;
}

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
    ASSERT_EQ(pass.sheets.size(), 1u) << c.start;
    EXPECT_EQ(codesOf(*pass.sheets[0]), c.codes) << c.start;
    EXPECT_EQ(pass.next.code(), QString::fromLatin1(c.next)) << c.start;
  }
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
  for (std::size_t r = 0; r < bottoms.size(); ++r) EXPECT_EQ(bottoms[r], 1303 + 1184 * static_cast<long>(r)) << r;
  EXPECT_EQ(bottoms.back(), 15511);
  EXPECT_EQ(rowBottoms(*pass.sheets[1]), std::vector<long>{1303});
  EXPECT_EQ(pass.sheets[1]->Tag(), QStringLiteral("2"));
  EXPECT_EQ(pass.sheets[1]->Caption(), QStringLiteral("Просмотр штрих-кодов лист 2"));
  EXPECT_EQ(pass.labels, 70);
  EXPECT_EQ(pass.next.code(), QStringLiteral("YEX000071"));

  // A label: the bars stand on the baseline from the left margin (on the first dot of a
  // 300 dpi printer there), the code's text under them, the signature under the code's
  // line (a 5-point signature height would put it on that line).
  const print::Ctl code = first(u"lbCode", 1);
  const double dot = 1440.0 / 300;
  EXPECT_NEAR(code.Left().toTwips(), 567, dot);
  EXPECT_EQ(code.FontSize(), 7);
  const print::Ctl sign = first(u"lbSign", 1);
  EXPECT_EQ(sign.Caption(), QStringLiteral("Подпись под штрих-кодом"));
  EXPECT_EQ(std::lround(sign.Top().toTwips()), 1303 + 210);
  const print::Ctl firstBar = first(u"shBC", 1);
  EXPECT_NEAR(firstBar.Left().toTwips(), 567, dot);
  EXPECT_EQ(std::lround((firstBar.Top() + firstBar.Height()).toTwips()), 1303);
  EXPECT_EQ(std::lround(firstBar.Height().toTwips()), 510);
  // The next label of the row starts one horizontal gap (453 twips) after the last bar.
  const print::Ctl second = first(u"lbCode", 2);
  long lastBarRight = 0;
  for (int i = 1; i <= first.UBound(u"shBC"); ++i) {
    const print::Ctl bar = first(u"shBC", i);
    const long right = std::lround((bar.Left() + bar.Width()).toTwips());
    if (right < std::lround(second.Left().toTwips())) lastBarRight = std::max(lastBarRight, right);
  }
  EXPECT_NEAR(second.Left().toTwips(), lastBarRight + 453, dot + 1);
}

TEST(LabelLayout, TheZoomScalesTheSheetAndTheLengthsButNotTheCodesText) {
  LabelSettings s = grid(QStringLiteral("YEX000001"), 2, 2);
  const printing::LabelSheets at200 = printing::layOutLabels(planOf(s), 0.5);
  print::Page& sheet = *at200.sheets[0];
  EXPECT_EQ(std::lround(sheet.Width().toTwips()), 23820);
  EXPECT_EQ(std::lround(sheet.Height().toTwips()), 32940);
  EXPECT_EQ(rowBottoms(sheet), (std::vector<long>{2606, 4974}));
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

// The code's line and the signature's never share a band, at any signature height and
// zoom: what the preview shows apart stays apart on paper.
TEST(LabelLayout, TheCodeAndTheSignatureDoNotOverlap) {
  for (int points = 5; points <= 20; ++points) {
    for (double k : {1.0, 0.5, 4.0}) {
      printing::LabelRun run = planOf(grid(QStringLiteral("YEX000001"), 1, 1));
      run.signaturePoints = points;
      const printing::LabelSheets pass = printing::layOutLabels(run, k);
      print::Page& sheet = *pass.sheets[0];
      const print::Ctl code = sheet(u"lbCode", 1);
      const print::Ctl sign = sheet(u"lbSign", 1);
      EXPECT_GE(std::lround(sign.Top().toTwips()), std::lround((code.Top() + code.Height()).toTwips()))
          << points << " points at k " << k;
      // A larger signature keeps its own height below the baseline.
      if (points * 20 / k > 210) {
        EXPECT_EQ(std::lround((sign.Top() - code.Top()).toTwips()), std::lround(std::round(points / k) * 20));
      }
    }
  }
}

TEST(LabelLayout, ValuesThatCannotBeLaidOutAreRefusedWithAMessage) {
  const QString notNumbers = QStringLiteral("Параметры должны быть цифровыми");
  const QString notPositive =
      QStringLiteral("Количество столбцов и строк, отступы, расстояния и высота штрих-кода должны быть больше нуля.");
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
    EXPECT_FALSE(check.run) << c.value;
    EXPECT_EQ(check.message, c.message) << c.value;
  }
}

TEST(LabelLayout, EveryLabelOfASheetReadsBackWithZbarAndFromAPdf) {
  LabelSettings s;
  s.rows = QStringLiteral("14");
  const printing::LabelSheets pass = printing::layOutLabels(planOf(s), 1);
  QStringList decoded = symbols::decodeSymbols(print::renderImage(*pass.sheets[0], 600));
  decoded.sort();
  QStringList expected;
  for (int n = 1; n <= 65; ++n)
    expected << QStringLiteral("CODE-128:YEX%1").arg(n, 6, 10, QLatin1Char('0'));
  EXPECT_EQ(decoded, expected);

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
  print::writePdf({pass.sheets[0].get(), pass.sheets[1].get()}, pdf);
  const QStringList texts = pdftools::pageTexts(pdf);
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("YEX000065")));
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Подпись под штрих-кодом")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("YEX000066")));
  EXPECT_FALSE(texts[1].contains(QStringLiteral("YEX000065")));
}

// Every code a card's field holds, up to its limit (50 characters, the longest symbol a
// digit pair between letters throughout), at the narrowest module and at wider ones, on
// two rows: the bars decode from the sheet printed at 300 dpi, at a module of whole dots
// a scanner reads; each label's bars keep ten modules of white on both sides on the
// sheet (the margin or the gap before them, the gap or the sheet's edge after them), and
// the code's text stands whole between the label's left and the next label. The preview
// at a zoom lays the same labels out, a zoom's share of the printout.
TEST(LabelLayout, EveryCodeOfTheFieldScansAndStandsWholeOnItsLabel) {
  const QString longest = QStringLiteral("A12").repeated(17).left(50);
  const QString thirty = QStringLiteral("JPBCD7X0QWERTYUIOPASDFGHJKLZX1");
  const QString nineteen = QStringLiteral("CE285A-0123456789A1");
  struct Case {
    QString code;
    int moduleWidth;
  };
  const Case cases[] = {{nineteen, 1}, {nineteen, 3}, {thirty, 1}, {longest, 1}, {longest, 6}};
  constexpr double kDot = 1440.0 / 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.code).arg(c.moduleWidth).toStdString());
    printing::LabelRun run = planOf(grid(c.code, 5, 2));
    run.moduleWidth = c.moduleWidth;
    const printing::LabelSheets pass = printing::layOutLabels(run, 1);
    print::Page& sheet = *pass.sheets[0];
    const std::vector<print::Ctl> codes = labelsOf(sheet);
    ASSERT_FALSE(codes.empty());
    QStringList expected;
    for (const print::Ctl& code : codes) expected << QStringLiteral("CODE-128:") + code.Caption();
    QStringList decoded = symbols::decodeSymbols(print::renderImage(sheet, 300));
    decoded.sort();
    expected.sort();
    EXPECT_EQ(decoded, expected);

    // Each label's symbol: its bars one after the other, and its narrowest element.
    struct Symbol {
      double left = 0, right = 0, top = 0, module = 1e9;
    };
    std::vector<Symbol> drawn;
    for (int i = 1; i <= sheet.UBound(u"shBC"); ++i) {
      const print::Ctl b = sheet(u"shBC", i);
      const double left = b.Left().toTwips(), width = b.Width().toTwips(), top = b.Top().toTwips();
      if (drawn.empty() || std::abs(drawn.back().right - left) > 1 || drawn.back().top != top)
        drawn.push_back({left, left, top, 1e9});
      drawn.back().right = left + width;
      drawn.back().module = std::min(drawn.back().module, width);
    }
    ASSERT_EQ(drawn.size(), codes.size());
    for (std::size_t n = 0; n < drawn.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "label " << n + 1);
      const Symbol& bars = drawn[n];
      const bool firstOfRow = n == 0 || drawn[n - 1].top != bars.top;
      const bool lastOfRow = n + 1 == drawn.size() || drawn[n + 1].top != bars.top;
      const double dots = bars.module / kDot;
      EXPECT_GE(dots, 2 - 1e-6);
      EXPECT_NEAR(dots, std::round(dots), 1e-3);
      const double quiet = 10 * bars.module;
      EXPECT_GE(bars.left - (firstOfRow ? 0 : drawn[n - 1].right), quiet - 0.5);
      const double after = lastOfRow ? sheet.Width().toTwips() : drawn[n + 1].left;
      EXPECT_LE(bars.right + quiet, after + 0.5);
      const double textRight =
          codes[n].Left().toTwips() + print::textWidth(codes[n].Caption(), codes[n].style()).toTwips();
      EXPECT_LE(textRight, lastOfRow ? sheet.Width().toTwips() : codes[n + 1].Left().toTwips() - run.gap + 1);
    }

    for (double k : {0.5, 4.0}) {
      const printing::LabelSheets preview = printing::layOutLabels(run, k);
      EXPECT_EQ(codesOf(*preview.sheets[0]), codesOf(sheet)) << "zoom " << 100 / k;
      const print::Ctl last = (*preview.sheets[0])(u"shBC", sheet.UBound(u"shBC"));
      EXPECT_NEAR((last.Left() + last.Width()).toTwips(), drawn.back().right / k, 3) << "zoom " << 100 / k;
    }
  }
}

// ---------------------------------------------------------------------------------------
// The settings.

class LabelSettingsTest : public testsupport::MainDatabaseTest {};

// The layout is saved all or nothing and read back as typed; the start code is not part
// of it (only a printout moves it on).
TEST_F(LabelSettingsTest, SavedAllOrNothingAndReadBackAsTyped) {
  LabelSettings first = grid(QStringLiteral("ABC000010"), 3, 4);
  first.verticalGap = QStringLiteral("11,9");
  first.zoom = 4;
  first.orientation = 1;
  ASSERT_TRUE(printing::SaveParametrsBarCodes(first).done);
  LabelSettings stored = first;
  stored.startCode = QStringLiteral("YEX000001");
  EXPECT_EQ(printing::LoadParamsBarCodes(), stored);

  LabelSettings second = grid(QStringLiteral("XYZ000001"), 5, 6);
  second.signature = QStringLiteral("Сервисный центр");
  second.font = 2;
  const int writes = testsupport::failEachWriteInTurn([&] { printing::SaveParametrsBarCodes(second); },
                                                      {QStringLiteral("CartPar")});
  EXPECT_GE(writes, 13);
  stored = second;
  stored.startCode = QStringLiteral("YEX000001");
  EXPECT_EQ(printing::LoadParamsBarCodes(), stored);
}

// A printout's codes are spent at once, whichever workstation prints: two of them taking
// series from the same stored code at the same moment never take one code twice.
TEST_F(LabelSettingsTest, TwoWorkstationsTakingSeriesAtOnceNeverTakeACodeTwice) {
  constexpr int kTakes = 15;
  constexpr int kLabels = 4;
  const QString path = MainDb.Name();
  MainDb.Close();
  const auto firsts = testutils::inProcesses(2, [&](int) {
    std::vector<int> taken;
    MainDb = dao::OpenDatabase(path);
    for (int t = 0; t < kTakes; ++t) {
      const Result<printing::LabelSeriesTaken> r =
          printing::TakeLabelSeries(printing::splitStartCode(QStringLiteral("YEX000001")), kLabels);
      if (r.done) taken.push_back(static_cast<int>(r.value.first.counter));
    }
    return taken;
  });
  MainDb = dao::OpenDatabase(path);
  std::set<int> codes;
  int series = 0;
  for (const std::vector<int>& process : firsts)
    for (int first : process) {
      ++series;
      for (int c = first; c < first + kLabels; ++c) EXPECT_TRUE(codes.insert(c).second) << "code " << c << " twice";
    }
  EXPECT_EQ(series, 2 * kTakes);
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())),
            QStringLiteral("YEX%1").arg(1 + 2 * kTakes * kLabels, 6, 10, QLatin1Char('0')));
}

// What a series meets: a start code before the stored next free code moves past the
// codes printed; one lying ahead is taken as typed; a code of the series on a cartridge
// card refuses it and spends nothing; an unnumbered code spends nothing.
TEST_F(LabelSettingsTest, ASeriesMovesPastPrintedCodesAndStopsAtACodeOnACard) {
  SetParTotal(3, QStringLiteral("YEX000151"));
  run({"INSERT INTO CartCards (BarCode) VALUES ('YEX000260')", "INSERT INTO CartCards (BarCode) VALUES ('yex1000002')",
       "INSERT INTO CartCards (BarCode) VALUES ('YEX000300A')"});
  struct Case {
    const char* start;
    int labels;
    const char* first;    // the series printed; "" when refused
    const char* stored;   // setting 3 afterwards
    const char* message;  // "" for none
  };
  const Case cases[] = {
      {"YEX000001", 10, "YEX000151", "YEX000161",
       "Штрих-коды по YEX000150 уже напечатаны: печатаются коды с YEX000151 по YEX000160."},
      {"YEX000200", 50, "YEX000200", "YEX000250", ""},
      {"YEX000250", 20, "", "YEX000250", "Штрих-код YEX000260 уже есть на карте картриджа: укажите другой начальный код."},
      {"YEX000261", 50, "YEX000261", "YEX000311", ""},
      {"YEX999998", 5, "", "YEX000311", "Штрих-код yex1000002 уже есть на карте картриджа: укажите другой начальный код."},
      {"TST", 5, "TST", "YEX000311", ""},
      {"ABC000001", 3, "ABC000001", "ABC000004", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const Result<printing::LabelSeriesTaken> r =
        printing::TakeLabelSeries(printing::splitStartCode(QString::fromLatin1(c.start)), c.labels);
    EXPECT_EQ(r.done, *c.first != 0);
    if (r.done) {
      EXPECT_EQ(r.value.first.code(), QString::fromLatin1(c.first));
    }
    EXPECT_EQ(r.refusal().text, QString::fromUtf8(c.message));
    EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QString::fromLatin1(c.stored));
  }
}

// ---------------------------------------------------------------------------------------
// The container's label mode.

struct Job {
  QString printer;
  int orientation = 0;
  int sheets = 0;
  QStringList codes;  // of every sheet, in the order sent
};

class LabelModeTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    vb::setAppTitle(QStringLiteral("Karvo"));
    setInstalledPrintersForTests(QStringList{QStringLiteral("Kyocera FS-1020"), QStringLiteral("Zebra")},
                                 QStringLiteral("Zebra"));
    printing::setPrintJobSink([this](const QString& printer, const std::vector<const print::Page*>& pages,
                                     int orientation, const QString&) {
      Job job{printer, orientation, static_cast<int>(pages.size()), {}};
      for (const print::Page* page : pages) job.codes << codesOf(const_cast<print::Page&>(*page));
      jobs.push_back(job);
    });
    frmCont::Register();
    // The centre's stored layout: two labels a row, two rows.
    printing::SaveParametrsBarCodes(grid(QStringLiteral("YEX000001"), 2, 2));
    ReportMode = 1;
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    setFormCheck(QStringLiteral("frmCont"), {});
    Jobs::unregisterJob(QStringLiteral("frmCont.PrintWithoutPreview"));
    printing::setPrintJobSink({});
    setInstalledPrintersForTests(std::nullopt);
    ReportMode = 2;
  }

  LabelSheetPanel* open() {
    auto* f = dynamic_cast<frmCont*>(ShowForm(QStringLiteral("frmCont"), vb::vbModeless));
    EXPECT_TRUE(f);
    if (!f) return nullptr;
    cont = f;
    return f->labels;
  }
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
  vb::Forms::load(&card);
  card.Show();
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  EXPECT_EQ(cont->Caption(), QStringLiteral("Печать штрих-кодов"));
  EXPECT_TRUE(cont->pcBarCode->isVisible());
  EXPECT_FALSE(cont->cmbExcel->isVisible());
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));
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
  p->cmdPreview->Click();
  EXPECT_EQ(shownCodes(), kFirstFour);
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));

  // The worker says no: nothing goes to the printer.
  dialogs.answer(vb::vbNo);
  cont->cmbPrint->Click();
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));
  // A value that is no number stops the pass before anything is asked.
  dialogs.clear();
  p->ctrP3->setText(QStringLiteral("11.9 мм"));
  cont->cmbPrint->Click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Параметры должны быть цифровыми"));
  EXPECT_TRUE(jobs.empty());

  p->ctrP3->setText(QStringLiteral("11,9"));
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  cont->cmbPrint->Click();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].printer, CurrentPrinterName());
  EXPECT_EQ(jobs[0].orientation, print::kPortrait);
  EXPECT_EQ(jobs[0].sheets, 1);
  EXPECT_EQ(jobs[0].codes, kFirstFour);
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Подтверждаете печать штрих-кодов?"));
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000005"));
  // The printed codes are spent at once, before the window closes.
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QStringLiteral("YEX000005"));

  // Closing asks about the layout only; Enter answers No, the default, and the next
  // printout still goes on from the code after the last label printed.
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  cont->Unload();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Подтверждаете сохранение установок штрих-кодов?"));
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QStringLiteral("YEX000005"));
  EXPECT_EQ(ReadParTotal(6, vb::Variant(QString())), QStringLiteral("11.9"));
  EXPECT_EQ(open()->ctrP1->Text(), QStringLiteral("YEX000005"));
  cont->Unload();

  // Yes keeps the layout.
  p = open();
  p->ctrP3->setText(QStringLiteral("11,9"));
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  cont->Unload();
  EXPECT_EQ(ReadParTotal(6, vb::Variant(QString())), QStringLiteral("11,9"));
}

// Another workstation printed from the same stored code meanwhile: this one prints the
// codes after that series, and says so; a code of the series already on a cartridge card
// stops the printout. A start code printed and no other change ask nothing on closing.
TEST_F(LabelModeTest, ASeriesPrintedAtAnotherWorkstationIsNotPrintedAgain) {
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000001"));
  ASSERT_TRUE(printing::TakeLabelSeries(printing::splitStartCode(QStringLiteral("YEX000001")), 150).done);

  dialogs.answer(vb::vbYes);
  cont->cmbPrint->Click();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].codes, (QStringList{QStringLiteral("YEX000151"), QStringLiteral("YEX000152"),
                                        QStringLiteral("YEX000153"), QStringLiteral("YEX000154")}));
  EXPECT_EQ(dialogs.messages().back().prompt,
            QStringLiteral("Штрих-коды по YEX000150 уже напечатаны: печатаются коды с YEX000151 по YEX000154."));
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000155"));
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QStringLiteral("YEX000155"));

  run({"INSERT INTO CartCards (BarCode) VALUES ('YEX000157')"});
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  cont->cmbPrint->Click();
  EXPECT_EQ(jobs.size(), 1u) << "nothing more sent";
  EXPECT_EQ(dialogs.messages().back().prompt,
            QStringLiteral("Штрих-код YEX000157 уже есть на карте картриджа: укажите другой начальный код."));
  EXPECT_EQ(ReadParTotal(3, vb::Variant(QString())), QStringLiteral("YEX000155"));

  dialogs.clear();
  cont->Unload();
  EXPECT_TRUE(dialogs.messages().empty()) << "the layout did not change";
}

// The code under the bars and the signature are set in a text font: the program's own
// barcode font is not offered, and a panel never set up takes Liberation Sans.
TEST_F(LabelModeTest, TheLabelsTextIsSetInATextFont) {
  ASSERT_TRUE(LoadBarcodeFont(QStringLiteral(BARCODE_FONT_FILE)));
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  QStringList fonts;
  for (int i = 0; i < p->cbFonts->ListCount(); ++i) fonts << p->cbFonts->List(i);
  EXPECT_FALSE(fonts.contains(kBarcodeFontFamily));
  EXPECT_EQ(p->cbFonts->Text(), QStringLiteral("Liberation Sans"));
  p->cmdPreview->Click();
  EXPECT_EQ(p->shownSheet()->operator()(u"lbCode", 1).FontName(), QStringLiteral("Liberation Sans"));
  dialogs.answer(vb::vbNo);
}

TEST_F(LabelModeTest, ThePageButtonsGoThroughTheSheetsOfThePreview) {
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  p->ctrP7->setText(QStringLiteral("14"));
  p->ctrP2->setText(QStringLiteral("1"));
  p->cmdPreview->Click();
  ASSERT_EQ(p->iSheetCount(), 2);
  // The pass leaves its last sheet in front.
  EXPECT_EQ(cont->lbMain[2]->Caption(), QStringLiteral("2"));
  EXPECT_EQ(cont->lbMain[3]->Caption(), QStringLiteral("2"));
  EXPECT_EQ(shownCodes(), QStringList{QStringLiteral("YEX000014")});
  cont->cmbLeft->Click();
  cont->cmbLeft->Click();
  EXPECT_EQ(cont->lbMain[2]->Caption(), QStringLiteral("1"));
  EXPECT_EQ(shownCodes().size(), 13);
  cont->cmbRight->Click();
  EXPECT_EQ(cont->lbMain[2]->Caption(), QStringLiteral("2"));
  dialogs.answer(vb::vbNo);  // the rows changed: closing asks; No keeps the stored ones
  cont->Unload();
  EXPECT_EQ(ReadParTotal(10, vb::Variant(QString())), QStringLiteral("2"));
}

// A series of two sheets goes as one job, whichever print button is pressed: «Печать
// страницы» prints the whole series too, and each printout moves the start code on.
TEST_F(LabelModeTest, BothPrintButtonsSendTheWholeSeriesAsOneJob) {
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  p->ctrP7->setText(QStringLiteral("14"));
  p->ctrP2->setText(QStringLiteral("1"));
  dialogs.answer(vb::vbYes);
  cont->cmbPrintOne->Click();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].printer, QStringLiteral("Zebra"));
  EXPECT_EQ(jobs[0].sheets, 2);
  ASSERT_EQ(jobs[0].codes.size(), 14);
  EXPECT_EQ(jobs[0].codes.front(), QStringLiteral("YEX000001"));
  EXPECT_EQ(jobs[0].codes.back(), QStringLiteral("YEX000014"));
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Подтверждаете печать штрих-кодов?"));
  EXPECT_EQ(p->ctrP1->Text(), QStringLiteral("YEX000015"));

  dialogs.answer(vb::vbYes);
  cont->cmbPrint->Click();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[1].sheets, 2);
  EXPECT_EQ(jobs[1].codes.front(), QStringLiteral("YEX000015"));
  EXPECT_EQ(jobs[1].codes.back(), QStringLiteral("YEX000028"));
  dialogs.answer(vb::vbNo);
  cont->Unload();
}

TEST_F(LabelModeTest, TheLabelModeAsAWorkerSeesIt) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  LabelSheetPanel* p = open();
  ASSERT_TRUE(p);
  p->ctrP2->setText(QStringLiteral("5"));
  p->ctrP7->setText(QStringLiteral("13"));
  p->cmdPreview->Click();
  cont->Move(0, 0, 15000, 11000);
  EXPECT_TRUE(testsupport::shoot(*cont, QStringLiteral("frmCont_labels.png")));
  dialogs.answer(vb::vbNo);
}

}  // namespace
