#pragma once
// "Спецификации картриджей": the спецификации of one cartridge model (local settings 9
// and 10) with their lines, input cost and profitability; new ones by hand or copied
// from a template model (local settings 11 and 12). The upper grid (fgrWork) lists the
// спецификации, the lower one (fgrAdd) the lines of the one shown.
//
// Edits stay in the grids until another model is chosen, another спецификация is
// clicked (its lines), "Ok", "Отчет", a template copy or a deletion; only the rows the
// worker changed are stored. New rows are stored as soon as they are complete.
// Administrators alone see and edit prices and costs.
#include <QString>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "CheckBox.h"
#include "CommandButton.h"
#include "ControlArray.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"
#include "Menu.h"
#include "OptionButton.h"
#include "TextBox.h"
#include "cartridge_setup/SpecRows.h"
#include "foundation/ui/AddToggle.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridListEditor.h"
#include "foundation/ui/RowsAsRead.h"

class myComboBox;

class frmCartSpec : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmCartSpec";
  static constexpr std::int16_t kGeometrySetting = 13;
  // cmbDoc.
  enum Button { kReport = 0, kOk = 1, kExit = 2, kTemplate = 3, kDelete = 4, kProperties = 5, kJournal = 6, kPrices = 7 };
  // What the add mode and the editors work on.
  static constexpr std::int16_t kContent = 0, kSpecs = 4, kNone = 100;

  frmCartSpec();
  ~frmCartSpec() override;

  void FormLoad();
  void LoadToFormSpec();
  void LoadToFormContent();
  void SetPriceSum();
  void SetProfitability();
  void cbmCart_Find();
  void cbmCartP_Find();
  void cbmSpecP_Find();
  void txtSeek_KeyDown(int& KeyCode, int Shift);
  void fgrSeek_Click();
  void fgrWork_Click();
  void fgrAdd_Click();
  void fgrWork_MouseDown(int Button, int Shift, double X, double Y);
  void fgrAdd_MouseDown(int Button, int Shift, double X, double Y);
  void EditRecord();
  void txtWork_KeyDown(int& KeyCode, int Shift);
  void SetWorkTxt();
  void cbmWork_Find(int index);
  void chNew_Click();
  void mnuAddSpec_Click();
  void mnuAddGoods_Click();
  void mnuAddSpecP_Click();
  void mnuAddSpecPAll_Click();
  void DeleteRecord();
  void cmbDoc_Click(int Index);
  void opType_Click(int Index);
  // Stores the pending edits of the list, of the lines; false when a storing failed.
  bool StoreSpecs();
  bool StoreContent();
  // The id of the спецификация selected in the list, 0 when none.
  std::int32_t GetSelectedSpecId() const;
  std::int32_t shownSpec() const { return shownSpec_; }
  // What the add mode and the editors work on: kSpecs, kContent or kNone.
  std::int16_t EditTarget = kNone;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // Edited specifications or lines not stored yet, or a text typed into the open editor.
  bool HasUnsavedChanges() const override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  myComboBox* cbmCart = nullptr;
  myComboBox* cbmCartP = nullptr;
  myComboBox* cbmSpecP = nullptr;
  vb::TextBox* txtSeek = nullptr;
  vb::FlexGrid* fgrSeek = nullptr;
  vb::FlexGrid* fgrWork = nullptr;
  vb::FlexGrid* fgrAdd = nullptr;
  vb::TextBox* txtSum = nullptr;
  vb::TextBox* txtWork = nullptr;
  // 0 the type, group and template lists; 1 the status, goods and yes/no lists.
  std::unique_ptr<GridListEditor> cbmWork0, cbmWork1;
  vb::ControlArray<vb::Label> lbWork;
  vb::ControlArray<vb::OptionButton> opType;
  vb::Frame* frPrice = nullptr;
  vb::ControlArray<vb::CommandButton> cmbDoc;
  vb::CheckBox* chNew = nullptr;
  vb::Menu* mnuRightClick = nullptr;
  vb::Menu* mnuAdd = nullptr;
  vb::Menu* mnuEdit = nullptr;
  vb::Menu* mnuDelete = nullptr;
  vb::Menu* mnuAddNew = nullptr;
  vb::Menu* mnuAddSpec = nullptr;
  vb::Menu* mnuAddSpecP = nullptr;
  vb::Menu* mnuAddSpecPAll = nullptr;
  vb::Menu* mnuAddGoods = nullptr;

 private:
  std::int32_t model() const;
  bool admin() const;
  // The lists' columns for the grids' present widths; `resized` after the window's size
  // changed.
  std::vector<GridColSpec> specColumns(bool resized) const;
  std::vector<GridColSpec> lineColumns() const;
  void fitColumns();
  // The pending edits stored under that model (the one they were loaded for).
  bool storeSpecs(std::int32_t modelId);
  bool storeContent(std::int32_t modelId);
  vb::FlexGrid* targetGrid() const;
  cartridge_setup::specedit::SpecRow specRow(int row) const;
  cartridge_setup::specedit::LineRow lineRow(int row) const;
  void selectSpec(int row);
  void openText(vb::FlexGrid* grid, int col, int alignment);
  void openList(GridListEditor* list, vb::FlexGrid* grid, int col, const QString& source, bool database, int rows);
  void markSpec(int row);
  void markLine(int row);
  void appendRow(vb::FlexGrid* grid);
  void storeNewSpec(int row);
  void storeNewLine(int row);
  void leaveAddMode();
  void removeWaitingRow();
  // The open text editor holds other than its cell's text.
  bool editorHoldsTyping() const;
  void LoadTemplateSpecs();
  void showForAdministrator();
  void layout();
  // Asks before unsaved edits go; true when the window may close.
  bool mayClose();
  // «Ok» and Yes to the closing question: the open editor's text first, then the
  // спецификации and their lines.
  bool storeOnClosing();

  std::int32_t shownSpec_ = 0;
  bool belarus_ = false;
  bool specDirty_ = false;
  // The two lists' rows as read.
  RowsAsRead specsRead_{QStringLiteral("TovarsSpec"),
                        {{QStringLiteral("Id_type"), 1}, {QStringLiteral("Version"), 3}, {QStringLiteral("Id_status"), 4},
                         {QStringLiteral("Price"), 7}, {QStringLiteral("PriceVK"), 8}, {QStringLiteral("Remark"), 9}}};
  RowsAsRead linesRead_{QStringLiteral("TovarSpecContent"),
                        {{QStringLiteral("Id_Tovar"), 3}, {QStringLiteral("QTY"), 6}, {QStringLiteral("PriceOut"), 8},
                         {QStringLiteral("Active"), 11}}};
  bool contentDirty_ = false;
  std::set<int> editedSpecs_, editedLines_;
  vb::FlexGrid* editGrid_ = nullptr;  // the grid the open in-place editor belongs to
  int editRow_ = 0;
  int editCol_ = 0;
  int clickedCol_ = 0;
  bool addChosen_ = false;
  AddToggle addToggle_;
};
