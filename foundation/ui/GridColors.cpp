/*
 * Colours grid cells by values already standing in the row, and fills a cost column through a
 * function installed from outside. The whole-grid functions hand a row callback to forEachDataRow;
 * SetIdColor and SetIdColorNew pass each row on to their one-row versions. Colour and bold go to
 * the grid's current cell, so row and column are set first and the current cell moves as rows are
 * painted. The two repair-state functions touch no grid and only work out a colour.
 */
#include "foundation/ui/GridColors.h"

#include "FlexGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/WorkValues.h"

namespace {

// Empty until setCartWorkCostSource is called; writeWorkCost checks for that before calling it.
std::function<double(std::int32_t)> g_workCost;

// A number written in a cell: an empty cell is 0; whether it is a number at all.
bool numberIn(const QString& text, double& out) {
  // Set before any check, so the caller reads 0 whenever the result is false.
  out = 0;
  if (text.isEmpty()) return false;
  const vb::Variant v(text);
  if (!v.isNumeric()) return false;
  out = v.toDouble();
  return true;
}

enum class CostRounding { None, BelarusRule };

// The cost of the work whose id stands in idCol, written into costCol.
void writeWorkCost(vb::FlexGrid* grid, int row, int costCol, int idCol, CostRounding rounding) {
  if (!g_workCost) return;
  const std::int32_t id = vb::Variant(grid->TextMatrix(row, idCol)).toLong();
  double cost = g_workCost(id);
  // Rounded before formatting, so the cell shows the rounded figure.
  if (rounding == CostRounding::BelarusRule) cost = RoundBelarus(cost);
  grid->setTextMatrix(row, costCol, vb::formatNumber(cost));
}

// Leaves the grid's current cell at row and col; a caller that needs the former position must
// restore it itself.
void paintCell(vb::FlexGrid* grid, int row, int col, std::uint32_t colour) {
  grid->setRow(row);
  grid->setCol(col);
  grid->setCellBackColor(colour);
}

}  // namespace

void setCartWorkCostSource(std::function<double(std::int32_t)> cost) { g_workCost = std::move(cost); }

// Works on the grid's current row, so the caller selects the row first. The state is compared as
// exact text: "01" or an empty cell matches nothing, and the cell keeps its colour.
void SetIdColorOneRow(vb::FlexGrid* grid, std::int16_t stateCol) {
  doOrErrorBox(
      [&] {
        const QString state = grid->TextMatrix(grid->Row(), stateCol);
        std::uint32_t colour = 0;
        if (state == QLatin1String("1")) colour = kColorYellow;
        else if (state == QLatin1String("2")) colour = kColorGrey;
        else if (state == QLatin1String("3")) colour = kColorGreen;
        else return;
        grid->setCol(1);
        grid->setCellBackColor(colour);
      },
      [] { return QStringLiteral("SetIdColorOneRow"); });
}

void SetIdColor(vb::FlexGrid* grid, std::int16_t stateCol, std::int16_t costCol, std::int16_t idCol) {
  forEachDataRow(
      grid,
      [&](int r) {
        // SetIdColorOneRow takes no row argument and reads grid->Row(), so without this line it
        // would paint the wrong row.
        grid->setRow(r);
        SetIdColorOneRow(grid, stateCol);
        if (costCol > 0) writeWorkCost(grid, r, costCol, idCol, CostRounding::BelarusRule);
      },
      [] { return QStringLiteral(" SetIdColor"); });
}

void SetIdColorOneRowNew(vb::FlexGrid* grid, std::int16_t colourCol, std::int32_t row, std::int16_t colourCol2,
                         std::int16_t paintCol2) {
  doOrErrorBox(
      [&] {
        double colour = 0;
        // An empty cell, a text that is not a number and 0 all count as no colour, and column 1
        // then gets kZebraOdd.
        const bool has = numberIn(grid->TextMatrix(row, colourCol), colour) && colour != 0;
        paintCell(grid, row, 1, has ? static_cast<std::uint32_t>(colour) : kZebraOdd);
        if (colourCol2 > 0) {
          double colour2 = 0;
          // Unlike column 1, paintCol2 is not reset here: without a colour number it keeps the
          // background it has.
          if (numberIn(grid->TextMatrix(row, colourCol2), colour2) && colour2 != 0)
            paintCell(grid, row, paintCol2, static_cast<std::uint32_t>(colour2));
        }
      },
      [] { return QStringLiteral("SetIdColorOneRowNew"); });
}

