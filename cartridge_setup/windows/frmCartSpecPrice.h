#pragma once
// "Продажные цены спецификаций": the selling price columns of the centre and the prices
// of one спецификация in each of them. The спецификация editor sets the model
// (m_IdCartModel), the спецификация (m_IdSpec) and the caption, and shows the dialog
// modal. Two grids: the prices of the спецификация (fgrPrices) and the columns
// (fgrWork); the add, edit and delete commands act on the grid clicked last.
//
// New prices and columns are stored as soon as they are complete, deletions at once;
// edits wait for "Ok" or the choice of another спецификация. "Выход" drops them.
#include <QString>
#include <cstdint>
#include <memory>

#include "CheckBox.h"
#include "CommandButton.h"
#include "ControlArray.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Label.h"
#include "Menu.h"
#include "TextBox.h"
#include "foundation/ui/AddToggle.h"
#include "foundation/ui/GridListEditor.h"
#include "foundation/ui/RowsAsRead.h"

class myComboBox;

class frmCartSpecPrice : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmCartSpecPrice";
  static constexpr int kOk = 1, kExit = 2, kDelete = 4;

  frmCartSpecPrice();
  ~frmCartSpecPrice() override;

  std::int32_t m_IdCartModel = 0;
  std::int32_t m_IdSpec = 0;
  // "PriceSpec" (fgrPrices), "PriceColumns" (fgrWork), or empty before the first click.
  QString m_ActiveGrid;

  void LoadForm();
  void LoadToFormPrices();
  void LoadToFormPriceColumns();
  void SetControls();
  // Stores the pending edits of both grids; false when a storing failed.
  bool SaveChanges();
  void cbmSpecList_Find();
  void fgrPrices_MouseDown(int Button, int Shift, double X, double Y);
  void fgrWork_MouseDown(int Button, int Shift, double X, double Y);
  void fgrPrices_Click();
  void fgrWork_Click();
  // Edits the column clicked last of the active grid.
  void EditRecord();
  void txtWork_KeyDown(int& KeyCode, int Shift);
  void SetWorkTxt();
  // The column chosen for a price row.
  void SetComboData();
  void chNew_Click();
  void DeleteRecord();
  void cmbDoc_Click(int Index);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // Edited prices or columns not stored yet, or a text typed into the open editor.
  bool HasUnsavedChanges() const override;

  myComboBox* cbmSpecList = nullptr;
  vb::FlexGrid* fgrPrices = nullptr;
  vb::FlexGrid* fgrWork = nullptr;
  vb::TextBox* txtWork = nullptr;
  std::unique_ptr<GridListEditor> cbmWork;
  vb::CheckBox* chNew = nullptr;
  vb::ControlArray<vb::CommandButton> cmbDoc;
  vb::Label* lbSpec = nullptr;
  vb::Label* lbPrices = nullptr;
  vb::Label* lbColumns = nullptr;
  vb::Menu* mnuRightClick = nullptr;
  vb::Menu* mnuAdd = nullptr;
  vb::Menu* mnuEdit = nullptr;
  vb::Menu* mnuDelete = nullptr;

 private:
  vb::FlexGrid* activeGrid() const;
  bool pricesActive() const { return m_ActiveGrid == QLatin1String("PriceSpec"); }
  void activate(const QString& grid);
  void mouseDown(vb::FlexGrid* grid, const QString& name, int Button, double X);
  void openText(int col, int alignment);
  void openColumnChoice();
  // Appends a new row to the active grid and opens its first editor.
  void AddRecord();
  void AddNewPriceSpec(int row);
  void AddNewPriceColumn(int row);
  void removeWaitingRow();
  // The worker's click that keeps adding on: a text typed into the new row's box goes in
  // as Enter puts it, or the row Enter opened gets its editor back.
  void keepNewRow();
  bool adding() const;
  // The open text editor holds other than its cell's text.
  bool editorHoldsTyping() const;
  // The спецификация's text in cbmSpecList.
  void showSpec(std::int32_t specId);
  // Asks before unsaved edits go; true when the dialog may close.
  bool mayClose();
  // «Ok» and Yes to the closing question: the open editor's text first, then the prices.
  bool storeOnClosing();

  bool loaded_ = false;
  AddToggle addToggle_;
  bool pricesDirty_ = false;
  bool columnsDirty_ = false;
  // The two grids' rows as read.
  RowsAsRead pricesRead_{QStringLiteral("TovarsSpecPrice"),
                         {{QStringLiteral("Id_column"), 1}, {QStringLiteral("Price"), 3}, {QStringLiteral("PriceVK"), 4}}};
  RowsAsRead columnsRead_{QStringLiteral("TovarsSpecPriceColumn"), {{QStringLiteral("Name"), 1}}};
  int editRow_ = 0;
  int editCol_ = 0;
  int clickedCol_ = 0;
};
