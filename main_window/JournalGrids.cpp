/*
 * Turns mouse and key events on the journal grids into sorting, opening, menus and price editing.
 * A left press on the header finds the column; Sort then clears the old arrow, lets SetSortOrder
 * order the rows and, unless that was stopped, has recolourAfterSort paint them again. ViewText
 * and SetWorkTxt form a pair: the first lays a text box over a cell and notes its column, the
 * second checks the text and saves it as a price. EditCell carries the column between steps,
 * ActiveModule picks the section's rules, and LastSortAscending holds the direction that the next
 * sort reverses.
 */
#include "main_window/JournalGrids.h"

#include "main_window/JournalSort.h"
#include <algorithm>
#include <initializer_list>
#include "FlexGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/frmStartN.h"
#include "main_window/RowMenuItems.h"
#include "Clock.h"
#include "Dialogs.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/clsUser.h"
#include "foundation/Registry.h"
#include <iterator>
#include "cartridges/BarCodes.h"
#include "cartridges/clsModel.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"
#include "warehouse/clsTovar.h"
#include "main_window/JournalRow.h"
#include "accounts/clsAccount.h"
#include "warehouse/clsParty.h"

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::number;

}  // namespace

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::value;

}  // namespace

void JournalGrids::Sort(vb::FlexGrid* grid) {
  if (w.pbInfor->Value() > 0) return;  // a long job is running
  // Two rows are the header and a single data row, which leaves nothing to order.
  if (grid->Rows() <= 2) return;
  try {
    grid->setRedraw(false);
    StatSetInfor(QStringLiteral("Идет сортировка данных"));
    // A five-year journal takes seconds: Esc stops the sort with the journal as it was.
    const bool sorted = SortStoppable(&w, grid, [&](const vb::SortWatch& watch) {
      grid->setRow(0);
      // The arrow may still stand in the column of an earlier sort, so the whole header is cleared
      // before SetSortOrder draws a new one.
      for (int c = 0; c < grid->Cols(); ++c) {
        grid->setCol(c);
        grid->setCellPicture(QPixmap());
      }
      grid->setCol(EditCell.Col);
      return SetSortOrder(grid, watch);
    });
    // A stopped sort needs no recolouring, but redrawing must be switched on again or the grid
    // would stay frozen on screen.
    if (!sorted) {
      grid->setRedraw(true);
      return;
    }
    recolourAfterSort(grid);
    // Recolouring moves the current cell from row to row, so the selection is set only after it:
    // the first data row, from column 0 to the last.
    grid->setRow(1);
    grid->setRowSel(1);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    grid->setRedraw(true);
    StatSetInfor(QString());
  } catch (const vb::Error& e) {
    grid->setRedraw(true);
    vb::showError(e, w.Name() + QStringLiteral(" Sort"));
  }
}

// With LastSortAscending at 0 the rows go ascending and the flag becomes 1; the next sort goes
// descending and puts it back to 0. The flag is shared by all columns and grids, so a click on a
// different column reverses the direction too. The result is false only when the watch stopped the
// sort: a column of kind Never or Nothing returns true and leaves the flag alone.
bool JournalGrids::SetSortOrder(vb::FlexGrid* grid, const vb::SortWatch& watch) {
  bool sorted = true;
  doOrErrorBox(
      [&] {
        const bool ascending = w.LastSortAscending == 0;
        grid->setCol(EditCell.Col);
        grid->setRow(0);
        grid->setCol(EditCell.Col);
        grid->setCellPicture(ascending ? w.pcAD->Picture() : w.pcAU->Picture());

        // Module 1 tells its journals apart by JournalKind, the other listed modules by their
        // chosen option; a module without a case passes -1.
        int view = -1;
        switch (ActiveModule) {
          case 1: view = JournalKind; break;
          case 2: view = chosen(w.opType); break;
          case 3: view = chosen(w.opTypeSr); break;
          case 6: view = chosen(w.opTypeM); break;
        }
        const JournalSortKind kind = SortKindFor(ActiveModule, view, EditCell.Col, UserStatus);
        if (kind == JournalSortKind::Never || kind == JournalSortKind::Nothing) return;

        grid->setRow(1);
        grid->setCol(EditCell.Col);
        bool sortedAscending = ascending;
        switch (kind) {
          case JournalSortKind::Numeric:
            sorted = grid->Sort(ascending ? vb::flexSortNumericAscending : vb::flexSortNumericDescending, watch);
            break;
          case JournalSortKind::Date:
            sorted = FlexSortByDate(grid, EditCell.Col,
                                    ascending ? vb::flexSortNumericAscending : vb::flexSortNumericDescending, watch);
            break;
          case JournalSortKind::AdminCost:
            sorted = grid->Sort(ascending ? vb::flexSortNumericAscending : vb::flexSortGenericDescending, watch);
            break;
          case JournalSortKind::ModelKeys:
            // The key is columns 2 to 4 together, whichever column was clicked to get here.
            grid->setCol(2);
            grid->setColSel(4);
            if (SortAscendingOnce != 0) {
              // The price list's printout wants the models in order, whatever the last
              // click left.
              sortedAscending = true;
              SortAscendingOnce = 0;
            }
            sorted = grid->Sort(sortedAscending ? vb::flexSortGenericAscending : vb::flexSortGenericDescending, watch);
            break;
          case JournalSortKind::BarCode:
            sorted = grid->Sort(ascending ? vb::flexSortGenericAscending : vb::flexSortGenericDescending, watch);
            // A stopped sort must not change the saved order, since the rows on screen have not
            // changed either.
            if (!sorted) break;
            // The journal's next load comes in the same barcode order.
            SetPar(97, ascending ? QStringLiteral("0") : QStringLiteral("1"));
            break;
          default:
            sorted = grid->Sort(ascending ? vb::flexSortGenericAscending : vb::flexSortGenericDescending, watch);
            break;
        }
        // Stores the direction really used, which SortAscendingOnce may have forced. With the flag
        // at 1 a click would sort descending; a forced ascending sort keeps it at 1, so the next
        // click goes descending.
        if (sorted) w.LastSortAscending = sortedAscending ? 1 : 0;
      },
      [this] { return w.Name() + QStringLiteral(" SetSortOrder"); });
  return sorted;
}

