#pragma once
// «Контактная информация», from the main window's "Контакт": the program and its
// version, what it is for, and the service centre's name, address and telephones from
// its own record. Labels only; the window reads and writes nothing else.
#include "ControlArray.h"
#include "Label.h"
#include "main_window/HelpForm.h"

class frmAbout : public HelpForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmAbout";
  frmAbout();

  void Form_Load() override;

  vb::Label* lbProgram = nullptr;
  vb::Label* lbVersion = nullptr;
  vb::Label* lbPurpose = nullptr;
  vb::Label* lbCentre = nullptr;
  vb::Label* lbAdress = nullptr;
  vb::Label* lbPhones = nullptr;
};
