#pragma once
// The splash window frmLoad over a long job, for code that reaches no window itself:
// shown with the job's name (lbRegime) and its step (lbInfor) while the object lives,
// taken away when it goes, on failure too. (Shown by foundation/ui, through
// WindowSide.h; nothing is shown where the windows are not linked.)
#include <QString>

class SplashJob {
 public:
  // stoppable: the plate offers «Прервать», and the job asks SplashStopAsked between
  // its steps.
  SplashJob(const QString& regime, const QString& infor, bool stoppable = false);
  ~SplashJob();
  SplashJob(const SplashJob&) = delete;
  SplashJob& operator=(const SplashJob&) = delete;
};

// The step of the job on the splash window, when it is shown.
void SplashInfor(const QString& infor);
// Whether the worker pressed «Прервать» on the plate of a stoppable job.
bool SplashStopAsked();
