#pragma once
// "Поставка комплектующих": one goods receipt document (WHInputT of Type 3) and its
// batches, the only place where batches are entered by hand. A new document's header is
// made when the window first comes up, in the worker's own warehouse; another warehouse
// may be chosen until the first batch is written; each line becomes a batch when its price is
// committed while adding; later edits of written lines wait for "Ok" or "Отчет", which
// store what the worker changed of the header and the edited lines in one posting (a
// line or header another workstation changed meanwhile: 3197, nothing stored, the
// document read again). Deleting a batch, re-pricing a
// batch already drawn on, a good created from the goods list and its unit act at once.
// Opened through CurrentWHInput (0 = a new document).
#include "foundation/ui/RowsAsRead.h"
#include "warehouse/StockDocuments.h"
#include "warehouse/windows/StockDocumentForm.h"

class frmWHInput : public StockDocumentForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmWHInput";
  frmWHInput();

  myComboBox* cbmWorkers = nullptr;
  myComboBox* cbmWH = nullptr;

  void LoadToFormTable();
  void LoadToFormContent();
  bool LoadFromFormTable();
  // "Ok" and "Отчет": the header (when its flag is set) and the edited lines, in one
  // posting; false, after the refusal, when nothing was stored.
  bool SaveDocument();
  bool AddNewWHInputT();
  void AddNewContent();
  void SetSum();
  // The sum of the lines but that one, as the grid shows them.
  double otherLinesSum(int row) const;
  // The warehouse can be chosen only while the receipt has no batch.
  void SetLockWH();
  void SetWorkTxt(int index);
  void cbmWork_NotInList();
  void mnuDelete_Click() override;
  void cmbOk_Click();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  bool canAdd(int) const override { return !readOnly_; }
  int lineIdColumn() const override;
  int putSearchedGood(int row) override;
  bool mayStartNewRow(int tab) override;
  std::vector<int> newRowCells(int tab) const override;
  void loadTab(int) override { LoadToFormContent(); }
  void columnWidths(int tab) override;
  std::int16_t geometrySetting() const override { return 17; }
  void layoutControls() override { layoutDocument(); }
  bool storeForReport() override;
  std::int16_t reportCode() const override { return 2; }
  void preparePopup(int tab, bool rowHasId) override;
  bool storeEdits() override { return keepUnfinishedLine() && SaveDocument(); }
  // The unfinished line is kept by storeEdits, as by "Ok".
  bool storeTypedNewRow() override { return true; }
  FieldValues headerAsStored() const override;

 private:
  enum Col {
    kId = 0, kNumber = 1, kGroupId = 2, kGroup = 3, kItem = 4, kName = 5, kUnit = 6,
    kQty = 7, kTaken = 8, kPrice = 9, kSum = 10, kRemark = 11
  };
  warehouse::stockdocs::ReceiptHeader header() const;
  // A line begun and left before its price was confirmed (Escape on the price): stored as
  // a batch when it names a good and a quantity; otherwise the worker is asked whether
  // to go on without it. False when he keeps the window open.
  bool keepUnfinishedLine();
  bool commitNumber(int row, int col, QString text);

  int createdGoodRow_ = 0;
  // The unit the good typed into that row was stored with.
  std::int32_t createdGoodUnit_ = 0;
  bool lineDeleted_ = false;
  // The Belarusian layout (shared setting 37 = 2), read at load.
  bool belarus_ = false;
  // The batches as the lines read them.
  RowsAsRead linesRead_{QStringLiteral("WHInput"),
                        {{QStringLiteral("QTY"), 6}, {QStringLiteral("Price"), 8}, {QStringLiteral("Sum"), 9}, {QStringLiteral("Remark"), 10}}};
};
