#pragma once
// "Свойства модели картриджа": one cartridge model's properties (page 0) and the apparatus
// models it is used in (page 1). Opened modal with CurrentCartModel from the card's
// "Свойства", the cartridge reference editor and the спецификация editor. Every change
// is stored at once, while the model is still as the dialog read it (a model another
// workstation changed meanwhile is refused and shown again as stored); there is no "Ok",
// the window closes with its close box.
#include <QString>
#include <cstdint>
#include <memory>

#include "CommandButton.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"
#include "Menu.h"
#include "SSTab.h"
#include "TextBox.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/GridListEditor.h"

class myComboBox;

class frmCartModelProp : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmCartModelProp";
  static constexpr int kProperties = 0, kApps = 1;
  // Page 0's rows.
  enum PropRow {
    kId = 1, kInit, kType, kManuf, kName, kNorm, kCycles, kPages, kMinZap, kWeightEmpty, kWeight
  };
  static constexpr int kValue = 2;

  frmCartModelProp();
  ~frmCartModelProp() override;

  void LoadToFormProperty();
  void LoadToFormApp();
  void SetControls();
  void SetApp();
  void ViewText(int col, int index);
  void ViewCombo(int col, const QString& listName);
  void SetWorkTxt();

  void tbDoc_Click(int PreviousTab);
  void fgrWork_Click();
  void fgrWork_DblClick();
  void fgrWork_MouseDown(int Button, int Shift, double X, double Y);
  void txtWork_KeyDown(int& KeyCode, int Shift);
  void txtWork_LostFocus();
  void cbmWork_FIND();
  void cbmWork_NotInList();
  void cmdAdd_Click();
  void mnuDelete_Click();

  void Form_Load() override;
  // Every change is stored as it is made; only a text typed into the open editor waits,
  // and the dialog asks about it before it closes.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  bool HasUnsavedChanges() const override;

  vb::SSTab* tbDoc = nullptr;
  vb::FlexGrid* fgrWork = nullptr;
  vb::TextBox* txtWork = nullptr;
  std::unique_ptr<GridListEditor> cbmWork;
  vb::Frame* frAdd = nullptr;
  vb::Label* lbManuf = nullptr;
  vb::Label* lbType = nullptr;
  vb::Label* lbApp = nullptr;
  myComboBox* cbmManuf = nullptr;
  myComboBox* cbmType = nullptr;
  myComboBox* cbmApp = nullptr;
  vb::CommandButton* cmdAdd = nullptr;
  vb::Menu* mnuRight = nullptr;
  vb::Menu* mnuDelete = nullptr;

 private:
  // The reference editor's models page shows the change.
  void refreshEditor();
  void hideEditors();
  QString title(const char* handler) const;
  // A change stored: the model as stored is what the dialog has read. Refused because
  // another workstation changed the model meanwhile: the error box, and page 0 shows the
  // model as stored.
  void stored();
  void showError(const vb::Error& e, const QString& title);

  std::int32_t model_ = 0;
  FieldValues asRead_;  // the model as page 0 read it
  int editRow_ = 0;
  int lastKey_ = 0;
  QString comboList_;
};
