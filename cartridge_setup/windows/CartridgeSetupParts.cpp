/*
 * Registers this part's two windows, a job that reloads cartridge data in the reference editor,
 * and the source through which the Spec report reads the Spec editor.
 */
#include "cartridge_setup/windows/CartridgeSetupParts.h"

#include "Form.h"
#include "cartridge_setup/windows/SpecEditorReportSource.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridge_setup/windows/frmSetupCart.h"
#include "foundation/Registry.h"
#include "foundation/report_sources/SourceFinder.h"

void RegisterCartridgeSetupParts() {
  vb::Forms::registerForm<frmSetupCart>();
  vb::Forms::registerForm<frmCartSpec>();
  // The model properties dialog shows its changes in the reference editor's models tab.
  Jobs::registerJob(QStringLiteral("frmSetupCart.LoadToFormCartr"), [](const JobArgs& args) {
    // Without the reference editor loaded the job does nothing; called without arguments it passes
    // 0.
    if (auto* editor = dynamic_cast<frmSetupCart*>(vb::Forms::find(QString::fromLatin1(frmSetupCart::FormName))))
      editor->LoadToFormCartr(args.empty() ? 0 : args[0].toLong());
    return vb::Variant();
  });
  printing::setSource<printing::SpecReportSource>(&SpecEditorReportSource::find);
}
