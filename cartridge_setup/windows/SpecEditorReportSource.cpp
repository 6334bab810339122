/*
 * Hands the Spec report the model text and cost method straight from the loaded Spec editor.
 */
#include "cartridge_setup/windows/SpecEditorReportSource.h"

#include "OptionButton.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "foundation/ui/myComboBox.h"

printing::SpecReportSource* SpecEditorReportSource::find() {
  auto* window = dynamic_cast<frmCartSpec*>(vb::Forms::find(QString::fromLatin1(frmCartSpec::FormName)));
  if (!window) return nullptr;
  // One shared object is pointed at the current window by each call, so callers do not own or
  // delete it.
  static SpecEditorReportSource source;
  source.window_ = window;
  return &source;
}

QString SpecEditorReportSource::cbmCart() const { return window_->cbmCart->Text(); }

QString SpecEditorReportSource::costMethod() const {
  if (window_->opType[0]->Value()) return QStringLiteral("FIFO");
  if (window_->opType[1]->Value()) return QStringLiteral("LIFO");
  return QStringLiteral("AVG");
}
