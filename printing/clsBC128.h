#pragma once
// clsBC128: a text as a Code 128 symbol, drawn as bars on a printer page, a picture box
// or an image, or laid as shapes on a page-template form. The document builders create
// one object each, set the module width and the bar height and draw.
//
// Only what code set B holds can be drawn (the blank and the characters from "!" to
// "~"; digit pairs go in set C), in at most 128 data and switch symbols; another text
// is refused with an error and nothing of it is drawn. An empty text draws nothing.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "DrawingSurface.h"

class clsBC128 {
 public:
  clsBC128();

  // The bar pattern (element widths in modules, bar first) of the text read in pairs
  // from its start: a pair of digits is one set-C symbol, any other pair two set-B
  // symbols. Refuses what cannot be drawn (error 5).
  QString BarCode(const QString& Inputs);
  // Draws the symbol of the text with its bars standing on START_T, from START_L, the
  // text under them in 7 points of FontName and, when blSign is set and the print
  // container's signature is longer than 3 characters, the signature below in FontSize
  // points. Not on a printer (blPrinter false) the surface is set to twips first. The x
  // of the right edge of the last element; 0 after an error, which is shown titled
  // "PrintBarCode" (nothing is drawn then).
  std::int32_t PrintBarCode(vb::DrawingSurface& prn, std::int32_t START_L, std::int32_t START_T, const QString& Inputs,
                            const QString& FontName, std::int16_t FontSize, bool blSign, bool blPrinter);
  // The same symbol as shapes loaded into the host form's array shBC, the bars hanging
  // down from START_T; no text. The right edge, 0 after an error (titled
  // "PrintBarCodeInShapes", no shape loaded).
  std::int32_t PrintBarCodeInShapes(vb::ShapeArrayTarget& prn, std::int32_t START_L, std::int32_t START_T,
                                    const QString& Inputs);
  // The width of one module in the surface's units (default 15) and the bar height
  // (default 500); kept as 16-bit numbers (a larger value is an overflow, error 6).
  std::int32_t Width() const { return width_; }
  void setWidth(std::int32_t w);
  std::int32_t Higth() const { return higth_; }
  void setHigth(std::int32_t h);
  // The bar pattern of the text with a set-C pair wherever two digits stand together;
  // what both drawings draw. Refuses what cannot be drawn (error 5); "" for an empty
  // text.
  QString BarCodeOpt(const QString& Inputs);
  // The same text's shortest pattern: set C only for four digits or more standing
  // together (an odd run's first digit in set B), where a pair saves more than the
  // switches cost. A scanner reads the same text from it; a long code on a narrow form
  // then keeps wider bars. Refuses what cannot be drawn (error 5); "" for an empty text.
  QString BarCodeShortest(const QString& Inputs);

 private:
  // The pattern of a character (set B) or a digit pair (set C); its value joins the
  // symbol's value list.
  QString SymbolPattern(QChar set, const QString& text);
  QString CheckSymbolPattern() const;
  QString switchTo(QChar set);
  void begin(const QString& Inputs);
  QString end();

  std::int16_t width_ = 15;
  std::int16_t higth_ = 500;
  int start_ = 0;
  QChar set_;
  std::vector<int> values_;  // data and switch symbols, not start, check or stop
};

// The most data and switch symbols one symbol holds.
constexpr int kCode128MaxSymbols = 128;

// The signature that PrintBarCode prints under a barcode: the print container's text box
// txtSignature, which the container hands over when it opens; "" until then.
void setBarCodeSignatureSource(std::function<QString()> signature);
