// The Code 128 tables, the patterns clsBC128 makes of a text, and its drawings on an
// image and as shapes, read back with zbar.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QWidget>

#include "ControlArray.h"
#include "Dialogs.h"
#include "Shape.h"
#include "ShapeArrayLoader.h"
#include "ZbarReader.h"
#include "cartridges/mdBarCode.h"
#include "printing/clsBC128.h"

namespace {

// The tables are filled before they are read, so a test using this does not depend on another
// having run first.
QString P(int value) {
  InitCode128();
  return Code128Patterns.at(static_cast<std::size_t>(value));
}

// The width of a pattern in modules, the sum of its digits: 212222 is 11.
int modules(const QString& pattern) {
  int n = 0;
  for (const QChar c : pattern) n += c.digitValue();
  return n;
}

// The loop holds the three sets against the one pattern list and checks its widths; the literals
// after it tie the list to fixed values.
TEST(Code128Tables, EverySetHoldsTheStandardSymbols) {
  InitCode128();
  ASSERT_TRUE(Code128Built);
  QSet<QString> seen;
  for (int v = 0; v < cartridges::code128::SymbolCount; ++v) {
    for (const Code128Set* set : {&Code128SetA, &Code128SetB, &Code128SetC}) {
      // An assertion and not an expectation, because the lines below index the set by v.
      ASSERT_EQ(set->symbols.size(), 107u);
      EXPECT_EQ(set->symbols[v].value, v);
      EXPECT_EQ(set->symbols[v].pattern, P(v)) << v;
    }
    // Eleven modules to a symbol (Stop 13), the bars of each an even number of them:
    // a mistyped width breaks one of the two.
    const QString p = P(v);
    int bars = 0;
    // Bars stand at the even positions, spaces at the odd ones: 212222 has bars 2 + 2 + 2 = 6,
    // Stop 2331112 has 2 + 3 + 1 + 2 = 8.
    for (int i = 0; i < p.size(); i += 2) bars += p[i].digitValue();
    EXPECT_EQ(modules(p), v == cartridges::code128::Stop ? 13 : 11) << v;
    EXPECT_EQ(bars % 2, 0) << v;
    seen.insert(p);
  }
  // The set keeps one copy of equal patterns, so 107 left means that no two values share a
  // pattern.
  EXPECT_EQ(seen.size(), 107);
  // Two patterns exchanged in the list would still pass the sums and the comparison with the sets;
  // literals catch that for the values most used in switching and framing.
  EXPECT_EQ(P(0), QStringLiteral("212222"));
  EXPECT_EQ(P(cartridges::code128::CodeC), QStringLiteral("113141"));
  EXPECT_EQ(P(cartridges::code128::CodeB), QStringLiteral("114131"));
  EXPECT_EQ(P(cartridges::code128::StartB), QStringLiteral("211214"));
  EXPECT_EQ(P(cartridges::code128::StartC), QStringLiteral("211232"));
  EXPECT_EQ(P(cartridges::code128::Stop), QStringLiteral("2331112"));

  // Keys and labels: characters by their codes, pairs by the codes of both digits.
  EXPECT_EQ(Code128SetA.valueOf(QStringLiteral("32")), 0);
  EXPECT_EQ(Code128SetA.valueOf(QStringLiteral("95")), 63);
  // Set A has capitals and control characters but no lower-case letters, 97 being the code of a.
  EXPECT_FALSE(Code128SetA.holdsKey(QStringLiteral("97")));
  EXPECT_EQ(Code128SetB.valueOf(QStringLiteral("55")), 23);
  EXPECT_EQ(Code128SetB.valueOf(QStringLiteral("126")), 94);
  // The key joins the character codes of the digits, 49 for 1 and 50 for 2, so 4950 is the pair 12
  // and has the value 12.
  EXPECT_EQ(Code128SetC.valueOf(QStringLiteral("4950")), 12);
  EXPECT_EQ(Code128SetC.valueOf(QStringLiteral("5757")), 99);
  // In set A the values from 64 to 95 are the control characters, NUL to US; below 64 the value is
  // the character code less 32.
  EXPECT_EQ(Code128SetA.symbols[64].label, QStringLiteral("NUL"));
  EXPECT_EQ(Code128SetA.symbols[95].label, QStringLiteral("US"));
  EXPECT_EQ(Code128SetA.symbols[100].label, QStringLiteral("CODE B"));
  EXPECT_EQ(Code128SetB.symbols[95].label, QStringLiteral("DEL"));
  EXPECT_EQ(Code128SetB.symbols[101].label, QStringLiteral("CODE A"));
  EXPECT_EQ(Code128SetC.symbols[100].label, QStringLiteral("CODE B"));
  EXPECT_EQ(Code128SetC.symbols[102].label, QStringLiteral("FNC 1"));
  EXPECT_EQ(Code128SetC.symbols[106].label, QStringLiteral("Stop"));
  EXPECT_EQ(CommaToDot(QStringLiteral("1,5,0")), QStringLiteral("1.5.0"));
}

// Start, data and switch symbols, check symbol, Stop.
struct PatternCase {
  const char* text;
  bool pairsFromStart;  // BarCode instead of BarCodeOpt
  // Stop is not in the list; the test appends it to the expected pattern.
  std::vector<int> symbols;
};

// The two methods differ on A12: BarCodeOpt goes over to set C for the 12 (symbol 99), while
// BarCode, having begun in set B, writes 1 and 2 as 17 and 18. The check is the start value plus
// each later symbol times its place, mod 103: 371 gives 62, 225 gives 19.
TEST(Code128Patterns, TextsBecomeTheirSymbols) {
  const PatternCase cases[] = {
      {"12", false, {105, 12, 14}},                   // (105 + 12) mod 103
      {"7", false, {104, 23, 24}},                    // (104 + 23) mod 103
      {"A12", false, {104, 33, 99, 12, 62}},          // 104 + 33 + 2·99 + 3·12
      {"A12", true, {104, 33, 17, 18, 19}},           // 104 + 33 + 2·17 + 3·18
      {"123", false, {105, 12, 100, 19, 65}},         // 105 + 12 + 2·100 + 3·19
      {"123", true, {105, 12, 100, 19, 65}},          // the lone 3 leaves set C too
      {"5|1234", false, {104, 21, 92, 99, 12, 34, 0}},  // 824 = 8 · 103
  };
  for (const PatternCase& c : cases) {
    QString expected;
    for (const int v : c.symbols) expected += P(v);
    expected += P(cartridges::code128::Stop);
    clsBC128 bc;
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(c.pairsFromStart ? bc.BarCode(text) : bc.BarCodeOpt(text), expected) << c.text;
  }
}

TEST(Code128Patterns, WhatSetBLacksAndOverlongTextsAreRefused) {
  clsBC128 bc;
  for (const QString& text : {QStringLiteral("TST12Ж"), QStringLiteral("A\tB"), QStringLiteral("é"),
                              QString(129, u'A')}) {
    try {
      bc.BarCodeOpt(text);
      // Reached only when the text was accepted, which would otherwise pass without a word.
      ADD_FAILURE() << "drawn: " << text.toStdString();
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_FALSE(e.description().isEmpty());
    }
    // The other method must refuse the same texts, or a caller could get a symbol from one that
    // the other rejects.
    EXPECT_THROW(bc.BarCode(text), vb::Error);
  }
  // 128 symbols still fit: 256 digits are 128 pairs, 128 letters 128 symbols.
  EXPECT_EQ(modules(bc.BarCodeOpt(QString(256, u'7'))), 11 * (1 + 128 + 1) + 13);
  EXPECT_EQ(modules(bc.BarCodeOpt(QString(128, u'A'))), 11 * (1 + 128 + 1) + 13);
  // 258 digits make 129 pairs, one symbol over the limit, so the limit counts symbols and not
  // characters.
  EXPECT_THROW(bc.BarCodeOpt(QString(258, u'7')), vb::Error);
  // Empty text is no error: the pattern is empty, without start, check or Stop.
  EXPECT_EQ(bc.BarCodeOpt(QString()), QString());
  EXPECT_EQ(bc.BarCode(QString()), QString());
}

TEST(Code128Patterns, ModuleWidthAndHeightAreSixteenBit) {
  clsBC128 bc;
  EXPECT_EQ(bc.Width(), 15);
  EXPECT_EQ(bc.Higth(), 500);
  bc.setWidth(32767);
  EXPECT_EQ(bc.Width(), 32767);
  try {
    // One above the largest signed 16-bit value. The setter must throw before it stores, as the
    // height read back below is still 500.
    bc.setHigth(32768);
    ADD_FAILURE();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 6);
  }
  EXPECT_EQ(bc.Higth(), 500);
}

