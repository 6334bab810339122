#pragma once
// "Перемещение ТМЦ": one transfer of goods from a source warehouse to a target (a
// WHInBills row) and its lines, write-off rows of Type 4 each taken from one batch of
// the source; for every one the ledger makes a batch at the target, at the same price,
// in the transfer's one receipt there. The warehouses are chosen before the first line
// and stay while the transfer has lines. A transfer closed without lines goes. Opened
// through CurrentWHInBill (0 = a new transfer).
#include "ControlArray.h"
#include "warehouse/windows/WriteOffDocumentForm.h"

class frmWHInBill : public WriteOffDocumentForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmWHInBill";
  frmWHInBill();

  vb::ControlArray<myComboBox> cbmWorkers;  // 0 "Выдал", 1 "Получил"
  vb::ControlArray<myComboBox> cbmWH;       // 0 "Откуда", 1 "Куда"
  vb::TextBox* txtId_inpT = nullptr;

  void LoadToFormTable();
  void LoadToFormContent();
  bool LoadFromFormTable() override;
  void AddNewWHInBillT();
  void SetLockWH() override;
  void mnuDelete_Click() override;
  void cbmWH_FIND(int index);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

 protected:
  std::int32_t sourceWH() const override { return cbmWH[0]->Code(); }
  QString sourceWHName() const override { return cbmWH[0]->Text(); }
  void fillRequest(WriteOffRequest& request) const override;
  bool mayStartLine() override;
  FieldValues headerAsStored() const override;
  void lineWritten(const WriteOffRequest& request) override;
  CellEditor editorFor(int tab, int col) const override;
  int counterColumn(int) const override { return 2; }
  void loadTab(int) override { LoadToFormContent(); }
  std::int16_t geometrySetting() const override { return 31; }
  bool hooksMouseWheel() const override { return false; }
  void layoutControls() override { layoutDocument(); }
  bool storeForReport() override;
  std::int16_t reportCode() const override { return 14; }
  QString headerState() const override;

 private:
  static constexpr int kTargetBatch = 1;
  static constexpr int kTaken = 11;
  warehouse::stockdocs::TransferHeader header() const;
};