void SetIdColorNew(vb::FlexGrid* grid, std::int16_t colourCol, std::int16_t costCol, std::int16_t idCol,
                   std::int16_t colourCol2, std::int16_t paintCol2) {
  const auto title = [] { return QStringLiteral(" SetIdColorNew"); };
  // Shared setting 37 is the country; 2 is Belarus, whose prices go in whole tens.
  bool belarus = false;
  // Read once before the rows are walked, under an error box of its own: if the reading fails,
  // belarus stays false, and the rows are still coloured with costs unrounded.
  doOrErrorBox([&] { belarus = ReadParTotal(37, vb::Variant(1)) == QLatin1String("2"); }, title);
  forEachDataRow(
      grid,
      [&](int r) {
        grid->setRow(r);
        SetIdColorOneRowNew(grid, colourCol, r, colourCol2, paintCol2);
        // Both conditions must hold; for other users the cost column keeps its text.
        if (costCol > 0 && UserStatus == 1)
          writeWorkCost(grid, r, costCol, idCol, belarus ? CostRounding::BelarusRule : CostRounding::None);
      },
      title);
}

void SetIdColorTask(vb::FlexGrid* grid, std::int16_t colourCol) {
  forEachDataRow(
      grid,
      [&](int r) {
        const QString mark = grid->TextMatrix(r, 15);
        // An empty mark is skipped just as "0" is, and the row's colour is left as it was.
        if (mark.isEmpty() || mark == QLatin1String("0")) return;
        const QString text = grid->TextMatrix(r, colourCol);
        const double colour = text.isEmpty() ? 0 : vb::Variant(text).toDouble();
        paintCell(grid, r, 1, static_cast<std::uint32_t>(colour));
      },
      [] { return QStringLiteral(" SetIdColorTask"); });
}

void SetAdviceColor(vb::FlexGrid* grid, std::int16_t col) {
  forEachDataRow(
      grid,
      [&](int r) {
        const QString advice = grid->TextMatrix(r, col);
        // Starting from kZebraOdd repaints a row whose advice no longer matches either text, so no
        // old colour remains.
        std::uint32_t colour = kZebraOdd;
        if (advice == QStringLiteral("Заправка")) colour = kColorYellow;
        else if (advice == QStringLiteral("Рециклинг")) colour = kColorGrey;
        paintCell(grid, r, 1, colour);
      },
      [] { return QStringLiteral(" SetAdviceColor"); });
}

void SetSupplyColors(vb::FlexGrid* grid, std::int16_t markCol, std::int16_t qtyCol) {
  forEachDataRow(
      grid,
      [&](int r) {
        const vb::Variant qty(grid->TextMatrix(r, qtyCol));
        if (qty.toDouble() > 0) SetRowForeColor(grid, r, kColorBlueText);
        // Both sides are compared as whole numbers, independently of the blue text above: a mark
        // of 0 beside a quantity of 0 goes bold though the row is not blue.
        if (vb::Variant(grid->TextMatrix(r, markCol)).toLong() == qty.toLong()) {
          grid->setRow(r);
          grid->setCol(markCol);
          grid->setCellFontBold(true);
        }
      },
      [] { return QStringLiteral("SetSupplyColors"); });
}

// The default colour is used only when both flags are false; an issued repair gets green or pink
// whatever the default.
std::int32_t AppStateColor(bool ready, bool issued, std::int32_t defaultColour) {
  if (issued) return ready ? kColorLightGreen : kColorPink;
  return ready ? static_cast<std::int32_t>(kColorYellow) : defaultColour;
}

std::int32_t AppReturnStateColor(const vb::Variant& flag, const QString& dateText, std::int32_t defaultColour) {
  return orErrorBox(
      [&]() -> std::int32_t {
        // The flag is converted inside the guarded part, so a value that cannot be read as a
        // boolean is reported with the date text in the title. The fallback passed for that case
        // is 0, not defaultColour.
        const bool on = flag.toBool();
        return AppStateColor(on, vb::Variant(dateText).isDateLike(), defaultColour);
      },
      [&] { return QStringLiteral("Work: AppReturnStateColor ") + dateText; }, std::int32_t{0});
}
