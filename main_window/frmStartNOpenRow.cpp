// What a journal row opens: a double click (or Enter) on a row shows the card or
// document behind it, handing over its id through the globals the opened window reads;
// in the sales price lists it puts the price editor over the cell instead. A left press
// in the header row sorts the journal by that column.
#include <iterator>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsModel.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/Settings.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"
#include "warehouse/clsTovar.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/JournalRow.h"
#include "main_window/frmStartN.h"

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::number;

// The window behind a journal row; the journal and the side dashboards are brought up to
// date when it closes having written something: a card spends goods, an account changes
// a debt, a stock document the warehouses' state.
void open(const char* form, int modal, int journal, std::int32_t rowId) {
  ShowFormRefreshing(QString::fromLatin1(form), modal, {static_cast<MainView>(journal), MainView::Dashboards}, rowId);
}

}  // namespace

void frmStartN::fgrWork_MouseDown(int index, int Button, int Shift, double X, double Y) {
  (void)Shift;
  vb::FlexGrid* g = fgrWork[index];
  if (Button == 2) {
    // The menu acts on the row the worker points at: a right press makes it current
    // first, as a left press would, so that no other row is opened or deleted.
    const int r = g->MouseRow();
    if (r >= g->FixedRows() && r < g->Rows()) {
      g->setRow(r);
      FlexColumnAtX(X, 0, g);
    }
  }
  if (g->Rows() == 1 || g->Row() == 0) return;
  if (Button == 2) return journalMenu(index);
  try {
    FlexColumnAtX(X, 0, g);
    if (Y < g->RowHeight(0)) {
      Sort(g);
      if (index == 1 && opType[3]->Value()) {
        // The goods spent on cartridges are coloured by the work's state.
        SetIdColor(g, 16, 0, 0);
        if (g->Rows() > 1) {
          g->setRow(1);
          g->setColSel(0);
        }
      }
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" fgrWork_MouseDown(") + QString::number(index) + u')');
  }
}

void frmStartN::fgrWork_MouseUp(int index) {
  // A mouse selection never spans several rows.
  vb::FlexGrid* g = fgrWork[index];
  g->setRowSel(g->Row());
}

void frmStartN::fgrWork_KeyDown(int index, int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == 13) fgrWork_DblClick(index);
}

void frmStartN::openAccountOfRow(vb::FlexGrid* grid) {
  CurrentAccount = number(grid, 0);
  open("frmAccount", vb::vbModeless, 3, CurrentAccount);
  OpenedFromJournal = true;
}

// One opener a journal grid, in the order of fgrWork's indexes: each reads what it
// opens from the current row, which the caller has checked is a data row.
void frmStartN::fgrWork_DblClick(int index) {
  // Plain function pointers, not pointers to members: GCC's bounds check misreads an
  // array of member pointers and stops the sanitized build's tests.
  using Opener = void (*)(frmStartN&, vb::FlexGrid*, std::int32_t);
  static constexpr Opener openers[] = {
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.openCartridgeRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.openGoodsRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.openServiceRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.openSalesRow(g, id); },
      [](frmStartN& w, vb::FlexGrid* g, std::int32_t id) { w.openTaskRow(g, id); }};
  vb::FlexGrid* g = fgrWork[index];
  try {
    const int row = g->Row();
    if (row < 1 || row >= g->Rows() || index >= static_cast<int>(std::size(openers))) return;
    const std::int32_t rowId = numeric(g, 0) ? number(g, 0) : 0;
    openers[index](*this, g, rowId);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" fgrWork_DblClick(") + QString::number(index) + u')');
  }
}

void frmStartN::openCartridgeRow(vb::FlexGrid* g, std::int32_t rowId) {
  constexpr int index = 0;
  if (!numeric(g, 0)) return;
  if (JournalKind == 10) {
    SetPar(9, cell(g, 6));
    SetPar(10, cell(g, 7));
    if (UserStatus != 4) open("frmCartSpec", vb::vbModeless, index, rowId);
  } else if (JournalKind == 8) {
    if (!numeric(g, 16)) return;
    CurrentCartBill = number(g, 16);
    open("frmCartBill", vb::vbModal, index, rowId);
  } else if (JournalKind == 16) {
    SetPar(19, cell(g, 0));
    SetPar(20, cell(g, 2));
    OpenTab = 2;
    OpenRowId = number(g, 5);
    open("frmSetupCart", vb::vbModal, index, rowId);
  } else {
    // One cartridge card at a time from the cartridge journal.
    for (vb::Form* f : vb::Forms::loaded())
      if (f->Name() == QLatin1String("frmCart")) f->Unload();
    CurrentCartCard = number(g, 0);
    open("frmCart", vb::vbModeless, index, rowId);
    OpenedFromJournal = true;
  }
}

