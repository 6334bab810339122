#pragma once
// "Аналоги товара": the analogs of one good (AnalogsGoods), goods that may be written
// off in its place. The goods search control at the top adds a good as an analog with
// rank 1, stored at once; a double click on the rank edits it (stored at once too); the
// popup's "Удалить" removes a link for both goods; "Выход" or Escape closes it. A
// fixed-size dialog that keeps no geometry and does not scroll by the wheel.
#include <cstdint>

#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/RowsAsRead.h"
#include "warehouse/windows/SeekTovar.h"

class frmAnalogs : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmAnalogs";
  frmAnalogs();

  void LoadToFormAnalogs();
  // Stores the row's link when it is new ("-1" in column 0).
  void AddNewAnalog(int row);
  // Stores the row's rank while the link holds the rank the list read; a link changed or
  // removed on another workstation meanwhile is refused and the list shown as stored.
  void UpdateRecord(int row);
  void stWork_FIND();
  void mnuDelete_Click() override;

  SeekTovar* stWork = nullptr;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString&) const override { return {}; }
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void textWritten(int tab, int row, int col) override;
  bool canAdd(int) const override { return false; }
  int mainTextColumn(int) const override { return kRank; }
  void loadTab(int) override { LoadToFormAnalogs(); }
  void columnWidths(int) override;
  std::int16_t geometrySetting() const override { return 0; }
  bool hooksMouseWheel() const override { return false; }
  void Form_Load() override;
  void Form_Resize() override {}  // a dialog of fixed size
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  enum Col { kId = 0, kNumber = 1, kGood = 2, kName = 3, kUnit = 4, kRank = 5 };
  // Each link's rank as the list read it (field 4 of the list's query).
  RowsAsRead ranksRead_{QStringLiteral("TovarAnalogs"), {{QStringLiteral("Rang"), 4}}};
};
