#pragma once
// "Перемещение картриджей между работниками": one worker hands cartridges over to another.
// A bill (date, the handing worker, the receiver, a remark) and one line per cartridge,
// scanned one after the other. Opened modal by the main window with CurrentCartBill (0: a
// new bill). A new bill is written once the receiver is chosen or the date changed; each
// scanned line is written at once; "Ok" stores what was edited. A bill of a closed period
// or handed by another worker is only viewed. The builder of report 21 reads fgrWork,
// dtDate, txtWorkerFrom, cbmWorkerTo and txtRem.
#include <QString>
#include <cstdint>
#include <memory>

#include "CheckBox.h"
#include "CommandButton.h"
#include "ControlArray.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Label.h"
#include "Menu.h"
#include "TextBox.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/AddToggle.h"
#include "foundation/ui/GridListEditor.h"
#include "foundation/ui/RowsAsRead.h"

class frmCartBill : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmCartBill";
  static constexpr int kReport = 0, kOk = 1, kExit = 2, kDelete = 4;
  // The grid's columns.
  enum Col { kLineId = 0, kNumber, kCard, kBarCode, kManuf, kType, kModel, kOwner, kRemark };

  frmCartBill();
  ~frmCartBill() override;

  void LoadToFormTable();
  void LoadToFormContent();
  // Writes the header and the lines the worker changed, in one posting, all or none; an
  // error is shown and goes on to the caller. False when a record class's failure was told.
  bool LoadFromForm();
  void AddNewInBillT();
  void AddNewContent(int row);
  void SetWorkTxt();
  void ViewText(int col, int index);
  bool SaveChanges();
  void InitAdds();
  void InitCheck();
  void DeleteLine();

  void chNew_Click();
  void cmbDoc_Click(int Index);
  void cbmWorkerTo_FIND();
  void dtDate_Change();
  void fgrWork_MouseDown(int Button, int Shift, double X, double Y);
  void fgrWork_DblClick();
  void txtWork_KeyDown(int& KeyCode, int Shift);
  void txtWork_LostFocus();
  void mnuCart_Click();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;
  bool HasUnsavedChanges() const override;
  // Asked about before closing, however the bill is closed.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // «Ok» and Yes to the closing question: the open box's text first, then the bill.
  bool storeOnClosing();
  // The question about unsaved edits; true when the bill may close.
  bool mayClose();

  bool readOnly() const { return readOnly_; }
  std::int32_t billId() const;

  vb::TextBox* txtID = nullptr;
  vb::DTPicker* dtDate = nullptr;
  vb::TextBox* txtWorkerFrom = nullptr;
  std::unique_ptr<GridListEditor> cbmWorkerTo;
  vb::FlexGrid* fgrWork = nullptr;
  vb::TextBox* txtWork = nullptr;
  vb::TextBox* txtRem = nullptr;
  vb::CheckBox* chNew = nullptr;
  vb::ControlArray<vb::CommandButton> cmbDoc;
  vb::ControlArray<vb::Label> lbTitle;
  vb::Menu* mnuRight = nullptr;
  vb::Menu* mnuDelete = nullptr;
  vb::Menu* mnuCart = nullptr;

 private:
  void columnWidths();
  void openNewLine();
  // The worker's click that keeps adding on: a code typed into the new line goes in as
  // Enter puts it, or the line Enter opened gets its box back.
  void keepNewLine();
  // The open box of a new line holds a code typed and not entered.
  bool editorHoldsTyping() const;
  bool isDataRow(int row) const;
  std::int32_t lineId(int row) const;
  std::int32_t workerFrom() const;
  vb::Date billDate() const;
  // The card's row: fills the row, false when the card cannot be shown.
  bool fillCard(int row, std::int32_t card);
  void setNew(bool on);

  // The bill and its lines as the window read them: the saving writes only what the
  // worker changed, and another workstation's change since refuses it (3197, 3167).
  FieldValues headerAsRead_;
  RowsAsRead linesAsRead_;
  bool readOnly_ = false;
  bool headerChanged_ = false;
  bool linesChanged_ = false;
  bool settingNew_ = false;
  AddToggle addToggle_;
  bool loading_ = false;
  // The open box is being taken in as the bill closes.
  bool closing_ = false;
  int editRow_ = 0;
  int editCol_ = 0;
  int lastKey_ = 0;
};
