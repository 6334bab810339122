/*
 * Keeps no state of its own: each call passes straight to windowSide(), and the stop is offered
 * only after showSplash.
 */
#include "foundation/Splash.h"

#include "foundation/WindowSide.h"

SplashJob::SplashJob(const QString& regime, const QString& infor, bool stoppable) {
  windowSide().showSplash(regime, infor);
  if (stoppable) windowSide().offerSplashStop();
}

SplashJob::~SplashJob() { windowSide().hideSplash(); }

void SplashInfor(const QString& infor) { windowSide().splashStep(infor); }

bool SplashStopAsked() { return windowSide().splashStopAsked(); }