// Colours that depend on a row's position or on its values are set again here, because the sort
// has given the rows new places. It leaves the grid's current cell wherever the last painting put
// it, so the caller has to select a row afterwards.
void JournalGrids::recolourAfterSort(vb::FlexGrid* grid) {
  auto paint = [grid](int row, int col, std::uint32_t colour) {
    grid->setRow(row);
    grid->setCol(col);
    grid->setCellBackColor(colour);
  };
  // Column 1 holds the running row number, rewritten as 1, 2, 3 after a sort by another column. A
  // sort by column 1 itself skips the loop, otherwise the order just asked for would be numbered
  // over.
  if (EditCell.Col != 1) {
    const bool serviceRows = ActiveModule == 3 && !w.opTypeSr[4]->Value();
    StatInitMeter(QStringLiteral("Форматирование"), grid->Rows() - 1);
    for (int r = 1; r < grid->Rows(); ++r) {
      grid->setTextMatrix(r, 1, QString::number(r));
      grid->setRow(r);
      FlexZebraRow(grid);
      if (serviceRows) {
        const vb::Variant flag(grid->TextMatrix(r, 11));
        // The state colour is worked out from columns 11 and 8 of the same row, with the stripe
        // colour of its new position passed along.
        paint(r, 1, static_cast<std::uint32_t>(AppReturnStateColor(flag, grid->TextMatrix(r, 8),
                                                                     static_cast<std::int32_t>(zebraColor(r)))));
        // Columns 15 and 16 carry colours as numbers in text, so they travel with their row; they
        // go to cells 6 and 9. An empty or non-numeric value leaves the cell as the striping made
        // it.
        for (auto [target, source] : {std::pair{6, 15}, std::pair{9, 16}}) {
          const vb::Variant v(grid->TextMatrix(r, source));
          if (!grid->TextMatrix(r, source).isEmpty() && v.isNumeric())
            paint(r, target, static_cast<std::uint32_t>(v.toLong()));
        }
      }
      StatUpdateMeter(r);
    }
  }
  // The columns to colour by differ between the journal kinds: kind 7 uses column 14, kind 11
  // starts from column 11 and kind 1 from column 15. Kinds 8, 10 and 16 get no further colouring.
  if (ActiveModule == 1) {
    const int kind = JournalKind;
    if (kind == 7) {
      SetAdviceColor(grid, 14);
    } else if (kind == 11 || kind == 13 || kind == 14 || kind == 15) {
      SetIdColorNew(grid, 11, 0, 0, 7, 9);
    } else if (kind != 8 && kind != 10 && kind != 16) {
      SetIdColorNew(grid, 15, 0, 0, 10, 11);
    }
  }
  StatClearMeter();
  if (ActiveModule == 2 && w.opType[0]->Value()) SetSupplyColors(grid, 9, 10);
  if (ActiveModule == 7) SetIdColorTask(grid, 15);
}

