#pragma once
// A plain main window that shows who is logged in, registered under the main window's
// form name until the full main window takes its place.
#include "Form.h"
#include "foundation/MainWindowLink.h"

namespace vb {
class Label;
class Menu;
}  // namespace vb

class PlainMainWindow : public vb::Form, public MainWindowLink {
  Q_OBJECT
 public:
  PlainMainWindow();

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void SetUserInfor() override;

  vb::Menu* mnuWorker;
  vb::Label* lbUser;
};

// Registers the plain main window under the name "frmStartN".
void RegisterPlainMainWindow();