// An image of dpi dots to the inch, white.
QImage page(int width, int height, int dpi) {
  QImage img(width, height, QImage::Format_RGB32);
  // Qt keeps the resolution in dots per metre and an inch is 0.0254 m, so 1440 dpi becomes 56693.
  // The drawing scales its twips by it.
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  return img;
}

// The smallest rectangle around the dark pixels of the top rows, null when there are none. Rows
// limits the search so that bars can be measured without the text under them; it must not exceed
// the image's height.
QRect blackArea(const QImage& img, int rows) {
  QRect r;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) r = r.united(QRect(x, y, 1, 1));
  return r;
}

TEST(Code128Drawing, BarsStandOnTheBaseLine) {
  // At 1440 dots to the inch a twip is a pixel.
  QImage img = page(3000, 1200, 1440);
  {
    // The inner block ends the surface before the image is read.
    vb::DrawingSurface prn(&img);
    clsBC128 bc;
    const std::int32_t right = bc.PrintBarCode(prn, 100, 1000, QStringLiteral("12"), QStringLiteral("Liberation Sans"), 8,
                                               false, false);
    // Start, the pair 12 and the check take 11 modules each and Stop 13, 46 in all; at 15 twips
    // that is 690, so the right edge is 790. The bars' last black column is 789, as QRect corners
    // are inclusive.
    EXPECT_EQ(right, 100 + (11 * 3 + 13) * 15);
  }
  // Bars from y 500 to 1000, from x 100; the last element of Stop is a bar.
  EXPECT_EQ(blackArea(img, 1000), QRect(QPoint(100, 500), QPoint(100 + (11 * 3 + 13) * 15 - 1, 999)));
  // The text stands under the bars.
  EXPECT_TRUE(blackArea(img, img.height()).bottom() > 1000);
}

