/*
 * Closes a help window on a plain Escape, which key preview lets the form see before its focused
 * control.
 */
#include "main_window/HelpForm.h"

#include "Keys.h"

HelpForm::HelpForm(const QString& name, const QString& caption) : Form(name) {
  setCaption(caption);
  setKeyPreview(true);
}

void HelpForm::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode != vb::vbKeyEscape || Shift != 0) return;
  KeyCode = 0;
  Unload(vb::vbFormCode);
}

void HelpForm::fixSize(int width, int height) {
  setWidth(width);
  setHeight(height);
  setFixedSize(size());
}
