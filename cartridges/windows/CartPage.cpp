/*
 * Gives the card's pages their shared defaults and helpers: closing a list no page claims, turning
 * dates into cell text and back, applying column widths and asking before a deletion.
 */
#include "cartridges/windows/CartPage.h"

#include <cmath>

#include "Control.h"
#include "FlexGrid.h"
#include "Dialogs.h"
#include "Variant.h"

void CartPage::listChosen(int, int, std::int32_t, const QString&) { card().closeList(); }

QString CartPage::handlerTitle(const QString& handler) const { return card().Name() + u' ' + handler; }

QString CartPage::cellDate(vb::Date d) { return d.toQDate().toString(QStringLiteral("dd.MM.yyyy")); }

std::optional<vb::Date> CartPage::dateIn(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? std::nullopt : vb::Date::parse(t);
}

void CartPage::setColumns(const std::vector<GridColSpec>& cols) const {
  // Columns the grid does not have are skipped, and fractional widths are rounded.
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (static_cast<int>(i) < grid()->Cols())
      grid()->setColWidth(static_cast<int>(i), static_cast<int>(std::lround(cols[i].Width)));
}

// No is the default button, so a bare Enter returns false.
bool CartPage::askDeletion(const QString& question) {
  return vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2) == vb::vbYes;
}