// A refused text gives a message and returns 0; an empty one gives no message and returns the left
// edge it was given. Neither leaves a mark on the image or loads a shape.
TEST(Code128Drawing, RefusedAndEmptyTextsDrawNothing) {
  vb::ScriptedDialogs dialogs;
  // A signature is on offer and asked for below, so that a blank image also shows that it is not
  // printed without its barcode.
  setBarCodeSignatureSource([] { return QStringLiteral("Приемщик"); });
  for (const QString& text : {QStringLiteral("Картридж"), QString(130, u'x'), QString()}) {
    QImage img = page(600, 300, 96);
    QWidget host;
    vb::ControlArray<vb::Shape> shBC;
    shBC.add(0, new vb::Shape(&host, QStringLiteral("shBC")));
    vb::ShapeArrayLoader shapes(shBC);
    {
      vb::DrawingSurface prn(&img);
      clsBC128 bc;
      const std::int32_t expected = text.isEmpty() ? 150 : 0;
      EXPECT_EQ(bc.PrintBarCode(prn, 150, 2000, text, QStringLiteral("Liberation Sans"), 8, true, false), expected);
      EXPECT_EQ(bc.PrintBarCodeInShapes(shapes, 150, 2000, text), expected);
    }
    EXPECT_TRUE(blackArea(img, img.height()).isNull()) << text.toStdString();
    // Element 0, from which the others are loaded, is still the only one.
    EXPECT_EQ(shBC.Count(), 1);
  }
  const auto boxes = dialogs.messages();
  // Two refused texts through two methods make four boxes, in the order of the calls: 0 and 1 for
  // the letters, 2 and 3 for the long text. The empty text adds none.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("PrintBarCode"));
  EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("5 Символ «К»"))) << boxes[0].prompt.toStdString();
  EXPECT_EQ(boxes[1].title, QStringLiteral("PrintBarCodeInShapes"));
  EXPECT_TRUE(boxes[2].prompt.contains(QStringLiteral("130"))) << boxes[2].prompt.toStdString();
  // The source outlives the test, so it is cleared for those that follow.
  setBarCodeSignatureSource({});
}

const QString kForty = QStringLiteral("KARVO-31 TST000123 5|1234 12$Workers ok!");

