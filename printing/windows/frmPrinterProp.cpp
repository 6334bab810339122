#include "printing/windows/frmPrinterProp.h"

#include "ComboBox.h"
#include "CommandButton.h"
#include "Dialogs.h"
#include "Label.h"
#include "TextBox.h"
#include "Variant.h"
#include "VbError.h"
#include "foundation/ui/WindowPlacement.h"

namespace {
constexpr int kRow = 420;
}  // namespace

frmPrinterProp::frmPrinterProp(const QString& printer, std::vector<printing::PrinterSetting> settings)
    : Form(QString::fromLatin1(FormName)), printer_(printer), shown_(std::move(settings)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setCaption(QStringLiteral("Свойства принтера ") + printer);
  QWidget* c = client();
  int top = 120;
  for (const printing::PrinterSetting& s : shown_) {
    auto* l = new vb::Label(c, QStringLiteral("lbSetting"), s.caption);
    l->Move(120, top + 60, 2200, 255);
    lbSetting.push_back(l);
    if (s.choices.empty()) {
      txtCopies = new vb::TextBox(c, QStringLiteral("txtCopies"));
      txtCopies->Move(2400, top, 1000, 315);
      txtCopies->setText(QString::fromUtf8(s.value.isEmpty() ? QByteArray("1") : s.value));
      cbSetting.push_back(nullptr);
    } else {
      auto* cb = new vb::ComboBox(c, QStringLiteral("cbSetting"), vb::vbComboDropdownList);
      cb->Move(2400, top, 4200, 315);
      int chosen = -1;
      for (std::size_t i = 0; i < s.choices.size(); ++i) {
        cb->AddItem(s.choices[i].text);
        if (s.choices[i].value == s.value) chosen = static_cast<int>(i);
      }
      // A stored value the printer no longer lists stays as it is until another is chosen.
      if (chosen < 0 && !s.value.isEmpty()) {
        cb->AddItem(QString::fromUtf8(s.value));
        chosen = cb->NewIndex();
      }
      cb->setListIndex(chosen);
      cbSetting.push_back(cb);
    }
    top += kRow;
  }
  cmbOk = new vb::CommandButton(c, QStringLiteral("cmbOk"), QStringLiteral("OK"));
  cmbOk->Move(3600, top + 120, 1400, 375);
  cmbCancel = new vb::CommandButton(c, QStringLiteral("cmbCancel"), QStringLiteral("Отмена"));
  cmbCancel->Move(5200, top + 120, 1400, 375);
  cmbOk->Click = [this] { cmbOk_Click(); };
  cmbCancel->Click = [this] { cmbCancel_Click(); };
  setDefaultButton(cmbOk);
  setCancelButton(cmbCancel);
  Move(0, 0, 7000, top + 1200);
  CentreOnScreen(this);
}

void frmPrinterProp::cmbOk_Click() {
  std::vector<printing::PrinterSetting> chosen = shown_;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    printing::PrinterSetting& s = chosen[i];
    if (vb::ComboBox* cb = cbSetting[i]) {
      const int k = cb->ListIndex();
      if (k >= 0 && k < static_cast<int>(s.choices.size())) s.value = s.choices[static_cast<std::size_t>(k)].value;
      continue;
    }
    const vb::Variant copies(txtCopies->Text().trimmed());
    const int max = s.maximum > 0 ? s.maximum : 9999;
    const int min = s.minimum > 0 ? s.minimum : 1;
    if (!copies.isNumeric() || copies.toDouble() != static_cast<int>(copies.toDouble()) || copies.toDouble() < min ||
        copies.toDouble() > max) {
      vb::MsgBox(QStringLiteral("Укажите число копий от %1 до %2!").arg(min).arg(max), vb::vbExclamation, vb::appTitle());
      txtCopies->SetFocus();
      return;
    }
    s.value = QByteArray::number(static_cast<int>(copies.toDouble()));
  }
  try {
    printing::StorePrinterSettings(printer_, shown_, chosen);
  } catch (const vb::Error&) {
    // As the spooler's dialog did: a failed store only shows in the result.
    *failed = true;
  }
  Unload();
}

void frmPrinterProp::cmbCancel_Click() { Unload(); }

bool ShowPrinterProperties(const QString& printerName) {
  if (printerName.isEmpty()) return false;
  std::optional<std::vector<printing::PrinterSetting>> settings = printing::PrinterSettingsOf(printerName);
  if (!settings) return false;
  auto* dialog = new frmPrinterProp(printerName, std::move(*settings));
  const std::shared_ptr<bool> failed = dialog->failed;
  dialog->Show(vb::vbModal);
  return *failed;
}
