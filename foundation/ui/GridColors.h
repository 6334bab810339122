#pragma once
// Rows and cells coloured by state: the cartridge work's state or colour number, the
// advice of a work, supplies, tasks and the apparatus repair state.
#include <QString>
#include <cstdint>
#include <functional>

#include "Variant.h"

namespace vb {
class FlexGrid;
}

constexpr std::uint32_t kColorYellow = 0xFFFF;
constexpr std::uint32_t kColorGrey = 0x808080;
constexpr std::uint32_t kColorGreen = 0x669933;
constexpr std::uint32_t kColorLightGreen = 0xCFFEC7;
constexpr std::uint32_t kColorPink = 0x926CE8;
constexpr std::uint32_t kColorBlueText = 0xFF0000;
constexpr std::uint32_t kColorSumText = 0x3399;

// Column 1 of every data row by the state text in stateCol ("1" yellow, "2" grey,
// "3" green); with costCol, that column shows the work's cost (idCol holds the work).
void SetIdColor(vb::FlexGrid* grid, std::int16_t stateCol, std::int16_t costCol, std::int16_t idCol);
void SetIdColorOneRow(vb::FlexGrid* grid, std::int16_t stateCol);
// Column 1 of every data row takes the colour number in colourCol (white when there is
// none); paintCol2 takes the number in colourCol2. With costCol, an administrator sees
// the work's cost there.
void SetIdColorNew(vb::FlexGrid* grid, std::int16_t colourCol, std::int16_t costCol, std::int16_t idCol,
                   std::int16_t colourCol2, std::int16_t paintCol2);
void SetIdColorOneRowNew(vb::FlexGrid* grid, std::int16_t colourCol, std::int32_t row, std::int16_t colourCol2,
                         std::int16_t paintCol2);
// Task rows whose column 15 is not "0" take the colour number in colourCol in column 1.
void SetIdColorTask(vb::FlexGrid* grid, std::int16_t colourCol);
// Column 1 by the advice text: "Заправка" yellow, "Рециклинг" grey, other white.
void SetAdviceColor(vb::FlexGrid* grid, std::int16_t col);
// Rows with a quantity above 0 in blue text; markCol bold where it equals the quantity.
void SetSupplyColors(vb::FlexGrid* grid, std::int16_t markCol, std::int16_t qtyCol);
// The colour of an apparatus repair: flag and date light green, a date without the
// flag pink, the flag without a date yellow, neither defaultColour.
std::int32_t AppReturnStateColor(const vb::Variant& flag, const QString& dateText, std::int32_t defaultColour);
// The same from the flag and whether the date reads as one.
std::int32_t AppStateColor(bool ready, bool issued, std::int32_t defaultColour);

// The cost of a cartridge work row, as the accounts reckon it; they install it when the
// program starts. Without it the cost columns keep what the filler wrote.
void setCartWorkCostSource(std::function<double(std::int32_t workId)> cost);