TEST(Code128Drawing, EveryDrawnSymbolReadsBack) {
  // Guards the literal: an edit that changes its length would change what the longest case covers.
  ASSERT_EQ(kForty.size(), 40);
  for (const QString& text : {QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("A12"), QStringLiteral("123"),
                              QStringLiteral("TST000123"), QStringLiteral("5|1234"), QStringLiteral("12$Workers"), kForty}) {
    // A printer page at 192 dots to the inch: the default module of 15 twips is two dots.
    QImage img = page(2000, 160, 192);
    {
      vb::DrawingSurface prn(&img);
      clsBC128 bc;
      // The height equals the base line, so the bars begin at the top edge. At 192 dpi 900 twips
      // are 120 rows; the 110 cut out below hold bars alone, without the text under them.
      bc.setHigth(900);
      EXPECT_GT(bc.PrintBarCode(prn, 0, 900, text, QStringLiteral("Liberation Sans"), 8, false, true), 0);
    }
    EXPECT_EQ(symbols::decodeSymbols(symbols::withQuietZones(img.copy(0, 0, img.width(), 110), 40)),
              QStringList{QStringLiteral("CODE-128:") + text});

    // The same as shapes on a form, two pixels to a module.
    QWidget host;
    host.resize(1900, 120);
    vb::ControlArray<vb::Shape> shBC;
    shBC.add(0, new vb::Shape(&host, QStringLiteral("shBC")));
    // Element 0 is hidden so that it does not show in the grab as a stray shape.
    shBC[0]->hide();
    vb::ShapeArrayLoader shapes(shBC);
    clsBC128 bc;
    bc.setWidth(30);
    bc.setHigth(1200);
    const std::int32_t right = bc.PrintBarCodeInShapes(shapes, 0, 300, text);
    // One shape for each element of the pattern, spaces included, and element 0: for 12 the
    // pattern has 3 · 6 + 7 = 25 elements, so the count is 26.
    EXPECT_EQ(shBC.Count(), bc.BarCodeOpt(text).size() + 1);
    // Here the vertical position is the top of the bars, while PrintBarCode takes their base line.
    EXPECT_EQ(shBC[1]->Top(), 300);
    EXPECT_EQ(shBC[1]->Height(), 1200);
    // The returned edge must agree with the last shape, so that a caller can place something after
    // the barcode.
    EXPECT_EQ(shBC[shBC.UBound()]->Left() + shBC[shBC.UBound()]->Width(), right);
    const QImage shown = host.grab().toImage();
    EXPECT_EQ(symbols::decodeSymbols(symbols::withQuietZones(shown, 40)), QStringList{QStringLiteral("CODE-128:") + text})
        << text.toStdString();
  }
}

// The patterns of BarCode are painted here pixel by pixel, so the reading depends on the pattern
// alone and not on the drawing methods.
TEST(Code128Drawing, PairsFromTheStartReadBackToo) {
  for (const QString& text : {QStringLiteral("A12"), QStringLiteral("123"), QStringLiteral("12345")}) {
    clsBC128 bc;
    const QString pattern = bc.BarCode(text);
    QImage img = page(modules(pattern) * 2, 80, 96);
    int x = 0;
    for (int i = 0; i < pattern.size(); ++i) {
      const int w = pattern[i].digitValue() * 2;
      // Even elements are bars and are blackened; odd ones are spaces and only move x on.
      if (i % 2 == 0)
        for (int dx = 0; dx < w; ++dx)
          for (int y = 0; y < img.height(); ++y) img.setPixel(x + dx, y, qRgb(0, 0, 0));
      x += w;
    }
    EXPECT_EQ(symbols::decodeSymbols(symbols::withQuietZones(img, 40)), QStringList{QStringLiteral("CODE-128:") + text});
  }
}

// The base line is 1000 and the font size 10, so the signature begins at 1000 + 10 · 20 = 1200,
// and the rows cut from there on are black only when it was asked for.
TEST(Code128Drawing, SignatureUnderTheTextWhenAsked) {
  for (const bool sign : {false, true}) {
    setBarCodeSignatureSource([] { return QStringLiteral("Иванов"); });
    QImage img = page(3000, 2000, 1440);
    {
      vb::DrawingSurface prn(&img);
      clsBC128 bc;
      bc.PrintBarCode(prn, 100, 1000, QStringLiteral("12"), QStringLiteral("Liberation Sans"), 10, sign, false);
    }
    // The signature stands at START_T + FontSize × 20 and below.
    const QRect below = blackArea(img.copy(0, 1200, img.width(), 800), 800);
    EXPECT_EQ(below.isNull(), !sign);
  }
  setBarCodeSignatureSource([] { return QStringLiteral("Ива"); });  // 3 characters: not printed
  QImage img = page(3000, 2000, 1440);
  {
    vb::DrawingSurface prn(&img);
    // The signature is asked for here too, so the blank rows come from its length and not from the
    // flag.
    clsBC128().PrintBarCode(prn, 100, 1000, QStringLiteral("12"), QStringLiteral("Liberation Sans"), 10, true, false);
  }
  EXPECT_TRUE(blackArea(img.copy(0, 1200, img.width(), 800), 800).isNull());
  setBarCodeSignatureSource({});
}

}  // namespace
