#pragma once
// "Применяемость в спецификациях": every спецификация line that uses one good
// (SpecUseGoods), so the worker sees in which models' спецификации, of which type,
// status and version, and in what quantity the good is consumed. Nothing is edited
// here: the popup's "Удалить" only takes a row off the list (спецификация lines are
// removed in the спецификация editor). A fixed-size dialog.
#include "FlexGrid.h"
#include "Form.h"
#include "Menu.h"

class frmGoodSpecIn : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmGoodSpecIn";
  frmGoodSpecIn();

  void Form_Load() override;
  void LoadToForm();
  void fgrWork_MouseDown(int Button, int Shift, double X, double Y);
  void mnuDelete_Click();

  vb::FlexGrid* fgrWork = nullptr;
  vb::Menu* mnuRightClick = nullptr;
  vb::Menu* mnuDelete = nullptr;
};