void JournalGrids::txtWork_KeyDown(int index, int& KeyCode, int Shift) {
  (void)Shift;
  TextOverCellKey(w.txtWork[index], KeyCode, [&] { SetWorkTxt(index); });
}

void JournalGrids::fgrWork_MouseDown(int index, int Button, int Shift, double X, double Y) {
  (void)Shift;
  vb::FlexGrid* g = w.fgrWork[index];
  if (Button == 2) {
    // The menu acts on the row the worker points at: a right press makes it current
    // first, as a left press would, so that no other row is opened or deleted.
    const int r = g->MouseRow();
    // A right press outside the data rows keeps the current row, and the menu then opens for that
    // one.
    if (r >= g->FixedRows() && r < g->Rows()) {
      g->setRow(r);
      FlexColumnAtX(X, 0, g);
    }
  }
  if (g->Rows() == 1 || g->Row() == 0) return;
  if (Button == 2) return journalMenu(index);
  try {
    FlexColumnAtX(X, 0, g);
    // A left press below the header only records the column under the mouse; the height of row 0
    // decides whether it sorts.
    if (Y < g->RowHeight(0)) {
      Sort(g);
      if (index == 1 && w.opType[3]->Value()) {
        // The goods spent on cartridges are coloured by the work's state.
        SetIdColor(g, 16, 0, 0);
        if (g->Rows() > 1) {
          g->setRow(1);
          g->setColSel(0);
        }
      }
    }
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" fgrWork_MouseDown(") + QString::number(index) + u')');
  }
}

void JournalGrids::fgrWork_MouseUp(int index) {
  // A mouse selection never spans several rows.
  vb::FlexGrid* g = w.fgrWork[index];
  g->setRowSel(g->Row());
}

void JournalGrids::fgrWork_KeyDown(int index, int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == 13) fgrWork_DblClick(index);
}

// One opener a journal grid, in the order of fgrWork's indexes: each reads what it
// opens from the current row, which the caller has checked is a data row.
void JournalGrids::fgrWork_DblClick(int index) {
  // Plain function pointers, not pointers to members: GCC's bounds check misreads an
  // array of member pointers and stops the sanitized build's tests.
  using Opener = void (*)(frmStartN&, vb::FlexGrid*, std::int32_t);
  // The lambdas capture nothing, which is what lets them convert to plain function pointers;
  // window and grid therefore come in as arguments.
  static constexpr Opener openers[] = {
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.cartridges.openCartridgeRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.components.openGoodsRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.service.openServiceRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.sales.openSalesRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.tasks.openTaskRow(g, id); }};
  vb::FlexGrid* g = w.fgrWork[index];
  try {
    const int row = g->Row();
    if (row < 1 || row >= g->Rows() || index >= static_cast<int>(std::size(openers))) return;
    // A row without a numeric id still reaches its section's opener, with id 0.
    const std::int32_t rowId = numeric(g, 0) ? number(g, 0) : 0;
    openers[index](w, g, rowId);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" fgrWork_DblClick(") + QString::number(index) + u')');
  }
}

// The text box is a sibling of the grid, so the cell's offsets are added to the grid's own
// position. EditCell's Left and Width are read after ColumnWidthLeft has run for this column.
void JournalGrids::ViewText(vb::FlexGrid* grid, int col, int index) {
  try {
    ColumnWidthLeft(static_cast<std::int16_t>(col), 0, grid);
    vb::TextBox* t = w.txtWork[index];
    // SetWorkTxt reads the column back from the tag, so the tag must be set before the edit can be
    // committed.
    t->setTag(QString::number(col));
    t->setWidth(EditCell.Width);
    t->setTop(grid->Top() + grid->CellTop());
    t->setLeft(grid->Left() + EditCell.Left);
    t->setHeight(grid->CellHeight());
    t->setAlignment(2);
    t->setVisible(true);
    t->ZOrder(0);
    t->setText(grid->TextMatrix(grid->Row(), col));
    t->SetFocus();
    // The whole text is selected, so that typing replaces the old value.
    t->setSelStart(0);
    t->setSelLength(static_cast<int>(t->Text().size()));
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" ViewText"));
  }
}

