/*
 * Asks the worker for one warehouse in a modal dialog and returns its id. Ask points answer_ at
 * its own local variable, fills the list and waits inside the modal Show. The Ok handler writes
 * the chosen row's id through that pointer and unloads; cmbExit unloads without writing, so the
 * caller gets an empty result.
 */
#include "foundation/ui/frmUserWH.h"

#include "ComboBox.h"
#include "CommandButton.h"
#include "Label.h"
#include "foundation/ui/WindowPlacement.h"

frmUserWH::frmUserWH() : Form(QString::fromLatin1(FormName)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setCaption(QStringLiteral("Склад работника"));
  Move(0, 0, 5400, 2070);
  lbWork = new vb::Label(client(), QStringLiteral("lbWork"),
                         QStringLiteral("У Вас не указан свой склад.\r\nВыберите склад, с которого Вы выдаете комплектующие:"));
  lbWork->Move(120, 90, 5040, 495);
  cbWH = new vb::ComboBox(client(), QStringLiteral("cbWH"), vb::vbComboDropdownList);
  cbWH->Move(120, 660, 5040, 315);
  cmbOK = new vb::CommandButton(client(), QStringLiteral("cmbOK"), QStringLiteral("Ok"));
  cmbOK->Move(2520, 1140, 1215, 375);
  cmbOK->setDefault(true);
  cmbExit = new vb::CommandButton(client(), QStringLiteral("cmbExit"), QStringLiteral("Выход"));
  cmbExit->Move(3945, 1140, 1215, 375);
  cmbExit->setCancel(true);
  cmbOK->Click = [this] {
    const int i = cbWH->ListIndex();
    // With no row selected, as when the list is empty, ListIndex is -1 and Ok ends like cmbExit.
    if (i >= 0 && answer_) *answer_ = cbWH->ItemData(i);
    Unload();
  };
  cmbExit->Click = [this] { Unload(); };
}

std::optional<std::int32_t> frmUserWH::Ask(const std::vector<WarehouseChoice>& warehouses) {
  // The answer lives here: the dialog is gone once it has been closed.
  std::optional<std::int32_t> chosen;
  answer_ = &chosen;
  cbWH->Clear();
  for (const WarehouseChoice& w : warehouses) {
    cbWH->AddItem(w.name);
    // The id travels with its row, so two warehouses of the same name stay distinct.
    cbWH->setItemData(cbWH->NewIndex(), w.id);
  }
  if (cbWH->ListCount() > 0) cbWH->setListIndex(0);
  CentreOverOwner(this);
  Show(vb::vbModal);
  return chosen;
}
