#pragma once
// A program folder with its settings file and a main database as the program keeps it
// after its first start: installed, then brought up to date by the schema upgrade, and
// opened as MainDb. A grid on a window of its own takes the journals.
#include <gtest/gtest.h>

#include <QWidget>

#include "DaoConstants.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "MainDatabase.h"
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/Settings.h"
#include "main_window/JournalLoading.h"
#include "qt_print.h"
#include "../journal_period.h"

class UpgradedDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.openMainCopy(testsupport::upgradedMainDatabase());
    grid->setWidth(12000);
  }

  static void run(const QStringList& statements) {
    for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
  }
  // The installed administrator logged in last on this workstation, as the main window
  // finds him.
  static void administratorLoggedIn() {
    vb::setAppTitle(QStringLiteral("Karvo"));
    SetPar(25, QStringLiteral("1"));
    UserStatus = 1;
  }

  // March 2026, no other filter.
  static JournalFilters march() { return journaltest::march(); }

  // Fills the grid from the query as a journal does.
  void fill(const QString& sql, const std::vector<GridColSpec>& columns, const dao::Params& params = {}) {
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
    fillJournal(grid, rs, columns);
  }

  // The texts of the given columns of every data row, joined by "|".
  QStringList rows(std::initializer_list<int> cols) const {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) {
      QStringList cells;
      for (int c : cols) cells << grid->TextMatrix(r, c);
      out << cells.join(u'|');
    }
    return out;
  }
  // The data row whose column holds the text; 0 when none does.
  int rowWith(int col, const QString& text) const {
    for (int r = 1; r < grid->Rows(); ++r)
      if (grid->TextMatrix(r, col) == text) return r;
    return 0;
  }
  std::uint32_t fore(int r, int c) const {
    grid->setRow(r);
    grid->setCol(c);
    return grid->CellForeColor();
  }
  bool bold(int r, int c) const {
    grid->setRow(r);
    grid->setCol(c);
    return grid->CellFontBold();
  }

  testsupport::ProgramFolder folder;
  vb::ScriptedDialogs dialogs;
  QWidget host;
  vb::FlexGrid* grid = new vb::FlexGrid(&host);
};
