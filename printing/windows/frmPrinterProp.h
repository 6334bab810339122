#pragma once
// "Свойства принтера": what CUPS offers for one printer (paper, tray, orientation,
// two-sided printing, colour, copies, quality) with the values in force for this user.
// "OK" stores what the worker changed as this user's defaults of the printer, which
// every program of the user then prints with; "Отмена" stores nothing. The printer's
// system-wide defaults are the administrator's and are not changed.
#include <memory>
#include <vector>

#include "Form.h"
#include "printing/PrinterProperties.h"

namespace vb {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace vb

class frmPrinterProp : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmPrinterProp";
  frmPrinterProp(const QString& printer, std::vector<printing::PrinterSetting> settings);

  // One row a setting: its caption, and a list of its values (copies: a number box).
  std::vector<vb::Label*> lbSetting;
  std::vector<vb::ComboBox*> cbSetting;  // nullptr in the copies row
  vb::TextBox* txtCopies = nullptr;
  vb::CommandButton* cmbOk = nullptr;
  vb::CommandButton* cmbCancel = nullptr;

  void cmbOk_Click();
  void cmbCancel_Click();

  // Whether storing the choice failed (the result of ShowPrinterProperties).
  std::shared_ptr<bool> failed = std::make_shared<bool>(false);

 private:
  QString printer_;
  std::vector<printing::PrinterSetting> shown_;
};

// Opens the dialog of the printer, modal. True when storing the settings failed; false
// otherwise, also when CUPS does not know the printer (nothing opens then).
bool ShowPrinterProperties(const QString& printerName);
