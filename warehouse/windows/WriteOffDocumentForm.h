#pragma once
// The documents whose lines take goods out of a warehouse's batches: the stock issue
// (frmWHOutput, rows of Type 1) and the transfer (frmWHInBill, rows of Type 4). A line
// is written into the ledger the moment its quantity is committed, oldest batch first
// or, with manual batch choice on, batch by batch in frmParty; a later quantity is a
// return to the line's batch or a further write-off, each one posting; a deletion gives
// the line's quantity back. Both keep the same cells, the transfer one column further
// right (its column 1 holds the batch each line made at the target).
#include <cstdint>

#include "warehouse/StockDocuments.h"
#include "warehouse/windows/StockDocumentForm.h"

class WriteOffDocumentForm : public StockDocumentForm {
  Q_OBJECT
 public:
  // Where the cells of a line are.
  struct Columns {
    int id, groupId, group, item, name, unit, qty, price, sum;
  };

  WriteOffDocumentForm(const QString& name, const QString& caption, const Columns& cols, std::int16_t type,
                       std::int16_t manualSetting);

  // Commits the quantity editor: a new line is written off, a written one changed.
  void SetWorkTxt(int index);
  void fgrWork_DblClick();
  void mnuEdit_Click();
  // The document total: the lines' sums, each price × quantity to 5 decimals.
  virtual void SetSum();
  // SetSum, and the document's stored total brought to what its lines are worth.
  void storeTotal();
  // The warehouse combos: locked while the document has a line.
  virtual void SetLockWH() = 0;
  // Stores the header's boxes (the lines are stored as they are committed); false, after
  // its message, when they could not be stored.
  virtual bool LoadFromFormTable() = 0;
  // "Ok": the header stored when it was edited, and the window closed.
  void cmbOk_Click();

 protected:
  // The warehouse the lines come from, and its name.
  virtual std::int32_t sourceWH() const = 0;
  virtual QString sourceWHName() const = 0;
  // Fills what the request of a new line takes besides the good, quantity and texts.
  virtual void fillRequest(WriteOffRequest& request) const = 0;
  // Whether a line may be started now (the document's own checks; it shows the refusal).
  virtual bool mayStartLine() = 0;
  // After a line was written: what the document keeps besides its grid (a transfer its
  // receipt at the target).
  virtual void lineWritten(const WriteOffRequest&) {}
  // "Ok" stores the header; the total is not part of it (it is stored with the lines).
  bool storeEdits() override;
  QString headerState() const override;

  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  bool canAdd(int) const override { return !readOnly_; }
  bool mayStartNewRow(int tab) override;
  std::vector<int> newRowCells(int) const override;
  int mainTextColumn(int) const override { return cols_.qty; }
  int lineIdColumn() const override { return cols_.id; }
  int putSearchedGood(int row) override;
  void preparePopup(int tab, bool rowHasId) override;
  void columnWidths(int tab) override;

  // The request of a line of the good with the quantity, logged from the row.
  WriteOffRequest request(int row, double qty) const;
  // Writes a new line; false when nothing was written.
  bool writeNewLine(int row, double qty);
  void changeLine(int row, double oldQty, double newQty);
  // The next empty line of add mode, with its group list open.
  void nextLine();

  Columns cols_;
  std::int16_t type_;
  std::int16_t manualSetting_;
};
