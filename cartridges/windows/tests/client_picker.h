#pragma once
// Stands in for the client card as a picker for the card window's tests: shown, it hands
// back the client it is told to and closes. Register it as "frmClient".
#include <QTimer>

#include "Form.h"
#include "foundation/Globals.h"

class PickerForm : public vb::Form {
 public:
  explicit PickerForm(std::int32_t choice) : Form(QStringLiteral("frmClient")), choice_(choice) {}
  void Form_Activate() override {}
  void showEvent(QShowEvent*) override {
    QTimer::singleShot(0, this, [this] {
      CurrentClient = choice_;
      Unload();
    });
  }

 private:
  std::int32_t choice_;
};
