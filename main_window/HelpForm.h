#pragma once
// The base of the help windows the main window's menus open: a fixed-size window that
// only shows its contents. The close box or Escape closes it.
#include "Form.h"

class HelpForm : public vb::Form {
  Q_OBJECT
 public:
  HelpForm(const QString& name, const QString& caption);

  void Form_KeyDown(int& KeyCode, int Shift) override;

 protected:
  // Fixes the window's size (in twips) once its contents stand in it.
  void fixSize(int width, int height);
};
