#include "foundation/Splash.h"

#include "Label.h"
#include "foundation/frmLoad.h"

SplashJob::SplashJob(const QString& regime, const QString& infor) {
  frmLoad& load = vb::Forms::get<frmLoad>();
  load.Show();
  load.lbRegime->setCaption(regime);
  load.lbInfor->setCaption(infor);
  load.lbInfor->Refresh();
}

SplashJob::~SplashJob() {
  try {
    if (vb::Form* load = vb::Forms::find(QString::fromLatin1(frmLoad::FormName))) load->Unload();
  } catch (...) {
    // The job's own outcome is what the caller reports; the splash goes with the window.
  }
}

void SplashInfor(const QString& infor) {
  if (auto* load = dynamic_cast<frmLoad*>(vb::Forms::find(QString::fromLatin1(frmLoad::FormName)))) {
    load->lbInfor->setCaption(infor);
    load->lbInfor->Refresh();
  }
}