// Works on the grid of index 3 whatever the index of the text box, and only while module 6 is
// active. An empty text counts as 0, and 0 is accepted; a non-numeric or negative value gives a
// message and leaves both the cell and the stored price unchanged.
void JournalGrids::SetWorkTxt(int index) {
  vb::FlexGrid* g = w.fgrWork[3];
  vb::TextBox* t = w.txtWork[index];
  try {
    if (ActiveModule != 6) {
      g->SetFocus();
      return;
    }
    QString text = t->Text();
    if (text.isEmpty()) text = QStringLiteral("0");
    text = DotToComma(text);
    // Hidden before the checks, so a refused value closes the editor as well.
    t->setVisible(false);
    const vb::Variant entered(text);
    if (!entered.isNumeric()) {
      vb::MsgBox(QStringLiteral("Значение должно быть цифровым!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    const double price = entered.toDouble();
    if (price < 0) {
      vb::MsgBox(QStringLiteral("Значение должно быть положительным!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    const int col = t->Tag().toInt();
    if (w.opTypeM[3]->Value()) {
      // A price column stands right of the column headed by its TovarsSpecType.
      clsModel model;
      const std::int32_t modelId = number(g, 0);
      model.setInit(modelId);
      // With the edited price in column 6, the type is read from the header of column 5.
      const std::int32_t specType = vb::Variant(g->TextMatrix(0, col - 1)).toLong();
      try {
        // Over the price the list read only, as the goods' price below.
        model.setPriceForSpec(specType, 0, price, numberOf(w.sales.cartPriceAsRead(modelId, specType)));
        // The remembered price has to follow each write. If the list read 100 and 120 is saved,
        // the next edit of this cell must be made over 120, not 100.
        w.sales.cartPriceWritten(modelId, specType, price);
      } catch (const vb::Error& e) {
        // Only a row changed elsewhere is handled here; other errors go on to the outer handler.
        if (!RowChangedElsewhere(e)) throw;
        vb::showError(e, w.Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
        // A model or its price deleted meanwhile: the list is read again.
        if (e.number() == dao::err::RecordDeleted) {
          w.sales.LoadToFormPriceCart();
          return;
        }
        // The price now stored replaces both the remembered one and the cell, so a second attempt
        // is made over the current value.
        const double stored = model.PriceForSpec(specType, 0);
        w.sales.cartPriceWritten(modelId, specType, stored);
        g->setTextMatrix(g->Row(), col, vb::Variant(stored).toString());
        g->SetFocus();
        return;
      }
    } else if (w.opTypeM[4]->Value()) {
      clsTovar goods;
      const std::int32_t goodsId = number(g, 0);
      goods.setInit(goodsId);
      try {
        // Over the price the list read only: one another workstation set meanwhile is
        // shown instead.
        goods.setPriceOut(price, numberOf(w.sales.goodsPriceAsRead(goodsId)));
        w.sales.goodsPriceWritten(goodsId, price);
      } catch (const vb::Error& e) {
        if (!RowChangedElsewhere(e)) throw;
        vb::showError(e, w.Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
        // A good deleted meanwhile leaves the list, which is read again.
        if (e.number() == dao::err::RecordDeleted) {
          w.sales.LoadToFormPriceGoods();
          return;
        }
        // Same recovery as for a model's price: remember and show what is stored, then leave the
        // decision to the worker.
        w.sales.goodsPriceWritten(goodsId, goods.PriceOut());
        g->setTextMatrix(g->Row(), col, vb::Variant(goods.PriceOut()).toString());
        g->SetFocus();
        return;
      }
      // Selling below the last purchase price is shown in red.
      if (price > 0 && NZES(vb::Variant(cell(g, 6)), vb::Variant(0)).toDouble() > price) SetRowFontColor(g, 204, true);
    }
    // The conflict branches return before this point, so the entered text cannot cover the stored
    // price they have just shown.
    g->setTextMatrix(g->Row(), col, text);
    g->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
  }
}

void JournalGrids::journalMenu(int index) {
  vb::FlexGrid* g = w.fgrWork[index];
  try {
    // These items are shared by the sections' menus, so each opening starts with them hidden and
    // the section shows what it needs.
    for (const char* name : {"mnuFilterVK", "mnuHistory", "mnuDoc", "mnuFilterClient", "mnuCartIssue"})
      row_menu::item(w, name)->setVisible(false);
    // Sections 3, 4 and 2 receive the row even when column 0 holds no number; the remaining ones
    // are reached only with a numeric id.
    if (index == 3) return w.sales.rowMenu(g);
    if (index == 4) return w.tasks.rowMenu(g);
    if (index == 2) return w.service.rowMenu(g);
    if (!numeric(g, 0)) return row_menu::noRecord(w);
    if (index == 0) return w.cartridges.rowMenu(g);
    w.components.rowMenu(g);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" fgrWork_MouseDown(") + QString::number(index) + u')');
  }
}
