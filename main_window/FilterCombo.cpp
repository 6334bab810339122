/*
 * Clears a journal filter's choice by resetting its code and text together.
 */
#include "main_window/FilterCombo.h"

FilterCombo::FilterCombo(QWidget* container, const QString& name) : vb::TextBox(container, name) {}

void FilterCombo::clearChoice() {
  code_ = 0;
  setText(QString());
}
