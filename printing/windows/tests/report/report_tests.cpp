// The test report built as the container builds a report: its three pages against
// golden dumps, printed to PDF and on a printer and read back, and its document barcode
// read back from a 300 dpi image.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Clock.h"
#include "Dialogs.h"
#include "PageRenderer.h"
#include "PdfTools.h"
#include "TestReport.h"
#include "ZbarReader.h"
#include "testutils.h"

using namespace print;

namespace {

class TestReportBuild : public ::testing::Test {
 protected:
  void SetUp() override { testreport::buildTestReport(L, testreport::fromRows(testreport::threePageRows())); }

  std::vector<const Page*> pages() const {
    std::vector<const Page*> out;
    for (const auto& p : L.pages()) out.push_back(p.get());
    return out;
  }

  vb::ScriptedDialogs dialogs;
  vb::FakeClock clock{vb::Date::fromParts(2025, 3, 7, 9, 30, 0)};
  vb::ScopedClock useClock{clock};
  ReportLayout L;
};

QString golden(int page) { return QDir(QStringLiteral(GOLDEN_DIR)).filePath(QStringLiteral("test_report_page%1.txt").arg(page)); }

TEST_F(TestReportBuild, LaysOutThreePagesAsTheGoldenDumps) {
  const bool update = qEnvironmentVariableIsSet("KARVO_UPDATE_GOLDEN");
  if (!update) { ASSERT_EQ(L.pages().size(), 3u); }
  EXPECT_TRUE(dialogs.messages().empty());
  for (int i = 1; i <= static_cast<int>(L.pages().size()); ++i) {
    const QString dump = dumpPage(*L.pages()[static_cast<std::size_t>(i - 1)]);
    QFile f(golden(i));
    if (update) {
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(dump.toUtf8());
      continue;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden(i).toStdString();
    EXPECT_EQ(dump, QString::fromUtf8(f.readAll())) << "page " << i << " (KARVO_UPDATE_GOLDEN=1 rewrites the golden files)";
  }
}

TEST_F(TestReportBuild, PagesAreNumberedAndOnlyTheLastIsLeftShown) {
  for (int i = 0; i < 3; ++i) {
    const Page& p = *L.pages()[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.Caption(), QStringLiteral("Лист %1").arg(i + 1));
    EXPECT_EQ(p.Tag(), QString::number(i + 1));
    EXPECT_EQ(p.Visible(), i == 2);
    EXPECT_EQ(const_cast<Page&>(p)(u"lbFooterF", 1).Caption(), QStringLiteral("Страница %1 из 3").arg(i + 1));
    EXPECT_EQ(const_cast<Page&>(p)(u"lbFooterF", 0).Caption(), QStringLiteral("07.03.2025 09:30:00"));
  }
  // The first row of each page is its designed row; a continuation page repeats the
  // running group above it.
  Page& second = *L.pages()[1];
  EXPECT_TRUE(second(u"lbData3", 0).Visible());
  EXPECT_EQ(second(u"lbGroup1", 0).Caption(), QStringLiteral("Группа: Организации"));
  // The barcode is on the first page only.
  EXPECT_GT(L.pages()[0]->Count(u"shBC"), 50);
  EXPECT_EQ(second.Count(u"shBC"), 1);
}

TEST_F(TestReportBuild, PrintsToAPdfOfThreePagesWithTheirOwnTexts) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("test_report.pdf"));
  writePdf(pages(), pdf);
  const QStringList texts = pdftools::pageTexts(pdf);
  ASSERT_EQ(texts.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QString& t = texts[i];
    EXPECT_TRUE(t.contains(QStringLiteral("Журнал работ по картриджам"))) << i;
    EXPECT_TRUE(t.contains(QStringLiteral("Страница %1 из 3").arg(i + 1))) << i;
    // Each page's own first cell, as its dump has it.
    const QString first = (*L.pages()[static_cast<std::size_t>(i)])(u"lbData4", 0).Caption().split(QStringLiteral("\r\n")).first().trimmed();
    EXPECT_TRUE(t.contains(first)) << i << ": " << first.toStdString();
  }
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Группа: Школы")));
  EXPECT_TRUE(texts[2].contains(QStringLiteral("Группа: Организации")));
  EXPECT_FALSE(texts[2].contains(QStringLiteral("Группа: Школы")));
}

TEST_F(TestReportBuild, PrintsOnAPrinterAsOneJobOfTextInTheOrientationAsked) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setFullPage(true);
  printPages(printer, pages(), kLandscape);
  const QString info = pdftools::run(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595")))) << info.toStdString();
  // Text stays text; the bottom of a portrait page is cut on a landscape sheet.
  const QStringList texts = pdftools::pageTexts(pdf);
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[1].contains(QStringLiteral("Журнал работ по картриджам")));
  EXPECT_FALSE(texts[1].contains(QStringLiteral("Страница 2 из 3")));
}

TEST_F(TestReportBuild, TheDocumentBarcodeReadsBackFromA300DpiImage) {
  const QImage image = renderImage(*L.pages()[0], 300);
  // The top right corner, from 360 to 595 points across and down to 80: the anchor's.
  const double dot = 300.0 / 72.0;
  const QImage corner = image.copy(QRect(static_cast<int>(360 * dot), 0, static_cast<int>(235 * dot), static_cast<int>(80 * dot)));
  EXPECT_EQ(symbols::decodeSymbols(symbols::withQuietZones(corner, 40)),
            QStringList{QStringLiteral("CODE-128:") + testreport::kBarcodeText});
}

}  // namespace
