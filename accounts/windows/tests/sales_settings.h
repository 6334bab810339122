#pragma once
// The sales settings as the worker meets them from the «...» beside an account's or a
// hand-over act's organisation: the organisation `chosen` picked in their list (0: none),
// then the settings closed as `closing` says. They hold the control library's combo box,
// which is registered for them; a test that uses them links the sales windows and
// defines PELMORA_LIBRARY.
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>

#include "ComRegistry.h"
#include "Form.h"
#include "clients/windows/frmSetupMarket.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/myComboBox.h"

namespace salessettings {

class SalesSettings {
 public:
  // «Ok», «Выход», or the window's close box (the Escape key closes nothing there).
  enum class Closing { Ok, Exit, CloseBox };

  SalesSettings() {
    com::setRegistryPath(registry_.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmSetupMarket>();
    vb::Forms::setModalRunner([this](vb::Form& w) {
      auto& settings = static_cast<frmSetupMarket&>(w);
      ++shown;
      if (chosen != 0) {
        settings.cbmOrgan->setCode(chosen);
        settings.cbmOrgan_Find();
      }
      switch (closing) {
        case Closing::Ok:
          return settings.cmbDoc_Click(GridEditorForm::kOk);
        case Closing::Exit:
          return settings.cmbDoc_Click(GridEditorForm::kExit);
        case Closing::CloseBox:
          settings.Unload(vb::vbFormControlMenu);
          return;
      }
    });
  }
  ~SalesSettings() {
    vb::Forms::setModalRunner(nullptr);
    vb::Forms::registerFactory(QStringLiteral("frmSetupMarket"), nullptr);
    com::setRegistryPath(QString());
  }
  SalesSettings(const SalesSettings&) = delete;
  SalesSettings& operator=(const SalesSettings&) = delete;

  std::int32_t chosen = 0;
  Closing closing = Closing::Ok;
  int shown = 0;  // how often the settings were opened

 private:
  QTemporaryDir registry_;
};

}  // namespace salessettings
