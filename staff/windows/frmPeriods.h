#pragma once
// The editing periods ("Периоды  редактирования"), the administrator's window: one row a
// month, the latest first, with its year, month, state and the works done in it. Year,
// month and state are chosen from lists over their cells; a month with works keeps its
// year and month and cannot be deleted. New months are stored at once (year, then
// month); the other edits on "Ok". Closing a month recounts its works at once, and the
// popup recounts one month or all. The window's place is local setting 26.
#include <cstdint>
#include <map>

#include "foundation/ui/GridEditorForm.h"
#include "staff/PeriodOperations.h"

class frmPeriods : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmPeriods";
  static constexpr std::int16_t kGeometrySetting = 26;
  enum Col { kId = 0, kNumber = 1, kYear = 2, kMonth = 3, kClosed = 4, kState = 5, kWorks = 6 };

  frmPeriods();

  vb::Menu* mnuRecalc = nullptr;
  vb::Menu* mnuRecalcTotal = nullptr;

  // A row chosen in the list over a cell: a year or month that another month holds is
  // refused, anything else goes into the row as the pattern writes it.
  void cbmWork_Find();
  void mnuDelete_Click() override;
  void mnuRecalc_Click();
  void mnuRecalcTotal_Click();
  void Form_Resize() override;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  void textWritten(int tab, int row, int col) override;
  int mainTextColumn(int) const override { return kState; }
  std::vector<int> newRowCells(int) const override { return {kYear, kMonth}; }
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  void preparePopup(int tab, bool rowHasId) override;
  std::int16_t geometrySetting() const override { return kGeometrySetting; }
  void layoutControls() override;
  void columnWidths(int tab) override;

 private:
  std::int32_t works(int row) const;
  // The row's month as its cells hold it; false unless both cells hold numbers.
  bool monthOf(int row, staff::Month& month) const;
  void recount(int row);
  // What each stored month held when the list was loaded (or was last stored).
  std::map<std::int32_t, staff::PeriodRow> loaded_;
};
