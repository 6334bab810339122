#include "AddToggle.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "CheckBox.h"

void AddToggle::editorLeft() {
  if (!focusOnButton()) waiting_ = false;
}

bool AddToggle::focusOnButton() const {
  const QWidget* now = QApplication::focusWidget();
  return now && (now == button_ || button_->isAncestorOf(now));
}

bool AddToggle::keepsRow(bool typing) {
  if (!button_->ClickedByUser()) {
    waiting_ = false;
    return false;
  }
  if (!std::exchange(waiting_, false) && !typing) return false;
  keepAdding();
  return true;
}

void AddToggle::keepAdding() {
  // Pressed again over the row the worker keeps: its Click starts no other row.
  reTicking_ = true;
  button_->setValue(vb::vbChecked);
  reTicking_ = false;
}
