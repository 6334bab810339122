// The renderer: what an image of a page shows, a PDF read back with poppler's tools
// (its pages, their texts, fonts embedded), and the page dump.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "EngineTemplate.h"
#include "PageRenderer.h"
#include "PdfTools.h"
#include "Template.h"
#include "testutils.h"

using namespace print;

namespace {

bool darkIn(const QImage& img, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) return true;
  return false;
}

TEST(PageRenderer, AnImageShowsWhatIsShownWhereItStands) {
  auto t = Template::parse(QStringLiteral(R"(Page rptImg Width=200 Height=100
Label lbBox Left=10 Top=10 Width=50 Height=20 BorderStyle=1 Caption=""
Label lbText Left=100 Top=10 Width=90 Height=20 Caption="ЖЖЖЖЖ" FontSize=14
Label lbHidden Left=10 Top=50 Width=50 Height=20 BorderStyle=1 Visible=False
Frame frOff Left=100 Top=50 Width=90 Height=40 Visible=False
  Label lbInside Left=0 Top=0 Width=90 Height=40 BorderStyle=1
End
Shape shBar Left=70 Top=60 Width=3 Height=30 FillStyle=0 FillColor=0 BorderColor=0
)"),
                           QStringLiteral("img.tpl"));
  Page page(t);
  // 72 dpi: a point is a pixel.
  const QImage img = renderImage(page, 72);
  ASSERT_EQ(img.size(), QSize(200, 100));
  EXPECT_TRUE(darkIn(img, QRect(10, 10, 1, 20)));    // the box's left edge
  EXPECT_TRUE(darkIn(img, QRect(10, 29, 50, 1)));    // its bottom edge
  EXPECT_FALSE(darkIn(img, QRect(13, 13, 44, 14)));  // nothing inside
  EXPECT_TRUE(darkIn(img, QRect(100, 10, 90, 20)));  // the text
  EXPECT_FALSE(darkIn(img, QRect(0, 45, 65, 30)));   // the hidden label
  EXPECT_FALSE(darkIn(img, QRect(95, 45, 100, 50)));  // the hidden frame's label
  EXPECT_TRUE(darkIn(img, QRect(70, 60, 3, 30)));    // the bar, edge to edge
  EXPECT_FALSE(darkIn(img, QRect(66, 60, 3, 30)));
  EXPECT_FALSE(darkIn(img, QRect(74, 60, 3, 30)));

  page(u"frOff").setVisible(true);
  EXPECT_TRUE(darkIn(renderImage(page, 72), QRect(100, 50, 1, 40)));
  // Twice the resolution, twice the size.
  EXPECT_EQ(renderImage(page, 144).size(), QSize(400, 200));
}

