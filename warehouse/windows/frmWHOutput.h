#pragma once
// "Списание комплектующих": one stock issue document (WHOutputT) and its lines, each a
// write-off row of Type 1 from one batch of the document's warehouse. A new document's
// header is made when the window first comes up, and goes again when the window closes
// without a line. The header's date, worker, warehouse, remark and total wait for "Ok"
// or "Отчет"; the lines are in the ledger from their commit on. Opened through
// CurrentWHOutput (0 = a new document).
#include <memory>

#include "foundation/ui/GridListEditor.h"
#include "warehouse/windows/WriteOffDocumentForm.h"

class frmWHOutput : public WriteOffDocumentForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmWHOutput";
  frmWHOutput();

  // The document's worker: the control library's combo box, only ever a locked display
  // (no list is loaded into it).
  std::unique_ptr<GridListEditor> cbmWorkers;
  myComboBox* cbmWH = nullptr;

  void LoadToFormTable();
  void LoadToFormContent();
  bool LoadFromFormTable() override;
  void LoadFromFormContent() {}
  bool AddNewWHOutputT();
  void SetLockWH() override;
  void mnuDelete_Click() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

 protected:
  std::int32_t sourceWH() const override;
  QString sourceWHName() const override;
  void fillRequest(WriteOffRequest&) const override {}
  bool mayStartLine() override;
  FieldValues headerAsStored() const override;
  void loadTab(int) override { LoadToFormContent(); }
  std::int16_t geometrySetting() const override { return 18; }
  void layoutControls() override { layoutDocument(); }
  bool storeForReport() override;
  std::int16_t reportCode() const override { return 3; }
  warehouse::stockdocs::IssueHeader header() const;
};
