#pragma once
// The main window on a database that also holds the stock, account and task tables
// the journal rows point to, and journal grids filled by hand with the rows a test needs.
#include <initializer_list>
#include <map>

#include "../window/main_window_fixture.h"
#include "FlexGrid.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Globals.h"

class RowsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    main.run({
        "DROP TABLE WHInputT",
        "CREATE TABLE WHInputT (Id COUNTER, [Date] DATETIME, WH LONG, Type SHORT)",
        "DROP TABLE WHInput",
        "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, Id_Tovar LONG, QTY DOUBLE, QTYout DOUBLE, Price DOUBLE, "
        "Closed BIT, DateClosed DATETIME)",
        "CREATE TABLE WHOutputT (Id COUNTER, [Date] DATETIME, Sum DOUBLE)",
        "CREATE TABLE WHOutput (Id COUNTER, Id_main LONG, Id_Input LONG, Type SHORT, QTY DOUBLE, Id_InputNew LONG, "
        "Id_act LONG, Id_srv LONG)",
        "CREATE TABLE WHInBills (Id COUNTER, [Date] DATETIME, Id_inpT LONG, Sum DOUBLE)",
        "CREATE TABLE WHInputCorrect (Id COUNTER, Party LONG, QTYold DOUBLE, QTYnew DOUBLE)",
        "CREATE TABLE Jrn (Id COUNTER, DocId LONG, DocType SHORT, TextG TEXT(255), Worker TEXT(50), Computer TEXT(50))",
        "CREATE TABLE Periods (ID COUNTER, [Year] SHORT, [Month] SHORT, Closed SHORT, Works LONG)",
        "DROP TABLE AccountT",
        "CREATE TABLE AccountT (Id COUNTER, Id_client LONG, [Date] DATETIME)",
        "CREATE TABLE AccountActT (Id COUNTER, Id_main LONG)",
        "CREATE TABLE AccountPay (Id COUNTER, Id_main LONG)",
        "CREATE TABLE VcartT (Id COUNTER, [Date] DATETIME)",
        "CREATE TABLE tsk_Main (Id COUNTER, [User] LONG)",
        "DROP TABLE CartCards",
        "CREATE TABLE CartCards (ID COUNTER, Eternal BIT, BarCode TEXT(50), Model LONG)",
        "CREATE TABLE CartType (Id COUNTER, Name TEXT(50), BarCodeType TEXT(50))",
        // Batches of goods that are not in the catalogue are cleaned away when the window loads.
        "INSERT INTO Tovars (Id, Name) VALUES (1, 'Тонер')",
    });
  }

  // Fills the grid with a header row and these data rows (cells by column), every
  // column 600 twips wide, the first data row current.
  static void fill(vb::FlexGrid* g, int cols, std::initializer_list<QStringList> rows) {
    g->setRows(1);
    g->setCols(cols);
    for (int c = 0; c < cols; ++c) g->setColWidth(c, 600);
    for (const QStringList& r : rows) {
      g->setRows(g->Rows() + 1);
      for (int c = 0; c < r.size() && c < cols; ++c) g->setTextMatrix(g->Rows() - 1, c, r[c]);
    }
    g->setRow(g->Rows() > 1 ? 1 : 0);
  }
  static QStringList column(const vb::FlexGrid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
    return out;
  }
  // A left press in the header cell of that column.
  static void clickHeader(frmStartN& w, int grid, int col) {
    vb::FlexGrid* g = w.fgrWork[grid];
    if (g->Rows() > 1 && g->Row() == 0) g->setRow(1);
    w.grids.fgrWork_MouseDown(grid, 1, 0, col * 600 + 300, 10);
  }
  static void chooseView(vb::ControlArray<vb::OptionButton>& options, int index) { options[index]->setValue(true); }
  // The view of a journal grid (the cartridge journal's kind, the option of the others),
  // and one data row of its cells by column, current.
  static void showRow(frmStartN& w, int grid, int view, int cols, const std::map<int, QString>& cells) {
    switch (grid) {
      case 0: JournalKind = static_cast<std::int16_t>(view); break;
      case 1: chooseView(w.opType, view); break;
      case 2: chooseView(w.opTypeSr, view); break;
      case 3: chooseView(w.opTypeM, view); break;
    }
    QStringList row(cols);
    for (const auto& [col, text] : cells) row[col] = text;
    fill(w.fgrWork[grid], cols, {row});
  }
};
