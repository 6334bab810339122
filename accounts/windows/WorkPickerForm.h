#pragma once
// The two pickers of a document line's works: the worker binds the client's unbound
// works (or repairs) of the line's model to the line one at a time, as many as the line
// still lacks. The opener sets the form's Tag (the AccountAct.Id), PartyModel,
// PartyClient, txtQTY (how many the line lacks), lbGood(1) and lbWH(1), shows the form
// modally and recounts the line when it has closed.
#include "CommandButton.h"
#include "ControlArray.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Label.h"
#include "TextBox.h"
#include "foundation/Refusal.h"

class WorkPickerForm : public vb::Form {
  Q_OBJECT
 public:
  vb::ControlArray<vb::Label> lbWH;
  vb::ControlArray<vb::Label> lbGood;
  vb::TextBox* txtQTY = nullptr;
  vb::CommandButton* cmdAdd = nullptr;
  vb::FlexGrid* fgrWork = nullptr;

  void LoadForm();
  void cmdAdd_Click();
  void fgrWork_Click();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

 protected:
  WorkPickerForm(const char* formName, const QString& caption, const QString& goodLabel);

  // The list's columns (into GridCols) and its rows.
  virtual void layColumns(double w) = 0;
  virtual void fill() = 0;
  // Binds the row's work to the line.
  virtual Refusal bind(std::int32_t id, std::int32_t actLineId) = 0;
  virtual QString chooseMessage() const = 0;
};

class frmPartyCart : public WorkPickerForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmPartyCart";
  frmPartyCart();

 protected:
  void layColumns(double w) override;
  void fill() override;
  Refusal bind(std::int32_t id, std::int32_t actLineId) override;
  QString chooseMessage() const override { return QStringLiteral("Выберите картридж!"); }
};

class frmPartyApp : public WorkPickerForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmPartyApp";
  frmPartyApp();

 protected:
  void layColumns(double w) override;
  void fill() override;
  Refusal bind(std::int32_t id, std::int32_t actLineId) override;
  QString chooseMessage() const override { return QStringLiteral("Выберите аппарат!"); }
};