TEST(PageRenderer, APdfHoldsEveryPageWithItsTextAndEmbeddedFonts) {
  std::vector<std::unique_ptr<Page>> pages;
  for (int i = 1; i <= 3; ++i) {
    pages.push_back(enginetest::newEnginePage());
    (*pages.back())(u"lbReport", 0).setCaption(QStringLiteral("Отчёт, страница %1").arg(i));
    (*pages.back())(u"lbFooterF", 1).setCaption(QStringLiteral("Страница %1 из 3").arg(i));
  }
  pages[1]->setVisible(false);  // a page hidden while building prints all the same
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  writePdf({pages[0].get(), pages[1].get(), pages[2].get()}, pdf, QStringLiteral("Проверка"));

  const QStringList texts = pdftools::pageTexts(pdf, true);
  ASSERT_EQ(texts.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(texts[i].contains(QStringLiteral("Отчёт, страница %1").arg(i + 1))) << texts[i].toStdString();
    EXPECT_TRUE(texts[i].contains(QStringLiteral("Страница %1 из 3").arg(i + 1)));
    // The column's header, a word wider than its cell, goes on over the cell's second line.
    EXPECT_TRUE(QString(texts[i]).remove(QRegularExpression(QStringLiteral("\\s"))).contains(QStringLiteral("№Наименование")))
        << texts[i].toStdString();
  }
  const QString info = pdftools::run(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Проверка")))) << info.toStdString();

  EXPECT_EQ(testutils::errorOf([&] { writePdf({pages[0].get()}, dir.filePath(QStringLiteral("no/such/folder.pdf"))); }), 75);

  // Every font is embedded (the "emb" column), and it is Liberation.
  const QStringList fonts = pdftools::run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GT(fonts.size(), 2);
  for (int i = 2; i < fonts.size(); ++i) {
    EXPECT_TRUE(fonts[i].contains(QStringLiteral("Liberation"))) << fonts[i].toStdString();
    EXPECT_TRUE(fonts[i].contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
        << fonts[i].toStdString();
  }
}

// A PDF takes its name only when it is whole: given up half-way it leaves nothing, and a
// file of that name stays as it was.
TEST(PageRenderer, APdfGivenUpHalfWayLeavesNoFileAndTheOldOneAsItWas) {
  std::unique_ptr<Page> page = enginetest::newEnginePage();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  {
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  {
    PdfFile file(pdf);
    file.add(*page);
    file.add(*page);
    EXPECT_EQ(file.pageCount(), 2);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old"));
  old.close();

  {
    PdfFile file(pdf);
    EXPECT_EQ(testutils::errorOf([&] { file.finish(); }), 75);  // no page: no file
  }
  PdfFile whole(pdf);
  for (int i = 0; i < 3; ++i) whole.add(*page);
  whole.finish();
  EXPECT_TRUE(pdftools::run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
}

TEST(PageRenderer, ALandscapeTemplatePrintsOnALandscapeSheet) {
  auto t = Template::parse(QStringLiteral("Page rptLand Width=841.5 Height=595.5 Orientation=2\n"
                                          "Label lbA Left=700 Top=500 Width=100 Height=20 Caption=\"угол\"\n"),
                           QStringLiteral("land.tpl"));
  Page page(t);
  const QPageLayout sheet = sheetLayout(page);
  EXPECT_EQ(sheet.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(sheet.pageSize().id(), QPageSize::A4);
  // Printed upright it stays on A4, cut at the sheet's edge as the forms' printer cut it.
  EXPECT_EQ(sheetLayout(page, kPortrait).orientation(), QPageLayout::Portrait);
  EXPECT_EQ(sheetLayout(page, kPortrait).pageSize().id(), QPageSize::A4);
  // A short wide page in portrait on the smallest sheet it fits upright, an A5 page on A5.
  auto half = Template::parse(QStringLiteral("Page rptHalf Width=595.5 Height=400\n"), QStringLiteral("h.tpl"));
  EXPECT_EQ(sheetLayout(Page(half)).pageSize().id(), QPageSize::A4);
  EXPECT_EQ(sheetLayout(Page(half), kLandscape).pageSize().id(), QPageSize::A5);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("land.pdf"));
  writePdf({&page}, pdf);
  const QString info = pdftools::run(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)")))) << info.toStdString();
  EXPECT_TRUE(pdftools::pageTexts(pdf).join(QString()).contains(QStringLiteral("угол")));
}

// The dark pixels of the box, and its rows of text (bands of rows with a dark pixel).
struct Ink {
  int pixels = 0;
  int lines = 0;
};
Ink inkIn(const QImage& img, const QRect& r) {
  Ink ink;
  bool inLine = false;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    int dark = 0;
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++dark;
    ink.pixels += dark;
    if (dark > 0 && !inLine) ++ink.lines;
    inLine = dark > 0;
  }
  return ink;
}

// An address with a word wider than its block (82 letters without a blank) is broken
// where the word reaches the box's edge and drawn whole, over as many lines as the count
// that a block's check and a growing label go by: nothing of it is cut off at the edge.
TEST(PageRenderer, AWordWiderThanItsBoxIsDrawnWholeOverTheLinesItIsCountedOn) {
  auto t = Template::parse(QStringLiteral(R"(Page rptWord Width=900 Height=300
Label lbBlock Left=10 Top=10 Width=200 Height=20 FontSize=10
Label lbLine Left=10 Top=250 Width=880 Height=20 FontSize=10
)"),
                           QStringLiteral("word.tpl"));
  Page page(t);
  const QString text = QStringLiteral("г. Минск, ул. ") + QStringLiteral("КАРТРИДЖСЕРВИС").repeated(6).left(82);
  Ctl block = page(u"lbBlock");
  block.setCaption(text);
  block.setHeight(captionHeight(block, text));
  const CaptionLines lines = captionLines(block, text, block.Height());
  EXPECT_TRUE(lines.fits());
  // Its first line, then the word over the rest.
  EXPECT_GE(lines.taken, 3);
  Ctl line = page(u"lbLine");
  line.setCaption(text);
  // At the screen's resolution, one of the two the count is made for.
  const double scale = 96.0 / 72;
  const QImage img = renderImage(page, 96);
  const auto rectOf = [scale](const Ctl& c) {
    return QRectF(c.Left().toDouble() * scale, c.Top().toDouble() * scale, c.Width().toDouble() * scale,
                  c.Height().toDouble() * scale)
        .toAlignedRect()
        .intersected(QRect(0, 0, 1200, 400));
  };
  const Ink inBlock = inkIn(img, rectOf(block));
  const Ink onOneLine = inkIn(img, rectOf(line));
  EXPECT_EQ(onOneLine.lines, 1);
  EXPECT_EQ(inBlock.lines, lines.taken);
  // The same letters, broken over lines instead of set on one.
  EXPECT_NEAR(inBlock.pixels, onOneLine.pixels, onOneLine.pixels * 0.05);
}

TEST(PageDump, OneLinePerShownControlInDrawingOrder) {
  auto page = enginetest::newEnginePage();
  Page& p = *page;
  p.setCaption(QStringLiteral("Лист 2"));
  p.setTag(QStringLiteral("2"));
  Ctl row = p.Load(u"lbData2", 1);
  row.setCaption(u" два \"слова\"\r\n");
  row.setTop(64.15_pt);
  row.setVisible(true);
  p(u"lbData3", 0).setVisible(false);
  const QStringList lines = dumpPage(p).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(lines.first(), QStringLiteral("Page rptEngineTest \"Лист 2\" tag=2 595.5x400 portrait"));
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Label lbReport(0) 20,8 400x16 \"Liberation Sans\" 12 bold \"Проверка разметки\"")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Frame fmHeader 20,30 400x20")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Label lbReportF(1) 20,30 40x20 border \"Liberation Sans\" 8 centre \"№\"")));
  EXPECT_EQ(lines.last(), QStringLiteral("Label lbData2(1) 59.3,64.15 55x15 border \"Liberation Sans\" 9 \" два \\\"слова\\\"\\n\""));
  EXPECT_FALSE(dumpPage(p).contains(QStringLiteral("lbData3(0)")));
  EXPECT_FALSE(dumpPage(p).contains(QStringLiteral("shBC")));
}

}  // namespace
