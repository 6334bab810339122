// The encoders of the barcode font, and their texts set in the font Barcode.ttf read back
// with zbar.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "VbError.h"
#include "ZbarReader.h"
#include "cartridges/BarCodeFont.h"
#include "printing/BarcodeFontFile.h"

namespace {

// Symbol value to bar and space widths to font characters, so that expected texts can be written
// by value: 0 is 212222, read in pairs as 21 22 22, which gives 155.
QString fontText(int value) { return PatternToFontText(PatternCode128(value)); }

// One character stands for a bar and the space after it: '0' + (bar - 1) + 4 · (space - 1), widths
// 1 to 4. So 21 gives '1', 12 gives '4' and 44 gives '?'.
TEST(BarcodeFont, PatternsBecomeFontCharacters) {
  EXPECT_EQ(PatternToFontText(QStringLiteral("11213141")), QStringLiteral("0123"));
  EXPECT_EQ(PatternToFontText(QStringLiteral("1222324213233343142434" "44")), QStringLiteral("456789:;<=>?"));
  // A start pattern becomes one letter and not its three pairs; so does Stop below, whose seven
  // widths would not divide into pairs.
  EXPECT_EQ(PatternToFontText(QStringLiteral("211412")), QStringLiteral("A"));
  EXPECT_EQ(PatternToFontText(QStringLiteral("2331112")), QStringLiteral("@"));
  EXPECT_EQ(PatternToFontText(QStringLiteral("155111")), QStringLiteral("0"));  // a width of 5 gives nothing
  // Values run from 0 to 106; outside them the pattern is empty and no exception is thrown.
  EXPECT_EQ(PatternCode128(107), QString());
  EXPECT_EQ(PatternCode128(-1), QString());
  // The first digit of the pair gives the bars, the second the spaces: 1 is 31113 and 2 is 13113,
  // interleaved to 3113111133.
  EXPECT_EQ(Pattern2of5Pair(QStringLiteral("12")), QStringLiteral("3113111133"));
  EXPECT_EQ(Pattern2of5Digit(u'x'), QString());
  // Nine widths of the character and a narrow gap after it, which makes the count even, as the
  // pairing into font characters needs. Codabar below does the same with seven widths and a gap.
  EXPECT_EQ(PatternCode39(u'*'), QStringLiteral("1311313111"));
  EXPECT_EQ(PatternCode39(u'a'), QString());
  EXPECT_EQ(PatternCodabar(u'a'), QStringLiteral("11331311"));
  EXPECT_EQ(PatternCodabar(u't'), PatternCodabar(u'a'));
  EXPECT_EQ(PatternCodabar(u'e'), PatternCodabar(u'd'));
  EXPECT_EQ(PatternCodabar(u'A'), QString());
}

TEST(BarcodeFont, Code128Texts) {
  // 1500: Start C, 15, 00, check (105 + 15) mod 103 = 17, Stop.
  EXPECT_EQ(EncodeCode128Font(QStringLiteral("1500")), QStringLiteral("C065155461@"));
  // The literal above taken apart by symbol: 15 is 065, 00 is 155 and the check 17 is 461.
  EXPECT_EQ(EncodeCode128Font(QStringLiteral("1500")), QStringLiteral("C") + fontText(15) + fontText(0) + fontText(17) + u'@');
  // A Cyrillic letter is left out of the symbol.
  EXPECT_EQ(EncodeCode128Font(QStringLiteral("15Ж00")), EncodeCode128Font(QStringLiteral("1500")));
  // 7: Start B, 23, check 24, Stop.
  EXPECT_EQ(EncodeCode128Font(QStringLiteral("7")), QStringLiteral("B212245@"));
  // A control character starts set A; a lower-case letter after it switches to B:
  // check (103 + 1·65 + 2·100 + 3·65) mod 103 = 48.
  EXPECT_EQ(EncodeCode128Font(QStringLiteral("\x01" "a")),
            QStringLiteral("A") + fontText(65) + fontText(100) + fontText(65) + fontText(48) + u'@');
  // Nothing to encode gives no symbol at all.
  EXPECT_EQ(EncodeCode128Font(QString()), QString());
  // With its letters left out nothing remains, and the result is empty, not a start and a Stop
  // around no data.
  EXPECT_EQ(EncodeCode128Font(QStringLiteral("Цена")), QString());
  // An overlong text is refused by an exception, not cut to a shorter symbol that would still
  // read.
  EXPECT_THROW(EncodeCode128Font(QString(1100, u'A')), vb::Error);
}

TEST(BarcodeFont, Code39CodabarAndInterleavedTexts) {
  // Code 39 opens and closes with the same character, the asterisk, so one text serves at both
  // ends.
  const QString start39 = PatternToFontText(PatternCode39(u'*'));
  EXPECT_EQ(EncodeCode39Font(QStringLiteral("A1")),
            start39 + PatternToFontText(PatternCode39(u'A')) + PatternToFontText(PatternCode39(u'1')) + start39);
  // Neither the lower-case a nor the Cyrillic letter has a pattern. Both are dropped, yet the
  // start and stop remain, unlike Code 128, which gives an empty text here.
  EXPECT_EQ(EncodeCode39Font(QStringLiteral("aЖ")), start39 + start39);
  // The encoder puts the d pattern at both ends itself; the x has no pattern and is dropped.
  EXPECT_EQ(EncodeCodabarFont(QStringLiteral("1x")), PatternToFontText(PatternCodabar(u'd')) +
                                                         PatternToFontText(PatternCodabar(u'1')) +
                                                         PatternToFontText(PatternCodabar(u'd')));

  const QString start25 = PatternToFontText(QStringLiteral("1111"));
  // Wide bar, narrow space, narrow bar, then one more narrow space to complete the last pair.
  const QString stop25 = PatternToFontText(QStringLiteral("3111"));
  // Puts the start and stop around digit pairs, so that the cases below show how the digits were
  // grouped, with the leading zero and the check digit in view.
  auto pairs = [&](std::initializer_list<const char*> ps) {
    QString out = start25;
    for (const char* p : ps) out += PatternToFontText(Pattern2of5Pair(QString::fromLatin1(p)));
    return out + stop25;
  };
  EXPECT_EQ(Encode2of5Font(QStringLiteral("1234"), false), pairs({"12", "34"}));
  // 0 1 2 3 4 weighted 3 1 3 1 3: 22, check 8.
  EXPECT_EQ(Encode2of5Font(QStringLiteral("1234"), true), pairs({"01", "23", "48"}));
  // The hyphen is dropped first and the digits counted after: 123 is odd, so a zero goes in front
  // and gives 01 23.
  EXPECT_EQ(Encode2of5Font(QStringLiteral("12-3"), false), pairs({"01", "23"}));
  // 0 5 5 weighted 3 1 3: 20, check 0, still even.
  EXPECT_EQ(Encode2of5Font(QStringLiteral("55"), true), pairs({"05", "50"}));
  EXPECT_EQ(Encode2of5Font(QStringLiteral("нет"), false), start25 + stop25);
}

// The font text set in the font Barcode, two pixels to a module.
QImage set(const QString& fontText) {
  QFont font(kBarcodeFontFamily);
  // The size sets the scale of two pixels to a module; another size could put bar edges between
  // pixels.
  font.setPixelSize(16);
  // Hinting may shift glyph edges and antialiasing would grey them; either could change the bar
  // widths the reader measures.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics m(font);
  // The image is as wide as the text and one pixel more, so it has no quiet zones; the test adds
  // them before decoding.
  QImage img(m.horizontalAdvance(fontText) + 1, m.height(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(0, m.ascent(), fontText);
  return img;
}

TEST(BarcodeFont, FontTextsReadBack) {
  ASSERT_TRUE(LoadBarcodeFont(QStringLiteral(BARCODE_FONT_FILE)));
  EXPECT_TRUE(LoadBarcodeFont(QStringLiteral(BARCODE_FONT_FILE)));  // once is enough
  // Qt silently substitutes another family when the one asked for is not found. QFontInfo tells
  // the family really used, so this stops the test before it draws plain letters.
  ASSERT_EQ(QFontInfo(QFont(kBarcodeFontFamily)).family(), kBarcodeFontFamily);
  struct Case {
    QString fontText;
    QString read;
  };
  // The expected text has the symbology in front. The Codabar reading includes its start and stop
  // as D, and the Interleaved one its padding zero and check digit: 1234 reads back as 012348.
  const Case cases[] = {
      {EncodeCode128Font(QStringLiteral("1500")), QStringLiteral("CODE-128:1500")},
      {EncodeCode128Font(QStringLiteral("15Ж00")), QStringLiteral("CODE-128:1500")},
      {EncodeCode128Font(QStringLiteral("7")), QStringLiteral("CODE-128:7")},
      {EncodeCode128Font(QStringLiteral("TST000123")), QStringLiteral("CODE-128:TST000123")},
      {EncodeCode128Font(QStringLiteral("Ab-1234")), QStringLiteral("CODE-128:Ab-1234")},
      {EncodeCode39Font(QStringLiteral("KARVO-31 $/+%.")), QStringLiteral("CODE-39:KARVO-31 $/+%.")},
      {EncodeCodabarFont(QStringLiteral("0123456789-$:/.+")), QStringLiteral("Codabar:D0123456789-$:/.+D")},
      {Encode2of5Font(QStringLiteral("1234"), true), QStringLiteral("I2/5:012348")},
      {Encode2of5Font(QStringLiteral("1234"), false), QStringLiteral("I2/5:1234")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(symbols::decodeSymbols(symbols::withQuietZones(set(c.fontText), 40)), QStringList{c.read})
        << c.fontText.toStdString();
}

}  // namespace