void frmStartN::openGoodsRow(vb::FlexGrid* g, std::int32_t rowId) {
  constexpr int index = 1;
  const bool hasDocument = !cell(g, 2).isEmpty();
  switch (chosen(opType)) {
    case 0:
      if (!hasDocument) return;
      CurrentWHInput = number(g, 2);
      open("frmWHInput", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
    case 1:
      if (!hasDocument) return;
      CurrentWHOutput = number(g, 2);
      open("frmWHOutput", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
    case 2:
    case 4:
    case 7:
      OpenTab = 2;
      OpenRowId = number(g, 0);
      SetPar(7, cell(g, 2));
      SetPar(8, cell(g, 3));
      open("frmSetupGoods", vb::vbModeless, index, rowId);
      return;
    case 3: {
      const QString code = cell(g, 4).trimmed();
      if (code.isEmpty()) return;
      CurrentCartCard = TestBarCode(cell(g, 4), 1);
      if (CurrentCartCard > 0) {
        open("frmCart", vb::vbModeless, index, rowId);
      } else {
        vb::MsgBox(QStringLiteral("Картридж со штрих-кодом ") + cell(g, 4) + QStringLiteral(" отсутсвует в базе!"),
                   vb::vbExclamation, vb::appTitle());
      }
      return;
    }
    case 5:
      if (!hasDocument) return;
      CurrentWHInBill = number(g, 2);
      open("frmWHInBill", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
    case 6:
      if (!hasDocument || UserStatus != 1) return;
      HistoryParty = number(g, 2);
      open("frmHistory", vb::vbModal, index, rowId);
      return;
  }
}

void frmStartN::openServiceRow(vb::FlexGrid* g, std::int32_t rowId) {
  if (cell(g, 0).isEmpty()) return;
  OpenTab = opTypeSr[5]->Value() ? 2 : (opTypeSr[4]->Value() || opTypeSr[7]->Value()) ? 3 : 0;
  CurrentAppCard = number(g, 0);
  open("frmAppCard", vb::vbModeless, 2, rowId);
  OpenedFromJournal = true;
}

void frmStartN::openSalesRow(vb::FlexGrid* g, std::int32_t rowId) {
  constexpr int index = 3;
  if (cell(g, 0).isEmpty()) return;
  switch (chosen(opTypeM)) {
    case 0:
    case 6:
      OpenTab = 0;
      return openAccountOfRow(g);
    case 1:
    case 5:
      OpenTab = 1;
      OpenRowId = number(g, 2);
      return openAccountOfRow(g);
    case 2:
      OpenTab = 2;
      OpenRowId = number(g, 2);
      return openAccountOfRow(g);
    case 3:
      return openPriceCell(g, rowId);
    case 4:
      if (EditCell.Col == 5) ViewText(g, 5, 0);
      return;
    case 7:
      if (!numeric(g, 0)) return;
      CurrentVcart = number(g, 0);
      if (cell(g, 2) == QLatin1String("14")) open("frmVcart", vb::vbModeless, index, rowId);
      else if (cell(g, 2) == QLatin1String("15")) open("frmVcartShip", vb::vbModeless, index, rowId);
      return;
    case 8:
      OpenTab = 1;
      OpenRowId = 0;
      CurrentAccount = number(g, 15);
      open("frmAccount", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
  }
}

// The cartridge price list: the model's columns open its спецификация, a price cell the
// price editor.
void frmStartN::openPriceCell(vb::FlexGrid* g, std::int32_t rowId) {
  const int col = EditCell.Col;
  if ((col >= 1 && col <= 5) || col == g->Cols() - 2) {
    SetPar(9, cell(g, 0));
    SetPar(10, cell(g, 4));
    if (UserStatus != 4) open("frmCartSpec", vb::vbModal, 3, rowId);
  } else if (col > 0 && col < g->Cols() && vb::Variant(g->TextMatrix(0, col - 1)).isNumeric()) {
    // A price column stands right of the column headed by its TovarsSpecType's
    // id; the closing column of exchange-fund prices has no type.
    ViewText(g, col, 0);
  }
}

void frmStartN::openTaskRow(vb::FlexGrid* g, std::int32_t rowId) {
  if (cell(g, 0).isEmpty()) return;
  CurrentTask = number(g, 0);
  open("frmTask", vb::vbModeless, 4, rowId);
  OpenedFromJournal = true;
}

void frmStartN::ViewText(vb::FlexGrid* grid, int col, int index) {
  try {
    ColumnWidthLeft(static_cast<std::int16_t>(col), 0, grid);
    vb::TextBox* t = txtWork[index];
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
    t->setSelStart(0);
    t->setSelLength(static_cast<int>(t->Text().size()));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" ViewText"));
  }
}

void frmStartN::SetWorkTxt(int index) {
  vb::FlexGrid* g = fgrWork[3];
  vb::TextBox* t = txtWork[index];
  try {
    if (ActiveModule != 6) {
      g->SetFocus();
      return;
    }
    QString text = t->Text();
    if (text.isEmpty()) text = QStringLiteral("0");
    text = DotToComma(text);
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
    if (opTypeM[3]->Value()) {
      // A price column stands right of the column headed by its TovarsSpecType.
      clsModel model;
      model.setInit(number(g, 0));
      const std::int32_t specType = vb::Variant(g->TextMatrix(0, col - 1)).toLong();
      try {
        // Over the price the list shows only, as the goods' price below.
        model.setPriceForSpec(specType, 0, price, numberOf(g->TextMatrix(g->Row(), col)));
      } catch (const vb::Error& e) {
        if (!RowChangedElsewhere(e)) throw;
        vb::showError(e, Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
        g->setTextMatrix(g->Row(), col, vb::Variant(model.PriceForSpec(specType, 0)).toString());
        g->SetFocus();
        return;
      }
    } else if (opTypeM[4]->Value()) {
      clsTovar goods;
      goods.setInit(number(g, 0));
      try {
        // Over the price the list shows only: one another workstation set meanwhile is
        // shown instead.
        goods.setPriceOut(price, numberOf(g->TextMatrix(g->Row(), col)));
      } catch (const vb::Error& e) {
        if (!RowChangedElsewhere(e)) throw;
        vb::showError(e, Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
        g->setTextMatrix(g->Row(), col, vb::Variant(goods.PriceOut()).toString());
        g->SetFocus();
        return;
      }
      // Selling below the last purchase price is shown in red.
      if (price > 0 && NZES(vb::Variant(cell(g, 6)), vb::Variant(0)).toDouble() > price) SetRowFontColor(g, 204, true);
    }
    g->setTextMatrix(g->Row(), col, text);
    g->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
  }
}
