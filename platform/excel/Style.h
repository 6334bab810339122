#pragma once
// How a cell looks: the handful of Excel formatting properties the program's reports use.
// Every property is optional so that a style can also be a patch ("make these bold")
// laid over what a cell or a column already has.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace xl {

// A colour as the program keeps it and as Excel's Interior.Color and Font.Color take it:
// &HBBGGRR (red in the low byte).
using Color = std::uint32_t;

// Excel's horizontal alignment constants (XlHAlign).
enum class HAlign : int {
  General = 1,
  Left = -4131,
  Center = -4108,
  Right = -4152,
  Fill = 5,
  Justify = -4130,
  CenterAcrossSelection = 7,
  Distributed = -4117,
};
// The constant a caller passes as a number; nullopt for a value Excel does not know.
std::optional<HAlign> hAlignFromExcel(long value);

// Excel's vertical alignment constants (XlVAlign); Bottom is what a cell has by default.
enum class VAlign : int {
  Top = -4160,
  Center = -4108,
  Bottom = -4107,
  Justify = -4130,
  Distributed = -4117,
};

// Excel's border weights (XlBorderWeight); the line is always continuous, automatic colour.
enum class BorderWeight : int { Hairline = 1, Thin = 2, Medium = -4138, Thick = 4 };

constexpr double kDefaultFontSize = 11.0;
// The number format that means "no format".
inline const QString kGeneralFormat = QStringLiteral("General");

struct Style {
  std::optional<bool> bold;
  std::optional<double> fontSize;
  std::optional<Color> fontColor;
  std::optional<Color> fillColor;
  std::optional<HAlign> hAlign;
  std::optional<VAlign> vAlign;
  std::optional<bool> wrap;
  std::optional<QString> numberFormat;
  std::optional<BorderWeight> top, bottom, left, right;

  // Properties set in `over` replace those here.
  void overlay(const Style& over);
  bool isBlank() const { return *this == Style{}; }

  bool isBold() const { return bold.value_or(false); }
  double size() const { return fontSize.value_or(kDefaultFontSize); }
  // The number format in force ("General" when none was given).
  QString format() const;
  // Equal styles, equal keys: for sharing one stored style among many cells.
  QByteArray key() const;

  friend bool operator==(const Style&, const Style&) = default;
};

}  // namespace xl
