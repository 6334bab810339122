#pragma once
// The task tracker's dictionaries ("Установки"): task types, priorities and statuses, one
// tab each, and each status's colour, with which the main window's task journal paints
// the tasks of that status. Names are edited in place and stored when the tab is left or
// on "Ok" (a name another workstation changed since the tab was read is not renamed
// back: the saving is refused with 3197 and the tab read again); a colour is stored as
// soon as it is chosen. Rows that tasks use, the four
// types created with the table and what a new task is given are never deleted
// (staff/TaskDictionaries.h). The window's place is local setting 89.
#include <cstdint>

#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/RowsAsRead.h"

class frmSetupTask : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmSetupTask";
  static constexpr std::int16_t kGeometrySetting = 89;
  enum Col { kId = 0, kNumber = 1, kName = 2, kColor = 3 };

  frmSetupTask();

  void fgrWork_DblClick();
  void mnuDelete_Click() override;
  void SetControls() override;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString&) const override { return {}; }
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  std::int16_t geometrySetting() const override { return kGeometrySetting; }
  void layoutControls() override;
  void columnWidths(int tab) override;

 private:
  void chooseColor(int row);

  // The names of the tab's rows as it read them.
  RowsAsRead namesRead_{QString(), {}};
};
