#pragma once
// The batch window: a worker scans a whole delivery of cartridges one after another
// without opening each card. In reception every scanned cartridge gets a new open work;
// in work every one gets the chosen спецификация type applied, its goods written off.
// The cards handled in this batch are listed, the newest work first.
#include <cstdint>

#include "ComboBox.h"
#include "ControlArray.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Label.h"
#include "TextBox.h"

class frmPack : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmPack";
  frmPack();

  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;

  // Refills the list of the batch's cards.
  void LoadToForm();
  void txtBarCode_KeyDown(int& KeyCode, int Shift);
  void fgrWork_DblClick();

  vb::TextBox* txtBarCode = nullptr;
  vb::ComboBox* cbTypeS = nullptr;
  vb::FlexGrid* fgrWork = nullptr;
  vb::ControlArray<vb::Label> lbWork;

 private:
  // Handles one cartridge: cardId, or when 0 the card the barcode box names.
  void AddCart(std::int32_t cardId);
  void SetControls();
  void selectBarCode();
  void columnWidths();
};
